// The record editor's model against a service the tests answer: opening and reading, the amount
// confirmation before the one save, outcomes that need a reopen, and the salesperson recovery note
// in a real file that outlives the editor.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"

#include <QCoroFuture>
#include <QPromise>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Ada is the salesperson the record starts with, and Bob is the one a test chooses instead. Ids
// 501 and 502 are what the form and the sent input carry.
const RecordSalesperson recordEditAda{"501", "Ada", ""};
const RecordSalesperson recordEditBob{"502", "Bob", ""};

// The invoice as the service reads it: 2 × 100 makes the total 200, with 150 still open. Pass Bob
// for a read that shows a changed salesperson, or nullopt for a read without one.
RecordView recordEditInvoice(std::optional<RecordSalesperson> salesperson = recordEditAda)
{
    RecordView view;
    view.kind = PlanwrightRecordKind::invoice;
    view.id = "71";
    view.number = "INV-1";
    view.status = "sent";
    view.date = "2026-10-01";
    view.customerName = "Harbor Homes";
    view.currency = "USD";
    view.version = "v1";
    view.editable = true;
    view.notes = "Leave at the side door.";
    view.lines = {RecordLine{"L1", "9001", "B30", "Base 30", "Base cabinet", Decimal(2), Decimal(100), "pcs",
                             Decimal(200), std::nullopt}};
    view.subtotal = Decimal(200);
    view.total = Decimal(200);
    view.balance = Decimal(150);
    view.salesperson = std::move(salesperson);
    return view;
}

// Builds the list row for a view. The row names Ada with id 501 whatever the view holds, which
// lets a test see what the editor takes from the row when the read leaves the salesperson out.
DocumentRecord recordEditDocument(const RecordView& view)
{
    DocumentRecord document;
    document.id = view.id;
    document.kind = RecordKind::documentKind(view.kind);
    document.number = view.number;
    document.customer = view.customerName;
    document.salesperson = "Ada";
    document.salespersonID = "501";
    return document;
}

// A service whose answers the test gives; each request waits on its own promise.
struct RecordEditFakes {
    // Shared ownership lets the test and the waiting coroutine hold the same promise, so it can
    // still be answered after the editor is gone.
    template <class T>
    using Held = std::shared_ptr<QPromise<T>>;

    // Requests are kept in the order they were made: loads.at(0) is the first read and loads.at(1)
    // the second, and saves works the same way. The sizes therefore count the requests.
    std::vector<Held<RecordView>> loads;
    std::vector<Held<RecordView>> saves;
    // The input of each save, in step with `saves`; it is filled when the save is asked for, not
    // when it is answered.
    std::vector<RecordInput> sent;
    // When set, the blocker gives this text as the reason not to edit. It is looked up at each
    // call, so a test can refuse one opening and allow the next.
    std::optional<std::string> refusal;
    // No organization chosen, and the organization "com:100".
    testing::FixedSharedReads unscoped;
    // This choice is why the recovery note is filed under "com:100" in the tests that read the
    // file.
    testing::FixedSharedReads scoped = testing::FixedSharedReads::chosen("100");

    // Suspends until the test finishes the promise. The promise is taken by value so that the
    // coroutine keeps its own share of it; a reference could dangle while it waits.
    template <class T>
    static QCoro::Task<T> waitFor(Held<T> promise)
    {
        // An exception set on the promise is thrown again here, so a failed answer reaches the
        // editor just as an error from a real service would.
        auto future = promise->future();
        co_await future;
        co_return future.result();
    }
    // Adds a started but unanswered promise to the list and returns it. This runs before waitFor()
    // is called, so the request is already counted when the service call returns.
    template <class T>
    static Held<T> started(std::vector<Held<T>>& into)
    {
        into.push_back(std::make_shared<QPromise<T>>());
        into.back()->start();
        return into.back();
    }
    // Delivers a result and lets the waiting code run, so a test can check the editor's state on
    // the next line.
    static void answer(const Held<RecordView>& promise, RecordView view)
    {
        // The result must go in before finish(), since a finished promise takes no more results.
        promise->addResult(std::move(view));
        promise->finish();
        deliverPosted();
    }
    // The counterpart of answer() for a request that ends in an error. It takes an exception_ptr
    // so that the error keeps its own type, such as RecordEditError or TransportError.
    static void fail(const Held<RecordView>& promise, std::exception_ptr error)
    {
        promise->setException(error);
        promise->finish();
        deliverPosted();
    }

    // The lambdas hold `this`, so the fakes must outlive the editor that uses them. The tests
    // declare the fakes before the editor, which destroys them after it.
    RecordEditModel::Service service()
    {
        RecordEditModel::Service service;
        service.blocker = [this](PlanwrightRecordKind) { return refusal; };
        service.load = [this](PlanwrightRecordKind, std::string, std::optional<std::string>) {
            return waitFor(started(loads));
        };
        service.save = [this](PlanwrightRecordKind, std::string, std::optional<std::string>, std::optional<std::string>,
                              RecordInput input) {
            // The input is stored before the promise is made, so a test can look at what was sent
            // while the save is still unanswered.
            sent.push_back(std::move(input));
            return waitFor(started(saves));
        };
        // The choices are ready at once, so no test has to answer a request for them.
        service.salespeople = [](PlanwrightRecordKind) {
            return readyTask(std::vector<RecordSalesperson>{recordEditAda, recordEditBob});
        };
        return service;
    }
};

// An editor without address suggestions or deal service, with its recovery notes in `notes`.
std::unique_ptr<RecordEditModel>
recordEditor(std::optional<RecordEditModel::Service> service, const SharedReads& shared,
             std::shared_ptr<PendingSalespeople> notes = std::make_shared<PendingSalespeople>(std::nullopt))
{
    // Without a notes argument the recovery notes get no file; a test about the note passes a
    // PendingSalespeople with a path.
    return std::make_unique<RecordEditModel>(
        std::move(service), std::nullopt, std::nullopt, [](const std::string&) {}, std::move(notes), shared);
}

// An editor on the fakes with its recovery note in `file`, opened on the invoice and shown.
std::unique_ptr<RecordEditModel> recordEditOpened(RecordEditFakes& fakes, const std::filesystem::path& file,
                                                  const RecordView& view)
{
    // Passing the same file to a second editor is how a test stands in for a restart of Tarnel.
    auto model = recordEditor(fakes.service(), fakes.scoped, std::make_shared<PendingSalespeople>(file));
    model->open(recordEditDocument(view));
    // back() is the load that open() has just asked for. With it answered, the returned editor
    // already has its record and form.
    RecordEditFakes::answer(fakes.loads.back(), view);
    return model;
}

}  // namespace
#endif

class RecordEditModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingReadsTheRecordAndLateAnswersAreDropped();
    void aMoneyEditIsConfirmedBeforeTheOneSave();
    void anUnknownOutcomeIsNeverSentAgainAndNeedsAReopen();
    void aSalespersonZohoDroppedIsNamedAfterTheReadBack();
    void theRecoveryNoteOutlivesAnUnfinishedSave();
    void theApplicationOpensOnlyTheKindsItEditsHere();
};

// One editor goes through a wrong kind, a closed read, a refusal and a full read in turn; the load
// count carries over from step to step.
void RecordEditModelTests::openingReadsTheRecordAndLateAnswersAreDropped()
{
    RecordEditFakes fakes;
    // Without a service the editor can't read, so it shows a blocker and doesn't start loading.
    auto unservedEditor = recordEditor(std::nullopt, fakes.unscoped);
    RecordEditModel& unserved = *unservedEditor;
    unserved.open(recordEditDocument(recordEditInvoice()));
    QCOMPARE(unserved.blocker(), QString("Editing invoices isn't available right now."));
    QVERIFY(!unserved.isLoading());

    auto editor = recordEditor(fakes.service(), fakes.unscoped);
    RecordEditModel& model = *editor;
    DocumentRecord payment = recordEditDocument(recordEditInvoice());
    // A received payment isn't a kind this editor takes, so open() leaves it closed.
    payment.kind = DocumentKind::paymentsReceived;
    model.open(payment);
    QVERIFY(!model.isOpen());

    model.open(recordEditDocument(recordEditInvoice()));
    QVERIFY(model.isLoading());
    QCOMPARE(model.title(), QString("Edit invoice"));
    // Closed while the read is still unanswered: the answer that follows must neither fill the
    // record nor open the editor again.
    model.close();
    RecordEditFakes::answer(fakes.loads.at(0), recordEditInvoice());
    QVERIFY(!model.original());
    QVERIFY(!model.isOpen());

    fakes.refusal = "Sign in to the Planwright first.";
    model.open(recordEditDocument(recordEditInvoice()));
    QCOMPARE(model.blocker(), QString("Sign in to the Planwright first."));
    // Still the one load from before: neither the payment nor the refused opening asked the
    // service for anything.
    QCOMPARE(fakes.loads.size(), std::size_t{1});
    fakes.refusal.reset();

    RecordView unstated = recordEditInvoice(std::nullopt);
    // The read doesn't say who the salesperson is, which differs from saying there is none. The
    // editor then keeps Ada from the list row.
    unstated.salespersonGiven = false;
    model.open(recordEditDocument(unstated));
    // Cleared after the row was built from the same view, so the row still has "INV-1" and the
    // editor must fall back to it.
    unstated.number = "";
    RecordEditFakes::answer(fakes.loads.at(1), unstated);
    QCOMPARE(model.number(), std::string("INV-1"));
    QCOMPARE(model.original()->salesperson, std::optional<RecordSalesperson>(RecordSalesperson{"501", "Ada", ""}));
    QCOMPARE(model.salespersonChoices().size(), std::size_t{2});
    // A record just read has no changes, so there is nothing to save.
    QVERIFY(!model.canSave());
}

// Raises the quantity from 2 to 3 and follows the confirmation through being dropped, asked for
// again and accepted, with one save sent at the end.
void RecordEditModelTests::aMoneyEditIsConfirmedBeforeTheOneSave()
{
    QTemporaryDir folder;
    RecordEditFakes fakes;
    std::vector<RecordView> reported;
    auto model = recordEditOpened(fakes, folder.filePath("notes.json").toStdString(), recordEditInvoice());
    QObject::connect(model.get(), &RecordEditModel::saved, [&](const RecordView& view) { reported.push_back(view); });
    RecordEditForm form = model->form();
    form.lines.front().quantity = "3";
    model->setForm(form);
    QVERIFY(model->canSave());
    model->save();
    QVERIFY(model->hasConfirmation());
    // The old total is 2 × 100 = 200 and the new one 3 × 100 = 300; nothing has been sent while
    // they are shown.
    QCOMPARE(model->confirmation()->oldTotal, Decimal(200));
    QCOMPARE(model->confirmation()->newTotal, Decimal(300));
    QVERIFY(fakes.sent.empty());

    // A change of the form drops the confirmation; confirming then sends nothing.
    form.notes = "Call first.";
    // The amounts were confirmed for the form as it was, so even a change of the notes ends that
    // confirmation and save() must ask again.
    model->setForm(form);
    QVERIFY(!model->hasConfirmation());
    model->confirmSave();
    QVERIFY(fakes.sent.empty());

    model->save();
    model->confirmSave();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    // The subtotal the user agreed to, 3 × 100 = 300, goes out with the save.
    QCOMPARE(fakes.sent.front().confirmedSubtotal, std::optional<Decimal>(Decimal(300)));
    QVERIFY(model->isSaving());
    // While the save is unanswered the editor refuses another, although the form still differs
    // from the record.
    QVERIFY(!model->canSave());
    RecordView saved = recordEditInvoice();
    saved.lines.front().quantity = Decimal(3);
    saved.total = Decimal(300);
    saved.balance = Decimal(250);
    // The answer carries both edits, quantity 3 and the new notes; otherwise the editor would
    // still show changes at the end.
    saved.notes = "Call first.";
    RecordEditFakes::answer(fakes.saves.at(0), saved);
    QVERIFY(!model->isSaving());
    QCOMPARE(model->result(), QString("Saved in Zoho Books. Books recalculated the totals. Total $300.00 · balance "
                                      "$250.00."));
    QCOMPARE(reported.size(), std::size_t{1});
    QVERIFY(!model->hasChanges());
}

// Covers two outcomes that end in a reopen: a save nobody can vouch for, and one that was taken
// but doesn't fully read back.
void RecordEditModelTests::anUnknownOutcomeIsNeverSentAgainAndNeedsAReopen()
{
    QTemporaryDir folder;
    RecordEditFakes fakes;
    std::vector<RecordView> unconfirmed;
    auto model = recordEditOpened(fakes, folder.filePath("notes.json").toStdString(), recordEditInvoice());
    QObject::connect(model.get(), &RecordEditModel::savedUnconfirmed,
                     [&](const RecordView& view) { unconfirmed.push_back(view); });
    RecordEditForm form = model->form();
    form.notes = "Call first.";
    model->setForm(form);
    model->save();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    const std::string unknown = "Tarnel couldn't tell whether the changes were saved. Reopen the invoice to see what "
                                "Zoho has before saving again.";
    // The uncertain error's own text becomes the editor's message, and the typed notes stay in the
    // form.
    RecordEditFakes::fail(fakes.saves.at(0), std::make_exception_ptr(RecordEditError::uncertain(unknown)));
    QCOMPARE(model->message(), QString::fromStdString(unknown));
    QVERIFY(model->needsReopen());
    QVERIFY(!model->canSave());
    // The form still has changes here; it is the need to reopen that holds the save back, so the
    // count stays at one.
    model->save();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    QCOMPARE(model->form().notes, std::string("Call first."));

    model->reopen();
    QCOMPARE(fakes.loads.size(), std::size_t{2});
    RecordView read = recordEditInvoice();
    // The new read already has the typed notes, as if the save had gone through, so the form has
    // nothing left to save.
    read.notes = "Call first.";
    RecordEditFakes::answer(fakes.loads.at(1), read);
    QVERIFY(!model->needsReopen());
    QVERIFY(!model->hasChanges());

    // Taken, but not all of it reads back: reported, and again a reopen is needed.
    form = model->form();
    form.notes = "Back gate.";
    model->setForm(form);
    model->save();
    // This error carries the record as read back, and the editor passes it on through
    // savedUnconfirmed. A reopen is needed even though the save was taken.
    RecordEditFakes::fail(fakes.saves.at(1), std::make_exception_ptr(RecordSavedUnconfirmed(read, "Not all shown.")));
    QCOMPARE(unconfirmed.size(), std::size_t{1});
    QVERIFY(model->needsReopen());
    QCOMPARE(model->message(), QString("Not all shown."));
}

// Follows a change from Ada to Bob whose save ends unknown, then a read that still shows Ada, then
// one that shows Bob. The warning and the note on disk change with each step.
void RecordEditModelTests::aSalespersonZohoDroppedIsNamedAfterTheReadBack()
{
    QTemporaryDir folder;
    RecordEditFakes fakes;
    const std::filesystem::path file = folder.filePath("pending-salespeople-v1.json").toStdString();
    auto model = recordEditOpened(fakes, file, recordEditInvoice());
    RecordEditForm form = model->form();
    form.salespersonID = "502";
    model->setForm(form);
    model->save();
    model->confirmSave();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    QCOMPARE(fakes.sent.front().salespersonID, std::optional<std::string>("502"));
    // The note is on disk before the save is answered, so the choice isn't lost if Tarnel stops
    // now. There is no warning yet, since the outcome is still open.
    QVERIFY(std::filesystem::exists(file));
    QVERIFY(!model->salespersonUnconfirmed());
    RecordEditFakes::fail(fakes.saves.at(0),
                          std::make_exception_ptr(RecordEditError::uncertain("Nobody knows whether it was saved.")));
    // With the outcome unknown and nothing read back yet, the warning can't name the salesperson
    // Zoho Books has; it does so after the reopen below.
    QVERIFY(model->salespersonUnconfirmed());
    QCOMPARE(model->salespersonWarning(),
             std::optional<std::string>("The salesperson you chose isn't confirmed: Zoho Books didn't show it when "
                                        "the record was read back. Check it in Zoho Books."));
    model->reopen();
    // The read still gives Ada, so the warning now names both: the one Zoho Books has and the one
    // that was chosen.
    RecordEditFakes::answer(fakes.loads.at(1), recordEditInvoice());
    QCOMPARE(model->salespersonWarning(),
             std::optional<std::string>("Zoho Books has Ada, not Bob as you chose. Choose again, or check it in Zoho "
                                        "Books."));
    // A read that shows the chosen salesperson confirms the change and ends the warning.
    model->reopen();
    RecordEditFakes::answer(fakes.loads.at(2), recordEditInvoice(recordEditBob));
    QVERIFY(!model->salespersonWarning());
    // Bob's was the one change waiting in this file, so once it is confirmed the file goes too.
    QVERIFY(!std::filesystem::exists(file));
}

// The first editor is destroyed in the middle of a save; a second one with new fakes then finds
// the note. The file is all they share, so the warning can come from nowhere else.
void RecordEditModelTests::theRecoveryNoteOutlivesAnUnfinishedSave()
{
    QTemporaryDir folder;
    const std::filesystem::path file = folder.filePath("pending-salespeople-v1.json").toStdString();
    std::string attempt;
    {
        RecordEditFakes fakes;
        auto model = recordEditOpened(fakes, file, recordEditInvoice());
        RecordEditForm form = model->form();
        form.salespersonID = "502";
        model->setForm(form);
        model->save();
        model->confirmSave();
        QVERIFY(model->isSaving());
        // The editor goes away with its save unanswered, as when Tarnel is killed mid-save.
        std::ifstream stream(file);
        std::stringstream written;
        written << stream.rdbuf();
        const Json note = nlohmann::json::parse(written.str());
        // The note is filed by organization and then by kind and id, here "com:100" and
        // "invoice:71". Under that is a list of entries, one for each choice still waiting.
        const Json& entries = note.at("com:100").at("invoice:71");
        QCOMPARE(entries.size(), std::size_t{1});
        QCOMPARE(entries.at(0).at("id").get<std::string>(), std::string("502"));
        attempt = entries.at(0).at("attempt").get<std::string>();
        QCOMPARE(attempt.size(), std::size_t{36});
        // The editor goes first and the save fails after it. The late error must neither reach the
        // destroyed editor nor take the note away.
        model.reset();
        RecordEditFakes::fail(fakes.saves.at(0),
                              std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    }
    RecordEditFakes fakes;
    auto restarted = recordEditOpened(fakes, file, recordEditInvoice());
    // Opening is enough to bring the warning back: the read shows Ada while the note still holds
    // Bob's id, 502.
    QVERIFY(restarted->salespersonUnconfirmed());
    QCOMPARE(restarted->salespersonWarning(),
             std::optional<std::string>("Zoho Books has Ada, not Bob as you chose. Choose again, or check it in Zoho "
                                        "Books."));
}

// Runs the whole application model on demo data: a quote is edited and saved, then payments,
// quotes and invoices are tried in turn to see which editor opens and when.
void RecordEditModelTests::theApplicationOpensOnlyTheKindsItEditsHere()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    app.switchMode(SearchMode::quotes);
    DocumentModel& quotes = app.documents(DocumentKind::quotes);
    // The test edits the first line of the quote, so it needs a quote that has lines.
    const auto withLines =
        std::ranges::find_if(quotes.records(), [](const DocumentRecord& record) { return !record.lines.empty(); });
    QVERIFY(withLines != quotes.records().end());
    quotes.selectID(QString::fromStdString(withLines->id));
    app.editing().editSelectedRecord();
    RecordEditModel& editor = app.editing().recordEdit();
    QVERIFY(editor.isOpen());
    QVERIFY(app.editing().isEditing());
    // No wait is needed: in the demo the record is there as soon as the editor opens.
    QVERIFY(editor.original());
    // Editing a quote opens its deal alongside, in demo mode too; closing the editor at the end
    // must close both.
    QVERIFY(app.editing().quoteDeal().isOpen());
    QVERIFY(app.editing().quoteDeal().isDemo());

    // Notes and a quantity saved in the demo show in the list.
    RecordEditForm form = editor.form();
    form.notes = "Soft-close hinges on every door.";
    form.lines.front().quantity = "4";
    editor.setForm(form);
    // In the demo the save ends within this call, so the result and the toast can be checked at
    // once and no confirmSave() follows.
    editor.save();
    QVERIFY(editor.result().startsWith("Saved in the demo only. Nothing was sent to Zoho Books."));
    QCOMPARE(app.toast().text(), std::optional<std::string>("Quote saved"));
    // The quote is looked up again after the save, so the values come from the list and not from
    // the editor.
    const auto listed = quotes.record(editor.number());
    QCOMPARE(listed->notes, std::string("Soft-close hinges on every door."));
    QCOMPARE(listed->lines.front().quantity, Decimal(4));

    // A payment opens in its own editor; another record waits until the open one closes.
    app.switchMode(SearchMode::paymentsReceived);
    DocumentModel& payments = app.documents(DocumentKind::paymentsReceived);
    payments.selectID(QString::fromStdString(payments.records().front().id));
    // The quote editor has to close first, because an open record keeps another from being opened.
    editor.close();
    app.editing().editSelectedRecord();
    QVERIFY(!editor.isOpen());
    QVERIFY(app.editing().paymentEdit().isOpen());
    app.editing().paymentEdit().close();
    app.switchMode(SearchMode::quotes);
    app.editing().editSelectedRecord();
    QVERIFY(editor.isOpen());
    app.switchMode(SearchMode::invoices);
    app.editing().editSelectedRecord();
    // The quote is still open, so asking to edit an invoice changes nothing and the editor stays
    // on the quote.
    QCOMPARE(editor.kind(), PlanwrightRecordKind::quote);
    editor.close();
    QVERIFY(!app.editing().isEditing());
    QVERIFY(!app.editing().quoteDeal().isOpen());
}

TARNEL_TEST_SUITE(RecordEditModelTests);

}  // namespace tarnel::testing

#include "RecordEditModelTests.moc"
