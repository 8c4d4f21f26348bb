// The photo index of a full storefront (5,000 products) read from its cache file, as every start
// does before the first thumbnail.
#include "core/pictures/PhotoIndex.h"
#include "core/pictures/PhotoStore.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/storage/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void photoIndexLoad(benchmark::State& state)
{
    // The process id keeps two runs at once out of each other's files. The store gets a subfolder,
    // so removing its parent at the end clears everything made here.
    const fs::path folder = fs::temp_directory_path() / ("tarnel-photo-bench-" + std::to_string(::getpid())) / "Photos";
    tarnel::PhotoIndex index{tarnel::Date::fromReferenceSeconds(800'000'000), {}};
    // Keys run from W1000_WS to W5999_WS with none repeated, so emplace drops nothing and the
    // count must be exactly 5,000.
    for (int i = 0; i < 5'000; ++i)
        index.photos.emplace("W" + std::to_string(1000 + i) + "_WS",
                             "https://" + tarnel::StorefrontPhotos::imageHost() + "/s/files/1/0512/products/W" +
                                 std::to_string(1000 + i) + "_WS-front.jpg?v=1712345678");
    tarnel::PhotoStore(folder).publish(index);
    for (auto _ : state) {
        // A new store in each pass, so that none can lean on what an earlier one has read. The
        // index was published once, before the loop.
        tarnel::PhotoStore store(folder);
        benchmark::DoNotOptimize(store.count());
        if (store.count() != 5'000) state.SkipWithError("the index did not load");
    }
    fs::remove_all(folder.parent_path());
}
BENCHMARK(photoIndexLoad)->Unit(benchmark::kMillisecond);

}  // namespace
