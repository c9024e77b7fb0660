// The HTML tooltip window as the image views and the analysis windows use it.
#include "platform/base/Utf8.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/Monitors.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/html/HtmlFragment.h"
#include "platform/html/tooltip/CPPToolTip.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two pairs as the image views' tooltip table writes them: an untitled heading, then a rule,
// then a titled line.
const std::wstring kTable = L"<table><tr><td><h2>Liver</h2><br><center><hr></center><br>"
                            L"<b>Mean: </b>42 HU<br></td></tr></table>";
// One titled line and no rule, so it lays out lower than kTable; the second-show test relies on
// that difference in height.
const std::wstring kOther = L"<table><tr><td><b>Area: </b>12 cm2<br></td></tr></table>";

// Puts a tip under a visible owner window on a headless screen. Bounds and Pixel read the tip back
// through its window handle, so the tests check what the window system holds and not what the tip
// reports about itself.
class HtmlToolTip : public ::testing::Test {
protected:
    // The order matters: the screen has to be in place before a window is made on it, and the
    // owner has to exist before the tip is created under it. A failed ASSERT leaves SetUp early;
    // googletest then skips the test body but still runs TearDown.
    void SetUp() override
    {
        ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr);
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
        // Activated before the tip is shown, so that a show which took the activation away would
        // fail the GetActiveWindow check.
        SetActiveWindow(m_owner.m_hWnd);
        // As the image views make theirs.
        ASSERT_TRUE(m_tip.Create(&m_owner, TRUE));
        m_tip.SetDefaultSizes(FALSE);
        m_tip.SetBehaviour(5);
    }
    void TearDown() override
    {
        // No window is left here when the test destroyed the owner itself or SetUp stopped before
        // making it.
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
        // Comes last, so that the owner is destroyed on the screen it was made on.
        qvtest::UseStandardHeadlessDisplay();
    }
    RECT Bounds() const
    {
        RECT bounds{};
        GetWindowRect(m_tip.m_hWnd, &bounds);
        return bounds;
    }
    static RECT WorkAreaAt(POINT point)
    {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info));
        return info.rcWork;
    }
    // Needs the headless display to be the current host, as it is after SetUp; the reference does
    // not keep that display alive.
    static platform::DisplayHeadless& Screen()
    {
        return *std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    }
    COLORREF Pixel(int x, int y) const
    {
        // CLR_INVALID has 255 in all three colour channels, so a failed read that leaves it alone
        // counts as neither dark nor grey in the row scan.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(Screen().ReadWindowPixel(m_tip.m_hWnd, POINT{x, y}, colour));
        return colour;
    }

    CWnd m_owner;
    CPPToolTip m_tip;
};

TEST_F(HtmlToolTip, ShowsTheTableAtThePointSizedByTheFragment)
{
    EXPECT_EQ(m_tip.GetBehaviour(), 5u);
    EXPECT_EQ(m_tip.GetMargin(), CPPToolTip::kRectangleMargin);
    const POINT at{100, 120};
    ASSERT_TRUE(m_tip.ShowAt(at, kTable));
    EXPECT_TRUE(IsWindowVisible(m_tip.m_hWnd));
    EXPECT_EQ(GetWindow(m_tip.m_hWnd, GW_OWNER), m_owner.m_hWnd);
    EXPECT_EQ(GetActiveWindow(), m_owner.m_hWnd);
    const RECT bounds = Bounds();
    EXPECT_EQ(bounds.left, at.x);
    EXPECT_EQ(bounds.top, at.y);

    const RECT area = WorkAreaAt(at);
    const HDC screen = GetDC(nullptr);
    // Measured at the width the work area leaves between two margins, so the expected size follows
    // the fonts in use instead of fixed pixel counts.
    const SIZE fragment = platform::html::MeasureFragment(
        platform::WideToUtf8(kTable), area.right - area.left - 2 * CPPToolTip::kRectangleMargin, screen);
    ReleaseDC(nullptr, screen);
    ASSERT_GT(fragment.cx, 0);
    EXPECT_EQ(bounds.right - bounds.left, fragment.cx + 2 * CPPToolTip::kRectangleMargin);
    EXPECT_EQ(bounds.bottom - bounds.top,
              fragment.cy + 2 * CPPToolTip::kRectangleMargin + platform::kBalloonStemHeight);

    // Forces the pending paint now; the screenshot and the pixel reads below need a drawn window.
    UpdateWindow(m_tip.m_hWnd);
    std::string error;
    EXPECT_TRUE(Screen().SaveWindowScreenshot(m_tip.m_hWnd, "html-tooltip.png", error)) << error;
    // Dark ink in the heading and the titled line, and a rule: a row of one grey across most
    // of the width.
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    int inkedRows = 0;
    int ruleRows = 0;
    // Starts below the stem and stays two pixels off the edges, so that a frame is not counted as
    // ink or as a rule.
    for (int y = platform::kBalloonStemHeight + 2; y < height - 2; ++y) {
        int dark = 0;
        int grey = 0;
        for (int x = 2; x < width - 2; ++x) {
            const COLORREF c = Pixel(x, y);
            const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
            // Black sums to 0 and is dark; 160,160,160 sums to 480 and is grey; white sums to 765
            // and is neither.
            dark += sum < 3 * 80 ? 1 : 0;
            grey += GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c) && sum > 3 * 80 && sum < 3 * 200;
        }
        inkedRows += dark > 0 ? 1 : 0;
        // With a width of 124, 120 columns are scanned and more than 80 of them must be grey.
        ruleRows += grey > (width - 4) * 2 / 3 ? 1 : 0;
    }
    EXPECT_GT(inkedRows, 10);
    EXPECT_GE(ruleRows, 1);
}

TEST_F(HtmlToolTip, ASecondShowMovesItAndRelayedMovesLeaveIt)
{
    ASSERT_TRUE(m_tip.ShowAt(POINT{100, 120}, kTable));
    const RECT first = Bounds();
    ASSERT_TRUE(m_tip.ShowAt(POINT{160, 140}, kOther));
    const RECT second = Bounds();
    EXPECT_EQ(second.left, 160);
    EXPECT_EQ(second.top, 140);
    EXPECT_EQ(m_tip.GetHtml(), kOther);
    EXPECT_LT(second.bottom - second.top, first.bottom - first.top);

    for (const POINT client : {POINT{10, 10}, POINT{200, 150}}) {
        // The position travels in lParam as owner client coordinates; the message's own screen
        // point stays zero.
        MSG move{m_owner.m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(client.x, client.y)), 0, {}};
        m_tip.RelayEvent(&move);
    }
    EXPECT_EQ(Bounds().left, 160);
    EXPECT_EQ(Bounds().top, 140);
    EXPECT_TRUE(IsWindowVisible(m_tip.m_hWnd));

    // The analysis windows move it themselves.
    ASSERT_TRUE(SetWindowPos(m_tip.m_hWnd, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(Bounds().left, 30);
    EXPECT_EQ(Bounds().top, 40);

    m_tip.Hide();
    EXPECT_FALSE(IsWindowVisible(m_tip.m_hWnd));
    EXPECT_TRUE(m_tip.GetHtml().empty());
}

TEST_F(HtmlToolTip, StaysOnTheWorkArea)
{
    const RECT area = WorkAreaAt(POINT{0, 0});
    // Right and bottom are exclusive, so this is the last point inside the area; a tip placed
    // there unshifted would run off both edges.
    ASSERT_TRUE(m_tip.ShowAt(POINT{area.right - 1, area.bottom - 1}, kTable));
    const RECT bounds = Bounds();
    EXPECT_LE(bounds.right, area.right);
    EXPECT_LE(bounds.bottom, area.bottom);
    EXPECT_GT(bounds.right - bounds.left, 2 * CPPToolTip::kRectangleMargin);

    // Wider than the work area: wrapped at its width.
    std::wstring wide = L"<p>";
    for (int i = 0; i < 400; ++i)
        wide += L"word ";
    wide += L"</p>";
    ASSERT_TRUE(m_tip.ShowAt(POINT{area.left, area.top}, wide));
    const RECT wrapped = Bounds();
    EXPECT_LE(wrapped.right - wrapped.left, area.right - area.left);
    EXPECT_LE(wrapped.bottom - wrapped.top, area.bottom - area.top);
}

TEST_F(HtmlToolTip, GoesWithItsOwner)
{
    ASSERT_TRUE(m_tip.ShowAt(POINT{100, 120}, kTable));
    // Kept aside so that the window can still be asked about after the owner's destruction,
    // whatever the tip object then holds.
    const HWND tip = m_tip.m_hWnd;
    m_owner.DestroyWindow();
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_FALSE(m_tip.ShowAt(POINT{100, 120}, kTable));

    // A tip without a window refuses to show, and creation without an owner fails.
    CPPToolTip never;
    EXPECT_FALSE(never.ShowAt(POINT{0, 0}, kTable));
    EXPECT_FALSE(never.Create(nullptr, TRUE));
}

}
