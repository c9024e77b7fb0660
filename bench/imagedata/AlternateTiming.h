#pragma once
// Two pieces of work timed in turn in one benchmark loop, so that both see the same load: the
// mean of each in microseconds and their ratio, first over second, are the benchmark's counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <type_traits>

namespace QvBench {

// The between-rounds step of the work that leaves nothing to tear down: the loop then never
// pauses the benchmark's own timing.
struct NoTeardown {
    void operator()() const {}
};

// `first` and `second` return false when their work failed. `between` runs after both in every
// round, outside both clocks and outside the benchmark's own timing: the teardown of what a round
// made (releasing what the first piece of work read) belongs to neither piece of work.
template <class First, class Second, class Between>
void Alternate(benchmark::State& state, const std::string& firstName, const std::string& secondName, First first,
               Second second, Between between)
{
    using Clock = std::chrono::steady_clock;
    double firstTime = 0, secondTime = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool a = first();
        const auto middle = Clock::now();
        const bool b = second();
        const auto end = Clock::now();
        if (!a || !b)
            state.SkipWithError("the work failed");
        firstTime += std::chrono::duration<double, std::micro>(middle - start).count();
        secondTime += std::chrono::duration<double, std::micro>(end - middle).count();
        if constexpr (!std::is_same_v<Between, NoTeardown>) {
            state.PauseTiming();
            between();
            state.ResumeTiming();
        }
    }
    const auto n = static_cast<double>(state.iterations());
    if (n > 0 && secondTime > 0) {
        state.counters[firstName + "_us"] = firstTime / n;
        state.counters[secondName + "_us"] = secondTime / n;
        state.counters["ratio"] = firstTime / secondTime;
    }
}

template <class First, class Second>
void Alternate(benchmark::State& state, const std::string& firstName, const std::string& secondName, First first,
               Second second)
{
    Alternate(state, firstName, secondName, first, second, NoTeardown{});
}
}
