#pragma once
// What the headless screen shows of the top-level window holding a window, written as a PNG
// beside the test program, where it stays after the run to be looked at.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowScreenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace managertest {

inline void SaveWindowBesideThisProgram(HWND window, const char* name)
{
    const auto screen = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_NE(screen, nullptr);
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(qvtest::TopLevelOf(window), qvtest::BesideThisProgram(name), error))
        << error;
}

}
