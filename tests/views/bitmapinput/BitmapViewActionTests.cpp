// The action codes of a bitmap view: setting code 0 with the mouse inside the manual shutter
// gives the shutter hover only for the thread's current view; Esc leaves the contour tools by
// their table; the press and release tables hand each code to its handler; the size change is
// announced with the view.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/views/bitmapinput/BitmapInputScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bitmapinputtest;

// Puts the mouse at a client point of the view without a message.
void PlaceCursor(POINT client)
{
    // Client points are shifted by the view's origin, so client (40, 40) becomes screen (50, 50).
    // A failed assertion here only leaves this helper; the calling test carries on.
    const POINT screen = BitmapInputScene::ScreenOf(client);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
}

// Each case puts the view under a manual shutter, places the mouse and then asks for code 0. The
// hover must win only when the view is current, the mouse is inside and no section line is hit, so
// three of the four cases break one condition each.
TEST(BitmapViewActions, CodeZeroInsideTheShutterBecomesTheHoverOnlyForTheCurrentView)
{
    struct Case {
        const char* name;
        bool current;
        bool insideShutter;
        bool sectionLine;
        int expected;
    };
    const Case cases[] = {
        {"current view, inside", true, true, false, frames::VM_SHUTTER_HI},
        {"not the current view", false, true, false, 0},
        {"current view, outside", true, false, false, 0},
        {"a section line under the mouse", true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per case starts the service counters at zero, and its destructor removes the
        // mouse hooks and gives up the current view before the next case is built.
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        ASSERT_TRUE(scene.BuildGraph());
        // The shutter corners are fractions, not pixels; GetShutterRect turns them into the client
        // rectangle that the mouse positions below are worked out from.
        scene.view.SetManualShutterFields(1, zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75});
        RECT shutter{};
        ASSERT_TRUE(scene.view.GetShutterRect(shutter, nullptr));
        scene.services.sectionLineHit = c.sectionLine;
        // The scene already selects the view in its pane, so the second case shows that being
        // selected is not enough to get the hover.
        if (c.current)
            scene.view.SetCurrentView();
        PlaceCursor(c.insideShutter ? POINT{(shutter.left + shutter.right) / 2, (shutter.top + shutter.bottom) / 2}
                                    : POINT{shutter.left - 3, shutter.top - 3});
        // Starting from another code makes the expected 0 a real change; from 0, the three
        // refusing cases would pass even if the call did nothing.
        scene.SetAction(frames::VM_MOVE);
        scene.view.SetCurrentAction(0, false);
        EXPECT_EQ(scene.Action(), c.expected);
        // The tracker count separates a real hover from a bare code change: the hover asks the
        // services for exactly one tracker, a refusal for none.
        EXPECT_EQ(scene.services.trackersMade, c.expected == frames::VM_SHUTTER_HI ? 1 : 0);
    }
}

// The table has four outcomes: polygon and snake codes lose their points but keep the tool, the
// other active codes keep both, the QA ROI tool falls back to code 0, and a code that is no
// contour tool lets the key through.
TEST(BitmapViewActions, EscapeLeavesTheContourToolsByTheirTable)
{
    struct Case {
        int code;
        bool pointsKept;
        INT_PTR result; // 0 taken, 1 passed on
        int after;      // the action code the key leaves
    };
    const Case cases[] = {
        {frames::VM_ROI_POLYGON, false, 0, frames::VM_ROI_POLYGON},
        {frames::VM_ACTIVE_ROI_POLYGON, false, 0, frames::VM_ACTIVE_ROI_POLYGON},
        {frames::VM_ROI_SNAKE, false, 0, frames::VM_ROI_SNAKE},
        {frames::VM_ACTIVE_ROI_SNAKE, false, 0, frames::VM_ACTIVE_ROI_SNAKE},
        // Only the cursor is refreshed.
        {frames::VM_ACTIVE_ROI_FREEHAND, true, 0, frames::VM_ACTIVE_ROI_FREEHAND},
        {frames::VM_ACTIVE_ROI_MANIPULATE, true, 0, frames::VM_ACTIVE_ROI_MANIPULATE},
        {frames::VM_ACTIVE_ROI_BRUSH, true, 0, frames::VM_ACTIVE_ROI_BRUSH},
        {frames::VM_ACTIVE_QUANTITATIV_MANIPULATE, true, 0, frames::VM_ACTIVE_QUANTITATIV_MANIPULATE},
        // The QA ROI tool is left.
        {frames::VM_QUANTITATIV_MANIPULATE, true, 0, 0},
        {frames::VM_MOVE, true, 1, frames::VM_MOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.SetAction(c.code);
        scene.view.EditedContour().AddPoint(zolib::Point2{0.1, 0.1});
        scene.view.EditedContour().AddPoint(zolib::Point2{0.2, 0.3});
        // The key goes straight to the notification manager, so the return value is the answer of
        // its handlers and no input record is involved.
        EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, VK_ESCAPE), c.result);
        EXPECT_EQ(scene.view.EditedContour().GetSize(), c.pointsKept ? 2 : 0);
        EXPECT_EQ(scene.Action(), c.after);
    }
}

// The polygon code is used because a plain Esc there would be taken and would empty the contour,
// so both a result of 1 and a surviving point show that the key was left alone.
TEST(BitmapViewActions, KeysWithAModifierOrOnAViewNotSelectedPassOn)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.SetAction(frames::VM_ROI_POLYGON);
    scene.view.EditedContour().AddPoint(zolib::Point2{0.1, 0.1});
    // Shift goes through the input path, not a notification, so that it counts as held when Esc
    // arrives.
    scene.Key(VK_SHIFT, true);
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, VK_ESCAPE), 1);
    // Shift has to be up again before the second half, or the modifier alone would explain the
    // result of 1.
    scene.Key(VK_SHIFT, false);
    ASSERT_TRUE(scene.pane.SelectView(-1));
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, VK_ESCAPE), 1);
    // One check at the end covers both Esc keys, since either of them could have emptied the
    // contour.
    EXPECT_EQ(scene.view.EditedContour().GetSize(), 1);
}

TEST(BitmapViewActions, EscapeInTheWandDragDropsTheRegionAndInContourSelectionDeselects)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.SetAction(frames::VM_ACTIVE_ROI_GROWING);
    scene.view.GiveWandRegion();
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, VK_ESCAPE), 0);
    EXPECT_FALSE(scene.view.HasWandRegion());
    scene.SetAction(frames::VM_ROI_MANIPULATE);
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, VK_ESCAPE), 0);
    // The count runs from the start of the scene, so 1 also shows that the Esc in the wand drag
    // cleared no selection.
    EXPECT_EQ(scene.services.selectionsCleared, 1);
}

TEST(BitmapViewActions, ThePressAndReleaseTablesHandEachCodeToItsHandler)
{
    struct Case {
        int code;
        bool press;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {frames::VM_GRAY_RECT, true, {"window/level rectangle press"}},
        {frames::VM_SHUTTER_RECTANGLE, true, {"shutter rectangle press"}},
        {frames::VM_SHUTTER_ELLIPSE, true, {"shutter ellipse press"}},
        {frames::VM_ROI_MANIPULATE, true, {"select contour press"}},
        {frames::VM_SHUTTER_HI, true, {"shutter edit press"}},
        {frames::VM_ACTIVE_MEASURE, false, {"measurement release"}},
        {frames::VM_ACTIVE_ROI_MANIPULATE, false, {"select contour release"}},
        {frames::VM_ACTIVE_MOVE, false, {"pan release"}}, // the base table's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.SetAction(c.code);
        if (c.press)
            scene.view.DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{40, 40});
        else
            scene.view.DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{40, 40});
        // The whole list is compared, so a second handler being called fails the case as well as
        // the wrong one. The measurement and pan releases also run the view's own code, which must
        // not reach another recorded handler.
        EXPECT_EQ(scene.view.calls, c.calls);
    }
}

TEST(BitmapViewActions, TheSectionLineReleaseEndsTheLineDragAndThenTheBaseDrag)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.SetAction(frames::VM_ACTIVE_SECTION_LINE);
    // No press is dispatched here, so the flag is raised by hand; otherwise the final check would
    // hold before the release had done anything.
    scene.view.SetActionInProgress(true);
    scene.view.DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{40, 40});
    EXPECT_EQ(scene.view.calls, std::vector<std::string>{"section line release"});
    // The recorded line release leaves the flag alone: only the base release clears it.
    EXPECT_FALSE(scene.view.ActionInProgress());
}

TEST(BitmapViewActions, TheSegmentationToolReleaseEndsTheToolTheDragAndTheCode)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    scene.SetAction(frames::VM_ACTIVE_ROI_CONSTRAIN);
    scene.view.SetActionInProgress(true);
    // The two coordinates differ so that a swapped or rebuilt point would be noticed.
    scene.view.DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{40, 70});
    ASSERT_EQ(scene.services.segmentationReleases.size(), 1u);
    EXPECT_EQ(scene.services.segmentationReleases[0].x, 40);
    EXPECT_EQ(scene.services.segmentationReleases[0].y, 70);
    EXPECT_FALSE(scene.view.ActionInProgress());
    EXPECT_EQ(scene.Action(), 0);
    // This code is released through the services, so none of the view's recorded handlers may run.
    EXPECT_TRUE(scene.view.calls.empty());
}

TEST(BitmapViewActions, ASizeChangeGivesTheGraphTheClientAndIsAnnouncedWithTheView)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    ASSERT_TRUE(scene.BuildGraph());
    // The recorder is created after the scene, which keeps the size changes of the scene's own
    // setup out of its list.
    framestest::NotificationRecorder<NotificationCode::ViewSizeChanged> sizes;
    ASSERT_TRUE(scene.view.SetWindowPos(nullptr, 0, 0, 240, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    ASSERT_FALSE(sizes.received.empty());
    // The view is cast to its base class before it becomes a number, because a base part can have
    // another address than the whole object and the announcement carries the base pointer.
    EXPECT_EQ(sizes.received.back().first, reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&scene.view)));
    const ImageData::DataProperties::Rect rect = scene.view.GetGraph(false)->GetViewRect();
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(rect.bottom - rect.top, 160);
}

}

namespace {

// The contour survives the step from a tool to its own active code, but not the end of a freehand
// stroke or a change to another tool. A change between codes that are no contour tools leaves it
// alone.
TEST(BitmapViewActions, LeavingAContourToolDropsTheContourItDrew)
{
    struct Case {
        int from;
        int to;
        bool pointsKept;
    };
    const Case cases[] = {
        {frames::VM_ROI_POLYGON, frames::VM_ACTIVE_ROI_POLYGON, true}, // the click of the same tool
        {frames::VM_ACTIVE_ROI_POLYGON, frames::VM_MOVE, false},          {frames::VM_ACTIVE_ROI_SNAKE, 0, false},
        {frames::VM_ACTIVE_ROI_FREEHAND, frames::VM_ROI_FREEHAND, false}, // the stroke ends
        {frames::VM_ROI_FREEHAND, frames::VM_ACTIVE_ROI_FREEHAND, true},  {frames::VM_MOVE, frames::VM_ZOOM, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        scene.SetAction(c.from);
        scene.view.EditedContour().AddPoint(zolib::Point2{0.1, 0.1});
        // The starting code was written straight to the frame; the change under test goes through
        // the view, which is where the contour is dropped.
        scene.view.SetCurrentAction(c.to, false);
        EXPECT_EQ(scene.Action(), c.to);
        EXPECT_EQ(scene.view.EditedContour().GetSize(), c.pointsKept ? 1 : 0);
    }
}

TEST(BitmapViewActions, LeavingTheMeasurementDragRedrawsTheViewsMeasurementsAndAnnouncesIt)
{
    BitmapInputScene scene;
    ASSERT_TRUE(scene.Ready());
    framestest::NotificationRecorder<NotificationCode::MeasuredValuesChanged> announced;
    scene.SetAction(frames::VM_MEASURE);
    scene.view.SetCurrentAction(frames::VM_ACTIVE_MEASURE, false);
    EXPECT_EQ(scene.services.measurementRedraws, 0);
    scene.view.SetCurrentAction(frames::VM_MEASURE, false);
    EXPECT_EQ(scene.services.measurementRedraws, 1);
    // The recorder has listened since before the drag began, so a single entry means that entering
    // the drag announced nothing.
    EXPECT_EQ(announced.received.size(), 1u);
}

TEST(BitmapViewActions, LeavingContourSelectionDeselectsTheContour)
{
    struct Case {
        int from;
        int to;
        int cleared;
    };
    const Case cases[] = {
        {frames::VM_ROI_MANIPULATE, frames::VM_MOVE, 1},
        {frames::VM_ACTIVE_ROI_MANIPULATE, frames::VM_ROI_MANIPULATE, 1}, // the handle drag ended
        {frames::VM_ROI_MANIPULATE, frames::VM_ACTIVE_ROI_MANIPULATE, 0},
        {frames::VM_MOVE, frames::VM_ZOOM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        // Only the notification is sent, with the old code first and the new one second; the
        // frame's own code is not set to either, so the outcome rests on the two values handed
        // over.
        NotificationManagerHolder::Get().Send(NotificationCode::MouseActionChanged, static_cast<UINT_PTR>(c.from),
                                              static_cast<UINT_PTR>(c.to));
        EXPECT_EQ(scene.services.selectionsCleared, c.cleared);
    }
}

TEST(BitmapViewActions, TheWindowLevelRectangleDragTheMagnifierAndContourSelectionShowTheirPackCursors)
{
    struct Case {
        int code;
        int cursor;
    };
    const Case cases[] = {
        {frames::VM_ACTIVE_GRAY_RECT, 231},
        {frames::VM_MAGNIFY, 835},
        // Contour selection while the contour handle editor works on no view of its own.
        {frames::VM_ROI_MANIPULATE, 10115},
        {frames::VM_ACTIVE_ROI_MANIPULATE, 10115},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BitmapInputScene scene;
        ASSERT_TRUE(scene.Ready());
        const HCURSOR expected = cursortest::PackCursor(c.cursor);
        // A missing cursor must stop the case here, since a null handle could otherwise match a
        // null current cursor.
        ASSERT_NE(expected, nullptr);
        ::SetCursor(cursortest::ArrowCursor());
        // The arrow set just before wipes out the previous case's cursor. The last two cases
        // expect the same one, 10115, so without it the second could pass with no update at all.
        scene.SetAction(c.code);
        scene.view.UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), expected);
    }
}

}
