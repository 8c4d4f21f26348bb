// The record editor's catalog search over a warm 20,000-item catalog, one typed key at a time: the
// editor's search alone, and the line list's search with the texts it hands the line editor.
#include "WarmCatalogHome.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/RecordLineList.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using tarnel::bench::WarmHome;

WarmHome& recordSearchHome()
{
    static WarmHome warm;
    return warm;
}

// Every prefix of a few typed queries, as the search field sees them key by key.
std::vector<std::string> recordSearchKeys()
{
    static constexpr std::array<const char*, 4> queries{"B30", "W12 GS", "cabinet DB", "sb21_es"};
    std::vector<std::string> keys;
    for (const std::string query : queries)
        for (std::size_t length = 1; length <= query.size(); ++length) keys.push_back(query.substr(0, length));
    return keys;
}

void recordEditorSearchPerKey(benchmark::State& state)
{
    auto model = recordSearchHome().start();
    tarnel::RecordEditModel& edit = model->editing().recordEdit();
    // The index is built once per opening, before the first key.
    benchmark::DoNotOptimize(edit.search("B").size());
    const std::vector<std::string> keys = recordSearchKeys();
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(edit.search(keys[next++ % keys.size()]).size());
}
BENCHMARK(recordEditorSearchPerKey)->Unit(benchmark::kMicrosecond);

void recordLineListSearchPerKey(benchmark::State& state)
{
    auto model = recordSearchHome().start();
    tarnel::RecordLineList& lines = model->editing().recordEdit().lines();
    benchmark::DoNotOptimize(lines.search(QStringLiteral("B")).size());
    std::vector<QString> keys;
    for (const std::string& key : recordSearchKeys()) keys.push_back(QString::fromStdString(key));
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(lines.search(keys[next++ % keys.size()]).size());
}
BENCHMARK(recordLineListSearchPerKey)->Unit(benchmark::kMicrosecond);

}  // namespace
