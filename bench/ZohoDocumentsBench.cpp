// A document directory read in full: every page of Zoho's invoice list decoded into records,
// repeats dropped. The pages are held in memory, so only our own work is timed.
#include "PagedRelay.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/zoho/ZohoClient.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// One invoice of a generated directory, as Zoho lists it.
Json invoiceRow(int index)
{
    Json row = {{"invoice_id", std::to_string(460000000000000 + index)},
                {"invoice_number", "INV-" + std::to_string(10000 + index)},
                {"customer_id", std::to_string(460000000100000 + index % 900)},
                {"customer_name", "Customer " + std::to_string(index % 900)},
                {"reference_number", "Kitchen remodel " + std::to_string(index % 37)},
                {"status", index % 3 == 0 ? "paid" : "partially_paid"},
                {"date", "2026-11-" + std::to_string(10 + index % 19)},
                {"due_date", "2026-12-" + std::to_string(10 + index % 19)},
                {"currency_code", "USD"},
                {"salesperson_name", "Ada Lane"},
                {"salesperson_id", "460000000000999"}};
    row["total"] = jsonNumber(Decimal::parse(std::to_string(1000 + index % 9000) + ".25").value());
    row["balance"] = jsonNumber(Decimal::parse(std::to_string(index % 500) + ".10").value());
    return row;
}

void readDocumentDirectory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto pages = std::make_shared<PagedRelay>(count, "invoices", invoiceRow);
    for (auto _ : state) {
        ManualClock clock;  // the spacing between pages is waited for in no time
        ZohoClient client(pages, clock);
        benchmark::DoNotOptimize(client.documents(DocumentKind::invoices, "20071234").size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The JSON text of the same pages parsed alone, to tell the parser's share from the records'.
void parseDocumentPages(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PagedRelay pages(count, "invoices", invoiceRow);
    for (auto _ : state) {
        for (int page = 1; page <= (count + 199) / 200; ++page) {
            ZohoRelayRequest request;
            request.query = {{"page", std::to_string(page)}};
            auto json = parseJson(pages.zoho(request, {}).body);
            benchmark::DoNotOptimize(json);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(readDocumentDirectory)->Arg(10'000)->Unit(benchmark::kMillisecond);
BENCHMARK(parseDocumentPages)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
