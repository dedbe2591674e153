#pragma once
// Per-frame timings of a level benchmark, reported as mean and 99th percentile in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

inline void ReportFrameTimes(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    double sum = 0;
    for (double m : micros) sum += m;
    state.counters["mean_ms"] = sum / double(micros.size()) / 1000.0;
    state.counters["p99_ms"] =
        micros[std::min(micros.size() - 1, size_t(double(micros.size()) * 0.99))] / 1000.0;
}

}  // namespace bench
