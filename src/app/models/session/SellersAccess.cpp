/*
 * Lets the sellers store read quote links, their loading state and the organization from the
 * session. Answers come from the session's own maps at the time of the call, and `readLinks`
 * starts a load whose outcome shows up later in those same maps.
 */
#include "app/models/session/SellersAccess.h"

#include "app/models/session/PlanwrightPaymentModel.h"

#include <QPointer>

#include <utility>

namespace tarnel {

SellersSession sellersSession(PlanwrightPaymentModel& session)
{
    const QPointer<PlanwrightPaymentModel> self(&session);
    SellersSession sellers;
    sellers.isDemo = [self] { return self && self->isDemo(); };
    // A session that is gone counts as unavailable, so the null test is the reverse of the one in
    // the other closures.
    sellers.linksUnavailable = [self] { return !self || self->setupMessage().has_value(); };
    sellers.links = [self](const std::string& quoteID) -> std::optional<PlanwrightQuoteLinks> {
        if (!self) return std::nullopt;
        const auto known = self->quotes().find(quoteID);
        if (known == self->quotes().end()) return std::nullopt;
        return known->second;
    };
    // A read that ended without links is one that failed; its sentence is the quote's notice.
    sellers.linksReadFailed = [self](const std::string& quoteID) {
        // A quote with a notice but neither links nor a running load gives true. During a retry it
        // gives false again, and a quote never asked for has no notice and gives false too.
        return self && !self->quotes().contains(quoteID) && !self->loadingQuotes().contains(quoteID) &&
               self->notices().contains(quoteID);
    };
    // For the quote "42" this asks whether "new:42" is busy.
    sellers.linkStarting = [self](const std::string& quoteID) { return self && self->isBusy("new:" + quoteID); };
    sellers.readLinks = [self](const std::string& quoteID) {
        if (self) self->load(quoteID);
    };
    sellers.organizationID = [self] { return self && self->organization() ? self->organization()->id : std::string(); };
    sellers.watch = [self](QObject* receiver, std::function<void()> changed) {
        if (!self) return;
        // The account too: the organization the claims are kept under comes with it.
        QObject::connect(self, &PlanwrightPaymentModel::accountChanged, receiver, changed);
        // `changed` is copied into the first connection and may be moved only into this last one.
        // Both connections end with `receiver`.
        QObject::connect(self, &PlanwrightPaymentModel::linksChanged, receiver, std::move(changed));
    };
    return sellers;
}

}  // namespace tarnel
