// `play --record`: every bot game stored in the score store, the one the game
// itself uses, in batches; a game's line is printed only once its row is
// committed, or kept in the store's pending file when the store cannot take
// it (then the run stops and says so, and the next run or the game stores
// the kept games first), so a run stopped at any moment leaves every printed
// game stored or kept.
#pragma once

#include "Play.h"

#include "records/Recorder.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace gloam::sim {

class PlayRecorder {
public:
    // Games written by one transaction: a few milliseconds of play.
    static constexpr std::size_t BatchGames = 256;

    // Stores into the score store of `folder`.
    explicit PlayRecorder(std::string folder);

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
    records::Recorder m_recorder;
    std::vector<records::GameResult> m_games; // the queued games
    std::string m_lines;                      // and their lines
    std::size_t m_queued = 0;
    std::string m_problem;
    bool m_outputFailed = false;
};

} // namespace gloam::sim
