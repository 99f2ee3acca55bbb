// Timing for the benchmark programs: the fastest of a few runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

// The fastest of `runs` runs of `run`, in seconds; `prepare` runs untimed before each.
inline double BestOf(
    int runs, const std::function<void()>& run, const std::function<void()>& prepare = [] {})
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}
