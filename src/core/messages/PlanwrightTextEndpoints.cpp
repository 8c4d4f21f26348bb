/*
 * Wraps three Planwright requests: asking for the text sender, sending a text and making a link to
 * a document's PDF. Each builds its options, sends under the Zoho scope and turns the JSON answer
 * into a typed result or an exception. Reading the sender and making a link go through
 * client.send, while a text goes through PlanwrightNeverTwice, since repeating it could reach the
 * customer twice.
 */
#include "core/messages/PlanwrightTextEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightNeverTwice.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightTextEndpoints {

namespace {

constexpr const char* textsPath = "/api/tarnel/texts";

bool isZohoID(std::string_view text) { return text.size() <= 40 && text::isASCIIDigits(text); }

}  // namespace

TextSender textSender(PlanwrightClient& client, std::stop_token stop)
{
    PlanwrightClient::SendOptions options;
    options.timeout = std::chrono::seconds(30);
    const Json answer = client.send("GET", textsPath, PlanwrightScope::zoho, options, stop);
    // An answer without "configured" counts as not set up.
    return {JSONValue::boolean(answer, "configured").value_or(false), JSONValue::string(answer, "senderId")};
}

std::string sendText(PlanwrightClient& client, std::string_view to, std::string_view message,
                     std::function<bool()> stillCurrent, std::stop_token stop)
{
    const Json body = {{"to", std::string(to)}, {"message", std::string(message)}};
    PlanwrightClient::SendOptions options;
    // Only a pointer is kept here, so body has to outlive the send below.
    options.body = &body;
    options.timeout = std::chrono::seconds(40);
    options.stillCurrent = std::move(stillCurrent);
    const Json answer = PlanwrightNeverTwice::sendUnsent(client, "POST", textsPath, PlanwrightScope::zoho, options, stop);
    // A missing "sent" fails this test as well as a false one. The request was answered, so the
    // text may be out already, and the error says so instead of inviting a retry.
    if (JSONValue::boolean(answer, "sent") != true) {
        throw PlanwrightError::declined(
            "The Planwright did not confirm the text. It may have been sent: check before sending again.", "uncertain",
            200);
    }
    return JSONValue::string(answer, "senderId").value_or("");
}

DocumentLink documentLink(PlanwrightClient& client, DocumentKind kind, std::string_view id,
                          std::string_view organizationID, std::function<bool()> stillCurrent, std::stop_token stop)
{
    const auto linked = linkKind(kind);
    // Checked before anything is sent: the kind must be one that can be linked, and both IDs must
    // be digits, at most 40 of them.
    if (!linked || !isZohoID(id) || !isZohoID(organizationID)) {
        throw TarnelError("Invalid Zoho record or organization ID.");
    }
    const Json body = {{"kind", std::string(*linked)}, {"id", std::string(id)}, {"organizationId", std::string(organizationID)}};
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.stillCurrent = std::move(stillCurrent);
    Json answer;
    try {
        answer = client.send("POST", "/api/tarnel/document-links", PlanwrightScope::zoho, options, stop);
    } catch (const PlanwrightError& error) {
        // Replaces the client's general wording with the one for document links; other Planwright
        // errors pass through as they came.
        if (error.errorCase() == PlanwrightError::Case::notOffered) throw PlanwrightError::notOffered(DocumentLink::notOffered);
        throw;
    }
    // The answer is read against the connection's base URL, and one that gives no link is reported
    // as unavailable.
    auto link = DocumentLink::read(answer, client.connection().baseURL);
    if (!link) {
        throw PlanwrightError::unavailable("The Planwright returned a link to the PDF that Tarnel could not read. Try again.");
    }
    return std::move(*link);
}

}  // namespace tarnel::PlanwrightTextEndpoints
