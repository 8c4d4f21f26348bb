#pragma once

#include <QCoroTask>
#include <QFuture>

#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

template <typename T>
class QPromise;

namespace tarnel {

// One background job of a model (a reference sync, a customer match, a link read…): the model keeps
// the handle to stop the job, and anyone may wait for its end, however it ended. Copies share the job.
class ModelTask {
public:
    // Starts the job at once: `work` is given the token this handle stops and returns the job's
    // coroutine.
    template <class Work>
    static ModelTask start(Work&& work)
    {
        ModelTask task;
        task.follow(std::forward<Work>(work)(task.stop_.get_token()));
        return task;
    }

    // Starts the job as `start` does, with its handle already in `slot`: for a job that may end,
    // and empty its slot, before its first await.
    template <class Work>
    static void startIn(std::optional<ModelTask>& slot, Work&& work)
    {
        ModelTask task;
        std::shared_ptr<QPromise<void>> ending = task.expectEnd();
        slot = task;
        follow(std::forward<Work>(work)(task.stop_.get_token()), std::move(ending));
    }

    void cancel() { stop_.request_stop(); }
    bool isCancelled() const { return stop_.stop_requested(); }
    bool isFinished() const { return ended_.isFinished(); }
    // Finishes when the job has ended, at once when it already has; awaitable by many.
    QFuture<void> ended() const { return ended_; }

private:
    ModelTask() = default;
    void follow(QCoro::Task<> work);
    // Makes `ended()` the future of the promise it returns.
    std::shared_ptr<QPromise<void>> expectEnd();
    static void follow(QCoro::Task<> work, std::shared_ptr<QPromise<void>> ending);

    std::stop_source stop_;
    QFuture<void> ended_;
};

// Stops the job a model keeps in `slot`, if any, and empties the slot.
inline void cancelTask(std::optional<ModelTask>& slot)
{
    if (slot) slot->cancel();
    slot.reset();
}

}  // namespace tarnel
