/*
 * Swaps in its own Qt message handler, queues what arrives, and on `end()` replays the queue in
 * order through the handler that was there before; a fatal message exits the process instead.
 */
#include "app/shell/WindowSystemStart.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tarnel {

namespace {

// The one that holds the messages now; Qt's handler is a plain function.
WindowSystemStart* holding = nullptr;

}  // namespace

WindowSystemStart::WindowSystemStart(std::string sentence) : sentence_(std::move(sentence))
{
    // Set before the handler is installed, as `take` dereferences it unchecked.
    holding = this;
    before_ = qInstallMessageHandler(&WindowSystemStart::take);
}

WindowSystemStart::~WindowSystemStart() { end(); }

void WindowSystemStart::end()
{
    // The destructor calls this again after an explicit `end()`.
    if (ended_) return;
    ended_ = true;
    // Restored before the replay: a message raised during it would otherwise enter `take`, which
    // needs `holding` and the mutex.
    qInstallMessageHandler(before_);
    const std::lock_guard lock(mutex_);
    holding = nullptr;
    for (const Held& each : held_) {
        const QMessageLogContext context(each.file.c_str(), each.line, each.function.c_str(), each.category.c_str());
        const QString message = QString::fromStdString(each.message);
        if (before_ != nullptr) before_(each.type, context, message);
        else qt_message_output(each.type, context, message);
    }
    held_.clear();
}

void WindowSystemStart::take(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(holding->sentence_.c_str(), stderr);
        std::fflush(stderr);
        // Nothing of the application has started: nothing is left to end in order.
        std::_Exit(1);
    }
    // The context's strings may be null, which std::string cannot be built from.
    const auto text = [](const char* maybe) { return std::string(maybe != nullptr ? maybe : ""); };
    const std::lock_guard lock(holding->mutex_);
    holding->held_.push_back(
        {type, text(context.file), text(context.function), text(context.category), message.toStdString(), context.line});
}

}  // namespace tarnel
