#include "util/Random.h"

#include "util/Saturating.h"

#include <chrono>
#include <cmath>

namespace gloam {

float SeededRandom::draw()
{
    // 24 bits fill a float's mantissa exactly, so the result is < 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(m_engine()) >> 8;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

namespace {
std::uint32_t clockSeed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now ^ (now >> 32));
}
} // namespace

ClockRandom::ClockRandom() : SeededRandom(clockSeed()) {}

std::int32_t RandomInt(RandomSource& rng, std::int32_t n)
{
    const double product = static_cast<double>(rng.draw()) * static_cast<double>(n);
    // Truncation gives the floor of the usual, non-negative product cheaply.
    if (product >= 0)
        return static_cast<std::int32_t>(product);
    return static_cast<std::int32_t>(std::floor(product));
}

std::int32_t Roll(RandomSource& rng, std::int32_t count, std::int32_t sides)
{
    // Summed in 64 bits: many dice with many faces stop at the largest total.
    std::int64_t result = count;
    for (std::int32_t i = 0; i < count; ++i)
        result += RandomInt(rng, sides);
    return ClampToInt32(result);
}

std::int32_t RandomRange(RandomSource& rng, std::int32_t lo, std::int32_t hi)
{
    return lo + RandomInt(rng, hi - lo + 1);
}

} // namespace gloam
