// The filter page's slider on a headless screen: two presses within the double-click time and
// rectangle tell the parent of a double click and the second press never reaches the track bar;
// presses are timed across the wrap of the tick count, and the press after a double click starts
// a new pair. The presses' times come from a clock the test sets.
#include "toolspanel/pages/CClickSliderCtrl.h"

#include "platform/controls/TrackbarMessages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/Messages.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace click_slider_tests {

constexpr UINT kSliderId = 1017;
// The platform's double-click measures: 500 ms, and a rectangle 4 pixels wide and high.
constexpr DWORD kDoubleClickTime = 500;

DWORD g_now = 0;
DWORD TestClock()
{
    return g_now;
}

struct Command {
    WORD id;
    WORD code;
    HWND control;
    bool operator==(const Command&) const = default;
};

// A popup that keeps every WM_COMMAND its children send it.
class RecordingParent : public CWnd {
public:
    std::vector<Command> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ClickSlider : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        qvtest::HeadlessDialogTest::SetUp();
        ASSERT_EQ(GetDoubleClickTime(), kDoubleClickTime);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"slider parent", WS_POPUP | WS_VISIBLE, 100, 100, 300,
                                      60, nullptr, nullptr));
        ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE | TBS_HORZ, CRect(10, 10, 230, 40), &m_parent, kSliderId));
        m_slider.SetRange(-10, 10, FALSE);
        m_slider.SetPos(0);
    }
    void TearDown() override
    {
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        qvtest::HeadlessDialogTest::TearDown();
    }

    // The press as the thread's pre-translation hands it to the slider, at client point (x, y)
    // and clock time `tick`: whether the slider swallowed it.
    bool Press(DWORD tick, int x, int y, HWND to = nullptr)
    {
        g_now = tick;
        MSG message{to != nullptr ? to : m_slider.GetSafeHwnd(),
                    WM_LBUTTONDOWN,
                    MK_LBUTTON,
                    static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))),
                    0,
                    {}};
        return m_slider.PreTranslateMessage(&message) != FALSE;
    }

    Command DoubleClick()
    {
        return {static_cast<WORD>(kSliderId), CClickSliderCtrl::kDoubleClickCode, m_slider.m_hWnd};
    }

    RecordingParent m_parent;
    CClickSliderCtrl m_slider{&TestClock};
};

TEST_F(ClickSlider, TheDoubleClickRectangleIsCentredOnTheOrigin)
{
    // 4 x 4: from -2 up to but not including 2 in each direction.
    EXPECT_EQ(m_slider.GetDoubleClickRect(), CRect(-2, -2, 2, 2));
}

// (previous press tick, this press tick, where this press lies from the previous one)
TEST_F(ClickSlider, ASecondPressWithinTimeAndRectangleIsADoubleClick)
{
    struct Case {
        const char* what;
        DWORD previous;
        DWORD tick;
        int dx, dy;
        bool doubleClick;
    };
    const Case cases[] = {
        {"same point, 200 ms", 100'000, 100'200, 0, 0, true},
        {"499 ms", 100'000, 100'499, 0, 0, true},
        {"500 ms is too late", 100'000, 100'500, 0, 0, false},
        {"across the wrap: 0xFFFFFF00 to 0x10 is 272 ms", 0xFFFFFF00u, 0x00000010u, 0, 0, true},
        {"across the wrap beyond the time", 0xFFFFFE00u, 0x00000010u, 0, 0, false},
        {"a clock that went back is a long time", 100'200, 100'000, 0, 0, false},
        // The offset from the previous press to this one is the previous point minus this one:
        // two pixels right or down is -2, inside; two left or up is +2, outside.
        {"two right", 100'000, 100'100, 2, 0, true},
        {"two down", 100'000, 100'100, 0, 2, true},
        {"one left and up", 100'000, 100'100, -1, -1, true},
        {"two left", 100'000, 100'100, -2, 0, false},
        {"two up", 100'000, 100'100, 0, -2, false},
        {"three right", 100'000, 100'100, 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pair starts far from the last: the slider remembers the press before.
        ASSERT_FALSE(Press(c.previous - 2 * kDoubleClickTime, 200, 5));
        m_parent.commands.clear();
        EXPECT_FALSE(Press(c.previous, 50, 20));
        EXPECT_EQ(Press(c.tick, 50 + c.dx, 20 + c.dy), c.doubleClick);
        EXPECT_EQ(m_parent.commands, c.doubleClick ? std::vector<Command>{DoubleClick()} : std::vector<Command>{});
        EXPECT_EQ(m_slider.GetLastPressTick(), c.doubleClick ? 0u : c.tick);
    }
}

TEST_F(ClickSlider, APressRightAfterADoubleClickStartsANewPair)
{
    EXPECT_FALSE(Press(1'000'000, 40, 20));
    EXPECT_TRUE(Press(1'000'100, 40, 20));
    // The stored tick is 0 now: the third press is no double click, the fourth pairs with it.
    EXPECT_FALSE(Press(1'000'150, 40, 20));
    EXPECT_TRUE(Press(1'000'200, 40, 20));
    EXPECT_EQ(m_parent.commands, (std::vector<Command>{DoubleClick(), DoubleClick()}));
}

TEST_F(ClickSlider, OnlyLeftPressesOnTheSliderItselfAreTimed)
{
    EXPECT_FALSE(Press(100'000, 40, 20));
    // A press addressed to its parent, and other messages of the slider, pass untimed.
    EXPECT_FALSE(Press(100'100, 40, 20, m_parent.GetSafeHwnd()));
    g_now = 100'150;
    MSG release{m_slider.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELONG(40, 20), 0, {}};
    EXPECT_FALSE(m_slider.PreTranslateMessage(&release));
    EXPECT_EQ(m_slider.GetLastPressTick(), 100'000u);
    EXPECT_TRUE(Press(100'200, 40, 20));
}

// Through the thread's pre-translation as a message loop gives it: the first press of a double
// click pages the thumb towards the pointer, the second one is the parent's alone.
TEST_F(ClickSlider, TheSecondPressOfADoubleClickNeverReachesTheTrackBar)
{
    CRect channel;
    m_slider.GetChannelRect(&channel);
    CPoint right(channel.right - 2, channel.CenterPoint().y);
    m_slider.ClientToScreen(&right);
    const int page = m_slider.GetPageSize();
    ASSERT_GT(page, 0);

    g_now = 100'000;
    qvtest::ClickOnScreen(right);
    EXPECT_EQ(m_slider.GetPos(), page);
    EXPECT_TRUE(m_parent.commands.empty());
    g_now = 100'100;
    qvtest::ClickOnScreen(right);
    EXPECT_EQ(m_slider.GetPos(), page) << "the second press paged the thumb";
    EXPECT_EQ(m_parent.commands, (std::vector<Command>{DoubleClick()}));
}

}
