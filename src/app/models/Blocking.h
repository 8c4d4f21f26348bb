#pragma once

#include <QCoroTask>
#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarnel {

namespace blocking {

// What a blocking call or a task gave: its value (none for a void one) or what it threw.
template <class Result>
using Outcome = std::variant<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>, std::exception_ptr>;

// The threads the core's blocking calls run on. They mostly wait (on the network, on Zoho's request
// spacing, on the browser sign-in), so there are many more of them than cores: Qt's global pool,
// sized to the cores (two on a small shop PC), would let two slow calls hold up every other one.
inline QThreadPool& networkThreadPool()
{
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool();  // kept for the process's life: a call may still run at exit
        made->setMaxThreadCount(32);
        return made;
    }();
    return *pool;
}

// A blocking call started on the network thread pool, awaited as its `Outcome`. The awaiting
// coroutine always resumes from its own thread's event loop, even when the call finished first: an
// operation never completes inside the function that started it, so its caller sees the busy state
// it set.
template <class Result>
class ThreadPoolCall {
public:
    explicit ThreadPoolCall(QFuture<Outcome<Result>> future) : future_(std::move(future)) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // A watcher set on a finished future still reports through the event loop.
        auto* watcher = new QFutureWatcher<Outcome<Result>>();
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, waiting] {
            watcher->deleteLater();
            waiting.resume();
        });
        watcher->setFuture(future_);
    }
    Outcome<Result> await_resume() { return future_.takeResult(); }

private:
    QFuture<Outcome<Result>> future_;
};

// A coroutine task awaited as its `Outcome`: what it threw is handed over, not rethrown, so the
// awaiting coroutine needs no try block around its await. Copies share the task (the coroutine
// library copies what it awaits).
template <class Result>
class TaskCall {
public:
    explicit TaskCall(QCoro::Task<Result> task) : task_(std::make_shared<QCoro::Task<Result>>(std::move(task))) {}

    bool await_ready() const noexcept { return task_->isReady(); }
    void await_suspend(std::coroutine_handle<> waiting) { task_->operator co_await().await_suspend(waiting); }
    Outcome<Result> await_resume()
    {
        try {
            if constexpr (std::is_void_v<Result>) {
                task_->operator co_await().await_resume();
                return Outcome<Result>{std::in_place_index<0>};
            } else {
                return Outcome<Result>{std::in_place_index<0>, task_->operator co_await().await_resume()};
            }
        } catch (...) {
            return Outcome<Result>{std::in_place_index<1>, std::current_exception()};
        }
    }

private:
    std::shared_ptr<QCoro::Task<Result>> task_;
};

// What the call threw; null when it gave a value.
template <class Value>
std::exception_ptr failure(const std::variant<Value, std::exception_ptr>& outcome)
{
    return outcome.index() == 1 ? std::get<1>(outcome) : nullptr;
}

// The value the call gave; the outcome must hold one.
template <class Value>
Value& value(std::variant<Value, std::exception_ptr>& outcome)
{
    return std::get<0>(outcome);
}

// The outcome's value, or what it threw rethrown: for a coroutine that passes a failure on to its
// own awaiter.
template <class Value>
Value take(std::variant<Value, std::exception_ptr>& outcome)
{
    if (outcome.index() == 1) std::rethrow_exception(std::get<1>(outcome));
    return std::move(std::get<0>(outcome));
}

}  // namespace blocking

// A task that has already failed with `error`, for an operation whose gate refuses before any
// work starts. GCC 12 destroys a temporary twice when it is passed to a coroutine inside a
// co_await expression; operations therefore check their gate in a plain function and hand back
// either this task or the task of their work, never awaiting one inside another.
template <class Result>
QCoro::Task<Result> failedTask(std::exception_ptr error)
{
    if constexpr (std::is_void_v<Result>) {
        if (error) std::rethrow_exception(error);
        co_return;
    } else {
        std::optional<Result> never;
        if (error) std::rethrow_exception(error);
        co_return std::move(*never);
    }
}

// Starts one of the core's blocking calls on the network thread pool. Awaiting the call gives what
// the call gave or threw (`blocking::failure`), so the awaiting coroutine needs no try block around
// its await, where GCC 12 may destroy the await's temporaries twice. The one form:
//     auto call = startOnThreadPool(…);
//     auto got = co_await call;
//     if (guard.stale()) co_return;
// The call must not touch the model: take what it needs by value.
template <class Call>
blocking::ThreadPoolCall<std::invoke_result_t<Call>> startOnThreadPool(Call call)
{
    using Result = std::invoke_result_t<Call>;
    using Outcome = blocking::Outcome<Result>;
    return blocking::ThreadPoolCall<Result>(
        QtConcurrent::run(&blocking::networkThreadPool(), [call = std::move(call)]() mutable -> Outcome {
            try {
                if constexpr (std::is_void_v<Result>) {
                    call();
                    return Outcome{std::in_place_index<0>};
                } else {
                    return Outcome{std::in_place_index<0>, call()};
                }
            } catch (...) {
                return Outcome{std::in_place_index<1>, std::current_exception()};
            }
        }));
}

// A started task awaited in the same form as a blocking call: `auto call = outcomeOf(task());
// auto got = co_await call;` gives what the task gave or threw.
template <class Result>
blocking::TaskCall<Result> outcomeOf(QCoro::Task<Result> task)
{
    return blocking::TaskCall<Result>(std::move(task));
}

namespace blocking {

// Awaits the call and hands its value over, or rethrows, to the task's awaiter. Takes only the
// call: GCC 12 may destroy a closure passed by value to a coroutine twice.
template <class Result>
QCoro::Task<Result> settle(ThreadPoolCall<Result> call)
{
    Outcome<Result> outcome = co_await call;
    if constexpr (std::is_void_v<Result>) {
        if (outcome.index() == 1) std::rethrow_exception(std::get<1>(outcome));
    } else {
        co_return take(outcome);
    }
}

}  // namespace blocking

// A blocking call as a task that gives its value or throws: for a function whose caller awaits its
// work as a task (a service call, a fake in a test). A model's own job uses `startOnThreadPool`.
template <class Call>
QCoro::Task<std::invoke_result_t<Call>> onThreadPool(Call call)
{
    return blocking::settle<std::invoke_result_t<Call>>(startOnThreadPool(std::move(call)));
}

// A task that has already given `value`, for an operation whose gate answers before any work.
template <class Result>
QCoro::Task<Result> readyTask(Result value)
{
    co_return std::move(value);
}

inline QCoro::Task<> readyTask() { co_return; }

}  // namespace tarnel
