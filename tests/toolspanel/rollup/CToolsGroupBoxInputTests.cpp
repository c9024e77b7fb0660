// A group box under the user's mouse, by injected input: a click on the caption band toggles the
// group, stores its expanded state and gives the page the focus; a release off the band or on a
// group that cannot collapse changes nothing; a press pulled farther than 2 x scale pixels
// lets go of the mouse to start undocking, only for a shown group that can be undocked; and
// moving over the band lets the page choose the cursor.
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/HookFunctions.h"
#include "settings/Profile.h"
#include "tests/toolspanel/rollup/RollupTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rolluptest {
namespace {

// The stored "ExpandState" of an item; -1 when none is stored.
int StoredExpandState(const std::wstring& item)
{
    return static_cast<int>(Profile::ReadInt((L"Settings\\ToolBox\\" + item).c_str(), L"ExpandState", -1));
}

class RollupGroupBoxInput : public RollupTest {
protected:
    // A point of the first group's caption band, `y` pixels below the box's top, on the screen.
    POINT BandPoint(int y, int x = 60)
    {
        const CRect box = ScreenRectOf(Box(0));
        return POINT{box.left + x, box.top + y};
    }
};

TEST_F(RollupGroupBoxInput, AClickOnTheBandTogglesTheGroup)
{
    struct Case {
        const char* what;
        int releaseRow; // below the box's top, or below the band's end
        bool belowBand;
        bool collapsible;
        bool toggles;
    };
    const Case cases[] = {
        {"released on the band's first row", 0, false, true, true},
        {"released on the band's last row", -1, true, true, true},
        {"released on the sub-dialog's first row", 0, true, true, false},
        {"released above the box", -1, false, true, false},
        {"a group that cannot collapse", 5, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toolstest::ClearSettings();
        MakePage(L"Input");
        ASSERT_NE(Add(0x40001, 80, "Lines", {c.collapsible}), nullptr);
        ASSERT_NE(Add(0x40002, 80, "Angles"), nullptr);
        const int band = BandHeight();
        const int releaseY = (c.belowBand ? band : 0) + c.releaseRow;
        m_panel.SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), &m_panel);

        Mouse(platform::InputKind::ButtonDown, BandPoint(band / 2), platform::MouseButton::Left);
        EXPECT_EQ(CWnd::GetCapture(), &Box(0));
        Mouse(platform::InputKind::ButtonUp, BandPoint(releaseY), platform::MouseButton::Left);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);

        EXPECT_EQ(m_page->IsExpanded(0), !c.toggles);
        EXPECT_EQ(Box(0).IsExpandedFlag(), !c.toggles);
        EXPECT_EQ(SubDialog(0)->IsWindowVisible() != FALSE, !c.toggles);
        EXPECT_EQ(PageRectOf(*m_page, Box(1)).top, c.toggles ? band + 1 : band + 81);
        EXPECT_EQ(StoredExpandState(L"Lines"), c.toggles ? 0 : -1);
        EXPECT_EQ(CWnd::GetFocus(), c.toggles ? static_cast<CWnd*>(m_page) : &m_panel);
        EXPECT_TRUE(m_page->IsExpanded(1));
    }
}

TEST_F(RollupGroupBoxInput, AClickOnACollapsedGroupsBandExpandsItAgain)
{
    ASSERT_NE(Add(0x40001, 80, "Lines"), nullptr);
    const int band = BandHeight();
    for (const bool expanded : {false, true}) {
        SCOPED_TRACE(expanded);
        Mouse(platform::InputKind::ButtonDown, BandPoint(band / 2), platform::MouseButton::Left);
        Mouse(platform::InputKind::ButtonUp, BandPoint(band / 2), platform::MouseButton::Left);
        EXPECT_EQ(m_page->IsExpanded(0), expanded);
        EXPECT_EQ(StoredExpandState(L"Lines"), expanded ? 1 : 0);
        EXPECT_EQ(PageRectOf(*m_page, Box(0)).Height(), expanded ? band + 80 : band);
    }
}

TEST_F(RollupGroupBoxInput, ABandPulledFartherThanTwiceTheScaleStartsADrag)
{
    // The drag itself is the sub-dialog's; what the box does is let go of the mouse for it, and
    // the release that follows is then no click.
    struct Case {
        const char* what;
        double scale;
        POINT move;
        bool dockable;
        bool collapsed;
        bool starts;
    };
    const Case cases[] = {
        {"2 pixels each way stay a click", 1.0, {2, 2}, true, false, false},
        {"3 pixels across start a drag", 1.0, {3, 0}, true, false, true},
        {"3 pixels down start a drag", 1.0, {0, 3}, true, false, true},
        {"3 pixels up start a drag", 1.0, {0, -3}, true, false, true},
        {"a group that cannot be undocked is never dragged", 1.0, {9, 9}, false, false, false},
        {"a collapsed group's hidden sub-dialog is never dragged", 1.0, {9, 9}, true, true, false},
        {"3 pixels at scale 1.5 stay a click", 1.5, {3, -3}, true, false, false},
        {"4 pixels at scale 1.5 start a drag", 1.5, {-4, 0}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InterfaceScale scale(c.scale);
        toolstest::ClearSettings();
        MakePage(L"Drag");
        ASSERT_NE(Add(0x40001, 80, "Lines", {true, c.dockable}), nullptr);
        if (c.collapsed)
            m_page->SetExpanded(0, false, false);
        const int band = BandHeight();
        const POINT press = BandPoint(band / 2);
        const POINT moved{press.x + c.move.x, press.y + c.move.y};

        Mouse(platform::InputKind::ButtonDown, press, platform::MouseButton::Left);
        ASSERT_EQ(CWnd::GetCapture(), &Box(0));
        // The release waits in the queue, as it would for a drag's own loop.
        QueueMouse(platform::InputKind::MouseMove, moved);
        QueueMouse(platform::InputKind::ButtonUp, moved, platform::MouseButton::Left);
        qvtest::DrainQueue();

        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(m_page->IsExpanded(0), c.starts ? !c.collapsed : c.collapsed);
        EXPECT_EQ(StoredExpandState(L"Lines"), c.starts ? -1 : (c.collapsed ? 1 : 0));
    }
}

TEST_F(RollupGroupBoxInput, APullWithinTheThresholdKeepsTheMouse)
{
    ASSERT_NE(Add(0x40001, 80, "Lines"), nullptr);
    const POINT press = BandPoint(BandHeight() / 2);
    Mouse(platform::InputKind::ButtonDown, press, platform::MouseButton::Left);
    for (const POINT step : {POINT{1, 0}, POINT{2, 2}, POINT{-2, -2}, POINT{0, 0}}) {
        Mouse(platform::InputKind::MouseMove, POINT{press.x + step.x, press.y + step.y});
        EXPECT_EQ(CWnd::GetCapture(), &Box(0)) << step.x << ", " << step.y;
    }
    // The pull past the threshold hands the mouse to the drag, whose own loop takes the release
    // waiting in the queue; the drop on the group's own box leaves the group as it was.
    QueueMouse(platform::InputKind::MouseMove, POINT{press.x, press.y + 3});
    QueueMouse(platform::InputKind::ButtonUp, POINT{press.x, press.y + 3}, platform::MouseButton::Left);
    qvtest::DrainQueue();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(m_page->IsExpanded(0));
}

std::vector<CWPSTRUCT>* s_cursorQuestions = nullptr;

TEST_F(RollupGroupBoxInput, MovingOverTheBandLetsThePageChooseTheCursor)
{
    ASSERT_NE(Add(0x40001, 80, "Lines"), nullptr);
    std::vector<CWPSTRUCT> questions;
    const HHOOK hook = SetWindowsHookExW(
        WH_CALLWNDPROC,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
            if (code >= 0 && sent->message == WM_SETCURSOR && s_cursorQuestions != nullptr)
                s_cursorQuestions->push_back(*sent);
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr, GetCurrentThreadId());
    s_cursorQuestions = &questions;
    Mouse(platform::InputKind::MouseMove, BandPoint(BandHeight() / 2));
    s_cursorQuestions = nullptr;
    UnhookWindowsHookEx(hook);
    // The page is asked as for its own client area, on the page itself.
    const HWND page = m_page->GetSafeHwnd();
    const auto relayed = std::count_if(questions.begin(), questions.end(), [page](const CWPSTRUCT& sent) {
        return sent.hwnd == page && reinterpret_cast<HWND>(sent.wParam) == page &&
               sent.lParam == static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    });
    EXPECT_EQ(relayed, 1);
    EXPECT_EQ(Display().CurrentCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

}
}
