#include "app/models/app/QuoteSellers.h"

#include "app/models/packages/QuotePackageModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/common/Format.h"

namespace tarnel {

void QuoteSellers::add(QuoteSale& sale, const std::string& quoteID, const PlanwrightPaymentModel& session,
                       const QuotePackageModel* packages, const SquareSalesModel* square)
{
    if (packages && packages->sells(quoteID)) sale.package = "the package's combined payment link";
    QuoteSale::Links& links = sale.paymentLinks;
    // In demo mode, or where payment links can't be asked for, there are none to read.
    if (session.isDemo() || session.setupMessage()) {
        links.read = true;
    } else {
        const auto known = session.quotes().find(quoteID);
        links.read = known != session.quotes().end();
        if (links.read) links.links = known->second.links;
        // A read that ended without links is one that failed; its sentence is the quote's notice.
        links.readFailed =
            !links.read && !session.loadingQuotes().contains(quoteID) && session.notices().contains(quoteID);
        links.starting = session.isBusy("new:" + quoteID);
    }
    if (!square) return;
    for (const SquareSalesModel::QuoteClaim& claim : square->claimsOf(quoteID)) {
        const int digits = Format::currencyDigits(claim.currency);
        sale.claims.push_back(
            {.amount = Decimal::scaled(claim.amount, -digits), .currency = claim.currency.empty() ? "USD" : claim.currency, .starting = claim.starting});
    }
}

}  // namespace tarnel
