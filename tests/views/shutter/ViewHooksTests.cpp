// The smaller hooks of a bitmap view: the shutter hover that follows the cursor, the tracker that
// goes when the mouse leaves during a shutter tool, the contour that a deactivation drops, the
// section-line presses, and the point-selection answer.
#include "tests/views/shutter/HookViewScene.h"

#include "frames/generic/ViewModes.h"
#include "platform/window/InputFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shuttertest {
namespace {

// Calls the view's hooks directly and reads the outcome from the scene's fakes: the tracker's live
// count and last rectangle, the section-line answers and the call journal. The shutter tests first
// build a shutter with one live tracker, then move the cursor or change the tool, and only then
// call the hook. Tests that loop over a table reuse one view, so state left by a row has to be
// reset or overwritten before the next.
class ViewHooks : public HookViewScene {
protected:
    // A rectangle shutter over view pixels (60, 60) to (140, 140) whose drag the user gave up:
    // the tracker made for it stays with the view.
    void MakeShutterWithTracker()
    {
        // The tracker's answer to the next drag. The shutter lies one pixel inside it on each
        // side: 59 to 141 becomes 60 to 140, the edges the hover test reads back.
        tracker.dragged = RECT{59, 59, 141, 141};
        view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{59, 59});
        // The second press is a drag that does not finish, and the shutter of the first press
        // stays. The flag is still false when the helper returns.
        tracker.finished = false;
        view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{59, 59});
        ASSERT_TRUE(view->HasManualShutter());
        ASSERT_EQ(tracker.live, 0) << "the drag's tracker ends with the drag";
        // The rectangle tool chosen again: a tracker over the shutter.
        view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
        ASSERT_EQ(tracker.live, 1);
    }
    void CursorAt(POINT client)
    {
        // SetCursorPos takes screen coordinates, while the tests give points in the view's client
        // area.
        const POINT screen = ScreenOf(client);
        ::SetCursorPos(screen.x, screen.y);
    }
};

TEST_F(ViewHooks, TheShutterHoverGivesTheTrackerTheShutterInsideAndDropsItOutside)
{
    MakeShutterWithTracker();
    CursorAt(POINT{100, 100});
    view->UpdateShutterHover();
    EXPECT_EQ(tracker.setRect.left, 60);
    EXPECT_EQ(tracker.setRect.bottom, 140);
    EXPECT_EQ(tracker.live, 1);
    CursorAt(POINT{20, 20});
    view->UpdateShutterHover();
    EXPECT_EQ(tracker.live, 0) << "outside the shutter the tracker goes";
}

TEST_F(ViewHooks, NewOrientationBitsLookAtTheShutterUnderTheCursorAgain)
{
    MakeShutterWithTracker();
    CursorAt(POINT{20, 20});
    // The code passed is the one the view already reports, so the tracker goes without any change
    // of orientation.
    view->SetOrientationBits(view->GetAlignmentCode(), false);
    EXPECT_EQ(tracker.live, 0) << "the cursor lies outside the shutter: the tracker goes";
}

TEST_F(ViewHooks, LeavingTheViewDuringAShutterToolDestroysTheTracker)
{
    const struct {
        const char* name;
        int code;
        bool destroyed;
    } cases[] = {
        {"rectangle tool", frames::VM_SHUTTER_RECTANGLE, true},
        {"ellipse tool", frames::VM_SHUTTER_ELLIPSE, true},
        {"shutter hover", frames::VM_SHUTTER_HI, true},
        {"pan", frames::VM_MOVE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearManualShutter();
        // The helper's first press needs a finished drag to make the shutter, and the previous row
        // left the flag false.
        tracker.finished = true;
        SetAction(0);
        MakeShutterWithTracker();
        // Set after the helper, because the helper itself chooses the rectangle tool.
        SetAction(c.code);
        view->OnMouseLeave();
        EXPECT_EQ(tracker.live, c.destroyed ? 0 : 1);
    }
}

TEST_F(ViewHooks, DeactivatingDropsTheContourOfThePolygonAndLiveWireToolsOnly)
{
    const struct {
        int code;
        bool dropped;
    } cases[] = {
        {frames::VM_ROI_POLYGON, true},      {frames::VM_ACTIVE_ROI_POLYGON, true}, {frames::VM_ROI_SNAKE, true},
        {frames::VM_ACTIVE_ROI_SNAKE, true}, {frames::VM_ROI_FREEHAND, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        view->EditedContour().AddPoint(zolib::Point2{0.5, 0.5});
        SetAction(c.code);
        view->OnDeactivate();
        EXPECT_EQ(view->EditedContour().GetSize() == 0, c.dropped);
        // The freehand row keeps its point, which would otherwise count in a row added after it.
        view->ClearEditedContour();
    }
}

TEST_F(ViewHooks, ASectionLinePressStartsADragOnlyOnAHitLineAndForTheToolsThatAllowIt)
{
    const struct {
        const char* name;
        bool highlighted;
        bool hitAtPress;
        int code;
        HRESULT result;
    } cases[] = {
        {"no tool, a line taken", false, false, 0, S_OK},
        {"rotate tool", false, false, frames::VM_ROTATE, S_OK},
        {"section-plane move tool", false, false, frames::VM_SECT_PLANE_MOVE, S_OK},
        {"measurement tool", false, false, frames::VM_MEASURE, E_FAIL},
        {"a highlight the press no longer hits", true, false, 0, E_FAIL},
        {"a highlight the press still hits", true, true, 0, S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a highlight the tool alone decides the result. With one, the hit at the press
        // does: both such rows use code 0, yet give E_FAIL and S_OK.
        viewServices->sectionLineHighlighted = c.highlighted;
        viewServices->sectionLineHitAtPress = c.hitAtPress;
        SetAction(c.code);
        EXPECT_EQ(view->OnSectionLineButtonDown(POINT{50, 50}), c.result);
    }
    // The presses above may have written to the journal, and the comparison below is with its
    // whole content.
    journal.calls.clear();
    view->OnSectionLineButtonUp(MK_LBUTTON, POINT{60, 60});
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"end section drag"}));
}

TEST_F(ViewHooks, ThePointSelectionShowsWhileTheCursorHasAKind)
{
    EXPECT_FALSE(view->ShowsPointSelection());
    view->cursor.kind = 1;
    EXPECT_TRUE(view->ShowsPointSelection());
}

}
}
