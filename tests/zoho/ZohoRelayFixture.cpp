/*
 * Plays the relay for the Zoho client's tests and reads back what reached it. A call runs from
 * ZohoClient through StartLog and PlanwrightRelayTransport to the loopback server, where reads and
 * writes are scripted separately on one path. Zoho's own status travels inside an HTTP 200
 * envelope, which keeps a failure of Zoho apart from a failure of the relay. StartLog may be used
 * from several threads, so a mutex guards its list.
 */
#include "zoho/ZohoRelayFixture.h"

#include "core/planwright/TransportError.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace tarnel::testing {

// The time is noted before the inner call, so a call that blocks or throws still counts as
// started. The lock ends before that call, or starts() would wait for the answer.
ZohoRelayResponse StartLog::zoho(const ZohoRelayRequest& request, std::stop_token stop)
{
    {
        std::lock_guard lock(mutex_);
        starts_.push_back(clock_.now());
    }
    started_.notify_all();
    return inner_->zoho(request, stop);
}

std::vector<Date> StartLog::starts() const
{
    std::lock_guard lock(mutex_);
    return starts_;
}

bool StartLog::waitForStarts(std::size_t count) const
{
    std::unique_lock lock(mutex_);
    return started_.wait_for(lock, std::chrono::seconds(10), [&] { return starts_.size() >= count; });
}

ZohoRelayTest::ZohoRelayTest() : planwright(relayPlanwright(server, signInClock)) {}

ZohoClient& ZohoRelayTest::client(Clock* zohoClock)
{
    Clock& used = zohoClock ? *zohoClock : clock;
    starts = std::make_shared<StartLog>(std::make_shared<PlanwrightRelayTransport>(planwright), used);
    zoho = std::make_unique<ZohoClient>(starts, used);
    return *zoho;
}

Answer ZohoRelayTest::zohoAnswer(int status, const std::string& body, std::optional<std::string> retryAfter)
{
    Json envelope = Json::object();
    Json inner = Json::object();
    inner["status"] = status;
    // An empty body leaves the key out altogether instead of sending an empty string.
    if (!body.empty()) inner["body"] = parsed(body);
    if (retryAfter) inner["retryAfter"] = *retryAfter;
    envelope["zoho"] = std::move(inner);
    return Answer::json(200, writeJson(envelope));
}

Answer ZohoRelayTest::pdfAnswer(const std::string& bytes, int status)
{
    return Answer::text(status, bytes, "application/pdf");
}

void ZohoRelayTest::readsAnswer(std::vector<Answer> answers) { server.on("GET", relayPath, std::move(answers)); }

void ZohoRelayTest::writesAnswer(std::vector<Answer> answers) { server.on("POST", relayPath, std::move(answers)); }

std::exception_ptr ZohoRelayTest::stoppedOnTheWay(Answer answer, const std::string& method,
                                                  const std::function<void(std::stop_token)>& operation)
{
    auto slow = std::make_shared<Gate>();
    answer.holdUntil = slow;
    server.on(method, relayPath, answer);
    std::stop_source stop;
    std::exception_ptr failure;
    std::thread caller([&] { failure = failureOf([&] { operation(stop.get_token()); }); });
    // Waiting for the gate puts the stop after the request has arrived. The gate opens again only
    // after the join, so the held answer can't overtake the stop.
    EXPECT_TRUE(slow->waitUntilReached());
    stop.request_stop();
    caller.join();
    slow->open();
    return failure;
}

std::vector<ReceivedRequest> ZohoRelayTest::relayed() const
{
    std::vector<ReceivedRequest> matching;
    for (auto& request : server.requests()) {
        if (request.path == relayPath) matching.push_back(request);
    }
    return matching;
}

std::vector<std::string> ZohoRelayTest::methodsAndPaths() const
{
    std::vector<std::string> sent;
    for (const auto& request : relayed()) {
        if (request.method == "GET") {
            // Relies on the transport putting Zoho's path second in the query; at() throws if
            // there are fewer items.
            sent.push_back("GET " + request.queryItems().at(1).second);
        } else {
            sent.push_back("POST " + parsed(request.body).at("path").get<std::string>());
        }
    }
    return sent;
}

Json parsed(std::string_view text)
{
    auto json = parseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

bool isCancellation(const std::exception_ptr& error)
{
    try {
        if (error) std::rethrow_exception(error);
    } catch (const TransportError& caught) {
        return caught.isCancellation();
    } catch (...) {
    }
    // Reached for a null pointer and for errors of other types, neither of which is a
    // cancellation.
    return false;
}

}  // namespace tarnel::testing
