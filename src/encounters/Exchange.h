// The second half of an exchange of blows: the player's damage lands, then
// the monster either strikes back or is killed, taken off the list and may
// leave loot in the cell.
#pragma once

#include "data/GameState.h"
#include "data/Outcome.h"
#include "util/Random.h"

#include <string>

namespace gloam {

struct Exchange {
    // The player's action, a blank line and the monster's part, with the
    // monster's icon; not to be shown when the player died.
    Message message;
    bool playerDied = false;
};

// Applies DamageText to the current monster, then its blow or its death.
// The message is written into text.  Needs a current monster.
Exchange ResolveExchange(GameState& state, RandomSource& rng, std::string& text);

} // namespace gloam
