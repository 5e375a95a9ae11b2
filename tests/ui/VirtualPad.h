// A game controller that needs no device: SDL's virtual joystick, described
// as a game controller with every button and axis, so SDL maps it as it maps
// a real one.  The test's own SDL start keeps SDL up between the windows'
// own starts and stops.
#pragma once

#include <SDL.h>

#include <QTest>
#include <QTimer>

namespace gloam::testing {

class VirtualPad {
public:
    // How long a button is held by tap(): several of SDL's reads.
    static constexpr int HoldMs = 60;

    VirtualPad()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        m_sdl = SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
    }
    ~VirtualPad()
    {
        unplug();
        if (m_sdl)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugIn()
    {
        if (!m_sdl || m_joystick)
            return false;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Gloamreach test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return false;
        m_joystick = SDL_JoystickOpen(index);
        return m_joystick != nullptr;
    }

    void unplug()
    {
        if (!m_joystick)
            return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(m_joystick);
        SDL_JoystickClose(m_joystick);
        m_joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id)
                SDL_JoystickDetachVirtual(i);
    }

    void hold(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }

    void lean(Sint16 x, Sint16 y)
    {
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(m_joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
    }

    // Presses and lets go a moment later, without waiting: a window the press
    // opens runs its own event loop meanwhile.  released() tells when done.
    void tap(SDL_GameControllerButton button)
    {
        hold(button, true);
        m_released = false;
        QTimer::singleShot(HoldMs, [this, button] { hold(button, false); });
        QTimer::singleShot(2 * HoldMs, [this] { m_released = true; });
    }
    bool released() const { return m_released; }

    // Presses, lets go and waits until the release has been read.
    void click(SDL_GameControllerButton button)
    {
        tap(button);
        QTRY_VERIFY(m_released);
    }

private:
    bool m_sdl = false;
    bool m_released = true;
    SDL_Joystick* m_joystick = nullptr;
};

} // namespace gloam::testing
