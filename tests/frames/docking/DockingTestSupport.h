#pragma once
// The fixture of the docking tests: frames made after SetUp dock through the program's docking
// manager and get its dividers; one such frame is made.
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace dockingtest {

// The dark pixels (text and arrow ink) of `window`'s client area as its client points, read
// from the picture of the top-level window `frame` that holds it.
inline std::vector<CPoint> InkOf(const platform::DisplayHeadless& host, HWND frame, HWND window)
{
    CRect client;
    ::GetClientRect(window, &client);
    POINT origin{0, 0};
    ::ClientToScreen(window, &origin);
    RECT frameRect{};
    ::GetWindowRect(frame, &frameRect);
    std::vector<CPoint> ink;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            COLORREF pixel = CLR_INVALID;
            if (host.ReadWindowPixel(frame, POINT{origin.x - frameRect.left + x, origin.y - frameRect.top + y}, pixel) &&
                GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 96)
                ink.emplace_back(x, y);
        }
    }
    return ink;
}

// Frames made from now on dock through the program's manager and dividers.
inline void UseProgramDockingClasses()
{
    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CQuenryDockingManager>());
    SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDividerEx>());
}

class ProgramDockingTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        UseProgramDockingClasses();
        m_frame = LoadTestFrame();
        ASSERT_NE(m_frame, nullptr);
    }
    framestest::TestFrame* m_frame = nullptr;
};

}
