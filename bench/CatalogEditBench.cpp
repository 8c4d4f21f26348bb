// A saved item edit laid over a warm 20,000-item catalog: the catalog, its details, the search
// index and the catalog snapshot on disk. Goal: under 150 ms.
#include "WarmCatalogHome.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "core/catalogedit/ItemView.h"

#include <benchmark/benchmark.h>

namespace {

using tarnel::bench::catalogSize;
using tarnel::bench::WarmHome;

void itemEditAppliedToTheCatalog(benchmark::State& state)
{
    static WarmHome warm;
    auto model = warm.start();
    if (model->itemCount() != catalogSize) {
        state.SkipWithError("the snapshot was not shown");
        return;
    }
    tarnel::ItemView saved = tarnel::ItemView::fromItem(model->allItems()[catalogSize / 2]);
    int edits = 0;
    for (auto _ : state) {
        saved.name = "Harbor Shaker base " + std::to_string(edits++);
        model->editing().applyItemEdit(saved);
    }
    if (model->allItems()[catalogSize / 2].name != saved.name) state.SkipWithError("the edit did not reach the catalog");
}
BENCHMARK(itemEditAppliedToTheCatalog)->Unit(benchmark::kMillisecond);

}  // namespace
