// The segmentation tool's constraint box on an image view of CT_small fitted to 512 x 512 (four
// view pixels per image pixel, so a normalised coordinate n lies at view pixel 512 n): dragging
// its handles, on a turned view too, and which views it answers in.
#include "tests/measurements/segmentation/SegmentationScene.h"

#include "platform/mfc/core/CRectTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace segmentationboxtests {

using segmentationtest::SegmentationScene;
using segmentationtest::SegmentationView;

// The box's four bounds, printed when a comparison fails.
struct Bounds {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds)
{
    return out << "(" << bounds.x0 << ", " << bounds.y0 << ") - (" << bounds.x1 << ", " << bounds.y1 << ")";
}

bool operator==(const Bounds& a, const Bounds& b)
{
    constexpr double tolerance = 1e-9;
    return std::abs(a.x0 - b.x0) < tolerance && std::abs(a.y0 - b.y0) < tolerance &&
           std::abs(a.x1 - b.x1) < tolerance && std::abs(a.y1 - b.y1) < tolerance;
}

Bounds BoundsOf(const zolib::Rectangle& box)
{
    return Bounds{box.GetMin().x, box.GetMin().y, box.GetMax().x, box.GetMax().y};
}

// The box the drags start from: view pixels (128, 192) to (320, 384).
const zolib::Rectangle kBox(0.25, 0.375, 0.625, 0.75);
constexpr RECT kBoxOnView{128, 192, 320, 384};

// The centre of a handle of the box drawn with handles outside, as the class library's tracker
// places them; the box's inside for 8.
POINT HandleCentre(const RECT& box, int handle)
{
    if (handle == CRectTracker::hitMiddle)
        return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    CRectTracker tracker(&box, CRectTracker::hatchedBorder | CRectTracker::resizeOutside);
    CRect square;
    tracker.GetHandleRect(handle, &square);
    return square.CenterPoint();
}

class SegmentationBox : public SegmentationScene {
protected:
    void SetUp() override
    {
        SegmentationScene::SetUp();
        if (HasFatalFailure())
            return;
        view = ShowInView(ctSmall);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(AttachTo(view));
        tool->SetConstraintBox(kBox);
        ASSERT_TRUE(tool->ActivateExclusively());
        Paint(*view);
    }

    // A press on the handle of the box as the view shows it, a move by (dx, dy) view pixels and
    // the release; the box then.
    Bounds Drag(int handle, LONG dx, LONG dy)
    {
        tool->SetConstraintBox(kBox);
        Paint(*view);
        const POINT press = HandleCentre(kBoxOnView, handle);
        EXPECT_EQ(tool->HitTestBox(press), handle);
        tool->OnButtonDown(press);
        const POINT to{press.x + dx, press.y + dy};
        tool->OnMouseMove(to);
        tool->OnButtonUp(to);
        zolib::Rectangle box;
        EXPECT_TRUE(tool->GetConstraintBox(box));
        return BoundsOf(box);
    }

    SegmentationView* view = nullptr;
};

TEST_F(SegmentationBox, HandlesMoveTheirEdgesWithinTheImageAndKeepTheMinimumExtent)
{
    struct Case {
        const char* name;
        int handle;
        LONG dx, dy;
        Bounds expected;
    };
    const Case cases[] = {
        {"moved within", CRectTracker::hitMiddle, 64, -64, {0.375, 0.25, 0.75, 0.625}},
        {"moved against the left border keeps its size", CRectTracker::hitMiddle, -256, 0, {0, 0.375, 0.375, 0.75}},
        {"moved against the right and lower borders keeps its size",
         CRectTracker::hitMiddle,
         256,
         256,
         {0.625, 0.625, 1, 1}},
        {"right edge stops at the border", CRectTracker::hitRight, 256, 0, {0.25, 0.375, 1, 0.75}},
        {"right edge stops short of the left one", CRectTracker::hitRight, -256, 0, {0.25, 0.375, 0.3, 0.75}},
        {"top-left corner stops at the borders", CRectTracker::hitTopLeft, -256, -256, {0, 0, 0.625, 0.75}},
        {"top-left corner stops short of the far edges", CRectTracker::hitTopLeft, 256, 256, {0.575, 0.7, 0.625, 0.75}},
        {"bottom edge alone", CRectTracker::hitBottom, 100, 64, {0.25, 0.375, 0.625, 0.875}},
        {"bottom-right corner", CRectTracker::hitBottomRight, 64, -128, {0.25, 0.375, 0.75, 0.5}},
        {"left edge alone", CRectTracker::hitLeft, -64, 30, {0.125, 0.375, 0.625, 0.75}},
        {"top edge stops short of the bottom one", CRectTracker::hitTop, 0, 300, {0.25, 0.7, 0.625, 0.75}},
    };
    for (const Case& drag : cases) {
        SCOPED_TRACE(drag.name);
        EXPECT_EQ(Drag(drag.handle, drag.dx, drag.dy), drag.expected);
    }
}

TEST_F(SegmentationBox, OnAViewTurnedByAQuarterTurnTheRightHandleMovesTheRowBound)
{
    // A quarter turn clockwise shows image point (x, y) at view pixel (512 (1 - y), 512 x): the
    // box's rows run across the view, its first row on the right.
    view->SetOrientationCode(2);
    Paint(*view);
    const RECT turned{128, 128, 320, 320};
    const POINT press = HandleCentre(turned, CRectTracker::hitRight);
    // The handle on the view's right is the one of the box's first row, the left handle of the
    // box's corners as mapped.
    ASSERT_EQ(tool->HitTestBox(press), CRectTracker::hitLeft);
    tool->OnButtonDown(press);
    tool->OnMouseMove(POINT{press.x + 64, press.y + 10});
    tool->OnButtonUp(POINT{press.x + 64, press.y + 10});
    zolib::Rectangle box;
    ASSERT_TRUE(tool->GetConstraintBox(box));
    // The columns stay; the first row follows the handle out by an eighth of the image.
    EXPECT_EQ(BoundsOf(box), (Bounds{0.25, 0.25, 0.625, 0.75}));
}

TEST_F(SegmentationBox, CancellingADragPutsTheBoxBackAndAReleaseEndsIt)
{
    const POINT press = HandleCentre(kBoxOnView, CRectTracker::hitMiddle);
    tool->OnButtonDown(press);
    tool->OnMouseMove(POINT{press.x + 64, press.y});
    handler->CancelActiveDrags();
    zolib::Rectangle box;
    ASSERT_TRUE(tool->GetConstraintBox(box));
    EXPECT_EQ(BoundsOf(box), BoundsOf(kBox));
    // No drag runs any more: moves change nothing.
    tool->OnMouseMove(POINT{press.x + 128, press.y});
    ASSERT_TRUE(tool->GetConstraintBox(box));
    EXPECT_EQ(BoundsOf(box), BoundsOf(kBox));

    tool->OnButtonDown(press);
    tool->OnButtonUp(press);
    tool->OnMouseMove(POINT{press.x + 64, press.y});
    ASSERT_TRUE(tool->GetConstraintBox(box));
    EXPECT_EQ(BoundsOf(box), BoundsOf(kBox));
}

TEST_F(SegmentationBox, NoHitAndNoCursorInAViewOfAnotherSeries)
{
    // With the mouse over the box's inside, the CT view hits it and shows a cursor.
    const POINT inside = HandleCentre(kBoxOnView, CRectTracker::hitMiddle);
    POINT screen = inside;
    ::ClientToScreen(view->GetSafeHwnd(), &screen);
    ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    ASSERT_EQ(tool->HitTestBox(inside), CRectTracker::hitMiddle);
    EXPECT_NE(tool->GetCursor(), nullptr);
    EXPECT_EQ(tool->HitTestBox(POINT{20, 20}), CRectTracker::hitNothing);

    // The MR view lies where the CT view lies, under the same mouse.
    SegmentationView* mrView = ShowInView(mrSmall);
    ASSERT_NE(mrView, nullptr);
    handler->SetViewForAllTools(mrView);
    EXPECT_EQ(tool->HitTestBox(inside), CRectTracker::hitNothing);
    EXPECT_EQ(tool->GetCursor(), nullptr);
}

TEST_F(SegmentationBox, RemovingTheBoxEndsTheBoxActionAndAnotherBoxEndsAnyAction)
{
    struct Case {
        const char* name;
        int actionBefore;
        zolib::Rectangle box;
        bool boxAfter;
        int actionAfter;
    };
    const Case cases[] = {
        {"removed during the box action", 96, zolib::Rectangle(), false, 0},
        {"removed during its drag", 97, zolib::Rectangle(), false, 0},
        {"removed during measuring", 20, zolib::Rectangle(), false, 20},
        {"set during measuring", 20, kBox, true, 0},
    };
    for (const Case& set : cases) {
        SCOPED_TRACE(set.name);
        SetAction(set.actionBefore);
        tool->SetConstraintBox(set.box);
        zolib::Rectangle box;
        EXPECT_EQ(tool->GetConstraintBox(box), set.boxAfter);
        EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), set.actionAfter);
    }
}

}
