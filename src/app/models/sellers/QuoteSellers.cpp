#include "app/models/sellers/QuoteSellers.h"

#include "core/common/Format.h"

#include <algorithm>
#include <utility>

namespace tarnel {

QuoteSellers::QuoteSellers(SellersSession session, const std::filesystem::path& storageFolder, QObject* parent)
    : QObject(parent), session_(std::move(session)), file_(storageFolder / std::string(QuoteClaimsFile::fileName))
{
    session_.watch(this, [this] { Q_EMIT changed(); });
}

void QuoteSellers::watch(Records records)
{
    records_ = std::move(records);
    Q_EMIT changed();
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
    if (records_.checkouts)
        sale.held = records_.checkouts(quoteID);
    else
        sale.held.read = true;
    if (records_.exchanges) sale.exchanges = records_.exchanges(quoteID);
    if (records_.exchangesRead) sale.exchangesRead = records_.exchangesRead();
    if (packageSells(quoteID)) sale.package = "the package's combined payment link";
    addLinks(sale, quoteID);
    addClaims(sale, quoteID);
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
        links.other = known->other;
    }
    links.readFailed = !links.read && session_.linksReadFailed(quoteID);
    links.starting = session_.linkStarting(quoteID);
}

void QuoteSellers::addClaims(QuoteSale& sale, const std::string& quoteID) const
{
    const QuoteClaimsFile::Scopes& scopes = stored();
    if (const auto claims = scopes.find(scope()); claims != scopes.end())
        for (const QuoteClaimsFile::Claim& claim : claims->second) {
            if (claim.quoteID != quoteID) continue;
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
    return refusal(quote.id, quote.number, quote.stage(), quote.total, seller, except);
}

std::optional<std::string> QuoteSellers::refusal(const std::string& quoteID, const std::string& number,
                                                 QuoteStage stage, std::optional<Decimal> total,
                                                 QuoteSale::Seller seller, std::string_view except)
{
    const QuoteSale now = sale(quoteID, number, stage, total);
    // Its own checkout reads its checkouts itself.
    if (records_.followCheckouts && !now.held.read && !now.held.readFailed && seller != QuoteSale::Seller::checkout)
        records_.followCheckouts(quoteID);
    if (!now.paymentLinks.read && !now.paymentLinks.readFailed) session_.readLinks(quoteID);
    if (records_.readExchangesAgain && now.exchangesRead == QuoteSale::Read::failed) records_.readExchangesAgain();
    return now.refusal(seller, except);
}

void QuoteSellers::read(const std::string& quoteID)
{
    QuoteSale links;
    addLinks(links, quoteID);
    if (!links.paymentLinks.read && !links.paymentLinks.readFailed) session_.readLinks(quoteID);
    if (records_.exchangesRead && records_.readExchangesAgain && records_.exchangesRead() == QuoteSale::Read::failed)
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
                                 const std::string& currency)
{
    (void)stored();
    std::vector<QuoteClaimsFile::Claim>& claims = (*stored_)[scope()];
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
    Decimal paid = claimed.claimed();
    if (records_.exchanges)
        for (const QuoteSale::Exchange& exchange : records_.exchanges(quoteID)) paid = paid + exchange.credit;
    return paid;
}

std::string QuoteSellers::scope() const
{
    if (session_.isDemo()) return "demo";
    return session_.organizationID();
}

const QuoteClaimsFile::Scopes& QuoteSellers::stored() const
{
    if (!stored_) {
        std::optional<QuoteClaimsFile::Scopes> read = QuoteClaimsFile::read(file_);
        unreadable_ = !read;
        stored_ = read ? std::move(*read) : QuoteClaimsFile::Scopes();
    }
    return *stored_;
}

}  // namespace tarnel

#include "moc_QuoteSellers.cpp"
