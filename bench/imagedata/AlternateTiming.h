#pragma once
// Two pieces of work timed in turn in one benchmark loop, so that both see the same load: the
// mean of each in microseconds and their ratio, first over second, are the benchmark's counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace QvBench {

// `first` and `second` return false when their work failed.
template <class First, class Second>
void Alternate(benchmark::State& state, const std::string& firstName, const std::string& secondName, First first,
               Second second)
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
    }
    const auto n = static_cast<double>(state.iterations());
    if (n > 0 && secondTime > 0) {
        state.counters[firstName + "_us"] = firstTime / n;
        state.counters[secondName + "_us"] = secondTime / n;
        state.counters["ratio"] = firstTime / secondTime;
    }
}

}
