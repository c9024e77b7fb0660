#include "platform/display/DisplaySdlThread.h"

#include <SDL.h>

namespace platform::sdlhost {
namespace {

std::optional<float> SdlVerticalDpi()
{
    float vertical = 0;
    if (SDL_GetDisplayDPI(0, nullptr, nullptr, &vertical) != 0)
        return std::nullopt;
    return vertical;
}

int DotsPerInchOrDefault(std::optional<float> reported)
{
    if (!reported || !(*reported >= 1.0f) || *reported > 960.0f)
        return 96;
    return static_cast<int>(*reported + 0.5f);
}

}

MonitorLayout ReadSdlMonitorLayout()
{
    MonitorLayout layout;
    layout.generation = NewMonitorGeneration();
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds{};
        SDL_Rect usable{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0)
            continue;
        if (SDL_GetDisplayUsableBounds(i, &usable) != 0)
            usable = bounds;
        MonitorDescription monitor;
        monitor.bounds = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        monitor.workArea = RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        RECT inside;
        if (!Intersect(monitor.workArea, monitor.bounds, inside))
            inside = monitor.bounds;
        monitor.workArea = inside;
        monitor.primary = layout.monitors.empty();
        layout.monitors.push_back(monitor);
    }
    return layout;
}

ScreenFormat ReadSdlScreenFormat()
{
    ScreenFormat format;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        const int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
        format.bitsPerPixel = bits <= 16 ? 16 : (bits <= 24 ? 24 : 32);
        format.width = mode.w;
        format.height = mode.h;
    }
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) == 0) {
        format.width = bounds.w;
        format.height = bounds.h;
    }
    format.dotsPerInch = DotsPerInchOrDefault(SdlVerticalDpi());
    return format;
}

void SetHints(const Shared& shared)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, shared.driver.c_str());
    if (shared.xrandrOff)
        SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
    // Our windows decide about closing, and a click on a window without focus is a click.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SIGINT and SIGTERM are the program's to answer: SDL would turn them into a quit event that
    // nothing reads, and the program would ignore them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Our pixels are composed by us: SDL copies them to the window without a GL context.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
}

}
