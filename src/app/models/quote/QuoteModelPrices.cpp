// The quote's discount and Books price list, and the price step every line edit goes through.
#include "app/models/Blocking.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/StaleGuard.h"

#include "core/common/Text.h"
#include "core/planwright/TransportError.h"
#include "core/quoteediting/PriceListPricing.h"
#include "core/zoho/ZohoClient.h"

#include <QPointer>

#include <string_view>
#include <unordered_set>

namespace tarnel {

// Switches between an amount and a percentage; any other kind removes the discount. The value and
// typed text start over, so 10 entered as an amount does not silently become 10 percent.
void QuoteModel::setDiscountKind(const std::string& kind)
{
    if (!canEditDraft()) return;
    QuoteDraft draft = draft_;
    if (kind == "amount" || kind == "percentage") {
        draft.discount =
            QuoteDiscount{kind == "amount" ? QuoteDiscount::Kind::amount : QuoteDiscount::Kind::percentage, Decimal()};
    } else {
        draft.discount.reset();
    }
    discountText_.clear();
    discountError_.reset();
    publishEdit(std::move(draft));
}

void QuoteModel::setDiscountText(std::string text)
{
    if (!canEditDraft() || !draft_.discount) return;
    // The edit is recorded before the text is replaced, while the old text is still there to go
    // back to. Setting the same text again records nothing.
    if (text != discountText_) recordEdit();
    discountText_ = std::move(text);
    const auto value = readDiscountText(discountText_, draft_.discount->kind == QuoteDiscount::Kind::percentage);
    // Text that cannot be read stays in the field with an error, while the draft keeps its last
    // accepted value. pictureBlocker returns that error, so no picture is made with a discount
    // that differs from the field.
    if (!value) {
        setDiscountError("Enter a nonnegative discount (percentage: 0–100).");
        return;
    }
    discountError_.reset();
    QuoteDraft draft = draft_;
    draft.discount->value = *value;
    publishEdit(std::move(draft));
}

std::string QuoteModel::selectedPriceListID() const { return draft_.priceList ? draft_.priceList->id : ""; }

std::vector<BooksPriceList> QuoteModel::availablePriceLists() const
{
    const std::string currency = text::lowercased(currencyCode());
    std::vector<BooksPriceList> available;
    // A list without a currency fits every quote. Otherwise the codes are compared without regard
    // to case, so "usd" matches "USD".
    for (const BooksPriceList& list : priceLists_)
        if (!list.currencyCode || text::lowercased(*list.currencyCode) == currency) available.push_back(list);
    return available;
}

void QuoteModel::selectPriceList(const std::string& id)
{
    if (!canEditDraft() || awaitsBooksItems() || isResolvingCustomer_) return;
    // An empty ID takes the price list off. The lines are not repriced, so their rates stay as
    // they are.
    if (id.empty()) {
        QuoteDraft draft = draft_;
        draft.priceList.reset();
        publishEdit(std::move(draft));
        return;
    }
    const auto lists = availablePriceLists();
    // Only lists in the quote's currency are searched, so the ID of any other list is ignored.
    auto found = std::find_if(lists.begin(), lists.end(), [&id](const BooksPriceList& list) { return list.id == id; });
    if (found == lists.end()) return;
    QuoteDraft draft = draft_;
    draft.priceList = *found;
    std::set<std::string> lineIDs;
    for (const QuoteDraftLine& line : draft.lines) lineIDs.insert(line.id());
    std::optional<std::string> undo;
    if (!draft.lines.empty()) undo = "Applied " + found->name;
    commitPrices(std::move(draft), lineIDs, {}, undo, {}, false, {});
}

// Commits an edited draft, at once if it needs no list rates, otherwise after readPrices has
// fetched them. True therefore means committed or merely started; the final answer comes through
// done. With rates to read, draft_ stays as it is until pricesRead takes the priced copy.
bool QuoteModel::commitPrices(QuoteDraft draft, const std::set<std::string>& lineIDs, StillValid stillValid,
                              std::optional<std::string> undo, const std::set<std::string>& renewing, bool endsUndo,
                              Done done)
{
    unpricedByList_.clear();
    if (PriceListPricing(draft, lineIDs).needsRates()) {
        if (!client_ || !booksOrganization_) {
            report("Connect Books before applying a price list. The quote was kept.", ToastKind::blocker);
            if (done) done(false);
            return false;
        }
        setIsPricing(true);
        // The revision is passed along as it stands at the start, so that pricesRead can tell
        // whether the quote was edited while the rates loaded.
        pricingTask_ = ModelTask::start([&](std::stop_token stop) {
            return readPrices(std::move(draft), lineIDs, std::move(stillValid), std::move(undo), renewing, endsUndo,
                              std::move(done), revision_, stop);
        });
        return true;
    }
    if (stillValid && !stillValid()) {
        if (done) done(false);
        return false;
    }
    // Renewed lines give up their preserved rates, and IDs of lines no longer in the draft are
    // dropped after that. This is done before the draft is moved away below.
    for (const std::string& id : renewing) preservedRateLineIDs_.erase(id);
    // The ids looked up once: an imported quote keeps the rate of every line.
    if (!preservedRateLineIDs_.empty()) {
        std::unordered_set<std::string_view> standing;
        for (const QuoteDraftLine& line : draft.lines) standing.insert(line.id());
        std::erase_if(preservedRateLineIDs_, [&standing](const std::string& id) { return standing.count(id) == 0; });
    }
    publishEdit(std::move(draft));
    if (undo) setPendingTitle(*undo);
    if (endsUndo) endUndo();
    if (done) done(true);
    return true;
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references to the caller's variables would dangle.
QCoro::Task<> QuoteModel::readPrices(QuoteDraft draft, std::set<std::string> lineIDs, StillValid stillValid,
                                     std::optional<std::string> undo, std::set<std::string> renewing, bool endsUndo,
                                     Done done, long long revision, std::stop_token stop)
{
    const StaleGuard<QuoteModel> guard(this, stop);
    std::shared_ptr<ZohoClient> client = client_;
    const std::string organizationID = booksOrganization_->id;
    // Shared with the thread-pool work, which can still be using it after this coroutine has
    // ended.
    auto pricing = std::make_shared<PriceListPricing>(std::move(draft), lineIDs);
    const auto request = pricing->planwrightLines();
    std::optional<std::vector<std::optional<Decimal>>> rates;
    std::exception_ptr failure;
    // Planwright rates are tried first when there is a request and a reader for it. A failure here
    // is final for this attempt: it is passed on, not retried through Books.
    if (request && planwrightPriceListRates) {
        auto call = outcomeOf(planwrightPriceListRates(organizationID, pricing->draft().priceList->id, *request));
        auto got = co_await call;
        failure = blocking::failure(got);
        if (!failure) rates = std::move(blocking::value(got));
        try {
            if (rates) pricing->applyPlanwrightRates(*rates);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // Reached without rates or a failure, for instance when planwrightLines gave no request or no
    // reader is set. The Books calls run on the thread pool to keep them off the model's thread.
    if (!failure && !rates && !stop.stop_requested()) {
        auto call = startOnThreadPool(
            [pricing, client, organizationID, stop] { pricing->applyBooksRates(*client, organizationID, stop); });
        auto got = co_await call;
        failure = blocking::failure(got);
    }
    // A stop counts as a failure even if the reads returned normally, so a draft that may be only
    // partly priced is never passed on.
    if (!failure && stop.stop_requested())
        failure = std::make_exception_ptr(TransportError(TransportError::Code::cancelled));
    // A stale answer still reaches `pricesRead`, which tells the caller that nothing was priced.
    if (guard.gone()) co_return;
    std::optional<QuoteDraft> priced;
    if (!failure) priced = pricing->draft();
    guard->pricesRead(std::move(priced), pricing->pricedLineIDs(), pricing->unpricedLabels(), failure, stillValid, undo,
                      renewing, endsUndo, done, guard.generation(), revision, stop.stop_requested());
}

// Takes the priced draft only if the quote is still the one it was made from. The order of checks
// matters: another generation means another quote, so only the caller is told and that quote's
// busy flag and notices are left alone. Each later way out also ends the busy state.
void QuoteModel::pricesRead(std::optional<QuoteDraft> priced, std::set<std::string> pricedIDs,
                            std::vector<std::string> unpricedLabels, const std::exception_ptr& failure,
                            const StillValid& stillValid, const std::optional<std::string>& undo,
                            const std::set<std::string>& renewing, bool endsUndo, const Done& done,
                            Generation generation, long long revision, bool cancelled)
{
    auto finish = [&done](bool made) {
        if (done) done(made);
    };
    if (generation_ != generation) return finish(false);
    if (failure) {
        // Stays quiet when the read was cancelled or the quote has changed since; the caller still
        // hears through done.
        if (revision_ == revision && !cancelled) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& error) {
                report(std::string("Price-list rates could not be applied. The quote was kept. ") + error.what(),
                       ToastKind::failure);
            }
        }
        setIsPricing(false);
        return finish(false);
    }
    // The priced draft is a copy from the start of the read. If that was at revision 7 and the
    // quote is now at 8, publishing it would undo the edit made in between.
    if (revision_ != revision) {
        report("The quote changed while Books prices loaded. Apply the price list again.", ToastKind::failure);
        setIsPricing(false);
        return finish(false);
    }
    if (stillValid && !stillValid()) {
        setIsPricing(false);
        return finish(false);
    }
    // Lines priced from the list no longer keep an imported rate. IDs whose lines are gone are
    // dropped too, so the set names only lines in the draft.
    for (const std::string& id : pricedIDs) preservedRateLineIDs_.erase(id);
    for (const std::string& id : renewing) preservedRateLineIDs_.erase(id);
    std::erase_if(preservedRateLineIDs_, [&priced](const std::string& id) {
        return std::none_of(priced->lines.begin(), priced->lines.end(),
                            [&id](const QuoteDraftLine& line) { return line.id() == id; });
    });
    // Copied out now because setDraft below moves the draft away.
    const std::string listName = priced->priceList ? priced->priceList->name : "";
    {
        // The priced draft, its step and the busy flag's end reach the views as one change.
        const ChangeHold hold(*this);
        setDraft(std::move(*priced));
        // Publishing the priced draft is the step itself; the busy flag must not hold it back.
        isPricing_ = false;
        markEdited();
        if (undo) setPendingTitle(*undo);
        if (endsUndo) endUndo();
        unpricedByList_ = PriceListPricing::unpricedNote(unpricedLabels, listName);
        setNotice("Books price-list rates applied. Custom lines keep their rates." + unpricedByList_);
        announceChange();
        announceHistory();
    }
    // Called after the hold has gone out of scope, so the caller's callback runs when the change
    // has been let through to the views.
    finish(true);
}

}  // namespace tarnel
