#pragma once
// The screen the window tests run on: one headless 800 x 600 monitor, and the process's standard
// headless display given back after.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/window/InputRecord.h"

#include <memory>

namespace qvtest {

// Installs a headless display of one 800 x 600 monitor, all of it work area, and forgets any
// key or button an earlier test left down. Answers the display; null, the display as it was,
// when it cannot be made.
inline std::shared_ptr<platform::DisplayHeadless> UseHeadlessScreen()
{
    auto host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
    platform::ResetInputState();
    return host;
}

// Gives the process back the headless display it starts with, and that display's screen format.
inline void UseStandardHeadlessDisplay()
{
    const auto standard = std::make_shared<platform::DisplayHeadless>();
    platform::InstallDisplayHost(standard);
    standard->ApplyScreenFormat();
}

}
