#pragma once
// The application's background computations (the sections the MPR views precompute) and how the
// shut-down stops them. Each computation registers a stopper while it runs; stopping sets the
// stop flag once and runs every registered stopper once, outside the lock, so that a stopper
// that waits for its worker never holds up another thread that registers.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

class BackgroundComputations {
public:
    using Stopper = std::function<void()>;

    // A stopper registered after the stop runs at once: nothing may start computing while the
    // program shuts down.
    void AddStopper(Stopper stopper);
    // Sets the stop flag and runs each stopper registered so far; later calls run nothing again.
    void Stop();
    // Whether Stop was called: a computation checks it before it starts a step.
    bool IsStopped() const { return m_stopped.load(std::memory_order_acquire); }

private:
    std::mutex m_lock;
    std::vector<Stopper> m_stoppers; // guarded by m_lock
    std::atomic<bool> m_stopped{false};
};

// The process's computations, which CQuenryApp::StopBackgroundComputations stops.
BackgroundComputations& GetBackgroundComputations();
