// The drafting engine's work on every turn: the catalog text of a large catalog, the streamed
// lines of a long answer, and reading what was said.
#include "core/catalog/InventoryItem.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftLineReader.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/SaidAmounts.h"

#include "BenchOnce.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {

std::vector<tarnel::InventoryItem> largeCatalog()
{
    std::vector<tarnel::InventoryItem> items;
    for (int index = 0; index < tarnel::bench::items(20000); ++index) {
        tarnel::InventoryItem item;
        item.id = std::to_string(index);
        // Each number occurs once, with the suffix alternating: W0_WS, W1_WSx, W2_WS.
        item.sku = "W" + std::to_string(index) + (index % 2 == 0 ? "_WS" : "_WSx");
        item.name = "Wall cabinet " + std::to_string(index);
        items.push_back(std::move(item));
    }
    return items;
}

void catalogTextOfTwentyThousandItems(benchmark::State& state)
{
    // Built once before the loop, so only the making of the text is timed.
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
        // The comma goes before each line but the first, which keeps the whole answer valid JSON.
        // The SKUs run from B0_WS to B39_WS.
        answer += std::string(index == 0 ? "" : ",") + R"({"action": "add", "sku": "B)" + std::to_string(index) +
                  R"(_WS", "quantity": 2, "price": null, "usualPrice": false, "reason": "you asked", "source": "said", "area": "Sink wall"})";
    }
    answer += R"(], "startOver": false})";
    for (auto _ : state) {
        // A new reader for each pass, as it gathers lines while it is fed and would otherwise
        // carry over those of the last answer.
        tarnel::DraftLineReader reader;
        // Pieces of 16 bytes cut through keys and values, so the reader has to join them across
        // pushes. substr shortens the last piece by itself.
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
    // The numbers play different parts: a count of 2, the 30 inside a SKU, a price of 150 and a
    // discount of 10. Only b30 of the three SKUs is said.
    const std::vector<std::string> texts{"add 2 more b30 at 150 each, free delivery, 10% off"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::drafting::saidAmounts(texts, skus));
    }
}
BENCHMARK(saidAmountsOfTheWorkedExample)->Unit(benchmark::kMicrosecond);

// A run of numbers of the given size in bytes, as a person might paste a column of figures.
void saidAmountsOfARunOfNumbers(benchmark::State& state)
{
    std::string text;
    // Stops at the first number that reaches the size, so the text is at most 3 bytes over. The
    // numbers start again from 0 after 999, which keeps each at three digits or fewer.
    for (int number = 0; text.size() < static_cast<std::size_t>(state.range(0)); ++number)
        text += std::to_string(number % 1000) + " ";
    const std::vector<std::string> texts{text};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tarnel::drafting::saidAmounts(texts, {}));
    }
}
// The second size is eight times the first: time growing in step with the text rises about
// eightfold, quadratic time about sixty-four-fold.
BENCHMARK(saidAmountsOfARunOfNumbers)->Arg(32 * 1024)->Arg(256 * 1024)->Unit(benchmark::kMillisecond);

// A catalog of many families and sizes, each in its RTA and assembled versions.
std::vector<tarnel::InventoryItem> mixedCatalog()
{
    // The two arrays are read with the same index, so a family's code and its name must keep the
    // same position.
    const char* families[] = {"B", "W", "SB", "DB", "V", "P", "WF", "BF"};
    const char* names[] = {"Base Cabinet", "Wall Cabinet", "Sink Base", "Drawer Base", "Vanity", "Pantry", "Wall Filler",
                           "Base Filler"};
    std::vector<tarnel::InventoryItem> items;
    for (int index = 0; index < tarnel::bench::items(20000); ++index) {
        const int family = index % 8;
        // Sixteen items share a size: eight families as _WS, then the same eight as _WSx. Index 27
        // has family 3, size 10 and the second half, giving DB10_WSx, "10 Drawer Base Assembled".
        // At 20,000 items the sizes run from 9 to 1258 and no SKU repeats.
        const int size = 9 + (index / 16) % 1250;
        tarnel::InventoryItem item;
        item.id = std::to_string(index);
        item.sku = families[family] + std::to_string(size) + ((index / 8) % 2 == 0 ? "_WS" : "_WSx");
        item.name = std::to_string(size) + " " + names[family] + ((index / 8) % 2 == 0 ? "" : " Assembled");
        item.rate = tarnel::Decimal(100 + index % 400);
        items.push_back(std::move(item));
    }
    return items;
}

// Forty answer lines against a sixty-line quote: raises of quote lines with said counts, new
// lines, stated prices and two removals, with a discount and a delivery fee.
void groundingFortyLines(benchmark::State& state)
{
    const auto items = mixedCatalog();
    tarnel::QuoteDraft quote;
    // Even indexes from 0 to 118 make the sixty quote lines; the answer below relies on this to
    // tell quote lines from new ones.
    for (int index = 0; index < 120; index += 2) {
        quote.lines.push_back(tarnel::QuoteDraftLine::fromItem(items[static_cast<std::size_t>(index)], std::nullopt, 2));
    }
    // Built outside the loop, so the time covers the proposal and not the setting up of its
    // context.
    const tarnel::DraftContext context(items, tarnel::DraftQuoteSnapshot{quote, tarnel::QuoteSheet(), "USD", false, "", {}});
    tarnel::DraftAnswer answer;
    std::string said = "start with";
    for (int index = 0; index < 40; ++index) {
        // Answers 0 to 29 take items 0 to 58 and the last two take 76 and 78, all on the quote.
        // Answers 30 to 37 take items 260 to 274, which are new, so the catalog needs at least 275
        // items even in a short run.
        const auto& item = items[static_cast<std::size_t>(index < 30 || index >= 38 ? index * 2 : 200 + index * 2)];
        tarnel::DraftAnswer::Line line;
        line.action = index >= 38 ? "set" : "add";
        line.sku = item.sku;
        // A removal is written as setting the quantity to 0.
        line.quantity = index >= 38 ? 0 : 2;
        // Answers 3, 13, 23 and 33 state a price; the last of these is a new line.
        if (index % 10 == 3) {
            line.price = 150;
        }
        line.reason = "you asked";
        line.source = "said";
        answer.lines.push_back(line);
        // The spoken words are built beside the answer so that they agree: each count, price and
        // removal in a line is also said.
        const std::string spoken = tarnel::drafting::spokenSKU(item.sku);
        said += index >= 38 ? ", remove the " + spoken
                            : ", add 2 more " + spoken + (index % 10 == 3 ? " at 150 each" : "");
    }
    said += ", free delivery, 10% off";
    // These match the closing words: free delivery is a fee of 0, and 10% off is a discount of 10.
    answer.pricing = tarnel::DraftAnswer::Pricing();
    answer.pricing->delivery = 0;
    answer.pricing->discountPercent = 10;
    const std::vector<std::string> heard{said};
    // Declared outside the loop so that the last proposal is still there for the counters.
    tarnel::Proposal proposal;
    for (auto _ : state) {
        proposal = tarnel::drafting::proposal(context, answer, std::nullopt, heard, heard, false);
        benchmark::DoNotOptimize(proposal);
    }
    // What the words bore out, so a change in the checks shows beside the time.
    state.counters["changes"] = static_cast<double>(proposal.changes.size());
    state.counters["problems"] = static_cast<double>(proposal.problems.size());
}
BENCHMARK(groundingFortyLines)->Unit(benchmark::kMillisecond);

}  // namespace
