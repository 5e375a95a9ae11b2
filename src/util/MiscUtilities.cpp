#include "util/MiscUtilities.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gloam {

std::int16_t RandomBetween(RandomSource& rng, std::int16_t low, std::int16_t high)
{
    const double span = static_cast<double>(high) - static_cast<double>(low) + 1.0;
    const double value =
        static_cast<double>(low) + std::floor(static_cast<double>(rng.draw()) * span);
    // A draw is below 1, so value stays between low and high + 1; the clamp
    // only guards the ends of the 16-bit range.
    return static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
}

void NormalizeRect(Rect& rect)
{
    if (rect.Left > rect.Right)
        std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom)
        std::swap(rect.Top, rect.Bottom);
}

} // namespace gloam
