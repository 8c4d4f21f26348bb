// Reading a page of 200 Square sales and one of 200 review items from the answer's text,
// reading and checking a hold file of 500 holds over 5 organizations, and the kept claims file at
// its bound of 8 MB read as a start reads it and weighed by each answer of the start's sweep.
#include "BenchOnce.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/sellers/SellersSession.h"
#include "core/common/Json.h"
#include "core/square/QuoteClaimsFile.h"
#include "core/square/SquareHoldStore.h"
#include "core/square/SquareReviewItem.h"
#include "core/square/SquareSale.h"
#include "core/storage/AtomicFile.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tarnel;

std::string salesText()
{
    std::string text = R"({"next":"c2","sales":[)";
    for (int index = 0; index < 200; ++index) {
        if (index > 0) text += ",";
        const std::string id = "PAY-" + std::to_string(100000 + index);
        text += R"({"paymentId":")" + id + R"(","amount":)" + std::to_string(1000 + index) +
                R"(,"fee":31,"currency":"USD","paidAt":1796225400000,"businessDate":"2026-12-02","receipt":"R)" +
                std::to_string(index) + R"(","sourceType":"CARD","state":"unclaimed","postedToGeneric":false,)" +
                R"("version":"v)" + std::to_string(index) + R"(","tenders":[{"paymentId":")" + id + R"(","amount":)" +
                std::to_string(1000 + index) + R"(,"fee":31,"sourceType":"CARD","giftCard":false}]})";
    }
    return text + "]}";
}

std::string reviewText()
{
    std::string text = R"({"can":{"resolve":true,"recover":true},"items":[)";
    for (int index = 0; index < 200; ++index) {
        if (index > 0) text += ",";
        char id[37];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", index);
        text += R"({"id":")" + std::string(id) +
                R"(","kind":"payment","subjectId":"DEMO-SQ-9","code":"claim_interrupted","message":"A claim stopped part way.",)" +
                R"("createdAt":1796241600000,"actions":["finish_claim","undo_claim","settle_claim"],"version":"v1",)" +
                R"("subject":{"kind":"payment","amount":25000,"currency":"USD","paidAt":1796238000000,"businessDate":"2026-12-02",)" +
                R"("receipt":"D3M9","owner":"unclaimed","state":"claiming","tenders":1,)" +
                R"("claim":{"byName":"Former staff","at":1796238000000,"customerId":"1","target":{"kind":"invoice","id":"1","number":"INV-DEMO"}}}})";
    }
    return text + "]}";
}

SquareSalesPage salesPage(const Json& answer)
{
    SquareSalesPage page;
    for (const Json& element : answer.at("sales"))
        if (auto sale = SquareSale::fromJson(&element)) page.sales.push_back(std::move(*sale));
    return page;
}

SquareReviewPage reviewPage(const Json& answer)
{
    SquareReviewPage page;
    for (const Json& element : answer.at("items"))
        if (auto item = SquareReviewItem::fromJson(&element)) page.items.push_back(std::move(*item));
    return page;
}

// The records read from the answer object the client hands over.
void readSalesPage(benchmark::State& state)
{
    const Json answer = *parseJson(salesText());
    for (auto _ : state) benchmark::DoNotOptimize(salesPage(answer));
}
BENCHMARK(readSalesPage)->Unit(benchmark::kMillisecond);

void readReviewPage(benchmark::State& state)
{
    const Json answer = *parseJson(reviewText());
    for (auto _ : state) benchmark::DoNotOptimize(reviewPage(answer));
}
BENCHMARK(readReviewPage)->Unit(benchmark::kMillisecond);

// The same with the client's parse of the answer's text before them.
void parseAndReadSalesPage(benchmark::State& state)
{
    const std::string text = salesText();
    for (auto _ : state) benchmark::DoNotOptimize(salesPage(*parseJson(text)));
}
BENCHMARK(parseAndReadSalesPage)->Unit(benchmark::kMillisecond);

void parseAndReadReviewPage(benchmark::State& state)
{
    const std::string text = reviewText();
    for (auto _ : state) benchmark::DoNotOptimize(reviewPage(*parseJson(text)));
}
BENCHMARK(parseAndReadReviewPage)->Unit(benchmark::kMillisecond);

// The file read from the disk and parsed once, and every organization's part checked.
void readHoldFile(benchmark::State& state)
{
    char pattern[] = "/tmp/square-bench-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    const SquareHoldStore store(root, [] { return Date{}; });
    for (int organization = 0; organization < 5; ++organization) {
        SquareHoldStore::Organization part;
        part.operations = true;
        for (int index = 0; index < 100; ++index) {
            SquareSentRequest sent;
            sent.operationKey = "0a1b2c3d-0000-4000-8000-" + std::to_string(100000000000 + index);
            sent.expected = SquareExpected{"v1", "unclaimed", std::nullopt};
            sent.reason = "Claimed from the invoice";
            sent.customerID = "55";
            sent.target = SquareSentRequest::Target{"invoice", "88", "INV-1"};
            part.holds.push_back({"PAY-" + std::to_string(100000 + index), "sales", std::nullopt, std::nullopt,
                                  1796241600000.0 + index, sent, "pending", std::nullopt});
        }
        store.save(part, std::to_string(organization + 1));
    }
    for (auto _ : state) {
        const auto file = parseJson(AtomicFile::read(root / std::string(SquareHoldStore::fileName)).value_or(""));
        std::size_t holds = 0;
        for (const auto& [organization, part] : file->items()) holds += SquareHoldStore::entry(&part)->holds.size();
        if (holds != 500) state.SkipWithError("holds were lost");
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(readHoldFile)->Unit(benchmark::kMillisecond);

// As many claims as the file's bound holds, each as a claim's answer writes it: a Square payment
// id, a Books quote id, the amount, its currency and the day; `damaged` leaves the amount of the
// last as text, which only the full reader judges.
std::filesystem::path keptClaims(const std::filesystem::path& root, bool damaged, std::size_t& count)
{
    const auto claim = [](std::size_t index) {
        const std::string number = std::to_string(100000 + index);
        return QuoteClaimsFile::Claim{"R2B3Z8WMVt3EAmzYWLZvz7Y6" + number, "4618000000" + std::to_string(100000000 + index / 3),
                                      static_cast<std::int64_t>(2500 + index % 90000), "USD", index % 10 == 0,
                                      "2026-" + std::string(index % 12 < 9 ? "0" : "") + std::to_string(index % 12 + 1) + "-" +
                                          std::to_string(10 + index % 18)};
    };
    const std::size_t entry = writeJson(QuoteClaimsFile::entryOf(claim(0))).size() + 1;
    count = static_cast<std::size_t>(bench::items(static_cast<std::int64_t>((QuoteClaimsFile::maxFileBytes - 16) / entry)));
    QuoteClaimsFile::Contents contents;
    std::vector<QuoteClaimsFile::Claim>& claims = contents.scopes["100"];
    for (std::size_t index = 0; index < count; ++index) claims.push_back(claim(index));
    const std::filesystem::path file = root / std::string(QuoteClaimsFile::fileName);
    if (!QuoteClaimsFile::write(file, contents)) return {};
    if (damaged) {
        std::string text = AtomicFile::read(file).value_or("");
        const std::size_t at = text.rfind("\"amount\":");
        if (at == std::string::npos) return {};
        text.insert(at + 9, "\"");
        text.insert(text.find(',', at + 10), "\"");
        AtomicFile::write(file, text, AtomicFile::Durability::ordinary);
    }
    return file;
}

// The file at its bound read on one thread, as a start's pool thread reads it (goal 100 ms).
void readKeptClaims(benchmark::State& state)
{
    const bool damaged = state.range(0) != 0;
    char pattern[] = "/tmp/claims-bench-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    std::size_t count = 0;
    const std::filesystem::path file = keptClaims(root, damaged, count);
    if (file.empty()) state.SkipWithError("the claims file was not written");
    for (auto _ : state) {
        const std::optional<QuoteClaimsFile::Contents> read = QuoteClaimsFile::read(file);
        if (!read || read->scopes.at("100").size() != count - (damaged ? 1 : 0))
            state.SkipWithError("claims were lost");
    }
    std::error_code size;
    state.counters["claims"] = static_cast<double>(count);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file, size)) / 1'048'576.0;
    std::filesystem::remove_all(root);
}
BENCHMARK(readKeptClaims)->ArgName("damaged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same file as a start's sweep meets it, signed in: the links of the quotes of the oldest
// claims (`keptQuotesAsked`) answered, asking nothing the claims count (or, counting, what each
// quote's claims come to), every other quote's unread. Each answer of the sweep weighs the kept
// claims again on the GUI thread (goal one frame, 16 ms, per answer).
void settleKeptClaimsByLinks(benchmark::State& state)
{
    char pattern[] = "/tmp/claims-bench-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    std::size_t count = 0;
    if (keptClaims(root, false, count).empty()) state.SkipWithError("the claims file was not written");
    std::map<std::string, PlanwrightQuoteLinks> listed;
    std::vector<std::string> read;
    std::function<void()> answered;
    SellersSession session;
    session.isDemo = [] { return false; };
    session.linksUnavailable = [] { return false; };
    session.links = [&](const std::string& quoteID) -> std::optional<PlanwrightQuoteLinks> {
        const auto known = listed.find(quoteID);
        if (known == listed.end()) return std::nullopt;
        return known->second;
    };
    session.linksReadFailed = [](const std::string&) { return false; };
    session.linkStarting = [](const std::string&) { return false; };
    session.readLinks = [&](const std::string& quoteID) { read.push_back(quoteID); };
    session.organizationID = [] { return std::string("100"); };
    session.watch = [&](QObject*, std::function<void()> changed) { answered = std::move(changed); };
    {
        QuoteSellers sellers(session, root);
        while (!sellers.claimsRead()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (read.size() != QuoteSellers::keptQuotesAsked) state.SkipWithError("the sweep asked no links");
        for (const std::string& quoteID : read) listed[quoteID].configured = true;
        // Counting: each answer asks what its quote's claims come to, and they are marked counted;
        // the file takes them once for the answers of a quarter second, written off the GUI thread.
        const bool counting = state.range(0) != 0;
        std::size_t answer = 0;
        for (auto _ : state) {
            if (counting && !read.empty()) listed[read[answer++ % read.size()]].asked = Decimal(1'000'000);
            answered();
        }
        if (sellers.keptClaims(read.front()).empty()) state.SkipWithError("claims were lost");
        if (counting && !sellers.keptClaims(read.front()).front().counted) state.SkipWithError("nothing was counted");
    }
    state.counters["claims"] = static_cast<double>(count);
    std::filesystem::remove_all(root);
}
BENCHMARK(settleKeptClaimsByLinks)->ArgName("counting")->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
