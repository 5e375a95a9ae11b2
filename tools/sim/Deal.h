// `play --jobs N`: games dealt from seeds of their own, played on N threads
// and told in game order, so the output is the same for every N.
#pragma once

#include "Play.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::sim {

// The seed of game number `game` (from 0) of the deal for `seed`.
std::uint32_t DealtSeed(std::uint32_t seed, std::int64_t game);

// Plays games 0 .. games-1 of the deal for `seed` on `jobs` threads and hands
// each record to `take` in game order, on the calling thread; `take` returns
// false to stop the deal early.  Returns why the game data was refused, if it
// was.
// With replays set every record carries its game's replay.
std::optional<std::string> PlayDeal(std::uint32_t seed, std::string_view gameData,
                                    std::int64_t games, int jobs,
                                    const std::function<bool(const GameRecord&)>& take,
                                    bool replays = false);

} // namespace gloam::sim
