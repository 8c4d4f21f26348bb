/*
 * Wraps the session's package functions in closures that look at a QPointer before each use. Once
 * the session is gone, questions get a fixed answer and reports are dropped silently, so callers
 * need no check of their own.
 */
#include "app/models/session/QuotePackageService.h"

#include "app/models/session/PlanwrightPaymentModel.h"

#include <QPointer>

namespace tarnel {

QuotePackageService quotePackageService(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    const std::string gone = "The Planwright session has ended.";
    QuotePackageService service;
    // None means that nothing stands in the way, so a lost session has to answer with a sentence,
    // or the caller would go ahead.
    service.packageMessage = [self, gone]() -> std::optional<std::string> {
        return self ? packageMessage(*self) : gone;
    };
    service.setupMessage = [self, gone]() -> std::optional<std::string> { return self ? self->setupMessage() : gone; };
    service.access = [self]() -> std::optional<PackageAccess> {
        return self ? packageAccess(*self) : std::nullopt;
    };
    // A lost session is current for no generation, so answers still on their way are treated as
    // stale.
    service.isCurrent = [self](Generation version) { return self && self->isCurrent(version); };
    service.stillCurrent = [self](std::shared_ptr<PlanwrightClient> client, Generation version) -> std::function<bool()> {
        // The session's check watches its generation from now on; one that moved already is stale.
        if (!self || !self->isCurrent(version)) return [] { return false; };
        // The generation was compared just above, on the same call. Without that, a check started
        // after a new sign-in would approve a request prepared under the old one.
        return self->stillCurrent(std::move(client));
    };
    // With the session gone a failure gives no sentence, the same result as a cancel.
    service.failed = [self](std::exception_ptr error, bool cancelled) -> std::optional<std::string> {
        if (!self) return std::nullopt;
        return self->packageFailed(error, cancelled);
    };
    service.linkMade = [self](const PlanwrightPaymentLink& link) {
        if (self) self->packageLinkMade(link);
    };
    service.linkAnswered = [self](const PlanwrightPaymentLink& link, const std::vector<std::string>& planned) {
        if (self) self->linkAnswered(link, planned);
    };
    service.linksLost = [self](const std::vector<std::string>& quoteIDs) {
        if (self) self->linksLost(quoteIDs);
    };
    service.copyLink = [self](const std::string& url, const std::string& numbers) {
        if (self) self->copyPackageLink(url, numbers);
    };
    service.status = [self](const std::string& text, ToastKind kind) {
        if (self) Q_EMIT self->status(text, kind);
    };
    return service;
}

}  // namespace tarnel
