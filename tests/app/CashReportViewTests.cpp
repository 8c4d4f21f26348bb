// The Form 8300 views driven with keys and clicks on the offscreen platform: the strip of a
// checkout card over the demo panel and over the loopback Planwright, and the report-cash sheet,
// each drawn light and dark.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "DemoSellers.h"
#include "SessionTestSupport.h"
#include "SheetCovers.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/cashreports/CashReportChoice.h"
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/session/CashReportService.h"
#include "app/models/session/CheckoutService.h"
#include "core/documents/DocumentRecord.h"
#include "support/HeldClock.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>

#include <algorithm>
#include <set>
#include <string>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace cashviews {

// The GET and POST routes and the counts in the tests share this one path. countOf compares the
// whole path, so reads of the details route below it don't add to the count.
constexpr const char* cashReportsPath = "/api/tarnel/cash-reports";

// A status without a report; only the warning varies. The ID goes into the JSON unescaped, so it
// must hold no quotes or backslashes. The charge of 12000 is the total of quote().
std::string statusJson(const std::string& checkoutID, bool warning)
{
    return R"({"cashReport":{"checkoutId":")" + checkoutID +
           R"(","customerName":"Ada","charge":12000,"priorCash":0,"paidCash":false,"warning":)" +
           (warning ? "true" : "false") + R"(,"required":false,"report":null}})";
}

// Counts over all the requests the server lists, with method and path compared exactly. Nothing
// here resets that list, so the tests compare running totals: 1 once the card is up, 2 after the
// payment.
std::size_t countOf(const LoopbackServer& server, const std::string& method, const std::string& path)
{
    std::size_t count = 0;
    for (const ReceivedRequest& request : server.requests())
        if (request.method == method && request.path == path) ++count;
    return count;
}

// The quote that startedCard selects and starts a checkout from. Its customer and total agree with
// what statusJson and reportStatusJson answer.
DocumentRecord quote()
{
    DocumentRecord record;
    record.id = "E1";
    record.kind = DocumentKind::quotes;
    record.number = "QT-1";
    record.customer = "Ada";
    record.status = "sent";
    record.currency = "USD";
    record.total = Decimal(12000);
    return record;
}

// Checkouts on demo data; the cash reports on the loopback Planwright.
struct LiveStrip {
    // Members are built in this order and destroyed in reverse. The clock comes first because the
    // reports, checkouts and documents take it; the fixture comes before the session got from it,
    // and the folder and sellers before the models built on them.
    HeldClock clock;
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    CashReportModel reports{cashReportService(session), clock};
    QTemporaryDir folder;
    DemoSellers sellers;
    // Built on the demo service, so starting and checking a checkout puts no cash report request
    // on the loopback server. The counts of the tests therefore come from the cash report model
    // alone.
    CheckoutModel checkouts{demoCheckoutService(), CheckoutModel::defaultDemoFile(folder.path().toStdString()),
                            CheckoutModel::Timing::on(clock), sellers.sellers};
    DocumentModel documents{DocumentKind::quotes, folder.path().toStdString() + "/documents", clock};

    LoopbackServer& server() { return fixture.server; }
    // Lets the session's work finish first, then delivers what was posted. Where one answer leads
    // to a further step, callers run it twice, as openEditor does for the status and then the
    // details.
    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
    }
};

// The three required properties have to be given by name when the harness is made. The root hands
// out the section's view, since startedCard reads it as the root's "view" property. The sheet is
// declared after the section, so it draws over it, and both work on the same reports model.
const QByteArray stripQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property CheckoutModel checkouts
    required property DocumentModel documents
    required property CashReportModel reports
    readonly property CheckoutSectionView view: section.view
    width: 620
    height: 700
    color: Theme.colors.surface
    CheckoutSection {
        id: section
        objectName: "checkoutSection"
        x: 20
        y: 16
        width: 560
        checkouts: root.checkouts
        documents: root.documents
        cashReports: root.reports
    }
    ReportCashSheet {
        reports: root.reports
    }
}
)";

// Types the ASCII text key by key into the focused item.
void typeKeys(QWindow& window, const QString& text)
{
    // The keys go to whatever has the focus, so callers wait for the focus or force it beforehand.
    // A character outside Latin-1 would be sent as 0, hence ASCII text only.
    for (const QChar each : text) QTest::keyClick(&window, each.toLatin1());
}

// The editor sheet with no checkout behind it. It has no opener of its own here: openEditor makes
// the model open the form, and the sheet follows the model.
const QByteArray editorQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property CashReportModel reports
    width: 940
    height: 590
    color: Theme.colors.surface
    CashReportSheet {
        reports: root.reports
    }
}
)";

// Drawn light and dark into the gallery; true when the texts of `part` read at 4.5:1 in both.
bool drawnReadable(ViewHarness& harness, const char* name, const char* part)
{
    // mkpath also succeeds when the folder is already there, so each drawing can ask for it again.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/cashreports"));
    // Each scheme gets its own picture: "strip-warning" becomes "strip-warning-light" and then
    // "strip-warning-dark". A pass leaves the harness in the dark scheme, so a caller that needs
    // the light one has to show it again.
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        harness.show(scheme);
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        const QImage image = harness.draw(QStringLiteral("cashreports"), QString::fromLatin1(name) + suffix);
        const QStringList faint = faintTexts(harness.find(QString::fromLatin1(part)), image);
        if (!faint.isEmpty()) {
            // The caller's check would name only the failed call, so the faint texts are logged
            // here. Returning at once means that a failure in light leaves the dark picture
            // undrawn.
            qWarning("%s", qPrintable(faint.join(", ")));
            return false;
        }
    }
    return true;
}

// The editor opened by itself on the needed report of c-1, read from the loopback Planwright.
void openEditor(LiveStrip& live)
{
    // Both routes have to be in place before the refresh, which sets off the reads. This status
    // says the report is needed and can be edited, and on that the model opens the editor without
    // a click.
    live.server().on("GET", cashReportsPath,
                     Answer::json(200, R"({"cashReport":{"checkoutId":"c-1","customerName":"Ada Lovelace","charge":12000,)"
                                       R"("priorCash":0,"paidCash":true,"warning":false,"required":true,"report":)"
                                       R"({"id":"r-1","version":4,"kind":"required","state":"needed","suspicious":true,)"
                                       R"("dueOn":"2026-03-09","totalCash":12000,"canEdit":true}}})"));
    // Names the same report and version as the status above. It holds a single person, which is
    // why the editor first shows "Person" without a number and without a remove button.
    live.server().on("GET", "/api/tarnel/cash-reports/details",
                     Answer::json(200, R"({"report":{"id":"r-1","version":4,"kind":"required","state":"needed",)"
                                       R"("suspicious":true,"dueOn":"2026-03-09","totalCash":12000,"canEdit":true},)"
                                       R"("payments":[{"id":"p1","date":"2026-02-23","amount":"12000","source":"square"}],)"
                                       R"("details":{"persons":[{"lastName":"Lovelace","firstName":"Ada"}],)"
                                       R"("transaction":{"hundreds":120}}})"));
    live.reports.refresh("c-1");
    live.settle();
    live.settle();
}

// The strip host's checkout section with the quote's checkout started on demo data and its card
// shown, the strip's first read answered; none when it did not come to that.
CheckoutSectionView* startedCard(LiveStrip& live, ViewHarness& harness)
{
    // Each step waits for the one before: the quote selected, the situation "start", then start(),
    // then the situation "card". The test macros return without a value and so can't be used in a
    // function that returns a pointer; a missed step gives null instead, which callers check
    // before going on.
    auto* view = harness.view().rootObject()->property("view").value<CheckoutSectionView*>();
    if (!view) return nullptr;
    live.documents.select(quote());
    live.settle();
    if (!QTest::qWaitFor([view] { return view->situation() == QLatin1String("start"); })) return nullptr;
    view->start();
    live.settle();
    if (!QTest::qWaitFor([view] { return view->situation() == QLatin1String("card"); })) return nullptr;
    // The card is up by now, but its first status read may still be under way. The callers count
    // requests right after this, so that read has to be finished here.
    live.settle();
    live.settle();
    return view;
}

// The status of `checkoutID` with a report in `report` (JSON members after the id), or none.
std::string reportStatusJson(const std::string& checkoutID, const std::string& report)
{
    // For checkout "c-1" the report's ID becomes "r-c-1". The members in `report` follow a comma,
    // so the text must not be empty or begin with a comma itself. The three closing braces end the
    // report, the cash report and the whole answer.
    return R"({"cashReport":{"checkoutId":")" + checkoutID +
           R"(","customerName":"Ada","charge":12000,"priorCash":0,"paidCash":true,"warning":false,"required":true,)"
           R"("report":{"id":"r-)" + checkoutID + R"(","version":1,"kind":"required",)" + report + "}}}";
}

}  // namespace cashviews
using cashviews::LiveStrip;
using cashviews::stripQml;
using cashviews::editorQml;
#endif

// Qt Test runs the private slots in the order declared. Each builds its own panel or LiveStrip, so
// no test relies on what another left behind. The class sits in a .cpp file, which is why the moc
// output is included at its end.
class CashReportViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inDemoTheStripIsEmpty();
    void theStripAsksOncePerPaymentAndTheReportCashSheetTakesItsKeys();
    void theEditorEditsByPathAndEveryDismissalAsksOnADirtyForm();
    void theStripBannerDrawsEachState();
};

// Works on the whole demo panel without a loopback server. It starts a checkout from the quote,
// waits for the card, and then expects the strip to be there but hidden.
void CashReportViewTests::inDemoTheStripIsEmpty()
{
    DemoPanelView panel(ThemeScheme::light, QSize(940, 900));
    QVERIFY(viewShown(panel.view));
    QQuickItem* root = panel.view.contentItem();
    // Looks the item up anew on each call, because the card may not exist until the checkout has
    // started. It finds hidden items too, which lets the test tell "there but hidden" from "not
    // there".
    const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
    QQuickItem* start = panel.quoteCheckoutStart();
    QVERIFY(start);
    clickInDocumentDetail(panel.view, *start);
    // The lookup is tested before isVisible(), as the first tries may find no card yet.
    QTRY_VERIFY(named("checkoutCard") && named("checkoutCard")->isVisible());
    QVERIFY(named("cashReportSlot"));
    QVERIFY(!named("cashReportSlot")->isVisible());
    QVERIFY(!named("cashReportReportCash")->isVisible());
    // The strip is hidden because no status was ever stored, not because a stored one had nothing
    // to say.
    QVERIFY(panel.model.sales().cashReports().statuses().empty());
}

void CashReportViewTests::theStripAsksOncePerPaymentAndTheReportCashSheetTakesItsKeys()
{
    LiveStrip live;
    // The status of whichever checkout is asked about.
    live.server().answerWith("GET", cashviews::cashReportsPath, [](const ReceivedRequest& request) {
        // The checkout's ID isn't known until startedCard has run, so the answer repeats the ID
        // from the query. Without that item the ID stays empty; with several, the last one counts.
        std::string id;
        for (const auto& [name, value] : request.queryItems())
            if (name == "checkoutId") id = value;
        return Answer::json(200, cashviews::statusJson(id, true));
    });
    // The names must match the required properties of stripQml. The models are passed as plain
    // pointers, so `live` is declared first and is destroyed after the harness.
    ViewHarness harness(stripQml, {{"checkouts", QVariant::fromValue(&live.checkouts)},
                                   {"documents", QVariant::fromValue(&live.documents)},
                                   {"reports", QVariant::fromValue(&live.reports)}});
    QVERIFY(harness.ready());
    // A QVERIFY inside a lambda leaves the lambda and not the test. A faint text marks the test as
    // failed, and the steps after it still run.
    const auto render = [&harness](const char* name, const char* part) {
        QVERIFY(cashviews::drawnReadable(harness, name, part));
    };
    // Stricter than shown(): an item laid out with no width or no height doesn't count as on
    // screen.
    const auto onScreen = [&harness](const QString& name) {
        const QQuickItem* item = harness.shown(name);
        return item && item->width() > 0 && item->height() > 0;
    };
    CheckoutSectionView* view = cashviews::startedCard(live, harness);
    QVERIFY(view);
    // A copy, since the checkout is read anew from the view as the payment comes in, while the ID
    // is needed again to reopen the sheet.
    const std::string id = view->checkout()->id;
    QCOMPARE(cashviews::countOf(live.server(), "GET", cashviews::cashReportsPath), std::size_t{1});
    // The message can be evaluated even when the check holds, so begin() is reached only when
    // there is a notice.
    QVERIFY2(live.reports.notices().empty(), live.reports.notices().empty() ? "" : live.reports.notices().begin()->second.c_str());
    QVERIFY(live.reports.canReport(*view->checkout()));
    QTRY_VERIFY(onScreen(QStringLiteral("cashReportReportCash")));
    QVERIFY(onScreen(QStringLiteral("cashReportWarning")));
    render("strip-warning", "cashReportSlot");
    // The strip is the card's own, under the amount and inside the card.
    {
        const QQuickItem* card = harness.shown(QStringLiteral("checkoutCard"));
        const QQuickItem* charge = harness.shown(QStringLiteral("checkoutCharge"));
        const QQuickItem* warning = harness.shown(QStringLiteral("cashReportWarning"));
        QVERIFY(card && charge && warning);
        // The items can have different parents, so their rectangles are compared in scene
        // coordinates. The warning has to lie wholly within the card, and its top may touch the
        // lower edge of the charge but not rise above it.
        const QRectF inCard = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        const QRectF drawn = warning->mapRectToScene(QRectF(0, 0, warning->width(), warning->height()));
        QVERIFY(inCard.contains(drawn));
        QVERIFY(drawn.top() >= charge->mapToScene(QPointF(0, charge->height())).y());
    }

    // Redraws ask nothing; the payment arriving asks once more.
    for (int redraw = 0; redraw < 3; ++redraw) {
        harness.show(ThemeScheme::light);
        live.settle();
    }
    QCOMPARE(cashviews::countOf(live.server(), "GET", cashviews::cashReportsPath), std::size_t{1});
    // Two checks, each settled, bring the demo payment in. The wait accepts either sign of it,
    // paid or a payment. The total then goes from 1 to 2, so two checks still cost a single
    // further read.
    view->check();
    live.settle();
    view->check();
    live.settle();
    QTRY_VERIFY(view->checkout()->paid || view->checkout()->payment);
    live.settle();
    QCOMPARE(cashviews::countOf(live.server(), "GET", cashviews::cashReportsPath), std::size_t{2});

    // "Report cash…" opens the sheet; a reason of spaces can't start it.
    harness.click(*harness.shown(QStringLiteral("cashReportReportCash")));
    QTRY_VERIFY(live.reports.questionOpen());
    QTRY_VERIFY(onScreen(QStringLiteral("reportCashColumn")));
    // Both pointers serve until the sheet is closed. After it is reopened, the items are looked up
    // again.
    QQuickItem* start = harness.shown(QStringLiteral("reportCashStart"));
    QQuickItem* reason = harness.shown(QStringLiteral("reportCashReason"));
    QTRY_VERIFY(reason->hasActiveFocus());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(reason);
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), QString("Reason"));
    // The model keeps the three spaces as typed and the counter counts them, yet the button stays
    // off because nothing is left after trimming.
    cashviews::typeKeys(harness.view(), QStringLiteral("   "));
    QCOMPARE(live.reports.questionReason(), QString("   "));
    QCOMPARE(harness.shown(QStringLiteral("reportCashCounter"))->property("text").toString(), QString("3/700"));
    QVERIFY(!start->isEnabled());
    QCOMPARE(live.reports.questionProblemText(), QString("Say why you're reporting this cash."));

    // The reason is still three spaces. Ticking the box changes what is asked for, so the same
    // empty reason now gets another sentence and the field another caption.
    harness.click(*harness.shown(QStringLiteral("reportCashSuspicious")));
    QTRY_VERIFY(live.reports.questionSuspicious());
    QCOMPARE(live.reports.questionProblemText(), QString("Say why it looks suspicious."));
    QCOMPARE(harness.shown(QStringLiteral("reportCashCaption"))->property("text").toString(),
             QString("Why it looks suspicious"));
    QVERIFY(onScreen(QStringLiteral("reportCashWarning")));

    // 701 characters after trimming are too many; the counter shows what was typed.
    reason->forceActiveFocus();
    // The three spaces are still there: 3 + 701 = 704 on the counter, and 701 after trimming, one
    // over the limit of 700.
    cashviews::typeKeys(harness.view(), QString(701, QLatin1Char('x')));
    QCOMPARE(harness.shown(QStringLiteral("reportCashCounter"))->property("text").toString(), QString("704/700"));
    QVERIFY(!start->isEnabled());
    // One character fewer leaves 703 typed and 700 after trimming, which is just allowed.
    QTest::keyClick(&harness.view(), Qt::Key_Backspace);
    QTRY_VERIFY(start->isEnabled());
    // Tab reaches every control of the sheet once it can start.
    std::set<QString> reached;
    // Six presses for four controls leave some room, and the set ignores repeats. The check needs
    // neither a starting control nor an order, only that each of the four had the focus once.
    for (int press = 0; press < 6; ++press) {
        QTest::keyClick(&harness.view(), Qt::Key_Tab);
        if (QQuickItem* focused = harness.view().activeFocusItem()) reached.insert(focused->objectName());
    }
    for (const char* control : {"reportCashSuspicious", "reportCashReason", "reportCashCancel", "reportCashStart"})
        QVERIFY2(reached.count(QString::fromLatin1(control)), control);

    // Replaces the long run of letters through the model, so the picture shows an ordinary
    // sentence.
    live.reports.setQuestionReason(QStringLiteral("Paid in small bills, asked about the limit."));
    render("sheet-suspicious", "reportCashColumn");

    // Escape closes it; opened again, Ctrl+Return starts the report.
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QTRY_VERIFY(!live.reports.questionOpen());
    live.reports.askToReport(id);
    QTRY_VERIFY(onScreen(QStringLiteral("reportCashColumn")));
    // The failure is held until the sheet has been seen sending: a quick answer would end it first.
    Answer down = Answer::json(500, R"({"error":"Down for a moment"})");
    // The gate is shared, so opening it through `down` later releases the answer handed to the
    // server. It has to be set before the route is given.
    down.holdUntil = std::make_shared<Gate>();
    live.server().on("POST", cashviews::cashReportsPath, down);
    QTRY_VERIFY(harness.shown(QStringLiteral("reportCashReason"))->hasActiveFocus());
    cashviews::typeKeys(harness.view(), QStringLiteral("Customer asked to split it"));
    QTest::keyClick(&harness.view(), Qt::Key_Return, Qt::ControlModifier);
    // Checked without waiting: the key press itself must put the sheet into sending. While the
    // gate is shut it stays so, and Escape must not close the sheet.
    QVERIFY(live.reports.questionSending());
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QVERIFY(live.reports.questionOpen());
    // The checks of the sending state have to come before this, as the failure can now arrive and
    // end it.
    down.holdUntil->open();
    live.settle();
    QTRY_VERIFY(!live.reports.questionSending());
    // The failure isn't sent again by itself. The sheet stays open with the reason as typed and
    // shows a message, so the user can try once more without retyping.
    QCOMPARE(cashviews::countOf(live.server(), "POST", cashviews::cashReportsPath), std::size_t{1});
    QVERIFY(live.reports.questionOpen());
    QCOMPARE(live.reports.questionReason(), QString("Customer asked to split it"));
    QVERIFY(onScreen(QStringLiteral("reportCashMessage")));
}

void CashReportViewTests::theEditorEditsByPathAndEveryDismissalAsksOnADirtyForm()
{
    // The harness is made before the form opens, so the sheet is seen to follow the model. From
    // here on the test edits partly with keys and partly through the model by path, such as
    // "persons.0.lastName": list, index, member.
    LiveStrip live;
    ViewHarness harness(editorQml, {{"reports", QVariant::fromValue(&live.reports)}});
    QVERIFY(harness.ready());
    cashviews::openEditor(live);
    QVERIFY(live.reports.formOpen());
    QTRY_VERIFY(!live.reports.formLoading());
    const auto shownNamed = [&harness](const QString& name) { return harness.shown(name); };
    // Scrolls the sections so that the item stands at their top, as a wheel would.
    const auto reveal = [&harness](QQuickItem* item) {
        QQuickItem* scroller = harness.find(QStringLiteral("cashReportSections"));
        QQuickItem* content = scroller->property("contentItem").value<QQuickItem*>();
        // Measured within the content, so the result doesn't depend on how far the sections are
        // scrolled already.
        const double top = item->mapToItem(content, QPointF()).y();
        // The farthest the sections can scroll, or 0 when they fit. It can't be negative, since
        // clamp needs its upper bound to be no less than its lower one.
        const double most = std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height());
        // Leaves 10 pixels above the item. An item at 300 scrolls to 290, or to 200 if that is the
        // farthest; one at 6 gives 0. The item is returned so that a click can be wrapped around
        // the scrolling.
        scroller->setProperty("contentY", std::clamp(top - 10, 0.0, most));
        return item;
    };
    const auto render = [&harness](const char* name) {
        QVERIFY(cashviews::drawnReadable(harness, name, "cashReportSheetColumn"));
    };
    QTRY_VERIFY(shownNamed(QStringLiteral("cashReportSheetColumn")));
    QCOMPARE(shownNamed(QStringLiteral("cashReportSubtitle"))->property("text").toString(),
             QString::fromUtf8("Cash over $10,000 \u00B7 Ada Lovelace"));
    QCOMPARE(shownNamed(QStringLiteral("cashPersonTitle_0"))->property("text").toString(), QString("Person"));
    QVERIFY(!shownNamed(QStringLiteral("cashPersonRemove_0")));
    QVERIFY(shownNamed(QStringLiteral("cashReportSuspiciousBanner")));
    QQuickItem* lastName = shownNamed(QStringLiteral("cashField_persons.0.lastName"));
    QCOMPARE(lastName->property("text").toString(), QString("Lovelace"));
    render("editor-loaded");
    // It opens with the keys in its first field, as every sheet does.
    QTRY_VERIFY2(harness.view().activeFocusItem() == lastName,
                 qPrintable(describedItems({harness.view().activeFocusItem()})));

    // A keystroke goes through the model; Escape then asks, and "Keep editing" keeps it all.
    harness.click(*lastName);
    // The click may have put the cursor inside the word. End makes sure the x comes last, giving
    // "Lovelacex".
    QTest::keyClick(&harness.view(), Qt::Key_End);
    QTest::keyClick(&harness.view(), 'x');
    QCOMPARE(live.reports.form()->details.persons[0].lastName, std::string("Lovelacex"));
    QVERIFY(live.reports.formDirty());
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QTRY_VERIFY(shownNamed(QStringLiteral("cashReportCloseQuestion")));
    QVERIFY(live.reports.formOpen());
    // The question opens on its safe answer.
    QTRY_COMPARE(harness.view().activeFocusItem(), shownNamed(QStringLiteral("cashReportKeepEditing")));
    harness.click(*shownNamed(QStringLiteral("cashReportKeepEditing")));
    QTRY_VERIFY(!shownNamed(QStringLiteral("cashReportCloseQuestion")));
    QVERIFY(live.reports.formOpen());
    QCOMPARE(live.reports.form()->details.persons[0].lastName, std::string("Lovelacex"));

    // Tab goes through the editor's controls, from the first field to the footer and round again.
    const auto controlOf = [](QQuickItem* item) {
        for (; item; item = item->parentItem())
            if (item->objectName().startsWith(QLatin1String("cash"))) return item->objectName();
        return QString();
    };
    lastName->forceActiveFocus();
    std::set<QString> reached;
    // The loop ends when Tab comes back to the last name. The limit of 120 keeps it from running
    // on if the focus never returns, and the comparison after it tells the two endings apart.
    for (int press = 0; press < 120; ++press) {
        QTest::keyClick(&harness.view(), Qt::Key_Tab);
        const QString control = controlOf(harness.view().activeFocusItem());
        if (control == QLatin1String("cashField_persons.0.lastName")) break;
        reached.insert(control);
    }
    QCOMPARE(controlOf(harness.view().activeFocusItem()), QString("cashField_persons.0.lastName"));
    // Checks that each control was reached, not in which order.
    for (const char* control :
         {"cashField_persons.0.firstName", "cashField_persons.0.middleInitial", "cashField_persons.0.dob", "cashField_persons.0.occupation",
          "cashTinKind_persons.0.tin", "cashField_persons.0.tin.value", "cashField_persons.0.address.street",
          "cashIdType_persons.0.id", "cashField_persons.0.id.number", "cashAddPerson", "cashAddIndividual",
          "cashAddOrganization", "cashForeign", "cashTransactionType", "cashComments", "cashReportClose",
          "cashReportSave", "cashReportSubmit"})
        QVERIFY2(reached.count(QString::fromLatin1(control)), control);

    // Two persons: numbered, each removable. The person's TIN never offers an EIN.
    harness.click(*reveal(shownNamed(QStringLiteral("cashAddPerson"))));
    QTRY_COMPARE(live.reports.personCount(), 2);
    QTRY_COMPARE(shownNamed(QStringLiteral("cashPersonTitle_1"))->property("text").toString(), QString("Person 2"));
    QCOMPARE(shownNamed(QStringLiteral("cashPersonTitle_0"))->property("text").toString(), QString("Person 1"));
    QVERIFY(shownNamed(QStringLiteral("cashPersonRemove_0")));
    for (const CashReportChoice& kind : live.reports.individualTinKinds())
        QVERIFY(kind.value != QLatin1String("ein"));
    // The pickers read the typed rows: each shows its chosen row's title.
    QCOMPARE(shownNamed(QStringLiteral("cashTinKind_persons.1.tin"))->property("currentTitle").toString(),
             QString::fromUtf8(CashReport::title(CashReport::TinKind::ssn)));
    QCOMPARE(shownNamed(QStringLiteral("cashIdType_persons.1.id"))->property("currentTitle").toString(),
             QString::fromUtf8(CashReport::title(live.reports.form()->details.persons[1].id.type)));
    // The picker's title begins with the raw value and two spaces, so the start is compared and
    // the wording after it is left free.
    QVERIFY(shownNamed(QStringLiteral("cashTransactionType"))->property("currentTitle").toString().startsWith(
        QString::fromUtf8(CashReport::rawValue(live.reports.form()->details.transaction.type)) + "  "));

    // The SSN is typed hidden; Refused hides the number, keeps it, and shows the note.
    QQuickItem* ssn = shownNamed(QStringLiteral("cashField_persons.1.tin.value"));
    // The value 2 is TextInput.Password. The field draws masks, while the model gets the digits as
    // typed.
    QCOMPARE(ssn->property("echoMode").toInt(), 2);
    harness.click(*reveal(ssn));
    cashviews::typeKeys(harness.view(), QStringLiteral("123456789"));
    QCOMPARE(live.reports.form()->details.persons[1].tin.value, std::string("123456789"));
    QVERIFY(!ssn->property("displayText").toString().contains(QLatin1String("1234")));
    QCOMPARE(shownNamed(QStringLiteral("cashField_persons.1.id.number"))->property("echoMode").toInt(), 2);
    // Chosen through the model, as the picker would. The input is hidden and not destroyed, so the
    // pointer still serves, and the number stays in the model in case the choice is changed back.
    live.reports.choose(QStringLiteral("persons.1.tin"), QStringLiteral("refused"));
    QTRY_VERIFY(!ssn->isVisible());
    QVERIFY(shownNamed(QStringLiteral("cashTinNote_persons.1.tin")));
    QCOMPARE(live.reports.form()->details.persons[1].tin.value, std::string("123456789"));

    // An organization without a TIN shows its alien identification.
    harness.click(*reveal(shownNamed(QStringLiteral("cashAddOrganization"))));
    QTRY_COMPARE(live.reports.partyCount(), 1);
    live.reports.choose(QStringLiteral("onBehalf.0.tin"), QStringLiteral("none_alien"));
    QTRY_VERIFY(shownNamed(QStringLiteral("cashIdType_onBehalf.0.alienId")));
    QVERIFY(!shownNamed(QStringLiteral("cashField_onBehalf.0.tin.value")));

    // Comments over the limit: the counter in danger, and Ctrl+Return submits into the checks,
    // which outline the fields.
    QQuickItem* comments = shownNamed(QStringLiteral("cashComments"));
    // One character over the limit of 720, set through the model to spare 721 key presses.
    live.reports.setText(QStringLiteral("comments"), QString(721, QLatin1Char('c')));
    QTRY_COMPARE(shownNamed(QStringLiteral("cashCounter_comments"))->property("text").toString(), QString("721/720"));
    QVERIFY(shownNamed(QStringLiteral("cashCounter_comments"))->property("over").toBool());
    // A second field for the checks to catch, so the outline can be seen on a person as well as on
    // the comments.
    live.reports.setText(QStringLiteral("persons.0.lastName"), QString(40, QLatin1Char('L')));
    comments->forceActiveFocus();
    QTest::keyClick(&harness.view(), Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY(live.reports.formMessage().startsWith(QLatin1String("Check the highlighted fields: ")));
    QVERIFY(live.reports.marked(QStringLiteral("persons.0.lastName")));
    QCOMPARE(live.reports.problem(QStringLiteral("comments")), QString("Up to 720 characters."));
    QVERIFY(shownNamed(QStringLiteral("cashProblem_persons.0.lastName")));
    // Scrolled to the first person before drawing, so the outlined last name is in the picture;
    // then to the organization for the second one.
    reveal(shownNamed(QStringLiteral("cashPersonTitle_0")));
    render("editor-marked");
    reveal(shownNamed(QStringLiteral("cashIdType_onBehalf.0.alienId")));
    render("editor-party");

    // Removing the first person renumbers the second and clears the outlines.
    harness.click(*reveal(shownNamed(QStringLiteral("cashPersonRemove_0"))));
    QTRY_COMPARE(live.reports.personCount(), 1);
    // The number typed for the second person now stands at index 0. Marks go by path, and so by
    // index: one left on "persons.0.lastName" would outline the wrong person.
    QCOMPARE(live.reports.form()->details.persons[0].tin.value, std::string("123456789"));
    QVERIFY(!live.reports.marked(QStringLiteral("persons.0.lastName")));

    // Escape on a dirty form asks; "Discard changes" closes it.
    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QTRY_VERIFY(shownNamed(QStringLiteral("cashReportCloseQuestion")));
    harness.click(*shownNamed(QStringLiteral("cashReportDiscard")));
    QTRY_VERIFY(!live.reports.formOpen());
}

// The report's banner in each state it has a line for, and the failure with "Try again"; each
// drawn light and dark and readable in both.
void CashReportViewTests::theStripBannerDrawsEachState()
{
    LiveStrip live;
    // The status of whichever checkout is asked about, with `report` when there is one.
    const auto answerWith = [&live](std::string report) {
        live.server().answerWith("GET", cashviews::cashReportsPath, [report](const ReceivedRequest& request) {
            std::string checkout;
            for (const auto& [name, value] : request.queryItems())
                if (name == "checkoutId") checkout = value;
            return Answer::json(200, report.empty() ? cashviews::statusJson(checkout, false)
                                                    : cashviews::reportStatusJson(checkout, report));
        });
    };
    // The card starts without a report, so no editor opens over it while startedCard is waiting.
    answerWith({});
    // The banner has to draw from the status alone, so the details read is made to fail.
    live.server().on("GET", "/api/tarnel/cash-reports/details", Answer::json(503, R"({"error":"Down"})"));
    ViewHarness harness(stripQml, {{"checkouts", QVariant::fromValue(&live.checkouts)},
                                   {"documents", QVariant::fromValue(&live.documents)},
                                   {"reports", QVariant::fromValue(&live.reports)}});
    QVERIFY(harness.ready());
    CheckoutSectionView* view = cashviews::startedCard(live, harness);
    QVERIFY(view);
    const std::string id = view->checkout()->id;

    // The name serves both as the picture's name and as the failure message. `report` holds the
    // members that reportStatusJson adds after the version and kind; the two flags say whether
    // "Fill in" and the suspicious mark are expected.
    struct Case {
        const char* name;
        std::string report;
        QString title;
        bool fillIn;
        bool suspicious;
    };
    // A needed report and a draft share one title; what differs is canEdit, and without it "Fill
    // in" is not offered. The due date "2026-03-09" reads "Mar 9, 2026", and the filed report has
    // none, so its title ends without a date.
    const std::vector<Case> cases{
        {"strip-needed", R"("state":"needed","suspicious":true,"dueOn":"2026-03-09","totalCash":12000,"canEdit":true)",
         QString::fromUtf8("Form 8300 needed \u2014 due Mar 9, 2026"), true, true},
        {"strip-needed-elsewhere", R"("state":"draft","suspicious":false,"dueOn":"2026-03-09","totalCash":12000,"canEdit":false)",
         QString::fromUtf8("Form 8300 needed \u2014 due Mar 9, 2026"), false, false},
        {"strip-submitted", R"("state":"submitted","suspicious":false,"dueOn":"2026-03-09","totalCash":12000,"tinLast4":"6789","canEdit":false)",
         QString::fromUtf8("Form 8300 submitted \u2014 due Mar 9, 2026"), false, false},
        {"strip-filed", R"("state":"filed","suspicious":false,"totalCash":12000,"canEdit":false)",
         QStringLiteral("Form 8300 filed"), false, false},
    };
    for (const Case& each : cases) {
        answerWith(each.report);
        // The checkout itself doesn't change between the cases, so the new answer is asked for by
        // hand.
        live.reports.refresh(id);
        live.settle();
        live.settle();
        // A needed report opens its editor by itself; the strip's "Fill in" waits for it to close.
        if (live.reports.formOpen()) {
            QVERIFY(!harness.shown(QStringLiteral("cashReportFillIn")) ||
                    !harness.shown(QStringLiteral("cashReportFillIn"))->isEnabled());
            // Closed before the strip is examined and drawn, as "Fill in" is off while the editor
            // is open.
            live.reports.closeIntake();
        }
        QTRY_COMPARE(harness.shown(QStringLiteral("cashReportBannerTitle"))->property("text").toString(), each.title);
        // Looked up only after the title has arrived, so that it belongs to this case and not to
        // the one before.
        QQuickItem* fillIn = harness.shown(QStringLiteral("cashReportFillIn"));
        QCOMPARE(fillIn != nullptr, each.fillIn);
        if (fillIn) QVERIFY(fillIn->isEnabled());
        QCOMPARE(harness.shown(QStringLiteral("cashReportSuspicious")) != nullptr, each.suspicious);
        // Once there is a report, the strip no longer offers to start one.
        QVERIFY(!harness.shown(QStringLiteral("cashReportReportCash")));
        // Every state but filed says what comes next.
        QCOMPARE(harness.shown(QStringLiteral("cashReportBannerDetail")) != nullptr,
                 each.title != QLatin1String("Form 8300 filed"));
        QVERIFY2(cashviews::drawnReadable(harness, each.name, "cashReportSlot"), each.name);
    }

    // A failed read shows its sentence with "Try again".
    live.server().on("GET", cashviews::cashReportsPath, Answer::json(503, R"({"error":"Down for a moment"})"));
    live.reports.refresh(id);
    live.settle();
    live.settle();
    QTRY_VERIFY(harness.shown(QStringLiteral("cashReportNotice")));
    QVERIFY(harness.shown(QStringLiteral("cashReportTryAgain")));
    QVERIFY(cashviews::drawnReadable(harness, "strip-notice", "cashReportSlot"));
}

TARNEL_TEST_SUITE(CashReportViewTests);

}  // namespace tarnel::testing

#include "CashReportViewTests.moc"
