/*
 * Carries a new customer's quote through its Zoho requests, with `state_` as the one record of how
 * far it got. run() calls the steps in order, and each step reads the IDs that earlier ones left
 * in `state_.progress`. A write is framed by startStep() before the request and recordAnswer()
 * after its result is stored, with checkStop() between the answer and any change of state. Steps
 * whose result is already there are passed over, which is how a saved state continues. Errors
 * leave the steps as exceptions, and failed() decides whether the pending mark may go.
 */
#include "core/quoteediting/NewCustomerRun.h"

#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/quoteediting/QuoteBooksMapping.h"
#include "core/quoteediting/QuoteTaxRules.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoClient.h"

namespace tarnel {

// The form's own reading decides what counts as an amount: a TarnelError from dealInput() becomes
// nothing here, so half-typed text is no error.
std::optional<std::string> tidiedDealAmount(const NewCustomerQuoteForm& form)
{
    try {
        return Format::amountText(form.dealInput().amount);
    } catch (const TarnelError&) {
        return std::nullopt;
    }
}

NewCustomerRun::NewCustomerRun(ZohoClient& client, Context context, Record record, Status status, Clock& clock)
    : client_(client), context_(std::move(context)), record_(std::move(record)), status_(std::move(status)),
      clock_(clock)
{
}

// The status callback may be empty. `record_` is called without such a test, so it has to be set.
void NewCustomerRun::showStatus(const std::optional<std::string>& text) const
{
    if (status_) status_(text);
}

void NewCustomerRun::checkStop(const std::stop_token& stop) const
{
    if (stop.stop_requested()) throw Stopped{};
}

// The mark is saved before the caller sends its request. If `record_` throws, the request is never
// sent; if the program ends during the request, the checkpoint still names the step in doubt.
void NewCustomerRun::startStep(std::string_view name)
{
    showStatus(std::string(name) + "…");
    state_.progress.pendingStep = std::string(name);
    record_(state_);
}

// The caller stores the result in `state_.progress` first, so that one checkpoint both gains the
// result and loses the pending mark. Clearing the mark in an earlier checkpoint would leave a
// moment in which the write looks as if it had never been made.
void NewCustomerRun::recordAnswer()
{
    state_.progress.pendingStep.reset();
    record_(state_);
}

NewCustomerRun::Outcome NewCustomerRun::run(NewCustomerQuoteSnapshot state, std::stop_token stop)
{
    state_ = std::move(state);
    Outcome outcome;
    try {
        // A customer found here fills `importedAccount`, and importAccount() then returns without
        // a second import.
        if (context_.recovery && state_.progress.converted) findImportedCustomer(stop);
        // With a saved estimate just the link check remains, so continuing cannot create a second
        // quote.
        if (!state_.progress.estimate) {
            createLeadAndDeal(stop);
            importAccount(stop);
            verifyCustomer(stop);
            checkCustomer();
            createBooksQuote(outcome, stop);
        }
        verifyLink(outcome, stop);
    } catch (const Stopped&) {
        // A new Outcome has `stopped` as its end and carries no state or notice.
        return Outcome{};
    } catch (const std::exception& error) {
        // A request that is cut short may throw its own error instead of reaching checkStop();
        // after a stop was requested, that counts as the stop and not as a failure.
        if (stop.stop_requested()) return Outcome{};
        // A failure while the Books quote is being created keeps its mark even when the error is a
        // definite refusal.
        return failed(std::move(outcome), error, state_.progress.pendingStep == newcustomerstep::creatingBooksQuote);
    }
    outcome.end = End::completed;
    outcome.state = state_;
    return outcome;
}

void NewCustomerRun::findImportedCustomer(std::stop_token stop)
{
    showStatus("Finding the existing Books customer…");
    const std::string accountID = state_.progress.converted->accountID;
    const auto found = client_.existingBooksCustomerForCRMAccount(accountID, context_.organizationID,
                                                                  state_.form.leadInput().displayName(), stop);
    checkStop(stop);
    // The throw leaves `importedAccount` empty, and in recovery failed() then keeps the pending
    // mark, so the import is still treated as undecided.
    if (!found)
        throw CRMRequestError::uncertain(
            "The CRM account's customer is not yet visible in Books. Check the CRM–Books sync, then use Find "
            "customer & continue again. The customer import has not been repeated.");
    state_.progress.importedAccount = ImportedCRMAccount{found->id, accountID};
    recordAnswer();
}

void NewCustomerRun::createLeadAndDeal(std::stop_token stop)
{
    const CRMLeadInput lead = state_.form.leadInput();
    CRMDealInput deal = state_.form.dealInput();
    deal.currencyCode = context_.currencyCode.empty() ? std::nullopt : std::optional(context_.currencyCode);
    // Both inputs are checked before the first write; otherwise a deal that fails its check would
    // be noticed after the lead already exists in CRM.
    lead.validate();
    deal.validate();

    if (!state_.progress.lead) {
        startStep(newcustomerstep::creatingLead);
        CreatedCRMLead created = client_.createCRMLead(lead, stop);
        checkStop(stop);
        state_.progress.lead = std::move(created);
        recordAnswer();
    }
    if (!state_.progress.converted) {
        // The date is chosen once and saved by the startStep() below. A later run that finds it
        // saved sends the same date, even if it continues on another day.
        if (!state_.progress.closingDate)
            state_.progress.closingDate =
                CRMDealInput::closingDate(state_.form.isWalkIn(), clock_.now(), context_.timeZone);
        startStep(newcustomerstep::convertingLead);
        ConvertedCRMLead converted =
            client_.convertCRMLead(state_.progress.lead->id, deal, *state_.progress.closingDate, stop);
        checkStop(stop);
        state_.progress.converted = std::move(converted);
        recordAnswer();
    }
}

void NewCustomerRun::importAccount(std::stop_token stop)
{
    if (state_.progress.importedAccount) return;
    startStep(newcustomerstep::linkingAccount);
    ImportedCRMAccount imported = client_.importCRMAccount(
        state_.progress.converted->accountID, context_.organizationID, state_.form.leadInput().displayName(), stop);
    checkStop(stop);
    state_.progress.importedAccount = std::move(imported);
    recordAnswer();
}

QuoteTaxBookkeeping NewCustomerRun::taxBookkeeping() const
{
    return {state_.usesDefaultTax.value_or(false), state_.pendingTaxCustomerID, state_.invalidatedTaxSelection,
            state_.preservesImportedChoices.value_or(false)};
}

QuoteTaxLists NewCustomerRun::taxLists() const
{
    return {context_.taxes, context_.exemptions, context_.locations, context_.defaultTaxID, context_.defaultLocationID};
}

void NewCustomerRun::verifyCustomer(std::stop_token stop)
{
    // This step only reads from Books, so it shows a status but marks nothing pending.
    if (state_.progress.customer) return;
    showStatus("Verifying the Books customer…");
    const ImportedCRMAccount imported = *state_.progress.importedAccount;
    BooksQuoteCustomer customer =
        client_.booksCustomerForCRMAccount(imported.customerID, imported.accountID, context_.organizationID, stop);
    checkStop(stop);
    state_.progress.customer = customer;

    QuoteTaxBookkeeping bookkeeping = taxBookkeeping();
    // The tax rules work on copies of the draft and the bookkeeping, and the results are put back
    // into `state_` afterwards.
    QuoteDraft draft = state_.draft;
    const bool applied = quotetax::assignCustomer(customer, draft, true, bookkeeping, taxLists());
    draft.setCRMDealID(state_.progress.converted->dealID);
    state_.draft = std::move(draft);
    state_.usesDefaultTax = bookkeeping.usesDefaultTax;
    // When the customer's tax could not be applied, the customer's ID is kept here, and
    // taxBookkeeping() passes it on to the test in checkCustomer().
    state_.pendingTaxCustomerID = applied ? std::nullopt : std::optional(customer.id);
    recordAnswer();
}

// Runs before each quote creation, also when the customer was verified in an earlier run, because
// the draft and the tax choices may differ by then. Currencies are compared when both are known: a
// catalog in EUR refuses a customer in USD, but a customer without a code passes.
void NewCustomerRun::checkCustomer() const
{
    const auto& customer = state_.draft.customer();
    const auto& code = customer ? customer->currencyCode : std::nullopt;
    if (!context_.inventoryCurrencyCode.empty() && code && !code->empty() && *code != context_.inventoryCurrencyCode)
        throw TarnelError(
            "The new Books customer's currency differs from the Inventory catalog. No quote was created.");
    if (quotetax::needsCustomerTaxSelection(taxBookkeeping(), taxLists()))
        throw TarnelError("The new customer's tax default needs Books quote choices. Sync choices or choose a tax "
                          "treatment, then continue; the CRM records are already saved.");
}

void NewCustomerRun::createBooksQuote(Outcome& outcome, std::stop_token stop)
{
    // Mapping and validation work on a copy, so a draft that fails validation leaves
    // `state_.draft` as it was. The mapped draft is stored before startStep(), so the checkpoint
    // holds the quote exactly as it is sent.
    QuoteDraft mapped = state_.draft;
    applyBooksMappings(mapped, context_.booksItems);
    mapped.setCRMDealID(state_.progress.converted->dealID);
    mapped.validate();
    state_.draft = mapped;
    startStep(newcustomerstep::creatingBooksQuote);
    CreatedEstimate estimate = client_.createEstimate(mapped, context_.organizationID, stop);
    checkStop(stop);
    // Set before the estimate is moved and before the checkpoint is written, so the number still
    // reaches the caller when that write throws.
    outcome.createdNumber = estimate.number;
    state_.progress.estimate = std::move(estimate);
    recordAnswer();
}

void NewCustomerRun::verifyLink(Outcome& outcome, std::stop_token stop)
{
    if (!state_.progress.converted)
        throw TarnelError("The saved quote is missing its CRM deal. Check the deal in Zoho before continuing.");
    showStatus("Verifying the quote’s CRM deal link…");
    CreatedEstimate verified = client_.verifyEstimateCRMDeal(
        state_.progress.estimate->id, state_.progress.converted->dealID, context_.organizationID, stop);
    checkStop(stop);
    state_.progress.estimate = verified;
    state_.progress.linkVerified = true;
    // Filled before `record_`, which may throw; failed() then returns this same outcome with the
    // verified quote in it.
    outcome.created = verified;
    record_(state_);
    showStatus("Customer, deal, and quote created");
    outcome.notice =
        "Quote " + (verified.number.empty() ? verified.id : verified.number) + " is linked to the new CRM deal.";
}

// Clears the pending mark only for a CRMRequestError whose outcome is certain, outside the Books
// quote step, and in recovery only once the customer is found. Any other error leaves the mark as
// it stands, since the write may have gone through.
NewCustomerRun::Outcome NewCustomerRun::failed(Outcome outcome, const std::exception& error, bool pendingStays)
{
    const auto* refusal = dynamic_cast<const CRMRequestError*>(&error);
    if (refusal && !refusal->outcomeUncertain() && !pendingStays &&
        (!context_.recovery || state_.progress.importedAccount)) {
        // No deal was made with this date, so the next run may choose a new one. A refused
        // conversion, for example, loses both its mark and its date.
        if (!state_.progress.converted) state_.progress.closingDate.reset();
        state_.progress.pendingStep.reset();
        // An error from this write is dropped so that the notice reports the failure that ended
        // the run.
        try {
            record_(state_);
        } catch (const std::exception&) {
        }
    }
    showStatus(std::nullopt);
    outcome.end = End::failed;
    // The prefix depends on the mark, so it is chosen after the clearing above.
    outcome.notice = std::string(state_.progress.pendingStep ? pendingPrefix : savedPrefix) + error.what();
    outcome.state = state_;
    return outcome;
}

}  // namespace tarnel
