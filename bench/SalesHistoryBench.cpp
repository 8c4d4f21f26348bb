// "Show older" in the sales history: a page of 200 entries read from the server's answer, laid
// under 5,000 listed entries and turned into the cards the sheet lists. Goal: under 1 ms.
#include "BenchOnce.h"
#include "SignedInService.h"
#include "app/models/Blocking.h"
#include "app/models/history/SalesHistoryModel.h"
#include "core/common/Clock.h"
#include "core/common/JSONValue.h"
#include "core/common/Json.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

std::string historyEntry(int number)
{
    const std::string id = std::to_string(number);
    return R"({"id":"e)" + id + R"(","amount":")" + std::to_string(100 + number % 900) +
           R"(.25","kind":"checkout","state":"done","stateTitle":"Recorded","number":"QT-)" + id +
           R"(","customerName":"Harbor Lane Kitchens","ownerName":"Sam","currency":"usd","quoteId":"9)" + id +
           R"(","invoiceId":"8)" + id + R"(","invoiceNumber":"INV-)" + id +
           R"(","registerInvoice":"TN-)" + id + R"(","mine":true,"createdAt":"2026-12-19T15:04:05Z"})";
}

// The server's answer of `count` entries from `first` on, older ones after it.
std::string historyAnswer(int first, int count)
{
    std::string text = R"({"checkouts":true,"refunds":true,"next":)" + std::to_string(first + count) + R"(,"entries":[)";
    for (int number = first; number < first + count; ++number) {
        if (number > first) text += ',';
        text += historyEntry(number);
    }
    return text + "]}";
}

// What the client's read gives for an answer (the endpoint's reader, without the request).
SalesHistoryPage readPage(const std::string& answer)
{
    const Json parsed = *parseJson(answer);
    SalesHistoryPage page;
    page.next = JSONValue::number(parsed, "next")->truncatedInt64();
    page.checkouts = true;
    page.refunds = true;
    const Json* entries = JSONValue::objectList(parsed, "entries");
    page.entries.reserve(entries->size());
    for (const Json& element : *entries) page.entries.push_back(SalesHistoryEntry::fromJson(element));
    return page;
}

SalesHistoryService pagedService()
{
    SalesHistoryService made;
    bench::answerAsSignedIn(made);
    made.read = [](const ServerAccess&, SalesHistoryFilter, std::optional<std::int64_t> before, std::string) {
        static const SalesHistoryPage listed = readPage(historyAnswer(0, 5000));
        static const std::string older = historyAnswer(5000, 200);
        if (!before) return startOnThreadPool([] { return listed; });
        return startOnThreadPool([] { return readPage(older); });
    };
    return made;
}

void waitWhileLoading(const SalesHistoryModel& model)
{
    while (model.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void olderHistoryPageAppendedTo5000(benchmark::State& state)
{
    SalesHistoryModel model(pagedService(), [] { return SalesHistoryModel::Demo{}; }, Clock::system(), "UTC");
    model.show();
    waitWhileLoading(model);
    for (auto _ : state) {
        state.PauseTiming();
        model.search();
        waitWhileLoading(model);
        state.ResumeTiming();
        model.more();
        waitWhileLoading(model);
        benchmark::DoNotOptimize(model.cards().size());
    }
    if (model.entries().size() != 5200) state.SkipWithError("the older page was not laid under the 5,000");
}
BENCHMARK(olderHistoryPageAppendedTo5000)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(50));

}  // namespace
}  // namespace tarnel
