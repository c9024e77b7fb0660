// What the three-dimensional line measures for two, three and four points: in image space, on
// phantom images of known size and pixel spacing without a plane geometry, and in patient space,
// on parallel CT slices 5 mm apart.
#include "tests/measurements/lines3d/Line3DKind.h"
#include "tests/measurements/lines3d/SliceStackScene.h"

#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/objectmodel/ImageCoreTestObject.h"
#include "tests/objectmodel/TestImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace lines3dtest {
namespace line3d_values_tests {

constexpr double kUndefined = 2147483647.0;
constexpr double kNotSet = -1.0;

struct Expected {
    bool computed;
    double first;
    double second;
    double angle;
};

void ExpectValues(Line3DKind& line, const Expected& expected, double tolerance = 1e-9)
{
    double first = 0;
    double second = 0;
    double angle = 0;
    EXPECT_EQ(line.ComputeValues(first, second, angle, nullptr), expected.computed);
    EXPECT_NEAR(first, expected.first, tolerance);
    EXPECT_NEAR(second, expected.second, tolerance);
    // The undefined angle is a marker and must be exactly that number.
    if (expected.angle == kUndefined)
        EXPECT_EQ(angle, kUndefined);
    else
        EXPECT_NEAR(angle, expected.angle, tolerance);
}

// An image without a plane geometry: columns x rows pixels of the spacing.
ImagePtr MakePhantom(std::int32_t columns, std::int32_t rows, double spacingX, double spacingY)
{
    const auto image = qvtest::TestImage::Make(imagecoretest::MakeRecordObject());
    image->SetColumns(columns);
    image->SetRows(rows);
    image->SetPixelSpacing(spacingX, spacingY);
    return image;
}

TEST(Line3DValues, InImageSpacePointsArePixelsOfTheirOwnImageScaledByTheFirstGroupsSpacing)
{
    // A tenth of the width is 10 pixels of 0.5 mm, a tenth of the height 20 pixels of 0.25 mm:
    // 5 mm either way.
    const ImagePtr image = MakePhantom(100, 200, 0.5, 0.25);
    const ImagePtr wider = MakePhantom(200, 200, 2.0, 2.0);
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Row {
        const char* name;
        std::vector<zolib::Point2> points;
        Expected expected;
        bool secondOnWider = false;
    };
    const Row rows[] = {
        {"two points", {{0.1, 0.1}, {0.4, 0.5}}, {true, 25.0, kNotSet, kNotSet}},
        {"a point on a wider image counts its own pixels, of the first group's size",
         {{0.5, 0.0}, {0.5, 0.0}},
         {true, 25.0, kNotSet, kNotSet},
         true},
        {"a right angle", {{0.2, 0.1}, {0.1, 0.1}, {0.1, 0.3}}, {true, 5.0, 10.0, 90.0}},
        {"a straight angle", {{0.0, 0.1}, {0.1, 0.1}, {0.3, 0.1}}, {true, 5.0, 10.0, 180.0}},
        {"the first two of three equal", {{0.1, 0.1}, {0.1, 0.1}, {0.3, 0.1}}, {true, 0.0, 10.0, kUndefined}},
        {"the last two of three equal", {{0.0, 0.1}, {0.1, 0.1}, {0.1, 0.1}}, {true, 5.0, 0.0, kUndefined}},
        {"four points forming crossing lines",
         {{0.0, 0.0}, {0.2, 0.2}, {0.0, 0.2}, {0.2, 0.0}},
         {true, 0.0, 0.0, 90.0}},
        {"crossing lines at 135 degrees fold to 45",
         {{0.0, 0.0}, {0.2, 0.0}, {0.2, 0.2}, {0.0, 0.0}},
         {true, 0.0, 0.0, 45.0}},
        {"parallel lines are their distance apart",
         {{0.0, 0.0}, {0.2, 0.0}, {0.3, 0.1}, {0.5, 0.1}},
         {true, 5.0, 0.0, 0.0}},
        {"antiparallel lines too", {{0.0, 0.0}, {0.2, 0.0}, {0.5, 0.1}, {0.3, 0.1}}, {true, 5.0, 0.0, 0.0}},
        {"a line of four without length",
         {{0.1, 0.1}, {0.1, 0.1}, {0.0, 0.2}, {0.2, 0.0}},
         {true, 0.0, 0.0, kUndefined}},
        {"one point", {{0.1, 0.1}}, {false, kNotSet, kNotSet, kNotSet}},
        {"five points", {{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}, {0.4, 0}}, {false, kNotSet, kNotSet, kNotSet}},
        {"a point that is no number", {{0.1, 0.1}, {nan, 0.5}}, {false, kNotSet, kNotSet, kNotSet}},
        {"an infinite point among three", {{0.1, 0.1}, {0.2, 0.2}, {0.3, inf}}, {false, kNotSet, kNotSet, kNotSet}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        for (std::size_t k = 0; k < row.points.size(); ++k)
            line.AddOnImage({row.points[k].x, row.points[k].y, 0}, k == 1 && row.secondOnWider ? wider : image);
        ExpectValues(line, row.expected);
    }
    Line3DKind empty;
    ExpectValues(empty, {false, kNotSet, kNotSet, kNotSet});
}

// The patient-space rows on the stack: each slice's points from its own plane geometry.
class Line3DPatientValues : public SliceStackScene {
protected:
    // The point `row` millimetres along the rows and `column` along the columns from the centre
    // of slice k.
    zolib::Point3 OnSlice(int k, double row, double column)
    {
        const ImagePlaneGeometry* geometry = stack[static_cast<std::size_t>(k)]->GetPlaneGeometry();
        EXPECT_NE(geometry, nullptr);
        if (geometry == nullptr)
            return {};
        const zolib::Point3 centre = geometry->ImageToPatient(zolib::Point2{0.5, 0.5});
        const zolib::Point3 rowDirection = geometry->ImageToPatient(zolib::Point2{0.6, 0.5}) - centre;
        const zolib::Point3 columnDirection = geometry->ImageToPatient(zolib::Point2{0.5, 0.6}) - centre;
        return centre + rowDirection * (row / rowDirection.Length()) +
               columnDirection * (column / columnDirection.Length());
    }
};

TEST_F(Line3DPatientValues, InPatientSpaceLengthsAndAnglesAreMillimetresAcrossSlices)
{
    ASSERT_EQ(stack.size(), 5u);
    struct Placed {
        int slice;
        double row;
        double column;
    };
    struct Row {
        const char* name;
        std::vector<Placed> points;
        Expected expected;
    };
    const Row rows[] = {
        {"ends on slices 5 mm apart, 12 mm apart in the plane",
         {{0, 0, 0}, {1, 12, 0}},
         {true, 13.0, kNotSet, kNotSet}},
        {"an angle across two slices", {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}}, {true, 5.0, 5.0, 90.0}},
        {"the first two of three equal", {{2, 3, 4}, {2, 3, 4}, {3, 0, 0}}, {true, 0.0, std::sqrt(50.0), kUndefined}},
        {"crossing lines on one slice", {{0, -5, 0}, {0, 5, 0}, {0, 0, -5}, {0, 0, 5}}, {true, 0.0, 0.0, 90.0}},
        // Skew lines: one along the rows on slice 0, one along the columns on slice 2.
        {"skew lines on slices 10 mm apart", {{0, -5, 0}, {0, 5, 0}, {2, 0, -5}, {2, 3, -2}}, {true, 10.0, 0.0, 45.0}},
        {"parallel lines on two slices",
         {{0, 0, 0}, {0, 5, 0}, {1, 0, 3}, {1, 5, 3}},
         {true, std::sqrt(34.0), 0.0, 0.0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Line3DKind line;
        for (const Placed& placed : row.points)
            line.AddOnImage(OnSlice(placed.slice, placed.row, placed.column),
                            stack[static_cast<std::size_t>(placed.slice)]);
        ASSERT_TRUE(line.HasPhysicalGeometry(nullptr));
        ExpectValues(line, row.expected);
    }
}

}
}
