// Arithmetic on the game's 32-bit numbers that stops at the ends of their
// range instead of wrapping round: a penalty, a heal or a find applied to a
// value already at an end leaves it there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace gloam {

constexpr std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// value + change, held within the 32-bit range.  change may be any sum of a
// few 32-bit numbers.
constexpr std::int32_t AddClamped(std::int32_t value, std::int64_t change)
{
    return ClampToInt32(std::int64_t{value} + change);
}

} // namespace gloam
