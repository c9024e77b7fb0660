// The progress bar's object: its members reach the bar with their arguments packed as the bar
// reads them.
#include "platform/mfc/controls/CProgressCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(CProgressCtrlObject, RangePositionAndStateGoThroughTheMembers)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 30}, &parent, 0x700));
    int lower = -1;
    int upper = -1;
    // The bar starts at position 0, so the range 5 to 300 pulls it up to 5. The wider range that
    // follows leaves 5 alone.
    bar.SetRange(5, 300);
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 5);
    EXPECT_EQ(upper, 300);
    bar.SetRange32(-1000, 100000);
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, -1000);
    EXPECT_EQ(upper, 100000);
    EXPECT_EQ(bar.SetPos(70000), 5) << "the position was clamped into the first range";
    // SetPos and OffsetPos return the position before the change. Here 70000 - 80000 = -10000,
    // which is held at the lower limit, -1000.
    EXPECT_EQ(bar.OffsetPos(-80000), 70000);
    EXPECT_EQ(bar.GetPos(), -1000);
    EXPECT_EQ(bar.SetState(PBST_ERROR), PBST_NORMAL);
    EXPECT_EQ(bar.GetState(), PBST_ERROR);
    EXPECT_TRUE(bar.SetMarquee(TRUE, 50));
    // The child goes before its parent.
    bar.DestroyWindow();
    parent.DestroyWindow();
}

}
