// Searching a cleared room: the cell's treasure and loot are drawn one by one,
// applied to the player and told in one report, and the cell is emptied.
#pragma once

#include "data/GameState.h"
#include "data/Outcome.h"
#include "util/Random.h"

#include <string>

namespace gloam {

// Searches the player's cell, writing the report into text.  The player must
// stand on the grid.
Outcome SearchCell(GameState& state, RandomSource& rng, std::string& text);

} // namespace gloam
