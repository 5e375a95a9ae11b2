/*
 * Keeps the replay of the game in play. begin resets it with the rules version, seed and daily
 * date. record appends each event the game would not ignore, up to MaxEvents, and applied adds a
 * check value whenever the kept count reaches a multiple of CheckInterval. Each event must go
 * through record, then be applied to the game, then reach applied, so that the check value reads
 * the state after that event.
 */
#include "replay/Recorder.h"

#include "core/RulesVersion.h"
#include "replay/Codec.h"

namespace gloam::replay {

// A stopped countdown's tick, a delay tick outside an encounter, or either one while paused leaves
// the state as it was, so keeping it would only lengthen the replay.
bool IgnoredTick(const GameEvent& event, const Game& game)
{
    const GameState& s = game.state();
    if (event.kind == EventKind::GameTick)
        return !game.gameTimerRunning() || s.Paused;
    if (event.kind == EventKind::DelayTick)
        return !s.InEncounter || s.Paused;
    return false;
}

void Recorder::begin(std::uint32_t seed, std::string dailyDate)
{
    m_replay = Replay{};
    m_replay.rules = RulesVersion;
    m_replay.seed = seed;
    m_replay.dailyDate = std::move(dailyDate);
    m_recording = true;
}

bool Recorder::record(std::uint32_t ms, const GameEvent& event, const Game& game)
{
    if (!m_recording || IgnoredTick(event, game) || m_replay.events.size() >= MaxEvents)
        return false;
    m_replay.events.push_back({ms, event});
    return true;
}

void Recorder::applied(bool kept, const Game& game)
{
    // The event may have ended the game and with it the recording.
    if (!kept || !m_recording)
        return;
    const auto count = static_cast<std::uint32_t>(m_replay.events.size());
    // With CheckInterval 32, the 32nd kept event adds the check {32, value} and the 33rd adds
    // none.
    if (count % CheckInterval == 0)
        m_replay.checks.push_back({count, CheckValue(game)});
}

std::optional<Replay> Recorder::finish(const GameEnd& end)
{
    if (!m_recording)
        return std::nullopt;
    m_recording = false;
    m_replay.outcome = end.outcome;
    m_replay.score = end.score;
    return std::move(m_replay);
}

} // namespace gloam::replay
