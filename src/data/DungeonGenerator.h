// Builds a fresh 5 x 5 dungeon for a new game from the room table.
#pragma once

#include "data/GameState.h"
#include "util/Random.h"

#include <array>
#include <optional>
#include <string>

namespace gloam {

// Clears state.Dungeon and fills it: passages and the exit, the special rooms,
// treasure, the key and its doors, clearings and random rooms.  Reads only
// state.Tables.RoomTable; takes its draws from rng in a fixed order.
void GenerateDungeon(GameState& state, RandomSource& rng);

// Which of the placements left to chance came up in one generation.
struct DungeonChoices {
    bool thirdTreasureRoom = false;
    bool treasureHallway = false;
    bool keyAndDoors = false;
};

// The same generation, with the same draws, also telling which chances came up.
void GenerateDungeon(GameState& state, RandomSource& rng, DungeonChoices& choices);

// Why the generator could not always finish a dungeon from this room table,
// as the game data loader words what it expected; none when every run ends
// whatever the draws.  The generator's own retries only end for tables that
// pass this.
std::optional<std::string> GenerationFault(const std::array<RoomInfo, 16>& table);

} // namespace gloam
