// Totals and validation of a 500-line quote, and its copy text written and read back.
#include "core/quote/QuoteDraft.h"
#include "core/quote/QuoteTextImport.h"

#include <benchmark/benchmark.h>

namespace {

tarnel::QuoteDraft largeQuote()
{
    using tarnel::Decimal;
    std::vector<tarnel::QuoteDraftLine> lines;
    for (int index = 0; index < 500; ++index) {
        const std::string number = std::to_string(index + 1);
        lines.push_back(tarnel::QuoteDraftLine{number, "46000" + number, "Base cabinet " + number + " in",
                                               "B" + number + "_WS", index % 3 == 0 ? "Shaker door\nSoft-close" : "",
                                               index % 2 == 0 ? "ea" : "", Decimal(index % 4 + 1),
                                               *Decimal::parse("189.495") + Decimal(index)});
    }
    tarnel::QuoteDraft draft(std::move(lines),
                             tarnel::BooksQuoteCustomer{"1001", "Sample Customer", "", "active", "USD", std::nullopt,
                                                        std::nullopt, std::nullopt, std::nullopt},
                             tarnel::BooksTax{"3001", "Sales Tax", *Decimal::parse("6.25"), "", "active", std::nullopt,
                                              std::nullopt},
                             std::nullopt, 75);
    // A percentage discount gives the total a reduction to work out besides the 6.25 tax.
    draft.discount = tarnel::QuoteDiscount{tarnel::QuoteDiscount::Kind::percentage, 10};
    return draft;
}

void quoteTotalsAndValidation(benchmark::State& state)
{
    // Made once before the loop, so building 500 lines is not part of the figure.
    const tarnel::QuoteDraft draft = largeQuote();
    for (auto _ : state) {
        benchmark::DoNotOptimize(draft.total());
        benchmark::DoNotOptimize(draft.validationErrors());
    }
}
BENCHMARK(quoteTotalsAndValidation)->Unit(benchmark::kMicrosecond);

void quoteCopyTextWrittenAndReadBack(benchmark::State& state)
{
    const tarnel::QuoteDraft draft = largeQuote();
    for (auto _ : state) {
        const std::string text = draft.plainText(std::nullopt, 2);
        // Reads the text written in the same pass, so the figure is the sum of both directions.
        benchmark::DoNotOptimize(tarnel::QuoteTextImport::read(text));
    }
}
BENCHMARK(quoteCopyTextWrittenAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
