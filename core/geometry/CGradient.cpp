/*
 * Runs the descent around a derived class's Evaluate. Initialize must come first: it loads the
 * parameters and evaluates the start. Optimize then repeats Step and OnIteration until IsConverged
 * answers true or the cancel byte is set; Step takes its direction from NumericGradient and, early
 * on, its length from LineSearch. The current position and the best one are kept apart, because a
 * step may end on a worse value.
 */
#include "core/geometry/CGradient.h"

#include <cmath>

namespace zolib {

namespace {
// Fills the two history values before the start, so the small-change test in IsConverged compares
// real values only after two steps.
constexpr double kInitialHistoryValue = 10000.0;
constexpr double kFlatGradient = 1e-4;
constexpr int kLineSearchIterations = 3;
constexpr double kLongestStep = 15.0;
constexpr double kShortestStep = 0.2;
constexpr int kFrozenFrom = 3;
constexpr int kFrozenCount = 3;

// Abscissa of the vertex of the parabola through three points.
double ParabolaVertex(double x0, double y0, double x1, double y1, double x2, double y2)
{
    // Worked example: (0, 4), (1, 1), (2, 2) give a = -1 and b = 3, so the vertex is 1 + 0.5 * 2 /
    // 4 = 1.25. LineSearch passes rising abscissas with the middle value below the first and not
    // above the last, which keeps a - b negative.
    const double a = (x1 - x0) * (y1 - y2);
    const double b = (x1 - x2) * (y1 - y0);
    return x1 - 0.5 * ((x1 - x0) * a - (x1 - x2) * b) / (a - b);
}
}

CGradient::CGradient(const std::uint8_t* cancel, double step) : m_step(step), m_cancel(cancel) {}

CGradient::~CGradient() = default;

void CGradient::Initialize(const std::vector<double>& start, const std::vector<bool>& enabled)
{
    m_count = static_cast<int>(start.size());
    m_parameters = start;
    m_enabled.assign(start.size(), false);
    for (std::size_t i = 0; i < start.size() && i < enabled.size(); ++i)
        m_enabled[i] = enabled[i];
    m_iteration = 0;
    const double v = Evaluate(start);
    m_bestValue = m_value = v;
    m_previousValue = m_valueBeforePrevious = kInitialHistoryValue;
    m_bestParameters = start;
}

bool CGradient::IsConverged(double target, double tolerance) const
{
    // Two successive changes must be small, so a single small change does not end the run: with
    // tolerance 0.01 the values 5, 4.995, 4.99 stop it, while 5, 4.9, 4.895 do not.
    return m_iteration >= m_maxIterations ||
           (std::fabs(m_valueBeforePrevious - m_previousValue) <= tolerance &&
            std::fabs(m_previousValue - m_value) <= tolerance) ||
           m_value <= target;
}

void CGradient::Optimize(double target, double tolerance, bool recordHistory, bool stopWhenWorse)
{
    if (recordHistory) {
        m_history.clear();
        m_history.push_back(m_bestValue);
    }
    bool frozenRemembered = false;
    bool frozen[kFrozenCount] = {false, false, false};
    // The test sits at the end, so an uncancelled call tries one step even from a start that
    // already meets the target.
    do {
        if (IsCancelled())
            return;
        if (m_count == 6) {
            // Translations settle first; the rotations join from the fourth iteration on.
            if (m_iteration <= 2) {
                for (int k = 0; k < kFrozenCount; ++k) {
                    const auto index = static_cast<std::size_t>(kFrozenFrom + k);
                    // Remember only once per call, or the cleared flags would be remembered.
                    if (!frozenRemembered)
                        frozen[k] = m_enabled[index];
                    m_enabled[index] = false;
                }
                frozenRemembered = true;
            } else {
                for (int k = 0; k < kFrozenCount; ++k)
                    m_enabled[static_cast<std::size_t>(kFrozenFrom + k)] = frozen[k];
            }
        }
        Step();
        OnIteration();
        if (stopWhenWorse && m_value > m_bestValue) {
            if (recordHistory) {
                for (int i = m_iteration + 1; i <= m_maxIterations; ++i)
                    m_history.push_back(kWorseMarker);
                return;
            }
        } else if (recordHistory) {
            m_history.push_back(m_value);
        }
    } while (!IsConverged(target, tolerance));
}

void CGradient::Step()
{
    std::vector<double> gradient = NumericGradient();
    double norm = 0.0;
    for (const double g : gradient)
        norm += g * g;
    norm = std::sqrt(norm);
    if (norm < kFlatGradient) {
        // Reaching the limit makes IsConverged true, and returning here keeps a norm near zero out
        // of the division below. GetIteration then reports the limit, not the steps made.
        m_iteration = m_maxIterations;
        return;
    }
    std::vector<double> direction(gradient.size());
    for (std::size_t i = 0; i < gradient.size(); ++i)
        direction[i] = -gradient[i] / norm;
    const double length = m_iteration < kLineSearchIterations ? LineSearch(direction) : 1.0;
    for (std::size_t i = 0; i < direction.size(); ++i)
        m_parameters[i] += length * direction[i];
    ++m_iteration;
    if (IsCancelled())
        return;
    const double v = Evaluate(m_parameters);
    if (v < m_bestValue) {
        m_bestValue = v;
        m_bestParameters = m_parameters;
    }
    m_valueBeforePrevious = m_previousValue;
    m_previousValue = m_value;
    m_value = v;
}

std::vector<double> CGradient::NumericGradient()
{
    // A disabled parameter keeps slope 0 and so does not move.
    std::vector<double> gradient(m_parameters.size(), 0.0);
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (!m_enabled[i])
            continue;
        const double h = i < 3 ? m_step : m_step / 2.0;
        const double p = m_parameters[i];
        m_parameters[i] = p - h;
        if (IsCancelled())
            break;
        const double below = Evaluate(m_parameters);
        m_parameters[i] = p + h;
        if (IsCancelled())
            break;
        const double above = Evaluate(m_parameters);
        m_parameters[i] = p;
        // For x * x at p = 3 with h = 0.5 this is (12.25 - 6.25) / 1 = 6, the exact slope.
        gradient[i] = (above - below) / (2.0 * h);
    }
    return gradient;
}

double CGradient::EvaluateAlong(const std::vector<double>& direction, double step)
{
    std::vector<double> trial = m_parameters;
    for (std::size_t i = 0; i < trial.size(); ++i)
        trial[i] += step * direction[i];
    return Evaluate(trial);
}

double CGradient::LineSearch(const std::vector<double>& direction)
{
    if (IsCancelled())
        return 1.0;
    const double e = m_value;
    double previous = 1.0;
    double previousValue = EvaluateAlong(direction, previous);
    if (previousValue < e) {
        double trial = 2.0;
        // Trials run 2, 4, 8, 16 while the value does not rise; if it has not risen by 16, 16 is
        // returned. With values 10, 6, 4, 7 at 0, 1, 2, 4 the parabola through 0, 2, 4 gives 2.33.
        while (previous <= kLongestStep) {
            if (IsCancelled())
                return 1.0;
            const double trialValue = EvaluateAlong(direction, trial);
            if (trialValue > previousValue)
                return ParabolaVertex(0.0, e, previous, previousValue, trial, trialValue);
            previous = trial;
            previousValue = trialValue;
            trial *= 2.0;
        }
        return previous;
    }
    // The unit step did not help, so halve it: 0.5 and 0.25 are evaluated, and 0.125 is returned
    // untested because it is under the shortest step.
    for (;;) {
        const double trial = previous / 2.0;
        if (trial < kShortestStep)
            return trial;
        if (IsCancelled())
            return 1.0;
        const double trialValue = EvaluateAlong(direction, trial);
        if (trialValue < e)
            return ParabolaVertex(0.0, e, trial, trialValue, previous, previousValue);
        previous = trial;
        previousValue = trialValue;
    }
}

}
