#include "data/DungeonGenerator.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace gloam {

namespace {

// Every retry below ends with any table the loader accepts: a free cell, an
// eligible room type or a cell with room for treasure always exists when one
// is sought, and each draw finds it with a chance of at least 1 in 25.  The
// checks before each loop, the refusal of negative costs and this cap on the
// attempts only keep a broken table or a broken random source from hanging
// the game; with a sound table and source they never change a draw.
// (24/25)^10000 is about e^-408.
constexpr int MaxAttempts = 10000;

// Columns a placement may draw from, both ends included.
struct Columns {
    int first;
    int last;
};

constexpr Columns AllColumns{1, 5};
constexpr Columns MiddleColumns{2, 4};
constexpr Columns EastColumns{2, 5};

// Chances of the optional placements, compared with a single-precision draw.
constexpr float ThirdTreasureRoomChance = 0.5f;
constexpr float TreasureHallwayChance = 0.3f;
constexpr float KeyAndDoorsChance = 0.4f;

constexpr int DoorCount = 3;
constexpr int KeyAndDoorRooms = 1 + DoorCount;
constexpr int ClearingCount = 8;
constexpr int MostTreasureRooms = 3; // two always, a third by chance
constexpr std::int32_t KeepersDenTreasure = 1;
constexpr std::int32_t TreasureRoomTreasure = 1;
constexpr std::int32_t TreasureHallwayTreasure = 1;
// The random rooms and the budget of treasure they and the optional
// placements share: the treasure hallway takes one room and one unit, the key
// and its doors take their rooms.
constexpr std::int32_t RandomRoomCount = 8;
constexpr std::int32_t TreasureBudget = 2;

// Room types placed by rule above and never drawn at random.
constexpr std::array<int, 6> PlacedByRule = {RoomType::Hallway,    RoomType::Clearing,
                                             RoomType::KeepersDen, RoomType::Labyrinth,
                                             RoomType::KeyRoom,    RoomType::LockedDoor};

// Every dungeon places at most these rooms, so at least the rest of the grid
// stays plain hallway: the optional placements only take the place of
// random rooms.
constexpr int MostPlacedRooms =
    1 /* Keeper's Den */ + 1 /* Labyrinth */ + MostTreasureRooms + ClearingCount + RandomRoomCount;
constexpr int FewestHallways = GridSize * GridSize - MostPlacedRooms;

struct CellPosition {
    int row = 0;
    int column = 0;
    bool found = false;
};

class Generator {
public:
    Generator(GameState& state, RandomSource& rng)
        : m_dungeon(state.Dungeon), m_rooms(state.Tables.RoomTable), m_rng(rng)
    {
    }

    DungeonChoices run();

private:
    Cell& at(int row, int column) { return m_dungeon[row][column]; }
    bool chance(float p) { return m_rng.draw() < p; }

    bool hasFreeCell(Columns columns) const;
    CellPosition freeCell(Columns columns);
    // Builds a room on a cell that is still a plain hallway.
    void build(int row, int column, int room, std::int32_t treasure);
    // Builds a room of the given type with the given treasure on a free cell.
    void place(Columns columns, int room, std::int32_t treasure = 0);

    void placeKeyAndDoors();
    void placeRandomRooms();
    void spendBudget();

    std::array<std::array<Cell, GridSize + 1>, GridSize + 1>& m_dungeon;
    const std::array<RoomInfo, 16>& m_rooms;
    RandomSource& m_rng;
    std::int32_t m_count = 0;
    std::int32_t m_budget = 0;
    // Plain hallways left in each column 1..5.
    std::array<int, GridSize + 1> m_free{};
};

bool Generator::hasFreeCell(Columns columns) const
{
    for (int column = columns.first; column <= columns.last; ++column)
        if (m_free[column] > 0)
            return true;
    return false;
}

// Draws a column of the set, then a row, until the cell is still a plain
// hallway.
CellPosition Generator::freeCell(Columns columns)
{
    if (!hasFreeCell(columns))
        return {};
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        const int column = RandomRange(m_rng, columns.first, columns.last);
        const int row = RandomRange(m_rng, 1, GridSize);
        if (at(row, column).Room == RoomType::Hallway)
            return {row, column, true};
    }
    return {};
}

void Generator::build(int row, int column, int room, std::int32_t treasure)
{
    Cell& cell = at(row, column);
    cell.Room = room;
    cell.Treasure = treasure;
    m_free[column] -= 1;
}

void Generator::place(Columns columns, int room, std::int32_t treasure)
{
    if (const CellPosition position = freeCell(columns); position.found)
        build(position.row, position.column, room, treasure);
}

DungeonChoices Generator::run()
{
    DungeonChoices choices;

    // A fresh grid of plain, unvisited hallways without passages.
    for (auto& row : m_dungeon)
        for (Cell& cell : row)
            cell = Cell{};
    m_free.fill(GridSize);

    // The Keeper's Den lies in the middle columns; the grid is still empty.
    {
        const int column = RandomRange(m_rng, MiddleColumns.first, MiddleColumns.last);
        const int row = RandomRange(m_rng, 1, GridSize);
        build(row, column, RoomType::KeepersDen, KeepersDenTreasure);
    }

    // One passage east out of each column; the one out of column 5 is the exit.
    for (int column = 1; column < GridSize; ++column)
        at(RandomRange(m_rng, 1, GridSize), column).EastOpen = true;
    at(RandomRange(m_rng, 1, GridSize), GridSize).EastOpen = true;

    // The Labyrinth opens a passage east of its own.
    if (const CellPosition labyrinth = freeCell(MiddleColumns); labyrinth.found) {
        build(labyrinth.row, labyrinth.column, RoomType::Labyrinth, 0);
        at(labyrinth.row, labyrinth.column).EastOpen = true;
    }

    place(AllColumns, RoomType::TreasureRoom, TreasureRoomTreasure);
    place(AllColumns, RoomType::TreasureRoom, TreasureRoomTreasure);
    if (chance(ThirdTreasureRoomChance)) {
        choices.thirdTreasureRoom = true;
        place(AllColumns, RoomType::TreasureRoom);
    }

    m_count = RandomRoomCount;
    m_budget = TreasureBudget;

    if (chance(TreasureHallwayChance)) {
        choices.treasureHallway = true;
        place(EastColumns, RoomType::TreasureHallway, TreasureHallwayTreasure);
        m_budget -= TreasureHallwayTreasure;
        m_count -= 1;
    }

    if (chance(KeyAndDoorsChance)) {
        choices.keyAndDoors = true;
        placeKeyAndDoors();
    }

    for (int i = 0; i < ClearingCount; ++i)
        place(AllColumns, RoomType::Clearing);

    placeRandomRooms();
    spendBudget();
    return choices;
}

// The key lies in column 1, so it can always be fetched before any of the
// doors in the middle columns bars the way.
void Generator::placeKeyAndDoors()
{
    if (hasFreeCell({1, 1})) {
        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            const int row = RandomRange(m_rng, 1, GridSize);
            if (at(row, 1).Room == RoomType::Hallway) {
                build(row, 1, RoomType::KeyRoom, 0);
                break;
            }
        }
    }
    m_count -= KeyAndDoorRooms;
    for (int i = 0; i < DoorCount; ++i)
        place(MiddleColumns, RoomType::LockedDoor);
}

void Generator::placeRandomRooms()
{
    std::array<std::int32_t, 16> allowance{};
    for (std::size_t t = 0; t < allowance.size(); ++t)
        allowance[t] = m_rooms[t].MaxCount;
    for (int t : PlacedByRule)
        allowance[static_cast<std::size_t>(t)] = 0;

    // A negative cost would grow the budget without bound.
    const auto eligible = [&](std::size_t t) {
        const std::int32_t cost = m_rooms[t].TreasureMin;
        return allowance[t] > 0 && cost >= 0 && m_budget >= cost;
    };

    for (std::int32_t round = 0; round < m_count; ++round) {
        bool anyEligible = false;
        for (std::size_t t = 0; t < allowance.size(); ++t)
            anyEligible = anyEligible || eligible(t);
        if (!anyEligible)
            return;

        std::size_t type = 0;
        bool found = false;
        for (int attempt = 0; attempt < MaxAttempts && !found; ++attempt) {
            type = static_cast<std::size_t>(RandomInt(m_rng, 16));
            found = eligible(type);
        }
        if (!found)
            return;

        const std::int32_t cost = m_rooms[type].TreasureMin;
        place(AllColumns, static_cast<int>(type), cost);
        m_budget -= cost;
        allowance[type] -= 1;
    }
}

// What is left of the budget goes one unit at a time to cells anywhere that
// still have room below their type's cap.
void Generator::spendBudget()
{
    const auto hasRoom = [&](const Cell& cell) {
        return cell.Treasure < m_rooms[static_cast<std::size_t>(cell.Room)].TreasureMax;
    };

    for (std::int32_t unit = 0; unit < m_budget; ++unit) {
        bool anyRoom = false;
        for (int row = 1; row <= GridSize; ++row)
            for (int column = 1; column <= GridSize; ++column)
                anyRoom = anyRoom || hasRoom(at(row, column));
        if (!anyRoom)
            return;

        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            const int column = RandomRange(m_rng, 1, GridSize);
            const int row = RandomRange(m_rng, 1, GridSize);
            if (hasRoom(at(row, column))) {
                at(row, column).Treasure += 1;
                break;
            }
        }
    }
}

bool isDrawn(int type)
{
    return std::find(PlacedByRule.begin(), PlacedByRule.end(), type) == PlacedByRule.end();
}

// The fewest rooms that can be placed with types costing 1 or 2 treasure
// before none of them fits the budget any more, when every draw is as
// unlucky as it can be.
std::int64_t fewestCostlyPlacements(std::int32_t budget, std::int64_t costingOne,
                                    std::int64_t costingTwo)
{
    std::int64_t best = -1;
    if (budget >= 2 && costingTwo > 0)
        best = 1 + fewestCostlyPlacements(budget - 2, costingOne, costingTwo - 1);
    if (budget >= 1 && costingOne > 0) {
        const std::int64_t viaOne =
            1 + fewestCostlyPlacements(budget - 1, costingOne - 1, costingTwo);
        best = best < 0 ? viaOne : std::min(best, viaOne);
    }
    return best < 0 ? 0 : best;
}

// How much more treasure a cell of the given type can take.
std::int64_t roomFor(std::int32_t treasureMax, std::int32_t treasure)
{
    return std::max<std::int64_t>(0, std::int64_t{treasureMax} - treasure);
}

} // namespace

std::optional<std::string> GenerationFault(const std::array<RoomInfo, 16>& table)
{
    // The random rooms draw types until one fits: whichever optional
    // placements came up, the types costing nothing plus the fewest costly
    // ones the budget allows must fill every round.
    std::int64_t free = 0, costingOne = 0, costingTwo = 0;
    for (int type = 0; type < 16; ++type) {
        if (!isDrawn(type))
            continue;
        const RoomInfo& info = table[static_cast<std::size_t>(type)];
        const std::int64_t allowance = std::max<std::int32_t>(info.MaxCount, 0);
        if (info.TreasureMin == 0)
            free += allowance;
        else if (info.TreasureMin == 1)
            costingOne += allowance;
        else if (info.TreasureMin == 2)
            costingTwo += allowance;
    }
    for (const bool hallway : {false, true}) {
        for (const bool keyAndDoors : {false, true}) {
            const std::int32_t budget = TreasureBudget - (hallway ? TreasureHallwayTreasure : 0);
            const std::int32_t rounds =
                RandomRoomCount - (hallway ? 1 : 0) - (keyAndDoors ? KeyAndDoorRooms : 0);
            if (free + fewestCostlyPlacements(budget, costingOne, costingTwo) < rounds)
                return "room types the generator can always draw for " +
                       std::to_string(RandomRoomCount) +
                       " random rooms (enough MaxCount among types costing no treasure)";
        }
    }

    // Spending the rest of the budget: the cells every dungeon has must be
    // able to take all of it.
    const auto& t = table;
    const std::int64_t capacity =
        ClearingCount * roomFor(t[RoomType::Clearing].TreasureMax, 0) +
        FewestHallways * roomFor(t[RoomType::Hallway].TreasureMax, 0) +
        roomFor(t[RoomType::KeepersDen].TreasureMax, KeepersDenTreasure) +
        2 * roomFor(t[RoomType::TreasureRoom].TreasureMax, TreasureRoomTreasure) +
        roomFor(t[RoomType::Labyrinth].TreasureMax, 0);
    if (capacity < TreasureBudget)
        return "room types whose TreasureMax leaves every dungeon room for " +
               std::to_string(TreasureBudget) +
               " more treasure (Clearing, Hallway, Keeper's Den, Treasure room, Labyrinth)";
    return std::nullopt;
}

void GenerateDungeon(GameState& state, RandomSource& rng)
{
    Generator(state, rng).run();
}

void GenerateDungeon(GameState& state, RandomSource& rng, DungeonChoices& choices)
{
    choices = Generator(state, rng).run();
}

} // namespace gloam
