// The image view's mouse moves and mode changes: a window/level drag applies what the drag
// computed and marks the window/level, also as input through the view's routing, an object
// whose data access is restricted is not panned, zoomed or windowed, the moves of the redrawing
// drags are coalesced, and the cropping box's highlight leaves with its modes.
#include "imagedata/Graph.h"
#include "platform/window/InputRecord.h"
#include "tests/MessageQueue.h"
#include "tests/views/imageinput/ImageInputScene.h"
#include "views/base/ViewMouseHooks.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace imageinputtest;

// Shared start of the move tests: the view shows CT_small and has a graph before a test begins,
// and Drag plays a press and its moves through the view's dispatch without a window message.
class ImageViewMoves : public ImageInputScene {
protected:
    // A fatal failure in here makes GoogleTest skip the test body, so the tests use the image, the
    // view and its graph without checking them again.
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        ASSERT_TRUE(MakeInputView());
        input->ShowObject(At(image), 0, false, false);
        ASSERT_NE(input->GetGraph(true), nullptr);
    }

    // A press of the mode's tool at `from`, moves to `to` in steps of 10 pixels; whether the
    // last move was handled.
    bool Drag(int mode, POINT from, POINT to)
    {
        SetMode(mode);
        // The view compares each move with its last mouse point, so that point is set to the press
        // position before the drag starts.
        input->SetLastMousePoint(from);
        input->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, from);
        // Stays false when both points are equal, since the loop then makes no move at all.
        bool handled = false;
        POINT at = from;
        while (at.x != to.x || at.y != to.y) {
            // Each axis steps on its own and stops at its target. From (200, 200) to (260, 170)
            // the moves are (210, 190), (220, 180), (230, 170), and then x alone goes on to 260.
            // At least one axis changes per step, so no move repeats the last point.
            at.x += std::clamp<LONG>(to.x - at.x, -10, 10);
            at.y += std::clamp<LONG>(to.y - at.y, -10, 10);
            handled = input->DispatchMouseMoveWithKeys(MK_LBUTTON, at);
        }
        // The button is still down here. A test that wants the drag ended dispatches the release
        // itself.
        return handled;
    }

    ImagePtr image;
};

TEST_F(ImageViewMoves, AWindowLevelDragAppliesTheComputedPresetAndMarksTheWindowLevel)
{
    // The mark is cleared first, so finding it set at the end is the work of the drag.
    input->SetWindowLevelMark(false);
    EXPECT_TRUE(Drag(frames::VM_GRAY, POINT{200, 200}, POINT{260, 170}));
    ASSERT_EQ(Mode(), frames::VM_ACTIVE_GRAY);
    ASSERT_FALSE(input->applied.empty());
    // The last preset applied is what the drag from the anchor to the last point gives.
    ImageData::WindowLevelPreset expected;
    // The view is asked for the end point again before the release, while the frame is still in
    // the drag's mode.
    ASSERT_TRUE(input->OnWindowLevelDrag(expected, POINT{260, 170}));
    EXPECT_DOUBLE_EQ(input->applied.back().width, expected.width);
    EXPECT_DOUBLE_EQ(input->applied.back().centre, expected.centre);
    EXPECT_TRUE(input->IsWindowLevelMarked());
    input->DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{260, 170});
}

TEST_F(ImageViewMoves, AWindowLevelDragOfInjectedInputGoesThroughTheViewsRouting)
{
    ASSERT_EQ(InstallViewMouseHooks(true), S_OK);
    // Whatever fails below, the hooks, the current view and the input state do not outlive the test.
    struct Routing {
        InputView& view;
        // A failed ASSERT returns from the test body at once. This destructor still runs then, and
        // it does so before the fixture destroys the view it refers to.
        ~Routing()
        {
            // Teardown: a failed removal has no one left to report to.
            (void)InstallViewMouseHooks(false);
            view.LeaveCurrentView();
            platform::ResetInputState();
        }
    } routing{*input};
    SetMode(frames::VM_GRAY);
    input->SetWindowLevelMark(false);
    input->SetCurrentView();
    DWORD time = 1000;
    const auto deliver = [&](platform::InputKind kind, POINT client, platform::MouseButton button) {
        platform::InputRecord record;
        record.kind = kind;
        // Input records carry screen coordinates, while the tests give client points, so the point
        // is converted after it is stored.
        record.point = client;
        ::ClientToScreen(input->GetSafeHwnd(), &record.point);
        record.button = button;
        // Every record gets a later time than the one before it, starting at 1001.
        record.time = ++time;
        EXPECT_TRUE(platform::DeliverInput(record));
        // The queue is drained after each record, so the checks after a delivery also see effects
        // that arrive as posted messages.
        qvtest::DrainQueue();
    };
    // The pointer is brought to the press position before the button goes down, so the drag starts
    // from a known point.
    deliver(platform::InputKind::MouseMove, POINT{200, 200}, platform::MouseButton::None);
    deliver(platform::InputKind::ButtonDown, POINT{200, 200}, platform::MouseButton::Left);
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_GRAY);
    // One jump of 60 right and 30 up replaces the small steps of Drag. The result is still
    // compared with the drag computed from its anchor.
    deliver(platform::InputKind::MouseMove, POINT{260, 170}, platform::MouseButton::None);
    EXPECT_EQ(input->LastMousePoint().x, 260);
    ASSERT_FALSE(input->applied.empty());
    ImageData::WindowLevelPreset expected;
    ASSERT_TRUE(input->OnWindowLevelDrag(expected, POINT{260, 170}));
    EXPECT_DOUBLE_EQ(input->applied.back().width, expected.width);
    EXPECT_DOUBLE_EQ(input->applied.back().centre, expected.centre);
    EXPECT_TRUE(input->IsWindowLevelMarked());
    deliver(platform::InputKind::ButtonUp, POINT{260, 170}, platform::MouseButton::Left);
    EXPECT_EQ(Mode(), frames::VM_GRAY);
}

TEST_F(ImageViewMoves, AMoveToTheLastPointDoesNothing)
{
    // The drag is left open on purpose: the repeated move arrives in a mode where any other move
    // would adjust the window/level.
    Drag(frames::VM_GRAY, POINT{200, 200}, POINT{230, 200});
    const std::size_t applied = input->applied.size();
    EXPECT_FALSE(input->DispatchMouseMoveWithKeys(MK_LBUTTON, POINT{230, 200}));
    EXPECT_EQ(input->applied.size(), applied);
}

TEST_F(ImageViewMoves, TheProbeDragMovesTheProbeToEachPointOfTheMouse)
{
    SetMode(frames::VM_ACTIVE_PROBE);
    input->SetLastMousePoint(POINT{200, 200});
    // The probe's moves are reported as not handled although each one reaches the service, so the
    // return value does not tell whether the probe moved.
    for (const POINT to : {POINT{210, 190}, POINT{90, 300}})
        EXPECT_FALSE(input->DispatchMouseMoveWithKeys(MK_LBUTTON, to));
    ASSERT_EQ(scope.services->probeTracks.size(), 2u);
    EXPECT_EQ(scope.services->probeTracks[0].x, 210);
    EXPECT_EQ(scope.services->probeTracks[0].y, 190);
    EXPECT_EQ(scope.services->probeTracks[1].x, 90);
    EXPECT_EQ(scope.services->probeTracks[1].y, 300);
}

TEST_F(ImageViewMoves, ABusyViewAndTheAnnotationEditorTakeTheMoveFirst)
{
    struct Case {
        const char* name;
        int mode;
        bool busy;
        int annotationAnswer;
        bool editorAsked;
        bool handled;
        // True when the point of the move becomes the view's last mouse point, false when the view
        // keeps the earlier one.
        bool pointKept;
        int modeAfter;
    };
    // While busy, a pan drag leaves the last point alone but browsing still records it. An editor
    // that takes the move also leaves the point alone. Its answer 1 keeps the mode, and its answer
    // 3 in the shutter tool ends in VM_UNKNOWN.
    const Case cases[] = {
        {"busy pan drag", frames::VM_ACTIVE_MOVE, true, 0, false, false, false, frames::VM_ACTIVE_MOVE},
        {"busy browsing", frames::VM_ACTIVE_STACK, true, 0, false, false, true, frames::VM_ACTIVE_STACK},
        {"editor in a drag", frames::VM_ACTIVE_MOVE, false, 1, false, false, true, frames::VM_ACTIVE_MOVE},
        {"editor takes the move", frames::VM_MOVE, false, 1, true, true, false, frames::VM_MOVE},
        {"editor declines", frames::VM_MOVE, false, 0, true, false, true, frames::VM_MOVE},
        {"editor in a shutter tool", frames::VM_SHUTTER_RECTANGLE, false, 3, true, true, false, frames::VM_UNKNOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(c.mode);
        input->SetWaitingForData(c.busy);
        scope.services->annotationAnswer = c.annotationAnswer;
        scope.services->annotationMoves = 0;
        // The last point differs from the one moved to, so the rule that ignores a repeated point
        // cannot explain a refusal.
        input->SetLastMousePoint(POINT{50, 50});
        EXPECT_EQ(input->DispatchMouseMoveWithKeys(0, POINT{60, 55}), c.handled);
        EXPECT_EQ(scope.services->annotationMoves, c.editorAsked ? 1 : 0);
        EXPECT_EQ(input->LastMousePoint().x, c.pointKept ? 60 : 50);
        EXPECT_EQ(Mode(), c.modeAfter);
    }
    input->SetWaitingForData(false);
}

TEST_F(ImageViewMoves, ARestrictedObjectRefusesPanZoomAndWindowLevelDrags)
{
    // The study is restricted after the image was shown, so the view has to notice a change of
    // access that comes later than ShowObject.
    ASSERT_TRUE(RestrictStudyOf(image));
    ASSERT_TRUE(input->IsShownObjectRestricted());
    const double zoom = input->GetZoom();
    double panX = 0;
    double panY = 0;
    input->GetPan(panX, panY);
    for (const int mode : {frames::VM_MOVE, frames::VM_ZOOM, frames::VM_GRAY}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(Drag(mode, POINT{200, 200}, POINT{240, 140}));
        // Each refused drag is released before the next tool is tried, so no case starts inside an
        // unfinished one.
        input->DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{240, 140});
    }
    // Zooming to a rectangle does not go through a drag, so it is tried separately.
    input->ZoomToRect(RECT{100, 100, 200, 150});
    EXPECT_TRUE(input->applied.empty());
    // The count covers calls to the overridden pan and zoom setters and is never reset, so even a
    // change that was undone would show. The comparisons of the values cover changes made without
    // those setters, and they are exact because nothing may be recomputed.
    EXPECT_EQ(input->geometryChanges, 0);
    EXPECT_EQ(input->GetZoom(), zoom);
    double afterX = 0;
    double afterY = 0;
    input->GetPan(afterX, afterY);
    EXPECT_EQ(afterX, panX);
    EXPECT_EQ(afterY, panY);
}

TEST_F(ImageViewMoves, OnlyTheRedrawingDragsCoalesceTheirMoves)
{
    struct Case {
        int code;
        bool coalesces;
    };
    const Case cases[] = {
        {frames::VM_ACTIVE_MOVE, true},
        {frames::VM_ACTIVE_ROTATE, true},
        {frames::VM_ACTIVE_ZOOM, true},
        {frames::VM_ACTIVE_GRAY, true},
        {frames::VM_ACTIVE_SECT_PLANE_MOVE, true},
        {frames::VM_ACTIVE_SECTION_LINE, true},
        {frames::VM_ACTIVE_STACK, true},
        {frames::VM_ACTIVE_MOVE_CROPPING_CUBE, true},
        {frames::VM_UNKNOWN, false},
        {frames::VM_MOVE, false},
        {frames::VM_ACTIVE_ZOOM_RECT, false},
        {frames::VM_ACTIVE_GRAY_RECT, false},
        {frames::VM_ACTIVE_MAGNIFY, false},
        {frames::VM_ACTIVE_PROBE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        input->SetCurrentAction(c.code, false);
        EXPECT_EQ(CBaseView::IsMouseMoveCoalescing(), c.coalesces);
    }
    // Coalescing is asked of the class and not of one view, so the state is shared. Going back to
    // no tool keeps it from staying on for later tests.
    input->SetCurrentAction(frames::VM_UNKNOWN, false);
}

TEST_F(ImageViewMoves, TheCroppingBoxHighlightLeavesWithItsModes)
{
    PlainDrawer cube;
    input->SetCroppingCubeDrawer(&cube);
    struct Case {
        int from;
        int to;
        bool clears;
    };
    // The highlight is cleared only when both cropping box modes are left. Switching between the
    // tool and its drag keeps it, and entering the tool or changing between unrelated modes sends
    // the drawer nothing.
    const Case cases[] = {
        {frames::VM_MOVE_CROPPING_CUBE, frames::VM_UNKNOWN, true},
        {frames::VM_ACTIVE_MOVE_CROPPING_CUBE, frames::VM_MOVE, true},
        {frames::VM_MOVE_CROPPING_CUBE, frames::VM_ACTIVE_MOVE_CROPPING_CUBE, false},
        {frames::VM_ACTIVE_MOVE_CROPPING_CUBE, frames::VM_MOVE_CROPPING_CUBE, false},
        {frames::VM_UNKNOWN, frames::VM_MOVE_CROPPING_CUBE, false},
        {frames::VM_MOVE, frames::VM_UNKNOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        SetMode(c.from);
        // Cleared after the start mode is set, so only the change under test is recorded.
        cube.highlights.clear();
        input->SetCurrentAction(c.to, false);
        EXPECT_EQ(Mode(), c.to);
        if (c.clears) {
            ASSERT_EQ(cube.highlights.size(), 1u);
            // Face -1 stands for no face.
            EXPECT_EQ(cube.highlights[0], -1);
        } else {
            EXPECT_TRUE(cube.highlights.empty());
        }
    }
    input->SetCroppingCubeDrawer(nullptr);
}

}

// The image point under the press is taken in normalized coordinates before the drag and converted
// back to the view after it. It must land on the same pixel whatever the alignment, magnification,
// start zoom and drag direction.
TEST_F(ImageViewMoves, AnInjectedZoomDragKeepsTheImagePointUnderThePressOnItsPixel)
{
    ASSERT_EQ(InstallViewMouseHooks(true), S_OK);
    struct Routing {
        InputView& view;
        ~Routing()
        {
            // Teardown: a failed removal has no one left to report to.
            (void)InstallViewMouseHooks(false);
            view.LeaveCurrentView();
            platform::ResetInputState();
        }
    } routing{*input};
    DWORD time = 1000;
    const auto deliver = [&](platform::InputKind kind, POINT client, platform::MouseButton button) {
        platform::InputRecord record;
        record.kind = kind;
        record.point = client;
        ::ClientToScreen(input->GetSafeHwnd(), &record.point);
        record.button = button;
        record.time = ++time;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    };
    using Vector = ImageData::DataProperties::Vector;
    struct Case {
        const char* name;
        std::uint32_t alignment;
        double magnification;
        double startZoom;
        POINT press;
        POINT to;
    };
    const Case cases[] = {
        {"centred at zoom 1, 100 up", 0x11, 1, 1, {150, 330}, {150, 230}},
        {"left and top aligned at 2, 60 down", 0x22, 1, 2, {400, 120}, {400, 180}},
        {"right aligned, magnified 0.5, at 1.5, 80 up", 0x41, 0.5, 1.5, {90, 450}, {90, 370}},
        {"left aligned, magnified 1.6, at 1, 50 up", 0x12, 1.6, 1, {300, 200}, {300, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->SetOrientationBits(c.alignment, false);
        input->SetMagnification(c.magnification);
        // Each case sets its own zoom and a zero pan, which removes what the drag of the case
        // before left behind.
        input->SetZoomAndPan(c.startZoom, 0, 0);
        // This same graph converts the point before and after the drag, so the comparison relies
        // on the drag changing this graph and not replacing it.
        ImageData::Graph* graph = input->GetGraph(false);
        ASSERT_NE(graph, nullptr);
        SetMode(frames::VM_ZOOM);
        input->SetCurrentView();
        deliver(platform::InputKind::MouseMove, c.press, platform::MouseButton::None);
        const Vector pressed = graph->ViewToNormalized(Vector{double(c.press.x), double(c.press.y)}, false, true);
        // The start position makes the same round trip as the end position instead of using the
        // press itself, so both sides carry the same conversion effects.
        const Vector before = graph->NormalizedToView(pressed, false, true);
        deliver(platform::InputKind::ButtonDown, c.press, platform::MouseButton::Left);
        ASSERT_EQ(Mode(), frames::VM_ACTIVE_ZOOM);
        deliver(platform::InputKind::MouseMove, c.to, platform::MouseButton::None);
        deliver(platform::InputKind::ButtonUp, c.to, platform::MouseButton::Left);
        // Without a change of zoom the point would stay in place anyway and the two checks below
        // would prove nothing.
        EXPECT_NE(input->GetZoom(), c.startZoom);
        const Vector after = graph->NormalizedToView(pressed, false, true);
        // One pixel of tolerance on each axis leaves room for rounding, but not for a zoom about
        // some other point.
        EXPECT_NEAR(after.x, before.x, 1.0);
        EXPECT_NEAR(after.y, before.y, 1.0);
    }
}
