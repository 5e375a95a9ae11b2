// Every key the game answers, in one table: the main window looks keys up
// here, the size actions take their shortcuts from here, and the key tables
// of the README, the manual page and the tests list the same keys.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <Qt>

#include <optional>
#include <span>

namespace gloam {

enum class KeyCommand {
    // Handed to the game as its own key codes.
    North,
    West,
    East,
    South,
    Fight,
    Magic,
    Potion,
    // Answered by the window.
    Yes,
    No,
    Pause,
    Instructions,
    OptionsMenu,
    Exit,
    ToggleSound,
    NewGame,
    ShowKeys,
    // Shortcuts of the size actions.
    ZoomIn,
    ZoomOut,
    ActualSize,
    FullScreen,
    LeaveFullScreen,
};

struct KeyBinding {
    KeyCommand command;
    Qt::Key key;
    // Control, Alt and Meta must be exactly these; Shift and the keypad do
    // not matter (Ctrl+Plus is typed with Shift on most keyboards).
    Qt::KeyboardModifiers modifiers;
    // The game's own keys act whatever modifier is held, as they always have.
    bool anyModifiers;
    // How the player's documentation writes the key.
    const char* name;
};

// The whole table, in the order the documentation lists it.
std::span<const KeyBinding> keyBindings();

// What a key press means, if anything: an exact binding before one that
// takes any modifier (Ctrl+M is the sound switch, M alone the spell).
std::optional<KeyCommand> keyCommand(int key, Qt::KeyboardModifiers modifiers);

// The key sequences bound to a command, for a QAction's shortcuts.
QList<QKeySequence> keySequences(KeyCommand command);

// Every command, in the order the table lists them.
std::span<const KeyCommand> keyCommands();

// What a command does, as the Keys window and the documentation word it.
QString commandTitle(KeyCommand command);

// The keys of a command as the player's documentation writes them, each
// once: "Y, Enter".
QString keyNames(KeyCommand command);

// The key code the game knows for one of its own commands (arrows 37..40,
// F 70, M 77, P 80), or 0 for any other command.
int gameKeyCode(KeyCommand command);

} // namespace gloam
