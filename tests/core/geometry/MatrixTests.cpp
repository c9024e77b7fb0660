/*
 * Checks the dense matrix routines, the linear solver and the least-squares fit, with Eigen as the
 * reference for random input and hand-worked matrices for exact values and refusals. A random test
 * draws its input in Eigen form, converts it with FromEigen, runs the routine under test and
 * compares the result with Eigen's own. GoogleTest builds a new fixture for each test, so the
 * random sequence starts again from the same seed and does not depend on which tests ran before.
 */
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <Eigen/Dense>
#include <gtest/gtest.h>

#include "core/geometry/LinearSystem.h"
#include "core/geometry/Matrix.h"
#include "core/geometry/Vector.h"

using namespace zolib;

namespace {

using Dense = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// Works because Dense is row-major, the order in which Matrix takes its values; with Eigen's
// column-major default the elements would arrive rearranged.
Matrix FromEigen(const Dense& m)
{
    return Matrix(static_cast<int>(m.rows()), static_cast<int>(m.cols()), m.data());
}

// The return type makes Eigen copy the mapped values, so the result outlives m; callers do pass
// temporaries.
Dense ToEigen(const Matrix& m)
{
    return Eigen::Map<const Dense>(m.Data(), m.GetRows(), m.GetColumns());
}

// Random matrices made well-conditioned by a dominant diagonal, which also keeps every leading
// minor non-zero (the LU has no pivoting).
class RandomMatrices : public testing::Test {
protected:
    // Returning Dense fixes the drawn numbers. The unevaluated expression would draw new ones at
    // each read.
    Dense Any(int rows, int columns)
    {
        return Dense::NullaryExpr(rows, columns, [this] { return m_uniform(m_random); });
    }
    // Entries lie in -1 to 1, so for n = 3 a diagonal element is at least 6 - 1 = 5, while the
    // other two in its row add up to at most 2 in magnitude.
    Dense WellConditioned(int n) { return Any(n, n) + Dense::Identity(n, n) * (2.0 * n); }
    Dense SymmetricPositive(int n)
    {
        // a times its transpose has no negative eigenvalue, and adding n on the diagonal raises
        // the smallest to at least n, so a Cholesky factor exists.
        const Dense a = Any(n, n);
        return a * a.transpose() + Dense::Identity(n, n) * n;
    }

    std::mt19937 m_random{1234};
    std::uniform_real_distribution<double> m_uniform{-1.0, 1.0};
};

}

TEST_F(RandomMatrices, ProductsAgreeWithEigen)
{
    for (int k = 0; k < 10; ++k) {
        const Dense a = Any(3 + k % 3, 4), b = Any(4, 2 + k % 4), c = Any(3 + k % 3, 2 + k % 4);
        const Dense expected = a * b;
        Matrix product(static_cast<int>(a.rows()), static_cast<int>(b.cols()));
        product.SetProduct(FromEigen(a), FromEigen(b));
        EXPECT_TRUE(ToEigen(product).isApprox(expected, 1e-12));
        EXPECT_TRUE(ToEigen(FromEigen(a) * FromEigen(b)).isApprox(expected, 1e-12));

        Matrix left(4, static_cast<int>(c.cols()));
        left.SetProductTransposedLeft(FromEigen(a), FromEigen(c));
        EXPECT_TRUE(ToEigen(left).isApprox(a.transpose() * c, 1e-12));

        Matrix right(static_cast<int>(a.rows()), static_cast<int>(a.rows()));
        right.SetProductTransposedRight(FromEigen(a), FromEigen(a));
        EXPECT_TRUE(ToEigen(right).isApprox(a * a.transpose(), 1e-12));
    }
}

TEST(Matrix, ProductsOfMismatchedSizesLeaveTheTargetAlone)
{
    const double six[6] = {1, 2, 3, 4, 5, 6};
    const Matrix a(2, 3, six), b(2, 3, six);
    const double sentinel[4] = {7, 7, 7, 7};
    Matrix target(2, 2, sentinel);
    // 2 x 3 times 2 x 3 has no product, and in the next call the matrix to be transposed has 2
    // columns where a has 3. Both calls return with the target as it was.
    target.SetProduct(a, b);
    target.SetProductTransposedRight(a, Matrix(2, 2, sentinel));
    EXPECT_TRUE(std::all_of(target.Data(), target.Data() + 4, [](double v) { return v == 7.0; }));
    EXPECT_THROW(Matrix(-1, 3), std::bad_alloc);
}

TEST(Matrix, Determinant2ReadsOnlyTheTopLeftBlock)
{
    const double values[9] = {1, 2, 99, 3, 4, 99, 99, 99, 99};
    // 1 * 4 - 2 * 3 = -2; reading one of the 99s would change the result.
    EXPECT_EQ(Matrix(3, 3, values).Determinant2(), -2.0);
}

TEST_F(RandomMatrices, CholeskyAgreesWithEigen)
{
    for (int n = 1; n <= 7; ++n) {
        const Dense s = SymmetricPositive(n);
        Matrix lower(n, n);
        ASSERT_TRUE(FromEigen(s).Cholesky(lower));
        // The factor with a positive diagonal is unique, so the two can be compared directly. The
        // comparison covers the whole matrix, so the part above the diagonal has to be zero.
        const Dense expected = s.llt().matrixL();
        EXPECT_TRUE(ToEigen(lower).isApprox(expected, 1e-12)) << n;
    }
}

TEST(Matrix, CholeskyWorkedExampleAndFailures)
{
    const double spd[4] = {4, 2, 2, 3};
    Matrix lower(2, 2);
    ASSERT_TRUE(Matrix(2, 2, spd).Cholesky(lower));
    EXPECT_EQ(lower(0, 0), 2.0);
    EXPECT_EQ(lower(0, 1), 0.0);
    EXPECT_EQ(lower(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(lower(1, 1), std::sqrt(2.0));
    const double indefinite[4] = {1, 2, 2, 1};
    const double singular[4] = {0, 0, 0, 1};
    // The second pivot would be 1 - 2 * 2 = -3, which has no real square root; the next matrix
    // starts with a pivot of 0, which cannot be divided by.
    EXPECT_FALSE(Matrix(2, 2, indefinite).Cholesky(lower));
    EXPECT_FALSE(Matrix(2, 2, singular).Cholesky(lower));
    Matrix wide(2, 3);
    EXPECT_FALSE(wide.Cholesky(lower));
}

TEST_F(RandomMatrices, LUAndInverseAgreeWithEigen)
{
    for (int n = 1; n <= 8; ++n) {
        const Dense a = WellConditioned(n);
        Matrix lower(n, n), upper(n, n), inverse(n, n);
        ASSERT_TRUE(FromEigen(a).DecomposeLU(lower, upper));
        const Dense l = ToEigen(lower), u = ToEigen(upper);
        EXPECT_TRUE((l * u).isApprox(a, 1e-12));
        EXPECT_TRUE(l.isLowerTriangular() && u.isUpperTriangular());
        EXPECT_TRUE(l.diagonal().isOnes());
        ASSERT_TRUE(FromEigen(a).Invert(inverse));
        EXPECT_TRUE(ToEigen(inverse).isApprox(a.inverse(), 1e-10)) << n;
    }
}

TEST(Matrix, LUWithoutPivotingFailsOnAZeroLeadingElement)
{
    // This matrix is its own inverse, yet its first pivot is 0 and no rows are exchanged, so
    // Invert fails along with DecomposeLU. The singular one below fails at the second pivot, 4 - 2
    // * 2 = 0.
    const double swap[4] = {0, 1, 1, 0};
    Matrix lower(2, 2), upper(2, 2), inverse(2, 2);
    EXPECT_FALSE(Matrix(2, 2, swap).DecomposeLU(lower, upper));
    EXPECT_FALSE(Matrix(2, 2, swap).Invert(inverse));
    const double singular[4] = {1, 2, 2, 4};
    EXPECT_FALSE(Matrix(2, 2, singular).Invert(inverse));
    const double diagonal[4] = {2, 0, 0, 4};
    ASSERT_TRUE(Matrix(2, 2, diagonal).Invert(inverse));
    EXPECT_EQ(inverse(0, 0), 0.5);
    EXPECT_EQ(inverse(1, 1), 0.25);
    EXPECT_EQ(inverse(0, 1), 0.0);
}

TEST_F(RandomMatrices, SymmetricEigenpairsAgreeWithEigenUpToOrderAndSign)
{
    for (int n = 2; n <= 8; ++n) {
        const Dense a = SymmetricPositive(n) - Dense::Identity(n, n) * n; // indefinite too
        Matrix vectors(n, n);
        Vector values(n, 0.0);
        ASSERT_TRUE(FromEigen(a).EigenSymmetric(vectors, values));
        Eigen::SelfAdjointEigenSolver<Dense> oracle(a);
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            order[static_cast<std::size_t>(k)] = k;
        // EigenSymmetric returns the eigenvalues in no sorted order, while Eigen sorts them
        // upwards, so indices are sorted and the columns of vectors stay in place. An eigenvector
        // may also come out negated: two unit vectors on one axis have a dot product of 1 or -1,
        // hence the fabs below.
        std::sort(order.begin(), order.end(), [&](int i, int j) { return values.At(i) < values.At(j); });
        const Dense v = ToEigen(vectors);
        for (int k = 0; k < n; ++k) {
            const int mine = order[static_cast<std::size_t>(k)];
            EXPECT_NEAR(values.At(mine), oracle.eigenvalues()(k), 1e-10);
            const double dot = v.col(mine).dot(oracle.eigenvectors().col(k));
            EXPECT_NEAR(std::fabs(dot), 1.0, 1e-9);
        }
    }
}

TEST(Matrix, EigenSymmetricSmallCases)
{
    const double values2[4] = {2, 1, 1, 2};
    Matrix vectors(2, 2);
    Vector values(2, 0.0);
    ASSERT_TRUE(Matrix(2, 2, values2).EigenSymmetric(vectors, values));
    EXPECT_NEAR(values.At(0), 1, 1e-14);
    EXPECT_NEAR(values.At(1), 3, 1e-14);
    EXPECT_NEAR(std::fabs(vectors(0, 0)), M_SQRT1_2, 1e-14);
    EXPECT_NEAR(vectors(0, 0), -vectors(1, 0), 1e-14);
    EXPECT_NEAR(vectors(0, 1), vectors(1, 1), 1e-14);

    const double diagonal[9] = {5, 0, 0, 0, -2, 0, 0, 0, 7};
    Matrix v3(3, 3);
    Vector d3(3, 0.0);
    // With zeros off the diagonal there is nothing to rotate: the values keep their places
    // unsorted and the vectors are exactly the identity.
    ASSERT_TRUE(Matrix(3, 3, diagonal).EigenSymmetric(v3, d3));
    EXPECT_EQ(d3.At(0), 5.0);
    EXPECT_EQ(d3.At(1), -2.0);
    EXPECT_EQ(d3.At(2), 7.0);
    EXPECT_TRUE(ToEigen(v3).isIdentity(0.0));

    const double one = 4.5;
    Matrix v1(1, 1);
    Vector d1(1, 0.0);
    ASSERT_TRUE(Matrix(1, 1, &one).EigenSymmetric(v1, d1));
    EXPECT_EQ(d1.At(0), 4.5);
}

TEST_F(RandomMatrices, LinearSystemAgreesWithEigen)
{
    for (int n = 1; n <= 8; ++n) {
        const Dense a = Any(n, n) * 3.0; // complete pivoting needs no dominant diagonal
        const Eigen::VectorXd b = Eigen::VectorXd::NullaryExpr(n, [this] { return m_uniform(m_random); });
        Vector right(n, 0.0), x(n, 0.0);
        for (int i = 0; i < n; ++i)
            right.At(i) = b(i);
        const Matrix system = FromEigen(a);
        ASSERT_TRUE(SolveLinearSystem(right, system, x));
        const Eigen::VectorXd expected = a.fullPivLu().solve(b);
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(x.At(i), expected(i), 1e-9);
        EXPECT_TRUE(ToEigen(system).isApprox(a, 0.0)); // inputs untouched
        EXPECT_EQ(right.At(0), b(0));
    }
}

TEST(LinearSystem, WorkedExamplesAndSingularSystems)
{
    {
        // The same matrix defeats the LU above; here an exchange gets past the zero, and the
        // equations read x1 = 2 and x0 = 3.
        const double a[4] = {0, 1, 1, 0};
        Vector b(2, 0.0), x(2, 0.0);
        b.At(0) = 2;
        b.At(1) = 3;
        ASSERT_TRUE(SolveLinearSystem(b, Matrix(2, 2, a), x));
        EXPECT_EQ(x.At(0), 3.0);
        EXPECT_EQ(x.At(1), 2.0);
    }
    {
        // The largest element sits in column 2, so the first stage exchanges columns.
        const double a[9] = {1, 0, 10, 0, 2, 1, 3, 0, 1};
        Vector b(3, 0.0), x(3, 0.0);
        b.At(0) = 1 + 0 + 30;
        b.At(1) = 0 + 4 + 3;
        b.At(2) = 3 + 0 + 3;
        // The pivots are 10, then 3 - 1 / 10 = 2.9, which bring up the unknowns in the order 3, 1,
        // 2; the solver has to put them back in place for x.
        ASSERT_TRUE(SolveLinearSystem(b, Matrix(3, 3, a), x));
        EXPECT_NEAR(x.At(0), 1, 1e-12);
        EXPECT_NEAR(x.At(1), 2, 1e-12);
        EXPECT_NEAR(x.At(2), 3, 1e-12);
    }
    struct Case {
        const char* name;
        double a[4];
    };
    // The pivot limit is absolute and exclusive: 1e-7 times the identity is refused though it has
    // an inverse, and a pivot equal to 1e-6 is refused too. For rank one the first pivot is 4,
    // which leaves 1 - 2 * 2 / 4 = 0. x keeps its old values on failure.
    const Case singular[] = {
        {"all below the pivot threshold", {1e-7, 0, 0, 1e-7}},
        {"second pivot exactly 1e-6", {1e-6, 0, 0, 1}},
        {"rank one", {1, 2, 2, 4}},
    };
    for (const Case& c : singular) {
        SCOPED_TRACE(c.name);
        Vector b(2, 1.0), x(2, -5.0);
        EXPECT_FALSE(SolveLinearSystem(b, Matrix(2, 2, c.a), x));
        EXPECT_EQ(x.At(0), -5.0);
        EXPECT_EQ(x.At(1), -5.0);
    }
}

TEST_F(RandomMatrices, LeastSquaresFitAgreesWithEigen)
{
    // An exact affine image of 3D points in homogeneous form: residual 0 and the map itself.
    const Dense map = Any(3, 4);
    std::vector<Vector> samples, targets;
    for (int k = 0; k < 12; ++k) {
        Eigen::Vector4d s(m_uniform(m_random) * 10, m_uniform(m_random) * 10, m_uniform(m_random) * 10, 1.0);
        const Eigen::Vector3d t = map * s;
        samples.emplace_back(4, 0.0);
        targets.emplace_back(3, 0.0);
        for (int i = 0; i < 4; ++i)
            samples.back().At(i) = s(i);
        for (int i = 0; i < 3; ++i)
            targets.back().At(i) = t(i);
    }
    std::vector<const Vector*> sp, tp;
    // The pointers are taken once both vectors have stopped growing, since a reallocation in
    // emplace_back would leave them dangling. They also carry the values changed further down into
    // the later fits without being collected again.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        sp.push_back(&samples[k]);
        tp.push_back(&targets[k]);
    }
    Matrix coefficients(3, 4);
    double total = -1;
    std::vector<double> residuals;
    ASSERT_TRUE(LeastSquaresFit(sp, tp, coefficients, total, &residuals));
    EXPECT_NEAR(total, 0.0, 1e-16);
    EXPECT_TRUE(ToEigen(coefficients).isApprox(map, 1e-10));
    EXPECT_EQ(residuals.size(), 12u);

    // Noisy targets: the coefficients and residuals are those of Eigen's least squares.
    Dense x(12, 4), y(12, 3);
    for (int k = 0; k < 12; ++k) {
        for (int i = 0; i < 4; ++i)
            x(k, i) = samples[static_cast<std::size_t>(k)].At(i);
        for (int i = 0; i < 3; ++i) {
            targets[static_cast<std::size_t>(k)].At(i) += m_uniform(m_random);
            y(k, i) = targets[static_cast<std::size_t>(k)].At(i);
        }
    }
    ASSERT_TRUE(LeastSquaresFit(sp, tp, coefficients, total, &residuals));
    // Samples are the rows of x here, so the solution of x * c = y is 4 x 3 and its transpose has
    // the layout of coefficients.
    const Dense expected = x.colPivHouseholderQr().solve(y).transpose();
    EXPECT_TRUE(ToEigen(coefficients).isApprox(expected, 1e-9));
    const Dense error = x * expected.transpose() - y;
    EXPECT_NEAR(total, error.squaredNorm(), 1e-9);
    for (int k = 0; k < 12; ++k)
        EXPECT_NEAR(residuals[static_cast<std::size_t>(k)], error.row(k).squaredNorm(), 1e-9);

    // Samples that all lie in one plane make the normal equations singular.
    for (Vector& s : samples)
        s.At(2) = 0.0;
    // A zero third component gives the normal equations a zero row and column, so no pivot is left
    // for it.
    EXPECT_FALSE(LeastSquaresFit(sp, tp, coefficients, total));
}

TEST(Vector, DotDifferenceAndRows)
{
    Vector a(3, 2.0), b(3, 1.0);
    b.At(2) = 5;
    EXPECT_EQ(Vector::Dot(a, b), 14.0);
    const Vector d = Vector::Difference(a, b);
    EXPECT_EQ(d.At(2), -3.0);
    const double values[6] = {1, 2, 3, 4, 5, 6};
    Matrix m(2, 3, values);
    Vector row(3, 0.0), column(2, 0.0);
    // Rows and columns count from 0, and a result of 1 reports success.
    EXPECT_EQ(m.GetRow(1, row), 1);
    EXPECT_EQ(row.At(2), 6.0);
    EXPECT_EQ(m.GetColumn(1, column), 1);
    EXPECT_EQ(column.At(1), 5.0);
    m.SetRow(0, row);
    EXPECT_EQ(m(0, 0), 4.0);
    Matrix identity(2, 3);
    identity.SetIdentity();
    EXPECT_TRUE(ToEigen(identity).isIdentity(0.0));
}
