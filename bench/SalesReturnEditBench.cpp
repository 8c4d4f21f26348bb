// A sales return of 200 lines and 20 receipts in its editor: opening it once its answer is in, and
// one keystroke, which stores the form and works out whether it may be saved.

#include "core/common/Json.h"
#include "core/records/SalesReturnEditForm.h"
#include "core/records/SalesReturnEditView.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using namespace tarnel;

Json answerOf200LinesAnd20Receipts()
{
    Json lines = Json::array();
    for (int at = 1; at <= 200; ++at)
        lines.push_back({{"lineId", std::to_string(1000 + at)},
                         {"sku", "SKU-" + std::to_string(at)},
                         {"name", "Base cabinet " + std::to_string(at)},
                         {"rate", "1" + std::to_string(at) + ".35"},
                         {"quantity", 40},
                         {"notReceived", at % 3}});
    Json receipts = Json::array();
    // Receipts 501 to 520 hold one piece of each odd line, 100 lines apiece. Over the 20 receipts
    // that makes 20 pieces of such a line, within its quantity of 40.
    for (int at = 1; at <= 20; ++at) {
        Json received = Json::array();
        for (int line = 1; line <= 200; line += 2)
            received.push_back({{"lineId", std::to_string(1000 + line)}, {"quantity", 1}});
        // The list is moved in to spare a copy, which is why it is made anew for each receipt.
        receipts.push_back({{"id", std::to_string(500 + at)},
                            {"number", "RC-" + std::to_string(at)},
                            {"date", "2026-03-03"},
                            {"notes", "Checked at the dock"},
                            {"lines", std::move(received)}});
    }
    return {{"kind", "salesReturn"},     {"id", "900"},
            {"number", "RMA-7"},         {"date", "2026-03-02"},
            {"editable", true},          {"receiptsAllowed", true},
            {"lines", std::move(lines)}, {"receipts", std::move(receipts)}};
}

// What the editor works out for the sheet after every change of the form.
bool maySave(const SalesReturnEditForm& form, const SalesReturnEditView& view)
{
    // The order saves work: a form without changes ends at hasChanges, and its problems are not
    // looked for.
    return form.hasChanges(view) && form.problems(view).empty();
}

void openReturnOf200LinesAnd20Receipts(benchmark::State& state)
{
    const Json answer = answerOf200LinesAnd20Receipts();
    for (auto _ : state) {
        // The JSON is ready before the loop, so a round covers reading the view, making the form
        // from it and the first check. The view is used untested, so the answer must be one that
        // fromJson accepts.
        const auto view = SalesReturnEditView::fromJson(answer, "USD");
        const SalesReturnEditForm form(*view);
        benchmark::DoNotOptimize(maySave(form, *view));
        benchmark::DoNotOptimize(SalesReturnEditView::value(view->lines));
    }
}
BENCHMARK(openReturnOf200LinesAnd20Receipts)->Unit(benchmark::kMillisecond);

void keystrokeInReturnOf200LinesAnd20Receipts(benchmark::State& state)
{
    const auto view = SalesReturnEditView::fromJson(answerOf200LinesAnd20Receipts(), "USD");
    SalesReturnEditForm form(*view);
    int typed = 0;
    for (auto _ : state) {
        // The stroke is made on a copy, because the comparison below needs the form from before
        // and after it.
        SalesReturnEditForm next = form;
        next.receipts["510"].quantities["1001"] = std::to_string(typed++ % 2);
        benchmark::DoNotOptimize(next == form);
        // The new form becomes the start of the next stroke. Moving it spares a second copy of the
        // receipts.
        form = std::move(next);
        benchmark::DoNotOptimize(maySave(form, *view));
    }
}
BENCHMARK(keystrokeInReturnOf200LinesAnd20Receipts)->Unit(benchmark::kMillisecond);

}  // namespace
