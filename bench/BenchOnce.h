#pragma once

// The test command runs every benchmark once (TARNEL_BENCH_ONCE set), so that a broken benchmark
// is seen; its times are not judged there.
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace tarnel::bench {

// `count` iterations, or one in such a run.
inline benchmark::IterationCount iterations(benchmark::IterationCount count)
{
    static const bool once = std::getenv("TARNEL_BENCH_ONCE") != nullptr;
    return once ? 1 : count;
}

}  // namespace tarnel::bench
