// The endpoint operations of the client that the core's own records answer.
#include "core/planwright/AddressSuggestion.h"
#include "core/planwright/AnswerStream.h"
#include "core/planwright/LinkedDesign.h"
#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightAssistantRequest.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/ShippingEstimate.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The ID stays text from check to query, so 30 digits, more than a 64-bit integer can hold, cannot
// overflow.
bool isBooksID(std::string_view text) { return text.size() <= 30 && text::isASCIIDigits(text); }

}  // namespace

PlanwrightAccount PlanwrightClient::account(std::stop_token stop)
{
    return PlanwrightAccount::read(send("GET", "/api/tarnel/account", Scope::payments, SendOptions{}, stop));
}

std::vector<LinkedDesign> PlanwrightClient::designs(std::string_view estimateID, std::optional<std::string> reference,
                                                    std::optional<std::string> customerID,
                                                    std::string_view organizationID, std::stop_token stop)
{
    // Both IDs are checked before anything is sent, so a malformed one costs no request.
    if (!isBooksID(estimateID) || !isBooksID(organizationID)) {
        throw TarnelError("Invalid Books quote or organization ID.");
    }
    SendOptions options;
    options.query = {{"estimate", std::string(estimateID)}, {"organization", std::string(organizationID)}};
    if (reference) options.query.emplace_back("reference", *reference);
    if (customerID) options.query.emplace_back("customer", *customerID);
    const Json answer = send("GET", "/api/tarnel/designs", Scope::designs, options, stop);

    // A null list means the answer as a whole is unusable and throws; an empty list is a valid
    // answer and gives an empty vector.
    const Json* list = JSONValue::objectList(answer, "designs");
    if (list == nullptr) {
        throw PlanwrightError::unavailable("The Planwright returned designs Tarnel could not read. Try again.");
    }
    const std::string base = connection().baseURL;
    std::vector<LinkedDesign> designs;
    // The limit counts the entries looked at, not the designs kept. With 25 entries of which two
    // among the first 20 cannot be read, the result holds 18 designs, and entries 21 to 25 are not
    // tried in their place.
    for (std::size_t i = 0; i < list->size() && i < 20; ++i) {
        if (auto design = LinkedDesign::read((*list)[i], base)) designs.push_back(std::move(*design));
    }
    return designs;
}

ShippingEstimate PlanwrightClient::shipping(std::string_view destination, std::stop_token stop)
{
    const auto address = ShippingEstimate::address(destination);
    if (!address) throw TarnelError("Enter a delivery address of 3 to 300 characters.");
    // The request carries the form that address() returned, not the text as it was typed.
    const Json body = {{"destination", *address}};
    SendOptions options;
    // The options hold only a pointer, so the body must stay alive until send has returned.
    options.body = &body;
    options.timeout = std::chrono::seconds(30);
    // An unreadable estimate is thrown rather than returned with default values, which a caller
    // could take for a real shipping charge.
    const auto estimate = ShippingEstimate::read(send("POST", "/api/tarnel/shipping", Scope::shipping, options, stop));
    if (!estimate) {
        throw PlanwrightError::unavailable(
            "The Planwright returned shipping Tarnel could not read. Try again, or enter the shipping charge by hand.");
    }
    return *estimate;
}

std::vector<AddressSuggestion> PlanwrightClient::addressSuggestions(std::string_view typed, std::string_view session,
                                                                    std::stop_token stop)
{
    const auto input = AddressSuggestion::input(typed);
    // Text and session are both checked before the request, each with its own sentence.
    if (!input) throw TarnelError("Type 3 to 200 characters of the address.");
    if (!AddressSuggestion::isSession(session)) throw TarnelError("Addresses can't be suggested for this field.");
    const Json body = {{"input", *input}, {"session", std::string(session)}};
    SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(15);
    const Json answer = send("POST", "/api/tarnel/address", Scope::address, options, stop);

    const Json* list = JSONValue::member(answer, "suggestions");
    if (list == nullptr || !list->is_array()) {
        throw PlanwrightError::unavailable(
            "The Planwright returned address suggestions Tarnel could not read. Type the address.");
    }
    std::vector<AddressSuggestion> suggestions;
    for (const Json& entry : *list) {
        // Here the limit counts the suggestions kept, so an unreadable entry does not use up a
        // place and a later one can fill it. This differs from designs, where skipped entries
        // count.
        if (suggestions.size() == AddressSuggestion::limit) break;
        if (auto suggestion = AddressSuggestion::read(entry)) suggestions.push_back(std::move(*suggestion));
    }
    return suggestions;
}

// Uses the same path and scope as addressSuggestions; the body tells the two apart, with "placeId"
// here and "input" there. The result is the server's address object as it came, checked only for
// being an object, so the caller must still read each field with care.
Json PlanwrightClient::address(std::string_view placeID, std::string_view session, std::stop_token stop)
{
    if (!AddressSuggestion::isPlaceID(placeID)) throw TarnelError("That isn't a place from the suggestions.");
    const Json body = {{"placeId", std::string(placeID)}, {"session", std::string(session)}};
    SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(15);
    const Json answer = send("POST", "/api/tarnel/address", Scope::address, options, stop);
    const Json* address = JSONValue::member(answer, "address");
    if (address == nullptr || !address->is_object()) {
        throw PlanwrightError::unavailable(
            "The Planwright returned an address Tarnel could not read. Type the address.");
    }
    // The pointer leads into the local answer, so the object is copied out before that answer is
    // destroyed.
    return *address;
}

// Returns the whole answer text whether or not it was streamed. Without a callback or a stream
// transport the request goes out unstreamed, and the text arrives only as the return value. Errors
// thrown by send pass through as they are; those found in the finished answer go through `fail`.
std::string PlanwrightClient::assistant(const PlanwrightAssistantRequest& request,
                                        std::function<void(const std::string&)> onText, std::stop_token stop)
{
    Json body = request.body();
    SendOptions options;
    options.timeout = std::chrono::seconds(120);
    std::shared_ptr<AnswerStream> stream;
    if (onText && streamTransport_) {
        stream = std::make_shared<AnswerStream>(std::move(onText));
        body["stream"] = true;
        options.stream = stream;
    }
    options.body = &body;
    const Json answer = send("POST", "/api/tarnel/assistant", Scope::assistant, options, stop);

    // Read only after send has returned, when it is settled whether the stream had started.
    const bool afterStart = stream && stream->started();
    // Once streaming has started, the error is wrapped as streamed, which tells callers that part
    // of an answer may already have been shown. Code and status stay readable through the wrapper:
    // a refusal still gives "refusal" and 200.
    const auto fail = [afterStart](PlanwrightError error) { throw afterStart ? error.afterStreamStarted() : error; };
    const std::string stopReason = JSONValue::string(answer, "stopReason").value_or("");
    if (stopReason == "refusal") {
        fail(PlanwrightError::declined("Brimmoral's AI declined that request. Try saying it another way.", "refusal",
                                       200));
    }
    // An answer cut off at the length limit fails even if it holds text, so a caller never
    // receives a partial answer as a complete one.
    if (stopReason == "max_tokens") {
        fail(PlanwrightError::declined("The answer was too long. Try asking for less at once.", "max_tokens", 200));
    }
    const Json* text = JSONValue::member(answer, "text");
    const std::string answerText = text && text->is_string() ? text->get<std::string>() : std::string();
    // Trimming serves only this test; a text that passes is returned with its outer whitespace. A
    // missing or non-string text has become empty above and fails here too.
    if (text::trimmed(answerText).empty())
        fail(PlanwrightError::unavailable("Brimmoral's AI didn't answer. Try again."));
    return answerText;
}

}  // namespace tarnel
