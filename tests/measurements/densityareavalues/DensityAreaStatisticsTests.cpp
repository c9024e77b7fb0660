// The density area's values on images shown in the views' own image views: area and perimeter in
// cm^2 and cm on a phantom of 0.5 mm pixels and in pixels on one without a spacing, straight and
// diagonal boundary steps, a region reaching one pixel past the image, a constant image, a 32-bit
// frame of values beyond the 16-bit range, and on pydicom's CT_small the minimum, maximum, mean and
// deviation of a square beside DCMTK's stored values of the same pixels; the pixel-values event once
// per computation for an owned area only, and without pixels only area and perimeter.
#include "tests/measurements/StoredFrameReader.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"

#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementReleaseCodes.h"
#include "platform/mfc/core/CClientDC.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace densityareavaluestest {
namespace {

using Area = CMeasurementDensityArea;
using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

void ExpectRelativelyNear(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

std::wstring UnitOf(const MeasurementValueMap& values, std::int32_t key)
{
    const auto found = values.find(key);
    return found != values.end() ? found->second.label : std::wstring(L"(none)");
}

class DensityAreaStatistics : public DensityAreaValuesScene {};

// The ramp 1000 + 3 x + 7 y of the phantoms: a 10 x 10 square from (x0, y0) spans 27 + 63 above
// its top-left's value, its mean is its centre's and its variance (9 + 49) x 99 / 12 = 478.5; the
// diamond of radius 5 holds 61 pixels within 35 of its centre's value, variance 58 x 310 / 61. Its
// boundary has 20 diagonal steps, the square's 36 straight ones.
TEST_F(DensityAreaStatistics, AreaPerimeterAndPixelValuesOfRegionsOnPhantomsAsOneTable)
{
    const auto ramp = [](int x, int y) { return static_cast<std::uint16_t>(1000 + 3 * x + 7 * y); };
    const ImagePtr calibrated = ImportPhantom("area-ramp-calibrated.dcm", ramp, true);
    const ImagePtr plain = ImportPhantom("area-ramp-plain.dcm", ramp, false);
    const ImagePtr constant = ImportPhantom(
        "area-constant.dcm", [](int, int) { return std::uint16_t{1234}; }, false);
    ASSERT_TRUE(calibrated && plain && constant);
    CImageView* calibratedView = Show(calibrated, 0);
    CImageView* plainView = Show(plain, kCellSize);
    CImageView* constantView = Show(constant, 2 * kCellSize);
    ASSERT_TRUE(calibratedView != nullptr && plainView != nullptr && constantView != nullptr);

    const double diagonalCm = std::sqrt(0.5 * 0.5 + 0.5 * 0.5) / 10;
    struct Row {
        const char* name;
        CImageView* view;
        std::vector<zolib::Point2> outline;
        double area;
        const wchar_t* areaUnit;
        double perimeter;
        const wchar_t* perimeterUnit;
        bool pixelValues;
        double minimum;
        double maximum;
        double mean;
        double variance;
    };
    const Row rows[] = {
        {"10 x 10 at 0.5 mm", calibratedView, SquareOutline(10, 10, 10), 100 * 0.0025, L"cm^2", 36 * 0.05, L"cm", true,
         1100, 1190, 1145, 478.5},
        {"10 x 10 uncalibrated", plainView, SquareOutline(10, 10, 10), 100, L"{pixels}", 36, L"{pixels}", true, 1100,
         1190, 1145, 478.5},
        {"diamond uncalibrated", plainView, DiamondOutline(15, 15, 5), 61, L"{pixels}", 20 * std::numbers::sqrt2,
         L"{pixels}", true, 1115, 1185, 1150, 58.0 * 310 / 61},
        {"diamond at 0.5 mm", calibratedView, DiamondOutline(15, 15, 5), 61 * 0.0025, L"cm^2", 20 * diagonalCm, L"cm",
         true, 1115, 1185, 1150, 58.0 * 310 / 61},
        // The diamond's left tip, the pixel (-1, 15), lies off the image: area and perimeter stay.
        {"one enclosed pixel off the image", plainView, DiamondOutline(4, 15, 5), 61, L"{pixels}",
         20 * std::numbers::sqrt2, L"{pixels}", false, 0, 0, 0, 0},
        {"a square on a constant image", constantView, SquareOutline(100, 120, 10), 100, L"{pixels}", 36, L"{pixels}",
         true, 1234, 1234, 1234, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto area = MakeArea(row.view, row.outline);
        ASSERT_TRUE(area->UpdateValues(row.view, true, 0));
        const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
        EXPECT_NEAR(GetMeasurementValue(values, Area::kAreaKey), row.area, 1e-12);
        EXPECT_EQ(UnitOf(values, Area::kAreaKey), row.areaUnit);
        EXPECT_NEAR(GetMeasurementValue(values, Area::kPerimeterKey), row.perimeter, 1e-12);
        EXPECT_EQ(UnitOf(values, Area::kPerimeterKey), row.perimeterUnit);
        if (!row.pixelValues) {
            for (std::int32_t key = Area::kMinimumKey; key <= Area::kDeviationKey; ++key)
                EXPECT_FALSE(values.count(key)) << key;
            continue;
        }
        EXPECT_EQ(GetMeasurementValue(values, Area::kMinimumKey), row.minimum);
        EXPECT_EQ(GetMeasurementValue(values, Area::kMaximumKey), row.maximum);
        EXPECT_EQ(GetMeasurementValue(values, Area::kMeanKey), row.mean);
        EXPECT_NEAR(GetMeasurementValue(values, Area::kDeviationKey), std::sqrt(row.variance), 1e-9);
    }
}

// The client point of an image pixel position on the view.
POINT ClientOf(CImageView& view, const zolib::Point2& pixel)
{
    const ImagePtr image = view.GetCurrentImage();
    const zolib::Point2 client =
        LabelView::ImageToClient(&view, zolib::Point2{pixel.x / image->GetColumns(), pixel.y / image->GetRows()});
    return POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
}

// The square of pixels from x = 1 picked up on its pixels and dragged 2.5 pixels to the left moves
// by 2 whole pixels: its left column then lies at x = -1, off the image. The values computed when
// the button is let go keep area and perimeter and drop the pixel values it had before.
TEST_F(DensityAreaStatistics, AMoveThatPutsAColumnOffTheImageKeepsTheSizesAndDropsThePixelValues)
{
    const ImagePtr image = ImportPhantom(
        "area-moved.dcm", [](int x, int y) { return static_cast<std::uint16_t>(1000 + 3 * x + 7 * y); }, false);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    const auto area = MakeArea(view, SquareOutline(1, 40, 10));
    ASSERT_TRUE(area->UpdateValues(view, true, 0));
    const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
    ASSERT_EQ(GetMeasurementValue(values, Area::kMinimumKey), 1000 + 3 + 280) << "all on the image before";

    const POINT press = ClientOf(*view, {6.5, 45.5});
    bool changed = false;
    std::int32_t flags = 0;
    ASSERT_TRUE(area->HitTest(press, view, changed, flags));
    ASSERT_EQ(flags, measurements::kHitHandle);
    ASSERT_TRUE(area->BeginMove(press, view, flags));
    std::int32_t dragFlags = flags;
    ASSERT_TRUE(area->Drag(ClientOf(*view, {4.0, 45.5}), view, dragFlags));
    {
        CClientDC dc(view);
        EXPECT_EQ(area->Draw(dc, view, 0), S_OK);
    }
    std::int32_t release = 0;
    area->GetHitFlags(release, view, flags);
    EXPECT_NE(release & measurements::kReleaseNotify, 0);

    zolib::Point3 first;
    ASSERT_TRUE(area->GetPoint(0, 0, view, first, 0));
    EXPECT_NEAR(first.x * image->GetColumns(), -0.5, 1e-9) << "moved by 2 whole pixels";
    EXPECT_EQ(GetMeasurementValue(values, Area::kAreaKey), 100);
    EXPECT_EQ(GetMeasurementValue(values, Area::kPerimeterKey), 36);
    for (std::int32_t key = Area::kMinimumKey; key <= Area::kDeviationKey; ++key)
        EXPECT_FALSE(values.count(key)) << key;
}

// A 32-bit frame of values from 100,000 up lent for the phantom's 256 x 256 pixels: the square's
// extremes are its own values at (10, 10) and (19, 19), none of them 65535 or below.
TEST_F(DensityAreaStatistics, ThirtyTwoBitValuesBeyondTheSixteenBitRangeGiveTheTrueMinimum)
{
    const ImagePtr image = ImportPhantom(
        "area-32.dcm", [](int, int) { return std::uint16_t{0}; }, false);
    ASSERT_TRUE(image);
    CImageView* view = Show(image);
    ASSERT_NE(view, nullptr);
    ellipsestatstest::EllipsePhantom frame(measurements::kPixelFormatSigned32, 256, 256);
    frame.FillWith([](std::int32_t x, std::int32_t y) { return 100000 + x + 256 * y; });
    const auto area = MakeArea(view, SquareOutline(10, 10, 10));
    EXPECT_TRUE(area->ComputeAreaStatistics(frame.Frame(), view, true, 0));
    const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
    EXPECT_EQ(GetMeasurementValue(values, Area::kMinimumKey), 100000 + 10 + 2560);
    EXPECT_EQ(GetMeasurementValue(values, Area::kMaximumKey), 100000 + 19 + 19 * 256);
    EXPECT_EQ(GetMeasurementValue(values, Area::kMeanKey), 100000 + 14.5 + 14.5 * 256);
    EXPECT_EQ(GetMeasurementValue(values, Area::kAreaKey), 100);
}

using storedframetest::ReadStoredFrame;
using storedframetest::StoredFrame;

TEST_F(DensityAreaStatistics, ASquareOnCtSmallGivesTheValuesOfDcmtksStoredPixelsRescaledAfterwards)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    struct Square {
        int x0;
        int y0;
    };
    for (const Square square : {Square{40, 50}, Square{60, 60}, Square{0, 0}, Square{118, 118}}) {
        SCOPED_TRACE(std::to_string(square.x0) + "," + std::to_string(square.y0));
        const auto area = MakeArea(view, SquareOutline(square.x0, square.y0, 10));
        ASSERT_TRUE(area->UpdateValues(view, true, 0));

        const StoredFrame frame = ReadStoredFrame(PathOf("CT_small.dcm"));
        ASSERT_EQ(frame.width, 128);
        std::vector<double> inside;
        for (int y = square.y0; y < square.y0 + 10; ++y)
            for (int x = square.x0; x < square.x0 + 10; ++x)
                inside.push_back(frame.values[std::size_t(y) * 128 + std::size_t(x)]);
        double sum = 0;
        for (const double value : inside)
            sum += value;
        const double mean = sum / 100;
        double squares = 0;
        for (const double value : inside)
            squares += (value - mean) * (value - mean);
        const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
        ExpectRelativelyNear(GetMeasurementValue(values, Area::kMinimumKey),
                             *std::min_element(inside.begin(), inside.end()) * frame.slope + frame.intercept,
                             "minimum");
        ExpectRelativelyNear(GetMeasurementValue(values, Area::kMaximumKey),
                             *std::max_element(inside.begin(), inside.end()) * frame.slope + frame.intercept,
                             "maximum");
        ExpectRelativelyNear(GetMeasurementValue(values, Area::kMeanKey), mean * frame.slope + frame.intercept, "mean");
        ExpectRelativelyNear(GetMeasurementValue(values, Area::kDeviationKey), std::sqrt(squares / 100) * frame.slope,
                             "deviation");
        // CT_small's pixels are 0.661468 mm: 100 of them in cm^2.
        ExpectRelativelyNear(GetMeasurementValue(values, Area::kAreaKey), 100 * 0.0661468 * 0.0661468, "area");
        EXPECT_EQ(UnitOf(values, Area::kMeanKey), L"[hnsf'U]");
        // The value label on point 0 shows them as the view writes pixel values.
        const CMeasurementText* label = area->GetGroup(0)->FindExtraLabel(0);
        ASSERT_NE(label, nullptr);
        const std::wstring shown = view->FormatPixelValue(mean * frame.slope + frame.intercept, false, 2, true, false);
        EXPECT_NE(label->GetText().find(shown), std::wstring::npos);
    }
}

TEST_F(DensityAreaStatistics, TheEventComesOncePerComputationForAnOwnedAreaAndWithoutPixelsOnlyTheSizesStay)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    auto* unowned = new Area(nullptr);
    std::vector<CBaseView*> raised;
    PixelValuesHandler handler(
        [&](const utility::intrusive_ptr<CMeasurement>& sender, CBaseView* from) {
            EXPECT_EQ(sender.get(), unowned);
            raised.push_back(from);
        },
        nullptr);
    ASSERT_TRUE(unowned->MeasurementPixelValuesChanged.Subscribe(handler));
    const ImagePtr shown = view->GetCurrentImage();
    for (const zolib::Point2& vertex : SquareOutline(30, 30, 10))
        ASSERT_GT(unowned->AddPoint(StoredPointOf(*view, vertex), view, 0, shown, CMeasurementPointGroup::NoPlane()),
                  0);
    ASSERT_GT(unowned->AddPoint(StoredPointOf(*view, {30.5, 30.5}), view, 0, shown, CMeasurementPointGroup::NoPlane()),
              0);
    // Being built, no owner holds it yet: computed, not announced.
    ASSERT_TRUE(unowned->UpdateValues(view, true, 0));
    EXPECT_EQ(unowned->GetGroup(0)->GetValues().size(), 6u);
    EXPECT_TRUE(raised.empty());

    const utility::intrusive_ptr<Area> area(unowned);
    ASSERT_TRUE(area->UpdateValues(view, true, 0));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0], view);
    // Without pixels the event still tells that the values were computed; the pixel values go.
    EXPECT_FALSE(area->ComputeAreaStatistics(measurements::PixelStatisticsFrame{}, view, true, 0));
    EXPECT_EQ(raised.size(), 2u);
    const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
    EXPECT_TRUE(values.count(Area::kAreaKey));
    EXPECT_TRUE(values.count(Area::kPerimeterKey));
    for (std::int32_t key = Area::kMinimumKey; key <= Area::kDeviationKey; ++key)
        EXPECT_FALSE(values.count(key)) << key;
    handler.Unsubscribe();
}

// A stored outline whose vertex is no number, or which spans 10^8 pixels: no chain code, so
// nothing is computed or stored, and nothing large is allocated.
TEST_F(DensityAreaStatistics, AnOutlineThatGivesNoRegionComputesNothing)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        zolib::Point2 vertex;
    };
    const Case cases[] = {
        {"a vertex that is no number", {std::nan(""), 40}},
        {"a vertex 10^8 pixels away", {1e8, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<zolib::Point2> outline = SquareOutline(30, 30, 10);
        const auto area = MakeArea(view, outline);
        CMeasurementPointGroup* group = area->GetGroup(0);
        group->GetValues().clear();
        group->SetPoint(2, StoredPointOf(*view, c.vertex));
        EXPECT_FALSE(area->ComputeAreaStatistics(measurements::PixelStatisticsFrame{}, view, true, 0));
        EXPECT_FALSE(area->UpdateValues(view, true, 0));
        EXPECT_TRUE(group->GetValues().empty());
    }
}

}
}
