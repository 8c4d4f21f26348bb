/*
 * Replaces the catalog by a sync, follows the panel as it opens and closes, signs out, and stores
 * the default location and tax. sync starts a read in the item directory, and takeSyncedCatalog
 * puts its result in place of the items, the index and the stored snapshot. Signing out ends the
 * session first, then empties the memory, then deletes what is on disk. returnToConnectedCatalog
 * leaves the demo without signing out and syncs afresh.
 */
#include "app/models/app/AppModel.h"
#include "app/models/StaleGuard.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/items/SyncedCatalog.h"

#include "app/models/items/CatalogSnapshotWriter.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/records/RecordEditModel.h"

#include "core/common/Text.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/CustomerStore.h"
#include "core/storage/DocumentStore.h"
#include "core/storage/NewCustomerQuoteStore.h"
#include "core/storage/PendingSalespeople.h"
#include "core/storage/QuoteReferenceStore.h"
#include "core/zoho/ZohoClient.h"

#include <algorithm>

namespace tarnel {

// MARK: catalog sync

void AppModel::sync()
{
    if (isDemo_ || isSyncing() || !client_ || !preferences_.organization) return;
    itemDirectory_->catalogSync().start(ItemCatalogRequest{client_, *preferences_.organization, preferences_.region,
                                                           preferences_.includeComposite});
    // Earlier edits are dropped here, so what takeSyncedCatalog lays over the result is only what
    // was saved after this read began.
    synced().forgetEdits();
    catalog().cancelQuoteStockRefresh();
}

void AppModel::takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items)
{
    // Item edits saved while the sync ran are laid over what it read.
    synced().layEdits(items);
    catalog().cancelDetail();
    catalog().setRefreshing(false);
    // Details belong to the catalog being replaced; left in place, preferredDetail and lineItem
    // could go on using them for items the sync has changed.
    catalog().details().clear();
    catalog().forgetReadRecords();
    // The shared list takes a copy, because the vector itself is moved into the stored snapshot
    // below.
    synced().setItems(std::make_shared<const std::vector<InventoryItem>>(items));
    // One reading of the clock serves both the last sync shown and the stored snapshot, so the two
    // agree.
    const Date syncedAt = clock_.now();
    setLastSync(syncedAt);
    rebuildIndex();
    // setTrimOnQuote compares this number with the one its sheet was opened on, so raising it
    // makes an older sheet close with a toast instead of setting boards from the old catalog.
    setCatalogRevision(catalogRevision_ + 1);
    // The function holds the locals by reference, so it has to run before this method returns.
    synced().snapshot().replace([&](const CatalogStore& store) {
        store.save(CatalogSnapshot{request.organization.id, request.region, std::move(items), syncedAt,
                                   request.includeComposite});
    });
    const std::optional<InventoryItem>& selected = itemDirectory_->selected();
    // The details were cleared above, so the selected item is read again, but only while it is on
    // screen.
    if (selected && panelVisible_ && searchMode_ == SearchMode::items) catalog().refreshDetail(*selected, false);
}

// MARK: the panel and the timer

void AppModel::shown()
{
    // switchMode also comes here with the panel already open, to bring up the new mode's list.
    panelVisible_ = true;
    searchFocus_->renew();
    if (quote_->isPresented()) quote_->shown();
    active().shown();
}

void AppModel::hidden()
{
    panelVisible_ = false;
    catalog().panelClosed();
    for (const auto& [mode, directory] : directories_) directory->hidden();
    catalog().cancelQuoteStockRefresh();
    sales_->refunds().hidden();
    (void)payments_->savePendingSignIn();
}

void AppModel::refreshVisibleItem()
{
    if (panelVisible_) active().refreshVisible();
}

// MARK: sign-out and the connected catalog

namespace {

// An empty entry is a saved quote that could not be read; it still counts and gets a phrase of its
// own. One entry gives "A saved new-customer quote was set aside", two give "Saved new-customer
// quotes were", with their records parted by "; ".
std::string setAsideCheckpointsNote(const std::vector<std::optional<NewCustomerQuoteProgress>>& setAside)
{
    std::vector<std::string> records;
    for (const auto& progress : setAside)
        records.push_back(progress ? progress->recordedRecords()
                                   : "the records of a saved quote that could not be read");
    return std::string(setAside.size() == 1 ? "A saved new-customer quote was" : "Saved new-customer quotes were") +
           " set aside on this computer at sign-out. These records remain in Zoho: " + text::joined(records, "; ") +
           ".";
}

}  // namespace

void AppModel::signOut()
{
    // Asking again while a sign-out runs does nothing.
    if (signingOut_ && !signingOut_->isFinished()) return;
    ModelTask::startIn(signingOut_, [&](std::stop_token stop) { return finishSignOut(stop); });
}

QCoro::Task<> AppModel::finishSignOut(std::stop_token stop)
{
    const auto guard = StaleGuard<AppModel>::whileAlive(this, stop);
    co_await payments_->disconnect();
    // The model may have gone during the wait, so the guard is asked before any member is read. If
    // the session is still connected, nothing is erased.
    if (guard.stale() || payments_->isConnected()) co_return;
    editing_->recordEdit().signedOut();
    // Work in progress ends before the client it may be using is let go.
    resetWork();
    client_.reset();
    zohoSignIn_.reset();
    setConnected(false);
    setDemo(false);
    changePreferences([](Preferences& changed) { changed.organization.reset(); });
    changePreferences([](Preferences& changed) { changed.organizationTargetID.reset(); });
    changePreferences([](Preferences& changed) { changed.replacedOrganization.reset(); });
    setConnectionMessage(std::nullopt);

    // Every deletion runs; the first failure is the one shown.
    std::optional<std::string> firstFailure;
    // Each removal gets its own try block, so if the customer and document stores both fail, the
    // salespeople are still cleared and the message is the customer store's.
    const auto attempt = [&firstFailure](const std::function<void()>& remove) {
        try {
            remove();
        } catch (const std::exception& error) {
            if (!firstFailure) firstFailure = error.what();
        }
    };
    const std::filesystem::path& folder = settings_.storageFolder;
    attempt([this] { synced().snapshot().replace([](const CatalogStore& store) { store.clear(); }); });
    attempt([&folder] { CustomerStore(folder).clear(); });
    attempt([&folder] { DocumentStore(folder).clear(); });
    attempt([&folder] { QuoteReferenceStore(folder).clear(); });
    // A new customer's saved quote that may name Zoho records is set aside, and its records named.
    std::vector<std::optional<NewCustomerQuoteProgress>> setAside;
    // attempt takes functions that return nothing, so the result leaves through the capture; if
    // clearAll throws, the list stays empty.
    attempt([&folder, &setAside, this] { setAside = NewCustomerQuoteStore(folder, clock_).clearAll(); });
    attempt([this] { pendingSalespeople_->clear(); });
    // There is room for one message, and a failed deletion comes before the note on records set
    // aside.
    if (firstFailure) {
        setConnectionMessage(firstFailure);
    } else if (!setAside.empty()) {
        setConnectionMessage(setAsideCheckpointsNote(setAside));
    }
}

void AppModel::returnToConnectedCatalog()
{
    if (!isConnected_) return;
    resetWork();
    // The demo flag has to be off before sync below, which returns at once in demo mode.
    setDemo(false);
    configureModels();
    quote_->shown();
    sync();
    if (panelVisible_) showModeModels();
}

void AppModel::setDefaultBooksLocation(const std::string& id)
{
    if (isDemo_ || !preferences_.organization) return;
    // An empty id clears the default and needs no check; any other must be one of the quote's
    // active locations.
    if (!id.empty()) {
        const auto locations = quote_->activeLocations();
        const bool known = std::any_of(locations.begin(), locations.end(),
                                       [&id](const BooksLocation& location) { return location.id == id; });
        if (!known) return;
    }
    const std::optional<std::string> stored = id.empty() ? std::nullopt : std::optional<std::string>(id);
    const std::string organizationID = preferences_.organization->id;
    changePreferences([&](Preferences& changed) { changed.setDefaultBooksLocationID(stored, organizationID); });
    // The quote takes the new default at its next configuration (configuring it now would reset it).
}

void AppModel::setDefaultBooksTax(const std::string& id)
{
    if (isDemo_) return;
    std::optional<std::string> stored;
    // Three cases: "automatic" stores nothing, an empty id is stored as an empty string, and any
    // other id must be among the quote's taxes. The first two are therefore different settings.
    if (id != "automatic") {
        if (!id.empty()) {
            const auto& taxes = quote_->taxes();
            const bool known =
                std::any_of(taxes.begin(), taxes.end(), [&id](const BooksTax& tax) { return tax.id == id; });
            if (!known) return;
        }
        stored = id;
    }
    const std::string organizationID = preferences_.organizationID();
    changePreferences([&](Preferences& changed) { changed.setDefaultBooksTaxID(stored, organizationID); });
    // The quote takes the new default at its next configuration (configuring it now would reset it).
}

}  // namespace tarnel
