// The drafting engine's work on every turn: the catalog text of a large catalog, the streamed
// lines of a long answer, and reading what was said.
#include "core/catalog/InventoryItem.h"
#include "core/drafting/DraftLineReader.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/SaidAmounts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

std::vector<tarnel::InventoryItem> largeCatalog()
{
    std::vector<tarnel::InventoryItem> items;
    for (int index = 0; index < 20000; ++index) {
        tarnel::InventoryItem item;
        item.id = std::to_string(index);
        item.sku = "W" + std::to_string(index) + (index % 2 == 0 ? "_WS" : "_WSx");
        item.name = "Wall cabinet " + std::to_string(index);
        items.push_back(std::move(item));
    }
    return items;
}

void catalogTextOfTwentyThousandItems(benchmark::State& state)
{
    const auto items = largeCatalog();
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::drafting::catalogText(items));
    }
}
BENCHMARK(catalogTextOfTwentyThousandItems)->Unit(benchmark::kMillisecond);

void streamedFortyLineAnswer(benchmark::State& state)
{
    std::string answer = R"({"lines": [)";
    for (int index = 0; index < 40; ++index) {
        answer += std::string(index == 0 ? "" : ",") + R"({"action": "add", "sku": "B)" + std::to_string(index) +
                  R"(_WS", "quantity": 2, "price": null, "usualPrice": false, "reason": "you asked", "source": "said", "area": "Sink wall"})";
    }
    answer += R"(], "startOver": false})";
    for (auto _ : state) {
        tarnel::DraftLineReader reader;
        for (std::size_t start = 0; start < answer.size(); start += 16) {
            reader.push(std::string_view(answer).substr(start, 16));
        }
        benchmark::DoNotOptimize(reader.lines().size());
    }
}
BENCHMARK(streamedFortyLineAnswer)->Unit(benchmark::kMicrosecond);

void saidAmountsOfTheWorkedExample(benchmark::State& state)
{
    const std::unordered_set<std::string> skus{"b30", "w3030", "sb36"};
    const std::vector<std::string> texts{"add 2 more b30 at 150 each, free delivery, 10% off"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::drafting::saidAmounts(texts, skus));
    }
}
BENCHMARK(saidAmountsOfTheWorkedExample)->Unit(benchmark::kMicrosecond);

}  // namespace
