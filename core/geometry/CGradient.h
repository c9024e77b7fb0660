#pragma once
#include <cstdint>
#include <vector>

namespace zolib {

// Minimises Evaluate over n parameters by steepest descent with a central-difference gradient,
// a line search in the first three iterations and unit steps after them. For six parameters
// the last three stay frozen during the first three iterations.
class CGradient {
public:
    // cancel: a byte owned by the caller (may be null); non-zero stops the optimiser at its next
    // check. step: the difference step of the gradient (halved from parameter 3 on).
    CGradient(const std::uint8_t* cancel, double step);
    virtual double Evaluate(const std::vector<double>& parameters) = 0;
    virtual ~CGradient();
    virtual void OnIteration() {}

    // enabled: the first n flags are taken; missing ones count as disabled.
    void Initialize(const std::vector<double>& start, const std::vector<bool>& enabled);
    void SetMaxIterations(int count) { m_maxIterations = count; }
    void Optimize(double target, double tolerance, bool recordHistory, bool stopWhenWorse);
    bool IsConverged(double target, double tolerance) const;

    std::vector<double> GetBestParameters() const { return m_bestParameters; }
    std::vector<double> GetHistory() const { return m_history; }
    void AddHistory(double value) { m_history.push_back(value); }
    std::vector<double> GetParameters() const { return m_parameters; }
    double GetBestValue() const { return m_bestValue; }
    int GetIteration() const { return m_iteration; }

    // Marks iterations cut short by a worse value in the recorded history.
    static constexpr double kWorseMarker = -999999.999999;

private:
    bool IsCancelled() const { return m_cancel && *m_cancel != 0; }
    void Step();
    std::vector<double> NumericGradient();
    double LineSearch(const std::vector<double>& direction);
    double EvaluateAlong(const std::vector<double>& direction, double step);

    int m_count = -1;
    std::vector<double> m_parameters;
    std::vector<bool> m_enabled;
    int m_iteration = 0;
    std::vector<double> m_bestParameters;
    double m_bestValue = 0.0;
    double m_value = 0.0;
    double m_previousValue = 0.0;
    double m_valueBeforePrevious = 0.0;
    int m_maxIterations = 50;
    double m_step;
    std::vector<double> m_history;
    const std::uint8_t* m_cancel; // Owned by the caller, who keeps it alive while optimising.
};

}
