#include "support/ScreenLinkPlay.h"

#include "support/PlanwrightClientFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {

ScreenLinkPlay::ScreenLinkPlay(LoopbackServer& server, std::function<void()> arrived) : arrived_(std::move(arrived))
{
    for (const auto* method : {"POST", "GET", "PATCH", "DELETE"}) {
        server.answerWith(method, screenLinkPath, [this](const ReceivedRequest& request) { return respond(request); });
    }
}

ScreenLinkPlay::~ScreenLinkPlay() { release(); }

void ScreenLinkPlay::queue(const std::string& method, Answer answer)
{
    {
        const std::lock_guard lock(mutex_);
        answers_[method].push_back(std::move(answer));
    }
    queued_.notify_all();
}

void ScreenLinkPlay::batch(std::vector<Json> envelopes, std::int64_t seq, const std::string& link)
{
    queue(link.empty() ? "GET" : "GET:" + link,
          Answer::json(200, writeJson(Json{{"commands", envelopes}, {"seq", seq}})));
}

void ScreenLinkPlay::release()
{
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
    }
    queued_.notify_all();
}

std::vector<ReceivedRequest> ScreenLinkPlay::received() const
{
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ReceivedRequest> ScreenLinkPlay::received(const std::string& method) const
{
    std::vector<ReceivedRequest> found;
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
    return id + std::string(22 - id.size(), 'x');
}

Answer ScreenLinkPlay::respond(const ReceivedRequest& request)
{
    std::unique_lock lock(mutex_);
    received_.push_back(request);
    // The test waits for requests to arrive as well as for replies to come back.
    arrived_();
    std::string id;
    for (const auto& [name, value] : request.queryItems()) {
        if (name == "id") id = value;
    }
    auto& ownQueue = answers_["GET:" + id];
    auto& anyQueue = answers_[request.method];
    if (request.method == "GET") {
        queued_.wait(lock, [&] { return !ownQueue.empty() || !anyQueue.empty() || released_; });
    }
    auto& queued = request.method == "GET" && !ownQueue.empty() ? ownQueue : anyQueue;
    if (!queued.empty()) {
        auto answer = std::move(queued.front());
        queued.pop_front();
        return answer;
    }
    if (request.method == "GET") return Answer::json(503, "{}");
    if (request.method == "POST") {
        ++links_;
        return Answer::json(200, R"({"id":"link-)" + std::to_string(links_) + R"(","workspaceOnly":true})");
    }
    return Answer::json(200, "{}");
}

}  // namespace tarnel::testing
