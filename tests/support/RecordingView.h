// A view for tests: records every call the game makes, in order, together with
// the message that was on the panel at each repaint, and keeps a simulated
// clock on which its timers fall due.
#pragma once

#include "core/Game.h"
#include "core/GameView.h"
#include "core/Presentation.h"
#include "data/GameState.h"

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gloam {

class RecordingView : public GameView {
public:
    // The message panel as a repaint found it.
    struct Message {
        std::string text;
        std::array<std::int32_t, 3> icons{};
        bool operator==(const Message&) const = default;
    };

    // Repaints read the message from this state; without one they record "".
    void watch(const GameState& state) { m_state = &state; }

    void repaint() override;
    void drawMapPanel() override;
    void drawClock() override;
    void clearClock() override;
    void setVisible(Control control, bool visible) override;
    void playSound(SoundName sound) override;
    void startGameTimer() override;
    void stopGameTimer() override;
    void armDelayTimer(int milliseconds) override;
    void disableDelayTimer() override;
    void showModal(ModalWindow window) override;
    void quit() override;
    // Kept apart from the log, so the drawing calls read as before.
    void gameEnded(const GameEnd& end) override;
    // Logged as "freeze", "thaw" and "stop sound".
    void freezeTimers() override;
    void thawTimers() override;
    void stopSound() override;

    // The simulated clock, in milliseconds; it moves only by runFor().
    std::int64_t now() const { return m_now; }
    // Moves the clock on by milliseconds, delivering to game every tick that
    // falls due on the way, in time order (the countdown first when both
    // fall due together).  The countdown fires every second from its start;
    // the delay timer once, after its interval.
    void runFor(Game& game, std::int64_t milliseconds);
    // Milliseconds until the countdown's next tick and until the delay timer
    // fires; nullopt while the timer is stopped or frozen.
    std::optional<std::int64_t> countdownLeft() const;
    std::optional<std::int64_t> delayLeft() const;

    // Every game end told, with how many repaints had happened before it.
    struct Ending {
        GameEnd end;
        std::size_t repaintsBefore = 0;
    };
    const std::vector<Ending>& endings() const { return m_endings; }

    // Every call in order, one short line each: "repaint", "sound hit",
    // "show FightButton", "hide Map", "arm 1000", "modal About", "quit", ...
    const std::vector<std::string>& log() const { return m_log; }
    // What the map panel showed at each of its redraws, in order.
    const std::vector<MapPanelPicture>& mapPanels() const { return m_mapPanels; }
    // The message of every repaint, in order.
    const std::vector<Message>& messages() const { return m_messages; }
    const std::vector<SoundName>& sounds() const { return m_sounds; }
    const std::vector<ModalWindow>& modals() const { return m_modals; }
    // The last visibility set for a control; nullopt if never set.
    std::optional<bool> visible(Control control) const;
    bool shown(Control control) const { return visible(control).value_or(false); }
    // The interval of the armed delay timer; nullopt while disabled.
    std::optional<int> delayTimer() const { return m_delayTimer; }
    bool gameTimerRunning() const { return m_gameTimer; }
    int quitCount() const { return m_quits; }
    int mapDraws() const { return m_mapDraws; }
    int clockDraws() const { return m_clockDraws; }

    // Forgets the recorded calls; the timers and visibilities stay as they are.
    void clearLog();

private:
    void note(std::string line) { m_log.push_back(std::move(line)); }

    const GameState* m_state = nullptr;
    std::vector<std::string> m_log;
    std::vector<Message> m_messages;
    std::vector<MapPanelPicture> m_mapPanels;
    std::vector<SoundName> m_sounds;
    std::vector<ModalWindow> m_modals;
    std::vector<Ending> m_endings;
    std::map<Control, bool> m_visible;
    std::optional<int> m_delayTimer;
    bool m_gameTimer = false;
    std::int64_t m_now = 0;
    std::int64_t m_countdownDue = 0;
    std::int64_t m_delayDue = 0;
    // What freezeTimers kept of each running timer's interval.
    std::optional<std::int64_t> m_frozenCountdown;
    std::optional<std::int64_t> m_frozenDelay;
    int m_frozenDelayInterval = 0;
    int m_quits = 0;
    int m_mapDraws = 0;
    int m_clockDraws = 0;
};

// Readable test failures: the text with its line breaks shown, then the icons.
std::ostream& operator<<(std::ostream& out, const RecordingView::Message& message);

} // namespace gloam
