// The sheet's asking of the AI about the rows the matching rules left open.
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "core/assistant/ListAssist.h"

#include <QPointer>

namespace tarnel {

std::shared_ptr<ListAssistant> CabinetListSheet::currentAssistant() const
{
    return host_.assistant ? host_.assistant() : nullptr;
}

void CabinetListSheet::publishWaiting()
{
    std::vector<bool> rows;
    if (review_) {
        rows.reserve(review_->rows().size());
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
    const long long generation = generation_;
    CabinetListReview review = *review_;
    asking_ = ModelTask::start(
        [this, assistant = std::move(assistant), review = std::move(review), generation](std::stop_token stop) mutable {
            return asked(std::move(assistant), std::move(review), generation, std::move(stop));
        });
    Q_EMIT changed();
}

QCoro::Task<> CabinetListSheet::asked(std::shared_ptr<ListAssistant> assistant, CabinetListReview review,
                                      long long generation, std::stop_token stop)
{
    QPointer<CabinetListSheet> self(this);
    std::shared_ptr<Waiting> waiting = waiting_;
    // Called on the worker: it reads what the sheet last published, never the sheet itself.
    ListAssist::Waiting stillWaiting = [waiting, generation](int index) {
        const std::scoped_lock locked(waiting->lock);
        return waiting->generation == generation && index >= 0 &&
               static_cast<std::size_t>(index) < waiting->rows.size() && waiting->rows[static_cast<std::size_t>(index)];
    };
    auto call = startOnThreadPool([review = std::move(review), assistant, stillWaiting = std::move(stillWaiting),
                                   stop] { return ListAssist::ask(review, *assistant, stillWaiting, stop); });
    auto got = co_await call;
    if (self.isNull() || stop.stop_requested() || self->generation_ != generation) co_return;
    if (const std::exception_ptr failed = blocking::failure(got)) {
        const std::string message = Failures::sentence(failed);
        self->assistMessage_ = message.empty() ? assistant->name() + " couldn't read the lines. Try again." : message;
        self->assistFailed_ = true;
    } else if (const std::optional<ListAssistAnswer>& answer = blocking::value(got); answer && self->review_) {
        const ListAssistOutcome outcome = ListAssist::apply(*answer, *self->review_);
        self->assistMessage_ = ListAssist::summary(outcome, assistant->name());
    }
    self->asking_.reset();
    self->askingName_.reset();
    Q_EMIT self->changed();
}

void CabinetListSheet::stopAsking()
{
    endAsking();
    Q_EMIT changed();
}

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
