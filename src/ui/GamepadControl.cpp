/*
 * Turns a game controller into key presses, so that the controller goes through the same key
 * handling as the keyboard. The PadSource signals arrive in the constructor's connections. Button
 * presses go to buttonPressed. Releases and stick moves go to PadDirections, which emits stepped
 * for each walking step, repeats included. A removed controller ends in controllerRemoved. Every
 * key first checks acting(). keyTarget() then picks an open popup or modal window; with neither,
 * the command is looked up in the window's KeyMap and its key goes to the main form. sendKey
 * delivers the press and release synchronously.
 */
#include "ui/GamepadControl.h"

#include "core/GameEvent.h"
#include "ui/GameWindow.h"
#include "ui/KeyBindings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace gloam {

namespace {

// The command a button gives over the main window; directions walk.
std::optional<KeyCommand> buttonCommand(PadButton button)
{
    // Directions and any unlisted button give nullopt, so buttonPressed sends nothing for them
    // over the main window; walking reaches the game only through stepped.
    switch (button) {
    case PadButton::A:
        return KeyCommand::Yes;
    case PadButton::B:
        return KeyCommand::No;
    case PadButton::X:
        return KeyCommand::Fight;
    case PadButton::Y:
        return KeyCommand::Magic;
    case PadButton::LeftShoulder:
    case PadButton::RightShoulder:
        return KeyCommand::Potion;
    case PadButton::Start:
        return KeyCommand::Pause;
    case PadButton::Back:
        return KeyCommand::OptionsMenu;
    default:
        return std::nullopt;
    }
}

// Right breaks out to the return after the switch, so every path returns a command; a value
// outside the four also gives East.
KeyCommand directionCommand(PadDirection direction)
{
    switch (direction) {
    case PadDirection::Up:
        return KeyCommand::North;
    case PadDirection::Down:
        return KeyCommand::South;
    case PadDirection::Left:
        return KeyCommand::West;
    case PadDirection::Right:
        break;
    }
    return KeyCommand::East;
}

// The key a menu or one of the game's small windows hears for a button:
// A chooses or closes, B and Back back out.
int windowKey(PadButton button)
{
    // 0 means no key, and buttonPressed sends nothing for it, so X, Y, the shoulders and Start do
    // nothing inside a menu or window.
    switch (button) {
    case PadButton::A:
        return Qt::Key_Return;
    case PadButton::B:
    case PadButton::Back:
        return Qt::Key_Escape;
    default:
        return 0;
    }
}

// Right falls out of the switch like directionCommand, so a value outside the four gives
// Key_Right.
int windowKey(PadDirection direction)
{
    switch (direction) {
    case PadDirection::Up:
        return Qt::Key_Up;
    case PadDirection::Down:
        return Qt::Key_Down;
    case PadDirection::Left:
        return Qt::Key_Left;
    case PadDirection::Right:
        break;
    }
    return Qt::Key_Right;
}

} // namespace

GamepadControl::GamepadControl(GameWindow& window, std::unique_ptr<PadSource> source,
                               QObject* parent)
    : QObject(parent), m_window(window), m_source(std::move(source)), m_directions(this)
{
    connect(m_source.get(), &PadSource::buttonPressed, this, &GamepadControl::buttonPressed);
    // Releases are not gated by acting(), so a button let go while the window is in the background
    // still reaches PadDirections.
    connect(m_source.get(), &PadSource::buttonReleased, &m_directions,
            &PadDirections::buttonReleased);
    // While not acting, stick movement is not passed on; PadDirections is told to release instead.
    connect(m_source.get(), &PadSource::stickMoved, this, [this](int x, int y) {
        if (acting())
            m_directions.stickMoved(x, y);
        else
            m_directions.release();
    });
    connect(m_source.get(), &PadSource::controllerRemoved, this,
            &GamepadControl::controllerRemoved);
    // PadDirections emits stepped, with autoRepeat set on repeats, for both the D-pad and the
    // stick.
    connect(&m_directions, &PadDirections::stepped, this, &GamepadControl::stepped);
}

GamepadControl::~GamepadControl() = default;

void GamepadControl::start()
{
    m_source->start();
}

bool GamepadControl::acting() const
{
    // Acting is false whenever the window's auto-pause reports it is in the background.
    return !m_window.autoPause().inBackground();
}

QWidget* GamepadControl::keyTarget() const
{
    // A popup is checked before a modal because a menu can be open over a modal window. A modal's
    // focused child is preferred, so a focused control gets Return. nullptr means the main window.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget() ? modal->focusWidget() : modal;
    return nullptr;
}

void GamepadControl::buttonPressed(PadButton button)
{
    if (!acting())
        return;
    // Passed to PadDirections before the target is chosen, so D-pad buttons are tracked in menus
    // too.
    m_directions.buttonPressed(button);
    if (QWidget* target = keyTarget()) {
        if (const int key = windowKey(button))
            sendKey(target, key, Qt::NoModifier, false);
        return;
    }
    if (const auto command = buttonCommand(button)) {
        // The current KeyMap is used, so a command the player rebound is sent as its chosen key.
        // Only the first key of the first sequence is sent. An empty list sends nothing.
        const QList<QKeySequence> keys = m_window.keyMap().sequences(*command);
        if (!keys.isEmpty())
            sendKey(&m_window.form(), keys.first()[0].key(), keys.first()[0].keyboardModifiers(),
                    false);
    }
}

void GamepadControl::stepped(PadDirection direction, bool autoRepeat)
{
    if (!acting())
        return;
    if (QWidget* target = keyTarget()) {
        // autoRepeat is carried through so a held direction reaches the target as a repeating
        // arrow key.
        sendKey(target, windowKey(direction), Qt::NoModifier, autoRepeat);
        return;
    }
    const QList<QKeySequence> keys = m_window.keyMap().sequences(directionCommand(direction));
    if (!keys.isEmpty())
        sendKey(&m_window.form(), keys.first()[0].key(), keys.first()[0].keyboardModifiers(),
                autoRepeat);
}

void GamepadControl::controllerRemoved()
{
    // Held directions are released first, so none stays held after the controller is gone.
    m_directions.release();
    // As a console does: the adventure waits for the player to plug back in
    // and press Start.  A replay being watched is not the player's to pause.
    if (m_window.watching())
        return;
    Game& game = m_window.game();
    // A game already paused, or one that may not pause now, is left as it is.
    if (!game.paused() && game.mayPause())
        m_window.apply(GameEvent::of(EventKind::Pause));
}

void GamepadControl::sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers,
                             bool autoRepeat)
{
    // The press may open a window or menu that runs until it is closed, and
    // take the target with it.
    QPointer<QWidget> receiver(target);
    // sendEvent is synchronous: the press is fully handled before it returns, even if it runs a
    // modal loop.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(receiver, &press);
    // If handling the press deleted the target, the QPointer is null and the release is skipped.
    if (!receiver)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(receiver, &release);
}

} // namespace gloam
