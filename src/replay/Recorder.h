// Records the game being played as a replay: fed every event at the one
// door through which events reach the game, with the time since the game
// started, it keeps those that can change the game and, every CheckInterval
// events, a check value of the state after them.  A recording begins when a
// game starts (GameView::newGameStarting) and is handed over when the game
// ends (GameView::gameEnded), its last event being the one that ended it.
#pragma once

#include "replay/Replay.h"

#include <optional>

namespace gloam::replay {

class Recorder {
public:
    // A game starts now with this seed ("YYYY-MM-DD" for a daily dungeon).
    // A recording still open is dropped.
    void begin(std::uint32_t seed, std::string dailyDate = {});
    bool recording() const { return m_recording; }

    // An event about to be applied at ms since the game started.  Ticks of a
    // timer the game ignores (a stopped countdown, a delay timer outside an
    // encounter, either while paused) change nothing and are not kept; so
    // are events beyond MaxEvents.  Returns whether it was kept; hand that to
    // applied() once the event has been applied.
    bool record(std::uint32_t ms, const GameEvent& event, const Game& game);
    void applied(bool kept, const Game& game);

    // The game ended with end: the finished replay, if one was recording.
    std::optional<Replay> finish(const GameEnd& end);

private:
    Replay m_replay;
    bool m_recording = false;
};

// Whether the game would ignore this tick: the recorder leaves such ticks
// out, and a replay holding one is not a game the window played.
bool IgnoredTick(const GameEvent& event, const Game& game);

} // namespace gloam::replay
