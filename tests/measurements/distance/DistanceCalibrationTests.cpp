// Calibrating the pixel size by a distance of known length on a copy of CT_small whose pixels are
// 0.4 mm wide and 0.8 mm high, shown two client pixels to an image pixel: the new size keeps the
// ratio of width to height, an axis the line does not extend along follows the other, and a line
// of no length or a length that is no positive number changes no pixel size.
#include "measurements/objects/CMeasurementDistance.h"
#include "objectmodel/Image.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/distance/DistanceScene.h"
#include "tests/measurements/line/LineScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace distance_calibration_tests {

using measurementtest::CreationDriver;

// Two client pixels to one image pixel: CT_small's 128 columns across 256 client pixels.
constexpr double kTwoClientPixelsZoom = 1.28;

// The client point of an image pixel position (columns and rows from the image's top-left
// corner).
POINT ClientAtImagePixel(double column, double row)
{
    return POINT{static_cast<LONG>(std::lround(256 + (column - 64) * 2)),
                 static_cast<LONG>(std::lround(256 + (row - 64) * 2))};
}

class DistanceCalibration : public linetest::LineScene {
protected:
    void ImportBeforeMainFrame() override
    {
        const std::vector<labeltest::ImagePtr> copies = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            // Row spacing (vertical) first.
            data.putAndInsertString(DCM_PixelSpacing, "0.8\\0.4");
            data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.179.21");
        });
        ASSERT_EQ(copies.size(), 1u);
        narrow = copies.front();
        const std::vector<labeltest::ImagePtr> bareCopies = ImportCopies("CT_small.dcm", 1, [](DcmDataset& data) {
            data.findAndDeleteElement(DCM_PixelSpacing);
            data.findAndDeleteElement(DCM_ImagePositionPatient);
            data.findAndDeleteElement(DCM_ImageOrientationPatient);
            data.putAndInsertString(DCM_SeriesInstanceUID, "1.2.826.0.1.3680043.8.498.7.179.22");
        });
        ASSERT_EQ(bareCopies.size(), 1u);
        bare = bareCopies.front();
    }
    void SetUp() override
    {
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        lineView->Show(narrow, 0);
        lineView->zoom = kTwoClientPixelsZoom;
        ASSERT_DOUBLE_EQ(narrow->GetHorizontalSpacing(), 0.4);
        ASSERT_DOUBLE_EQ(narrow->GetVerticalSpacing(), 0.8);
    }

    // A distance between two image pixel positions, drawn as the manager draws one.
    void Draw(CMeasurementDistance& distance, zolib::Point2 from, zolib::Point2 to)
    {
        CreationDriver driver(distance, view);
        driver.Press(ClientAtImagePixel(from.x, from.y));
        driver.Click(ClientAtImagePixel(to.x, to.y));
        ASSERT_FALSE(driver.IsCreating());
    }

    // The own calibration, none when the measurement has none.
    static std::optional<zolib::Point2> OwnCalibration(const CMeasurement& measurement)
    {
        double x = 0;
        double y = 0;
        if (!measurement.GetOwnCalibration(x, y))
            return std::nullopt;
        return zolib::Point2{x, y};
    }

    labeltest::ImagePtr narrow;
    // Neither a plane geometry nor a pixel size: lengths in pixels.
    labeltest::ImagePtr bare;
};

TEST_F(DistanceCalibration, TheNewPixelSizeKeepsTheRatioOfWidthToHeight)
{
    struct Row {
        const char* name;
        zolib::Point2 from;
        zolib::Point2 to;
        double length;
        zolib::Point2 size;
    };
    const Row rows[] = {
        // The height cannot be measured along a row; it follows the width.
        {"100 pixels along a row", {14, 64}, {114, 64}, 50.0, {0.5, 1.0}},
        {"100 pixels down a column", {64, 14}, {64, 114}, 40.0, {0.2, 0.4}},
        // 60 x 0.4 and 80 x 0.8 mm now: 68.352 mm, made twice as long.
        {"60 across and 80 down", {14, 14}, {74, 94}, 2 * std::hypot(24.0, 64.0), {0.8, 1.6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMeasurementDistance distance(nullptr);
        Draw(distance, row.from, row.to);
        distance.OnCalibrationChanged(row.length, view, 0);
        const auto own = OwnCalibration(distance);
        ASSERT_TRUE(own);
        EXPECT_NEAR(own->x, row.size.x, 1e-12);
        EXPECT_NEAR(own->y, row.size.y, 1e-12);
        EXPECT_NEAR(distance.GetCalibrationLength(view, 0), row.length, 1e-9);
        // The image keeps its own pixel size.
        EXPECT_DOUBLE_EQ(narrow->GetHorizontalSpacing(), 0.4);
        EXPECT_DOUBLE_EQ(narrow->GetVerticalSpacing(), 0.8);
    }
}

TEST_F(DistanceCalibration, AnOwnCalibrationGivesTheRatioAndTheLengthOfTheLine)
{
    CMeasurementDistance distance(nullptr);
    Draw(distance, {14, 64}, {114, 64});
    // Without an own calibration the line is measured in pixels.
    EXPECT_NEAR(distance.GetCalibrationLength(view, 0), 100.0, 1e-9);
    distance.SetOwnCalibration(1.0, 1.0, view, 0);
    EXPECT_NEAR(distance.GetCalibrationLength(view, 0), 100.0, 1e-9);
    distance.OnCalibrationChanged(50.0, view, 0);
    const auto own = OwnCalibration(distance);
    ASSERT_TRUE(own);
    EXPECT_NEAR(own->x, 0.5, 1e-12);
    EXPECT_NEAR(own->y, 0.5, 1e-12);
    EXPECT_NEAR(distance.GetCalibrationLength(view, 0), 50.0, 1e-9);
}

TEST_F(DistanceCalibration, ADistanceInPixelsIsInMillimetresOnceCalibrated)
{
    lineView->Show(bare, 0);
    ASSERT_FALSE(bare->HasPlaneGeometry());
    CMeasurementDistance distance(nullptr);
    Draw(distance, {14, 64}, {114, 64});
    EXPECT_EQ(distancetest::TextOf(distance, 1), L"100 px");
    auto value = distancetest::ValueOf(distance, 1);
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->value, 100.0, 1e-9);
    EXPECT_EQ(value->label, L"{pixels}");

    // Square pixels of the length that makes the line 50 mm.
    distance.OnCalibrationChanged(50.0, view, 0);
    const auto own = OwnCalibration(distance);
    ASSERT_TRUE(own);
    EXPECT_NEAR(own->x, 0.5, 1e-12);
    EXPECT_NEAR(own->y, 0.5, 1e-12);
    EXPECT_EQ(distancetest::TextOf(distance, 1), L"50.0 mm");
    value = distancetest::ValueOf(distance, 1);
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->value, 50.0, 1e-9);
    EXPECT_EQ(value->label, L"mm");
}

TEST_F(DistanceCalibration, ALineOfNoLengthOrALengthThatIsNoPositiveNumberChangesNoPixelSize)
{
    struct Row {
        const char* name;
        zolib::Point2 to;
        double length;
    };
    const Row rows[] = {
        {"no length on the image", {14, 64}, 50.0},
        {"a negative length", {114, 64}, -5.0},
        {"a length of 0", {114, 64}, 0.0},
        {"no number", {114, 64}, std::numeric_limits<double>::quiet_NaN()},
        {"an infinite length", {114, 64}, std::numeric_limits<double>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool calibrated : {false, true}) {
            SCOPED_TRACE(calibrated ? "calibrated before" : "not calibrated");
            CMeasurementDistance distance(nullptr);
            Draw(distance, {14, 64}, row.to);
            if (calibrated)
                distance.SetOwnCalibration(0.3, 0.6, view, 0);
            const std::wstring label = distancetest::TextOf(distance, 1);
            distance.OnCalibrationChanged(row.length, view, 0);
            const auto own = OwnCalibration(distance);
            EXPECT_EQ(own.has_value(), calibrated);
            if (own) {
                EXPECT_EQ(own->x, 0.3);
                EXPECT_EQ(own->y, 0.6);
            }
            EXPECT_EQ(distancetest::TextOf(distance, 1), label);
            EXPECT_DOUBLE_EQ(narrow->GetHorizontalSpacing(), 0.4);
            EXPECT_DOUBLE_EQ(narrow->GetVerticalSpacing(), 0.8);
        }
    }
}

}
