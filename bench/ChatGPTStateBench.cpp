// The panel state sent with every answer and report, built and written for a 5,000-row list and a
// 40-line quote: goal under 2 ms.
#include "core/chatgpt/ChatGPTHandles.h"
#include "core/chatgpt/ChatGPTState.h"
#include "core/common/Json.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using tarnel::ChatGPTRow;
using tarnel::ChatGPTState;

constexpr int listLength = 5000;

struct Item {
    std::string id, sku, name, vendor;
};

std::vector<Item> items()
{
    std::vector<Item> list;
    for (int i = 0; i < listLength; ++i) {
        const auto n = std::to_string(i + 1);
        list.push_back({"46000000" + n, "B30-" + n, "Base cabinet 30 in, shaker door, soft close, white " + n,
                        "Brimmoral cabinets, aisle " + n});
    }
    return list;
}

ChatGPTState::Quote quote(tarnel::ChatGPTHandles& handles)
{
    ChatGPTState::Quote quote{true, "Avery Lindqvist", 40, {}, "$48,215.40"};
    for (int n = 1; n <= 40; ++n) {
        const auto number = std::to_string(n);
        quote.lines.push_back({n, handles.handle("line", "line-" + number), "W3630-" + number,
                               "Wall cabinet 36 x 30 in, shaker door " + number, "2", "$1,205.50"});
    }
    return quote;
}

ChatGPTState::Detail detail()
{
    ChatGPTState::Detail detail{"Base cabinet 30 in, shaker door, soft close", {}};
    for (int n = 1; n <= 40; ++n)
        detail.lines.push_back("Detail line " + std::to_string(n) + ": 30 in wide, 34.5 in high");
    return detail;
}

// Rows for `rows` of the list (the window the panel view reports, or the whole list).
std::vector<ChatGPTRow> rowsOf(const std::vector<Item>& list, int first, int count, tarnel::ChatGPTHandles& handles)
{
    std::vector<ChatGPTRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) {
        const auto& item = list[static_cast<std::size_t>(i)];
        rows.push_back({i + 1, handles.handle("item", item.id), item.name, item.sku, item.vendor});
    }
    return rows;
}

void writeState(benchmark::State& state, int first, int count)
{
    const auto list = items();
    tarnel::ChatGPTHandles handles;
    const auto lines = quote(handles);
    const auto lines40 = detail();
    for (auto _ : state) {
        const ChatGPTState panel(tarnel::SearchMode::items, "base cabinet", listLength, 2500,
                                 rowsOf(list, first, count, handles), lines40, lines, std::nullopt, true, false);
        auto text = tarnel::writeJson(panel.json());
        benchmark::DoNotOptimize(text);
    }
}

// The 20-row window around the selection, as the panel view hands it over.
void BM_ChatGPTStateWindow(benchmark::State& state) { writeState(state, 2490, 20); }
BENCHMARK(BM_ChatGPTStateWindow)->Unit(benchmark::kMicrosecond);

// Every row of the list handed to the state, which keeps the first 20.
void BM_ChatGPTStateWholeList(benchmark::State& state) { writeState(state, 0, listLength); }
BENCHMARK(BM_ChatGPTStateWholeList)->Unit(benchmark::kMicrosecond);

}  // namespace
