// Walking from cell to cell: where a step leads, what a blocked step costs,
// and which step a click on the compass square asks for.
#pragma once

#include "data/GameState.h"
#include "data/Outcome.h"
#include "util/Random.h"

#include <cstdint>
#include <optional>

namespace gloam {

enum class MoveKind {
    LockedDoor, // a door in the way and no key: the player stays
    DeadEnd,    // a wall, or no passage east or west: the player stays
    Exit,       // east out of the exit cell: the game is won
    Step,       // into the neighbouring cell
};

// Where a step from the player's cell to its neighbour (newX, newY) leads.
// The door is found before the walls: it shows even where no passage leads.
// The player must stand on the grid.
MoveKind ClassifyMove(const GameState& state, std::int32_t newX, std::int32_t newY);

// A step against a locked door or into a dead end: costs 3 seconds and says
// why; a door takes one draw for which of its three texts.
Outcome BlockedMove(GameState& state, RandomSource& rng, MoveKind kind);

// Which of the four triangles of the compass square a point lies in:
// 1 north, 2 west, 3 east, 4 south.  fx and fy are fractions of the square.
std::int32_t CompassDirection(float fx, float fy);

struct MoveTarget {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The neighbour of the player's cell a release of the mouse at window point
// (x, y) asks to move to; none off the compass square (its border lines
// included) or while the player may not move.
std::optional<MoveTarget> CompassTarget(const GameState& state, float x, float y);

} // namespace gloam
