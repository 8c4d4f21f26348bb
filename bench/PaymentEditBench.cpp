// The payment editor: a payment of 200 invoice applications opened over 5,000 invoices to the rows
// and choices its sheet reads (the choices' list makes only the rows in sight), and one key typed
// into an amount field with what the sheet reads again. Goals: 5 ms and 1 ms.
#include "QtBenchProcess.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/PaymentEditSources.h"
#include "core/common/Clock.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/PaymentInvoiceChoice.h"

#include <QApplication>
#include <QCoroTask>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tarnel;

// Both counts are even so that the halves the check at the end works with come out whole. At least
// 151 applications are needed, because the typing benchmark reads applications[150].
constexpr int applied = 200;
constexpr int invoiceCount = 5000;
// The rows the sheet's list of invoices to add shows at most.
constexpr int choicesInSight = 8;

PaymentEditView paymentOf200()
{
    PaymentEditView view;
    view.id = "9000";
    view.number = "PAY-9000";
    view.date = "2026-10-01";
    view.customerID = "5";
    view.customerName = "Harbor Homes";
    view.currency = "USD";
    view.editable = true;
    view.mode = "Check";
    // 200 applications of 50 each come to 10,000, so the payment is wholly applied and
    // unusedAmount is zero. The 200 is written out here, so a change of `applied` must change it
    // too.
    view.amount = Decimal(200 * 50);
    view.unusedAmount = Decimal();
    // The ids run from 100000 to 100199 and match the first 200 made by openInvoices, so each
    // application names an invoice that the sources hold.
    for (int index = 0; index < applied; ++index)
        view.applications.push_back(
            PaymentApplication{std::to_string(100000 + index), "INV-" + std::to_string(index), Decimal(50)});
    return view;
}

// 5,000 open invoices, half of them the payment's customer's.
std::vector<DocumentRecord> openInvoices()
{
    std::vector<DocumentRecord> invoices;
    for (int index = 0; index < invoiceCount; ++index) {
        DocumentRecord invoice;
        invoice.id = std::to_string(100000 + index);
        invoice.kind = DocumentKind::invoices;
        invoice.number = "INV-" + std::to_string(index);
        // Even indexes give customer 5, the payment's own, so 2,500 of the 5,000 invoices are that
        // customer's.
        invoice.customerID = index % 2 == 0 ? "5" : "6";
        invoice.currency = "USD";
        invoice.status = "sent";
        // Months run from 10 to 12 and days from 10 to 27, so every date is real and needs no zero
        // padding: index 17 gives 2026-12-27.
        invoice.date = "2026-" + std::to_string(10 + index % 3) + "-" + std::to_string(10 + index % 18);
        invoice.total = Decimal(400);
        invoice.balance = Decimal(150);
        invoices.push_back(std::move(invoice));
    }
    return invoices;
}

// Stands in for the application's data with no demo and nothing to load. The invoices are made
// once with the object, while the choices are worked out again at each call, so that work falls
// inside the timed loops.
struct InvoicesOf5000 final : PaymentEditSources {
    std::vector<DocumentRecord> invoices = openInvoices();

    bool isDemo() const override { return false; }
    std::optional<PaymentEditView> demoPayment(const std::string&) const override { return std::nullopt; }
    std::optional<Decimal> demoUnused(const PaymentEditView&, const PaymentEditInput&) const override
    {
        return std::nullopt;
    }
    std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const override
    {
        return PaymentInvoiceChoice::choices(view, invoices, {});
    }
    InvoicesState invoicesState() const override { return {}; }
    void loadInvoices() override {}
};

// Awaits nothing and ignores the id it is given, so a load costs the making of the 200-application
// view and no network time.
QCoro::Task<PaymentEditView> readPayment(std::string)
{
    co_return paymentOf200();
}

// A service that never blocks, and that answers a save with the same payment a load gives.
PaymentEditModel::Service answeringService()
{
    PaymentEditModel::Service service;
    service.blocker = [] { return std::optional<std::string>(); };
    service.load = readPayment;
    service.save = [](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput) {
        return readPayment({});
    };
    return service;
}

// `sources` must stay above `model`: members are made in order and destroyed in reverse, so the
// sources exist before the model is given them and outlast it.
struct Editor {
    InvoicesOf5000 sources;
    PaymentEditModel model{answeringService(), sources, Clock::system()};
    // Only what identifies the payment is filled in; its applications and amounts come through the
    // service's load.
    DocumentRecord payment = [] {
        DocumentRecord made;
        made.id = "9000";
        made.kind = DocumentKind::paymentsReceived;
        made.number = "PAY-9000";
        return made;
    }();

    // Returns only once the loaded payment has reached the model. The wait sleeps until an event
    // comes instead of spinning, and is skipped when the payment is already there.
    void open()
    {
        model.open(payment);
        while (!model.hasOriginal()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// What the sheet reads when the model says it changed.
void readAsTheSheetDoes(PaymentEditModel& model)
{
    auto rows = model.applicationRows();
    const PaymentChoiceRows& choices = *model.choiceRows();
    const int count = choices.count();
    // Reads at most eight rows, or fewer when the list is shorter, so the cost of making rows does
    // not grow with the 2,400 choices.
    for (int index = 0; index < std::min(count, choicesInSight); ++index) {
        PaymentChoiceRow shown = choices.row(index);
        benchmark::DoNotOptimize(shown);
    }
    bool saves = model.canSave();
    auto problem = model.firstProblem();
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(saves);
    benchmark::DoNotOptimize(problem);
}

void PaymentOf200OpenedOver5000Invoices(benchmark::State& state)
{
    auto& editor = tarnel::bench::kept<Editor>();
    for (auto _ : state) {
        editor.open();
        readAsTheSheetDoes(editor.model);
        state.PauseTiming();
        // Closing is left out of the time, and makes the next pass open from a closed editor.
        editor.model.close();
        state.ResumeTiming();
    }
    // Opens once more to check what was measured. Applications 0 to 199 hold 100 even indexes,
    // which are customer 5's, so 2,500 less 100 leaves 2,400 choices.
    editor.open();
    if (editor.model.applicationRows().size() != applied || editor.model.choiceRows()->count() != invoiceCount / 2 - applied / 2)
        state.SkipWithError("the editor did not show 200 applications and the customer's other invoices");
    editor.model.close();
}
BENCHMARK(PaymentOf200OpenedOver5000Invoices)->Unit(benchmark::kMillisecond);

void KeyTypedInAnAmountOf200(benchmark::State& state)
{
    auto& editor = tarnel::bench::kept<Editor>();
    editor.open();
    // Index 150 is invoice 100150, an even one and so the customer's own. The id is copied before
    // any typing, so the loop does not depend on the original staying in place.
    const QString invoice = QString::fromStdString(editor.model.original()->applications[150].invoiceID);
    bool typing = true;
    for (auto _ : state) {
        // The two texts take turns, so no pass types what the field already holds. Both mean 45.5
        // and differ from the loaded 50, so there is a change to save whichever came last.
        editor.model.setApplied(invoice, typing ? QStringLiteral("45.5") : QStringLiteral("45.50"));
        readAsTheSheetDoes(editor.model);
        typing = !typing;
    }
    if (!editor.model.canSave()) state.SkipWithError("the typed amount made no change to save");
    editor.model.close();
}
BENCHMARK(KeyTypedInAnAmountOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
