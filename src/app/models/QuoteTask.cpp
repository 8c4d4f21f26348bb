#include "app/models/QuoteTask.h"

#include <QPromise>

namespace tarnel {
namespace {

QCoro::Task<> endWhenDone(QCoro::Task<> work, QPromise<void> promise)
{
    try {
        co_await std::move(work);
    } catch (...) {
        // The job reports its own failures; a waiter only learns that it ended.
    }
    promise.finish();
}

}  // namespace

void QuoteTask::follow(QCoro::Task<> work)
{
    QPromise<void> promise;
    promise.start();
    ended_ = promise.future();
    endWhenDone(std::move(work), std::move(promise));
}

}  // namespace tarnel
