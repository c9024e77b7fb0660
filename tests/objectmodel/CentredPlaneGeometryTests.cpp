/*
 * Checks the centred builders of ImagePlaneGeometry against a reference computed here by fitting
 * four point pairs. For each table row FitCentredPlane builds the reference first, then
 * SetCentered or SetFromPatientOrientation runs on a geometry that already holds the Axial plane.
 * Where the reference exists, ExpectSameAsFit compares both maps and the plane. Where the fit
 * refuses, the builder has to return false too and ExpectUnchanged compares the geometry with a
 * copy taken before the call.
 */
#include "objectmodel/ImagePlaneGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using zolib::Point3;
using zolib::Transformation3;

namespace {

// A centred plane as the general four-point fit builds it: the same checks, then both maps
// fitted to the pairs (0, 0, 0) -> corner, (0, 1, 0), (1, 0, 0) and (0, 0, 0.5) -> centre plus
// the normal, and the plane through the first three patient points.
struct FittedPlane {
    // Stays false on every early return. The maps may be partly filled by then, since the first
    // fit can succeed and the second fail, so read them only when this is true.
    bool built = false;
    Transformation3 toPatient;
    Transformation3 toImage;
    zolib::Plane plane;
};

// With checkDirections false the directions are used as given, without normalising them or testing
// their length and angle; a degenerate pair then has to be caught by the fit itself.
FittedPlane FitCentredPlane(int columns, int rows, double columnSpacing, double rowSpacing, const Point3& centre,
                            Point3 u, Point3 v, bool checkDirections)
{
    FittedPlane fitted;
    // Written as a negated "greater than" so that a NaN spacing is refused as well. A row spacing
    // of 2e-6 passes here and is turned down only by the fit.
    if (!(columnSpacing > 1e-6) || !(rowSpacing > 1e-6) || columns < 1 || rows < 1)
        return fitted;
    if (checkDirections) {
        // Lengths are tested before normalising, which would blow up a near-zero vector: 0.00005
        // is refused, 0.5 and 3 go on.
        if (!(u.Length() > 9.999999999999999e-05) || !(v.Length() > 9.999999999999999e-05))
            return fitted;
        u.Normalize();
        v.Normalize();
        // Both vectors have unit length by now, so the length of the cross product is the sine of
        // the angle between them. The nearly parallel case has a sine of 0.0011 and just passes;
        // parallel directions give 0.
        if (!(Point3::Cross(u, v).Length() > 0.001))
            return fitted;
    }
    // Directions that are not perpendicular have a cross product shorter than 1, about 0.866 at 60
    // degrees, hence the normalising.
    const Point3 normal = Point3::Cross(u, v).Normalized();
    // Half the image width along the row direction: 512 columns of 0.5 mm give 128 mm.
    const Point3 halfU = u * (columns * columnSpacing / 2);
    const Point3 halfV = v * (rows * rowSpacing / 2);
    // Image coordinates run from 0 to 1 across the full width and height, whatever the pixel
    // count. The fourth point leaves the plane, because four coplanar points would not determine
    // the map. Its z of 0.5 stands for half the image width along the normal, so one unit of z is
    // as long as one unit of x.
    const Point3 image[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0.5}};
    const Point3 patient[4] = {centre - halfU - halfV, centre - halfU + halfV, centre + halfU - halfV,
                               centre + normal * (columnSpacing * columns / 2)};
    // The way back is a fit of its own with the pairs swapped, not an inversion of the first map.
    // It can therefore fail alone, as in the case of the very low row.
    if (!fitted.toPatient.SetFromPointPairs({image[0], patient[0]}, {image[1], patient[1]}, {image[2], patient[2]},
                                            {image[3], patient[3]}) ||
        !fitted.toImage.SetFromPointPairs({patient[0], image[0]}, {patient[1], image[1]}, {patient[2], image[2]},
                                          {patient[3], image[3]}))
        return fitted;
    fitted.plane = zolib::Plane(patient[0], patient[1], patient[2]);
    fitted.built = true;
    return fitted;
}

// Each row of the top three within 1e-12 of the largest element of the fitted row; the last row
// exactly (0, 0, 0, 1).
void ExpectSameMap(const Transformation3& actual, const Transformation3& fitted)
{
    for (int i = 0; i < 3; ++i) {
        // The tolerance follows the largest element of the row, usually the translation when the
        // plane is far from the origin: 25000 allows 2.5e-8, where a fixed 1e-12 would be below
        // the resolution of a double.
        double scale = 0;
        for (int j = 0; j < 4; ++j)
            scale = std::max(scale, std::fabs(fitted(i, j)));
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual(i, j), fitted(i, j), 1e-12 * scale) << "element " << i << ", " << j;
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(actual(3, j), j == 3 ? 1.0 : 0.0);
}

void ExpectSameAsFit(const ImagePlaneGeometry& geometry, const FittedPlane& fitted)
{
    ExpectSameMap(geometry.GetImageToPatient(), fitted.toPatient);
    ExpectSameMap(geometry.GetPatientToImage(), fitted.toImage);
    // The plane comes from the same three points.
    EXPECT_EQ(geometry.GetPlane().GetNormal(), fitted.plane.GetNormal());
    // Compared exactly, so the builder has to arrive at the same corner points bit for bit; a
    // rearranged sum could already fail here.
    EXPECT_EQ(geometry.GetPlane().D(), fitted.plane.D());
    EXPECT_TRUE(geometry.IsValid());
    EXPECT_TRUE(geometry.HasInverse());
}

// A built geometry that a refusal must leave as it was.
ImagePlaneGeometry Axial()
{
    ImagePlaneGeometry geometry;
    // EXPECT rather than ASSERT, since gtest's fatal assertions need a function returning void.
    // The plane has its corner at (-128, -128, 40).
    EXPECT_TRUE(geometry.SetCentered(512, 512, 0.5, 0.5, {0, 0, 40}, {1, 0, 0}, {0, 1, 0}));
    return geometry;
}

// Looks at the image-to-patient map and the plane's distance; the inverse map is not compared.
void ExpectUnchanged(const ImagePlaneGeometry& geometry, const ImagePlaneGeometry& before)
{
    EXPECT_TRUE(geometry.HasSameImageToPatient(before));
    EXPECT_EQ(geometry.GetPlane().D(), before.GetPlane().D());
}

TEST(CentredPlaneGeometry, BuildsTheMapsOfTheFourPointFitAndRefusesWhereItFails)
{
    const Point3 oblique = Point3(0.3, 0.5, 0.81).Normalized();
    // Perpendicular to the oblique normal and to the z axis. Crossing the normal with it gives a
    // column direction that has unit length without normalising, as both factors are perpendicular
    // unit vectors.
    const Point3 obliqueRow = Point3::Cross(oblique, {0, 0, 1}).Normalized();
    const Point3 obliqueColumn = Point3::Cross(oblique, obliqueRow);
    const double sixty = std::acos(-1.0) / 3;
    struct Case {
        const char* name;
        int columns;
        int rows;
        double columnSpacing;
        double rowSpacing;
        Point3 centre;
        Point3 row;
        Point3 column;
        bool built;
    };
    const Case cases[] = {
        {"axial", 512, 512, 0.488, 0.488, {0, 0, -120.5}, {1, 0, 0}, {0, 1, 0}, true},
        {"sagittal", 256, 200, 0.9, 1.25, {-31, 12, 80}, {0, 1, 0}, {0, 0, -1}, true},
        {"coronal", 300, 180, 0.75, 2.5, {4, -60, 10}, {1, 0, 0}, {0, 0, -1}, true},
        {"oblique, non-square pixels", 611, 709, 0.66, 0.49, {-2.5, 17, 250}, obliqueRow, obliqueColumn, true},
        {"directions not of unit length", 64, 48, 1.1, 0.8, {7, 8, 9}, {0, 3, 0}, {0, 0, 0.5}, true},
        {"directions 60 degrees apart",
         100,
         80,
         0.5,
         0.5,
         {1, 2, 3},
         {1, 0, 0},
         {std::cos(sixty), std::sin(sixty), 0},
         true},
        {"nearly parallel directions",
         100,
         80,
         0.5,
         0.5,
         {1, 2, 3},
         {1, 0, 0},
         {std::sqrt(1 - 0.0011 * 0.0011), 0.0011, 0},
         true},
        {"far from the origin", 512, 512, 0.7, 0.7, {12000, -25000, 8000}, obliqueRow, obliqueColumn, true},
        {"one pixel", 1, 1, 1, 1, {5, 5, 5}, {0, 0, 1}, {1, 0, 0}, true},
        {"one pixel, non-square", 1, 1, 0.3, 2.0, {0, 0, 0}, obliqueRow, obliqueColumn, true},
        {"one row", 400, 1, 0.5, 0.5, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        // Patient points this close together are coplanar to the fit.
        {"one pixel of a hundredth of a millimetre", 1, 1, 0.01, 0.01, {3, 4, 5}, {1, 0, 0}, {0, 1, 0}, false},
        // Coplanar by the test of the points, but a pivot of the way back falls below the
        // solver's threshold.
        {"a row two millionths of a millimetre high", 40, 1, 0.05, 2e-6, {3, 4, 5}, {1, 0, 0}, {0, 1, 0}, false},
        {"parallel directions", 10, 10, 1, 1, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false},
        {"short direction", 10, 10, 1, 1, {0, 0, 0}, {0.00005, 0, 0}, {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedPlane fitted =
            FitCentredPlane(c.columns, c.rows, c.columnSpacing, c.rowSpacing, c.centre, c.row, c.column, true);
        // Settles first that the table is right about the reference, so that a failure below
        // points at the geometry and not at the test data.
        ASSERT_EQ(fitted.built, c.built) << "the table's expectation of the fit";
        ImagePlaneGeometry geometry = Axial();
        const ImagePlaneGeometry before = geometry;
        ASSERT_EQ(geometry.SetCentered(c.columns, c.rows, c.columnSpacing, c.rowSpacing, c.centre, c.row, c.column),
                  c.built);
        if (c.built)
            ExpectSameAsFit(geometry, fitted);
        else
            ExpectUnchanged(geometry, before);
    }
}

TEST(CentredPlaneGeometry, PatientOrientationBuildsTheMapsOfTheFourPointFit)
{
    // Covers the letters used by the table. Any other letter, such as X, falls to the default and
    // has to end in a refusal.
    const auto direction = [](wchar_t letter) -> Point3 {
        switch (letter) {
        case L'L':
            return {-1, 0, 0};
        case L'P':
            return {0, -1, 0};
        case L'H':
            return {0, 0, 1};
        case L'R':
            return {1, 0, 0};
        default:
            return {};
        }
    };
    struct Case {
        wchar_t row;
        wchar_t column;
        bool built;
    };
    // L and R are opposite directions, so the corners fall on one line and the four points cannot
    // span space.
    const Case cases[] = {{L'L', L'P', true}, {L'P', L'H', true}, {L'L', L'R', false}, {L'X', L'P', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.row) << static_cast<char>(c.column));
        // The letters give unit vectors, so the direction checks are switched off and the refusals
        // have to come from the fit.
        const FittedPlane fitted =
            FitCentredPlane(96, 64, 0.8, 1.2, {10, -20, 30}, direction(c.row), direction(c.column), false);
        ASSERT_EQ(fitted.built, c.built);
        ImagePlaneGeometry geometry = Axial();
        const ImagePlaneGeometry before = geometry;
        ASSERT_EQ(geometry.SetFromPatientOrientation(96, 64, 0.8, 1.2, {10, -20, 30}, c.row, c.column), c.built);
        if (c.built)
            ExpectSameAsFit(geometry, fitted);
        else
            ExpectUnchanged(geometry, before);
    }
}

}
