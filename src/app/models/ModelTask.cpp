#include "app/models/ModelTask.h"

#include "app/models/Blocking.h"

#include <QPromise>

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
    endWhenDone(std::move(work), std::move(ending));
}

}  // namespace tarnel
