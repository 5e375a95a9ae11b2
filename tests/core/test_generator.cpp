#include "data/DungeonGenerator.h"
#include "data/GameState.h"
#include "support/GameDataFixture.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace gloam {
namespace {

// Writes a script of draws from the values they are meant to give; each draw
// lies in the middle of its value's share of [0, 1).
class Script {
public:
    // One draw giving the value of random lo..hi.
    Script& pick(int lo, int hi, int value)
    {
        m_draws.push_back((static_cast<float>(value - lo) + 0.5f) /
                          static_cast<float>(hi - lo + 1));
        return *this;
    }
    Script& row(int r) { return pick(1, GridSize, r); }
    // A cell drawn from columns lo..hi: the column's draw first, then the row's.
    Script& cell(int lo, int hi, int r, int column) { return pick(lo, hi, column).row(r); }
    Script& anywhere(int r, int column) { return cell(1, GridSize, r, column); }
    Script& middle(int r, int column) { return cell(2, 4, r, column); }
    Script& type(int t) { return pick(0, 15, t); }
    // The largest draw that still passes the test R < p, and the smallest that fails it.
    Script& passes(float p)
    {
        m_draws.push_back(std::nextafter(p, 0.0f));
        return *this;
    }
    Script& fails(float p)
    {
        m_draws.push_back(p);
        return *this;
    }
    const std::vector<float>& draws() const { return m_draws; }

private:
    std::vector<float> m_draws;
};

// The grid as text, one string per row, west to east: "room/treasure"
// followed by ">" when the passage east is open and "." when it is not.
std::vector<std::string> Picture(const GameState& state)
{
    std::vector<std::string> rows;
    for (int r = 1; r <= GridSize; ++r) {
        std::string line;
        for (int c = 1; c <= GridSize; ++c) {
            const Cell& cell = state.cell(r, c);
            if (c > 1)
                line += ' ';
            line += std::to_string(cell.Room) + '/' + std::to_string(cell.Treasure) +
                    (cell.EastOpen ? '>' : '.');
        }
        rows.push_back(line);
    }
    return rows;
}

struct Generation {
    const char* name;
    Script script;
    std::vector<std::string> expected;
    DungeonChoices choices;
};

// Every chance comes up; retries in each kind of search.  Budget 1 for the
// random rooms bars the Dark Temple; nothing is left for the last step.
Generation EveryChanceTaken()
{
    Script s;
    s.middle(3, 3);                               // Keeper's Den
    s.row(2).row(4).row(1).row(5).row(3);         // passages out of columns 1..4, then the exit
    s.middle(3, 3).middle(1, 2);                  // Labyrinth: the Den's cell is taken
    s.anywhere(5, 1).anywhere(1, 5);              // two Treasure rooms
    s.passes(0.5f).anywhere(5, 1).anywhere(4, 4); // third Treasure room
    s.passes(0.3f).cell(2, 5, 5, 5);              // treasure-bearing Hallway
    s.passes(0.4f).row(5).row(1);                 // key room, row 5 is taken
    s.middle(2, 2).middle(1, 2).middle(4, 3).middle(5, 4); // doors
    s.anywhere(3, 3);                                      // a Clearing tries the Den
    for (auto [r, c] : {std::pair{2, 1}, {3, 1}, {4, 1}, {3, 2}, {5, 2}, {2, 3}, {5, 3}, {1, 4}})
        s.anywhere(r, c);
    // Three random rooms: type 0 and 15 have no allowance, 5 costs too much,
    // 8 has used its one, 4 costs more than what is left.
    s.type(0).type(5).type(15).type(8).anywhere(4, 2);
    s.type(8).type(14).anywhere(1, 1).anywhere(2, 4);
    s.type(4).type(10).anywhere(1, 3);
    return {"EveryChanceTaken",
            s,
            {"11/0. 3/0> 10/0> 1/0. 4/1.", //
             "1/0> 12/0. 1/0. 14/1. 0/0.", //
             "1/0. 1/0. 2/1. 0/0. 0/0>",   //
             "1/0. 8/0> 12/0. 4/0. 0/0.",  //
             "4/1. 1/0. 1/0. 12/0> 14/1."},
            {true, true, true}};
}

// No chance comes up (each draw equals its probability); eight random rooms
// from a budget of 2, and one unit left for the last step, which skips a
// Cave at its cap.
Generation NoChanceTaken()
{
    Script s;
    s.middle(5, 2);                       // Keeper's Den
    s.row(1).row(3).row(3).row(2).row(5); // passages and exit
    s.middle(2, 4);                       // Labyrinth on column 4's passage row
    s.anywhere(1, 1).anywhere(3, 3);      // two Treasure rooms
    s.fails(0.5f).fails(0.3f).fails(0.4f);
    for (auto [r, c] : {std::pair{2, 1}, {3, 1}, {4, 1}, {5, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}})
        s.anywhere(r, c);
    s.type(4).anywhere(1, 3);
    s.type(5).type(6).anywhere(2, 3); // budget 1 bars the Dark Temple now
    s.type(6).anywhere(4, 3);
    s.type(6).type(7).anywhere(5, 3); // both Prisons are placed
    s.type(9).anywhere(1, 4);
    s.type(13).anywhere(3, 4);
    s.type(10).anywhere(4, 4);
    s.type(10).anywhere(5, 4);
    s.anywhere(3, 4).anywhere(5, 5); // the budget's last unit
    return {"NoChanceTaken",
            s,
            {"4/1> 1/0. 4/1. 9/0. 0/0.",  //
             "1/0. 1/0. 6/0. 3/0> 0/0.",  //
             "1/0. 1/0> 4/1> 13/0. 0/0.", //
             "1/0. 1/0. 6/0. 10/0. 0/0.", //
             "1/0. 2/1. 7/0. 10/0. 0/1>"},
            {false, false, false}};
}

TEST(GenerateDungeon, TakesItsDrawsInTheFixedOrder)
{
    for (const Generation& g : {EveryChanceTaken(), NoChanceTaken()}) {
        SCOPED_TRACE(g.name);
        GameState state;
        state.Tables = ShippedTables();
        // Leftovers of a previous game must all be cleared.
        for (auto& row : state.Dungeon)
            for (Cell& cell : row)
                cell = Cell{7, true, true, 9, 3};

        ScriptedRandom rng(g.script.draws());
        DungeonChoices choices;
        GenerateDungeon(state, rng, choices);

        EXPECT_EQ(Picture(state), g.expected);
        EXPECT_TRUE(rng.exhausted()) << rng.remaining() << " draws left unused";
        EXPECT_EQ(choices.thirdTreasureRoom, g.choices.thirdTreasureRoom);
        EXPECT_EQ(choices.treasureHallway, g.choices.treasureHallway);
        EXPECT_EQ(choices.keyAndDoors, g.choices.keyAndDoors);
        for (int r = 1; r <= GridSize; ++r)
            for (int c = 1; c <= GridSize; ++c) {
                EXPECT_FALSE(state.cell(r, c).Visited) << r << "," << c;
                EXPECT_EQ(state.cell(r, c).Loot, 0) << r << "," << c;
            }
    }
}

// A room table the loader would refuse must still not hang the generator
// (no type left to draw, no room for treasure, a cost that grows the budget
// without bound); the rooms placed by rule are still there.
TEST(GenerateDungeon, FinishesWithTablesTheLoaderRefuses)
{
    struct Case {
        const char* name;
        void (*spoil)(GameTables&);
    };
    const Case cases[] = {
        {"nothing to place at random and no room for treasure",
         [](GameTables& tables) { tables = GameTables{}; }},
        {"every random type costs a fortune",
         [](GameTables& tables) {
             for (RoomInfo& room : tables.RoomTable)
                 room.TreasureMin = 1000;
         }},
        {"a negative cost",
         [](GameTables& tables) {
             for (RoomInfo& room : tables.RoomTable) {
                 room.TreasureMin = -1000000000;
                 room.TreasureMax = 2147483647;
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state;
        state.Tables = ShippedTables();
        c.spoil(state.Tables);
        SeededRandom rng(7);
        GenerateDungeon(state, rng);

        std::array<int, 16> counts{};
        for (int r = 1; r <= GridSize; ++r)
            for (int col = 1; col <= GridSize; ++col)
                ++counts[static_cast<std::size_t>(state.cell(r, col).Room)];
        EXPECT_EQ(counts[RoomType::KeepersDen], 1);
        EXPECT_EQ(counts[RoomType::Labyrinth], 1);
        EXPECT_EQ(counts[RoomType::Clearing], 8);
        EXPECT_GE(counts[RoomType::TreasureRoom], 2);
    }
}

} // namespace
} // namespace gloam
