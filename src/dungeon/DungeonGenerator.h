// Builds a fresh 5 x 5 dungeon for a new game from the room table.
#pragma once

#include "core/GameState.h"
#include "core/Random.h"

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

} // namespace gloam
