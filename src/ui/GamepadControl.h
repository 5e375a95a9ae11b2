// A game controller playing the game: every button gives the command a key
// gives, by handing the window that key, so the controller takes the keys'
// one path through the key table, the held-key rules and the game's events.
//   D-pad, left stick  walk (held, they repeat as a held arrow key does)
//   A                  yes; in a window or menu, Enter
//   B                  no; in a window or menu, Escape
//   X, Y               fight, magic
//   LB, RB             potion
//   Start              pause
//   Back               the options menu
// In the menus and the game's small windows the D-pad gives the arrow keys.
// A controller pulled out during an adventure pauses it; the controller acts
// only while the game's window has the keyboard.
#pragma once

#include "ui/gamepad/PadDirections.h"
#include "ui/gamepad/PadSource.h"

#include <QObject>

#include <memory>

class QWidget;

namespace gloam {

class GameWindow;

class GamepadControl : public QObject {
    Q_OBJECT

public:
    // Listens to source; nothing is started until start().
    GamepadControl(GameWindow& window, std::unique_ptr<PadSource> source,
                   QObject* parent = nullptr);
    ~GamepadControl() override;

    // Starts listening for controllers.
    void start();

    PadSource& source() { return *m_source; }

private:
    void buttonPressed(PadButton button);
    void stepped(PadDirection direction, bool autoRepeat);
    void controllerRemoved();
    // Whether the game's window, or one of its own, has the keyboard.
    bool acting() const;
    // The window or menu a key goes to: an open menu, an open window, or
    // else the main window.
    QWidget* keyTarget() const;
    void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    GameWindow& m_window;
    std::unique_ptr<PadSource> m_source;
    PadDirections m_directions;
};

} // namespace gloam
