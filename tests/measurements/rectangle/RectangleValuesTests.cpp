// The rectangle's values on real image views with their pixels loaded: the mean, extremes and
// deviation over a 10 x 10 rectangle of pydicom's CT_small against DCMTK's modality values of the
// same pixels; a rectangle past the right edge keeps its area and perimeter only; a measurement
// whose image is 512 x 512 given the pixels of a 128 x 128 frame reads none of them (the frame is
// a heap block of exactly its rows, so the sanitizers see a read past it); and the units of an
// image without pixel spacing ("px" for the area's text and the stored SIZE) beside one with it.
#include "measurements/AnsiText.h"
#include "measurements/objects/MeasurementUnits.h"
#include "tests/measurements/ellipsestats/EllipsePhantom.h"
#include "tests/measurements/rectangle/RectangleScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmimgle/dcmimage.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rectangle_values_tests {

using bridgetest::ImagePtr;

// DCMTK's modality values (the rescale applied) of the pixels [x0, x0 + 10) x [y0, y0 + 10).
std::vector<double> ModalityValuesOf(const std::string& path, int x0, int y0)
{
    std::vector<double> values;
    DicomImage image(path.c_str());
    EXPECT_EQ(image.getStatus(), EIS_Normal) << path;
    const DiPixel* pixels = image.getInterData();
    if (pixels == nullptr) {
        ADD_FAILURE() << "no pixel data in " << path;
        return values;
    }
    const auto width = static_cast<std::size_t>(image.getWidth());
    const auto take = [&](const auto* data) {
        for (int y = y0; y < y0 + 10; ++y)
            for (int x = x0; x < x0 + 10; ++x)
                values.push_back(static_cast<double>(data[std::size_t(y) * width + std::size_t(x)]));
    };
    switch (pixels->getRepresentation()) {
    case EPR_Sint16:
        take(static_cast<const Sint16*>(pixels->getData()));
        break;
    case EPR_Uint16:
        take(static_cast<const Uint16*>(pixels->getData()));
        break;
    case EPR_Sint32:
        take(static_cast<const Sint32*>(pixels->getData()));
        break;
    default:
        ADD_FAILURE() << "representation " << pixels->getRepresentation();
    }
    return values;
}

double Value(CMeasurementRectangle& rectangle, std::int32_t key)
{
    return GetMeasurementValue(rectangle.GetGroup(0)->GetValues(), key);
}

void ExpectNoPixelValues(CMeasurementRectangle& rectangle)
{
    const MeasurementValueMap& values = rectangle.GetGroup(0)->GetValues();
    for (const std::int32_t key : {CMeasurement2DRectangle::kMinimumKey, CMeasurement2DRectangle::kMaximumKey,
                                   CMeasurement2DRectangle::kMeanKey, CMeasurement2DRectangle::kDeviationKey})
        EXPECT_EQ(values.count(key), 0u) << key;
}

class RectangleValues : public densityareavaluestest::DensityAreaValuesScene {
protected:
    // A 16-bit phantom of `side` x `side` pixels of value 100 written, filed and imported.
    ImagePtr ImportSquarePhantom(const std::string& name, int side, bool calibrated)
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = side;
        spec.rows = side;
        spec.value = [](int, int, int) { return std::uint16_t{100}; };
        spec.planeGeometry = calibrated;
        spec.pixelSpacing = "0.5\\0.5";
        const std::string path = framestest::WritePhantom(raw, name, spec);
        return path.empty() ? nullptr : ImportPath(path);
    }
};

TEST_F(RectangleValues, TheMeanOverTenByTenPixelsOfCtSmallIsDcmtksModalityValuesAveraged)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        int x0;
        int y0;
        bool reversed; // drawn from bottom right to top left
    } rows[] = {
        {"middle", 40, 50, false},
        {"top left corner", 0, 0, false},
        {"bottom right corner, drawn backwards", 118, 118, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const zolib::Point2 topLeft{double(row.x0), double(row.y0)};
        const zolib::Point2 bottomRight{row.x0 + 10.0, row.y0 + 10.0};
        const auto rectangle = row.reversed ? rectangletest::MakeOnPixels(view, bottomRight, topLeft)
                                            : rectangletest::MakeOnPixels(view, topLeft, bottomRight);
        ASSERT_TRUE(rectangle->UpdateValues(view, true, 0));

        const std::vector<double> values = ModalityValuesOf(PathOf("CT_small.dcm"), row.x0, row.y0);
        ASSERT_EQ(values.size(), 100u);
        double sum = 0;
        for (const double value : values)
            sum += value;
        const double mean = sum / 100;
        double squares = 0;
        for (const double value : values)
            squares += (value - mean) * (value - mean);
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kMeanKey), mean, 1e-9);
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kDeviationKey), std::sqrt(squares / 100), 1e-9);
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kMinimumKey),
                    *std::min_element(values.begin(), values.end()), 1e-9);
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kMaximumKey),
                    *std::max_element(values.begin(), values.end()), 1e-9);
        // 10 pixels of 0.661468 mm each way.
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kAreaKey), 0.661468 * 0.661468, 1e-6);
        EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kPerimeterKey), 4 * 0.661468, 1e-6);
    }
}

TEST_F(RectangleValues, PastTheRightEdgeTheAreaAndPerimeterStayWithoutPixelValues)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // Columns 120 to 130 of 128, rows 10 to 20.
    const auto rectangle = rectangletest::MakeOnPixels(view, {120, 10}, {130, 20});
    EXPECT_TRUE(rectangle->UpdateValues(view, true, 0)) << "pixels were given";
    EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kAreaKey), 0.661468 * 0.661468, 1e-6);
    EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kPerimeterKey), 4 * 0.661468, 1e-6);
    ExpectNoPixelValues(*rectangle);
}

TEST_F(RectangleValues, AnImageLargerThanTheFrameGivenReadsNoneOfItsPixels)
{
    const ImagePtr large = ImportSquarePhantom("rectangle-512.dcm", 512, true);
    ASSERT_TRUE(large);
    CImageView* view = Show(large);
    ASSERT_NE(view, nullptr);
    const auto rectangle = rectangletest::MakeOnPixels(view, {100, 100}, {300, 300});
    // On its own image's pixels it has its values.
    ASSERT_TRUE(rectangle->UpdateValues(view, true, 0));
    EXPECT_EQ(Value(*rectangle, CMeasurement2DRectangle::kMeanKey), 100.0);

    // The pixels of another, smaller frame (an image that took its place) are not read past.
    ellipsestatstest::EllipsePhantom small(measurements::kPixelFormat16, 128, 128);
    small.Fill(7);
    EXPECT_TRUE(rectangle->ComputeStatistics(small.Frame(), view, true, 0));
    // 200 pixels of 0.5 mm each way: 10 x 10 cm.
    EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kAreaKey), 100, 1e-9);
    EXPECT_NEAR(Value(*rectangle, CMeasurement2DRectangle::kPerimeterKey), 40, 1e-9);
    ExpectNoPixelValues(*rectangle);
}

TEST_F(RectangleValues, WithoutPixelSpacingTheAreaIsInPixelsInItsTextAndItsStoredUnit)
{
    const struct {
        const char* name;
        bool calibrated;
        double area;
        double perimeter;
        const char* areaUnit;
        const char* perimeterUnit;
        std::wstring text;
    } rows[] = {
        // 20 x 10 pixels.
        {"no spacing", false, 200, 60, "px", "px", L"200.00 px"},
        // 20 x 10 pixels of 0.5 mm: 1 x 0.5 cm.
        {"0.5 mm pixels", true, 0.5, 3, "cm2", "cm", L"0.50 cm\u00B2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ImagePtr image = ImportSquarePhantom(
            std::string("rectangle-units-") + (row.calibrated ? "cm" : "px") + ".dcm", 64, row.calibrated);
        ASSERT_TRUE(image);
        CImageView* view = Show(image);
        ASSERT_NE(view, nullptr);
        const auto rectangle = rectangletest::MakeOnPixels(view, {10, 20}, {30, 30});
        ASSERT_TRUE(rectangle->UpdateValues(view, true, 0));
        const MeasurementValueMap& values = rectangle->GetGroup(0)->GetValues();
        ASSERT_EQ(values.count(CMeasurement2DRectangle::kAreaKey), 1u);
        EXPECT_NEAR(values.at(CMeasurement2DRectangle::kAreaKey).value, row.area, 1e-9);
        EXPECT_NEAR(values.at(CMeasurement2DRectangle::kPerimeterKey).value, row.perimeter, 1e-9);
        EXPECT_EQ(values.at(CMeasurement2DRectangle::kAreaKey).label,
                  measurements::WidenAnsiText(FindMeasurementUnit(row.areaUnit)));
        EXPECT_EQ(values.at(CMeasurement2DRectangle::kPerimeterKey).label,
                  measurements::WidenAnsiText(FindMeasurementUnit(row.perimeterUnit)));
        EXPECT_EQ(Value(*rectangle, CMeasurement2DRectangle::kMeanKey), 100.0);

        std::wstring text;
        ASSERT_TRUE(rectangle->GetValueText(text, 0, 0));
        EXPECT_EQ(text, row.text);
        // Without a computed area, worked out from the corners on the image: the same.
        rectangle->GetGroup(0)->GetValues().clear();
        text.clear();
        ASSERT_TRUE(rectangle->GetValueText(text, 0, 0));
        EXPECT_EQ(text, row.text);
    }
}
}
