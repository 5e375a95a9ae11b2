/*
 * Opens SDL 2's shared library at run time and fills an SdlLibrary with the calls the controller
 * code uses. load() does the work. sdlLibrary() runs it once under std::call_once, then hands out
 * the same table, or null with the stored reason, on every call.
 */
#include "ui/gamepad/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace gloam {

namespace {

// SDL 2's library by its ABI name, the one the game is built against.
constexpr const char* SdlFile = "libSDL2-2.0.so.0";

template <typename Call>
bool resolve(void* handle, const char* name, Call& call, std::string& missing)
{
    // dlsym returns void*, so each symbol is cast to the exact pointer type declared in
    // SdlLibrary.
    call = reinterpret_cast<Call>(dlsym(handle, name));
    if (!call)
        missing = name;
    return call != nullptr;
}

struct Loaded {
    SdlLibrary calls;
    bool ready = false;
    std::string why;
};

Loaded load()
{
    Loaded loaded;
    // Never closed: SDL's own threads and the libraries it opened stay.
    void* handle = dlopen(SdlFile, RTLD_NOW | RTLD_LOCAL);
    // dlerror may return null; the message then names the file instead.
    if (!handle) {
        const char* error = dlerror();
        loaded.why = std::string("SDL cannot be loaded (") + (error ? error : SdlFile) + ")";
        return loaded;
    }
    SdlLibrary& c = loaded.calls;
    std::string missing;
    // The && chain stops at the first missing symbol, so missing names that one and ready stays
    // false.
    loaded.ready =
        resolve(handle, "SDL_SetHint", c.setHint, missing) &&
        resolve(handle, "SDL_Init", c.init, missing) &&
        resolve(handle, "SDL_QuitSubSystem", c.quitSubSystem, missing) &&
        resolve(handle, "SDL_GetError", c.getError, missing) &&
        resolve(handle, "SDL_PollEvent", c.pollEvent, missing) &&
        resolve(handle, "SDL_GameControllerOpen", c.gameControllerOpen, missing) &&
        resolve(handle, "SDL_GameControllerClose", c.gameControllerClose, missing) &&
        resolve(handle, "SDL_GameControllerGetJoystick", c.gameControllerGetJoystick, missing) &&
        resolve(handle, "SDL_JoystickInstanceID", c.joystickInstanceId, missing);
    if (!loaded.ready)
        loaded.why = std::string(SdlFile) + " has no " + missing;
    return loaded;
}

} // namespace

const SdlLibrary* sdlLibrary(std::string* why)
{
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = load(); });
    if (!loaded.ready) {
        if (why)
            *why = loaded.why;
        return nullptr;
    }
    return &loaded.calls;
}

} // namespace gloam
