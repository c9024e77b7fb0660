#pragma once
// Which display host the program runs on: the SDL2 host when there is an X display (DISPLAY;
// under Wayland through XWayland), the headless host otherwise.
#include <string>

namespace platform {

struct DisplayChoice {
    bool installed = false;   // false: DISPLAY is set but SDL could not open it; nothing installed
    std::string hostName;     // "SDL2 (x11)" or "headless", for the application's log
    std::string reason;       // why that host, and how its screen answered, for the same log
    std::string error;        // SDL's error text when not installed
};

// Chooses and installs the host, once per process: later calls answer the first call's choice.
// The program calls it at its entry, before its first window. Tests keep the headless host
// unless they call it.
const DisplayChoice& ChooseDisplayHost();

// Ends the on-screen host's work before the process ends without its static objects' ends: the
// display thread closes its windows and gives the text the program left on the desktop's
// clipboard to the desktop's clipboard manager, where one runs. Nothing for the headless host.
void EndDisplayHost();

}
