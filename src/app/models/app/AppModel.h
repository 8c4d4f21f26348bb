#pragma once

#include "app/platform/AskToPrint.h"
#include "app/models/Directory.h"
#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/chatgpt/ChatGPTPanel.h"
#include "app/models/customers/CustomerModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/draft/DraftSessionHost.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/chatgpt/ChatGPTAnswer.h"
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/chatgpt/ChatGPTHandles.h"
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

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QTimer;

namespace tarnel {

class CashReportModel;
class CredentialKeychain;
class CustomerMessageModel;
class SharedReads;
class DefaultsStore;
class PlanwrightClient;
class ZohoClient;
class LineItemCatalog;
class QuoteStockCatalog;
class SearchIndex;
class DraftSession;
class SyncedCatalog;
class AppItemSource;
class DocumentMessaging;
class DocumentLookup;
class PhotoLibrary;
class QuotePictureModel;
class TrimModel;
class LineItemsModel;
class ReplaceLinesModel;
class ComposerRequests;
class PanelEditing;
class PendingSalespeople;
class TourModel;
struct QuotePicturePage;
struct QuoteImportStart;
struct RefundQuote;

// The central model every view reads: the search mode, query, results and selection of the
// panel, the connection and demo state, notices and the toast, the pin, and the models it owns
// (the Planwright session, the quote). It follows the Zoho access the session grants, answers item
// searches and syncs the catalog; the live reads over it are the items directory's `ItemCatalog`.
// Lives on the GUI thread; asynchronous work runs as coroutines that drop answers of an older
// `generation` (renewed by every reset of work).
class AppModel : public QObject,
                 public DraftSessionHost,
                 public DirectoryDesk {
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
    Q_PROPERTY(bool isRefreshingQuoteStock READ isRefreshingQuoteStock NOTIFY quoteStockChanged)
    Q_PROPERTY(int quoteStockRevision READ quoteStockRevision NOTIFY quoteStockChanged)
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

    // The waits of the model, in seconds; tests shorten them: the toast's and the item reads'.
    struct Timing : ItemCatalog::Timing {
        double toast = 1.6;
    };

    // What the model is built with; `standard` gives the installation's own.
    struct Settings {
        PlanwrightPaymentModel::Settings session;
        std::filesystem::path storageFolder;
        DefaultsStore* defaults = nullptr;
        // The keychain of the installation, for removing what older versions stored; none skips it.
        CredentialKeychain* keychain = nullptr;
        Clock* clock = nullptr;
        bool testCopy = false;
        // The host named in the Connect Zoho Books text.
        std::string planwrightHost;
        // Spacing of the Zoho client's request starts.
        double zohoSpacing = 0.75;
        Timing timing;
        // Opens web pages (Zoho's item pages); the desktop's opener by default.
        std::function<bool(const std::string&)> openURL;
        // Puts plain text on the clipboard; the desktop's clipboard by default.
        std::function<void(const std::string&)> copyText;
        // Reads the clipboard's plain text; the desktop's clipboard by default.
        std::function<std::string()> pasteText;
        // Makes the photo library of item thumbnails and quote pictures; none shows placeholders.
        std::function<PhotoLibrary*(Clock&, QObject*)> photoLibrary;
        // Asks how to print a PDF; the desktop's print dialog when empty.
        AskToPrint askToPrint;

        static Settings standard();
    };

    explicit AppModel(Settings settings, QObject* parent = nullptr);
    ~AppModel() override;

    // Owned models.
    PlanwrightPaymentModel& payments() { return *payments_; }
    QuoteModel& quote() override { return *quote_; }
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
    bool isSyncing() const override { return itemDirectory_->isSyncing(); }
    bool isRefreshing() const { return catalog().isRefreshing(); }
    bool isRefreshingQuoteStock() const { return catalog().isRefreshingQuoteStock(); }
    int quoteStockRevision() const { return catalog().quoteStockRevision(); }
    bool isConnected() const { return isConnected_; }
    bool hasLeadloomCapture() const { return payments_->hasLeadloomCapture(); }
    bool isDemo() const override { return isDemo_; }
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
    const InventoryItemDetails& details() const { return catalog().details(); }
    const SearchIndex& index() const;
    const QuoteStockCatalog& stockCatalog() const;
    const LineItemCatalog& lineCatalog() const;
    const std::shared_ptr<ZohoClient>& client() const { return client_; }
    const std::shared_ptr<PlanwrightClient>& zohoSignIn() const { return zohoSignIn_; }
    Generation generation() const { return generation_; }
    // The model's time: the composer judges stock ages by it, as the stock passes do.
    Clock& clock() const { return clock_; }
    const ItemReadRecords& readRecords() const { return catalog().readRecords(); }
    ItemReadGate& itemReads() { return catalog().itemReads(); }
    std::int64_t panelCloses() const { return catalog().panelCloses(); }

    // Derived values.
    std::optional<Organization> organization() const;
    std::optional<Organization> activeOrganization() const { return organization(); }
    bool hasCatalog() const { return !allItems().empty(); }
    bool catalogRead() const { return hasCatalog() || lastSync_.has_value(); }
    bool canSearch() const override;
    std::optional<std::string> currency() const;
    std::optional<std::string> defaultBooksLocationID() const;
    std::string defaultBooksTaxID() const;
    std::vector<InventoryItem> listCatalog() const;
    std::optional<SalesRep> salesRep() const;
    StockBasis basis() const override { return preferences_.basis; }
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
    Q_INVOKABLE void moveSelection(int delta);
    Q_INVOKABLE void refreshSelected();
    void search(const std::string& text, SearchMode mode);
    Q_INVOKABLE void syncActiveMode();
    bool cyclesSearchFilter(bool secondary) const;
    Q_INVOKABLE bool cycleSearchFilter(bool secondary, int delta);
    bool blocksPanelShortcuts() const;
    Q_INVOKABLE void selectResult(int row);
    Q_INVOKABLE void openResult(int row);
    Q_INVOKABLE void openSelectedInZoho();
    Q_INVOKABLE void switchModeNamed(const QString& mode);

    // The selection's stock and the panel's actions on it.
    std::optional<Decimal> availableForSale(const InventoryItem& item) const;
    std::optional<InventoryItem> unassembledStockItem(const InventoryItem& item) const;
    Q_INVOKABLE void addSelectedToQuote();
    Q_INVOKABLE void removeSelectedFromQuote();
    void copy(const std::string& text, const std::string& label);
    Q_INVOKABLE void copySKU();
    Q_INVOKABLE void copyDescription();
    Q_INVOKABLE void copyAll();
    Q_INVOKABLE void copyIdentifier();
    Q_INVOKABLE void copySelection();

    // The quote composer from the panel: showing and hiding it, its take-once requests, the quote's
    // copies, the created quote's link and the Planwright's design hand-off (AppModelComposer.cpp).
    Q_PROPERTY(tarnel::ComposerRequests* composerRequests MEMBER composerRequests_ CONSTANT)
    Q_MOC_INCLUDE("app/models/app/ComposerRequests.h")
    Q_INVOKABLE void toggleQuoteComposer();
    Q_INVOKABLE void hideQuoteComposer();
    Q_INVOKABLE void startNewCustomerQuote();
    // The take-once requests of pasting a list and importing a quote (ComposerRequests.cpp).
    ComposerRequests& composerRequests() const { return *composerRequests_; }
    Q_INVOKABLE void copyQuoteDraft() override;
    Q_INVOKABLE void copyQuoteSimpleText();
    // The Books page of the quote at hand: the created quote while the composer shows, otherwise
    // the selected record of the Quotes mode (never on demo data).
    Q_PROPERTY(bool hasQuoteLink READ hasQuoteLink NOTIFY quoteActionsChanged)
    // Whether a Books quote may load into the composer now: not while one loads or is created.
    Q_PROPERTY(bool canLoadQuote READ canLoadQuote NOTIFY quoteActionsChanged)
    bool canLoadQuote() const { return !quote_->isLoadingQuote() && !quote_->isCreating(); }
    std::optional<std::string> createdQuoteLink() const;
    bool hasQuoteLink() const { return createdQuoteLink().has_value(); }
    Q_INVOKABLE void copyCreatedQuoteLink();
    Q_INVOKABLE void openQuoteInPlanwright() override;
    Q_INVOKABLE void createOrOpenQuoteDraft() override;
    // Every line to its assembled or unassembled SKU, over the catalog with its detail reads.
    void convertQuoteAssembly(QuoteAssemblyMode mode);
    std::optional<std::string> designHandoffBlocker() const;
    void openDesignHandoff(const PlanwrightQuoteHandoff& handoff);
    // The clipboard's plain text; empty when it holds none.
    std::string clipboardText() const;
    // What the quote import sheet opens with, from the clipboard as it is now.
    QuoteImportStart quoteImportStart() const;
    // Replace the quote with imported text or a quote picture; throw the sentence of a refusal.
    void importQuoteText(const std::string& text);
    void importQuotePicture(const PictureQuote& picture);
    Q_SIGNAL void quoteActionsChanged();

private:
    friend class ComposerRequests;
    void bringComposerForward();
    std::vector<InventoryItem> freshCatalog() const;
    ComposerRequests* composerRequests_ = nullptr;

public:
    // Catalog sync, panel and timer.
    Q_INVOKABLE void sync();
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();
    void refreshVisibleItem();
    void refreshQuoteStock(bool force);

    // The quote lines' stock (AppModelQuoteStock.cpp).
    // The composer's line section came on screen or left it; while on screen, a change of the
    // lines' order or items asks for a routine stock pass.
    Q_INVOKABLE void quoteLinesAppeared();
    Q_INVOKABLE void quoteStockLeftScreen();
    QuoteLineStock quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const override;
    QuoteLineStockStatus quoteStockStatus(const QuoteDraftLine& line, Date now) const;
    // Every line's status in line order, computed once for a draw.
    std::vector<QuoteLineStockStatus> quoteStockStatuses(Date now) const;
    std::optional<QuoteStockHeader> quoteStockHeader(Date now) const;
    // The same over the statuses a draw has already worked out.
    std::optional<QuoteStockHeader> quoteStockHeader(const std::vector<QuoteLineStockStatus>& statuses, Date now) const;
    bool quoteStockRefreshFailed() const;
    // The header's refresh: a catalog sync while no catalog was ever read, else a forced pass.
    Q_INVOKABLE void refreshQuoteStockNow();

    // Sign-out, the connected catalog and the quote defaults.
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void returnToConnectedCatalog();
    void setDefaultBooksLocation(const std::string& id);
    void setDefaultBooksTax(const std::string& id);

    // The read records in the shown stock basis (shared with the quote lines' stock reads).
    bool acceptDetail(const InventoryItem& item, std::int64_t startedAt, bool complete,
                      const std::set<StockBasis>& answering);
    bool answeredSince(const std::string& key, std::int64_t number) const;
    bool itemsRecent(const std::string& key) const;

Q_SIGNALS:
    void searchModeChanged();
    void queryChanged();
    void resultsChanged();
    void selectionChanged();
    void catalogChanged();
    void syncingChanged();
    void refreshingChanged();
    void quoteStockChanged();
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
    void copySKU(const InventoryItem& item);

Q_SIGNALS:
    void blocksPanelShortcutsChanged();

private:
    friend class TrimModel;
    void noteShortcutBlocking();

    TrimModel* trim_ = nullptr;
    LineItemsModel* lineItems_ = nullptr;
    bool blocksShortcutsNoted_ = false;

    // ---- The describe-a-quote session and the model as its host (AppModelDraft.cpp). The members
    // the host shares with the model by name (quote, isDemo, isSyncing, canSearch, basis,
    // quoteStock, copyQuoteDraft, createOrOpenQuoteDraft, openQuoteInPlanwright) are the model's own.
    Q_PROPERTY(tarnel::DraftSession* draftSession READ draftSessionObject CONSTANT)
    Q_MOC_INCLUDE("app/models/draft/DraftSession.h")

public:
    // The one session, made on first use and kept for the life of the model.
    DraftSession& draftSession();
    QObject* hostObject() override { return this; }
    std::shared_ptr<ListAssistant> listAssistant() override;
    std::vector<InventoryItem> draftCatalog() const override { return listCatalog(); }
    std::string draftScope() const override;
    std::vector<Customer> customerDirectory() const override;
    bool includesInactiveCustomers() const override;
    void showQuoteComposer() override;
    void makeQuotePicture() override;
    void findCustomers(const std::string& text) override;
    void findItems(const std::optional<std::string>& text) override;
    void findDocuments(DocumentKind kind, const std::string& text) override;

private:
    DraftSession* draftSessionObject() { return &draftSession(); }

    std::unique_ptr<DraftSession> draftSession_;

    // ---- The customer directory of the Customers mode and the panel's operations on the selected
    // customer (AppModelCustomers.cpp).
    Q_PROPERTY(tarnel::CustomerModel* customers READ customersObject CONSTANT)

public:
    CustomerModel& customers() { return *customers_; }
    // Copies the selected customer's details.
    Q_INVOKABLE void copyCustomer();
    // DirectoryDesk: what the directories' actions reach; the edits go to the editors.
    void useCustomer(const Customer& customer) override;
    void editCustomer(const Customer& customer) override;
    void editRecord(const DocumentRecord& record) override;
    // Copies a text the views show, confirmed with the label's toast; nothing for an empty text.
    Q_INVOKABLE void copyText(const QString& text, const QString& label);

private:
    CustomerModel* customersObject() const { return customers_.get(); }

    std::unique_ptr<CustomerModel> customers_;

    // ---- Dictation for the describe-a-quote sheet, with the desktop's microphone and speech
    // recognizer (AppModelDictation.cpp).
    Q_PROPERTY(tarnel::Dictation* dictation READ dictationObject CONSTANT)
    Q_MOC_INCLUDE("app/models/dictation/Dictation.h")

public:
    // The one dictation, made on first use and kept for the life of the model.
    class Dictation& dictation();

private:
    Dictation* dictationObject() { return &dictation(); }

    Dictation* dictation_ = nullptr;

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
    Q_INVOKABLE tarnel::DocumentModel* documentsNamed(const QString& kind) const;
    // Whether Ctrl+Shift+P opens a PDF now: the mode's records have one and a record is selected.
    bool opensSelectedPDF() const;
    // The PDF sheet of the selected record of the current mode, as its PDF button opens it.
    void openSelectedPDF();
    // A line's item and stock, and the document numbers a typed text reads as (DocumentLookup.cpp).
    DocumentLookup& lookup() const { return *lookup_; }
    // A Books quote into the composer, with its customer as the directory knows it; the panel then
    // shows the composer in the Items mode.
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
    ChatGPTList itemChatGPTList(ChatGPTHandles& handles, int precision) const;
    std::optional<ChatGPTDetail> itemChatGPTDetail() const;
    void addSelectedItemToQuote();

    // ---- Customer messages (AppModelMessages.cpp): the one message model, and the ways the views
    // open a message (DocumentMessaging.cpp).
    Q_PROPERTY(tarnel::CustomerMessageModel* messages READ messagesObject CONSTANT)
    Q_PROPERTY(tarnel::DocumentMessaging* messaging MEMBER messaging_ CONSTANT)
    Q_MOC_INCLUDE("app/models/messages/CustomerMessageModel.h")
    Q_MOC_INCLUDE("app/models/app/DocumentMessaging.h")

public:
    CustomerMessageModel& messages() { return *messages_; }
    DocumentMessaging& messaging() { return *messaging_; }

private:
    friend class DocumentMessaging;
    CustomerMessageModel* messagesObject() const { return messages_.get(); }
    void makeMessageModel();
    std::unique_ptr<CustomerMessageModel> messages_;
    DocumentMessaging* messaging_ = nullptr;

    // ---- Product photos of item thumbnails and quote pictures (AppModelPhotos.cpp): the one photo
    // library, made on first use; none on demo data, whose catalog has no storefront.
    Q_PROPERTY(tarnel::PhotoLibrary* photos READ photos NOTIFY connectionChanged)
    Q_MOC_INCLUDE("app/models/pictures/PhotoLibrary.h")

public:
    PhotoLibrary* photos();

private:
    PhotoLibrary* photos_ = nullptr;

    // ---- The quotes AI assistants hand to the panel, and their review (AppModelHandOffs.cpp).
    Q_PROPERTY(tarnel::QuoteHandOffModel* handOffs READ handOffsObject CONSTANT)
    Q_MOC_INCLUDE("app/models/handoff/QuoteHandOffModel.h")

public:
    // The one hand-off model, made on first use and kept for the life of the model.
    class QuoteHandOffModel& handOffs();
    // Reviews the pending hand-off `id` as "importQuote" or "list"; only when it was still pending,
    // the panel shows the items mode and the quote composer.
    Q_INVOKABLE bool reviewHandOff(int id, const QString& kind);

private:
    QuoteHandOffModel* handOffsObject() { return &handOffs(); }

    QuoteHandOffModel* handOffs_ = nullptr;

    // ---- Quote packages (AppModelPackages.cpp): the one package model, and a package begun from
    // the selected Books quote.
    Q_PROPERTY(tarnel::QuotePackageModel* packages MEMBER packages_ CONSTANT)
    Q_MOC_INCLUDE("app/models/packages/QuotePackageModel.h")

public:
    class QuotePackageModel& packages() { return *packages_; }
    // The selected quote of the quotes mode when it can begin a package.
    std::optional<DocumentRecord> combinableQuote() const;
    Q_INVOKABLE void beginQuotePackage();

private:
    QuotePackageModel* packages_ = nullptr;

    // ---- Quote pictures (AppModelPictures.cpp): the one picture model, drawing the working quote,
    // whether the drawn pages still carry the account's salesperson, and copying a page.
    Q_PROPERTY(tarnel::QuotePictureModel* pictures READ picturesObject CONSTANT)
    Q_PROPERTY(bool isQuotePictureStale READ isQuotePictureStale NOTIFY quotePictureStaleChanged)
    Q_MOC_INCLUDE("app/models/pictures/QuotePictureModel.h")

public:
    // The one picture model, made on first use and kept for the life of the model.
    QuotePictureModel& pictures();
    // Pages are drawn and their salesperson is no longer the one a new picture would carry.
    bool isQuotePictureStale() const;
    // Copies a page, unless the picture is stale, and says so in a toast.
    void copyQuotePicture(const QuotePicturePage& page);
    Q_INVOKABLE void copyQuotePicture(int number);

Q_SIGNALS:
    void quotePictureStaleChanged();

private:
    QuotePictureModel* picturesObject() { return &pictures(); }
    void makePictureModel();
    // What a picture drawn now for `date` would print.
    QuotePicture currentQuotePicture(Date date) const;

    QuotePictureModel* pictures_ = nullptr;

    // ---- ChatGPT control (AppModelChatGPT.cpp, AppModelChatGPTView.cpp): the one control model, the
    // panel as a ChatGPT conversation reads it, and the commands it sends.
    Q_PROPERTY(tarnel::ChatGPTControlModel* chatgpt READ chatgptObject CONSTANT)
    Q_MOC_INCLUDE("app/models/chatgpt/ChatGPTControlModel.h")

public:
    // The one control model, made on first use and kept for the life of the model.
    class ChatGPTControlModel& chatgpt();
    // Carries out one command on the panel and the quote; every outcome is an answer.
    QCoro::Task<ChatGPTAnswer> runChatGPT(ChatGPTCommand command, std::shared_ptr<ChatGPTHandles> handles,
                                          ChatGPTPanel panel, std::function<bool()> stillValid);
    ChatGPTState chatgptState(ChatGPTHandles& handles, const ChatGPTPanel& panel);
    ChatGPTList chatgptList(ChatGPTHandles& handles);
    std::string chatgptSearch();
    std::vector<std::string> chatgptDetail(const InventoryItem& item) const;
    // The application's own sheet or window over the panel, by name; none when the panel is free.
    std::optional<std::string> chatgptOpenSheet();

private:
    ChatGPTControlModel* chatgptObject() { return &chatgpt(); }
    ChatGPTAnswer chatgptAnswer(bool ok, std::optional<std::string> note, ChatGPTHandles& handles,
                                const ChatGPTPanel& panel);

    ChatGPTControlModel* chatgpt_ = nullptr;

    // ---- Models made with the session, each owned for the life of this model: in-person checkout
    // on Square Register, its large-cash reports (Form 8300), refunds and exchanges of invoices,
    // the Square Register sales the Planwright imported, sales orders of paid quotes and their
    // pickup schedule.
    Q_PROPERTY(tarnel::CheckoutModel* checkouts MEMBER checkouts_ CONSTANT)
    Q_PROPERTY(tarnel::CashReportModel* cashReports MEMBER cashReports_ CONSTANT)
    Q_PROPERTY(tarnel::RefundModel* refunds MEMBER refunds_ CONSTANT)
    Q_PROPERTY(tarnel::SquareSalesModel* squareSales MEMBER squareSales_ CONSTANT)
    Q_PROPERTY(tarnel::SalesOrderModel* salesOrders MEMBER salesOrders_ CONSTANT)
    Q_PROPERTY(tarnel::PickupModel* pickups MEMBER pickups_ CONSTANT)
    Q_MOC_INCLUDE("app/models/checkout/CheckoutModel.h")
    Q_MOC_INCLUDE("app/models/cashreports/CashReportModel.h")
    Q_MOC_INCLUDE("app/models/refunds/RefundModel.h")
    Q_MOC_INCLUDE("app/models/square/SquareSalesModel.h")
    Q_MOC_INCLUDE("app/models/salesorders/SalesOrderModel.h")
    Q_MOC_INCLUDE("app/models/pickups/PickupModel.h")

public:
    class CheckoutModel& checkouts() { return *checkouts_; }
    CashReportModel* cashReports() { return cashReports_; }
    class RefundModel& refunds() { return *refunds_; }
    class SquareSalesModel& squareSales() { return *squareSales_; }
    class SalesOrderModel& salesOrders() { return *salesOrders_; }
    class PickupModel& pickups() { return *pickups_; }
    // The replacement quote of the open refund editor's exchange: a quote with a total of the
    // editor's invoice's customer.
    std::optional<RefundQuote> quoteByNumber(const std::string& number);

private:
    CheckoutModel* checkouts_ = nullptr;
    CashReportModel* cashReports_ = nullptr;
    RefundModel* refunds_ = nullptr;
    SquareSalesModel* squareSales_ = nullptr;
    SalesOrderModel* salesOrders_ = nullptr;
    PickupModel* pickups_ = nullptr;
    // ---- The alert the panel shows in its own theme, over its sheets (AppModel.cpp).
    Q_PROPERTY(tarnel::PanelAlert* alert READ alertObject CONSTANT)
    Q_MOC_INCLUDE("app/models/app/PanelAlert.h")

public:
    class PanelAlert& alert();

private:
    PanelAlert* alertObject() { return &alert(); }
    PanelAlert* alert_ = nullptr;
    // ---- The store's Shopify orders and the sales history: read-only lists of the Planwright.
    Q_PROPERTY(tarnel::ShopifyOrdersModel* shopifyOrders READ shopifyOrdersObject CONSTANT)
    Q_PROPERTY(tarnel::SalesHistoryModel* salesHistory READ salesHistoryObject CONSTANT)
    Q_MOC_INCLUDE("app/models/shopify/ShopifyOrdersModel.h")
    Q_MOC_INCLUDE("app/models/history/SalesHistoryModel.h")

public:
    class ShopifyOrdersModel& shopifyOrders() { return *shopifyOrders_; }
    class SalesHistoryModel& salesHistory() { return *salesHistory_; }
    // A sales-history entry's document: the composer hidden, the panel on Quotes or Invoices and
    // the record revealed there.
    void openHistoryTarget(const SalesHistoryEntry::Target& target);

private:
    void makeSalesLists();
    ShopifyOrdersModel* shopifyOrdersObject() { return shopifyOrders_; }
    SalesHistoryModel* salesHistoryObject() { return salesHistory_; }
    ShopifyOrdersModel* shopifyOrders_ = nullptr;
    SalesHistoryModel* salesHistory_ = nullptr;

    // ---- The command palette's context and its commands carried out (AppModelPalette.cpp).
public:
    // The state the palette's command table is built from; reads and changes nothing.
    PaletteContext paletteContext(const class ThemeStore& themes, bool isDark, bool canCheckUpdates);
    // A picked command by its id, through the models or the shell's actions; an unknown id does nothing.
    void runPaletteCommand(const std::string& id, bool isDark, const struct PaletteAppActions& app);
    // Asks the search field to take the focus, as the palette gives it back on closing.
    void requestSearchFocus() { renewFocusRequest(); }
};

}  // namespace tarnel
