// Links that reach the running copy: design hand-offs asked about one at a time, search links run
// or refused while a sheet is open, and what arrives during launch run after it in order.
#include "AppTestSupport.h"

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/quote/QuotePaneState.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#include "app/models/app/QuoteComposer.h"
#include "core/common/Json.h"
#include "core/planwright/WebAddress.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/shell/TarnelSearchLink.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// `rest` is joined on as it stands, so a caller escapes whatever needs it: "open?mode=items&q=B24"
// follows "://" unchanged.
QString linkOfSearch(const QString& rest)
{
    return QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://") + rest;
}

// Each SKU becomes one item of quantity 1, so the number of `skus` is the number of items the
// question names and of lines the quote gets. An empty `skus` makes a link that is refused as
// unreadable, which a test below relies on.
QString linkOfDesign(const std::string& name, const std::vector<std::string>& skus)
{
    // Made an array from the start, so that no SKUs are written as [] and not as null.
    Json items = Json::array();
    for (const std::string& sku : skus) items.push_back(Json{{"sku", sku}, {"quantity", 1}});
    const Json json{
        {"version", 1}, {"design", Json{{"id", "d_1"}, {"name", name}, {"cloud", false}}}, {"items", items}};
    // The JSON travels in the fragment, where its quotes and braces, and the spaces or "&" a
    // design's name may hold, have to be percent-encoded.
    return QString::fromStdString(std::string(PlanwrightQuoteHandoff::scheme()) +
                                  "://quote/open#tarnel-design=" + WebAddress::percentEncoded(writeJson(json), "-._~"));
}

// Presses the named button of the alert on screen and waits for it to go.
void answerAlert(AlertQueue& alerts, const QString& button)
{
    QMessageBox* alert = alerts.current();
    // A failed check here returns from this helper and not from the test that called it; the test
    // runs on with the failure recorded.
    QVERIFY(alert);
    QAbstractButton* pressed = nullptr;
    for (QAbstractButton* each : alert->buttons())
        if (each->text() == button) pressed = each;
    // The button is matched by its exact text, so a reworded button fails here with the name that
    // was looked for.
    QVERIFY2(pressed, qPrintable(button));
    pressed->click();
    // The next alert in the queue may take this one's place at once, so the wait is for a
    // different pointer, not for none. The old pointer is compared and never followed, as the box
    // may be gone by then.
    QTRY_VERIFY(alerts.current() != alert);
}

// Looks the pane up afresh at each call and gives null while it isn't in the panel's item tree, so
// a test can poll it until the pane exists.
QuotePaneState* linkPaneState(AppDelegate& delegate)
{
    QQuickItem* pane = findNamedItem(delegate.panel()->contentItem(), QLatin1String("quotePane"));
    return pane ? pane->property("paneState").value<QuotePaneState*>() : nullptr;
}

}  // namespace

// Every test has a private home and a delegate on the demo catalog, gives it links, and judges by
// the alert on screen and the model's state. The home is declared before the delegate, so it is
// destroyed after it.
class IncomingLinkTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linksThatArriveDuringLaunchRunAfterItInOrder()
    {
        AppTestHome home;
        home.useInThisProcess();
        AppDelegate delegate{{home.defaults(), {}, true}};
        delegate.model().useDemo();
        // The SKUs are read from the demo catalog, so the links name items that can be priced.
        const std::string first = delegate.model().allItems().at(0).sku;
        const std::string second = delegate.model().allItems().at(1).sku;
        delegate.receiveArguments({linkOfDesign("Den", {first}), linkOfSearch(QStringLiteral("open?mode=items&q=door")),
                                   linkOfSearch(QStringLiteral("open?mode=items&q=B24"))},
                                  false);
        // A later call without a search link keeps the queued one; its design joins the queue.
        delegate.receiveArguments({linkOfDesign("Bath", {first, second}), QStringLiteral("https://example.com/")},
                                  false);
        // Taking links asks nothing by itself; the questions begin with finishLaunching().
        QVERIFY(!delegate.alerts().current());

        delegate.finishLaunching();
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Open \u201CDen\u201D from the Planwright?"));
        QCOMPARE(delegate.alerts().current()->informativeText(),
                 QStringLiteral("Its 1 item becomes a new quote, priced from Tarnel's catalog, for you to add tax, "
                                "assembly and delivery."));
        answerAlert(delegate.alerts(), QStringLiteral("Cancel"));
        // Cancelling leaves the quote empty, and the queue still goes on to the second design.
        QCOMPARE(delegate.model().quote().lineCount(), 0);
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Open \u201CBath\u201D from the Planwright?"));
        // The search waits for the questions before it.
        QVERIFY(delegate.model().itemDirectory().query() != "B24");
        answerAlert(delegate.alerts(), QStringLiteral("Open as Quote"));
        // "Bath" was sent with two SKUs, hence two lines; "Den" would have added its one.
        QTRY_COMPARE(delegate.model().quote().lineCount(), 2);
        // Of the two searches sent in one call the later wins: "B24", not "door".
        QTRY_COMPARE(delegate.model().itemDirectory().query(), std::string("B24"));
        QCOMPARE(delegate.model().searchMode(), SearchMode::items);
        QVERIFY(!delegate.alerts().current());
    }

    // The cases share one delegate and quote, so each answers its alert and clears the busy flag
    // before the next link is sent.
    void designLinksSayWhyTheyCannotOpenAndWhatTheyReplace()
    {
        AppTestHome home;
        home.useInThisProcess();
        AppDelegate delegate{{home.defaults(), {}, true}};
        delegate.model().useDemo();
        delegate.finishLaunching();
        const std::string sku = delegate.model().allItems().at(0).sku;
        QuoteModel& quote = delegate.model().quote();

        // A link that can't be read.
        delegate.links().receive({linkOfDesign("Den", {})});
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Couldn't open the design"));
        // Just the opening is compared; the reason after the colon is left open.
        QVERIFY(delegate.alerts().current()->informativeText().startsWith(
            QStringLiteral("This Planwright link can't be opened: ")));
        answerAlert(delegate.alerts(), QStringLiteral("OK"));

        // A quote busy with Zoho.
        quote.setIsCreating(true);
        // The flag alone makes the quote busy, with no request sent. This link can be read, so the
        // refusal names the design, and it comes in place of the question.
        delegate.links().receive({linkOfDesign("Den", {sku})});
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Couldn't open \u201CDen\u201D"));
        QCOMPARE(delegate.alerts().current()->informativeText(),
                 QStringLiteral("Wait for the current Zoho request to finish, then use Finish in Tarnel again."));
        answerAlert(delegate.alerts(), QStringLiteral("OK"));
        quote.setIsCreating(false);

        // A quote with one line is named in the question; one busy by the answer is refused then.
        quote.add(delegate.model().allItems().at(1));
        delegate.links().receive({linkOfDesign("Den", {sku, delegate.model().allItems().at(2).sku})});
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->informativeText(),
                 QStringLiteral("Its 2 items become a new quote, priced from Tarnel's catalog, for you to add tax, "
                                "assembly and delivery. This replaces the quote you're working on (1 line)."));
        // Set while the question is already on screen, so a check made when the link arrived can't
        // catch it; the answer has to check again.
        quote.setIsCreating(true);
        answerAlert(delegate.alerts(), QStringLiteral("Open as Quote"));
        QTRY_VERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Couldn't open \u201CDen\u201D"));
        answerAlert(delegate.alerts(), QStringLiteral("OK"));
        quote.setIsCreating(false);
        // The link held two items: replacing the quote would give 2 lines and adding to it 3, so 1
        // shows it was left alone.
        QCOMPARE(quote.lineCount(), 1);
    }

    void aSearchLinkWhileTheImportSheetIsOpenIsRefusedWithItsSentence()
    {
        AppTestHome home;
        home.useInThisProcess();
        AppDelegate delegate{{home.defaults(), {}, true}};
        delegate.model().useDemo();
        delegate.finishLaunching();
        delegate.showSearch();
        delegate.model().composer().requestQuoteImport();
        // The pane may not exist yet, so it is tested for null before its state is asked, at every
        // poll.
        QTRY_VERIFY(linkPaneState(delegate) && linkPaneState(delegate)->showingQuoteTextImport());
        const std::string before = delegate.model().itemDirectory().query();

        delegate.links().receive({linkOfSearch(QStringLiteral("open?mode=items&q=B24"))});
        // Checked without waiting: the refusal has to be up by the time receive() returns.
        QVERIFY(delegate.alerts().current());
        QCOMPARE(delegate.alerts().current()->text(), QStringLiteral("Tarnel didn't search for \u201CB24\u201D"));
        QCOMPARE(delegate.alerts().current()->informativeText(),
                 QStringLiteral("Finish or close what's open in Tarnel, then open the link again."));
        QVERIFY(delegate.panel()->isVisible());
        QCOMPARE(delegate.model().itemDirectory().query(), before);
        answerAlert(delegate.alerts(), QStringLiteral("OK"));

        // The same link is sent again with the sheet closed, which shows that the sheet and not
        // the link caused the refusal. The alert had to be answered first, since a search under an
        // open alert is refused too.
        linkPaneState(delegate)->closeQuoteImport();
        delegate.links().receive({linkOfSearch(QStringLiteral("open?mode=items&q=B24"))});
        QVERIFY(!delegate.alerts().current());
        QCOMPARE(delegate.model().itemDirectory().query(), std::string("B24"));
        QCOMPARE(delegate.model().searchMode(), SearchMode::items);
    }
};

TARNEL_TEST_SUITE(IncomingLinkTests);

}  // namespace tarnel::testing

#include "IncomingLinkTests.moc"
