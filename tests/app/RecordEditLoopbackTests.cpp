// The record editor against the loopback Planwright through the signed-in session: a money edit
// is confirmed before its one PUT, and a save whose answer is cut off is uncertain, never sent
// again, and read anew on reopening.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/session/RecordEditService.h"
#include "core/documents/DocumentRecord.h"

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Reads and saves of the invoice share this path, so the tests tell them apart by HTTP method
// alone.
constexpr const char* loopbackInvoicesPath = "/api/tarnel/invoices";

// The invoice as the Planwright gives it: one line of `quantity` × 100.00.
std::string loopbackInvoice(int quantity, const std::string& notes = "Leave at the side door.")
{
    // Line total, subtotal and total share this one value, and the balance is 50 less. Quantity 2
    // gives a total of 200 and a balance of 150; quantity 3 gives 300 and 250.
    const int total = quantity * 100;
    return nlohmann::json{{"record",
                           {{"kind", "invoice"},
                            {"id", "71"},
                            {"number", "INV-1"},
                            {"status", "sent"},
                            {"editable", true},
                            {"date", "2026-10-01"},
                            {"customerName", "Harbor Homes"},
                            {"currency", "USD"},
                            {"version", "v1"},
                            {"notes", notes},
                            {"lines", nlohmann::json::array({{{"lineId", "L1"},
                                                              {"itemId", "9001"},
                                                              {"sku", "B30"},
                                                              {"name", "Base 30"},
                                                              {"description", "Base cabinet"},
                                                              {"quantity", quantity},
                                                              {"rate", 100},
                                                              {"unit", "pcs"},
                                                              {"total", total}}})},
                            {"subtotal", total},
                            {"total", total},
                            {"balance", total - 50}}}}
        .dump();
}

// The row the editor is opened from. Its id, number and customer match the JSON above, so the row
// and the record read from the server describe the same invoice.
DocumentRecord loopbackInvoiceDocument()
{
    DocumentRecord document;
    document.id = "71";
    document.kind = DocumentKind::invoices;
    document.number = "INV-1";
    document.customer = "Harbor Homes";
    return document;
}

// Counts over a copy of the received requests and needs an exact match of method and path, so
// other traffic of the session doesn't disturb the counts.
std::size_t loopbackRequests(const LoopbackServer& server, const std::string& method)
{
    const auto requests = server.requests();
    return static_cast<std::size_t>(std::ranges::count_if(requests, [&](const ReceivedRequest& request) {
        return request.method == method && request.path == loopbackInvoicesPath;
    }));
}

// The editor on the session, its recovery notes in `folder`, opened on the invoice and read.
std::unique_ptr<RecordEditModel> loopbackEditor(PlanwrightPaymentModel& session, const QTemporaryDir& folder)
{
    // The organization "com:200".
    static const testing::FixedSharedReads shared = testing::FixedSharedReads::chosen("200");
    // The shared reads are static because the model is returned and lives on after this function
    // ends. The recovery notes go to a file in the caller's folder, so the folder must outlive the
    // model.
    auto model = std::make_unique<RecordEditModel>(
        recordEditService(session), std::nullopt, std::nullopt, [](const std::string&) {},
        std::make_shared<PendingSalespeople>(
            std::filesystem::path(folder.filePath(QStringLiteral("notes.json")).toStdString())),
        shared);
    // The read is still under way when this returns; a caller waits for original() before it
    // touches the form.
    model->open(loopbackInvoiceDocument());
    return model;
}

}  // namespace
#endif

class RecordEditLoopbackTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aMoneyEditIsConfirmedThenSentOnce();
    void aCutOffSaveIsNeverSentAgainAndIsReadAnew();
};

// Takes the quantity from 2 to 3. save() stops at the confirmation with nothing sent, and
// confirmSave() then sends the one PUT.
void RecordEditLoopbackTests::aMoneyEditIsConfirmedThenSentOnce()
{
    SessionFixture fixture;
    fixture.server.on("GET", loopbackInvoicesPath, Answer::json(200, loopbackInvoice(2)));
    // The PUT answers with quantity 3, the value typed below, so the form and the saved record
    // agree at the end.
    fixture.server.on("PUT", loopbackInvoicesPath, Answer::json(200, loopbackInvoice(3)));
    auto& session = editingSession(fixture);
    QTemporaryDir folder;
    auto model = loopbackEditor(session, folder);
    QTRY_VERIFY_WITH_TIMEOUT(model->original().has_value(), 10000);
    QVERIFY(!model->isLoading());

    // This is a copy; the model sees the edit once setForm() hands it back.
    RecordEditForm form = model->form();
    form.lines.front().quantity = "3";
    model->setForm(form);
    model->save();
    QVERIFY(model->hasConfirmation());
    const QVariantMap shown = model->amountConfirmationValue();
    QCOMPARE(shown.value("oldTotal").toString(), QString("$200.00"));
    QCOMPARE(shown.value("newTotal").toString(), QString("$300.00"));
    // Settling first gives a PUT sent too early the chance to arrive. Without it, a count of zero
    // would prove little.
    QVERIFY(SessionFixture::settle());
    QCOMPARE(loopbackRequests(fixture.server, "PUT"), std::size_t{0});

    model->confirmSave();
    QTRY_VERIFY_WITH_TIMEOUT(!model->isSaving(), 10000);
    // The save has ended, but a second PUT could still be on its way; settling again lets the
    // count of one rule that out.
    QVERIFY(SessionFixture::settle());
    QCOMPARE(loopbackRequests(fixture.server, "PUT"), std::size_t{1});
    const auto requests = fixture.server.requests();
    // The iterator points into the local copy of the requests, which must stay alive while it is
    // used. The count of one above makes sure there is a PUT to find.
    const auto put = std::ranges::find(requests, std::string("PUT"), &ReceivedRequest::method);
    const auto sent = put->json();
    QCOMPARE(sent.at("id").get<std::string>(), std::string("71"));
    // "v1" came with the GET and goes back with the save, so the PUT names the version the edit
    // was based on.
    QCOMPARE(sent.at("version").get<std::string>(), std::string("v1"));
    // dump() compares the JSON text, so the quantity must go out as the number 3; the string "3"
    // would dump with its quotes.
    QCOMPARE(sent.at("record").at("lines").at(0).at("quantity").dump(), std::string("3"));
    QVERIFY2(model->result().startsWith("Saved in Zoho Books."), qPrintable(model->result()));
    QVERIFY(!model->hasChanges());
}

// The server receives the PUT but its answer breaks off, so the editor can't know whether the
// notes were saved. It must ask for a reopen and send no second PUT.
void RecordEditLoopbackTests::aCutOffSaveIsNeverSentAgainAndIsReadAnew()
{
    SessionFixture fixture;
    Answer cut = Answer::json(200, loopbackInvoice(2, "Call first."));
    cut.dropAfter = 10;
    // The GET answers differ: the first read has the old notes, the second has "Call first.", as
    // if the cut-off PUT had been taken after all.
    fixture.server.on("GET", loopbackInvoicesPath,
                      {Answer::json(200, loopbackInvoice(2)), Answer::json(200, loopbackInvoice(2, "Call first."))});
    fixture.server.on("PUT", loopbackInvoicesPath, cut);
    auto& session = editingSession(fixture);
    QTemporaryDir folder;
    auto model = loopbackEditor(session, folder);
    QTRY_VERIFY_WITH_TIMEOUT(model->original().has_value(), 10000);

    RecordEditForm form = model->form();
    form.notes = "Call first.";
    model->setForm(form);
    // Notes change no amount, so this save goes out without a confirmation, unlike the quantity
    // edit in the other test.
    model->save();
    QTRY_VERIFY_WITH_TIMEOUT(!model->isSaving(), 10000);
    QVERIFY(SessionFixture::settle());
    QCOMPARE(loopbackRequests(fixture.server, "PUT"), std::size_t{1});
    QVERIFY(model->needsReopen());
    QVERIFY2(model->message().endsWith("Reopen the invoice to see what Zoho has before saving again."),
             qPrintable(model->message()));

    // Saving again sends nothing; the typed notes stay.
    model->save();
    // Both ways to send are tried, since a confirmation must not get past the need to reopen
    // either.
    model->confirmSave();
    QVERIFY(SessionFixture::settle());
    QCOMPARE(loopbackRequests(fixture.server, "PUT"), std::size_t{1});
    QCOMPARE(model->form().notes, std::string("Call first."));

    // Reopening reads the invoice anew and shows what Zoho has.
    model->reopen();
    // The checks that follow tell this read from the first: there are two GETs, and the notes are
    // "Call first." instead of "Leave at the side door."
    QTRY_VERIFY_WITH_TIMEOUT(model->original().has_value(), 10000);
    QCOMPARE(loopbackRequests(fixture.server, "GET"), std::size_t{2});
    QVERIFY(!model->needsReopen());
    QCOMPARE(model->original()->notes, std::string("Call first."));
    QVERIFY(!model->hasChanges());
    // Reopening only reads: the PUT count is still the one from the first save.
    QCOMPARE(loopbackRequests(fixture.server, "PUT"), std::size_t{1});
}

TARNEL_TEST_SUITE(RecordEditLoopbackTests);

}  // namespace tarnel::testing

#include "RecordEditLoopbackTests.moc"
