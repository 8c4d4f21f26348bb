// One keystroke of the help window's search: every topic's four fields normalized and graded for
// the query typed so far.
#include "BenchOnce.h"
#include "core/help/HelpLibrary.h"

#include <benchmark/benchmark.h>

namespace {

void HelpSearchKeystroke(benchmark::State& state)
{
    const auto& topics = tarnel::HelpLibrary::topics();
    const char* const typed[] = {"r", "re", "ref", "refu", "refund", "refund s", "refund sh", "refund shop"};
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::HelpLibrary::search(typed[at++ % 8], topics));
    }
}
BENCHMARK(HelpSearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(400));

}  // namespace
