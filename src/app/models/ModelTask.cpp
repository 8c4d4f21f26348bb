/*
 * Ties each job's coroutine to a promise whose future tells waiters that it ended, and drops ended
 * jobs from a model's list as new ones are added. `expectEnd` must run before a handle is copied,
 * because a copy shares the future held at that moment.
 */
#include "app/models/ModelTask.h"

#include "app/models/Blocking.h"

#include <QPromise>

#include <algorithm>

namespace tarnel {
namespace {

QCoro::Task<> endWhenDone(QCoro::Task<> work, std::shared_ptr<QPromise<void>> promise)
{
    // The job reports its own failures; a waiter only learns that it ended.
    auto job = outcomeOf(std::move(work));
    co_await job;
    promise->finish();
}

}  // namespace

void ModelTask::follow(QCoro::Task<> work) { follow(std::move(work), expectEnd()); }

std::shared_ptr<QPromise<void>> ModelTask::expectEnd()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    ended_ = promise->future();
    return promise;
}

void ModelTask::follow(QCoro::Task<> work, std::shared_ptr<QPromise<void>> ending)
{
    // The returned task is dropped on purpose: a QCoro coroutine runs on without it, and its frame
    // owns the promise until `finish`.
    endWhenDone(std::move(work), std::move(ending));
}

void ModelTasks::keep(ModelTask task)
{
    std::erase_if(tasks_, [](const ModelTask& each) { return each.isFinished(); });
    tasks_.push_back(std::move(task));
}

void ModelTasks::cancelAll()
{
    for (ModelTask& task : tasks_) task.cancel();
}

bool ModelTasks::idle() const
{
    // True for an empty list as well.
    return std::all_of(tasks_.begin(), tasks_.end(), [](const ModelTask& task) { return task.isFinished(); });
}

}  // namespace tarnel
