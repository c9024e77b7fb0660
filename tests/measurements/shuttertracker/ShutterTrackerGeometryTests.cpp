// The shutter tracker's geometry: which handles a rectangle has room for, the handle size, the
// rectangle with everything drawn around it, the handle squares and what a point hits, the
// minimum size a drag keeps, the shape the view's tool or shutter gives, and the cursors.
#include "frames/generic/ViewModes.h"
#include "measurements/objects/CShutterRectTracker.h"
#include "platform/mfc/core/TrackerCursors.h"
#include "tests/measurements/shuttertracker/ShutterTrackerScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace shuttertrackertest {
namespace {

// A plain value copy of a RECT. RECT has no operator== of its own, so results are turned into a
// Box for EXPECT_EQ to compare.
struct Box {
    LONG left, top, right, bottom;
    // The defaulted comparison goes through the four edges in order, so an inverted box differs
    // from its normalised form: {10, 10, 5, 30} is not {5, 10, 10, 30}.
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this operator through Box's namespace and prints the edges when a comparison
// fails. Without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "(" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << ")";
}

// Copies the edges as they stand, without normalising, so a test can see whether the tracker
// returned an inverted rectangle.
Box BoxOf(const RECT& rect)
{
    return Box{rect.left, rect.top, rect.right, rect.bottom};
}

RECT RectOf(const Box& box)
{
    return RECT{box.left, box.top, box.right, box.bottom};
}

// Builds a tracker without a view, so its shape is noShape and the results depend on the
// rectangle, style and handle size alone.
std::unique_ptr<CShutterRectTracker> Tracker(const Box& box, UINT style, int handleSize)
{
    auto tracker = std::make_unique<CShutterRectTracker>(RectOf(box), style, nullptr);
    // Assigned after construction so that the expected numbers don't hang on the shared handle
    // size. The minimum size was set by the constructor and does not follow this change.
    tracker->m_nHandleSize = handleSize;
    return tracker;
}

// Bit n of the mask stands for handle n: 0 to 3 are the corners, 4 top, 5 right, 6 bottom, 7 left.
// A width of 10 leaves 10 - 3 * 4 = -2 pixels, less than 5, so bits 4 and 6 drop out and 0xFF
// becomes 0xAF. The height decides bits 5 and 7 in the same way.
TEST(ShutterTrackerGeometry, TheSidesMiddleHandlesNeedFiveFreePixelsBesideThreeHandles)
{
    struct Case {
        const char* name;
        Box rect;
        UINT mask;
    };
    const Case cases[] = {
        {"10 wide, 40 high: no top or bottom middle", {0, 0, 10, 40}, 0xAF},
        {"40 wide, 10 high: no left or right middle", {0, 0, 40, 10}, 0x5F},
        {"17 square: 17 - 12 = 5 leaves room", {0, 0, 17, 17}, 0xFF},
        {"16 square: corners only", {0, 0, 16, 16}, 0x0F},
        {"inverted 10 wide counts its width", {40, 40, 30, 0}, 0xAF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tracker(c.rect, CShutterRectTracker::resizeInside, 4)->GetHandleMask(), c.mask);
    }
}

// The limit is the smaller side divided by two, rounded down, and it can only lower the set size
// of 4: a side of 7 gives 3, a side of 8 gives 4. Outside handles escape it because they take no
// room from the rectangle. A side of 1 gives 0, so callers must cope with a size of zero.
TEST(ShutterTrackerGeometry, HandlesInsideShrinkToHalfTheSmallerSide)
{
    struct Case {
        const char* name;
        Box rect;
        UINT style;
        int size;
    };
    const Case cases[] = {
        {"6 x 20 inside", {0, 0, 6, 20}, CShutterRectTracker::resizeInside, 3},
        {"6 x 20 outside keeps its size", {0, 0, 6, 20}, CShutterRectTracker::resizeOutside, 4},
        {"8 x 20 has room for two", {0, 0, 8, 20}, CShutterRectTracker::resizeInside, 4},
        {"7 x 20 halves downwards", {0, 0, 7, 20}, CShutterRectTracker::resizeInside, 3},
        {"inverted 6 x 20", {20, 20, 14, 0}, CShutterRectTracker::resizeInside, 3},
        {"20 x 1 without handles", {0, 0, 20, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tracker(c.rect, c.style, 4)->GetHandleSize(), c.size);
    }
    // The smaller side of 2 gives 1, whereas the tracker's own 100 x 100 would have kept the 4.
    const RECT small{0, 0, 2, 30};
    EXPECT_EQ(Tracker({0, 0, 100, 100}, 0, 4)->GetHandleSize(&small), 1) << "the rectangle given, not the tracker's";
}

// A line adds 1 pixel on every side, and a hatched border or outside handles add the handle size
// less 1, here 3. Dotted line with outside handles therefore grows 20 to 20 - 1 - 3 = 16. The
// result is normalised even when the tracker's rectangle is inverted.
TEST(ShutterTrackerGeometry, TheTrueRectangleHoldsTheLineTheBorderAndTheOutsideHandles)
{
    struct Case {
        const char* name;
        Box rect;
        UINT style;
        Box expected;
    };
    const Case cases[] = {
        {"nothing drawn", {20, 20, 120, 80}, 0, {20, 20, 120, 80}},
        {"solid line", {20, 20, 120, 80}, CShutterRectTracker::solidLine, {19, 19, 121, 81}},
        {"hatched border", {20, 20, 120, 80}, CShutterRectTracker::hatchedBorder, {17, 17, 123, 83}},
        {"dotted line and outside handles",
         {20, 20, 120, 80},
         CShutterRectTracker::dottedLine | CShutterRectTracker::resizeOutside,
         {16, 16, 124, 84}},
        {"inside handles", {20, 20, 120, 80}, CShutterRectTracker::resizeInside, {20, 20, 120, 80}},
        {"inverted with a line", {120, 80, 20, 20}, CShutterRectTracker::solidLine, {19, 19, 121, 81}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxOf(Tracker(c.rect, c.style, 4)->GetTrueRect()), c.expected);
    }
}

// Handles are laid out along the inner edge of the grown box, not of the shutter itself. A middle
// handle starts at half of what the side leaves free: in the 102 wide box that is 19 + (102 - 4) /
// 2 = 68. Border and outside handles together grow the box by 3 once, not by 6, as they share the
// same band.
TEST(ShutterTrackerGeometry, EachHandleSquareIsWhereItsPointHitsIt)
{
    // The square's right and bottom are exclusive, as usual for a RECT: {19, 19, 23, 23} covers
    // pixels 19 to 22.
    struct Case {
        int handle;
        Box square;
        POINT inside;
    };
    struct Layout {
        const char* name;
        UINT style;
        Case handles[8];
    };
    // The rectangle (20, 20, 120, 80) with handle size 4. With a line the box grows by 1 to
    // (19, 19, 121, 81), 102 x 62; outside handles grow it by 3 more to (17, 17, 123, 83), 106 x 66.
    const Layout layouts[] = {
        {"solid line, handles inside",
         CShutterRectTracker::solidLine | CShutterRectTracker::resizeInside,
         {{0, {19, 19, 23, 23}, {20, 20}},
          {1, {117, 19, 121, 23}, {120, 20}},
          {2, {117, 77, 121, 81}, {120, 80}},
          {3, {19, 77, 23, 81}, {20, 80}},
          {4, {68, 19, 72, 23}, {70, 21}},
          {5, {117, 48, 121, 52}, {119, 50}},
          {6, {68, 77, 72, 81}, {71, 78}},
          {7, {19, 48, 23, 52}, {21, 51}}}},
        {"hatched border, handles outside",
         CShutterRectTracker::hatchedBorder | CShutterRectTracker::resizeOutside,
         {{0, {17, 17, 21, 21}, {18, 18}},
          {1, {119, 17, 123, 21}, {122, 20}},
          {2, {119, 79, 123, 83}, {120, 80}},
          {3, {17, 79, 21, 83}, {17, 82}},
          {4, {68, 17, 72, 21}, {69, 18}},
          {5, {119, 48, 123, 52}, {121, 49}},
          {6, {68, 79, 72, 83}, {70, 82}},
          {7, {17, 48, 21, 52}, {18, 50}}}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const auto tracker = Tracker({20, 20, 120, 80}, layout.style, 4);
        for (const Case& c : layout.handles) {
            SCOPED_TRACE(c.handle);
            EXPECT_EQ(BoxOf(tracker->GetHandleRect(c.handle)), c.square);
            EXPECT_EQ(tracker->HitTestHandles(c.inside), c.handle);
        }
        EXPECT_EQ(tracker->HitTestHandles(POINT{70, 50}), CShutterRectTracker::hitMiddle) << "the middle";
        EXPECT_EQ(BoxOf(tracker->GetHandleRect(8)), (Box{0, 0, 0, 0})) << "the move area has no square";
    }
}

// Points are tested against the grown box, whose right and bottom edges are exclusive: with a line
// the box ends at 121, so x 120 would still hit and x 121 does not. A handle that the mask hides
// takes no hits, and its place falls through to the move area.
TEST(ShutterTrackerGeometry, APointOffTheHandlesHitsTheMoveAreaInsideOrOnAHatchedBorder)
{
    struct Case {
        const char* name;
        Box rect;
        UINT style;
        POINT point;
        // 0 to 7 for a handle, 8 for the move area, -1 for a miss.
        int hit;
    };
    const Case cases[] = {
        {"on the line between handles", {20, 20, 120, 80}, CShutterRectTracker::solidLine, {40, 19}, 8},
        {"just outside the line", {20, 20, 120, 80}, CShutterRectTracker::solidLine, {121, 50}, -1},
        {"on the hatched border between handles",
         {20, 20, 120, 80},
         CShutterRectTracker::hatchedBorder | CShutterRectTracker::resizeOutside,
         {40, 18},
         8},
        {"outside the hatched border", {20, 20, 120, 80}, CShutterRectTracker::hatchedBorder, {16, 50}, -1},
        {"where a hidden top middle would be",
         {20, 20, 30, 80},
         CShutterRectTracker::solidLine | CShutterRectTracker::resizeInside,
         {25, 20},
         8},
        {"far away", {20, 20, 120, 80}, CShutterRectTracker::solidLine, {5, 5}, -1},
        {"inside an inverted rectangle", {120, 80, 20, 20}, CShutterRectTracker::resizeInside, {60, 40}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tracker(c.rect, c.style, 4)->HitTestHandles(c.point), c.hit);
    }
}

// The rectangle passed in already has its dragged edge moved. That edge alone is pushed out to the
// minimum, and the opposite edge is the anchor. With inversion allowed, the side it lies on
// decides the direction: anchor 10 and edge 8 give 10 - 5 = 5, but an edge exactly on the anchor
// counts as uncrossed and gives 15.
TEST(ShutterTrackerGeometry, ADraggedEdgeStaysTheMinimumFromItsOppositeEdge)
{
    struct Case {
        const char* name;
        // The handle selects the edges that may change: a corner adjusts both its edges, a side's
        // middle adjusts one, and 8 adjusts none.
        int handle;
        bool allowInvert;
        Box in;
        Box out;
    };
    const Case cases[] = {
        {"right edge too close", 2, false, {10, 10, 12, 30}, {10, 10, 15, 30}},
        {"right edge across, no inversion: back on its side", 2, false, {10, 10, 8, 30}, {10, 10, 15, 30}},
        {"right edge across with inversion: stays across", 2, true, {10, 10, 8, 30}, {10, 10, 5, 30}},
        {"right edge on the left edge: its own side", 2, true, {10, 10, 10, 30}, {10, 10, 15, 30}},
        {"top-left corner, both edges", 0, false, {28, 27, 30, 30}, {25, 25, 30, 30}},
        {"left edge across with inversion", 7, true, {20, 10, 17, 30}, {22, 10, 17, 30}},
        {"top handle leaves the width alone", 4, false, {10, 28, 12, 30}, {10, 25, 12, 30}},
        {"right handle leaves the height alone", 5, true, {10, 10, 40, 12}, {10, 10, 40, 12}},
        {"the move area keeps any size", 8, false, {10, 10, 12, 12}, {10, 10, 12, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tracker = Tracker({0, 0, 100, 100}, CShutterRectTracker::solidLine, 4);
        // Replaces the constructor's minimum of 8, so that the expected edges lie 5 from their
        // anchors.
        tracker->m_sizeMin = CSize(5, 5);
        tracker->m_bAllowInvert = c.allowInvert ? TRUE : FALSE;
        RECT rect = RectOf(c.in);
        // Works in place on the caller's rectangle. The tracker's own 100 x 100 box plays no part
        // in the expected values.
        tracker->AdjustRect(c.handle, &rect);
        EXPECT_EQ(BoxOf(rect), c.out);
    }
}

// Pins the constructor's defaults, which the other tests override where they need different
// values.
TEST(ShutterTrackerGeometry, ANewTrackerTakesTheSharedHandleSizeTwiceAsItsMinimum)
{
    const CShutterRectTracker tracker(RECT{1, 2, 30, 40}, CShutterRectTracker::dottedLine, nullptr);
    // The system profile gives no border width: the default of 4.
    EXPECT_EQ(tracker.m_nHandleSize, 4);
    EXPECT_EQ(tracker.m_sizeMin.cx, 8);
    EXPECT_EQ(tracker.m_sizeMin.cy, 8);
    EXPECT_EQ(BoxOf(tracker.m_rectInitial), (Box{1, 2, 30, 40}));
    EXPECT_EQ(tracker.m_nShape, CShutterRectTracker::noShape) << "without a view";
    EXPECT_FALSE(tracker.m_bAllowInvert);
}

using ShutterTrackerOfView = ShutterTrackerScene;

// The rectangle tool wins over an ellipse shutter, and an existing rectangle shutter wins over the
// ellipse tool. The two tools are thus not handled alike, and a change to the order of these
// checks shows up in the mixed cases.
TEST_F(ShutterTrackerOfView, TheShapeFollowsTheShutterToolElseTheViewsManualShutter)
{
    struct Case {
        const char* name;
        int action;
        int manualShutter;
        int shape;
    };
    const Case cases[] = {
        {"rectangle tool", frames::VM_SHUTTER_RECTANGLE, 0, 1},
        {"rectangle tool dragging", frames::VM_ACTIVE_SHUTTER_RECTANGLE, 2, 1},
        {"ellipse tool", frames::VM_SHUTTER_ELLIPSE, 0, 2},
        {"ellipse tool dragging", frames::VM_ACTIVE_SHUTTER_ELLIPSE, 0, 2},
        {"ellipse tool over a rectangle shutter", frames::VM_SHUTTER_ELLIPSE, 1, 1},
        {"no tool, rectangle shutter", 0, 1, 1},
        {"no tool, ellipse shutter", 0, 2, 2},
        {"no tool, no shutter", 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetCurrentAction(c.action, false);
        if (c.manualShutter == 0)
            view->ClearManualShutter();
        else
            view->SetManualShutter(c.manualShutter, zolib::Point2{0.2, 0.2}, zolib::Point2{0.8, 0.8});
        // Makes sure that setting or clearing the shutter has not changed the action, since the
        // tracker's shape depends on both.
        ASSERT_EQ(view->GetActionCode(0, POINT{0, 0}), c.action);
        // The shape is read from a tracker made after the view's state is set up, so every case
        // needs a new one.
        EXPECT_EQ(CShutterRectTracker(RECT{10, 10, 50, 50}, CShutterRectTracker::solidLine, view).m_nShape, c.shape);
    }
    // Leaves the view with neither tool nor shutter before the fixture takes it down.
    view->SetCurrentAction(0, false);
    view->ClearManualShutter();
}

TEST_F(ShutterTrackerOfView, TheCursorIsTheTrackerCursorOfTheHandleUnderIt)
{
    CShutterRectTracker tracker(RECT{100, 100, 300, 250},
                                CShutterRectTracker::hatchedBorder | CShutterRectTracker::resizeOutside, view);
    // The border's width follows from this size: 10 - 1 = 9 pixels, which takes the left edge from
    // 100 to 91.
    tracker.m_nHandleSize = 10;
    // With handles outside the box is (91, 91, 309, 259), 218 x 168, handles of 10.
    struct Case {
        const char* name;
        POINT at;
        int cursor; // the tracker cursor index, -1 for none
    };
    const Case cases[] = {
        {"top-left", {93, 93}, 0},
        {"top-right", {305, 95}, 1},
        {"bottom-right", {305, 255}, 2},
        {"bottom-left", {95, 255}, 3},
        {"top", {200, 95}, 4},
        {"right", {305, 175}, 5},
        {"bottom", {200, 255}, 6},
        {"left", {95, 175}, 7},
        // The border between handles and the inside share the four-way move cursor: this case
        // shows the border hits no handle and moves the rectangle.
        {"inside", {200, 175}, 8},
        {"border between handles", {150, 95}, 9},
        {"outside", {50, 50}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetCursor(nullptr);
        // SetHandleCursor receives no point, so the mouse has to be in place before the call. The
        // cursor was set to null first, so the miss case also proves that a miss leaves it
        // untouched.
        PlaceCursor(c.at);
        EXPECT_EQ(tracker.SetHandleCursor(view, HTCLIENT), c.cursor >= 0);
        // Compares cursor handles, which relies on LoadTrackerCursor giving the same handle for
        // the same index on repeated calls.
        EXPECT_EQ(::GetCursor(), c.cursor >= 0 ? LoadTrackerCursor(c.cursor) : nullptr);
    }
    PlaceCursor(POINT{200, 175});
    // The mouse is over the move area, which hit in the loop above, so the refusal can come from
    // the hit-test code alone: 2 is not HTCLIENT.
    EXPECT_FALSE(tracker.SetHandleCursor(view, 2)) << "only over the client area";
}

}
}
