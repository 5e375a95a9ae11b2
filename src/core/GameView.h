// What the game asks of the window it runs in.  Game never draws, plays,
// waits or quits by itself: it calls this interface, and the window (or a
// test double, or the headless simulator) does it.
#pragma once

#include "data/GameEnd.h"
#include "data/Outcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gloam {

// The controls whose visibility the rules change.
enum class Control { Map, FightButton, MagicButton, PotionButton, YesButton, NoButton };

// The control's name ("Map", "FightButton", ...).
std::string_view ControlNameText(Control control);

// The two secondary windows, shown modally.
enum class ModalWindow { About, Instructions };

class GameView {
public:
    virtual ~GameView() = default;

    // Redraw the whole main window from the game state (after ShowMessage).
    virtual void repaint() = 0;
    // Redraw the map panel from the game state.
    virtual void drawMapPanel() = 0;
    // Print the time left on the clock plate.
    virtual void drawClock() = 0;
    // Clear the clock to its bare plate.
    virtual void clearClock() = 0;

    virtual void setVisible(Control control, bool visible) = 0;
    // Start a sound, cutting off the one that plays.
    virtual void playSound(SoundName sound) = 0;

    virtual void startGameTimer() = 0;
    virtual void stopGameTimer() = 0;
    // Arm the one-shot encounter timer with the interval in milliseconds.
    virtual void armDelayTimer(int milliseconds) = 0;
    virtual void disableDelayTimer() = 0;

    // Show a secondary window modally; returns when the player has closed it.
    // Timer ticks may arrive while it is open.
    virtual void showModal(ModalWindow window) = 0;
    // Close the main window and end the program.
    virtual void quit() = 0;
    // A game has ended (see GameEnd); nothing to draw.
    virtual void gameEnded(const GameEnd& end) { static_cast<void>(end); }
    // A new game starts; called before its first draw, so a window that gives
    // every game a seed of its own can start the draws from it (GameSeeds).
    virtual void newGameStarting() {}

    // The pause.  freezeTimers stops both timers and keeps what remains of
    // each running one's current interval; thawTimers starts again those it
    // stopped, each firing first after its remainder (the countdown then
    // goes on a second at a time).  Each freeze replaces the remainders kept
    // before, and starting, stopping or arming a timer forgets its own.
    // stopSound silences the sound that plays.  A view that never pauses
    // may leave them as they are.
    virtual void freezeTimers() {}
    virtual void thawTimers() {}
    virtual void stopSound() {}
};

} // namespace gloam
