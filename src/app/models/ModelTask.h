#pragma once

#include <QCoroTask>
#include <QFuture>

#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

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

// The jobs a model starts beside one another (each press of a button its own): every handle is kept
// until its job ends, and all are stopped with the owner.
class ModelTasks {
public:
    ModelTasks() = default;
    ModelTasks(const ModelTasks&) = delete;
    ModelTasks& operator=(const ModelTasks&) = delete;
    ~ModelTasks() { cancelAll(); }

    void keep(ModelTask task);
    // Stops every kept job; each stays kept until it has ended.
    void cancelAll();
    // No kept job is still running.
    bool idle() const;

private:
    std::vector<ModelTask> tasks_;
};

// Stops the job a model keeps in `slot`, if any, and empties the slot.
inline void cancelTask(std::optional<ModelTask>& slot)
{
    if (slot) slot->cancel();
    slot.reset();
}

}  // namespace tarnel
