/*
 * Tells the server the panel's state by PATCH and publishes changes of the connection. A call to
 * report() starts a quiet wait, reportWaited() looks at the link again when that ends, and
 * sendReport() takes the state as it is then. While a report is in flight, held in reportSend_, a
 * further call only sets reportPending_, and the end of the request starts the owed one.
 */
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/chatgpt/ChatGPTLinkTasks.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

void ChatGPTLink::report()
{
    if (!on_) return;
    if (!connected_ || busy_ || reportSend_) {
        reportPending_ = true;
        return;
    }
    // A newer call restarts the quiet time: the report goes out once the models have settled.
    if (reportTask_) reportTask_->cancelled = true;
    auto task = std::make_shared<Token>();
    reportTask_ = task;
    // The closure holds the link weakly, so a wait doesn't keep it alive, and carries the loop's
    // id so that a wait begun under another loop can be told apart.
    options_.wait(options_.reportAfter, [weak = weak_from_this(), task, loop = loopID_] {
        if (const auto self = weak.lock()) self->reportWaited(task, loop);
    });
}

void ChatGPTLink::reportWaited(const std::shared_ptr<Token>& task, const std::string& loop)
{
    if (!current(task, loop)) return;
    reportTask_.reset();
    // The link may have dropped or become busy during the wait. sendReport() also reads linkID_
    // without a check of its own, so an empty one must stop here.
    if (!linkID_ || !connected_ || busy_ || reportSend_) {
        reportPending_ = true;
        return;
    }
    reportPending_ = false;
    sendReport(loop);
}

void ChatGPTLink::sendReport(const std::string& loop)
{
    auto send = std::make_shared<Send>();
    reportSend_ = send;
    auto body = std::make_shared<const Json>(Json{{"id", *linkID_}, {"state", options_.state().json()}});
    options_.request(
        "PATCH", {}, std::move(body), [weak = weak_from_this(), send, loop](const Options::Outcome& outcome) {
            const bool accepted = !outcome.error && outcome.reply.status >= 200 && outcome.reply.status <= 299;
            const auto self = weak.lock();
            if (self) {
                const bool sameLoop = self->on_ && self->loopID_ == loop;
                if (!accepted && sameLoop) {
                    self->reportPending_ = true;
                    self->reportFailed_ = true;
                }
                // Cleared before report() is called below, which would otherwise see a report in
                // flight and only mark another as pending.
                if (self->reportSend_ == send) self->reportSend_.reset();
                // A failed report is owed until the next call; no retry at once.
                if (self->reportFailed_) {
                    self->reportFailed_ = false;
                } else if (self->reportPending_ && sameLoop) {
                    self->report();
                }
            }
            // Runs after a failure too, and when the link is gone, so no waiter is left hanging.
            // The list is emptied first, so a waiter that adds to it doesn't disturb this loop.
            send->ended = true;
            for (auto& waiter : std::exchange(send->waiters, {})) waiter();
        });
}

void ChatGPTLink::setConnected(bool connected, std::optional<std::string> error)
{
    // An unchanged connection and error publish nothing.
    if (connected == connected_ && error == error_) return;
    connected_ = connected;
    error_ = std::move(error);
    publish();
}

std::optional<std::string> ChatGPTLink::message(const Json* json)
{
    if (json == nullptr || !json->is_object()) return std::nullopt;
    const auto found = json->find("error");
    if (found == json->end() || !found->is_string()) return std::nullopt;
    auto text = text::trimmed(found->get_ref<const std::string&>());
    if (text.empty()) return std::nullopt;
    return ChatGPTControl::clip(text, 300);
}

}  // namespace tarnel
