#include "app/models/ModelTask.h"

#include "app/models/Blocking.h"

#include <QPromise>

namespace tarnel {
namespace {

QCoro::Task<> endWhenDone(QCoro::Task<> work, QPromise<void> promise)
{
    // The job reports its own failures; a waiter only learns that it ended.
    auto job = outcomeOf(std::move(work));
    co_await job;
    promise.finish();
}

}  // namespace

void ModelTask::follow(QCoro::Task<> work)
{
    QPromise<void> promise;
    promise.start();
    ended_ = promise.future();
    endWhenDone(std::move(work), std::move(promise));
}

}  // namespace tarnel
