// A stored game watched again in the main window.  The replay's own game is
// played through the real rules from the replay's seed, its events applied
// at their recorded times by a timer of its own, and drawn on the window with
// the same pictures, messages and sounds; the window's own game is not
// touched and nothing is stored.  The picture wears the replay mark the
// whole time.
//
// Keys: Space (or a click, which the window passes on) pauses and goes on, 1 2 4 8 (or + and -)
// choose the speed, End jumps to the end, Escape stops.  Instructions the recorded player read open
// by themselves and close when the next recorded event comes.
#pragma once

#include "core/Game.h"
#include "core/GameView.h"
#include "replay/Player.h"
#include "replay/Replay.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

class MainForm;
class SoundPlayer;
class InstructionsWindow;

class ReplayWatch : public QObject, private GameView {
    Q_OBJECT

public:
    // The speeds offered, slowest first.
    static constexpr int Speeds[] = {1, 2, 4, 8};

    // form shows the replay, sounds (when given) plays its sounds, and the
    // messages write scores as scoreFormatter does.
    ReplayWatch(replay::Replay replay, std::string_view gameData, MainForm& form,
                SoundPlayer* sounds, ScoreFormatter scoreFormatter);
    ~ReplayWatch() override;
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Starts the game at its welcome question and the replay's clock; why
    // the game data was refused, if it was.
    std::optional<std::string> start();

    // Handles a key of the window; false for a key the watch leaves alone.
    bool keyPressed(int key, bool autoRepeat);

    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    void setSpeed(int speed);
    int speed() const { return m_speed; }
    // Applies every event left at once, silently.
    void jumpToEnd();
    // Ends the watch: stopped() follows.
    void stop();

    // Whether every event has been applied (or the replay left the game).
    bool finished() const { return m_finished; }
    bool differs() const { return m_differs; }
    const Game& game() const { return m_player.game(); }
    // The time the replay has reached, in recorded milliseconds.
    std::uint32_t now() const;

signals:
    // The watch is over; the window takes its picture back.
    void stopped();

private:
    // What the replay's game asks of the window.
    void repaint() override;
    void drawMapPanel() override;
    void drawClock() override;
    void clearClock() override;
    void setVisible(Control control, bool visible) override;
    void playSound(SoundName sound) override;
    void startGameTimer() override {}
    void stopGameTimer() override {}
    void armDelayTimer(int) override {}
    void disableDelayTimer() override {}
    void showModal(ModalWindow window) override;
    void quit() override {}
    void stopSound() override;

    // Applies what is due and waits for the next event.
    void advance();
    void schedule();
    void closeInstructions();
    void finish(replay::Player::Step last);
    void showMark();

    replay::Replay m_replay;
    std::string m_gameData;
    MainForm& m_form;
    SoundPlayer* m_sounds;
    replay::Player m_player;
    QTimer m_timer;
    // The replay's clock: m_base recorded milliseconds when m_running was
    // last started, running at m_speed times real time unless paused.
    QElapsedTimer m_running;
    double m_base = 0;
    int m_speed = 1;
    bool m_paused = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_differs = false;
    bool m_silent = false;
    QPointer<InstructionsWindow> m_instructions;
};

} // namespace gloam
