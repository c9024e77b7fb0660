// What a bitmap view refreshes under the cursor besides its graph and cut-line plane: the graph's
// rebuild follows the manual shutter under the cursor, and the cut-line plane's update follows the
// structure under the cursor.
#include "frames/generic/ViewModes.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/views/shutter/HookViewScene.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class BitmapViewHoverRefresh : public shuttertest::HookViewScene {
protected:
    void CursorAt(POINT client)
    {
        const POINT screen = ScreenOf(client);
        ::SetCursorPos(screen.x, screen.y);
    }
};

TEST_F(BitmapViewHoverRefresh, TheRebuildGivesTheShutterTrackerTheShutterUnderTheCursorAndDropsItOutside)
{
    // A rectangle shutter over view pixels (60, 60) to (140, 140) whose second drag the user gave
    // up: the tracker made for it stays with the view.
    tracker.dragged = RECT{59, 59, 141, 141};
    view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{59, 59});
    tracker.finished = false;
    view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{59, 59});
    ASSERT_TRUE(view->HasManualShutter());
    ASSERT_EQ(tracker.live, 0) << "the drag's tracker ends with the drag";
    // The rectangle tool chosen again: a tracker over the shutter.
    view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    ASSERT_EQ(tracker.live, 1);

    CursorAt(POINT{100, 100});
    for (const std::uint32_t callHook : {0u, 1u}) {
        SCOPED_TRACE(callHook);
        tracker.setRect = RECT{0, 0, 0, 0};
        view->RebuildGraph(callHook, 0);
        EXPECT_EQ(tracker.setRect.left, 60);
        EXPECT_EQ(tracker.setRect.bottom, 140);
        EXPECT_EQ(tracker.live, 1);
    }
    CursorAt(POINT{20, 20});
    view->RebuildGraph(0, 0);
    EXPECT_EQ(tracker.live, 0) << "outside the shutter the tracker goes";
}

TEST_F(BitmapViewHoverRefresh, TheCutLinePlaneUpdateShowsAndHidesTheStructureTooltipFirst)
{
    ASSERT_TRUE(SelectInPane());
    view->planeGeometry = &geometry;
    SetAction(frames::VM_ROI_MANIPULATE);
    // One polygon across the image at normalised height 0.5: view pixels (70, 100) to (130, 100).
    const utility::intrusive_ptr<IStructure> structure(new shuttertest::NamedStructure(L"Liver"));
    zolib::Polygon3 polygon;
    polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.2, 0.5}));
    polygon.AddPoint(geometry.ImageToPatient(zolib::Point2{0.8, 0.5}));
    structures->contours.push_back({structure, nullptr, {zolib::Polygon3{}, polygon}});
    view->SetCurrentView();

    // The view has no frame and no cut-line sources: the plane is not handled (result 1), the
    // tooltip still is.
    CursorAt(POINT{100, 102});
    EXPECT_EQ(view->UpdateCutLinePlane(), 1);
    EXPECT_EQ(view->HoveredStructure(), structure.get());
    ASSERT_NE(view->TooltipWindow(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(view->TooltipWindow()));

    CursorAt(POINT{100, 160});
    EXPECT_EQ(view->UpdateCutLinePlane(), 1);
    EXPECT_EQ(view->HoveredStructure(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(view->TooltipWindow()));
}

}
