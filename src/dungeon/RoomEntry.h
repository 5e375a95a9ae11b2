// Arriving in a cell: the room's picture and name, and on a first visit its
// monsters, whether its treasure stays and its event.  A later visit finds
// the room empty, except the Pit of Souls, which raises the strongest monster
// killed so far.
#pragma once

#include "data/GameState.h"
#include "data/Outcome.h"
#include "util/Random.h"

namespace gloam {

// The room view and name of the player's cell; the same cell always shows
// the same one of the eight views.  The player must stand on the grid.
void ArriveInRoom(GameState& state);

struct RoomEntry {
    Outcome outcome;
    // Whether the room's paced encounter follows.  Without one the player may
    // move on: at once after a later visit, after being released from a
    // first visit (the key room).
    bool encounter = false;
};

// A later visit of the player's cell: the monster list is refilled (the risen
// best kill) or emptied.
RoomEntry RevisitRoom(GameState& state, RandomSource& rng);

// A first visit of the player's cell: the room counts as explored, gets its
// monsters and the current one, may lose its treasure, and its event is
// applied (the Labyrinth's lost time, the key, the prison, the opened door,
// the two traps).  A Cave gets one treasure to search.
RoomEntry ExploreRoom(GameState& state, RandomSource& rng);

} // namespace gloam
