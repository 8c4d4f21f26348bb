#pragma once

#include <QCoroTask>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarnel {

namespace blocking {

// What a blocking call gave: its value (none for a void call) or what it threw.
template <class Result>
using Outcome = std::variant<std::conditional_t<std::is_void_v<Result>, std::monostate, Result>, std::exception_ptr>;

// A blocking call started on Qt's thread pool, awaited as its `Outcome`. The awaiting coroutine
// always resumes from its own thread's event loop, even when the call finished first: an operation
// never completes inside the function that started it, so its caller sees the busy state it set.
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

// Awaits the call and hands its value over, or rethrows, on the awaiting thread. Takes only the
// call: GCC 12 may destroy a closure passed by value to a coroutine twice.
template <class Result>
QCoro::Task<Result> settle(ThreadPoolCall<Result> call)
{
    Outcome<Result> outcome = co_await call;
    if (outcome.index() == 1) std::rethrow_exception(std::get<1>(outcome));
    if constexpr (!std::is_void_v<Result>) co_return std::move(std::get<0>(outcome));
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

// Starts one of the core's blocking calls on Qt's thread pool. Awaiting the call gives what the
// call gave or threw (`blocking::failure`), so the awaiting coroutine needs no try block around
// its await, where GCC 12 may destroy the await's temporaries twice: start the call in a statement
// of its own, then await the named call. The call must not touch the model.
template <class Call>
blocking::ThreadPoolCall<std::invoke_result_t<Call>> startOnThreadPool(Call call)
{
    using Result = std::invoke_result_t<Call>;
    using Outcome = blocking::Outcome<Result>;
    return blocking::ThreadPoolCall<Result>(QtConcurrent::run([call = std::move(call)]() mutable -> Outcome {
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

namespace blocking {

// What the call threw; null when it gave a value.
template <class Value>
std::exception_ptr failure(const std::variant<Value, std::exception_ptr>& outcome)
{
    return outcome.index() == 1 ? std::get<1>(outcome) : nullptr;
}

}  // namespace blocking

// Runs one of the core's blocking calls on Qt's thread pool and resumes the awaiting coroutine on
// its own thread (the GUI thread for the models) with the result, or rethrows what the call threw
// there. The call must not touch the model: take what it needs by value before awaiting. Name the
// call before the co_await: GCC 12 destroys a closure written inside a co_await expression twice.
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

inline QCoro::Task<> readyTask()
{
    co_return;
}

}  // namespace tarnel
