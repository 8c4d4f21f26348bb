#include "app/models/sellers/QuoteSellers.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/platform/ProcessHeap.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace tarnel {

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
    session_.watch(this, [this] {
        settleByLinks();
        Q_EMIT changed();
    });
    Q_EMIT changed();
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
    sellers.reading_.reset();
    // A claim answered meanwhile read the file itself, and what it read is at least as new.
    if (!sellers.stored_) {
        if (blocking::failure(got)) sellers.adoptClaims(std::nullopt);
        else sellers.adoptClaims(std::move(blocking::value(got)));
    }
    // The parse freed its text and tree on a pool thread, whose arena keeps them resident.
    ProcessHeap::returnFreedHeap();
    sellers.settleByLinks();
    Q_EMIT sellers.changed();
}

QuoteSellers::~QuoteSellers() = default;

void QuoteSellers::readNow()
{
    if (stored_) return;
    // A change must be on disk before what it tells is acted on, so it can't wait for the read under
    // way: the file is read here, bounded as at start.
    try {
        adoptClaims(QuoteClaimsFile::take(file_, Clock::system().now()));
    } catch (const std::exception&) {
        adoptClaims(std::nullopt);
    }
}

void QuoteSellers::adoptClaims(std::optional<QuoteClaimsFile::Found> found)
{
    if (!found) {
        unreadable_ = true;
        stored_.emplace();
        return;
    }
    unreadable_ = found->unreadable && !found->setAsideAs;
    aside_ = std::move(found->aside);
    stored_ = std::move(found->contents);
}

void QuoteSellers::keepClaims()
{
    // Kept for this run whatever becomes of the file; a file that couldn't be read is left as it is.
    if (!unreadable_) (void)QuoteClaimsFile::write(file_, *stored_);
}

void QuoteSellers::watch(Records records)
{
    records_ = std::move(records);
    Q_EMIT changed();
}

QuoteSale QuoteSellers::sale(const DocumentRecord& quote) const
{
    return sale(quote.id, quote.number, quote.stage(), quote.total, quote.currency);
}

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
    if (!stored_) sale.keptUnread = true;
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
    links.read = known.has_value();
    if (known) {
        links.links = known->links;
        links.asked = known->asked;
        links.other = known->other;
    }
    links.readFailed = !links.read && session_.linksReadFailed(quoteID);
    links.starting = session_.linkStarting(quoteID);
}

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
    const auto unread = stored_->unread.find(scope());
    if (unread != stored_->unread.end() &&
        std::ranges::any_of(unread->second, [&](const QuoteClaimsFile::Unread& each) {
            return each.quoteID.empty() || each.quoteID == quoteID;
        }))
        return "Tarnel keeps a Square Register sale claimed for " + quote +
               " (or for a quote it can't tell) that it couldn't read" + held +
               " Ask for help before selling it: the entry stays as it is in " +
               std::string(QuoteClaimsFile::fileName) + " in Tarnel's storage folder.";
    if (!currency.empty()) {
        const auto claims = stored_->scopes.find(scope());
        if (claims != stored_->scopes.end())
            for (const QuoteClaimsFile::Claim& claim : claims->second)
                if (claim.quoteID == quoteID && claim.currency != currency)
                    return "A Square Register sale in " + claim.currency + " is kept as claimed for " + quote +
                           ", which is in " + currency + held + " Ask for help before selling it.";
    }
    return std::nullopt;
}

void QuoteSellers::addClaims(QuoteSale& sale, const std::string& quoteID) const
{
    if (!stored_) return;
    const QuoteClaimsFile::Scopes& scopes = stored_->scopes;
    if (const auto claims = scopes.find(scope()); claims != scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second) {
            if (claim.quoteID != quoteID || claim.invoice) continue;
            sale.claims.push_back({.amount = Decimal::scaled(claim.amount, -Format::currencyDigits(claim.currency)),
                                   .currency = claim.currency,
                                   .starting = false});
        }
    for (int sent = records_.claimsSent ? records_.claimsSent(quoteID) : 0; sent > 0; --sent)
        sale.claims.push_back({.amount = Decimal(), .currency = "USD", .starting = true});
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

void QuoteSellers::ask(const std::string& quoteID, const std::string& number, QuoteStage stage,
                       std::optional<Decimal> total, QuoteSale::Seller seller)
{
    (void)asked(sale(quoteID, number, stage, total), quoteID, seller);
}

void QuoteSellers::read(const std::string& quoteID)
{
    QuoteSale links;
    addLinks(links, quoteID);
    if (!links.paymentLinks.read && !links.paymentLinks.readFailed) session_.readLinks(quoteID);
    if (records_.exchangesRead && records_.readExchangesAgain &&
        records_.exchangesRead() == QuoteSale::Read::failedUntilAsked)
        records_.readExchangesAgain();
}

void QuoteSellers::packageAsked(const std::string& id, std::vector<std::string> quoteIDs)
{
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
                                 const std::string& currency, bool invoice)
{
    readNow();
    keep(scope(), QuoteClaimsFile::Claim{paymentID, quoteID, amount, currency.empty() ? "USD" : currency, invoice,
                                         dayText(Clock::system().now())});
    keepClaims();
    Q_EMIT changed();
}

void QuoteSellers::claimsGone(const std::vector<std::string>& paymentIDs)
{
    if (paymentIDs.empty()) return;
    readNow();
    const auto claims = stored_->scopes.find(scope());
    if (claims == stored_->scopes.end()) return;
    const auto gone = std::erase_if(claims->second, [&](const QuoteClaimsFile::Claim& claim) {
        return std::ranges::find(paymentIDs, claim.paymentID) != paymentIDs.end();
    });
    if (gone == 0) return;
    keepClaims();
    Q_EMIT changed();
}

void QuoteSellers::settleByLinks()
{
    if (!stored_ || session_.isDemo()) return;
    const auto claims = stored_->scopes.find(scope());
    if (claims == stored_->scopes.end()) return;
    // A quote's claims the Planwright counts in what it has asked of the quote are its record now:
    // left in the file they would only be counted against what it says.
    std::vector<std::string> counted;
    for (const QuoteClaimsFile::Claim& claim : claims->second) {
        if (claim.invoice || std::ranges::find(counted, claim.quoteID) != counted.end()) continue;
        QuoteSale with;
        with.id = claim.quoteID;
        addLinks(with, claim.quoteID);
        if (!with.paymentLinks.read || !with.paymentLinks.asked) continue;
        QuoteSale without = with;
        addClaims(with, claim.quoteID);
        if (with.currencyProblem()) continue;
        if (!(with.owed().paid() > without.owed().paid())) counted.push_back(claim.quoteID);
    }
    if (counted.empty()) return;
    std::erase_if(claims->second, [&](const QuoteClaimsFile::Claim& claim) {
        return !claim.invoice && std::ranges::find(counted, claim.quoteID) != counted.end();
    });
    keepClaims();
}

void QuoteSellers::keep(const std::string& scope, QuoteClaimsFile::Claim claim)
{
    if (!QuoteClaimsFile::amountFits(claim.amount)) {
        // Nothing a Square sale can be: no payment to take off, yet a claim all the same, which holds the quote.
        stored_->unread[scope].push_back({writeJson(QuoteClaimsFile::entryOf(claim)), claim.quoteID});
        return;
    }
    std::vector<QuoteClaimsFile::Claim>& claims = stored_->scopes[scope];
    std::erase_if(claims, [&](const QuoteClaimsFile::Claim& each) { return each.paymentID == claim.paymentID; });
    claims.push_back(std::move(claim));
}

bool QuoteSellers::claims(const std::string& paymentID) const
{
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
    if (const auto claims = stored_->scopes.find(scope()); claims != stored_->scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second)
            if (claim.quoteID == quoteID && !claim.invoice) kept.push_back(claim);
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
    if (const auto claims = stored_->scopes.find("demo"); claims != stored_->scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second) add(claim);
    return paid;
}

std::string QuoteSellers::scope() const
{
    if (session_.isDemo()) return "demo";
    return session_.organizationID();
}

}  // namespace tarnel

#include "moc_QuoteSellers.cpp"
