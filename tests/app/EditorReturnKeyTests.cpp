// Return in a field of an editor over the real panel: the launched application on its demo data,
// the refund editor of an invoice opened in sight with its first field focused, and each of its
// amount fields taking a value typed and ended with Return, the panel's "Copy details" left alone.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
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
        scroller->setProperty("contentY", 0);
        clickInDocumentDetail(panel(), *named("refundStartButton"));
        QTRY_VERIFY(refunds().editor() && refunds().editor()->plan);
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = named(firstLineField(*refunds().editor(), "quantity"))) && first->hasActiveFocus());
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
        QTest::keyClick(&panel(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&panel(), Qt::Key_1);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        QTest::keyClick(&panel(), Qt::Key_Return);
        QTRY_COMPARE(taken(*refunds().editor()), Decimal(1));
        QVERIFY(input->hasActiveFocus());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }
};

TARNEL_TEST_SUITE(EditorReturnKeyTests);

}  // namespace tarnel::testing

#include "EditorReturnKeyTests.moc"
