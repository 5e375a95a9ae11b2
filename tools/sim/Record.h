// `play --record`: every bot game stored in the score store, the one the game
// itself uses, in batches; a game's line is printed only once its row is
// committed, so a run stopped at any moment leaves every printed game stored.
#pragma once

#include "Play.h"

#include "data/GameState.h"
#include "records/ScoreStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace gloam::sim {

class PlayRecorder {
public:
    // Games written by one transaction: a few milliseconds of play.
    static constexpr std::size_t BatchGames = 256;

    // Stores into the score store of `folder`.
    PlayRecorder(std::string folder, std::string_view gameData);

    // Why the game data was refused, if it was (the kills are named by it).
    std::optional<std::string> start();
    // Queues one game and its line; commits and prints the batch when it is
    // full.  False once the store refused a batch or the output failed.
    // `line` is null when no lines are printed (--quiet).
    bool add(const GameRecord& record, std::uint32_t seed, const std::string* line,
             std::ostream& out);
    // Commits and prints whatever is queued.
    bool flush(std::ostream& out);
    // Why the store refused the games, or empty.
    const std::string& problem() const { return m_problem; }
    bool outputFailed() const { return m_outputFailed; }

private:
    records::GameResult resultOf(const GameRecord& record, std::uint32_t seed) const;

    records::ScoreStore m_store;
    std::string_view m_gameData;
    std::unique_ptr<GameState> m_tables; // only its tables are used
    std::string m_lines;                 // the queued games' lines
    std::size_t m_queued = 0;
    std::string m_problem;
    bool m_outputFailed = false;
};

} // namespace gloam::sim
