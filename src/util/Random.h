// The game's one source of chance and the three forms it is used in: a plain
// draw compared with a probability, a random integer in a range, and dice.
#pragma once

#include <cstdint>
#include <random>

namespace gloam {

// Uniform single-precision draws in [0, 1).  Every chance of the game takes
// its draws from one of these, in the order the rules run.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float draw() = 0;
};

// A Mersenne Twister whose 32-bit output is mapped to a draw by our own rule
// (the top 24 bits scaled by 2^-24), so a seed gives the same game with every
// standard library.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : m_engine(seed) {}
    float draw() override;

private:
    std::mt19937 m_engine;
};

// Seeded once from the clock when it is made: every run plays differently.
class ClockRandom : public SeededRandom {
public:
    ClockRandom();
};

// The sum of count dice with faces 1..sides.  Takes exactly count draws; for
// count 0 or less it takes none and returns count.
std::int32_t Roll(RandomSource& rng, std::int32_t count, std::int32_t sides);

// lo + Int(R x (hi - lo + 1)): each value of lo..hi equally likely.
std::int32_t RandomRange(RandomSource& rng, std::int32_t lo, std::int32_t hi);

// Int(R x n) for one fresh draw, the product taken in double precision.
std::int32_t RandomInt(RandomSource& rng, std::int32_t n);

} // namespace gloam
