/*
 * Maps points between an image plane's own coordinates and patient space, in both directions. For
 * planes built from a pixel grid, image coordinates run from 0 to 1 over the full width and
 * height. Two builders fit both maps to four point pairs through BuildFromPairs, and two write
 * them in closed form through BuildCentered; either way the maps, plane and flags are stored only
 * once the checks have passed, so a refused call leaves the geometry as it was. ShiftToPlane later
 * moves that state along the normal. The maps and the plane must change together, because
 * PatientToImage uses the plane and the inverse map in one step.
 */
#include "objectmodel/ImagePlaneGeometry.h"

#include <cwctype>

#include "core/geometry/LinearSystem.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"

using zolib::Point2;
using zolib::Point3;

namespace {

constexpr double kMinSpacing = 1e-6;
constexpr double kMinDirectionLength = 1e-6;
// Directions of a centred plane must be longer than this before they are normalised.
constexpr double kMinCentredDirection = 9.999999999999999e-05;
// Compared with the cross product of two unit vectors, which is the sine of their angle:
// directions within about 0.06 degrees of parallel are refused.
constexpr double kMinNormalLength = 0.001;
constexpr double kOppositeNormalTolerance = 0.01;

// Either case of a letter is accepted, and opposite letters give negated vectors. Any other
// character, such as the '?' passed for a code without a letter, gives the zero vector, which
// BuildCentered refuses.
Point3 LetterDirection(wchar_t letter)
{
    switch (std::towupper(static_cast<std::wint_t>(letter))) {
    case L'R': return {1, 0, 0};
    case L'L': return {-1, 0, 0};
    case L'A': return {0, 1, 0};
    case L'P': return {0, -1, 0};
    case L'H': return {0, 0, 1};
    case L'F': return {0, 0, -1};
    default: return {};
    }
}

// Writes the affine map whose 3 x 3 part has the given columns, and the translation.
void SetAffineColumns(zolib::Transformation3& t, const Point3& xColumn, const Point3& yColumn, const Point3& zColumn,
                      const Point3& translation)
{
    // Points are column vectors here: column j is where image axis j goes, the translation stands
    // in column 3, and the bottom row 0, 0, 0, 1 keeps the map affine.
    const Point3* columns[4] = {&xColumn, &yColumn, &zColumn, &translation};
    for (int j = 0; j < 4; ++j) {
        t(0, j) = columns[j]->x;
        t(1, j) = columns[j]->y;
        t(2, j) = columns[j]->z;
        t(3, j) = j == 3 ? 1.0 : 0.0;
    }
}

// Writes the affine map whose 3 x 3 part has the given rows, and the translation.
void SetAffineRows(zolib::Transformation3& t, const Point3& xRow, const Point3& yRow, const Point3& zRow,
                   const Point3& translation)
{
    // Same matrix layout as above, filled by rows because BuildCentered gets the inverse as rows.
    const Point3* rows[3] = {&xRow, &yRow, &zRow};
    const double shift[3] = {translation.x, translation.y, translation.z};
    for (int i = 0; i < 3; ++i) {
        t(i, 0) = rows[i]->x;
        t(i, 1) = rows[i]->y;
        t(i, 2) = rows[i]->z;
        t(i, 3) = shift[i];
    }
    for (int j = 0; j < 4; ++j)
        t(3, j) = j == 3 ? 1.0 : 0.0;
}

// Whether the linear system of a map fitted from these four patient points back to image
// points is regular by the solver's own test: the same elimination on the same matrix (the
// right-hand side plays no part in choosing the pivots), so that a plane is refused exactly
// where such a fit would be refused.
bool HasRegularPivots(const Point3& p0, const Point3& p1, const Point3& p2, const Point3& p3)
{
    // Each point gives a row (x, y, z, 1), as in the equations for one output coordinate a*x + b*y
    // + c*z + d. The matrix is singular when the four points are coplanar. Only the solver's
    // verdict is used; the solution is dropped.
    const Point3* points[4] = {&p0, &p1, &p2, &p3};
    double system[5 * 4];
    for (int k = 0; k < 4; ++k) {
        system[4 * k + 0] = points[k]->x;
        system[4 * k + 1] = points[k]->y;
        system[4 * k + 2] = points[k]->z;
        system[4 * k + 3] = 1.0;
        system[16 + k] = k;
    }
    double rightSide[4] = {0, 0, 0, 0};
    double solution[4];
    return zolib::GaussSolve(4, rightSide, system, solution);
}
}

// Only the valid flag is set from the argument; the maps and the plane are written by the
// builders.
ImagePlaneGeometry::ImagePlaneGeometry(bool valid) : m_flags(valid ? kValid : 0) {}

ImagePlaneGeometry::ImagePlaneGeometry(const ImagePlaneGeometry& other) = default;

// Copies field by field, so a field added to the class must be added here too, whereas the
// defaulted copy constructor picks it up by itself.
ImagePlaneGeometry& ImagePlaneGeometry::operator=(const ImagePlaneGeometry& other)
{
    m_flags = other.m_flags;
    m_imageToPatient.CopyValues(other.m_imageToPatient);
    m_patientToImage.CopyValues(other.m_patientToImage);
    m_plane = other.m_plane;
    m_hasInverse = other.m_hasInverse;
    m_secondFlag = other.m_secondFlag;
    return *this;
}

bool ImagePlaneGeometry::BuildFromPairs(const Correspondence pairs[4], const int planePoints[3])
{
    // Both fits go into locals first: if the second fails, the members still hold the earlier
    // maps.
    zolib::Transformation3 toPatient;
    zolib::Transformation3 toImage;
    if (!toPatient.SetFromPointPairs({pairs[0].image, pairs[0].patient}, {pairs[1].image, pairs[1].patient},
                                     {pairs[2].image, pairs[2].patient}, {pairs[3].image, pairs[3].patient}))
        return false;
    if (!toImage.SetFromPointPairs({pairs[0].patient, pairs[0].image}, {pairs[1].patient, pairs[1].image},
                                   {pairs[2].patient, pairs[2].image}, {pairs[3].patient, pairs[3].image}))
        return false;
    m_imageToPatient.CopyValues(toPatient);
    m_patientToImage.CopyValues(toImage);
    // The three chosen pairs must lie in the image plane itself, not off it, since PatientToImage
    // projects onto this plane.
    m_plane = zolib::Plane(pairs[planePoints[0]].patient, pairs[planePoints[1]].patient,
                           pairs[planePoints[2]].patient);
    m_flags |= kValid;
    m_hasInverse = true;
    m_secondFlag = true;
    return true;
}

bool ImagePlaneGeometry::SetFromPositionAndOrientation(int columns, int rows, double columnSpacing,
                                                       double rowSpacing, const Point3& position,
                                                       Point3 rowDirection, Point3 columnDirection)
{
    // Written as negated comparisons so that a spacing that is not a number is refused as well.
    if (!(columnSpacing > kMinSpacing) || !(rowSpacing > kMinSpacing) || columns < 1 || rows < 1)
        return false;
    rowDirection.Normalize();
    columnDirection.Normalize();
    // Tested after normalising: a usable direction has length 1 by now, so only one that could not
    // be normalised is still this short.
    if (rowDirection.Length() < kMinDirectionLength || columnDirection.Length() < kMinDirectionLength)
        return false;
    const Point3 normal = Point3::Cross(rowDirection, columnDirection).Normalized();
    const double a = columns;
    const double b = rows;
    // The position is the centre of the first pixel, hence the half-pixel offsets. With 4 columns
    // of spacing 2, the first and last centres lie at 0.125 and 0.875 and are 3 * 2 = 6 apart, so
    // a full image width of 1 spans 6 / 0.75 = 8, which is 4 * 2. The fourth pair leaves the
    // plane, because four coplanar points cannot fix a map of space.
    const Correspondence pairs[4] = {
        {{0.5 / a, 0.5 / b, 0}, position},
        {{(a - 0.5) / a, 0.5 / b, 0}, position + rowDirection * ((a - 1) * columnSpacing)},
        {{0.5 / a, (b - 0.5) / b, 0}, position + columnDirection * ((b - 1) * rowSpacing)},
        {{0.5 / a, 0.5 / b, 1}, position + normal * ((a - 1) * columnSpacing)},
    };
    const int planePoints[3] = {0, 1, 2};
    return BuildFromPairs(pairs, planePoints);
}

bool ImagePlaneGeometry::SetFromThreePoints(const Point2 imagePoints[3], const Point3 patientPoints[3])
{
    if (Point2::AreCollinear(imagePoints[0], imagePoints[1], imagePoints[2]) ||
        Point3::AreCollinear(patientPoints[0], patientPoints[1], patientPoints[2]))
        return false;
    const Point3 normal =
        Point3::Cross(patientPoints[1] - patientPoints[0], patientPoints[2] - patientPoints[0]).Normalized();
    // The image points set the image coordinate system, whatever its scale. Here an image z of 10
    // is one patient unit off the plane, unlike in the other builders, so image z values must not
    // be compared between geometries.
    const Correspondence pairs[4] = {
        {Point3(imagePoints[0]), patientPoints[0]},
        {Point3(imagePoints[1]), patientPoints[1]},
        {Point3(imagePoints[2]), patientPoints[2]},
        {{imagePoints[0].x, imagePoints[0].y, 10.0}, patientPoints[0] + normal},
    };
    const int planePoints[3] = {0, 1, 2};
    return BuildFromPairs(pairs, planePoints);
}

bool ImagePlaneGeometry::BuildCentered(int columns, int rows, double columnSpacing, double rowSpacing,
                                       const Point3& centre, const Point3& u, const Point3& v)
{
    // Every section computed, also one found in the section cache, builds its geometry here, so
    // both maps are written down directly rather than fitted to point pairs. They are the maps
    // of (0, 0, 0) -> corner, (1, 0, 0) -> rowEnd, (0, 1, 0) -> columnEnd and (0, 0, 0.5) ->
    // outOfPlane, and the geometry is refused exactly where that fit would fail.
    const Point3 normal = Point3::Cross(u, v).Normalized();
    // Half the full extent, edge to edge, so corner is the outer corner of the first pixel and not
    // its centre. With 4 columns, 2 rows, spacings of 1, the centre at the origin and u, v along x
    // and y, corner is (-2, -1, 0) and outOfPlane is (0, 0, 2).
    const Point3 halfU = u * (columns * columnSpacing / 2);
    const Point3 halfV = v * (rows * rowSpacing / 2);
    const Point3 corner = centre - halfU - halfV;
    const Point3 columnEnd = centre - halfU + halfV;
    const Point3 rowEnd = centre + halfU - halfV;
    const Point3 outOfPlane = centre + normal * (columnSpacing * columns / 2);
    if (Point3::AreCoplanar(corner, columnEnd, rowEnd, outOfPlane) ||
        !HasRegularPivots(corner, columnEnd, rowEnd, outOfPlane))
        return false;
    const Point3 xAxis = rowEnd - corner;
    const Point3 yAxis = columnEnd - corner;
    // Doubled because outOfPlane belongs to z = 0.5. It lies over the centre, not over the corner,
    // so this axis leans: (4, 2, 4) in the example above.
    const Point3 zAxis = (outOfPlane - corner) * 2;
    SetAffineColumns(m_imageToPatient, xAxis, yAxis, zAxis, corner);
    // The rows of the inverse of the linear part are the axes' pairwise cross products over the
    // determinant; the coplanarity refusal above keeps the determinant well away from 0.
    const double determinant = Point3::TripleProduct(xAxis, yAxis, zAxis);
    const Point3 xRow = Point3::Cross(yAxis, zAxis) / determinant;
    const Point3 yRow = Point3::Cross(zAxis, xAxis) / determinant;
    const Point3 zRow = Point3::Cross(xAxis, yAxis) / determinant;
    // Chosen so that corner maps back to (0, 0, 0).
    const Point3 translation(-Point3::Dot(xRow, corner), -Point3::Dot(yRow, corner), -Point3::Dot(zRow, corner));
    SetAffineRows(m_patientToImage, xRow, yRow, zRow, translation);
    // columnEnd comes before rowEnd here, the reverse of the order in
    // SetFromPositionAndOrientation, so callers should not rely on which side the normal points
    // to.
    m_plane = zolib::Plane(corner, columnEnd, rowEnd);
    m_flags |= kValid;
    m_hasInverse = true;
    m_secondFlag = true;
    return true;
}

bool ImagePlaneGeometry::SetCentered(int columns, int rows, double columnSpacing, double rowSpacing,
                                     const Point3& centre, Point3 rowDirection, Point3 columnDirection)
{
    if (!(columnSpacing > kMinSpacing) || !(rowSpacing > kMinSpacing) || columns < 1 || rows < 1)
        return false;
    // Lengths are tested before normalising, which would otherwise turn a tiny, meaningless vector
    // into a full direction.
    if (!(rowDirection.Length() > kMinCentredDirection) || !(columnDirection.Length() > kMinCentredDirection))
        return false;
    rowDirection.Normalize();
    columnDirection.Normalize();
    if (!(Point3::Cross(rowDirection, columnDirection).Length() > kMinNormalLength))
        return false;
    return BuildCentered(columns, rows, columnSpacing, rowSpacing, centre, rowDirection, columnDirection);
}

bool ImagePlaneGeometry::SetFromPatientOrientation(int columns, int rows, double columnSpacing, double rowSpacing,
                                                   const Point3& centre, wchar_t rowLetter, wchar_t columnLetter)
{
    if (!(columnSpacing > kMinSpacing) || !(rowSpacing > kMinSpacing) || columns < 1 || rows < 1)
        return false;
    // A zero direction leaves the patient points coplanar, and the fit fails.
    return BuildCentered(columns, rows, columnSpacing, rowSpacing, centre, LetterDirection(rowLetter),
                         LetterDirection(columnLetter));
}

// Moves the geometry along its own normal and keeps its axes. The target is taken to be parallel:
// its normal serves only to settle the sign of its distance.
void ImagePlaneGeometry::ShiftToPlane(zolib::Plane target)
{
    double targetD = target.D();
    // A plane with normal and D both negated is the same plane, so D is brought to this plane's
    // normal first.
    if (m_plane.HasOppositeNormal(target, kOppositeNormalTolerance))
        targetD = -targetD;
    const Point3 normal = m_plane.GetNormal();
    // Points of the plane satisfy normal * p + D = 0. Going from D = -10 to -15 with normal (0, 0,
    // 1) shifts by +5, from z = 10 to z = 15.
    const Point3 shift = normal * (m_plane.D() - targetD);
    m_imageToPatient.SetTranslation(m_imageToPatient.GetTranslation() + shift);
    m_plane = zolib::Plane(normal.x, normal.y, normal.z, targetD);
    // The inverse depends on the translation just changed and would otherwise still lead back from
    // the old plane.
    m_patientToImage.CopyValues(m_imageToPatient.GetInverse());
}

Point3 ImagePlaneGeometry::ImageToPatient(const Point2& point) const
{
    if (!IsValid())
        return {};
    return m_imageToPatient.TransformPoint2(point);
}

zolib::Polygon3 ImagePlaneGeometry::ImageToPatientPolygon(const zolib::Polygon& polygon) const
{
    zolib::Polygon3 result;
    // On an invalid geometry the polygon keeps its number of points, but each becomes the default
    // point.
    for (const Point2& p : polygon.GetPoints())
        result.AddPoint(ImageToPatient(p));
    result.SetHole(polygon.IsHole());
    return result;
}

Point2 ImagePlaneGeometry::PatientToImage(const Point3& point) const
{
    if (!IsValid() || !m_hasInverse)
        return {};
    // Projection must come first: BuildCentered's depth axis leans, so a point off the plane would
    // slide sideways. In its example (0, 0, 2), straight above the centre, would get x = 0 instead
    // of 0.5.
    const Point3 image = m_patientToImage.TransformPoint(m_plane.ProjectPoint(point));
    return {image.x, image.y};
}

zolib::Polygon ImagePlaneGeometry::PatientToImagePolygon(const zolib::Polygon3& polygon) const
{
    zolib::Polygon result;
    // Vertices are projected one by one, so a polygon that is not flat or lies off the plane is
    // flattened onto it.
    for (int i = 0; i < polygon.GetSize(); ++i)
        result.AddPoint(PatientToImage(polygon.GetPoint(i)));
    result.SetHole(polygon.IsHole());
    return result;
}

void ImagePlaneGeometry::GetCornerAndAxes(Point3& corner, Point3& rowAxis, Point3& columnAxis) const
{
    // The axes keep their full length: for a pixel grid they span the whole image, and the corner
    // is half a pixel outside the first pixel's centre.
    corner = ImageToPatient({0, 0});
    rowAxis = ImageToPatient({1, 0}) - corner;
    columnAxis = ImageToPatient({0, 1}) - corner;
}

Point3 ImagePlaneGeometry::GetRowDirection() const
{
    // Transformed as a vector, so the translation plays no part. Validity is not checked here,
    // unlike in ImageToPatient.
    return m_imageToPatient.TransformVector(Point3(1, 0, 0)).Normalize();
}

Point3 ImagePlaneGeometry::GetColumnDirection() const
{
    return m_imageToPatient.TransformVector(Point3(0, 1, 0)).Normalize();
}

bool ImagePlaneGeometry::HasSameImageToPatient(const ImagePlaneGeometry& other) const
{
    // Two invalid geometries do not count as the same.
    if (!IsValid() || !other.IsValid())
        return false;
    const zolib::Matrix& a = m_imageToPatient;
    const zolib::Matrix& b = other.m_imageToPatient;
    if (a.GetRows() != b.GetRows() || a.GetColumns() != b.GetColumns())
        return false;
    // Elements are compared exactly, without tolerance, so planes that differ only by rounding
    // count as different.
    for (int i = 0; i < a.GetRows(); ++i)
        for (int j = 0; j < a.GetColumns(); ++j)
            if (a(i, j) != b(i, j))
                return false;
    return true;
}

// A quarter turn about x that keeps lengths and handedness: patient z becomes scene y, and patient
// y becomes negative scene z, so (0, 1, 0) gives (0, 0, -1).
Point3 PatientToSceneAxes(const Point3& direction)
{
    return {direction.x, direction.z, -direction.y};
}
