// In-person checkout: a list page of 100 checkouts read and merged into a model that holds 5,000,
// and the values a quote's checkout section reads on a redraw.
#include "QtBenchProcess.h"
#include "SignedInService.h"
#include "app/models/Blocking.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/sellers/SellersSession.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/documents/DocumentRecord.h"

#include <QApplication>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace tarnel;

// The id gives the checkout its own id, number and invoice, so 42 makes c42, QT-42 and TN-42,
// while the quote number makes E42. The amounts and the state are the same for all checkouts.
std::string checkoutText(int id, int quote, const std::string& updatedAt)
{
    const std::string number = std::to_string(id);
    return R"({"id":"c)" + number + R"(","quoteId":"E)" + std::to_string(quote) + R"(","number":"QT-)" + number +
           R"(","customerName":"Ada","charge":"120.00","total":"120.00","state":"awaiting_payment",)"
           R"("registerInvoice":"TN-)" +
           number + R"(","steps":{"paid":false},"createdAt":"2025-03-10T15:00:00Z","updatedAt":")" + updatedAt +
           R"(","canCheck":true,"canCancel":true})";
}

// The JSON text of a page of checkouts `first` … `first + count - 1`.
std::string pageText(int first, int count, const std::string& updatedAt)
{
    // Each checkout gets its own number as its quote's, so checkout c42 belongs to quote E42.
    // Section depends on this pairing.
    std::string text = R"({"live":true,"checkouts":[)";
    for (int index = 0; index < count; ++index) {
        if (index > 0) text += ",";
        text += checkoutText(first + index, first + index, updatedAt);
    }
    return text + "]}";
}

// A signed-in session in miniature: the service answers list reads from `page`, read on the pool.
struct Checkouts {
    // Declared first because the sellers and the model take their paths from it, and so that it is
    // removed only after both are gone.
    QTemporaryDir folder;
    // Must stay above the model: the model's initializer calls service(), which copies this
    // pointer.
    std::shared_ptr<std::string> page = std::make_shared<std::string>();
    // The store of the quotes' sellers over the demo's session: the list reads ask no rule.
    QuoteSellers sellers{SellersSession::demo(), folder.path().toStdString()};
    CheckoutModel model{service(), CheckoutModel::defaultDemoFile(folder.path().toStdString()),
                        CheckoutModel::Timing::on(Clock::system()), sellers};

    CheckoutService service()
    {
        CheckoutService made;
        bench::answerAsSignedIn(made);
        // The capture copies the pointer, not the text, so a page written later through `page` is
        // what the next read returns. The text is read on a pool thread and has no lock, so change
        // it only when no read is running.
        made.checkouts = [text = page](const ServerAccess&, std::optional<std::string>, std::optional<long long>) {
            return startOnThreadPool([text] {
                // Text that does not parse becomes an empty object, and at() then throws for the
                // missing list, so a malformed page is not taken for an empty one.
                const Json answer = parseJson(*text).value_or(Json::object());
                RegisterCheckoutList read;
                read.live = true;
                for (const Json& entry : answer.at("checkouts")) read.checkouts.push_back(RegisterCheckout::fromJson(entry));
                return read;
            });
        };
        return made;
    }

    // Starts a read and returns when the model has finished loading, after which the page text may
    // be replaced. Turning the event loop lets the pool's answer reach the model on this thread.
    void readList()
    {
        model.loadList();
        while (model.loadingList()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void PageOf100MergedIntoAModelHolding5000(benchmark::State& state)
{
    auto& checkouts = tarnel::bench::kept<Checkouts>();
    *checkouts.page = pageText(0, 5000, "2025-03-10T15:00:00Z");
    // Fills the model with checkouts 0 to 4999 before the loop, so this large read is not timed.
    checkouts.readList();
    int round = 0;
    for (auto _ : state) {
        // Each round a newer copy of 100 held checkouts, so every one replaces its held copy.
        state.PauseTiming();
        // Round 1 sends checkouts 100 to 199, round 49 sends 4900 to 4999 and round 50 wraps to 0
        // to 99, so a page never reaches past the 5,000 held. The hour stays within 10 to 19 and
        // the second within 10 to 59, two digits without padding.
        ++round;
        *checkouts.page = pageText((round * 100) % 5000, 100, "2025-03-11T" + std::to_string(10 + round % 10) +
                                                                 ":00:" + std::to_string(10 + round % 50) + "Z");
        state.ResumeTiming();
        // The time covers the whole path: parsing the page and reading its entries on the pool,
        // the return to this thread and the merge.
        checkouts.readList();
    }
}
BENCHMARK(PageOf100MergedIntoAModelHolding5000)->Unit(benchmark::kMillisecond);

// The checkouts come first because the documents use their folder. The view comes last, so it is
// destroyed before the two models it points to.
struct Section {
    Checkouts checkouts;
    DocumentModel documents{DocumentKind::quotes, checkouts.folder.path().toStdString(), Clock::system()};
    CheckoutSectionView view;

    Section()
    {
        *checkouts.page = pageText(0, 5000, "2025-03-10T15:00:00Z");
        checkouts.readList();
        DocumentRecord quote;
        // Matches the quote id of checkout c42, one of the 5,000 held, so the section has a
        // checkout awaiting payment to describe. The total of 120 is that checkout's total as
        // well.
        quote.id = "E42";
        quote.kind = DocumentKind::quotes;
        quote.number = "QT-42";
        quote.status = "sent";
        quote.currency = "USD";
        quote.total = Decimal(120);
        documents.select(quote);
        view.setCheckouts(&checkouts.model);
        view.setDocuments(&documents);
    }
};

void SectionValuesOfAQuote(benchmark::State& state)
{
    auto& section = tarnel::bench::kept<Section>();
    CheckoutSectionView& view = section.view;
    // One round reads all fourteen values once. Nothing in the models is changed between rounds,
    // so the figure is the cost of the reads alone.
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.situation());
        benchmark::DoNotOptimize(view.situationText());
        benchmark::DoNotOptimize(view.showsAllCheckouts());
        benchmark::DoNotOptimize(view.notice());
        benchmark::DoNotOptimize(view.chargeText());
        benchmark::DoNotOptimize(view.badgeTitle());
        benchmark::DoNotOptimize(view.badgeTone());
        benchmark::DoNotOptimize(view.trustWarning());
        benchmark::DoNotOptimize(view.showsSteps());
        benchmark::DoNotOptimize(view.steps());
        benchmark::DoNotOptimize(view.progressTitles());
        benchmark::DoNotOptimize(view.progressDone());
        benchmark::DoNotOptimize(view.checkTitle());
        benchmark::DoNotOptimize(view.showsCancel());
    }
}
BENCHMARK(SectionValuesOfAQuote)->Unit(benchmark::kMicrosecond);

}  // namespace
