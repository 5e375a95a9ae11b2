#include "Record.h"

#include "data/GameData.h"
#include "records/Locations.h"

namespace gloam::sim {

PlayRecorder::PlayRecorder(std::string folder, std::string_view gameData)
    : m_store(std::move(folder)), m_gameData(gameData)
{
}

std::optional<std::string> PlayRecorder::start()
{
    m_tables = std::make_unique<GameState>();
    if (const auto error = LoadGameData(m_gameData, m_tables->Tables))
        return error->message();
    m_store.beginBatch();
    return std::nullopt;
}

records::GameResult PlayRecorder::resultOf(const GameRecord& record, std::uint32_t seed) const
{
    constexpr std::int32_t ClockSeconds = 600;
    constexpr std::int32_t ExitBonus = 5000;
    records::GameResult result;
    result.endTime = records::now();
    result.outcome = record.result == GameResult::Win    ? records::Outcome::Win
                     : record.result == GameResult::Died ? records::Outcome::Death
                                                         : records::Outcome::Timeout;
    result.score = record.score;
    result.timeLeft = record.timeLeft;
    result.roomsExplored = record.roomsExplored;
    result.treasureFound = record.treasureFound;
    result.exitBonus = record.result == GameResult::Win ? ExitBonus : 0;
    result.duration = ClockSeconds - record.timeLeft;
    result.seed = seed;
    result.killLevel = record.bestKillLevel;
    if (record.bestKillLevel > 0)
        result.killName = m_tables->Tables.monsterName(record.bestKillKind, record.bestKillLevel);
    result.playerName = "gloamreach-sim";
    result.version = GLOAM_VERSION;
    result.replay = record.replay;
    return result;
}

bool PlayRecorder::add(const GameRecord& record, std::uint32_t seed, const std::string* line,
                       std::ostream& out)
{
    if (!m_problem.empty() || m_outputFailed)
        return false;
    // A broken game is no game of the rules: it is told, not stored.
    if (record.result != GameResult::Violation)
        m_store.add(resultOf(record, seed));
    if (line)
        m_lines.append(*line).push_back('\n');
    return ++m_queued < BatchGames || flush(out);
}

bool PlayRecorder::flush(std::ostream& out)
{
    if (!m_problem.empty() || m_outputFailed)
        return false;
    if (!m_store.commitBatch()) {
        m_problem = m_store.takeProblem();
        if (m_problem.empty())
            m_problem = "the games could not be stored";
        return false;
    }
    m_store.beginBatch();
    out << m_lines;
    out.flush();
    m_lines.clear();
    m_queued = 0;
    m_outputFailed = !out.good();
    return !m_outputFailed;
}

} // namespace gloam::sim
