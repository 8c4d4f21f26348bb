// Sales orders: a check answer of 1000 checks read strictly, a pipeline of 5,000 entries read with
// its tiles, and a newer view stored into that pipeline.
#include "BenchOnce.h"
#include "core/common/Json.h"
#include "core/common/JSONValue.h"
#include "core/common/Clock.h"
#include "core/salesorders/SalesOrderPipeline.h"
#include "core/salesorders/SalesOrderView.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace {

using namespace tarnel;

// Builds the answer as text, so a benchmark that reads it pays for the parsing too. The levels go
// round by index % 3: check 0 is an error, 1 a warning, 2 a pass, so 1000 checks give 334 errors,
// 333 warnings and 333 passes.
std::string checkAnswer(int checks)
{
    // The explicit empty array keeps "checks" a list even when the loop adds nothing to it; left
    // out, zero checks would give no list at all.
    Json answer = {{"estimateId", "11"}, {"organizationId", "7"}, {"estimateNumber", "QT-000011"},
                   {"state", "blocked"}, {"result", {{"fingerprint", "f-1"}, {"checks", Json::array()}}}};
    for (int index = 0; index < checks; ++index) {
        const char* level = index % 3 == 0 ? "error" : index % 3 == 1 ? "warning" : "pass";
        // The JSON library makes an object of a braced list when its elements are all pairs that
        // begin with a string, and an array otherwise. So the check becomes an object and its two
        // plain strings of detail become an array.
        answer["result"]["checks"].push_back({{"id", "stock" + std::to_string(index)},
                                              {"level", level},
                                              {"title", "Stock of line " + std::to_string(index)},
                                              {"summary", "The line is short of stock by two units."},
                                              {"detail", {"Ordered from the maker.", "Due next week."}},
                                              {"fix", "deliveryMethod"}});
    }
    return writeJson(answer);
}

// Entry 5, for example, has the id 1005, the number QT-5, the state unchecked, 5 % 4 = 1 error and
// a paidAt of 1700000000005. The ids start at 1000, so none of them meets the "11" of checkAnswer.
std::string pipelineAnswer(std::int64_t entries)
{
    Json answer = {{"organizationId", "7"}, {"entries", Json::array()}};
    for (std::int64_t index = 0; index < entries; ++index)
        answer["entries"].push_back({{"estimateId", std::to_string(1000 + index)},
                                     {"estimateNumber", "QT-" + std::to_string(index)},
                                     {"customerName", "Customer " + std::to_string(index)},
                                     {"state", index % 2 == 0 ? "ready" : "unchecked"},
                                     {"errors", index % 4},
                                     {"warnings", 1},
                                     {"paidAt", 1700000000000 + index}});
    return writeJson(answer);
}

// The text must parse and hold a list of entries, as neither result is tested before it is used.
// An entry that read turns down is left out, so the pipeline may be shorter than the list. The
// organization is set here and not taken from the answer.
SalesOrderPipeline readPipeline(const std::string& text)
{
    const Json answer = *parseJson(text);
    SalesOrderPipeline pipeline{"7", {}, false};
    for (const Json& entry : *JSONValue::objectList(answer, "entries"))
        if (auto read = SalesOrderEntry::read(entry)) pipeline.entries.push_back(std::move(*read));
    return pipeline;
}

void ACheckAnswerOf1000ChecksRead(benchmark::State& state)
{
    // The text is made before the loop, so the figure holds the parse and the read but not the
    // building of the answer.
    const std::string text = checkAnswer(static_cast<int>(bench::items(1000)));
    for (auto _ : state) benchmark::DoNotOptimize(SalesOrderView::read(*parseJson(text)));
}
BENCHMARK(ACheckAnswerOf1000ChecksRead)->Unit(benchmark::kMillisecond);

void APipelineOf5000EntriesReadWithItsTiles(benchmark::State& state)
{
    const std::string text = pipelineAnswer(bench::items(5000));
    for (auto _ : state) {
        // The pipeline lives for one round, so freeing its entries is timed along with reading
        // them.
        const SalesOrderPipeline pipeline = readPipeline(text);
        benchmark::DoNotOptimize(pipeline.tiles());
    }
}
BENCHMARK(APipelineOf5000EntriesReadWithItsTiles)->Unit(benchmark::kMillisecond);

// What the model's `keep` does: the view stored under its stamp, the pipeline rewritten.
void AViewKeptIntoAPipelineOf5000(benchmark::State& state)
{
    SalesOrderPipeline pipeline = readPipeline(pipelineAnswer(bench::items(5000)));
    SalesOrderView view = SalesOrderView::read(*parseJson(checkAnswer(20)));
    // The view comes with the id "11", which no entry has. Taking the last entry's id, 5999 for
    // 5000 entries, makes this a store for a quote the pipeline already lists. The pipeline must
    // not be empty, since back() needs an element.
    view.estimateID = pipeline.entries.back().estimateID;
    std::map<std::string, SalesOrderView> views;
    std::map<std::string, std::int64_t> keptFrom;
    std::int64_t stamp = 0;
    for (auto _ : state) {
        // The key stays the same, so from the second round on this overwrites one element and the
        // maps do not grow with the number of rounds.
        views[view.estimateID] = view;
        keptFrom[view.estimateID] = ++stamp;
        // Moving the pipeline in lets the entries be handed on without a copy, and assigning the
        // result gives the next round a whole pipeline to start from.
        pipeline = SalesOrderPipeline::with(view, std::move(pipeline), Clock::system().now());
        benchmark::DoNotOptimize(pipeline.entries.data());
    }
}
BENCHMARK(AViewKeptIntoAPipelineOf5000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The share of the JSON parser in the two reads above.
void TheTextsOfBothAnswersParsed(benchmark::State& state)
{
    const std::string checks = checkAnswer(static_cast<int>(tarnel::bench::items(1000)));
    const std::string pipeline = pipelineAnswer(tarnel::bench::items(5000));
    // One round parses both texts, so its time is to be held against the sum of the two reads, not
    // against either of them.
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::parseJson(checks));
        benchmark::DoNotOptimize(tarnel::parseJson(pipeline));
    }
}
BENCHMARK(TheTextsOfBothAnswersParsed)->Unit(benchmark::kMillisecond);

}  // namespace
