// How the density area draws on the phantom's view (two client pixels per image pixel): the closed
// outline through its vertices for each highlight flag, twice as wide while highlighted, with the
// shadow pass in a print cell; the open path while it is drawn; a pending move applied before the
// outline is drawn; nothing for an outline that gives no region; and pixel probes on the window of
// the view and of a print cell (the outline's colour, its doubled width, the black shadow beside
// it), kept as PNGs beside the test program.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/densityareaview/AreaViewScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace density_area_draw_tests {

using densityareaviewtest::AreaUnderTest;
using densityareaviewtest::AreaViewScene;
using densityareaviewtest::ClientOfPixel;
using densityareaviewtest::kLShape;
using densityareaviewtest::kLShapeClient;

constexpr COLORREF kGrey = RGB(96, 96, 96);
constexpr COLORREF kBlack = RGB(0, 0, 0);

std::vector<POINT> PointsOf(const Json::Value& polyline)
{
    std::vector<POINT> points;
    for (const Json::Value& point : polyline["points"])
        points.push_back(POINT{point["x"].asInt(), point["y"].asInt()});
    return points;
}

bool SamePoints(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].x != b[k].x || a[k].y != b[k].y)
            return false;
    return true;
}

std::string Describe(const std::vector<POINT>& points)
{
    std::string text;
    for (const POINT& point : points)
        text += "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") ";
    return text;
}

class AreaDrawing : public AreaViewScene {
protected:
    using Drawing = densityareaviewtest::OutlineDrawing;

    // The polylines the area drew in its colour for the view (the scene's view unless given).
    Drawing Draw(CMeasurementDensityArea& area, std::int32_t flags, CBaseView* on = nullptr)
    {
        return densityareaviewtest::DrawOutlines(area, on != nullptr ? on : view, flags);
    }

    // The window's pixel at a client point of the view (the view and a print cell both lie at the
    // host's top-left corner).
    COLORREF PixelAt(LONG x, LONG y)
    {
        const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        COLORREF read = 0;
        EXPECT_TRUE(display && display->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, read));
        return read;
    }

    // How many pixels of the column x from top to bottom (exclusive) have the colour.
    int CountInColumn(LONG x, LONG top, LONG bottom, COLORREF colour)
    {
        int found = 0;
        for (LONG y = top; y < bottom; ++y)
            found += PixelAt(x, y) == colour ? 1 : 0;
        return found;
    }
    int CountInRow(LONG y, LONG left, LONG right, COLORREF colour)
    {
        int found = 0;
        for (LONG x = left; x < right; ++x)
            found += PixelAt(x, y) == colour ? 1 : 0;
        return found;
    }

    // The area drawn on a grey window of the view or cell with the draw flags.
    void DrawOnWindow(CMeasurementDensityArea& area, CBaseView* on, std::int32_t flags)
    {
        CClientDC dc(on);
        dc.FillSolidRect(0, 0, kCellSize, kCellSize, kGrey);
        EXPECT_EQ(area.Draw(dc, on, flags), S_OK);
    }

    void SaveScreenshot(const char* name)
    {
        const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
        ASSERT_TRUE(display);
        std::string error;
        EXPECT_TRUE(display->SaveWindowScreenshot(host.window.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }

    // Only the outline is drawn: every value switch off leaves the value label without a text.
    static void HideValues(CMeasurement& area)
    {
        for (std::int32_t value = 0; value < 6; ++value)
            area.SetValueShown(value, false);
    }
};

TEST_F(AreaDrawing, TheClosedOutlineRunsThroughEveryVertexAndEachHighlightDoublesItsWidth)
{
    const auto area = MakeArea(kLShape);
    const struct {
        const char* name;
        std::int32_t flags;
        int width;
    } rows[] = {
        {"plain", 0, 1},
        {"the whole area dragged, not highlighted", measurements::kHitHandle, 1},
        {"hot", LineDrawing::kDrawHot, 2},
        {"active", LineDrawing::kDrawActive, 2},
        {"highlight 0x10000", 0x10000, 2},
        {"highlight 0x20000", 0x20000, 2},
        {"hot and active", LineDrawing::kDrawHot | LineDrawing::kDrawActive, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Drawing drawing = Draw(*area, row.flags);
        EXPECT_EQ(drawing.result, S_OK);
        ASSERT_EQ(drawing.outlines.size(), 1u);
        const Json::Value& outline = drawing.outlines[0];
        EXPECT_TRUE(SamePoints(PointsOf(outline), kLShapeClient)) << Describe(PointsOf(outline));
        EXPECT_EQ(outline["width"].asInt(), row.width);
        EXPECT_EQ(outline["style"].asString(), "Solid");
        EXPECT_EQ(outline["mode"].asString(), "Object");
    }
}

TEST_F(AreaDrawing, APrintCellDrawsTheOutlineWithItsShadowPassAndOtherViewsWithout)
{
    const auto area = MakeArea(kLShape);
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    const Drawing onCell = Draw(*area, LineDrawing::kDrawActive, cell);
    EXPECT_EQ(onCell.result, S_OK);
    ASSERT_EQ(onCell.outlines.size(), 1u);
    EXPECT_EQ(onCell.outlines[0]["mode"].asString(), "Object,Shadow");
    EXPECT_EQ(onCell.outlines[0]["width"].asInt(), 2);
    EXPECT_TRUE(SamePoints(PointsOf(onCell.outlines[0]), kLShapeClient));
    const Drawing onView = Draw(*area, LineDrawing::kDrawActive);
    ASSERT_EQ(onView.outlines.size(), 1u);
    EXPECT_EQ(onView.outlines[0]["mode"].asString(), "Object");
}

TEST_F(AreaDrawing, WhileDrawingTheOpenPathIsShownAndOtherwiseNothing)
{
    // Three points of a path that is not closed yet.
    const std::vector<zolib::Point2> path{{20.5, 30.5}, {70.5, 30.5}, {70.5, 80.5}};
    const auto area = MakeArea(path);
    const std::vector<POINT> client{ClientOfPixel(20.5, 30.5), ClientOfPixel(70.5, 30.5), ClientOfPixel(70.5, 80.5)};
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    const struct {
        const char* name;
        CBaseView* on;
        std::int32_t flags;
        const char* mode; // null: nothing drawn
    } rows[] = {
        {"drawing on the view", view, measurements::kHitCreating, "Object"},
        {"drawing on a print cell", cell, measurements::kHitCreating, "Object,Shadow"},
        {"drawing, hot", view, measurements::kHitCreating | LineDrawing::kDrawHot, "Object"},
        {"not drawing", view, 0, nullptr},
        {"moving", view, measurements::kHitHandle, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Json::Value shapes = ellipsetest::RecordShapes([&](CDC& dc) { area->DrawExtra(dc, row.on, row.flags); });
        if (row.mode == nullptr) {
            EXPECT_EQ(shapes.size(), 0u);
            continue;
        }
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]["type"].asString(), "POLYLINE");
        EXPECT_TRUE(SamePoints(PointsOf(shapes[0]), client)) << Describe(PointsOf(shapes[0]));
        EXPECT_EQ(shapes[0]["mode"].asString(), row.mode);
        // The path keeps the plain width and the colour the area has on any view.
        EXPECT_EQ(shapes[0]["width"].asInt(), 1);
        EXPECT_EQ(shapes[0]["style"].asString(), "Solid");
        EXPECT_EQ(static_cast<COLORREF>(shapes[0]["color"].asUInt()), area->GetSettings().GetColorForView(nullptr));
    }
}

TEST_F(AreaDrawing, AnOutlineThatGivesNoRegionDrawsNothing)
{
    const double far = 1e8; // pixels: a window coordinate still reaches it, no mask would
    const struct {
        const char* name;
        std::size_t vertex;
        zolib::Point2 pixel;
    } rows[] = {
        {"a vertex that is no number", 3, {std::numeric_limits<double>::quiet_NaN(), 89.5}},
        {"the first vertex no number", 0, {60.5, std::numeric_limits<double>::quiet_NaN()}},
        {"an infinite vertex", 2, {std::numeric_limits<double>::infinity(), 89.5}},
        {"a vertex 10^8 pixels to the right", 2, {far, 89.5}},
        {"a vertex 10^8 pixels above", 4, {89.5, -far}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<zolib::Point2> outline = kLShape;
        outline[row.vertex] = row.pixel;
        const auto area = MakeArea(outline);
        const Drawing drawing = Draw(*area, LineDrawing::kDrawHot);
        EXPECT_EQ(drawing.result, E_FAIL);
        EXPECT_TRUE(drawing.outlines.empty());
    }
    // Without any point there is nothing to draw either.
    utility::intrusive_ptr<AreaUnderTest> empty(new AreaUnderTest());
    EXPECT_EQ(Draw(*empty, 0).result, E_FAIL);
}

TEST_F(AreaDrawing, AnAreaOnAnotherImageIsNotDrawnOnTheView)
{
    const auto area = MakeArea(kLShape);
    // The view shows CT_small, which the area does not lie on.
    ASSERT_TRUE(ctSmall);
    lineView->Show(ctSmall, 0);
    const Drawing drawing = Draw(*area, 0);
    EXPECT_EQ(drawing.result, E_FAIL);
    EXPECT_TRUE(drawing.outlines.empty());
}

TEST_F(AreaDrawing, APendingMoveIsAppliedBeforeTheOutlineIsDrawn)
{
    const auto area = MakeArea(kLShape);
    // Grabbed inside the region at pixel (70, 70) and dragged 3.7 pixels to the right: the area
    // moves by three whole pixels, six client pixels, when it is next drawn.
    const POINT grab = ClientOfPixel(70.5, 70.5);
    std::int32_t flags = densityareaviewtest::Grab(*area, view, grab);
    ASSERT_TRUE(area->Drag(ClientOfPixel(70.5 + 3.7, 70.5), view, flags));
    EXPECT_TRUE(area->IsMoved());
    const Drawing drawing = Draw(*area, LineDrawing::kDrawActive | flags);
    ASSERT_EQ(drawing.outlines.size(), 1u);
    std::vector<POINT> moved = kLShapeClient;
    for (POINT& point : moved)
        point.x += 6;
    EXPECT_TRUE(SamePoints(PointsOf(drawing.outlines[0]), moved)) << Describe(PointsOf(drawing.outlines[0]));
    EXPECT_FALSE(area->IsMoved());
}

TEST_F(AreaDrawing, TheCreationStepOfAMoveReplaysTheDragAtTheCursorAndTheMoveGoesOnFromThere)
{
    const auto area = MakeArea(kLShape);
    const POINT grab = ClientOfPixel(70.5, 70.5);
    std::int32_t flags = densityareaviewtest::Grab(*area, view, grab);
    // The view steps to another image while the cursor rests at client (136, 149), pixel
    // (68, 74.5): the drag is replayed there and the values are computed for the outline where it
    // lies, so that the move goes on from the cursor with the outline as it is.
    measurementtest::CreationDriver(*area, view).PlaceCursor(POINT{136, 149});
    std::int32_t code = -1;
    area->OnCreationStep(view, flags, code);
    EXPECT_EQ(code, measurements::kStepTaken);
    EXPECT_TRUE(area->IsMoved());
    EXPECT_DOUBLE_EQ(area->GetDragPosition().x, 68.0);
    EXPECT_DOUBLE_EQ(area->GetDragPosition().y, 74.5);
    EXPECT_EQ(area->GetDragPolygon().GetSize(), static_cast<int>(kLShape.size()));
    Drawing drawing = Draw(*area, LineDrawing::kDrawActive | flags);
    ASSERT_EQ(drawing.outlines.size(), 1u);
    EXPECT_TRUE(SamePoints(PointsOf(drawing.outlines[0]), kLShapeClient)) << Describe(PointsOf(drawing.outlines[0]));

    // 3.7 pixels right of the cursor: three whole pixels, six client pixels.
    ASSERT_TRUE(area->Drag(ClientOfPixel(68 + 3.7, 74.5), view, flags));
    drawing = Draw(*area, LineDrawing::kDrawActive | flags);
    ASSERT_EQ(drawing.outlines.size(), 1u);
    std::vector<POINT> moved = kLShapeClient;
    for (POINT& point : moved)
        point.x += 6;
    EXPECT_TRUE(SamePoints(PointsOf(drawing.outlines[0]), moved)) << Describe(PointsOf(drawing.outlines[0]));
}

TEST_F(AreaDrawing, AMoveOnTheViewOfTheImageItsOwnReplacedKeepsTheAreaOnItsOwnImage)
{
    // The phantom is replaced by CT_small, of another series, which the area lies on; the view still
    // shows the phantom, and with it the area.
    phantom->LinkReplacement(ctSmall);
    const struct {
        const char* name;
        // Where the mouse goes from the press, in client pixels; off the view the move is undone.
        POINT by;
        LONG dx;
    } rows[] = {
        {"moved to the right", {16, 0}, 16},
        {"moved and put back by leaving the view", {-1000, 0}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Group 0 holds CT_small with an outline where the view shows pixels (40, 40) to (49, 49).
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        ImagePlaneGeometry shownGeometry;
        ASSERT_TRUE(phantom->CopyPlaneGeometry(shownGeometry) && shownGeometry.IsValid());
        auto group = std::make_unique<CMeasurementPointGroup>(0);
        for (const zolib::Point2& pixel : densityareaviewtest::SquareOutline(40, 40, 10))
            ASSERT_GT(group->AttachToImage(shownGeometry.ImageToPatient(pixel / densityareaviewtest::kPhantomSide),
                                           ctSmall, 0, *area),
                      0);
        area->AddGroup(std::move(group));
        ASSERT_EQ(area->GetVisiblePoints(view, 0), 1);
        const Drawing before = Draw(*area, 0);
        ASSERT_EQ(before.outlines.size(), 1u);
        const std::vector<POINT> shown = PointsOf(before.outlines[0]);
        ASSERT_EQ(shown.size(), 5u);
        const POINT grab{(shown[0].x + shown[2].x) / 2, (shown[0].y + shown[2].y) / 2};
        std::int32_t flags = densityareaviewtest::Grab(*area, view, grab);
        ASSERT_TRUE(area->Drag(POINT{grab.x + 16, grab.y}, view, flags));
        Draw(*area, flags);
        if (row.dx == 0)
            area->Drag(POINT{grab.x + row.by.x, grab.y + row.by.y}, view, flags);

        const CMeasurementPointGroup& kept = *area->GetGroup(0);
        EXPECT_TRUE(kept.HoldsImage(ctSmall.get()));
        EXPECT_EQ(kept.GetFrame(), 0);
        const Drawing after = Draw(*area, flags);
        ASSERT_EQ(after.outlines.size(), 1u);
        std::vector<POINT> moved = shown;
        for (POINT& point : moved)
            point.x += row.dx;
        EXPECT_TRUE(SamePoints(PointsOf(after.outlines[0]), moved)) << Describe(PointsOf(after.outlines[0]));
    }
}

TEST_F(AreaDrawing, TheOutlineShowsInTheWindowsPixelsTwiceAsWideWhileHighlightedAndIsKeptAsAPicture)
{
    const auto area = MakeArea(kLShape);
    HideValues(*area);
    const COLORREF colour = area->GetSettings().GetColorForView(view);
    ASSERT_NE(colour, kGrey);

    // The outline's top edge runs along client row 121 from x = 121 to 239, its closing left edge
    // down column 121 to y = 279, the inner corner at (179, 179).
    DrawOnWindow(*area, view, 0);
    EXPECT_EQ(PixelAt(180, 121), colour);
    EXPECT_EQ(CountInColumn(180, 110, 130, colour), 1);
    EXPECT_EQ(CountInRow(240, 110, 130, colour), 1) << "the closing edge";
    EXPECT_EQ(CountInRow(230, 170, 190, colour), 1) << "the inner edge down column 179";
    EXPECT_EQ(PixelAt(121, 279), colour);
    // No shadow on the view, and nothing inside the region or in the notch of the L.
    EXPECT_EQ(CountInColumn(180, 110, 130, kBlack), 0);
    EXPECT_EQ(PixelAt(150, 150), kGrey);
    EXPECT_EQ(PixelAt(210, 230), kGrey);

    DrawOnWindow(*area, view, LineDrawing::kDrawHot);
    SaveScreenshot("measurements-density-area-highlighted.png");
    EXPECT_EQ(CountInColumn(180, 110, 130, colour), 2);
    EXPECT_EQ(CountInRow(240, 110, 130, colour), 2);
    EXPECT_EQ(PixelAt(150, 150), kGrey);
}

TEST_F(AreaDrawing, APrintCellShowsABlackShadowOnBothSidesOfTheOutlineInItsPixels)
{
    const auto area = MakeArea(kLShape);
    HideValues(*area);
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    const COLORREF colour = area->GetSettings().GetColorForView(cell);
    ASSERT_NE(colour, kBlack);
    DrawOnWindow(*area, cell, 0);
    SaveScreenshot("measurements-density-area-print-cell.png");
    // The shadow's pen, three pixels wide under the one-pixel outline, leaves one black pixel on
    // each side of it.
    EXPECT_EQ(PixelAt(180, 121), colour);
    EXPECT_EQ(PixelAt(180, 120), kBlack);
    EXPECT_EQ(PixelAt(180, 122), kBlack);
    EXPECT_EQ(CountInColumn(180, 110, 130, kBlack), 2);
    EXPECT_EQ(CountInRow(240, 110, 130, kBlack), 2);
    // Nothing of the shadow away from the outline.
    EXPECT_EQ(PixelAt(150, 150), kGrey);
    EXPECT_EQ(PixelAt(180, 117), kGrey);
}

TEST_F(AreaDrawing, OverThePhantomPaintedByTheViewTheOutlineLeavesTheRegionsPixelsAsTheyWere)
{
    const auto area = MakeArea(kLShape);
    const COLORREF colour = area->GetSettings().GetColorForView(view);
    // Its values computed, as at the end of drawing: the value label is drawn beside the region.
    area->RecomputeValues(view, 0);
    ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // The phantom grows brighter downwards: its pixels inside the region and on its outline, as
    // the view painted them.
    const COLORREF inside = PixelAt(150, 150);
    const COLORREF lowerInside = PixelAt(150, 250);
    const COLORREF onTheEdge = PixelAt(180, 121);
    ASSERT_NE(inside, lowerInside);
    ASSERT_NE(onTheEdge, colour);
    {
        CClientDC dc(view);
        EXPECT_EQ(area->Draw(dc, view, LineDrawing::kDrawHot), S_OK);
    }
    SaveScreenshot("measurements-density-area-on-phantom.png");
    EXPECT_EQ(PixelAt(180, 121), colour);
    EXPECT_EQ(PixelAt(121, 200), colour);
    EXPECT_EQ(PixelAt(179, 230), colour);
    EXPECT_EQ(PixelAt(150, 150), inside);
    EXPECT_EQ(PixelAt(150, 250), lowerInside);
}

}
