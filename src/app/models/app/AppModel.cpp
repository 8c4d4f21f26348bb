/*
 * Builds the application model and the models it owns, connects them, and picks the first source
 * of data: demo data, or the Zoho client of the restored sign-in. The constructor's order matters,
 * because later models take references to earlier ones and start() runs only once all are made and
 * wired. Afterwards the state lives in fields whose setters store the value first and then signal,
 * so a slot reads the new value. The derived values are worked out from those fields at each call,
 * with the demo flag overriding the saved organization.
 */
#include "app/models/app/AppModel.h"
#include "app/models/Blocking.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/DocumentLookup.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/AppItemSource.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/TrimModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/app/AppSharedReads.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/app/StoredCatalogRead.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/TourModel.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/PaletteCommands.h"
#include "app/models/app/QuotePictures.h"

#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/cashreports/CashReportModel.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/RefundService.h"
#include "app/models/session/SellersAccess.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/items/SyncedCatalog.h"

#include "app/models/session/CustomerEditService.h"
#include "app/models/session/CashReportService.h"
#include "app/models/session/CheckoutService.h"
#include "app/models/session/SalesOrderService.h"
#include "app/models/session/SquareSalesService.h"
#include "app/models/session/PickupService.h"
#include "app/models/session/QuotePackageService.h"
#include "app/models/session/QuoteServerService.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/platform/QtText.h"
#include "core/catalog/CatalogAssemblyFilter.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/common/Format.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/KeychainStore.h"
#include "core/storage/LegacyCredentials.h"
#include "core/storage/PendingSalespeople.h"
#include "core/zoho/ZohoClient.h"

#include <QVariantList>

#include <chrono>

namespace tarnel {

namespace {

// An absent text becomes a null QString, so a view reads it as empty and needs no case of its own.
QString optionalText(const std::optional<std::string>& text)
{
    return text ? QString::fromStdString(*text) : QString();
}

}  // namespace

// The parameter is moved into settings_ first, so everything after it reads settings_ and not the
// emptied parameter. clock_ and defaults_ are references, either to what the settings supply or to
// the shared system ones.
AppModel::AppModel(Settings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      clock_(settings_.clock ? *settings_.clock : Clock::system()),
      defaults_(settings_.defaults ? *settings_.defaults : DefaultsStore::standard()),
      shared_(std::make_unique<AppSharedReads>(*this)),
      storedCatalog_(std::make_unique<StoredCatalogRead>(settings_.storageFolder))
{
    // Both fallbacks are filled in before anything else is built, because the quote's storage and
    // SelectionActions below take their own copies; a later change to settings_ would not reach
    // those.
    if (!settings_.openURL)
        settings_.openURL = [](const std::string& address, std::function<void()> notOpened) {
            return DesktopUrlOpener().open(address, std::move(notOpened));
        };
    if (!settings_.copyText) settings_.copyText = &PlanwrightPaymentModel::copyToClipboard;
    // The setting is in seconds: 2 becomes 2000 ms, and the cast drops any part of a millisecond.
    toast_ = new Toast(std::chrono::milliseconds(static_cast<int>(settings_.timing.toast * 1000)), this);
    searchFocus_ = new SearchFocus(this);
    // The source has to exist before the directory that refers to it, and the directory before the
    // next lines, since catalog() goes through itemDirectory_.
    itemSource_ = std::make_unique<AppItemSource>(*this);
    itemDirectory_ = std::make_unique<ItemDirectory>(*itemSource_, *itemSource_, clock_, settings_.timing,
                                                     settings_.storageFolder);
    quoteLinesStock_ = new QuoteStockModel(*this, catalog());
    // The new index is put to use before the revision goes up, so whoever follows the revision
    // finds the new items. setCatalogRevision also calls replaceLines_, which is made further
    // down, so this handler must not run before then.
    connect(&synced(), &SyncedCatalog::indexed, this, [this] {
        useIndex();
        setCatalogRevision(catalogRevision_ + 1);
    });
    // Step 1: the owned models; building the session restores the stored sign-in.
    QuoteModel::Storage quoteStorage = QuoteModel::Storage::in(settings_.storageFolder);
    // This form passes an empty callback, so a page that does not open is not reported to the
    // quote; openPage below is the form that reports it.
    quoteStorage.openURL = [open = settings_.openURL](const std::string& address) { open(address, {}); };
    // The opener can fail in two ways: it answers false at once, and the callback is called here,
    // or it answers true and calls it later. The callback is passed on without a move because it
    // may still be needed here, and an empty one is skipped.
    quoteStorage.openPage = [open = settings_.openURL](const std::string& address, std::function<void()> notOpened) {
        if (!open(address, notOpened) && notOpened) notOpened();
    };
    // The store of the quotes' sellers comes first: the session asks it before a link is made, and
    // it reads the session's links once both are made. The sales desk owns it.
    auto sellers = std::make_unique<QuoteSellers>(settings_.storageFolder);
    // The session gets the store by reference while this constructor still holds it. Moving the
    // unique_ptr into the sales desk later changes the owner and not the address, so the reference
    // stays valid.
    payments_ = std::make_unique<PlanwrightPaymentModel>(settings_.session, *sellers);
    sellers->follow(sellersSession(*payments_));
    // The quote reaches the Planwright's shipping and price-list endpoints only through the session.
    quote_ = std::make_unique<QuoteModel>(std::move(quoteStorage), quoteServerService(*payments_), clock_);
    customers_ = std::make_unique<CustomerModel>(settings_.storageFolder, clock_, settings_.timing.detailPause);
    pendingSalespeople_ =
        std::make_shared<PendingSalespeople>(settings_.storageFolder / std::string(PendingSalespeople::fileName));
    // The editors read and save through the session; demo customers and records stay here.
    editing_ = new PanelEditing(*this);
    draft_ = std::make_unique<AppDraftHost>(*this, clock_);
    // The describe session and the editors stop before the models whose records they use are reset.
    models_ = {&draft_->session()};
    // Position in models_ is the order of configuring and resetting, so a model added here must go
    // in after the ones that have to stop before it.
    for (DomainModel* editor : editing_->models()) models_.push_back(editor);
    models_.insert(models_.end(), {quote_.get(), payments_.get(), customers_.get()});
    makeDirectories();
    selection_ = new SelectionActions(*this, settings_.copyText);
    composer_ = new QuoteComposer(*this);
    tour_ = new TourModel(*this);
    replaceLines_ = new ReplaceLinesModel(*this);
    trim_ = new TrimModel(*this);
    lineItems_ = new LineItemsModel(*this);
    messaging_ = new DocumentMessaging(*this, *shared_, settings_.storageFolder);
    models_.push_back(&messaging_->messages());
    lookup_ = new DocumentLookup(*this);
    pictures_ = new QuotePictures(*this);
    handOffs_ = new QuoteHandOffModel(clock_, this);
    chatgpt_ = new ChatGPTControlModel(this, this);
    chatgptPanel_ = std::make_unique<ChatGPTPanelCommands>(*this);
    palette_ = std::make_unique<PaletteCommands>(*this);
    // The local pointer is empty after this move, so anything that needs the sellers' store has to
    // be built above this line.
    sales_ = new SalesDesk(*this, std::move(sellers), settings_.storageFolder);
    models_.insert(models_.end(), {&pictures_->model(), handOffs_, chatgpt_});
    for (DomainModel* model : sales_->models()) models_.push_back(model);
    // Step 2: the first values; the preferences' change handler does not run for them.
    preferences_ = Preferences::load(defaults_);
    // Step 3: the sub-models' slots.
    wire();
    // Comes last because it may load demo data or take a finished sign-in at once, and both use
    // the models and connections made above.
    start();
}

AppModel::~AppModel()
{
    // ChatGPT may still ask about the panel while the models below go.
    chatgptPanel_->close();
    // Done while the quote and the session still exist, as the members are destroyed only after
    // this body ends.
    catalog().cancelDetail();
    // Nothing the models say while they go reaches this model.
    for (QObject* model : {static_cast<QObject*>(payments_.get()), static_cast<QObject*>(quote_.get())})
        disconnect(model, nullptr, this, nullptr);
    // The loop above cuts only connections whose receiver or context is this model. The catalog
    // and the composer are receivers of their own, so their links to the quote are cut separately.
    disconnect(quote_.get(), nullptr, &catalog(), nullptr);
    disconnect(quote_.get(), nullptr, composer_, nullptr);
    // The models that read this model's state go before it.
    delete editing_;
    // These are children of this model, and QObject would delete them only after the unique_ptr
    // members they read are gone. Deleting a child here also takes it off the parent's list, so it
    // is not deleted twice.
    delete pictures_;
    delete messaging_;
}

// Runs once, from the constructor, when every model named here exists. The connections are not
// unique ones, so a second call would make each slot run twice per signal.
void AppModel::wire()
{
    connect(quote_.get(), &QuoteModel::status, this, &AppModel::showToast);
    // The quotes model that reveals the created quote comes with the documents.
    connect(quote_.get(), &QuoteModel::openCreated, this, [this] { quote_->hide(); });
    connect(payments_.get(), &PlanwrightPaymentModel::status, this, &AppModel::showToast);
    connect(handOffs_, &QuoteHandOffModel::reviewStarted, this, &AppModel::showQuoteComposer);
    connect(quote_.get(), &QuoteModel::quoteChanged, &catalog(), &ItemCatalog::quoteLinesChanged);
    connect(tour_, &TourModel::tourStepChanged, this, &AppModel::noteShortcutBlocking);
    connect(replaceLines_, &ReplaceLinesModel::replaceChanged, this, &AppModel::noteShortcutBlocking);
    connect(trim_, &TrimModel::trimSheetChanged, this, &AppModel::noteShortcutBlocking);
    editing_->wire();
}

// The composer's copy of the quote and the quote lines' stock.
void AppModel::copyQuoteDraft() { composer_->copyQuoteDraft(); }

std::vector<QuoteLineStock> AppModel::quoteStocks(const std::vector<QuoteDraftLine>& lines) const
{
    return quoteLinesStock_->quoteStocks(lines);
}

// Preview is tested before the test copy, so its message wins when both are set. Both return
// early: such a run neither tidies the keyring nor follows the session's Zoho access from here.
// The message is set after useDemo, so it stands whatever that call leaves behind.
void AppModel::start()
{
    // Settings that could not be read start from the defaults: said once, over whatever the panel shows.
    if (const auto damaged = defaults_.takeDamageNotice())
        alert().show(QStringLiteral("Settings couldn't be read"), QString::fromStdString(*damaged));
    if (settings_.session.preview) {
        useDemo();
        setConnectionMessage(std::string(Settings::previewMessage));
        return;
    }
    if (settings_.testCopy) {
        useDemo();
        setConnectionMessage(std::string(Settings::testCopyMessage));
        return;
    }
    // A keyring may take seconds to answer, or never: nothing waits for this.
    tidying_ = ModelTask::start([keychain = settings_.keychain, defaults = &defaults_](std::stop_token) {
        // The work gets copies of the keychain setting and a pointer to the defaults, not this
        // model, which belongs to the GUI thread. The store behind that pointer has to outlive the
        // task.
        return onThreadPool([keychain, defaults] {
            if (keychain) {
                LegacyAssistantKey::remove(*keychain);
                LegacyZohoConnection::remove(*keychain, *defaults);
            } else {
                LegacyAssistantKey::remove();
                KeychainStore::removeLegacyZohoConnection();
            }
        });
    });
    // Connected before the stored sign-in is looked at, so a change of access that follows is not
    // missed.
    connect(payments_.get(), &PlanwrightPaymentModel::zohoAccessChanged, this, &AppModel::zohoAccessChanged);
    // The sign-in's read resumes here only once the windows are made, which takes longer than the
    // keyring's answer: the catalog the sign-in will most likely ask for is read meanwhile.
    if (payments_->isReadingStoredSignIn() && preferences_.organization &&
        settings_.snapshotRead == Settings::SnapshotRead::onThreadPool)
        storedCatalog_->readAhead(preferences_.organization->id, preferences_.region);
    // Exactly one path runs useRestoredSignIn. While the read is under way, its signal does so,
    // once only; if the read has already ended, the signal may have gone out before anyone
    // listened, so the call is made directly.
    if (payments_->isReadingStoredSignIn())
        connect(payments_.get(), &PlanwrightPaymentModel::restored, this, &AppModel::useRestoredSignIn,
                Qt::SingleShotConnection);
    else
        useRestoredSignIn();
}

// There are three outcomes: a Zoho client is handed on, a sign-in without one sets a message, and
// no sign-in leaves the message as it was. The read ahead is dropped last because
// zohoAccessChanged is what may ask for it.
void AppModel::useRestoredSignIn()
{
    if (auto client = payments_->zohoClient()) {
        zohoAccessChanged(std::move(client), std::nullopt);
    } else if (payments_->isConnected()) {
        setConnectionMessage(std::string(PlanwrightError::noZoho));
    }
    // A read ahead that the sign-in did not ask for is never shown.
    storedCatalog_->drop();
}

// MARK: published fields

void AppModel::setPreferences(Preferences preferences)
{
    // Equal preferences stop here, with no save and no signal.
    if (preferences == preferences_) return;
    // Both comparisons must come before the move below, which overwrites the old values and
    // empties the parameter.
    const bool filtersChanged = preferences.catalogAssembly != preferences_.catalogAssembly ||
                                preferences.catalogCategory != preferences_.catalogCategory;
    // Whether the panel can search and in which currency follow the chosen organization too.
    const bool organizationChanged = preferences.organization != preferences_.organization;
    preferences_ = std::move(preferences);
    // The change holds for this run either way; a failed save is told once, until one succeeds.
    const std::optional<std::string> unsaved = preferences_.trySave(defaults_);
    // With saves that fail, fail, succeed and fail, the toast shows for the first and the fourth.
    if (unsaved && !preferencesUnsaved_) showToast(*unsaved, ToastKind::failure);
    preferencesUnsaved_ = unsaved.has_value();
    Q_EMIT preferencesChanged();
    if (organizationChanged) Q_EMIT connectionChanged();
    // Runs after the assignment, so the results are filtered by the new choice.
    if (filtersChanged) itemDirectory_->updateResults();
}

// The change works on a copy, so altering three fields still gives one save and one
// preferencesChanged, and altering none gives neither. The function must not be empty, as calling
// an empty std::function throws.
void AppModel::changePreferences(const std::function<void(Preferences&)>& change)
{
    Preferences changed = preferences_;
    change(changed);
    setPreferences(std::move(changed));
}

void AppModel::setConnected(bool connected)
{
    if (connected == isConnected_) return;
    isConnected_ = connected;
    Q_EMIT connectionChanged();
}

// Shares connectionChanged with setConnected, because canSearch depends on both flags; changing
// both in a row signals twice.
void AppModel::setDemo(bool demo)
{
    if (demo == isDemo_) return;
    isDemo_ = demo;
    Q_EMIT connectionChanged();
}

// The date also counts in catalogRead(): once it is set, an empty catalog counts as read.
void AppModel::setLastSync(std::optional<Date> date)
{
    if (date == lastSync_) return;
    lastSync_ = date;
    Q_EMIT catalogChanged();
}

void AppModel::setConnectionMessage(std::optional<std::string> message)
{
    if (message == connectionMessage_) return;
    connectionMessage_ = std::move(message);
    Q_EMIT messagesChanged();
}

void AppModel::setShortcutError(std::optional<std::string> error)
{
    if (error == shortcutError_) return;
    shortcutError_ = std::move(error);
    Q_EMIT messagesChanged();
}

void AppModel::setItemCount(int count)
{
    if (count == itemCount_) return;
    itemCount_ = count;
    Q_EMIT catalogChanged();
}

// This is also the property's write accessor, so the equality check keeps a view that writes back
// the value it read from raising another signal.
void AppModel::setPanelPinned(bool pinned)
{
    if (pinned == panelPinned_) return;
    panelPinned_ = pinned;
    Q_EMIT panelPinnedChanged();
}

// Unlike the other setters this has no equality check: even the same number signals and tells the
// replacement model that the catalog moved.
void AppModel::setCatalogRevision(int revision)
{
    catalogRevision_ = revision;
    Q_EMIT catalogRevisionChanged();
    replaceLines_->replaceCatalogMoved();
}

// MARK: derived values

std::optional<Organization> AppModel::organization() const
{
    // The saved organization is left untouched, so it answers again once the demo flag is cleared.
    if (isDemo_) return Organization{"demo", "Brimmoral \u00B7 Demo", "USD", 2};
    return preferences_.organization;
}

// A connection without a chosen organization cannot search, nor can a saved organization without a
// connection; demo needs neither.
bool AppModel::canSearch() const { return isDemo_ || (isConnected_ && organization().has_value()); }

std::optional<std::string> AppModel::currency() const
{
    const auto chosen = organization();
    if (!chosen) return std::nullopt;
    return chosen->currencyCode;
}

// Reads the saved organization directly and not through organization(), so the demo organization
// plays no part here.
std::optional<std::string> AppModel::defaultBooksLocationID() const
{
    if (!preferences_.organization) return std::nullopt;
    return preferences_.defaultBooksLocationID(preferences_.organization->id);
}

// Falls back to the word "automatic" when no tax is stored, so callers get a string in either
// case.
std::string AppModel::defaultBooksTaxID() const
{
    return preferences_.defaultBooksTaxID(preferences_.organizationID()).value_or("automatic");
}

// Keeps the catalog's order and length, and swaps in the live detail where one is held. With items
// A, B and C and a detail for B, the result is A, B's detail, C; a detail whose id is not in the
// catalog is not added. Every item is copied, so the cost grows with the catalog.
std::vector<InventoryItem> AppModel::listCatalog() const
{
    std::vector<InventoryItem> list;
    list.reserve(allItems().size());
    for (const InventoryItem& item : allItems()) {
        const auto detail = catalog().details().find(item.id);
        list.push_back(detail == catalog().details().end() ? item : detail->second);
    }
    return list;
}

std::optional<SalesRep> AppModel::salesRep() const
{
    if (isDemo_) return std::nullopt;
    return payments_->salesRep();
}

// The basis and the live details are passed at each call, so a changed preference counts at the
// next call without a new index.
std::optional<LineStock> AppModel::lineStock(std::optional<std::string_view> itemID, std::string_view sku) const
{
    return synced().lines().stock(itemID, sku, catalog().details(), preferences_.basis);
}

// MARK: toast and pin

void AppModel::showToast(const std::string& text, ToastKind kind)
{
    toast_->show(text, kind);
}

void AppModel::togglePanelPin()
{
    // Flipped first, because the message below is chosen by the new state.
    setPanelPinned(!panelPinned_);
    showToast(panelPinned_ ? "Pinned: the panel stays up when you click away"
                           : "Unpinned: the panel hides when you click away",
              ToastKind::confirmation);
}

// Tells whether the shortcut should hide the panel. A visible panel without focus gives true when
// pinned and false when not; a hidden panel gives false whatever the other two say.
bool AppModel::shortcutHidesPanel(bool visible, bool focused) const
{
    if (!visible) return false;
    return focused || panelPinned_;
}

// MARK: texts for the views

QString AppModel::searchModeText() const { return qtText(rawValue(searchMode_)); }

// Without a sync the result is an invalid QDateTime. Otherwise the seconds are turned into whole
// milliseconds, so 1.5 becomes 1500, and marked as UTC.
QDateTime AppModel::lastSyncTime() const
{
    if (!lastSync_) return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(lastSync_->unixSeconds() * 1000), Qt::UTC);
}

QString AppModel::shortcutErrorText() const { return optionalText(shortcutError_); }

// The alert is a child of this model, so Qt deletes it. Once made it is not replaced, which fits
// its property being declared CONSTANT.
PanelAlert& AppModel::alert()
{
    if (!alert_) alert_ = new PanelAlert(this);
    return *alert_;
}

// The mode is changed before the quote is shown, and only when another mode is current, so a call
// from the Items mode does not switch again.
void AppModel::showQuoteComposer()
{
    if (searchMode_ != SearchMode::items) switchMode(SearchMode::items);
    quote_->show();
}

}  // namespace tarnel

#include "moc_AppModel.cpp"
