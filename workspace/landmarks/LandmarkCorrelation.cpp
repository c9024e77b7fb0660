#include "workspace/landmarks/LandmarkCorrelation.h"

#include "core/geometry/LinearSystem.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Transformation3.h"
#include "core/geometry/Vector.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>

namespace landmarks {

using zolib::Point3;

namespace {

// How far the made-up fourth point of a three-pair fit lies off the plane of the three.
constexpr double kExtraPointDistance = 100.0;

std::size_t CountingPairs(const std::vector<LandmarkPair>& pairs)
{
    return static_cast<std::size_t>(
        std::count_if(pairs.begin(), pairs.end(), [](const LandmarkPair& pair) { return pair.Counts(); }));
}

Point3 LinearRow(const zolib::Matrix& matrix, int row)
{
    return {matrix(row, 0), matrix(row, 1), matrix(row, 2)};
}

// Opposite signs; a point in the plane lies on neither side.
bool OnDifferentSides(double first, double second)
{
    return (first > 0.0 && second < 0.0) || (first < 0.0 && second > 0.0);
}

// The made-up pair's name, formatted with the number of pairs it joins.
std::wstring TemporaryPairName(std::size_t count)
{
    const std::wstring format = LoadStringText(IDS_POINT_X);
    wchar_t buffer[128] = {};
    const int written = std::swprintf(buffer, std::size(buffer), format.c_str(), static_cast<int>(count));
    return written > 0 ? std::wstring(buffer, static_cast<std::size_t>(written)) : std::wstring();
}

// Removes the made-up pair however the fit ends, so the caller's list always keeps its length.
class TemporaryPair {
public:
    TemporaryPair(std::vector<LandmarkPair>& pairs, LandmarkPair pair) : m_pairs(pairs)
    {
        m_pairs.push_back(std::move(pair));
    }
    ~TemporaryPair() { m_pairs.pop_back(); }
    TemporaryPair(const TemporaryPair&) = delete;
    TemporaryPair& operator=(const TemporaryPair&) = delete;

private:
    std::vector<LandmarkPair>& m_pairs;
};

}

bool Calculate(std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform, std::vector<double>* errors,
               double* meanError)
{
    const std::size_t counting = CountingPairs(pairs);
    if (counting < 3)
        return false;
    // A failed fit leaves the matrix as it was; making that old matrix rigid against the new
    // pairs would give a translation that belongs to no fit, so nothing further happens.
    const bool fitted = counting == 3 ? CalculateFromThreePoints(pairs, transform, errors, meanError)
                                      : CalculateLeastSquares(pairs, transform, errors, meanError);
    if (!fitted)
        return false;
    MakeRigid(pairs, transform.matrix);
    if (errors && meanError) {
        errors->assign(pairs.size(), 0.0);
        const zolib::Transformation3 rigid(transform.matrix);
        double sum = 0.0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const LandmarkPair& pair = pairs[i];
            if (!pair.IsUsed())
                continue;
            (*errors)[i] = Point3::Distance(rigid.TransformPoint(pair.source), pair.target);
            if (pair.Counts())
                sum += (*errors)[i];
        }
        *meanError = sum / static_cast<double>(counting);
    }
    return true;
}

bool CalculateFromThreePoints(std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform, std::vector<double>* errors,
                              double* meanError)
{
    std::array<const LandmarkPair*, 3> three{};
    std::size_t found = 0;
    for (const LandmarkPair& pair : pairs)
        if (pair.Counts() && found < three.size())
            three[found++] = &pair;
    if (found < three.size())
        return false;
    const LandmarkPair& p0 = *three[0];
    const LandmarkPair& p1 = *three[1];
    const LandmarkPair& p2 = *three[2];

    // The same point relative to the plane of the three in both series keeps a rigid
    // relation rigid, and makes the affine fit determined.
    Point3 sourceNormal = Point3::Cross(p1.source - p0.source, p2.source - p0.source);
    sourceNormal.Normalize();
    Point3 targetNormal = Point3::Cross(p1.target - p0.target, p2.target - p0.target);
    targetNormal.Normalize();
    LandmarkPair extra;
    extra.source = p0.source + sourceNormal * kExtraPointDistance;
    extra.target = p0.target + targetNormal * kExtraPointDistance;
    extra.name = TemporaryPairName(pairs.size());
    extra.weight = 1.0f;

    const std::size_t count = pairs.size();
    bool fitted = false;
    {
        // p0 to p2 point into the list, which the append may move: they are not used again.
        const TemporaryPair temporary(pairs, std::move(extra));
        fitted = CalculateLeastSquares(pairs, transform, errors, meanError);
    }
    // The made-up pair's interim entry goes with the pair.
    if (fitted && errors && meanError)
        errors->resize(count);
    return fitted;
}

bool CalculateLeastSquares(const std::vector<LandmarkPair>& pairs, LandmarkMatrix& transform,
                           std::vector<double>* errors, double* meanError)
{
    std::vector<zolib::Vector> inputs;
    std::vector<zolib::Vector> outputs;
    inputs.reserve(pairs.size());
    outputs.reserve(pairs.size());
    for (const LandmarkPair& pair : pairs) {
        if (!pair.IsUsed())
            continue;
        zolib::Vector& x = inputs.emplace_back(4, 1.0);
        x.At(0) = pair.source.x;
        x.At(1) = pair.source.y;
        x.At(2) = pair.source.z;
        zolib::Vector& y = outputs.emplace_back(3, 0.0);
        y.At(0) = pair.target.x;
        y.At(1) = pair.target.y;
        y.At(2) = pair.target.z;
    }
    std::vector<const zolib::Vector*> samples;
    std::vector<const zolib::Vector*> targets;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        samples.push_back(&inputs[k]);
        targets.push_back(&outputs[k]);
    }

    const bool reportErrors = errors && meanError;
    // The fit writes into its own matrix and residuals: a failure must leave the transform and
    // the outputs as they were.
    zolib::Matrix affine(3, 4);
    double total = 0.0;
    std::vector<double> residuals;
    if (!zolib::LeastSquaresFit(samples, targets, affine, total, reportErrors ? &residuals : nullptr))
        return false;
    // The normal equations hold only the source points, so a target that is not a number still
    // solves and spoils every coefficient: that is no fit, and the correlation keeps what it had.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (!std::isfinite(affine(row, column)))
                return false;

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            transform.matrix(row, column) = affine(row, column);
    transform.matrix(3, 0) = 0.0;
    transform.matrix(3, 1) = 0.0;
    transform.matrix(3, 2) = 0.0;
    transform.matrix(3, 3) = 1.0;
    transform.valid = true;

    if (reportErrors) {
        errors->assign(pairs.size(), 0.0);
        std::size_t sample = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i)
            if (pairs[i].IsUsed())
                (*errors)[i] = residuals[sample++];
    }
    return true;
}

void MakeRigid(const std::vector<LandmarkPair>& pairs, zolib::Matrix& matrix)
{
    static constexpr std::array<std::array<int, 3>, 6> kOrders{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    // Orthonormalising keeps the first axis of an order and bends the others; the mean over
    // all six orders favours no row.
    std::array<Point3, 3> sums{};
    for (const std::array<int, 3>& order : kOrders) {
        std::array<Point3, 3> rows{LinearRow(matrix, 0), LinearRow(matrix, 1), LinearRow(matrix, 2)};
        OrthonormalizeAxes(rows[static_cast<std::size_t>(order[0])], rows[static_cast<std::size_t>(order[1])],
                           rows[static_cast<std::size_t>(order[2])]);
        for (std::size_t r = 0; r < rows.size(); ++r)
            sums[r] += rows[r];
    }
    for (std::size_t r = 0; r < sums.size(); ++r) {
        sums[r].Normalize();
        const int row = static_cast<int>(r);
        matrix(row, 0) = sums[r].x;
        matrix(row, 1) = sums[r].y;
        matrix(row, 2) = sums[r].z;
    }

    Point3 translation;
    std::size_t used = 0;
    for (const LandmarkPair& pair : pairs) {
        if (!pair.IsUsed())
            continue;
        const Point3 rotated{Point3::Dot(sums[0], pair.source), Point3::Dot(sums[1], pair.source),
                             Point3::Dot(sums[2], pair.source)};
        translation += pair.target - rotated;
        ++used;
    }
    if (used == 0)
        return;
    translation = translation / static_cast<double>(used);
    matrix(0, 3) = translation.x;
    matrix(1, 3) = translation.y;
    matrix(2, 3) = translation.z;
}

void OrthonormalizeAxes(Point3& a, Point3& b, Point3& c)
{
    const Point3 origin;
    const zolib::Plane abPlane(origin, a, b);
    const Point3 normal = abPlane.GetNormal();

    Point3 newB = Point3::Cross(normal, a);
    const zolib::Plane normalPlane(origin, normal, a);
    if (OnDifferentSides(normalPlane.SignedDistance(newB), normalPlane.SignedDistance(b)))
        newB = newB * -1.0;

    Point3 newC = Point3::Cross(a, newB);
    if (OnDifferentSides(abPlane.SignedDistance(newC), abPlane.SignedDistance(c)))
        newC = newC * -1.0;

    b = newB;
    c = newC;
    a.Normalize();
    b.Normalize();
    c.Normalize();
}

}
