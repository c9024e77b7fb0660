/*
 * Picks the display host from the environment: a non-empty DISPLAY leads to SDL's x11 driver,
 * otherwise the headless host serves. The choice is made once and kept with its reason, and a
 * failed SDL start is recorded with its error, not replaced by the headless host. At the end,
 * shutdown reaches the host through the registered window presenter.
 */
#include "platform/display/DisplayChoice.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplaySdl.h"
#include "platform/window/WindowPresenter.h"

#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

bool IsSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

DisplayChoice Choose()
{
    DisplayChoice choice;
    if (!IsSet("DISPLAY")) {
        // Called for its side effect: it installs a headless host unless a host is already there.
        GetDisplayHost();
        choice.installed = true;
        choice.hostName = "headless";
        // A Wayland session without DISPLAY has no XWayland, which the SDL2 host draws through.
        choice.reason = IsSet("WAYLAND_DISPLAY")
                            ? "WAYLAND_DISPLAY is set without DISPLAY: no XWayland to draw through, so nothing "
                              "will be shown on the screen"
                            : "DISPLAY is not set: no screen, so nothing will be shown";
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
    choice.reason = std::string("DISPLAY=") + std::getenv("DISPLAY") + ": " + host->ConnectionReport();
    return choice;
}

}

void EndDisplayHost()
{
    // The host installed, if any: none is made for the asking.
    if (const auto host = std::dynamic_pointer_cast<DisplaySdl>(GetWindowPresenter()))
        host->Shutdown();
}

const DisplayChoice& ChooseDisplayHost()
{
    static std::once_flag once;
    static DisplayChoice* choice = nullptr;
    // Threads that arrive during the first call wait for it. The object is never deleted, so the
    // reference stays valid while static objects are destroyed.
    std::call_once(once, [] { choice = new DisplayChoice(Choose()); });
    return *choice;
}

}
