// The sheet's asking of the AI about the rows the matching rules left open.
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "core/assistant/ListAssist.h"

namespace tarnel {

// The host is asked on each call, so a change of assistant shows at the next call. Null means that
// the host offers none, and the callers have to check for it.
std::shared_ptr<ListAssistant> CabinetListSheet::currentAssistant() const
{
    return host_.assistant ? host_.assistant() : nullptr;
}

// Copies out which rows still want an answer, so that the worker in asked() can look without
// touching the sheet. The list is built before the lock is taken, which keeps the worker's wait
// down to a move. Without a review the list is empty and no row counts as waiting.
void CabinetListSheet::publishWaiting()
{
    std::vector<bool> rows;
    if (review_) {
        rows.reserve(review_->rows().size());
        // An included row without a choice gives true. Three rows that are open, chosen and left
        // out give true, false, false.
        for (const CabinetListReviewRow& row : review_->rows()) rows.push_back(row.included && !row.choice);
    }
    const std::scoped_lock locked(waiting_->lock);
    waiting_->generation = generation_;
    waiting_->rows = std::move(rows);
}

void CabinetListSheet::ask()
{
    const std::shared_ptr<ListAssistant> provided = currentAssistant();
    if (!provided || !review_) return;
    std::shared_ptr<ListAssistant> assistant = provided->frozen();
    if (asking_ || adding_ || review_->unsettled().empty()) return;
    askingName_ = assistant->name();
    askingCount_ = static_cast<int>(ListAssist::rows(*review_).size());
    assistMessage_.reset();
    assistFailed_ = false;
    // The worker gets its own copy, since the user can go on changing review_ while the assistant
    // reads.
    CabinetListReview review = *review_;
    asking_ = ModelTask::start(
        [this, assistant = std::move(assistant), review = std::move(review)](std::stop_token stop) mutable {
            return asked(std::move(assistant), std::move(review), std::move(stop));
        });
    Q_EMIT changed();
}

QCoro::Task<> CabinetListSheet::asked(std::shared_ptr<ListAssistant> assistant, CabinetListReview review,
                                      std::stop_token stop)
{
    const StaleGuard<CabinetListSheet, long long> guard(this, stop);
    const long long generation = guard.generation();
    std::shared_ptr<Waiting> waiting = waiting_;
    // Called on the worker: it reads what the sheet last published, never the sheet itself.
    ListAssist::Waiting stillWaiting = [waiting, generation](int index) {
        const std::scoped_lock locked(waiting->lock);
        // A row counts as waiting only while the published generation is the one this asking began
        // with. An index past the published rows gives false, not a read out of range.
        return waiting->generation == generation && index >= 0 &&
               static_cast<std::size_t>(index) < waiting->rows.size() && waiting->rows[static_cast<std::size_t>(index)];
    };
    auto call = startOnThreadPool([review = std::move(review), assistant, stillWaiting = std::move(stillWaiting),
                                   stop] { return ListAssist::ask(review, *assistant, stillWaiting, stop); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failed = blocking::failure(got)) {
        const std::string message = Failures::sentence(failed);
        guard->assistMessage_ = message.empty() ? assistant->name() + " couldn't read the lines. Try again." : message;
        guard->assistFailed_ = true;
    } else if (const std::optional<ListAssistAnswer>& answer = blocking::value(got); answer && guard->review_) {
        // The answer goes onto the sheet's present review, not the copy that was sent, so choices
        // made meanwhile are there for apply() to see.
        const ListAssistOutcome outcome = ListAssist::apply(*answer, *guard->review_);
        guard->rows_->refresh();
        guard->assistMessage_ = ListAssist::summary(outcome, assistant->name());
    }
    guard->asking_.reset();
    guard->askingName_.reset();
    Q_EMIT guard->changed();
}

void CabinetListSheet::stopAsking()
{
    endAsking();
    Q_EMIT changed();
}

// Sends no signal of its own: stopAsking() adds one, and showMatched() signals once after its
// other changes. Raising the generation sets later askings apart from the one ended here.
void CabinetListSheet::endAsking()
{
    if (asking_) asking_->cancel();
    asking_.reset();
    askingName_.reset();
    assistMessage_.reset();
    assistFailed_ = false;
    ++generation_;
}

}  // namespace tarnel
