// The Shopify orders sheet reads pages of up to 200 orders, the sales history pages of 200 entries,
// and the demo sales history is built, filtered and sorted whole on every search.
#include "BenchOnce.h"
#include "HistoryAnswer.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/common/Json.h"
#include "core/history/SalesHistory.h"
#include "core/history/SalesHistoryReader.h"
#include "core/refunds/SquareRefund.h"
#include "core/shopify/ShopifyOrder.h"
#include "core/shopify/ShopifyOrderReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace tarnel {
namespace {

// A page of `count` orders, each with two payments and a refund, as the server sends it.
std::string ordersAnswer(int count)
{
    Json orders = Json::array();
    for (int number = 0; number < count; ++number) {
        const std::string id = std::to_string(5'000'000'000LL + number);
        orders.push_back({{"id", id},
                          {"name", "#" + std::to_string(2000 + number)},
                          {"createdAt", "2026-12-19T15:04:05.250Z"},
                          {"currency", "USD"},
                          {"total", "1240.50"},
                          {"refunded", "53.13"},
                          {"financialStatus", "PARTIALLY_REFUNDED"},
                          {"fulfillmentStatus", "FULFILLED"},
                          {"cancelled", false},
                          {"customer", {{"id", "62" + id}, {"name", "Harbor Lane Kitchens"}}},
                          {"salesOrder", {{"id", "63" + id}, {"number", "SO-" + id}}},
                          {"invoice", {{"id", "64" + id}, {"number", "INV-" + id}}},
                          {"payments",
                           {{{"id", "71" + id}, {"gateway", "shopify_payments"}, {"amount", "1000.00"},
                             {"processedAt", "2026-12-19T15:04:05Z"}, {"state", "recorded"}},
                            {{"id", "72" + id}, {"gateway", "gift_card"}, {"amount", "240.50"},
                             {"processedAt", "2026-12-19T15:04:05Z"}, {"state", "waiting"}}}},
                          {"refunds",
                           {{{"id", "73" + id}, {"amount", "53.13"}, {"createdAt", "2026-12-19T16:04:05Z"},
                             {"state", "review"}, {"note", "Record the credit note in Zoho Books."}}}}});
    }
    return writeJson(Json{{"organizationId", "200"}, {"orders", std::move(orders)}, {"next", "c2"}});
}

// The answer's text as the client hands it over, read straight into the page. Goal: under 2 ms.
void readOrdersPage(benchmark::State& state)
{
    const std::string body = ordersAnswer(200);
    for (auto _ : state) {
        std::string answer = body;
        const auto page = ShopifyOrderReader::page(answer);
        if (!page || page->orders.size() != 200) state.SkipWithError("the page was not read directly");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(readOrdersPage)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(200));

// The same page read the full way, as answers the fast reader leaves are.
void readOrdersPageThroughItsDocument(benchmark::State& state)
{
    const std::string body = ordersAnswer(200);
    for (auto _ : state) {
        const auto answer = parseJson(body);
        std::vector<ShopifyOrder> read;
        read.reserve(200);
        for (const Json& element : answer->at("orders")) read.push_back(*ShopifyOrder::fromJson(element));
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(readOrdersPageThroughItsDocument)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(200));

// An older history page of 200 read from the answer's text, as the worker reads it for "Show
// older" (part of that goal of 1 ms).
void readHistoryPage(benchmark::State& state)
{
    const std::string body = bench::historyAnswer(5000, 200);
    for (auto _ : state) {
        std::string answer = body;
        const auto page = SalesHistoryReader::page(answer);
        if (!page || page->entries.size() != 200) state.SkipWithError("the page was not read directly");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(readHistoryPage)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(200));

// The same page read the full way, as answers the fast reader leaves are.
void readHistoryPageThroughItsDocument(benchmark::State& state)
{
    const std::string body = bench::historyAnswer(5000, 200);
    for (auto _ : state) benchmark::DoNotOptimize(SalesHistoryReader::pageOf(*parseJson(body)));
}
BENCHMARK(readHistoryPageThroughItsDocument)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(200));

void filterDemoHistory(benchmark::State& state)
{
    const Date now = Date::fromUnixSeconds(1'800'000'000);
    std::vector<RegisterCheckout> checkouts(500);
    std::vector<SquareRefund> refunds(500);
    for (int index = 0; index < 500; ++index) {
        RegisterCheckout& checkout = checkouts[static_cast<std::size_t>(index)];
        checkout.id = "checkout-" + std::to_string(index);
        checkout.number = "QT-" + std::to_string(index);
        checkout.customerName = index % 3 == 0 ? "Crète Façades" : "Holloway Kitchens";
        checkout.registerInvoice = "TN-" + std::to_string(index);
        checkout.createdAt = internetDateTimeText(now.advanced(-60.0 * index));
        SquareRefund& refund = refunds[static_cast<std::size_t>(index)];
        refund.id = "refund-" + std::to_string(index);
        refund.kind = SquareRefund::Kind::refund;
        refund.number = "INV-" + std::to_string(index);
        refund.customerName = "Maple Row Builders";
        refund.creditNoteNumber = "CN-" + std::to_string(index);
        refund.createdAt = internetDateTimeText(now.advanced(-90.0 * index));
    }
    SalesHistoryFilter filter;
    filter.text = "crete";
    filter.from = now.advanced(-30 * 86'400.0);
    for (auto _ : state) {
        const SalesHistoryPage page = SalesHistory::demo(checkouts, refunds, filter, now, "America/New_York");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(filterDemoHistory)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(100));

}  // namespace
}  // namespace tarnel
