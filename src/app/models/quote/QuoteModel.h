#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/quote/QuoteCRMChoices.h"
#include "app/models/quote/QuoteNewCustomer.h"
#include "app/models/quote/QuoteReferenceSync.h"
#include "app/models/quote/QuoteShipping.h"
#include "app/models/session/QuoteServerService.h"
#include "core/catalog/InventoryItem.h"
#include "core/catalog/Organization.h"
#include "core/catalog/QuoteAssemblyMode.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/customers/Customer.h"
#include "core/documents/DocumentRecord.h"
#include "core/drafting/DraftQuoteSnapshot.h"
#include "core/pictures/PictureQuote.h"
#include "core/quote/BooksEstimateImport.h"
#include "core/quote/EditHistory.h"
#include "core/quote/PlanwrightLink.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/quote/PriceListRateLine.h"
#include "core/quoteediting/QuoteTaxRules.h"
#include "core/quoteediting/QuoteUndoState.h"
#include "core/shell/ToastKind.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/storage/QuoteReferenceStore.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace tarnel {

class ZohoClient;
namespace testing {
class QuoteModelTests;
}

// How the quote is taxed: a rate, an exemption or nothing.
enum class QuoteTaxMode { none, tax, exempt };
std::string_view rawValue(QuoteTaxMode mode);
std::string_view title(QuoteTaxMode mode);
std::optional<QuoteTaxMode> quoteTaxModeFromRaw(std::string_view raw);

// The one quote being built in the panel: its draft and what the staff enter beside it, its undo
// history, and the gates that say whether it can be edited or created. Lives on the GUI thread.
// Every user action is one undo step: changes reported while one action is handled are settled
// together on the next turn of the event loop. Its parts (shipping, the reference sync, the CRM
// choices and the new-customer run) are objects of their own that change it only through the few
// functions it hands each (QuoteModelParts.cpp).
class QuoteModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The quote belongs to the application model.")
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(int quoteIdentity READ quoteIdentity NOTIFY quoteIdentityChanged)
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY quoteChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY quoteChanged)
    Q_PROPERTY(bool hasDraftChanges READ hasDraftChanges NOTIFY quoteChanged)
    Q_PROPERTY(bool canEditDraft READ canEditDraft NOTIFY quoteChanged)
    Q_PROPERTY(QString createButtonTitle READ createButtonTitleText NOTIFY quoteChanged)
    Q_PROPERTY(QString creationBlocker READ creationBlockerText NOTIFY quoteChanged)
    Q_PROPERTY(bool canCreateOrOpen READ canCreateOrOpen NOTIFY quoteChanged)
    Q_PROPERTY(QString priceListSyncHint READ priceListSyncHintText NOTIFY quoteChanged)
    Q_PROPERTY(QString referenceSummary READ referenceSummaryText NOTIFY quoteChanged)
    Q_PROPERTY(QString formattedSubtotal READ formattedSubtotalText NOTIFY quoteChanged)
    Q_PROPERTY(QString formattedTotal READ formattedTotalText NOTIFY quoteChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    Q_PROPERTY(QString undoTitle READ undoTitleText NOTIFY historyChanged)
    Q_PROPERTY(QString redoTitle READ redoTitleText NOTIFY historyChanged)
    Q_PROPERTY(bool offersUndo READ offersUndo NOTIFY historyChanged)
    Q_PROPERTY(tarnel::QuoteShipping* shipping READ shippingObject CONSTANT)
    Q_PROPERTY(tarnel::QuoteReferenceSync* references READ referencesObject CONSTANT)
    Q_PROPERTY(tarnel::QuoteCRMChoices* crm READ crmObject CONSTANT)
    Q_PROPERTY(tarnel::QuoteNewCustomer* newCustomer READ newCustomerObject CONSTANT)
public:
    static constexpr int undoLimit = 50;
    static constexpr double undoMergeWindow = 1.5;

    // The stores the model reads and writes; `in` gives the real stores of a storage folder.
    struct Storage {
        std::function<void(const NewCustomerQuoteSnapshot&)> saveCheckpoint;
        std::function<std::optional<NewCustomerQuoteSnapshot>(const std::string& booksID,
                                                              const std::string& inventoryID, ZohoRegion)>
            loadCheckpoint;
        std::function<void(const std::string& booksID, const std::string& inventoryID, ZohoRegion)> clearCheckpoint;
        // Moves a checkpoint that may name Zoho records aside; answers its new name.
        std::function<std::optional<std::string>(const std::string& booksID, const std::string& inventoryID,
                                                 ZohoRegion)>
            setAsideCheckpoint;
        std::function<void(const std::string& address)> openURL;
        // The same for an address the user needs to reach: `notOpened` runs when no browser took it.
        std::function<void(const std::string& address, std::function<void()> notOpened)> openPage;
        std::function<std::optional<QuoteReferenceSnapshot>(const std::string& organizationID, ZohoRegion)>
            loadReferences;
        std::function<void(const QuoteReferenceSnapshot&)> saveReferences;

        static Storage in(const std::filesystem::path& storageFolder);
        static Storage defaults();
    };
    // Runs a function on a later turn of the event loop; tests may hand in their own.
    using Scheduler = std::function<void(std::function<void()>)>;
    using StillValid = std::function<bool()>;
    using Done = std::function<void(bool)>;
    struct ItemQuantity {
        InventoryItem item;
        Decimal quantity;
    };
    struct PendingEdit {
        QuoteUndoState before;
        std::optional<std::string> title;
        std::optional<std::string> key;
    };

    // `server` answers shipping and the Planwright's price lists; an empty one has neither.
    QuoteModel(Storage storage, QuoteServerService server, Clock& clock = Clock::system(), Scheduler scheduler = {},
               QObject* parent = nullptr);
    ~QuoteModel() override;

    // The server's calls as the constructor took them; tests answer them their own way.
    std::function<QCoro::Task<ShippingEstimate>(std::string destination)> estimateShipping;
    std::function<QCoro::Task<std::optional<std::vector<BooksPriceList>>>(std::string organizationID)>
        planwrightPriceLists;
    std::function<QCoro::Task<std::optional<std::vector<std::optional<Decimal>>>>(
        std::string organizationID, std::string priceListID, std::vector<PriceListRateLine> lines)>
        planwrightPriceListRates;

    // Lifecycle.
    void configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> inventoryOrganization,
                   std::optional<Organization> booksOrganization, ZohoRegion region,
                   std::optional<std::string> defaultLocationID, std::optional<std::string> defaultTaxID);
    void configure(const ModelContext& context) override;
    void reset() override;
    // On the built-in demo catalog, or on the catalog given.
    void useDemo();
    void useDemo(const std::vector<InventoryItem>& demoCatalog);
    void useDemo(const ModelContext& context) override;
    Q_INVOKABLE void show();
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hide();

    // Line editing.
    void add(const InventoryItem& item);
    void addLines(const std::vector<ItemQuantity>& lines, bool replacing, StillValid stillValid = {}, Done done = {});
    // Sets the toe-kick and moulding lines the trim planner worked out; `missing` names the pieces
    // the catalog does not have.
    void setTrim(const std::vector<ItemQuantity>& lines, const std::vector<std::string>& missing,
                 StillValid stillValid = {}, Done done = {});
    // The quantity of the line of identity `lineID`; none when the quote has no such line.
    std::optional<Decimal> lineQuantity(const std::string& lineID) const;
    bool canConvertAssembly(QuoteAssemblyMode mode) const;
    void convertAssembly(QuoteAssemblyMode mode, const std::vector<InventoryItem>& inventoryItems);
    void setQuantity(const Decimal& quantity, const std::string& lineID, StillValid stillValid = {}, Done done = {});
    void setRate(const std::optional<Decimal>& rate, const std::string& lineID);
    // One unit off the item's line, or off the line given, which must be one of the item's.
    std::optional<Decimal> subtractOne(const InventoryItem& item) { return subtractOne(item, item.id); }
    std::optional<Decimal> subtractOne(const InventoryItem& item, const std::string& lineID);
    void removeLine(const std::string& lineID);
    // A line taken off by `removeLinesOf`: as it was, its place as it was taken off, and whether it
    // kept its own rate.
    struct RemovedLine {
        QuoteDraftLine line;
        std::ptrdiff_t index = -1;
        bool keptRate = false;
    };
    // Every line of these ids in one edit, in the order the ids are given and each id's lines from
    // the top, as one `removeLine` after another would take them; what it took, in that order.
    std::vector<RemovedLine> removeLinesOf(const std::vector<std::string>& ids);
    void replaceLines(const std::vector<std::string>& ids, const std::vector<ItemQuantity>& items,
                      StillValid stillValid = {}, Done done = {});
    void moveLine(const std::string& lineID, std::ptrdiff_t offset);
    Q_INVOKABLE void clear();

    // Texts and details that are part of the quote but not of the draft.
    void setSheet(QuoteSheet sheet);
    void setDiscountText(std::string text);
    // Shipping, typed or worked out by the mile through `estimateShipping`.
    QuoteShipping& shipping() { return *shipping_; }
    const QuoteShipping& shipping() const { return *shipping_; }
    void setNewCustomerForm(NewCustomerQuoteForm form);
    void setNewCustomerProgress(NewCustomerQuoteProgress progress);
    void setIsNewCustomer(bool value);
    void setCreatedEstimate(std::optional<CreatedEstimate> estimate);

    // Books reference lists: a list that differs from the one held ends the undo history.
    void setBooksItems(std::vector<BooksQuoteItem> items);
    void setPriceLists(std::vector<BooksPriceList> lists);
    void setTaxes(std::vector<BooksTax> taxes);
    void setTaxExemptions(std::vector<BooksTaxExemption> exemptions);
    void setLocations(std::vector<BooksLocation> locations);

    // Busy flags, set by the work that owns them.
    void setBusy(bool& flag, bool value);
    void setIsPricing(bool value) { setBusy(isPricing_, value); }
    void setIsResolvingCustomer(bool value) { setBusy(isResolvingCustomer_, value); }
    void setIsCreating(bool value) { setBusy(isCreating_, value); }
    void setIsLoadingQuote(bool value) { setBusy(isLoadingQuote_, value); }
    void setDiscountError(std::optional<std::string> error);

    // The price step in its direct form: the rates the lines carry from the catalog stay, the
    // draft is published and recorded. False when the edit was dropped or refused.
    bool commitPrices(QuoteDraft draft, const std::set<std::string>& lineIDs, StillValid stillValid,
                      std::optional<std::string> undo, const std::set<std::string>& renewing, bool endsUndo, Done done);

    // Undo recording.
    QuoteUndoState undoState() const;
    void markEdited();
    void recordEdit();
    void settleEdits();
    void endUndo();
    void absorb(const std::function<void()>& change);
    void endUndoIfStepsChange(const std::function<void(QuoteUndoState&)>& apply);
    // A change of the new-customer form the staff did not make: no step, and the history goes when
    // a stored step would bring the old form back.
    void absorbFormUpdate(bool marksEdited, const std::function<void(NewCustomerQuoteForm&)>& update);
    void nameEdit(const std::string& title, bool merges);

    // Undo commands.
    std::optional<std::string> undoTitle() const;
    std::optional<std::string> redoTitle() const;
    bool canUndo() const;
    bool canRedo() const;
    bool historyPaused() const;
    bool offersUndo() const;
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    bool keepsRate(const std::string& lineID) const { return preservedRateLineIDs_.count(lineID) != 0; }
    void keepRate(const std::string& lineID);
    // Puts `line` back at `index`; not when a line of its item stands, unless `besideAnother` (a
    // SKU on several lines).
    void restoreLine(const QuoteDraftLine& line, std::ptrdiff_t index, bool keepsRate, bool besideAnother = false);
    // Puts the lines back in one edit, as one `restoreLine` after another would in their order.
    void restoreLines(const std::vector<RemovedLine>& lines);
    const std::optional<std::string>& filledInNumber() const { return automaticNumber_; }
    // The directory customer the quote's Books customer was chosen from.
    const std::optional<std::string>& sourceCustomerID() const { return sourceCustomerID_; }
    void restoreSheet(QuoteSheet sheet, std::optional<std::string> filledIn);

    // Gates and derived values.
    const std::vector<QuoteDraftLine>& lines() const { return draft_.lines; }
    int lineCount() const { return static_cast<int>(draft_.lines.size()); }
    int linkedLineCount() const;
    Decimal itemCount() const { return draft_.itemCount(); }
    bool hasBooksOrganization() const { return booksOrganization_.has_value(); }
    bool demoMode() const { return isDemo_; }
    std::string selectedCustomerID() const;
    std::string selectedTaxID() const;
    std::string selectedTaxExemptionID() const;
    std::string selectedLocationID() const;
    std::vector<BooksLocation> activeLocations() const;
    std::optional<BooksQuoteReference> currentBooksQuote() const;
    bool hasCreatedCurrentDraft() const;
    std::string currencyCode() const;
    std::string formattedSubtotal() const;
    std::string formattedDiscount() const;
    std::string formattedShipping() const;
    std::string formattedTax() const;
    std::string formattedTotal() const;
    std::optional<std::string> formattedAssembly() const;
    bool hasDraftChanges() const;
    bool canEditDraft() const;
    bool awaitsBooksItems() const { return references_->isSyncing() && booksItems_.empty(); }
    bool canRecoverBooksImport() const;
    std::string createButtonTitle() const;
    bool needsLocationSelection() const;
    bool currencyMismatch() const;
    bool customerCurrencyMismatch() const;
    std::optional<std::string> creationBlocker() const;
    bool canCreateOrOpen() const { return !isCreating_ && !creationBlocker(); }
    std::optional<std::string> priceListSyncHint() const;
    std::string referenceSummary() const;
    bool newCustomerStarted() const;
    std::string newCustomerClosingDate() const;
    // What the tax choice still needs before creation.
    bool needsCustomerTaxSelection() const;
    std::string taxChoice() const;

    // The drafting session's access.
    DraftQuoteSnapshot draftQuote() const;
    bool pricesFromList(const std::string& sku, const std::string& lineID) const;
    // Finishes once the background work the drafting session must not race (price-list rates,
    // customer match, creation, quote load, pipeline and reference syncs) has ended, or after 50
    // passes of waiting; at once on a quiet model.
    QCoro::Task<> idle();
    // ---- Applying a draft (QuoteModelDraft.cpp).
    Clock& clock() const { return *clock_; }
    // A sentence for the staff from work that has no reply of its own left to give it.
    void leaveNotice(const std::string& text);
    // ---- end of applying a draft.

    // ---- Picture details, links out of the quote, design quotes and quote imports
    // (QuoteModelPictures.cpp, QuoteModelImports.cpp).
    std::string pictureCustomerName() const;
    std::string pictureCustomerPhone() const;
    QuoteSheet pictureSheet() const;
    // The first reason no quote picture can be made yet, or nothing.
    std::optional<std::string> pictureBlocker() const;
    // The reason when it is the customer's name the picture lacks.
    static constexpr std::string_view noPictureName = "Enter the customer's name for the quote picture.";
    // The sheet holds details kept nowhere else.
    bool hasUnsavedPictureDetails() const;
    std::optional<std::string> plainText() const;
    // `text` with the picture's total after it where the picture asks the customer for another.
    std::string withPictureTotal(std::string text) const;
    std::optional<std::string> simpleText() const;
    PictureQuote pictureQuote() const;
    void updatePictureTax(const std::string& name, const std::string& percentageText);
    // The link that opens the quote's lines in the Planwright; throws PlanwrightLinkError.
    PlanwrightLink layoutPlanwrightLink() const;
    const std::optional<DesignLink>& designLink() const { return draft_.designLink; }
    std::optional<std::string> designURL() const;
    std::optional<std::string> planwrightQuoteNote() const;
    // The Books web page of the created quote while no edit followed its creation.
    std::optional<std::string> createdQuoteURL() const;
    Q_INVOKABLE void openInLayoutPlanwright();
    Q_INVOKABLE void openCreatedInZoho();
    Q_INVOKABLE void openDesign();

    // A design handed over by the Planwright; `done` answers whether its lines are on the quote.
    void startDesignQuote(const PlanwrightQuoteHandoff& handoff, const std::vector<InventoryItem>& inventoryItems,
                          Done done = {});
    void addDesignNote(const std::string& note);
    const std::vector<std::string>& designNotes() const { return designNotes_; }
    // Throws TarnelError, as the text import does.
    void importQuotePicture(const PictureQuote& picture, const std::vector<InventoryItem>& inventoryItems);
    const std::optional<std::string>& importedCurrencyCode() const { return importedCurrencyCode_; }
    // ---- end of picture details, links and imports.

    // Read access to the state.
    const QuoteDraft& draft() const { return draft_; }
    const std::vector<BooksQuoteCustomer>& customers() const { return customers_; }
    const std::vector<BooksQuoteItem>& booksItems() const { return booksItems_; }
    const std::vector<BooksPriceList>& priceLists() const { return priceLists_; }
    const std::vector<BooksTax>& taxes() const { return taxes_; }
    const std::vector<BooksTaxExemption>& taxExemptions() const { return taxExemptions_; }
    const std::vector<BooksLocation>& locations() const { return locations_; }
    const std::optional<std::string>& notice() const { return notice_; }
    const QuoteSheet& sheet() const { return sheet_; }
    const NewCustomerQuoteForm& newCustomerForm() const { return newCustomerForm_; }
    const NewCustomerQuoteProgress& newCustomerProgress() const { return newCustomerProgress_; }
    const EditHistory<QuoteUndoState>& history() const { return history_; }
    const std::optional<PendingEdit>& pendingEdit() const { return pendingEdit_; }
    const std::set<std::string>& preservedRateLineIDs() const { return preservedRateLineIDs_; }
    const std::optional<Organization>& inventoryOrganization() const { return inventoryOrganization_; }
    const std::optional<Organization>& booksOrganization() const { return booksOrganization_; }
    const std::optional<CreatedEstimate>& createdEstimate() const { return createdEstimate_; }
    const std::string& discountText() const { return discountText_; }
    const std::optional<std::string>& discountError() const { return discountError_; }
    Generation generation() const { return generation_; }
    ZohoClient* client() const { return client_.get(); }
    bool isPresented() const { return isPresented_; }
    bool isNewCustomer() const { return isNewCustomer_; }
    bool isPricing() const { return isPricing_; }
    bool isResolvingCustomer() const { return isResolvingCustomer_; }
    bool usesDefaultTax() const { return usesDefaultTax_; }
    bool preservesImportedChoices() const { return preservesImportedChoices_; }
    int quoteIdentity() const { return quoteIdentity_; }
    long long revision() const { return revision_; }

    // Holds the change signal of the quote's lines and details while many edits are made in a row
    // (a draft applied): the views read the quote once, as the last hold ends, not once per edit.
    class ChangeHold {
    public:
        explicit ChangeHold(QuoteModel& quote);
        ~ChangeHold();
        ChangeHold(const ChangeHold&) = delete;
        ChangeHold& operator=(const ChangeHold&) = delete;

    private:
        QPointer<QuoteModel> quote_;
    };
    // Sends a held change now, the hold going on: before a wait, the views show the quote as it is.
    void sendHeldChange();

Q_SIGNALS:
    // A sentence for the panel's toast.
    void status(const std::string& text, ToastKind kind);
    // The created quote is to be shown (as its "Open" asks).
    void openCreated(const tarnel::CreatedEstimate& created);
    void noticeChanged();
    // Create & open was refused with the reason in `notice` (told again at every refusal, the
    // same reason too, so that the composer shows it each time).
    void creationRefused();
    void quoteIdentityChanged();
    void isPresentedChanged();
    void quoteChanged();
    void historyChanged();
    // `shown()` found the Books references due for a sync and started it.
    void referenceSyncRequested(bool force);
    // `shown()` found a new customer's quote and asked the pipeline sync, which decides whether it is due.
    void pipelineSyncRequested(bool force);

private:
    friend class testing::QuoteModelTests;

    QString noticeText() const { return QString::fromStdString(notice_.value_or("")); }
    QString createButtonTitleText() const { return QString::fromStdString(createButtonTitle()); }
    QString creationBlockerText() const { return QString::fromStdString(creationBlocker().value_or("")); }
    QString priceListSyncHintText() const { return QString::fromStdString(priceListSyncHint().value_or("")); }
    QString referenceSummaryText() const { return QString::fromStdString(referenceSummary()); }
    QString formattedSubtotalText() const { return QString::fromStdString(formattedSubtotal()); }
    QString formattedTotalText() const { return QString::fromStdString(formattedTotal()); }
    QString undoTitleText() const { return QString::fromStdString(undoTitle().value_or("")); }
    QString redoTitleText() const { return QString::fromStdString(redoTitle().value_or("")); }
    QuoteShipping* shippingObject() const { return shipping_.get(); }
    QuoteReferenceSync* referencesObject() const { return references_.get(); }
    QuoteCRMChoices* crmObject() const { return crm_.get(); }
    QuoteNewCustomer* newCustomerObject() const { return newCustomer_.get(); }
    // What the quote's parts may change of it (QuoteModelParts.cpp).
    QuoteShipping::Quote shippingQuote();
    QuoteReferenceSync::Quote referenceSyncQuote();
    QuoteCRMChoices::Quote crmQuote();
    QuoteNewCustomer::Quote newCustomerQuote();

    void setDraft(QuoteDraft draft);
    // `setDraft` and `markEdited` in one: an edit of the draft.
    void publishEdit(QuoteDraft draft);
    // The quote's change signal, or a note of it while a hold lasts.
    void announceChange();
    // The same for the history's.
    void announceHistory();
    void setNotice(std::optional<std::string> text);
    void refuseCreation(std::optional<std::string> reason);
    void report(const std::string& text, ToastKind kind);
    void raiseQuoteIdentity();
    void scheduleSettle();
    void restore(const QuoteUndoState& state);
    bool startFresh(const std::string& noticeText);
    bool chooseDefaultLocation();
    void applyDefaultTax();
    void resetTaxBookkeeping();
    // Starts a background job in its slot, cancelling the job it replaces.
    template <class Work>
    void startTask(std::optional<ModelTask>& slot, Work&& work)
    {
        cancelTask(slot);
        slot = ModelTask::start(std::forward<Work>(work));
    }
    // The quote as a picture prints it, whatever the picture details: the fingerprint of a filled-in
    // quote number.
    QuotePicture printedContent() const;
    // Puts a Books quote's number on the picture details unless the staff typed one of their own.
    void fillQuoteNumber(const std::string& number);
    const QuoteDraftLine* findLine(const std::string& lineID) const;
    void stepHistory(bool forward);
    void clearHistoryAndTakeBaseline();
    void setPendingTitle(const std::string& title);
    template <typename List>
    void setReferenceList(List& field, List value);

    Storage storage_;
    Clock* clock_;
    Scheduler scheduler_;
    std::unique_ptr<QuoteShipping> shipping_;
    std::unique_ptr<QuoteReferenceSync> references_;
    std::unique_ptr<QuoteCRMChoices> crm_;
    std::unique_ptr<QuoteNewCustomer> newCustomer_;

    QuoteDraft draft_;
    std::vector<BooksQuoteCustomer> customers_;
    std::vector<BooksQuoteItem> booksItems_;
    std::vector<BooksPriceList> priceLists_;
    bool isPricing_ = false;
    std::string discountText_;
    std::optional<std::string> discountError_;
    std::vector<BooksTax> taxes_;
    std::vector<BooksTaxExemption> taxExemptions_;
    std::vector<BooksLocation> locations_;
    bool isPresented_ = false;
    bool isResolvingCustomer_ = false;
    bool isCreating_ = false;
    bool isLoadingQuote_ = false;
    std::optional<std::string> notice_;
    // The notice that told of a thing done: the next edit makes it old news and takes it away.
    std::optional<std::string> doneNotice_;
    std::optional<CreatedEstimate> createdEstimate_;
    std::optional<std::string> sourceCustomerID_;
    std::vector<std::string> designNotes_;
    std::string sourceCustomerPhone_;
    QuoteSheet sheet_;
    NewCustomerQuoteForm newCustomerForm_;
    EditHistory<QuoteUndoState> history_{undoLimit, undoMergeWindow};
    bool isNewCustomer_ = false;
    NewCustomerQuoteProgress newCustomerProgress_;
    // Shared with the background jobs, which may still run when the application drops it.
    std::shared_ptr<ZohoClient> client_;
    std::optional<Organization> inventoryOrganization_;
    std::optional<Organization> booksOrganization_;
    std::optional<std::string> defaultLocationID_;
    std::optional<std::string> defaultTaxID_;
    bool usesDefaultTax_ = true;
    std::optional<std::string> pendingCustomerTaxDefaultsForID_;
    bool invalidatedTaxSelection_ = false;
    std::optional<std::string> importedCurrencyCode_;
    bool preservesImportedChoices_ = false;
    std::set<std::string> preservedRateLineIDs_;
    ZohoRegion region_ = ZohoRegion::us;
    bool isDemo_ = false;
    Generation generation_ = Generation::fresh();
    int quoteIdentity_ = 0;
    std::string quoteLoadRequestID_;
    std::string customerRequestID_;
    long long revision_ = 0;
    std::optional<long long> createdRevision_;
    std::optional<std::string> automaticNumber_;
    std::optional<QuotePicture> automaticContent_;
    bool holdsSheetCheckpoint_ = false;
    std::string unpricedByList_;
    bool landingUndo_ = false;
    std::optional<QuoteUndoState> baseline_;
    std::optional<PendingEdit> pendingEdit_;
    int changeHolds_ = 0;
    bool changeHeld_ = false;
    bool historyHeld_ = false;
    bool settleScheduled_ = false;

    // The background jobs, one of each kind: starting one anew cancels the one before.
    std::optional<ModelTask> pricingTask_;
    std::optional<ModelTask> customerTask_;
    std::optional<ModelTask> createTask_;
    std::optional<ModelTask> quoteLoadTask_;
    // The jobs that talk to Zoho, but those of the parts.
    std::array<std::optional<ModelTask>*, 4> zohoTasks();
    // ---- The quote's Zoho side: customer, tax, prices, creation, imports and loaded Books quotes, and
    // its place for the parts (QuoteModelCustomer.cpp, QuoteModelTax.cpp, QuoteModelPrices.cpp,
    // QuoteModelReferences.cpp, QuoteModelZoho.cpp, QuoteModelNewCustomer.cpp, QuoteModelImports.cpp).
public:
    static constexpr std::string_view newCustomerHandoffBlocker =
        "A new customer's quote is under way and already has records in Zoho. Finish it, or clear it, then use "
        "Finish in Tarnel again.";

    void selectCustomer(const Customer& customer, StillValid stillValid = {});
    void cancelCustomerMatch();
    Q_INVOKABLE void clearCustomer();
    void useDirectoryCustomer(const std::optional<Customer>& customer);
    void customerEdited(const Customer& customer);

    QuoteTaxMode taxMode() const;
    void setTaxMode(QuoteTaxMode mode);
    void usePictureTax();
    void selectTax(const std::string& id);
    void selectTaxExemption(const std::string& id);
    void selectLocation(const std::string& id);
    void setDefaultTax(std::optional<std::string> id);
    void setDefaultLocation(std::optional<std::string> id);

    void setDiscountKind(const std::string& kind);
    std::string selectedPriceListID() const;
    std::vector<BooksPriceList> availablePriceLists() const;
    void selectPriceList(const std::string& id);
    const std::string& unpricedByList() const { return unpricedByList_; }

    // The CRM deal's pipeline and campaign of a new customer's quote.
    QuoteCRMChoices& crm() { return *crm_; }
    const QuoteCRMChoices& crm() const { return *crm_; }

    // The Books references, and the CRM choices with them on a new customer's quote.
    void syncReferences(bool force);
    QuoteReferenceSync& references() { return *references_; }
    const QuoteReferenceSync& references() const { return *references_; }

    Q_INVOKABLE void createOrOpen();
    bool isCreating() const { return isCreating_; }
    // After a creation that could not be confirmed, creating the same draft again waits for the
    // user's word that Books was checked (or for the quote to be re-read).
    bool creationUnconfirmed() const { return unconfirmedCreation_; }
    Q_INVOKABLE void confirmCheckedCreation();

    Q_INVOKABLE void beginNewCustomer();
    Q_INVOKABLE void changeToNewCustomer();
    Q_INVOKABLE void cancelNewCustomer();
    // The new customer's Zoho run and its checkpoint.
    QuoteNewCustomer& newCustomer() { return *newCustomer_; }
    const QuoteNewCustomer& newCustomer() const { return *newCustomer_; }

    void importQuoteText(const std::string& text, const std::vector<InventoryItem>& inventoryItems, QuoteSheet sheet);
    void loadQuote(const DocumentRecord& record, std::function<void()> onLoaded);
    bool isLoadingQuote() const { return isLoadingQuote_; }

private:
    // Opens a web page of the quote's links through the storage's opener.
    void open(const std::optional<std::string>& address);
    // Puts a design's lines on `draft`; the SKUs no single active item carries.
    std::vector<std::string> designLines(QuoteDraft& draft, const PlanwrightQuoteHandoff& handoff,
                                         const std::vector<InventoryItem>& inventoryItems,
                                         std::vector<std::string>& matchedLineIDs) const;
    bool replaceCustomer(std::optional<BooksQuoteCustomer> customer, std::optional<std::string> sourceID);
    bool assignCustomer(const std::optional<BooksQuoteCustomer>& customer, QuoteDraft& draft, bool preservingManualTax);
    QCoro::Task<> matchCustomer(Customer customer, std::string requestID, StillValid stillValid, std::string phone,
                                std::stop_token stop);
    void customerMatched(const Customer& customer, const std::optional<BooksQuoteCustomer>& answer,
                         const std::exception_ptr& failure, const StillValid& stillValid, const std::string& phone);
    QuoteTaxLists taxLists() const;
    QuoteTaxBookkeeping taxBookkeeping() const;
    void setTaxBookkeeping(const QuoteTaxBookkeeping& bookkeeping);
    void reconcileCustomerTaxSelection(bool didSyncTaxes, bool didSyncTaxExemptions);
    QCoro::Task<> readPrices(QuoteDraft draft, std::set<std::string> lineIDs, StillValid stillValid,
                             std::optional<std::string> undo, std::set<std::string> renewing, bool endsUndo, Done done,
                             long long revision, std::stop_token stop);
    void pricesRead(std::optional<QuoteDraft> priced, std::set<std::string> pricedIDs,
                    std::vector<std::string> unpricedLabels, const std::exception_ptr& failure,
                    const StillValid& stillValid, const std::optional<std::string>& undo,
                    const std::set<std::string>& renewing, bool endsUndo, const Done& done, Generation generation,
                    long long revision, bool cancelled);
    void remapLinesToBooksItems();
    void applyBooksMappings(QuoteDraft& draft) const;
    QCoro::Task<> createEstimate(QuoteDraft mapped, long long revision, std::stop_token stop);
    void estimateAnswered(const std::optional<CreatedEstimate>& created, const std::exception_ptr& failure,
                          Generation generation, long long revision, bool cancelled);
    void newCustomerRecorded(const NewCustomerQuoteSnapshot& state);
    NewCustomerQuoteSnapshot newCustomerSnapshot() const;
    // Leaves the new-customer state, the directory phone and the shipping calculator behind.
    void leaveNewCustomerWorkflow();
    bool replaceDraft(QuoteDraft draft, std::optional<std::string> currency, QuoteSheet sheet,
                      const std::string& title);
    QCoro::Task<> readBooksQuote(DocumentRecord record, std::string requestID, std::function<void()> onLoaded,
                                 std::stop_token stop);
    void booksQuoteRead(const DocumentRecord& record, std::optional<BooksEstimateImport> read,
                        const std::exception_ptr& failure, const std::function<void()>& onLoaded);
    // Stops every background Zoho task of the quote; the answers already on their way are dropped.
    void cancelZohoWork();

    bool unconfirmedCreation_ = false;
    // ---- end of the quote's Zoho side.

    // ---- What the customer pane reads of the quote's customer: the directory customer it was
    // chosen from, and whether a customer is being matched in Books.
    Q_PROPERTY(QString sourceCustomerID READ sourceCustomerIDText NOTIFY quoteChanged)
    Q_PROPERTY(bool isResolvingCustomer READ isResolvingCustomer NOTIFY quoteChanged)

private:
    QString sourceCustomerIDText() const { return QString::fromStdString(sourceCustomerID_.value_or("")); }
};

}  // namespace tarnel
