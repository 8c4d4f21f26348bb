/*
 * Drives an AppModel against scripted server answers and an adjustable clock, to check how its
 * catalog follows the session: signing in and out, changing organization, syncing, reading one
 * item's detail and deleting stored files. Every case builds its own fixture, so no state passes
 * from one to the next. Preferences, snapshots and the stored connection are put in place before
 * the model starts, and answers are scripted before the action that asks for them. A case then
 * waits for a busy flag to clear and checks the model, the snapshot files and the number of
 * relayed requests.
 */
#include "AppTestSupport.h"

#include "AppModelTestSupport.h"

#include "core/storage/NewCustomerQuoteStore.h"
#include "core/storage/PendingSalespeople.h"
#include "core/storage/QuoteReferenceStore.h"

#include <QTest>

#include <fstream>

namespace tarnel::testing {

namespace {

// Signs the model's session in through the loopback browser and reads the account, as the
// settings would after a sign-in; the session tells the model at each step.
void signInAgain(AppModelFixture& fixture, const std::string& organizationID, const std::string& organizationName)
{
    // Both answers are set before signIn() is called, because the requests go out while the waits
    // below run the event loop.
    fixture.session.answerSignIn("access-again", "refresh-again");
    fixture.session.answerAccount("staff@example.com", organizationID, organizationName);
    PlanwrightPaymentModel& session = fixture.model->payments();
    (void)session.signIn();
    // The Qt check macros leave the function they stand in with a plain return, so this helper has
    // to be void.
    QTRY_VERIFY_WITH_TIMEOUT(!session.isSigningIn(), 5000);
    QVERIFY(session.isConnected());
    session.refreshAccount();
    // Both halves are needed: the loading flag is also down after a read that brought no account.
    QTRY_VERIFY_WITH_TIMEOUT(!session.isLoadingAccount() && session.account().has_value(), 5000);
}

// Leaves an empty JSON object at the path and creates missing folders first. The temporary stream
// closes at the end of its statement, so the content is written when this returns; an existing
// file is overwritten.
void touch(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// A folder where a file is expected cannot be removed as one: its removal fails.
void blockRemoval(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file);
    // The folder must not be empty, since std::filesystem::remove deletes an empty folder just
    // like a file.
    touch(file / "kept");
}

}  // namespace

// Zoho access following the session, the catalog sync and its triggers, the detail read and
// the sign-out.
class AppModelSyncTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots as test cases in the order declared here. Because the class
    // stands in a source file, the moc include at the end is needed for Q_OBJECT to work.
    void signingInAgainToTheSameOrganizationRestoresItsCatalog();
    void signingInToAnotherOrganizationClearsAndSyncs();
    void anAccountWithoutABooksOrganizationAsksToConnectIt();
    void aRenamedOrganizationIsUpdatedWithoutAReset();
    void demoDataWhileConnectedAndBack();
    void theSyncThresholdEdges();
    void aSyncFinishingAfterAnOrganizationChangeChangesNothing();
    void aFailedSyncShowsItsSentence();
    void threeQuickSelectionsMakeOneDetailRequest();
    void aFailedDetailReadSaysCouldNotRefresh();
    void aKitsComponentsAreReadUnderTheirOwnTurns();
    void aLateAnswerIsRefusedByItsReadNumber();
    void signOutDeletesEveryFileAndShowsOnlyTheFirstFailure();
    void openInZohoOpensTheItemsPageOnlyWhenConnected();
};

void AppModelSyncTests::signingInAgainToTheSameOrganizationRestoresItsCatalog()
{
    AppModelFixture fixture;
    // CAD and 3 differ from the fallbacks USD and 2, and the account answer carries only an ID and
    // a name. Finding them again after the second sign-in shows that they came from the saved
    // organization.
    fixture.chooseOrganization(Organization{"100", "North Shop", "CAD", 3});
    fixture.saveSnapshot("100", {catalogEntry("1", "B30", "Base"), catalogEntry("2", "W30", "Wall")},
                         fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    AppModel& model = fixture.start();
    QCOMPARE(model.allItems().size(), std::size_t{2});

    // Ending the session empties the catalog and moves the organization to replacedOrganization,
    // but leaves the snapshot file in place. signOut(), tested further down, deletes the stored
    // files as well.
    model.payments().signedOut(std::nullopt);
    QVERIFY(!model.isConnected());
    QVERIFY(model.allItems().empty());
    QVERIFY(!model.preferences().organization);
    QCOMPARE(model.preferences().replacedOrganization->id, std::string("100"));

    fixture.keepQuoteReferencesFresh("100");  // the sign-out removed them
    signInAgain(fixture, "100", "North Shop");
    QVERIFY(model.isConnected());
    QCOMPARE(model.preferences().organization,
             std::optional<Organization>(Organization{"100", "North Shop", "CAD", 3}));
    QVERIFY(!model.preferences().replacedOrganization);
    QCOMPARE(model.allItems().size(), std::size_t{2});
    QVERIFY(fixture.snapshot("100"));
    // The snapshot was saved at the clock's present time, so its age is zero and the two items
    // come back from disk without a download.
    QVERIFY(fixture.relayed().empty());
}

void AppModelSyncTests::signingInToAnotherOrganizationClearsAndSyncs()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")});
    model.payments().signedOut(std::nullopt);

    // Scripted before the sign-in because the new organization's account starts the sync by
    // itself; this case never calls sync().
    fixture.session.server.on(
        "GET", AppModelFixture::relayPath,
        AppModelFixture::itemsPage({catalogEntry("7", "V24", "Vanity"), catalogEntry("8", "P24", "Pantry")}));
    signInAgain(fixture, "200", "South Shop");
    QCOMPARE(model.preferences().organization->id, std::string("200"));
    QCOMPARE(model.preferences().organization->name, std::string("South Shop"));
    // Checked before waiting for the sync: the old organization's snapshot goes at the change,
    // whether or not the new download succeeds.
    QVERIFY(!fixture.snapshot("100"));
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QCOMPARE(model.allItems().size(), std::size_t{2});
    QCOMPARE(model.catalogRevision(), 1);
    const auto saved = fixture.snapshot("200");
    QVERIFY(saved);
    QCOMPARE(saved->items.size(), std::size_t{2});
}

void AppModelSyncTests::anAccountWithoutABooksOrganizationAsksToConnectIt()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn();
    // This account has an email but no Books organization. Handing it straight to the model takes
    // the account request out of the case.
    PlanwrightAccount account;
    account.email = "staff@example.com";
    model.zohoAccessChanged(model.payments().client(), account);
    QVERIFY(!model.preferences().organization);
    // Being connected and having an organization are separate states: the session stays up while
    // the organization is cleared.
    QVERIFY(model.isConnected());
    QCOMPARE(model.connectionMessage(),
             std::optional<std::string>(
                 "Connect Zoho Books in the Planwright (planwright.example \u203A Account \u203A Zoho "
                 "Books) and choose your company's organization, then choose Refresh in Settings "
                 "\u2192 Brimmoral account."));
    // The same client without an account changes nothing, not even the message.
    model.zohoAccessChanged(model.payments().client(), std::nullopt);
    // A missing account is thus not treated like an account without an organization: the first is
    // ignored, the second clears the choice and sets the message.
    QVERIFY(model.connectionMessage().has_value());
}

void AppModelSyncTests::aRenamedOrganizationIsUpdatedWithoutAReset()
{
    AppModelFixture fixture;
    fixture.chooseOrganization(Organization{"100", "North Shop", "", 3});
    fixture.saveSnapshot("100", {catalogEntry("1", "B30", "Base")}, fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    AppModel& model = fixture.start();
    // Kept to compare after the rename; an equal generation shows that the model was not reset.
    const Generation generation = model.generation();
    PlanwrightAccount renamed;
    renamed.booksOrganizationID = "100";
    renamed.booksOrganizationName = "North Shop Ltd";
    model.zohoAccessChanged(model.payments().client(), renamed);
    // A saved organization without a currency comes back in US dollars, its precision kept.
    QCOMPARE(model.preferences().organization,
             std::optional<Organization>(Organization{"100", "North Shop Ltd", "USD", 3}));
    QVERIFY(model.generation() == generation);
    QCOMPARE(model.allItems().size(), std::size_t{1});
    QVERIFY(fixture.snapshot("100"));
    // With no name and no saved organization, the ID serves as the name, with USD and 2 as
    // defaults. The parentheses around the expected value are needed because the preprocessor
    // would otherwise split the macro's arguments at the commas inside the braces.
    QCOMPARE(AppModel::planwrightOrganization("7", std::nullopt, std::nullopt), (Organization{"7", "7", "USD", 2}));
}

void AppModelSyncTests::demoDataWhileConnectedAndBack()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")});
    model.useDemo();
    QVERIFY(model.isConnected() && model.isDemo());
    QCOMPARE(model.itemDirectory().query(), std::string("B30"));
    // This is the size of the demo catalog, so adding or removing a demo item means changing the
    // number here.
    QCOMPARE(model.allItems().size(), std::size_t{17});
    model.shown();  // demo data never syncs
    QVERIFY(!model.isSyncing());
    QVERIFY(fixture.relayed().empty());

    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              AppModelFixture::itemsPage({catalogEntry("1", "B30", "Base")}));
    // Going back starts a sync at once, without a call to shown() or sync().
    model.returnToConnectedCatalog();
    QVERIFY(!model.isDemo());
    QVERIFY(model.isSyncing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QCOMPARE(model.allItems().size(), std::size_t{1});

    // This second model has no session, so there is no connected catalog to return to and it stays
    // on the demo data.
    AppModelFixture signedOut;
    AppModel& waiting = signedOut.start();
    waiting.useDemo();
    waiting.returnToConnectedCatalog();
    QVERIFY(waiting.isDemo());
}

void AppModelSyncTests::theSyncThresholdEdges()
{
    AppModelFixture fixture;
    // The snapshot is dated exactly 1800 s before the fixture's clock, which moves only when told
    // to, so the limits can be tested to the second.
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")}, fixture.clock.now().advanced(-1800.0));
    // The answers are used in order: the first sync fails and the second succeeds.
    fixture.session.server.on(
        "GET", AppModelFixture::relayPath,
        {AppModelFixture::zohoFailure(400), AppModelFixture::itemsPage({catalogEntry("1", "B30", "Base")})});
    // Nothing selected, so showing the panel reads no item beside the sync.
    model.itemDirectory().setQuery("nothing like it");
    QVERIFY(!model.itemDirectory().selected());

    model.shown();  // exactly 1800 s old
    // The limit is exclusive: 1800 s is still fresh enough, 1801 s is not.
    QVERIFY(!model.isSyncing());
    model.hidden();
    fixture.clock.advance(std::chrono::seconds(1));
    model.shown();  // 1801 s old: the sync runs and fails
    QVERIFY(model.isSyncing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QVERIFY(model.itemDirectory().notice().has_value());

    fixture.clock.advance(std::chrono::seconds(60));
    model.shown();  // the last attempt was 60 s ago
    // The catalog is now 1861 s old, well past the limit, so it is the time since the failed
    // attempt that holds the sync back. This limit is exclusive too: 60 s waits, 61 s syncs.
    QVERIFY(!model.isSyncing());
    model.hidden();
    fixture.clock.advance(std::chrono::seconds(1));
    model.shown();
    QVERIFY(model.isSyncing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    // A sync that succeeds also removes the notice left by the failed one.
    QVERIFY2(!model.itemDirectory().notice(), model.itemDirectory().notice()->c_str());
    QCOMPARE(model.lastSync(), std::optional<Date>(fixture.clock.now()));
    // One failed and one successful request; the two shows that fell on a limit sent nothing.
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
}

void AppModelSyncTests::aSyncFinishingAfterAnOrganizationChangeChangesNothing()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn();
    auto late = std::make_shared<Gate>();
    Answer first = AppModelFixture::itemsPage({catalogEntry("1", "OLD", "Old shop's item")});
    // The old organization's answer is held back until the gate opens, which lets the organization
    // change while its request is still under way.
    first.holdUntil = late;
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              {first, AppModelFixture::itemsPage({catalogEntry("7", "NEW", "New shop's item")})});
    model.sync();
    // The request must have arrived before the organization changes, so that it takes the held
    // answer and the new organization's sync gets the second one.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.relayed().size(), std::size_t{1}, 5000);

    fixture.keepQuoteReferencesFresh("200");
    PlanwrightAccount other;
    other.booksOrganizationID = "200";
    model.zohoAccessChanged(model.payments().client(), other);
    // This ends while the first answer is still held, so the busy flag follows the new
    // organization's sync and not the abandoned one.
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QCOMPARE(model.allItems().front().sku, std::string("NEW"));
    const Date synced = *model.lastSync();

    // Moving the clock makes a wrong update visible: if the late answer counted as a sync,
    // lastSync() would be 5 s later than the time kept above.
    fixture.clock.advance(std::chrono::seconds(5));
    late->open();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.relayed().size(), std::size_t{2}, 5000);
    AppModelFixture::drain();
    QCOMPARE(model.allItems().size(), std::size_t{1});
    QCOMPARE(model.allItems().front().sku, std::string("NEW"));
    QCOMPARE(model.lastSync(), std::optional<Date>(synced));
    QVERIFY(!model.isSyncing());
    // The late answer must not bring back a snapshot for the organization that was left, nor
    // replace the item saved for the new one.
    QVERIFY(!fixture.snapshot("100"));
    QCOMPARE(fixture.snapshot("200")->items.front().sku, std::string("NEW"));
}

void AppModelSyncTests::aFailedSyncShowsItsSentence()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn({catalogEntry("1", "B30", "Base")});
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::zohoFailure(429));
    model.sync();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QVERIFY(model.itemDirectory().notice().has_value());
    // Only a part of the sentence is checked, so its wording can change as long as it names Zoho.
    QVERIFY(model.itemDirectory().notice()->find("Zoho") != std::string::npos);
    QCOMPARE(model.allItems().size(), std::size_t{1});  // the previous catalog stays
}

void AppModelSyncTests::threeQuickSelectionsMakeOneDetailRequest()
{
    AppModelFixture fixture;
    const std::vector<InventoryItem> items{catalogEntry("1", "B30", "Base"), catalogEntry("2", "B36", "Base"),
                                           catalogEntry("3", "W30", "Wall")};
    AppModel& model = fixture.startSignedIn(items);
    Preferences every = model.preferences();
    every.catalogAssembly = CatalogAssemblyFilter::all;
    model.setPreferences(every);
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::itemDetail(items[2], 12));

    model.shown();
    // The three selections follow each other without a return to the event loop. Only the last one
    // is read, and the scripted answer belongs to that item.
    model.itemDirectory().select(items[0]);
    model.itemDirectory().select(items[1]);
    model.itemDirectory().select(items[2]);
    QVERIFY(model.isRefreshing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isRefreshing(), 5000);
    QCOMPARE(fixture.relayed().size(), std::size_t{1});
    QCOMPARE(model.itemDirectory().selected()->available(StockBasis::physical), std::optional<Decimal>(Decimal(12)));
    QVERIFY(!model.detailError());
    // The answer is recorded under the item's ID, and that record is what makes the routine
    // refresh below unnecessary.
    QVERIFY(model.catalog().itemsRecent("3"));
    QVERIFY(model.catalog().readRecords().answeredAt().contains("3"));

    // Answered just now: a routine refresh reads nothing; a forced one reads again.
    model.refreshVisibleItem();
    QVERIFY(!model.isRefreshing());
    // True forces the read, so the request count goes from 1 to 2 although the last answer is
    // fresh.
    model.active().refreshSelected(true);
    QVERIFY(model.isRefreshing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isRefreshing(), 5000);
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
}

void AppModelSyncTests::aFailedDetailReadSaysCouldNotRefresh()
{
    AppModelFixture fixture;
    const InventoryItem base = catalogEntry("1", "B30", "Base");
    AppModel& model = fixture.startSignedIn({base});
    fixture.session.server.on("GET", AppModelFixture::relayPath, AppModelFixture::zohoFailure(429));
    // No select() is needed: the catalog's one item is already selected, and showing the panel
    // reads it.
    model.shown();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isRefreshing(), 5000);
    QVERIFY(model.detailError().has_value());
    QVERIFY(model.detailError()->starts_with("Could not refresh. "));
    // A failed read stores no detail, and this failure leaves no retry time for the item either.
    QVERIFY(model.catalog().details().empty());
    QVERIFY(model.catalog().readRecords().retryAt().empty());

    // Hiding the panel during a read cancels it and clears the flag.
    model.active().refreshSelected(true);
    QVERIFY(model.isRefreshing());
    model.hidden();
    QVERIFY(!model.isRefreshing());
}

void AppModelSyncTests::aKitsComponentsAreReadUnderTheirOwnTurns()
{
    AppModelFixture fixture;
    InventoryItem kit = catalogEntry("50", "K50", "Kit");
    kit.kind = ItemKind::composite;
    const InventoryItem part = catalogEntry("1", "P1", "Part");
    AppModel& model = fixture.startSignedIn({kit, part});
    Preferences every = model.preferences();
    every.catalogAssembly = CatalogAssemblyFilter::all;
    model.setPreferences(every);
    // The kit's answer gives its component a stock of 1, while the component's own answer below
    // says 7. The two differ on purpose, so the final check can tell which one was used.
    const std::string kitAnswer = R"({"zoho":{"status":200,"body":{"code":0,"composite_item":{"composite_item_id":"50",
        "item_id":"50","name":"Kit","sku":"K50","status":"active","available_stock":3,"actual_available_stock":3,
        "stock_on_hand":3,"mapped_items":[{"item_id":"1","name":"Part","sku":"P1","quantity":2,"unit":"pcs",
        "track_inventory":true,"stock_on_hand":1}]}}}})";
    fixture.session.server.on("GET", AppModelFixture::relayPath,
                              {Answer::json(200, kitAnswer), AppModelFixture::itemDetail(part, 7)});

    model.shown();
    model.itemDirectory().select(kit);
    QTRY_VERIFY_WITH_TIMEOUT(!model.isRefreshing(), 5000);
    QVERIFY2(!model.detailError(), model.detailError()->c_str());
    // One read for the kit and one for its component.
    QCOMPARE(fixture.relayed().size(), std::size_t{2});
    const InventoryItem& read = model.catalog().details().at("50");
    QVERIFY(read.components && read.components->size() == 1);
    QVERIFY(!read.components->front().stockError);
    // 7 comes from the component's own read; 1 would mean that the figure inside the kit's answer
    // had been kept.
    QCOMPARE(read.components->front().item.available(StockBasis::physical), std::optional<Decimal>(Decimal(7)));
    // Both items' turns must be given back, or a later read of either would find its turn still
    // held. The wait allows for a release that comes after the refreshing flag has cleared.
    QTRY_VERIFY_WITH_TIMEOUT(!model.catalog().itemReads().held("1") && !model.catalog().itemReads().held("50"), 2000);
}

void AppModelSyncTests::aLateAnswerIsRefusedByItsReadNumber()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    const InventoryItem item = catalogEntry("1", "B30", "Base");
    const std::set<StockBasis> both{StockBasis::physical, StockBasis::accounting};
    // Answers are handed over directly with chosen read numbers. After 7, the lower 5 is refused,
    // but 7 is accepted again: only an answer older than the newest accepted one is turned away.
    QVERIFY(model.catalog().acceptDetail(item, 7, true, both));
    QVERIFY(!model.catalog().acceptDetail(item, 5, true, both));
    QVERIFY(model.catalog().acceptDetail(item, 7, true, both));
    QCOMPARE(model.catalog().readRecords().started().at("1"), std::int64_t{7});
    // A complete answer is noted with a number of its own, taken after every earlier one.
    QVERIFY(model.catalog().answeredSince("1", model.catalog().readRecords().reads() - 1));
    // The comparison is strict. If reads() gives N, the last answer carries N, so it counts as
    // later than N - 1 but not as later than N.
    QVERIFY(!model.catalog().answeredSince("1", model.catalog().readRecords().reads()));
    // An item that was never answered behaves as if its number were 0: later than -1, but not
    // later than 0.
    QVERIFY(model.catalog().answeredSince("2", -1));
    QVERIFY(!model.catalog().answeredSince("2", 0));
}

void AppModelSyncTests::signOutDeletesEveryFileAndShowsOnlyTheFirstFailure()
{
    AppModelFixture fixture;
    fixture.chooseOrganization(shopOrganization("100", "North Shop"));
    fixture.saveSnapshot("100", {catalogEntry("1", "B30", "Base")}, fixture.clock.now());
    fixture.session.store(fixture.session.connection("stored"));
    const std::filesystem::path storage = fixture.storage();
    // Two removals are made to fail, this one and the quote references below, so the case can
    // check that the message names just one of them.
    blockRemoval(storage / "customers-v1.json");
    touch(storage / "documents-invoices-v1.json");
    // The file has to go first, because a folder cannot be created where a regular file already
    // stands.
    std::filesystem::remove(storage / QuoteReferenceStore::fileName);
    blockRemoval(storage / QuoteReferenceStore::fileName);
    touch(storage / NewCustomerQuoteStore::folderName / "us-1-2.json");
    touch(storage / PendingSalespeople::fileName);
    AppModel& model = fixture.start();
    QVERIFY(model.isConnected());
    fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));

    model.signOut();
    // Waiting this way keeps the event loop running, which the sign-out's queued work may need; a
    // blocking wait on the future would stop it.
    QVERIFY(QTest::qWaitFor([&] { return model.signingOut()->isFinished(); }, 30'000));
    QVERIFY(!model.payments().isConnected());
    // The revocation goes out on its own; it ends while the server still answers.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.session.revoked().empty(), 5000);
    AppModelFixture::drain();
    QVERIFY(!model.isConnected() && !model.isDemo());
    // The replaced organization is cleared too, unlike after signedOut(), so a later sign-in has
    // no saved currency or precision to restore.
    QVERIFY(!model.preferences().organization && !model.preferences().organizationTargetID &&
            !model.preferences().replacedOrganization);
    // Loading the preferences afresh shows that the organization is gone from the stored settings
    // and not just from the model's memory.
    QVERIFY(!Preferences::load(*fixture.defaults).organization);
    // The files that can be removed are gone even though two others could not be: a failure does
    // not stop the rest of the deletion.
    QVERIFY(!std::filesystem::exists(storage / "catalog-v1.json"));
    QVERIFY(!std::filesystem::exists(storage / "documents-invoices-v1.json"));
    // A checkpoint that cannot be read may name Zoho records: it is set aside, never kept under its name.
    QVERIFY(!std::filesystem::exists(storage / NewCustomerQuoteStore::folderName / "us-1-2.json"));
    QVERIFY(!std::filesystem::exists(storage / PendingSalespeople::fileName));
    QVERIFY(model.connectionMessage().has_value());
    QVERIFY2(model.connectionMessage()->find("customers-v1.json") != std::string::npos,
             model.connectionMessage()->c_str());
    // The second failure is left out of the message; the customers file is the one reported.
    QVERIFY(model.connectionMessage()->find(std::string(QuoteReferenceStore::fileName)) == std::string::npos);
}

void AppModelSyncTests::openInZohoOpensTheItemsPageOnlyWhenConnected()
{
    AppModelFixture demo;
    AppModel& demoModel = demo.start(true);
    demoModel.openInZoho(demoModel.allItems().front());
    // Demo items open nothing.
    QVERIFY(demo.opened.empty());

    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn();
    model.openInZoho(catalogEntry("1", "B30", "Base"));
    QCOMPARE(fixture.opened.size(), std::size_t{1});
    // The opened address carries the organization's ID. The item's own ID is 1, so the 100 found
    // here cannot come from the item.
    QVERIFY(fixture.opened.front().find("100") != std::string::npos);
}

TARNEL_TEST_SUITE(AppModelSyncTests);

}  // namespace tarnel::testing

#include "AppModelSyncTests.moc"
