// The Quotes mode's own actions through the panel's keys: Alt+Return loads the selected Books quote
// into the composer with its directory customer, Ctrl+Alt+C copies the quote's Books address; on
// demo data and against the loopback Planwright and its Zoho relay.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/SelectionActions.h"

#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "core/catalog/DocumentURL.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/planwright/WebAddress.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// This one object feeds both sides of the signed-in tests: relayAnswer returns it as the quote
// read from Books, and prepareSignedIn turns it into the stored list record. Its id 4100 is
// repeated in the relay path, the selection and the expected link, so change them together. The
// amounts agree: 2 × 125 = 250. It carries a customer name and id but no phone or address, which
// lets a test tell what came from the directory.
const Json booksQuote{{"estimate_id", "4100"},  {"estimate_number", "QT-9"}, {"customer_name", "Ada Park"},
                      {"customer_id", "99"},    {"status", "sent"},          {"date", "2026-12-01"},
                      {"currency_code", "USD"}, {"total", "250.00"},
                      {"line_items", Json::array({Json{{"line_item_id", "1"},
                                                       {"item_id", "5"},
                                                       {"name", "Base cabinet 12"},
                                                       {"sku", "B12"},
                                                       {"quantity", 2},
                                                       {"rate", 125},
                                                       {"item_total", 250}}})}};

// The contact_id 99 joins this customer to booksQuote's customer_id. The phone and shipping
// address exist only here, so finding them in the composer proves that the directory's customer
// was used.
const Json adaPark{{"contact_id", "99"},
                   {"contact_type", "customer"},
                   {"contact_name", "Ada Park"},
                   {"first_name", "Ada"},
                   {"last_name", "Park"},
                   {"phone", "(555) 010-4477"},
                   {"status", "active"},
                   {"shipping_address", {{"address", "12 Pier Road"}, {"city", "Harbor"}, {"state", "NY"}, {"zip", "10001"}}}};

// Zoho through the relay: the quote and the customer by their paths, an empty page for every list.
Answer relayAnswer(const ReceivedRequest& request)
{
    // The relay receives the Zoho path as a query item named path, so the match is made on the
    // query and not on the request's own URL.
    for (const auto& [name, value] : request.queryItems()) {
        if (name == "path" && value == "estimates/4100")
            return zohoRelayAnswer(200, Json{{"code", 0}, {"message", "success"}, {"estimate", booksQuote}});
        if (name == "path" && value == "contacts/99")
            return zohoRelayAnswer(200, Json{{"code", 0}, {"message", "success"}, {"contact", adaPark}});
    }
    // One answer serves the lists of items, contacts and estimates, since each key holds an empty
    // array, and has_more_page false ends paging after page 1. A path with an id not matched above
    // also lands here with status 200, so a mistyped id shows up as missing data and not as a
    // failed request.
    return zohoRelayAnswer(200, Json{{"code", 0},
                                     {"message", "success"},
                                     {"items", Json::array()},
                                     {"contacts", Json::array()},
                                     {"estimates", Json::array()},
                                     {"page_context", {{"page", 1}, {"per_page", 200}, {"has_more_page", false}}}});
}

// A signed-in salesperson of the North Shop whose quotes and customers were synced just now.
void prepareSignedIn(AppModelFixture& fixture)
{
    fixture.session.answerAccount("sam@example.com", "100", "North Shop");
    fixture.session.server.answerWith("GET", AppModelFixture::relayPath, relayAnswer);
    fixture.chooseOrganization(shopOrganization("100", "North Shop"));
    // Both snapshots carry organization 100 and the US region, the same organization chosen above,
    // and take their sync time from the fixture's clock instead of the real one.
    DocumentStore(fixture.storage())
        .save(DocumentSnapshot{.kind = DocumentKind::quotes,
                               .organizationID = "100",
                               .region = ZohoRegion::us,
                               .records = {DocumentRecord::fromZoho(booksQuote, DocumentKind::quotes,
                                                                    fixture.clock.now(), false)},
                               .syncedAt = fixture.clock.now()});
    CustomerStore(fixture.storage())
        .save(CustomerSnapshot{.organizationID = "100",
                               .region = ZohoRegion::us,
                               .customers = {Customer::fromZoho(adaPark, fixture.clock.now(), true)},
                               .syncedAt = fixture.clock.now()});
    fixture.session.store(fixture.session.connection("stored"));
}

// The hint labels the footer shows now.
QStringList footerHints(SearchPanel& panel)
{
    QStringList labels;
    QQuickItem* bar = findNamedItem(panel.rootObject(), QLatin1String("actionBar"));
    // Each hint is itself a list with its label at index 1. QList::value gives a default for a
    // missing index, so a shorter hint yields an empty label instead of reading out of range.
    for (const QVariant& hint : bar->property("hints").toList()) labels.append(hint.toList().value(1).toString());
    return labels;
}

// The lookup runs afresh on each call. Inside QTRY_VERIFY this lets an item that QML creates late
// still be found, which is why callers test the pointer before asking isVisible.
QQuickItem* named(SearchPanel& panel, const char* name) { return findNamedItem(panel.rootObject(), QLatin1String(name)); }

// The detail scrolled to its action row, saved to the gallery as `name`.
void renderActions(SearchPanel& panel, const QString& name)
{
    QQuickItem* scroll = named(panel, "documentDetailScroll");
    QQuickItem* button = named(panel, "loadIntoQuoteButton");
    // The button's origin is mapped into the scrolled content, not the window, so the result does
    // not depend on the current scroll position and can be used for contentY.
    const QPointF inBody = button->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF());
    // This leaves the button 300 pixels below the top of the view. A button at y 800 gives
    // contentY 500; one at y 200 would give -100, which is raised to 0 so the view does not scroll
    // above its start.
    scroll->setProperty("contentY", std::max(0.0, inBody.y() - 300));
    // The new scroll position reaches the picture only with the next frame, so grabbing without
    // this wait could save the old position.
    waitForFrame(panel);
    panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents/") + name + QStringLiteral(".png"));
}

}  // namespace

// Each test builds its own home or fixture, so no app state passes between them. Three tests drive
// a whole AppDelegate with its panel; the hand-off test works on the fixture's model without one.
// Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class QuotesModeTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the tests. QImage::save does not create folders, so
    // renderActions relies on this one being there.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/documents")); }
    void init() { failOnQmlWarnings(); }

    // Demo data: Ctrl+3, QT-003, Alt+Return shows the composer holding QT-003's line and its
    // customer; the link hint and button are off together, as no Books page exists.
    void demoAltReturnLoadsTheSelectedQuote()
    {
        // Declared before the delegate so that it is destroyed after it: the app shuts down while
        // its home still exists.
        AppTestHome home;
        const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The resize reaches the QML scene through events, so the test waits until the root item
        // has the new width before it relies on the layout.
        QTRY_COMPARE(panel.rootObject()->width(), 940.0);
        QVERIFY(pressKeyOn(panel, Qt::Key_3, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::quotes);
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        quotes.selectID(QStringLiteral("503"));
        QCOMPARE(quotes.selected()->number, std::string("QT-003"));

        QTRY_VERIFY(named(panel, "loadIntoQuoteButton") && named(panel, "loadIntoQuoteButton")->isVisible());
        QVERIFY(named(panel, "loadIntoQuoteButton")->isEnabled());
        QVERIFY(named(panel, "copyQuoteLinkButton")->isVisible());
        // The button stays visible but disabled, so this differs from the footer, where the link
        // hint is absent altogether.
        QVERIFY(!named(panel, "copyQuoteLinkButton")->isEnabled());
        // The whole list is compared, so this checks the order and also that no link hint is
        // present. A new footer hint in this mode has to be added here.
        QCOMPARE(footerHints(panel), (QStringList{QStringLiteral("Select"), QStringLiteral("Mode"),
                                                  QStringLiteral("Copy details"), QStringLiteral("Load quote")}));
        renderActions(panel, QStringLiteral("quote-demo"));

        // No dead key either: Ctrl+Alt+C says why and copies nothing.
        QVERIFY(pressKeyOn(panel, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier));
        // The comparison is with a filled optional, so showing no toast fails as well as showing a
        // different one.
        QCOMPARE(model.toast().text(), std::optional<std::string>("Select a quote to copy its link."));

        QVERIFY(pressKeyOn(panel, Qt::Key_Return, Qt::AltModifier));
        QTRY_VERIFY(model.quote().isPresented());
        // Loading also leaves the Quotes mode: the search behind the composer is back on items.
        QCOMPARE(model.searchMode(), SearchMode::items);
        const QuoteDraft& draft = model.quote().draft();
        QCOMPARE(draft.lines.size(), std::size_t{1});
        QCOMPARE(draft.lines.front().sku, std::string("DB12_WS"));
        QCOMPARE(draft.lines.front().quantity, Decimal(3));
        QCOMPARE(draft.lines.front().rate, Decimal::parse("199.00"));
        QVERIFY(draft.customer());
        QCOMPARE(draft.customer()->id, std::string("203"));
        QCOMPARE(draft.customer()->name, std::string("Cedar & Stone Builders · Demo"));
        QCOMPARE(model.quote().sheet().number, std::string("QT-003"));
        QCOMPARE(model.quote().undoTitle(), std::optional<std::string>("Opened QT-003"));
        // DB12_WS is a demo catalog item: its line stays linked to it, with its stock.
        QVERIFY(draft.lines.front().booksItemID.has_value());
        QTRY_VERIFY(named(panel, "linkCounts") && named(panel, "linkCounts")->isVisible());
        // The two counts together cover the draft's single line: 1 linked and 0 custom.
        QCOMPARE(named(panel, "linkCounts")->property("text").toString(),
                 QStringLiteral("1 linked to an exact unique Books SKU \u00B7 0 custom lines"));
        QTRY_VERIFY(named(panel, "stockBadge") && named(panel, "stockBadge")->isVisible());
    }

    // The detail's button does what Alt+Return does, and waits while a quote loads.
    void theDetailsLoadButtonLoadsAndWaitsForALoad()
    {
        AppTestHome home;
        const auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(panel.rootObject()->width(), 940.0);
        // The mode is switched on the model here, as the demo test above already goes through
        // Ctrl+3.
        model.switchMode(SearchMode::quotes);
        model.documents(DocumentKind::quotes).selectID(QStringLiteral("501"));
        QTRY_VERIFY(named(panel, "loadIntoQuoteButton") && named(panel, "loadIntoQuoteButton")->isVisible());
        QQuickItem* button = named(panel, "loadIntoQuoteButton");
        // The loading flag is set by hand, so the disabled state can be seen without catching a
        // real load halfway. It has to be cleared again before the click below.
        model.quote().setIsLoadingQuote(true);
        QTRY_VERIFY(!button->isEnabled());
        model.quote().setIsLoadingQuote(false);
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(waitForFrame(panel));
        clickInDocumentDetail(panel, *button);
        QTRY_VERIFY(model.quote().isPresented());
        QCOMPARE(model.quote().sheet().number, std::string("QT-001"));
        QCOMPARE(model.quote().draft().customer()->id, std::string("201"));

        // In another mode, or without a selection, the key leaves the quote alone.
        model.switchMode(SearchMode::invoices);
        // The load above left the composer shown, so it is hidden first; otherwise the final
        // isPresented check could say nothing. The identity is read after hiding, so only the two
        // calls that follow can change it.
        model.quote().hide();
        const int identity = model.quote().quoteIdentity();
        model.selection().addSelectedToQuote();
        model.switchMode(SearchMode::quotes);
        // A query that matches nothing leaves no selection. The next line confirms that before the
        // action is called, so the second call really tests the empty case.
        model.activeDocument()->setQuery("no quote holds this");
        QVERIFY(!model.activeDocument()->selected());
        model.selection().addSelectedToQuote();
        // One pair of checks covers both calls: the identity shows that no other quote took this
        // one's place, and isPresented that the composer was not opened again.
        QCOMPARE(model.quote().quoteIdentity(), identity);
        QVERIFY(!model.quote().isPresented());
    }

    // Signed in: Ctrl+Alt+C puts the selected quote's Books address on the clipboard, and
    // Alt+Return reads the quote from Books into the composer with the directory's customer.
    void signedInTheKeysCopyTheLinkAndLoadTheQuote()
    {
        AppTestHome home;
        AppModelFixture fixture;
        // The account, the relay's answers and both stores are in place before the delegate is
        // built, so the launch finds them.
        prepareSignedIn(fixture);
        // The first argument is the same as in the demo tests; the fixture's settings are what
        // differ. The fixture is declared earlier and so outlives the delegate that uses them.
        const auto delegate =
            std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(panel.rootObject()->width(), 940.0);
        QVERIFY(!model.isDemo());
        QVERIFY(pressKeyOn(panel, Qt::Key_3, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::quotes);
        model.activeDocument()->selectID(QStringLiteral("4100"));
        // This is a copy, so the address below is built from the selected record whatever the
        // model does with its own list later.
        const DocumentRecord record = *model.activeDocument()->selected();

        QTRY_VERIFY(model.composer().hasQuoteLink());
        QTRY_VERIFY(named(panel, "copyQuoteLinkButton") && named(panel, "copyQuoteLinkButton")->isEnabled());
        QVERIFY(footerHints(panel).contains(QStringLiteral("Copy link")));
        QVERIFY(footerHints(panel).contains(QStringLiteral("Open in Zoho")));
        const std::optional<std::string> address = documentURL(ZohoRegion::us, "100", record);
        // The address is first checked against a literal, with organization 100 and quote 4100 in
        // their places. The clipboard is then compared with it, so the test does not merely
        // compare the function with itself.
        QCOMPARE(address, std::optional<std::string>("https://books.zoho.com/app/100#/quotes/4100"));
        QVERIFY(pressKeyOn(panel, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier));
        QCOMPARE(fixture.copied.back(), *address);
        QCOMPARE(model.toast().text(), std::optional<std::string>("Quote link copied"));
        renderActions(panel, QStringLiteral("quote"));

        QVERIFY(pressKeyOn(panel, Qt::Key_Return, Qt::AltModifier));
        // The quote is read over the loopback relay, so the wait is raised to 10 seconds from
        // QTRY_VERIFY's usual 5.
        QTRY_VERIFY_WITH_TIMEOUT(model.quote().isPresented(), 10000);
        QCOMPARE(model.searchMode(), SearchMode::items);
        const QuoteDraft& draft = model.quote().draft();
        QCOMPARE(draft.booksQuote->id, std::string("4100"));
        QCOMPARE(draft.lines.size(), std::size_t{1});
        QCOMPARE(draft.lines.front().sku, std::string("B12"));
        QCOMPARE(draft.customer()->id, std::string("99"));
        // The directory's customer brings what Books' quote does not carry: the phone and address.
        QCOMPARE(model.quote().pictureCustomerPhone(), std::string("(555) 010-4477"));
        // Two empty addresses would compare equal on the next line, so the address is first
        // required to hold something.
        QVERIFY(!model.quote().shipping().customerAddress().empty());
        QCOMPARE(model.quote().shipping().customerAddress(), model.customers().customer("99")->deliveryDestination());

        // With the composer shown, the link is the created quote's, which this one is not.
        QVERIFY(!model.composer().hasQuoteLink());
    }

    // A design naming a customer of the same Books organization that the directory knows selects
    // that customer; one it does not know gets the note.
    void aDesignHandOffSelectsTheCustomerTheDirectoryKnows_data()
    {
        // Customer 99 is adaPark in the stored directory; 77 is in neither the directory nor the
        // relay's answers.
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("known");
        QTest::newRow("known") << QStringLiteral("99") << true;
        QTest::newRow("unknown") << QStringLiteral("77") << false;
    }
    void aDesignHandOffSelectsTheCustomerTheDirectoryKnows()
    {
        QFETCH(QString, customer);
        QFETCH(bool, known);
        AppModelFixture fixture;
        prepareSignedIn(fixture);
        // The catalog holds the same SKU that the design below asks for.
        AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30_WS", "Base 30")});
        // The design names organization 100, so the quote's own organization must be settled
        // before the hand-off is opened.
        QTRY_VERIFY_WITH_TIMEOUT(model.quote().booksOrganization().has_value(), 10000);
        // The directory must hold customer 99 by now. If it did not, the known row could fail for
        // a reason that has nothing to do with the hand-off.
        QVERIFY(model.customers().customer("99"));
        Json handoff{{"version", 1},
                     {"design", Json{{"id", "abc_1"}, {"name", "Den"}, {"cloud", false}}},
                     {"customerId", customer.toStdString()},
                     {"booksOrganizationId", "100"},
                     {"items", Json::array({Json{{"sku", "B30_WS"}, {"quantity", 2}}})}};
        // The design travels as JSON in the address's fragment. Braces and quotation marks cannot
        // stand there as they are, so the text is percent-encoded: { becomes %7B.
        model.composer().openDesignHandoff(PlanwrightQuoteHandoff::fromURL(
            std::string(PlanwrightQuoteHandoff::scheme()) +
            "://quote/open#tarnel-design=" + WebAddress::percentEncoded(writeJson(handoff), "-._~")));
        AppModelFixture::drain();
        // One item with quantity 2 makes one line, as lines are counted and not units. Both rows
        // expect it, so an unknown customer does not keep the design's items out of the quote.
        QTRY_COMPARE(model.quote().lineCount(), 1);
        if (known) {
            QTRY_VERIFY(model.quote().draft().customer().has_value());
            QCOMPARE(model.quote().draft().customer()->id, std::string("99"));
            QCOMPARE(model.quote().designNotes(), std::vector<std::string>{});
        } else {
            // An absence cannot be waited for, since it holds from the start. This check therefore
            // comes after the design's line has arrived.
            QVERIFY(!model.quote().draft().customer());
            QCOMPARE(model.quote().designNotes(),
                     std::vector<std::string>{"The design's customer isn't in Tarnel's customers. Sync customers, or "
                                              "choose the customer here."});
        }
    }
};

TARNEL_TEST_SUITE(QuotesModeTests);

}  // namespace tarnel::testing

#include "QuotesModeTests.moc"
