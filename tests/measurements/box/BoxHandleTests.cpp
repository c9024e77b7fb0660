// Making and dragging a box on the image view of CT_small as the manager does: a press and release
// at one point, the handle under the mouse, every handle dragged on every orientation of the view
// (the box follows the mouse on the screen whichever way the image is turned or flipped), leaving
// the view cancelling the drag, and the manager's steps replaying a drag.
#include "measurements/objects/MeasurementStepCodes.h"
#include "tests/measurements/box/BoxScene.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <limits>

namespace boxhandletests {

using boxtest::BoxScene;
using boxtest::Corners;

class BoxHandles : public BoxScene {};

TEST_F(BoxHandles, APressAndReleaseAtOnePointGiveCoincidingCornersAndCornerANearThem)
{
    const auto box = MakeBox({250, 240}, {250, 240});
    ASSERT_EQ(box->GetGroupCount(), 1);
    ASSERT_EQ(box->GetGroup(0)->GetPointCount(), 2);
    EXPECT_EQ(box->GetGroup(0)->GetPoint(0), box->GetGroup(0)->GetPoint(1));
    EXPECT_EQ(box->GetGroupImage(0), image);
    EXPECT_EQ(ScreenCorners(*box), (Corners{250, 240, 250, 240}));
    const struct {
        POINT at;
        std::int32_t code;
    } rows[] = {{{250, 240}, 4}, {{253, 237}, 4}, {{246, 240}, 4}, {{255, 240}, -1}, {{250, 246}, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.at.x << "," << row.at.y);
        EXPECT_EQ(box->HitTestPoint(row.at, view, 0), row.code);
    }
    // The press and the release each computed the values.
    EXPECT_EQ(box->valueUpdates, 2);
    // A box has two corners: a further release adds none.
    std::int32_t flags = 0;
    EXPECT_EQ(box->AddPointAtScreen({300, 300}, view, flags), -1);
    EXPECT_EQ(box->GetGroup(0)->GetPointCount(), 2);
}

TEST_F(BoxHandles, EdgesThenCornersWithinFivePixelsThenTheInsideAreHit)
{
    // Drawn from the bottom right to the top left: A = (300, 300), B = (200, 220).
    const auto box = MakeBox({300, 300}, {200, 220});
    EXPECT_EQ(ScreenCorners(*box), (Corners{300, 300, 200, 220}));
    const struct {
        POINT at;
        std::int32_t code;
    } rows[] = {
        {{300, 260}, 0},
        {{304, 260}, 0},
        {{306, 260}, -1},
        {{250, 300}, 1},
        {{250, 295}, 1},
        {{200, 260}, 2},
        {{250, 220}, 3},
        {{250, 215}, 3},
        // Corners within 5 (not on it) win over the edges through them.
        {{300, 300}, 4},
        {{303, 303}, 4},
        {{304, 304}, -1},
        {{200, 300}, 5},
        {{200, 220}, 6},
        {{300, 220}, 7},
        {{297, 223}, 7},
        // Inside, more than five pixels from every edge; outside.
        {{250, 260}, 8},
        {{206, 226}, 8},
        {{294, 294}, 8},
        {{250, 320}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.at.x << "," << row.at.y);
        EXPECT_EQ(box->HitTestPoint(row.at, view, 0), row.code);
    }
}

TEST_F(BoxHandles, ExactlyFivePixelsAwayAnEdgeIsStillHitButACornerNoLonger)
{
    // A = (300, 300), B = (200, 220); every point lies exactly 5 pixels from what it probes.
    const auto box = MakeBox({300, 300}, {200, 220});
    const struct {
        const char* what;
        POINT at;
        std::int32_t code;
    } rows[] = {
        // Beyond corner A, on the diagonal away from the box: 5 from A (3-4-5), near no edge.
        {"beyond corner A", {303, 304}, -1},
        {"beyond corner B", {196, 217}, -1},
        // 5 from corner A but 3 from the edge y = A.y: the edge, as the corner needs less than 5.
        {"beside corner A, near its edge", {296, 303}, 1},
        {"5 outside the edge x = A.x", {305, 260}, 0},
        {"5 outside the edge y = A.y", {250, 305}, 1},
        {"5 outside the edge x = B.x", {195, 260}, 2},
        {"5 inside the edge y = B.y", {250, 225}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(box->HitTestPoint(row.at, view, 0), row.code);
    }
}

TEST_F(BoxHandles, InTheMiddleOfANarrowBoxTheFirstEdgeInHandleOrderIsTaken)
{
    // Six pixels across: the middle is 3 from both edges of that direction, which are both near.
    const struct {
        const char* what;
        POINT a;
        POINT b;
        POINT middle;
        std::int32_t code;
    } rows[] = {
        {"six wide", {200, 220}, {206, 300}, {203, 260}, 0},
        {"six wide, drawn from the right", {206, 220}, {200, 300}, {203, 260}, 0},
        {"six high", {200, 220}, {300, 226}, {250, 223}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const auto box = MakeBox(row.a, row.b);
        EXPECT_EQ(box->HitTestPoint(row.middle, view, 0), row.code);
    }
}

TEST_F(BoxHandles, GrabbingCornerFiveOfAReversedBoxAndDraggingRightAndDownMovesAYAndBX)
{
    const auto box = MakeBox({300, 300}, {200, 220});
    const zolib::Point3 storedA = box->GetGroup(0)->GetPoint(0);
    const zolib::Point3 storedB = box->GetGroup(0)->GetPoint(1);
    // Corner (B.x, A.y) is the box's bottom-left corner on the screen.
    std::int32_t flags = Grab(*box, {200, 300});
    EXPECT_EQ(box->GetHotPoint(), 5);
    EXPECT_EQ(flags, measurements::kHitHandle);
    ASSERT_TRUE(box->Drag({210, 306}, view, flags));
    ASSERT_TRUE(box->Drag({220, 312}, view, flags));
    EXPECT_EQ(ScreenCorners(*box), (Corners{300, 312, 220, 220}));
    // In the image: CT_small's rows run towards -y and its columns towards -x of the patient.
    const zolib::Point3 movedA = box->GetGroup(0)->GetPoint(0);
    const zolib::Point3 movedB = box->GetGroup(0)->GetPoint(1);
    EXPECT_NEAR(movedA.x, storedA.x, 1e-9);
    EXPECT_NEAR(movedA.y - storedA.y, 0.6 * editingtest::kPatientStepOfTenth, 1e-9);
    EXPECT_NEAR(movedB.x - storedB.x, 1.0 * editingtest::kPatientStepOfTenth, 1e-9);
    EXPECT_NEAR(movedB.y, storedB.y, 1e-9);
    // Letting go ends the move with the store step and the values once more.
    const int updates = box->valueUpdates;
    std::int32_t out = -1;
    box->GetHitFlags(out, view, flags);
    EXPECT_EQ(out, measurements::kHitAnnotationLabel);
    EXPECT_EQ(box->valueUpdates, updates + 1);
}

TEST_F(BoxHandles, EveryHandleFollowsTheMouseOnTheScreenWhicheverWayTheViewTurnsTheImage)
{
    // A reversed box, A = (300, 300), B = (200, 220), each handle grabbed and dragged by (+10, +6).
    const struct {
        POINT grab;
        std::int32_t code;
        Corners moved;
    } handles[] = {
        {{300, 260}, 0, {310, 300, 200, 220}}, {{250, 300}, 1, {300, 306, 200, 220}},
        {{200, 260}, 2, {300, 300, 210, 220}}, {{250, 220}, 3, {300, 300, 200, 226}},
        {{300, 300}, 4, {310, 306, 200, 220}}, {{200, 300}, 5, {300, 306, 210, 220}},
        {{200, 220}, 6, {300, 300, 210, 226}}, {{300, 220}, 7, {310, 300, 200, 226}},
        {{250, 260}, 8, {310, 306, 210, 226}},
    };
    for (int code = 0; code < 8; ++code) {
        view->SetOrientationCode(code);
        for (const auto& handle : handles) {
            SCOPED_TRACE(testing::Message() << "orientation " << code << " handle " << handle.code);
            const auto box = MakeBox({300, 300}, {200, 220});
            std::int32_t flags = Grab(*box, handle.grab);
            ASSERT_EQ(box->GetHotPoint(), handle.code);
            ASSERT_TRUE(box->Drag({handle.grab.x + 10, handle.grab.y + 6}, view, flags));
            EXPECT_EQ(ScreenCorners(*box), handle.moved);
        }
    }
}

TEST_F(BoxHandles, DraggingTheInsideOutOfTheViewPutsTheBoxBackAndComingBackMovesItFromTheGrab)
{
    for (const int code : {0, 2}) {
        SCOPED_TRACE(code);
        view->SetOrientationCode(code);
        const auto box = MakeBox({200, 220}, {300, 300});
        std::int32_t flags = Grab(*box, {250, 260});
        ASSERT_EQ(box->GetHotPoint(), 8);
        ASSERT_TRUE(box->Drag({280, 270}, view, flags));
        EXPECT_EQ(ScreenCorners(*box), (Corners{230, 230, 330, 310}));
        // The client area is 512 x 512: x = 512 and y = -1 lie outside it.
        for (const POINT outside : {POINT{512, 270}, POINT{260, -1}}) {
            EXPECT_TRUE(box->Drag(outside, view, flags));
            EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 300, 300}));
        }
        ASSERT_TRUE(box->Drag({254, 257}, view, flags));
        EXPECT_EQ(ScreenCorners(*box), (Corners{204, 217, 304, 297}));
    }
}

TEST_F(BoxHandles, AGrabOnAViewWithoutImageCoordinatesForgetsWhereTheLastGrabBegan)
{
    const auto box = MakeBox({200, 220}, {300, 300});
    Grab(*box, {250, 260});
    ASSERT_NE(box->GetDragStart(), zolib::Point2(0, 0));
    // Not a bitmap view: the press has no image point, and the drag starts where its anchor is.
    viewstest::BaseViewStandIn plain;
    box->HitTestChanged({250, 260}, &plain, measurements::kHitHandle);
    EXPECT_EQ(box->GetDragStart(), zolib::Point2(box->GetDragAnchor().x, box->GetDragAnchor().y));
    EXPECT_EQ(box->GetDragStart(), zolib::Point2(0, 0));
}

TEST_F(BoxHandles, WithoutAGrabbedHandleOrOnAViewShowingNoImageTheBoxStays)
{
    const auto box = MakeBox({200, 220}, {300, 300});
    std::int32_t flags = Grab(*box, {250, 260});
    std::int32_t nothing = measurements::kHitNothing;
    box->Drag({280, 270}, view, nothing);
    EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 300, 300}));
    view->Show(nullptr, 0);
    box->MarkLoaded();
    EXPECT_FALSE(box->Drag({280, 270}, view, flags));
    view->Show(image, 0);
    EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 300, 300}));
}

TEST_F(BoxHandles, TheCreationStepReplaysTheDragAtTheCursorAndTheSectionStepOnlyRecomputes)
{
    const auto box = MakeBox({200, 220}, {300, 300});
    std::int32_t flags = Grab(*box, {300, 300});
    ASSERT_EQ(box->GetHotPoint(), 6);
    measurementtest::CreationDriver(*box, view).PlaceCursor({310, 290});
    int updates = box->valueUpdates;
    std::int32_t code = -1;
    box->OnCreationStep(view, flags, code);
    EXPECT_EQ(code, measurements::kStepTaken);
    EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 310, 290}));
    EXPECT_EQ(box->valueUpdates, updates + 1);
    updates = box->valueUpdates;
    box->OnSectionStep(view, flags, code);
    EXPECT_EQ(code, measurements::kStepTaken);
    EXPECT_EQ(box->valueUpdates, updates + 1);
    EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 310, 290}));
    // Nothing grabbed, or a box still being made: the edit ends.
    for (const std::int32_t other : {measurements::kHitNothing, measurements::kHitCreating, measurements::kHitLabel}) {
        SCOPED_TRACE(other);
        box->OnCreationStep(view, other, code);
        EXPECT_EQ(code, measurements::kStepEditEnds);
        box->OnSectionStep(view, other, code);
        EXPECT_EQ(code, measurements::kStepEditEnds);
    }
    EXPECT_EQ(ScreenCorners(*box), (Corners{200, 220, 310, 290}));
}

TEST_F(BoxHandles, AHotHandleSetsTheHandleFlagAndSnapshotsBothCorners)
{
    const auto box = MakeBox({200, 220}, {300, 300});
    std::int32_t flags = measurements::kHitCreating;
    box->SetHotPoint(-1, flags, 0);
    EXPECT_EQ(flags, measurements::kHitCreating);
    for (std::int32_t handle = 0; handle <= 8; ++handle) {
        flags = 0;
        box->SetHotPoint(handle, flags, 0);
        EXPECT_EQ(flags, measurements::kHitHandle);
        EXPECT_EQ(box->GetHotPoint(), handle);
        EXPECT_EQ(box->GetSnapshot().size(), 2u);
    }
    std::int32_t pointIndex = -1;
    std::int32_t groupIndex = -1;
    EXPECT_TRUE(box->GetLabelPoint(pointIndex, groupIndex));
    EXPECT_EQ(pointIndex, 1);
    EXPECT_EQ(groupIndex, 0);
}

TEST_F(BoxHandles, CornersThatAreNoNumbersFormNoBoxThatCouldBeHitOrMoved)
{
    const auto box = MakeBox({200, 220}, {300, 300});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const zolib::Point3 cornerA = box->GetGroup(0)->GetPoint(0);
    for (const zolib::Point3 corner : {zolib::Point3{nan, 0, 0}, zolib::Point3{0, inf, 0}}) {
        box->GetGroup(0)->SetPoint(1, corner);
        for (const POINT at : {POINT{200, 220}, POINT{250, 260}, POINT{300, 300}})
            EXPECT_EQ(box->HitTestPoint(at, view, 0), -1);
        RECT corners{};
        EXPECT_FALSE(box->GetScreenRectangle(view, 0, corners, 0));
        std::int32_t flags = measurements::kHitHandle;
        box->SetHotPoint(8, flags, 0);
        EXPECT_FALSE(box->Drag({280, 270}, view, flags));
        EXPECT_EQ(box->GetGroup(0)->GetPoint(0), cornerA);
    }
}

}
