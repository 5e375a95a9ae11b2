/*
 * Queues bot games and their printed lines, then hands each batch to the score store and prints
 * the lines once the store has taken or kept the games. After a refusal or a failed output, every
 * later add and flush returns false at once.
 */
#include "Record.h"

#include "records/Locations.h"

namespace gloam::sim {

PlayRecorder::PlayRecorder(std::string folder) : m_recorder(std::move(folder)) {}

bool PlayRecorder::add(const GameRecord& record, std::uint32_t seed, const std::string* line,
                       std::ostream& out)
{
    if (!m_problem.empty() || m_outputFailed)
        return false;
    // A broken game is no game of the rules: it is told, not stored.
    if (record.result != GameResult::Violation) {
        m_games.push_back(records::storedGame(record.end, seed, false, "gloamreach-sim",
                                              GLOAM_VERSION, records::now()));
        m_games.back().replay = record.replay;
    }
    if (line)
        m_lines.append(*line).push_back('\n');
    // The queue counts every game, violations too, although they add nothing to m_games, so the
    // 256th call (BatchGames) is the one that flushes.
    return ++m_queued < BatchGames || flush(out);
}

bool PlayRecorder::flush(std::ostream& out)
{
    if (!m_problem.empty() || m_outputFailed)
        return false;
    const records::Recorder::Result result = m_recorder.store(std::move(m_games));
    // m_games was moved from, so it is cleared to a known empty state before the next batch is
    // queued.
    m_games.clear();
    if (result.fate != records::Recorder::Fate::Stored) {
        m_problem = m_recorder.takeProblem();
        if (m_problem.empty())
            m_problem = "the games could not be stored";
        // Games held only in memory are neither stored nor kept in a file, so their lines stay
        // unprinted and queued.
        if (result.fate == records::Recorder::Fate::InMemory)
            return false;
        m_problem += " The games are kept in " + m_recorder.pendingGames().filePath() +
                     " and go into the store before the next games recorded.";
    }
    out << m_lines;
    out.flush();
    m_lines.clear();
    m_queued = 0;
    m_outputFailed = !out.good();
    return !m_outputFailed && m_problem.empty();
}

} // namespace gloam::sim
