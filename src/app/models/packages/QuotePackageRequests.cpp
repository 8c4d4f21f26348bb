// The package's server requests: reading the package, finding a gift card, making the combined link.
#include "app/models/packages/QuotePackageModel.h"

#include "app/models/sellers/QuoteSellers.h"
#include "core/planwright/PlanwrightUnmatchedLink.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/packages/QuotePackageEndpoints.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightNeverTwice.h"

#include <algorithm>

namespace tarnel {

namespace {

// Carries the package's three requests to the Planwright: the read, the gift card lookup and the
// making of one combined link. The starting method checks the draft, raises a flag in a copy,
// stores it and starts a coroutine; the blocking call runs on the thread pool, and the answer goes
// into a fresh copy of the draft, found again by its id. Reads also carry a stamp, so that only
// the newest one counts. The sellers are asked before a link is requested and told once it is
// answered. A press that waited on them goes on in resumeWaiting.
bool hasKey(const std::vector<QuotePackageDeposit>& deposits, const std::string& key)
{
    return std::any_of(deposits.begin(), deposits.end(),
                       [&](const QuotePackageDeposit& deposit) { return deposit.retainerID == key; });
}

// The context with the gift cards found earlier and the deposits an existing link uses listed again.
void addKnownDeposits(QuotePackageContext& context, const std::vector<QuotePackageDeposit>& giftCards)
{
    // The answer may lack cards that were looked up by number, so they are added from the draft; a
    // card it does list keeps the answer's entry.
    for (const QuotePackageDeposit& card : giftCards)
        if (!hasKey(context.deposits, card.retainerID)) context.deposits.push_back(card);
    if (!context.link || !context.link->combined) return;
    for (const auto& part : context.link->combined->quotes) {
        for (const auto& used : part.deposits) {
            if (hasKey(context.deposits, used.retainerID)) continue;
            // Only the text after the first colon goes on as the id: "a:b:7" gives "b:7", "7"
            // stays "7", and "a:" leaves nothing and is skipped.
            const std::size_t colon = used.retainerID.find(':');
            const std::string id = colon == std::string::npos ? used.retainerID : used.retainerID.substr(colon + 1);
            if (id.empty()) continue;
            context.deposits.push_back(
                used.kind == PaymentDeductionKind::deposit
                    ? QuotePackageDeposit::deposit(id, used.number, "", used.amount, used.amount)
                    : QuotePackageDeposit::credit(used.kind, id, used.number, "", used.amount, used.amount));
        }
    }
}

}  // namespace

void QuotePackageModel::readPackage()
{
    // A press asks again the links a chosen quote's kept claims need, also after a failed read; a read
    // their answer starts (`reread`) never does, so failures can't start a loop of reads.
    if (package_ && package_->chosen.size() >= 2)
        for (const DocumentRecord& record : package_->chosenRecords())
            if (!sellers_.keptClaims(record.id).empty()) sellers_.readLinks(record.id);
    reread();
}

void QuotePackageModel::reread()
{
    if (!package_) return;
    QuotePackageDraft draft = *package_;
    draft.linksAwaited.clear();
    // Fewer than two quotes make no package. The new stamp disowns a read still under way, and
    // since that read then leaves without touching isLoading, the flag is cleared here.
    if (draft.chosen.size() < 2) {
        draft.context.reset();
        draft.plan.reset();
        draft.readVersion = QUuid::createUuid();
        draft.isLoading = false;
        store(std::move(draft));
        return;
    }
    const auto access = service_.access();
    if (!access || !draft.anchor.customerID) {
        draft.message = service_.packageMessage();
        draft.readVersion = QUuid::createUuid();
        draft.isLoading = false;
        store(std::move(draft));
        return;
    }
    // If a quote is ticked while a read runs, the older answer finds another stamp in the draft
    // and is dropped.
    draft.readVersion = QUuid::createUuid();
    draft.isLoading = true;
    draft.message.reset();
    const QUuid version = draft.readVersion;
    const QUuid id = draft.id;
    std::vector<std::string> chosen = draft.chosen;
    const std::string customerID = *draft.anchor.customerID;
    store(std::move(draft));
    keep(ModelTask::start([&](std::stop_token) { return read(*access, customerID, chosen, version, id); }));
}

// Turns the answer into the draft's context and plan, in this order: known deposits put back,
// quotes cut to what they may still collect, claims marked, ticks carried over, plan built. The
// parameters are taken by value so that the coroutine's frame owns them across the wait.
QCoro::Task<> QuotePackageModel::read(PackageAccess access, std::string customerID, std::vector<std::string> chosen,
                                      QUuid version, QUuid id)
{
    StaleGuard guard(this);
    // The worker gets copies and doesn't touch the model, which may change or go away while the
    // call blocks.
    auto call = startOnThreadPool([access, customerID, chosen] {
        return QuotePackageEndpoints::quotePackage(*access.planwright, access.organization.id, customerID, chosen);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    QuotePackageDraft* current = guard->draftWith(id);
    // isLoading is left alone here: it belongs to the newer read that replaced the stamp, or was
    // cleared along with it.
    if (!current || current->readVersion != version) co_return;
    QuotePackageDraft draft = *current;
    // An answer under another sign-in is dropped, but its own flag must not stay set for good.
    if (!service_.isCurrent(access.version)) {
        draft.isLoading = false;
        store(std::move(draft));
        co_return;
    }
    draft.isLoading = false;
    if (const auto failure = blocking::failure(got)) {
        draft.message = service_.failed(failure, false);
        store(std::move(draft));
        co_return;
    }
    QuotePackageContext context = std::move(blocking::value(got));
    addKnownDeposits(context, draft.giftCards);
    // Each quote asks what it may still collect, with the Planwright's own figure of what was asked
    // of it; a link already made keeps the charges it asks for.
    draft.linksAwaited.clear();
    if (!(context.link && context.link->combined)) {
        std::vector<QuotePackageContext::Claim> claimed;
        std::vector<std::string> counted;
        for (QuotePackageQuote& quote : context.quotes)
            for (const DocumentRecord& record : draft.chosenRecords()) {
                if (record.id != quote.estimateID) continue;
                QuoteSale sale = sellers_.sale(record);
                // The sale is a local copy, and the figure has to be set before owed() is called
                // to count in its result. Where owed() gives no amount, the quote keeps the
                // Planwright's figures.
                sale.paymentLinks.asked = quote.asked;
                const QuoteSale::Owed owed = sale.owed();
                if (owed.amount) quote.leaveOnly(*owed.amount);
                // Whether this answer counts the claims tells their retainers from the customer's own
                // deposits; without the quote's links it can't be told, and they are read.
                const std::optional<bool> recorded = sale.claimsCounted();
                const std::vector<QuoteClaimsFile::Claim> kept = sellers_.keptClaims(record.id);
                // A failed read of the links isn't repeated here: resumeWaiting takes it as
                // settled and calls reread, so asking again would go round without end.
                if (!kept.empty() && !sale.paymentLinks.read && !sale.paymentLinks.readFailed) {
                    draft.linksAwaited.push_back(record.id);
                    sellers_.read(record.id);
                }
                for (const QuoteClaimsFile::Claim& claim : kept) {
                    // The claim is handed on without its currency, so an amount in another one
                    // would be taken for the quote's own.
                    if (claim.currency != owed.currency) continue;
                    // A claim already known as counted stays so; for the others the sale's view
                    // decides, which may be unknown. Only news is reported: if recorded is true,
                    // claim A is counted and claim B not yet, just B's payment is listed.
                    const std::optional<bool> counts = claim.counted ? std::optional<bool>(true) : recorded;
                    if (counts == true && !claim.counted) counted.push_back(claim.paymentID);
                    // Amounts are in the currency's smallest unit and times in milliseconds: 12500
                    // with two digits becomes 125.00, and 1500 becomes 1.5 seconds. A time of zero
                    // or less gives an empty day.
                    claimed.push_back({.paymentID = claim.paymentID,
                                       .amount = Decimal::scaled(claim.amount, -Format::currencyDigits(claim.currency)),
                                       .quote = quote.displayNumber(),
                                       .estimateID = quote.estimateID,
                                       .recorded = counts,
                                       .retainerID = claim.retainerID,
                                       .notRetainers = claim.notRetainers,
                                       .claimedOn = claim.at > 0 ? dayText(Date::fromUnixSeconds(
                                                                               static_cast<double>(claim.at) / 1000),
                                                                           "UTC")
                                                                 : std::string()});
                }
            }
        // Has to come before QuotePackagePlan::initial, so that the plan is built from a context
        // whose claims have been gone through.
        sellers_.claimsLearned(context.markClaimRetainers(claimed), counted);
    }
    // A tick whose deposit is no longer listed is dropped, so the plan isn't asked to deduct
    // something the context lacks.
    std::set<std::string> ticks;
    for (const std::string& key : draft.deposits)
        if (hasKey(context.deposits, key)) ticks.insert(key);
    QuotePackagePlan plan = QuotePackagePlan::initial(context, ticks);
    // An existing combined link overrules the first plan and the ticks. If it asks 200 for a quote
    // and used a deposit of 50 there, the plan gets a charge of 200, a deduction of 50 and the
    // tick of that deposit.
    if (context.link && context.link->combined) {
        plan.charges.clear();
        plan.deductions.clear();
        ticks.clear();
        for (const auto& part : context.link->combined->quotes) {
            plan.charges.emplace(part.estimateID, part.amount);
            for (const auto& used : part.deposits) {
                plan.deductions.push_back({used.retainerID, part.estimateID, used.amount});
                ticks.insert(used.retainerID);
            }
        }
    }
    draft.deposits = std::move(ticks);
    draft.chargeTexts = texts(plan);
    draft.plan = std::move(plan);
    draft.link = context.link ? std::optional<PlanwrightPaymentLink>(*context.link) : std::nullopt;
    draft.message.reset();
    if (!context.configured)
        draft.message = "The Planwright isn't set up for Square payments yet. You can still save the package PDF.";
    draft.context = std::move(context);
    // The server has answered about these quotes: what a lost link request did now shows.
    draft.uncertainLink.reset();
    store(std::move(draft));
}

void QuotePackageModel::findPackageGiftCard()
{
    if (!package_ || package_->isFindingCard || package_->isCreating || package_->chosen.size() < 2) return;
    QuotePackageDraft draft = *package_;
    const std::string number = text::trimmed(draft.giftCardNumber);
    if (number.empty()) {
        draft.message = "Enter the number printed on the gift card.";
        store(std::move(draft));
        return;
    }
    const auto access = service_.access();
    if (!access || !draft.anchor.customerID) {
        draft.message = service_.packageMessage();
        store(std::move(draft));
        return;
    }
    draft.isFindingCard = true;
    draft.message.reset();
    const std::string customerID = *draft.anchor.customerID;
    std::vector<std::string> chosen = draft.chosen;
    const QUuid id = draft.id;
    store(std::move(draft));
    keep(ModelTask::start([&](std::stop_token) { return findCard(*access, customerID, chosen, number, id); }));
}

QCoro::Task<> QuotePackageModel::findCard(PackageAccess access, std::string customerID, std::vector<std::string> chosen,
                                          std::string number, QUuid id)
{
    StaleGuard guard(this);
    auto call = startOnThreadPool([access, customerID, chosen, number] {
        return QuotePackageEndpoints::giftCard(*access.planwright, access.organization.id, customerID, chosen, number);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    QuotePackageDraft* current = guard->draftWith(id);
    // No read stamp is compared: a card found is still of use after a newer read, and only a
    // closed or replaced package drops it.
    if (!current) co_return;
    QuotePackageDraft draft = *current;
    draft.isFindingCard = false;
    if (!service_.isCurrent(access.version)) {
        store(std::move(draft));
        co_return;
    }
    if (const auto failure = blocking::failure(got)) {
        draft.message = service_.failed(failure, false);
        store(std::move(draft));
        co_return;
    }
    const QuotePackageDeposit card = blocking::value(got);
    draft.giftCardNumber.clear();
    // Looking the same card up twice replaces its entry, so the newer answer stands and the card
    // is listed once.
    const auto sameKey = [&](const QuotePackageDeposit& each) { return each.retainerID == card.retainerID; };
    std::erase_if(draft.giftCards, sameKey);
    draft.giftCards.push_back(card);
    // The comparison covers the order too. If quotes were ticked or moved during the lookup, the
    // card goes into giftCards alone, and the next read lists it through addKnownDeposits.
    const bool listed = draft.chosen == chosen && draft.context;
    if (listed) {
        std::erase_if(draft.context->deposits, sameKey);
        draft.context->deposits.push_back(card);
    }
    // Worked out before store takes the draft away. The toggle would untick a card that is ticked
    // already, so it is called just for one that isn't.
    const bool ticked = draft.deposits.contains(card.retainerID);
    store(std::move(draft));
    if (listed && !ticked) togglePackageDeposit(card);
}

void QuotePackageModel::createPackageLink()
{
    if (!package_ || !package_->plan || !package_->context) return;
    if (package_->isCreating || package_->isLoading || package_->isFindingCard) return;
    QuotePackageDraft draft = *package_;
    const auto access = service_.access();
    const auto refuse = [&](std::optional<std::string> why) {
        // The draft is moved away here, so the method has to return right after a refusal.
        draft.message = std::move(why);
        store(std::move(draft));
    };
    if (!access || !draft.anchor.customerID) return refuse(service_.packageMessage());
    // A request whose answer was lost may have made the link: another would make a second one.
    if (draft.uncertainLink) return refuse(draft.uncertainLink);
    if (auto setup = service_.setupMessage()) return refuse(std::move(setup));
    if (const auto problems = draft.problems(); !problems.empty()) return refuse(problems.front());
    waiting_.reset();
    const std::string ownLink = draft.link ? draft.link->id : std::string();
    // Every quote is asked, so that the reads of all that wait start at once.
    std::optional<std::string> first;
    bool waits = false;
    for (const DocumentRecord& quote : draft.chosenRecords())
        if (std::optional<std::string> why = sellers_.refusal(quote, QuoteSale::Seller::package, ownLink)) {
            const bool reading = sellers_.sale(quote).waits(QuoteSale::Seller::package, ownLink);
            // A refusal that stands says more than a read still under way.
            if (!first || (waits && !reading)) {
                // With quote A waiting on a read, B refused for good and C waiting, A is taken
                // first, B replaces it and C changes nothing. B's reason is shown, waits is false,
                // and the press isn't kept for later.
                first = std::move(why);
                waits = reading;
            }
        }
    // Waiting on reads only, the press goes on by itself once they answer.
    if (first && waits) waiting_ = draft.id;
    if (first) return refuse(std::move(first));
    if (!draft.context->configured) return refuse("The Planwright isn't set up for Square payments yet.");
    draft.isCreating = true;
    draft.message.reset();
    const std::string customerID = *draft.anchor.customerID;
    QuotePackagePlan plan = *draft.plan;
    const QUuid id = draft.id;
    // The link sells its quotes from the moment it is asked for, whatever becomes of the sheet.
    sellers_.packageAsked(id.toString().toStdString(), draft.chosen);
    store(std::move(draft));
    keep(ModelTask::start([&](std::stop_token) { return create(*access, customerID, plan, id); }));
}

QCoro::Task<> QuotePackageModel::create(PackageAccess access, std::string customerID, QuotePackagePlan plan, QUuid id)
{
    StaleGuard guard(this);
    auto call = startOnThreadPool(
        [access, customerID, plan, current = service_.stillCurrent(access.planwright, access.version)] {
            return QuotePackageEndpoints::createCombinedLink(*access.planwright, access.organization.id, customerID,
                                                             plan, current);
        });
    auto got = co_await call;
    if (guard.stale()) co_return;
    const bool signedIn = service_.isCurrent(access.version);
    const auto failure = blocking::failure(got);
    // Told before the draft is looked up, so that a link made after the sheet was closed still
    // reaches the service. Under another sign-in the service hears nothing of the outcome.
    if (!failure && signedIn) service_.linkMade(blocking::value(got));
    // Taken from the plan that was sent, as the draft's quotes may have changed since or the
    // package be closed.
    std::vector<std::string> asked;
    for (const QuotePackageQuote& quote : plan.quotes) asked.push_back(quote.estimateID);
    // Answered in another form, the link still exists: it sells every quote it or the plan names.
    const auto answered = PlanwrightUnmatchedLink::of(failure);
    if (answered && signedIn) service_.linkAnswered(*answered, asked);
    // The link may have been made though its answer was lost: its quotes wait for their links' read.
    else if (failure && signedIn && PlanwrightNeverTwice::uncertain(failure))
        service_.linksLost(asked);
    // Made, it is among its quotes' links; failed, it sells nothing; lost, their read says.
    guard->sellers_.packageAnswered(id.toString().toStdString());
    QuotePackageDraft* current = guard->draftWith(id);
    if (!current) {
        ++guard->revision_;
        Q_EMIT guard->changed();
        co_return;
    }
    QuotePackageDraft draft = *current;
    draft.isCreating = false;
    if (!signedIn) {
        store(std::move(draft));
        co_return;
    }
    if (failure) {
        draft.message = service_.failed(failure, false);
        // Further presses are refused with this same text until a read succeeds and clears it.
        if (PlanwrightNeverTwice::uncertain(failure)) draft.uncertainLink = draft.message;
        store(std::move(draft));
        co_return;
    }
    const PlanwrightPaymentLink& link = blocking::value(got);
    draft.link = link;
    if (!link.url) {
        draft.message = link.problem.value_or(std::string(stillMaking));
        store(std::move(draft));
        co_return;
    }
    std::vector<std::string> numbers;
    for (const QuotePackageQuote& quote : plan.quotes) numbers.push_back(quote.displayNumber());
    store(std::move(draft));
    // link refers into got, not into the draft, so it is still valid after the store.
    service_.copyLink(*link.url, text::joined(numbers, ", "));
}

void QuotePackageModel::resumeWaiting()
{
    // A package read without a claimed quote's links is read again once they are.
    if (package_ && !package_->isLoading && !package_->linksAwaited.empty() &&
        std::ranges::none_of(package_->linksAwaited, [&](const std::string& quoteID) {
            // Only the state of the payment links matters, so the rest of the sale is filled with
            // neutral values. A failure counts as an answer: with one quote read and another
            // failed the package is read again, with one still pending it isn't.
            const QuoteSale sale = sellers_.sale(quoteID, {}, QuoteStage::open, std::nullopt);
            return !sale.paymentLinks.read && !sale.paymentLinks.readFailed;
        })) {
        reread();
        return;
    }
    // The wait belongs to one draft, so a press made on a package since closed or replaced starts
    // nothing.
    if (!waiting_ || !package_ || package_->id != *waiting_ || package_->isCreating) return;
    const std::string ownLink = package_->link ? package_->link->id : std::string();
    for (const DocumentRecord& quote : package_->chosenRecords())
        if (sellers_.sale(quote).waits(QuoteSale::Seller::package, ownLink)) return;
    // Cleared before the call, because createPackageLink goes through its checks again and may set
    // it anew.
    waiting_.reset();
    createPackageLink();
}

}  // namespace tarnel
