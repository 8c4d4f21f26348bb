/*
 * Exercises AppModel as a whole, from start-up through search, preferences, toasts and the result
 * rows, with each test building its own AppModelFixture. What a start should find (organization,
 * snapshot, sign-in, damaged settings) is put into the fixture before the model is built, because
 * the start is what reads it. start(true) begins on demo data, while startSignedIn() begins on a
 * stored catalog. Tests whose catalog is read or indexed on the thread pool wait on the future
 * from catalogIndexed() before they look at the final state. Signal spies are made after the
 * start, so they count only what the test itself causes.
 */
#include "AppTestSupport.h"

#include "AppModelTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/app/TourModel.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/panel/ItemPanel.h"
#include "core/catalogedit/ItemView.h"
#include "core/planwright/PlanwrightError.h"
#include "core/storage/AtomicFile.h"
#include "support/DemoFigures.h"
#include "support/DiskFull.h"
#include "support/FileReadWatch.h"

#include <QAbstractItemModelTester>
#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Compares the whole SKU, so "B30_WSx" in the results does not pass for "B30_WS"; the demo catalog
// test looks for both.
bool listed(const std::vector<InventoryItem>& items, const std::string& sku)
{
    return std::any_of(items.begin(), items.end(), [&sku](const InventoryItem& item) { return item.sku == sku; });
}

}  // namespace

// The central model's state, its derived values, the search and its start-up modes.
class AppModelStateTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyAFilterChangeRunsTheSearchAgain();
    void settingTheSameQueryStillClearsThePin();
    void thePinnedItemComesFirstEvenBeyondTheLimit();
    void eachToastLastsItsFullTimeFromItsOwnStart();
    void aPaymentLinkReportBecomesAToast();
    void theDemoCatalogIsSeventeenItemsWithOneKit();
    void demoModeHasItsOwnOrganizationAndNoSalesperson();
    void aPreviewBuildAndATestCopyStartOnDemoData();
    void aRestartForgetsDemoModeAndItsRecordEditsButKeepsItsCheckoutsAndRefunds();
    void aStoredSignInShowsTheSavedActiveItemsBeforeAnyRequest();
    void aLargeStoredCatalogIsListedOnceItsIndexLands();
    // Qt Test finds the rows of a data-driven test by the _data suffix, so the two slots must be
    // renamed together.
    void aStoredCatalogReadOnThePoolIsListedAsOneReadAtOnce_data();
    void aStoredCatalogReadOnThePoolIsListedAsOneReadAtOnce();
    void aReadOnThePoolOvertakenByTheDemoIsDropped();
    void theStoredCatalogIsReadWhileTheKeyringIsStillToAnswer();
    void aCatalogReadBeforeTheSignInIsNeverListedWhenTheSignInDisagrees_data();
    void aCatalogReadBeforeTheSignInIsNeverListedWhenTheSignInDisagrees();
    void aSignInWithoutTheZohoGrantSaysSo();
    void shortcutHidesThePanelOnlyWhenShownAndFocusedOrPinned();
    void moveSelectionIsClampedAtBothEnds();
    void defaultsPerOrganization();
    void filterCyclingWrapsAndStopsDuringTheTour();
    void theResultRowsFollowEverySearch();
    void theResultRowsCountTheQuoteAfterEveryChange();
    void aPreferenceThatCannotBeSavedIsToldOnceAndKeptForTheRun();
    void settingsThatCannotBeReadAreSetAsideAndToldOnceAtStart();
};

// Tells a search from a mere save by counting resultsChanged: a new basis and shortcut together
// leave the count at 0, and the category change then brings it to 1.
void AppModelStateTests::onlyAFilterChangeRunsTheSearchAgain()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    QSignalSpy searched(&model, &AppModel::resultsChanged);
    Preferences basisOnly = model.preferences();
    basisOnly.basis = StockBasis::accounting;
    basisOnly.shortcut = "commandShiftSpace";
    model.setPreferences(basisOnly);
    QCOMPARE(searched.count(), 0);
    // Loaded back from the store, which shows that the change was saved although no search ran.
    QCOMPARE(Preferences::load(*fixture.defaults).basis, StockBasis::accounting);

    Preferences category = model.preferences();
    category.catalogCategory = CatalogCategoryFilter::wall;
    model.setPreferences(category);
    QCOMPARE(searched.count(), 1);
}

void AppModelStateTests::settingTheSameQueryStillClearsThePin()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    // The iterator is used without a check against end(), so the demo catalog must go on holding
    // this SKU. The item is copied, so it does not depend on the model's list staying put.
    const InventoryItem wall = *std::find_if(model.allItems().begin(), model.allItems().end(),
                                             [](const InventoryItem& item) { return item.sku == "W0936_WS"; });
    model.openItem(wall);
    QCOMPARE(model.itemDirectory().pinnedItemID(), std::optional<std::string>("105"));
    QSignalSpy searched(&model, &AppModel::resultsChanged);
    // Sets the query to the text it already has. A shortcut that returned early on equal text
    // would leave the pin in place and the count at 0.
    model.itemDirectory().setQuery(model.itemDirectory().query());
    QVERIFY(!model.itemDirectory().pinnedItemID());
    QCOMPARE(searched.count(), 1);
}

void AppModelStateTests::thePinnedItemComesFirstEvenBeyondTheLimit()
{
    AppModelFixture fixture;
    const Organization shop = shopOrganization("100", "North Shop");
    fixture.chooseOrganization(shop);
    std::vector<InventoryItem> items;
    // Each filler carries the cabinet's SKU in its name, so far more than 100 items can match that
    // text, and the cabinet itself is stored last.
    for (int number = 1; number <= 120; ++number)
        items.push_back(catalogEntry(std::to_string(number), "F" + std::to_string(1000 + number), "Filler for W0936_WS"));
    items.push_back(catalogEntry("900", "W0936_WS", "Wall cabinet"));
    fixture.saveSnapshot("100", items, fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    AppModel& model = fixture.start();
    QCOMPARE(model.itemCount(), 121);

    model.openItem(items.back());
    // The pinned cabinet takes one of the 100 places here, and the count below makes sure it is
    // moved to the front and not listed a second time.
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{100});
    QCOMPARE(model.itemDirectory().results().front().id, std::string("900"));
    QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>("900"));
    QCOMPARE(std::count_if(model.itemDirectory().results().begin(), model.itemDirectory().results().end(),
                           [](const InventoryItem& item) { return item.id == "900"; }),
             1);

    // The filter of uncategorized items leaves the wall cabinet out of the search; the pin still
    // shows it, first.
    Preferences bases = model.preferences();
    bases.catalogCategory = CatalogCategoryFilter::uncategorized;
    model.setPreferences(bases);
    // Here the search no longer finds the cabinet, so the pin comes on top of a full list: 100
    // found items and 1 pinned make 101.
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{101});
    QCOMPARE(model.itemDirectory().results().front().id, std::string("900"));
    QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>("900"));
}

// The second toast replaces the first after about 250 ms. If it inherited the time left to the
// first, it would vanish about 250 ms too early, which the lower bound at the end catches.
void AppModelStateTests::eachToastLastsItsFullTimeFromItsOwnStart()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    QElapsedTimer clock;
    clock.start();
    model.showToast("First", ToastKind::confirmation);
    qint64 secondShown = 0;
    QTimer::singleShot(250, &model, [&] {
        // Read just before the toast is shown, so the span measured from it covers the toast's
        // whole life.
        secondShown = clock.elapsed();
        model.showToast("Second", ToastKind::confirmation);
    });
    // The second text has to be seen before waiting for an empty toast; otherwise the end of the
    // first toast could be taken for the end of the second.
    QTRY_COMPARE_WITH_TIMEOUT(model.toast().text(), std::optional<std::string>("Second"), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!model.toast().text(), 3000);
    const qint64 lasted = clock.elapsed() - secondShown;
    QVERIFY2(lasted >= 390, qPrintable(QStringLiteral("the second toast lasted %1 ms").arg(lasted)));
}

void AppModelStateTests::aPaymentLinkReportBecomesAToast()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    std::vector<std::string> copied;
    // Replaces the copy step with one that records the text, so the test can check both the exact
    // link and that it was copied once.
    model.payments().copyText = [&copied](const std::string& text) { copied.push_back(text); };
    model.payments().copyPackageLink("https://squareup.com/pay/P1", "Q-101, Q-102");
    QCOMPARE(copied, std::vector<std::string>{"https://squareup.com/pay/P1"});
    // The two quote numbers arrive as one comma-separated string, and the sentence still takes the
    // plural "quotes".
    QCOMPARE(model.toast().text(), std::optional<std::string>("Square link for quotes Q-101, Q-102 copied"));
}

void AppModelStateTests::theDemoCatalogIsSeventeenItemsWithOneKit()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    QVERIFY(model.isDemo());
    QCOMPARE(model.allItems().size(), std::size_t{17});
    QCOMPARE(model.itemDirectory().query(), std::string("B30"));
    QVERIFY(listed(model.itemDirectory().results(), "B30_WS"));
    // The kit is looked for only after the assembly filter is opened to all, while the plain
    // B30_WS above is found under the filter the demo starts with.
    Preferences everyAssembly = model.preferences();
    everyAssembly.catalogAssembly = CatalogAssemblyFilter::all;
    model.setPreferences(everyAssembly);
    QVERIFY(listed(model.itemDirectory().results(), "B30_WSx"));
    for (const InventoryItem& item : model.allItems()) {
        // Comparing the two conditions fails in both directions: on a composite with another SKU,
        // and on a B30_WSx that is no composite.
        QCOMPARE(item.kind == ItemKind::composite, item.sku == "B30_WSx");
        QCOMPARE(item.locations.size(), std::size_t{1});
        QCOMPARE(item.locations.front().name, std::string("Millbrook \u00B7 Demo"));
    }
    // The kit's details must be there straight after the start, since at() throws for a missing id
    // and nothing here asks for a read.
    const InventoryItem& kit = model.catalog().details().at("102");
    QVERIFY(kit.components);
    QCOMPARE(kit.components->size(), std::size_t{3});
    QCOMPARE(kit.components->at(0).item.sku, std::string("B30_WS"));
    QCOMPARE(model.lastSync(), std::optional<Date>(fixture.clock.now()));
}

void AppModelStateTests::demoModeHasItsOwnOrganizationAndNoSalesperson()
{
    AppModelFixture fixture;
    // A real organization with another currency is stored first. A demo start that kept the stored
    // choice would show CAD in place of USD.
    fixture.chooseOrganization(Organization{"100", "North Shop", "CAD", 3});
    AppModel& model = fixture.start(true);
    QCOMPARE(model.organization(), std::optional<Organization>(Organization{"demo", "Brimmoral \u00B7 Demo", "USD", 2}));
    QCOMPARE(model.currency(), std::optional<std::string>("USD"));
    QVERIFY(!model.salesRep());
    QVERIFY(model.canSearch());
}

void AppModelStateTests::aPreviewBuildAndATestCopyStartOnDemoData()
{
    {
        AppModelFixture fixture;
        fixture.chooseOrganization(shopOrganization("100", "North Shop"));
        fixture.session.store(fixture.session.connection("stored"));
        // Demo data is not asked for, and both an organization and a sign-in are stored, so only
        // the second argument can be what brings the demo on.
        AppModel& model = fixture.start(false, std::string("42"));
        QVERIFY(model.isDemo());
        QVERIFY(!model.isConnected());
        QCOMPARE(model.connectionMessage(), std::optional<std::string>(AppModel::Settings::previewMessage));
        // Nothing connects, whatever the session says later.
        model.zohoAccessChanged(nullptr, std::nullopt);
        QVERIFY(model.isDemo());
    }
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start(true);
        QVERIFY(model.isDemo());
        QCOMPARE(model.connectionMessage(), std::optional<std::string>("This test copy uses demo data."));
    }
}

// What the user guide promises of the demo after quitting: demo mode and the demo records' edits last
// until Tarnel quits, while the demo checkouts and refunds are kept in their files.
void AppModelStateTests::aRestartForgetsDemoModeAndItsRecordEditsButKeepsItsCheckoutsAndRefunds()
{
    AppModelFixture fixture;
    {
        AppModel& model = fixture.start();
        model.useDemo();
        model.editing().editPayment(*model.documents(DocumentKind::paymentsReceived).record("PAY-003"));
        PaymentEditModel& editor = model.editing().paymentEdit();
        // The amount applied and the balance checked below are the same number by coincidence. The
        // invoice owes 347.00 before the edit, as the figures after the restart show, and the
        // payment has 48.50 left; 347.00 - 48.50 = 298.50.
        editor.setApplied("503", QStringLiteral("298.50"));
        editor.save();
        editor.confirmSave();
        editor.close();
        QCOMPARE(model.documents(DocumentKind::invoices).record("INV-003")->balance, Decimal::parse("298.50"));
        model.sales().checkouts().start(*model.documents(DocumentKind::quotes).record("QT-001"));
        RefundModel& refunds = model.sales().refunds();
        const DocumentRecord invoice = *model.documents(DocumentKind::invoices).record("INV-001");
        refunds.load(invoice.id);
        refunds.open(invoice);
        // The line's id is taken from the plan in the open editor, so the refund must be loaded
        // and opened before a quantity can be set.
        refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(1));
        refunds.setReason("Scratched");
        refunds.start();
        // A start pressed before this computer's kept sale files are read goes on by itself once they are.
        QTRY_COMPARE(refunds.demoRefunds().size(), std::size_t{1});
        QTRY_COMPARE(model.sales().checkouts().demoCheckouts().size(), std::size_t{1});
    }
    // The inner block has already ended its references into the first model, so it can be
    // destroyed here. The fixture stays, and with it the files, which is what makes the next start
    // a restart.
    fixture.model.reset();
    AppModelFixture::drain();

    AppModel& again = fixture.start();
    // The kept refund and checkout are checked before the demo is entered again: they come back
    // from their files even though the restarted model is not in demo mode.
    QVERIFY(!again.isDemo());
    QVERIFY(again.sales().refunds().demoRefunds().size() == 1);
    QCOMPARE(again.sales().checkouts().demoCheckouts().size(), std::size_t{1});
    QCOMPARE(again.sales().checkouts().demoCheckouts().front().number, std::string("QT-001"));
    again.useDemo();
    // Back to the figures from before the edit: the invoice owes 347.00 again, not 298.50, and the
    // payment has its 48.50 to apply again.
    QCOMPARE(again.documents(DocumentKind::invoices).record("INV-003")->balance, Decimal::parse("347.00"));
    QCOMPARE(again.documents(DocumentKind::paymentsReceived).record("PAY-003")->balance, Decimal::parse("48.50"));
    testing::DemoDirectories all;
    for (const DocumentKind kind : allDocumentKinds) all[kind] = again.documents(kind).allRecords();
    QCOMPARE(demoFigureFaults(all), std::vector<std::string>{});
    // The id of INV-001, the invoice the refund was started on before the restart.
    QCOMPARE(again.sales().refunds().demoRefunds().front().invoiceID, std::string("501"));
}

void AppModelStateTests::aStoredSignInShowsTheSavedActiveItemsBeforeAnyRequest()
{
    AppModelFixture fixture;
    // Ten minutes before the fixture's clock, so a lastSync of "now" could not pass for the date
    // saved with the snapshot.
    const Date synced = fixture.clock.now().advanced(-600.0);
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base"), catalogEntry("2", "B36", "Old base", "Inactive"),
                                             catalogEntry("3", "W30", "Wall")},
                                            synced);
    QVERIFY(model.isConnected());
    QVERIFY(!model.isDemo());
    // Three items are stored and one is inactive, which leaves two.
    QCOMPARE(model.allItems().size(), std::size_t{2});
    QCOMPARE(model.lastSync(), std::optional<Date>(synced));
    QVERIFY(!model.connectionMessage());
    QVERIFY(model.canSearch());
    // Checked without waiting for anything first, because a turn of the event loop could let a
    // request go out and hide what the start itself did.
    QVERIFY(fixture.relayed().empty());
}

// A stored catalog too large to index at once is indexed on the thread pool: its items are there
// at once, and listed and found once its index lands, which the catalog's revision tells.
void AppModelStateTests::aLargeStoredCatalogIsListedOnceItsIndexLands()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> items;
    // The bound is inclusive, so this makes indexedAtOnce + 1 items, just past what is indexed at
    // once. Ids run up from 5000, so indexedAtOnce must stay below 4000 or an id would meet the
    // 9000 added next.
    for (std::size_t index = 0; index <= SyncedCatalog::indexedAtOnce; ++index)
        items.push_back(catalogEntry(std::to_string(5000 + index), "S" + std::to_string(index), "Item " + std::to_string(index)));
    items.push_back(catalogEntry("9000", "B30_HO", "Harbor Oak base"));
    AppModel& model = fixture.startSignedIn(items, fixture.clock.now());
    QCOMPARE(model.allItems().size(), items.size());
    QFuture<void> indexed = model.catalogIndexed();
    QVERIFY(!indexed.isFinished());
    // Taken while the index is still pending, so that its landing can be seen as exactly one step
    // of the revision.
    const int revision = model.catalogRevision();
    // The two counts part here: allItems() already holds every stored item, while itemCount()
    // stays at 0 until the index lands.
    QCOMPARE(model.itemCount(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(indexed.isFinished(), 10000);
    // Asks the model for its future anew. The one held above has finished, and this shows that no
    // further indexing has begun since.
    QVERIFY(model.catalogIndexed().isFinished());
    QCOMPARE(model.itemCount(), static_cast<int>(items.size()));
    QCOMPARE(model.catalogRevision(), revision + 1);
    model.itemDirectory().setQuery("Harbor Oak");
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{1});
    QCOMPARE(model.itemDirectory().results().front().id, std::string("9000"));
}

void AppModelStateTests::aStoredCatalogReadOnThePoolIsListedAsOneReadAtOnce_data()
{
    // The column's name and type must match the QFETCH in the test. The count leaves out the two
    // Harbor Oak items the test adds itself, so a count of 3 stores 5 items, 4 of them active.
    QTest::addColumn<int>("count");
    QTest::newRow("indexed at once when read here") << 3;
    QTest::newRow("indexed on the pool when read here") << static_cast<int>(SyncedCatalog::indexedAtOnce) + 1;
}

// A start that reads the stored catalog on the thread pool ends up where a start that reads it at
// once is, only later: the same active items, sync date, count, revision and search results.
void AppModelStateTests::aStoredCatalogReadOnThePoolIsListedAsOneReadAtOnce()
{
    QFETCH(int, count);
    std::vector<InventoryItem> items;
    for (int index = 0; index < count; ++index)
        items.push_back(catalogEntry(std::to_string(5000 + index), "S" + std::to_string(index), "Item " + std::to_string(index)));
    items.push_back(catalogEntry("9000", "B30_HO", "Harbor Oak base"));
    items.push_back(catalogEntry("9001", "B36_HO", "Harbor Oak old base", "Inactive"));
    struct Listed {
        std::size_t items = 0;
        std::optional<Date> lastSync;
        int itemCount = 0;
        int revision = 0;
        std::vector<std::string> found;
    };
    // Hides the helper of the same name at the top. It runs one whole start in a fixture of its
    // own, so the two ways of reading share no storage, and copies what it sees into a Listed
    // because the model ends with the call.
    const auto listed = [&items](AppModel::Settings::SnapshotRead read, bool& waited) {
        AppModelFixture fixture;
        fixture.snapshotRead = read;
        AppModel& model = fixture.startSignedIn(items, fixture.clock.now().advanced(-600.0));
        const QFuture<void> indexed = model.catalogIndexed();
        // Noted before the wait below turns the event loop, since afterwards the future would be
        // finished either way.
        waited = !indexed.isFinished();
        // QTRY_VERIFY leaves the enclosing function with a bare return, which a lambda that
        // returns a Listed cannot have, hence the inner one. A timeout is recorded as a failure
        // but ends only that inner lambda.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(indexed.isFinished(), 10000); }();
        model.itemDirectory().setQuery("Harbor Oak");
        Listed seen{model.allItems().size(), model.lastSync(), model.itemCount(), model.catalogRevision(), {}};
        for (const auto& result : model.itemDirectory().results()) seen.found.push_back(result.id);
        return seen;
    };
    bool waitedAtOnce = false;
    bool waitedOnPool = false;
    const Listed atOnce = listed(AppModel::Settings::SnapshotRead::atOnce, waitedAtOnce);
    const Listed onPool = listed(AppModel::Settings::SnapshotRead::onThreadPool, waitedOnPool);
    // A read on the pool makes the caller wait for both sizes, while a read at once makes it wait
    // only when the index itself goes to the pool, as the next line expects.
    QVERIFY(waitedOnPool);
    QCOMPARE(waitedAtOnce, count > static_cast<int>(SyncedCatalog::indexedAtOnce));
    // Held against a known number as well as against the other start, since two starts that were
    // wrong in the same way would still agree. The item left out is the inactive one.
    QCOMPARE(onPool.items, items.size() - 1);
    QCOMPARE(onPool.items, atOnce.items);
    // Two empty dates would compare equal, so a date must be there before the comparison means
    // something.
    QVERIFY(onPool.lastSync);
    QCOMPARE(onPool.lastSync, atOnce.lastSync);
    QCOMPARE(onPool.itemCount, atOnce.itemCount);
    QCOMPARE(onPool.revision, atOnce.revision);
    // The inactive 9001 has "Harbor Oak" in its name too, so finding 9000 alone shows that it was
    // kept out of the index.
    QCOMPARE(onPool.found, std::vector<std::string>{"9000"});
    QCOMPARE(onPool.found, atOnce.found);
}

// The demo chosen while the stored catalog is still being read keeps its own items: the read's
// answer, come later, is dropped.
void AppModelStateTests::aReadOnThePoolOvertakenByTheDemoIsDropped()
{
    AppModelFixture fixture;
    fixture.snapshotRead = AppModel::Settings::SnapshotRead::onThreadPool;
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "STORED1", "Stored base")}, fixture.clock.now());
    const QFuture<void> reading = model.catalogIndexed();
    QVERIFY(!reading.isFinished());
    // The demo is chosen before the event loop turns again, with the read checked as unfinished
    // just above; a wait in between would test something else.
    model.useDemo();
    // The overtaken read must still finish its future, or whoever waits on it would wait for ever.
    QTRY_VERIFY_WITH_TIMEOUT(reading.isFinished(), 10000);
    // Gives the late answer its chance to arrive, so that the checks after it would notice stored
    // items slipping into the demo.
    AppModelFixture::drain();
    QVERIFY(model.isDemo());
    QCOMPARE(model.allItems().size(), std::size_t{17});
    QVERIFY(std::ranges::none_of(model.allItems(), [](const InventoryItem& item) { return item.id == "1"; }));
    QCOMPARE(model.itemCount(), 17);
}

namespace {

// The North Shop chosen with one stored item, the model built over a keyring that holds its
// answer, and the stored catalog read while it holds it.
AppModel& startWhileTheKeyringHolds(AppModelFixture& fixture, FileReadWatch& catalogRead)
{
    // The hold must be in place before the model is built, because building it is what starts the
    // stored sign-in's read.
    fixture.session.keychain.holdReads();
    // The fixture owns the model, so the reference returned below is good until the fixture drops
    // or replaces it.
    fixture.model = std::make_unique<AppModel>(fixture.settings());
    // A timeout only warns, as QVERIFY's bare return does not fit a function that returns a
    // reference. Callers must therefore check catalogRead.read() themselves, and both do.
    if (!QTest::qWaitFor([&] { return catalogRead.read(); }, 10'000))
        qWarning("The stored catalog was not read while the keyring held its answer.");
    return *fixture.model;
}

}  // namespace

// A keyring answers long before the windows are made, and the stored sign-in's read resumes only
// after them: the stored catalog is read meanwhile, and listed once the sign-in is read.
void AppModelStateTests::theStoredCatalogIsReadWhileTheKeyringIsStillToAnswer()
{
    AppModelFixture fixture;
    fixture.snapshotRead = AppModel::Settings::SnapshotRead::onThreadPool;
    fixture.chooseOrganization(shopOrganization("100", "North Shop"));
    fixture.saveSnapshot("100", {catalogEntry("1", "STORED1", "Stored base")}, fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    // Set up once the snapshot has been written and before the model exists, so the read it
    // reports belongs to the start.
    FileReadWatch catalogRead(fixture.storage() / std::string(CatalogStore::fileName));
    // A failed check returns early, and this still releases the keyring. Locals are destroyed in
    // reverse order, so it runs while the fixture is alive; declared before the fixture it could
    // not.
    const auto release = qScopeGuard([&fixture] { fixture.session.keychain.releaseReads(); });
    AppModel& model = startWhileTheKeyringHolds(fixture, catalogRead);
    const QFuture<void> indexed = model.catalogIndexed();
    QVERIFY(catalogRead.read());
    // Read, not listed: the sign-in it is read for is still to come.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    // Shows why the lists below are empty: the sign-in is still being read, not read and turned
    // down.
    QVERIFY(model.payments().isReadingStoredSignIn());
    QVERIFY(model.allItems().empty());
    QCOMPARE(model.itemCount(), 0);
    QVERIFY(!indexed.isFinished());

    fixture.session.keychain.releaseReads();
    // This is the future taken before the keyring answered. One future therefore spans the read,
    // the wait for the sign-in and the listing.
    QTRY_VERIFY_WITH_TIMEOUT(indexed.isFinished(), 10000);
    QVERIFY(model.isConnected());
    QCOMPARE(model.itemCount(), 1);
    QCOMPARE(model.allItems().front().sku, std::string("STORED1"));
    QCOMPARE(model.preferences().organizationID(), std::string("100"));
}

void AppModelStateTests::aCatalogReadBeforeTheSignInIsNeverListedWhenTheSignInDisagrees_data()
{
    // The test compares these strings one by one. A new row needs its own branch there, for an
    // unknown string would store the ordinary sign-in, with which the catalog is listed.
    QTest::addColumn<QString>("stored");
    QTest::newRow("no stored sign-in") << "none";
    QTest::newRow("a sign-in of another server") << "another server";
    QTest::newRow("a sign-in without Zoho") << "without Zoho";
}

// The catalog read ahead is of the organization the settings name; the stored sign-in decides
// whether any is shown, and one that gives no Zoho access here shows none.
void AppModelStateTests::aCatalogReadBeforeTheSignInIsNeverListedWhenTheSignInDisagrees()
{
    QFETCH(QString, stored);
    AppModelFixture fixture;
    fixture.snapshotRead = AppModel::Settings::SnapshotRead::onThreadPool;
    fixture.chooseOrganization(shopOrganization("100", "North Shop"));
    fixture.saveSnapshot("100", {catalogEntry("1", "STORED1", "Stored base")}, fixture.clock.now());
    PlanwrightConnection connection = fixture.session.connection("stored");
    if (stored == QLatin1String("another server")) connection.baseURL = "https://planwright.other.example";
    if (stored == QLatin1String("without Zoho")) connection.zoho = false;
    // In the "none" row the connection is built but not stored, so the keyring has no sign-in to
    // give.
    if (stored != QLatin1String("none")) fixture.session.store(connection);
    FileReadWatch catalogRead(fixture.storage() / std::string(CatalogStore::fileName));
    const auto release = qScopeGuard([&fixture] { fixture.session.keychain.releaseReads(); });
    AppModel& model = startWhileTheKeyringHolds(fixture, catalogRead);
    const QFuture<void> indexed = model.catalogIndexed();
    // Without a read that really took place, the empty lists below would prove nothing about
    // dropping it.
    QVERIFY(catalogRead.read());

    fixture.session.keychain.releaseReads();
    // The future finishes although nothing gets listed, so a refused catalog does not leave a
    // waiter hanging.
    QTRY_VERIFY_WITH_TIMEOUT(indexed.isFinished(), 10000);
    AppModelFixture::drain();
    QVERIFY(!model.payments().isReadingStoredSignIn());
    QVERIFY(!model.isConnected());
    QVERIFY(model.allItems().empty());
    QCOMPARE(model.itemCount(), 0);
    // Searches for a word of the stored item's name, which would find it if it had reached the
    // index without appearing in allItems().
    model.itemDirectory().setQuery("Stored");
    QVERIFY(model.itemDirectory().results().empty());
}

void AppModelStateTests::aSignInWithoutTheZohoGrantSaysSo()
{
    AppModelFixture fixture;
    PlanwrightConnection withoutZoho = fixture.session.connection("stored");
    withoutZoho.zoho = false;
    fixture.session.store(withoutZoho);
    AppModel& model = fixture.start();
    QVERIFY(!model.isConnected());
    QCOMPARE(model.connectionMessage(), std::optional<std::string>(PlanwrightError::noZoho));
    QVERIFY(model.allItems().empty());

    // Having no sign-in at all is a different case from a sign-in without Zoho: it gives no
    // message.
    AppModelFixture signedOut;
    QVERIFY(!signedOut.start().connectionMessage());
}

// The arguments are shown and focused, in that order. Pinning turns one of the answers around: a
// panel that is shown but not focused is hidden by the shortcut only once it is pinned.
void AppModelStateTests::shortcutHidesThePanelOnlyWhenShownAndFocusedOrPinned()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    QVERIFY(!model.shortcutHidesPanel(false, true));
    QVERIFY(model.shortcutHidesPanel(true, true));
    QVERIFY(!model.shortcutHidesPanel(true, false));
    model.togglePanelPin();
    QVERIFY(model.shortcutHidesPanel(true, false));
    QCOMPARE(model.toast().text(), std::optional<std::string>("Pinned: the panel stays up when you click away"));
}

void AppModelStateTests::moveSelectionIsClampedAtBothEnds()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    model.itemDirectory().setQuery("White Shaker Base");
    // At least five results put index 2 away from both ends, so each move below has somewhere to
    // go before it is clamped.
    QVERIFY(model.itemDirectory().results().size() >= 5);
    model.selectResult(2);
    // Ten steps back from index 2 would be -8, which clamps to the first result; the 1000 steps
    // forward below pass the end of any demo list and clamp to the last.
    model.active().moveSelection(-10);
    QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>(model.itemDirectory().results().front().id));
    model.active().moveSelection(1000);
    QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>(model.itemDirectory().results().back().id));
}

void AppModelStateTests::defaultsPerOrganization()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn();
    QCOMPARE(model.defaultBooksTaxID(), std::string("automatic"));
    QVERIFY(!model.defaultBooksLocationID());
    model.setDefaultBooksTax("");
    QCOMPARE(model.defaultBooksTaxID(), std::string(""));
    model.setDefaultBooksTax("automatic");
    QCOMPARE(model.defaultBooksTaxID(), std::string("automatic"));
    // An id the organization does not have falls back in two ways: the tax reads as "automatic"
    // again, and the location below reads as none.
    model.setDefaultBooksTax("no-such-tax");
    QCOMPARE(model.defaultBooksTaxID(), std::string("automatic"));
    model.setDefaultBooksLocation("no-such-location");
    QVERIFY(!model.defaultBooksLocationID());
}

void AppModelStateTests::filterCyclingWrapsAndStopsDuringTheTour()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    Preferences last = model.preferences();
    // Uncategorized is the last category, so a single step forward has to wrap round to all.
    last.catalogCategory = CatalogCategoryFilter::uncategorized;
    model.setPreferences(last);
    QVERIFY(model.cycleSearchFilter(false, 1));
    QCOMPARE(model.preferences().catalogCategory, CatalogCategoryFilter::all);
    // Setting a step puts the model in the tour. Cycling then returns false, and the category must
    // stay as it was, not just go unreported.
    model.tour().setTourStep(0);
    QVERIFY(!model.cycleSearchFilter(false, 1));
    QCOMPARE(model.preferences().catalogCategory, CatalogCategoryFilter::all);
}

// The fault mended here: on a full disk five category changes showed nothing, and the old value
// came back at the next start without a word.
void AppModelStateTests::aPreferenceThatCannotBeSavedIsToldOnceAndKeptForTheRun()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    // This first change is saved while there is still room, so the settings file exists when its
    // text is read below; value() would throw without it.
    model.cycleSearchFilter(false, 1);
    const std::filesystem::path file = fixture.defaults->file();
    const std::string saved = AtomicFile::read(file).value();
    const auto stored = [&fixture] { return Preferences::load(*fixture.defaults).catalogCategory; };
    QSignalSpy toasts(&model.toast(), &Toast::changed);
    CatalogCategoryFilter chosen = model.preferences().catalogCategory;
    {
        // The disk counts as full only inside this block, so the change made after it is the first
        // that can be saved.
        const DiskFull full(16);
        for (int change = 0; change < 5; ++change) {
            QVERIFY(model.cycleSearchFilter(false, 1));
            // Each step has to move on from the one before, which shows that the model keeps an
            // unsaved choice and does not fall back to the stored one.
            QVERIFY(model.preferences().catalogCategory != chosen);
            chosen = model.preferences().catalogCategory;
        }
    }
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(model.toast().text().value_or(""), std::string("Tarnel couldn't save your settings on this computer. Check the "
                                                     "disk has room, then try again."));
    // The file is compared byte for byte: five failed saves must not have cut it short or emptied
    // it.
    QCOMPARE(AtomicFile::read(file).value(), saved);

    // Once the disk has room the next change is saved, and a later failure is told again.
    QVERIFY(model.cycleSearchFilter(false, 1));
    QCOMPARE(stored(), model.preferences().catalogCategory);
    // The successful save shows no toast of its own, but it ends the silence, so the failure in
    // the next block brings the count to 2.
    QCOMPARE(toasts.count(), 1);
    {
        const DiskFull full(16);
        QVERIFY(model.cycleSearchFilter(false, 1));
    }
    QCOMPARE(toasts.count(), 2);
}

void AppModelStateTests::settingsThatCannotBeReadAreSetAsideAndToldOnceAtStart()
{
    AppModelFixture fixture;
    const std::filesystem::path file = fixture.defaults->file();
    // The text breaks off inside a key, so it is not valid JSON as a whole, although the
    // preferences in front of the break are complete.
    const std::string damaged = R"({"preferences.v1":{"tourCompleted":true,"catalogCategory":"doors"},"palette.usa)";
    AtomicFile::write(file, damaged, AtomicFile::Durability::ordinary);
    // Gathers every file set aside so far, so its size also tells whether a later start set one
    // aside again.
    const auto setAside = [&file] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (entry.path().filename().string().starts_with("defaults.json.corrupt-")) found.push_back(entry.path());
        return found;
    };

    AppModel& model = fixture.start(true);
    QVERIFY(model.alert().isOpen());
    QCOMPARE(model.alert().title(), QStringLiteral("Settings couldn't be read"));
    const auto aside = setAside();
    QCOMPARE(aside.size(), std::size_t(1));
    QCOMPARE(model.alert().message(),
             QString::fromStdString("Tarnel couldn't read its settings, so it starts from the default settings; the old "
                                    "settings file was set aside as " +
                                    aside.front().filename().string() + " in Tarnel's settings folder."));
    QCOMPARE(AtomicFile::read(aside.front()).value(), damaged);
    // The readable "doors" in the damaged file is not rescued: the start takes the defaults for
    // everything.
    QCOMPARE(model.preferences().catalogCategory, CatalogCategoryFilter::all);
    model.alert().close();

    // A change is stored in a new file beside the old one, and the next start has nothing to tell.
    QVERIFY(model.cycleSearchFilter(false, 1));
    QCOMPARE(Preferences::load(*fixture.defaults).catalogCategory, model.preferences().catalogCategory);
    QCOMPARE(AtomicFile::read(aside.front()).value(), damaged);
    // The model goes before the store it was built on is replaced. The new store opens the same
    // path, so the restart sees what is in the file and not what the old store held in memory.
    fixture.model.reset();
    fixture.defaults = std::make_unique<JsonFileDefaultsStore>(file);
    AppModel& restarted = fixture.start(true);
    QVERIFY(!restarted.alert().isOpen());
    // Still the same single file, so the second start found settings it could read.
    QCOMPARE(setAside(), aside);
}

void AppModelStateTests::theResultRowsFollowEverySearch()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    ItemPanel panel(model.itemDirectory());
    QAbstractListModel* rows = &panel.rows();
    // Watches the model for as long as the test runs and reports a broken row or reset signal as a
    // test failure, including during the searches below.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int skuRole = rows->roleNames().key("sku");
    model.itemDirectory().setQuery("B36");
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rows->data(rows->index(0), skuRole).toString(), QStringLiteral("B36_WS"));
    // The selection moves with the search: it is the id of the only row, and with no rows it reads
    // as an empty string at the end of the test.
    QCOMPARE(model.itemDirectory().property("selectedID").toString(), rows->data(rows->index(0), ItemListModel::itemIdRole).toString());
    QCOMPARE(rows->property("empty").toBool(), false);
    model.itemDirectory().setQuery("nothing like it");
    QCOMPARE(rows->rowCount(), 0);
    QCOMPARE(rows->property("empty").toBool(), true);
    QCOMPARE(model.itemDirectory().property("selectedID").toString(), QString());
}

// A result's count of its item on the quote takes every line of it, and follows each change of
// the quote's lines and of the catalog, whether or not the search changes with it.
void AppModelStateTests::theResultRowsCountTheQuoteAfterEveryChange()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    ItemPanel panel(model.itemDirectory());
    QAbstractListModel* rows = &panel.rows();
    const int skuRole = rows->roleNames().key("sku");
    const int quantityRole = rows->roleNames().key("quantity");
    // The count on the row of `sku` as listed now: "none" without the row.
    const auto countOf = [&](const QString& sku) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->data(rows->index(row), skuRole).toString() == sku)
                return rows->data(rows->index(row), quantityRole).toString();
        }
        return QStringLiteral("none");
    };
    model.itemDirectory().setQuery("P24");
    QCOMPARE(countOf(QStringLiteral("P24_WS")), QString());
    // Lines read from text: the later line of each item is known by its SKU.
    QVERIFY(importQuoteOfItemsOnTwoLines(model));
    QCOMPARE(countOf(QStringLiteral("P24_WS")), QStringLiteral("5"));
    // Going to B30 and back shows that the counts belong to the items and not to row positions, as
    // each search fills the rows anew.
    model.itemDirectory().setQuery("B30");
    QCOMPARE(countOf(QStringLiteral("B30_WS")), QStringLiteral("3"));
    model.itemDirectory().setQuery("P24");
    QCOMPARE(countOf(QStringLiteral("P24_WS")), QStringLiteral("5"));

    // A quantity changed and a line removed, the search unchanged.
    const std::vector<QuoteDraftLine> lines = model.quote().lines();
    // P24_WS stands on two lines that make 5, namely 1 and 4. Raising the 4 to 7 gives 1 + 7 = 8,
    // and removing the line of 1 below leaves 7.
    model.quote().setQuantity(Decimal(7), lines.at(3).id());
    // The row's count is brought up to date in a later turn of the event loop, so it is read only
    // after one has passed.
    nextTurn();
    QCOMPARE(countOf(QStringLiteral("P24_WS")), QStringLiteral("8"));
    model.quote().removeLine(lines.at(1).id());
    nextTurn();
    QCOMPARE(countOf(QStringLiteral("P24_WS")), QStringLiteral("7"));

    // The item's SKU edited: the line known by the old SKU is no longer the item's.
    const auto p24 = std::find_if(model.allItems().begin(), model.allItems().end(),
                                  [](const InventoryItem& item) { return item.sku == "P24_WS"; });
    QVERIFY(p24 != model.allItems().end());
    ItemView edited = ItemView::fromItem(*p24);
    edited.sku = "P24_OAK";
    model.editing().applyItemEdit(edited);
    // The line of 7 left on the quote is tied to the item by the old SKU alone, so the renamed
    // item is listed with no count, not with 7.
    QCOMPARE(countOf(QStringLiteral("P24_OAK")), QString());
}

TARNEL_TEST_SUITE(AppModelStateTests);

}  // namespace tarnel::testing

#include "AppModelStateTests.moc"
