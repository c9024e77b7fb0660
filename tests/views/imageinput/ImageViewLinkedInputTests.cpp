// The image view's mouse over a linked 3D view (the window tests' stand-in): entering the
// cropping box's mode with the pointer on an edge highlights that face at once, moves in that
// mode follow the edges, a press takes the face under it, leaving the mode drops the highlight,
// and a move drag through the view's button and move dispatch pans the 3D view and ends in its
// mode.
#include "frames/generic/ViewModes.h"
#include "tests/views/AddNewDrawer.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace imageviewwindowtest;

class ImageViewLinkedInput : public ImageViewWindowScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
        cube = viewstest::AddNewDrawer<StandInCubeDrawer>(*view);
        ASSERT_NE(cube, nullptr);
        windowView->linked = &linked3D;
    }
    ~ImageViewLinkedInput() override
    {
        if (windowView != nullptr)
            windowView->linked = nullptr;
    }
    void SetMode(int mode) { frame->SetFrameViewMode(mode); }
    int Mode() const { return frame->GetViewMode(); }

    imageviewtest::ImageViewUnderTest linked3D;
    StandInCubeDrawer* cube = nullptr; // the view's drawer list owns it
};

TEST_F(ImageViewLinkedInput, TheCroppingBoxHighlightFollowsThePointerInItsModesOnly)
{
    SetMode(frames::VM_UNKNOWN);
    windowView->SetLastMousePoint(POINT{101, 200});
    view->SetCurrentAction(frames::VM_MOVE_CROPPING_CUBE, false);
    EXPECT_EQ(cube->face, 2) << "entering on an edge";

    EXPECT_TRUE(view->DispatchMouseMoveWithKeys(0, POINT{150, 200}));
    EXPECT_EQ(cube->face, -1) << "moved off the edges";
    EXPECT_TRUE(view->DispatchMouseMoveWithKeys(0, POINT{99, 200}));
    EXPECT_EQ(cube->face, 2) << "back on the edge";

    view->SetCurrentAction(frames::VM_UNKNOWN, false);
    EXPECT_EQ(cube->face, -1) << "leaving the mode";
}

TEST_F(ImageViewLinkedInput, APressInTheBoxsModeTakesTheFaceUnderThePressNotTheOneLeftHighlighted)
{
    const struct Case {
        const char* name;
        POINT before; // where the pointer was when the mode began
        POINT press;
        int face;
        int mode;
    } cases[] = {
        {"pressed on an edge without a move there", {150, 200}, {100, 200}, 2, frames::VM_ACTIVE_MOVE_CROPPING_CUBE},
        {"pressed off the edge that was highlighted", {100, 200}, {150, 200}, -1, frames::VM_MOVE_CROPPING_CUBE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetMode(frames::VM_UNKNOWN);
        view->SetCurrentAction(frames::VM_UNKNOWN, false);
        windowView->SetLastMousePoint(test.before);
        view->SetCurrentAction(frames::VM_MOVE_CROPPING_CUBE, false);
        view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, test.press);
        EXPECT_EQ(cube->face, test.face);
        EXPECT_EQ(Mode(), test.mode);
    }
}

TEST_F(ImageViewLinkedInput, AMoveDragThroughTheDispatchPansTheLinkedViewAndEndsInItsMode)
{
    SetMode(frames::VM_3D_VOLUME_MOVE);
    windowView->SetLastMousePoint(POINT{200, 200});
    view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{200, 200});
    ASSERT_EQ(Mode(), frames::VM_ACTIVE_3D_VOLUME_MOVE);
    EXPECT_TRUE(view->DispatchMouseMoveWithKeys(MK_LBUTTON, POINT{240, 200}));
    EXPECT_EQ(journal.linkedCalls, std::vector<std::string>{"pan"});
    EXPECT_NE(view3D.panX * view3D.panX + view3D.panY * view3D.panY + view3D.panZ * view3D.panZ, 0.0);
    view->DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{240, 200});
    EXPECT_EQ(Mode(), frames::VM_3D_VOLUME_MOVE);
    EXPECT_FALSE(windowView->ActionInProgress());
}

}
