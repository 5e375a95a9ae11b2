// Seeds: the number that stands for one dungeon and its draws.  A game
// started with seed N plays exactly as the simulator does with --seed N: the
// draws of SeededRandom(N) from the game's first draw on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

inline constexpr std::uint32_t MaxSeed = 4294967295u;

// The seed of the daily dungeon of a UTC date: the date written as the
// number YYYYMMDD, so 13 December 2026 gives 20261213.  The same for every
// player on that day, it is an ordinary seed too: `--seed 20261213` plays
// that day's dungeon again.  None for a date that does not exist or a year
// outside 1..9999.
std::optional<std::uint32_t> DailySeed(int year, int month, int day);

// The daily seed of the UTC day a time falls on, the time given in seconds
// since 1970-01-01 00:00 UTC.
std::uint32_t DailySeedAt(std::int64_t time);

// The date a daily seed stands for, as the score store keeps it:
// "2026-12-13" for 20261213.
std::string DailyDate(std::uint32_t dailySeed);

// A seed as a player types it: a whole number from 0 to MaxSeed in plain
// decimal digits, blanks around it allowed; none for anything else.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

} // namespace gloam
