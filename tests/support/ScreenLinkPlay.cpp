/*
 * Registers a handler for each of four methods and answers from queues keyed by method, or by
 * "GET:" and a link's id for polls of that link alone. The test fills the queues and wakes the
 * waiting handlers; a handler records its request and, for a poll, waits for an answer or the
 * release. Both sides meet in one shared state under one mutex.
 */
#include "support/ScreenLinkPlay.h"

#include "support/PlanwrightClientFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

ScreenLinkPlay::ScreenLinkPlay(LoopbackServer& server, std::function<void()> arrived)
{
    state_->arrived = std::move(arrived);
    for (const auto* method : {"POST", "GET", "PATCH", "DELETE"}) {
        server.answerWith(method, screenLinkPath,
                          [state = state_](const ReceivedRequest& request) { return respond(*state, request); });
    }
}

ScreenLinkPlay::~ScreenLinkPlay()
{
    {
        const std::lock_guard lock(state_->mutex);
        // The test's callback may reach what the test has already destroyed.
        state_->arrived = [] {};
        state_->released = true;
    }
    state_->queued.notify_all();
}

void ScreenLinkPlay::queue(const std::string& method, Answer answer)
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->answers[method].push_back(std::move(answer));
    }
    // Wakes every held poll, because each may be waiting for a different link; waking just one
    // could pick a poll this answer is not for.
    state_->queued.notify_all();
}

void ScreenLinkPlay::batch(std::vector<Json> envelopes, std::int64_t seq, const std::string& link)
{
    queue(link.empty() ? "GET" : "GET:" + link,
          Answer::json(200, writeJson(Json{{"commands", envelopes}, {"seq", seq}})));
}

void ScreenLinkPlay::release()
{
    {
        const std::lock_guard lock(state_->mutex);
        state_->released = true;
    }
    state_->queued.notify_all();
}

std::vector<ReceivedRequest> ScreenLinkPlay::received() const
{
    const std::lock_guard lock(state_->mutex);
    return state_->received;
}

std::vector<ReceivedRequest> ScreenLinkPlay::received(const std::string& method) const
{
    std::vector<ReceivedRequest> found;
    // received() returns a copy, so moving requests out of it leaves the record intact.
    for (auto& request : received()) {
        if (request.method == method) found.push_back(std::move(request));
    }
    return found;
}

std::vector<Json> ScreenLinkPlay::bodies(const std::string& method) const
{
    std::vector<Json> found;
    for (const auto& request : received(method)) found.push_back(parsedJson(request.body));
    return found;
}

Json ScreenLinkPlay::envelope(std::int64_t seq, const Json& command, std::optional<std::string> request,
                              const std::string& by)
{
    Json element{{"seq", seq}, {"by", by}, {"command", command}};
    if (request) element["request"] = *request;
    return element;
}

std::string ScreenLinkPlay::requestID(int n)
{
    auto id = "request-" + std::to_string(n);
    // Pads to 22 characters: 7 gives "request-7" and 13 times x. Even the longest int makes only
    // 19 characters, so the subtraction cannot wrap.
    return id + std::string(22 - id.size(), 'x');
}

Answer ScreenLinkPlay::respond(State& state, const ReceivedRequest& request)
{
    std::unique_lock lock(state.mutex);
    // The mutex stays held through the callback below, so that callback must not call queue(),
    // received() or release(), which lock it too.
    state.received.push_back(request);
    // The test waits for requests to arrive as well as for replies to come back.
    state.arrived();
    std::string id;
    for (const auto& [name, value] : request.queryItems()) {
        if (name == "id") id = value;
    }
    // Both references stay valid during the wait, since a std::map does not move its entries when
    // queue() adds others.
    auto& ownQueue = state.answers["GET:" + id];
    auto& anyQueue = state.answers[request.method];
    if (request.method == "GET") {
        // Waiting gives up the mutex, which lets the test queue an answer meanwhile.
        state.queued.wait(lock, [&] { return !ownQueue.empty() || !anyQueue.empty() || state.released; });
    }
    // An answer meant for this link goes before one for any poll, and answers still queued at the
    // release are given out before the 503.
    auto& queued = request.method == "GET" && !ownQueue.empty() ? ownQueue : anyQueue;
    if (!queued.empty()) {
        auto answer = std::move(queued.front());
        queued.pop_front();
        return answer;
    }
    if (request.method == "GET") return Answer::json(503, "{}");
    if (request.method == "POST") {
        ++state.links;
        return Answer::json(200, R"({"id":"link-)" + std::to_string(state.links) + R"(","workspaceOnly":true})");
    }
    return Answer::json(200, "{}");
}

}  // namespace tarnel::testing
