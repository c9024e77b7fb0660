#pragma once
// The rigid transform (rotation and translation) of a landmark correlation, computed from its
// pairs: an affine least-squares fit of the pairs in use, its linear part replaced by a nearby
// rotation, and the translation computed again for that rotation. With exactly three counting
// pairs a fourth pair is made up 100 units off the plane of the three, along its normal in
// both series, so that the fit is determined.
//
// Errors are reported only when both `errors` and `meanError` are given; the functions size
// `errors` to the pair count. A failed call leaves the matrix, the valid flag and both outputs
// as they were.
#include "workspace/landmarks/LandmarkMatrix.h"
#include "workspace/landmarks/LandmarkPair.h"

#include <vector>

namespace landmarks {

// The transform of the pairs. False, with nothing changed, when fewer than three pairs count
// or the fit fails. On success, errors[i] is the distance between pair i's mapped source and
// its target (0 for a pair not in use) and the mean error is the mean over the counting pairs.
// The pair list keeps its length and order.
[[nodiscard]] bool Calculate(std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform, std::vector<double>* errors,
                             double* meanError);

// The fit of exactly three counting pairs: appends the made-up fourth pair, fits, and removes
// it again, also when the fit throws. The errors receive the fit's interim values.
[[nodiscard]] bool CalculateFromThreePoints(std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform,
                                            std::vector<double>* errors, double* meanError);

// The affine least-squares fit of the pairs in use: rows 0 to 2 of the matrix become the fit,
// row 3 (0, 0, 0, 1), and the flag valid. False, with nothing changed, when the fit's normal
// equations cannot be solved or its result is not finite. As interim values, errors[i] receives the squared residual of pair i under the
// affine fit (0 for a pair not in use); the mean error is not written.
[[nodiscard]] bool CalculateLeastSquares(const std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform,
                                         std::vector<double>* errors, double* meanError);

// Replaces the matrix's 3 x 3 linear part by the normalised sum of its rows orthonormalised
// in all six orders, then sets the translation to the mean over the pairs in use of
// target - rotation x source. Without a pair in use the translation stays as it was.
void MakeRigid(const std::vector<LandmarkPair>& pairs, zolib::Matrix& matrix);

// a keeps its direction; b becomes perpendicular to a within the plane of a and b, on b's
// side; c becomes perpendicular to both, on c's side of that plane. All three end normalised
// (vectors of length 1e-6 or less stay as they are).
void OrthonormalizeAxes(zolib::Point3& a, zolib::Point3& b, zolib::Point3& c);

}
