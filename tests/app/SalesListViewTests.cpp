// The Shopify orders and sales history sheets: the demo panel shows both, Tab reaches their
// controls, an order's detail and a filtered history are drawn light and dark, a reversed date span
// shows its problem, opening an entry lands on its invoice, and the message face offers Settings
// outside PR previews.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ViewHarness.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "support/HeldClock.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>

#include <set>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Hosts the sheet alone, without the app around it. The harness has to supply orders, as it is a
// required property, and settingsAsked keeps a trace of the sheet's signal that the test can read
// afterwards.
const QByteArray messageQml = R"(
import QtQuick
import Tarnel
Rectangle {
    id: host
    required property ShopifyOrdersModel orders
    property bool settingsAsked: false
    width: 940
    height: 590
    color: Theme.colors.surface
    ShopifyOrdersSheet {
        orders: host.orders
        onShowSettings: host.settingsAsked = true
    }
}
)";

// Builds a service that is not a demo, has a message to show and grants no access, which puts the
// sheet on its message face. The preview flag is the one thing that differs between the two uses.
ShopifyOrdersService refusingService(bool preview)
{
    ShopifyOrdersService service;
    service.isDemo = [] { return false; };
    service.isPreview = [preview] { return preview; };
    service.message = [] { return std::optional<std::string>("Sign in to Brimmoral in Settings first."); };
    service.access = [] { return std::optional<ServerAccess>(); };
    service.signInKey = [] { return std::string("A|B"); };
    service.accountChecks = [] { return std::int64_t{0}; };
    service.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
    service.watch = [](QObject*, std::function<void()>) {};
    service.read = [](const ServerAccess&, std::optional<std::string>, std::shared_ptr<RequestTicket>,
                      ShopifyOrdersService::StillCurrent) {
        return startOnThreadPool([]() -> ShopifyOrderPage { return {}; });
    };
    return service;
}

// Moves the focus forward up to the given number of times and collects the names it lands on. It
// stops early when the focus can't move. Being a set, the result tells whether a control was
// reached, not when or how often.
std::set<QString> tabbedThrough(QQuickView& view, int presses)
{
    std::set<QString> reached;
    for (int press = 0; press < presses; ++press) {
        if (!KeyLayer::moveFocus(view, true)) break;
        QQuickItem* focused = view.activeFocusItem();
        // The focus may sit on an unnamed item inside a control, so the nearest named ancestor
        // stands for it. With no focused item the loop adds nothing.
        for (QQuickItem* each = focused; each; each = each->parentItem())
            if (!each->objectName().isEmpty()) {
                reached.insert(each->objectName());
                break;
            }
    }
    return reached;
}

}  // namespace
#endif

class SalesListViewTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The slots share no model or view: the first builds a whole demo panel for each theme, the
    // second a bare sheet for each kind of service.
    void theDemoSheetsAreDrawnReachedByTabAndOpenTheirRecords();
    void theMessageFaceOffersSettingsOutsidePreviews();
};

void SalesListViewTests::theDemoSheetsAreDrawnReachedByTabAndOpenTheirRecords()
{
    // Saving an image doesn't create folders, so the path is made first; mkpath also succeeds when
    // it already exists.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sales"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        // A new panel for each theme means the dark pass starts without the filter, dates and
        // opened invoice the light pass leaves behind.
        DemoPanelView panel(scheme, QSize(940, 590));
        QVERIFY(viewShown(panel.view));
        AppModel& model = panel.model;
        QQuickItem* root = panel.view.contentItem();
        // Looks the item up afresh on each call, since items come and go as the sheets change. It
        // can give null, so the waits below test for the item before using it.
        const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        // Waits for a frame, saves the picture, then checks that no text in the named part is too
        // faint. In the light pass "demo-orders" is saved as demo-orders-light.png. The picture is
        // written before the check, so a failure leaves it to look at. The checks return from this
        // lambda alone, and the test goes on after it.
        const auto render = [&](const char* name, const char* part) {
            QVERIFY(waitForFrame(panel.view));
            const QImage image = panel.view.grabWindow();
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sales/") + name + suffix + QStringLiteral(".png")));
            const QStringList faint = faintTexts(named(part), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
        };

        // Shopify orders: the demo page, Tab through it, #2002's detail, Escape.
        ShopifyOrdersModel& orders = model.sales().shopifyOrders();
        orders.show();
        QTRY_VERIFY(named("shopifyOrdersColumn") && named("shopifyOrdersColumn")->isVisible());
        QTRY_VERIFY(named("shopifyOrder_600000000002"));
        QCOMPARE(named("shopifyDemoLine")->property("text").toString(),
                 QString("Demo orders: made up, not from the store."));
        render("demo-orders", "shopifyOrdersColumn");
        // Without a name look the customer is drawn as part of its status line, in its size and colour.
        {
            QQuickItem* customer = findNamedItem(named("shopifyOrder_600000000002"), QLatin1String("shopifyOrderCustomerPlain"));
            QVERIFY(customer && customer->isVisible());
            QVERIFY(!findNamedItem(named("shopifyOrder_600000000002"), QLatin1String("shopifyOrderCustomer"))->isVisible());
            // Relies on the status being the first child of the row they share. If the customer
            // were moved to the front, it would be compared with itself and the two checks below
            // would prove nothing.
            const QQuickItem* status = customer->parentItem()->childItems().front();
            QCOMPARE(customer->property("font"), status->property("font"));
            QCOMPARE(customer->property("color"), status->property("color"));
        }
        // Twelve presses are more than the five controls looked for, which leaves room for other
        // stops on the way.
        const std::set<QString> reached = tabbedThrough(panel.view, 12);
        for (const char* control : {"shopifyRefresh", "shopifyDone", "shopifyOrder_600000000003",
                                    "shopifyOrder_600000000002", "shopifyOrder_600000000001"})
            QVERIFY2(reached.count(QString::fromLatin1(control)), control);
        // After all those presses the focus must still be inside the sheet and not in the panel
        // beneath it.
        QVERIFY(CoverStack::holdsFocus(panel.view));
        clickCentre(panel.view, *named("shopifyOrder_600000000002"));
        QTRY_COMPARE(named("shopifyTitle")->property("text").toString(), QString("Shopify order #2002"));
        QTRY_VERIFY(named("shopifyDetail")->isVisible());
        // Refresh and Back trade places: the detail offers the way back, and the list offers the
        // new read.
        QVERIFY(!named("shopifyRefresh")->isVisible() && named("shopifyBack")->isVisible());
        render("order-2002", "shopifyOrdersColumn");
        clickCentre(panel.view, *named("shopifyBack"));
        QTRY_VERIFY(named("shopifyList")->isVisible());
        // Pressed once the list is back, so this covers Escape closing the sheet from the list.
        QTest::keyClick(&panel.view, Qt::Key_Escape);
        QTRY_VERIFY(!orders.isShown());

        // Sales history: the demo, a search by number, a reversed span, an entry opened.
        SalesHistoryModel& history = model.sales().salesHistory();
        history.show();
        QTRY_VERIFY(named("salesHistoryColumn") && named("salesHistoryColumn")->isVisible());
        // Waits for a row as well as the column, so that the picture shows a filled list.
        QTRY_VERIFY(named("historyEntry_demo-history-payment"));
        render("history", "salesHistoryColumn");
        const std::set<QString> controls = tabbedThrough(panel.view, 16);
        for (const char* control : {"historyText", "historySearch", "historyKind_all", "historyKind_refund",
                                    "historyFromTick", "historyToTick", "historyDone"})
            QVERIFY2(controls.count(QString::fromLatin1(control)), control);
        QQuickItem* field = named("historyText");
        // The Tab presses left the focus elsewhere, and key clicks go to whichever item has it.
        field->forceActiveFocus();
        for (const char typed : std::string("INV-002")) QTest::keyClick(&panel.view, typed);
        // Both demo entries are still listed; the panel adds no sales of its own here. Return then
        // cuts the two down to one.
        QCOMPARE(history.entries().size(), std::size_t{2});  // typing alone reads nothing
        QTest::keyClick(&panel.view, Qt::Key_Return);
        QTRY_COMPARE(history.entries().size(), std::size_t{1});
        QTRY_VERIFY(named("historyClear")->isVisible());
        render("history-filtered", "salesHistoryColumn");

        clickCentre(panel.view, *named("historyFromTick"));
        // The click must have set From before To is moved, or there would be no start date for the
        // end to precede.
        QTRY_VERIFY(history.filter().from.has_value());
        clickCentre(panel.view, *named("historyToTick"));
        // The To field becomes visible after its tick, so its appearance shows the click has taken
        // effect.
        QTRY_VERIFY(named("historyTo") && named("historyTo")->isVisible());
        const auto shown = history.entries().size();
        // Sets the day on the model directly, without going through the date controls, and the
        // sheet has to follow the change.
        history.setDay("to", 2020, 1, 1);
        QTRY_VERIFY(named("historyProblem")->isVisible());
        QCOMPARE(named("historyProblem")->property("text").toString(), QString("The end date is before the start date."));
        QVERIFY(!named("historySearch")->property("enabled").toBool());
        // Return in the text field is a second way to search beside the disabled button, so it is
        // tried too and must leave the list alone.
        field->forceActiveFocus();
        QTest::keyClick(&panel.view, Qt::Key_Return);
        QCOMPARE(history.entries().size(), shown);
        render("history-date-problem", "salesHistoryColumn");

        clickCentre(panel.view, *named("historyClear"));
        // One click drops the text and the reversed dates and reads again, which takes the list
        // from one entry back to two.
        QTRY_COMPARE(history.entries().size(), std::size_t{2});
        QTRY_VERIFY(named("historyEntry_demo-history-payment") &&
                    named("historyEntry_demo-history-payment")->isVisible());
        clickCentre(panel.view, *named("historyEntry_demo-history-payment"));
        // The sheet closes first, then the panel turns to invoices and selects 502. Each step is
        // waited for, as the results may arrive in later turns of the event loop.
        QTRY_VERIFY(!history.isShown());
        QTRY_COMPARE(model.searchMode(), SearchMode::invoices);
        QTRY_VERIFY(model.activeDocument()->selected() && model.activeDocument()->selected()->id == "502");
    }
}

void SalesListViewTests::theMessageFaceOffersSettingsOutsidePreviews()
{
    for (const bool preview : {false, true}) {
        // The clock, the model and the harness are declared in the order they depend on each
        // other. The harness goes first at the end of each pass, while the orders its QML points
        // to still exist.
        HeldClock clock;
        ShopifyOrdersModel orders(refusingService(preview), clock);
        ViewHarness harness(messageQml, {{"orders", QVariant::fromValue(&orders)}});
        QVERIFY(harness.ready());
        orders.show();
        QTRY_VERIFY(harness.shows(QStringLiteral("shopifyMessage")));
        // Without access nothing is left loading and no orders are listed, so Refresh and the list
        // both stay hidden behind the message.
        QVERIFY(!orders.loading() && orders.orders().empty());
        QVERIFY(!harness.find(QStringLiteral("shopifyRefresh"))->isVisible());
        QVERIFY(!harness.find(QStringLiteral("shopifyList"))->isVisible());
        QQuickItem* settings = harness.find(QStringLiteral("salesSettings"));
        // The button is found in both passes and differs in visibility alone: shown for the normal
        // service, hidden for the preview.
        QCOMPARE(settings->isVisible(), !preview);
        // The preview pass ends here, as it has no visible button to click; the pictures are drawn
        // for the normal service.
        if (preview) continue;
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            // The same sheet is switched between themes here, whereas the demo test builds a new
            // panel for each.
            harness.show(scheme);
            const QImage image = harness.draw(QStringLiteral("sales"),
                                              scheme == ThemeScheme::dark ? "orders-message-dark" : "orders-message-light");
            const QStringList faint = faintTexts(harness.find(QStringLiteral("shopifyOrdersColumn")), image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(", ")));
        }
        // The click comes after both drawings because it closes the sheet.
        harness.click(*settings);
        QTRY_VERIFY(!orders.isShown());
        // Closing alone isn't enough: the host must also have received the request to show
        // Settings.
        QVERIFY(harness.view().rootObject()->property("settingsAsked").toBool());
    }
}

#ifndef Q_MOC_RUN
TARNEL_TEST_SUITE(SalesListViewTests);
#endif

}  // namespace tarnel::testing

#include "SalesListViewTests.moc"
