// The sales return editor's model against a service the tests answer: reading and dropping late
// answers, what is confirmed before the one save, outcomes that need a reopen, the receipt sign-in,
// and the application's demo save.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/session/SalesReturnEditService.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightSalesReturnEndpoints.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"

#include <QCoroFuture>
#include <QPromise>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

SalesReturnEditView salesReturn(const std::string& id = "900")
{
    SalesReturnEditView view;
    view.id = id;
    view.number = "RMA-7";
    view.date = "2026-03-02";
    view.currency = "USD";
    view.editable = true;
    view.receiptsAllowed = true;
    view.lines = {
        SalesReturnLine{"11", "", "BASE-30", "Base cabinet", "pcs", Decimal(120), Decimal(3), Decimal(), Decimal(2)}};
    view.receipts = {SalesReturnReceipt{"51", "RC-1", "2026-03-03", "", {{"11", Decimal(2)}}}};
    return view;
}

// Carries the same id, number and currency as the loaded return. The model can thus show RMA-7
// while its read is still pending, and the default ids of record and answer match.
DocumentRecord returnDocument(const std::string& id = "900")
{
    DocumentRecord document;
    document.id = id;
    document.kind = DocumentKind::salesReturns;
    document.number = "RMA-7";
    document.currency = "USD";
    return document;
}

// A service whose answers the test gives; each request waits on its own promise.
struct SalesReturnFakes {
    using Held = std::shared_ptr<QPromise<SalesReturnEditView>>;

    // Kept in request order, so a test can answer an older read after a newer one has started.
    std::vector<Held> loads;
    std::vector<Held> saves;
    // Runs in step with saves: the input at index i belongs to the promise at index i, because the
    // save function adds to both once per call.
    std::vector<SalesReturnEditInput> sent;
    // Empty means editing is allowed. The service reads it on each call, so a test can set it
    // after the model has been built.
    std::optional<std::string> refusal;
    std::optional<std::string> receiptRefusal;
    FixedSharedReads shared;

    // The promise is taken by value so that the coroutine holds its own share of it while
    // suspended. A stored exception is thrown out of the task here, which is how fail() reaches
    // the model's error handling.
    static QCoro::Task<SalesReturnEditView> waitFor(Held promise)
    {
        auto future = promise->future();
        co_await future;
        co_return future.result();
    }
    // The caller gets a copy of the shared pointer, so later growth of the vector doesn't affect a
    // request that is already waiting.
    static Held started(std::vector<Held>& into)
    {
        into.push_back(std::make_shared<QPromise<SalesReturnEditView>>());
        into.back()->start();
        return into.back();
    }
    // The result has to be added before finish(), since a finished promise takes no more results.
    // Posted events are then delivered so that the waiting coroutine has moved on by the time this
    // returns, and callers can check the model on their next line.
    static void answer(const Held& promise, SalesReturnEditView view)
    {
        promise->addResult(std::move(view));
        promise->finish();
        deliverPosted();
    }
    static void fail(const Held& promise, std::exception_ptr error)
    {
        promise->setException(error);
        promise->finish();
        deliverPosted();
    }

    // The functions capture this object, so the fakes must outlive every model built on them. The
    // tests declare the fakes first, which destroys them last.
    SalesReturnEditModel::Service service()
    {
        SalesReturnEditModel::Service service;
        service.blocker = [this] { return refusal; };
        service.receiptsBlocker = [this] { return receiptRefusal; };
        service.load = [this](std::string, std::string) { return waitFor(started(loads)); };
        // The input is recorded before the promise is made, so a test can look at what was sent
        // while the save is still pending.
        service.save = [this](SalesReturnEditView, SalesReturnEditInput input) {
            sent.push_back(std::move(input));
            return waitFor(started(saves));
        };
        return service;
    }
};

// An editor on the fakes, opened on the sales return and shown.
std::unique_ptr<SalesReturnEditModel> openedEditor(SalesReturnFakes& fakes)
{
    auto model = std::make_unique<SalesReturnEditModel>(fakes.service(), fakes.shared);
    model->open(returnDocument());
    // Opening asks for the read at once, so the newest promise is the one this model waits on.
    SalesReturnFakes::answer(fakes.loads.back(), salesReturn());
    return model;
}

constexpr const char* returnsPath = "/api/tarnel/sales-returns";

// The sales return as the Planwright gives it, with one receipt of 2.
std::string loopbackReturn()
{
    // Holds the same values as salesReturn(), but as JSON text for the server. The lists use
    // json::array because a nested brace list could otherwise be taken for an object or collapse
    // into its only element.
    return nlohmann::json{
        {"salesReturn",
         {{"kind", "salesReturn"},
          {"id", "900"},
          {"number", "RMA-7"},
          {"date", "2026-03-02"},
          {"editable", true},
          {"receiptsAllowed", true},
          {"version", "v1"},
          {"lines", nlohmann::json::array({{{"lineId", "11"}, {"sku", "BASE-30"}, {"rate", 120}, {"quantity", 3}}})},
          {"receipts",
           nlohmann::json::array({{{"id", "51"},
                                   {"number", "RC-1"},
                                   {"date", "2026-03-03"},
                                   {"notes", ""},
                                   {"lines", nlohmann::json::array({{{"lineId", "11"}, {"quantity", 2}}})}}})}}}}
        .dump();
}

// Filters on method as well as path, because the read and the save share one path and a GET must
// not count as a save.
std::size_t puts(const LoopbackServer& server)
{
    const auto requests = server.requests();
    return static_cast<std::size_t>(std::ranges::count_if(requests, [](const ReceivedRequest& request) {
        return request.method == "PUT" && request.path == returnsPath;
    }));
}

}  // namespace
#endif

// Qt Test runs each private slot as its own test. The class holds no fields, so every test builds
// its own fakes or fixture and none depends on the order they run in.
class SalesReturnEditModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingReadsTheReturnAndLateAnswersAreDropped();
    void aCancelledReadStopsLoadingWithoutAMessage();
    void whatIsConfirmedBeforeTheOneSave();
    void anUncertainSaveNeedsAReopenAndIsReadAgain();
    void aRefusedReceiptPermissionAsksForANewSignIn();
    void theApplicationSavesADemoReturn();
    void theLoopbackRefusesReceiptsAndCutsOffASave();
};

void SalesReturnEditModelTests::openingReadsTheReturnAndLateAnswersAreDropped()
{
    SalesReturnFakes fakes;
    SalesReturnEditModel model(fakes.service(), fakes.shared);
    DocumentRecord invoice = returnDocument();
    invoice.kind = DocumentKind::invoices;
    model.open(invoice);
    // A record of another kind is turned away before any read: the next checks find the first
    // return's promise at index 0.
    QVERIFY(!model.isOpen());

    model.open(returnDocument());
    QVERIFY(model.isLoading());
    QCOMPARE(model.number(), std::string("RMA-7"));
    model.close();
    // Two reads are now pending: index 0 for the closed return 900 and index 1 for the open return
    // 901.
    model.open(returnDocument("901"));
    // The answer for 900 arrives while 901 is awaited. It must neither fill the editor nor end the
    // loading state, or the user would edit the wrong return.
    SalesReturnFakes::answer(fakes.loads.at(0), salesReturn());
    QVERIFY(!model.original());
    QVERIFY(model.isLoading());
    SalesReturnFakes::answer(fakes.loads.at(1), salesReturn("901"));
    QCOMPARE(model.original()->id, std::string("901"));
    // Form quantities are text, keyed by receipt id and then by line id, so the receipt's Decimal
    // 2 appears as "2".
    QCOMPARE(model.form().receipts.at("51").quantities.at("11"), std::string("2"));
    QVERIFY(!model.hasChanges());
    QVERIFY(!model.canSave());

    // A refusal is looked up again on reopening. The count of loads stays at 2, which shows that
    // no read is started while the blocker gives a reason.
    fakes.refusal = "Sign in to the Planwright to edit sales returns.";
    model.reopen();
    QCOMPARE(model.blockerText(), fakes.refusal);
    QCOMPARE(fakes.loads.size(), std::size_t{2});
    // With no service at all, the model gives its own fixed text instead of a service's reason.
    SalesReturnEditModel unserved(std::nullopt, fakes.shared);
    unserved.open(returnDocument());
    QCOMPARE(unserved.blockerText(), std::optional<std::string>("Editing sales returns isn't available right now."));
}

void SalesReturnEditModelTests::aCancelledReadStopsLoadingWithoutAMessage()
{
    SalesReturnFakes fakes;
    SalesReturnEditModel model(fakes.service(), fakes.shared);
    model.open(returnDocument());
    // A cancelled read is no failure the user has to hear about, so only the loading state ends.
    // The busy error further down takes the same route but leaves its text.
    SalesReturnFakes::fail(fakes.loads.at(0), std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    QVERIFY(!model.isLoading());
    QVERIFY(!model.messageText());
    // A cancelled read doesn't block the editor: reopening asks again, which makes the second
    // load.
    model.reopen();
    QCOMPARE(fakes.loads.size(), std::size_t{2});
    SalesReturnFakes::fail(fakes.loads.at(1), std::make_exception_ptr(TarnelError("The Planwright is busy.")));
    QVERIFY(!model.isLoading());
    QCOMPARE(model.messageText(), std::optional<std::string>("The Planwright is busy."));
}

void SalesReturnEditModelTests::whatIsConfirmedBeforeTheOneSave()
{
    SalesReturnFakes fakes;
    auto model = openedEditor(fakes);

    // The number alone goes at once.
    SalesReturnEditForm form = model->form();
    form.number = "RMA-8";
    model->setForm(form);
    model->save();
    QVERIFY(!model->hasConfirmation());
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    QVERIFY(model->isSaving());
    // The answer carries the new number because the model takes the returned view as its new
    // original, and the next form starts from it.
    SalesReturnEditView saved = salesReturn();
    saved.number = "RMA-8";
    SalesReturnFakes::answer(fakes.saves.at(0), saved);
    QCOMPARE(model->resultText(),
             std::optional<std::string>("Saved in Zoho Inventory. Returned lines come to $360.00 · receipts RC-1."));

    // A receipt correction alone is confirmed with the warning and confirms no value.
    form = model->form();
    form.receipts["51"].date = "2026-03-04";
    model->setForm(form);
    // Editing the form clears the last save's result, so an old success text never stands beside
    // unsaved changes.
    QVERIFY(!model->resultText());
    model->save();
    QVERIFY(model->hasConfirmation());
    // Only the receipt's date changed, so the total stays 360 and there is no old and new value to
    // show. The confirmation exists for the receipt warning alone.
    QVERIFY(!model->confirmation()->amounts);
    QVERIFY(model->confirmation()->receiptWarning()->find("so receipt RC-1 will be deleted") != std::string::npos);
    model->confirmSave();
    QCOMPARE(fakes.sent.size(), std::size_t{2});
    QVERIFY(!fakes.sent.at(1).confirmedValue);
    QVERIFY(fakes.sent.at(1).receipts);
    // This save has to be answered before the next step, since the model would otherwise still be
    // saving.
    SalesReturnFakes::answer(fakes.saves.at(1), saved);

    // A changed quantity confirms the new value.
    form = model->form();
    form.quantities["11"] = "4";
    model->setForm(form);
    model->save();
    // The quantity goes from 3 to 4 at rate 120, so the new total is 4 x 120 = 480.
    QCOMPARE(model->confirmation()->amounts->newTotal, Decimal(480));
    // Cancelling keeps the edited form, so the next save() asks for the same confirmation again.
    model->cancelConfirmation();
    QVERIFY(!model->hasConfirmation());
    model->save();
    model->confirmSave();
    // Indexes 0 and 1 belong to the two earlier saves. The confirmed total travels with the input,
    // which ties the request to the amount the user agreed to.
    QCOMPARE(fakes.sent.at(2).confirmedValue, std::optional<Decimal>(Decimal(480)));
}

void SalesReturnEditModelTests::anUncertainSaveNeedsAReopenAndIsReadAgain()
{
    SalesReturnFakes fakes;
    auto model = openedEditor(fakes);
    std::vector<std::string> unknown;
    std::vector<std::string> savedIDs;
    QObject::connect(model.get(), &SalesReturnEditModel::outcomeUnknown,
                     [&](const std::string& id) { unknown.push_back(id); });
    QObject::connect(model.get(), &SalesReturnEditModel::saved,
                     [&](const SalesReturnEditView& view) { savedIDs.push_back(view.id); });
    SalesReturnEditForm form = model->form();
    form.reason = "Scratched";
    model->setForm(form);
    model->save();
    // An uncertain error means the save may or may not have taken effect. The model therefore
    // blocks further saves until the return is read again, and announces the id through
    // outcomeUnknown.
    SalesReturnFakes::fail(fakes.saves.at(0), std::make_exception_ptr(RecordEditError::uncertain("Nobody knows.")));
    QVERIFY(model->needsReopen());
    QCOMPARE(model->messageText(), std::optional<std::string>("Nobody knows."));
    QCOMPARE(unknown, std::vector<std::string>{"900"});
    QVERIFY(!model->canSave());
    // The message stays while a reopen is needed; the form keeps the user's text.
    form.reason = "Scratched door";
    model->setForm(form);
    QCOMPARE(model->messageText(), std::optional<std::string>("Nobody knows."));
    model->reopen();
    QVERIFY(!model->needsReopen());
    // Checked before the second read is answered: reopening lifts the block at once but leaves the
    // typed text in place while the read is pending.
    QCOMPARE(model->form().reason, std::string("Scratched door"));
    SalesReturnFakes::answer(fakes.loads.at(1), salesReturn());

    // A save that succeeds after the editor closed still reaches the list, not the closed editor.
    form = model->form();
    form.reason = "Late";
    model->setForm(form);
    model->save();
    // Closed with the save still pending. Closing drops the editor's state but not the request.
    model->close();
    SalesReturnFakes::answer(fakes.saves.at(1), salesReturn());
    // Exactly one id is expected, because the uncertain save earlier in this test must not have
    // emitted saved.
    QCOMPARE(savedIDs, std::vector<std::string>{"900"});
    QVERIFY(!model->resultText());
    QVERIFY(!model->original());
}

void SalesReturnEditModelTests::aRefusedReceiptPermissionAsksForANewSignIn()
{
    SalesReturnFakes fakes;
    auto model = openedEditor(fakes);
    QVERIFY(!model->receiptsLocked());
    SalesReturnEditForm form = model->form();
    form.receipts["51"].notes = "Checked";
    model->setForm(form);
    model->save();
    model->confirmSave();
    QVERIFY(fakes.sent.at(0).receipts);
    // Set before the failure is delivered, so the model already finds the receipts blocked when it
    // handles the error.
    fakes.receiptRefusal = std::string(PlanwrightSalesReturnEndpoints::noReceipts);
    SalesReturnFakes::fail(fakes.saves.at(0),
                           std::make_exception_ptr(PlanwrightError::declined(PlanwrightSalesReturnEndpoints::noReceipts,
                                                                             "insufficient_scope", 403)));
    QCOMPARE(model->messageText(), std::optional<std::string>(PlanwrightSalesReturnEndpoints::noReceipts));
    // A 403 is a definite refusal: nothing was saved, so unlike an uncertain outcome it calls for
    // no reopen.
    QVERIFY(!model->needsReopen());
    QVERIFY(model->receiptsNeedSignIn());

    // Read again under that sign-in, the form has no receipt fields and the input carries none.
    model->reopen();
    SalesReturnFakes::answer(fakes.loads.back(), salesReturn());
    QVERIFY(model->form().receipts.empty());
    QVERIFY(model->receiptsNeedSignIn());
    form = model->form();
    form.reason = "Return only";
    model->setForm(form);
    model->save();
    // No confirmSave() is needed here. A changed reason touches neither the total nor a receipt,
    // so save() sends at once.
    QVERIFY(!fakes.sent.back().receipts);
}

void SalesReturnEditModelTests::theApplicationSavesADemoReturn()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    app.switchMode(SearchMode::salesReturns);
    DocumentModel& returns = app.documents(DocumentKind::salesReturns);
    const auto withReceipt = std::ranges::find_if(
        returns.records(), [](const DocumentRecord& record) { return record.receipts && !record.receipts->empty(); });
    // Guards the iterator before it is dereferenced, in case no demo return has a receipt.
    QVERIFY(withReceipt != returns.records().end());
    returns.selectID(QString::fromStdString(withReceipt->id));
    QCOMPARE(app.editing().recordEditHelp("salesReturns").isEmpty(), false);
    app.editing().editSelectedRecord();
    SalesReturnEditModel& editor = app.editing().salesReturnEdit();
    QVERIFY(editor.isOpen());
    QVERIFY(app.editing().isEditing());
    // Checked without any waiting, so the demo has to answer its read before editSelectedRecord()
    // returns.
    QVERIFY(editor.original());
    QVERIFY(!editor.receiptsLocked());

    SalesReturnEditForm form = editor.form();
    const std::string lineID = editor.original()->lines.front().lineID;
    // Receipt quantities are keyed by line id, so the id comes from the loaded return instead of
    // being written into the test.
    form.receipts.begin()->second.quantities[lineID] = "2";
    editor.setForm(form);
    editor.save();
    QVERIFY(editor.hasConfirmation());
    editor.confirmSave();
    QVERIFY(editor.result().startsWith(
        "Saved in the demo only. Nothing was sent to Zoho Inventory. Returned lines come to $"));
    QVERIFY(editor.result().endsWith(" · receipts RR-001."));
    // The line's received amount follows the edited receipt quantity, and the listed record below
    // must show the same 2.
    QCOMPARE(editor.original()->lines.front().received, Decimal(2));
    QCOMPARE(app.toast().text(), std::optional<std::string>("Sales return saved"));
    const auto listed = returns.record(editor.number());
    QCOMPARE(listed->receipts->front().lines.front().quantity, std::optional<Decimal>(Decimal(2)));

    // Opened again, it starts from the saved edit; a reset of the work closes it.
    const std::string id = *editor.returnID();
    editor.close();
    QVERIFY(!app.editing().isEditing());
    // The record is still selected after the editor closed, so it can be edited again without a
    // new selectID().
    app.editing().editSelectedRecord();
    QCOMPARE(editor.original()->lines.front().received, Decimal(2));
    app.resetWork();
    QVERIFY(!editor.isOpen());
    QCOMPARE(id, withReceipt->id);
}

// Through the signed-in session: a 403 for the receipt permission locks the receipts behind a new
// sign-in; a PUT cut off after sending is uncertain and never sent again.
void SalesReturnEditModelTests::theLoopbackRefusesReceiptsAndCutsOffASave()
{
    SessionFixture fixture;
    // The body is empty JSON, so the reason for the refusal can come only from the header and the
    // status.
    Answer refused = Answer::json(403, "{}");
    refused.headers.set("WWW-Authenticate", R"(Bearer error="insufficient_scope")");
    Answer cut = Answer::json(200, loopbackReturn());
    cut.dropAfter = 10;
    fixture.server.on("GET", returnsPath, Answer::json(200, loopbackReturn()));
    // The answers are used in order: the first PUT is refused, the second is cut off.
    fixture.server.on("PUT", returnsPath, {refused, cut});
    auto& session = editingSession(fixture);
    static const FixedSharedReads shared = FixedSharedReads::chosen("200");
    SalesReturnEditModel model(salesReturnEditService(session), shared);
    model.open(returnDocument());
    // The request crosses a real connection, so the check is repeated while events run, for up to
    // ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(model.original().has_value(), 10000);
    QVERIFY(!model.receiptsLocked());

    SalesReturnEditForm form = model.form();
    form.receipts["51"].date = "2026-03-04";
    model.setForm(form);
    model.save();
    model.confirmSave();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    QCOMPARE(model.messageText(), std::optional<std::string>(PlanwrightSalesReturnEndpoints::noReceipts));
    QVERIFY(model.receiptsNeedSignIn());
    // The lock is an optional text: empty means receipts can be edited, otherwise it holds the
    // reason to show.
    QCOMPARE(model.receiptsLocked(), std::optional<std::string>(SalesReturnEditModel::receiptsSignIn));
    QVERIFY(!model.needsReopen());

    // The return itself can still be saved; its PUT is cut off after sending.
    std::vector<std::string> unknown;
    QObject::connect(&model, &SalesReturnEditModel::outcomeUnknown,
                     [&](const std::string& id) { unknown.push_back(id); });
    form = model.form();
    form.reason = "Scratched";
    model.setForm(form);
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    // Gives a repeated request time to arrive before the count is taken.
    QVERIFY(SessionFixture::settle());
    // One refused PUT and one cut off make 2; an automatic retry would make 3.
    QCOMPARE(puts(fixture.server), std::size_t{2});
    QVERIFY(model.needsReopen());
    QVERIFY2(model.messageText()->ends_with("Reopen the sales return, and check its receipts in Zoho Inventory, "
                                            "before saving again."),
             model.messageText()->c_str());
    QCOMPARE(unknown, std::vector<std::string>{"900"});
    // While a reopen is needed, save() must send nothing, so the count stays at 2 even after
    // settling.
    model.save();
    QVERIFY(SessionFixture::settle());
    QCOMPARE(puts(fixture.server), std::size_t{2});
}

TARNEL_TEST_SUITE(SalesReturnEditModelTests);

}  // namespace tarnel::testing

#include "SalesReturnEditModelTests.moc"
