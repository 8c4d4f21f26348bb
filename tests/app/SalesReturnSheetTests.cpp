// The sales return edit sheet: over the demo panel opened from the selected return, a returned quantity typed
// with the keys, confirmed and saved; over an editor of its own, two receipts, a receipt without an
// entry written into, the receipts locked behind a new sign-in and the receipt warning; each drawn
// light and dark.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "ViewHarness.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "core/documents/DocumentRecord.h"
#include "core/theme/AppTheme.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace returnsheet {

// Two lines; the first receipt holds some of both, the second only of the first.
SalesReturnEditView twoReceipts()
{
    SalesReturnEditView view;
    view.id = "900";
    view.number = "RMA-7";
    view.date = "2026-03-02";
    view.reason = "Wrong finish";
    view.customerName = "Lakeside Cabins";
    view.salesOrderNumber = "SO-41";
    view.currency = "USD";
    view.editable = true;
    // Stays true even for the locked test. There the lock comes from the service's receipts
    // blocker, so the two conditions are exercised separately.
    view.receiptsAllowed = true;
    view.lines = {
        SalesReturnLine{"11", "", "BASE-30", "Base cabinet 30\"", "pcs", Decimal(120), Decimal(3), Decimal(1), Decimal(2)},
        SalesReturnLine{"12", "", "", "Crown moulding", "ft", Decimal(8), Decimal(10), Decimal(), Decimal(4)}};
    view.receipts = {SalesReturnReceipt{"51", "RC-1", "2026-03-03", "", {{"11", Decimal(1)}, {"12", Decimal(4)}}},
                     SalesReturnReceipt{"52", "RC-2", "2026-03-05", "Second pallet", {{"11", Decimal(1)}}}};
    return view;
}

// The record the editor is opened from. Its id, number and currency repeat those of
// `twoReceipts()`, so that record and loaded view describe the same return.
DocumentRecord returnDocument()
{
    DocumentRecord document;
    document.id = "900";
    document.kind = DocumentKind::salesReturns;
    document.number = "RMA-7";
    document.currency = "USD";
    return document;
}

// The view is taken by value, so the coroutine's frame owns it and nothing dangles once the
// caller's argument is gone. With no `co_await` inside, the task never waits on anything.
QCoro::Task<SalesReturnEditView> answeredAt(SalesReturnEditView view) { co_return view; }

// A live editor whose service answers at once with `view`; `receiptsRefused` stands for a sign-in
// without the receipt permission.
struct InstantEditor {
    // Must stand before `model`, whose constructor is handed it: members are built in the order
    // they are declared and destroyed in reverse, so the reads exist for the model's whole life.
    FixedSharedReads shared;
    SalesReturnEditModel model;

    InstantEditor(const SalesReturnEditView& view, bool receiptsRefused)
        : model(service(view, receiptsRefused), shared)
    {
    }
    // Static because it runs in the constructor's initializer list, before there is a model to
    // work on.
    static SalesReturnEditModel::Service service(const SalesReturnEditView& view, bool receiptsRefused)
    {
        SalesReturnEditModel::Service service;
        // An empty optional means that nothing blocks editing; a sentence in it would be the
        // reason for the block.
        service.blocker = [] { return std::optional<std::string>(); };
        // The flag is captured by value, since the service goes on being asked after the
        // constructor's parameters are gone. True yields a sentence and with it the locked
        // receipts; false yields no reason and leaves them open.
        service.receiptsBlocker = [receiptsRefused] {
            return receiptsRefused ? std::optional<std::string>("Sign in again.") : std::nullopt;
        };
        // The lambda keeps its own copy of the view and ignores both strings it is given. Every
        // load therefore yields the same untouched return, which is what lets a test reopen the
        // editor and find the first quantities again.
        service.load = [view](std::string, std::string) { return answeredAt(view); };
        // The view handed in comes straight back and the input is dropped, so the reply never
        // carries the typed quantities. A test over this editor can check that a save succeeded,
        // not what it stored.
        service.save = [](SalesReturnEditView saved, SalesReturnEditInput) { return answeredAt(std::move(saved)); };
        return service;
    }
};

// `edit` is a required property, so the harness has to supply it when it creates the root. Inside
// the sheet it is written `root.edit`, because a bare `edit` would name the sheet's own property.
// `settingsAsked` counts the sheet's signal in a form C++ can read back.
const QByteArray sheetQml = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: root
    required property SalesReturnEditModel edit
    property int settingsAsked: 0
    width: 760
    height: 1000
    SalesReturnEditSheet {
        edit: root.edit
        onSettingsRequested: root.settingsAsked += 1
    }
}
)";

// The field takes the focus (which scrolls it into the form's sight), and `text` replaces its own
// key by key.
void typeInto(ViewHarness& harness, QQuickItem& field, const QString& text)
{
    field.forceActiveFocus();
    // A frame must pass between focus and keys, so that the scrolling caused by the focus is done
    // before anything is typed.
    waitForFrame(harness.view());
    // Select all and delete clears what the field held; without it the new text would be added to
    // the old, and "2" typed over "1" could read "12".
    QTest::keyClick(&harness.view(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&harness.view(), Qt::Key_Backspace);
    // Characters go through Latin-1, so `text` has to stay within it: anything outside becomes a
    // null character.
    for (const QChar character : text) QTest::keyClick(&harness.view(), character.toLatin1());
}

// Draws the sheet into the gallery under a name such as `two-receipts-dark`, then looks in that
// same picture for texts too faint to read. An empty list is the passing result, and callers print
// the list when it is not.
QStringList drawnFaint(ViewHarness& harness, const QString& name, ThemeScheme scheme)
{
    const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
    const QImage image = harness.draw(QStringLiteral("salesreturns"), name + suffix);
    return faintTexts(harness.find(QStringLiteral("salesReturnEditColumn")), image);
}

}  // namespace returnsheet
#endif

// Qt Test runs each private slot as a test of its own. Each one goes through both schemes in a
// loop, and since a failed check returns from the function, a failure in the light pass means the
// dark one is not run.
class SalesReturnSheetTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDemoReturnIsTypedConfirmedAndSavedWithTheKeys();
    void twoReceiptsAreWrittenIntoAndWarnedOf();
    void lockedReceiptsOfferTheSettings();
};

void SalesReturnSheetTests::aDemoReturnIsTypedConfirmedAndSavedWithTheKeys()
{
    // Saving an image does not create folders, and the saves below are checked, so the folder has
    // to exist first. `mkpath` also succeeds when it is already there.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/salesreturns"));
    for (const auto& [scheme, suffix] : {std::pair{ThemeScheme::light, "light"}, std::pair{ThemeScheme::dark, "dark"}}) {
        DemoPanelView panel(scheme, QSize(960, 900));
        QVERIFY(viewShown(panel.view));
        panel.model.switchMode(SearchMode::salesReturns);
        DocumentModel& returns = panel.model.documents(DocumentKind::salesReturns);
        // `receipts` can be unset as well as empty, so it is tested before it is dereferenced. The
        // search has to find a return with at least one receipt, because the first receipt's id is
        // used further down.
        const auto withReceipt = std::ranges::find_if(
            returns.records(), [](const DocumentRecord& record) { return record.receipts && !record.receipts->empty(); });
        QVERIFY(withReceipt != returns.records().end());
        // The selection comes first: the edit command takes no argument and opens whichever record
        // is selected.
        returns.selectID(QString::fromStdString(withReceipt->id));
        panel.model.editing().editSelectedRecord();
        SalesReturnEditModel& edit = panel.model.editing().salesReturnEdit();
        QVERIFY(edit.isOpen());
        QVERIFY(edit.original());
        QVERIFY(waitForFrame(panel.view));
        QQuickItem* root = panel.view.contentItem();
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        QQuickItem* column = named("salesReturnEditColumn");
        QVERIFY(column && column->isVisible());
        QCOMPARE(named("salesReturnEditTitle")->property("text").toString(), QStringLiteral("Edit sales return"));
        QVERIFY(named("salesReturnEditDemoNote")->isVisible());
        QVERIFY(!named("salesReturnEditFooterNote")->isVisible());
        // Nothing has been changed yet, so there is nothing to save. This is also why Save is
        // missing from the controls Tab must reach below.
        QVERIFY(!named("salesReturnEditSave")->isEnabled());
        QVERIFY(named("salesReturnReceipts")->isVisible());

        // Tab stays in the sheet and reaches its fields and buttons.
        std::set<QString> reached;
        // The set absorbs repeats, so going round more than once does no harm; what counts is that
        // every control listed below turns up within 30 moves. A sheet that gains many fields may
        // need more. The focus is checked after each move, not just at the end.
        for (int press = 0; press < 30; ++press) {
            QVERIFY(KeyLayer::moveFocus(panel.view, true));
            if (QQuickItem* focused = panel.view.activeFocusItem()) reached.insert(focused->objectName());
            QVERIFY(CoverStack::holdsFocus(panel.view));
        }
        // The demo's ids are read from the loaded return rather than written out, and the control
        // names are built from them.
        const std::string lineID = edit.original()->lines.front().lineID;
        const std::string receiptID = edit.original()->receipts.front().id;
        for (const std::string& control :
             std::vector<std::string>{"field_Return number", "field_Return date", "field_Reason", "returned_" + lineID,
                                      "received_" + receiptID + "_" + lineID, "salesReturnEditClose"})
            QVERIFY2(reached.count(QString::fromStdString(control)), control.c_str());

        // One less returned, typed key by key: each keystroke stores the form.
        QQuickItem* returned = named(("returned_" + lineID).c_str());
        QVERIFY(returned && returned->isEnabled());
        clickCentre(panel.view, *returned);
        QVERIFY(QTest::qWaitFor([&] { return returned->hasActiveFocus(); }, 2000));
        // The click may leave the cursor anywhere in the text. End moves it behind the last digit,
        // so Backspace removes that one.
        QTest::keyClick(&panel.view, Qt::Key_End);
        QTest::keyClick(&panel.view, Qt::Key_Backspace);
        // Holds only while the demo line's quantity is a single digit, and the check on saving
        // after "1" needs it to be something other than 1. A quantity of 2, for example, goes "2",
        // "", "1".
        QCOMPARE(edit.form().quantities.at(lineID), std::string());
        // An empty quantity is kept in the form as typed instead of being read as zero; it blocks
        // saving and brings up the problem text until a digit follows.
        QVERIFY(!edit.canSave());
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(named("salesReturnEditProblem")->isVisible());
        QTest::keyClick(&panel.view, '1');
        QCOMPARE(edit.form().quantities.at(lineID), std::string("1"));
        QVERIFY(edit.canSave());
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(!named("salesReturnEditProblem")->isVisible());
        const QImage editing = panel.view.grabWindow();
        QVERIFY(editing.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/salesreturns/demo-sheet-") + QLatin1String(suffix) +
                             QStringLiteral(".png")));
        QStringList faint = faintTexts(column, editing);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        // Ctrl+Return asks first; Escape goes back to editing, not out of the sheet.
        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(edit.hasConfirmation());
        QVERIFY(waitForFrame(panel.view));
        // Only a returned quantity was changed, so the amounts are shown and the receipt warning
        // is not. The test over two receipts checks the opposite case.
        QVERIFY(named("salesReturnAmountConfirmation")->isVisible());
        QVERIFY(!named("salesReturnReceiptWarning")->isVisible());
        // The fields are locked while the question is up, so what is confirmed cannot change
        // underneath it.
        QVERIFY(!returned->isEnabled());
        const QImage confirming = panel.view.grabWindow();
        QVERIFY(confirming.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/salesreturns/demo-confirmation-") +
                                QLatin1String(suffix) + QStringLiteral(".png")));
        faint = faintTexts(column, confirming);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QVERIFY(!edit.hasConfirmation());
        QVERIFY(edit.isOpen());

        // The same keys do two things in turn: the first press asks again after the Escape, the
        // second answers the question and saves.
        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(edit.hasConfirmation());
        QTest::keyClick(&panel.view, Qt::Key_Return, Qt::ControlModifier);
        // Only the start is compared, up to the currency sign, as the amount depends on the demo's
        // data.
        QVERIFY(edit.result().startsWith(
            QStringLiteral("Saved in the demo only. Nothing was sent to Zoho Inventory. Returned lines come to $")));
        QCOMPARE(panel.model.toast().text().value_or(""), std::string("Sales return saved"));
        QVERIFY(waitForFrame(panel.view));
        QVERIFY(named("salesReturnEditResult")->isVisible());
        QCOMPARE(named("salesReturnEditClose")->property("text").toString(), QStringLiteral("Done"));
        // With the save done no confirmation is left to dismiss, so Escape now closes the sheet
        // itself.
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QVERIFY(!edit.isOpen());
    }
}

// Two receipts shown as cards, every line under each; a receipt the form has no entry for reads
// empty and its first keystroke makes one; a receipt correction is confirmed with the warning.
void SalesReturnSheetTests::twoReceiptsAreWrittenIntoAndWarnedOf()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        returnsheet::InstantEditor editor(returnsheet::twoReceipts(), false);
        SalesReturnEditModel& edit = editor.model;
        edit.open(returnsheet::returnDocument());
        QTRY_VERIFY(edit.original().has_value());
        // The view holds a bare pointer to the model. The editor is declared before the harness
        // and so is destroyed after it.
        ViewHarness harness(returnsheet::sheetQml, {{QStringLiteral("edit"), QVariant::fromValue(&edit)}}, scheme);
        QVERIFY(harness.ready());
        QTRY_COMPARE(harness.all(QStringLiteral("salesReturnReceipt")).size(), 2);
        QCOMPARE(harness.find(QStringLiteral("salesReturnEditSubtitle"))->property("text").toString(),
                 QStringLiteral("RMA-7 · Lakeside Cabins · Sales order SO-41"));
        // The figures follow from the fixture: a rate of 120, 1 credit only, and 1 + 1 received
        // over both receipts. The second line has no credit-only count, and its text leaves that
        // part out rather than showing a zero.
        QCOMPARE(harness.all(QStringLiteral("returnLineDetails")).at(0)->property("text").toString(),
                 QStringLiteral("Base cabinet 30\" · $120.00 each · 1 credit only · received 2"));
        QCOMPARE(harness.all(QStringLiteral("returnLineDetails")).at(1)->property("text").toString(),
                 QStringLiteral("$8.00 each · received 4"));
        // The reverse of the demo sheet, where this note is hidden and the demo note is shown.
        QVERIFY(harness.shows(QStringLiteral("salesReturnEditFooterNote")));
        QVERIFY(!harness.shows(QStringLiteral("salesReturnReceiptsLock")));
        QCOMPARE(harness.find(QStringLiteral("received_52_12"))->property("text").toString(), QStringLiteral("0"));
        QStringList faint = returnsheet::drawnFaint(harness, QStringLiteral("two-receipts"), scheme);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));

        // Without an entry the second receipt reads empty; a note typed there makes one.
        SalesReturnEditForm form = edit.form();
        // `form` is a copy, so the erased entry reaches the model only through `setForm`.
        form.receipts.erase("52");
        edit.setForm(form);
        QTRY_COMPARE(harness.find(QStringLiteral("received_52_11"))->property("text").toString(), QString());
        // Each receipt card has a field of this name, so position tells them apart: 0 is receipt
        // 51, 1 is receipt 52.
        QCOMPARE(harness.all(QStringLiteral("field_Notes")).at(1)->property("text").toString(), QString());
        returnsheet::typeInto(harness, *harness.all(QStringLiteral("field_Notes")).at(1), QStringLiteral("Pallet"));
        QVERIFY(edit.form().receipts.contains("52"));
        const SalesReturnEditForm::Receipt made = edit.form().receipts.at("52");
        // The new entry holds only what was typed. Date and quantities are not filled in from the
        // receipt as read, and in that state the form cannot be saved.
        QCOMPARE(made.notes, std::string("Pallet"));
        QCOMPARE(made.date, std::string());
        QVERIFY(made.quantities.empty());
        QVERIFY(!edit.canSave());

        // Back to the return as read; one more received on the first receipt asks with the warning
        // and no amounts.
        edit.reopen();
        QTRY_VERIFY(edit.original().has_value());
        // The fields must show the reloaded return before the next keys are sent, or the typing
        // could meet the form left from the step before.
        QTRY_COMPARE(harness.find(QStringLiteral("received_52_11"))->property("text").toString(), QStringLiteral("1"));
        // One receipt goes from 1 to 2, which takes the line's received total from 2 to 3. No
        // returned quantity is touched, so the warning appears without the amounts.
        returnsheet::typeInto(harness, *harness.find(QStringLiteral("received_51_11")), QStringLiteral("2"));
        QCOMPARE(edit.form().receipts.at("51").quantities.at("11"), std::string("2"));
        QVERIFY(edit.canSave());
        harness.click(*harness.find(QStringLiteral("salesReturnEditSave")));
        QTRY_VERIFY(edit.hasConfirmation());
        QTRY_VERIFY(harness.shows(QStringLiteral("salesReturnReceiptWarning")));
        QVERIFY(!harness.shows(QStringLiteral("salesReturnAmountConfirmation")));
        QVERIFY(!harness.find(QStringLiteral("received_51_11"))->isEnabled());
        faint = returnsheet::drawnFaint(harness, QStringLiteral("receipt-warning"), scheme);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        harness.click(*harness.find(QStringLiteral("salesReturnEditConfirm")));
        // The live editor's sentence, unlike the demo's, names the service as the place of saving.
        // It is waited for because the save runs as a task.
        QTRY_VERIFY(edit.result().startsWith(QStringLiteral("Saved in Zoho Inventory.")));
        QTRY_COMPARE(harness.find(QStringLiteral("salesReturnEditClose"))->property("text").toString(),
                     QStringLiteral("Done"));
    }
}

// A sign-in without the receipt permission: the cards show but take no input, and the lock's
// Settings button asks the presenter for the settings.
void SalesReturnSheetTests::lockedReceiptsOfferTheSettings()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        returnsheet::InstantEditor editor(returnsheet::twoReceipts(), true);
        SalesReturnEditModel& edit = editor.model;
        edit.open(returnsheet::returnDocument());
        QTRY_VERIFY(edit.original().has_value());
        // The model is asked before any view exists, so a failure here points to the blocker and
        // not to the sheet.
        QVERIFY(edit.receiptsNeedSignIn());
        ViewHarness harness(returnsheet::sheetQml, {{QStringLiteral("edit"), QVariant::fromValue(&edit)}}, scheme);
        QVERIFY(harness.ready());
        QTRY_VERIFY(harness.shows(QStringLiteral("salesReturnReceiptsLock")));
        QCOMPARE(harness.all(QStringLiteral("salesReturnReceipt")).size(), 2);
        // The lock covers the receipts alone: a received quantity takes no input while the
        // returned quantity of the same line still does.
        QVERIFY(!harness.find(QStringLiteral("received_51_11"))->isEnabled());
        QVERIFY(harness.find(QStringLiteral("returned_11"))->isEnabled());
        QQuickItem* settings = harness.find(QStringLiteral("salesReturnReceiptsSettings"));
        QVERIFY(settings->isVisible() && settings->isEnabled());
        const QStringList faint = returnsheet::drawnFaint(harness, QStringLiteral("receipts-locked"), scheme);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        harness.click(*settings);
        // Exactly 1, so a click that sent the request twice would fail as well as one that sent
        // none.
        QTRY_COMPARE(harness.view().rootObject()->property("settingsAsked").toInt(), 1);
    }
}

TARNEL_TEST_SUITE(SalesReturnSheetTests);

}  // namespace tarnel::testing

#include "SalesReturnSheetTests.moc"
