/*
 * Gathers whatever may already sell a quote (checkouts, exchanges, payment links, packages,
 * claimed Square Register sales) into one QuoteSale, which then answers whether another seller is
 * refused. Payment links come from the session, other records through the callbacks given to
 * `watch`, and claims from a file read on a pool thread at the start. Until that read is adopted
 * `stored_` is empty: answered claims wait in `pending_` and a sale says `keptUnread`. Claims are
 * kept per scope, the organization or the demo, and `byQuote_` indexes the current scope by
 * position, so adding or removing claims has to reset it.
 */
#include "app/models/sellers/QuoteSellers.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/platform/ProcessHeap.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Json.h"

#include <QTimer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace tarnel {

namespace {

// A claim kept as answered, as the one-sale rule weighs it.
QuoteSale::Claim answered(const QuoteClaimsFile::Claim& claim)
{
    // Claims keep whole minor units: with two currency digits, an amount of 12345 is weighed as
    // 123.45.
    return {.amount = Decimal::scaled(claim.amount, -Format::currencyDigits(claim.currency)),
            .currency = claim.currency,
            .starting = false,
            .counted = claim.counted};
}

}  // namespace

// The delegated constructor has already started the read under the demo session. That does no
// harm, as the file holds the claims of every scope and the scope is looked up only when claims
// are used.
QuoteSellers::QuoteSellers(SellersSession session, const std::filesystem::path& storageFolder, QObject* parent)
    : QuoteSellers(storageFolder, parent)
{
    follow(std::move(session));
}

QuoteSellers::QuoteSellers(const std::filesystem::path& storageFolder, QObject* parent)
    : QObject(parent), session_(SellersSession::demo()), file_(storageFolder / std::string(QuoteClaimsFile::fileName))
{
    ModelTask::startIn(reading_, [this](std::stop_token stop) { return readClaims(std::move(stop)); });
}

void QuoteSellers::follow(SellersSession session)
{
    session_ = std::move(session);
    // Settling goes first, so claims the new links show as counted are marked before the oldest
    // uncounted ones are picked, and listeners of `changed` see the settled state.
    session_.watch(this, [this] {
        settleByLinks();
        askAboutKeptClaims();
        Q_EMIT changed();
    });
    askAboutKeptClaims();
    Q_EMIT changed();
}

void QuoteSellers::askAboutKeptClaims()
{
    // A quote never shown again would keep its claims for good: once per organization and start,
    // the Planwright is asked about the quotes of the oldest few, and what it counts leaves
    // (`settleByLinks`).
    if (!stored_ || session_.isDemo() || session_.linksUnavailable()) return;
    const std::string organization = session_.organizationID();
    if (organization.empty() || askedAbout_.contains(organization)) return;
    // Noted before the claims are looked up, so an organization with none kept is also done for
    // this run. The early return above notes nothing, which lets a later call try again once the
    // file is read or links can be asked for.
    askedAbout_.insert(organization);
    const auto claims = stored_->scopes.find(organization);
    if (claims == stored_->scopes.end()) return;
    std::vector<const QuoteClaimsFile::Claim*> oldest;
    for (const QuoteClaimsFile::Claim& claim : claims->second)
        if (!claim.invoice && !claim.counted) oldest.push_back(&claim);
    // A claim without its day is older than any with one.
    std::ranges::stable_sort(oldest, {}, &QuoteClaimsFile::Claim::claimedOn);
    // The IDs are copied out before any link is asked for: `oldest` points into the kept claims,
    // and `settleByLinks`, which runs when the session changes, may erase from them.
    std::vector<std::string> asked;
    for (const QuoteClaimsFile::Claim* claim : oldest) {
        if (asked.size() == keptQuotesAsked) break;
        if (std::ranges::find(asked, claim->quoteID) != asked.end()) continue;
        QuoteSale known;
        addLinks(known, claim->quoteID);
        // Quotes already answered or failed use up none of the `keptQuotesAsked` places, nor does
        // a second claim of the same quote.
        if (known.paymentLinks.read || known.paymentLinks.readFailed) continue;
        asked.push_back(claim->quoteID);
    }
    for (const std::string& quoteID : asked) session_.readLinks(quoteID);
}

QCoro::Task<> QuoteSellers::readClaims(std::stop_token stop)
{
    const auto guard = StaleGuard<QuoteSellers>::whileAlive(this, stop);
    // A FIFO, a device or a file of any size there must not hold the window.
    auto call = startOnThreadPool(
        [file = file_, now = Clock::system().now()] { return QuoteClaimsFile::take(file, now); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    QuoteSellers& sellers = *guard;
    // From here `claimsReadEnded` answers with a finished future.
    sellers.reading_.reset();
    if (blocking::failure(got)) sellers.adoptClaims(std::nullopt);
    else sellers.adoptClaims(std::move(blocking::value(got)));
    // What was answered while the read ran goes over what it read, in the order it came.
    std::vector<std::function<void()>> pending = std::move(sellers.pending_);
    // These changes call `keep` and `forget`, which dereference `stored_`, so they can run only
    // after the adoption above. They are written out once for all of them.
    for (const std::function<void()>& change : pending) change();
    if (!pending.empty()) sellers.keepClaims();
    std::size_t entries = 0;
    for (const auto& [scope, claims] : sellers.stored_->scopes) entries += claims.size();
    for (const auto& [scope, unread] : sellers.stored_->unread) entries += unread.size();
    ProcessHeap::returnFreedHeapAfterRead(entries);
    sellers.settleByLinks();
    sellers.askAboutKeptClaims();
    Q_EMIT sellers.changed();
}

QuoteSellers::~QuoteSellers()
{
    // The timer that would have written these ends with this object, so what was learned is
    // written now.
    if (learnedWaiting_) keepClaims();
    // A run ending before its read did: what was answered meanwhile is kept all the same, the one
    // time the file is read on this thread.
    if (stored_ || pending_.empty()) return;
    try {
        adoptClaims(QuoteClaimsFile::take(file_, Clock::system().now()));
    } catch (const std::exception&) {
        // A failed read sets `unreadable_`, so the `keepClaims` below leaves the file as it was
        // found.
        adoptClaims(std::nullopt);
    }
    for (const std::function<void()>& change : pending_) change();
    keepClaims();
}

QFuture<void> QuoteSellers::claimsReadEnded() const
{
    return reading_ ? reading_->ended() : QtFuture::makeReadyFuture();
}

// Ends the wait for the file, whatever came of it. A failed read still gives `stored_` a value, an
// empty one, so that claims can be kept in memory, while `unreadable_` stops writing and makes
// `claimsHold` hold each quote.
void QuoteSellers::adoptClaims(std::optional<QuoteClaimsFile::Found> found)
{
    if (!found) {
        unreadable_ = true;
        stored_.emplace();
        byQuote_.reset();
        return;
    }
    // A file that couldn't be read but was set aside leaves its place free, so writing goes on;
    // the copies named in `aside_` hold the quotes instead.
    unreadable_ = found->unreadable && !found->setAsideAs;
    aside_ = std::move(found->aside);
    stored_ = std::move(found->contents);
    byQuote_.reset();
}

void QuoteSellers::keepClaims()
{
    // Kept for this run whatever becomes of the file; a file that couldn't be read is left as it is.
    learnedWaiting_ = false;
    if (!unreadable_) (void)writer_.writeNow(*stored_);
}

void QuoteSellers::keepClaimsLater()
{
    if (unreadable_ || learnedWaiting_) return;
    // A start's sweep answers one quote after another: what they teach is copied out once for all
    // that come meanwhile, not once an answer.
    learnedWaiting_ = true;
    // The first change starts the delay and later ones don't push it back, so a steady run of
    // answers can't put the write off forever.
    QTimer::singleShot(learnedWriteDelay, this, [this] {
        if (std::exchange(learnedWaiting_, false) && !unreadable_) writer_.writeLater(*stored_);
    });
}

void QuoteSellers::watch(Records records)
{
    // Any callback may be left empty; each is tested before it is called.
    records_ = std::move(records);
    Q_EMIT changed();
}

QuoteSale QuoteSellers::sale(const DocumentRecord& quote) const
{
    return sale(quote.id, quote.number, quote.stage(), quote.total, quote.currency);
}

// Builds a fresh snapshot from what is known now and asks for no reads; `asked` does that. What
// isn't read yet is marked as such in the sale rather than taken for nothing there.
QuoteSale QuoteSellers::sale(const std::string& quoteID, const std::string& number, QuoteStage stage,
                             std::optional<Decimal> total, std::string currency) const
{
    QuoteSale sale;
    sale.id = quoteID;
    sale.number = number;
    sale.currency = std::move(currency);
    sale.total = total;
    sale.invoiced = stage == QuoteStage::invoiced;
    if (records_.checkouts)
        sale.held = records_.checkouts(quoteID);
    else
        sale.held.read = true;
    if (records_.exchanges) sale.exchanges = records_.exchanges(quoteID);
    if (records_.exchangesRead) sale.exchangesRead = records_.exchangesRead();
    if (records_.startsHold) sale.unsettled = records_.startsHold(quoteID, number);
    if (records_.startsRead) sale.keptUnread = !records_.startsRead();
    if (packageSells(quoteID)) sale.package = "the package's combined payment link";
    addLinks(sale, quoteID);
    addClaims(sale, quoteID);
    // Only ever raises the flag: either unread source, the starts or the claims file, is enough.
    if (!stored_) sale.keptUnread = true;
    // A reason from the starts comes first; the claims are consulted only when there is none.
    if (!sale.unsettled) sale.unsettled = claimsHold(quoteID, number, sale.currency);
    return sale;
}

void QuoteSellers::addLinks(QuoteSale& sale, const std::string& quoteID) const
{
    QuoteSale::Links& links = sale.paymentLinks;
    // In demo mode, or where payment links can't be asked for, there are none to read.
    if (session_.isDemo() || session_.linksUnavailable()) {
        links.read = true;
        return;
    }
    const std::optional<PlanwrightQuoteLinks> known = session_.links(quoteID);
    // No answer and an answer without links are different things: only the first leaves `read`
    // false.
    links.read = known.has_value();
    if (known) {
        links.links = known->links;
        links.asked = known->asked;
        links.other = known->other;
    }
    // A known answer outweighs a failure, so a failed read counts only while nothing is known for
    // the quote.
    links.readFailed = !links.read && session_.linksReadFailed(quoteID);
    links.starting = session_.linkStarting(quoteID);
}

// Gives the sentence that holds a quote when its claims can't be fully known, from the widest
// cause to the narrowest: the whole file, a copy set aside, one unread entry, then a claim in
// another currency. While the file is still being read it gives none, as `sale` has set
// `keptUnread` for that.
std::optional<std::string> QuoteSellers::claimsHold(const std::string& quoteID, const std::string& number,
                                                    const std::string& currency) const
{
    if (!stored_) return std::nullopt;
    const std::string quote = number.empty() ? std::string("this quote") : number;
    const std::string held = ", so " + quote + " isn't sold here: a Square Register sale claimed for it may already "
                                              "have paid it.";
    if (unreadable_)
        return "Tarnel couldn't read the Square Register sales it keeps as claimed for quotes, nor set that file "
               "aside" + held + " Ask for help before selling it: someone has to look at " +
               std::string(QuoteClaimsFile::fileName) + " in Tarnel's storage folder.";
    if (!aside_.empty())
        return "Tarnel couldn't read the Square Register sales it keeps as claimed for quotes and set them aside as " +
               aside_.back() + " in Tarnel's storage folder" + held +
               " Ask for help before selling it: once someone has checked that copy against the Planwright's Square "
               "sales and moved it out of the folder, " + quote + " is sold as before.";
    // An unread entry holds just its own quote, but one whose quote is unknown could be for any,
    // so it holds all quotes of the scope.
    const auto unread = stored_->unread.find(scope());
    if (unread != stored_->unread.end() &&
        std::ranges::any_of(unread->second, [&](const QuoteClaimsFile::Unread& each) {
            return each.quoteID.empty() || each.quoteID == quoteID;
        }))
        return "Tarnel keeps a Square Register sale claimed for " + quote +
               " (or for a quote it can't tell) that it couldn't read" + held +
               " Ask for help before selling it: the entry stays as it is in " +
               std::string(QuoteClaimsFile::fileName) + " in Tarnel's storage folder.";
    // Invoice claims are looked at here too, though `addClaims` leaves them out. A claim in CAD
    // for a quote in USD holds it, as the two amounts can't be set against each other; a quote
    // without a currency skips the test.
    if (!currency.empty())
        for (const QuoteClaimsFile::Claim* claim : claimsOf(quoteID, true))
            if (claim->currency != currency)
                return "A Square Register sale in " + claim->currency + " is kept as claimed for " + quote +
                       ", which is in " + currency + held + " Ask for help before selling it.";
    return std::nullopt;
}

void QuoteSellers::addClaims(QuoteSale& sale, const std::string& quoteID) const
{
    if (!stored_) return;
    for (const QuoteClaimsFile::Claim* claim : claimsOf(quoteID)) sale.claims.push_back(answered(*claim));
    // Claims sent but not yet answered have no known amount, so each stands in as a zero one
    // marked `starting`: two sent add two such entries.
    for (int sent = records_.claimsSent ? records_.claimsSent(quoteID) : 0; sent > 0; --sent)
        sale.claims.push_back({.amount = Decimal(), .currency = "USD", .starting = true});
}

// Builds the index on first use and again when the scope changes or `byQuote_` was reset; the
// caller makes sure `stored_` has a value. Claims for quotes A, B, A give A the places 0 and 2,
// and B the place 1. Changing a claim's fields in place, other than its quoteID, keeps the index
// good.
const QuoteSellers::ClaimsByQuote& QuoteSellers::claimsByQuote() const
{
    std::string now = scope();
    if (byQuote_ && byQuote_->scope == now) return *byQuote_;
    byQuote_.emplace(ClaimsByQuote{.scope = std::move(now), .places = {}});
    if (const auto claims = stored_->scopes.find(byQuote_->scope); claims != stored_->scopes.end())
        for (std::size_t place = 0; place < claims->second.size(); ++place)
            byQuote_->places[claims->second[place].quoteID].push_back(place);
    return *byQuote_;
}

// The pointers lead into `stored_` and hold only until its claims are next added to or removed;
// `keptClaims` copies them for callers outside.
std::vector<const QuoteClaimsFile::Claim*> QuoteSellers::claimsOf(const std::string& quoteID, bool invoices) const
{
    std::vector<const QuoteClaimsFile::Claim*> kept;
    const ClaimsByQuote& index = claimsByQuote();
    const auto places = index.places.find(quoteID);
    if (places == index.places.end()) return kept;
    const std::vector<QuoteClaimsFile::Claim>& claims = stored_->scopes.at(index.scope);
    for (const std::size_t place : places->second)
        if (invoices || !claims[place].invoice) kept.push_back(&claims[place]);
    return kept;
}

std::optional<std::string> QuoteSellers::refusal(const DocumentRecord& quote, QuoteSale::Seller seller,
                                                 std::string_view except)
{
    return refused(sale(quote), quote.id, seller, except);
}

std::optional<std::string> QuoteSellers::refusal(const std::string& quoteID, const std::string& number,
                                                 QuoteStage stage, std::optional<Decimal> total,
                                                 QuoteSale::Seller seller, std::string_view except)
{
    return refused(sale(quoteID, number, stage, total), quoteID, seller, except);
}

std::optional<std::string> QuoteSellers::refused(const QuoteSale& now, const std::string& quoteID,
                                                 QuoteSale::Seller seller, std::string_view except)
{
    return asked(now, quoteID, seller).refusal(seller, except);
}

// Asks for the reads this sale still lacks and hands the sale back without waiting for them. The
// refusal is therefore weighed on what was known at the press, except for the exchanges, whose
// state is taken again.
QuoteSale QuoteSellers::asked(QuoteSale now, const std::string& quoteID, QuoteSale::Seller seller)
{
    // Its own checkout reads its checkouts itself.
    if (records_.followCheckouts && !now.held.read && !now.held.readFailed && seller != QuoteSale::Seller::checkout)
        records_.followCheckouts(quoteID);
    if (!now.paymentLinks.read && !now.paymentLinks.readFailed) session_.readLinks(quoteID);
    if (records_.readExchangesAgain && records_.exchangesRead &&
        now.exchangesRead == QuoteSale::Read::failedUntilAsked) {
        // The press says the read it asked for rather than the one that gave up.
        records_.readExchangesAgain();
        now.exchangesRead = records_.exchangesRead();
    }
    return now;
}

// Starts the same reads as a refusal would, without weighing one.
void QuoteSellers::ask(const std::string& quoteID, const std::string& number, QuoteStage stage,
                       std::optional<Decimal> total, QuoteSale::Seller seller)
{
    (void)asked(sale(quoteID, number, stage, total), quoteID, seller);
}

// Asks for less than `ask`: no checkouts are followed, and a links read that failed is left alone.
void QuoteSellers::read(const std::string& quoteID)
{
    QuoteSale links;
    addLinks(links, quoteID);
    if (!links.paymentLinks.read && !links.paymentLinks.readFailed) session_.readLinks(quoteID);
    if (records_.exchangesRead && records_.readExchangesAgain &&
        records_.exchangesRead() == QuoteSale::Read::failedUntilAsked)
        records_.readExchangesAgain();
}

void QuoteSellers::readLinks(const std::string& quoteID)
{
    QuoteSale links;
    addLinks(links, quoteID);
    // Unlike `read`, this asks again after a failed read.
    if (!links.paymentLinks.read) session_.readLinks(quoteID);
}

void QuoteSellers::packageAsked(const std::string& id, std::vector<std::string> quoteIDs)
{
    // Until `packageAnswered` erases the package, `packageSells` finds its quotes and their sales
    // name it as a seller. Asking again under the same id replaces the list.
    packages_[id] = std::move(quoteIDs);
    Q_EMIT changed();
}

void QuoteSellers::packageAnswered(const std::string& id)
{
    if (packages_.erase(id) > 0) Q_EMIT changed();
}

bool QuoteSellers::packageSells(const std::string& quoteID) const
{
    return std::ranges::any_of(
        packages_, [&](const auto& each) { return std::ranges::find(each.second, quoteID) != each.second.end(); });
}

void QuoteSellers::claimAnswered(const std::string& paymentID, const std::string& quoteID, std::int64_t amount,
                                 const std::string& currency, bool invoice, std::int64_t at)
{
    QuoteClaimsFile::Claim claim{paymentID, quoteID, amount, currency.empty() ? "USD" : currency, invoice,
                                 dayText(Clock::system().now())};
    // A time of zero or below is kept as 0.
    claim.at = at > 0 ? at : 0;
    if (!stored_) {
        // Kept once the start's read ends; the models wait for that before they act on the answer.
        pending_.push_back([this, at = scope(), claim = std::move(claim)] { keep(at, claim); });
        return;
    }
    keep(scope(), std::move(claim));
    // Written at once, unlike what is merely learned about a claim, which waits for
    // `keepClaimsLater`.
    keepClaims();
    Q_EMIT changed();
}

void QuoteSellers::claimsGone(const std::vector<std::string>& paymentIDs)
{
    if (paymentIDs.empty()) return;
    if (!stored_) {
        pending_.push_back([this, at = scope(), paymentIDs] { forget(at, paymentIDs); });
        return;
    }
    // When none of the payments was kept there is nothing to write or announce.
    if (forget(scope(), paymentIDs) == 0) return;
    keepClaims();
    Q_EMIT changed();
}

std::size_t QuoteSellers::forget(const std::string& scope, const std::vector<std::string>& paymentIDs)
{
    const auto claims = stored_->scopes.find(scope);
    if (claims == stored_->scopes.end()) return 0;
    // Erasing shifts the claims behind it, so the places in the index would point at the wrong
    // ones.
    byQuote_.reset();
    return std::erase_if(claims->second, [&](const QuoteClaimsFile::Claim& claim) {
        return std::ranges::find(paymentIDs, claim.paymentID) != paymentIDs.end();
    });
}

void QuoteSellers::settleByLinks()
{
    if (!stored_ || session_.isDemo()) return;
    const auto claims = stored_->scopes.find(scope());
    if (claims == stored_->scopes.end()) return;
    // A quote's claims the Planwright counts in what it has asked of the quote come off through that
    // figure now; they stay kept, marked so, as what they became still tells their retainers from the
    // customer's own deposits. Every answer of a start's sweep comes here: each quote is weighed
    // once, and only where its links are read.
    std::vector<const std::string*> counted;
    // Without listed links no quote is weighed, but claims already counted still age out below.
    const bool linksListed = !session_.linksUnavailable();
    for (const auto& [quoteID, places] : claimsByQuote().places) {
        if (!linksListed || !session_.links(quoteID)) continue;
        QuoteSale with;
        with.id = quoteID;
        addLinks(with, quoteID);
        // Without a figure for what was asked there is nothing to weigh the claims against.
        if (!with.paymentLinks.asked) continue;
        addClaims(with, quoteID);
        if (with.currencyProblem()) continue;
        if (with.claimsCounted() == true) counted.push_back(&quoteID);
    }
    bool marked = false;
    for (const std::string* quoteID : counted)
        for (const std::size_t place : claimsByQuote().places.at(*quoteID)) {
            QuoteClaimsFile::Claim& claim = claims->second[place];
            // Invoice claims are never marked, and a claim already marked doesn't cause another
            // write.
            if (!claim.invoice && !claim.counted) marked = claim.counted = true;
        }
    // A day before the cut-off, or none (written before claims kept their day), is long past.
    if (const std::optional<Date> cutOff = addingCalendarDays(Clock::system().now(), -countedClaimsKeptDays)) {
        const std::string oldest = dayText(*cutOff);
        // Days are compared as text, where an empty day sorts before any other. A claim from the
        // cut-off day itself stays, and an uncounted one stays however old it is.
        if (std::erase_if(claims->second, [&](const QuoteClaimsFile::Claim& claim) {
                return claim.counted && !claim.invoice && claim.claimedOn < oldest;
            }) > 0) {
            marked = true;
            byQuote_.reset();
        }
    }
    if (marked) keepClaimsLater();
}

// Adds to the kept claims what was found out about them since. What comes before the file is read
// is dropped here, not queued as an answered claim is.
void QuoteSellers::claimsLearned(const std::vector<QuotePackageContext::Learned>& learned,
                                 const std::vector<std::string>& counted)
{
    if (!stored_ || (learned.empty() && counted.empty())) return;
    const auto claims = stored_->scopes.find(scope());
    if (claims == stored_->scopes.end()) return;
    bool learnedAny = false;
    for (QuoteClaimsFile::Claim& claim : claims->second) {
        if (claim.invoice) continue;
        // The mark only goes on here: a payment missing from `counted` keeps the mark it has.
        if (!claim.counted && std::ranges::find(counted, claim.paymentID) != counted.end())
            learnedAny = claim.counted = true;
        for (const QuotePackageContext::Learned& each : learned) {
            if (each.paymentID != claim.paymentID) continue;
            // An empty retainer ID teaches nothing and leaves the known one, while `notRetainers`
            // is taken over either way.
            if (!each.retainerID.empty() && claim.retainerID != each.retainerID) {
                claim.retainerID = each.retainerID;
                learnedAny = true;
            }
            if (each.notRetainers != claim.notRetainers) {
                claim.notRetainers = each.notRetainers;
                learnedAny = true;
            }
        }
    }
    if (learnedAny) keepClaimsLater();
}

void QuoteSellers::keep(const std::string& scope, QuoteClaimsFile::Claim claim)
{
    if (!QuoteClaimsFile::amountFits(claim.amount)) {
        // Nothing a Square sale can be: no payment to take off, yet a claim all the same, which holds the quote.
        stored_->unread[scope].push_back({writeJson(QuoteClaimsFile::entryOf(claim)), claim.quoteID});
        return;
    }
    byQuote_.reset();
    std::vector<QuoteClaimsFile::Claim>& claims = stored_->scopes[scope];
    // A payment has one claim per scope: a second answer for it replaces the first, so its amount
    // isn't counted twice.
    std::erase_if(claims, [&](const QuoteClaimsFile::Claim& each) { return each.paymentID == claim.paymentID; });
    claims.push_back(std::move(claim));
}

bool QuoteSellers::claims(const std::string& paymentID) const
{
    // Before the read ends this is false for every payment, so false means not kept only once
    // `claimsReadEnded` is through.
    if (!stored_) return false;
    const QuoteClaimsFile::Scopes& scopes = stored_->scopes;
    const auto found = scopes.find(scope());
    return found != scopes.end() && std::ranges::any_of(found->second, [&](const QuoteClaimsFile::Claim& claim) {
               return claim.paymentID == paymentID;
           });
}

std::vector<QuoteClaimsFile::Claim> QuoteSellers::keptClaims(const std::string& quoteID) const
{
    std::vector<QuoteClaimsFile::Claim> kept;
    if (!stored_) return kept;
    for (const QuoteClaimsFile::Claim* claim : claimsOf(quoteID)) kept.push_back(*claim);
    return kept;
}

std::map<std::string, std::vector<DemoClaimedPayments::Claim>> QuoteSellers::invoiceClaims() const
{
    std::map<std::string, std::vector<DemoClaimedPayments::Claim>> paid;
    const auto add = [&](const QuoteClaimsFile::Claim& claim) {
        if (!claim.invoice) return;
        paid[claim.quoteID].push_back({.paymentID = claim.paymentID,
                                       .amount = Decimal::scaled(claim.amount, -Format::currencyDigits(claim.currency)),
                                       .currency = claim.currency});
    };
    if (!stored_) return paid;
    // Reads the demo's scope whatever the session follows now; the name has to match the one
    // `scope` gives.
    if (const auto claims = stored_->scopes.find("demo"); claims != stored_->scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second) add(claim);
    return paid;
}

// Names the list that claims are kept under. It follows the session, so the same call can give
// another scope after a change of organization.
std::string QuoteSellers::scope() const
{
    if (session_.isDemo()) return "demo";
    return session_.organizationID();
}

}  // namespace tarnel

#include "moc_QuoteSellers.cpp"
