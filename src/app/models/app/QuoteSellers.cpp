/*
 * Gathers what may already be selling a quote, so that a second way of paying isn't started beside
 * it. A sale is a snapshot put together from checkouts, exchanges, payment links, unanswered
 * packages and claims; refusal judges that snapshot and may start reads that are still missing.
 * Their results arrive later through the changed signal, when a caller can ask again. Claims are
 * kept per scope, demo or organization, in a file that is read on first need and held in memory
 * from then on.
 */
#include "app/models/app/QuoteSellers.h"

#include "app/models/checkout/CheckoutModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

QuoteSellers::QuoteSellers(PlanwrightPaymentModel& session, const std::filesystem::path& storageFolder, QObject* parent)
    : QObject(parent), session_(session), file_(storageFolder / std::string(QuoteClaimsFile::fileName))
{
    session.useSellers(this);
    connect(&session, &PlanwrightPaymentModel::linksChanged, this, &QuoteSellers::changed);
}

// Any of the three may be null, and the code that uses them checks for that. A second call with
// the same models would connect them twice and emit changed twice for one change.
void QuoteSellers::watch(CheckoutModel* checkouts, RefundModel* refunds, const SquareSalesModel* square)
{
    checkouts_ = checkouts;
    refunds_ = refunds;
    square_ = square;
    if (checkouts) connect(checkouts, &CheckoutModel::changed, this, &QuoteSellers::changed);
    if (refunds) connect(refunds, &RefundModel::changed, this, &QuoteSellers::changed);
}

QuoteSale QuoteSellers::sale(const DocumentRecord& quote) const
{
    return sale(quote.id, quote.number, quote.stage(), quote.total);
}

QuoteSale QuoteSellers::sale(const std::string& quoteID, const std::string& number, QuoteStage stage,
                             std::optional<Decimal> total) const
{
    QuoteSale sale;
    sale.number = number;
    sale.total = total;
    sale.invoiced = stage == QuoteStage::invoiced;
    if (checkouts_)
        sale.held = checkouts_->ofQuote(quoteID);
    else
        sale.held.read = true;
    // Without a refund model the exchange fields keep their defaults, whereas missing checkouts
    // count as read, so refusal has nothing to wait for there.
    if (refunds_) {
        sale.exchanges = refunds_->exchangesOf(quoteID);
        sale.exchangesRead = refunds_->exchangesRead();
    }
    if (packageSells(quoteID)) sale.package = "the package's combined payment link";
    addLinks(sale, quoteID);
    addClaims(sale, quoteID);
    return sale;
}

void QuoteSellers::addLinks(QuoteSale& sale, const std::string& quoteID) const
{
    QuoteSale::Links& links = sale.paymentLinks;
    // In demo mode, or where payment links can't be asked for, there are none to read.
    if (session_.isDemo() || session_.setupMessage()) {
        links.read = true;
        return;
    }
    const auto known = session_.quotes().find(quoteID);
    // An entry with an empty list of links still counts as read; only a quote the session has no
    // entry for is unread.
    links.read = known != session_.quotes().end();
    if (links.read) {
        links.links = known->second.links;
        links.other = known->second.other;
    }
    // A read that ended without links is one that failed; its sentence is the quote's notice.
    links.readFailed =
        !links.read && !session_.loadingQuotes().contains(quoteID) && session_.notices().contains(quoteID);
    links.starting = session_.isBusy("new:" + quoteID);
}

void QuoteSellers::addClaims(QuoteSale& sale, const std::string& quoteID) const
{
    const QuoteClaimsFile::Scopes& scopes = stored();
    if (const auto claims = scopes.find(scope()); claims != scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second) {
            if (claim.quoteID != quoteID) continue;
            // Stored amounts are whole numbers in the currency's smallest unit. With two currency
            // digits, 12550 is scaled by -2 and becomes 125.50.
            sale.claims.push_back({.amount = Decimal::scaled(claim.amount, -Format::currencyDigits(claim.currency)),
                                   .currency = claim.currency,
                                   .starting = false});
        }
    // Claims sent but not yet answered are known only by their number, so each is added with a
    // zero amount and marked as starting.
    for (int sent = square_ ? square_->claimsSent(quoteID) : 0; sent > 0; --sent)
        sale.claims.push_back({.amount = Decimal(), .currency = "USD", .starting = true});
}

std::optional<std::string> QuoteSellers::refusal(const DocumentRecord& quote, QuoteSale::Seller seller,
                                                 std::string_view except)
{
    return refusal(quote.id, quote.number, quote.stage(), quote.total, seller, except);
}

std::optional<std::string> QuoteSellers::refusal(const std::string& quoteID, const std::string& number,
                                                 QuoteStage stage, std::optional<Decimal> total,
                                                 QuoteSale::Seller seller, std::string_view except)
{
    // The snapshot is taken before the reads below are started, so this answer rests on what was
    // known at the time of the call.
    const QuoteSale now = sale(quoteID, number, stage, total);
    // Its own checkout reads its checkouts itself.
    if (checkouts_ && !now.held.read && !now.held.readFailed && seller != QuoteSale::Seller::checkout)
        checkouts_->follow(quoteID);
    // A link read that failed isn't started again here, while failed exchanges are read again on
    // the next line.
    if (!now.paymentLinks.read && !now.paymentLinks.readFailed) session_.load(quoteID);
    if (refunds_ && now.exchangesRead == QuoteSale::Read::failed) refunds_->readExchangesAgain();
    return now.refusal(seller, except);
}

void QuoteSellers::read(const std::string& quoteID)
{
    QuoteSale links;
    addLinks(links, quoteID);
    if (!links.paymentLinks.read && !links.paymentLinks.readFailed) session_.load(quoteID);
    if (refunds_ && refunds_->exchangesRead() == QuoteSale::Read::failed) refunds_->readExchangesAgain();
}

void QuoteSellers::packageAsked(const std::string& id, std::vector<std::string> quoteIDs)
{
    // Asking again under the same package ID replaces its list of quotes; it doesn't add to it.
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
                                 const std::string& currency)
{
    (void)stored();
    std::vector<QuoteClaimsFile::Claim>& claims = (*stored_)[scope()];
    // An earlier claim of the same payment is removed first, so an answer that arrives twice
    // leaves one claim, with the latest quote and amount.
    std::erase_if(claims, [&](const QuoteClaimsFile::Claim& each) { return each.paymentID == paymentID; });
    claims.push_back({paymentID, quoteID, amount, currency.empty() ? "USD" : currency});
    // Kept for this run whatever becomes of the file; a file that couldn't be read is left as it is.
    if (!unreadable_) (void)QuoteClaimsFile::write(file_, *stored_);
    Q_EMIT changed();
}

bool QuoteSellers::claims(const std::string& paymentID) const
{
    const QuoteClaimsFile::Scopes& scopes = stored();
    const auto found = scopes.find(scope());
    return found != scopes.end() && std::ranges::any_of(found->second, [&](const QuoteClaimsFile::Claim& claim) {
               return claim.paymentID == paymentID;
           });
}

Decimal QuoteSellers::paidToward(const std::string& quoteID) const
{
    QuoteSale claimed;
    addClaims(claimed, quoteID);
    // Claims and exchange credits are added together: 100 claimed and a credit of 25 give 125.
    // Checkouts and payment links aren't counted here.
    Decimal paid = claimed.claimed();
    if (refunds_)
        for (const QuoteSale::Exchange& exchange : refunds_->exchangesOf(quoteID)) paid = paid + exchange.credit;
    return paid;
}

std::string QuoteSellers::scope() const
{
    // Demo mode is tested first, so demo claims never land under an organization that is also
    // present.
    if (session_.isDemo()) return "demo";
    return session_.organization() ? session_.organization()->id : std::string();
}

const QuoteClaimsFile::Scopes& QuoteSellers::stored() const
{
    if (!stored_) {
        std::optional<QuoteClaimsFile::Scopes> read = QuoteClaimsFile::read(file_);
        // A failed read is remembered and replaced by an empty set, so the file isn't tried again
        // in this object's lifetime. The flag keeps claimAnswered from writing that nearly empty
        // set over the file.
        unreadable_ = !read;
        stored_ = read ? std::move(*read) : QuoteClaimsFile::Scopes();
    }
    return *stored_;
}

}  // namespace tarnel

#include "moc_QuoteSellers.cpp"
