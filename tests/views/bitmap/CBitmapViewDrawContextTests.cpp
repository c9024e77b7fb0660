// What the bitmap view's drawing routines record under "drawContext" once the process-wide
// draw-context switch is on. The switch stays on for the rest of the process, so these tests form
// a suite of their own (each suite runs in a process of its own).
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/bitmap/BitmapViewStandIn.h"

#include "frames/generic/DrawContextSwitch.h"

#include <gtest/gtest.h>

namespace {

using bitmapviewtest::BitmapViewScene;
using gditest::MemorySurface;

// Shows a 40 x 20 image in a 200 x 100 view with recording on. Fit mode centres it at one view
// pixel per image pixel, so it covers x from (200 - 40) / 2 = 80 to 120 and y from (100 - 20) / 2
// = 40 to 60. The coordinates expected of the shutter and the contour follow from that rectangle.
class BitmapViewDrawContext : public BitmapViewScene {
protected:
    void SetUp() override
    {
        BitmapViewScene::SetUp();
        frames::EnableDrawContext();
        ASSERT_TRUE(frames::IsDrawContextEnabled());
        MakeView(200, 100, 40, 20);
        // Computing the output places the frame in the view. The drawing routines are called
        // without a paint before them, so the placement has to be settled here.
        ComputedGraph();
    }
    // Runs one drawing routine on a fresh surface; answers the view's "drawContext".
    template <class Draw>
    const Json::Value& DrawAndRead(Draw draw)
    {
        // Declared before the CDC so that the surface outlives it.
        MemorySurface surface(200, 100, RGB(255, 255, 255));
        CDC dc;
        dc.Attach(surface.Dc());
        draw(&dc);
        // A CDC deletes the device context it still holds when it ends, and this one comes from
        // the surface, so it is detached first.
        dc.Detach();
        // The answer is a reference, not a copy, so a test reads it before it draws again.
        return view->GetViewJson()["drawContext"];
    }
};

TEST_F(BitmapViewDrawContext, TheShutterRecordsItsTypeRectangleAndColour)
{
    // The corners are fractions of the image and are given in reverse, yet the record comes out
    // ordered: left is 80 + 0.25 * 40 = 90, right 80 + 0.75 * 40 = 110, top 40 + 0.25 * 20 = 45
    // and bottom 40 + 0.75 * 20 = 55.
    view->SetManualShutterFields(1, {0.75, 0.75}, {0.25, 0.25});
    const Json::Value& rectangle =
        DrawAndRead([&](CDC* dc) { view->DrawShutter(dc, nullptr, nullptr); })["manualShutter"];
    EXPECT_EQ(rectangle["type"].asString(), "RECTANGLE");
    EXPECT_EQ(rectangle["left"].asInt(), 90);
    EXPECT_EQ(rectangle["right"].asInt(), 110);
    EXPECT_EQ(rectangle["top"].asInt(), 45);
    EXPECT_EQ(rectangle["bottom"].asInt(), 55);
    EXPECT_TRUE(rectangle["color"].isUInt());
    EXPECT_EQ(rectangle["color"].asUInt(), 0u);

    view->SetManualShutterFields(2, {0.25, 0.25}, {0.75, 0.75});
    EXPECT_EQ(
        DrawAndRead([&](CDC* dc) { view->DrawShutter(dc, nullptr, nullptr); })["manualShutter"]["type"].asString(),
        "ELLIPSE");

    // Another type records the grown image rectangle.
    view->SetManualShutterFields(3, {0.25, 0.25}, {0.75, 0.75});
    const Json::Value& other = DrawAndRead([&](CDC* dc) { view->DrawShutter(dc, nullptr, nullptr); })["manualShutter"];
    EXPECT_EQ(other["type"].asString(), "NONE");
    // The corners play no part here: the image rectangle 80, 40, 120, 60 grows by one pixel on
    // each side, and the colour is the view's background instead of 0.
    EXPECT_EQ(other["left"].asInt(), 79);
    EXPECT_EQ(other["right"].asInt(), 121);
    EXPECT_EQ(other["top"].asInt(), 39);
    EXPECT_EQ(other["bottom"].asInt(), 61);
    EXPECT_EQ(other["color"].asUInt(), view->GetBackgroundColor());
}

TEST_F(BitmapViewDrawContext, TheCursorRecordsItsCentreRectangleColourAndCurrentPoint)
{
    view->cursor = CBitmapView::PointSelectionCursor{1, POINT{50, 40}, 0};
    view->selectedPoint = zolib::Point3{1.5, -2.25, 30};
    const Json::Value& cursor =
        DrawAndRead([&](CDC* dc) { view->DrawPointSelectionCursor(dc); })["pointSelectionCursor"];
    EXPECT_EQ(cursor["x"].asInt(), 50);
    EXPECT_EQ(cursor["y"].asInt(), 40);
    // The recorded rectangle is the whole 200 x 100 client area, not a box around the centre.
    EXPECT_EQ(cursor["left"].asInt(), 0);
    EXPECT_EQ(cursor["right"].asInt(), 200);
    EXPECT_EQ(cursor["top"].asInt(), 0);
    EXPECT_EQ(cursor["bottom"].asInt(), 100);
    EXPECT_EQ(cursor["color"].asUInt(), 0x3366FFu);
    // The current point comes from GetSelectedPoint and keeps its fraction and sign, unlike the
    // centre, which is in whole view pixels.
    EXPECT_TRUE(cursor["currentPoint"]["x"].isDouble());
    EXPECT_DOUBLE_EQ(cursor["currentPoint"]["x"].asDouble(), 1.5);
    EXPECT_DOUBLE_EQ(cursor["currentPoint"]["y"].asDouble(), -2.25);
    EXPECT_DOUBLE_EQ(cursor["currentPoint"]["z"].asDouble(), 30);
}

TEST_F(BitmapViewDrawContext, TheEditedContourRecordsItsPointsAndAnEmptyOneRecordsNothing)
{
    view->actionCode = 24;
    view->EditedContour().AddPoint(zolib::Point2{0, 0});
    view->EditedContour().AddPoint(zolib::Point2{0.5, 0.5});
    // The live-wire path is recorded apart from the contour, as "snakePoints", but mapped the same
    // way: (1, 1) is the image's far corner, 80 + 40 = 120 and 40 + 20 = 60.
    view->LiveWirePath().AddPoint(zolib::Point2{1, 1});
    const Json::Value& contour = DrawAndRead([&](CDC* dc) { view->DrawEditedContour(dc); })["editedContour"];
    EXPECT_EQ(contour["width"].asInt(), 1);
    EXPECT_EQ(contour["color"].asUInt(), 0x80FF80u);
    EXPECT_TRUE(contour["beginEllipse"].isBool());
    EXPECT_TRUE(contour["beginEllipse"].asBool());
    ASSERT_EQ(contour["points"].size(), 2u);
    EXPECT_EQ(contour["points"][0]["x"].asInt(), 80);
    EXPECT_EQ(contour["points"][0]["y"].asInt(), 40);
    EXPECT_EQ(contour["points"][1]["x"].asInt(), 100);
    EXPECT_EQ(contour["points"][1]["y"].asInt(), 50);
    ASSERT_EQ(contour["snakePoints"].size(), 1u);
    EXPECT_EQ(contour["snakePoints"][0]["x"].asInt(), 120);
    EXPECT_EQ(contour["snakePoints"][0]["y"].asInt(), 60);

    // No paint runs between the two draws, so drawing the empty contour must itself leave no trace
    // of the points recorded above.
    view->EditedContour().Clear();
    const Json::Value& after = DrawAndRead([&](CDC* dc) { view->DrawEditedContour(dc); });
    EXPECT_FALSE(after.isMember("editedContour"));
}

}

namespace {

TEST_F(BitmapViewDrawContext, APaintRecordsTheBitmapViewsMembersBesideItsOwn)
{
    view->cursor = CBitmapView::PointSelectionCursor{1, POINT{30, 20}, 0};
    view->actionCode = 22;
    view->EditedContour().AddPoint(zolib::Point2{0, 0});
    view->EditedContour().AddPoint(zolib::Point2{1, 0});
    // UpdateWindow paints at once, but only if part of the window is invalid, so the record can be
    // read straight after the pair of calls.
    view->Invalidate(FALSE);
    ::UpdateWindow(view->m_hWnd);
    ASSERT_GT(view->bitmapDraws, 0);
    const Json::Value& context = view->GetViewJson()["drawContext"];
    // This member stands for the part the paint records itself, beside what the cursor and contour
    // routines add.
    EXPECT_TRUE(context.isMember("numberOfDraws"));
    EXPECT_EQ(context["pointSelectionCursor"]["x"].asInt(), 30);
    EXPECT_EQ(context["pointSelectionCursor"]["y"].asInt(), 20);
    EXPECT_TRUE(context["editedContour"]["beginEllipse"].asBool());
    ASSERT_EQ(context["editedContour"]["points"].size(), 2u);
    EXPECT_EQ(context["editedContour"]["points"][1]["x"].asInt(), 120);

    // The next paint starts the record again: what is no longer drawn is no longer there.
    view->cursor = CBitmapView::PointSelectionCursor{};
    view->EditedContour().Clear();
    view->Invalidate(FALSE);
    ::UpdateWindow(view->m_hWnd);
    const Json::Value& next = view->GetViewJson()["drawContext"];
    EXPECT_TRUE(next.isMember("numberOfDraws"));
    EXPECT_FALSE(next.isMember("pointSelectionCursor"));
    EXPECT_FALSE(next.isMember("editedContour"));
}

}
