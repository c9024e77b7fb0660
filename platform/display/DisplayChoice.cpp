#include "platform/display/DisplayChoice.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplaySdl.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

DisplayChoice Choose()
{
    DisplayChoice choice;
    const char* display = std::getenv("DISPLAY");
    // A Wayland session without DISPLAY has no XWayland: the program then runs unseen, which the
    // caller learns from the host's name.
    if (display == nullptr || *display == '\0') {
        GetDisplayHost();
        choice.installed = true;
        choice.hostName = "headless";
        return choice;
    }
    auto host = DisplaySdl::Open("x11", choice.error);
    if (!host)
        return choice;
    InstallDisplayHost(host);
    host->ApplyScreenFormat();
    host->ConnectClipboard();
    choice.installed = true;
    choice.hostName = "SDL2 (x11)";
    return choice;
}

}

const DisplayChoice& ChooseDisplayHost()
{
    static std::once_flag once;
    static DisplayChoice* choice = nullptr;
    std::call_once(once, [] { choice = new DisplayChoice(Choose()); });
    return *choice;
}

}
