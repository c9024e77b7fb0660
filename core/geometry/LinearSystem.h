#pragma once
#include <vector>

namespace zolib {

class Matrix;
class Vector;

// Solves A x = b (A n x n, n = size of b) by Gaussian elimination with complete pivoting.
// False, x untouched, when a remaining pivot is at most 1e-6 in magnitude (an absolute
// threshold, not scaled by A). A and b are not changed.
[[nodiscard]] bool SolveLinearSystem(const Vector& b, const Matrix& a, Vector& x);

// The elimination on plain arrays: a holds n rows of n doubles followed by a row with the column
// order 0 .. n-1; a, b and the order row are overwritten.
[[nodiscard]] bool GaussSolve(int n, double* b, double* a, double* x);

// Fits the R x D map M with target_k ~ M sample_k by normal equations. total receives the sum
// of squared residuals, residuals (when given) one squared residual per sample. False when a
// system of normal equations is singular.
bool LeastSquaresFit(const std::vector<const Vector*>& samples, const std::vector<const Vector*>& targets,
                     Matrix& coefficients, double& total, std::vector<double>* residuals = nullptr);
}
