// The utility module's routines for numbers and rectangles.
#pragma once

#include "util/Random.h"

#include <cstdint>

namespace gloam {

// A rectangle as the desktop's drawing calls take it: left, top, right,
// bottom, with right and bottom just outside.
struct Rect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// low + Int(R x (high - low + 1)) for one draw: each of low..high equally
// likely.  With low > high the result lies between them (high + 1..low).
std::int16_t RandomBetween(RandomSource& rng, std::int16_t low, std::int16_t high);

// Puts the corners in order: left <= right and top <= bottom.
void NormalizeRect(Rect& rect);

} // namespace gloam
