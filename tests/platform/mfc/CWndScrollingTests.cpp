#include "platform/mfc/core/CWnd.h"

#include <gtest/gtest.h>

namespace {

// A 200 x 150 window with both scroll bars, each 17 pixels thick.
class CWndScrolling : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"scrolled", WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                    200, 150, nullptr, nullptr));
    }
    CWnd window;
};

TEST_F(CWndScrolling, RangePageAndPositionOfTheWindowsBars)
{
    window.SetScrollRange(SB_VERT, 0, 99, FALSE);
    SCROLLINFO page{};
    page.fMask = SIF_PAGE;
    page.nPage = 10;
    page.cbSize = 3;   // the member fills in the size
    ASSERT_TRUE(window.SetScrollInfo(SB_VERT, &page));
    EXPECT_EQ(window.GetScrollLimit(SB_VERT), 90);

    EXPECT_EQ(window.SetScrollPos(SB_VERT, 95), 0);
    EXPECT_EQ(window.GetScrollPos(SB_VERT), 90);   // clamped to the limit
    EXPECT_EQ(window.SetScrollPos(SB_VERT, 40), 90);

    SCROLLINFO info{};
    info.nPage = 77;
    ASSERT_TRUE(window.GetScrollInfo(SB_VERT, &info, SIF_POS | SIF_RANGE));
    EXPECT_EQ(info.cbSize, sizeof(SCROLLINFO));
    EXPECT_EQ(info.fMask, SIF_POS | SIF_RANGE);
    EXPECT_EQ(info.nPos, 40);
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 99);
    EXPECT_EQ(info.nPage, 77u);   // not asked for, not touched

    int minimum = -1;
    int maximum = -1;
    window.GetScrollRange(SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 99);

    // The horizontal bar keeps its own values.
    EXPECT_EQ(window.GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(window.GetScrollLimit(SB_HORZ), 100);   // the default range 0 to 100, no page

    // A page larger than the range leaves the minimum as the only position.
    window.SetScrollRange(SB_HORZ, 5, 20);
    page.nPage = 50;
    window.SetScrollInfo(SB_HORZ, &page);
    EXPECT_EQ(window.GetScrollLimit(SB_HORZ), 5);
}

TEST_F(CWndScrolling, ShowingAndEnablingTheBars)
{
    RECT client{};
    window.GetClientRect(&client);
    EXPECT_EQ(client.right, 200 - 17);
    EXPECT_EQ(client.bottom, 150 - 17);

    window.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_EQ(window.GetStyle() & WS_VSCROLL, 0u);
    window.GetClientRect(&client);
    EXPECT_EQ(client.right, 200);
    EXPECT_EQ(client.bottom, 150 - 17);

    window.ShowScrollBar(SB_BOTH, FALSE);
    window.GetClientRect(&client);
    EXPECT_EQ(client.bottom, 150);
    window.ShowScrollBar(SB_BOTH);
    EXPECT_EQ(window.GetStyle() & (WS_VSCROLL | WS_HSCROLL), WS_VSCROLL | WS_HSCROLL);

    EXPECT_TRUE(window.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(window.EnableScrollBar(SB_VERT, ESB_DISABLE_BOTH));   // already so
    EXPECT_TRUE(window.EnableScrollBar(SB_VERT));
}

}
