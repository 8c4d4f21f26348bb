/*
 * Prepares a temporary storage folder for an application model, starts the model on it and brings
 * it into the states that tests need. What the model finds at its start, such as preferences,
 * catalog snapshot, quote references and sign-in, has to be written before the model is built, so
 * startSignedIn stores it all and calls start last. The fixture owns the defaults store, keyring
 * and clock that the model works with by pointer, and records what the model opens or copies. The
 * free functions then drive a started model or put it into a Qt Quick view.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "CopiedQuote.h"

#include "app/models/app/PanelEditing.h"
#include "app/models/Blocking.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Json.h"
#include "core/storage/QuoteReferenceStore.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

namespace tarnel::testing {

namespace {

// List rows pass no stock and so lack the three stock fields; a detail passes a number, which
// fills all three alike.
Json zohoItemObject(const InventoryItem& item, std::optional<int> available)
{
    Json object = {{"item_id", item.id},    {"name", item.name}, {"sku", item.sku},
                   {"status", item.status}, {"rate", "10.00"},   {"unit", "pcs"}};
    // Tests whether a number was given, not its value, so a stock of 0 is still written.
    if (available) {
        object["stock_on_hand"] = *available;
        object["available_stock"] = *available;
        object["actual_available_stock"] = *available;
    }
    return object;
}

Answer enveloped(const Json& body) { return zohoRelayAnswer(200, body); }

}  // namespace

AppModelFixture::AppModelFixture()
{
    defaults =
        std::make_unique<JsonFileDefaultsStore>(std::filesystem::path(folder.path().toStdString()) / "defaults.json");
    timing.toast = 0.4;
    timing.detailPause = 0.05;
    timing.patience = 0.1;
    timing.joinWait = 0.3;
    timing.componentWait = 0.3;
}

// The order matters: the keyring work ends while the model lives, then the model goes, and the
// drain lets leftover pool work finish while the folder, session and clock still exist.
AppModelFixture::~AppModelFixture()
{
    if (model) {
        const QFuture<void> tidied = model->keyringTidied();
        // A timeout only warns, so teardown goes on and the remaining steps still run.
        if (!QTest::qWaitFor([&] { return tidied.isFinished(); }, hangPatienceMs))
            qWarning("The keyring was never tidied.");
    }
    model.reset();
    drain();
}

void AppModelFixture::drain()
{
    // Waited on, not spun: a worker that takes long (an answer held, a read timing out) would
    // otherwise cost a core for the whole wait.
    (void)QTest::qWaitFor([] { return blocking::networkThreadPool().activeThreadCount() == 0; }, 5000);
    // The pool can be idle before what its last worker posted is delivered, and a handler may post
    // again, hence several rounds. A pool still busy after the 5000 ms does not fail the test
    // here.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// The reference stays valid until the next start or the fixture's end, because a second call
// replaces the model.
AppModel& AppModelFixture::start(bool testCopy, std::optional<std::string> preview)
{
    model = std::make_unique<AppModel>(settings(testCopy, std::move(preview)));
    // As a start does before anyone asks: the stored sign-in read (the older keyring items are
    // tidied meanwhile; the fixture waits for that before it goes).
    SessionFixture::signInRead(model->payments());
    return *model;
}

AppModel& AppModelFixture::startSignedIn(std::vector<InventoryItem> items, std::optional<Date> syncedAt)
{
    chooseOrganization(shopOrganization("100", "North Shop"));
    // With no items nothing is written, so the model starts without a catalog file rather than
    // with an empty one, and syncedAt has no effect.
    if (!items.empty()) saveSnapshot("100", std::move(items), syncedAt.value_or(clock.now()));
    session.store(session.connection("stored"));
    return start();
}

// The result holds pointers to the fixture's members, and its callbacks capture the fixture, so a
// model built from it elsewhere must be gone before the fixture is.
AppModel::Settings AppModelFixture::settings(bool testCopy, std::optional<std::string> preview)
{
    PlanwrightPaymentModel::Settings sessionSettings{session.credentials,
                                                     {PlanwrightTransports::live(), nullptr},
                                                     session.server.baseURL(),
                                                     &session.signInPage,
                                                     std::move(preview)};
    // These values are matched by position, so their order must follow the fields of
    // AppModel::Settings; the empty braces leave a field at its default value.
    AppModel::Settings built{std::move(sessionSettings),
                             storage(),
                             defaults.get(),
                             &session.keychain,
                             &clock,
                             testCopy,
                             "planwright.example",
                             0.0,
                             timing,
                             [this](const std::string& address, std::function<void()> notOpened) {
                                 opened.push_back(address);
                                 // The zero timer runs the callback from the event loop, after
                                 // this opener has returned true. The flag is read at each
                                 // opening, so a test may change it while the model runs.
                                 if (!browserOpens && notOpened) QTimer::singleShot(0, std::move(notOpened));
                                 return true;
                             },
                             [this](const std::string& text) { copied.push_back(text); },
                             {},
                             {},
                             {},
                             snapshotRead,
                             folderOpener};
    return built;
}

void AppModelFixture::chooseOrganization(const Organization& chosen)
{
    // Loads first and saves the whole, so that preferences a test stored earlier survive the
    // change of organization.
    Preferences preferences = Preferences::load(*defaults);
    preferences.organization = chosen;
    preferences.organizationTargetID = chosen.id;
    preferences.includeComposite = false;
    preferences.save(*defaults);
    keepQuoteReferencesFresh(chosen.id);
}

void AppModelFixture::keepQuoteReferencesFresh(const std::string& organizationID)
{
    std::filesystem::create_directories(storage());
    QuoteReferenceSnapshot references;
    references.organizationID = organizationID;
    // Stamped from the same manual clock the model is given; a test that moves that clock far
    // ahead makes these references old again.
    references.syncedAt = clock.now();
    QuoteReferenceStore(storage()).save(references);
}

void AppModelFixture::saveSnapshot(const std::string& organizationID, std::vector<InventoryItem> items, Date syncedAt)
{
    std::filesystem::create_directories(storage());
    // The region is part of the lookup: snapshot() loads with the same one, and the two must stay
    // in step.
    CatalogStore(storage()).save(CatalogSnapshot{organizationID, ZohoRegion::us, std::move(items), syncedAt, false});
}

std::optional<CatalogSnapshot> AppModelFixture::snapshot(const std::string& organizationID) const
{
    // Item edits reach the file on a thread of their own.
    if (model) model->editing().finishCatalogSnapshot();
    // Reads through a new store from the file, not from the model's memory, so a test sees what
    // was really saved. Before a start there is no writer to wait for.
    return CatalogStore(storage()).load(organizationID, ZohoRegion::us);
}

Answer AppModelFixture::itemsPage(const std::vector<InventoryItem>& items)
{
    Json rows = Json::array();
    for (const InventoryItem& item : items) rows.push_back(zohoItemObject(item, std::nullopt));
    Json body = {{"code", 0}, {"message", "success"}, {"items", std::move(rows)}};
    // has_more_page is false however many items are given, so a sync that follows pages ends after
    // this one. per_page stays 200 and is not the row count.
    body["page_context"] = {{"page", 1}, {"per_page", 200}, {"has_more_page", false}};
    return enveloped(std::move(body));
}

// With available 5, the object under "item" carries 5 in each of its stock fields, where itemsPage
// would give the same item none.
Answer AppModelFixture::itemDetail(const InventoryItem& item, int available)
{
    return enveloped(Json{{"code", 0}, {"message", "success"}, {"item", zohoItemObject(item, available)}});
}

Answer AppModelFixture::zohoFailure(int status)
{
    return zohoRelayAnswer(status, Json{{"code", 1}, {"message", "Zoho is unavailable."}});
}

// A copy of the moment in the server's order; requests that arrive later need another call.
std::vector<ReceivedRequest> AppModelFixture::relayed() const
{
    std::vector<ReceivedRequest> found;
    for (const ReceivedRequest& request : session.server.requests())
        if (request.path == relayPath) found.push_back(request);
    return found;
}

InventoryItem catalogEntry(const std::string& id, const std::string& sku, const std::string& name, const char* status)
{
    InventoryItem item;
    item.id = id;
    item.sku = sku;
    item.name = name;
    item.status = status;
    item.unit = "pcs";
    // A fixed time instead of the fixture's clock, so entries made with the same arguments also
    // agree in this field.
    item.fetchedAt = Date::fromReferenceSeconds(799'000'000);
    return item;
}

Organization shopOrganization(const std::string& id, const std::string& name)
{
    return Organization{id, name, "USD", 2};
}

AppModel& startWithQuoteShown(AppModelFixture& fixture, const std::vector<InventoryItem>& items)
{
    AppModel& model = fixture.startSignedIn(items);
    // Cleared before the panel counts as shown, as a selected item could otherwise be read too and
    // add a request to those a test counts.
    model.itemDirectory().select(std::nullopt);
    model.shown();
    model.quote().show();
    return model;
}

void waitForQuoteStockPass(AppModel& model)
{
    // On a timeout the macro records the failure and returns from this helper only, so the drain
    // is skipped and the caller carries on. If no pass is running yet, the condition holds at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(!model.quoteLinesStock().isRefreshingQuoteStock(), hangPatienceMs);
    AppModelFixture::drain();
}

namespace {

// Starts and switches to the demo in one expression, which lets DemoPanelView bind its model
// reference in the initializer list.
AppModel& startedDemo(AppModelFixture& fixture)
{
    AppModel& model = fixture.start();
    model.useDemo();
    return model;
}

}  // namespace

// Members are built in declaration order: the fixture before the model reference taken from it,
// then the panel items, then the view. Destruction runs backwards, so the view goes while the
// model and items it shows still exist.
DemoPanelView::DemoPanelView(ThemeScheme scheme, QSize size) : model(startedDemo(fixture)), items(model.itemDirectory())
{
    showPanelContent(view, model, items, scheme, size);
}

QQuickItem* DemoPanelView::quoteCheckoutStart()
{
    model.switchMode(SearchMode::quotes);
    QQuickItem* start = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            // Looked up afresh on each poll, since the button exists only once the detail has been
            // built for a selected quote.
            start = model.activeDocument()->selected()
                        ? findNamedItem(view.contentItem(), QLatin1String("startCheckoutButton"))
                        : nullptr;
            return start && start->isVisible();
        },
        hangPatienceMs);
    // After a timeout the last lookup may still hold a button that is not visible, so null is
    // returned in its place.
    return shown ? start : nullptr;
}

QStringList renderDetailSection(QQuickView& view, QQuickItem* section, const QString& folder, const QString& name,
                                ThemeScheme scheme)
{
    QQuickItem* scroll = findNamedItem(view.contentItem(), QLatin1String("documentDetailScroll"));
    // Mapped into the scrolled content rather than the window, so the result does not depend on
    // how far the detail is scrolled already.
    const QPointF inBody = section->mapToItem(scroll->property("contentItem").value<QQuickItem*>(), QPointF());
    // Leaves 20 pixels above the section: one at 300 scrolls to 280, while one at 12 would give -8
    // and is held at 0.
    scroll->setProperty("contentY", std::max(0.0, inBody.y() - 20));
    // Returned as an entry of the list, so a caller that expects no faint texts fails instead of
    // passing on a picture never drawn.
    if (!waitForFrame(view)) return {QStringLiteral("no frame drawn")};
    const QImage image = view.grabWindow();
    image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/") + folder + QStringLiteral("/") + name +
               (scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString()) + QStringLiteral(".png"));
    return faintTexts(section, image);
}

// The import path, theme and models are set up before setSource, because the QML is loaded there
// and its bindings look for them. The model and items must outlive the view.
void showPanelContent(QQuickView& view, AppModel& model, ItemPanel& items, ThemeScheme scheme, QSize size)
{
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    showStillTheme(*view.engine(), scheme);
    AppRoot::install(*view.engine(), &model, &items);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(size);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml")));
    view.show();
}

AppModel& startDemoQuoteForPicture(AppModelFixture& fixture)
{
    AppModel& model = fixture.start();
    model.useDemo();
    for (std::size_t i = 0; i < 3; ++i) model.quote().add(model.allItems().at(i));
    QuoteSheet sheet;
    sheet.prospectName = "Lakeside Cabins";
    model.quote().setSheet(sheet);
    return model;
}

bool importQuoteOfItemsOnTwoLines(AppModel& model)
{
    const std::string copied =
        copiedQuoteOfSKUs(model.allItems(), {{"B30_WS", 1}, {"P24_WS", 1}, {"B30_WS", 2}, {"P24_WS", 4}});
    // Without a text to import the quote is left as it was.
    if (copied.empty()) return false;
    model.composer().importQuoteText(copied);
    nextTurn();
    // Four lines prove that repeated SKUs stayed apart; merged they would make two, with
    // quantities 3 and 5.
    return model.quote().lineCount() == 4;
}

// The query narrows the quotes before the card receives them, and the card is activated last, when
// all its models are in place.
void showQuoteCard(CheckoutSectionView& card, AppModel& app, const std::string& number)
{
    DocumentModel& quotes = app.documents(DocumentKind::quotes);
    quotes.setQuery(number);
    card.setCheckouts(&app.sales().checkouts());
    card.setDocuments(&quotes);
    card.setRefunds(&app.sales().refunds());
    card.setActive(true);
}

// Searches the records present at the call and does not wait for more. The number is turned into
// the record's ID, which selectID takes; when nothing matches, the mode stays switched.
std::optional<DocumentRecord> selectNumbered(AppModel& model, SearchMode mode, DocumentKind kind, const char* number)
{
    model.switchMode(mode);
    DocumentModel& documents = model.documents(kind);
    for (const DocumentRecord& record : documents.records())
        if (record.number == number) {
            documents.selectID(QString::fromStdString(record.id));
            return record;
        }
    return std::nullopt;
}

}  // namespace tarnel::testing
