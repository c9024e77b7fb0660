/*
 * Checks the mapping between an image's own coordinates, which run from 0 to 1 across its full
 * width and height, and patient positions in millimetres. The builders reach the same result from
 * different input: an image-to-patient transform, its inverse and a plane, which the mapping,
 * polygon and shift calls then use. A builder that refuses its input is expected to return false
 * and leave the geometry alone, and an unbuilt geometry to answer zeros. The last test compares
 * the mapping with attributes read from real DICOM files.
 */
#include "objectmodel/ImagePlaneGeometry.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"
#include "tests/objectmodel/TestFiles.h"

using zolib::Point2;
using zolib::Point3;

namespace {

// Compares each component on its own, so the tolerance bounds a coordinate and not the distance. A
// failure is reported at these lines, not at the caller's; a SCOPED_TRACE in the caller tells
// which case it was.
void ExpectNear(const Point3& actual, const Point3& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// 512 pixels of 0.5 mm span 256 mm. The position is the centre of the first pixel, half a pixel
// inside the outer corner: -127.75 - 0.25 = -128. The check is an EXPECT because the fatal ASSERT
// macros can only stand in a function that returns void.
ImagePlaneGeometry AxialCt(double z0)
{
    ImagePlaneGeometry geometry;
    EXPECT_TRUE(geometry.SetFromPositionAndOrientation(512, 512, 0.5, 0.5, {-127.75, -127.75, z0}, {1, 0, 0},
                                                       {0, 1, 0}));
    return geometry;
}

TEST(ImagePlaneGeometry, AxialImageMapsPixelCentresAndOuterCorner)
{
    const double z0 = 42.5;
    const ImagePlaneGeometry geometry = AxialCt(z0);
    struct Case {
        Point2 image;
        Point3 patient;
    };
    // Pixel i has its centre at (i + 0.5) / 512, since 0 and 1 are the outer edges. In the last
    // entry 0.5 gives -128 + 0.5 * 256 = 0 and 0.25 gives -128 + 64 = -64.
    const Case cases[] = {
        {{0.5 / 512, 0.5 / 512}, {-127.75, -127.75, z0}},       // centre of the first pixel
        {{0, 0}, {-128, -128, z0}},                               // outer corner
        {{1, 1}, {128, 128, z0}},                                 // opposite outer corner
        {{511.5 / 512, 0.5 / 512}, {127.75, -127.75, z0}},       // last pixel of the first row
        {{0.5, 0.25}, {0, -64, z0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.x << ", " << c.image.y);
        ExpectNear(geometry.ImageToPatient(c.image), c.patient, 1e-9);
        const Point2 back = geometry.PatientToImage(c.patient);
        EXPECT_NEAR(back.x, c.image.x, 1e-12);
        EXPECT_NEAR(back.y, c.image.y, 1e-12);
    }
    const zolib::Plane& plane = geometry.GetPlane();
    ExpectNear(plane.GetNormal(), {0, 0, 1}, 1e-12);
    // Points on the plane satisfy normal * p + D = 0, so with the normal along +z its height is
    // -D.
    EXPECT_NEAR(-plane.D(), z0, 1e-9);
    ExpectNear(geometry.GetRowDirection(), {1, 0, 0}, 1e-12);
    ExpectNear(geometry.GetColumnDirection(), {0, 1, 0}, 1e-12);
    Point3 corner;
    Point3 rowAxis;
    Point3 columnAxis;
    // These axes are the full edges of the image, 512 * 0.5 = 256 mm long, not unit vectors like
    // the two directions above.
    geometry.GetCornerAndAxes(corner, rowAxis, columnAxis);
    ExpectNear(corner, {-128, -128, z0}, 1e-9);
    ExpectNear(rowAxis, {256, 0, 0}, 1e-9);
    ExpectNear(columnAxis, {0, 256, 0}, 1e-9);
}

TEST(ImagePlaneGeometry, PatientToImageProjectsOntoThePlane)
{
    const ImagePlaneGeometry geometry = AxialCt(10);
    const Point3 onPlane = geometry.ImageToPatient({0.3, 0.7});
    // An offset along the normal must vanish from the result, whichever side it is on: the inverse
    // drops the distance to the plane instead of refusing the point.
    const Point2 fromAbove = geometry.PatientToImage(onPlane + Point3(0, 0, 5));
    const Point2 fromBelow = geometry.PatientToImage(onPlane - Point3(0, 0, 5));
    EXPECT_NEAR(fromAbove.x, 0.3, 1e-12);
    EXPECT_NEAR(fromAbove.y, 0.7, 1e-12);
    EXPECT_NEAR(fromBelow.x, 0.3, 1e-12);
    EXPECT_NEAR(fromBelow.y, 0.7, 1e-12);
}

TEST(ImagePlaneGeometry, ObliquePlaneKeepsSpacingAndRightHandedNormal)
{
    // Rows along (1, 1, 0)/sqrt2, columns along z: a tilted sagittal-coronal plane with unequal
    // spacings, directions handed in unnormalised.
    ImagePlaneGeometry geometry;
    const Point3 position(10, -20, 30);
    // Sizes and spacings all differ, so that swapping rows with columns would show. The directions
    // are about 2.83 and 3 long, and that length must not scale the result.
    ASSERT_TRUE(geometry.SetFromPositionAndOrientation(200, 100, 0.8, 1.5, position, {2, 2, 0}, {0, 0, -3}));
    const double s = std::sqrt(0.5);
    const Point3 row(s, s, 0);
    const Point3 column(0, 0, -1);
    for (const auto& [i, j] : {std::pair{0, 0}, {199, 0}, {0, 99}, {57, 31}}) {
        // For pixel (57, 31) the offset is 57 * 0.8 = 45.6 mm along the row and 31 * 1.5 = 46.5 mm
        // down the column, so z is 30 - 46.5 = -16.5.
        const Point3 expected = position + row * (i * 0.8) + column * (j * 1.5);
        ExpectNear(geometry.ImageToPatient({(i + 0.5) / 200, (j + 0.5) / 100}), expected, 1e-9);
    }
    // Row x column is (-s, s, 0) here. The order matters: the centred builder, tested further
    // down, stores the opposite normal.
    ExpectNear(geometry.GetPlane().GetNormal(), Point3::Cross(row, column), 1e-12);
    ExpectNear(geometry.GetRowDirection(), row, 1e-12);
    ExpectNear(geometry.GetColumnDirection(), column, 1e-12);
}

TEST(ImagePlaneGeometry, BuildersRefuseDegenerateInput)
{
    ImagePlaneGeometry geometry;
    const Point3 origin;
    EXPECT_FALSE(geometry.SetFromPositionAndOrientation(0, 10, 1, 1, origin, {1, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(geometry.SetFromPositionAndOrientation(10, 10, 1e-7, 1, origin, {1, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(geometry.SetFromPositionAndOrientation(10, 10, 1, 1, origin, {0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(geometry.SetFromPositionAndOrientation(10, 10, 1, 1, origin, {1, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(geometry.SetCentered(10, 10, 1, 1, origin, {1, 0, 0}, {2, 0, 0}));          // parallel
    EXPECT_FALSE(geometry.SetCentered(10, 10, 1, 1, origin, {0.00005, 0, 0}, {0, 1, 0}));    // too short
    EXPECT_FALSE(geometry.SetCentered(10, 10, 1, 1, origin, {1, 0, 0}, {0, 0.00005, 0}));
    EXPECT_FALSE(geometry.SetCentered(10, 0, 1, 1, origin, {1, 0, 0}, {0, 1, 0}));
    // Three points fix a plane only if they form a triangle, and that is needed on both sides:
    // collinear image points leave one image direction unknown, collinear patient points leave the
    // normal unknown.
    const Point2 collinearImage[3] = {{0, 0}, {0.5, 0.5}, {1, 1}};
    const Point2 goodImage[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Point3 collinearPatient[3] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    const Point3 goodPatient[3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    EXPECT_FALSE(geometry.SetFromThreePoints(collinearImage, goodPatient));
    EXPECT_FALSE(geometry.SetFromThreePoints(goodImage, collinearPatient));
    EXPECT_FALSE(geometry.IsValid());
    // X names no patient axis. L and R name opposite ends of one axis, so row and column would be
    // parallel and span no plane.
    EXPECT_FALSE(geometry.SetFromPatientOrientation(10, 10, 1, 1, origin, L'X', L'P'));
    EXPECT_FALSE(geometry.SetFromPatientOrientation(10, 10, 1, 1, origin, L'L', L'R'));
    EXPECT_FALSE(geometry.IsValid());
}

TEST(ImagePlaneGeometry, FailedBuilderLeavesAGoodGeometryAsItWas)
{
    ImagePlaneGeometry geometry = AxialCt(5);
    const ImagePlaneGeometry before = geometry;
    EXPECT_FALSE(geometry.SetCentered(10, 10, 1, 1, {}, {1, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(geometry.HasSameImageToPatient(before));
    // Compared exactly: an untouched plane keeps its D bit for bit, while a recomputed one might
    // only come close.
    EXPECT_EQ(geometry.GetPlane().D(), before.GetPlane().D());
}

TEST(ImagePlaneGeometry, CentredPlaneRefusesExactlyItsDegenerateCases)
{
    // A NaN compares false with every number, so a check of the form "refuse if spacing <= limit"
    // would let it through; the condition has to say what is accepted. An infinite direction is
    // longer than any minimum, so a length check alone would not stop it either.
    const double nan = std::nan("");
    const double infinity = HUGE_VAL;
    // A direction of this length (the stored limit just below 1e-4) is refused; 1e-4 itself is
    // not shorter than 1e-4 and is taken.
    const double shortest = 9.999999999999999e-05;
    const int kMillion = 1000000;
    // Unit directions whose cross product is sin(angle) long.
    auto turned = [](double sine) { return Point3(std::sqrt(1 - sine * sine), sine, 0); };
    struct Case {
        const char* name;
        int columns;
        int rows;
        double columnSpacing;
        double rowSpacing;
        Point3 row;
        Point3 column;
        bool built;
    };
    // The limit for the cross product lies between 0.0009 and 0.0011. In the last case the
    // directions as given would have a cross product of 1000 * 1000 * 0.0009 = 900; only after
    // normalising is it 0.0009 and refused.
    const Case cases[] = {
        {"ordinary", 10, 8, 0.5, 0.7, {1, 0, 0}, {0, 1, 0}, true},
        {"one pixel", 1, 1, 1, 1, {1, 0, 0}, {0, 1, 0}, true},
        // A million pixels, so that the plane would be a millimetre wide and only the spacing
        // check stands in the way.
        {"column spacing 1e-6", kMillion, kMillion, 1e-6, 1.000001e-6, {1, 0, 0}, {0, 1, 0}, false},
        {"row spacing 1e-6", kMillion, kMillion, 1.000001e-6, 1e-6, {1, 0, 0}, {0, 1, 0}, false},
        {"spacing just above 1e-6", kMillion, kMillion, 1.000001e-6, 1.000001e-6, {1, 0, 0}, {0, 1, 0}, true},
        {"negative spacing", 10, 8, -0.5, 1, {1, 0, 0}, {0, 1, 0}, false},
        {"spacing not a number", 10, 8, 1, nan, {1, 0, 0}, {0, 1, 0}, false},
        {"no columns", 0, 8, 1, 1, {1, 0, 0}, {0, 1, 0}, false},
        {"no rows", 10, 0, 1, 1, {1, 0, 0}, {0, 1, 0}, false},
        {"negative rows", 10, -2, 1, 1, {1, 0, 0}, {0, 1, 0}, false},
        {"row direction at the limit", 10, 8, 1, 1, {shortest, 0, 0}, {0, 1, 0}, false},
        {"column direction at the limit", 10, 8, 1, 1, {1, 0, 0}, {0, 0, shortest}, false},
        {"row direction of 1e-4", 10, 8, 1, 1, {1e-4, 0, 0}, {0, 1, 0}, true},
        {"zero direction", 10, 8, 1, 1, {0, 0, 0}, {0, 1, 0}, false},
        {"direction not a number", 10, 8, 1, 1, {1, nan, 0}, {0, 1, 0}, false},
        {"infinite direction", 10, 8, 1, 1, {infinity, 0, 0}, {0, 1, 0}, false},
        {"parallel directions", 10, 8, 1, 1, {1, 0, 0}, {-3, 0, 0}, false},
        {"cross product of 0.0009", 10, 8, 1, 1, {1, 0, 0}, turned(0.0009), false},
        {"cross product of 0.0011", 10, 8, 1, 1, {1, 0, 0}, turned(0.0011), true},
        // Lengths count before the directions are normalised, the cross product after.
        {"long nearly parallel directions", 10, 8, 1, 1, {1000, 0, 0}, turned(0.0009) * 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePlaneGeometry fresh;
        EXPECT_EQ(fresh.SetCentered(c.columns, c.rows, c.columnSpacing, c.rowSpacing, {1, 2, 3}, c.row, c.column),
                  c.built);
        EXPECT_EQ(fresh.IsValid(), c.built);
        if (c.built) {
            // The centre of the plane is the given centre.
            ExpectNear(fresh.ImageToPatient({0.5, 0.5}), {1, 2, 3}, 1e-9);
        } else {
            // A refusal leaves a built geometry as it was.
            ImagePlaneGeometry built = AxialCt(7);
            const ImagePlaneGeometry before = built;
            EXPECT_FALSE(
                built.SetCentered(c.columns, c.rows, c.columnSpacing, c.rowSpacing, {1, 2, 3}, c.row, c.column));
            EXPECT_TRUE(built.IsValid());
            EXPECT_TRUE(built.HasSameImageToPatient(before));
        }
    }
}

TEST(ImagePlaneGeometry, CentredPlaneCoversItsExtentAboutTheCentre)
{
    ImagePlaneGeometry geometry;
    const Point3 centre(5, 6, 7);
    // The extent is 100 * 0.5 = 50 mm along y and 50 * 2 = 100 mm along z, so the corners lie 25
    // and 50 mm either side of the centre. The row direction's length of 3 has no effect.
    ASSERT_TRUE(geometry.SetCentered(100, 50, 0.5, 2.0, centre, {0, 3, 0}, {0, 0, 1}));
    struct Case {
        Point2 image;
        Point3 patient;
    };
    const Case cases[] = {
        {{0.5, 0.5}, centre},
        {{0, 0}, {5, 6 - 25, 7 - 50}},
        {{1, 0}, {5, 6 + 25, 7 - 50}},
        {{0, 1}, {5, 6 - 25, 7 + 50}},
        {{1, 1}, {5, 6 + 25, 7 + 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image.x << ", " << c.image.y);
        ExpectNear(geometry.ImageToPatient(c.image), c.patient, 1e-9);
    }
    // The stored plane runs column x row, opposite to row x column = (1, 0, 0).
    ExpectNear(geometry.GetPlane().GetNormal(), {-1, 0, 0}, 1e-12);
    EXPECT_NEAR(geometry.GetPlane().SignedDistance(centre), 0, 1e-9);
}

TEST(ImagePlaneGeometry, PatientOrientationLettersGiveAxisDirections)
{
    struct Case {
        wchar_t row;
        wchar_t column;
        Point3 rowDirection;
        Point3 columnDirection;
    };
    const Case cases[] = {
        {L'L', L'P', {-1, 0, 0}, {0, -1, 0}},
        {L'r', L'a', {1, 0, 0}, {0, 1, 0}},   // lower case is accepted
        {L'A', L'F', {0, 1, 0}, {0, 0, -1}},
        {L'P', L'H', {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // The letters are narrowed because a narrow stream does not print wchar_t as a character.
        // They are plain ASCII, so the cast loses nothing.
        SCOPED_TRACE(testing::Message() << static_cast<char>(c.row) << static_cast<char>(c.column));
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(geometry.SetFromPatientOrientation(64, 32, 1, 1, {0, 0, 0}, c.row, c.column));
        ExpectNear(geometry.GetRowDirection(), c.rowDirection, 1e-12);
        ExpectNear(geometry.GetColumnDirection(), c.columnDirection, 1e-12);
    }
}

TEST(ImagePlaneGeometry, ThreePointsPlaceTheImageZAxisOneMillimetrePerTenUnits)
{
    // The image points lie 0.8 apart across and 0.5 apart down, for 80 and 50 mm, so one image
    // unit is 100 mm on either axis. (0.5, 0.35) is 0.4 and 0.25 away from the first point, which
    // gives 40 and -25.
    const Point2 image[3] = {{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.6}};
    const Point3 patient[3] = {{0, 0, 0}, {80, 0, 0}, {0, 0, -50}};
    ImagePlaneGeometry geometry;
    // Three points in the image leave its z axis open, and a transform that sent z to nothing
    // would have no inverse. The builder therefore lays z along the normal, at 0.1 mm per unit.
    ASSERT_TRUE(geometry.SetFromThreePoints(image, patient));
    for (int k = 0; k < 3; ++k)
        ExpectNear(geometry.ImageToPatient(image[k]), patient[k], 1e-9);
    ExpectNear(geometry.ImageToPatient({0.5, 0.35}), {40, 0, -25}, 1e-9);
    // (80, 0, 0) x (0, 0, -50) points along +y.
    ExpectNear(geometry.GetImageToPatient().TransformPoint(Point3(0.1, 0.1, 10)), {0, 1, 0}, 1e-9);
    ExpectNear(geometry.GetPlane().GetNormal(), {0, 1, 0}, 1e-12);
}

TEST(ImagePlaneGeometry, ShiftToPlaneMovesAlongTheNormalWhicheverWayTheTargetFaces)
{
    // The second plane reads -z + 30 = 0, the same place with the opposite sign of D. Copying the
    // target's D into a geometry that faces +z would send it to z = -30 in that case.
    const zolib::Plane sameFacing(0, 0, 1, -30);      // z = 30
    const zolib::Plane oppositeFacing(0, 0, -1, 30);  // z = 30 with the normal flipped
    for (const zolib::Plane& target : {sameFacing, oppositeFacing}) {
        SCOPED_TRACE(target.C());
        ImagePlaneGeometry geometry = AxialCt(10);
        const zolib::Plane callerCopy = target;
        geometry.ShiftToPlane(target);
        ExpectNear(geometry.ImageToPatient({0, 0}), {-128, -128, 30}, 1e-9);
        EXPECT_NEAR(-geometry.GetPlane().D(), 30, 1e-12);
        ExpectNear(geometry.GetPlane().GetNormal(), {0, 0, 1}, 1e-12);
        const Point2 back = geometry.PatientToImage({0, 0, 30});
        EXPECT_NEAR(back.x, 0.5, 1e-12);
        EXPECT_NEAR(back.y, 0.5, 1e-12);
        // The caller's plane record is left alone.
        EXPECT_EQ(target.D(), callerCopy.D());
    }
}

TEST(ImagePlaneGeometry, ShiftToAnotherGeometrysPlaneLeavesThatGeometryUnchanged)
{
    ImagePlaneGeometry moving = AxialCt(0);
    ImagePlaneGeometry reference;
    ASSERT_TRUE(reference.SetCentered(10, 10, 1, 1, {0, 0, 12}, {1, 0, 0}, {0, 1, 0}));  // normal -z
    // The reference faces -z, so at z = 12 its D is 12, while the moving geometry faces +z and
    // needs D = -12 for the same place.
    const double referenceD = reference.GetPlane().D();
    moving.ShiftToPlane(reference.GetPlane());
    EXPECT_EQ(reference.GetPlane().D(), referenceD);
    ExpectNear(moving.ImageToPatient({0, 0}), {-128, -128, 12}, 1e-9);
}

TEST(ImagePlaneGeometry, UnbuiltGeometryAnswersZero)
{
    const ImagePlaneGeometry geometry;
    EXPECT_FALSE(geometry.IsValid());
    EXPECT_TRUE(geometry.GetSecondFlag());
    EXPECT_EQ(geometry.ImageToPatient({0.5, 0.5}), Point3());
    EXPECT_EQ(geometry.PatientToImage({1, 2, 3}), Point2());
    // The nines show that the call writes the zeros itself and does not leave its arguments as
    // they came.
    Point3 corner(9, 9, 9);
    Point3 rowAxis(9, 9, 9);
    Point3 columnAxis(9, 9, 9);
    geometry.GetCornerAndAxes(corner, rowAxis, columnAxis);
    EXPECT_EQ(corner, Point3());
    EXPECT_EQ(rowAxis, Point3());
    EXPECT_EQ(columnAxis, Point3());
    zolib::Polygon square;
    square.AddPoint({0, 0});
    square.AddPoint({1, 0});
    square.AddPoint({1, 1});
    const zolib::Polygon3 mapped = geometry.ImageToPatientPolygon(square);
    ASSERT_EQ(mapped.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(mapped.GetPoint(i), Point3());
    // A geometry marked valid at creation but never built has no inverse.
    const ImagePlaneGeometry markedValid(true);
    EXPECT_EQ(markedValid.PatientToImage({1, 2, 3}), Point2());
    // Validity comes before the comparison: an unbuilt geometry does not even equal itself.
    EXPECT_FALSE(geometry.HasSameImageToPatient(geometry));
}

TEST(ImagePlaneGeometry, PolygonsMapBothWaysAndKeepTheHoleFlag)
{
    const ImagePlaneGeometry geometry = AxialCt(-3);
    zolib::Polygon outline;
    outline.AddPoint({0.25, 0.25});
    outline.AddPoint({0.75, 0.25});
    outline.AddPoint({0.5, 0.75});
    outline.SetHole(true);
    const zolib::Polygon3 patient = geometry.ImageToPatientPolygon(outline);
    ASSERT_EQ(patient.GetSize(), 3);
    EXPECT_TRUE(patient.IsHole());
    // The third point maps to -128 + 0.5 * 256 = 0 and -128 + 0.75 * 256 = 64, and it keeps its
    // index.
    ExpectNear(patient.GetPoint(2), {0, 64, -3}, 1e-9);
    const zolib::Polygon back = geometry.PatientToImagePolygon(patient);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_TRUE(back.IsHole());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(back.GetPoint(i).x, outline.GetPoint(i).x, 1e-12);
        EXPECT_NEAR(back.GetPoint(i).y, outline.GetPoint(i).y, 1e-12);
    }
}

TEST(ImagePlaneGeometry, CopiesCompareEqualAndShiftedOnesDoNot)
{
    ImagePlaneGeometry a = AxialCt(1);
    ImagePlaneGeometry b;
    b = a;
    EXPECT_TRUE(a.HasSameImageToPatient(b));
    EXPECT_EQ(a.HasInverse(), b.HasInverse());
    b.ShiftToPlane(zolib::Plane(0, 0, 1, -2));
    EXPECT_FALSE(a.HasSameImageToPatient(b));
}

TEST(ImagePlaneGeometry, SceneAxesExchangeYAndZ)
{
    // Patient z becomes scene y, and patient y becomes scene -z. The minus sign keeps this a
    // rotation; a bare exchange of the two would mirror the scene. Nothing is rounded, so the
    // comparison can be exact.
    EXPECT_EQ(PatientToSceneAxes({1, 2, 3}), Point3(1, 3, -2));
}

// Pixel centres of real images against the image plane attributes read with the toolkit.
TEST(ImagePlaneGeometry, RealImagesMapPixelCentresAsTheirAttributesSay)
{
    const char* files[] = {"CT_small.dcm", "MR_small.dcm", "dicomdirtests/77654033/CT2/17106",
                           "dicomdirtests/77654033/CT2/17136", "dicomdirtests/77654033/CT2/17166",
                           "dicomdirtests/77654033/CT2/17196"};
    for (const char* name : files) {
        SCOPED_TRACE(name);
        DcmFileFormat file;
        ASSERT_TRUE(file.loadFile(objectmodeltest::PydicomFile(name).c_str()).good());
        DcmDataset& data = *file.getDataset();
        Float64 position[3];
        Float64 orientation[6];
        Float64 spacing[2];
        for (unsigned long i = 0; i < 3; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_ImagePositionPatient, position[i], i).good());
        for (unsigned long i = 0; i < 6; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_ImageOrientationPatient, orientation[i], i).good());
        for (unsigned long i = 0; i < 2; ++i)
            ASSERT_TRUE(data.findAndGetFloat64(DCM_PixelSpacing, spacing[i], i).good());
        Uint16 rows = 0;
        Uint16 columns = 0;
        ASSERT_TRUE(data.findAndGetUint16(DCM_Rows, rows).good());
        ASSERT_TRUE(data.findAndGetUint16(DCM_Columns, columns).good());
        const Point3 origin(position[0], position[1], position[2]);
        // DICOM stores these values as decimal text, so a direction can be slightly off unit
        // length. The expected positions have to step along the unit direction, or the error would
        // grow with the pixel index.
        const Point3 row = Point3(orientation[0], orientation[1], orientation[2]).Normalized();
        const Point3 column = Point3(orientation[3], orientation[4], orientation[5]).Normalized();
        // Pixel Spacing gives the row spacing first, then the column spacing.
        const double rowSpacing = spacing[0];
        const double columnSpacing = spacing[1];
        ImagePlaneGeometry geometry;
        ASSERT_TRUE(geometry.SetFromPositionAndOrientation(columns, rows, columnSpacing, rowSpacing, origin, row,
                                                           column));
        for (int j = 0; j < rows; j += 3) {
            for (int i = 0; i < columns; i += 3) {
                // i counts columns and j counts rows. The DICOM position names the centre of the
                // first pixel, so the expected point starts at the origin without half a pixel,
                // while the image coordinate needs the 0.5.
                const Point2 image((i + 0.5) / columns, (j + 0.5) / rows);
                const Point3 expected = origin + row * (i * columnSpacing) + column * (j * rowSpacing);
                const Point3 actual = geometry.ImageToPatient(image);
                // Fatal checks, so that a wrong mapping stops at the first bad pixel and does not
                // report thousands.
                ASSERT_NEAR(actual.x, expected.x, 1e-9);
                ASSERT_NEAR(actual.y, expected.y, 1e-9);
                ASSERT_NEAR(actual.z, expected.z, 1e-9);
                const Point2 back = geometry.PatientToImage(expected);
                ASSERT_NEAR(back.x, image.x, 1e-9);
                ASSERT_NEAR(back.y, image.y, 1e-9);
            }
        }
    }
}

}
