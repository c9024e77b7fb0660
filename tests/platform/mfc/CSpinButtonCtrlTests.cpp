// The up-down control's object: ranges in both packings, positions with the buddy's number and
// its error, the buddy and the accelerations through its members.
#include "platform/mfc/controls/CEdit.h"
#include "platform/mfc/controls/CSpinButtonCtrl.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CSpinButtonCtrlObject, RangesPositionsBuddyAndAccelerationsGoThroughTheMembers)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 110, 34}, &parent, 0x702));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, RECT{120, 10, 136, 34}, &parent, 0x703));
    int lower = 0;
    int upper = 0;
    spin.GetRange(lower, upper);
    // A new control starts with an inverted range, its lower end above its upper one.
    EXPECT_EQ(lower, 100);
    EXPECT_EQ(upper, 0);
    spin.SetRange(-5, 8);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 8);
    // These ends do not fit in 16 bits, so they are set and read through the 32-bit members.
    spin.SetRange32(-70000, 70000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -70000);
    EXPECT_EQ(upper, 70000);

    EXPECT_EQ(spin.SetBuddy(&edit), nullptr);
    EXPECT_EQ(spin.GetBuddy()->GetSafeHwnd(), edit.GetSafeHwnd());
    EXPECT_EQ(spin.SetPos(-3), 0);
    // Each setter returns the position it replaced, here the -3 from the call before.
    EXPECT_EQ(spin.SetPos32(65000), -3);
    std::wstring text;
    edit.GetWindowText(text);
    // UDS_SETBUDDYINT writes the position into the buddy, with a thousands separator because the
    // style does not turn it off.
    EXPECT_EQ(text, L"65,000");
    edit.SetWindowText(L"12");
    // Starts as TRUE so that the FALSE below shows the call wrote it.
    BOOL error = TRUE;
    EXPECT_EQ(spin.GetPos32(&error), 12);
    EXPECT_FALSE(error);
    edit.SetWindowText(L"x");
    // The buddy's text is no number, which GetPos reports in the high word.
    EXPECT_NE(HIWORD(spin.GetPos()), 0);

    UDACCEL accelerations[] = {{0, 2}, {3, 9}};
    EXPECT_TRUE(spin.SetAccel(2, accelerations));
    UDACCEL read[2] = {};
    EXPECT_EQ(spin.GetAccel(2, read), 2u);
    EXPECT_EQ(read[1].nSec, 3u);
    // Steps grow from 2 to 9 after 3 seconds.
    EXPECT_EQ(read[1].nInc, 9u);
    spin.DestroyWindow();
    parent.DestroyWindow();
}

}
