// What the game asks of the window, done with Qt: painting through the main
// window, the two timers, the sound effects, the modal windows and quitting.
#pragma once

#include "core/GameView.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace gloam {

class Game;
class MainForm;
class SoundPlayer;

class QtGameView : public QObject, public GameView {
    Q_OBJECT

public:
    // form draws and takes the input; sounds go to sounds when given.
    explicit QtGameView(MainForm& form, SoundPlayer* sounds = nullptr, QObject* parent = nullptr);

    // The game whose handlers the timers' ticks run.
    void setGame(Game* game);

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

private:
    MainForm& m_form;
    SoundPlayer* m_sounds;
    Game* m_game = nullptr;
    QTimer m_gameTimer;
    QTimer m_delayTimer;
    std::function<void()> m_quit;
};

} // namespace gloam
