// The version of the rules: bumped whenever a rule, a draw or the game data
// changes what a seed and a run of inputs make of a game.  A replay names
// the version it was played under and is refused by any other, so that it
// is never played back wrongly.
#pragma once

#include <cstdint>

namespace gloam {

inline constexpr std::uint32_t RulesVersion = 1;

// The FNV-1a hash (64 bits) of the simulator's golden references
// (tests/golden/*.out: each name, a zero byte and its bytes,
// in name order) under this version.  A test recomputes it: when the
// references change, the rules changed, and RulesVersion is bumped together
// with this hash.
inline constexpr std::uint64_t RulesGoldenHash = 0x57bc551fb56af900;

} // namespace gloam
