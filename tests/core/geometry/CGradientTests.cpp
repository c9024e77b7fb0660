#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/CGradient.h"

using namespace zolib;

namespace {

// An objective given as a plain function, counting and logging its evaluations.
class Objective : public CGradient {
public:
    using Function = double (*)(const std::vector<double>&);
    Objective(Function f, const std::uint8_t* cancel = nullptr, double h = 0.01) : CGradient(cancel, h), m_f(f) {}
    double Evaluate(const std::vector<double>& p) override
    {
        m_log.push_back(p);
        return m_f(p);
    }
    void OnIteration() override { m_snapshots.push_back(GetParameters()); }

    std::vector<std::vector<double>> m_log;
    std::vector<std::vector<double>> m_snapshots;

private:
    Function m_f;
};

double Parabola(const std::vector<double>& p)
{
    return (p[0] - 3) * (p[0] - 3);
}

// A separable quadratic bowl centred at (1, -2, 0.5, 2, -1, 3).
double Bowl(const std::vector<double>& p)
{
    const double centre[6] = {1, -2, 0.5, 2, -1, 3};
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += (p[i] - centre[i]) * (p[i] - centre[i]);
    return sum;
}

// Unequal curvatures, so that no line search lands on the minimum.
double Valley(const std::vector<double>& p)
{
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += static_cast<double>(i + 1) * (p[i] - 1.0) * (p[i] - 1.0);
    return sum;
}

// A V whose numeric slope stays 1 away from its tip: unit steps overshoot it.
double Vee(const std::vector<double>& p)
{
    return std::fabs(p[0] - 3.3);
}

double Flat(const std::vector<double>&)
{
    return 5.0;
}

}

TEST(CGradient, FirstLineSearchReachesTheMinimumOfAParabola)
{
    Objective o(Parabola);
    o.Initialize({0.0}, {true});
    o.SetMaxIterations(1);
    o.Optimize(-1.0, 0.0, true, false);
    // Evaluations: the start, the two difference points, then the trial steps 1, 2, 4 and 8,
    // then the new point at the vertex of the parabola through 0, 4 and 8.
    const std::vector<double> expected = {0, -0.01, 0.01, 1, 2, 4, 8, 3};
    ASSERT_EQ(o.m_log.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(o.m_log[i][0], expected[i], 1e-12) << i;
    EXPECT_NEAR(o.GetBestParameters()[0], 3.0, 1e-12);
    EXPECT_NEAR(o.GetBestValue(), 0.0, 1e-20);
    EXPECT_EQ(o.GetHistory(), (std::vector<double>{9.0, o.GetBestValue()}));
}

TEST(CGradient, FindsTheMinimumOfAQuadraticBowl)
{
    // On a round bowl the first line search lands on the centre; the flat gradient there ends
    // the run.
    for (const std::size_t n : {2u, 3u, 4u}) {
        SCOPED_TRACE(n);
        Objective o(Bowl);
        o.Initialize(std::vector<double>(n, 0.0), std::vector<bool>(n, true));
        o.Optimize(-1.0, 0.0, false, false);
        const std::vector<double> best = o.GetBestParameters();
        const double centre[6] = {1, -2, 0.5, 2, -1, 3};
        for (std::size_t i = 0; i < n; ++i)
            EXPECT_NEAR(best[i], centre[i], 1e-6) << i;
        EXPECT_NEAR(o.GetBestValue(), 0.0, 1e-10);
    }
}

TEST(CGradient, SixParametersFreezeTheLastThreeForThreeIterations)
{
    Objective o(Valley);
    o.Initialize({0, 0, 0, 0, 0, 0}, {true, true, true, true, true, true});
    o.SetMaxIterations(5);
    o.Optimize(-1.0, -1.0, false, false);
    ASSERT_GE(o.m_snapshots.size(), 4u);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t i = 3; i < 6; ++i)
            EXPECT_EQ(o.m_snapshots[k][i], 0.0) << "iteration " << k << " parameter " << i;
    // From the fourth iteration on they move again.
    EXPECT_NE(o.m_snapshots[3][3], 0.0);
    EXPECT_NE(o.m_snapshots[0][0], 0.0);
}

TEST(CGradient, StopWhenWorsePadsTheHistory)
{
    Objective o(Vee);
    o.Initialize({0.0}, {true});
    o.SetMaxIterations(8);
    o.Optimize(-1.0, -1.0, true, true);
    const std::vector<double> history = o.GetHistory();
    // The start, one value per better iteration, nothing for the worse one, and a marker for
    // each iteration that will not run.
    ASSERT_EQ(history.size(), 8u);
    EXPECT_EQ(history[0], 3.3);
    int markers = 0;
    for (const double h : history)
        markers += h == CGradient::kWorseMarker;
    EXPECT_GT(markers, 0);
    EXPECT_EQ(history.back(), CGradient::kWorseMarker);
    EXPECT_NEAR(o.GetBestParameters()[0], 3.3, 0.5);
    EXPECT_LT(o.GetIteration(), 8);
}

TEST(CGradient, FlatObjectiveEndsAfterOneStep)
{
    Objective o(Flat);
    o.Initialize({1.0, 2.0}, {true, true});
    o.Optimize(-1.0, -1.0, false, false);
    EXPECT_EQ(o.GetIteration(), 50);
    EXPECT_EQ(o.m_log.size(), 5u); // the start and four difference points
}

TEST(CGradient, CancelAndDisabledParameters)
{
    std::uint8_t cancel = 1;
    Objective cancelled(Parabola, &cancel);
    cancelled.Initialize({0.0}, {true});
    cancelled.Optimize(-1.0, 0.0, false, false);
    EXPECT_EQ(cancelled.GetParameters(), std::vector<double>{0.0});
    EXPECT_EQ(cancelled.m_log.size(), 1u);

    Objective partial(Bowl);
    partial.Initialize({0, 0}, {false, true});
    partial.Optimize(-1.0, 1e-12, false, false);
    EXPECT_EQ(partial.GetBestParameters()[0], 0.0);
    EXPECT_NEAR(partial.GetBestParameters()[1], -2.0, 1e-4);
}
