// A finished game as the rules saw it end: told by the game to its window,
// and the heart of the row the score store keeps of it (records::GameResult).
#pragma once

#include <cstdint>
#include <string>

namespace gloam {

// How a game ended.  Abandoned: left by Exit or the close box while the
// countdown ran.
enum class GameOutcome { Win, Death, Timeout, Abandoned };

// A game as it ended, told to the view once the score is known and before the
// end message is shown.
struct GameEnd {
    GameOutcome outcome = GameOutcome::Death;
    std::int32_t score = 0;
    // The score's four parts: seconds left (below zero after heavy
    // penalties), rooms explored and treasure found as counted (before the
    // scoring caps), and the exit bonus in points.
    std::int32_t timeLeft = 0;
    std::int32_t roomsExplored = 0;
    std::int32_t treasureFound = 0;
    std::int32_t exitBonus = 0;
    // Seconds of the clock used, penalties included.
    std::int32_t secondsPlayed = 0;
    // The strongest monster killed: its level (0 for none) and its name.
    std::int32_t killLevel = 0;
    std::string killName;
};

} // namespace gloam
