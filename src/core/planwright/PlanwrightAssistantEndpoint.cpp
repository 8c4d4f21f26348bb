/*
 * Sends one assistant request and returns the text of the reply, passing on pieces along the way
 * when the caller gave a callback and the client can stream. The finished answer gets the same
 * checks either way: the stop reason comes first, so a declined or cut-off reply throws even if it
 * has text, and then blank text throws too. Errors raised after a stream has started go through
 * afterStreamStarted.
 */
#include "core/planwright/PlanwrightAssistantEndpoint.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightAssistantEndpoint {

std::string assistant(PlanwrightClient& client, const PlanwrightAssistantRequest& request,
                      std::function<void(const std::string&)> onText, std::stop_token stop)
{
    Json body = request.body();
    PlanwrightClient::SendOptions options;
    options.timeout = PlanwrightAPI::assistantTimeout;
    std::shared_ptr<AnswerStream> stream;
    if (onText && client.hasStreamTransport()) {
        stream = std::make_shared<AnswerStream>(std::move(onText));
        body["stream"] = true;
        options.stream = stream;
    }
    // Only a pointer is kept, so `body` has to stay alive until the send returns.
    options.body = &body;
    const Json answer = client.send("POST", "/api/tarnel/assistant", PlanwrightScope::assistant, options, stop);

    // Part of the answer may already have been shown when the stream had started.
    const bool afterStart = stream && stream->started();
    // `fail` always throws, so nothing after a failed check runs.
    const auto fail = [afterStart](PlanwrightError error) { throw afterStart ? error.afterStreamStarted() : error; };
    const std::string stopReason = JSONValue::string(answer, "stopReason").value_or("");
    if (stopReason == "refusal") {
        fail(PlanwrightError::declined("Brimmoral's AI declined that request. Try saying it another way.", "refusal",
                                       200));
    }
    if (stopReason == "max_tokens") {
        fail(PlanwrightError::declined("The answer was too long. Try asking for less at once.", "max_tokens", 200));
    }
    const std::string text = JSONValue::string(answer, "text").value_or("");
    // Trimming serves the test only; surrounding blanks stay in the returned text.
    if (text::trimmed(text).empty()) fail(PlanwrightError::unavailable("Brimmoral's AI didn't answer. Try again."));
    return text;
}

}  // namespace tarnel::PlanwrightAssistantEndpoint
