#include "data/DungeonGenerator.h"
#include "data/GameState.h"
#include "support/GameDataFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace gloam {
namespace {

constexpr int DungeonCount = 100000;

std::string At(int row, int column)
{
    return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

// Walks the dungeon as the player may, from column 1's given row: east and
// west only through open passages, north and south freely inside the grid,
// never onto a locked door without the key, which the key room hands over.
// Whether the exit can be reached.
bool Crossable(const GameState& state, int startRow)
{
    struct Step {
        int row, column;
        bool key;
    };
    std::array<std::array<std::array<bool, 2>, GridSize + 1>, GridSize + 1> seen{};
    // Each of the 50 places (cell and key) is expanded once, into 4 steps at most.
    std::array<Step, 4 * 2 * GridSize * GridSize + 1> todo{};
    std::size_t pending = 0;
    todo[pending++] = {startRow, 1, false};
    while (pending > 0) {
        Step at = todo[--pending];
        const Cell& here = state.cell(at.row, at.column);
        at.key = at.key || here.Room == RoomType::KeyRoom;
        if (seen[at.row][at.column][at.key])
            continue;
        seen[at.row][at.column][at.key] = true;
        if (at.column == GridSize && here.EastOpen)
            return true;
        const auto tryStep = [&](int row, int column, bool passage) {
            if (row < 1 || row > GridSize || column < 1 || column > GridSize || !passage)
                return;
            if (state.cell(row, column).Room == RoomType::LockedDoor && !at.key)
                return;
            todo[pending++] = {row, column, at.key};
        };
        tryStep(at.row - 1, at.column, true);
        tryStep(at.row + 1, at.column, true);
        tryStep(at.row, at.column + 1, here.EastOpen);
        tryStep(at.row, at.column - 1, at.column > 1 && state.cell(at.row, at.column - 1).EastOpen);
    }
    return false;
}

// The first rule of a generated dungeon that the grid breaks, or "".
std::string Violation(const GameState& state, const DungeonChoices& choices)
{
    const auto& rooms = state.Tables.RoomTable;
    std::array<int, 16> count{};
    int built = 0;
    int treasure = 0;
    int labyrinthColumn = 0;
    bool hallwayEastOfColumn1 = false;
    for (int r = 1; r <= GridSize; ++r)
        for (int c = 1; c <= GridSize; ++c) {
            const Cell& cell = state.cell(r, c);
            if (cell.Room < 0 || cell.Room > 15)
                return "room type out of range at " + At(r, c);
            ++count[static_cast<std::size_t>(cell.Room)];
            built += cell.Room != RoomType::Hallway;
            treasure += cell.Treasure;
            if (cell.Visited || cell.Loot != 0)
                return "visited or looted cell at " + At(r, c);
            if (cell.Treasure < 0 ||
                cell.Treasure > rooms[static_cast<std::size_t>(cell.Room)].TreasureMax)
                return "treasure outside 0..TreasureMax at " + At(r, c);
            const bool middle = c >= 2 && c <= 4;
            if (cell.Room == RoomType::KeyRoom && c != 1)
                return "key room outside column 1 at " + At(r, c);
            if ((cell.Room == RoomType::LockedDoor || cell.Room == RoomType::KeepersDen ||
                 cell.Room == RoomType::Labyrinth) &&
                !middle)
                return "door, Den or Labyrinth outside columns 2..4 at " + At(r, c);
            if (cell.Room == RoomType::Labyrinth) {
                labyrinthColumn = c;
                if (!cell.EastOpen)
                    return "Labyrinth without its passage east";
            }
            if (cell.Room == RoomType::TreasureHallway && c >= 2 && cell.Treasure >= 1)
                hallwayEastOfColumn1 = true;
        }

    for (int c = 1; c <= GridSize; ++c) {
        int open = 0;
        for (int r = 1; r <= GridSize; ++r)
            open += state.cell(r, c).EastOpen;
        const int most = c == labyrinthColumn ? 2 : 1;
        if (open < 1 || open > most)
            return "column " + std::to_string(c) + " has " + std::to_string(open) +
                   " passages east";
    }

    if (treasure != 5)
        return "treasure sums to " + std::to_string(treasure);
    if (built != (choices.thirdTreasureRoom ? 21 : 20))
        return std::to_string(built) + " rooms built";
    // Together with the count of rooms built, these counts leave no random
    // room of a type that only the rules place, and none of type 0 or 15.
    if (count[RoomType::Clearing] != 8 || count[RoomType::KeepersDen] != 1 ||
        count[RoomType::Labyrinth] != 1 || count[RoomType::Unused] != 0)
        return "wrong number of Clearings, Dens, Labyrinths or unused rooms";
    if (count[RoomType::KeyRoom] != (choices.keyAndDoors ? 1 : 0) ||
        count[RoomType::LockedDoor] != (choices.keyAndDoors ? 3 : 0))
        return "key and doors do not match the key step";
    if (choices.treasureHallway && (!hallwayEastOfColumn1 || count[RoomType::DarkTemple] != 0))
        return "treasure Hallway missing, or a Dark Temple in the same dungeon";
    for (std::size_t t = RoomType::DarkTemple; t < count.size(); ++t) {
        int allowed = rooms[t].MaxCount;
        if (t == RoomType::KeyRoom || t == RoomType::LockedDoor)
            continue;
        if (t == RoomType::TreasureHallway)
            allowed += choices.treasureHallway;
        if (count[t] > allowed)
            return "too many rooms of type " + std::to_string(t);
    }
    if (count[RoomType::TreasureRoom] > 2 + choices.thirdTreasureRoom + rooms[4].MaxCount)
        return "too many Treasure rooms";

    // Column 1 holds no door, so all its rows lead to the same places.
    if (!Crossable(state, 1))
        return "no way out of column 1";
    return "";
}

// Whether a count of successes is within five standard deviations of n x p.
void ExpectFrequency(const char* what, int successes, int n, double p)
{
    const double sd = std::sqrt(n * p * (1.0 - p));
    EXPECT_NEAR(successes, n * p, 5.0 * sd) << what;
}

TEST(GenerateDungeon, EveryDungeonKeepsTheLayoutRulesAndTheChancesHold)
{
    GameState state;
    state.Tables = ShippedTables();
    SeededRandom rng(20240601);
    int thirdTreasureRooms = 0, treasureHallways = 0, keys = 0;
    for (int n = 0; n < DungeonCount; ++n) {
        DungeonChoices choices;
        GenerateDungeon(state, rng, choices);
        ASSERT_EQ(Violation(state, choices), "") << "dungeon " << n;
        thirdTreasureRooms += choices.thirdTreasureRoom;
        treasureHallways += choices.treasureHallway;
        keys += choices.keyAndDoors;
    }
    ExpectFrequency("third Treasure room", thirdTreasureRooms, DungeonCount, 0.5);
    ExpectFrequency("treasure-bearing Hallway", treasureHallways, DungeonCount, 0.3);
    ExpectFrequency("key and doors", keys, DungeonCount, 0.4);
}

} // namespace
} // namespace gloam
