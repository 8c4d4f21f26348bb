// Return in a field of an editor over the real panel: the launched application on its demo data,
// the refund editor of an invoice opened in sight with its first field focused, and each of its
// amount fields taking a value typed and ended with Return, the panel's "Copy details" left alone,
// and a button Tab reached pressed by Return.
#include "AppTestSupport.h"
#include "LaunchedApp.h"
#include "SheetCovers.h"

#include "app/models/app/AppModel.h"
#include "app/models/Directory.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundEditor.h"
#include "app/models/refunds/RefundModel.h"
#include "app/platform/SearchPanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The value one field of the editor hands to the draft.
using DraftValue = std::function<Decimal(const RefundEditor&)>;

RefundDraft::Line firstLine(const RefundEditor& editor)
{
    const auto found = editor.draft.lines.find(editor.plan->lines.front().lineItemID);
    return found == editor.draft.lines.end() ? RefundDraft::Line{} : found->second;
}

std::string firstLineField(const RefundEditor& editor, const char* field)
{
    return "line:" + editor.plan->lines.front().lineItemID + ":" + field;
}

}  // namespace

}  // namespace tarnel::testing

Q_DECLARE_METATYPE(tarnel::testing::DraftValue)

namespace tarnel::testing {

class EditorReturnKeyTests : public QObject {
    Q_OBJECT

    AppTestHome home;
    std::unique_ptr<AppDelegate> delegate;

    SearchPanel& panel() { return *delegate->panel(); }
    RefundModel& refunds() { return delegate->model().sales().refunds(); }
    QQuickItem* named(const std::string& name) { return findNamedItem(panel().contentItem(), QLatin1String(name.c_str())); }

private Q_SLOTS:
    void initTestCase()
    {
        // A refund started here is kept in the demo's file: in the test's home, not the user's.
        home.useInThisProcess();
        delegate = launchedApp(home);
        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        AppModel& model = delegate->model();
        model.useDemo();
        model.switchMode(SearchMode::invoices);
        model.activeDocument()->selectID(QStringLiteral("502"));
        QTRY_VERIFY(named("refundStartButton") && named("refundStartButton")->isVisible() &&
                    named("refundStartButton")->isEnabled());
    }
    void cleanupTestCase() { delegate.reset(); }

    // Opened, the editor is scrolled into sight with its first quantity in focus, ready for keys.
    void theEditorOpensInSightWithItsFirstFieldFocused()
    {
        QQuickItem* scroller = named("documentDetailScroll");
        QVERIFY(scroller);
        // Before, the search field has the keys and its Return copies the invoice.
        QTRY_VERIFY(footerHints().contains(QStringLiteral("Copy details")));
        scroller->setProperty("contentY", 0);
        clickInDocumentDetail(panel(), *named("refundStartButton"));
        QTRY_VERIFY(refunds().editor() && refunds().editor()->plan);
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = named(firstLineField(*refunds().editor(), "quantity"))) && first->hasActiveFocus());
        // Its "0" is selected whole: a key typed at once replaces it ("01" before).
        QTRY_COMPARE(first->property("selectedText").toString(), first->property("text").toString());
        QTest::keyClick(&panel(), Qt::Key_3);
        QCOMPARE(first->property("text").toString(), QStringLiteral("3"));
        QQuickItem* editor = named("refundEditor");
        QTRY_VERIFY(waitForFrame(panel()));
        const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const QRectF drawn = editor->mapRectToScene(QRectF(0, 0, editor->width(), editor->height()));
        QVERIFY2(drawn.top() >= shown.top() && drawn.top() < shown.bottom(), "the editor's top is in sight");
        const QRectF field = first->mapRectToScene(QRectF(0, 0, first->width(), first->height()));
        QVERIFY2(shown.contains(field), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                       .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())
                                                       .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    }

    void returnTakesTheValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<DraftValue>("taken");
        const auto line = [](Decimal RefundDraft::Line::* member) {
            return DraftValue([member](const RefundEditor& editor) { return firstLine(editor).*member; });
        };
        QTest::newRow("refund quantity") << QStringLiteral("quantity") << line(&RefundDraft::Line::quantity);
        QTest::newRow("not collected") << QStringLiteral("uncollected") << line(&RefundDraft::Line::uncollected);
        QTest::newRow("returned") << QStringLiteral("returned") << line(&RefundDraft::Line::returned);
        QTest::newRow("received") << QStringLiteral("received") << line(&RefundDraft::Line::received);
        QTest::newRow("charges") << QStringLiteral("charges")
                                 << DraftValue([](const RefundEditor& editor) { return editor.draft.charges; });
        QTest::newRow("share") << QStringLiteral("share") << DraftValue([](const RefundEditor& editor) {
            const std::string paymentID = editor.plan->tenders.front().paymentID;
            return editor.draft.shares ? editor.draft.shares->at(paymentID) : Decimal(-1);
        });
    }

    // "1" typed into the field and Return: the draft holds 1, and the clipboard keeps what it had.
    void returnTakesTheValue()
    {
        QFETCH(QString, field);
        QFETCH(DraftValue, taken);
        if (!refunds().editor()) clickInDocumentDetail(panel(), *named("refundStartButton"));
        QTRY_VERIFY(refunds().editor() && refunds().editor()->plan);
        std::string name = field.toStdString();
        // The line's own fields start from nothing; the payments' shares need something chosen.
        if (name == "share" || name == "charges") {
            clickInDocumentDetail(panel(), *named("refundEverythingButton"));
            QTRY_VERIFY(refunds().editor()->draft.chosen());
            QTRY_VERIFY(!refunds().editor()->plan->tenders.empty());
        }
        const RefundEditor& editor = *refunds().editor();
        if (name == "share")
            name = "share:" + editor.plan->tenders.front().paymentID;
        else if (name != "charges")
            name = firstLineField(editor, name.c_str());
        QQuickItem* input = nullptr;
        QTRY_VERIFY((input = named(name)) && input->isVisible());
        clickInDocumentDetail(panel(), *input);
        QTRY_VERIFY(input->hasActiveFocus());
        // The footer names no Return that copies while the field takes it.
        QTRY_VERIFY(!footerHints().contains(QStringLiteral("Copy details")));
        QTest::keyClick(&panel(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&panel(), Qt::Key_1);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(&panel(), Qt::Key_Return);
        QTRY_COMPARE(taken(*refunds().editor()), Decimal(1));
        QVERIFY(input->hasActiveFocus());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void tabGoesRoundTheEditorAlone_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier);
    }

    // An exchange with its replacement quote, Tab to the reason and Tab again: no control showed the
    // focus, the next letter went into the panel's search and the invoice left the list with the
    // draft. Tab and Shift+Tab now go round the editor's controls and come back.
    void tabGoesRoundTheEditorAlone()
    {
        QFETCH(int, modifiers);
        QQuickItem* reason = openExchange();
        QVERIFY(reason);
        QQuickItem* editor = named("refundEditor");
        const QList<QQuickItem*> chain = tabChain(panel(), Qt::KeyboardModifiers(modifiers));
        QVERIFY2(chain.size() >= 4, qPrintable(describedItems(chain)));
        for (QQuickItem* each : chain) QVERIFY2(withinCover(each, editor), qPrintable(describedItems({each})));
        QVERIFY(chain.contains(named("refundQuoteField")));
        QVERIFY(chain.contains(named("refundCancelButton")));
        QCOMPARE(panel().activeFocusItem(), reason);
        QVERIFY(refunds().editor());
    }

    // A key typed while the search field has the focus, or after the panel was hidden and shown
    // (which hands the search field its text selected whole), goes to the editor's field that had
    // the keys: the search and the draft stay.
    void keysTypedAwayFromTheEditorReachItsField()
    {
        QQuickItem* reason = openExchange();
        QVERIFY(reason);
        Directory& invoices = delegate->model().active();
        const std::string query = invoices.query();
        QQuickItem* search = panel().rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus();
        QTest::keyClick(&panel(), Qt::Key_O);
        QTRY_COMPARE(refunds().editor()->draft.reason, std::string("do"));
        QVERIFY(reason->hasActiveFocus());

        delegate->hideSearch(false);
        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel()));
        QTest::keyClick(&panel(), Qt::Key_G);
        QTRY_COMPARE(refunds().editor()->draft.reason, std::string("dog"));
        QCOMPARE(invoices.query(), query);
        QVERIFY(refunds().editor() && refunds().editor()->draft.exchangeQuoteNumber == "QT-002");
    }

    // Started with its button, the editor went with the keys and the next Tab reached the search;
    // the keys go on to the new refund's Check now, and Tab stays in the invoice's detail.
    void afterAStartTabReachesCheckNow()
    {
        openEditor();
        clickInDocumentDetail(panel(), *named("refundEverythingButton"));
        QTRY_VERIFY(refunds().editor()->draft.chosen());
        // INV-002 received half its total, so half its pieces is what can go back.
        refunds().setLine(refunds().editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(2));
        refunds().setReason("Damaged door");
        QQuickItem* start = named("refundStartButtonEditor");
        QTRY_VERIFY(start->isEnabled() && !refunds().editor()->planning);
        start->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel(), Qt::Key_Space);
        QTRY_VERIFY(!refunds().editor());
        QQuickItem* check = nullptr;
        QTRY_VERIFY((check = named("refundCheckButton")) && check->isVisible() && check->isEnabled());
        QTRY_VERIFY2(check->hasActiveFocus(), qPrintable(describedItems({panel().activeFocusItem()})));
        QTest::keyClick(&panel(), Qt::Key_Tab);
        QVERIFY(!delegate->model().searchFocus().fieldFocused());
    }

    // Return on a button Tab reached pressed nothing: Qt Quick's buttons take Space only, and the
    // panel's Return copied the invoice's details instead. It presses the button, as Space does.
    void returnPressesTheButtonTabReached()
    {
        QQuickItem* check = nullptr;
        QTRY_VERIFY((check = named("refundCheckButton")) && check->isVisible() && check->isEnabled());
        const std::optional<SquareRefund> before = refunds().refund("502");
        QVERIFY(before);
        check->forceActiveFocus(Qt::TabFocusReason);
        // The footer names no Return that copies while the button has the keys.
        QTRY_VERIFY(!footerHints().contains(QStringLiteral("Copy details")));
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(&panel(), Qt::Key_Return);
        QTRY_VERIFY(refunds().refund("502") && refunds().refund("502")->state != before->state);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    // Cancel beside a refund that has finished (its card has no control left): the keys went to the
    // search, whose Return copies the invoice. They go to "Refund or exchange…", as beside no refund.
    void cancelBesideAFinishedRefundGivesTheKeysToTheStart()
    {
        for (int step = 0; step < 6 && refunds().refund("502") && refunds().refund("502")->isOpen(); ++step) {
            const SquareRefund before = *refunds().refund("502");
            refunds().check(before);
            QTRY_VERIFY(refunds().refund("502")->state != before.state);
        }
        QVERIFY(refunds().refund("502") && !refunds().refund("502")->isOpen());
        QTRY_VERIFY(named("refundStartButton") && named("refundStartButton")->isVisible() &&
                    named("refundStartButton")->isEnabled());
        openEditor();
        refunds().setReason("Wrong finish");
        QQuickItem* cancel = named("refundCancelButton");
        QTRY_VERIFY(cancel && cancel->isVisible() && cancel->isEnabled());
        cancel->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel(), Qt::Key_Return);
        QTRY_VERIFY(!refunds().editor());
        QTRY_VERIFY2(named("refundStartButton")->hasActiveFocus(),
                     qPrintable(describedItems({panel().activeFocusItem()})));
        QVERIFY(named("refundCard")->isVisible());
    }

private:
    // The titles of the keys the footer names.
    QStringList footerHints()
    {
        QStringList titles;
        for (const QVariant& hint : named("actionBar")->property("hints").toList()) titles << hint.toList().value(1).toString();
        return titles;
    }

    // The editor open on INV-002 with its plan.
    void openEditor()
    {
        if (!refunds().editor()) clickInDocumentDetail(panel(), *named("refundStartButton"));
        QTRY_VERIFY(refunds().editor() && refunds().editor()->plan);
    }

    // An exchange of one piece for QT-002, the reason started with "d" and its field focused.
    QQuickItem* openExchange()
    {
        openEditor();
        if (!refunds().editor()) return nullptr;
        refunds().setLine(refunds().editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(1));
        clickInDocumentDetail(panel(), *named("refundKind-Exchange"));
        QQuickItem* quote = nullptr;
        if (!QTest::qWaitFor([&] { return (quote = named("refundQuoteField")) && quote->isVisible(); }, 5000)) return nullptr;
        clickInDocumentDetail(panel(), *quote);
        QTest::keyClick(&panel(), Qt::Key_A, Qt::ControlModifier);
        for (const char typed : std::string("QT-002")) QTest::keyClick(&panel(), typed);
        QQuickItem* reason = named("refundReasonField");
        clickInDocumentDetail(panel(), *reason);
        QTest::keyClick(&panel(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&panel(), Qt::Key_D);
        if (!QTest::qWaitFor([&] { return refunds().editor()->draft.reason == "d"; }, 5000)) {
            qWarning("reason %s, %s", refunds().editor()->draft.reason.c_str(), qPrintable(describedItems({panel().activeFocusItem()})));
            return nullptr;
        }
        return reason->hasActiveFocus() ? reason : nullptr;
    }
};

TARNEL_TEST_SUITE(EditorReturnKeyTests);

}  // namespace tarnel::testing

#include "EditorReturnKeyTests.moc"
