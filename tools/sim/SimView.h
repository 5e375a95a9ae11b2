// The simulator's window: records what the game asks of it (visibility,
// sounds, the clock, the timers, the end of the program) instead of drawing,
// and keeps a simulated clock on which the two timers fire.
#pragma once

#include "core/Game.h"
#include "core/GameEvent.h"
#include "core/GameView.h"
#include "data/GameState.h"
#include "replay/Recorder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gloam::sim {

inline constexpr std::array<Control, 6> AllControls = {Control::Map,         Control::FightButton,
                                                       Control::MagicButton, Control::PotionButton,
                                                       Control::YesButton,   Control::NoButton};

// A window timer: an interval and an enabled flag.  While enabled it fires
// every interval, counted from when it was last started.
struct SimTimer {
    bool enabled = false;
    int interval = 1000;
    std::int64_t due = 0; // simulated milliseconds of the next firing
    // Stopped by the pause with `left` milliseconds to go; thawing starts it
    // again to fire after them, then every interval.
    bool frozen = false;
    std::int64_t left = 0;
};

enum class TimerId { Game, Delay };

class SimView : public GameView {
public:
    SimView() = default;
    // The state whose TimeLeft the clock prints when asked to draw it.
    void attach(const GameState& state) { m_state = &state; }

    void repaint() override { ++m_repaints; }
    void drawMapPanel() override {}
    void drawClock() override;
    void clearClock() override { m_clockShown = false; }
    void setVisible(Control control, bool visible) override;
    void playSound(SoundName sound) override;
    void startGameTimer() override;
    void stopGameTimer() override { m_gameTimer.enabled = m_gameTimer.frozen = false; }
    void armDelayTimer(int milliseconds) override;
    void disableDelayTimer() override { m_delayTimer.enabled = m_delayTimer.frozen = false; }
    void freezeTimers() override;
    void thawTimers() override;
    // Nothing plays here: a sound is only a name in the list.
    void stopSound() override {}
    // Secondary windows are closed at once: nobody reads them here.
    void showModal(ModalWindow) override { ++m_modals; }
    void quit() override { m_ended = true; }
    // The last game to end, as the game told it.
    const GameEnd& lastEnd() const { return m_lastEnd; }

    bool visible(Control control) const { return m_visible[static_cast<std::size_t>(control)]; }
    const SimTimer& gameTimer() const { return m_gameTimer; }
    const SimTimer& delayTimer() const { return m_delayTimer; }
    const SimTimer& timer(TimerId id) const;
    bool ended() const { return m_ended; }
    // The clock's text: empty while cleared, else the value of its last drawing.
    std::string clockText() const;
    std::int64_t repaints() const { return m_repaints; }
    std::int64_t modalsShown() const { return m_modals; }

    // Sounds are remembered only while recording is on (the script shows them;
    // the bot has no use for them).
    void setRecordSounds(bool record) { m_recordSounds = record; }
    const std::vector<SoundName>& sounds() const { return m_sounds; }
    void clearSounds() { m_sounds.clear(); }

    // The simulated clock, in milliseconds since the view was made.
    std::int64_t now() const { return m_now; }
    // Whether any timer is enabled, and which one fires next (the countdown
    // first when both are due at the same moment).
    bool anyTimerEnabled() const { return m_gameTimer.enabled || m_delayTimer.enabled; }
    TimerId nextTimer() const;
    // Runs the simulated clock until `limit`, firing every timer that falls due
    // on the way (each tick goes to game).  `afterEvent` is called after each
    // tick; it returns false to stop early (the clock then stays at that tick).
    template <typename AfterEvent>
    bool runUntil(std::int64_t limit, Game& game, AfterEvent&& afterEvent)
    {
        while (anyTimerEnabled()) {
            const TimerId id = nextTimer();
            const std::int64_t due = timer(id).due;
            if (due > limit)
                break;
            fire(id, game);
            if (!afterEvent(id))
                return false;
        }
        if (m_now < limit)
            m_now = limit;
        return true;
    }
    // Moves the clock to the next due timer and delivers its tick.
    TimerId fireNext(Game& game);

    // Hands an event to the game, telling the listener first (with the
    // simulated time): every tick and every input of the simulator goes
    // through here.
    using EventListener = std::function<void(std::int64_t now, const GameEvent& event)>;
    void setEventListener(EventListener listener) { m_listener = std::move(listener); }
    void deliver(Game& game, const GameEvent& event);

    // Records the game from now on into recorder (null: none), its times
    // counted from this moment of the simulated clock; the replay is taken
    // once the game has ended.
    void recordInto(replay::Recorder* recorder)
    {
        m_recorder = recorder;
        m_recordStart = m_now;
    }
    // Keeps the end (lastEnd) and finishes the replay being recorded.
    void gameEnded(const GameEnd& end) override;
    std::optional<replay::Replay> takeReplay() { return std::exchange(m_replay, std::nullopt); }

private:
    void fire(TimerId id, Game& game);
    SimTimer& timerRef(TimerId id) { return id == TimerId::Game ? m_gameTimer : m_delayTimer; }

    const GameState* m_state = nullptr;
    std::array<bool, AllControls.size()> m_visible{};
    SimTimer m_gameTimer{false, 1000, 0};
    SimTimer m_delayTimer{false, 1000, 0};
    std::int64_t m_now = 0;
    bool m_clockShown = false;
    std::int32_t m_clockValue = 0;
    bool m_ended = false;
    GameEnd m_lastEnd;
    bool m_recordSounds = true;
    std::vector<SoundName> m_sounds;
    std::int64_t m_repaints = 0;
    std::int64_t m_modals = 0;
    EventListener m_listener;
    replay::Recorder* m_recorder = nullptr;
    std::int64_t m_recordStart = 0;
    std::optional<replay::Replay> m_replay;
};

} // namespace gloam::sim
