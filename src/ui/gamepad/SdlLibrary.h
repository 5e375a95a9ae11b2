// SDL's game-controller calls, taken from SDL's library when the controller
// thread first asks for them.  The window side does not link SDL: SDL brings
// some two dozen libraries of its own (audio, Wayland, udev, ...), and loading
// them at start-up held back the title screen's first frame.
#pragma once

#include <SDL.h>

#include <string>

namespace gloam {

struct SdlLibrary {
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_Init) init = nullptr;
    decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
    decltype(&SDL_GetError) getError = nullptr;
    decltype(&SDL_PollEvent) pollEvent = nullptr;
    decltype(&SDL_GameControllerOpen) gameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) gameControllerClose = nullptr;
    decltype(&SDL_GameControllerGetJoystick) gameControllerGetJoystick = nullptr;
    decltype(&SDL_JoystickInstanceID) joystickInstanceId = nullptr;
};

// SDL's calls, loaded on the first call and kept for the program's life;
// null, with the reason in why, where SDL's library is missing or lacks one
// of them.  Safe to call from any thread.
const SdlLibrary* sdlLibrary(std::string* why);

} // namespace gloam
