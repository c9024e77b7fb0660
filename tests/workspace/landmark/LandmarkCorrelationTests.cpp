// The rigid transform of landmark pairs: hand-worked cases, the behaviour of failed fits, and
// exact and noisy rigid data checked against Eigen's umeyama as the oracle.
#include "workspace/landmarks/LandmarkCorrelation.h"

#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using landmarks::LandmarkMatrix;
using landmarks::LandmarkPair;
using zolib::Point3;

using Values = std::array<double, 16>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

std::vector<LandmarkPair> MakePairs(const std::vector<Point3>& sources, const std::vector<Point3>& targets,
                                    const std::vector<float>& weights)
{
    std::vector<LandmarkPair> pairs;
    for (std::size_t i = 0; i < sources.size(); ++i)
        pairs.push_back({sources[i], targets[i], L"P" + std::to_wstring(i + 1), weights[i]});
    return pairs;
}

// A matrix no fit gives, to see whether a call touched it.
void SetPriorValues(LandmarkMatrix& transform)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            transform.matrix(i, j) = 0.25 * (4 * i + j) + 0.125;
}

Values ValuesOf(const zolib::Matrix& matrix)
{
    Values values{};
    std::memcpy(values.data(), matrix.Data(), sizeof(values));
    return values;
}

bool SameBytes(const zolib::Matrix& matrix, const Values& values)
{
    return std::memcmp(matrix.Data(), values.data(), sizeof(values)) == 0;
}

void ExpectSamePairs(const std::vector<LandmarkPair>& actual, const std::vector<LandmarkPair>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].name, expected[i].name);
        // Byte for byte, so that points that are not numbers compare too.
        EXPECT_EQ(std::memcmp(&actual[i].source, &expected[i].source, sizeof(Point3)), 0);
        EXPECT_EQ(std::memcmp(&actual[i].target, &expected[i].target, sizeof(Point3)), 0);
        EXPECT_EQ(std::memcmp(&actual[i].weight, &expected[i].weight, sizeof(float)), 0);
    }
}

Point3 Map(const zolib::Matrix& m, const Point3& p)
{
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
}

const Values kIdentityPlusTen{1, 0, 0, 10, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const Values kRotationZ90{0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const Values kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

const std::vector<Point3> kTriangle{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
const std::vector<Point3> kTriangleMoved{{10, 0, 0}, {20, 0, 0}, {10, 10, 0}};
const std::vector<Point3> kCorner{{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
const std::vector<Point3> kCornerTurned{{0, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, 0, 10}};

// A regular tetrahedron about the origin and its double, then a pair far off both: the fit of
// the four keeps the rotation, every vertex ends 10 sqrt(3) from its target, and the far pair
// would spoil the fit, its error and the mean if it took part.
const std::vector<Point3> kTetrahedronAndFar{
    {10, 10, 10}, {10, -10, -10}, {-10, 10, -10}, {50, 50, 50}, {-10, -10, 10}};
const std::vector<Point3> kTetrahedronDoubledAndFar{
    {20, 20, 20}, {20, -20, -20}, {-20, 20, -20}, {900, -300, 7}, {-20, -20, 20}};

TEST(LandmarkCorrelation, HandWorkedPairsGiveTheirTransform)
{
    const double edge = 10.0 * std::sqrt(3.0);
    struct Case {
        const char* name;
        std::vector<LandmarkPair> pairs;
        bool result;
        Values matrix; // when the call succeeds
        std::vector<double> errors;
        double mean;
    };
    const Case cases[] = {
        {"three pairs moved by (10, 0, 0)",
         MakePairs(kTriangle, kTriangleMoved, {1, 1, 1}),
         true,
         kIdentityPlusTen,
         {0, 0, 0},
         0},
        {"four pairs turned 90 degrees about z",
         MakePairs(kCorner, kCornerTurned, {1, 1, 1, 1}),
         true,
         kRotationZ90,
         {0, 0, 0, 0},
         0},
        {"weights 1, 1, 1, 0, 1: four pairs count",
         MakePairs(kTetrahedronAndFar, kTetrahedronDoubledAndFar, {1, 1, 1, 0, 1}),
         true,
         kIdentity,
         {edge, edge, edge, 0, edge},
         edge},
        // The fifth pair keeps the doubling, so the fit is still 2 I; its source moves the
        // translation of the rotation to the mean of (1, 1, 1) and its error stays out of the mean.
        {"a pair of negative weight takes part without counting",
         MakePairs({{10, 10, 10}, {10, -10, -10}, {-10, 10, -10}, {-10, -10, 10}, {5, 5, 5}},
                   {{20, 20, 20}, {20, -20, -20}, {-20, 20, -20}, {-20, -20, 20}, {10, 10, 10}}, {1, 1, 1, 1, -1}),
         true,
         {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1},
         {9 * std::sqrt(3.0), std::sqrt(323.0), std::sqrt(323.0), std::sqrt(323.0), 4 * std::sqrt(3.0)},
         (9 * std::sqrt(3.0) + 3 * std::sqrt(323.0)) / 4},
        {"three counting pairs among four",
         MakePairs(kCorner, kCornerTurned, {1, 0, 1, 1}),
         true,
         kRotationZ90,
         {0, 0, 0, 0},
         0},
        {"two counting pairs",
         MakePairs({kCorner[0], kCorner[1]}, {kCornerTurned[0], kCornerTurned[1]}, {1, 1}),
         false,
         {},
         {},
         0},
        {"three pairs, one of weight 0", MakePairs(kTriangle, kTriangleMoved, {1, 0, 1}), false, {}, {}, 0},
        {"three pairs, one of negative weight", MakePairs(kTriangle, kTriangleMoved, {1, -1, 1}), false, {}, {}, 0},
        {"no pairs", {}, false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LandmarkPair> pairs = c.pairs;
        LandmarkMatrix transform;
        SetPriorValues(transform);
        const Values prior = ValuesOf(transform.matrix);
        // Longer than any pair list, so that the sizing shows.
        std::vector<double> errors(7, -1.0);
        double mean = -1.0;

        EXPECT_EQ(landmarks::Calculate(pairs, transform, &errors, &mean), c.result);

        ExpectSamePairs(pairs, c.pairs);
        if (!c.result) {
            EXPECT_TRUE(SameBytes(transform.matrix, prior));
            EXPECT_FALSE(transform.valid);
            EXPECT_EQ(errors, std::vector<double>(7, -1.0));
            EXPECT_EQ(mean, -1.0);
            continue;
        }
        EXPECT_TRUE(transform.valid);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(transform.matrix(k / 4, k % 4), c.matrix[static_cast<std::size_t>(k)], 1e-12)
                << "element " << k;
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NEAR(errors[i], c.errors[i], 1e-9) << "pair " << i;
        EXPECT_NEAR(mean, c.mean, 1e-9);
    }
}

TEST(LandmarkCorrelation, ErrorsNeedBothOutputs)
{
    std::vector<LandmarkPair> pairs = MakePairs(kCorner, kCornerTurned, {1, 1, 1, 1});
    LandmarkMatrix transform;
    std::vector<double> errors(2, -1.0);
    double mean = -1.0;
    ASSERT_TRUE(landmarks::Calculate(pairs, transform, &errors, nullptr));
    ASSERT_TRUE(landmarks::Calculate(pairs, transform, nullptr, &mean));
    ASSERT_TRUE(landmarks::Calculate(pairs, transform, nullptr, nullptr));
    EXPECT_EQ(errors, std::vector<double>(2, -1.0));
    EXPECT_EQ(mean, -1.0);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(transform.matrix(k / 4, k % 4), kRotationZ90[static_cast<std::size_t>(k)], 1e-12);
}

// A fit that cannot be solved keeps the earlier correlation whole: its matrix, its flag and
// the errors shown for it. A later fit of good pairs is unaffected by the failure.
TEST(LandmarkCorrelation, FailedFitKeepsTheEarlierCorrelation)
{
    struct Case {
        const char* name;
        std::vector<LandmarkPair> pairs;
    };
    const Case cases[] = {
        {"three pairs on a line", MakePairs({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, kTriangleMoved, {1, 1, 1})},
        {"three pairs on one point", MakePairs({{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, kTriangleMoved, {1, 1, 1})},
        {"four pairs in one plane",
         MakePairs({{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}}, kCornerTurned, {1, 1, 1, 1})},
        {"five pairs on a line",
         MakePairs({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, kTetrahedronAndFar, {1, 1, 1, 1, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LandmarkPair> good = MakePairs(kCorner, kCornerTurned, {1, 1, 1, 1});
        LandmarkMatrix transform;
        std::vector<double> errors;
        double mean = -1.0;
        ASSERT_TRUE(landmarks::Calculate(good, transform, &errors, &mean));
        // Errors that differ from anything the failed fit could write.
        errors = {0.5, 1.5, 2.5, 3.5};
        mean = 4.5;
        transform.matrix(0, 3) = 42.0;
        const Values before = ValuesOf(transform.matrix);

        std::vector<LandmarkPair> pairs = c.pairs;
        EXPECT_FALSE(landmarks::Calculate(pairs, transform, &errors, &mean));

        EXPECT_TRUE(SameBytes(transform.matrix, before));
        EXPECT_TRUE(transform.valid);
        EXPECT_EQ(errors, (std::vector<double>{0.5, 1.5, 2.5, 3.5}));
        EXPECT_EQ(mean, 4.5);
        ExpectSamePairs(pairs, c.pairs);

        ASSERT_TRUE(landmarks::Calculate(good, transform, &errors, &mean));
        LandmarkMatrix fresh;
        std::vector<double> freshErrors;
        double freshMean = 0.0;
        ASSERT_TRUE(landmarks::Calculate(good, fresh, &freshErrors, &freshMean));
        EXPECT_TRUE(SameBytes(transform.matrix, ValuesOf(fresh.matrix)));
        EXPECT_EQ(errors, freshErrors);
        EXPECT_EQ(mean, freshMean);
    }
}

// The made-up fourth pair of a three-pair fit is gone afterwards, and so is its entry in the
// errors: one entry per pair, whatever the errors held before.
TEST(LandmarkCorrelation, ThreePairFitLeavesNoTraceOfItsExtraPair)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{12}}) {
        SCOPED_TRACE(size);
        const std::vector<LandmarkPair> original = MakePairs(kTriangle, kTriangleMoved, {1, 1, 1});
        std::vector<LandmarkPair> pairs = original;
        LandmarkMatrix transform;
        std::vector<double> errors(size, 9.0);
        double mean = 9.0;
        ASSERT_TRUE(landmarks::CalculateFromThreePoints(pairs, transform, &errors, &mean));
        ExpectSamePairs(pairs, original);
        EXPECT_EQ(errors.size(), 3u);
        ASSERT_TRUE(landmarks::Calculate(pairs, transform, &errors, &mean));
        ExpectSamePairs(pairs, original);
        EXPECT_EQ(errors.size(), 3u);
    }
}

TEST(LandmarkCorrelation, ExtraPairNameComesFromTheLanguagePack)
{
    const std::wstring format = LoadStringText(IDS_POINT_X);
    EXPECT_NE(format.find(L"%d"), std::wstring::npos) << "the name is formatted with the pair count";
}

// The least-squares step on its own: the affine fit of the pairs in use, squared residuals as
// interim errors, and the flag set.
TEST(LandmarkCorrelation, LeastSquaresGivesTheAffineFit)
{
    // Scaled by (2, 3, 4) and moved by (1, 2, 3): an affine map the rigid step would change.
    std::vector<Point3> targets;
    for (const Point3& p : kCorner)
        targets.push_back({2 * p.x + 1, 3 * p.y + 2, 4 * p.z + 3});
    std::vector<LandmarkPair> pairs = MakePairs(kCorner, targets, {1, 1, 1, 1});
    pairs.push_back({{7, 7, 7}, {1000, 0, 0}, L"unused", 0.0f});
    LandmarkMatrix transform;
    std::vector<double> errors;
    double mean = -1.0;
    ASSERT_TRUE(landmarks::CalculateLeastSquares(pairs, transform, &errors, &mean));
    const Values expected{2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1};
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(transform.matrix(k / 4, k % 4), expected[static_cast<std::size_t>(k)], 1e-12);
    EXPECT_TRUE(transform.valid);
    ASSERT_EQ(errors.size(), 5u);
    for (const double e : errors)
        EXPECT_NEAR(e, 0.0, 1e-12);
    EXPECT_EQ(mean, -1.0);
}

TEST(LandmarkCorrelation, OrthonormalizeAxesKeepsEachAxisOnItsSide)
{
    struct Case {
        const char* name;
        Point3 a, b, c;
        Point3 expectedA, expectedB, expectedC;
    };
    const Case cases[] = {
        {"already orthonormal", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"lengths and a slanted b", {2, 0, 0}, {1, 1, 0}, {0, 0, 3}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"c below the plane of a and b", {2, 0, 0}, {1, 1, 0}, {5, 5, -3}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"b at an obtuse angle to a", {0, 0, 4}, {0, 3, -3}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"left-handed axes stay left-handed", {1, 0, 0}, {0, -2, 0}, {0, 0, 7}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Point3 a = c.a;
        Point3 b = c.b;
        Point3 third = c.c;
        landmarks::OrthonormalizeAxes(a, b, third);
        for (const auto& [actual, expected] :
             {std::pair{a, c.expectedA}, std::pair{b, c.expectedB}, std::pair{third, c.expectedC}}) {
            EXPECT_NEAR(actual.x, expected.x, 1e-15);
            EXPECT_NEAR(actual.y, expected.y, 1e-15);
            EXPECT_NEAR(actual.z, expected.z, 1e-15);
        }
    }
}

// Rigid data from random rotations and translations, the pairs spread over a volume of
// 200 units: the fit recovers the transform to rounding, as Eigen's umeyama does.
class RandomRigidData {
public:
    explicit RandomRigidData(unsigned seed) : m_random(seed) {}

    Eigen::Matrix4d NextTransform()
    {
        std::normal_distribution<double> normal;
        Eigen::Quaterniond rotation(normal(m_random), normal(m_random), normal(m_random), normal(m_random));
        rotation.normalize();
        std::uniform_real_distribution<double> shift(-200.0, 200.0);
        Eigen::Matrix4d transform = Eigen::Matrix4d::Identity();
        transform.topLeftCorner<3, 3>() = rotation.toRotationMatrix();
        transform.topRightCorner<3, 1>() = Eigen::Vector3d(shift(m_random), shift(m_random), shift(m_random));
        return transform;
    }

    Eigen::Matrix3Xd NextPoints(int count)
    {
        std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
        Eigen::Matrix3Xd points(3, count);
        for (int i = 0; i < count; ++i)
            points.col(i) = Eigen::Vector3d(coordinate(m_random), coordinate(m_random), coordinate(m_random));
        return points;
    }

    Eigen::Matrix3Xd NextNoise(int count, double amplitude)
    {
        if (amplitude == 0.0)
            return Eigen::Matrix3Xd::Zero(3, count);
        std::uniform_real_distribution<double> noise(-amplitude, amplitude);
        Eigen::Matrix3Xd points(3, count);
        for (int i = 0; i < count; ++i)
            points.col(i) = Eigen::Vector3d(noise(m_random), noise(m_random), noise(m_random));
        return points;
    }

private:
    std::mt19937 m_random;
};

std::vector<LandmarkPair> PairsOf(const Eigen::Matrix3Xd& sources, const Eigen::Matrix3Xd& targets)
{
    std::vector<LandmarkPair> pairs;
    for (Eigen::Index i = 0; i < sources.cols(); ++i)
        pairs.push_back(
            {{sources(0, i), sources(1, i), sources(2, i)}, {targets(0, i), targets(1, i), targets(2, i)}, L"P", 1.0f});
    return pairs;
}

Eigen::Matrix3Xd Apply(const Eigen::Matrix4d& transform, const Eigen::Matrix3Xd& points)
{
    return (transform.topLeftCorner<3, 3>() * points).colwise() + transform.topRightCorner<3, 1>();
}

// One trial: pairs under a random rigid transform, their targets moved by noise of the given
// amplitude, fitted here and by the oracle.
struct RandomFit {
    Eigen::Matrix4d truth;
    Eigen::Matrix4d oracle;
    std::vector<LandmarkPair> pairs;
    LandmarkMatrix transform;
    std::vector<double> errors;
    double mean = -1.0;
    bool fitted = false;
};

void FitRandomPairs(RandomRigidData& data, int count, double noise, RandomFit& fit)
{
    fit.truth = data.NextTransform();
    const Eigen::Matrix3Xd sources = data.NextPoints(count);
    const Eigen::Matrix3Xd targets = Apply(fit.truth, sources) + data.NextNoise(count, noise);
    fit.oracle = Eigen::umeyama(sources, targets, false);
    fit.pairs = PairsOf(sources, targets);
    fit.fitted = landmarks::Calculate(fit.pairs, fit.transform, &fit.errors, &fit.mean);
}

TEST(LandmarkCorrelation, RecoversExactRigidTransformsLikeUmeyama)
{
    RandomRigidData data(20261228u);
    for (const int count : {3, 4, 8}) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(testing::Message() << count << " pairs, trial " << trial);
            RandomFit fit;
            FitRandomPairs(data, count, 0.0, fit);
            ASSERT_TRUE(fit.fitted);
            ASSERT_EQ(fit.pairs.size(), static_cast<std::size_t>(count));
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    EXPECT_NEAR(fit.transform.matrix(i, j), fit.oracle(i, j), 1e-9) << i << ", " << j;
                    EXPECT_NEAR(fit.transform.matrix(i, j), fit.truth(i, j), 1e-9) << i << ", " << j;
                }
            ASSERT_EQ(fit.errors.size(), static_cast<std::size_t>(count));
            for (const double e : fit.errors)
                EXPECT_NEAR(e, 0.0, 1e-9);
            EXPECT_NEAR(fit.mean, 0.0, 1e-9);
        }
    }
}

TEST(LandmarkCorrelation, NoisyPairsGiveUnitRowsNearTheOracle)
{
    RandomRigidData data(7u);
    for (const int count : {3, 4, 8}) {
        for (int trial = 0; trial < 20; ++trial) {
            SCOPED_TRACE(testing::Message() << count << " pairs, trial " << trial);
            RandomFit fit;
            FitRandomPairs(data, count, 1.0, fit);
            ASSERT_TRUE(fit.fitted);
            const std::vector<LandmarkPair>& pairs = fit.pairs;
            const LandmarkMatrix& transform = fit.transform;
            const std::vector<double>& errors = fit.errors;
            const double mean = fit.mean;
            const Eigen::Matrix4d& oracle = fit.oracle;
            for (int i = 0; i < 3; ++i) {
                const Point3 row{transform.matrix(i, 0), transform.matrix(i, 1), transform.matrix(i, 2)};
                EXPECT_NEAR(row.Length(), 1.0, 1e-12) << "row " << i;
                // Three or four pairs fit the noise exactly, and the affine part that absorbs it
                // can be far from any rotation; eight pairs average the noise of a unit on
                // points 200 units apart down to a turn of hundredths.
                if (count == 8) {
                    for (int j = 0; j < 3; ++j)
                        EXPECT_NEAR(transform.matrix(i, j), oracle(i, j), 0.05) << i << ", " << j;
                }
            }
            EXPECT_EQ(transform.matrix(3, 0), 0.0);
            EXPECT_EQ(transform.matrix(3, 1), 0.0);
            EXPECT_EQ(transform.matrix(3, 2), 0.0);
            EXPECT_EQ(transform.matrix(3, 3), 1.0);
            // The errors are the distances under the rigid result, their mean over all pairs.
            double sum = 0.0;
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                EXPECT_NEAR(errors[i], Point3::Distance(Map(transform.matrix, pairs[i].source), pairs[i].target), 1e-9);
                sum += errors[i];
            }
            EXPECT_NEAR(mean, sum / count, 1e-9);
        }
    }
}

// Points that are not numbers count as their weights say. In a source they spoil the normal
// equations, which the solver refuses; in a target the equations stay solvable and the fit
// comes out not a number. Either way the fit fails with nothing changed and the list stays as
// it was.
TEST(LandmarkCorrelation, NonFinitePointsCountByWeight)
{
    struct Case {
        const char* name;
        Point3 point;
        bool inTarget;
    };
    const Case cases[] = {
        {"NaN source", {kNaN, 0, 0}, false},
        {"infinite source", {0, kInfinity, 0}, false},
        {"minus infinite source", {0, 0, -kInfinity}, false},
        {"NaN target", {kNaN, 0, 0}, true},
        {"infinite target", {0, kInfinity, 0}, true},
        {"minus infinite target", {0, 0, -kInfinity}, true},
        // Finite, but its squares overflow the normal equations.
        {"a source too large to square", {1e200, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t count : {std::size_t{3}, std::size_t{4}}) {
            SCOPED_TRACE(count);
            std::vector<Point3> sources(kCorner.begin(), kCorner.begin() + static_cast<long>(count));
            std::vector<Point3> targets(kCornerTurned.begin(), kCornerTurned.begin() + static_cast<long>(count));
            (c.inTarget ? targets : sources)[1] = c.point;
            const std::vector<LandmarkPair> original = MakePairs(sources, targets, std::vector<float>(count, 1.0f));
            std::vector<LandmarkPair> pairs = original;
            LandmarkMatrix transform;
            SetPriorValues(transform);
            const Values prior = ValuesOf(transform.matrix);
            std::vector<double> errors;
            double mean = -1.0;
            EXPECT_FALSE(landmarks::Calculate(pairs, transform, &errors, &mean));
            ExpectSamePairs(pairs, original);
            EXPECT_TRUE(SameBytes(transform.matrix, prior));
            EXPECT_FALSE(transform.valid);
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(mean, -1.0);
        }

        // With weight 0 the same pair takes no part.
        std::vector<Point3> sources = kCorner;
        std::vector<Point3> targets = kCornerTurned;
        sources.push_back(c.inTarget ? Point3{1, 2, 3} : c.point);
        targets.push_back(c.inTarget ? c.point : Point3{1, 2, 3});
        std::vector<LandmarkPair> pairs = MakePairs(sources, targets, {1, 1, 1, 1, 0});
        LandmarkMatrix transform;
        std::vector<double> errors;
        double mean = -1.0;
        ASSERT_TRUE(landmarks::Calculate(pairs, transform, &errors, &mean));
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(transform.matrix(k / 4, k % 4), kRotationZ90[static_cast<std::size_t>(k)], 1e-12);
        ASSERT_EQ(errors.size(), 5u);
        for (const double e : errors)
            EXPECT_NEAR(e, 0.0, 1e-12);
        EXPECT_NEAR(mean, 0.0, 1e-12);
    }
}

}
