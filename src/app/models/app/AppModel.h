#pragma once

#include "app/models/Directory.h"
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/app/AppModelSettings.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/common/Clock.h"
#include "core/documents/SearchMode.h"
#include "core/history/SalesHistoryEntry.h"
#include "core/palette/PaletteContext.h"
#include "core/quotestock/QuoteLineStockStatus.h"
#include "core/quotestock/QuoteStockHeader.h"
#include "core/storage/Preferences.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace tarnel {

class SharedReads;
class DefaultsStore;
class PlanwrightClient;
class ZohoClient;
class SyncedCatalog;
class AppItemSource;
class DocumentMessaging;
class SalesDesk;
class DocumentLookup;
class PhotoLibrary;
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
class TourModel;

// The central model every view reads: the search mode, query, results and selection of the
// panel, the connection and demo state, notices and the toast, the pin, and the models it owns
// (the Planwright session, the quote). It follows the Zoho access the session grants, answers item
// searches and syncs the catalog; the live reads over it are the items directory's `ItemCatalog`.
// Lives on the GUI thread; asynchronous work runs as coroutines that drop answers of an older
// `generation` (renewed by every reset of work).
class AppModel : public QObject, public DirectoryDesk {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model is the shell's; views reach it through App.")
    Q_PROPERTY(QString searchMode READ searchModeText NOTIFY searchModeChanged)
    // The directory of the current mode: its query, sync state and notice.
    Q_PROPERTY(tarnel::Directory* active READ activeObject NOTIFY searchModeChanged)
    Q_PROPERTY(QString query READ queryText WRITE setQueryText NOTIFY queryChanged)
    Q_PROPERTY(QString selectedID READ selectedIDText NOTIFY selectionChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY catalogChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY syncingChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    // The sign-in carries the grant that lets Leadloom trade it for its own.
    Q_PROPERTY(bool hasLeadloomCapture READ hasLeadloomCapture NOTIFY connectionChanged)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY connectionChanged)
    // The editor sheets and the edit actions that open them (PanelEditing.cpp).
    Q_PROPERTY(tarnel::PanelEditing* editing MEMBER editing_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/PanelEditing.h")
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY connectionChanged)
    Q_PROPERTY(QString currency READ currencyText NOTIFY connectionChanged)
    Q_PROPERTY(QDateTime lastSync READ lastSyncTime NOTIFY catalogChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY messagesChanged)
    Q_PROPERTY(QString detailError READ detailErrorText NOTIFY messagesChanged)
    Q_PROPERTY(QString connectionMessage READ connectionMessageText NOTIFY messagesChanged)
    Q_PROPERTY(QString shortcutError READ shortcutErrorText NOTIFY messagesChanged)
    Q_PROPERTY(QString toast READ toastText NOTIFY toastChanged)
    Q_PROPERTY(QString focusRequest READ focusRequestText NOTIFY focusRequestChanged)
    Q_PROPERTY(bool panelPinned READ panelPinned WRITE setPanelPinned NOTIFY panelPinnedChanged)
    // The first-run tour (TourModel.cpp).
    Q_PROPERTY(tarnel::TourModel* tour MEMBER tour_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/TourModel.h")
    Q_PROPERTY(int catalogRevision READ catalogRevision NOTIFY catalogRevisionChanged)
    Q_PROPERTY(QString catalogAssembly READ catalogAssemblyText NOTIFY preferencesChanged)
    Q_PROPERTY(QString catalogCategory READ catalogCategoryText NOTIFY preferencesChanged)
    Q_PROPERTY(bool blocksPanelShortcuts READ blocksPanelShortcuts NOTIFY blocksPanelShortcutsChanged)

public:
    static constexpr const char* previewMessage =
        "PR preview uses demo data. Install the production app to connect to Zoho.";
    static constexpr const char* testCopyMessage = "This test copy uses demo data.";

    // What the model is built with, and its waits (AppModelSettings.h).
    using Settings = AppModelSettings;
    using Timing = AppModelTiming;

    explicit AppModel(Settings settings, QObject* parent = nullptr);
    ~AppModel() override;

    // Owned models.
    PlanwrightPaymentModel& payments() { return *payments_; }
    QuoteModel& quote() { return *quote_; }
    PanelEditing& editing() const { return *editing_; }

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
    const std::optional<std::string>& toast() const { return toast_; }
    QUuid focusRequest() const { return focusRequest_; }
    bool panelPinned() const { return panelPinned_; }
    void setPanelPinned(bool pinned);
    TourModel& tour() const { return *tour_; }
    int catalogRevision() const { return catalogRevision_; }
    void setCatalogRevision(int revision);
    bool panelVisible() const { return panelVisible_; }
    bool searchFieldFocused() const { return searchFieldFocused_; }
    Q_INVOKABLE void setSearchFieldFocused(bool focused) { searchFieldFocused_ = focused; }

    // Private bookkeeping, readable for the models and views that follow it.
    const std::vector<InventoryItem>& allItems() const;
    const std::shared_ptr<ZohoClient>& client() const { return client_; }
    const std::shared_ptr<PlanwrightClient>& zohoSignIn() const { return zohoSignIn_; }
    Generation generation() const { return generation_; }
    // The model's time: the composer judges stock ages by it, as the stock passes do.
    Clock& clock() const { return clock_; }

    // Derived values.
    std::optional<Organization> organization() const;
    std::optional<Organization> activeOrganization() const { return organization(); }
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
    // The demo organization of demo mode.
    static Organization demoOrganization();

    // The toast and the pin.
    void showToast(const std::string& text);
    Q_INVOKABLE void togglePanelPin();
    bool shortcutHidesPanel(bool visible, bool focused) const;

    // Zoho access.
    void zohoAccessChanged(std::shared_ptr<PlanwrightClient> client, std::optional<PlanwrightAccount> account);
    Q_INVOKABLE void useDemo();
    void resetWork();
    void selectOrganization(const Organization& organization);
    void rebuildIndex();
    static Organization planwrightOrganization(const std::string& id, const std::optional<std::string>& name,
                                               const std::optional<Organization>& saved);

    // Search, selection and navigation.
    void openItem(const InventoryItem& item);
    std::optional<InventoryItem> lineItem(const QuoteDraftLine& line) const;
    void switchMode(SearchMode mode);
    void openInZoho(const InventoryItem& item);
    void search(const std::string& text, SearchMode mode);
    bool cyclesSearchFilter(bool secondary) const;
    Q_INVOKABLE bool cycleSearchFilter(bool secondary, int delta);
    bool blocksPanelShortcuts() const;
    Q_INVOKABLE void selectResult(int row);
    Q_INVOKABLE void openResult(int row);
    Q_INVOKABLE void openSelectedInZoho();
    Q_INVOKABLE void switchModeNamed(const QString& mode);

    // The selection's stock and the panel's actions on it (SelectionActions.cpp).
    Q_PROPERTY(tarnel::SelectionActions* selection MEMBER selection_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/SelectionActions.h")
    SelectionActions& selection() const { return *selection_; }

    // The quote composer from the panel (QuoteComposer.cpp); the describe session's host calls reach it.
    Q_PROPERTY(tarnel::QuoteComposer* composer MEMBER composer_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/QuoteComposer.h")
    QuoteComposer& composer() const { return *composer_; }
    void copyQuoteDraft();
    void openQuoteInPlanwright();
    void createOrOpenQuoteDraft();

    // Catalog sync, panel and timer.
    Q_INVOKABLE void sync();
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    void refreshVisibleItem();

    // The quote lines' stock (QuoteStockModel.cpp), which the describe session's host reads too.
    Q_PROPERTY(tarnel::QuoteStockModel* quoteLinesStock MEMBER quoteLinesStock_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/QuoteStockModel.h")
    QuoteStockModel& quoteLinesStock() const { return *quoteLinesStock_; }
    QuoteLineStock quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const;

    // Sign-out, the connected catalog and the quote defaults.
    Q_INVOKABLE void signOut();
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
    void toastChanged();
    void focusRequestChanged();
    void panelPinnedChanged();
    void catalogRevisionChanged();
    void preferencesChanged();

private:
    // Start-up.
    void start();
    void wire();

    // Setters of the published fields: each notifies only on a change.
    void setConnected(bool connected);
    void setDemo(bool demo);
    void setLastSync(std::optional<Date> date);
    void setConnectionMessage(std::optional<std::string> message);
    void setItemCount(int count);
    void renewFocusRequest();
    // Changes the preferences by one full assignment.
    void changePreferences(const std::function<void(Preferences&)>& change);

    // Zoho access.
    void attachClient(bool loadSaved);
    void configureModels();
    // What the owned models are configured with now.
    ModelContext modelContext() const;
    void showModeModels();

    // Search.
    InventoryItem preferredDetail(const InventoryItem& item) const;
    const InventoryItem* catalogItem(const std::string& id) const;

    // Sync and reads.
    void takeSyncedCatalog(const ItemCatalogRequest& request, std::vector<InventoryItem> items);
    // The synced catalog under the items directory, and its new index put to use.
    SyncedCatalog& synced() const;
    void useIndex();

    // Published-property text for the views.
    QString searchModeText() const;
    QString queryText() const;
    void setQueryText(const QString& text);
    QString selectedIDText() const;
    QDateTime lastSyncTime() const;
    QString noticeText() const;
    QString detailErrorText() const;
    QString connectionMessageText() const;
    QString shortcutErrorText() const;
    QString toastText() const;
    QString currencyText() const;
    QString focusRequestText() const { return focusRequest_.toString(QUuid::WithoutBraces); }
    QString catalogAssemblyText() const;
    QString catalogCategoryText() const;

    Settings settings_;
    Clock& clock_;
    DefaultsStore& defaults_;
    // What the owned models read of this model's state.
    std::unique_ptr<SharedReads> shared_;

    std::unique_ptr<QuoteModel> quote_;
    std::unique_ptr<PlanwrightPaymentModel> payments_;
    friend class PanelEditing;
    PanelEditing* editing_ = nullptr;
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
    std::optional<std::string> toast_;
    QUuid focusRequest_ = QUuid::createUuid();
    bool searchFieldFocused_ = false;
    bool panelPinned_ = false;
    friend class TourModel;
    TourModel* tour_ = nullptr;
    int catalogRevision_ = 0;

    std::shared_ptr<ZohoClient> client_;
    std::shared_ptr<PlanwrightClient> zohoSignIn_;
    Generation generation_ = Generation::fresh();
    QTimer* toastTimer_ = nullptr;
    bool panelVisible_ = false;
    friend class QuoteComposer;
    QuoteComposer* composer_ = nullptr;
    QuoteStockModel* quoteLinesStock_ = nullptr;
    SelectionActions* selection_ = nullptr;

    // ---- The Replace sheet's request over the quote composer (ReplaceLinesModel.cpp).
    Q_PROPERTY(tarnel::ReplaceLinesModel* replaceLines MEMBER replaceLines_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/ReplaceLinesModel.h")

public:
    ReplaceLinesModel& replaceLines() const { return *replaceLines_; }

private:
    friend class ReplaceLinesModel;
    ReplaceLinesModel* replaceLines_ = nullptr;

    // ---- The toe kick and molding sheet (TrimModel.cpp) and the line-item actions with the one
    // open quick look and the line under the pointer (LineItemsModel.cpp), over the quote composer.
    Q_PROPERTY(tarnel::TrimModel* trim MEMBER trim_ CONSTANT)
    Q_PROPERTY(tarnel::LineItemsModel* lineItems MEMBER lineItems_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/TrimModel.h")
    Q_MOC_INCLUDE("app/models/app/LineItemsModel.h")

public:
    TrimModel& trim() const { return *trim_; }
    LineItemsModel& lineItems() const { return *lineItems_; }
    // The item read live when such a read is held, else the synced catalog's; the SKU is a fallback.
    std::optional<InventoryItem> lineItem(const std::string& id, std::string_view sku) const;

Q_SIGNALS:
    void blocksPanelShortcutsChanged();

private:
    friend class TrimModel;
    void noteShortcutBlocking();

    TrimModel* trim_ = nullptr;
    LineItemsModel* lineItems_ = nullptr;
    bool blocksShortcutsNoted_ = false;

    // ---- The customer directory of the Customers mode and the panel's operations on the selected
    // customer (AppModelCustomers.cpp).
    Q_PROPERTY(tarnel::CustomerModel* customers READ customersObject CONSTANT)

public:
    CustomerModel& customers() { return *customers_; }
    // DirectoryDesk: what the directories' actions reach; the edits go to the editors.
    void useCustomer(const Customer& customer) override;
    void editCustomer(const Customer& customer) override;
    void editRecord(const DocumentRecord& record) override;

private:
    CustomerModel* customersObject() const { return customers_.get(); }

    std::unique_ptr<CustomerModel> customers_;

    // ---- The directories of the eight document modes and the panel's operations on their
    // selected records (AppModelDocuments.cpp).
    Q_PROPERTY(tarnel::DocumentModel* activeDocument READ activeDocumentObject NOTIFY searchModeChanged)
    Q_PROPERTY(tarnel::DocumentLookup* lookup MEMBER lookup_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/DocumentLookup.h")

public:
    // The model of each kind, for the life of the application model.
    DocumentModel& documents(DocumentKind kind) { return *documents_.at(kind); }
    // The current mode's directory as a document directory; none in the other modes.
    DocumentModel* activeDocument() const { return qobject_cast<DocumentModel*>(&active()); }
    // A line's item and stock, and the document numbers a typed text reads as (DocumentLookup.cpp).
    DocumentLookup& lookup() const { return *lookup_; }
    // DirectoryDesk: a Books quote into the composer (QuoteComposer.cpp).
    void loadIntoQuote(const DocumentRecord& record) override;

private:
    DocumentModel* activeDocumentObject() const { return activeDocument(); }
    Directory* activeObject() const { return &active(); }
    void makeDirectories();

    std::map<DocumentKind, std::unique_ptr<DocumentModel>> documents_;
    friend class DocumentLookup;
    DocumentLookup* lookup_ = nullptr;
    std::unique_ptr<ItemDirectory> itemDirectory_;
    // One directory per search mode: each is registered once, here.
    std::map<SearchMode, Directory*> directories_;

    // What the items directory and its live reads reach of this model (AppItemSource.cpp).
    friend class AppItemSource;
    std::unique_ptr<AppItemSource> itemSource_;

    // ---- Quote pictures with the product photos, the describe-a-quote session with its dictation and
    // its host over this model, ChatGPT control with the panel as its commands read and change it,
    // and the command palette's context and commands (each in its own class's file).
    Q_PROPERTY(tarnel::QuotePictures* pictures MEMBER pictures_ CONSTANT)
    Q_PROPERTY(tarnel::AppDraftHost* draft READ draftObject CONSTANT)
    Q_PROPERTY(tarnel::ChatGPTControlModel* chatgpt MEMBER chatgpt_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/QuotePictures.h")
    Q_MOC_INCLUDE("app/models/app/AppDraftHost.h")
    Q_MOC_INCLUDE("app/models/chatgpt/ChatGPTControlModel.h")

public:
    QuotePictures& pictures() const { return *pictures_; }
    AppDraftHost& draft() const { return *draft_; }
    class ChatGPTControlModel& chatgpt() const { return *chatgpt_; }
    ChatGPTPanelCommands& chatgptPanel() const { return *chatgptPanel_; }
    PaletteCommands& palette() const { return *palette_; }
    // The Items mode with the quote composer shown.
    void showQuoteComposer();

private:
    friend class QuotePictures;
    friend class AppDraftHost;
    friend class PaletteCommands;
    AppDraftHost* draftObject() const { return draft_.get(); }
    QuotePictures* pictures_ = nullptr;
    std::unique_ptr<AppDraftHost> draft_;
    ChatGPTControlModel* chatgpt_ = nullptr;
    std::unique_ptr<ChatGPTPanelCommands> chatgptPanel_;
    std::unique_ptr<PaletteCommands> palette_;

    // ---- Owned for the life of this model: the sale's models made with the session (SalesDesk.cpp), the
    // customer message model with the ways the views open it (DocumentMessaging.cpp), and the quotes AI
    // assistants hand to the panel, whose started review shows the quote composer.
    Q_PROPERTY(tarnel::SalesDesk* sales MEMBER sales_ CONSTANT)
    Q_PROPERTY(tarnel::DocumentMessaging* messaging MEMBER messaging_ CONSTANT)
    Q_PROPERTY(tarnel::QuoteHandOffModel* handOffs MEMBER handOffs_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/SalesDesk.h")
    Q_MOC_INCLUDE("app/models/app/DocumentMessaging.h")
    Q_MOC_INCLUDE("app/models/handoff/QuoteHandOffModel.h")

public:
    SalesDesk& sales() const { return *sales_; }
    DocumentMessaging& messaging() const { return *messaging_; }
    class QuoteHandOffModel& handOffs() const { return *handOffs_; }

private:
    SalesDesk* sales_ = nullptr;
    DocumentMessaging* messaging_ = nullptr;
    QuoteHandOffModel* handOffs_ = nullptr;

    // ---- The alert the panel shows in its own theme, over its sheets (AppModel.cpp).
    Q_PROPERTY(tarnel::PanelAlert* alert READ alertObject CONSTANT)
    Q_MOC_INCLUDE("app/models/app/PanelAlert.h")

public:
    class PanelAlert& alert();

private:
    PanelAlert* alertObject() { return &alert(); }
    PanelAlert* alert_ = nullptr;
};

}  // namespace tarnel
