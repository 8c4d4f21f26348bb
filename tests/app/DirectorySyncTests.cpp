// What the directories synced from Zoho share, through one table over the kinds: the customers and
// the invoices directory on the loopback Zoho relay.
#include "AppTestSupport.h"
#include "ZohoDirectoryFixtures.h"

#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

namespace tarnel::testing {

namespace {

// The models are configured with this organization and the snapshots saved under its id, while the
// `stored` functions load by the literal "100"; the two must stay equal.
const Organization syncShop{"100", "North Shop", "USD", 2};

// One kind of directory: how Zoho lists its records, how its model is made, and where its snapshot is.
struct SyncKind {
    std::string name;
    // The key that holds the rows in a page's JSON. It can differ from the kind's name: customers
    // are listed under "contacts".
    std::string listKey;
    // Builds the record with the given number, counted from 1.
    std::function<Json(int)> row;
    std::string snapshotFile;
    // The pages of a full sync, each holding up to 200 records.
    int records = 0;
    // The number of results expected after a restart, compared exactly, so a kind needs at least
    // this many records.
    std::size_t resultLimit = 0;
    // The functions below that take a Directory cast it to the model type made here without a
    // check, so they must only get a model from the same kind's `make`.
    std::function<std::unique_ptr<Directory>(const std::filesystem::path&, Clock&)> make;
    std::function<void(Directory&, std::shared_ptr<ZohoClient>)> configure;
    std::function<int(const Directory&)> count;
    std::function<std::size_t(const Directory&)> results;
    std::function<std::optional<Date>(const Directory&)> lastSync;
    // Counts the records through a new store on the folder, so it sees what was written to disk
    // and not what a model holds in memory. A snapshot must exist, because the loaded value is
    // used unchecked.
    std::function<std::size_t(const std::filesystem::path&)> stored;
    // A snapshot of one record, synced at `syncedAt`.
    std::function<void(const std::filesystem::path&, Date fetchedAt, Date syncedAt)> saveOne;
};

std::vector<SyncKind> syncKinds()
{
    // 450 records make two full pages and one of 50, which covers a last page that is only partly
    // filled.
    SyncKind customers{
        .name = "customers",
        .listKey = "contacts",
        .row = zohoContactRow,
        .snapshotFile = "customers-v1.json",
        .records = 450,
        .resultLimit = CustomerModel::resultLimit,
        .make = [](const std::filesystem::path& folder,
                   Clock& clock) -> std::unique_ptr<Directory> { return std::make_unique<CustomerModel>(folder, clock); },
        .configure =
            [](Directory& model, std::shared_ptr<ZohoClient> zoho) {
                static_cast<CustomerModel&>(model).configure(std::move(zoho), syncShop, ZohoRegion::us);
            },
        .count = [](const Directory& model) { return static_cast<const CustomerModel&>(model).count(); },
        .results = [](const Directory& model) { return static_cast<const CustomerModel&>(model).results().size(); },
        .lastSync = [](const Directory& model) { return static_cast<const CustomerModel&>(model).lastSync(); },
        .stored = [](const std::filesystem::path& folder) {
            return CustomerStore(folder).load("100", ZohoRegion::us)->customers.size();
        },
        .saveOne =
            [](const std::filesystem::path& folder, Date fetchedAt, Date syncedAt) {
                // The record's fetch time and the directory's sync time are set apart, so a test
                // can age the directory while its record stays fresh.
                CustomerStore(folder).save(
                    CustomerSnapshot{.organizationID = syncShop.id,
                                     .region = ZohoRegion::us,
                                     .customers = {Customer::fromZoho(zohoContactRow(1), fetchedAt, false)},
                                     .syncedAt = syncedAt});
            }};
    // 1000 records make five full pages, which covers a last page that is full and still has none
    // after it. The same DocumentKind has to be used in `make`, `stored` and `saveOne`, or the
    // model would look for another kind's snapshot.
    SyncKind invoices{
        .name = "invoices",
        .listKey = "invoices",
        .row = zohoInvoiceRow,
        .snapshotFile = "documents-invoices-v1.json",
        .records = 1000,
        .resultLimit = DocumentModel::resultLimit,
        .make = [](const std::filesystem::path& folder, Clock& clock) -> std::unique_ptr<Directory> {
            return std::make_unique<DocumentModel>(DocumentKind::invoices, folder, clock);
        },
        .configure =
            [](Directory& model, std::shared_ptr<ZohoClient> zoho) {
                static_cast<DocumentModel&>(model).configure(std::move(zoho), syncShop, ZohoRegion::us);
            },
        .count = [](const Directory& model) { return static_cast<const DocumentModel&>(model).count(); },
        .results = [](const Directory& model) { return static_cast<const DocumentModel&>(model).results().size(); },
        .lastSync = [](const Directory& model) { return static_cast<const DocumentModel&>(model).lastSync(); },
        .stored = [](const std::filesystem::path& folder) {
            return DocumentStore(folder).load(DocumentKind::invoices, "100", ZohoRegion::us)->records.size();
        },
        .saveOne =
            [](const std::filesystem::path& folder, Date fetchedAt, Date syncedAt) {
                DocumentStore(folder).save(DocumentSnapshot{
                    .kind = DocumentKind::invoices,
                    .organizationID = syncShop.id,
                    .region = ZohoRegion::us,
                    .records = {DocumentRecord::fromZoho(zohoInvoiceRow(1), DocumentKind::invoices, fetchedAt, false)},
                    .syncedAt = syncedAt});
            }};
    return {customers, invoices};
}

// A directory of one kind on the loopback relay, with its storage in a temporary folder and manual clocks.
struct SyncRelay : ZohoRelayStorage {
    explicit SyncRelay(const SyncKind& directoryKind) : kind(directoryKind) {}

    // Only a reference: the kind must outlive the relay. In the tests the vector from syncKinds()
    // lives until its loop ends.
    const SyncKind& kind;
    // Each call makes a new model on the same folder, clock and client, so a second call acts as a
    // restart of the app. The model refers to the relay's clock and must go first; declaring it
    // after the relay ensures that.
    std::unique_ptr<Directory> started()
    {
        std::unique_ptr<Directory> model = kind.make(storage(), clock);
        kind.configure(*model, zoho);
        return model;
    }
    // The directory in pages of 200, inside the relay's envelope.
    std::vector<Answer> pages() const
    {
        std::vector<Answer> answers;
        // With 450 records the pages cover 1 to 200, 201 to 400 and 401 to 450. has_more_page is
        // true while `last` is below the total, so the third page says false and ends the sync. No
        // records would give no pages at all.
        for (int first = 1, page = 1; first <= kind.records; first += 200, ++page) {
            const int last = std::min(first + 199, kind.records);
            Json rows = Json::array();
            for (int number = first; number <= last; ++number) rows.push_back(kind.row(number));
            answers.push_back(zohoRelayAnswer(
                200, Json{{"code", 0},
                          {"message", "success"},
                          {kind.listKey, std::move(rows)},
                          {"page_context", {{"page", page}, {"per_page", 200}, {"has_more_page", last < kind.records}}}}));
        }
        return answers;
    }
};

}  // namespace

// Each test runs its whole course once per kind, with a new relay and folder each time. A failed
// check returns from the test function, so the kinds after it are not tried; the kind's name in
// the first check tells which one was running.
class DirectorySyncTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    // A sync in pages of 200 is kept in the kind's snapshot; the next start shows it at once,
    // before any request.
    void aSyncOfSeveralPagesIsStoredAndShownAtTheNextStart()
    {
        for (const SyncKind& kind : syncKinds()) {
            SyncRelay relay(kind);
            const std::vector<Answer> pages = relay.pages();
            relay.server.on("GET", zohoRelayPath, pages);
            auto model = relay.started();
            // The folder is still empty, so there is no earlier sync to report.
            QVERIFY2(!kind.lastSync(*model), kind.name.c_str());
            model->sync();
            model->sync();  // one sync at a time
            QVERIFY(model->isSyncing());
            QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 20000);
            QCOMPARE(model->notice(), std::optional<std::string>());
            QCOMPARE(kind.count(*model), kind.records);
            // One request per page, 3 for customers and 5 for invoices; a second sync started by
            // the repeated call would raise the count.
            QCOMPARE(relay.relayed(), pages.size());
            QVERIFY(std::filesystem::exists(relay.storage() / kind.snapshotFile));
            QCOMPARE(kind.stored(relay.storage()), static_cast<std::size_t>(kind.records));
            // The first model is gone before the next is made, so the records shown below can only
            // come from the folder.
            model.reset();

            auto again = relay.started();
            QCOMPARE(kind.count(*again), kind.records);
            QCOMPARE(kind.results(*again), kind.resultLimit);
            // The count has not moved since the first sync, so the restart showed its records
            // without a request.
            QCOMPARE(relay.relayed(), pages.size());
        }
    }

    // Showing the mode syncs a directory older than 1800 s, at most once a minute.
    void showingSyncsAnOldDirectoryWithAMinuteBetweenStarts()
    {
        for (const SyncKind& kind : syncKinds()) {
            SyncRelay relay(kind);
            // Every request fails, so a sync that starts also ends with a notice and brings no new
            // records.
            relay.server.on("GET", zohoRelayPath, AppModelFixture::zohoFailure(400));
            // Saved before the model is made, since the model shows what it finds in the folder.
            // The age is exactly 1800 s, which is not yet old.
            kind.saveOne(relay.storage(), relay.clock.now(), relay.clock.now().advanced(-1800.0));
            auto model = relay.started();
            model->setQuery("nobody");  // no selection, so showing reads no record
            model->shown();
            QVERIFY2(!model->isSyncing(), kind.name.c_str());
            model->hidden();
            // The age is now 1801 s, the first whole second past the limit.
            relay.clock.advance(std::chrono::seconds(1));
            model->shown();
            QVERIFY(model->isSyncing());
            QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
            QVERIFY(model->notice().has_value());
            QCOMPARE(kind.count(*model), 1);  // the directory was kept
            // The failed sync left the directory old, so only the minute between starts holds the
            // next one back. Waiting for the sync did not move the manual clock: exactly 60 s have
            // passed since the last start, which is still too soon.
            relay.clock.advance(std::chrono::seconds(60));
            model->shown();
            QVERIFY(!model->isSyncing());
            // At 61 s after the last start the next sync may begin.
            relay.clock.advance(std::chrono::seconds(1));
            model->shown();
            QVERIFY(model->isSyncing());
            QTRY_VERIFY_WITH_TIMEOUT(!model->isSyncing(), 5000);
        }
    }
};

TARNEL_TEST_SUITE(DirectorySyncTests);

}  // namespace tarnel::testing

#include "DirectorySyncTests.moc"
