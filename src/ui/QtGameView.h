// What the game asks of the window, done with Qt: the two timers, the sound
// effects, the controls' visibility, the modal windows and quitting.  The
// drawing requests and the timers' ticks are passed on as signals, for the
// owner that knows both the game and the window to connect.
#pragma once

#include "core/GameView.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace gloam {

class MainForm;
class SoundPlayer;

class QtGameView : public QObject, public GameView {
    Q_OBJECT

public:
    // form shows the controls and the modal windows; sounds go to sounds when
    // given.
    explicit QtGameView(MainForm& form, SoundPlayer* sounds = nullptr, QObject* parent = nullptr);

    // What quitting does; by default it closes the main window and ends the
    // application's event loops at once.
    void setQuitHandler(std::function<void()> handler);

    QTimer& gameTimer() { return m_gameTimer; }
    QTimer& delayTimer() { return m_delayTimer; }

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
    void gameEnded(const GameEnd& end) override;
    void newGameStarting() override;
    // A frozen timer is stopped; thawed, it fires after what it had left, and
    // the countdown then goes back to a tick a second.
    void freezeTimers() override;
    void thawTimers() override;
    void stopSound() override;

signals:
    // The game asks for the window, the map panel or the clock to be drawn
    // again from its state; answered before the request returns.
    void repaintRequested();
    void mapPanelRequested();
    void clockRequested();
    // A game has ended; delivered before the end message is drawn.
    void gameFinished(const gloam::GameEnd& end);
    // A new game starts; delivered before its first draw.
    void newGameStarted();

private:
    // Back to a tick a second after the first tick following a pause.
    void restoreCountdownInterval();

    MainForm& m_form;
    SoundPlayer* m_sounds;
    QTimer m_gameTimer;
    QTimer m_delayTimer;
    // Milliseconds left of each timer stopped by freezeTimers.
    std::optional<int> m_frozenCountdown;
    std::optional<int> m_frozenDelay;
    bool m_countdownShortened = false;
    std::function<void()> m_quit;
};

} // namespace gloam
