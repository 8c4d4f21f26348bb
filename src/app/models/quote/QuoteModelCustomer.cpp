// The quote's customer: a directory customer matched to its one Books customer, with the tax it
// brings, its phone and its delivery address.
#include "app/models/Blocking.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/common/Error.h"
#include "core/common/Text.h"
#include "core/common/Uuid.h"
#include "core/quoteediting/QuoteTaxRules.h"
#include "core/zoho/ZohoClient.h"

#include <QPointer>

namespace tarnel {
namespace {

// Puts a Books customer on the quote, or takes it off, and keeps the tax, phone and delivery
// address in step. selectCustomer checks the request and, outside the demo, starts matchCustomer,
// which asks Books on the thread pool and hands the answer to customerMatched. Both ways, like
// clearCustomer, end in replaceCustomer, which resets what belonged to the previous customer; its
// callers set the new phone and address only after it returns true. customerRequestID_ names the
// current match, so an answer to an earlier one is dropped.
std::string phoneText(const Customer& customer) { return customer.mobile.empty() ? customer.phone : customer.mobile; }

}  // namespace

void QuoteModel::selectCustomer(const Customer& customer, StillValid stillValid)
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    // Every caller (the button, Alt+Return, ChatGPT) is refused alike.
    if (!customer.isActive())
        return report(customer.name + " is inactive in Zoho, so Tarnel doesn't use them for a quote.",
                      ToastKind::blocker);
    const std::string phone = phoneText(customer);
    // Done before the check below, so choosing the present customer also drops a match under way:
    // with A on the quote and B being matched, choosing A again leaves A.
    cancelCustomerMatch();
    if (!isNewCustomer_ && sourceCustomerID_ == customer.id && draft_.customer())
        return report(customer.name + " is already the quote customer.", ToastKind::notice);
    // Read after cancelCustomerMatch has made a new ID; matchCustomer compares this copy with the
    // member once Books answers.
    const std::string requestID = customerRequestID_;
    if (isDemo_) {
        auto found = std::find_if(customers_.begin(), customers_.end(),
                                  [&customer](const BooksQuoteCustomer& books) { return books.id == customer.id; });
        if (found == customers_.end())
            return report("This demo customer is not available for a demo quote.", ToastKind::blocker);
        if (stillValid && !stillValid()) return;
        // Copied out because replaceCustomer may start a reference sync, and the name is still
        // needed for the report.
        const BooksQuoteCustomer books = *found;
        if (!replaceCustomer(books, customer.id)) return;
        sourceCustomerPhone_ = phone;
        shipping_->setCustomerAddress(customer.deliveryDestination());
        return report(books.name + " selected for the quote.", ToastKind::confirmation);
    }
    if (!client_)
        return report("Sign in to Brimmoral in Settings before selecting a quote customer.", ToastKind::blocker);
    if (!booksOrganization_)
        return report("Choose a Zoho Books organization in Settings before selecting a quote customer.",
                      ToastKind::blocker);
    setIsResolvingCustomer(true);
    report("Matching " + customer.name + " in the selected Zoho Books organization…", ToastKind::notice);
    // matchCustomer takes its arguments by value, so the coroutine owns them once selectCustomer
    // returns. The lambda's own captures are references to locals and hold only until then.
    customerTask_ = ModelTask::start(
        [&](std::stop_token stop) { return matchCustomer(customer, requestID, std::move(stillValid), phone, stop); });
}

QCoro::Task<> QuoteModel::matchCustomer(Customer customer, std::string requestID, StillValid stillValid,
                                        std::string phone, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    // The client and organization ID are copied here so that the lambda on the pool thread reads
    // no member of the model.
    std::shared_ptr<ZohoClient> client = client_;
    const std::string organizationID = booksOrganization_->id;
    auto call = startOnThreadPool(
        [client, customer, organizationID, stop] { return client->booksCustomer(customer, organizationID, stop); });
    auto got = co_await call;
    // cancelCustomerMatch replaces the ID, so if B was chosen while A was being matched, A's
    // answer stops here and B's match keeps its "resolving" state. After the wait the model is
    // reached only through the guard.
    if (guard.stale() || guard->customerRequestID_ != requestID) co_return;
    std::optional<BooksQuoteCustomer> answer;
    const std::exception_ptr failure = blocking::failure(got);
    if (!failure) answer = std::move(blocking::value(got));
    guard->customerMatched(customer, answer, failure, stillValid, phone);
}

// Without a failure, answer must hold a customer, as it is dereferenced unchecked below.
void QuoteModel::customerMatched(const Customer& customer, const std::optional<BooksQuoteCustomer>& answer,
                                 const std::exception_ptr& failure, const StillValid& stillValid,
                                 const std::string& phone)
{
    if (failure) {
        if (kindOf(failure) == ErrorKind::cancelled) return;
        setIsResolvingCustomer(false);
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            report(error.what(), ToastKind::failure);
        }
        return;
    }
    // Asked again because the condition may have lapsed while Books was answering; an empty
    // stillValid means there is no condition.
    if (stillValid && !stillValid()) {
        setIsResolvingCustomer(false);
        return report(customer.name +
                          " wasn't made the quote's customer: ChatGPT control stopped before Books answered.",
                      ToastKind::failure);
    }
    // Asked before replaceCustomer, which resets the new customer's form and progress.
    const bool hadRecords = newCustomerStarted();
    // The match is over before the customer is put on the quote, so that the reference sync that a
    // customer's missing tax asks for is not refused as "still matching".
    setIsResolvingCustomer(false);
    if (!replaceCustomer(*answer, customer.id)) return;
    customers_ = {*answer};
    sourceCustomerPhone_ = phone;
    shipping_->setCustomerAddress(customer.deliveryDestination());
    report(
        newCustomer_->withSetAsideNote(answer->name + " selected for the quote." +
                                       (hadRecords ? " Quote items were kept; existing records remain in Zoho." : "")),
        ToastKind::confirmation);
}

// The new ID makes matchCustomer drop an answer that arrives in spite of the cancelled task.
// selectCustomer calls this on each accepted selection, whether or not a match is running.
void QuoteModel::cancelCustomerMatch()
{
    cancelTask(customerTask_);
    customerRequestID_ = randomUUIDText();
    setIsResolvingCustomer(false);
}

// Returns false, with the quote untouched, when the new customer's checkpoint can't be cleared;
// that is why it comes first. An empty customer clears the quote's customer.
bool QuoteModel::replaceCustomer(std::optional<BooksQuoteCustomer> customer, std::optional<std::string> sourceID)
{
    if (!newCustomer_->clearCheckpoint()) return false;
    // A phone on the sheet was typed for the customer being replaced; the next one brings its own.
    const bool sameCustomer = !isNewCustomer_ && customer && !customer->id.empty() && draft_.customer() &&
                              draft_.customer()->id == customer->id;
    // The changes are gathered in a copy and reach the quote in one setDraft call.
    QuoteDraft draft = draft_;
    draft.setCRMDealID(std::nullopt);
    const bool applied = assignCustomer(customer, draft, false);
    isNewCustomer_ = false;
    setNewCustomerForm(NewCustomerQuoteForm{});
    setNewCustomerProgress(NewCustomerQuoteProgress{});
    newCustomer_->clearStatus();
    if (!sameCustomer && !sheet_.phone.empty()) {
        QuoteSheet sheet = sheet_;
        sheet.phone.clear();
        setSheet(std::move(sheet));
    }
    invalidatedTaxSelection_ = false;
    // Only an estimated charge goes with the old customer; any other shipping charge stays.
    if (shipping_->isEstimatedCharge(draft.shippingCharge)) {
        draft.setShippingCharge(0);
        shipping_->clearText();
    }
    setDraft(std::move(draft));
    sourceCustomerID_ = std::move(sourceID);
    sourceCustomerPhone_.clear();
    shipping_->resetCalculator();
    if (applied) {
        pendingCustomerTaxDefaultsForID_.reset();
        markEdited();
    } else {
        // The customer's tax couldn't be settled from the loaded lists, so the ID is kept for its
        // tax defaults and a sync is started. With no customer there is no ID to wait for.
        pendingCustomerTaxDefaultsForID_ = customer ? std::optional(customer->id) : std::nullopt;
        markEdited();
        syncReferences(true);
    }
    return true;
}

// Changes the draft passed in, not draft_, so the caller must publish it. Of the bookkeeping, only
// usesDefaultTax is written back.
bool QuoteModel::assignCustomer(const std::optional<BooksQuoteCustomer>& customer, QuoteDraft& draft,
                                bool preservingManualTax)
{
    QuoteTaxBookkeeping bookkeeping = taxBookkeeping();
    const bool applied = quotetax::assignCustomer(customer, draft, preservingManualTax, bookkeeping, taxLists());
    usesDefaultTax_ = bookkeeping.usesDefaultTax;
    return applied;
}

void QuoteModel::clearCustomer()
{
    if (isPricing_ || isCreating_ || isLoadingQuote_) return;
    const bool hadRecords = newCustomerStarted();
    newCustomer_->askFor([this] { clearCustomer(); });
    if (!replaceCustomer(std::nullopt, std::nullopt)) return;
    // Cancelled only once the customer is off the quote; if replaceCustomer refuses, a match under
    // way goes on.
    cancelCustomerMatch();
    report(newCustomer_->withSetAsideNote(std::string("Quote customer cleared; items were kept.") +
                                          (hadRecords ? " Existing records remain in Zoho." : "")),
           ToastKind::confirmation);
}

// Links the quote's customer to a directory entry only when both ID and name agree; otherwise
// nothing changes. The Books customer and its tax stay as they are.
void QuoteModel::useDirectoryCustomer(const std::optional<Customer>& customer)
{
    if (!customer || !draft_.customer() || draft_.customer()->id.empty() || draft_.customer()->id != customer->id)
        return;
    if (!quotetax::sameName(draft_.customer()->name, customer->name)) return;
    // The quote's customer is this directory entry: the directory marks it as the quote's.
    sourceCustomerID_ = customer->id;
    sourceCustomerPhone_ = phoneText(*customer);
    shipping_->setCustomerAddress(customer->deliveryDestination());
    // The customer's own phone on the sheet (read back from a picture) is theirs, not typed: the
    // picture goes on taking it from the customer.
    if (!sheet_.phone.empty() && text::trimmed(sheet_.phone) == text::trimmed(sourceCustomerPhone_)) {
        QuoteSheet sheet = sheet_;
        sheet.phone.clear();
        setSheet(std::move(sheet));
    }
    announceChange();
}

// Carries a directory edit into the undo steps as well as the live quote, so that undoing doesn't
// bring back the old name, phone or address.
void QuoteModel::customerEdited(const Customer& customer)
{
    const std::string phone = phoneText(customer);
    const std::string destination = customer.deliveryDestination();
    auto change = [&customer, &phone, &destination](QuoteUndoState& state) {
        if (state.isNewCustomer || !state.draft.customer() || state.draft.customer()->id.empty()) return;
        // Either ID will do: the directory entry the customer was chosen from, or the Books
        // customer itself.
        if (state.sourceCustomerID != customer.id && state.draft.customer()->id != customer.id) return;
        if (state.draft.customer()->name != customer.name || state.draft.customer()->company != customer.company) {
            BooksQuoteCustomer renamed = *state.draft.customer();
            renamed.name = customer.name;
            renamed.company = customer.company;
            state.draft.setCustomer(renamed);
        }
        // Kept before it is overwritten, to tell whether the destination was the customer's own.
        // If the address moves from A to B, a destination of A becomes B, while a different one,
        // C, stays.
        const std::string previousAddress = state.sourceCustomerAddress;
        state.sourceCustomerPhone = phone;
        state.sourceCustomerAddress = destination;
        if (!previousAddress.empty() && state.shippingDestination == previousAddress)
            state.shippingDestination = destination;
    };
    endUndoIfStepsChange(change);
    // The undo steps are already updated at this point; the live quote is left alone while it is
    // being priced, created or loaded, or is for a new customer.
    if (isNewCustomer_ || isPricing_ || isCreating_ || isLoadingQuote_) return;
    if (!draft_.customer() || draft_.customer()->id.empty()) return;
    if (sourceCustomerID_ != customer.id && draft_.customer()->id != customer.id) return;
    absorb([&] {
        // Published only when the name or company differs, so a change of phone or address alone
        // makes no draft edit. The copy keeps the customer's other fields.
        if (draft_.customer()->name != customer.name || draft_.customer()->company != customer.company) {
            QuoteDraft draft = draft_;
            BooksQuoteCustomer renamed = *draft.customer();
            renamed.name = customer.name;
            renamed.company = customer.company;
            draft.setCustomer(renamed);
            publishEdit(std::move(draft));
        }
        sourceCustomerPhone_ = phone;
        shipping_->customerMoved(destination);
    });
    announceChange();
}

}  // namespace tarnel
