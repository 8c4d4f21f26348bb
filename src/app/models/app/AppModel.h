#pragma once

#include "app/models/Directory.h"
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/app/AppModelSettings.h"
#include "app/models/app/SearchFocus.h"
#include "app/models/app/Toast.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/common/Clock.h"
#include "core/documents/SearchMode.h"
#include "core/storage/Preferences.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class SharedReads;
class DefaultsStore;
class PlanwrightClient;
class ZohoClient;
class SyncedCatalog;
class StoredCatalogRead;
class AppItemSource;
class DocumentMessaging;
class SalesDesk;
class DocumentLookup;
class QuotePictures;
class AppDraftHost;
class ChatGPTPanelCommands;
class PaletteCommands;
class TrimModel;
class LineItemsModel;
class ReplaceLinesModel;
class QuoteComposer;
class QuoteStockModel;
class SelectionActions;
class PanelEditing;
class PendingSalespeople;
struct CatalogSnapshot;
class TourModel;

// The central model every view reads: the panel's mode, query, results and selection, the connection
// and demo state, notices, the toast and the pin, and the models it owns (the session, the quote,
// the directories and each feature's model). It follows the Zoho access the session grants and syncs
// the catalog. Lives on the GUI thread; its coroutines drop answers of an older `generation`.
class AppModel : public QObject, public DirectoryDesk {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model is the shell's; views reach it through App.")
    Q_PROPERTY(QString searchMode READ searchModeText NOTIFY searchModeChanged)
    // The directory of the current mode: its query, sync state and notice; and the items mode's,
    // which the item list and detail read.
    Q_PROPERTY(tarnel::Directory* active READ activeObject NOTIFY searchModeChanged)
    Q_PROPERTY(tarnel::ItemDirectory* items READ itemsObject CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    // The sign-in carries the grant that lets Leadloom trade it for its own.
    Q_PROPERTY(bool hasLeadloomCapture READ hasLeadloomCapture NOTIFY connectionChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY connectionChanged)
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY connectionChanged)
    Q_PROPERTY(QDateTime lastSync READ lastSyncTime NOTIFY catalogChanged)
    Q_PROPERTY(QString shortcutError READ shortcutErrorText NOTIFY messagesChanged)
    Q_PROPERTY(tarnel::Toast* toast MEMBER toast_ CONSTANT)
    Q_PROPERTY(tarnel::SearchFocus* searchFocus MEMBER searchFocus_ CONSTANT)
    Q_PROPERTY(bool panelPinned READ panelPinned WRITE setPanelPinned NOTIFY panelPinnedChanged)
    Q_PROPERTY(bool blocksPanelShortcuts READ blocksPanelShortcuts NOTIFY blocksPanelShortcutsChanged)
    // The owned models the views reach, each in its own file.
    Q_PROPERTY(tarnel::PanelEditing* editing MEMBER editing_ CONSTANT)
    Q_PROPERTY(tarnel::TourModel* tour MEMBER tour_ CONSTANT)
    Q_PROPERTY(tarnel::SelectionActions* selection MEMBER selection_ CONSTANT)
    Q_PROPERTY(tarnel::QuoteComposer* composer MEMBER composer_ CONSTANT)
    Q_PROPERTY(tarnel::QuoteStockModel* quoteLinesStock MEMBER quoteLinesStock_ CONSTANT)
    Q_PROPERTY(tarnel::ReplaceLinesModel* replaceLines MEMBER replaceLines_ CONSTANT)
    Q_PROPERTY(tarnel::TrimModel* trim MEMBER trim_ CONSTANT)
    Q_PROPERTY(tarnel::LineItemsModel* lineItems MEMBER lineItems_ CONSTANT)
    Q_PROPERTY(tarnel::CustomerModel* customers READ customersObject CONSTANT)
    Q_PROPERTY(tarnel::DocumentModel* activeDocument READ activeDocument NOTIFY searchModeChanged)
    Q_PROPERTY(tarnel::DocumentLookup* lookup MEMBER lookup_ CONSTANT)
    Q_PROPERTY(tarnel::QuotePictures* pictures MEMBER pictures_ CONSTANT)
    Q_PROPERTY(tarnel::AppDraftHost* draft READ draftObject CONSTANT)
    Q_PROPERTY(tarnel::ChatGPTControlModel* chatgpt MEMBER chatgpt_ CONSTANT)
    Q_PROPERTY(tarnel::SalesDesk* sales MEMBER sales_ CONSTANT)
    Q_PROPERTY(tarnel::DocumentMessaging* messaging MEMBER messaging_ CONSTANT)
    Q_PROPERTY(tarnel::QuoteHandOffModel* handOffs MEMBER handOffs_ CONSTANT)
    Q_PROPERTY(tarnel::PanelAlert* alert READ alertObject CONSTANT)
    Q_MOC_INCLUDE("app/models/app/PanelEditing.h")
    Q_MOC_INCLUDE("app/models/app/TourModel.h")
    Q_MOC_INCLUDE("app/models/app/SelectionActions.h")
    Q_MOC_INCLUDE("app/models/app/QuoteComposer.h")
    Q_MOC_INCLUDE("app/models/app/QuoteStockModel.h")
    Q_MOC_INCLUDE("app/models/app/ReplaceLinesModel.h")
    Q_MOC_INCLUDE("app/models/app/TrimModel.h")
    Q_MOC_INCLUDE("app/models/app/LineItemsModel.h")
    Q_MOC_INCLUDE("app/models/app/DocumentLookup.h")
    Q_MOC_INCLUDE("app/models/app/QuotePictures.h")
    Q_MOC_INCLUDE("app/models/app/AppDraftHost.h")
    Q_MOC_INCLUDE("app/models/chatgpt/ChatGPTControlModel.h")
    Q_MOC_INCLUDE("app/models/app/SalesDesk.h")
    Q_MOC_INCLUDE("app/models/app/DocumentMessaging.h")
    Q_MOC_INCLUDE("app/models/handoff/QuoteHandOffModel.h")
    Q_MOC_INCLUDE("app/models/app/PanelAlert.h")

public:
    // What the model is built with, and its waits (AppModelSettings.h).
    using Settings = AppModelSettings;
    using Timing = AppModelTiming;
    explicit AppModel(Settings settings, QObject* parent = nullptr);
    ~AppModel() override;

    // Owned models: the session, the quote, the directories and each feature's own model.
    PlanwrightPaymentModel& payments() { return *payments_; }
    QuoteModel& quote() { return *quote_; }
    PanelEditing& editing() const { return *editing_; }
    TourModel& tour() const { return *tour_; }
    SelectionActions& selection() const { return *selection_; }
    QuoteComposer& composer() const { return *composer_; }
    QuoteStockModel& quoteLinesStock() const { return *quoteLinesStock_; }
    ReplaceLinesModel& replaceLines() const { return *replaceLines_; }
    TrimModel& trim() const { return *trim_; }
    LineItemsModel& lineItems() const { return *lineItems_; }
    CustomerModel& customers() { return *customers_; }
    DocumentModel& documents(DocumentKind kind) { return *documents_.at(kind); }
    // The current mode's directory as a document directory; none in the other modes.
    DocumentModel* activeDocument() const { return qobject_cast<DocumentModel*>(&active()); }
    DocumentLookup& lookup() const { return *lookup_; }
    QuotePictures& pictures() const { return *pictures_; }
    AppDraftHost& draft() const { return *draft_; }
    class ChatGPTControlModel& chatgpt() const { return *chatgpt_; }
    ChatGPTPanelCommands& chatgptPanel() const { return *chatgptPanel_; }
    PaletteCommands& palette() const { return *palette_; }
    SalesDesk& sales() const { return *sales_; }
    DocumentMessaging& messaging() const { return *messaging_; }
    class QuoteHandOffModel& handOffs() const { return *handOffs_; }
    // The alert the panel shows in its own theme, over its sheets; made on first use.
    class PanelAlert& alert();

    // Published state.
    SearchMode searchMode() const { return searchMode_; }
    // The directory of each mode, and of the current one.
    Directory& directory(SearchMode mode) const { return *directories_.at(mode); }
    Directory& active() const { return directory(searchMode_); }
    ItemDirectory& itemDirectory() const { return *itemDirectory_; }
    // The live reads and the quote's stock passes over the catalog, under the items directory.
    ItemCatalog& catalog() const { return itemDirectory_->catalog(); }
    const Preferences& preferences() const { return preferences_; }
    void setPreferences(Preferences preferences);
    int itemCount() const { return itemCount_; }
    bool isSyncing() const { return itemDirectory_->isSyncing(); }
    bool isRefreshing() const { return catalog().isRefreshing(); }
    bool isConnected() const { return isConnected_; }
    bool hasLeadloomCapture() const { return payments_->hasLeadloomCapture(); }
    bool isDemo() const { return isDemo_; }
    const std::optional<Date>& lastSync() const { return lastSync_; }
    const std::optional<std::string>& detailError() const { return catalog().detailError(); }
    const std::optional<std::string>& connectionMessage() const { return connectionMessage_; }
    const std::optional<std::string>& shortcutError() const { return shortcutError_; }
    void setShortcutError(std::optional<std::string> error);
    Toast& toast() const { return *toast_; }
    SearchFocus& searchFocus() const { return *searchFocus_; }
    bool panelPinned() const { return panelPinned_; }
    void setPanelPinned(bool pinned);
    int catalogRevision() const { return catalogRevision_; }
    void setCatalogRevision(int revision);
    // Private bookkeeping, readable for the models and views that follow it.
    const std::vector<InventoryItem>& allItems() const;
    const std::shared_ptr<ZohoClient>& client() const { return client_; }
    Generation generation() const { return generation_; }
    // The model's time: the composer judges stock ages by it, as the stock passes do.
    Clock& clock() const { return clock_; }
    // Derived values.
    std::optional<Organization> organization() const;
    bool hasCatalog() const { return !allItems().empty(); }
    bool catalogRead() const { return hasCatalog() || lastSync_.has_value(); }
    bool canSearch() const;
    std::optional<std::string> currency() const;
    std::optional<std::string> defaultBooksLocationID() const;
    std::string defaultBooksTaxID() const;
    std::vector<InventoryItem> listCatalog() const;
    std::optional<SalesRep> salesRep() const;
    StockBasis basis() const { return preferences_.basis; }
    std::optional<LineStock> lineStock(std::optional<std::string_view> itemID, std::string_view sku) const;
    // The toast and the pin.
    void showToast(const std::string& text, ToastKind kind);
    Q_INVOKABLE void togglePanelPin();
    bool shortcutHidesPanel(bool visible, bool focused) const;

    // Zoho access.
    void zohoAccessChanged(std::shared_ptr<PlanwrightClient> client, std::optional<PlanwrightAccount> account);
    Q_INVOKABLE void useDemo();
    void resetWork();
    void selectOrganization(const Organization& organization);
    void rebuildIndex();
    // A large catalog is indexed on the thread pool, its items listed once the index serves; a small
    // one at once, which this answers.
    bool indexCatalog();
    // Finishes once the synced catalog's items are indexed and listed; at once when they are.
    QFuture<void> catalogIndexed() const;
    // Finishes once older versions' keyring items have been tidied away at start.
    QFuture<void> keyringTidied() const;
    static Organization planwrightOrganization(const std::string& id, const std::optional<std::string>& name,
                                               const std::optional<Organization>& saved);

    // Search, selection and navigation.
    void openItem(const InventoryItem& item);
    // The item behind a quote line, as its stock finds it.
    std::optional<InventoryItem> lineItem(const QuoteDraftLine& line) const;
    // The item read live when such a read is held, else the synced catalog's; the SKU is a fallback.
    std::optional<InventoryItem> lineItem(const std::string& id, std::string_view sku) const;
    void switchMode(SearchMode mode);
    void openInZoho(const InventoryItem& item);
    // Opens a page the user asked for in the browser; `notOpened` is called when no browser
    // opened it, at once or once the opener says so.
    void openPage(const std::string& address, const std::function<void()>& notOpened);
    void search(const std::string& text, SearchMode mode);
    bool cyclesSearchFilter(bool secondary) const;
    Q_INVOKABLE bool cycleSearchFilter(bool secondary, int delta);
    bool blocksPanelShortcuts() const;
    Q_INVOKABLE void selectResult(int row);
    Q_INVOKABLE void openSelectedInZoho();
    Q_INVOKABLE void switchModeNamed(const QString& mode);

    // The quote's copy and the quote lines' stock (QuoteComposer.cpp, QuoteStockModel.cpp).
    void copyQuoteDraft();
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const;
    // The Items mode with the quote composer shown.
    void showQuoteComposer();
    // DirectoryDesk: the directories' actions, edits to the editors and Books quotes to the composer.
    void useCustomer(const Customer& customer) override;
    void editCustomer(const Customer& customer) override;
    void editRecord(const DocumentRecord& record) override;
    void loadIntoQuote(const DocumentRecord& record) override;

    // Catalog sync, panel and timer; sign-out, the connected catalog and the quote defaults.
    Q_INVOKABLE void sync();
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    void refreshVisibleItem();
    // Signs out once the session's stored sign-in is deleted; the sign-out under way, for a caller
    // that waits for its end.
    Q_INVOKABLE void signOut();
    const std::optional<ModelTask>& signingOut() const { return signingOut_; }
    Q_INVOKABLE void returnToConnectedCatalog();
    void setDefaultBooksLocation(const std::string& id);
    void setDefaultBooksTax(const std::string& id);

Q_SIGNALS:
    void searchModeChanged();
    void queryChanged();
    void resultsChanged();
    void selectionChanged();
    void catalogChanged();
    void syncingChanged();
    void refreshingChanged();
    void connectionChanged();
    void messagesChanged();
    void panelPinnedChanged();
    void catalogRevisionChanged();
    void preferencesChanged();
    void blocksPanelShortcutsChanged();

private:
    // The owned models that reach into this model's private state.
    friend class PanelEditing;
    friend class TourModel;
    friend class QuoteComposer;
    friend class ReplaceLinesModel;
    friend class TrimModel;
    friend class DocumentLookup;
    friend class AppItemSource;
    friend class QuotePictures;
    friend class AppDraftHost;
    friend class PaletteCommands;

    void start();
    // The sign-in restored at start reaches the Zoho client, or its absence is said.
    void useRestoredSignIn();
    void wire();
    void makeDirectories();
    // Setters of the published fields: each notifies only on a change.
    void setConnected(bool connected);
    void setDemo(bool demo);
    void setLastSync(std::optional<Date> date);
    void setConnectionMessage(std::optional<std::string> message);
    void setItemCount(int count);
    void noteShortcutBlocking();
    // Changes the preferences by one full assignment.
    void changePreferences(const std::function<void(Preferences&)>& change);
    // Zoho access, search and sync.
    void attachClient(bool loadSaved);
    QCoro::Task<> readSnapshot(std::string organizationID, ZohoRegion region, std::stop_token stop);
    QCoro::Task<> finishSignOut(std::stop_token stop);
    void useSnapshot(CatalogSnapshot& snapshot);
    // The models configured for the client the catalog belongs to.
    void attached();
    void configureModels();
    // What the owned models are configured with now.
    ModelContext modelContext() const;
    void showModeModels();
    InventoryItem preferredDetail(const InventoryItem& item) const;
    const InventoryItem* catalogItem(const std::string& id) const;
    void takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items);
    // The synced catalog under the items directory, and its new index put to use.
    SyncedCatalog& synced() const;
    void useIndex();
    // Published-property text and objects for the views.
    QString searchModeText() const;
    QDateTime lastSyncTime() const;
    QString shortcutErrorText() const;
    Directory* activeObject() const { return &active(); }
    ItemDirectory* itemsObject() const { return itemDirectory_.get(); }
    CustomerModel* customersObject() const { return customers_.get(); }
    AppDraftHost* draftObject() const { return draft_.get(); }
    PanelAlert* alertObject() { return &alert(); }

    Settings settings_;
    Clock& clock_;
    DefaultsStore& defaults_;
    // What the owned models read of this model's state.
    std::unique_ptr<SharedReads> shared_;

    std::unique_ptr<QuoteModel> quote_;
    std::unique_ptr<PlanwrightPaymentModel> payments_;
    // Every owned model, each registered once, in the order they are configured, reset and shown demo data.
    std::vector<DomainModel*> models_;
    // The pending salesperson changes that the record editor takes.
    std::shared_ptr<PendingSalespeople> pendingSalespeople_;

    SearchMode searchMode_ = SearchMode::items;
    Preferences preferences_;
    bool preferencesUnsaved_ = false;  // the last save failed and was told
    int itemCount_ = 0;
    bool isConnected_ = false;
    bool isDemo_ = false;
    std::optional<Date> lastSync_;
    std::optional<std::string> connectionMessage_;
    std::optional<std::string> shortcutError_;
    bool panelPinned_ = false;
    bool blocksShortcutsNoted_ = false;
    int catalogRevision_ = 0;

    std::shared_ptr<ZohoClient> client_;
    std::shared_ptr<PlanwrightClient> zohoSignIn_;
    Generation generation_ = Generation::fresh();
    // The stored catalog's read on the thread pool, up to its index serving.
    std::optional<ModelTask> snapshotRead_;
    // Its read and index, begun at start from the defaults' organization while the keyring answers.
    std::unique_ptr<StoredCatalogRead> storedCatalog_;
    // Older versions' keyring items tidied away on the thread pool at start; nobody waits for it.
    std::optional<ModelTask> tidying_;
    std::optional<ModelTask> signingOut_;
    bool panelVisible_ = false;

    // The owned QObject models (children of this model) and the directories, in the order they go.
    PanelEditing* editing_ = nullptr;
    TourModel* tour_ = nullptr;
    QuoteComposer* composer_ = nullptr;
    QuoteStockModel* quoteLinesStock_ = nullptr;
    SelectionActions* selection_ = nullptr;
    ReplaceLinesModel* replaceLines_ = nullptr;
    TrimModel* trim_ = nullptr;
    LineItemsModel* lineItems_ = nullptr;
    std::unique_ptr<CustomerModel> customers_;
    std::map<DocumentKind, std::unique_ptr<DocumentModel>> documents_;
    DocumentLookup* lookup_ = nullptr;
    std::unique_ptr<ItemDirectory> itemDirectory_;
    // One directory per search mode: each is registered once, here.
    std::map<SearchMode, Directory*> directories_;
    // What the items directory and its live reads reach of this model.
    std::unique_ptr<AppItemSource> itemSource_;
    QuotePictures* pictures_ = nullptr;
    std::unique_ptr<AppDraftHost> draft_;
    ChatGPTControlModel* chatgpt_ = nullptr;
    std::unique_ptr<ChatGPTPanelCommands> chatgptPanel_;
    std::unique_ptr<PaletteCommands> palette_;
    SalesDesk* sales_ = nullptr;
    DocumentMessaging* messaging_ = nullptr;
    QuoteHandOffModel* handOffs_ = nullptr;
    PanelAlert* alert_ = nullptr;
    Toast* toast_ = nullptr;
    SearchFocus* searchFocus_ = nullptr;
};

}  // namespace tarnel
