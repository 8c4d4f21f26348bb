#pragma once

// The test command runs every benchmark once (TARNEL_BENCH_ONCE set), so that a broken benchmark
// is seen; its times are not judged there.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace tarnel::bench {

inline bool once()
{
    static const bool set = std::getenv("TARNEL_BENCH_ONCE") != nullptr;
    return set;
}

// `count` iterations, or one in such a run.
inline benchmark::IterationCount iterations(benchmark::IterationCount count) { return once() ? 1 : count; }

// An input of `count` items, or a small one in such a run: what breaks a benchmark shows on 500.
inline std::int64_t items(std::int64_t count) { return once() ? std::min<std::int64_t>(count, 500) : count; }

// Input sizes to run a case at, or only the first, made small, in such a run.
inline std::vector<std::int64_t> sizes(std::initializer_list<std::int64_t> counts)
{
    if (!once()) return counts;
    return {items(*counts.begin())};
}

}  // namespace tarnel::bench
