// The rules that hold between any two events of a game, checked by the
// simulator after every event it delivers.
#pragma once

#include "SimView.h"

#include "core/GameState.h"

#include <string>

namespace gloam::sim {

// Returns an empty string when every invariant holds, else a description of
// the first one broken, naming the variables and their values.
std::string CheckInvariants(const GameState& state, const SimView& view);
// Whether every invariant holds: CheckInvariants(...).empty(), without words.
bool InvariantsHold(const GameState& state, const SimView& view);

} // namespace gloam::sim
