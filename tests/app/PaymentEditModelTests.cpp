// The payment editor's model against a service the tests answer: opening with an invoice to add,
// the amount confirmation before the one save, late answers, outcomes that need a reopen, and the
// demo save.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "core/common/Clock.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"
#include "core/storage/DocumentStore.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/DemoFigures.h"
#include "support/ZohoRelayAnswer.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Payment 81 of 100 USD with one application, to invoice 11. Only that application follows the
// argument; the unused amount is 50 whatever is passed. The text has to parse as a decimal,
// because the parsed optional is dereferenced unchecked.
PaymentEditView paymentEditView(const char* applied = "50.00")
{
    PaymentEditView view;
    view.id = "81";
    view.number = "PAY-1";
    view.date = "2026-10-01";
    view.customerID = "5";
    view.customerName = "Harbor Homes";
    view.currency = "USD";
    view.editable = true;
    view.mode = "Cash";
    view.amount = Decimal(100);
    view.unusedAmount = Decimal(50);
    view.applications = {PaymentApplication{"11", "INV-1", *Decimal::parse(applied)}};
    return view;
}

// The number depends on the kind alone: an invoice is INV-9 whatever id it is given. That is why
// the refusal of invoice 13 further down names INV-9.
DocumentRecord paymentEditDocument(DocumentKind kind = DocumentKind::paymentsReceived, std::string id = "81")
{
    DocumentRecord document;
    document.id = std::move(id);
    document.kind = kind;
    document.number = kind == DocumentKind::invoices ? "INV-9" : "PAY-1";
    document.balance = Decimal(25);
    return document;
}

// A service whose answers the test gives, each request waiting on its own promise; and the
// application's sources as plain values.
struct PaymentEditFakes final : PaymentEditSources {
    using Held = std::shared_ptr<QPromise<PaymentEditView>>;

    // Reads in the order they were asked for, kept after they are answered. Tests pick one by
    // index to answer an outdated read while a newer one still waits.
    std::vector<Held> loads;
    std::vector<Held> saves;
    std::vector<PaymentEditInput> sent;
    // What the service's blocker returns. It is read at each call, so a test can set it while a
    // read is on its way.
    std::optional<std::string> refusal;
    // The invoices on offer, before those the payment already applies to are left out.
    std::vector<PaymentInvoiceChoice> open{PaymentInvoiceChoice{"12", "INV-9", "2026-10-02", Decimal(25)}};
    InvoicesState state;
    bool demo = false;
    int invoiceLoads = 0;

    // Takes the shared pointer by value, so the coroutine's frame keeps the promise alive while it
    // waits. After the wait, result() either returns the view or throws the exception given to
    // fail(), and so a failure reaches the model as one from a real service would.
    static QCoro::Task<PaymentEditView> waitFor(Held promise)
    {
        auto future = promise->future();
        co_await future;
        co_return future.result();
    }
    // Starts the promise at once, so its future counts as running until a test finishes it. The
    // new promise goes to the end of the list, which makes back() the latest request.
    static Held started(std::vector<Held>& into)
    {
        into.push_back(std::make_shared<QPromise<PaymentEditView>>());
        into.back()->start();
        return into.back();
    }
    // The tests check the model right after this returns, so the posted events that resume the
    // waiting coroutine are delivered here. Without that the model would still look as if it were
    // loading or saving.
    static void answer(const Held& promise, PaymentEditView view)
    {
        promise->addResult(std::move(view));
        promise->finish();
        deliverPosted();
    }
    // The exception is stored before finish(), since a finished promise takes no further outcome.
    // Events are delivered here for the same reason as in answer().
    static void fail(const Held& promise, std::exception_ptr error)
    {
        promise->setException(error);
        promise->finish();
        deliverPosted();
    }

    // The functions hold this object's address, so the fakes have to be declared before the model
    // that uses them and must not move. Each call makes a new promise, and no request is answered
    // until a test does so.
    PaymentEditModel::Service service()
    {
        PaymentEditModel::Service service;
        service.blocker = [this] { return refusal; };
        service.load = [this](std::string) { return waitFor(started(loads)); };
        // The input is recorded before the answer is awaited, so the size of sent counts requests
        // made, answered or not. The other arguments are ignored.
        service.save = [this](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput input) {
            sent.push_back(std::move(input));
            return waitFor(started(saves));
        };
        return service;
    }
    // Hands out the fakes themselves, not a snapshot, so a later change to demo, state or open is
    // seen by the model the next time it asks.
    PaymentEditModel::Sources& sources() { return *this; }
    bool isDemo() const override { return demo; }
    // Payment 81 is the one demo payment here; another id gives nothing, which the demo test uses
    // with 82 to get its refusal.
    std::optional<PaymentEditView> demoPayment(const std::string& id) const override
    {
        return id == "81" ? std::optional(paymentEditView()) : std::nullopt;
    }
    // A payment of the demo's own: its amounts tell what it keeps unused.
    std::optional<Decimal> demoUnused(const PaymentEditView&, const PaymentEditInput&) const override
    {
        return std::nullopt;
    }
    // Leaves out each invoice the view already has an application for, even one of amount 0, and
    // keeps the order of open. With the standard view, which applies to 11, invoice 12 stays on
    // offer.
    std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const override
    {
        std::vector<PaymentInvoiceChoice> found;
        for (const auto& choice : open)
            if (std::ranges::none_of(view.applications, [&](const PaymentApplication& application) {
                    return application.invoiceID == choice.invoiceID;
                }))
                found.push_back(choice);
        return found;
    }
    InvoicesState invoicesState() const override { return state; }
    // Counts the requests and loads nothing; a test that wants another invoices state sets it by
    // hand.
    void loadInvoices() override { ++invoiceLoads; }
};

// What the editor reported to the Documents pane.
struct PaymentEditReports {
    std::vector<PaymentEditView> saved;
    // For each report, the change per invoice id and the date that came with it. A change is new
    // minus old: 50 lowered to 40 is -10.
    std::vector<std::pair<std::map<std::string, Decimal>, Date>> applied;
    std::vector<std::pair<std::string, std::vector<std::string>>> uncertain;

    // The lambdas keep this object's address and the connections name no receiver, so the object
    // has to stay in place for as long as the model can emit.
    explicit PaymentEditReports(PaymentEditModel& model)
    {
        QObject::connect(&model, &PaymentEditModel::saved, [this](const PaymentEditView& view) { saved.push_back(view); });
        QObject::connect(&model, &PaymentEditModel::applied,
                         [this](const std::map<std::string, Decimal>& changes, Date since) {
                             applied.emplace_back(changes, since);
                         });
        QObject::connect(&model, &PaymentEditModel::uncertain,
                         [this](const std::string& id, const std::vector<std::string>& ids) {
                             uncertain.emplace_back(id, ids);
                         });
    }
};

// An editor on the fakes, with what it reports.
struct PaymentEditBench {
    // The order of these members matters. The model is built from the fakes and the clock, and the
    // reports from the model, so each must come after what it refers to. The tests also unpack a
    // bench by position, in this order.
    PaymentEditFakes fakes;
    ManualClock clock;
    PaymentEditModel model{fakes.service(), fakes.sources(), clock};
    PaymentEditReports reports{model};

    // Opens the payment and answers its read with `view`.
    void shown(const PaymentEditView& view = paymentEditView())
    {
        // Opening has already asked for the payment when it returns, which is why back() on the
        // next line is this read and not an earlier one.
        model.open(paymentEditDocument());
        PaymentEditFakes::answer(fakes.loads.back(), view);
    }
};

}  // namespace
#endif

// Stands outside the moc guard, because moc has to read the class to make its slots callable. Qt
// Test runs each private slot as one test, so the slots build their own fakes and share nothing
// through members.
class PaymentEditModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingReadsThePaymentAndLateOrStoppedReadsLeaveNoLoad();
    void anInvoiceToAddIsAddedSuggestedOrRefused();
    void theChoiceRowsFollowTheChoicesAndAKeyKeepsThem();
    void changedAmountsAreConfirmedBeforeTheOneSave();
    void aSaveAnsweredAfterCloseStillMovesTheInvoices();
    void aConflictOrAnUnknownOutcomeNeedsAReopen();
    void aDemoSaveStaysHereAndReportsItsAmounts();
    void theApplicationSavesADemoPaymentIntoBothLists();
    void everyDemoFigureAddsUpBeforeAndAfterAPaymentEdit();
    void aSaveTheServerLostIsReadAgainAtZeroFiveTwentyAndSixty();
};

// Reads are numbered by when they were asked for: 0 is the open that gets closed, 1 the next open,
// 2 and 3 the two reopens, 4 the final open. An added open or reopen shifts the indexes below.
void PaymentEditModelTests::openingReadsThePaymentAndLateOrStoppedReadsLeaveNoLoad()
{
    PaymentEditFakes fakes;
    ManualClock clock;
    // No service at all, as opposed to a service that refuses: the model then gives its own
    // blocker text.
    PaymentEditModel unserved(std::nullopt, fakes.sources(), clock);
    unserved.open(paymentEditDocument());
    QCOMPARE(unserved.blocker(), QString("Editing payments isn't available right now."));

    PaymentEditModel model(fakes.service(), fakes.sources(), clock);
    // The editor takes payments; an invoice is turned away and leaves it closed.
    model.open(paymentEditDocument(DocumentKind::invoices));
    QVERIFY(!model.isOpen());

    model.open(paymentEditDocument());
    QVERIFY(model.isLoading());
    // The count runs over both models, because they share these fakes.
    QCOMPARE(fakes.invoiceLoads, 2);
    model.close();
    // The answer comes after close, so it must not fill an editor that no longer shows the
    // payment.
    PaymentEditFakes::answer(fakes.loads.at(0), paymentEditView());
    QVERIFY(!model.original());

    model.open(paymentEditDocument());
    model.reopen();
    // Reopen has replaced read 1 with read 2. The late answer to 1 must neither become the
    // original nor end the load, since 2 is still on its way.
    PaymentEditFakes::answer(fakes.loads.at(1), paymentEditView());
    QVERIFY(!model.original());
    QVERIFY(model.isLoading());
    // A read the session stopped ends the load quietly, so Reopen is offered again.
    PaymentEditFakes::fail(fakes.loads.at(2), std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    QVERIFY(!model.isLoading());
    QVERIFY(model.message().isEmpty());

    model.reopen();
    // The refusal appears while read 3 is waiting. When that read then fails, the blocker explains
    // why, and the failure's own text is not shown beside it.
    fakes.refusal = "Sign in to the Planwright first.";
    PaymentEditFakes::fail(fakes.loads.at(3), std::make_exception_ptr(TarnelError("The Planwright is busy.")));
    QCOMPARE(model.blocker(), QString("Sign in to the Planwright first."));
    QVERIFY(model.message().isEmpty());
    fakes.refusal.reset();

    model.open(paymentEditDocument());
    PaymentEditFakes::answer(fakes.loads.at(4), paymentEditView());
    QVERIFY(model.editable());
    QVERIFY(!model.hasChanges());
    QVERIFY(!model.canSave());
    // Invoice 11 is already applied, so 12 is the one choice left.
    QCOMPARE(model.choices().size(), std::size_t{1});
    QVERIFY(model.choicesNote() == std::nullopt);
    // The flags are set by position. The first alone gives the loading note, none of them the note
    // that invoices were never read, and the second and third together the note about a repeated
    // read. The note is worked out when asked for, so changing the fakes is enough.
    fakes.state = {true, false, false};
    QCOMPARE(model.choicesNote(), std::optional<std::string>("Loading invoices…"));
    fakes.state = {false, false, false};
    QCOMPARE(model.choicesNote(), std::optional<std::string>("Tarnel hasn't read invoices yet, so none can be added."));
    fakes.state = {false, true, true};
    QCOMPARE(model.choicesNote(),
             std::optional<std::string>("Invoices a payment save changed are read again before they can be added."));
}

// The second argument of open is the invoice to add. It can be judged only when the payment's read
// has answered, so each case looks at the form after the answer.
void PaymentEditModelTests::anInvoiceToAddIsAddedSuggestedOrRefused()
{
    PaymentEditFakes fakes;
    ManualClock clock;
    PaymentEditModel model(fakes.service(), fakes.sources(), clock);

    model.open(paymentEditDocument(), paymentEditDocument(DocumentKind::invoices, "12"));
    PaymentEditFakes::answer(fakes.loads.back(), paymentEditView());
    QCOMPARE(model.form().added.size(), std::size_t{1});
    // 100 less the 50 applied is 50, but the invoice owes only 25.
    QCOMPARE(model.form().applied.at("12"), std::string("25.00"));
    QVERIFY(model.message().isEmpty());

    // Applied 0 already: the amount is suggested on the existing application.
    model.open(paymentEditDocument(), paymentEditDocument(DocumentKind::invoices, "12"));
    PaymentEditView zero = paymentEditView();
    // The application of 0 takes invoice 12 out of the choices, so the model has to find it among
    // the payment's own applications. The amount is again 25, and added stays empty because no new
    // row is needed.
    zero.applications.push_back({"12", "INV-9", Decimal()});
    PaymentEditFakes::answer(fakes.loads.back(), zero);
    QVERIFY(model.form().added.empty());
    QCOMPARE(model.form().applied.at("12"), std::string("25.00"));

    // Applied above 0 already: nothing, and no message.
    model.open(paymentEditDocument(), paymentEditDocument(DocumentKind::invoices, "11"));
    PaymentEditFakes::answer(fakes.loads.back(), paymentEditView());
    QVERIFY(model.form().added.empty());
    QVERIFY(model.message().isEmpty());

    // Invoice 13 is not among the open ones the fakes offer, so it is refused with a message and
    // the form stays as it was read.
    model.open(paymentEditDocument(), paymentEditDocument(DocumentKind::invoices, "13"));
    PaymentEditFakes::answer(fakes.loads.back(), paymentEditView());
    QCOMPARE(model.message(), QString("INV-9 can't take this payment: it isn't an open invoice of this payment's "
                                      "customer in its currency. Nothing was added."));
    QVERIFY(model.form().added.empty());
}

// The sheet's list of invoices to add draws each row from the choices when asked, in their order;
// adding, removing and closing reset it, a key typed in an amount does not.
void PaymentEditModelTests::theChoiceRowsFollowTheChoicesAndAKeyKeepsThem()
{
    PaymentEditBench bench;
    // The names bind to the bench's members by position and by reference, so these are the bench's
    // own objects and not copies.
    auto& [fakes, clock, model, reports] = bench;
    // Three rows that differ in what they lack: 12 has everything, 13 has neither number nor
    // balance, 14 has no date.
    fakes.open = {PaymentInvoiceChoice{"12", "INV-9", "2026-10-02", Decimal(25)},
                  PaymentInvoiceChoice{"13", "", "2026-10-01", std::nullopt},
                  PaymentInvoiceChoice{"14", "INV-7", "", Decimal(10)}};
    // Taken once and kept to the end: the same rows object must follow the choices from before the
    // open until after the close.
    const PaymentChoiceRows& rows = *model.choiceRows();
    QCOMPARE(rows.count(), 0);
    bench.shown();
    QCOMPARE(rows.count(), 3);
    QCOMPARE(rows.rowCount(), 3);
    struct Shown {
        const char* invoiceID;
        const char* label;
        const char* details;
    };
    // Compares each row twice, through row() and through data() with RowRole, so that the two ways
    // of reading cannot drift apart. The counts are compared first, which keeps the index into
    // expected within range.
    const auto matches = [&rows](const std::vector<Shown>& expected) {
        if (rows.count() != static_cast<int>(expected.size())) return false;
        for (int index = 0; index < rows.count(); ++index) {
            const PaymentChoiceRow row = rows.row(index);
            const Shown& want = expected[static_cast<std::size_t>(index)];
            if (row.invoiceID != QLatin1String(want.invoiceID) || row.label != QString::fromUtf8(want.label) ||
                row.details != QString::fromUtf8(want.details))
                return false;
            const auto read = rows.data(rows.index(index), PaymentChoiceRows::RowRole).value<PaymentChoiceRow>();
            if (read.invoiceID != row.invoiceID || read.details != row.details) return false;
        }
        return true;
    };
    // The details join the date and the amount owed, and leave out the part that is absent
    // together with its separator. Without a number the label falls back to the invoice's id.
    QVERIFY(matches({{"12", "INV-9", "2026-10-02 · owes $25.00"},
                     {"13", "Invoice ID 13", "2026-10-01"},
                     {"14", "INV-7", "owes $10.00"}}));
    // With three rows, index 3 is one past the end and must give an empty variant.
    QVERIFY(!rows.data(rows.index(3), PaymentChoiceRows::RowRole).isValid());

    // Set up after the open, so the resets that filled the list are not counted.
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    model.setApplied("11", "40");
    model.setField("notes", "At the counter");
    QCOMPARE(resets.count(), 0);

    // The argument is the row's position in the current list, not an invoice id: row 1 is invoice
    // 13. Once it is added, row 1 is invoice 14.
    model.addChoice(1);
    QCOMPARE(model.form().added.size(), std::size_t{1});
    QCOMPARE(model.form().added.front().invoiceID, std::string("13"));
    QVERIFY(resets.count() > 0);
    QVERIFY(matches({{"12", "INV-9", "2026-10-02 · owes $25.00"}, {"14", "INV-7", "owes $10.00"}}));
    // Two rows are left, so position 5 is out of range and must be ignored.
    model.addChoice(5);
    QCOMPARE(model.form().added.size(), std::size_t{1});

    // The removed invoice returns to its old place between 12 and 14, not to the end, because the
    // rows follow the order of the sources.
    model.removeInvoice("13");
    QVERIFY(matches({{"12", "INV-9", "2026-10-02 · owes $25.00"},
                     {"13", "Invoice ID 13", "2026-10-01"},
                     {"14", "INV-7", "owes $10.00"}}));
    const auto before = resets.count();
    model.close();
    QVERIFY(resets.count() > before);
    QCOMPARE(rows.count(), 0);
}

// Follows one editor through two saves. Nothing is closed in between, so the second save starts
// from what the first one was answered with.
void PaymentEditModelTests::changedAmountsAreConfirmedBeforeTheOneSave()
{
    PaymentEditBench bench;
    auto& [fakes, clock, model, reports] = bench;
    bench.shown();

    // Only the notes: no confirmation.
    model.setField("notes", "At the counter");
    QVERIFY(model.canSave());
    model.save();
    QVERIFY(!model.hasConfirmation());
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    // No applied amount changed, so the request carries no confirmed total.
    QVERIFY(!fakes.sent.back().confirmedApplied);
    PaymentEditView noted = paymentEditView();
    noted.notes = "At the counter";
    PaymentEditFakes::answer(fakes.saves.back(), noted);
    QCOMPARE(model.result(), QString("Saved in Zoho Books. Amount $100.00 · applied $50.00 · unused $50.00."));

    model.setApplied("11", "40");
    QVERIFY(model.result().isEmpty());
    // Adding may suggest an amount, and the next line replaces it with 10. The total is then 40 +
    // 10 = 50, the same as before, yet both invoices changed. The confirmation therefore goes by
    // each invoice, not by the total.
    model.addInvoice(model.choices().front());
    model.setApplied("12", "10");
    model.save();
    QVERIFY(model.hasConfirmation());
    QCOMPARE(model.confirmation()->changes.size(), std::size_t{2});
    // The changed application comes first and the added invoice second, marked as added.
    QCOMPARE(model.confirmation()->changes[1].label, std::string("INV-9 (added)"));
    // An edit drops the confirmation; confirming then sends nothing.
    model.setField("reference", "R-1");
    QVERIFY(!model.hasConfirmation());
    model.confirmSave();
    // Still the one request from the notes save: neither save() with changed amounts nor a
    // confirmation that was dropped sends anything.
    QCOMPARE(fakes.sent.size(), std::size_t{1});

    model.save();
    model.confirmSave();
    QCOMPARE(fakes.sent.size(), std::size_t{2});
    // The total the user confirmed, 40 + 10 = 50, goes out with the request.
    QCOMPARE(fakes.sent.back().confirmedApplied, std::optional<Decimal>(Decimal(50)));
    QVERIFY(model.isSaving());
    QVERIFY(!model.canSave());
    PaymentEditView saved = noted;
    saved.applications = {{"11", "INV-1", Decimal(40)}, {"12", "INV-9", Decimal(10)}};
    PaymentEditFakes::answer(fakes.saves.back(), saved);
    QCOMPARE(reports.saved.size(), std::size_t{2});
    // The changes are taken against the payment before this save: invoice 11 goes from 50 to 40,
    // and 12 from nothing to 10.
    QCOMPARE(reports.applied.back().first, (std::map<std::string, Decimal>{{"11", Decimal(-10)}, {"12", Decimal(10)}}));
    QCOMPARE(reports.applied.back().second, clock.now());
    // The answered view carries no reference, although R-1 was typed. This would fail if the form
    // kept the typed text and compared it with the answer.
    QVERIFY(!model.hasChanges());
}

// Closing the editor does not call back a request already sent. Zoho may have taken it, so the
// lists still have to hear of the new amounts.
void PaymentEditModelTests::aSaveAnsweredAfterCloseStillMovesTheInvoices()
{
    PaymentEditBench bench;
    auto& [fakes, clock, model, reports] = bench;
    bench.shown();
    model.setApplied("11", "30");
    model.save();
    model.confirmSave();
    // The clock moves on 5 seconds before the answer, so that the start of the save and its answer
    // can be told apart. The date reported has to be the start.
    const Date started = clock.now();
    clock.advance(std::chrono::seconds(5));
    model.close();
    PaymentEditFakes::answer(fakes.saves.back(), paymentEditView("30.00"));
    QCOMPARE(reports.saved.size(), std::size_t{1});
    QCOMPARE(reports.applied.size(), std::size_t{1});
    QCOMPARE(reports.applied.back().first, (std::map<std::string, Decimal>{{"11", Decimal(-20)}}));
    QCOMPARE(reports.applied.back().second, started);
    QVERIFY(!model.isOpen());
    // The reports go out, but the closed editor shows no result of its own.
    QVERIFY(model.result().isEmpty());
}

void PaymentEditModelTests::aConflictOrAnUnknownOutcomeNeedsAReopen()
{
    PaymentEditBench bench;
    auto& [fakes, clock, model, reports] = bench;
    bench.shown();
    model.setField("notes", "One");
    model.save();
    const std::string changed = "This payment changed in Zoho since you opened it. Reopen it to see the changes, then "
                                "make yours again.";
    // A conflict means that the save was refused, so what Zoho holds is known. The editor asks for
    // a reopen, and nothing is reported as uncertain.
    PaymentEditFakes::fail(fakes.saves.back(), std::make_exception_ptr(RecordEditError::changedElsewhere(changed)));
    QCOMPARE(model.message(), QString::fromStdString(changed));
    QVERIFY(model.needsReopen());
    QVERIFY(!model.canSave());
    // Typing keeps the request to reopen on screen.
    model.setField("notes", "Two");
    QCOMPARE(model.message(), QString::fromStdString(changed));
    QVERIFY(reports.uncertain.empty());

    model.reopen();
    PaymentEditFakes::answer(fakes.loads.back(), paymentEditView());
    QVERIFY(!model.needsReopen());
    // Invoice 11 goes from 50 to 0 and 12 is added, so both balances may have moved if the save
    // went through after all.
    model.setApplied("11", "0");
    model.addInvoice(model.choices().front());
    model.save();
    model.confirmSave();
    PaymentEditFakes::fail(fakes.saves.back(),
                           std::make_exception_ptr(RecordEditError::uncertain("Zoho is slow. Reopen it.")));
    QVERIFY(model.needsReopen());
    QCOMPARE(reports.uncertain.size(), std::size_t{1});
    QCOMPARE(reports.uncertain.back().first, std::string("81"));
    // Both ids are reported, also that of the invoice lowered to 0, because each of them may now
    // be out of date.
    QCOMPARE(reports.uncertain.back().second, (std::vector<std::string>{"11", "12"}));
    // Neither failure may be reported as a save.
    QVERIFY(reports.saved.empty());
}

void PaymentEditModelTests::aDemoSaveStaysHereAndReportsItsAmounts()
{
    PaymentEditFakes fakes;
    fakes.demo = true;
    ManualClock clock;
    PaymentEditModel model(fakes.service(), fakes.sources(), clock);
    PaymentEditReports reports(model);
    // The sources know no demo payment 82, so the open ends in a message.
    model.open(paymentEditDocument(DocumentKind::paymentsReceived, "82"));
    QCOMPARE(model.message(), QString("This demo payment can't be edited."));

    model.open(paymentEditDocument());
    // In the demo the invoices are not asked for, on this open or on the refused one before it.
    QCOMPARE(fakes.invoiceLoads, 0);
    QVERIFY(model.editable());
    model.setApplied("11", "40");
    model.addInvoice(model.choices().front());
    model.setApplied("12", "10");
    model.save();
    QCOMPARE(model.confirmation()->changes.size(), std::size_t{2});
    model.confirmSave();
    // Neither the read nor the save went through the service; the demo works from its sources
    // alone.
    QVERIFY(fakes.sent.empty() && fakes.loads.empty());
    QCOMPARE(model.result(), QString("Saved in the demo only. Nothing was sent to Zoho Books. Amount $100.00 · applied "
                                     "$50.00 · unused $50.00."));
    QCOMPARE(reports.saved.size(), std::size_t{1});
    // The number of the added invoice comes from the choice it was added from, as no answer from
    // Zoho could supply it.
    QCOMPARE(reports.saved.back().applications.at(1).invoiceNumber, std::string("INV-9"));
    QCOMPARE(reports.applied.back().first, (std::map<std::string, Decimal>{{"11", Decimal(-10)}, {"12", Decimal(10)}}));
    // A demo save reports a date later than the clock's present, unlike a sent save, which reports
    // when it started.
    QVERIFY(clock.now() < reports.applied.back().second);
}

void PaymentEditModelTests::theApplicationSavesADemoPaymentIntoBothLists()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    DocumentModel& payments = app.documents(DocumentKind::paymentsReceived);
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    // Both records are taken before the edit, and the balances and amounts below are measured from
    // them.
    const auto payment = payments.record("PAY-002");
    const auto invoice = invoices.record("INV-002");
    QVERIFY(payment && invoice && invoice->balance);
    const Decimal applied = *payment->applications->front().amount;

    // An invoice passed to the payment editor must not open it.
    app.editing().editPayment(*invoice);
    QVERIFY(!app.editing().isEditing());
    app.editing().editPayment(*payment);
    PaymentEditModel& editor = app.editing().paymentEdit();
    QVERIFY(app.editing().isEditing());
    QVERIFY(editor.editable());
    // Ten less than before is applied to invoice 502. The payment then keeps 10 unused and INV-002
    // owes 10 more, so one edit has to show in both lists.
    editor.setApplied("502", QString::fromStdString(Format::amountText(applied - Decimal(10))));
    editor.save();
    editor.confirmSave();
    QVERIFY(editor.result().startsWith(QString::fromStdString(std::string(PaymentEditModel::demoSaved))));
    QCOMPARE(app.toast().text(), std::optional<std::string>("Payment saved"));
    QCOMPARE(payments.record("PAY-002")->applications->front().amount, std::optional(applied - Decimal(10)));
    QCOMPARE(payments.record("PAY-002")->balance, std::optional(Decimal(10)));
    QCOMPARE(invoices.record("INV-002")->balance, std::optional(*invoice->balance + Decimal(10)));

    // Opened again, the demo payment starts from what was saved.
    editor.close();
    QVERIFY(!app.editing().isEditing());
    // The record passed here is the one from before the edit, with its old amount. The form must
    // still start from the saved amount, so it cannot be filled from this record.
    app.editing().editPayment(*payment);
    QCOMPARE(editor.form().applied.at("502"), Format::amountText(applied - Decimal(10)));
}

namespace {

// Reads the lists anew at each call, so a check made after an edit sees the edited records of
// every kind.
testing::DemoDirectories demoDirectories(AppModel& app)
{
    testing::DemoDirectories all;
    for (const DocumentKind kind : allDocumentKinds) all[kind] = app.documents(kind).allRecords();
    return all;
}

}  // namespace

// INV-003 showed "Balance due $250.00" on $298.50 paid once PAY-003 applied all of its $298.50:
// the seed's balance was given by hand and the payment's own view of the invoice never moved.
void PaymentEditModelTests::everyDemoFigureAddsUpBeforeAndAfterAPaymentEdit()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    QCOMPARE(testing::demoFigureFaults(demoDirectories(app)), std::vector<std::string>{});
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    // The invoice is for 597.00 and the demo starts with 250.00 of it paid, which leaves 347.00.
    QCOMPARE(invoices.record("INV-003")->balance, Decimal::parse("347.00"));

    // Each row gives the amount applied and what must follow: 597.00 - 298.50 = 298.50, then
    // 597.00 with nothing paid and the status back to sent, then the starting figures again. Each
    // amount differs from the one before it, so each round has a change to save.
    struct Step {
        const char* applied;
        const char* balance;
        const char* status;
    } steps[] = {{"298.50", "298.50", "partially_paid"}, {"0.00", "597.00", "sent"}, {"250.00", "347.00", "partially_paid"}};
    for (const Step& step : steps) {
        // The payment is looked up again in each round, as the round before has changed it.
        app.editing().editPayment(*app.documents(DocumentKind::paymentsReceived).record("PAY-003"));
        PaymentEditModel& editor = app.editing().paymentEdit();
        QVERIFY(editor.editable());
        editor.setApplied("503", QString::fromUtf8(step.applied));
        editor.save();
        editor.confirmSave();
        QVERIFY2(editor.result().startsWith(QString::fromStdString(std::string(PaymentEditModel::demoSaved))),
                 qPrintable(editor.result()));
        editor.close();
        QCOMPARE(testing::demoFigureFaults(demoDirectories(app)), std::vector<std::string>{});
        QCOMPARE(invoices.record("INV-003")->balance, Decimal::parse(step.balance));
        QCOMPARE(invoices.record("INV-003")->status, std::string(step.status));
        // The copied summary must give the same balance as the record, not a figure kept from
        // before the edit.
        QVERIFY(invoices.record("INV-003")->copySummary().find("$" + std::string(step.balance)) != std::string::npos);
    }
}

// Through the signed-in application and the loopback Planwright: a 503 to the PUT leaves the
// outcome unknown, so the payment and the invoice it applies to are each read again at 0, 5, 20
// and 60 seconds on the application's clock, and the save is never sent twice.
void PaymentEditModelTests::aSaveTheServerLostIsReadAgainAtZeroFiveTwentyAndSixty()
{
    // One path for both the GET that opens the payment and the PUT that saves it; the server tells
    // them apart by method.
    constexpr const char* paymentsPath = "/api/tarnel/customer-payments";
    AppModelFixture fixture;
    const Organization shop{"100", "North Shop", "USD", 2};
    // The payment and the invoice in the form of Zoho's lists, with amounts as text. The editor's
    // own read, answered further down, has another shape and is what carries the application to
    // invoice 11.
    const Json payment{{"payment_id", "81"}, {"payment_number", "PAY-1"}, {"customer_name", "Harbor Homes"},
                       {"date", "2026-10-01"}, {"currency_code", "USD"},    {"amount", "100.00"},
                       {"unused_amount", "50.00"}};
    const Json invoice{{"invoice_id", "11"}, {"invoice_number", "INV-1"}, {"customer_name", "Harbor Homes"},
                       {"status", "partially_paid"}, {"date", "2026-09-20"}, {"currency_code", "USD"},
                       {"total", "80.00"}, {"balance", "30.00"}};
    // The lists are put into storage before the application starts, so each has its record without
    // a successful read from Zoho.
    DocumentStore store(fixture.storage());
    for (const auto& [kind, listed] : {std::pair{DocumentKind::paymentsReceived, payment}, std::pair{DocumentKind::invoices, invoice}})
        store.save(DocumentSnapshot{.kind = kind,
                                    .organizationID = shop.id,
                                    .region = ZohoRegion::us,
                                    .records = {DocumentRecord::fromZoho(listed, kind, fixture.clock.now(), false)},
                                    .syncedAt = fixture.clock.now()});
    fixture.session.answerAccount("sam@example.com", "100", "North Shop");
    fixture.session.server.on(
        "GET", paymentsPath,
        Answer::json(200, R"({"record":{"kind":"payment","id":"81","number":"PAY-1","editable":true,"amount":100,)"
                          R"("currency":"USD","date":"2026-10-01","mode":"Cash","customerId":"5",)"
                          R"("applications":[{"invoiceId":"11","invoiceNumber":"INV-1","applied":50}]}})"));
    // A 503 does not tell whether the payment was written, which is the unknown outcome this test
    // is about.
    fixture.session.server.on("PUT", paymentsPath, Answer::json(503, "{}"));
    // Every relayed read fails, so no attempt can confirm the records and the whole schedule has
    // to run.
    fixture.session.server.on("GET", zohoRelayPath, AppModelFixture::zohoFailure(500));
    AppModel& app = fixture.startSignedIn();
    // The message goes away once the signed-in application may edit payments; before that the
    // editor could not open the record.
    QTRY_VERIFY_WITH_TIMEOUT(!app.payments().recordEditMessage(PlanwrightRecordKind::payment), 10000);
    // A clock of its own for the relay's sign-in, apart from the application's clock whose waits
    // are counted below.
    ManualClock signInClock;
    auto zoho = std::make_shared<ZohoClient>(
        std::make_shared<PlanwrightRelayTransport>(relayPlanwright(fixture.session.server, signInClock)), fixture.clock,
        0.0);
    DocumentModel& payments = app.documents(DocumentKind::paymentsReceived);
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    payments.configure(zoho, shop, ZohoRegion::us);
    invoices.configure(zoho, shop, ZohoRegion::us);
    QCOMPARE(payments.count(), 1);

    app.editRecord(payments.records().front());
    PaymentEditModel& editor = app.editing().paymentEdit();
    QTRY_VERIFY_WITH_TIMEOUT(editor.hasOriginal(), 10000);
    editor.setField("notes", "Paid at the counter");
    QVERIFY(editor.canSave());
    // Starting up may already have waited on this clock, so the count is noted here and those
    // waits are left out later.
    const std::size_t waitsBefore = fixture.clock.waits().size();
    editor.save();
    QTRY_VERIFY_WITH_TIMEOUT(!editor.isSaving(), 10000);
    QVERIFY(editor.needsReopen());
    QVERIFY(!editor.message().isEmpty());
    // Each list marks its own record: the payment that was sent and the invoice it applies to.
    QCOMPARE(payments.unconfirmed(), std::set<std::string>{"81"});
    QCOMPARE(invoices.unconfirmed(), std::set<std::string>{"11"});
    // Unconfirmed records are still being read at this point. The checks below count finished
    // schedules, so both lists must be done first.
    QTRY_VERIFY_WITH_TIMEOUT(payments.confirming().empty() && invoices.confirming().empty(), 20000);

    // Each of the two reads again after 5, 20 and 60 s of the application's clock.
    std::vector<std::chrono::nanoseconds> waits = fixture.clock.waits();
    waits.erase(waits.begin(), waits.begin() + static_cast<long>(waitsBefore));
    // Other work may wait on the same clock, so only waits as long as a step of the schedule are
    // kept.
    std::erase_if(waits, [](std::chrono::nanoseconds wait) {
        return wait != std::chrono::seconds(5) && wait != std::chrono::seconds(20) && wait != std::chrono::seconds(60);
    });
    // The two schedules run side by side and their waits may mix in any order, so they are sorted
    // before the comparison.
    std::ranges::sort(waits);
    using std::chrono::seconds;
    QCOMPARE(waits, (std::vector<std::chrono::nanoseconds>{seconds(5), seconds(5), seconds(20), seconds(20),
                                                           seconds(60), seconds(60)}));
    // Counts the relayed requests whose path parameter ends in the given record path, so a read of
    // the whole list is not counted.
    const auto reads = [&fixture](const std::string& path) {
        std::size_t count = 0;
        for (const ReceivedRequest& request : fixture.relayed())
            for (const auto& [name, value] : request.queryItems()) count += name == "path" && value.ends_with(path) ? 1 : 0;
        return count;
    };
    // One read at once and one after each of the three waits: 1 + 3 = 4.
    QCOMPARE(reads("customerpayments/81"), std::size_t{4});
    QCOMPARE(reads("invoices/11"), std::size_t{4});
    const auto puts = std::ranges::count_if(fixture.session.server.requests(), [&](const ReceivedRequest& request) {
        return request.method == "PUT" && request.path == paymentsPath;
    });
    // Sending the payment again could write it twice, so reading is the only thing that is
    // repeated.
    QCOMPARE(puts, 1);
}

TARNEL_TEST_SUITE(PaymentEditModelTests);

}  // namespace tarnel::testing

#include "PaymentEditModelTests.moc"
