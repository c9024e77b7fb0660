/*
 * Stores a dense matrix in one owned array and provides products, factorisations, inversion and
 * the eigenvalues of symmetric matrices. Results go into objects that the caller has already
 * sized; apart from operator*, which returns a new matrix, nothing here resizes or allocates an
 * output. Invert builds on DecomposeLU, while Cholesky and EigenSymmetric work on a private copy.
 * The methods that return bool use false for a matrix that is not square or a computation that
 * cannot be completed.
 */
#include "core/geometry/Matrix.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/geometry/Vector.h"

namespace zolib {

namespace {
constexpr int kMaxSweeps = 50;

double* Allocate(int rows, int columns)
{
    // The product is formed in 64 bits so that two large int sizes do not overflow before the
    // check. A single negative dimension makes it negative and ends in bad_alloc.
    const long long count = static_cast<long long>(rows) * columns;
    if (count < 0)
        throw std::bad_alloc();
    // The elements are left uninitialised, so a new matrix must be filled before it is read.
    return new double[static_cast<std::size_t>(count)];
}
}

Matrix::Matrix(int rows, int columns) : m_values(Allocate(rows, columns)), m_rows(rows), m_columns(columns) {}

Matrix::Matrix(int rows, int columns, const double* values) : Matrix(rows, columns)
{
    std::copy_n(values, rows * columns, m_values.get());
}

Matrix::Matrix(const Matrix& other) : Matrix(other.m_rows, other.m_columns, other.m_values.get()) {}

Matrix::~Matrix() = default;

Matrix& Matrix::CopyValues(const Matrix& other)
{
    // The element count comes from this matrix, so other must hold at least as many values; the
    // shape stays as it was.
    std::copy_n(other.m_values.get(), m_rows * m_columns, m_values.get());
    return *this;
}

void Matrix::SetIdentity()
{
    std::fill_n(m_values.get(), m_rows * m_columns, 0.0);
    // The smaller dimension bounds the loop, so a matrix that is not square gets ones on its
    // leading diagonal only.
    for (int i = 0; i < std::min(m_rows, m_columns); ++i)
        (*this)(i, i) = 1.0;
}

int Matrix::GetRow(int i, Vector& vector) const
{
    for (int j = 0; j < m_columns; ++j)
        vector.At(j) = (*this)(i, j);
    return 1;
}

int Matrix::GetColumn(int j, Vector& vector) const
{
    for (int i = 0; i < m_rows; ++i)
        vector.At(i) = (*this)(i, j);
    return 1;
}

int Matrix::SetRow(int i, const Vector& vector)
{
    for (int j = 0; j < m_columns; ++j)
        (*this)(i, j) = vector.At(j);
    return 1;
}

double Matrix::Determinant2() const
{
    return (*this)(0, 0) * (*this)(1, 1) - (*this)(1, 0) * (*this)(0, 1);
}

void Matrix::SetProduct(const Matrix& a, const Matrix& b)
{
    // A mismatch leaves this matrix unchanged. Otherwise results are written while a and b are
    // still being read, so neither factor may be this matrix, which must already have a's rows and
    // b's columns. The two transposed products follow the same rules.
    if (a.m_columns != b.m_rows)
        return;
    for (int i = 0; i < a.m_rows; ++i)
        for (int j = 0; j < b.m_columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.m_columns; ++k)
                sum += a(i, k) * b(k, j);
            (*this)(i, j) = sum;
        }
}

void Matrix::SetProductTransposedLeft(const Matrix& a, const Matrix& b)
{
    // Computes the transpose of a times b without building the transpose: k runs down column i of
    // a and column j of b.
    if (a.m_rows != b.m_rows)
        return;
    for (int i = 0; i < a.m_columns; ++i)
        for (int j = 0; j < b.m_columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.m_rows; ++k)
                sum += a(k, i) * b(k, j);
            (*this)(i, j) = sum;
        }
}

void Matrix::SetProductTransposedRight(const Matrix& a, const Matrix& b)
{
    // Computes a times the transpose of b; each entry is the dot product of row i of a and row j
    // of b.
    if (a.m_columns != b.m_columns)
        return;
    for (int i = 0; i < a.m_rows; ++i)
        for (int j = 0; j < b.m_rows; ++j) {
            double sum = 0.0;
            for (int k = 0; k < a.m_columns; ++k)
                sum += a(i, k) * b(j, k);
            (*this)(i, j) = sum;
        }
}

Matrix Matrix::operator*(const Matrix& other) const
{
    // The column count of this matrix must equal the row count of other, which sets the length of
    // the inner sum. The result is a new matrix, so a factor may be assigned from its own product.
    Matrix result(m_rows, other.m_columns);
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < other.m_columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < other.m_rows; ++k)
                sum += (*this)(i, k) * other(k, j);
            result(i, j) = sum;
        }
    return result;
}

bool Matrix::Cholesky(Matrix& lower) const
{
    if (m_rows != m_columns)
        return false;
    const int n = m_rows;
    // The copy keeps the source values on and above its diagonal and receives the factor below it,
    // while the factor's diagonal is held apart. Only the upper triangle of the source is used, so
    // symmetry is assumed, not tested.
    Matrix a(*this);
    std::vector<double> diagonal(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        for (int j = i; j < n; ++j) {
            double s = a(i, j);
            for (int k = 0; k < i; ++k)
                s -= a(i, k) * a(j, k);
            if (j == i) {
                // A remainder of 0 or less means the matrix is not positive definite; lower has
                // not been written yet. For [[4, 2], [2, 5]] the remainders 4 and 5 - 1 = 4 give
                // the factor [[2, 0], [1, 2]].
                if (s <= 0.0)
                    return false;
                diagonal[static_cast<std::size_t>(i)] = std::sqrt(s);
            } else {
                if (diagonal[static_cast<std::size_t>(i)] == 0.0)
                    return false;
                a(j, i) = s / diagonal[static_cast<std::size_t>(i)];
            }
        }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            lower(i, j) = j < i ? a(i, j) : (j == i ? diagonal[static_cast<std::size_t>(i)] : 0.0);
    return true;
}

bool Matrix::DecomposeLU(Matrix& lower, Matrix& upper) const
{
    if (m_rows != m_columns)
        return false;
    const int n = m_rows;
    // Both outputs are reset before the source is read, so neither may be this matrix. The loops
    // fill only one triangle of each and rely on the other being preset.
    lower.SetIdentity();
    std::fill_n(upper.m_values.get(), n * n, 0.0);
    for (int k = 0; k < n; ++k) {
        // Row k of upper comes first because column k of lower is divided by its diagonal element.
        // [[2, 1], [4, 5]] gives the upper row (2, 1), then the factor 4 / 2 = 2, then 5 - 2 * 1 =
        // 3.
        for (int l = k; l < n; ++l) {
            double sum = (*this)(k, l);
            for (int m = 0; m < k; ++m)
                sum -= lower(k, m) * upper(m, l);
            upper(k, l) = sum;
        }
        for (int j = k; j < n; ++j) {
            // Rows are not exchanged, so a zero pivot ends the factorisation with both outputs
            // partly filled: [[0, 1], [1, 0]] stops at k = 0.
            if (upper(k, k) == 0.0)
                return false;
            double sum = (*this)(j, k);
            for (int m = 0; m < k; ++m)
                sum -= lower(j, m) * upper(m, k);
            lower(j, k) = sum / upper(k, k);
        }
    }
    return true;
}

bool Matrix::Invert(Matrix& result) const
{
    if (m_rows != m_columns)
        return false;
    const int n = m_rows;
    Matrix lower(n, n);
    Matrix upper(n, n);
    if (!DecomposeLU(lower, upper))
        return false;
    // Forward substitution solves lower * y = identity; lower has ones on its diagonal, so no
    // division is needed.
    Matrix y(n, n);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j) {
            double sum = k == j ? 1.0 : 0.0;
            for (int m = 0; m < k; ++m)
                sum -= lower(k, m) * y(m, j);
            y(k, j) = sum;
        }
    // Back substitution solves upper * result = y one column at a time, from the last row upwards
    // because row k uses the result rows below it. The source is no longer read here, so result
    // may be this matrix.
    for (int i = 0; i < n; ++i)
        for (int k = n - 1; k >= 0; --k) {
            if (upper(k, k) == 0.0)
                return false;
            double sum = y(k, i);
            for (int m = k + 1; m < n; ++m)
                sum -= upper(k, m) * result(m, i);
            result(k, i) = sum / upper(k, k);
        }
    return true;
}

// Cyclic Jacobi method: plane rotations remove the off-diagonal elements one by one until their
// sum is 0. Only the upper triangle is read, so symmetry is assumed. Column i of vectors belongs
// to values[i], and the pairs are not sorted.
bool Matrix::EigenSymmetric(Matrix& vectors, Vector& values) const
{
    if (m_rows != m_columns)
        return false;
    const int n = m_rows;
    Matrix a(*this);
    vectors.SetIdentity();
    // b holds the diagonal as of the start of a sweep and z the changes made during it, so each
    // sweep can rebuild the values from one sum and gather less rounding error.
    std::vector<double> b(static_cast<std::size_t>(n));
    std::vector<double> z(static_cast<std::size_t>(n), 0.0);
    for (int p = 0; p < n; ++p) {
        b[static_cast<std::size_t>(p)] = a(p, p);
        values.At(p) = a(p, p);
    }
    if (n < 2)
        return true;

    const auto rotate = [](double& g, double& h, double s, double tau) {
        // Both old values are needed because g is overwritten first. With tau = s / (1 + c) the
        // results equal c g - s h and s g + c h, written as small corrections to limit rounding.
        const double g0 = g;
        const double h0 = h;
        g = g0 - s * (h0 + g0 * tau);
        h = h0 + s * (g0 - h0 * tau);
    };

    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
        double sm = 0.0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q)
                sm += std::fabs(a(p, q));
        if (sm == 0.0)
            return true;
        // The first four sweeps skip small elements and spend rotations on the large ones; later
        // sweeps treat whatever is not zero.
        const double threshold = sweep < 4 ? 0.2 * sm / (n * n) : 0.0;
        for (int p = 0; p < n - 1; ++p)
            for (int q = p + 1; q < n; ++q) {
                const double g = 100.0 * std::fabs(a(p, q));
                double& dp = values.At(p);
                double& dq = values.At(q);
                // Once an off-diagonal element is negligible beside both diagonal ones, drop it.
                if (sweep > 4 && std::fabs(dp) + g == std::fabs(dp) && std::fabs(dq) + g == std::fabs(dq)) {
                    a(p, q) = 0.0;
                } else if (std::fabs(a(p, q)) > threshold) {
                    double h = dq - dp;
                    double t;
                    // When h dwarfs the element, a(p, q) / h is accurate enough and avoids
                    // squaring a huge theta.
                    if (std::fabs(h) + g == std::fabs(h)) {
                        t = a(p, q) / h;
                    } else {
                        const double theta = 0.5 * h / a(p, q);
                        // Takes the smaller root of t * t + 2 theta t - 1 = 0, so the rotation is
                        // at most 45 degrees. For [[2, 1], [1, 2]] theta is 0 and t is 1, which
                        // moves the diagonal from 2, 2 to 1, 3.
                        t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                        if (theta < 0.0)
                            t = -t;
                    }
                    const double c = 1.0 / std::sqrt(t * t + 1.0);
                    const double s = t * c;
                    const double tau = s / (1.0 + c);
                    h = t * a(p, q);
                    z[static_cast<std::size_t>(p)] -= h;
                    z[static_cast<std::size_t>(q)] += h;
                    dp -= h;
                    dq += h;
                    a(p, q) = 0.0;
                    // The three ranges, before p, between p and q, and after q, choose the indices
                    // so that only elements above the diagonal are touched. The diagonal itself
                    // lives in values.
                    for (int j = 0; j < p; ++j)
                        rotate(a(j, p), a(j, q), s, tau);
                    for (int j = p + 1; j < q; ++j)
                        rotate(a(p, j), a(j, q), s, tau);
                    for (int j = q + 1; j < n; ++j)
                        rotate(a(p, j), a(q, j), s, tau);
                    // Applying the same rotation to the columns of vectors accumulates the
                    // eigenvectors.
                    for (int j = 0; j < n; ++j)
                        rotate(vectors(j, p), vectors(j, q), s, tau);
                }
            }
        for (int p = 0; p < n; ++p) {
            auto& bp = b[static_cast<std::size_t>(p)];
            auto& zp = z[static_cast<std::size_t>(p)];
            bp += zp;
            values.At(p) = bp;
            zp = 0.0;
        }
    }
    // Reached when none of the sweeps began with a zero off-diagonal sum; vectors and values then
    // hold the last approximation.
    return false;
}

}
