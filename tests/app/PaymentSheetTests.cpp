// The payment edit sheet over the demo panel: opened from the selected payment, an amount typed
// with the keys, the confirmation step confirmed with Ctrl+Return, and the sheet drawn in light
// and dark.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/PaymentEditSources.h"
#include "core/common/Clock.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"
#include "core/theme/AppTheme.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <optional>
#include <string>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// A payment Zoho Books keeps from being edited, as the server hands it out.
PaymentEditView lockedPayment()
{
    // The base payment of the four tests that run without the demo panel. Its numbers belong
    // together: 100 received, 50 applied to INV-1 and so 50 unused, which the layout test reads
    // back as "Amount $100.00" and "Unused $50.00". The ID 81 matches the DocumentRecord those
    // tests open.
    PaymentEditView view;
    view.id = "81";
    view.number = "PAY-81";
    view.date = "2026-10-01";
    view.customerName = "Harbor Homes";
    view.currency = "USD";
    view.editable = false;
    // The lock test compares the sheet's lock text with this string word for word, so the model
    // has to pass it on unchanged.
    view.blocked = "This payment is reconciled in Zoho Books. Unreconcile it there to edit it.";
    view.mode = "Check";
    view.reference = "1042";
    view.amount = Decimal(100);
    view.unusedAmount = Decimal(50);
    // The invoice ID ends up in the name of the amount field: "11" here is what the tests look for
    // as applied_11.
    view.applications = {PaymentApplication{"11", "INV-1", Decimal(50)}};
    return view;
}

// The application's side of the editor: the open invoices to add, those applied left out.
struct OpenInvoices final : PaymentEditSources {
    // Filled by a test before it opens the payment. Left empty, as in the lock and layout tests,
    // the sheet has no invoice to offer.
    std::vector<PaymentInvoiceChoice> open;

    // Not the demo, so the payment comes from the load function each test sets in its Service, and
    // the two demo answers below stay empty.
    bool isDemo() const override { return false; }
    std::optional<PaymentEditView> demoPayment(const std::string&) const override { return std::nullopt; }
    std::optional<Decimal> demoUnused(const PaymentEditView&, const PaymentEditInput&) const override
    {
        return std::nullopt;
    }
    std::vector<PaymentInvoiceChoice> invoiceChoices(const PaymentEditView& view) const override
    {
        // Keeps the order of the open invoices and compares by invoice ID, not by number. With
        // "11" applied, a choice "12" stays and a choice "11" would be dropped. Invoices added in
        // the form but not yet part of view.applications are not filtered here.
        std::vector<PaymentInvoiceChoice> found;
        for (const PaymentInvoiceChoice& choice : open)
            if (std::ranges::none_of(view.applications, [&choice](const PaymentApplication& application) {
                    return application.invoiceID == choice.invoiceID;
                }))
                found.push_back(choice);
        return found;
    }
    // Loading does nothing and the state is the default one, because the choices are already in
    // memory and no test here waits for a fetch.
    InvoicesState invoicesState() const override { return {}; }
    void loadInvoices() override {}
};

// Stands in for the service's read. The ID is ignored, so the same payment comes back whatever is
// asked for, and with no co_await inside the coroutine finishes without waiting on anything.
QCoro::Task<PaymentEditView> readLocked(std::string)
{
    co_return lockedPayment();
}

QCoro::Task<PaymentEditView> readEditable(std::string)
{
    // Unlocking takes both changes: the flag set and the reason cleared. With the reason left in
    // place the payment would be editable and still carry a text saying why it is not.
    PaymentEditView view = lockedPayment();
    view.editable = true;
    view.blocked.reset();
    co_return view;
}

// An editable payment whose notes run to seven lines.
QCoro::Task<PaymentEditView> readWithLongNotes(std::string)
{
    PaymentEditView view = lockedPayment();
    view.editable = true;
    view.blocked.reset();
    // Seven lines are two more than the five the notes editor may show, so the layout test can
    // tell a capped, scrolling editor from one that grows with its text.
    view.notes = "First line of the notes\nTwo\nThree\nFour\nFive\nSix\nLast line of the notes";
    co_return view;
}

// The demo payment of that number in its editor, read and drawn; none when it did not open.
std::optional<DocumentRecord> editDemoPayment(DemoPanelView& panel, const char* number)
{
    // The order matters: the mode is switched, the record is looked up by number and selected by
    // its ID, and then the editor is asked to open whatever is selected. hasOriginal() is checked
    // at once, without waiting, so the demo payment has to be read by the time
    // editSelectedRecord() returns. The record handed back was taken before the editor opened and
    // gives the tests the values to compare with.
    if (!viewShown(panel.view)) return std::nullopt;
    panel.model.switchMode(SearchMode::paymentsReceived);
    DocumentModel& payments = panel.model.documents(DocumentKind::paymentsReceived);
    auto payment = payments.record(number);
    if (!payment) return std::nullopt;
    payments.selectID(QString::fromStdString(payment->id));
    panel.model.editing().editSelectedRecord();
    if (!panel.model.editing().paymentEdit().hasOriginal() || !waitForFrame(panel.view)) return std::nullopt;
    return payment;
}

// The item's top in the window's coordinates.
qreal sceneTop(const QQuickItem& item) { return item.mapToScene(QPointF(0, 0)).y(); }

// Used for the editable payments as well as the locked one. The property is required, so the
// component cannot be created unless the harness is given "edit". The height of 720 is the limit
// the test with many invoices checks the Save button against.
const QByteArray lockedSheetQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property PaymentEditModel edit
    width: 760
    height: 720
    color: Theme.colors.surface
    PaymentEditSheet { edit: root.edit }
}
)";

}  // namespace
#endif

// Qt Test runs the private slots as tests in the order they are declared. Each test builds its own
// panel or model, so none depends on what another left behind. The first three drive the whole
// demo panel through DemoPanelView; the other four show just the sheet in a ViewHarness, over a
// PaymentEditModel whose service functions are set in the test.
class PaymentSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anAmountTypedIsConfirmedAndSavedInTheDemo();
    void theConfirmationSaysWhatStaysUnusedAndReturnConfirmsIt();
    void anInvoicesPaymentOpensFromItsEditButton();
    void anAddedInvoiceIsDrawnWithItsRemove();
    void manyInvoicesToAddScrollInAListOfEight();
    void aLockedPaymentTakesNoInput();
    void theSheetIsLaidOutFromTheFieldsToTheAmounts();
};

void PaymentSheetTests::anAmountTypedIsConfirmedAndSavedInTheDemo()
{
    // QImage::save() does not create directories, so without this the pictures below could not be
    // written and the test would fail on them.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    // One full run per theme, each with a new panel, so the light run's saved payment and open
    // editor are not carried over in the panel of the dark run.
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        DemoPanelView panel(scheme, QSize(960, 900));
        const auto payment = editDemoPayment(panel, "PAY-002");
        QVERIFY(payment);
        PaymentEditModel& edit = panel.model.editing().paymentEdit();
        QQuickItem* root = panel.view.contentItem();
        QQuickItem* column = findNamedItem(root, QLatin1String("paymentEditColumn"));
        QVERIFY(column && column->isVisible());
        QCOMPARE(findNamedItem(root, QLatin1String("paymentEditTitle"))->property("text").toString(),
                 QStringLiteral("Edit payment"));
        QVERIFY(findNamedItem(root, QLatin1String("paymentEditDemoNote"))->isVisible());
        // Nothing has been changed yet. The same form reports canSave() further down, once the
        // amount differs.
        QVERIFY(!findNamedItem(root, QLatin1String("paymentEditSave"))->isEnabled());

        // Ten less typed into the amount field, key by key.
        const Decimal applied = *payment->applications->front().amount;
        QQuickItem* amount = findNamedItem(root, QLatin1String("applied_502"));
        QVERIFY(amount && amount->isEnabled());
        clickCentre(panel.view, *amount);
        QVERIFY(QTest::qWaitFor([&] { return amount->hasActiveFocus(); }, 2000));
        // The click may put the cursor anywhere in the text. From the end, one Backspace per
        // character clears the field.
        QTest::keyClick(&panel.view, Qt::Key_End);
        // The length is read once, before the first key, because the form's text shrinks with
        // every Backspace. A text of "250.00" takes six.
        for (std::size_t typed = edit.form().applied.at("502").size(); typed > 0; --typed)
            QTest::keyClick(&panel.view, Qt::Key_Backspace);
        for (const char typed : Format::amountText(applied - Decimal(10))) QTest::keyClick(&panel.view, typed);
        // The form holds the text as typed, so it is compared with the formatted text and not as a
        // number.
        QCOMPARE(QString::fromStdString(edit.form().applied.at("502")),
                 QString::fromStdString(Format::amountText(applied - Decimal(10))));
        QVERIFY(edit.canSave());
        QVERIFY(waitForFrame(panel.view));
        // Grabbed after a new frame, so the picture holds the typed amount. The same image is then
        // searched for texts that are too faint.
        const QImage editing = panel.view.grabWindow();
        QVERIFY(editing.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments/payment-sheet-") + QLatin1String(suffix) +
                             QStringLiteral(".png")));
        const QStringList faint = faintTexts(column, editing);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        // The first Ctrl+Return does not save. A changed amount brings up the confirmation, and
        // the same keys pressed again below confirm it.
        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(edit.hasConfirmation());
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(findNamedItem(root, QLatin1String("paymentAmountConfirmation"))->isVisible());
        const QImage confirming = panel.view.grabWindow();
        QVERIFY(confirming.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments/payment-confirmation-") +
                                QLatin1String(suffix) + QStringLiteral(".png")));

        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        // Compared by its start, so the result may go on with more text after these two sentences.
        QVERIFY(edit.result().startsWith(QStringLiteral("Saved in the demo only. Nothing was sent to Zoho Books.")));
        QCOMPARE(panel.model.toast().text().value_or(""), std::string("Payment saved"));
        QVERIFY(waitForFrame(panel.view));
        // After saving there is nothing left to cancel: the same button now reads "Done", and
        // Escape closes the editor without another question.
        QCOMPARE(findNamedItem(root, QLatin1String("paymentEditClose"))->property("text").toString(),
                 QStringLiteral("Done"));
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QVERIFY(!edit.isOpen());
    }
}

// PAY-003 keeps 48.50 of its 298.50 unused. All of it typed against INV-003 and Ctrl+Return: the
// confirmation said "Unused $48.50" beside the new total, had no focus, and Return did nothing.
void PaymentSheetTests::theConfirmationSaysWhatStaysUnusedAndReturnConfirmsIt()
{
    DemoPanelView panel(ThemeScheme::light, QSize(960, 900));
    const auto payment = editDemoPayment(panel, "PAY-003");
    QVERIFY(payment);
    PaymentEditModel& edit = panel.model.editing().paymentEdit();
    QQuickItem* root = panel.view.contentItem();
    QQuickItem* unused = findNamedItem(root, QLatin1String("paymentEditUnused"));
    QVERIFY(unused);
    // The starting point for the sums below: 298.50 received less 250.00 applied leaves 48.50.
    QCOMPARE(unused->property("text").toString(), QStringLiteral("Unused $48.50"));

    // The date has the keys as the sheet opens, selected whole: a key typed replaces it.
    QQuickItem* date = findNamedItem(root, QLatin1String("field_Payment date"));
    QVERIFY(date);
    QTRY_VERIFY(date->hasActiveFocus());
    QTest::keyClick(&panel.view, Qt::Key_Q);
    // This proves the selection. Had the date not been selected whole, the q would have been added
    // to it instead of standing alone.
    QCOMPARE(date->property("text").toString(), QStringLiteral("q"));
    // Selects the q so that the payment's own date replaces it. With the date back as it was, the
    // amount is the one change left to confirm.
    QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
    for (const char typed : payment->date) QTest::keyClick(&panel.view, typed);
    QCOMPARE(QString::fromStdString(edit.form().date), QString::fromStdString(payment->date));

    QQuickItem* amount = findNamedItem(root, QLatin1String("applied_503"));
    QVERIFY(amount && amount->isEnabled());
    clickCentre(panel.view, *amount);
    QTRY_VERIFY(amount->hasActiveFocus());
    QTest::keyClick(&panel.view, Qt::Key_A, Qt::ControlModifier);
    // What stays unused follows the amount as it is typed, not the one saved.
    for (const char typed : std::string("2")) QTest::keyClick(&panel.view, typed);
    // With "2" typed so far, 298.50 - 2.00 = 296.50 is unused. The saved amount would still give
    // 48.50, so this tells the two apart.
    QCOMPARE(unused->property("text").toString(), QStringLiteral("Unused $296.50"));
    for (const char typed : std::string("98.50")) QTest::keyClick(&panel.view, typed);
    // The two loops type one text, "2" and then "98.50", with no selection in between. Selecting
    // again before the second would leave 98.50.
    QCOMPARE(QString::fromStdString(edit.form().applied.at("503")), QStringLiteral("298.50"));
    QCOMPARE(unused->property("text").toString(), QStringLiteral("Unused $0.00"));
    QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(edit.hasConfirmation());
    // Checked again with the confirmation open, since the step must go on showing the typed amount
    // and not fall back to the saved one.
    QCOMPARE(unused->property("text").toString(), QStringLiteral("Unused $0.00"));
    QQuickItem* confirm = findNamedItem(root, QLatin1String("paymentEditConfirm"));
    QVERIFY(confirm && confirm->isVisible());
    // Plain Return goes to the item with the focus, so the confirm button has to have it before
    // the key is sent. Focus can arrive in a later event, hence the wait.
    QTRY_VERIFY(confirm->hasActiveFocus());

    QTest::keyClick(&panel.view, Qt::Key_Return);
    QVERIFY(!edit.hasConfirmation());
    QVERIFY(edit.result().startsWith(QStringLiteral("Saved in the demo only.")));
    // After saving, the full 298.50 is applied, so the figure stays at zero without the form's
    // change.
    QCOMPARE(unused->property("text").toString(), QStringLiteral("Unused $0.00"));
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
    // The button is looked up inside this row and not in the whole window, so another item of the
    // same name elsewhere cannot be picked.
    QQuickItem* row = findNamedItem(panel.view.contentItem(), QLatin1String("appliedPayment"));
    QVERIFY(row);
    QQuickItem* edit = findNamedItem(row, QLatin1String("paymentActionButton"));
    QVERIFY(edit && edit->isEnabled());
    QCOMPARE(edit->property("text").toString(), QStringLiteral("Edit…"));
    clickInDocumentDetail(panel.view, *edit);
    PaymentEditModel& editor = panel.model.editing().paymentEdit();
    // The click reaches the editor through the view, so unlike editDemoPayment() this waits, for
    // up to five seconds, until the payment is read.
    QVERIFY(QTest::qWaitFor([&] { return editor.hasOriginal(); }, 5000));
    // The demo uses 502 both for the invoice selected above and for its payment. Here it is the
    // payment's ID.
    QCOMPARE(editor.paymentID().value_or(""), std::string("502"));
    // Invoice 502 is already among the payment's applications, so opening from it must not add it
    // a second time.
    QVERIFY(editor.form().added.empty());
    QVERIFY(waitForFrame(panel.view));
    // The button found before the click is asked again after a new frame, once the open editor has
    // had time to reach its enabled state.
    QVERIFY(!edit->isEnabled());
    editor.close();
}

// An invoice added from the choices shows under the applied ones with its remove button; removed,
// it goes back to the choices. Drawn light and dark.
void PaymentSheetTests::anAddedInvoiceIsDrawnWithItsRemove()
{
    OpenInvoices sources;
    // ID 12 differs from the applied 11, so invoiceChoices() lets it through.
    sources.open = {PaymentInvoiceChoice{"12", "INV-9", "2026-10-02", Decimal(25)}};
    PaymentEditModel::Service service;
    service.blocker = [] { return std::optional<std::string>(); };
    service.load = readEditable;
    // The model needs a save function, but this test does not save. The empty ID is harmless
    // because readEditable() ignores it.
    service.save = [](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput) {
        return readEditable({});
    };
    // Locals are destroyed in reverse order, so the harness, whose QML holds a pointer to the
    // model, goes before the model, and the model before its sources. Keep the declarations in
    // this order.
    PaymentEditModel edit(service, sources, Clock::system());
    // Just enough to identify the payment. Customer, amounts and applications shown in the sheet
    // come from the loaded view.
    DocumentRecord payment;
    payment.id = "81";
    payment.kind = DocumentKind::paymentsReceived;
    payment.number = "PAY-81";
    ViewHarness harness(lockedSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());
    edit.open(payment);
    QTRY_VERIFY(edit.hasOriginal());
    QTRY_VERIFY(harness.shown(QStringLiteral("addInvoice_12")));
    harness.click(*harness.shown(QStringLiteral("addInvoice_12")));
    QTRY_COMPARE(edit.form().added.size(), std::size_t{1});
    QTRY_VERIFY(harness.shown(QStringLiteral("applied_12")));
    QVERIFY(harness.shown(QStringLiteral("applied_12"))->isEnabled());
    QVERIFY(harness.shown(QStringLiteral("removeInvoice_12")));
    // An invoice is either in the form or among the choices. Offered in both places it could be
    // added twice.
    QVERIFY(!harness.shown(QStringLiteral("addInvoice_12")));
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        // The theme changes on the same sheet, so the added invoice is in both pictures without
        // being added again.
        harness.show(scheme);
        const QImage drawn = harness.draw(QStringLiteral("payments"), QStringLiteral("payment-added-") + QLatin1String(suffix));
        const QStringList faint = faintTexts(harness.find(QStringLiteral("paymentEditColumn")), drawn);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
    harness.click(*harness.shown(QStringLiteral("removeInvoice_12")));
    QTRY_VERIFY(edit.form().added.empty());
    QTRY_VERIFY(harness.shown(QStringLiteral("addInvoice_12")));
}

// Sixty open invoices to add: the list shows eight rows and scrolls, makes only the rows near
// sight, and the sheet's buttons stay inside the window. Drawn light and dark.
void PaymentSheetTests::manyInvoicesToAddScrollInAListOfEight()
{
    OpenInvoices sources;
    // IDs run from 200 to 259, clear of the applied 11, so all sixty are offered. The day is 10 +
    // index % 18, from 10 to 27, which stays two digits long and within September: index 17 gives
    // 27 and index 18 gives 10 again.
    for (int index = 0; index < 60; ++index)
        sources.open.push_back(PaymentInvoiceChoice{std::to_string(200 + index), "INV-" + std::to_string(200 + index),
                                                    "2026-09-" + std::to_string(10 + index % 18), Decimal(25)});
    PaymentEditModel::Service service;
    service.blocker = [] { return std::optional<std::string>(); };
    service.load = readEditable;
    service.save = [](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput) {
        return readEditable({});
    };
    PaymentEditModel edit(service, sources, Clock::system());
    DocumentRecord payment;
    payment.id = "81";
    payment.kind = DocumentKind::paymentsReceived;
    payment.number = "PAY-81";
    ViewHarness harness(lockedSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());
    edit.open(payment);
    QTRY_VERIFY(edit.hasOriginal());
    QTRY_VERIFY(harness.shown(QStringLiteral("addInvoice_200")));
    QQuickItem* list = harness.find(QStringLiteral("paymentChoices"));
    QVERIFY(list);
    // The count covers the whole model, while the check for addInvoice_259 below shows that the
    // last row is not on view yet.
    QCOMPARE(list->property("count").toInt(), 60);
    const qreal row = harness.shown(QStringLiteral("addInvoice_200"))->height();
    // Eight rows with seven gaps of 8 between them, the row height being measured from the first
    // row. Rows of 30 would make the list 8 * 30 + 56 = 296 high.
    QCOMPARE(list->height(), 8 * row + 7 * 8);
    QVERIFY(!harness.shown(QStringLiteral("addInvoice_259")));
    QQuickItem* save = harness.shown(QStringLiteral("paymentEditSave"));
    QVERIFY(save);
    // Maps the button's bottom edge, not its top, into the window, so a button cut off halfway
    // fails too.
    QVERIFY(save->mapToScene(QPointF(0, save->height())).y() <= 720);
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        harness.show(scheme);
        const QImage drawn = harness.draw(QStringLiteral("payments"), QStringLiteral("payment-choices-") + QLatin1String(suffix));
        const QStringList faint = faintTexts(harness.find(QStringLiteral("paymentEditColumn")), drawn);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
    // The last row, scrolled to, adds its invoice.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // Rows are made as they come near sight, so the last one exists some time after the list has
    // been moved to its end.
    QTRY_VERIFY(harness.shown(QStringLiteral("addInvoice_259")));
    harness.click(*harness.shown(QStringLiteral("addInvoice_259")));
    QTRY_COMPARE(edit.form().added.size(), std::size_t{1});
    QCOMPARE(edit.form().added.front().invoiceID, std::string("259"));
}

// A payment Zoho keeps from editing shows why beside a lock; its fields and amounts take no input
// and Save stays off. Drawn light and dark.
void PaymentSheetTests::aLockedPaymentTakesNoInput()
{
    OpenInvoices sources;
    PaymentEditModel::Service service;
    service.blocker = [] { return std::optional<std::string>(); };
    service.load = readLocked;
    service.save = [](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput) {
        return readLocked({});
    };
    PaymentEditModel edit(service, sources, Clock::system());
    DocumentRecord payment;
    payment.id = "81";
    payment.kind = DocumentKind::paymentsReceived;
    payment.number = "PAY-81";
    ViewHarness harness(lockedSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());
    edit.open(payment);
    QTRY_VERIFY(edit.hasOriginal());
    QTRY_VERIFY(harness.shown(QStringLiteral("paymentEditLock")));
    QVERIFY(harness.shown(QStringLiteral("paymentEditLock"))->isVisible());
    // Compared with a fresh copy of the fixture, so the wording is kept in one place.
    QCOMPARE(edit.lockText(), QString::fromStdString(*lockedPayment().blocked));
    QVERIFY(!harness.shown(QStringLiteral("applied_11"))->isEnabled());
    QVERIFY(!harness.shown(QStringLiteral("paymentEditSave"))->isEnabled());
    // Goes past the disabled field and calls the model directly. An amount of 10 against the saved
    // 50 would be a change, so canSave() staying false shows that the lock holds in the model and
    // not just in the controls.
    edit.setApplied(QStringLiteral("11"), QStringLiteral("10"));
    QVERIFY(!edit.canSave());
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        harness.show(scheme);
        const QImage drawn = harness.draw(QStringLiteral("payments"), QStringLiteral("payment-locked-") + QLatin1String(suffix));
        const QStringList faint = faintTexts(harness.find(QStringLiteral("paymentEditColumn")), drawn);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
}

// From the top: the number and customer, "Payment date" first in the row of three fields, the
// notes in an editor of two to five lines opened at their start, the applications, then the
// amounts row, the saved note and the buttons. Drawn light and dark.
void PaymentSheetTests::theSheetIsLaidOutFromTheFieldsToTheAmounts()
{
    OpenInvoices sources;
    PaymentEditModel::Service service;
    service.blocker = [] { return std::optional<std::string>(); };
    service.load = readWithLongNotes;
    service.save = [](std::string, std::optional<std::string>, std::optional<Decimal>, PaymentEditInput) {
        return readWithLongNotes({});
    };
    PaymentEditModel edit(service, sources, Clock::system());
    DocumentRecord payment;
    payment.id = "81";
    payment.kind = DocumentKind::paymentsReceived;
    payment.number = "PAY-81";
    ViewHarness harness(lockedSheetQml, {{"edit", QVariant::fromValue(&edit)}});
    QVERIFY(harness.ready());
    edit.open(payment);
    QTRY_VERIFY(edit.hasOriginal());
    QTRY_VERIFY(harness.shown(QStringLiteral("paymentEditAmounts")));
    QCOMPARE(harness.find(QStringLiteral("paymentEditSubtitle"))->property("text").toString(),
             QStringLiteral("PAY-81 · Harbor Homes"));

    QQuickItem* date = harness.shown(QStringLiteral("field_Payment date"));
    QQuickItem* mode = harness.shown(QStringLiteral("field_Payment mode"));
    QQuickItem* reference = harness.shown(QStringLiteral("field_Reference"));
    QVERIFY(date && mode && reference);
    // The date has a fixed width, while the mode and the reference are compared with each other
    // below, as they share the rest evenly.
    QCOMPARE(date->width(), 150.0);
    QVERIFY(date->mapToScene(QPointF()).x() < mode->mapToScene(QPointF()).x());
    QVERIFY(mode->mapToScene(QPointF()).x() < reference->mapToScene(QPointF()).x());
    QCOMPARE(mode->width(), reference->width());
    QCOMPARE(mode->property("placeholderText").toString(), QStringLiteral("Cash, Check, Bank Transfer…"));
    QCOMPARE(reference->property("placeholderText").toString(), QStringLiteral("Up to 100 characters"));

    // Seven lines of notes: the editor holds five and shows the first.
    QQuickItem* notes = harness.shown(QStringLiteral("field_Notes"));
    // A TextEdit takes several lines, a TextInput one. Asking by class name avoids including Qt
    // Quick's private headers.
    QVERIFY(notes && notes->inherits("QQuickTextEdit"));
    QCOMPARE(notes->property("text").toString(), QString::fromStdString(edit.form().notes));
    // A Flickable puts its children into a content item, so the text's parent is that item and the
    // parent above it the Flickable. Another item wrapped around the text would break this step.
    QQuickItem* frame = notes->parentItem()->parentItem();
    QVERIFY(frame->inherits("QQuickFlickable"));
    // The cursor is as tall as a line of text, which gives the line height without fixing a font
    // size here.
    const qreal line = notes->property("cursorRectangle").toRectF().height();
    // The upper bound leaves some room for padding. With lines of 20 the frame may be from 100 up
    // to, but not including, 136 high, while all seven lines would need 140.
    QVERIFY(frame->height() < 6 * line + 16);
    QVERIFY(frame->height() >= 5 * line);
    QCOMPARE(frame->property("contentY").toReal(), 0.0);
    // A cursor at the end of the text would make the editor scroll down to it, so both the
    // position and the scroll offset are checked.
    QCOMPARE(notes->property("cursorPosition").toInt(), 0);
    QVERIFY(sceneTop(*date) < sceneTop(*notes));

    QCOMPARE(harness.find(QStringLiteral("paymentEditAmount"))->property("text").toString(), QStringLiteral("Amount $100.00"));
    QCOMPARE(harness.find(QStringLiteral("paymentEditUnused"))->property("text").toString(), QStringLiteral("Unused $50.00"));
    QQuickItem* amounts = harness.shown(QStringLiteral("paymentEditAmounts"));
    // Positions are compared from here on, so the layout has to be settled by a drawn frame first.
    QVERIFY(waitForFrame(harness.view()));
    QVERIFY2(sceneTop(*harness.shown(QStringLiteral("applied_11"))) < sceneTop(*amounts),
             qPrintable(QStringLiteral("%1 %2").arg(sceneTop(*harness.shown(QStringLiteral("applied_11")))).arg(sceneTop(*amounts))));
    QQuickItem* saved = harness.shown(QStringLiteral("paymentEditSavedNote"));
    QVERIFY(saved);
    // Together with the check before it this fixes the order downwards: applications, amounts,
    // saved note, Save button.
    QVERIFY(sceneTop(*amounts) < sceneTop(*saved));
    QVERIFY(sceneTop(*saved) < sceneTop(*harness.shown(QStringLiteral("paymentEditSave"))));

    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/payments"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        harness.show(scheme);
        const QImage drawn = harness.draw(QStringLiteral("payments"), QStringLiteral("payment-layout-") + QLatin1String(suffix));
        const QStringList faint = faintTexts(harness.find(QStringLiteral("paymentEditColumn")), drawn);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }
}

TARNEL_TEST_SUITE(PaymentSheetTests);

}  // namespace tarnel::testing

#include "PaymentSheetTests.moc"
