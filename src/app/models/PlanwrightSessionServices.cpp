// Server calls that other features reach through the session: the guarded call their services
// are built on, price lists and the account's copy of the appearance settings.

#include "app/models/PlanwrightGuardedCall.h"
#include "core/planwright/PlanwrightAppearanceEndpoints.h"
#include "core/quote/PlanwrightPriceListEndpoints.h"

namespace tarnel {

namespace {

constexpr std::string_view priceListChanged =
    "The Planwright sign-in changed while the price list loaded. Choose the price list again.";

}  // namespace

// The guarded call of features' services ------------------------------------------------------

QCoro::Task<> PlanwrightPaymentModel::runGuarded(std::function<void(PlanwrightClient&)> call, LateAnswer late,
                                                 std::string changed)
{
    // Checked here because `guardedCall` dereferences the client without a check of its own; the
    // caller sees the same cancellation as for a late answer.
    if (!client_) return failedTask<void>(guarded::cancellation());
    Guard guard;
    // Any value other than `changed` and `cancelled` becomes `kept`, which hands a late answer to
    // the caller as if nothing had changed.
    guard.late = late == LateAnswer::changed     ? Guard::Late::changed
                 : late == LateAnswer::cancelled ? Guard::Late::cancelled
                                                 : Guard::Late::kept;
    guard.changed = std::move(changed);
    return guardedCall(std::move(call), std::move(guard));
}

// Price lists ------------------------------------------------------------------------------------

namespace {

// `failure` must not be null, since rethrowing a null exception pointer is undefined; the caller
// asks only after it has found a failure.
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

}  // namespace

// An empty result means that Planwright is not the source here, and is no error. Without a client
// or a connection, and in preview or demo mode, it is returned at once and no request goes out.
template <class Body>
auto PlanwrightPaymentModel::throughPlanwright(Body body)
    -> QCoro::Task<std::optional<std::invoke_result_t<Body, PlanwrightClient&>>>
{
    using Result = std::optional<std::invoke_result_t<Body, PlanwrightClient&>>;
    if (!client_ || isPreview() || isDemo_ || !isConnected()) return readyTask<Result>(std::nullopt);
    return askPlanwright(std::move(body));
}

// Ends in one of three ways: a value, an empty result when price lists are not offered, or an
// exception for any other failure. Nothing of the model is touched after the await, as it may be
// gone by then.
template <class Body>
auto PlanwrightPaymentModel::askPlanwright(Body body)
    -> QCoro::Task<std::optional<std::invoke_result_t<Body, PlanwrightClient&>>>
{
    // `lateFailureChanges` stays unset, so a late failure arrives as itself. If the sign-in
    // changes during the request, a successful answer becomes the `priceListChanged` error, while
    // a "not offered" failure still gives an empty result.
    Guard guard;
    guard.late = Guard::Late::changed;
    guard.changed = std::string(priceListChanged);
    // `outcomeOf` holds the failure as a value, so it can be examined before it is either thrown
    // on or turned into an empty result.
    auto call = outcomeOf(guardedCall(std::move(body), std::move(guard)));
    auto got = co_await call;
    if (const auto failure = blocking::failure(got)) {
        // The server offers no price lists to this sign-in, now or then: the caller reads Books.
        if (!notOffered(failure)) std::rethrow_exception(failure);
        co_return std::nullopt;
    }
    co_return std::move(blocking::value(got));
}

// The organization comes from the caller, not from the model as in customer edits, and the guard
// does not watch the generation: only a new sign-in or the model's end makes the answer late.
QCoro::Task<std::optional<std::vector<BooksPriceList>>> PlanwrightPaymentModel::priceLists(std::string organizationID)
{
    auto body = [organizationID = std::move(organizationID)](PlanwrightClient& client) {
        return PlanwrightPriceListEndpoints::priceLists(client, organizationID);
    };
    return throughPlanwright(std::move(body));
}

// The outer optional is empty when Planwright did not serve the request; the inner ones are passed
// on just as the endpoint returned them.
QCoro::Task<std::optional<std::vector<std::optional<Decimal>>>>
PlanwrightPaymentModel::priceListRates(std::string organizationID, std::string priceListID,
                                       std::vector<PriceListRateLine> lines)
{
    auto body = [organizationID = std::move(organizationID), priceListID = std::move(priceListID),
                 lines = std::move(lines)](PlanwrightClient& client) {
        return PlanwrightPriceListEndpoints::priceListRates(client, organizationID, priceListID, lines);
    };
    return throughPlanwright(std::move(body));
}

// Appearance ---------------------------------------------------------------------------------------

std::optional<std::string> PlanwrightPaymentModel::appearanceBlocker() const
{
    // The first reason that applies wins, so a signed-in user in demo mode reads the demo
    // sentence. No text means appearance may sync, and then `client_` is set, which the requests
    // rely on.
    if (isPreview()) return "PR previews don't sync appearance.";
    if (isDemo_) return "Appearance doesn't sync while Tarnel shows demo data.";
    if (isConnected() && client_) return std::nullopt;
    return "Sign in to the Planwright in Settings → Brimmoral account to sync appearance.";
}

template <class Body>
auto PlanwrightPaymentModel::appearanceRequest(Body body) -> QCoro::Task<std::invoke_result_t<Body, PlanwrightClient&>>
{
    using Result = std::invoke_result_t<Body, PlanwrightClient&>;
    // A blocker found before sending is reported with its sentence, while one that arises during
    // the request ends in a silent cancellation. If demo mode starts while a read is running,
    // `blockerEnds` makes its result late, and the caller gets `cancelled` whether the read
    // succeeded or failed.
    if (auto blocker = appearanceBlocker()) return failedTask<Result>(guarded::refusal(*blocker));
    // An answer for another sign-in, or one that comes once appearance cannot sync, is neither
    // applied nor reported.
    Guard guard;
    guard.late = Guard::Late::cancelled;
    guard.lateFailureCancels = true;
    guard.blockerEnds = true;
    return guardedCall(std::move(body), std::move(guard));
}

std::variant<AppearanceSyncService, AppearanceSyncBlocked> PlanwrightPaymentModel::appearanceService()
{
    // This answer holds for now only; `appearanceRequest` checks the blocker again for each call
    // made through the service.
    if (auto blocker = appearanceBlocker()) return AppearanceSyncBlocked{*blocker};
    QPointer<PlanwrightPaymentModel> self(this);
    AppearanceSyncService service;
    service.read = [self] {
        using Record = std::optional<AppearanceAccountRecord>;
        // With the model gone a read finds no record, but the two writes below fail with a
        // cancellation, so that a write which was not sent cannot pass for one that was.
        if (!self) return readyTask<Record>(std::nullopt);
        auto body = [](PlanwrightClient& client) { return PlanwrightAppearanceEndpoints::appearance(client); };
        return self->appearanceRequest(std::move(body));
    };
    service.save = [self](AppearanceDocument document, std::int64_t baseRevision) {
        if (!self) return failedTask<AppearanceWriteResult>(guarded::cancellation());
        auto body = [document = std::move(document), baseRevision](PlanwrightClient& client) {
            return PlanwrightAppearanceEndpoints::saveAppearance(client, document, baseRevision);
        };
        return self->appearanceRequest(std::move(body));
    };
    service.remove = [self](std::int64_t baseRevision) {
        if (!self) return failedTask<AppearanceWriteResult>(guarded::cancellation());
        auto body = [baseRevision](PlanwrightClient& client) {
            return PlanwrightAppearanceEndpoints::removeAppearance(client, baseRevision);
        };
        return self->appearanceRequest(std::move(body));
    };
    return service;
}

}  // namespace tarnel
