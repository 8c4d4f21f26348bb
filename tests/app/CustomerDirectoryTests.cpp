// The customer directory against the loopback Zoho relay, in demo mode, and drawn in the panel.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ZohoDirectoryFixtures.h"

#include "app/models/customers/CustomerEditModel.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/settings/AccountSettingsState.h"
#include "app/panel/ItemPanel.h"
#include "app/panel/PanelLabels.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/CustomerStore.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QSignalSpy>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <algorithm>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Snapshots are stored under this ID and a region. The tests that read the store back spell the ID
// out as "100", so the two have to change together.
const Organization directoryShop{"100", "North Shop", "USD", 2};

// One page of the directory: contacts `first` to `last`, inside the relay's envelope.
Answer directoryPage(int page, int first, int last, bool more)
{
    // Both ends are included: first 1 and last 2 give two contacts. The page size in the envelope
    // stays 200 however few rows there are, so `more` alone says whether another page follows.
    Json rows = Json::array();
    for (int number = first; number <= last; ++number) rows.push_back(zohoContactRow(number));
    return zohoRelayAnswer(200, Json{{"code", 0},
                                     {"message", "success"},
                                     {"contacts", std::move(rows)},
                                     {"page_context", {{"page", page}, {"per_page", 200}, {"has_more_page", more}}}});
}

// A customer model on the loopback relay, with its storage in a temporary folder and manual clocks.
struct DirectoryRelay : ZohoRelayStorage {
    // Configuring the model is enough to make it show a directory already in the storage, without
    // a request. A test that wants a stored directory therefore calls saveDirectory() before this.
    // Each call builds a fresh model over the same storage and clock, which is how a restart of
    // the application is played.
    std::unique_ptr<CustomerModel> started()
    {
        auto model = std::make_unique<CustomerModel>(storage(), clock);
        model->configure(zoho, directoryShop, ZohoRegion::us);
        return model;
    }
    // Writes the snapshot straight to the store, past any model. It is filed for the shop and the
    // US region, the same pair started() configures; a load for another region finds nothing.
    void saveDirectory(std::vector<Customer> customers, Date syncedAt) const
    {
        CustomerStore(storage()).save(CustomerSnapshot{.organizationID = directoryShop.id,
                                                       .region = ZohoRegion::us,
                                                       .customers = std::move(customers),
                                                       .syncedAt = syncedAt});
    }
};

// A customer as the list gives it, not as a full record: isDetail comes out false, which the test
// of the full record relies on. The contact's ID is "4" followed by the number, so 1 becomes "41"
// and 450 becomes "4450".
Customer listedCustomer(int number, Date fetchedAt)
{
    return Customer::fromZoho(zohoContactRow(number), fetchedAt, false);
}

// The IDs of the shown customers in their shown order, so that one comparison checks the filter,
// the count and the sorting together.
std::vector<std::string> resultIDs(const CustomerModel& model)
{
    std::vector<std::string> ids;
    for (const Customer& customer : model.results()) ids.push_back(customer.id);
    return ids;
}

// Collects the non-empty texts that are drawn at full strength. A hidden or partly transparent
// item ends the walk for its whole subtree, because its children fade with it even though their
// own opacity still reads 1. A fading text would be blended with its ground, and its colour
// property would no longer tell what is on screen.
void gatherDirectoryTexts(QQuickItem* item, QList<QQuickItem*>& into)
{
    if (!item->isVisible() || item->opacity() < 1) return;
    if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty()) into.append(item);
    for (QQuickItem* child : item->childItems()) gatherDirectoryTexts(child, into);
}

}  // namespace

// The tests come in three kinds. Those on DirectoryRelay queue the relay's answers, move a manual
// clock and compare the model with what the store holds. Those on AppModelFixture use the demo
// data, whose customers are 201, 202 and the inactive 203, and follow a customer into the quote,
// the editor and the settings. The last one draws the real panel and measures the colours in the
// grabbed picture.
class CustomerDirectoryTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QImage::save() does not create folders, so the pictures' folder has to exist before the
    // drawing test runs.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/customers")); }
    void init() { failOnQmlWarnings(); }

    // A directory of 450 kept from a sync (DirectorySyncTests syncs and stores it) is shown at the
    // next start: its first customer selected, searched by e-mail, and kept for its region alone.
    void aStoredDirectoryIsShownAtTheNextStart()
    {
        DirectoryRelay relay;
        std::vector<Customer> customers;
        // The clock stands still while the customers are made, so all 450 and the snapshot itself
        // carry the same time.
        for (int number = 1; number <= 450; ++number) customers.push_back(listedCustomer(number, relay.clock.now()));
        relay.saveDirectory(std::move(customers), relay.clock.now());

        auto again = relay.started();
        QCOMPARE(again->count(), 450);
        // The model holds all 450 customers but lists no more than its limit. The search below
        // still reaches number 450, so it runs over the whole directory and not over the listed
        // part.
        QCOMPARE(again->results().size(), CustomerModel::resultLimit);
        QCOMPARE(again->selectedID(), std::optional<std::string>("41"));
        again->setQuery("c450@example");
        QCOMPARE(resultIDs(*again), std::vector<std::string>{"4450"});
        // Nothing went over the wire: the list, the selection and the search all came from the
        // stored snapshot.
        QCOMPARE(relay.relayed(), std::size_t{0});
        QVERIFY(!CustomerStore(relay.storage()).load("100", ZohoRegion::eu));
    }

    // An edit saved while a sync runs is laid over that sync's answer; the next sync takes Zoho's.
    void anEditSavedDuringASyncIsStillShownAfterIt()
    {
        DirectoryRelay relay;
        relay.saveDirectory({listedCustomer(1, relay.clock.now()), listedCustomer(2, relay.clock.now())},
                            relay.clock.now());
        // The gate must be set before this answer is copied into the server's list. The copies
        // share it through the pointer, so opening it here later releases the server's copy.
        Answer held = directoryPage(1, 1, 2, false);
        held.holdUntil = std::make_shared<Gate>();
        relay.server.on("GET", zohoRelayPath, {held, directoryPage(1, 1, 2, false)});
        auto model = relay.started();
        model->sync();
        // Waits until the sync's request has arrived and is being held. Without this the edit
        // could be applied before the sync is under way, and the test would no longer cover the
        // overlap.
        QVERIFY(held.holdUntil->waitUntilReached());

        // The edited record is stamped 5 s after the sync began, which makes it newer than
        // anything that sync can bring back.
        relay.clock.advance(std::chrono::seconds(5));
        Customer edited = *model->customer("42");
        edited.name = "Harbor Kitchens";
        edited.fetchedAt = relay.clock.now();
        edited.isDetail = true;
        EditableCustomer edit;
        edit.id = "42";
        QCOMPARE(model->applyEdit(edit, edited), std::optional<Customer>(edited));
        QCOMPARE(model->customer("42")->name, std::string("Harbor Kitchens"));
        // The edit is in the store as soon as applyEdit() returns, while the sync is still held.
        // Customer 42 is the second of the two saved, hence index 1.
        QCOMPARE(CustomerStore(relay.storage()).load("100", ZohoRegion::us)->customers[1].name,
                 std::string("Harbor Kitchens"));
        // With no customer to lay down, applyEdit() returns nothing, and the name set above stays.
        QVERIFY(!model->applyEdit(edit, std::nullopt));

        // The held answer still calls the customer "Customer 2". The edit has to win both in the
        // shown list and in the snapshot the sync writes, so both are checked.
        held.holdUntil->open();
        QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
        model->setQuery("harbor");
        QCOMPARE(resultIDs(*model), std::vector<std::string>{"42"});
        QCOMPARE(CustomerStore(relay.storage()).load("100", ZohoRegion::us)->customers[1].name,
                 std::string("Harbor Kitchens"));

        // This sync starts 5 s after the edit was stamped, so its answer is the newer one and the
        // name goes back to "Customer 2".
        relay.clock.advance(std::chrono::seconds(5));
        model->sync();
        QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
        QCOMPARE(model->customer("42")->name, std::string("Customer 2"));
        // The query is still "harbor", which matched the edited name alone, so the list is now
        // empty.
        QVERIFY(resultIDs(*model).empty());
    }

    // The selected customer's full record is read a moment after it is selected, and kept for 30 s.
    void theSelectedCustomersFullRecordIsRead()
    {
        DirectoryRelay relay;
        relay.saveDirectory({listedCustomer(1, relay.clock.now()), listedCustomer(2, relay.clock.now())},
                            relay.clock.now());
        Json full = zohoContactRow(2);
        full["billing_address"] = {{"address", "9 Dock St"}, {"city", "Salem"}, {"state", "MA"}};
        // The answers are used in order: the first read gets the full record, and the read after
        // the 31 s gets the 404.
        relay.server.on("GET", zohoRelayPath,
                        {zohoRelayAnswer(200, Json{{"code", 0}, {"message", "success"}, {"contact", full}}),
                         AppModelFixture::zohoFailure(404)});
        auto model = relay.started();
        QCOMPARE(model->selected()->isDetail, false);
        model->moveSelection(1);  // not on screen: nothing is read
        QCOMPARE(model->selectedID(), std::optional<std::string>("42"));
        QVERIFY(!model->isRefreshing());
        model->shown();  // a fresh directory: no sync, only the selected customer's read
        QVERIFY(model->isRefreshing() && !model->isSyncing());
        QTRY_VERIFY_WITH_TIMEOUT(!model->isRefreshing(), 5000);
        QVERIFY(model->selected()->isDetail);
        // The parts are joined for display: the street on its own line, then city and state with a
        // comma between them.
        QCOMPARE(model->selected()->billingAddress, std::string("9 Dock St\nSalem, MA"));
        // Kept so that the check after the failed read can tell that a new request really went
        // out, and that the error is not left over from somewhere else.
        const std::size_t requests = relay.relayed();
        // The relay takes the Zoho path as a query parameter named "path", so that parameter, not
        // the URL's own path, shows which contact was read.
        const auto asked = relay.server.requests().back().queryItems();
        QVERIFY(std::any_of(asked.begin(), asked.end(), [](const auto& item) {
            return item.first == "path" && item.second.find("contacts/42") != std::string::npos;
        }));

        model->moveSelection(-1);
        model->moveSelection(1);  // read 10 s ago at most: not read again
        QVERIFY(!model->isRefreshing());
        // One second beyond the 30 s for which a full record is kept, so the same customer is read
        // again.
        relay.clock.advance(std::chrono::seconds(31));
        model->refreshSelected(false);
        QTRY_VERIFY_WITH_TIMEOUT(!model->isRefreshing(), 5000);
        QVERIFY(relay.relayed() > requests);
        QVERIFY(model->detailError()->starts_with("Could not refresh. "));
        QVERIFY(model->selected()->isDetail);  // the shown customer stays
    }

    // Demo mode: the three fictional customers, their search, and the quote's customer.
    void theDemoCustomersAndTheQuote()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        model.switchMode(SearchMode::customers);
        CustomerModel& customers = model.customers();
        // Customer 203 is inactive and left out of the results by default, while count() takes in
        // all three.
        QCOMPARE(resultIDs(customers), (std::vector<std::string>{"201", "202"}));
        QCOMPARE(customers.count(), 3);
        customers.setIncludeInactive(true);
        QCOMPARE(customers.results().size(), std::size_t{3});
        // "Ines" matches the inactive customer alone. Once inactive customers are left out again,
        // the same query finds nobody and there is no selection either.
        customers.setQuery("Ines");
        QCOMPARE(resultIDs(customers), std::vector<std::string>{"203"});
        customers.setIncludeInactive(false);
        QVERIFY(customers.results().empty());
        QVERIFY(!customers.selected());
        customers.setQuery("2231");
        QCOMPARE(resultIDs(customers), std::vector<std::string>{"201"});
        customers.setQuery("brandt.example");
        QCOMPARE(resultIDs(customers), std::vector<std::string>{"202"});
        // Demo mode has nothing to fetch, so neither call starts any work. The flags are read at
        // once, before the event loop could have finished a request.
        customers.sync();
        customers.refreshSelected(true);
        QVERIFY(!customers.isSyncing() && !customers.isRefreshing());

        customers.setQuery("");
        QCOMPARE(customers.selectedID(), std::optional<std::string>("202"));  // the selection stays
        customers.moveSelection(-1);
        // In customers mode the panel's "add" action sets the quote's customer. The selection had
        // moved from 202 up to 201 just before.
        model.selection().addSelectedToQuote();
        QCOMPARE(model.quote().sourceCustomerID(), std::optional<std::string>("201"));
        model.selection().copySelection();
        QCOMPARE(model.toast().text(), std::optional<std::string>("Customer details copied"));
        QVERIFY(fixture.copied.back().starts_with("Maren Holloway\nCompany: Holloway Kitchens \u00B7 Demo\n"));
        model.selection().copyIdentifier();
        QCOMPARE(fixture.copied.back(), std::string("maren.holloway@example.com"));
        // A demo customer has no page in Zoho, so no link is opened.
        model.openSelectedInZoho();
        QVERIFY(fixture.opened.empty());

        customers.setIncludeInactive(true);
        customers.setQuery("Cedar");
        QCOMPARE(customers.selectedID(), std::optional<std::string>("203"));
        model.selection().addSelectedToQuote();  // as Alt+Return does, though the button is disabled
        QCOMPARE(
            model.quote().notice(),
            std::optional<std::string>(
                "Cedar & Stone Builders \u00B7 Demo is inactive in Zoho, so Tarnel doesn't use them for a quote."));
        // The refused customer changes nothing: the quote keeps the customer it had, and the
        // notice is the only effect.
        QCOMPARE(model.quote().sourceCustomerID(), std::optional<std::string>("201"));
    }

    // A demo quote loaded into the composer has the directory's customer: its contact's name, its
    // phone on the picture, and the directory's mark as the quote's customer.
    void aLoadedDemoQuoteHasTheDirectorysCustomer()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        model.switchMode(SearchMode::quotes);
        const std::vector<DocumentRecord>& quotes = model.documents(DocumentKind::quotes).results();
        const auto brandt = std::find_if(quotes.begin(), quotes.end(),
                                         [](const DocumentRecord& record) { return record.number == "QT-002"; });
        QVERIFY(brandt != quotes.end());
        // The record names the company, while the draft checked below names the contact, Theo
        // Brandt. The loaded quote thus takes its customer from the directory entry 202 and not
        // from the record's text.
        QCOMPARE(brandt->customer, std::string("Brandt Renovations \u00B7 Demo"));
        model.loadIntoQuote(*brandt);
        QTRY_VERIFY(!model.quote().isLoadingQuote());
        QVERIFY(model.quote().lineCount() > 0);
        QCOMPARE(model.quote().draft().customer()->id, std::string("202"));
        QCOMPARE(model.quote().draft().customer()->name, std::string("Theo Brandt"));
        QCOMPARE(model.quote().pictureCustomerPhone(), std::string("(555) 018-4410"));
        QCOMPARE(model.quote().sourceCustomerID(), std::optional<std::string>("202"));
        // Chosen again from the directory, it is already the quote's.
        model.quote().selectCustomer(*model.customers().customer("202"));
        QCOMPARE(model.quote().notice(), std::optional<std::string>("Theo Brandt is already the quote customer."));
    }

    // "Edit…" opens the editor on the selected demo customer; a save reaches the directory, and a
    // second edit opens the customer as saved.
    void aDemoCustomerIsEditedAndTheDirectoryShowsTheSave()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        model.switchMode(SearchMode::customers);
        CustomerModel& customers = model.customers();
        QCOMPARE(customers.selectedID(), std::optional<std::string>("201"));
        CustomerEditModel& edit = model.editing().customerEdit();
        model.editing().editSelected();
        QVERIFY(edit.isOpen());
        // The customer arrives on a later turn of the event loop, even in demo mode. A field set
        // before that would have no original to be compared with.
        QTRY_VERIFY(edit.hasOriginal());
        edit.setField(QStringLiteral("company"), QStringLiteral("Holloway Cabinetry"));
        QVERIFY(edit.canSave());
        edit.save();
        QTRY_COMPARE(model.toast().text(), std::optional<std::string>("Customer saved"));
        QCOMPARE(customers.customer("201")->company, std::string("Holloway Cabinetry"));
        // The save has to reach two readers: the list's customer and the editable form that the
        // next edit opens with. An ID that is no demo customer gives no editable form.
        QCOMPARE(customers.demoEditable("201")->fields.company, std::string("Holloway Cabinetry"));
        QVERIFY(!customers.demoEditable("301"));

        // The account section counts the directory beside the catalog, and follows a change.
        AccountSettingsState account;
        account.setModel(&model);
        // The 3 includes the inactive customer, which the list leaves out at this point.
        QVERIFY2(account.customerCount().startsWith(QStringLiteral("3 indexed customers \u00B7 Last sync ")),
                 qPrintable(account.customerCount()));
        QVERIFY(!account.customersSyncing());
        QVERIFY(account.customerNotice().isEmpty());
        QSignalSpy accountChanged(&account, &AccountSettingsState::changed);
        customers.setQuery("Holloway");
        QVERIFY(!accountChanged.isEmpty());
        customers.setQuery("");

        // The describe-a-quote session looks customers up in the same directory.
        QCOMPARE(model.draft().customerDirectory().size(), std::size_t{3});
        // Looking customers up from the session also switches the panel to the customers mode and
        // sets its query. Customer 201 still matches "Holloway" after the company's new name.
        model.draft().findCustomers("Holloway");
        QCOMPARE(model.searchMode(), SearchMode::customers);
        QCOMPARE(resultIDs(customers), std::vector<std::string>{"201"});
        QVERIFY(!model.draft().includesInactiveCustomers());
        customers.setIncludeInactive(true);
        QVERIFY(model.draft().includesInactiveCustomers());

        // The composer on screen keeps the editor closed.
        edit.close();
        model.quote().show();
        QVERIFY(model.quote().isPresented());
        model.editing().editSelected();
        QVERIFY(!edit.isOpen());
    }
    void drawsTheListTheDetailAndTheDarkTheme();
};

// The Customers mode of the real panel content in demo mode, light and dark: the list with the
// inactive customer shown, and the detail of a customer with addresses. Every text reads at 4.5:1
// or better on the ground behind it.
void CustomerDirectoryTests::drawsTheListTheDetailAndTheDarkTheme()
{
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        // Each scheme gets a new panel and model, so the second pass starts without the first
        // one's quote customer, query or scroll position.
        DemoPanelView panel(scheme, QSize(940, 640));
        AppModel& model = panel.model;
        QQuickView& view = panel.view;
        QVERIFY(viewShown(view));
        model.switchMode(SearchMode::customers);
        QQuickItem* pane = findNamedItem(view.rootObject(), QLatin1String("customerPane"));
        QVERIFY(pane && pane->isVisible());

        // Saves a picture of the window and measures each text of the pane that is in sight. A
        // failed check leaves this lambda alone: the test is marked as failed, but the steps after
        // the call still run.
        const auto draw = [&](const QString& name, qsizetype least = 10) {
            waitForFrame(view);
            QImage image = view.grabWindow();
            image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/customers/") + name + suffix + QStringLiteral(".png"));
            QList<QQuickItem*> texts;
            gatherDirectoryTexts(pane, texts);
            // Guards the loop below, which would pass without measuring anything if the pane were
            // blank.
            QVERIFY(texts.size() > least);
            for (QQuickItem* text : texts) {
                // The ground just left of the text, halfway down, where no glyph is drawn.
                const QPointF corner = text->mapToScene(QPointF(-2, text->height() / 2));
                // Positions in the scene are logical, those in the picture are physical. At a
                // pixel ratio of 2 the scene point (100, 40) is the pixel (200, 80). The pane's
                // rectangle is compared in logical units, so the corner is not scaled there.
                if (!image.rect().contains((corner * image.devicePixelRatio()).toPoint()) ||
                    !QRectF(pane->mapToScene(QPointF(0, 0)), pane->size()).contains(corner))
                    continue;  // scrolled out of sight
                const QColor ground = image.pixelColor((corner * image.devicePixelRatio()).toPoint());
                // The colour is taken from the item and not from the picture, where the smoothed
                // edges of the glyphs mix it with the ground.
                const QColor colour = text->property("color").value<QColor>();
                const double ratio = ThemeColor::contrast(colour.name(QColor::HexRgb).toStdString(),
                                                          ground.name(QColor::HexRgb).toStdString());
                QVERIFY2(ratio >= 4.5,
                         qPrintable(QStringLiteral("%1 \"%2\": %3 on %4 is %5:1")
                                        .arg(name, text->property("text").toString(), colour.name(), ground.name())
                                        .arg(ratio, 0, 'f', 2)));
            }
        };
        model.customers().setIncludeInactive(true);
        model.customers().moveSelection(-1);  // by name, the inactive company comes first
        QCOMPARE(model.customers().selectedID(), std::optional<std::string>("203"));
        QVERIFY(findNamedItem(view.rootObject(), QLatin1String("inactiveBadge")));
        QVERIFY(!findNamedItem(view.rootObject(), QLatin1String("useForQuoteButton"))->isEnabled());
        draw(QStringLiteral("list-inactive"));
        model.customers().moveSelection(1);
        model.selection().addSelectedToQuote();
        // The button's new text is the sign in the panel that this customer is now the quote's.
        QTRY_COMPARE(findNamedItem(view.rootObject(), QLatin1String("useForQuoteButton"))->property("text").toString(),
                     QStringLiteral("Quote customer"));
        draw(QStringLiteral("detail"));
        QQuickItem* scroll = findNamedItem(view.rootObject(), QLatin1String("customerDetailScroll"));
        // The furthest scroll position is the content's height less the visible height: 900 in a
        // view of 500 would give 400. This brings the actions at the end of the detail into the
        // picture.
        scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
        draw(QStringLiteral("detail-actions"));

        // A query that reads as another mode's document number offers to search the trimmed number there.
        QQuickItem* elsewhere = findNamedItem(pane, QLatin1String("numberElsewhere"));
        QVERIFY(elsewhere);
        // The signal is declared in QML and has no C++ member to point to, so it is connected by
        // its text signature.
        QSignalSpy searched(pane, SIGNAL(searchNumber(QString)));
        // Only the quotes mode is offered, so there can be no more than one search button to find.
        pane->setProperty("numberModes", QVariantList{PanelLabels::modes()[2]});
        model.customers().setQuery("  QT-00012 ");
        QVERIFY(model.customers().results().empty());
        QTRY_VERIFY(elsewhere->isVisible());
        QQuickItem* button = nullptr;
        // The button is found by being visible and by how its text begins, since childItems() also
        // returns hidden children.
        for (QQuickItem* child : elsewhere->childItems())
            if (child->isVisible() && child->property("text").toString().startsWith(QStringLiteral("Search "))) button = child;
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(),
                 QStringLiteral("Search Quotes for QT-00012 \u00B7 ") + PanelLabels::modes()[2].toMap()[QStringLiteral("shortcut")].toString());
        // Heights are compared in scene coordinates because the three items may have different
        // parents. From top to bottom the order is the explanation, the offer to search elsewhere,
        // then the sync button.
        const auto top = [pane](const char* name) {
            return findNamedItem(pane, QLatin1String(name))->mapToScene(QPointF(0, 0)).y();
        };
        QTRY_VERIFY(top("emptyExplanation") < top("numberElsewhere"));
        QTRY_VERIFY(top("numberElsewhere") + elsewhere->height() < top("syncCustomersButton"));
        // An empty result has far less text than a list, so more than 5 texts are enough here
        // instead of more than 10.
        draw(QStringLiteral("empty-number"), 5);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(searched.count(), 1);
        QCOMPARE(searched.front().front().toString(), QStringLiteral("quotes"));
        // Text that is no document number, or no mode to offer, shows nothing.
        pane->setProperty("numberModes", QVariantList{});
        QTRY_VERIFY(!elsewhere->isVisible());
    }
}

TARNEL_TEST_SUITE(CustomerDirectoryTests);

}  // namespace tarnel::testing

#include "CustomerDirectoryTests.moc"
