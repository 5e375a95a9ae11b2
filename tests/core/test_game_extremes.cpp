// The rules' own sums at the ends of the 32-bit range: a penalty, a blow or a
// find applied to a value already at an end leaves it there.
#include "test_game_fixture.h"

#include <limits>

namespace gloam {
namespace {

constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();

class ExtremeTest : public GameTest {
protected:
    ExtremeTest() { adventureAt(1, 1); }

    // A cleared room at the player's cell with the given loot, searched now.
    void searchLoot(int loot, std::initializer_list<float> draws)
    {
        Cell& c = room(1, 1, RoomType::Hallway);
        c.Loot = loot;
        s.InEncounter = true;
        s.CanMove = false;
        rng.push(draws);
        game.DelayTimerTick();
        EXPECT_TRUE(rng.exhausted()) << "draws left: " << rng.remaining();
    }
};

// Time penalties stop at the lowest time instead of wrapping round to the highest.
TEST_F(ExtremeTest, PenaltiesStopAtTheLowestTime)
{
    s.TimeLeft = Lowest + 1;
    game.KeyDown(KeyCode::Up); // a dead end: 3 seconds
    EXPECT_EQ(s.TimeLeft, Lowest);

    // The Labyrinth's 31..90 seconds, then its monster; the prison's 60.
    adventureAt(2, 1);
    room(1, 2, RoomType::Labyrinth).Visited = false;
    s.TimeLeft = Lowest + 40;
    rng.push({pick(59, 60), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    game.EnterRoom();
    EXPECT_EQ(s.TimeLeft, Lowest);

    adventureAt(3, 1);
    room(1, 3, RoomType::Prison).Visited = false;
    s.HasMap = true;
    s.TimeLeft = Lowest + 59;
    rng.push({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    game.EnterRoom();
    EXPECT_EQ(s.TimeLeft, Lowest);
    EXPECT_TRUE(rng.exhausted());
}

// A blow against the lowest health leaves it there, and the player is dead.
TEST_F(ExtremeTest, ABlowAtTheLowestHealthStillKills)
{
    s.Health = Lowest + 2;
    fighting({monster(7, 3, 60)});
    // A miss, then the Dragon's 7d5 with every face 5: 35 - 2.
    rng.push({0, 0, 0, 0.999f, 0.999f, 0.999f, 0.999f, 0.999f, 0.999f, 0.999f});
    game.FightButton();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.Health, Lowest);
    EXPECT_FALSE(game.gameTimerRunning());
    EXPECT_NE(lastMessage().text.find("you died!"), std::string::npos);
}

// Finds on counters at the highest value keep it instead of turning negative.
TEST_F(ExtremeTest, FindsStopAtTheHighestCount)
{
    struct Case {
        const char* name;
        std::int32_t GameState::*counter;
        int pick;
    };
    const Case cases[] = {{"potion", &GameState::Potions, 10},
                          {"mana crystal", &GameState::ManaCrystals, 40}};
    for (const Case& c : cases) {
        s.*c.counter = Highest;
        // One unit of loot: its coin toss adds no treasure, then the find.
        searchLoot(1, {0.0f, pick(c.pick, 100)});
        EXPECT_EQ(s.*c.counter, Highest) << c.name;
    }

    s.TreasureFound = Highest;
    room(1, 1, RoomType::Hallway, 1);
    s.InEncounter = true;
    // The treasure: a treasure name (pick 0, name 1), no loot.
    rng.push({0.0f, 0.0f, 0.999f});
    game.DelayTimerTick();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.TreasureFound, Highest);
}

// A kill's loot stops at the highest count of the cell.
TEST_F(ExtremeTest, LootStopsAtTheHighestCount)
{
    s.cell(1, 1).Loot = Highest - 1;
    fighting({monster(1, 1, 1)});
    // A sure kill (2d5 + 1d3 - 1), then both loot draws come up.
    rng.push({0.999f, 0.999f, 0.999f, 0.0f, 0.0f});
    game.FightButton();
    EXPECT_TRUE(rng.exhausted());
    EXPECT_EQ(s.cell(1, 1).Loot, Highest);
}

} // namespace
} // namespace gloam
