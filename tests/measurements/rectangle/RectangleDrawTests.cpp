// How the rectangle draws on the mapped view (200 client pixels across CT_small): the box it
// records for each draw flag (twice as wide with a centre cross while edited or a value-ratio
// region), sides below 5 pixels enlarged, the shadow pass on a print cell and in the mammography
// frame, the rubber band to the cursor while it is made, and pixel probes of a one-pixel-high
// rectangle on the view's window, kept as a PNG beside the test program.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/GreyWindowPixels.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/ellipse/BoxCrossExpectations.h"
#include "tests/measurements/rectangle/RectangleScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rectangle_draw_tests {

constexpr COLORREF kGrey = RGB(96, 96, 96);
// Image points (0.2, 0.3) and (0.8, 0.7): a box of 120 x 80 client pixels centred on (256, 256).
constexpr POINT kCornerA{196, 216};
constexpr POINT kCornerB{316, 296};

// The shapes drawn in the measurement's colour: the box first, then what the base draws (a
// highlighted label box's frame, its connector lines).
struct Drawing {
    HRESULT result = E_FAIL;
    std::vector<Json::Value> rectangles;
    std::vector<Json::Value> lines;
};

using ellipsetest::Box;
using ellipsetest::SameRect;

// An image view that lies in the mammography frame, on the mapped view's mapping.
class MammographyView final : public labeltest::LabelImageView {
public:
    ~MammographyView() override
    {
        if (::IsWindow(m_hWnd) != FALSE)
            DestroyWindow();
    }
    bool IsInMammoFrame() override { return true; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
};

class RectangleDrawing : public ellipsetest::EllipseScene {
protected:
    void TearDown() override
    {
        mammography.reset();
        EllipseScene::TearDown();
    }

    utility::intrusive_ptr<CMeasurementRectangle> Make(POINT a, POINT b)
    {
        return rectangletest::MakeRectangle(view, a, b);
    }

    Drawing Draw(CMeasurementRectangle& rectangle, std::int32_t flags, CBaseView* on = nullptr)
    {
        CBaseView* target = on != nullptr ? on : view;
        const COLORREF colour = rectangle.GetSettings().GetColorForView(target);
        Drawing drawing;
        const Json::Value shapes =
            ellipsetest::RecordShapes([&](CDC& dc) { drawing.result = rectangle.Draw(dc, target, flags); });
        for (const Json::Value& record : shapes) {
            if (static_cast<COLORREF>(record["color"].asUInt()) != colour)
                continue;
            const std::string type = record["type"].asString();
            if (type == "RECTANGLE")
                drawing.rectangles.push_back(record);
            else if (type == "LINE")
                drawing.lines.push_back(record);
        }
        return drawing;
    }

    // A view in the mammography frame on the view's mapping, showing CT_small; null when its
    // window cannot be made.
    CBaseView* MakeMammographyView()
    {
        mammography = std::make_unique<MammographyView>();
        if (pane == nullptr ||
            !mammography->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                 CImageView::kImageViewControlId + 2))
            return nullptr;
        mammography->Show(image, 0);
        return mammography.get();
    }

    std::unique_ptr<MammographyView> mammography;
};

TEST_F(RectangleDrawing, EditedOrRatioRegionsAreDrawnTwiceAsWideWithACentreCross)
{
    const auto rectangle = Make(kCornerA, kCornerB);
    for (const ellipsetest::HighlightRow& row : ellipsetest::kHighlightRows) {
        SCOPED_TRACE(row.name);
        const Drawing drawing = Draw(*rectangle, row.flags);
        ASSERT_EQ(drawing.result, S_OK);
        ASSERT_FALSE(drawing.rectangles.empty());
        EXPECT_TRUE(SameRect(drawing.rectangles[0], {kCornerA.x, kCornerA.y, kCornerB.x, kCornerB.y}));
        EXPECT_EQ(drawing.rectangles[0]["style"].asString(), "Solid");
        EXPECT_EQ(drawing.rectangles[0]["mode"].asString(), "Object");
        EXPECT_EQ(drawing.rectangles[0]["width"].asInt(), row.highlighted ? 2 : 1);
        if (!row.highlighted) {
            EXPECT_TRUE(drawing.lines.empty());
            continue;
        }
        // Half size min(min(120, 80) / 8, trunc(1 % of 200)) = 2 about the centre (256, 256).
        ellipsetest::ExpectCrossAt(drawing.lines, POINT{256, 256}, 2);
    }
}

TEST_F(RectangleDrawing, TheCrossHalfSizeFollowsTheZoomAndTheSmallerSide)
{
    for (const ellipsetest::CrossHalfSizeRow& row : ellipsetest::kCrossHalfSizeRows) {
        SCOPED_TRACE(row.name);
        lineView->zoom = row.zoom;
        const auto rectangle =
            Make(POINT{256 - row.width / 2, 256 - row.height / 2}, POINT{256 + row.width / 2, 256 + row.height / 2});
        const Drawing drawing = Draw(*rectangle, LineDrawing::kDrawActive);
        ellipsetest::ExpectCrossHalfSize(drawing.lines, row.halfSize);
    }
}

TEST_F(RectangleDrawing, SidesShorterThanFivePixelsAreDrawnFivePixelsLong)
{
    const struct {
        const char* name;
        POINT a;
        POINT b;
        Box drawn;
    } rows[] = {
        // The bottom moves below the top; the left edge right of the right one.
        {"one pixel high", {200, 250}, {300, 251}, {200, 250, 300, 255}},
        {"flat", {200, 250}, {300, 250}, {200, 250, 300, 255}},
        {"narrow", {250, 200}, {253, 300}, {258, 200, 253, 300}},
        {"one point", {256, 256}, {256, 256}, {261, 256, 256, 261}},
        {"five each way", {250, 250}, {255, 255}, {250, 250, 255, 255}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto rectangle = Make(row.a, row.b);
        const Drawing drawing = Draw(*rectangle, 0);
        ASSERT_EQ(drawing.rectangles.size(), 1u);
        EXPECT_TRUE(SameRect(drawing.rectangles[0], row.drawn)) << drawing.rectangles[0]["rect"].toStyledString();
    }
}

TEST_F(RectangleDrawing, PrintCellsAndTheMammographyFrameDrawTheShadowAndOtherViewsTheLineOnly)
{
    const auto rectangle = Make(kCornerA, kCornerB);
    EXPECT_EQ(Draw(*rectangle, LineDrawing::kDrawActive).rectangles.at(0)["mode"].asString(), "Object");
    CBaseView* cell = MakePrintCell();
    ASSERT_NE(cell, nullptr);
    CBaseView* mammographyView = MakeMammographyView();
    ASSERT_NE(mammographyView, nullptr);
    for (CBaseView* on : {cell, mammographyView}) {
        SCOPED_TRACE(on == cell ? "print cell" : "mammography frame");
        const Drawing drawing = Draw(*rectangle, LineDrawing::kDrawActive, on);
        ASSERT_EQ(drawing.result, S_OK);
        ASSERT_FALSE(drawing.rectangles.empty());
        EXPECT_EQ(drawing.rectangles[0]["mode"].asString(), "Object,Shadow");
        EXPECT_EQ(drawing.rectangles[0]["width"].asInt(), 2);
        // The cross's two shadows go first, then its two lines, before the box.
        ASSERT_EQ(drawing.lines.size(), 4u);
        EXPECT_EQ(drawing.lines[0]["mode"].asString(), "Shadow");
        EXPECT_EQ(drawing.lines[3]["mode"].asString(), "Object");
    }
}

TEST_F(RectangleDrawing, WhileTheSecondCornerIsPlacedTheRubberBandRunsFromTheFirstToTheCursor)
{
    utility::intrusive_ptr<CMeasurementRectangle> rectangle(new CMeasurementRectangle(nullptr));
    measurementtest::CreationDriver driver(*rectangle, view);
    driver.PlaceCursor(kCornerB);
    rectangle->BeginCreation(view);
    ASSERT_EQ(rectangle->GetPointCount(), 1);
    const struct {
        POINT cursor;
        Box band;
    } rows[] = {
        {{400, 350}, {316, 296, 400, 350}},
        {{100, 120}, {100, 120, 316, 296}},
        {{330, 200}, {316, 200, 330, 296}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.cursor.x << "," << row.cursor.y);
        driver.PlaceCursor(row.cursor);
        const Json::Value shapes =
            ellipsetest::RecordShapes([&](CDC& dc) { rectangle->DrawExtra(dc, view, measurements::kHitCreating); });
        ASSERT_EQ(shapes.size(), 1u);
        EXPECT_EQ(shapes[0]["type"].asString(), "RECTANGLE");
        EXPECT_TRUE(SameRect(shapes[0], row.band)) << shapes[0]["rect"].toStyledString();
        EXPECT_EQ(shapes[0]["width"].asInt(), 1);
        EXPECT_EQ(shapes[0]["mode"].asString(), "Object");
        EXPECT_EQ(static_cast<COLORREF>(shapes[0]["color"].asUInt()), rectangle->GetSettings().GetColorForView(view));
    }
    // Without a corner there is no band.
    utility::intrusive_ptr<CMeasurementRectangle> empty(new CMeasurementRectangle(nullptr));
    EXPECT_EQ(ellipsetest::RecordShapes([&](CDC& dc) { empty->DrawExtra(dc, view, 0); }).size(), 0u);
}

TEST_F(RectangleDrawing, AOnePixelHighRectangleShowsFivePixelsHighInTheWindowsPixels)
{
    const auto rectangle = Make(POINT{200, 250}, POINT{300, 251});
    const COLORREF colour = rectangle->GetSettings().GetColorForView(view);
    ASSERT_NE(colour, kGrey);
    // The view fills the pane at the host's top-left corner.
    const measurementtest::GreyWindowPixels pixels(*rectangle, view, host.window.m_hWnd, kCellSize, kGrey,
                                                   "measurements-rectangle-thin.png");
    ASSERT_TRUE(pixels.IsReadable());
    // The box (200, 250) to (300, 255) covers rows 250 to 254, the outline drawn inside its right
    // and bottom edges: the top side at y 250, the bottom side at 254, grey between and outside.
    for (const LONG x : {210, 250, 290}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(pixels.At(x, 250), colour);
        EXPECT_EQ(pixels.At(x, 254), colour);
        EXPECT_EQ(pixels.At(x, 252), kGrey);
        EXPECT_EQ(pixels.At(x, 249), kGrey);
        EXPECT_EQ(pixels.At(x, 255), kGrey);
    }
    // The two short sides run the whole 5 pixels.
    for (LONG y = 250; y <= 254; ++y) {
        EXPECT_EQ(pixels.At(200, y), colour) << y;
        EXPECT_EQ(pixels.At(299, y), colour) << y;
    }
    EXPECT_EQ(pixels.At(199, 252), kGrey);
    EXPECT_EQ(pixels.At(300, 252), kGrey);
}
}
