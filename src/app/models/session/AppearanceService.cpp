/*
 * Decides whether appearance can sync and builds the service that does it. `appearanceBlocker` is
 * the one rule, asked three times: when the service is made, when a request starts, and again
 * through `endsWhen` for a request already started. A service made while sync was possible
 * therefore stops by itself once it is not.
 */
#include "app/models/session/AppearanceService.h"

#include "app/models/session/GuardedRequest.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAppearanceEndpoints.h"
#include "core/planwright/TransportError.h"

#include <QPointer>

namespace tarnel {

namespace {

// Gives a failed task without sending anything when the session is gone (a cancellation) or sync
// is blocked (the blocker's own sentence as the error).
template <class Result>
QCoro::Task<Result> askAppearance(const QPointer<PlanwrightPaymentModel>& session,
                                  std::function<Result(PlanwrightClient&)> body)
{
    if (!session) return failedTask<Result>(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    if (auto blocker = appearanceBlocker(*session))
        return failedTask<Result>(std::make_exception_ptr(TarnelError(std::move(*blocker))));
    // A late answer and a late failure both end as a cancellation. For example, if demo mode
    // starts while a save is on its way, `appearanceBlocker` then has a sentence, `endsWhen` is
    // true, and the save's outcome is not reported.
    PlanwrightPaymentModel::GuardedRules rules;
    rules.late = PlanwrightPaymentModel::LateAnswer::cancelled;
    rules.lateFailure = PlanwrightPaymentModel::GuardedRules::LateFailure::cancels;
    rules.endsWhen = [](const PlanwrightPaymentModel& now) { return appearanceBlocker(now).has_value(); };
    return guardedRequest<Result>(*session, std::move(body), std::move(rules));
}

}  // namespace

std::optional<std::string> appearanceBlocker(const PlanwrightPaymentModel& session)
{
    // Preview and demo are tested before the connection, so a demo session that isn't signed in is
    // told about the demo and not asked to sign in.
    if (session.isPreview()) return "PR previews don't sync appearance.";
    if (session.isDemo()) return "Appearance doesn't sync while Tarnel shows demo data.";
    if (session.isConnected()) return std::nullopt;
    return "Sign in to the Planwright in Settings → Brimmoral account to sync appearance.";
}

std::variant<AppearanceSyncService, AppearanceSyncBlocked> appearanceService(PlanwrightPaymentModel& session)
{
    if (auto blocker = appearanceBlocker(session)) return AppearanceSyncBlocked{*blocker};
    const QPointer<PlanwrightPaymentModel> self(&session);
    AppearanceSyncService service;
    service.read = [self] {
        using Record = std::optional<AppearanceAccountRecord>;
        // With the session gone a read succeeds with no record, while `save` and `remove` go on to
        // `askAppearance` and fail as cancelled.
        if (!self) return readyTask<Record>(std::nullopt);
        return askAppearance<Record>(
            self, [](PlanwrightClient& client) { return PlanwrightAppearanceEndpoints::appearance(client); });
    };
    service.save = [self](AppearanceDocument document, std::int64_t baseRevision) {
        return askAppearance<AppearanceWriteResult>(
            self, [document = std::move(document), baseRevision](PlanwrightClient& client) {
                return PlanwrightAppearanceEndpoints::saveAppearance(client, document, baseRevision);
            });
    };
    service.remove = [self](std::int64_t baseRevision) {
        return askAppearance<AppearanceWriteResult>(self, [baseRevision](PlanwrightClient& client) {
            return PlanwrightAppearanceEndpoints::removeAppearance(client, baseRevision);
        });
    };
    return service;
}

}  // namespace tarnel
