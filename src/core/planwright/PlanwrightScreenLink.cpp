// The ChatGPT screen-link call and the lead-service subject token: they settle only the sign-in
// and leave every other answer to their callers.
#include "core/planwright/PlanwrightClient.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

PlanwrightClient::ScreenLinkAnswer PlanwrightClient::screenLink(std::string_view method, const ScreenLinkQuery& query,
                                                                const Json* body,
                                                                std::optional<std::chrono::milliseconds> timeout,
                                                                bool retried, std::stop_token stop)
{
    if (!connection().assistant) {
        throw PlanwrightError::declined(PlanwrightError::noChatGPT, "insufficient_scope", 403);
    }
    savePending();
    const std::string token = accessToken(retried, std::nullopt, false, stop);

    HTTPRequest request = authorisedRequest(method, "/api/tarnel/screen-link", query, body, std::nullopt,
                                            timeout.value_or(std::chrono::seconds(40)), token);
    TransportAnswer answer;
    try {
        answer = transport_->send(request, stop);
    } catch (...) {
        const auto failure = currentTransportFailure(stop);
        if (failure == TransportFailure::cancelled) throw TransportError(TransportError::Code::cancelled);
        if (failure == TransportFailure::notHTTP || failure == TransportFailure::tooLarge)
            throw PlanwrightError::unavailable("The Planwright did not answer. Tarnel keeps trying.");
        throw PlanwrightError::unavailable(
            "Can't reach the Planwright. Tarnel keeps trying while ChatGPT control is on.");
    }

    const int status = answer.response.status;
    if (status < 100 || status > 999) {
        throw PlanwrightError::unavailable("The Planwright did not answer. Tarnel keeps trying.");
    }
    std::shared_ptr<const Json> json;
    if (auto parsed = parseJson(answer.body); parsed && parsed->is_object()) {
        json = std::make_shared<const Json>(std::move(*parsed));
    }

    if (status == 403 && answer.response.headers.value("WWW-Authenticate").value_or("").find("insufficient_scope") !=
                             std::string::npos) {
        const std::string message = json ? JSONValue::trimmedText(*json, "error").value_or("") : "";
        throw PlanwrightError::declined(message.empty() ? std::string(PlanwrightError::noChatGPT) : message,
                                        "insufficient_scope", 403);
    }
    if (status == 401) {
        if (!retried) return screenLink(method, query, body, timeout, true, stop);
        endSignIn();
        throw PlanwrightError::signedOut(
            "The Brimmoral sign-in expired or was disconnected, so ChatGPT control stopped. Sign in again in Settings "
            "→ Brimmoral account.");
    }
    return {status, json};
}

std::string PlanwrightClient::leadloomSubjectToken()
{
    const auto refusal = PlanwrightError::declined(PlanwrightError::noLeadloomCapture, "insufficient_scope", 403);
    if (!connection().leadloomCapture) throw refusal;
    savePending();
    std::string token = accessToken(false, std::nullopt, false);
    if (!connection().leadloomCapture) throw refusal;
    return token;
}

}  // namespace tarnel
