// The icon drawer of the corner texts: room of 32 x 32 only while a real image view with an
// image is in a panning mode (4 or 5), nothing otherwise; the shared icon stays loaded.
#include "frames/generic/ViewModes.h"
#include "tests/views/drawers/CornerTextViewScene.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "views/drawers/CIconDrawer.h"

#include <gtest/gtest.h>

namespace drawertest {
namespace {

class IconDrawerScene : public CornerTextViewScene {};

TEST_F(IconDrawerScene, RoomOnlyInThePanningModesOfAViewWithAnImage)
{
    views::CIconDrawer drawer;
    EXPECT_NE(drawer.GetIcon(), nullptr);
    ASSERT_TRUE(drawer.Attach(view));
    struct Case {
        int mode;
        bool image;
        bool shown;
    };
    const Case cases[] = {
        {frames::VM_MOVE, false, false},
        {frames::VM_ACTIVE_MOVE, false, false},
        {frames::VM_MOVE, true, true},
        {frames::VM_ACTIVE_MOVE, true, true},
        {frames::VM_POINT_SELECTION, true, false},
        {frames::VM_ACTIVE_POINT_SELECTION, true, false},
        {frames::VM_ROTATE, true, false},
        {frames::VM_ZOOM, true, false},
    };
    bool imageShown = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " image " << c.image);
        if (c.image && !imageShown) {
            ASSERT_NE(ShowEditedCopy("CT_small.dcm", {}), nullptr);
            imageShown = true;
        }
        ASSERT_EQ(imageShown, c.image) << "the table lists the cases without an image first";
        frame->SetFrameViewMode(c.mode);
        ASSERT_EQ(view->GetViewMode(), c.mode);
        RECT size{-1, -1, -1, -1};
        drawer.GetSize(size, nullptr);
        EXPECT_EQ(drawer.IsShown(), c.shown);
        EXPECT_EQ(size.right, c.shown ? 32 : 0);
        EXPECT_EQ(size.bottom, c.shown ? 32 : 0);
    }
    // Hidden, it takes no room even in a panning mode.
    frame->SetFrameViewMode(frames::VM_MOVE);
    drawer.SetVisible(false);
    RECT size{-1, -1, -1, -1};
    drawer.GetSize(size, nullptr);
    EXPECT_FALSE(drawer.IsShown());
    EXPECT_EQ(size.right, 0);
}

// Each drawer takes the icon's two bitmaps and deletes them with itself; the shared icon is the
// same for every drawer and outlives them all.
TEST(IconDrawerResources, EachDrawerDeletesTheBitmapsItTookAndLeavesTheSharedIcon)
{
    const HICON shared = views::CIconDrawer().GetIcon();
    ASSERT_NE(shared, nullptr);
    const DWORD before = GetGuiResources(nullptr, GR_GDIOBJECTS);
    {
        views::CIconDrawer first;
        views::CIconDrawer second;
        EXPECT_EQ(first.GetIcon(), shared);
        EXPECT_EQ(second.GetIcon(), shared);
        EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), before + 4) << "a mask and a colour bitmap each";
    }
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), before);
    ICONINFO info{};
    ASSERT_NE(GetIconInfo(shared, &info), FALSE);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

}
}
