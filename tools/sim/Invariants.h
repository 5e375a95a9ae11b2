// The rules that hold between any two events of a game, checked by the
// simulator after every event it delivers.
#pragma once

#include "SimView.h"

#include "data/GameState.h"

#include <string>

namespace gloam::sim {

// The rules live in one table; each is read two ways.

// The fast way: whether every invariant holds, without words.
bool InvariantsHold(const GameState& state, const SimView& view);
// The worded way, on its own: a description of the first rule broken, naming
// the variables and their values, or an empty string when none is.
std::string DescribeBrokenInvariant(const GameState& state, const SimView& view);
// Both: empty when the fast way finds every rule kept, else the words.
std::string CheckInvariants(const GameState& state, const SimView& view);

} // namespace gloam::sim
