// How the object ratio draws on the mapped view (200 client pixels across CT_small): each region's
// outline by kind, twice as wide with a centre cross (and an ellipse's dotted bounding box) while
// edited, sides below 5 pixels enlarged, the region being made from its first corner to the
// cursor, nothing for a stored one without two regions of two corners; and pixel probes of both outlines in the
// view's window, kept as a PNG beside the test program.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/GreyWindowPixels.h"
#include "tests/measurements/ellipse/BoxCrossExpectations.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/objectratio/ObjectRatioScene.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace objectratio_draw_tests {

using objectratiotest::KindName;
using objectratiotest::kKinds;
using objectratiotest::MakeByClicks;

constexpr COLORREF kGrey = RGB(96, 96, 96);
// A from (196, 216) to (276, 296), B from (300, 200) to (360, 240).
constexpr std::array<POINT, 4> kCorners{POINT{196, 216}, POINT{276, 296}, POINT{300, 200}, POINT{360, 240}};

using ellipsetest::Box;
using ellipsetest::SameRect;

std::string OutlineType(std::int32_t type)
{
    return type == frames::ELLIPSE_RATIO ? "ELLIPSE" : "RECTANGLE";
}

class ObjectRatioDrawing : public ellipsetest::EllipseScene {
protected:
    // The shapes drawn in the measurement's colour, in drawing order.
    std::vector<Json::Value> Draw(CMeasurementObjectRatio& ratio, std::int32_t flags, HRESULT& result)
    {
        const COLORREF colour = ratio.GetSettings().GetColorForView(view);
        std::vector<Json::Value> drawn;
        for (const Json::Value& record :
             ellipsetest::RecordShapes([&](CDC& dc) { result = ratio.Draw(dc, view, flags); }))
            if (static_cast<COLORREF>(record["color"].asUInt()) == colour)
                drawn.push_back(record);
        return drawn;
    }
};

TEST_F(ObjectRatioDrawing, EachRegionHasItsOutlineAndWhileEditedItsCentreCrossAtTwiceTheWidth)
{
    const struct {
        const char* name;
        std::int32_t flags;
        bool edited;
    } rows[] = {
        {"plain", 0, false},
        {"hot", LineDrawing::kDrawHot, true},
        {"active", LineDrawing::kDrawActive, true},
        // The value ratio's region marks are no edit of this measurement.
        {"a value-ratio region mark", 0x10000, false},
    };
    const Box boxes[2] = {{196, 216, 276, 296}, {300, 200, 360, 240}};
    const POINT centres[2] = {{236, 256}, {330, 220}};
    for (const std::int32_t type : kKinds) {
        const auto ratio = MakeByClicks(type, view, kCorners);
        const bool ellipse = type == frames::ELLIPSE_RATIO;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << KindName(type) << ", " << row.name);
            HRESULT result = E_FAIL;
            const std::vector<Json::Value> drawn = Draw(*ratio, row.flags, result);
            EXPECT_EQ(result, S_OK);
            // Per region: the outline, then while edited the cross's two lines and an ellipse's box.
            const std::size_t perRegion = row.edited ? (ellipse ? 4u : 3u) : 1u;
            ASSERT_GE(drawn.size(), 2 * perRegion);
            for (std::size_t region = 0; region < 2; ++region) {
                SCOPED_TRACE(region == 0 ? "A" : "B");
                const Json::Value& outline = drawn[region * perRegion];
                EXPECT_EQ(outline["type"].asString(), OutlineType(type));
                EXPECT_TRUE(SameRect(outline, boxes[region])) << outline["rect"].toStyledString();
                EXPECT_EQ(outline["style"].asString(), "Solid");
                EXPECT_EQ(outline["width"].asInt(), row.edited ? 2 : 1);
                EXPECT_EQ(outline["mode"].asString(), "Object");
                if (!row.edited)
                    continue;
                const std::vector<Json::Value> cross{drawn[region * perRegion + 1], drawn[region * perRegion + 2]};
                // min(min(width, height) / 8, trunc(1 % of 200)) = 2.
                ellipsetest::ExpectCrossAt(cross, centres[region], 2);
                if (ellipse) {
                    const Json::Value& bounding = drawn[region * perRegion + 3];
                    EXPECT_EQ(bounding["type"].asString(), "RECTANGLE");
                    EXPECT_EQ(bounding["style"].asString(), "Dot");
                    EXPECT_TRUE(SameRect(bounding, boxes[region]));
                }
            }
            // (A value-ratio region's mark adds the base's marks of its labels.)
            if (row.flags == 0) {
                EXPECT_EQ(drawn.size(), 2u) << "no cross, no bounding box";
            }
        }
    }
}

TEST_F(ObjectRatioDrawing, ARegionThreePixelsWideIsDrawnFiveWide)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // A is 3 pixels wide, B 2 pixels high.
        const auto ratio =
            MakeByClicks(type, view, {POINT{200, 200}, POINT{203, 300}, POINT{250, 250}, POINT{350, 252}});
        HRESULT result = E_FAIL;
        const std::vector<Json::Value> drawn = Draw(*ratio, 0, result);
        EXPECT_EQ(result, S_OK);
        ASSERT_GE(drawn.size(), 2u);
        // The left edge goes right of the right one; the bottom below the top.
        EXPECT_TRUE(SameRect(drawn[0], {208, 200, 203, 300})) << drawn[0]["rect"].toStyledString();
        EXPECT_TRUE(SameRect(drawn[1], {250, 250, 350, 255})) << drawn[1]["rect"].toStyledString();
    }
}

TEST_F(ObjectRatioDrawing, TheRegionBeingMadeRunsFromItsFirstCornerToTheCursor)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        objectratiotest::RatioPtr ratio(new CMeasurementObjectRatio(nullptr, type));
        measurementtest::CreationDriver driver(*ratio, view);
        const auto bandAt = [&](POINT cursor) {
            driver.PlaceCursor(cursor);
            return ellipsetest::RecordShapes([&](CDC& dc) { ratio->DrawExtra(dc, view, measurements::kHitCreating); });
        };
        driver.Press(kCorners[0]);
        // A's first corner to the cursor, ordered.
        Json::Value band = bandAt(POINT{150, 180});
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0]["type"].asString(), OutlineType(type));
        EXPECT_TRUE(SameRect(band[0], {150, 180, 196, 216})) << band[0]["rect"].toStyledString();
        driver.Press(kCorners[1]);
        EXPECT_EQ(bandAt(POINT{150, 180}).size(), 0u) << "A is placed, B not begun";
        driver.Press(kCorners[2]);
        band = bandAt(POINT{400, 260});
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0]["type"].asString(), OutlineType(type));
        EXPECT_TRUE(SameRect(band[0], {300, 200, 400, 260})) << band[0]["rect"].toStyledString();
        EXPECT_EQ(band[0]["width"].asInt(), 1);
        // While B is made, A shows.
        HRESULT result = S_OK;
        const std::vector<Json::Value> drawn = Draw(*ratio, measurements::kHitCreating, result);
        EXPECT_EQ(result, E_FAIL);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(SameRect(drawn[0], {196, 216, 276, 296}));
        driver.Press(kCorners[3]);
        EXPECT_EQ(bandAt(POINT{400, 260}).size(), 0u) << "both placed";
    }
}

TEST_F(ObjectRatioDrawing, WithoutBothRegionsNothingIsDrawn)
{
    objectratiotest::RatioPtr ratio(new CMeasurementObjectRatio(nullptr, frames::RECTANGLE_RATIO));
    measurementtest::CreationDriver driver(*ratio, view);
    driver.Press(kCorners[0]);
    driver.Press(kCorners[1]);
    HRESULT result = S_OK;
    EXPECT_TRUE(Draw(*ratio, 0, result).empty());
    EXPECT_EQ(result, E_FAIL);
}

// Items read from another installation can hold any groups. Each shape lacking two regions of
// two corners is neither drawn nor hit, and the ratios it held are removed.
TEST_F(ObjectRatioDrawing, AReadRatioWithoutTwoRegionsOfTwoCornersIsNeitherDrawnHitNorMeasured)
{
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(image->CopyPlaneGeometry(geometry) && geometry.IsValid());
    // Corners as fractions of CT_small: A's, B's, and a third region's.
    const std::vector<zolib::Point2> a{{0.2, 0.3}, {0.6, 0.7}};
    const std::vector<zolib::Point2> b{{0.72, 0.22}, {0.92, 0.42}};
    const std::vector<zolib::Point2> bThree{{0.72, 0.22}, {0.92, 0.42}, {0.8, 0.5}};
    const std::vector<zolib::Point2> aOne{{0.2, 0.3}};
    const struct {
        const char* name;
        std::vector<std::vector<zolib::Point2>> groups;
    } rows[] = {
        {"B of three points", {a, bThree}},
        {"three groups", {a, b, b}},
        {"A of one point, B of two", {aOne, b}},
    };
    for (const std::int32_t type : kKinds) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << KindName(type) << ", " << row.name);
            objectratiotest::RatioPtr ratio(new CMeasurementObjectRatio(nullptr, type));
            for (const std::vector<zolib::Point2>& points : row.groups) {
                const std::int32_t index = ratio->GetGroupCount();
                ASSERT_EQ(ratio->AddGroup(std::make_unique<CMeasurementPointGroup>(index)), index);
                for (std::size_t k = 0; k < points.size(); ++k)
                    ASSERT_EQ(
                        ratio->GetGroup(index)->AttachToImage(geometry.ImageToPatient(points[k]), image, 0, *ratio),
                        static_cast<int>(k + 1));
            }
            HRESULT result = S_OK;
            EXPECT_TRUE(Draw(*ratio, 0, result).empty());
            EXPECT_EQ(result, E_FAIL);
            // A's first corner, B's first corner and the inside of A.
            for (const POINT at : {kCorners[0], kCorners[2], POINT{236, 256}})
                EXPECT_EQ(ratio->HitTestPoint(at, view, 0), -1);
            MeasurementValueMap& values = ratio->GetGroup(0)->GetValues();
            SetMeasurementValue(values, measurements::kRegionMeanKey, 1.5, L"150.00 %", "PCNT");
            SetMeasurementValue(values, measurements::kRegionAreaKey, 0.5, L" 50.00 %", "PCNT");
            EXPECT_FALSE(ratio->ComputeStatistics(measurements::PixelStatisticsFrame{}, view, true, 0));
            EXPECT_TRUE(values.empty());
        }
    }
}

TEST_F(ObjectRatioDrawing, BothOutlinesShowInTheWindowsPixels)
{
    const auto ratio = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
    const COLORREF colour = ratio->GetSettings().GetColorForView(view);
    ASSERT_NE(colour, kGrey);
    const measurementtest::GreyWindowPixels pixels(*ratio, view, host.window.m_hWnd, kCellSize, kGrey,
                                                   "measurements-object-ratio.png");
    ASSERT_TRUE(pixels.IsReadable());
    // A's top and left sides, B's top and bottom (the outline inside the right and bottom edges).
    EXPECT_EQ(pixels.At(236, 216), colour);
    EXPECT_EQ(pixels.At(196, 256), colour);
    EXPECT_EQ(pixels.At(330, 200), colour);
    EXPECT_EQ(pixels.At(330, 239), colour);
    // Inside and between them, the grey.
    EXPECT_EQ(pixels.At(236, 256), kGrey);
    EXPECT_EQ(pixels.At(330, 220), kGrey);
    EXPECT_EQ(pixels.At(288, 220), kGrey);
}
}
