// The trackbar's object: ranges beyond 16 bits and ranges moved past the old ends, sizes and
// rectangles through its members.
#include "platform/mfc/controls/CSliderCtrl.h"

#include <gtest/gtest.h>

namespace {

TEST(CSliderCtrlObject, RangesSizesAndRectanglesGoThroughTheMembers)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_FIXEDLENGTH, RECT{10, 10, 129, 40}, &parent, 0x701));
    struct Range {
        int minimum;
        int maximum;
    };
    // Wide ranges, and ranges wholly above or below the one before.
    for (const Range range : {Range{-70000, 70000}, Range{200, 300}, Range{-50, -40}, Range{0, 100}}) {
        slider.SetRange(range.minimum, range.maximum, TRUE);
        int minimum = 0;
        int maximum = 0;
        slider.GetRange(minimum, maximum);
        EXPECT_EQ(minimum, range.minimum);
        EXPECT_EQ(maximum, range.maximum);
    }
    slider.SetPos(37);
    EXPECT_EQ(slider.GetPos(), 37);
    EXPECT_EQ(slider.SetPageSize(1), 20);
    EXPECT_EQ(slider.GetPageSize(), 1);
    EXPECT_EQ(slider.SetLineSize(3), 1);
    EXPECT_EQ(slider.GetLineSize(), 3);
    slider.SetThumbLength(18);
    EXPECT_EQ(slider.GetThumbLength(), 18);
    RECT thumb{};
    slider.GetThumbRect(&thumb);
    EXPECT_EQ(thumb.bottom - thumb.top, 18);
    EXPECT_EQ(thumb.left, 4 + 37);
    RECT channel{};
    slider.GetChannelRect(&channel);
    EXPECT_EQ(channel.left, 4);
    EXPECT_EQ(channel.right, 115);
    slider.DestroyWindow();
    parent.DestroyWindow();
}

}
