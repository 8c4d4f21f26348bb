// What comes after a draft: its follow-ups and customer offer, the find commands of a proposal,
// the words for dictation and the note on what the drafter receives.
#include "app/models/draft/DraftSession.h"

#include "app/models/StaleGuard.h"
#include "app/models/draft/SettleWait.h"
#include "app/models/quote/QuoteModel.h"
#include "core/drafting/DictationHints.h"
#include "core/drafting/DraftLookUp.h"

#include <algorithm>

namespace tarnel {

// Decides from the quote as it is now whether the offer still stands. A quote with a new customer
// or none keeps it. Otherwise, say the quote had customer A before the draft and the offer is B:
// while it still has A the offer stands, with B it has been taken up, and with C somebody chose
// another customer, so it lapses.
std::optional<DraftCustomerOffer> DraftSession::pendingCustomer() const
{
    DraftSessionHost* const host = this->host();
    if (!applied_ || !applied_->customer || !host) return std::nullopt;
    const DraftCustomerOffer& offer = *applied_->customer;
    QuoteModel& quote = host->quote();
    if (quote.isNewCustomer() || !quote.draft().customer()) return offer;
    // An offer without an id can't be recognised as taken up here, so the next test decides for
    // it.
    if (offer.id && offer.id == quote.sourceCustomerID()) return std::nullopt;
    if (quote.sourceCustomerID() != applied_->customerBefore) return std::nullopt;
    return offer;
}

void DraftSession::runFollowUp(DraftFollowUp followUp)
{
    DraftSessionHost* const host = this->host();
    if (!host || !applied_ || working_) return;
    const std::vector<DraftFollowUp>& offered = applied_->followUps;
    // Only a follow-up listed in the applied summary runs; a request left over from an earlier
    // summary does nothing unless this one offers it too.
    if (std::find(offered.begin(), offered.end(), followUp) == offered.end()) return;
    switch (followUp) {
    case DraftFollowUp::picture:
        // The sheet's closed state is published before the host acts. The Planwright and copy
        // cases leave isOpen_ alone.
        isOpen_ = false;
        publish();
        host->makeQuotePicture();
        return;
    case DraftFollowUp::createInZoho:
        // Creating waits while a customer offer is pending, and the sheet stays open to show the
        // reply that says why.
        if (const std::optional<DraftCustomerOffer> offer = pendingCustomer()) {
            reply_ =
                "Use " + offer->name + " from Zoho first, or create the quote from the composer to keep its customer.";
            failed_ = true;
            publish();
            return;
        }
        isOpen_ = false;
        publish();
        host->createOrOpenQuoteDraft();
        return;
    case DraftFollowUp::planwright:
        host->openQuoteInPlanwright();
        return;
    case DraftFollowUp::copyText:
        host->copyQuoteDraft();
        return;
    }
}

void DraftSession::runFollowUpNamed(const QString& raw)
{
    // A name that fromRaw doesn't know is ignored.
    if (const std::optional<DraftFollowUp> followUp = draftFollowUp::fromRaw(raw.toStdString())) runFollowUp(*followUp);
}

void DraftSession::useOfferedCustomer()
{
    // The stop token isn't handed on, so useCustomer relies on its own guard to end early.
    jobs_.keep(ModelTask::start([this](std::stop_token) { return useCustomer(); }));
}

QCoro::Task<> DraftSession::useCustomer()
{
    DraftSessionHost* const host = this->host();
    if (!host || !applied_ || working_) co_return;
    const std::optional<DraftCustomerOffer> offer = pendingCustomer();
    if (!offer) co_return;
    // Kept for comparison after the wait, when applied_ may describe another draft.
    const DraftAppliedSummary before = *applied_;
    // Without an id there is no record to select, so the sheet closes and the host searches by
    // name instead. Below this block offer->id is known to hold a value.
    if (!offer->id) {
        isOpen_ = false;
        publish();
        host->findCustomers(offer->name);
        co_return;
    }
    const std::vector<Customer> directory = host->customerDirectory();
    const auto found = std::find_if(directory.begin(), directory.end(),
                                    [&offer](const Customer& customer) { return customer.id == *offer->id; });
    if (found == directory.end()) {
        reply_ =
            offer->name + " isn't in the customer directory any more. Choose the quote's customer in the composer.";
        failed_ = true;
        publish();
        co_return;
    }
    const Customer customer = *found;
    // Taken before the wait, so the test after it can tell whether this run still counts.
    const StaleGuard<DraftSession, std::int64_t> guard(this);
    working_ = "Matching " + customer.name + " in Zoho Books\u2026";
    reply_.reset();
    publish();
    // Held weakly because the quote model may end while the coroutine waits; each use after the
    // wait tests it for null first.
    QPointer<QuoteModel> quote(&host->quote());
    quote->selectCustomer(customer);
    // Waits for the quote to go idle, but no longer than customerSettle seconds. The wait doesn't
    // tell which came first, and the matching may still be running, so the outcome is read from
    // the quote itself below.
    SettleWait settled(ModelTask::start([quote](std::stop_token) { return quote->idle(); }), clock_, customerSettle);
    co_await settled;
    if (guard.stale()) co_return;
    guard->working_.reset();
    // A matching id alone isn't enough: the quote must also hold a customer that isn't a new one.
    const bool used = !quote.isNull() && !quote->isNewCustomer() && quote->sourceCustomerID() == customer.id &&
                      quote->draft().customer().has_value();
    if (used) {
        // The offer is cleared only from the summary this run began with. If applied_ changed
        // during the wait, its own offer is left standing.
        if (guard->applied_ == before) {
            DraftAppliedSummary taken = before;
            taken.customer.reset();
            guard->applied_ = std::move(taken);
        }
        guard->reply_ = "Using " + customer.name + " from Zoho for the quote.";
        guard->failed_ = false;
    } else {
        // The quote's own notice explains the failure when it has one; otherwise a general
        // sentence takes its place.
        const std::string notice = quote.isNull() ? std::string() : quote->notice().value_or("");
        guard->reply_ = customer.name + " isn't the quote's customer: " +
                        (notice.empty() ? std::string("Zoho Books didn't match them.") : notice) +
                        " Try again, or choose them in the composer.";
        guard->failed_ = true;
    }
    guard->publish();
}

// Returns true only for a settings command, which is left to the caller with the sheet still open.
// False covers both a refused command and a search already passed to the host, so it doesn't mean
// failure.
bool DraftSession::lookUp(const std::string& command)
{
    DraftSessionHost* const host = this->host();
    if (!host || !proposal_ || working_) return false;
    const std::vector<std::string>& commands = proposal_->commands;
    // Only a command the current proposal lists is run, compared as exact text.
    if (std::find(commands.begin(), commands.end(), command) == commands.end()) return false;
    const drafting::DraftLookUp asked = drafting::lookUpOf(command);
    if (asked.kind == drafting::DraftLookUp::Kind::settings) return true;
    isOpen_ = false;
    publish();
    switch (asked.kind) {
    case drafting::DraftLookUp::Kind::documents:
        // Relies on lookUpOf filling both documents and text for this kind. The items case passes
        // its text on as an optional, so it may be absent there.
        host->findDocuments(*asked.documents, *asked.text);
        break;
    case drafting::DraftLookUp::Kind::customers:
        host->findCustomers(*asked.text);
        break;
    case drafting::DraftLookUp::Kind::items:
        host->findItems(asked.text);
        break;
    // Already returned above; the case stays so that the switch names each kind.
    case drafting::DraftLookUp::Kind::settings:
        break;
    }
    return false;
}

// Keeps the four sources in separate lists, so dictationHints can tell quote, draft, catalog and
// customer words apart. Without a host there are no hints, even when a proposal is held.
std::vector<std::string> DraftSession::dictationHints() const
{
    DraftSessionHost* const host = this->host();
    if (!host) return {};
    std::vector<std::string> quoteSKUs;
    for (const QuoteDraftLine& line : host->quote().lines()) {
        if (!line.sku.empty()) quoteSKUs.push_back(line.sku);
    }
    std::vector<std::string> draftSKUs;
    if (proposal_) {
        for (const LineChange& change : proposal_->changes) draftSKUs.push_back(change.sku);
    }
    std::vector<std::string> catalogSKUs;
    for (const InventoryItem& item : host->draftCatalog()) catalogSKUs.push_back(item.sku);
    std::vector<std::string> names;
    for (const Customer& customer : host->customerDirectory()) names.push_back(customer.name);
    return drafting::dictationHints(quoteSKUs, draftSKUs, catalogSKUs, names);
}

std::optional<std::string> DraftSession::sent() const
{
    DraftSessionHost* const host = this->host();
    // A session without a host gets the demo's note.
    return drafting::sentNote(drafterName(), !host || host->isDemo());
}

}  // namespace tarnel
