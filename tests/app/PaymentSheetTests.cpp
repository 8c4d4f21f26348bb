// The payment edit sheet over the demo panel: opened from the selected payment, an amount typed
// with the keys, the confirmation step confirmed with Ctrl+Return, and the sheet drawn in light
// and dark.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#endif

#include <QTest>

namespace tarnel::testing {

class PaymentSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anAmountTypedIsConfirmedAndSavedInTheDemo();
    void anInvoicesPaymentOpensFromItsEditButton();
};

void PaymentSheetTests::anAmountTypedIsConfirmedAndSavedInTheDemo()
{
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        DemoPanelView panel(scheme, QSize(960, 900));
        QVERIFY(viewShown(panel.view));
        panel.model.switchMode(SearchMode::paymentsReceived);
        DocumentModel& payments = panel.model.documents(DocumentKind::paymentsReceived);
        const auto payment = payments.record("PAY-002");
        QVERIFY(payment);
        payments.selectID(QString::fromStdString(payment->id));
        panel.model.editSelectedRecord();
        PaymentEditModel& edit = panel.model.paymentEdit();
        QVERIFY(edit.hasOriginal());
        QVERIFY(waitForFrame(panel.view));
        QQuickItem* root = panel.view.contentItem();
        QQuickItem* column = findNamedItem(root, QLatin1String("paymentEditColumn"));
        QVERIFY(column && column->isVisible());
        QCOMPARE(findNamedItem(root, QLatin1String("paymentEditTitle"))->property("text").toString(),
                 QStringLiteral("Edit payment"));
        QVERIFY(findNamedItem(root, QLatin1String("paymentEditDemoNote"))->isVisible());
        QVERIFY(!findNamedItem(root, QLatin1String("paymentEditSave"))->isEnabled());

        // Ten less typed into the amount field, key by key.
        const Decimal applied = *payment->applications->front().amount;
        QQuickItem* amount = findNamedItem(root, QLatin1String("applied_502"));
        QVERIFY(amount && amount->isEnabled());
        clickCentre(panel.view, *amount);
        QVERIFY(QTest::qWaitFor([&] { return amount->hasActiveFocus(); }, 2000));
        QTest::keyClick(&panel.view, Qt::Key_End);
        for (std::size_t typed = edit.form().applied.at("502").size(); typed > 0; --typed)
            QTest::keyClick(&panel.view, Qt::Key_Backspace);
        for (const char typed : Format::amountText(applied - Decimal(10))) QTest::keyClick(&panel.view, typed);
        QCOMPARE(QString::fromStdString(edit.form().applied.at("502")),
                 QString::fromStdString(Format::amountText(applied - Decimal(10))));
        QVERIFY(edit.canSave());
        QVERIFY(waitForFrame(panel.view));
        const QImage editing = panel.view.grabWindow();
        QVERIFY(editing.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments/payment-sheet-") + QLatin1String(suffix) +
                             QStringLiteral(".png")));
        const QStringList faint = faintTexts(column, editing);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(edit.hasConfirmation());
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(findNamedItem(root, QLatin1String("paymentAmountConfirmation"))->isVisible());
        const QImage confirming = panel.view.grabWindow();
        QVERIFY(confirming.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments/payment-confirmation-") +
                                QLatin1String(suffix) + QStringLiteral(".png")));

        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(edit.result().startsWith(QStringLiteral("Saved in the demo only. Nothing was sent to Zoho Books.")));
        QCOMPARE(panel.model.toast().value_or(""), std::string("Payment saved"));
        QVERIFY(waitForFrame(panel.view));
        QCOMPARE(findNamedItem(root, QLatin1String("paymentEditClose"))->property("text").toString(),
                 QStringLiteral("Done"));
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QVERIFY(!edit.isOpen());
    }
}

// The invoice's payments section: "Edit…" on an applied payment opens it, and every such button is
// disabled while an editor is open.
void PaymentSheetTests::anInvoicesPaymentOpensFromItsEditButton()
{
    DemoPanelView panel(ThemeScheme::light, QSize(960, 900));
    QVERIFY(viewShown(panel.view));
    panel.model.switchMode(SearchMode::invoices);
    DocumentModel& invoices = panel.model.documents(DocumentKind::invoices);
    invoices.selectID(QStringLiteral("502"));
    QVERIFY(invoices.selected());
    QVERIFY(waitForFrame(panel.view));
    QQuickItem* row = findNamedItem(panel.view.contentItem(), QLatin1String("appliedPayment"));
    QVERIFY(row);
    QQuickItem* edit = findNamedItem(row, QLatin1String("paymentActionButton"));
    QVERIFY(edit && edit->isEnabled());
    QCOMPARE(edit->property("text").toString(), QStringLiteral("Edit…"));
    clickInDocumentDetail(panel.view, *edit);
    PaymentEditModel& editor = panel.model.paymentEdit();
    QVERIFY(QTest::qWaitFor([&] { return editor.hasOriginal(); }, 5000));
    QCOMPARE(editor.paymentID().value_or(""), std::string("502"));
    QVERIFY(editor.form().added.empty());
    QVERIFY(waitForFrame(panel.view));
    QVERIFY(!edit->isEnabled());
    editor.close();
}

TARNEL_TEST_SUITE(PaymentSheetTests);

}  // namespace tarnel::testing

#include "PaymentSheetTests.moc"
