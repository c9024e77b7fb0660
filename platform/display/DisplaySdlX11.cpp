// What the host asks SDL of its X11 side. Apart from the other sources: SDL's window-system
// header brings Xlib's names along.
#include "platform/display/DisplaySdlThread.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdlhost {

std::uint32_t X11WindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<std::uint32_t>(info.info.x11.window);
}

}
