// Toolbars loading their buttons from a toolbar resource of the test's own module, with and
// without the interface scale.
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

namespace {

using framestest::FrameTest;

constexpr UINT kTwoButtonsToolBar = 660;

// A fixture object is built anew for each test, and its two const members are read during that
// construction, before the test body runs. They therefore hold the scale and luminance the process
// had before the test changed them.
class FrameToolBarResource : public FrameTest {
protected:
    void TearDown() override
    {
        // Both settings are global to the process, not held by a toolbar, so a value left behind
        // would change the sizes and greys that later tests in this program see.
        GetGlobalData().SetInterfaceScale(m_scale);
        CMFCToolBarImages::SetDisabledImageLuminance(m_luminance);
        FrameTest::TearDown();
    }
    const double m_scale = GetGlobalData().GetInterfaceScale();
    const int m_luminance = CMFCToolBarImages::GetDisabledImageLuminance();
};

TEST_F(FrameToolBarResource, TheButtonsAreSixLargerThanTheImagesScaledWhenAsked)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    GetGlobalData().SetInterfaceScale(2.0);
    // The scale stays 2.0 for both cases, so only the flag decides. A 16x15 image stays as it is
    // or doubles to 32x30, and the button adds 6 each way after scaling: 22x21 or 38x36, not
    // 44x42.
    const struct {
        bool scaled;
        CSize image;
        CSize button;
    } cases[] = {
        {false, {16, 15}, {22, 21}},
        {true, {32, 30}, {38, 36}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scaled ? "scaled" : "unscaled");
        // Another luminance left by earlier drawing: the loaded bar's disabled greys are 50 %.
        CMFCToolBarImages::SetDisabledImageLuminance(80);
        CMFCToolBar toolbar;
        ASSERT_TRUE(toolbar.Create(frame));
        ASSERT_TRUE(CGenericFrameWnd::LoadToolBarResource(toolbar, kTwoButtonsToolBar, c.scaled));
        EXPECT_EQ(toolbar.GetCount(), 2);
        // The index counts from 0, so this is the second and last button.
        EXPECT_EQ(toolbar.GetItemID(1), 40006u);
        EXPECT_EQ(toolbar.GetImageSize(), c.image);
        EXPECT_EQ(toolbar.GetButtonSize(), c.button);
        EXPECT_EQ(CMFCToolBarImages::GetDisabledImageLuminance(), 50);
        toolbar.DestroyWindow();
    }
}

TEST_F(FrameToolBarResource, NoIdentifierOrAMissingResourceLoadsNothing)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // 0 stands for no identifier, while 661 is an identifier without a toolbar resource. Both must
    // return false and leave the created bar empty.
    for (const UINT id : {0u, 661u}) {
        SCOPED_TRACE(id);
        CMFCToolBar toolbar;
        ASSERT_TRUE(toolbar.Create(frame));
        EXPECT_FALSE(CGenericFrameWnd::LoadToolBarResource(toolbar, id, false));
        EXPECT_EQ(toolbar.GetCount(), 0);
        toolbar.DestroyWindow();
    }
}

}
