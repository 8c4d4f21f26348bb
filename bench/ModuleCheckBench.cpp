// What a start pays before it opens the application's module: its headers read, its build identity
// compared and the SHA-256 of every byte the loader maps, on the module as this build made it (in
// the page cache, as a start after a first one finds it). The digest alone is measured too, and
// the module's size is reported, so that the cost per megabyte shows.
#include "core/shell/ModuleFile.h"
#include "modules/ApplicationDigest.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

namespace tarnel {
namespace {

constexpr std::string_view digest = TARNEL_APPLICATION_DIGEST;

double megabytes() { return static_cast<double>(std::filesystem::file_size(TARNEL_APPLICATION_MODULE_BUILT)) / 1e6; }

void ApplicationModuleChecked(benchmark::State& state)
{
    const std::filesystem::path module(TARNEL_APPLICATION_MODULE_BUILT);
    const std::string& identity = ModuleFile::runningIdentity();
    if (ModuleFile::check(module, identity, digest) != ModuleFile::Verdict::sound) {
        state.SkipWithError("the built application module is not sound for this build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ModuleFile::check(module, identity, digest));
    state.counters["module_MB"] = megabytes();
}
BENCHMARK(ApplicationModuleChecked)->Unit(benchmark::kMillisecond);

void ApplicationModuleDigest(benchmark::State& state)
{
    const std::filesystem::path module(TARNEL_APPLICATION_MODULE_BUILT);
    for (auto _ : state) benchmark::DoNotOptimize(ModuleFile::loadedDigest(module));
    state.counters["module_MB"] = megabytes();
}
BENCHMARK(ApplicationModuleDigest)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
