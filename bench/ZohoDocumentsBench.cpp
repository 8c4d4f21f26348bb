// A document directory read in full: every page of Zoho's invoice list decoded into records,
// repeats dropped, and its search index built. The pages are held in memory, so only our own work
// is timed. Then the directory searched on every key press, and its snapshot read at a start.
#include "BenchOnce.h"
#include "PagedRelay.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/documents/DocumentSearchIndex.h"
#include "core/storage/DocumentStore.h"
#include "core/zoho/ZohoClient.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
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

// What a sync does with the directory it read: the records, then the index over them.
void readDocumentDirectoryAndIndex(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto pages = std::make_shared<PagedRelay>(count, "invoices", invoiceRow);
    for (auto _ : state) {
        ManualClock clock;
        ZohoClient client(pages, clock);
        const DocumentSearchIndex index(client.documents(DocumentKind::invoices, "20071234"));
        benchmark::DoNotOptimize(index.size());
    }
    state.SetItemsProcessed(state.iterations() * count);
}

std::vector<DocumentRecord> invoiceDirectory(int count)
{
    std::vector<DocumentRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        records.push_back(DocumentRecord::fromZoho(invoiceRow(index), DocumentKind::invoices,
                                                   Date::fromReferenceSeconds(800'000'000), false));
    }
    return records;
}

void buildDocumentIndex(benchmark::State& state)
{
    const std::vector<DocumentRecord> records = invoiceDirectory(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DocumentSearchIndex(records).size());
}

// Each key press of a number, a number's prefix with the letter case typed, a customer with a
// reference word, and a text found nowhere; the last argument lists all with the empty query.
void documentSearchPerKey(benchmark::State& state)
{
    static const DocumentSearchIndex index(invoiceDirectory(bench::items(10'000)));
    static const std::array<std::string, 5> typed{"INV-15012", "inv-1", "customer 412 remodel", "qqqqqqqq", ""};
    const std::string& text = typed[static_cast<std::size_t>(state.range(0))];
    const std::string_view status = state.range(1) != 0 ? "paid" : "";
    std::size_t found = 0;
    const std::size_t keys = std::max<std::size_t>(text.size(), 1);
    for (auto _ : state) {
        for (std::size_t length = text.empty() ? 0 : 1; length <= text.size(); ++length)
            found += index.search(std::string_view(text).substr(0, length), status).size();
        benchmark::DoNotOptimize(found);
    }
    // Items are key presses: the time per item is the time per key.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys));
}

// Reading a stored directory of 10,000 invoices from its file, as a start does.
void documentSnapshotRead(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnel-document-bench";
    std::filesystem::create_directories(folder);
    const DocumentStore store(folder);
    store.save(DocumentSnapshot{.kind = DocumentKind::invoices,
                                .organizationID = "20071234",
                                .region = ZohoRegion::us,
                                .records = invoiceDirectory(static_cast<int>(state.range(0))),
                                .syncedAt = Date::fromReferenceSeconds(800'000'000)});
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.load(DocumentKind::invoices, "20071234", ZohoRegion::us)->records.size());
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(folder / DocumentStore::fileName(DocumentKind::invoices)));
    std::filesystem::remove_all(folder);
}

BENCHMARK(readDocumentDirectory)->Arg(bench::items(10'000))->Unit(benchmark::kMillisecond);
BENCHMARK(readDocumentDirectoryAndIndex)->Arg(bench::items(10'000))->Unit(benchmark::kMillisecond);
BENCHMARK(buildDocumentIndex)->Arg(bench::items(10'000))->Unit(benchmark::kMillisecond);
BENCHMARK(documentSearchPerKey)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(documentSnapshotRead)->Arg(bench::items(10'000))->Unit(benchmark::kMillisecond);
BENCHMARK(parseDocumentPages)->Arg(bench::items(10'000))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
