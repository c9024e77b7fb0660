// The members of Matrix that treat a 3 x 3 or 4 x 4 matrix as a homogeneous transformation.
#include "core/geometry/Matrix.h"

#include <cmath>

#include "core/geometry/LinearSystem.h"
#include "core/geometry/Vector.h"

namespace zolib {

namespace {
// Compared with both the angle in radians and the axis length.
constexpr double kTinyRotation = 1e-6;

// The constructor leaves the values uninitialised, so the identity must be written before callers
// patch in the elements that differ.
Matrix Identity(int n)
{
    Matrix m(n, n);
    m.SetIdentity();
    return m;
}
}

// The product goes into a separate matrix because each of its elements needs a whole row of the
// old values. r must be square and as wide as this matrix, since operator* does not compare sizes.
void Matrix::PostMultiply(const Matrix& r)
{
    const Matrix product = *this * r;
    CopyValues(product);
}

// The sine signs are the reverse of those in RotateZ: a quarter turn takes (1, 0) to (0, -1) here,
// but to (0, 1) there.
void Matrix::Rotate2D(double angle)
{
    Matrix r = Identity(3);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    r(0, 0) = c;
    r(0, 1) = s;
    r(1, 0) = -s;
    r(1, 1) = c;
    PostMultiply(r);
}

void Matrix::Scale2D(double sx, double sy)
{
    Matrix r = Identity(3);
    r(0, 0) = sx;
    r(1, 1) = sy;
    PostMultiply(r);
}

void Matrix::Translate2D(double tx, double ty)
{
    Matrix r = Identity(3);
    r(0, 2) = tx;
    r(1, 2) = ty;
    PostMultiply(r);
}

void Matrix::RotateX(double angle)
{
    Matrix r = Identity(4);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    r(1, 1) = c;
    r(1, 2) = -s;
    r(2, 1) = s;
    r(2, 2) = c;
    PostMultiply(r);
}

// The minus sign sits below the diagonal, unlike in RotateX and RotateZ, because a positive turn
// about y takes z towards x.
void Matrix::RotateY(double angle)
{
    Matrix r = Identity(4);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    r(0, 0) = c;
    r(0, 2) = s;
    r(2, 0) = -s;
    r(2, 2) = c;
    PostMultiply(r);
}

void Matrix::RotateZ(double angle)
{
    Matrix r = Identity(4);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    r(0, 0) = c;
    r(0, 1) = -s;
    r(1, 0) = s;
    r(1, 1) = c;
    PostMultiply(r);
}

// Scales points before the transformation already held, so an earlier translation keeps its
// length: after Translate(1, 0, 0), Scale(2, 2, 2) sends x = 1 to 2 and then to 3.
void Matrix::Scale(double sx, double sy, double sz)
{
    Matrix r = Identity(4);
    r(0, 0) = sx;
    r(1, 1) = sy;
    r(2, 2) = sz;
    PostMultiply(r);
}

void Matrix::Translate(double tx, double ty, double tz)
{
    Matrix r = Identity(4);
    r(0, 3) = tx;
    r(1, 3) = ty;
    r(2, 3) = tz;
    PostMultiply(r);
}

void Matrix::Translate(const Point3& t)
{
    Translate(t.x, t.y, t.z);
}

void Matrix::RotateXAround(const Point3& centre, double angle)
{
    Translate(centre * -1.0);
    RotateX(angle);
    Translate(centre);
}

void Matrix::RotateYAround(const Point3& centre, double angle)
{
    Translate(centre * -1.0);
    RotateY(angle);
    Translate(centre);
}

void Matrix::RotateZAround(const Point3& centre, double angle)
{
    Translate(centre * -1.0);
    RotateZ(angle);
    Translate(centre);
}

// Built from five factors that act on points in the reverse of the order in which they are
// multiplied in. The last two carry the axis onto z: for (3, 12, 4), h = 5 and m = 13, so the
// final ry gives (0, 12, 5) and the final rx gives (0, 0, 13). The first two undo this after the
// turn about z.
void Matrix::RotateAroundAxis(const Point3& axis, double angle)
{
    const double m = axis.Length();
    if (std::fabs(angle) <= kTinyRotation || m <= kTinyRotation)
        return;
    // Length of the axis in the xz plane. It is 0 for an axis along y, where both ry steps are
    // skipped to avoid dividing by it and rx alone is a quarter turn.
    const double h = std::sqrt(axis.x * axis.x + axis.z * axis.z);
    // Bring the axis onto z, rotate about z, and bring it back.
    if (h != 0.0) {
        Matrix ry = Identity(4);
        ry(0, 0) = axis.z / h;
        ry(0, 2) = axis.x / h;
        ry(2, 0) = -axis.x / h;
        ry(2, 2) = axis.z / h;
        PostMultiply(ry);
    }
    Matrix rx = Identity(4);
    rx(1, 1) = h / m;
    rx(1, 2) = axis.y / m;
    rx(2, 1) = -axis.y / m;
    rx(2, 2) = h / m;
    PostMultiply(rx);
    Matrix rotation = Identity(4);
    rotation(0, 0) = std::cos(angle);
    rotation(0, 1) = std::sin(angle);
    rotation(1, 0) = -std::sin(angle);
    rotation(1, 1) = std::cos(angle);
    PostMultiply(rotation);
    // Swapping the signs of the sine terms transposes rx, which for a rotation is its inverse.
    rx(1, 2) = -axis.y / m;
    rx(2, 1) = axis.y / m;
    PostMultiply(rx);
    if (h != 0.0) {
        Matrix ry = Identity(4);
        ry(0, 0) = axis.z / h;
        ry(0, 2) = -axis.x / h;
        ry(2, 0) = axis.x / h;
        ry(2, 2) = axis.z / h;
        PostMultiply(ry);
    }
}

// Reads a 4 x 4 matrix; the translation, held in column 3, lands at indices 12 to 14.
void Matrix::GetColumnMajor(double values[16]) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            values[4 * j + i] = (*this)(i, j);
}

void Matrix::GetColumnMajorFloat(float values[16]) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            values[4 * j + i] = static_cast<float>((*this)(i, j));
}

void Matrix::SetColumnMajor(const double values[16])
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            (*this)(i, j) = values[4 * j + i];
}

Point3 Matrix::GetTranslation() const
{
    return {(*this)(0, 3), (*this)(1, 3), (*this)(2, 3)};
}

// Overwrites the translation column, whereas Translate composes with what is there.
void Matrix::SetTranslation(const Point3& t)
{
    (*this)(0, 3) = t.x;
    (*this)(1, 3) = t.y;
    (*this)(2, 3) = t.z;
}

// Each source gives one equation per target coordinate: (x, y, z, 1) times the unknown matrix row
// equals that coordinate. Four pairs therefore fix the four elements of a row, and one solve per
// axis yields the three rows.
bool Matrix::SetFromPointPairs(const PointPair& p0, const PointPair& p1, const PointPair& p2, const PointPair& p3)
{
    // Also supplies the last row 0 0 0 1, which the loop over three axes never writes.
    SetIdentity();
    if (Point3::AreCoplanar(p0.source, p1.source, p2.source, p3.source) ||
        Point3::AreCoplanar(p0.target, p1.target, p2.target, p3.target))
        return false;
    const PointPair* pairs[4] = {&p0, &p1, &p2, &p3};
    Matrix system(4, 4);
    for (int k = 0; k < 4; ++k) {
        const Point3& s = pairs[k]->source;
        system(k, 0) = s.x;
        system(k, 1) = s.y;
        system(k, 2) = s.z;
        system(k, 3) = 1.0;
    }
    Vector rightSide(4, 0.0);
    Vector row(4, 0.0);
    for (int axis = 0; axis < 3; ++axis) {
        for (int k = 0; k < 4; ++k) {
            Point3 target = pairs[k]->target;
            rightSide.At(k) = target.Component(axis);
        }
        // All three solves share the one system matrix, so the loop relies on the call leaving it
        // unchanged.
        if (!SolveLinearSystem(rightSide, system, row))
            return false;
        SetRow(axis, row);
    }
    return true;
}

bool Matrix::SetFromPoints(const Point3& s0, const Point3& t0, const Point3& s1, const Point3& t1, const Point3& s2,
                           const Point3& t2, const Point3& s3, const Point3& t3)
{
    return SetFromPointPairs({s0, t0}, {s1, t1}, {s2, t2}, {s3, t3});
}

}
