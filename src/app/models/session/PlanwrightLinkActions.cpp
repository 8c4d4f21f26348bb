// What the staff do with one payment link from its row: check it, cancel it, close it by hand with
// a note, copy or open its payment page; and what can still be paid on it.

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightPaymentLinkEndpoints.h"

namespace tarnel {

namespace {

constexpr std::string_view signInToSendLinks =
    "Sign in to the Planwright in Settings → Brimmoral account to send payment links.";
constexpr std::string_view changedWhileChecking =
    "The Planwright sign-in or Zoho organization changed while this link was being checked. Nothing was sent; "
    "try again.";

// An empty estimate number falls back to the quote's id, so the toast in check still says which
// quote was paid.
std::string quoteLabel(const PlanwrightPaymentLink& link)
{
    return link.estimateNumber.empty() ? link.estimateID : link.estimateNumber;
}

}  // namespace

void PlanwrightPaymentModel::check(const std::string& linkID)
{
    // An unknown link, a missing client or a link already being worked on ends the call without a
    // word.
    const auto found = link(linkID);
    if (!found || !client_ || isBusy(linkID)) return;
    // The count comes from the listed copy before the server is asked, and the follow-up compares
    // it with the answer: 1 payment before and 2 after shows the toast, 1 and 1 stays quiet.
    const std::size_t paymentsBefore = found->payments.size();
    run(
        linkID, found->estimateID,
        [linkID](PlanwrightClient& client, std::stop_token stop) {
            return PlanwrightPaymentLinkEndpoints::act(client, PlanwrightLinkAction::check, linkID, std::nullopt, stop);
        },
        [paymentsBefore](PlanwrightPaymentModel& model, const PlanwrightPaymentLink& checked) {
            if (checked.payments.size() > paymentsBefore)
                Q_EMIT model.status("Square payment for quote " + quoteLabel(checked) + " recorded in Zoho",
                                    ToastKind::confirmation);
        });
}

void PlanwrightPaymentModel::cancel(const std::string& linkID)
{
    const auto found = link(linkID);
    if (!found || !found->canCancel) return;
    if (!client_ || isBusy(linkID)) return;
    run(linkID, found->estimateID, [linkID](PlanwrightClient& client, std::stop_token stop) {
        return PlanwrightPaymentLinkEndpoints::act(client, PlanwrightLinkAction::cancel, linkID, std::nullopt, stop);
    });
}

void PlanwrightPaymentModel::closeByHand(const std::string& linkID, const std::string& note)
{
    // Trimming comes first, so a note of blanks counts as empty and sends nothing; the trimmed
    // text is what the server gets.
    std::string trimmed = text::trimmed(note);
    const auto found = link(linkID);
    if (!found || !found->isUnfinished()) return;
    if (trimmed.empty() || !client_ || isBusy(linkID)) return;
    run(linkID, found->estimateID, [linkID, trimmed](PlanwrightClient& client, std::stop_token stop) {
        return PlanwrightPaymentLinkEndpoints::act(client, PlanwrightLinkAction::close, linkID, trimmed, stop);
    });
}

void PlanwrightPaymentModel::copyLink(const std::string& linkID)
{
    reveal(linkID, [](PlanwrightPaymentModel& model, const std::string& url) {
        if (model.copyText) model.copyText(url);
        Q_EMIT model.status("Square payment link copied", ToastKind::confirmation);
    });
}

void PlanwrightPaymentModel::openLink(const std::string& linkID)
{
    reveal(linkID, [](PlanwrightPaymentModel& model, const std::string& url) {
        if (model.openURL) model.openURL(url);
    });
}

void PlanwrightPaymentModel::reveal(const std::string& linkID, LinkReveal action)
{
    // For a link that is not open the action runs before reveal returns. For an open one it runs
    // later, after the server's answer, or not at all if that fails or the model has changed.
    const auto found = link(linkID);
    if (!found || !found->url) return;
    // Only an open link can have changed its page since it was read; ask for the payable one.
    if (found->state != PlanwrightPaymentLink::State::open) {
        action(*this, *found->url);
        return;
    }
    // The task is not kept: a QCoro task starts at once and runs on without its handle, so
    // revealPayable takes its arguments by value.
    revealPayable(linkID, found->estimateID, std::move(action));
}

QCoro::Task<> PlanwrightPaymentModel::revealPayable(std::string linkID, std::string quoteID, LinkReveal action)
{
    // The guard is taken while the model is known to be alive; after the await the model is
    // reached through it and no longer through this.
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    auto asking = askPayable(std::move(linkID));
    auto answer = co_await asking;
    if (guard.stale()) co_return;
    if (const auto failure = blocking::failure(answer))
        guard->handle(failure, quoteID, false);
    else
        action(*guard, std::get<0>(answer).second.url);
}

QCoro::Task<std::pair<PlanwrightPaymentLink, PlanwrightPayable>> PlanwrightPaymentModel::payableLink(std::string linkID)
{
    auto asking = askPayable(std::move(linkID));
    auto answer = co_await asking;
    // Throws the failure to whoever awaits, whereas revealPayable turns the same failure into the
    // quote's notice.
    if (const auto failure = blocking::failure(answer)) std::rethrow_exception(failure);
    co_return std::get<0>(std::move(answer));
}

QCoro::Task<PlanwrightPaymentModel::PayableOutcome> PlanwrightPaymentModel::askPayable(std::string linkID)
{
    // A refusal is returned as the outcome's second alternative and not thrown, so both callers
    // treat it like a failure of the call itself.
    const auto refused = [](std::string_view sentence) {
        return PayableOutcome{std::in_place_index<1>, std::make_exception_ptr(TarnelError(std::string(sentence)))};
    };
    if (auto message = setupMessage()) co_return refused(*message);
    if (!client_) co_return refused(signInToSendLinks);
    const StaleGuard<PlanwrightPaymentModel> guard(this);
    // Watches signInVersion as well, so an answer that arrives under another sign-in is refused
    // and never reaches the list.
    const StaleGuard<PlanwrightPaymentModel> signIn(this, {}, &PlanwrightPaymentModel::signInVersion);
    // The copied pointer keeps the client alive on the pool thread even if signedOut drops the
    // model's own.
    auto client = client_;
    auto asking =
        startOnThreadPool([client, linkID] { return PlanwrightPaymentLinkEndpoints::payable(*client, linkID); });
    auto answer = co_await asking;
    if (signIn.stale() || guard.stale()) co_return refused(changedWhileChecking);
    if (const auto failure = blocking::failure(answer)) {
        guard->signOutIfEnded(failure);
        co_return answer;
    }
    // The answer brings a newer copy of the link along with the payable address, so the list is
    // brought up to date too.
    guard->upsert(std::get<0>(answer).first);
    co_return answer;
}

}  // namespace tarnel
