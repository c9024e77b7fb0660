/*
 * Solves square linear systems by elimination and builds a least-squares fit on top of that.
 * SolveLinearSystem copies its input into work arrays, lets GaussSolve overwrite them, and uses
 * the order row to put the unknowns back in place. LeastSquaresFit forms one matrix of normal
 * equations and solves it once per output row, then measures the residuals with the finished
 * coefficients.
 */
#include "core/geometry/LinearSystem.h"

#include <cmath>
#include <utility>

#include "core/geometry/Matrix.h"
#include "core/geometry/Vector.h"

namespace zolib {

namespace {
constexpr double kSingularPivot = 1e-6;
}

// Needs n of at least 1. Step k brings the largest remaining element to the diagonal, scales its
// row to a pivot of 1 and clears the column below; back substitution then yields x in the
// exchanged column order.
bool GaussSolve(int n, double* b, double* a, double* x)
{
    const auto at = [a, n](int i, int j) -> double& { return a[i * n + j]; };
    for (int k = 0; k < n; ++k) {
        int pivotRow = k;
        int pivotColumn = k;
        double largest = 0.0;
        for (int i = k; i < n; ++i)
            for (int j = k; j < n; ++j)
                if (std::fabs(at(i, j)) > largest) {
                    largest = std::fabs(at(i, j));
                    pivotRow = i;
                    pivotColumn = j;
                }
        if (largest <= kSingularPivot)
            return false;
        // An exchange of rows reorders equations, so b has to follow.
        if (pivotRow > k) {
            for (int j = 0; j < n; ++j)
                std::swap(at(pivotRow, j), at(k, j));
            std::swap(b[pivotRow], b[k]);
        }
        if (pivotColumn > k)
            for (int i = 0; i <= n; ++i) // the order row follows its column
                std::swap(at(i, pivotColumn), at(i, k));
        // Kept in a variable because the loop overwrites at(k, k) in its first step; m below is
        // saved for the same reason.
        const double pivot = at(k, k);
        for (int j = k; j < n; ++j)
            at(k, j) /= pivot;
        b[k] /= pivot;
        for (int i = k + 1; i < n; ++i) {
            const double m = at(i, k);
            for (int j = k; j < n; ++j)
                at(i, j) -= m * at(k, j);
            b[i] -= m * b[k];
        }
    }
    // The diagonal is already 1 after scaling, so this division and the one below leave the values
    // as they are.
    x[n - 1] = b[n - 1] / at(n - 1, n - 1);
    for (int i = n - 2; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= at(i, j) * x[j];
        x[i] = sum / at(i, i);
    }
    return true;
}

bool SolveLinearSystem(const Vector& b, const Matrix& a, Vector& x)
{
    const int n = b.GetSize();
    const auto count = static_cast<std::size_t>(n);
    std::vector<double> work((count + 1) * count);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            work[static_cast<std::size_t>(i * n + j)] = a(i, j);
    // The order row starts as 0 .. n-1 and records which unknown each column stands for. For x +
    // 4y = 9, 2x + y = 4 the pivot 4 exchanges the columns, the order becomes 1, 0 and the
    // solution 2, 1, which is stored as y = 2, x = 1.
    for (int j = 0; j < n; ++j)
        work[static_cast<std::size_t>(n * n + j)] = j;
    std::vector<double> rightSide(b.Data(), b.Data() + n);
    // A separate result array keeps x untouched when the elimination fails.
    std::vector<double> solution(count);
    if (!GaussSolve(n, rightSide.data(), work.data(), solution.data()))
        return false;
    // Undo the column exchanges.
    for (int i = 0; i < n; ++i)
        x.At(static_cast<int>(work[static_cast<std::size_t>(n * n + i)])) = solution[static_cast<std::size_t>(i)];
    return true;
}

bool LeastSquaresFit(const std::vector<const Vector*>& samples, const std::vector<const Vector*>& targets,
                     Matrix& coefficients, double& total, std::vector<double>* residuals)
{
    const int n = static_cast<int>(samples.size());
    const int dimension = coefficients.GetColumns();
    const int outputs = coefficients.GetRows();
    // Column i gathers component i of every sample, so the normal equations reduce to dot products
    // of columns. No constant term is added; a fit with an offset needs a component that is 1 in
    // each sample.
    std::vector<Vector> columns;
    columns.reserve(static_cast<std::size_t>(dimension));
    for (int i = 0; i < dimension; ++i) {
        columns.emplace_back(n, 0.0);
        for (int k = 0; k < n; ++k)
            columns.back().At(k) = samples[static_cast<std::size_t>(k)]->At(i);
    }
    Matrix gram(dimension, dimension);
    for (int i = 0; i < dimension; ++i)
        for (int j = 0; j < dimension; ++j)
            gram(i, j) = Vector::Dot(columns[static_cast<std::size_t>(i)], columns[static_cast<std::size_t>(j)]);

    Vector w(n, 0.0);
    Vector h(dimension, 0.0);
    Vector a(dimension, 0.0);
    // Samples (1, 0), (1, 1), (1, 2) with targets 1, 3, 5 give gram [[3, 3], [3, 5]] and h = (9,
    // 13), hence the row (1, 2).
    for (int r = 0; r < outputs; ++r) {
        for (int k = 0; k < n; ++k)
            w.At(k) = targets[static_cast<std::size_t>(k)]->At(r);
        for (int i = 0; i < dimension; ++i)
            h.At(i) = Vector::Dot(columns[static_cast<std::size_t>(i)], w);
        // The pivots depend on gram alone, so a singular system already fails at r = 0, before
        // coefficients, total or residuals are written.
        if (!SolveLinearSystem(h, gram, a))
            return false;
        coefficients.SetRow(r, a);
    }

    total = 0.0;
    if (residuals)
        residuals->assign(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < n; ++k) {
        const Vector& x = *samples[static_cast<std::size_t>(k)];
        const Vector& y = *targets[static_cast<std::size_t>(k)];
        double e = 0.0;
        for (int r = 0; r < outputs; ++r) {
            double prediction = 0.0;
            for (int i = 0; i < dimension; ++i)
                prediction += coefficients(r, i) * x.At(i);
            e += (prediction - y.At(r)) * (prediction - y.At(r));
        }
        if (residuals)
            (*residuals)[static_cast<std::size_t>(k)] = e;
        total += e;
    }
    return true;
}

}
