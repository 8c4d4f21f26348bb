// A document directory read in full: every page of Zoho's invoice list decoded into records,
// repeats dropped. The pages are held in memory, so only our own work is timed.
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/zoho/ZohoClient.h"
#include "core/zoho/ZohoTransport.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarnel {
namespace {

// The relay's answers to the invoice pages of a directory of `count` invoices, 200 rows a page.
class InvoicePages final : public ZohoTransport {
public:
    explicit InvoicePages(int count)
    {
        for (int first = 0; first < count; first += 200) {
            Json rows = Json::array();
            for (int index = first; index < std::min(first + 200, count); ++index) {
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
                rows.push_back(std::move(row));
            }
            Json body = {{"code", 0}, {"message", "success"}, {"invoices", std::move(rows)}};
            body["page_context"] = {
                {"page", first / 200 + 1}, {"per_page", 200}, {"has_more_page", first + 200 < count}};
            pages_.push_back(writeJson(body));
        }
    }

    ZohoRelayResponse zoho(const ZohoRelayRequest& request, std::stop_token) override
    {
        std::size_t page = 1;
        for (const auto& item : request.query) {
            if (item.name == "page") page = std::stoul(item.value.value_or("1"));
        }
        return {200, std::nullopt, pages_.at(page - 1), false};
    }

private:
    std::vector<std::string> pages_;
};

void readDocumentDirectory(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto pages = std::make_shared<InvoicePages>(count);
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
    InvoicePages pages(count);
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
