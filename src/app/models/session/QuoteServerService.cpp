/*
 * Offers the quote its server requests: shipping by the mile and price lists. Each runs as a
 * guarded request that fails with a changed sentence if the sign-in moves while it is under way.
 * The two differ when no usable session is there: shipping fails with a sentence to show, while
 * price lists yield none so that the caller can turn to another source.
 */
#include "app/models/session/QuoteServerService.h"

#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAddressEndpoints.h"
#include "core/planwright/PlanwrightError.h"
#include "core/quote/PlanwrightPriceListEndpoints.h"

#include <QPointer>

namespace tarnel {

namespace {

// Not a coroutine itself: the session is examined at once, and the result is either a task that
// has already failed or the guarded request's own task.
QCoro::Task<ShippingEstimate> estimateShipping(const QPointer<PlanwrightPaymentModel>& session, std::string destination)
{
    if (!session)
        return failedTask<ShippingEstimate>(
            std::make_exception_ptr(TarnelError("Shipping by the mile isn't available right now.")));
    // Preview and demo sessions are refused even if they count as connected, so neither sends a
    // request.
    if (!session->isConnected() || session->isPreview() || session->isDemo())
        return failedTask<ShippingEstimate>(
            std::make_exception_ptr(TarnelError("Sign in to Brimmoral in Settings to work out shipping by the mile.")));
    auto call = [destination = std::move(destination)](PlanwrightClient& client) {
        return PlanwrightAddressEndpoints::shipping(client, destination);
    };
    return guardedRequest<ShippingEstimate>(
        *session, std::move(call), PlanwrightPaymentModel::LateAnswer::changed,
        "The Planwright sign-in changed while shipping was worked out. Calculate again.");
}

// Rethrows the stored exception to learn its type. The pointer must not be null, which the caller
// makes sure of by testing it first.
bool notOffered(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlanwrightError& error) {
        return error.errorCase() == PlanwrightError::Case::notOffered;
    } catch (...) {
        return false;
    }
}

// Price lists come from the server only while it can serve them; none sends the caller to Books.
template <class Result>
QCoro::Task<std::optional<Result>> priceListRequest(QPointer<PlanwrightPaymentModel> session,
                                                    std::function<Result(PlanwrightClient&)> body)
{
    // The parameters are taken by value because the coroutine's frame keeps them across the
    // co_await, where references to a caller's objects could dangle.
    if (!session || session->isPreview() || session->isDemo() || !session->isConnected()) co_return std::nullopt;
    // The outcome is collected as a value or a stored exception, so the failure can be examined
    // below before it is either passed on or turned into none.
    auto call = outcomeOf(guardedRequest<Result>(
        *session, std::move(body), PlanwrightPaymentModel::LateAnswer::changed,
        "The Planwright sign-in changed while the price list loaded. Choose the price list again."));
    auto got = co_await call;
    // Only the not-offered case becomes none. A lost connection or a changed sign-in, for example,
    // is rethrown, so the quote does not quietly switch its price source.
    if (const auto failure = blocking::failure(got)) {
        // The server offers no price lists to this sign-in, now or then: the caller reads Books.
        if (!notOffered(failure)) std::rethrow_exception(failure);
        co_return std::nullopt;
    }
    co_return std::move(blocking::value(got));
}

}  // namespace

QuoteServerService quoteServerService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    QuoteServerService service;
    service.estimateShipping = [self](std::string destination) {
        return estimateShipping(self, std::move(destination));
    };
    service.priceLists = [self](std::string organizationID) {
        return priceListRequest<std::vector<BooksPriceList>>(
            self, [organizationID = std::move(organizationID)](PlanwrightClient& client) {
                return PlanwrightPriceListEndpoints::priceLists(client, organizationID);
            });
    };
    // Two kinds of none meet in this result. An empty outer optional means that no rates came from
    // the server at all, while an empty element inside the list leaves just that one rate without
    // a value.
    service.priceListRates = [self](std::string organizationID, std::string priceListID,
                                    std::vector<PriceListRateLine> lines) {
        return priceListRequest<std::vector<std::optional<Decimal>>>(
            self, [organizationID = std::move(organizationID), priceListID = std::move(priceListID),
                   lines = std::move(lines)](PlanwrightClient& client) {
                return PlanwrightPriceListEndpoints::priceListRates(client, organizationID, priceListID, lines);
            });
    };
    return service;
}

}  // namespace tarnel
