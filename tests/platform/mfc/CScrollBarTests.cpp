/*
 * Checks a scroll bar's range, page and position arithmetic, and then a bar made from a copied
 * window class under mouse and keyboard input. A scroll notification goes from the bar to its
 * parent and is reflected back to CFollowingBar, which logs it in g_barCalls and moves itself on a
 * line step. That log and the input state outlive a single test, so the fixture clears both before
 * one starts.
 */
#include "platform/mfc/controls/CScrollBar.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_barCalls;

// A bar that follows its own notifications, reflected from its parent, by moving its
// position.
class CFollowingBar : public CScrollBar {
public:
    QV_DECLARE_MESSAGE_MAP()
    void HScroll(UINT code, UINT position)
    {
        // Logged before the move, so an entry shows the position that came with the notification,
        // not the bar's own.
        g_barCalls.push_back("bar:" + std::to_string(code) + "@" + std::to_string(position));
        // The control only reports a line step; its position changes because of this call.
        if (code == SB_LINEDOWN)
            SetScrollPos(GetScrollPos() + 1);
    }
};

}

// Takes the reflected WM_HSCROLL and leaves every other message to CScrollBar's map, which this
// one chains to.
const MessageMap* CFollowingBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_REFLECT_BASE + WM_HSCROLL, &CFollowingBar::HScroll>(),
    };
    static constexpr MessageMap map{&CScrollBar::GetThisMessageMap, entries};
    return &map;
}

namespace {

// A frameless parent at (0, 0), so that its client points are screen points.
class CScrollBarObject : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        g_barCalls.clear();
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        platform::ResetInputState();
    }
    // Delivers one left-button event, then dispatches the mouse messages it caused; other kinds of
    // message stay queued. s_time is static, so it keeps rising from one test to the next.
    static void Mouse(platform::InputKind kind, POINT screen)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.point = screen;
        record.button = platform::MouseButton::Left;
        record.time = s_time += 700;   // never a double click
        EXPECT_TRUE(platform::DeliverInput(record));
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
            DispatchMessageW(&message);
    }

    CWnd parent;
    inline static DWORD s_time = 9000;
};

TEST_F(CScrollBarObject, RangePagePositionAndArrowsOfTheBar)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_VERT, RECT{10, 10, 27, 210}, &parent, 3));
    bar.SetScrollRange(0, 99, FALSE);
    SCROLLINFO info{};
    info.fMask = SIF_PAGE | SIF_POS;
    info.nPage = 10;
    info.nPos = 200;
    ASSERT_TRUE(bar.SetScrollInfo(&info));
    // The last reachable position is maximum - page + 1, here 99 - 10 + 1 = 90, so the requested
    // 200 ends up there.
    EXPECT_EQ(bar.GetScrollLimit(), 90);
    EXPECT_EQ(bar.GetScrollPos(), 90);   // clamped
    EXPECT_EQ(bar.SetScrollPos(12), 90);

    SCROLLINFO read{};
    ASSERT_TRUE(bar.GetScrollInfo(&read));
    // The caller left fMask at zero; the member has to ask for everything by itself.
    EXPECT_EQ(read.fMask, SIF_ALL);
    EXPECT_EQ(read.nMin, 0);
    EXPECT_EQ(read.nMax, 99);
    EXPECT_EQ(read.nPage, 10u);
    EXPECT_EQ(read.nPos, 12);
    int minimum = -1;
    int maximum = -1;
    bar.GetScrollRange(&minimum, &maximum);
    EXPECT_EQ(maximum, 99);

    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    // The second call fails because both arrows are already disabled and nothing changes.
    EXPECT_FALSE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    bar.ShowScrollBar(FALSE);
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.ShowScrollBar();
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(CScrollBarObject, AClassCopiedFromTheScrollBarsMakesAWorkingBar)
{
    WNDCLASSW copy{};
    ASSERT_TRUE(GetClassInfoW(nullptr, L"SCROLLBAR", &copy));
    copy.lpszClassName = L"HRZSCRLLBR";
    // A second registration (another test in the same process) simply fails.
    RegisterClassW(&copy);
    WNDCLASSW registered{};
    ASSERT_TRUE(GetClassInfoW(nullptr, L"HRZSCRLLBR", &registered));
    EXPECT_EQ(registered.lpfnWndProc, copy.lpfnWndProc);

    // 200 pixels long: 17-pixel arrows at both ends.
    CFollowingBar bar;
    // The bar spans x 20 to 220, so its right arrow covers 203 to 220 and a press at 212 lands on
    // it.
    ASSERT_TRUE(bar.CreateEx(0, L"HRZSCRLLBR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, RECT{20, 50, 220, 67},
                             &parent, 4));
    bar.SetScrollRange(0, 10);
    EXPECT_EQ(bar.GetScrollLimit(), 10);

    // A press on the right arrow steps at once; the parent reflects the step to the bar.
    Mouse(platform::InputKind::ButtonDown, POINT{212, 58});
    Mouse(platform::InputKind::ButtonUp, POINT{212, 58});
    ASSERT_FALSE(g_barCalls.empty());
    EXPECT_EQ(g_barCalls.front(), "bar:1@0");   // SB_LINEDOWN
    // Only the thumb codes carry a position, so this reads 0 although the bar already stands at 1.
    EXPECT_EQ(g_barCalls.back(), "bar:8@0");    // SB_ENDSCROLL
    EXPECT_EQ(bar.GetScrollPos(), 1);

    // The keys of a focused bar.
    bar.SetFocus();
    g_barCalls.clear();
    bar.SendMessage(WM_KEYDOWN, VK_END);
    EXPECT_EQ(g_barCalls, std::vector<std::string>{"bar:7@0"});   // SB_BOTTOM
}

}
