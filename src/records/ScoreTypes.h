// What the score store keeps of one game and what it gives back: the rows of
// the high-score tables and the statistics.  Plain data, no database types.
#pragma once

#include "data/GameEnd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam::records {

// How a game ended.  An abandoned game (left by Exit or the close box in the
// middle of an adventure) counts as played but never as won, and never enters
// a high-score table.
using Outcome = GameOutcome;

// "win", "death", "timeout", "abandoned": the words stored.
std::string_view outcomeName(Outcome outcome);
std::optional<Outcome> outcomeFromName(std::string_view name);
// "won", "died", "time out", "left": the words the player reads, in the
// high-score window and in the printed tables alike.
std::string_view outcomeWord(Outcome outcome);

// One game as the store keeps it: the game as it ended, and when, which
// dungeon, who played it and with which version.
struct GameResult : GameEnd {
    std::int64_t endTime = 0; // seconds since 1970-01-01 00:00 UTC
    std::uint32_t seed = 0;
    // "YYYY-MM-DD" (UTC) when the game was that day's daily dungeon, else empty.
    std::string dailyDate;
    std::string playerName;
    std::string version;
    // The game's replay as its stored bytes; empty when none was kept.
    std::string replay;
};

// The row of a game that ended as end in the dungeon of seed (a daily
// dungeon's when daily), played by playerName with version at endTime: the
// one way the window and the simulator make one.
GameResult storedGame(const GameEnd& end, std::uint32_t seed, bool daily, std::string playerName,
                      std::string version, std::int64_t endTime);

// One row of a high-score table.
struct ScoreEntry {
    std::int32_t rank = 0; // 1 for the best
    std::int64_t id = 0;   // the game's row, to compare with the latest game
    std::string playerName;
    std::int32_t score = 0;
    Outcome outcome = Outcome::Death;
    std::int64_t endTime = 0;
    std::uint32_t seed = 0;
    std::string dailyDate;
    // A daily dungeon played again after a finished attempt that day: kept,
    // but not ranked in the daily table.
    bool dailyRepeat = false;
    // Whether the game's replay is kept (games stored before replays were
    // kept have none).
    bool hasReplay = false;
};

// The figures since the last reset.  Scores are those of finished games (an
// abandoned game's score means nothing); the rest counts every game.
struct Statistics {
    std::int64_t played = 0;
    std::int64_t won = 0;
    double winRate = 0.0; // won / played, 0 when nothing was played
    std::optional<std::int32_t> bestScore;
    std::optional<double> meanScore;
    std::int64_t currentStreak = 0; // wins since the last game not won
    std::int64_t longestStreak = 0;
    std::optional<std::int32_t> fastestWin; // fewest clock seconds used by a win
    std::int64_t totalSeconds = 0;          // clock seconds of every game
    std::optional<std::int64_t> since;      // time of the last reset, if any
};

} // namespace gloam::records
