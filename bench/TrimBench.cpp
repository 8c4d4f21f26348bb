// The trim planner's rows of a 200-line quote over a 20,000-item catalog, and one typed length to
// the footer's quantities.
#include "core/trim/TrimPlanner.h"
#include "support/GeneratedTrimCatalog.h"

#include "BenchOnce.h"

#include <benchmark/benchmark.h>

namespace {

using tarnel::Decimal;
using tarnel::TrimPlanner::Line;

const std::vector<tarnel::InventoryItem>& trimCatalog()
{
    // Built on the first call and kept for the rest of the process, so both benchmarks plan over
    // one catalog by reference instead of generating it again.
    static const auto catalog = tarnel::testing::largeTrimCatalog(static_cast<std::size_t>(tarnel::bench::items(20000)));
    return catalog;
}

std::vector<Line> quoteLines()
{
    static const char* const skus[] = {"B30_A", "W3030_A", "DB24_A", "SB36_A", "B15_B", "W1230_A", "TK8_A", "P2496_A"};
    std::vector<Line> lines;
    for (int index = 0; index < 200; ++index) lines.emplace_back(skus[index % 8], Decimal(index % 3 + 1));
    return lines;
}

void trimRows(benchmark::State& state)
{
    const auto lines = quoteLines();
    for (auto _ : state) benchmark::DoNotOptimize(tarnel::TrimPlanner::rows(lines, trimCatalog()).size());
}
BENCHMARK(trimRows)->Unit(benchmark::kMillisecond);

void typedLengthToFooter(benchmark::State& state)
{
    // Planned once before the loop; a pass then changes only the first row, as one typed length
    // would, and totals the quantities over all the rows again.
    auto rows = tarnel::TrimPlanner::rows(quoteLines(), trimCatalog());
    const char* typed[] = {"10 ft 6 1/2 in", "200", "12'", "96.5"};
    std::size_t next = 0;
    for (auto _ : state) {
        rows.front().typedLength = tarnel::TrimStock::length(typed[next++ % 4]);
        benchmark::DoNotOptimize(rows.front().plan().quantity);
        benchmark::DoNotOptimize(tarnel::TrimPlanner::quantities(rows, trimCatalog()).lines.size());
    }
}
BENCHMARK(typedLengthToFooter)->Unit(benchmark::kMicrosecond);

}  // namespace
