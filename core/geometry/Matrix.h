#pragma once
#include <memory>

#include "core/geometry/Point3.h"

namespace zolib {

class Vector;

// A source point and the target it is to be mapped to.
struct PointPair {
    Point3 source;
    Point3 target;
};

// Dense row-major matrix of doubles whose size never changes after construction. Operations
// that produce a matrix write into one of the right size that the caller provides.
class Matrix {
public:
    // Values are not initialised.
    Matrix(int rows, int columns);
    // rows x columns values copied from a row-major array.
    Matrix(int rows, int columns, const double* values);
    Matrix(const Matrix& other);
    Matrix& operator=(const Matrix&) = delete;
    virtual ~Matrix();

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    double& operator()(int i, int j) { return m_values[i * m_columns + j]; }
    double operator()(int i, int j) const { return m_values[i * m_columns + j]; }
    const double* Data() const { return m_values.get(); }

    // Same size assumed.
    Matrix& CopyValues(const Matrix& other);
    void SetIdentity();
    int GetRow(int i, Vector& vector) const;
    int GetColumn(int j, Vector& vector) const;
    int SetRow(int i, const Vector& vector);
    // Of the top-left 2 x 2 block, whatever the size.
    double Determinant2() const;

    // Each does nothing when the inner sizes disagree.
    void SetProduct(const Matrix& a, const Matrix& b);
    void SetProductTransposedLeft(const Matrix& a, const Matrix& b);
    void SetProductTransposedRight(const Matrix& a, const Matrix& b);
    // Inner sizes are not compared: callers multiply matrices whose sizes agree.
    Matrix operator*(const Matrix& other) const;

    // lower * lower^T = this; reads the upper triangle only. False when not square or not
    // positive definite.
    [[nodiscard]] bool Cholesky(Matrix& lower) const;
    // Doolittle without pivoting: false when not square or a pivot is exactly 0, even for a
    // regular matrix that would need row exchanges.
    [[nodiscard]] bool DecomposeLU(Matrix& lower, Matrix& upper) const;
    [[nodiscard]] bool Invert(Matrix& result) const;
    // Cyclic Jacobi on the upper triangle; eigenvector k is column k of vectors, values in the
    // order of the diagonal (unsorted). False when not square or not converged in 50 sweeps.
    [[nodiscard]] bool EigenSymmetric(Matrix& vectors, Vector& values) const;

    // Homogeneous transformations. Each composing operation post-multiplies (M <- M * R), so
    // the last call acts on points first. The 2D forms need 3 x 3, the others 4 x 4.
    void Rotate2D(double angle);
    void Scale2D(double sx, double sy);
    void Translate2D(double tx, double ty);
    void RotateX(double angle);
    void RotateY(double angle);
    void RotateZ(double angle);
    void Scale(double sx, double sy, double sz);
    void Translate(double tx, double ty, double tz);
    void Translate(const Point3& t);
    void RotateXAround(const Point3& centre, double angle);
    void RotateYAround(const Point3& centre, double angle);
    void RotateZAround(const Point3& centre, double angle);
    // Rotation by -angle about the axis by the right-hand rule; nothing for a tiny angle or axis.
    void RotateAroundAxis(const Point3& axis, double angle);

    // OpenGL order: element (i, j) at index 4 j + i.
    void GetColumnMajor(double values[16]) const;
    void GetColumnMajorFloat(float values[16]) const;
    void SetColumnMajor(const double values[16]);
    Point3 GetTranslation() const;
    void SetTranslation(const Point3& t);

    // The affine map taking each source to its target. False when either four points are
    // coplanar (the matrix then stays the identity) or a system is singular (rows solved
    // before it stay written).
    [[nodiscard]] bool SetFromPointPairs(const PointPair& p0, const PointPair& p1, const PointPair& p2,
                                         const PointPair& p3);
    [[nodiscard]] bool SetFromPoints(const Point3& s0, const Point3& t0, const Point3& s1, const Point3& t1,
                                     const Point3& s2, const Point3& t2, const Point3& s3, const Point3& t3);

private:
    void PostMultiply(const Matrix& r);

    std::unique_ptr<double[]> m_values;
    int m_rows;
    int m_columns;
};

}
