/*
 * Holds the fixed default key table and the lookups built on it. Each entry of Bindings gives a
 * command, its key, the modifiers it names, whether any modifier counts, and the name the
 * documentation uses. A command can appear several times: Yes has Y, Return and Enter. keyCommand,
 * keySequences and keyNames all scan the table in order, so the order decides which entry wins and
 * how names are listed. Commands lists each command once, and commandTitle and gameKeyCode map
 * commands to text and to the game's codes.
 */
#include "ui/KeyBindings.h"

#include "core/Game.h"

#include <QStringList>

#include <array>

namespace gloam {

namespace {

// Shorthands for the table rows; CtrlKeypad marks the keypad's Plus, Minus and 0.
constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
// Compared ignores the keypad flag, so a CtrlKeypad row matches the same presses as its Ctrl row
// in keyCommand. It still adds a second shortcut in keySequences.
constexpr Qt::KeyboardModifiers CtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
// The modifiers a binding names; the others are ignored.
constexpr Qt::KeyboardModifiers Compared = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

using C = KeyCommand;

// Every command with anyModifiers true is one of the game's own seven. Return and Enter share the
// name "Enter", and keyNames lists it once.
constexpr std::array Bindings = {
    KeyBinding{C::North, Qt::Key_Up, None, true, "Up"},
    KeyBinding{C::West, Qt::Key_Left, None, true, "Left"},
    KeyBinding{C::East, Qt::Key_Right, None, true, "Right"},
    KeyBinding{C::South, Qt::Key_Down, None, true, "Down"},
    KeyBinding{C::Fight, Qt::Key_F, None, true, "F"},
    KeyBinding{C::Magic, Qt::Key_M, None, true, "M"},
    KeyBinding{C::Potion, Qt::Key_P, None, true, "P"},
    KeyBinding{C::Yes, Qt::Key_Y, None, false, "Y"},
    KeyBinding{C::Yes, Qt::Key_Return, None, false, "Enter"},
    KeyBinding{C::Yes, Qt::Key_Enter, None, false, "Enter"},
    KeyBinding{C::No, Qt::Key_N, None, false, "N"},
    KeyBinding{C::Pause, Qt::Key_Pause, None, false, "Pause"},
    KeyBinding{C::Pause, Qt::Key_Space, None, false, "Space"},
    KeyBinding{C::Instructions, Qt::Key_F1, None, false, "F1"},
    KeyBinding{C::OptionsMenu, Qt::Key_F10, None, false, "F10"},
    KeyBinding{C::OptionsMenu, Qt::Key_Menu, None, false, "Menu"},
    KeyBinding{C::Exit, Qt::Key_Q, Ctrl, false, "Ctrl+Q"},
    KeyBinding{C::ToggleSound, Qt::Key_M, Ctrl, false, "Ctrl+M"},
    KeyBinding{C::NewGame, Qt::Key_N, Ctrl, false, "Ctrl+N"},
    // Ctrl+? is Ctrl+Shift+/ on most keyboards; Ctrl+/ is let count too.
    KeyBinding{C::ShowKeys, Qt::Key_Question, Ctrl, false, "Ctrl+?"},
    KeyBinding{C::ShowKeys, Qt::Key_Slash, Ctrl, false, "Ctrl+/"},
    KeyBinding{C::ZoomIn, Qt::Key_Plus, Ctrl, false, "Ctrl+Plus"},
    KeyBinding{C::ZoomIn, Qt::Key_Equal, Ctrl, false, "Ctrl+="},
    KeyBinding{C::ZoomIn, Qt::Key_Plus, CtrlKeypad, false, "Ctrl+Plus"},
    KeyBinding{C::ZoomOut, Qt::Key_Minus, Ctrl, false, "Ctrl+Minus"},
    KeyBinding{C::ZoomOut, Qt::Key_Minus, CtrlKeypad, false, "Ctrl+Minus"},
    KeyBinding{C::ActualSize, Qt::Key_0, Ctrl, false, "Ctrl+0"},
    KeyBinding{C::ActualSize, Qt::Key_0, CtrlKeypad, false, "Ctrl+0"},
    KeyBinding{C::FullScreen, Qt::Key_F11, None, false, "F11"},
    KeyBinding{C::LeaveFullScreen, Qt::Key_Escape, None, false, "Escape"},
};

// Each command once, in the order of its first row in Bindings.
constexpr std::array Commands = {
    C::North,           C::West,        C::East,    C::South,      C::Fight,
    C::Magic,           C::Potion,      C::Yes,     C::No,         C::Pause,
    C::Instructions,    C::OptionsMenu, C::NewGame, C::ShowKeys,   C::Exit,
    C::ToggleSound,     C::ZoomIn,      C::ZoomOut, C::ActualSize, C::FullScreen,
    C::LeaveFullScreen,
};

} // namespace

std::span<const KeyCommand> keyCommands()
{
    return Commands;
}

QString commandTitle(KeyCommand command)
{
    switch (command) {
    case C::North:
        return QStringLiteral("Walk north");
    case C::West:
        return QStringLiteral("Walk west");
    case C::East:
        return QStringLiteral("Walk east");
    case C::South:
        return QStringLiteral("Walk south");
    case C::Fight:
        return QStringLiteral("Fight");
    case C::Magic:
        return QStringLiteral("Cast the spell");
    case C::Potion:
        return QStringLiteral("Drink a potion");
    case C::Yes:
        return QStringLiteral("Answer yes");
    case C::No:
        return QStringLiteral("Answer no");
    case C::Pause:
        return QStringLiteral("Pause / go on");
    case C::Instructions:
        return QStringLiteral("Instructions");
    case C::OptionsMenu:
        return QStringLiteral("Options menu");
    case C::NewGame:
        return QStringLiteral("New game");
    case C::ShowKeys:
        return QStringLiteral("These keys");
    case C::Exit:
        return QStringLiteral("Exit");
    case C::ToggleSound:
        return QStringLiteral("Sound on / off");
    case C::ZoomIn:
        return QStringLiteral("Bigger window");
    case C::ZoomOut:
        return QStringLiteral("Smaller window");
    case C::ActualSize:
        return QStringLiteral("Window at its own size");
    case C::FullScreen:
        return QStringLiteral("Full screen on / off");
    case C::LeaveFullScreen:
        return QStringLiteral("Leave full screen");
    }
    // Reached only for a value outside the enum; it gives an empty title.
    return {};
}

QString keyNames(KeyCommand command)
{
    QStringList names;
    for (const KeyBinding& binding : Bindings) {
        // Names already listed are skipped, so Yes gives "Y, Enter" although three rows name it.
        const QString name = QString::fromLatin1(binding.name);
        if (binding.command == command && !names.contains(name))
            names.append(name);
    }
    return names.join(QStringLiteral(", "));
}

std::span<const KeyBinding> keyBindings()
{
    return Bindings;
}

std::optional<KeyCommand> keyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    // Two passes, so exact rows win over any-modifier ones. Ctrl+M matches ToggleSound in the
    // first pass, while M with Shift finds no exact row and falls to Magic in the second. Ctrl+Up
    // also falls through to North, since Up takes any modifier.
    for (const KeyBinding& binding : Bindings)
        if (!binding.anyModifiers && binding.key == key &&
            (binding.modifiers & Compared) == (modifiers & Compared))
            return binding.command;
    // Modifiers are not checked here at all, only the key.
    for (const KeyBinding& binding : Bindings)
        if (binding.anyModifiers && binding.key == key)
            return binding.command;
    return std::nullopt;
}

QList<QKeySequence> keySequences(KeyCommand command)
{
    QList<QKeySequence> sequences;
    for (const KeyBinding& binding : Bindings)
        if (binding.command == command)
            sequences.append(QKeySequence(QKeyCombination(binding.modifiers, binding.key)));
    return sequences;
}

// Only the seven game commands have a nonzero code. KeyMap's takesAnyModifier relies on that zero
// to tell the game's own commands from the rest.
int gameKeyCode(KeyCommand command)
{
    switch (command) {
    case KeyCommand::North:
        return KeyCode::Up;
    case KeyCommand::West:
        return KeyCode::Left;
    case KeyCommand::East:
        return KeyCode::Right;
    case KeyCommand::South:
        return KeyCode::Down;
    case KeyCommand::Fight:
        return KeyCode::F;
    case KeyCommand::Magic:
        return KeyCode::M;
    case KeyCommand::Potion:
        return KeyCode::P;
    default:
        return 0;
    }
}

} // namespace gloam
