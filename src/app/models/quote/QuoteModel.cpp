/*
 * Holds the quote being composed: its draft, its sheet, the lists from Books and the progress of a
 * new customer's quote, and tells the views when these change. `configure` and `useDemo` both
 * start from `reset`, fill the model, then clear the undo history so that the filling itself
 * cannot be undone. Setters announce through `announceChange` and `announceHistory`, which send
 * their signals at once or, while a `ChangeHold` is open, once at its end. Shipping, reference
 * syncing, CRM choices and the new-customer steps live in part objects that listen to
 * `quoteChanged`. `idle` lets a caller wait for the running tasks of the model and its parts.
 */
#include "app/models/quote/QuoteModel.h"

#include "app/models/StaleGuard.h"
#include "app/platform/DesktopUrlOpener.h"

#include "core/common/Format.h"
#include "core/common/Uuid.h"
#include "core/demo/DemoData.h"
#include "core/quote/QuoteDemoReferences.h"
#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/storage/NewCustomerQuoteStore.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QMetaObject>
#include <utility>

namespace tarnel {

// The stored spelling of a mode; `quoteTaxModeFromRaw` reads it back through this same function,
// so the spellings stand in one place. The switch has no default, and the return after it answers
// a value that is none of the enumerators.
std::string_view rawValue(QuoteTaxMode mode)
{
    switch (mode) {
    case QuoteTaxMode::none:
        return "none";
    case QuoteTaxMode::tax:
        return "tax";
    case QuoteTaxMode::exempt:
        return "exempt";
    }
    return "none";
}

std::string_view title(QuoteTaxMode mode)
{
    switch (mode) {
    case QuoteTaxMode::none:
        return "No tax";
    case QuoteTaxMode::tax:
        return "Tax rate";
    case QuoteTaxMode::exempt:
        return "Tax exempt";
    }
    return "No tax";
}

// Matches the exact spelling: "tax" gives `QuoteTaxMode::tax`, while "Tax" or an empty text gives
// nothing. A new mode must join this list as well as the switches above, or its raw value would
// not be read back.
std::optional<QuoteTaxMode> quoteTaxModeFromRaw(std::string_view raw)
{
    for (const QuoteTaxMode mode : {QuoteTaxMode::none, QuoteTaxMode::tax, QuoteTaxMode::exempt})
        if (rawValue(mode) == raw) return mode;
    return std::nullopt;
}

// The stores are locals, so every callback captures its own copy and the returned `Storage` stays
// usable after this function ends. Both stores work in the one folder passed in.
QuoteModel::Storage QuoteModel::Storage::in(const std::filesystem::path& storageFolder)
{
    NewCustomerQuoteStore checkpoints(storageFolder);
    QuoteReferenceStore references(storageFolder);
    Storage storage;
    storage.saveCheckpoint = [checkpoints](const NewCustomerQuoteSnapshot& snapshot) { checkpoints.save(snapshot); };
    storage.loadCheckpoint = [checkpoints](const std::string& booksID, const std::string& inventoryID,
                                           ZohoRegion region) {
        return checkpoints.load(booksID, inventoryID, region);
    };
    storage.clearCheckpoint = [checkpoints](const std::string& booksID, const std::string& inventoryID,
                                            ZohoRegion region) { checkpoints.clear(booksID, inventoryID, region); };
    storage.setAsideCheckpoint = [checkpoints](const std::string& booksID, const std::string& inventoryID,
                                               ZohoRegion region) {
        return checkpoints.setAside(booksID, inventoryID, region);
    };
    storage.openURL = [](const std::string& address) { DesktopUrlOpener().open(address); };
    storage.loadReferences = [references](const std::string& organizationID, ZohoRegion region) {
        return references.load(organizationID, region);
    };
    storage.saveReferences = [references](const QuoteReferenceSnapshot& snapshot) { references.save(snapshot); };
    return storage;
}

QuoteModel::Storage QuoteModel::Storage::defaults() { return in(AppStorageIdentity::storageFolder()); }

// Each initializer moves a different member out of `server`, so the later ones still find theirs.
// The parts get `this` while the model is still being built, and members are initialised in the
// order the class declares them, not in the order written here.
QuoteModel::QuoteModel(Storage storage, QuoteServerService server, Clock& clock, Scheduler scheduler, QObject* parent)
    : QObject(parent), estimateShipping(std::move(server.estimateShipping)),
      planwrightPriceLists(std::move(server.priceLists)), planwrightPriceListRates(std::move(server.priceListRates)),
      storage_(std::move(storage)), clock_(&clock), scheduler_(std::move(scheduler)),
      shipping_(std::make_unique<QuoteShipping>(shippingQuote(), clock, this)),
      references_(std::make_unique<QuoteReferenceSync>(referenceSyncQuote(), clock, this)),
      crm_(std::make_unique<QuoteCRMChoices>(crmQuote(), clock, this)),
      newCustomer_(std::make_unique<QuoteNewCustomer>(newCustomerQuote(), clock, this)),
      quoteLoadRequestID_(randomUUIDText()), customerRequestID_(randomUUIDText())
{
    // The parts wait on the quote's changes as their own.
    connect(this, &QuoteModel::quoteChanged, shipping_.get(), &QuoteShipping::changed);
    connect(this, &QuoteModel::quoteChanged, references_.get(), &QuoteReferenceSync::changed);
    connect(this, &QuoteModel::quoteChanged, crm_.get(), &QuoteCRMChoices::changed);
    connect(this, &QuoteModel::quoteChanged, newCustomer_.get(), &QuoteNewCustomer::changed);
    if (!scheduler_) {
        // The next turn of this thread's event loop; nothing runs once the model is gone.
        scheduler_ = [this](std::function<void()> work) {
            // Queued even though the call comes from the same thread: the work starts after the
            // caller has returned, not in the middle of its changes.
            QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
        };
    }
    // Taken last, when every member has its first value, so the first edit is measured against a
    // complete state.
    baseline_ = undoState();
}

QuoteModel::~QuoteModel()
{
    // Work still under way stops; its answers find the model gone.
    for (std::optional<ModelTask>* task : zohoTasks()) cancelTask(*task);
    // These parts run tasks of their own, which `zohoTasks` does not list, so they are stopped
    // separately.
    references_->cancel();
    crm_->cancel();
    newCustomer_->cancel();
}

// Gives the addresses of the fields, so a caller can change the field itself and not a copy. A new
// task field of the model has to be added here, with the array's size, to be cancelled by the
// destructor.
std::array<std::optional<ModelTask>*, 4> QuoteModel::zohoTasks()
{
    return {&pricingTask_, &customerTask_, &createTask_, &quoteLoadTask_};
}

// Starts the quote over for a client and its organizations. The reference lists come first, then
// an unfinished new-customer quote is laid over them. The lists need a Books organization and the
// checkpoint needs both organizations; without them the quote stays empty.
void QuoteModel::configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> inventoryOrganization,
                           std::optional<Organization> booksOrganization, ZohoRegion region,
                           std::optional<std::string> defaultLocationID, std::optional<std::string> defaultTaxID)
{
    // Must come before the assignments: it clears the client, both organizations and both default
    // IDs.
    reset();
    client_ = std::move(client);
    inventoryOrganization_ = std::move(inventoryOrganization);
    booksOrganization_ = std::move(booksOrganization);
    defaultLocationID_ = std::move(defaultLocationID);
    defaultTaxID_ = std::move(defaultTaxID);
    region_ = region;

    if (booksOrganization_) {
        if (auto snapshot = storage_.loadReferences(booksOrganization_->id, region_)) {
            customers_.clear();
            setBooksItems(snapshot->items);
            setTaxes(snapshot->taxes);
            setTaxExemptions(snapshot->taxExemptions);
            setLocations(snapshot->locations);
            // A saved snapshot may have no price lists at all; that reads as an empty list.
            setPriceLists(snapshot->priceLists.value_or(std::vector<BooksPriceList>{}));
            references_->loaded(snapshot->syncedAt);
            // The defaults are chosen after the taxes and locations are in, so the choice is made
            // with the loaded lists in place.
            chooseDefaultLocation();
            applyDefaultTax();
            if (!snapshot->customers.empty()) {
                // Customers are never kept on disk; an older file that has them is written again.
                QuoteReferenceSnapshot withoutCustomers = *snapshot;
                withoutCustomers.customers.clear();
                // A failed write is let go: the customers were not taken into memory, and the next
                // `configure` finds them in the file and tries again.
                try {
                    storage_.saveReferences(withoutCustomers);
                } catch (const std::exception&) {
                }
            }
        }
        if (inventoryOrganization_) {
            if (auto checkpoint =
                    storage_.loadCheckpoint(booksOrganization_->id, inventoryOrganization_->id, region_)) {
                // Keeps `setSheet` from saving while the restore is half done. The new-customer
                // flag and the progress are already set by then, so a started quote would
                // otherwise write over its checkpoint before the tax and rate choices below are
                // read back.
                holdsSheetCheckpoint_ = true;
                isNewCustomer_ = true;
                setNewCustomerForm(checkpoint->form);
                newCustomerProgress_ = checkpoint->progress;
                setDraft(checkpoint->draft);
                setSheet(checkpoint->sheet.value_or(QuoteSheet{}));
                automaticNumber_.reset();
                automaticContent_.reset();
                if (checkpoint->progress.estimate && !checkpoint->progress.estimate->number.empty()) {
                    // Set before the fill so that a saved number equal to the estimate's counts as
                    // automatic. With the estimate "Q-7", a sheet showing "Q-7" or nothing ends as
                    // automatic "Q-7", while a typed "A-1" stays. The content needs the draft
                    // restored above and is set here too, as the fill may return early.
                    automaticNumber_ = checkpoint->progress.estimate->number;
                    automaticContent_ = printedContent();
                    fillQuoteNumber(*automaticNumber_);
                }
                discountText_ = draft_.discount ? draft_.discount->value.toString() : "";
                usesDefaultTax_ = checkpoint->usesDefaultTax.value_or(false);
                preservesImportedChoices_ = checkpoint->preservesImportedChoices.value_or(false);
                if (checkpoint->preservedRateLineIDs) {
                    preservedRateLineIDs_ = *checkpoint->preservedRateLineIDs;
                } else {
                    // A checkpoint without the list of kept lines falls back on the flag: with
                    // three lines and the flag set, all three keep their rates; with it unset,
                    // none do. `listPrices` answers false for a kept line.
                    preservedRateLineIDs_.clear();
                    if (preservesImportedChoices_)
                        for (const QuoteDraftLine& line : draft_.lines) preservedRateLineIDs_.insert(line.id());
                }
                pendingCustomerTaxDefaultsForID_ = checkpoint->pendingTaxCustomerID;
                invalidatedTaxSelection_ = checkpoint->invalidatedTaxSelection;
                // A zero charge leaves the shipping text empty instead of showing a zero.
                if (draft_.shippingCharge.isZero())
                    shipping_->clearText();
                else
                    shipping_->showCharge(draft_.shippingCharge);
                // An estimate counts as created only once its link is verified; until then its
                // number is shown, but `createdEstimate_` stays empty.
                if (checkpoint->progress.estimate && checkpoint->progress.linkVerified) {
                    createdEstimate_ = checkpoint->progress.estimate;
                    createdRevision_ = revision_;
                }
                setNotice(checkpoint->progress.pendingStep
                              ? "A previous Zoho request has an unconfirmed result. Check the saved record details "
                                "before retrying."
                              : "Your new-customer quote is ready to continue. Completed Zoho steps will be reused.");
                holdsSheetCheckpoint_ = false;
            }
        }
    }
    // The setters above went through the ordinary edit path; clearing the history here makes the
    // restored quote the starting point, with nothing to undo before it.
    clearHistoryAndTakeBaseline();
    // The organizations and their currencies are read by the views too.
    announceChange();
}

// Empties the model for a new quote. Fields are mostly written directly and announced together by
// the last line, but signals such as `quoteIdentityChanged` and `isPresentedChanged` go out on the
// way, so their slots must not expect every field to be cleared yet.
void QuoteModel::reset()
{
    cancelZohoWork();
    isPricing_ = false;
    priceLists_.clear();
    discountText_.clear();
    discountError_.reset();
    // The request IDs and the generation are drawn anew, so values taken before the reset no
    // longer equal them.
    quoteLoadRequestID_ = randomUUIDText();
    isLoadingQuote_ = false;
    generation_ = Generation::fresh();
    raiseQuoteIdentity();
    crm_->stop();
    isNewCustomer_ = false;
    newCustomerForm_ = NewCustomerQuoteForm{};
    newCustomerProgress_ = NewCustomerQuoteProgress{};
    newCustomer_->clearStatus();
    customerRequestID_ = randomUUIDText();
    client_ = nullptr;
    inventoryOrganization_.reset();
    booksOrganization_.reset();
    defaultLocationID_.reset();
    defaultTaxID_.reset();
    resetTaxBookkeeping();
    isDemo_ = false;
    if (isPresented_) {
        isPresented_ = false;
        Q_EMIT isPresentedChanged();
    }
    isResolvingCustomer_ = false;
    isCreating_ = false;
    customers_.clear();
    booksItems_.clear();
    taxes_.clear();
    taxExemptions_.clear();
    locations_.clear();
    draft_ = QuoteDraft{};
    shipping_->clearText();
    setNotice(std::nullopt);
    references_->forget();
    createdEstimate_.reset();
    createdRevision_.reset();
    sourceCustomerID_.reset();
    revision_ = 0;
    sourceCustomerPhone_.clear();
    shipping_->resetCalculator();
    sheet_ = QuoteSheet{};
    automaticNumber_.reset();
    automaticContent_.reset();
    designNotes_.clear();
    // Has to follow all the clearing, or the baseline would still hold parts of the old quote.
    clearHistoryAndTakeBaseline();
    announceChange();
}

void QuoteModel::useDemo() { useDemo(DemoData::items(clock_->now())); }

void QuoteModel::useDemo(const std::vector<InventoryItem>& demoCatalog)
{
    reset();
    // Set after `reset`, which turns it off. No client is set for the demo, and `shown` returns on
    // this flag before asking for any sync.
    isDemo_ = true;
    QuoteDemoReferences demo = QuoteDemoReferences::make(demoCatalog);
    inventoryOrganization_ = demo.inventoryOrganization;
    booksOrganization_ = demo.booksOrganization;
    customers_ = std::move(demo.customers);
    setBooksItems(std::move(demo.items));
    setTaxes(std::move(demo.taxes));
    setTaxExemptions(std::move(demo.taxExemptions));
    setLocations(std::move(demo.locations));
    references_->loaded(clock_->now());
    chooseDefaultLocation();
    applyDefaultTax();
    clearHistoryAndTakeBaseline();
    announceChange();
}

// The signal marks only the change from hidden to shown, but `shown` runs at every call, so
// showing an open quote again can still start a sync that has come due.
void QuoteModel::show()
{
    if (!isPresented_) {
        isPresented_ = true;
        Q_EMIT isPresentedChanged();
    }
    shown();
}

void QuoteModel::shown()
{
    if (isDemo_) return;
    if (isNewCustomer_) {
        Q_EMIT pipelineSyncRequested(false);
        crm_->sync(false);
    }
    if (references_->isDue()) {
        Q_EMIT referenceSyncRequested(false);
        syncReferences(false);
    }
}

void QuoteModel::hide()
{
    if (isPresented_) {
        isPresented_ = false;
        Q_EMIT isPresentedChanged();
    }
}

// Call it after the last change of a load: the state at this moment becomes what the next edit is
// compared with. The pending edit is dropped too, as it began from a state that is no longer the
// baseline.
void QuoteModel::clearHistoryAndTakeBaseline()
{
    history_.clear();
    pendingEdit_.reset();
    baseline_ = undoState();
    announceHistory();
}

// Replaces the draft without marking an edit; `publishEdit` is the way for a change that counts as
// one.
void QuoteModel::setDraft(QuoteDraft draft)
{
    draft_ = std::move(draft);
    announceChange();
}

void QuoteModel::publishEdit(QuoteDraft draft)
{
    // The draft and what the edit changes beside it reach the views as one change.
    const ChangeHold hold(*this);
    setDraft(std::move(draft));
    markEdited();
}

// Under a hold the change is only noted, so three setters in a row reach the views as one
// `quoteChanged`.
void QuoteModel::announceChange()
{
    if (changeHolds_ > 0)
        changeHeld_ = true;
    else
        Q_EMIT quoteChanged();
}

void QuoteModel::announceHistory()
{
    if (changeHolds_ > 0)
        historyHeld_ = true;
    else
        Q_EMIT historyChanged();
}

// Holds nest by counting. With an outer and an inner hold the count is 2; the inner one's end
// brings it to 1 and sends nothing, the outer one's end brings it to 0 and sends what was held.
QuoteModel::ChangeHold::ChangeHold(QuoteModel& quote) : quote_(&quote) { ++quote.changeHolds_; }

QuoteModel::ChangeHold::~ChangeHold()
{
    if (!quote_) return;
    if (--quote_->changeHolds_ == 0) quote_->sendHeldChange();
}

void QuoteModel::sendHeldChange()
{
    // Both flags are taken and cleared before any signal goes out. A slot that changes the quote
    // under a hold of its own then sets them afresh, and that change is sent when its hold ends.
    const bool changed = std::exchange(changeHeld_, false);
    const bool history = std::exchange(historyHeld_, false);
    if (changed) Q_EMIT quoteChanged();
    if (history) Q_EMIT historyChanged();
}

void QuoteModel::setNotice(std::optional<std::string> text)
{
    if (notice_ == text) return;
    notice_ = std::move(text);
    Q_EMIT noticeChanged();
}

// `status` goes out at every call, while `setNotice` stays silent when the text is the same.
// `doneNotice_` keeps the text of a confirmation only; any other kind empties it.
void QuoteModel::report(const std::string& text, ToastKind kind)
{
    setNotice(text);
    doneNotice_ = kind == ToastKind::confirmation ? std::optional(text) : std::nullopt;
    Q_EMIT status(text, kind);
}

void QuoteModel::raiseQuoteIdentity()
{
    ++quoteIdentity_;
    Q_EMIT quoteIdentityChanged();
}

// An equal list returns early, so a sync that brings nothing new neither touches the undo history
// nor makes the views redraw. The template is defined in this source file, so only code here can
// instantiate it.
template <typename List>
void QuoteModel::setReferenceList(List& field, List value)
{
    if (field == value) return;
    field = std::move(value);
    endUndo();
    announceChange();
}

void QuoteModel::setBooksItems(std::vector<BooksQuoteItem> items) { setReferenceList(booksItems_, std::move(items)); }
void QuoteModel::setPriceLists(std::vector<BooksPriceList> lists) { setReferenceList(priceLists_, std::move(lists)); }
void QuoteModel::setTaxes(std::vector<BooksTax> taxes) { setReferenceList(taxes_, std::move(taxes)); }
void QuoteModel::setTaxExemptions(std::vector<BooksTaxExemption> exemptions)
{
    setReferenceList(taxExemptions_, std::move(exemptions));
}
void QuoteModel::setLocations(std::vector<BooksLocation> locations)
{
    setReferenceList(locations_, std::move(locations));
}

// Works on the flag passed by reference. A flip announces both the quote and the history; setting
// the value it already has announces neither.
void QuoteModel::setBusy(bool& flag, bool value)
{
    if (flag == value) return;
    flag = value;
    announceChange();
    announceHistory();
}

void QuoteModel::setDiscountError(std::optional<std::string> error)
{
    discountError_ = std::move(error);
    announceChange();
}

// The sheet is assigned before the checkpoint is saved, so the model already holds the new details
// at that moment. An unchanged sheet returns early and writes nothing to disk.
void QuoteModel::setSheet(QuoteSheet sheet)
{
    if (sheet_ == sheet) return;
    sheet_ = std::move(sheet);
    // Typed picture details of a started new customer's quote must survive a crash.
    if (isNewCustomer_ && newCustomerStarted() && !holdsSheetCheckpoint_) {
        // A failed save is reported but does not undo the typing: the edit is still recorded and
        // announced below.
        try {
            newCustomer_->saveCheckpoint();
        } catch (const std::exception& error) {
            report(error.what(), ToastKind::failure);
        }
    }
    recordEdit();
    announceChange();
}

void QuoteModel::setNewCustomerForm(NewCustomerQuoteForm form)
{
    if (newCustomerForm_ == form) return;
    newCustomerForm_ = std::move(form);
    recordEdit();
    announceChange();
}

void QuoteModel::setNewCustomerProgress(NewCustomerQuoteProgress progress)
{
    // Read before the progress is replaced, as `newCustomerStarted` looks at the current one.
    // Going from a progress with a lead to an empty one calls `endUndo`; going from empty to one
    // with a lead does not.
    const bool wasStarted = newCustomerStarted();
    newCustomerProgress_ = std::move(progress);
    if (wasStarted && !newCustomerStarted()) endUndo();
    announceChange();
    announceHistory();
}

void QuoteModel::setIsNewCustomer(bool value)
{
    if (isNewCustomer_ == value) return;
    isNewCustomer_ = value;
    recordEdit();
    announceChange();
}

void QuoteModel::setCreatedEstimate(std::optional<CreatedEstimate> estimate)
{
    createdEstimate_ = std::move(estimate);
    // While an undo is landing, the estimate is only put back: the revision and the quote number
    // are left alone. Passing nothing clears the estimate and skips this step as well.
    if (createdEstimate_ && !landingUndo_) {
        createdRevision_ = revision_;
        // The number is no step of its own, and the next edit never merges into a step from
        // before the creation.
        absorb([this] {
            fillQuoteNumber(createdEstimate_->number);
            history_.endRun();
        });
    }
    announceChange();
}

// Depends on the draft and not on `sheet_`, so writing a number or other sheet details leaves the
// content equal.
QuotePicture QuoteModel::printedContent() const
{
    // Fixed company, date and an empty sheet: two contents differ exactly when a picture would
    // print the draft differently.
    static const Date distantPast = Date::fromUnixSeconds(-62135596800.0);
    return QuotePicture::make(draft_, QuoteSheet{}, QuoteCompany::brimmoral(), std::nullopt, "", distantPast);
}

// Writes a number the user did not type. On an empty sheet "Q-7" is filled in and remembered as
// automatic, so a later "Q-8" may replace it. Once the user has typed "A-1", it differs from the
// automatic number and stays.
void QuoteModel::fillQuoteNumber(const std::string& number)
{
    if (number.empty()) return;
    if (!sheet_.number.empty() && automaticNumber_ != sheet_.number) return;
    QuoteSheet sheet = sheet_;
    sheet.number = number;
    setSheet(std::move(sheet));
    // `number` may refer to `automaticNumber_` itself, as in `configure`, so that field must not
    // be reset earlier in this method; assigning it to itself changes nothing.
    automaticNumber_ = number;
    automaticContent_ = printedContent();
}

// A fresh quote follows the default tax, unlike a checkpoint that lacks the flag, which
// `configure` reads as not following it.
void QuoteModel::resetTaxBookkeeping()
{
    pendingCustomerTaxDefaultsForID_.reset();
    invalidatedTaxSelection_ = false;
    usesDefaultTax_ = true;
    importedCurrencyCode_.reset();
    preservesImportedChoices_ = false;
    preservedRateLineIDs_.clear();
}

// The pointer leads into `draft_.lines` and is good only until the draft or its lines change, so
// don't keep it across `setDraft`. Null when no line has the ID.
const QuoteDraftLine* QuoteModel::findLine(const std::string& lineID) const
{
    auto line = std::find_if(draft_.lines.begin(), draft_.lines.end(),
                             [&lineID](const QuoteDraftLine& candidate) { return candidate.id() == lineID; });
    return line == draft_.lines.end() ? nullptr : &*line;
}

// A pending step counts even without a lead, since its request may already have taken effect in
// Zoho. `setSheet` saves checkpoints from this point on.
bool QuoteModel::newCustomerStarted() const
{
    return newCustomerProgress_.lead.has_value() || newCustomerProgress_.pendingStep.has_value();
}

namespace {

// Whether a line of `sku` (the line `lineID` when it stands) takes its rate from the quote's price
// list: the draft's and the snapshot's one test.
bool listPrices(bool hasPriceList, const std::set<std::string>& kept, const std::vector<QuoteDraftLine>& lines,
                const std::vector<BooksQuoteItem>& items, const std::string& sku, const std::string& lineID)
{
    // A line whose rate is kept is ruled out before anything is looked up.
    if (!hasPriceList || kept.count(lineID) != 0) return false;
    for (const QuoteDraftLine& line : lines)
        if (line.id() == lineID) return line.booksItemID.has_value();
    // Reached only when no line has the ID. A standing line is judged by its own Books item: one
    // without it gets false even if its SKU is in the list, while the same SKU under an unknown ID
    // gets true.
    return booksItemIDForSKU(sku, items).has_value();
}

}  // namespace

// The test inside the snapshot captures copies of the lines, the items and the kept IDs, not the
// model. It goes on answering for the quote as it was, even after later edits or once the model is
// gone.
DraftQuoteSnapshot QuoteModel::draftQuote() const
{
    const bool hasPriceList = draft_.priceList.has_value();
    const std::set<std::string> kept = preservedRateLineIDs_;
    const std::vector<QuoteDraftLine> lines = draft_.lines;
    const std::vector<BooksQuoteItem> items = booksItems_;
    DraftQuoteSnapshot snapshot{draft_, sheet_, currencyCode(), isNewCustomer_, taxChoice(), {}};
    snapshot.pricesFromListTest = [hasPriceList, kept, lines, items](const std::string& sku,
                                                                     const std::string& lineID) {
        return listPrices(hasPriceList, kept, lines, items, sku, lineID);
    };
    return snapshot;
}

bool QuoteModel::pricesFromList(const std::string& sku, const std::string& lineID) const
{
    // Asked of the quote as it stands, with no snapshot: a long quote is not copied for one answer.
    return listPrices(draft_.priceList.has_value(), preservedRateLineIDs_, draft_.lines, booksItems_, sku, lineID);
}

// Waits until no task is under way. Work that keeps starting new work is followed for 50 passes at
// most, after which this returns even if something still runs.
QCoro::Task<> QuoteModel::idle()
{
    const StaleGuard<QuoteModel> guard(this);
    for (int pass = 0; pass < 50; ++pass) {
        // Holds copies of the tasks, so a field emptied or replaced during the wait does not
        // disturb it.
        std::vector<ModelTask> running;
        if (pricingTask_) running.push_back(*pricingTask_);
        // The field alone does not show that the work is under way, so the matching busy flag is
        // asked too; a pricing task, in contrast, counts whenever its field is set.
        if (customerTask_ && isResolvingCustomer_) running.push_back(*customerTask_);
        if (createTask_ && isCreating_) running.push_back(*createTask_);
        if (auto run = newCustomer_->runningTask(); run && isCreating_) running.push_back(*run);
        if (quoteLoadTask_ && isLoadingQuote_) running.push_back(*quoteLoadTask_);
        if (auto sync = crm_->runningTask()) running.push_back(*sync);
        if (auto sync = references_->runningTask()) running.push_back(*sync);
        if (running.empty()) co_return;
        for (const ModelTask& task : running) co_await task.ended();
        // Work started in the meantime is picked up by the next pass.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        // The model may have been destroyed during the waits. This check has to stand before the
        // next pass, which reads its members again.
        if (guard.gone()) co_return;
    }
}

}  // namespace tarnel

#include "moc_QuoteModel.cpp"
