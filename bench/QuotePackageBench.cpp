// The package PDF: the summary of a 20-quote package with 60 deductions and its page count, and
// the summary joined with 20 quote PDFs of 5 pages each.
#include "app/platform/PDFJoin.h"
#include "core/packages/PDFPageText.h"
#include "core/packages/QuotePackage.h"

#include <benchmark/benchmark.h>

namespace tarnel {
namespace {

// Appends to the caller's deposits and returns the plan whose deductions refer to them by key, so
// both must be passed on together. The vector is not cleared first: a second call with the same
// one would leave 120 deposits for 60 deductions.
QuotePackagePlan largePlan(std::vector<QuotePackageDeposit>& deposits)
{
    QuotePackagePlan plan;
    plan.currency = "USD";
    for (int quote = 0; quote < 20; ++quote) {
        const std::string id = "E" + std::to_string(quote);
        plan.quotes.push_back(QuotePackageQuote::make(id, "QT-" + std::to_string(1000 + quote), 5000, 250));
        plan.charges[id] = 3000;
        for (int each = 0; each < 3; ++each) {
            // Quote 4 gets the keys "RE4-0", "RE4-1" and "payment:E4"; the quote id within each
            // keeps keys distinct across the package.
            const std::string key = each == 2 ? "payment:" + id : "R" + id + "-" + std::to_string(each);
            deposits.push_back(each == 2 ? QuotePackageDeposit::credit(PaymentDeductionKind::payment, id, "UP-" + id, "",
                                                                       200, 200)
                                         : QuotePackageDeposit::deposit(key, "RET-" + key, "2025-01-02", 300, 300));
            // Three deductions of 200 put 600 against each quote's charge of 3000.
            plan.deductions.push_back({key, id, 200});
        }
    }
    return plan;
}

std::string quotePDF(int pages)
{
    PDFPageText page;
    for (int number = 0; number < pages; ++number) {
        // Text can be placed on the first page without this call, so five pages take four calls.
        if (number > 0) page.newPage();
        for (int line = 0; line < 40; ++line)
            page.text("Cabinet line " + std::to_string(line) + " of page " + std::to_string(number + 1), 56,
                      736 - 16 * line, 11);
    }
    return page.pdf();
}

void summaryWithPageCount(benchmark::State& state)
{
    std::vector<QuotePackageDeposit> deposits;
    const QuotePackagePlan plan = largePlan(deposits);
    const std::optional<std::string> link = "https://squareup.com/pay/package-link";
    for (auto _ : state) {
        // The count comes first because the quotes' start pages, printed in the summary, depend on
        // how long the summary itself is.
        const int pages = QuotePackage::summaryPageCount(plan, deposits, link);
        std::vector<std::pair<std::string, int>> quotePages;
        for (const QuotePackageQuote& quote : plan.quotes) quotePages.emplace_back(quote.estimateID, 5);
        benchmark::DoNotOptimize(QuotePackage::summaryPDF("North Shop", "A/B Kitchens", "March 4, 2025", plan, deposits,
                                                          QuotePackage::startPages(pages, quotePages), link));
    }
}
BENCHMARK(summaryWithPageCount)->Unit(benchmark::kMillisecond);

void joinedWithTwentyQuotes(benchmark::State& state)
{
    std::vector<QuotePackageDeposit> deposits;
    const QuotePackagePlan plan = largePlan(deposits);
    const std::string summary = QuotePackage::summaryPDF("North Shop", "A/B Kitchens", "March 4, 2025", plan, deposits,
                                                         {}, std::nullopt);
    const std::string quote = quotePDF(5);
    // The views borrow the strings' bytes, so summary and quote must stay alive and unchanged
    // through the loop. All 20 quote entries view one buffer.
    std::vector<std::string_view> files{summary};
    for (int each = 0; each < 20; ++each) files.emplace_back(quote);
    for (auto _ : state) {
        // Counting pages is timed along with the join, once per quote.
        for (int each = 0; each < 20; ++each) benchmark::DoNotOptimize(PDFJoin::pageCount(quote));
        benchmark::DoNotOptimize(PDFJoin::joined(files));
    }
}
BENCHMARK(joinedWithTwentyQuotes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
