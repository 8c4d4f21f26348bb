// Opening a record of 200 lines in the editor once its answer is in: reading the record, the
// form, every line's estimated total, the changes check and the amount confirmation rows.

#include "core/common/Json.h"
#include "core/records/RecordEditForm.h"
#include "core/records/RecordView.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

using namespace tarnel;

// Times one whole opening and edit of a record. The answer text is built and parsed once before
// the loop; each iteration then reads it into a RecordView, makes the form from that view, and
// goes through the estimates and the changes check. The form gets one edit before its input is
// made, and the view compares that input with the amounts it was read with.
std::string answerOf200Lines()
{
    std::string lines;
    for (int at = 0; at < 200; ++at) {
        if (at) lines += ",";
        const std::string n = std::to_string(at + 1);
        // Indexes 0, 25, 50 up to 175 become headers, which makes 8 headers and 192 priced lines.
        if (at % 25 == 0)
            lines += R"({"lineId":"h)" + n + R"(","category":"header","name":"Room )" + n + R"("})";
        else
            lines += R"({"lineId":")" + n + R"(","itemId":"9)" + n + R"(","sku":"SKU-)" + n +
                     R"(","name":"Base cabinet )" + n + R"(","description":"Maple, soft close","quantity":)" +
                     std::to_string(at % 4 + 1) + R"(,"rate":"1)" + n + R"(.345","unit":"ea","total":)" +
                     std::to_string((at % 4 + 1) * 100) + "}";
    }
    return R"({"kind":"invoice","id":"4100","number":"INV-1","editable":true,"date":"2026-01-02","currency":"USD",)"
           R"("charges":{"discount":{"value":5,"percent":true},"shipping":25,"adjustment":0},"lines":[)" +
           lines + "]}";
}

void openRecordOf200Lines(benchmark::State& state)
{
    const Json answer = *parseJson(answerOf200Lines());
    for (auto _ : state) {
        const auto view = RecordView::fromJson(answer, PlanwrightRecordKind::invoice);
        RecordEditForm form = RecordEditForm::fromView(*view);
        for (const RecordEditLine& line : form.lines) benchmark::DoNotOptimize(line.estimatedTotal(2));
        benchmark::DoNotOptimize(form.hasChanges(*view));
        // Index 0 is a header, so index 1 is the first priced line; its quantity goes from 2 to 7.
        form.lines[1].quantity = "7";
        const auto input = form.input(2);
        benchmark::DoNotOptimize(view->amountChanges(*input, 2));
    }
}
BENCHMARK(openRecordOf200Lines)->Unit(benchmark::kMillisecond);

}  // namespace
