/*
 * Writes the texts of a sale's card and the date form that other Square texts share. The functions
 * for a sale keep nothing between calls, while squareDate remembers the texts it has written.
 * status() and statusKind() describe the same choice, one in words and one as a tag, so they must
 * test the sale in the same order.
 */
#include "app/models/square/SquareSaleLines.h"

#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/square/SquareText.h"

#include <unordered_map>

namespace tarnel {

std::string squareDate(std::optional<std::int64_t> milliseconds)
{
    if (!milliseconds || *milliseconds < 1) return "never";
    // The locale's formatter is costly to make and the lists show the same times again and again.
    static std::string cachedLocale;
    static std::unordered_map<std::int64_t, std::string> written;
    const std::string locale = Format::currentLocale();
    // Kept texts belong to one locale, so a change of locale drops them all. The size limit keeps
    // the map from growing without end; it is emptied whole and refills as dates are asked for.
    if (locale != cachedLocale || written.size() > 4096) {
        written.clear();
        cachedLocale = locale;
    }
    const auto found = written.find(*milliseconds);
    if (found != written.end()) return found->second;
    // Dividing as a double keeps the part below a second: 1500 becomes 1.5.
    return written[*milliseconds] =
               dateAndTimeText(Date::fromUnixSeconds(static_cast<double>(*milliseconds) / 1000), locale);
}

namespace SquareSaleLines {

std::string amount(const SquareSale& sale)
{
    return SquareText::money(sale.amount, sale.currency) + " · " + SquareText::tender(sale.sourceType, false);
}

std::string detail(const SquareSale& sale)
{
    std::string line = sale.receipt ? "Receipt " + *sale.receipt : sale.paymentID;
    const std::string date = squareDate(sale.paidAt);
    // A missing payment time still adds "never" here; only an empty text leaves the part out.
    if (!date.empty()) line += " · " + date;
    // A single tender is not repeated, as amount() already names how the sale was paid. The
    // tenders are all written in the sale's currency.
    if (sale.tenders.size() >= 2) {
        std::string tenders;
        for (const SquareTender& tender : sale.tenders) {
            if (!tenders.empty()) tenders += " + ";
            tenders += SquareText::tender(tender.sourceType, tender.giftCard) + " " +
                       SquareText::money(tender.amount, sale.currency);
        }
        line += " · " + tenders;
    }
    return line;
}

std::string status(const SquareSale& sale)
{
    // A claim outranks a review, and a review the generic posting: a sale with both a claim and a
    // review says who is claiming it.
    if (sale.claim) {
        const SquareSaleClaim& claim = *sale.claim;
        return "Being claimed by " + (claim.byMe ? std::string("you") : claim.byName) + " for " +
               std::string(rawValue(claim.target.kind)) + " " + claim.target.number.value_or(claim.target.id);
    }
    if (sale.review) return sale.review->message;
    if (sale.postedToGeneric) return "Posted to the generic Square sales customer; a claim replaces that posting.";
    return {};
}

std::string statusKind(const SquareSale& sale)
{
    // Same order as status(), or the tag would not fit the text beside it.
    if (sale.claim) return "claim";
    if (sale.review) return "review";
    if (sale.postedToGeneric) return "generic";
    return {};
}

}  // namespace SquareSaleLines

}  // namespace tarnel
