// A 40-line Books quote loaded from its record into the composer on demo data, where the whole
// load (the estimate read, the replaced quote and its undo step, the directory customer, the
// switch to the composer) is work of the GUI thread.
#include "WarmCatalogHome.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

tarnel::DocumentRecord fortyLineQuote()
{
    tarnel::DocumentRecord record;
    record.id = "503";
    record.kind = tarnel::DocumentKind::quotes;
    record.number = "QT-040";
    record.customer = "Cedar & Stone Builders · Demo";
    record.currency = "USD";
    record.project = "Kitchen and two baths";
    tarnel::Decimal total;
    for (int index = 0; index < 40; ++index) {
        tarnel::DocumentLine line;
        line.id = std::to_string(700 + index);
        line.sku = "B" + std::to_string(9 + index) + "_WS";
        line.name = std::to_string(9 + index) + "\u2033 White Shaker Base Cabinet";
        line.description = "Ready to assemble";
        line.unit = "pcs";
        line.quantity = tarnel::Decimal(index % 4 + 1);
        line.rate = tarnel::Decimal(150 + index);
        line.total = *line.quantity * *line.rate;
        total += *line.total;
        record.lines.push_back(std::move(line));
    }
    record.total = total;
    return record;
}

void quoteLoadIntoComposer(benchmark::State& state)
{
    tarnel::bench::WarmHome home;
    auto model = home.start();
    model->useDemo();
    const tarnel::DocumentRecord record = fortyLineQuote();
    for (auto _ : state) {
        model->switchMode(tarnel::SearchMode::quotes);
        model->quote().hide();
        model->loadIntoQuote(record);
        // The step the load recorded is settled on the next turn.
        QCoreApplication::sendPostedEvents();
        if (!model->quote().isPresented() || model->quote().lines().size() != 40)
            state.SkipWithError("the quote did not load into the composer");
    }
}
BENCHMARK(quoteLoadIntoComposer)->Unit(benchmark::kMillisecond);

}  // namespace
