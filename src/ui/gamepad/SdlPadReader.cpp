/*
 * Runs SDL's game-controller layer on the reader's thread and turns its events into signals.
 * begin() loads SDL, starts the subsystem and watches the input device folder; each device change
 * calls settle(). settle() opens a 5000 ms window of frequent reads. read() drains SDL's queue,
 * and scheduleRead() then picks the next wait: every frame with a controller open, every 250 ms
 * while settling, the search interval otherwise, or no read at all. finish() closes the open
 * controllers and shuts the subsystem down.
 */
#include "ui/gamepad/SdlPadReader.h"

#include "ui/gamepad/SdlLibrary.h"

#include <SDL.h>

#include <QDebug>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <optional>

namespace gloam {

namespace {

// Any SDL button not listed here yields nothing and is never reported.
std::optional<PadButton> padButton(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
        return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
        return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

} // namespace

SdlPadReader::SdlPadReader(int searchInterval, QObject* parent)
    : QObject(parent), m_searchInterval(searchInterval)
{
}

void SdlPadReader::begin()
{
    // The program keeps its own handling of Ctrl+C and logout, and the
    // controller is read whether or not SDL thinks a window has the focus:
    // SDL has no window here, and the window side decides.
    std::string why;
    m_sdl = sdlLibrary(&why);
    if (!m_sdl) {
        // No controller then; the keyboard and mouse play on as ever.
        qInfo("Game controllers are not available: %s", why.c_str());
        return;
    }
    m_sdl->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->setHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (m_sdl->init(SDL_INIT_GAMECONTROLLER) != 0) {
        qInfo("Game controllers are not available: %s", m_sdl->getError());
        return;
    }
    m_running = true;
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SdlPadReader::read);
    // Every controller, wired or wireless, appears as an input device; where
    // the folder is missing (a container), its appearing is watched for.
    auto* devices = new QFileSystemWatcher(this);
    const QString inputs = QStringLiteral("/dev/input");
    // addPath fails when the folder is missing, so /dev is watched instead until /dev/input
    // appears.
    if (!devices->addPath(inputs))
        devices->addPath(QStringLiteral("/dev"));
    connect(devices, &QFileSystemWatcher::directoryChanged, this, [this, devices, inputs] {
        // Once /dev/input shows up under the /dev watch, it is added, so later changes inside it
        // are seen too.
        if (QFileInfo::exists(inputs) && !devices->directories().contains(inputs))
            devices->addPath(inputs);
        settle();
    });
    // The controllers already plugged in are found by the first read.
    settle();
}

void SdlPadReader::finish()
{
    if (!m_running)
        return;
    m_running = false;
    m_timer->stop();
    for (const auto& [id, controller] : m_controllers)
        m_sdl->gameControllerClose(controller);
    m_controllers.clear();
    m_sdl->quitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPadReader::read()
{
    SDL_Event event;
    while (m_sdl->pollEvent(&event)) {
        switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = m_sdl->gameControllerOpen(event.cdevice.which)) {
                const int id =
                    m_sdl->joystickInstanceId(m_sdl->gameControllerGetJoystick(controller));
                // A controller already open under this instance id is closed again, so a repeated
                // added event neither keeps two handles nor emits controllerAdded twice.
                if (m_controllers.count(id)) {
                    m_sdl->gameControllerClose(controller);
                    break;
                }
                m_controllers[id] = controller;
                emit controllerAdded();
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removal, which holds the instance id, the map's key; for an addition it was
            // the device index passed to open. Unknown ids are ignored.
            if (const auto found = m_controllers.find(event.cdevice.which);
                found != m_controllers.end()) {
                m_sdl->gameControllerClose(found->second);
                m_controllers.erase(found);
                // The stick is zeroed only when the last controller goes, so a new controller's
                // first axis event does not pair with a stale value of the other axis.
                if (m_controllers.empty()) {
                    m_stickX = m_stickY = 0;
                    emit controllerRemoved();
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = padButton(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    emit buttonPressed(*button);
                else
                    emit buttonReleased(*button);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                m_stickX = event.caxis.value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                m_stickY = event.caxis.value;
            else
                break;
            // Both axes are sent together, the unchanged one from its last stored value.
            emit stickMoved(m_stickX, m_stickY);
            break;
        default:
            break;
        }
    }
    // This runs after every drain. If scheduleRead starts nothing, reading stops until the next
    // settle().
    scheduleRead();
}

void SdlPadReader::settle()
{
    if (!m_running)
        return;
    // Each device change pushes the settling deadline to 5000 ms from now.
    m_settling.setRemainingTime(SettleTime);
    // The timer restarts at 0 for an immediate read unless a read is already due within 250 ms. A
    // pending 16 ms read is left alone, while a long search wait is cut short.
    if (!m_timer->isActive() || m_timer->remainingTime() > SettleInterval)
        m_timer->start(0);
}

void SdlPadReader::scheduleRead()
{
    // When the search interval is 0 and settling has ended, nothing is started and the reader
    // sleeps.
    if (!m_controllers.empty())
        m_timer->start(ReadInterval);
    else if (!m_settling.hasExpired())
        m_timer->start(SettleInterval);
    else if (m_searchInterval > 0)
        m_timer->start(m_searchInterval);
}

} // namespace gloam
