/*
 * Follows the Zoho sign-in and its organization: old work is dropped, then the models are brought
 * up with the new client, organization and catalog. zohoAccessChanged picks the case. From there
 * selectOrganization starts over with emptied stores and a sync, while attachClient keeps the
 * stored snapshot and can load it, on the thread pool or at once. Both configure the models from
 * one ModelContext, built from client_ and the preferences. resetWork has to run before new state
 * is set, because it also clears the item list, the last sync time and the snapshot read under
 * way. After the list changes, the index is rebuilt and useIndex brings the directory up to date.
 */
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/StoredCatalogRead.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/TrimModel.h"
#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/models/records/RecordEditModel.h"

#include "app/models/draft/DraftSession.h"

#include "core/demo/DemoData.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include "core/zoho/ZohoClient.h"

#include <QPromise>
#include <QTimer>

namespace tarnel {

// The client and the account can arrive in separate calls. A new client without an account is
// stored and, if an organization is saved, attached to it; the same client calling again with an
// account then continues to the organization checks below. A null client, or payments without
// Zoho, counts as a lost sign-in.
void AppModel::zohoAccessChanged(std::shared_ptr<PlanwrightClient> client, std::optional<PlanwrightAccount> account)
{
    if (settings_.session.preview || settings_.testCopy) return;
    bool tookNewClient = false;
    if (client && payments_->hasZoho()) {
        if (zohoSignIn_ == client) {
            if (!account) return;
        } else {
            // Only a sign-in that replaces another resets the work. At the first one the catalog
            // read begun at start is left alone, so readSnapshot can still take it.
            if (zohoSignIn_) {
                resetWork();
                client_.reset();
                // The organization is set aside, not forgotten: if the new sign-in names the same
                // id, its stored catalog is used again instead of being cleared and synced anew.
                if (preferences_.organization) {
                    const Organization replaced = *preferences_.organization;
                    changePreferences([&replaced](Preferences& changed) { changed.replacedOrganization = replaced; });
                }
                changePreferences([](Preferences& changed) { changed.organization.reset(); });
                changePreferences([](Preferences& changed) { changed.organizationTargetID.reset(); });
            }
            zohoSignIn_ = client;
            client_ = std::make_shared<ZohoClient>(payments_->zohoTransport(client), clock_, settings_.zohoSpacing);
            setConnected(true);
            tookNewClient = true;
            if (!account) {
                if (preferences_.organization) attachClient(true);
                return;
            }
        }
    } else {
        if (isConnected_) {
            resetWork();
            client_.reset();
            zohoSignIn_.reset();
            setConnected(false);
            setDemo(false);
        }
        // This stands outside the isConnected_ check, so a saved organization is set aside even
        // when no client was attached in this run.
        if (preferences_.organization) {
            const Organization replaced = *preferences_.organization;
            changePreferences([&replaced](Preferences& changed) { changed.replacedOrganization = replaced; });
            changePreferences([](Preferences& changed) { changed.organization.reset(); });
            changePreferences([](Preferences& changed) { changed.organizationTargetID.reset(); });
        }
        setConnectionMessage(payments_->isConnected() ? std::optional<std::string>(std::string(PlanwrightError::noZoho))
                                                      : std::nullopt);
        return;
    }

    const std::optional<std::string> id = account->booksOrganizationID;
    const std::optional<std::string> name = account->booksOrganizationName;
    if (!id || id->empty()) {
        // With no organization chosen in the account, the one set aside is dropped too. An id that
        // arrives later therefore goes through selectOrganization, which empties the stores.
        changePreferences([](Preferences& changed) { changed.replacedOrganization.reset(); });
        if (preferences_.organization) {
            resetWork();
            changePreferences([](Preferences& changed) { changed.organization.reset(); });
            attachClient(false);
        }
        setConnectionMessage("Connect Zoho Books in the Planwright (" + settings_.planwrightHost +
                             " \u203A Account \u203A Zoho Books) and choose your company's organization, then choose "
                             "Refresh in Settings \u2192 Brimmoral account.");
        return;
    }
    setConnectionMessage(std::nullopt);

    // Signing in again to the same organization restores it with its saved currency and precision
    // and loads the stored snapshot. With another id the code falls through to selectOrganization,
    // and the one set aside is already gone from the preferences.
    if (!preferences_.organization && preferences_.replacedOrganization) {
        const Organization replaced = *preferences_.replacedOrganization;
        changePreferences([](Preferences& changed) { changed.replacedOrganization.reset(); });
        if (replaced.id == *id) {
            const Organization restored = planwrightOrganization(*id, name, replaced);
            changePreferences([&restored](Preferences& changed) { changed.organization = restored; });
            changePreferences([&id](Preferences& changed) { changed.organizationTargetID = *id; });
            attachClient(true);
            return;
        }
    }

    const Organization candidate = planwrightOrganization(*id, name, preferences_.organization);
    if (!preferences_.organization || preferences_.organization->id != *id) {
        selectOrganization(candidate);
        return;
    }
    // Same id, but a new name or a currency filled in: only the preference is rewritten, and the
    // catalog and work in progress stay.
    if (candidate != *preferences_.organization)
        changePreferences([&candidate](Preferences& changed) { changed.organization = candidate; });
    // Needed when client and account arrive in the same call, since the earlier attach runs only
    // without an account. A list that already holds items is not loaded over.
    if (tookNewClient && allItems().empty()) attachClient(true);
}

// The account supplies only an id and perhaps a name, so currency and precision come from the
// saved organization when the ids match. Saved {"7", "Shop", "", 3} with no new name gives {"7",
// "Shop", "USD", 3}; an unknown id "8" with no name gives {"8", "8", "USD", 2}.
Organization AppModel::planwrightOrganization(const std::string& id, const std::optional<std::string>& name,
                                              const std::optional<Organization>& saved)
{
    if (saved && saved->id == id) {
        return Organization{id, name.value_or(saved->name), saved->currencyCode.empty() ? "USD" : saved->currencyCode,
                            saved->pricePrecision};
    }
    return Organization{id, name.value_or(id), "USD", 2};
}

// The preferences are changed before configureModels and sync, because modelContext reads the
// organization from them. The stores are emptied before the sync, so that what it brings is not
// cleared again.
void AppModel::selectOrganization(const Organization& organization)
{
    resetWork();
    setDemo(false);
    changePreferences([&organization](Preferences& changed) { changed.organization = organization; });
    changePreferences([&organization](Preferences& changed) { changed.organizationTargetID = organization.id; });
    // A snapshot that cannot be removed is ignored: it belongs to another organization and is never read for this one.
    try {
        synced().snapshot().replace([](const CatalogStore& store) { store.clear(); });
    } catch (const std::exception&) {
    }
    // Each store is cleared in its own try block, so a failure in one neither keeps the others
    // from being cleared nor stops the switch.
    try {
        CustomerStore(settings_.storageFolder).clear();
    } catch (const std::exception&) {
    }
    try {
        DocumentStore(settings_.storageFolder).clear();
    } catch (const std::exception&) {
    }
    configureModels();
    quote_->shown();
    sync();
    if (panelVisible_) showModeModels();
}

// Does nothing in demo mode, so a sign-in cannot put a stored catalog over the demo one. Otherwise
// it ends in attached(), either directly or, for a read on the thread pool, from readSnapshot once
// the read is over.
void AppModel::attachClient(bool loadSaved)
{
    if (isDemo_) return;
    if (loadSaved && preferences_.organization) {
        // Snapshot work still pending is finished before the file is read; otherwise an edit just
        // patched in could be missing from the loaded catalog.
        synced().snapshot().finish();
        if (settings_.snapshotRead == Settings::SnapshotRead::onThreadPool) {
            // The rest waits for the read; a reset of the work meanwhile stops it.
            cancelTask(snapshotRead_);
            // The id and region are captured by value, as the preferences may change before the
            // read ends.
            ModelTask::startIn(snapshotRead_, [this, organization = preferences_.organization->id,
                                               region = preferences_.region](std::stop_token stop) {
                return readSnapshot(organization, region, std::move(stop));
            });
            return;
        }
        if (auto snapshot = CatalogStore(settings_.storageFolder).load(preferences_.organization->id, preferences_.region))
            useSnapshot(*snapshot);
    }
    attached();
}

// Runs across a suspension, during which the model may be reset or destroyed. After the co_await
// the model is therefore reached only through the guard, and only once stale() has been ruled out.
QCoro::Task<> AppModel::readSnapshot(std::string organizationID, ZohoRegion region, std::stop_token stop)
{
    const auto guard = StaleGuard<AppModel>::whileAlive(this, stop);
    // Holding the shared list keeps it alive, so the later comparison tells by identity whether
    // another list was set meanwhile, even one with equal contents.
    const SharedInventoryItems before = guard->synced().items();
    // The read begun at start is this one when the sign-in asks for the organization it read.
    auto reading = storedCatalog_->take(organizationID, region);
    auto read = co_await reading;
    if (guard.stale()) co_return;
    // A catalog set meanwhile (a sync's) is newer than the stored one.
    if (!blocking::failure(read) && blocking::value(read) && guard->synced().items() == before) {
        IndexedSnapshot& indexed = *blocking::value(read);
        // The count is taken first because the items are moved away in the next statement.
        const std::size_t count = indexed.items->size();
        const bool overtaken =
            guard->synced().useIndexed(std::move(indexed.items), std::move(indexed.index), std::move(indexed.lines));
        guard->setLastSync(indexed.syncedAt);
        guard->useIndex();
        // As when the catalog is indexed here: a build on the thread pool ends with a new revision.
        if (overtaken || count > SyncedCatalog::indexedAtOnce) guard->setCatalogRevision(guard->catalogRevision_ + 1);
    }
    // Reached also when the read failed, found nothing or was outrun by a sync: the models still
    // need their client and organization.
    guard->attached();
}

void AppModel::useSnapshot(CatalogSnapshot& snapshot)
{
    synced().setItems(StoredCatalogRead::activeItems(snapshot));
    setLastSync(snapshot.syncedAt);
    // A large stored catalog is indexed while the panel's views are made.
    indexCatalog();
}

void AppModel::attached()
{
    configureModels();
    quote_->shown();
    if (panelVisible_) showModeModels();
}

// Books and inventory share one organization. The demo catalog is included only in demo mode, so
// setDemo and the item list must come before this call, as in useDemo.
ModelContext AppModel::modelContext() const
{
    const std::optional<Organization>& chosen = preferences_.organization;
    ModelContext context;
    context.zoho = client_;
    context.books = chosen;
    context.inventory = chosen;
    context.region = preferences_.region;
    context.defaultLocationID = chosen ? preferences_.defaultBooksLocationID(chosen->id) : std::nullopt;
    context.defaultTaxID = preferences_.defaultBooksTaxID(preferences_.organizationID());
    if (isDemo_) context.demoCatalog = synced().items();
    return context;
}

void AppModel::configureModels()
{
    const ModelContext context = modelContext();
    for (DomainModel* model : models_) model->configure(context);
}

void AppModel::showModeModels()
{
    // A change of access empties the customer directory, which is shown again; the other
    // directories wait for the mode to be shown.
    if (&active() == customers_.get()) customers_->shown();
}

// Returns the catalog and the models to an empty state, but leaves client_, the connected and demo
// flags and the preferences to the caller. The snapshot read is cancelled first, which makes its
// guard stale, so it cannot refill the list emptied further down.
void AppModel::resetWork()
{
    cancelTask(snapshotRead_);
    storedCatalog_->drop();
    for (DomainModel* model : models_) model->reset();
    trim_->closeTrim();
    lineItems_->forgetLineItems();
    generation_ = Generation::fresh();
    // The detail read is cancelled before the details are cleared, since one ending later could
    // put an old record back.
    catalog().cancelDetail();
    catalog().forgetReadRecords();
    synced().clear();
    catalog().details().clear();
    itemDirectory_->clear();
    setItemCount(0);
    setLastSync(std::nullopt);
    itemDirectory_->catalogSync().reset();
    catalog().setRefreshing(false);
    catalog().setDetailError(std::nullopt);
    composer_->renewCatalogReset();
}

// Builds the index on the calling thread, so the directory can be searched as soon as this
// returns. indexCatalog sends larger lists to the thread pool instead.
void AppModel::rebuildIndex()
{
    // An item edit's build under way is overtaken: this index holds the edit, which the revision tells.
    const bool overtaken = synced().indexNow();
    useIndex();
    if (overtaken) setCatalogRevision(catalogRevision_ + 1);
}

// A list of exactly indexedAtOnce items is still indexed here and gives true. One item more gives
// false, and then the item count and results are not yet updated on return.
bool AppModel::indexCatalog()
{
    if (allItems().size() > SyncedCatalog::indexedAtOnce) {
        synced().indexSoon();
        return false;
    }
    rebuildIndex();
    return true;
}

// Expects the index to match the current list, because the pinned item is looked up in it. The
// results are updated last, after a vanished pin has been removed.
void AppModel::useIndex()
{
    setItemCount(static_cast<int>(allItems().size()));
    Q_EMIT catalogChanged();
    // A pin of a vanished item ends; so do the line under the pointer and the quick look.
    lineItems_->forgetVanishedPointerLine();
    const std::optional<std::string>& pinned = itemDirectory_->pinnedItemID();
    if (pinned && !synced().lines().stockCatalog().item(*pinned, "", catalog().details())) itemDirectory_->unpin();
    itemDirectory_->updateResults();
}

// The demo flag and items are set before modelContext is called, which hands the demo catalog to
// the models only then. The index has to exist before the query is set, as the query searches it.
void AppModel::useDemo()
{
    resetWork();
    setDemo(true);
    synced().setItems(std::make_shared<const std::vector<InventoryItem>>(DemoData::items(clock_.now())));
    setLastSync(clock_.now());
    // Demo items serve as their own details, so a lookup in the details finds them without a read
    // from Zoho.
    for (const InventoryItem& item : allItems()) catalog().details().insert_or_assign(item.id, item);
    rebuildIndex();
    itemDirectory_->setQuery("B30");
    const ModelContext context = modelContext();
    for (DomainModel* model : models_) model->useDemo(context);
    if (panelVisible_) showModeModels();
    searchFocus_->renew();
}

}  // namespace tarnel

namespace tarnel {

SyncedCatalog& AppModel::synced() const { return itemDirectory_->synced(); }
// The reference points into the list held now. Code that needs the list beyond a setItems or clear
// should hold the shared pointer from items(), as readSnapshot does.
const std::vector<InventoryItem>& AppModel::allItems() const { return *synced().items(); }

// Waits for whichever stage is current: the stored sign-in, then the snapshot read, then the index
// build. A finished snapshot read is passed over in favor of the index build.
QFuture<void> AppModel::catalogIndexed() const
{
    // The stored catalog is read once the stored sign-in is: until then its read has not begun.
    if (payments_->isReadingStoredSignIn()) {
        // QPromise can only be moved, so a shared pointer lets both lambdas hold it. Once the
        // sign-in is restored, the method calls itself to wait for the stages that follow.
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        connect(
            payments_.get(), &PlanwrightPaymentModel::restored, this,
            [this, promise] { catalogIndexed().then([promise] { promise->finish(); }); }, Qt::SingleShotConnection);
        return promise->future();
    }
    return snapshotRead_ && !snapshotRead_->isFinished() ? snapshotRead_->ended() : synced().indexBuilt();
}

// With no tidying task the future is already finished, so a caller can wait on it either way.
QFuture<void> AppModel::keyringTidied() const { return tidying_ ? tidying_->ended() : QtFuture::makeReadyFuture(); }

}  // namespace tarnel
