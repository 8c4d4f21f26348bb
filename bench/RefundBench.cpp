// The refund card reads an invoice's refunds every few seconds while one is open, and the demo
// works a plan out again on every change of the draft.
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"
#include "core/refunds/DemoRefunds.h"
#include "core/refunds/PlanwrightRefundEndpoints.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

// A refunds answer of 50 refunds, each with 4 tenders (one with a hand-back claim) and 10 lines.
std::string refundsAnswer()
{
    Json refunds = Json::array();
    for (int number = 0; number < 50; ++number) {
        Json tenders = Json::array();
        // The order of the kinds matters: index 2 is cash, and the checks on `tender == 2` below
        // make that one the planned hand-off with a claim, while the other three are completed.
        const char* kinds[] = {"card", "gift_card", "cash", "external"};
        for (int tender = 0; tender < 4; ++tender) {
            Json entry = {{"paymentId", "PAY-" + std::to_string(number) + "-" + std::to_string(tender)},
                          {"kind", kinds[tender]},
                          {"amount", "12.50"},
                          {"status", tender == 2 ? "PLANNED" : "COMPLETED"},
                          {"handoff", tender == 2},
                          {"books", "recorded"}};
            if (tender == 2) {
                entry["handback"] = {{"state", "claimed"},         {"operationKey", "op-" + std::to_string(number)},
                                     {"byName", "Maren Holloway"}, {"device", "Front desk"},
                                     {"claimedAt", "2026-12-19T15:04:05.250Z"}};
            }
            tenders.push_back(std::move(entry));
        }
        Json lines = Json::array();
        for (int line = 0; line < 10; ++line) {
            lines.push_back({{"lineItemId", "46000000" + std::to_string(line)},
                             {"name", "Base cabinet 30 in, shaker white"},
                             {"quantity", 2},
                             {"uncollected", 0},
                             {"returned", 2},
                             {"received", 1}});
        }
        // Adding the number to 100000000000 keeps the last group of the id at twelve digits and
        // makes each id different: refund 0 ends in 100000000000 and refund 49 in 100000000049.
        refunds.push_back({{"id", "3f1c2a9e-77b4-4c1e-9a51-" + std::to_string(100000000000 + number)},
                           {"kind", "refund"},
                           {"mode", "paid_return"},
                           {"invoiceId", "4600000000001"},
                           {"number", "INV-004211"},
                           {"customerName", "Holloway Kitchens"},
                           {"currency", "USD"},
                           {"amount", 50},
                           {"credit", 50},
                           {"state", "recording"},
                           {"tenders", std::move(tenders)},
                           {"lines", std::move(lines)},
                           {"salesReturnNumber", "RMA-00042"},
                           {"ownerName", "Maren Holloway"},
                           {"mine", true},
                           {"createdAt", "2026-12-19T15:04:05Z"},
                           {"updatedAt", "2026-12-19T15:05:05Z"}});
    }
    return writeJson(Json{{"refunds", std::move(refunds)}, {"live", true}, {"canRefund", true}});
}

// Parses the text anew in each iteration, so the time covers both the JSON parse and the refund
// readers. The difference from readParsedRefunds is roughly the cost of the parse.
void readRefundsAnswer(benchmark::State& state)
{
    const std::string body = refundsAnswer();
    // The same id that refundsAnswer writes as the invoiceId of all 50 refunds; change the two
    // together.
    const std::optional<std::string> invoice = "4600000000001";
    for (auto _ : state) {
        const auto answer = parseJson(body);
        RefundList list = PlanwrightRefundEndpoints::refundList(*answer, invoice);
        benchmark::DoNotOptimize(list);
    }
    // A plain counter with the size of one answer. It is not a rate and doesn't grow with the
    // number of iterations.
    state.counters["bytes"] = static_cast<double>(body.size());
}
BENCHMARK(readRefundsAnswer)->Unit(benchmark::kMillisecond);

// The same answer once the client has parsed it: the refund readers alone.
void readParsedRefunds(benchmark::State& state)
{
    // Parsed once, ahead of the loop. The iterations share this document, so reading a refund list
    // must leave it as it was.
    const auto answer = parseJson(refundsAnswer());
    const std::optional<std::string> invoice = "4600000000001";
    for (auto _ : state) {
        RefundList list = PlanwrightRefundEndpoints::refundList(*answer, invoice);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(readParsedRefunds)->Unit(benchmark::kMillisecond);

// The demo plan of a 200-line invoice with half its lines chosen.
void demoPlan(benchmark::State& state)
{
    DocumentRecord record;
    record.id = "4600000000001";
    record.kind = DocumentKind::invoices;
    record.number = "INV-004211";
    record.customer = "Holloway Kitchens";
    // The 200 lines of 99.99 add up to 19,998.00, so this total stands 125.45 above their sum.
    record.total = *Decimal::parse("20123.45");
    RefundDraft draft(record.id, "req-1");
    for (int index = 0; index < 200; ++index) {
        DocumentLine line;
        line.id = std::to_string(index) + ":46000" + std::to_string(index);
        line.name = "Wall cabinet " + std::to_string(index);
        line.quantity = 3;
        line.rate = *Decimal::parse("33.33");
        line.total = *Decimal::parse("99.99");
        record.lines.push_back(line);
        // Even indexes are chosen, which gives 100 lines with 1 of their 3 pieces returned.
        if (index % 2 == 0) draft.set("46000" + std::to_string(index), RefundDraft::Field::returned, 1);
    }
    const DemoRefunds demo;
    // The record and the draft are finished before the loop, so an iteration times the planning
    // alone and starts from the same input as the one before.
    for (auto _ : state) {
        RefundPlan plan = demo.plan(record, draft, std::nullopt);
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(demoPlan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tarnel
