// The built-in player: heads for the exit along the cheapest known way,
// fetches the key when a locked door stands in every way out, fights, casts
// at tough monsters and drinks a potion when the next blow could kill.
#pragma once

#include "SimView.h"

#include "core/Game.h"
#include "core/GameState.h"

namespace gloam::sim {

enum class Step { North, West, East, South };

struct BotAction {
    enum class Kind { Wait, Move, Fight, Magic, Potion };
    Kind kind = Kind::Wait;
    Step step = Step::North; // for Move
};

// How the bot's inputs reach the game, so that every input path is used.
struct InputStyle {
    bool compass = false;    // moves by clicks on the compass instead of arrow keys
    bool letterKeys = false; // combat by F, M, P instead of the buttons
};

// What the bot would do now; Wait while the game is not asking it anything.
BotAction DecideAction(const GameState& state, const SimView& view);

// The first step of the cheapest way from the player's cell to the exit, or
// to the key room when only locked doors stand between the player and the
// exit.  False when neither can be reached.
bool PlanStep(const GameState& state, Step& step);

// Delivers the action through the window's handlers, as a player would.
void Perform(Game& game, const BotAction& action, const InputStyle& style);

} // namespace gloam::sim
