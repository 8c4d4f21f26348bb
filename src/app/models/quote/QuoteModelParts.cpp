// What the quote's parts may read and change of the quote: each is handed only its own few ways in.
#include "app/models/quote/QuoteModel.h"

#include "core/zoho/ZohoClient.h"

namespace tarnel {

// The callbacks look at the quote when they are called, not when this is built, so shipping works
// with the current draft and generation. They hold a bare pointer to the model, which must
// therefore outlive any use of them.
QuoteShipping::Quote QuoteModel::shippingQuote()
{
    QuoteShipping::Quote quote;
    quote.generation = [this] { return generation_; };
    quote.canEditDraft = [this] { return canEditDraft(); };
    quote.isDemo = [this] { return isDemo_; };
    quote.currencyCode = [this] { return currencyCode(); };
    quote.charge = [this] { return draft_.shippingCharge; };
    // The charge is changed on a copy of the draft, which then goes through publishEdit like the
    // discount edits do. Writing to draft_ directly would bypass that step.
    quote.setCharge = [this](const Decimal& charge) {
        QuoteDraft draft = draft_;
        draft.setShippingCharge(charge);
        publishEdit(std::move(draft));
    };
    quote.recordEdit = [this] { recordEdit(); };
    quote.nameEdit = [this](const std::string& title) { nameEdit(title, false); };
    quote.changed = [this] { announceChange(); };
    // The reference return type is spelled out because a lambda returns a copy by default, and a
    // reference to that temporary copy would dangle.
    quote.estimator = [this]() -> const QuoteShipping::Estimator& { return estimateShipping; };
    return quote;
}

QuoteReferenceSync::Quote QuoteModel::referenceSyncQuote()
{
    QuoteReferenceSync::Quote quote;
    quote.generation = [this] { return generation_; };
    // A sync needs a live quote that can still be edited, a client and a Books organization. A
    // demo or an already created draft is refused.
    quote.canSync = [this] {
        return !isDemo_ && !hasCreatedCurrentDraft() && canEditDraft() && client_ && booksOrganization_;
    };
    quote.client = [this] { return client_; };
    // Reads the organization without a check, so it may be called only while one is set, which
    // canSync tests.
    quote.organizationID = [this] { return booksOrganization_->id; };
    quote.region = [this] { return region_; };
    // Gives a future to wait on while rates are still loading. The flag alone is not enough: the
    // task must also exist and be unfinished, otherwise there is nothing to wait for and the
    // result is empty.
    quote.pricingUnderWay = [this]() -> std::optional<QFuture<void>> {
        if (isPricing_ && pricingTask_ && !pricingTask_->isFinished()) return pricingTask_->ended();
        return std::nullopt;
    };
    quote.planwrightPriceLists = [this]() -> const QuoteReferenceSync::PriceListReader& {
        return planwrightPriceLists;
    };
    // The new items must be in place before the remapping, which would otherwise match the lines
    // against the old list.
    quote.takeItems = [this](std::vector<BooksQuoteItem> items) {
        setBooksItems(std::move(items));
        remapLinesToBooksItems();
    };
    quote.takeTaxes = [this](std::vector<BooksTax> taxes) { setTaxes(std::move(taxes)); };
    quote.takeExemptions = [this](std::vector<BooksTaxExemption> exemptions) {
        setTaxExemptions(std::move(exemptions));
    };
    quote.takeLocations = [this](std::vector<BooksLocation> locations) {
        setLocations(std::move(locations));
        // Only a default location that was really chosen now counts as an edit and closes the undo
        // step. A sync that leaves the choice alone does neither.
        if (chooseDefaultLocation()) {
            markEdited();
            endUndo();
        }
    };
    quote.takePriceLists = [this](std::vector<BooksPriceList> lists) { setPriceLists(std::move(lists)); };
    quote.reconcileTaxes = [this](bool didSyncTaxes, bool didSyncExemptions) {
        reconcileCustomerTaxSelection(didSyncTaxes, didSyncExemptions);
    };
    // Organization, region and time come from the caller, but the lists come from the quote as it
    // is now. The take callbacks must therefore have run first, or the snapshot pairs the new time
    // with old lists.
    quote.snapshot = [this](std::string organizationID, ZohoRegion region, Date syncedAt) {
        return QuoteReferenceSnapshot{std::move(organizationID),
                                      region,
                                      {},
                                      booksItems_,
                                      taxes_,
                                      taxExemptions_,
                                      locations_,
                                      syncedAt,
                                      priceLists_};
    };
    quote.save = [this](const QuoteReferenceSnapshot& snapshot) {
        if (storage_.saveReferences) storage_.saveReferences(snapshot);
    };
    quote.clearNotice = [this] { setNotice(std::nullopt); };
    // Adds to a standing notice with a space between, so "Taxes kept." and then "Items synced."
    // read as "Taxes kept. Items synced." With no notice standing, the text is used alone.
    quote.addNotice = [this](const std::string& text) { setNotice(notice_ ? *notice_ + " " + text : text); };
    quote.busyChanged = [this] {
        announceChange();
        announceHistory();
    };
    return quote;
}

QuoteCRMChoices::Quote QuoteModel::crmQuote()
{
    QuoteCRMChoices::Quote quote;
    quote.generation = [this] { return generation_; };
    // Unlike the reference sync, this asks neither for a Books organization nor for an editable
    // draft, but it does wait while a quote is being created.
    quote.canSync = [this] { return !isDemo_ && !isCreating_ && client_; };
    quote.client = [this] { return client_; };
    quote.isNewCustomer = [this] { return isNewCustomer_; };
    quote.form = [this]() -> const NewCustomerQuoteForm& { return newCustomerForm_; };
    quote.progress = [this]() -> const NewCustomerQuoteProgress& { return newCustomerProgress_; };
    quote.isHeld = [this] { return isCreating_ || isLoadingQuote_; };
    quote.canEditDraft = [this] { return canEditDraft(); };
    quote.setForm = [this](NewCustomerQuoteForm form) { setNewCustomerForm(std::move(form)); };
    quote.absorbFormUpdate = [this](bool marksEdited, const std::function<void(NewCustomerQuoteForm&)>& update) {
        absorbFormUpdate(marksEdited, update);
    };
    quote.endUndoIfStepsChange = [this](const std::function<void(QuoteUndoState&)>& apply) {
        endUndoIfStepsChange(apply);
    };
    quote.markEdited = [this] { markEdited(); };
    quote.clearClosingDate = [this] {
        NewCustomerQuoteProgress progress = newCustomerProgress_;
        progress.closingDate.reset();
        setNewCustomerProgress(std::move(progress));
    };
    // A checkpoint is written from here only once the Zoho steps have started. Choices made on an
    // unstarted form are not saved by this callback.
    quote.keepCheckpoint = [this] {
        if (newCustomerStarted()) newCustomer_->saveCheckpoint();
    };
    quote.changed = [this] { announceChange(); };
    return quote;
}

QuoteNewCustomer::Quote QuoteModel::newCustomerQuote()
{
    QuoteNewCustomer::Quote quote;
    quote.generation = [this] { return generation_; };
    // The key takes both organizations and the region, so checkpoints of different pairs stay
    // apart. If either organization is missing there is no key.
    quote.checkpointKey = [this]() -> std::optional<QuoteNewCustomer::CheckpointKey> {
        if (!booksOrganization_ || !inventoryOrganization_) return std::nullopt;
        return QuoteNewCustomer::CheckpointKey{booksOrganization_->id, inventoryOrganization_->id, region_};
    };
    quote.snapshot = [this] { return newCustomerSnapshot(); };
    quote.progress = [this]() -> const NewCustomerQuoteProgress& { return newCustomerProgress_; };
    // Sets the field directly instead of going through setNewCustomerProgress. Nothing is
    // announced here; the changed callback is there for that.
    quote.replaceProgress = [this](NewCustomerQuoteProgress progress) { newCustomerProgress_ = std::move(progress); };
    quote.isHeld = [this] { return isCreating_ || isLoadingQuote_; };
    quote.refreshCampaign = [this] {
        crm_->refreshCampaignName();
        crm_->selectDefaultCampaignIfNeeded();
    };
    quote.client = [this] { return client_; };
    // Must hold before runContext is called, since that reads the Books organization without a
    // check. A missing Inventory organization is allowed and gives an empty currency code.
    quote.canRun = [this] { return client_ && booksOrganization_; };
    quote.runContext = [this](bool recovery) {
        NewCustomerRun::Context context;
        context.organizationID = booksOrganization_->id;
        context.recovery = recovery;
        context.currencyCode = currencyCode();
        context.inventoryCurrencyCode = inventoryOrganization_ ? inventoryOrganization_->currencyCode : "";
        context.taxes = taxes_;
        context.exemptions = taxExemptions_;
        context.locations = locations_;
        context.defaultTaxID = defaultTaxID_;
        context.defaultLocationID = defaultLocationID_;
        context.booksItems = booksItems_;
        return context;
    };
    quote.setIsCreating = [this](bool value) { setIsCreating(value); };
    quote.recorded = [this](const NewCustomerQuoteSnapshot& state) { newCustomerRecorded(state); };
    // Takes in a finished run, whether or not it created an estimate. The recorded state goes in
    // first, then the number and the estimate, and the creating flag falls last, so isHeld stays
    // true until everything is in place.
    quote.landed = [this](const NewCustomerRun::Outcome& outcome) {
        newCustomerRecorded(outcome.state);
        // A number already on the sheet wins. With an empty sheet and a created number of "Q-7",
        // both the sheet and automaticNumber_ become "Q-7"; with "A-1" typed, neither changes.
        if (outcome.createdNumber && !outcome.createdNumber->empty() && sheet_.number.empty()) {
            automaticNumber_ = *outcome.createdNumber;
            sheet_.number = *outcome.createdNumber;
        }
        if (outcome.created) {
            // The flag is raised just for the call that sets the estimate. The revision is noted
            // after it, so a revision change made during that call is already counted in
            // createdRevision_.
            landingUndo_ = true;
            setCreatedEstimate(outcome.created);
            landingUndo_ = false;
            createdRevision_ = revision_;
        }
        setIsCreating(false);
    };
    // Reads the created estimate without a check, so it is only for an outcome that has one. A run
    // that stopped earlier goes to landed alone.
    quote.completed = [this](const NewCustomerRun::Outcome& outcome) {
        Q_EMIT openCreated(*outcome.created);
        Q_EMIT status(outcome.notice, ToastKind::confirmation);
    };
    quote.setNotice = [this](std::optional<std::string> text) { setNotice(std::move(text)); };
    quote.report = [this](const std::string& text, ToastKind kind) { report(text, kind); };
    quote.status = [this](const std::string& text, ToastKind kind) { Q_EMIT status(text, kind); };
    quote.changed = [this] { announceChange(); };
    // These are taken from storage_ once, when this is built, unlike the callbacks above, which
    // look at the model on each call.
    quote.saveCheckpoint = storage_.saveCheckpoint;
    quote.loadCheckpoint = storage_.loadCheckpoint;
    quote.clearCheckpoint = storage_.clearCheckpoint;
    quote.setAsideCheckpoint = storage_.setAsideCheckpoint;
    return quote;
}

}  // namespace tarnel
