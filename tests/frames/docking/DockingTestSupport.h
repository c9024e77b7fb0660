#pragma once
// The fixture of the docking tests: frames made after SetUp dock through the program's docking
// manager and get its dividers; one such frame is made.
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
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
            if (host.ReadWindowPixel(frame, POINT{origin.x - frameRect.left + x, origin.y - frameRect.top + y},
                                     pixel) &&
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

// A frame of the main kind made after the program's docking classes and bars services are in
// place: its real side bars and top auto-hide strip.
class ProgramBarsTest : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        UseProgramDockingClasses();
        SetBarsPaneServices(std::make_unique<DockingBarsPaneServices>());
        m_frame = LoadTestFrame(128, frames::kMainFrameKind);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        SetBarsPaneServices(nullptr);
    }
    framestest::TestFrame* m_frame = nullptr;
};

// A side bar's first button: as long as its title in the regular font plus its margins.
inline int FirstButtonLength(CWnd& bar, const std::wstring& title)
{
    CClientDC dc(&bar);
    const HFONT old = dc.SelectObject(&GetGlobalData().fontRegular);
    const int textWidth = static_cast<int>(dc.GetTextExtent(title).cx);
    dc.SelectObject(old);
    return textWidth + static_cast<int>(30 * GetGlobalData().GetInterfaceScale());
}

// Where a side bar's ink lies: the extent of what lies within its first button (the title),
// and how many pixels lie below it (the arrow).
struct SideBarInk {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    int below = 0;
};
inline SideBarInk SplitSideBarInk(const std::vector<CPoint>& ink, const CRect& client, int buttonBottom)
{
    SideBarInk split{client.bottom, 0, client.right, 0, 0};
    for (const CPoint& point : ink) {
        if (point.y >= buttonBottom) {
            ++split.below;
            continue;
        }
        split.top = std::min(split.top, static_cast<int>(point.y));
        split.bottom = std::max(split.bottom, static_cast<int>(point.y));
        split.left = std::min(split.left, static_cast<int>(point.x));
        split.right = std::max(split.right, static_cast<int>(point.x));
    }
    return split;
}
}
