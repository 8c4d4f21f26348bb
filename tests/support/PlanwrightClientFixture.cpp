/*
 * Gives tests of the client a loopback server, a manual clock, a recording transport and a log of
 * saves, and helpers that turn thrown errors into values a test can compare. The client is built
 * with callbacks that write into the log, so a test reads there what the client tried to store.
 * The log and the recorder each guard their lists with a mutex and hand out copies, so a test can
 * read them while the client works on another thread.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <stdexcept>

namespace tarnel::testing {

std::vector<std::optional<PlanwrightConnection>> SaveLog::saves() const
{
    std::lock_guard lock(mutex_);
    return saves_;
}

std::vector<std::optional<std::string>> SaveLog::problems() const
{
    std::lock_guard lock(mutex_);
    return problems_;
}

void SaveLog::failWith(std::optional<std::string> description)
{
    std::lock_guard lock(mutex_);
    failure_ = std::move(description);
}

// The callback keeps a plain pointer to this log, so the log must outlive the client that holds
// it; ClientTest declares its client after the log, which destroys the client first.
PlanwrightClient::Save SaveLog::save()
{
    return [this](const std::optional<PlanwrightConnection>& connection) {
        std::lock_guard lock(mutex_);
        // A failing save throws before it is recorded, so saves() lists only those that succeeded.
        if (failure_) throw std::runtime_error(*failure_);
        saves_.push_back(connection);
    };
}

PlanwrightClient::SaveProblem SaveLog::saveProblem()
{
    return [this](const std::optional<std::string>& problem) {
        std::lock_guard lock(mutex_);
        problems_.push_back(problem);
    };
}

// The lock is released before the transfer, so requests() can be read while an answer is still
// awaited.
TransportAnswer RecordingTransport::send(const HTTPRequest& request, std::stop_token stop)
{
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    return live_->send(request, stop);
}

std::vector<HTTPRequest> RecordingTransport::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

// The values go into the JSON unescaped, so they must hold no quotes or backslashes. expiresIn is
// placed without quotes around it, which lets a test send any JSON value there, null for instance.
std::string tokenBody(const std::string& access, const std::string& refresh, const std::string& scope,
                      const std::string& expiresIn)
{
    return R"({"access_token":")" + access + R"(","refresh_token":")" + refresh +
           R"(","token_type":"Bearer","expires_in":)" + expiresIn + R"(,"scope":")" + scope + R"("})";
}

ClientTest::ClientTest() = default;

PlanwrightConnection ClientTest::signedIn(double secondsLeft) const
{
    return {server.baseURL(),
            "refresh-1",
            "access-1",
            clock.now().advanced(secondsLeft),
            true,
            true,
            true,
            true,
            true,
            true};
}

// A second call destroys the earlier client, so references to it must no longer be used.
PlanwrightClient& ClientTest::makeClient(PlanwrightConnection connection, bool stream)
{
    client_ = std::make_unique<PlanwrightClient>(std::move(connection), transport,
                                                 stream ? PlanwrightTransports::liveStream() : nullptr, log.save(),
                                                 log.saveProblem(), clock);
    return *client_;
}

PlanwrightClient& ClientTest::client()
{
    if (!client_) makeClient(signedIn());
    return *client_;
}

std::vector<ReceivedRequest> ClientTest::requestsTo(const std::string& path) const
{
    std::vector<ReceivedRequest> matching;
    for (auto& request : server.requests()) {
        if (request.path == path) matching.push_back(request);
    }
    return matching;
}

Json parsedJson(std::string_view text)
{
    auto json = parseJson(text);
    EXPECT_TRUE(json.has_value()) << text;
    return json.value_or(Json());
}

EnglishLocale::EnglishLocale()
{
    // Copied into a string of its own, since the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* value = std::getenv("LC_ALL")) saved_ = value;
    setenv("LC_ALL", "en_US.UTF-8", 1);
}

EnglishLocale::~EnglishLocale()
{
    if (saved_) {
        setenv("LC_ALL", saved_->c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

RecordEditError recordEditFailure(const std::function<void()>& save)
{
    try {
        save();
    } catch (const RecordEditError& error) {
        return error;
    }
    ADD_FAILURE() << "no RecordEditError";
    // ADD_FAILURE marks the test as failed but does not leave the function, so some error must
    // still be returned.
    return RecordEditError::uncertain("");
}

Answer scopeRefusal(const std::string& body)
{
    Answer answer = Answer::json(403, body);
    answer.headers.set("WWW-Authenticate", R"(Bearer error="insufficient_scope")");
    return answer;
}

TransportError::Code failureCode(const std::function<void()>& work)
{
    try {
        work();
    } catch (const TransportError& error) {
        return error.code();
    }
    ADD_FAILURE() << "the transfer was reported as a success";
    return TransportError::Code::failed;
}

std::string failureText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const PlanwrightError& error) {
        return error.errorDescription();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "returned";
}

std::string planwrightOutcome(const std::function<void()>& call)
{
    try {
        call();
    } catch (const PlanwrightError& error) {
        // The number of the error's case picks the name, so this list must keep the order of the
        // enumeration. Case 2 with description "No", code "x" and status 403 reads "refused: No
        // [x] (403)"; an empty code leaves out the brackets.
        const char* names[] = {"signedOut", "notOffered", "refused", "declined", "unavailable", "streamed",
                               "unsupported"};
        return std::string(names[static_cast<int>(error.errorCase())]) + ": " + error.errorDescription() +
               (error.code().empty() ? "" : " [" + error.code() + "]") + " (" + std::to_string(error.status()) + ")";
    } catch (const std::exception&) {
        return "other failure";
    }
    return "returned";
}

}  // namespace tarnel::testing
