// How the ellipse draws on the mapped view (200 client pixels across CT_small): the shapes it
// records for each highlight flag (the ellipse, and while highlighted twice as wide with a centre
// cross, limited by the zoom and by a small box, and a dotted bounding box), the smallest size it
// is drawn with, a print cell's shadow pass, nothing for corners that are no number, and pixel
// probes on the view's window and on a print cell's (its black shadow), kept as PNGs beside the
// test program.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ellipse/BoxCrossExpectations.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ellipse_draw_tests {

using ellipsetest::EllipseScene;

constexpr COLORREF kGrey = RGB(96, 96, 96);
// Image points (0.2, 0.3) and (0.8, 0.7): a box of 120 x 80 client pixels centred on (256, 256).
constexpr POINT kCornerA{196, 216};
constexpr POINT kCornerB{316, 296};

// The shapes the ellipse itself drew (not its label boxes): ellipses, its dotted rectangle and
// the lines of its cross, in the measurement's colour.
struct Drawing {
    HRESULT result = E_FAIL;
    std::vector<Json::Value> ellipses;
    std::vector<Json::Value> rectangles;
    std::vector<Json::Value> lines;
};

Json::Value Rect(LONG left, LONG top, LONG right, LONG bottom)
{
    Json::Value rect(Json::objectValue);
    rect["left"] = static_cast<int>(left);
    rect["top"] = static_cast<int>(top);
    rect["right"] = static_cast<int>(right);
    rect["bottom"] = static_cast<int>(bottom);
    return rect;
}

bool SameRect(const Json::Value& record, const Json::Value& rect)
{
    for (const char* side : {"left", "top", "right", "bottom"})
        if (record["rect"][side].asInt() != rect[side].asInt())
            return false;
    return true;
}

class EllipseDrawing : public EllipseScene {
protected:
    Drawing Draw(CMeasurementEllipse& ellipse, std::int32_t flags, CBaseView* on = nullptr)
    {
        CBaseView* target = on != nullptr ? on : view;
        const COLORREF colour = ellipse.GetSettings().GetColorForView(target);
        Drawing drawing;
        const Json::Value shapes =
            ellipsetest::RecordShapes([&](CDC& dc) { drawing.result = ellipse.Draw(dc, target, flags); });
        for (const Json::Value& record : shapes) {
            if (static_cast<COLORREF>(record["color"].asUInt()) != colour)
                continue;
            const std::string type = record["type"].asString();
            if (type == "ELLIPSE")
                drawing.ellipses.push_back(record);
            else if (type == "RECTANGLE" && record["style"].asString() == "Dot")
                drawing.rectangles.push_back(record);
            else if (type == "LINE")
                drawing.lines.push_back(record);
        }
        return drawing;
    }
};

TEST_F(EllipseDrawing, EachHighlightDoublesTheWidthAndAddsTheCrossAndTheDottedBox)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    const Json::Value box = Rect(kCornerA.x, kCornerA.y, kCornerB.x, kCornerB.y);
    for (const ellipsetest::HighlightRow& row : ellipsetest::kHighlightRows) {
        SCOPED_TRACE(row.name);
        const Drawing drawing = Draw(*ellipse, row.flags);
        ASSERT_EQ(drawing.result, S_OK);
        ASSERT_EQ(drawing.ellipses.size(), 1u);
        EXPECT_TRUE(SameRect(drawing.ellipses[0], box));
        EXPECT_EQ(drawing.ellipses[0]["style"].asString(), "Solid");
        EXPECT_EQ(drawing.ellipses[0]["mode"].asString(), "Object");
        EXPECT_EQ(drawing.ellipses[0]["width"].asInt(), row.highlighted ? 2 : 1);
        if (!row.highlighted) {
            EXPECT_TRUE(drawing.rectangles.empty());
            EXPECT_TRUE(drawing.lines.empty());
            continue;
        }
        ASSERT_EQ(drawing.rectangles.size(), 1u);
        EXPECT_TRUE(SameRect(drawing.rectangles[0], box));
        EXPECT_EQ(drawing.rectangles[0]["width"].asInt(), 2);
        EXPECT_EQ(drawing.rectangles[0]["mode"].asString(), "Object");
        // Half size min(min(120, 80) / 8, trunc(1 % of 200)) = 2 about the centre (256, 256).
        ellipsetest::ExpectCrossAt(drawing.lines, POINT{256, 256}, 2);
    }
}

TEST_F(EllipseDrawing, TheCrossGrowsWithTheZoomUpToAnEighthOfTheSmallerSide)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    // Zoomed by z the box is 120 z by 80 z pixels and the image 200 z wide: the half size is
    // min(80 z / 8, trunc(2 z)), at least 1.
    const struct {
        double zoom;
        int halfSize;
    } rows[] = {{0.2, 1}, {1.0, 2}, {2.5, 5}, {6.0, 12}, {8.0, 16}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zoom);
        lineView->zoom = row.zoom;
        const Drawing drawing = Draw(*ellipse, LineDrawing::kDrawHot);
        ASSERT_EQ(drawing.lines.size(), 2u);
        const Json::Value& across = drawing.lines[0];
        EXPECT_EQ(across["ends"][1]["x"].asInt() - across["ends"][0]["x"].asInt(), 2 * row.halfSize + 1);
    }
}

TEST_F(EllipseDrawing, ASmallBoxLimitsTheCrossToAnEighthOfItsSmallerSide)
{
    for (const ellipsetest::CrossHalfSizeRow& row : ellipsetest::kCrossHalfSizeRows) {
        SCOPED_TRACE(row.name);
        lineView->zoom = row.zoom;
        const auto ellipse = MakeEllipse(POINT{256 - row.width / 2, 256 - row.height / 2},
                                         POINT{256 + row.width / 2, 256 + row.height / 2});
        const Drawing drawing = Draw(*ellipse, LineDrawing::kDrawHot);
        ASSERT_EQ(drawing.ellipses.size(), 1u);
        ASSERT_EQ(drawing.ellipses[0]["rect"]["right"].asInt() - drawing.ellipses[0]["rect"]["left"].asInt(),
                  2 * (row.width / 2));
        ellipsetest::ExpectCrossHalfSize(drawing.lines, row.halfSize);
    }
}

TEST_F(EllipseDrawing, ABoxNarrowerOrLowerThanFivePixelsIsDrawnFivePixelsWideAndHigh)
{
    const struct {
        const char* name;
        POINT a;
        POINT b;
        Json::Value rect;
    } rows[] = {
        // B.y moves below A.y; A.x moves right of B.x.
        {"one point", {256, 256}, {256, 256}, Rect(261, 256, 256, 261)},
        {"flat", {200, 250}, {300, 252}, Rect(200, 250, 300, 255)},
        {"narrow", {250, 200}, {253, 300}, Rect(258, 200, 253, 300)},
        {"five each way", {250, 250}, {255, 255}, Rect(250, 250, 255, 255)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto ellipse = MakeEllipse(row.a, row.b);
        const Drawing drawing = Draw(*ellipse, LineDrawing::kDrawHot);
        ASSERT_EQ(drawing.ellipses.size(), 1u);
        EXPECT_TRUE(SameRect(drawing.ellipses[0], row.rect)) << drawing.ellipses[0]["rect"].toStyledString();
        ASSERT_EQ(drawing.rectangles.size(), 1u);
        EXPECT_TRUE(SameRect(drawing.rectangles[0], row.rect));
    }
}

TEST_F(EllipseDrawing, APrintCellDrawsTheShadowPassesAndOtherViewsTheObjectOnly)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    const Drawing drawing = Draw(*ellipse, LineDrawing::kDrawActive, cell);
    ASSERT_EQ(drawing.result, S_OK);
    ASSERT_EQ(drawing.ellipses.size(), 1u);
    EXPECT_EQ(drawing.ellipses[0]["mode"].asString(), "Object,Shadow");
    ASSERT_EQ(drawing.rectangles.size(), 1u);
    EXPECT_EQ(drawing.rectangles[0]["mode"].asString(), "Object,Shadow");
    // The cross's two shadows go first, then its two lines.
    ASSERT_EQ(drawing.lines.size(), 4u);
    EXPECT_EQ(drawing.lines[0]["mode"].asString(), "Shadow");
    EXPECT_EQ(drawing.lines[1]["mode"].asString(), "Shadow");
    EXPECT_EQ(drawing.lines[2]["mode"].asString(), "Object");
    EXPECT_EQ(drawing.lines[3]["mode"].asString(), "Object");
    EXPECT_EQ(Draw(*ellipse, LineDrawing::kDrawActive).ellipses[0]["mode"].asString(), "Object");
}

TEST_F(EllipseDrawing, CornersThatAreNoNumberDrawNothing)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        SCOPED_TRACE(value);
        const auto ellipse = MakeEllipse(kCornerA, kCornerB);
        ellipse->GetGroup(0)->SetPoint(1, zolib::Point3{value, 0, 0});
        const Drawing drawing = Draw(*ellipse, LineDrawing::kDrawHot);
        EXPECT_EQ(drawing.result, E_FAIL);
        EXPECT_TRUE(drawing.ellipses.empty());
        EXPECT_TRUE(drawing.rectangles.empty());
        EXPECT_TRUE(drawing.lines.empty());
    }
}

TEST_F(EllipseDrawing, WhileTheSecondCornerIsPlacedTheRubberBandRunsFromCornerAToTheCursor)
{
    utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    measurementtest::CreationDriver driver(*ellipse, view);
    driver.PlaceCursor(kCornerB);
    ellipse->BeginCreation(view);
    ASSERT_EQ(ellipse->GetPointCount(), 1);
    const auto band = [&](POINT cursor) {
        driver.PlaceCursor(cursor);
        return ellipsetest::RecordShapes([&](CDC& dc) { ellipse->DrawExtra(dc, view, measurements::kHitCreating); });
    };
    // The band is normalised whichever way the cursor lies from corner A.
    const struct {
        POINT cursor;
        Json::Value rect;
    } rows[] = {
        {{400, 350}, Rect(316, 296, 400, 350)},
        {{100, 120}, Rect(100, 120, 316, 296)},
        {{330, 200}, Rect(316, 200, 330, 296)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.cursor.x << "," << row.cursor.y);
        const Json::Value shapes = band(row.cursor);
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]["type"].asString(), "ELLIPSE");
        EXPECT_TRUE(SameRect(shapes[0], row.rect)) << shapes[0]["rect"].toStyledString();
        EXPECT_EQ(shapes[0]["style"].asString(), "Solid");
        EXPECT_EQ(shapes[0]["width"].asInt(), 1);
        EXPECT_EQ(static_cast<COLORREF>(shapes[0]["color"].asUInt()), ellipse->GetSettings().GetColorForView(view));
    }

    // With both corners placed there is no band.
    const auto made = MakeEllipse(kCornerA, kCornerB);
    driver.PlaceCursor(POINT{400, 400});
    EXPECT_EQ(ellipsetest::RecordShapes([&](CDC& dc) { made->DrawExtra(dc, view, 0); }).size(), 0u);
}

TEST_F(EllipseDrawing, TheHighlightedEllipseShowsInTheWindowsPixelsAndIsKeptAsAPicture)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    const COLORREF colour = ellipse->GetSettings().GetColorForView(view);
    {
        CClientDC dc(view);
        dc.FillSolidRect(0, 0, kCellSize, kCellSize, kGrey);
        EXPECT_EQ(ellipse->Draw(dc, view, LineDrawing::kDrawHot), S_OK);
    }
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    // The view fills the pane at the host's top-left corner.
    const HWND top = host.window.m_hWnd;
    std::string error;
    EXPECT_TRUE(
        display->SaveWindowScreenshot(top, qvtest::BesideThisProgram("measurements-ellipse-highlighted.png"), error))
        << error;
    const auto at = [&](LONG x, LONG y) {
        COLORREF read = 0;
        EXPECT_TRUE(display->ReadWindowPixel(top, POINT{x, y}, read));
        return read;
    };
    const auto count = [&](RECT area) {
        int found = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x)
                found += at(x, y) == colour ? 1 : 0;
        return found;
    };
    // The ellipse touches its box in the middle of each side, two pixels wide.
    EXPECT_GT(count(RECT{252, 216, 261, 219}), 0);
    EXPECT_GT(count(RECT{196, 252, 199, 261}), 0);
    EXPECT_GT(count(RECT{313, 252, 316, 261}), 0);
    // The cross at the centre, 5 pixels along each axis and no further.
    for (LONG d = -2; d <= 2; ++d) {
        EXPECT_EQ(at(256 + d, 256), colour) << d;
        EXPECT_EQ(at(256, 256 + d), colour) << d;
    }
    EXPECT_NE(at(259, 256), colour);
    EXPECT_NE(at(256, 253), colour);
    EXPECT_NE(at(258, 258), colour);
    // The dotted box: its corners lie outside the ellipse, its top edge is coloured and grey by
    // turns between the corner and where the ellipse meets it.
    const int dotted = count(RECT{200, 216, 240, 217});
    EXPECT_GT(dotted, 5);
    EXPECT_LT(dotted, 35);
    EXPECT_GT(count(RECT{196, 216, 200, 220}), 0);
    // Inside the ellipse, away from the cross, nothing is drawn.
    EXPECT_EQ(count(RECT{220, 240, 250, 250}), 0);
}

TEST_F(EllipseDrawing, APrintCellShowsABlackShadowBesideTheEllipseInItsPixels)
{
    const auto ellipse = MakeEllipse(kCornerA, kCornerB);
    const COLORREF colour = ellipse->GetSettings().GetColorForView(view);
    ASSERT_NE(colour, RGB(0, 0, 0));
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    // The view and the cell both lie at the host's top-left corner: both read at the same points.
    const HWND top = host.window.m_hWnd;
    const auto drawOn = [&](CBaseView* on) {
        CClientDC dc(on);
        dc.FillSolidRect(0, 0, kCellSize, kCellSize, kGrey);
        EXPECT_EQ(ellipse->Draw(dc, on, 0), S_OK);
    };
    const auto count = [&](RECT area, COLORREF wanted) {
        int found = 0;
        for (LONG y = area.top; y < area.bottom; ++y)
            for (LONG x = area.left; x < area.right; ++x) {
                COLORREF read = 0;
                EXPECT_TRUE(display->ReadWindowPixel(top, POINT{x, y}, read));
                found += read == wanted ? 1 : 0;
            }
        return found;
    };
    // About the middle of the top side and of the left side, where the one-pixel outline runs.
    const RECT topSide{250, 212, 263, 221};
    const RECT leftSide{192, 250, 201, 263};

    // The plain view draws the outline without a shadow.
    drawOn(view);
    for (const RECT& side : {topSide, leftSide}) {
        EXPECT_GT(count(side, colour), 0);
        EXPECT_EQ(count(side, RGB(0, 0, 0)), 0);
    }

    // The cell, made now, lies over the view and hides what the view draws.
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(ellipse->GetSettings().GetColorForView(cell), colour);
    drawOn(cell);
    std::string error;
    EXPECT_TRUE(
        display->SaveWindowScreenshot(top, qvtest::BesideThisProgram("measurements-ellipse-print-cell.png"), error))
        << error;
    for (const RECT& side : {topSide, leftSide}) {
        EXPECT_GT(count(side, colour), 0);
        // The shadow's wide pen shows a pixel past the outline on each side.
        EXPECT_GE(count(side, RGB(0, 0, 0)), 2 * 13 / 2);
    }
    // The shadow follows the outline only: none inside the ellipse.
    EXPECT_EQ(count(RECT{220, 240, 250, 250}, RGB(0, 0, 0)), 0);
}
}
