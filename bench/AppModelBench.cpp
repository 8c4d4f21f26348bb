// The application model over a warm catalog snapshot of 20,000 items: from the stored sign-in's
// attach (snapshot read, index built, first search) to results on screen, and one query change.
#include "WarmCatalogHome.h"
#include "core/storage/AtomicFile.h"

#include <benchmark/benchmark.h>

namespace {

using tarnel::bench::catalogSize;
using tarnel::bench::WarmHome;

WarmHome& home()
{
    static WarmHome warm;
    return warm;
}

void attachFromWarmSnapshot(benchmark::State& state)
{
    WarmHome& warm = home();
    for (auto _ : state) {
        auto model = warm.start();
        if (model->itemCount() != catalogSize || model->itemDirectory().results().empty()) state.SkipWithError("the snapshot was not shown");
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(attachFromWarmSnapshot)->Unit(benchmark::kMillisecond);

// The share of the attach that is the snapshot file alone.
void warmSnapshotRead(benchmark::State& state)
{
    WarmHome& warm = home();
    for (auto _ : state) {
        auto snapshot = tarnel::CatalogStore(warm.folder / "storage").load("100", tarnel::ZohoRegion::us);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(warmSnapshotRead)->Unit(benchmark::kMillisecond);

// The same file read the former way, a parsed document decoded into items, beside the direct read.
void warmSnapshotReadFull(benchmark::State& state)
{
    const std::filesystem::path file = home().folder / "storage" / tarnel::CatalogStore::fileName;
    for (auto _ : state) {
        auto snapshot = tarnel::CatalogStore::readFull(tarnel::AtomicFile::read(file).value());
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(warmSnapshotReadFull)->Unit(benchmark::kMillisecond);

void warmSnapshotReadDirect(benchmark::State& state)
{
    const std::filesystem::path file = home().folder / "storage" / tarnel::CatalogStore::fileName;
    for (auto _ : state) {
        std::string text = tarnel::AtomicFile::read(file).value();
        auto snapshot = tarnel::CatalogStore::readDirect(text);
        if (!snapshot) state.SkipWithError("the direct reader left the snapshot to the full one");
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(warmSnapshotReadDirect)->Unit(benchmark::kMillisecond);

// The share of the attach that is the search index and the line catalog over the shared items.
void warmIndexAndCatalogs(benchmark::State& state)
{
    auto snapshot = tarnel::CatalogStore(home().folder / "storage").load("100", tarnel::ZohoRegion::us);
    const auto items = std::make_shared<const std::vector<tarnel::InventoryItem>>(std::move(snapshot->items));
    for (auto _ : state) {
        tarnel::SearchIndex index(items);
        tarnel::LineItemCatalog catalog(items);
        benchmark::DoNotOptimize(index.size());
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(warmIndexAndCatalogs)->Unit(benchmark::kMillisecond);

void queryChange(benchmark::State& state)
{
    auto model = home().start();
    static constexpr std::array<const char*, 4> queries{"B30", "W12 GS", "cabinet DB", "sb21_es"};
    std::size_t next = 0;
    for (auto _ : state) {
        model->itemDirectory().setQuery(queries[next++ % queries.size()]);
        benchmark::DoNotOptimize(model->itemDirectory().results().size());
    }
}
BENCHMARK(queryChange)->Unit(benchmark::kMicrosecond);

}  // namespace
