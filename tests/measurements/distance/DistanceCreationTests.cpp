// Drawing a distance as the manager does on the slice stack: both ends at the first press with the
// second following the mouse, the next press ending it, presses refused on a view that does not
// show it, and a distance whose ends lie on two slices measured in patient space against the
// slices' geometry as DCMTK reads it from their files; its label and "VALUE" on the second end.
#include "measurements/objects/CMeasurementDistance.h"
#include "tests/measurements/distance/DistanceScene.h"

#include <Eigen/Dense>

#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <string>

namespace distance_creation_tests {

using measurementtest::CreationDriver;

class DistanceCreation : public distancetest::DistanceScene {
protected:
    // The length the measurement computes for the view.
    double LengthOf(CMeasurementDistance& distance)
    {
        double length = -1;
        double second = -1;
        double angle = -1;
        EXPECT_TRUE(distance.ComputeValues(length, second, angle, view));
        return length;
    }

    // The patient point (DICOM's patient space) of a point of the view's image coordinates on the
    // image, from Image Position (Patient), Image Orientation (Patient) and Pixel Spacing as DCMTK
    // reads them from the image's file; (0, 0) is the outer corner of the first pixel.
    Eigen::Vector3d PatientPointFromFile(const lines3dtest::ImagePtr& image, double x, double y)
    {
        const std::string path = raw.File("slice-" + image->GetDicomObject()->GetSOPInstanceUID() + ".dcm");
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile(path.c_str()).good()) << path;
        DcmDataset& data = *file.getDataset();
        Eigen::Vector3d position;
        Eigen::Vector3d row;
        Eigen::Vector3d column;
        Float64 rowSpacing = 0;
        Float64 columnSpacing = 0;
        Uint16 rows = 0;
        Uint16 columns = 0;
        for (unsigned long i = 0; i < 3; ++i) {
            EXPECT_TRUE(data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).good());
            EXPECT_TRUE(data.findAndGetFloat64(DCM_ImageOrientationPatient, row[i], i).good());
            EXPECT_TRUE(data.findAndGetFloat64(DCM_ImageOrientationPatient, column[i], i + 3).good());
        }
        EXPECT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, rowSpacing, 0).good());
        EXPECT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, columnSpacing, 1).good());
        EXPECT_TRUE(data.findAndGetUint16(DCM_Rows, rows).good());
        EXPECT_TRUE(data.findAndGetUint16(DCM_Columns, columns).good());
        // Image Position (Patient) is the centre of the first pixel.
        return position + (x * columns - 0.5) * columnSpacing * row + (y * rows - 0.5) * rowSpacing * column;
    }
};

TEST_F(DistanceCreation, BothEndsStartAtThePressAndTheSecondFollowsTheMouseUntilTheNextPress)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    const POINT start = AtMillimetres(-10, 0);
    const POINT end = AtMillimetres(10, 0);

    EXPECT_NE(driver.Press(start) & measurements::kHitCreating, 0);
    ASSERT_EQ(distance.GetGroupCount(), 2);
    for (std::int32_t group = 0; group < 2; ++group) {
        POINT point{};
        ASSERT_TRUE(distance.GetScreenPoint(0, group, view, point, 0));
        EXPECT_EQ(point.x, start.x);
        EXPECT_EQ(point.y, start.y);
    }
    EXPECT_EQ(distance.GetHotPoint(), 1);
    // A distance just begun shows no length, though its value is kept.
    EXPECT_EQ(distancetest::TextOf(distance, 1), L"");
    EXPECT_FALSE(distancetest::LabelOf(distance, 0));

    EXPECT_TRUE(driver.MoveTo(end));
    POINT moved{};
    ASSERT_TRUE(distance.GetScreenPoint(0, 1, view, moved, 0));
    EXPECT_EQ(moved.x, end.x);
    POINT fixed{};
    ASSERT_TRUE(distance.GetScreenPoint(0, 0, view, fixed, 0));
    EXPECT_EQ(fixed.x, start.x);
    EXPECT_EQ(distancetest::TextOf(distance, 1), L"20.0 mm");

    EXPECT_EQ(driver.Press(end), 1);
    EXPECT_FALSE(driver.IsCreating());
    EXPECT_EQ(distance.GetGroupCount(), 2);
    EXPECT_EQ(distancetest::TextOf(distance, 1), L"20.0 mm");
    const auto value = distancetest::ValueOf(distance, 1);
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->value, 20.0, 1e-9);
    EXPECT_EQ(value->label, L"mm");
    EXPECT_FALSE(distancetest::ValueOf(distance, 0));
    EXPECT_EQ(distancetest::TextOf(distance, 0), L"");

    std::wstring listed;
    ASSERT_TRUE(distance.GetValueText(listed, 0, 0));
    EXPECT_EQ(listed, L"20.0 mm");
}

TEST_F(DistanceCreation, APressOnAViewThatDoesNotShowTheDistanceIsRefusedAndTheCreationGoesOn)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    driver.Press(AtMillimetres(0, 0));
    ASSERT_EQ(distance.GetGroupCount(), 2);

    // Another series without a plane of the stack: the press does not reach the distance.
    ShowImage(paCopy);
    std::int32_t flags = driver.GetFlags();
    EXPECT_EQ(distance.AddGroupAtScreen(AtMillimetres(5, 0), view, flags), -1);
    EXPECT_EQ(flags, measurements::kHitCreating);
    EXPECT_EQ(distance.GetGroupCount(), 2);
}

TEST_F(DistanceCreation, EndsOnSlicesFiveMillimetresApartMeasureThePatientDistanceOnTheSecondEnd)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    const POINT first = AtMillimetres(-6, 0);
    const POINT second = AtMillimetres(6, 0);
    driver.Press(first);
    // The user scrolls one slice on while the second end follows the mouse.
    EXPECT_EQ(ScrollTo(distance, stack[1], driver.GetFlags()), 0);
    EXPECT_EQ(driver.Click(second), 1);
    ASSERT_EQ(distance.GetGroupCount(), 2);
    EXPECT_EQ(distance.GetGroupImage(0), stack[0]);
    EXPECT_EQ(distance.GetGroupImage(1), stack[1]);

    const zolib::Point2 firstImage = view->ViewToImage(zolib::Point2(first));
    const zolib::Point2 secondImage = view->ViewToImage(zolib::Point2(second));
    const double oracle = (PatientPointFromFile(stack[1], secondImage.x, secondImage.y) -
                           PatientPointFromFile(stack[0], firstImage.x, firstImage.y))
                              .norm();
    EXPECT_NEAR(oracle, 13.0, 1e-5);
    EXPECT_NEAR(LengthOf(distance), oracle, 1e-9);
    // The same on either slice.
    ShowImage(stack[0]);
    EXPECT_NEAR(LengthOf(distance), oracle, 1e-9);

    EXPECT_EQ(distancetest::TextOf(distance, 1), L"13.0 mm");
    EXPECT_EQ(distancetest::TextOf(distance, 0), L"");
    const auto value = distancetest::ValueOf(distance, 1);
    ASSERT_TRUE(value);
    EXPECT_NEAR(value->value, oracle, 1e-9);
    EXPECT_FALSE(distancetest::ValueOf(distance, 0));
}

TEST_F(DistanceCreation, EndsThatAreNoNumbersShowNoLengthAndKeepNoValue)
{
    CMeasurementDistance distance(nullptr);
    CreationDriver driver(distance, view);
    driver.Press(AtMillimetres(-5, 0));
    driver.Click(AtMillimetres(5, 0));
    ASSERT_EQ(distancetest::TextOf(distance, 1), L"10.0 mm");

    // As a stored item from elsewhere may hold them.
    const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    for (const double number : bad) {
        SCOPED_TRACE(number);
        const zolib::Point3 kept = distance.GetGroup(1)->GetPoint(0);
        distance.GetGroup(1)->SetPoint(0, zolib::Point3{number, kept.y, kept.z});
        EXPECT_FALSE(distance.RecomputeValues(view, 0));
        EXPECT_EQ(distancetest::TextOf(distance, 0), L"");
        EXPECT_EQ(distancetest::TextOf(distance, 1), L"");
        EXPECT_FALSE(distancetest::ValueOf(distance, 0));
        EXPECT_FALSE(distancetest::ValueOf(distance, 1));
        std::wstring listed;
        EXPECT_FALSE(distance.GetValueText(listed, 0, 0));
        distance.GetGroup(1)->SetPoint(0, kept);
        EXPECT_TRUE(distance.RecomputeValues(view, 0));
        EXPECT_EQ(distancetest::TextOf(distance, 1), L"10.0 mm");
    }
}

}
