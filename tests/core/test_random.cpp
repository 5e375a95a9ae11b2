/*
 * Checks the dice and range helpers against scripted draws, and the seeded generator against a
 * second copy and a known start. ScriptedRandom hands out its floats in order, so each expected
 * total can be worked out by hand, and exhausted() shows that a roll used up its script.
 */
#include "support/ScriptedRandom.h"
#include "util/Random.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

TEST(Roll, ZeroDiceTakesNoDraw)
{
    ScriptedRandom rng({});
    EXPECT_EQ(Roll(rng, 0, 2), 0);
    // A negative count takes no draw either and comes back as the count itself, -3.
    EXPECT_EQ(Roll(rng, -3, 6), -3);
}

TEST(Roll, DrawJustBelowOneStaysInRange)
{
    // Times sides, this draw must still floor to sides - 1, so each die shows its top face: 2d5
    // gives 2 + 4 + 4 = 10, and 7d3 gives 7 + 7 x 2 = 21.
    const float top = 0.99999994f; // the largest float below 1
    struct Case {
        std::int32_t count, sides, expected;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{1, 3, 3}, Case{2, 5, 10}, Case{7, 3, 21}}) {
        ScriptedRandom rng(std::vector<float>(static_cast<std::size_t>(c.count), top));
        EXPECT_EQ(Roll(rng, c.count, c.sides), c.expected) << c.count << "d" << c.sides;
    }
    // The three ranges use the three draws in turn: top gives the high end, 0 gives the low end,
    // and a one-value range stays on its value.
    ScriptedRandom rng({top, 0.0f, top});
    EXPECT_EQ(RandomRange(rng, 1, 5), 5);
    EXPECT_EQ(RandomRange(rng, 38, 97), 38);
    EXPECT_EQ(RandomRange(rng, 1, 1), 1);
}

TEST(Roll, EachDieTakesOneDrawInOrder)
{
    ScriptedRandom rng({0.0f, 0.5f, 0.99f});
    // 3 + Int(0 x 4) + Int(0.5 x 4) + Int(0.99 x 4) = 3 + 0 + 2 + 3
    EXPECT_EQ(Roll(rng, 3, 4), 8);
    // All three scripted draws were used, one per die.
    EXPECT_TRUE(rng.exhausted());
}

TEST(SeededRandom, SameSeedSameDrawsAndAllInUnitInterval)
{
    SeededRandom a(42), b(42);
    for (int i = 0; i < 10000; ++i) {
        const float x = a.draw();
        ASSERT_EQ(x, b.draw());
        ASSERT_GE(x, 0.0f);
        ASSERT_LT(x, 1.0f);
    }
}

TEST(SeededRandom, KnownFirstDrawsPinTheMapping)
{
    // mt19937 with seed 5489 starts 3499211612, 581869302; top 24 bits / 2^24.
    SeededRandom rng(5489);
    // Any 24-bit value over 2^24 is at most (2^24 - 1) / 2^24, which a float holds exactly, so no
    // draw can round up to 1.
    EXPECT_FLOAT_EQ(rng.draw(), static_cast<float>(3499211612u >> 8) / 16777216.0f);
    EXPECT_FLOAT_EQ(rng.draw(), static_cast<float>(581869302u >> 8) / 16777216.0f);
}

} // namespace
} // namespace gloam
