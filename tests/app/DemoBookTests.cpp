// The demo's one book of payments through the desk: the invoices, the payment editor and the refund
// editor read the same applied and unused amounts of every payment, claim and refund.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/square/SquareClaimDocument.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/documents/InvoicePayments.h"
#include "core/records/PaymentEditView.h"

#include <QTest>

#include <algorithm>
#include "support/TryPatience.h"

namespace tarnel::testing {

class DemoBookTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aClaimedInvoiceRefundedWholeOwesNothingAndKeepsNothingUnused();
    void goodwillBesideARefundOfEverythingSaysItCantGoBack();
    void aClaimForARefundedInvoiceIsListedOnIt();
    void aClaimAfterARefundOfEverythingKeepsAllOfItUnused_data();
    void aClaimAfterARefundOfEverythingKeepsAllOfItUnused();
    void anUndoneClaimListsItsSaleAsUnclaimedAgain();
    void aRaisedInvoiceOwesWhatTheBookLays_data();
    void aRaisedInvoiceOwesWhatTheBookLays();
};

TARNEL_TEST_SUITE(DemoBookTests);

namespace {

Decimal money(const char* text) { return *Decimal::parse(text); }

DocumentRecord recordOf(AppModel& app, DocumentKind kind, const char* number)
{
    return app.documents(kind).record(number).value_or(DocumentRecord());
}

void claimFor(AppModel& app, const char* invoice, const char* sale, const char* amount)
{
    SquareSalesModel& square = app.sales().squareSales();
    square.openClaim(*SquareClaimDocument::from(recordOf(app, DocumentKind::invoices, invoice), true));
    QTRY_VERIFY(app.sales().sellers().claimsRead());
    QVERIFY(square.claim(sale));
    QTRY_COMPARE(recordOf(app, DocumentKind::paymentsReceived, sale).total, std::optional(money(amount)));
}

void claimINV003(AppModel& app) { claimFor(app, "INV-003", "DEMO-SQ-1", "425.00"); }

// The refund editor open on INV-003 with every line chosen and `goodwill` beside them.
RefundModel& everythingOfINV003(AppModel& app, const char* goodwill)
{
    RefundModel& refunds = app.sales().refunds();
    const DocumentRecord invoice = recordOf(app, DocumentKind::invoices, "INV-003");
    refunds.load(invoice.id);
    refunds.open(invoice);
    for (const RefundPlan::Line& line : refunds.editor()->plan->lines)
        refunds.setLine(line.lineItemID, RefundDraft::Field::quantity, line.quantity);
    refunds.setCharges(money(goodwill));
    refunds.setReason("Changed their mind");
    return refunds;
}

// INV-003's $425.00 sale claimed and everything of INV-003 refunded: $675.00 back.
void claimAndRefundEverythingOfINV003(AppModel& app)
{
    claimINV003(app);
    if (QTest::currentTestFailed()) return;
    RefundModel& refunds = everythingOfINV003(app, "0");
    QCOMPARE(refunds.editor()->plan->back(), money("675.00"));
    refunds.start();
    QVERIFY2(!refunds.editor(), refunds.editorProblem().value_or("").c_str());
    QTRY_COMPARE(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(Decimal()));
}

// The payment open in the payment editor saved applying nothing to INV-003.
void takeOffINV003(AppModel& app)
{
    PaymentEditModel& editor = app.editing().paymentEdit();
    editor.setApplied(QString::fromStdString(recordOf(app, DocumentKind::invoices, "INV-003").id), QStringLiteral("0"));
    QVERIFY2(editor.canSave(), qPrintable(editor.firstProblem()));
    editor.save();
    if (editor.hasConfirmation()) editor.confirmSave();
    AppModelFixture::drain();
}

std::vector<std::string> paymentsOf(AppModel& app, const char* number)
{
    std::vector<std::string> numbers;
    for (const DocumentRecord& payment : InvoicePayments::applied(recordOf(app, DocumentKind::invoices, number),
                                                                  app.documents(DocumentKind::paymentsReceived).allRecords()))
        numbers.push_back(payment.number);
    std::ranges::sort(numbers);
    return numbers;
}

}  // namespace

// After INV-003's $425.00 claim and a refund of everything ($675.00 back), DEMO-SQ-1's editor reads
// nothing unused; taking it off the returned invoice leaves INV-003 owing nothing and offers nothing
// as credit.
void DemoBookTests::aClaimedInvoiceRefundedWholeOwesNothingAndKeepsNothingUnused()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    claimAndRefundEverythingOfINV003(app);
    if (QTest::currentTestFailed()) return;

    app.editing().editPayment(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1"));
    PaymentEditModel& editor = app.editing().paymentEdit();
    QCOMPARE(editor.unusedText(), QStringLiteral("Unused $0.00"));
    editor.setApplied(QString::fromStdString(recordOf(app, DocumentKind::invoices, "INV-003").id), QStringLiteral("0"));
    QVERIFY2(editor.canSave(), qPrintable(editor.firstProblem()));
    // Before the save, typed and confirmed, it reads what the book will lay: what went back is
    // neither applied nor unused.
    QCOMPARE(editor.unusedText(), QStringLiteral("Unused $0.00"));
    editor.save();
    if (editor.hasConfirmation()) {
        QCOMPARE(editor.unusedText(), QStringLiteral("Unused $0.00"));
        editor.confirmSave();
    }
    AppModelFixture::drain();
    // Saved, the editor reads what the book lays.
    QCOMPARE(editor.unusedText(), QStringLiteral("Unused $0.00"));
    QVERIFY2(editor.result().contains("unused $0.00"), qPrintable(editor.result()));
    const DocumentRecord inv003 = recordOf(app, DocumentKind::invoices, "INV-003");
    QCOMPARE(inv003.balance, std::optional(Decimal()));
    QCOMPARE(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(Decimal()));
    QVERIFY(InvoicePayments::available(inv003, app.documents(DocumentKind::paymentsReceived).allRecords()).empty());
    editor.close();
}

// $1.00 of goodwill beside a refund of everything still gives back all the customer paid, $675.00,
// and says the $1.00 can't go back; Start refuses it.
void DemoBookTests::goodwillBesideARefundOfEverythingSaysItCantGoBack()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    claimINV003(app);
    RefundModel& refunds = everythingOfINV003(app, "1.00");
    QVERIFY(refunds.editor()->plan.has_value());
    QCOMPARE(refunds.editor()->plan->back(), money("675.00"));
    const std::string problem = refunds.editorProblem().value_or("");
    QVERIFY2(problem.find("$1.00 of it can't go back") != std::string::npos, problem.c_str());
    refunds.start();
    QVERIFY(refunds.editor().has_value());
}

// A sale claimed for INV-003 after a refund of everything is its payment, listed on it with all of
// it unused, which the refund editor can give back.
void DemoBookTests::aClaimForARefundedInvoiceIsListedOnIt()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    RefundModel& refunds = everythingOfINV003(app, "0");
    QCOMPARE(refunds.editor()->plan->back(), money("250.00"));
    const std::string invoiceID = recordOf(app, DocumentKind::invoices, "INV-003").id;
    refunds.start();
    QVERIFY2(!refunds.editor(), refunds.editorProblem().value_or("").c_str());
    // Completed, so that another refund can open on it.
    for (int step = 0; step < 3 && refunds.refund(invoiceID)->state != SquareRefund::State::completed; ++step) {
        const SquareRefund::State before = refunds.refund(invoiceID)->state;
        refunds.check(*refunds.refund(invoiceID));
        QTRY_VERIFY(refunds.refund(invoiceID)->state != before);
    }
    QCOMPARE(refunds.refund(invoiceID)->state, SquareRefund::State::completed);
    claimINV003(app);
    QCOMPARE(paymentsOf(app, "INV-003"), (std::vector<std::string>{"DEMO-SQ-1", "PAY-003"}));
    QCOMPARE(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(money("425.00")));
    const DocumentRecord inv003 = recordOf(app, DocumentKind::invoices, "INV-003");
    QCOMPARE(inv003.balance, std::optional(Decimal()));
    refunds.load(inv003.id);
    refunds.open(inv003);
    QVERIFY(refunds.editor()->plan.has_value());
    QCOMPARE(refunds.editor()->plan->refundable(), money("425.00"));
}

// What `payment` applies to invoice `invoiceID`, as its record says.
Decimal appliedTo(const DocumentRecord& payment, const std::string& invoiceID)
{
    Decimal sum;
    for (const DocumentApplication& application : payment.applications.value_or(std::vector<DocumentApplication>()))
        if (PaymentEditView::invoiceID(application) == invoiceID) sum += application.amount.value_or(Decimal());
    return sum;
}

void DemoBookTests::aClaimAfterARefundOfEverythingKeepsAllOfItUnused_data()
{
    QTest::addColumn<bool>("zeroedFirst");
    QTest::addColumn<QString>("firstApplied");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("as claimed") << false << "347.00" << QStringList{"DEMO-SQ-1", "DEMO-SQ-2", "PAY-003"};
    QTest::newRow("the first claim taken off first") << true << "0.00" << QStringList{"DEMO-SQ-2", "PAY-003"};
}

// INV-003's $425.00 claim and a refund of everything ($675.00 back), then the $100.00 sale claimed
// for it: INV-003 owes nothing, so all $100.00 is unused on the new claim's payment and the refund's
// money stays taken from the claim before it, whether or not that one was taken off INV-003 in the
// payment editor first. The invoice, both payments, their editors and the refund editor agree.
void DemoBookTests::aClaimAfterARefundOfEverythingKeepsAllOfItUnused()
{
    QFETCH(bool, zeroedFirst);
    QFETCH(QString, firstApplied);
    QFETCH(QStringList, listed);
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    claimAndRefundEverythingOfINV003(app);
    if (QTest::currentTestFailed()) return;
    RefundModel& refunds = app.sales().refunds();
    const std::string invoiceID = recordOf(app, DocumentKind::invoices, "INV-003").id;
    PaymentEditModel& editor = app.editing().paymentEdit();
    if (zeroedFirst) {
        app.editing().editPayment(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1"));
        takeOffINV003(app);
        if (QTest::currentTestFailed()) return;
        editor.close();
    }

    claimFor(app, "INV-003", "DEMO-SQ-2", "100.00");
    AppModelFixture::drain();
    const DocumentRecord inv003 = recordOf(app, DocumentKind::invoices, "INV-003");
    const DocumentRecord first = recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1");
    const DocumentRecord second = recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-2");
    QCOMPARE(inv003.balance, std::optional(Decimal()));
    QCOMPARE(appliedTo(first, invoiceID), money(qPrintable(firstApplied)));
    QCOMPARE(first.balance, std::optional(Decimal()));
    QCOMPARE(appliedTo(second, invoiceID), Decimal());
    QCOMPARE(second.balance, std::optional(money("100.00")));
    QStringList shown;
    for (const std::string& number : paymentsOf(app, "INV-003")) shown.append(QString::fromStdString(number));
    QCOMPARE(shown, listed);
    QVERIFY(InvoicePayments::available(inv003, app.documents(DocumentKind::paymentsReceived).allRecords()).empty());

    for (const auto& [payment, unused] : {std::pair{first, "Unused $0.00"}, std::pair{second, "Unused $100.00"}}) {
        app.editing().editPayment(payment);
        QCOMPARE(editor.unusedText(), QString::fromUtf8(unused));
        editor.close();
    }
    // The refund editor gives back what the new claim holds, and nothing more.
    refunds.load(invoiceID);
    refunds.open(inv003);
    QVERIFY(refunds.editor()->plan.has_value());
    QCOMPARE(refunds.editor()->plan->refundable(), money("100.00"));
}

// "Undo claim" on the review item of the $250.00 sale says it waits for a claim again, and it does:
// it is listed among the unclaimed sales, after Refresh too, and can be claimed.
void DemoBookTests::anUndoneClaimListsItsSaleAsUnclaimedAgain()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    SquareSalesModel& square = app.sales().squareSales();
    square.show();
    AppModelFixture::drain();
    const auto listed = [&square] {
        return std::ranges::any_of(square.sales(), [](const SquareSale& sale) { return sale.paymentID == "DEMO-SQ-9"; });
    };
    QVERIFY(!listed());
    QVERIFY(square.act("00000000-0000-4000-8000-000000000001", SquareReviewAction::undoClaim, "Claimed by mistake", "",
                       false));
    QVERIFY(listed());
    square.refresh();
    AppModelFixture::drain();
    QVERIFY(listed());
    square.openClaim(*SquareClaimDocument::from(recordOf(app, DocumentKind::invoices, "INV-002"), true));
    QTRY_VERIFY(app.sales().sellers().claimsRead());
    QVERIFY(std::ranges::any_of(square.claimable(), [](const SquareSale& sale) { return sale.paymentID == "DEMO-SQ-9"; }));
    QVERIFY(square.claim("DEMO-SQ-9"));
    QVERIFY(!listed());
}

void DemoBookTests::aRaisedInvoiceOwesWhatTheBookLays_data()
{
    QTest::addColumn<bool>("claimed");
    QTest::addColumn<QString>("balance");
    QTest::newRow("raised") << false << "567.00";
    QTest::newRow("claimed, then raised") << true << "142.00";
}

// INV-002, 4 × $189.00 = $756.00 with $378.00 paid, raised to 5 = $945.00 in the record editor: its
// preview, its save and the invoice read one balance. Claimed first, the $425.00 sale paid it with
// $47.00 unused, which the raised total takes: 945 − 378 − 425 = $142.00, nothing left unused.
void DemoBookTests::aRaisedInvoiceOwesWhatTheBookLays()
{
    QFETCH(bool, claimed);
    QFETCH(QString, balance);
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    if (claimed) {
        claimFor(app, "INV-002", "DEMO-SQ-1", "425.00");
        if (QTest::currentTestFailed()) return;
        QTRY_COMPARE(recordOf(app, DocumentKind::invoices, "INV-002").balance, std::optional(Decimal()));
        QCOMPARE(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(money("47.00")));
    }

    app.editing().editRecord(recordOf(app, DocumentKind::invoices, "INV-002"));
    RecordEditModel& editor = app.editing().recordEdit();
    QTRY_VERIFY(editor.original());
    RecordEditForm form = editor.form();
    QCOMPARE(form.lines.size(), std::size_t(1));
    QCOMPARE(form.lines.front().quantity, std::string("4"));
    form.lines.front().quantity = "5";
    editor.setForm(form);
    const QVariantMap facts = editor.recordFacts();
    QCOMPARE(facts.value(QStringLiteral("totalText")).toString(), QStringLiteral("$945.00"));
    QCOMPARE(facts.value(QStringLiteral("balanceText")).toString(), QStringLiteral("$") + balance);
    editor.save();
    if (editor.hasConfirmation()) editor.confirmSave();
    QVERIFY2(editor.result().endsWith(QStringLiteral("Total $945.00 · balance $") + balance + QStringLiteral(".")), qPrintable(editor.result()));
    QTRY_COMPARE(recordOf(app, DocumentKind::invoices, "INV-002").balance, std::optional(money(qPrintable(balance))));
    if (claimed) {
        QCOMPARE(recordOf(app, DocumentKind::invoices, "INV-002").status, std::string("partially_paid"));
        QCOMPARE(recordOf(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(Decimal()));
    }
    editor.close();
}

}  // namespace tarnel::testing

#include "DemoBookTests.moc"
