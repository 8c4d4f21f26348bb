/*
 * Turns address text and place choices into checked POST requests, and checks each answer before
 * handing it on. The three calls follow one path: bad input throws TarnelError before anything is
 * sent, then the request goes out, and an answer of the wrong shape throws
 * PlanwrightError::unavailable. Suggestions and the chosen place share one server path and differ
 * only in the body, where "input" asks for a list and "placeId" for one address.
 */
#include "core/planwright/PlanwrightAddressEndpoints.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"

#include <nlohmann/json.hpp>

namespace tarnel::PlanwrightAddressEndpoints {

namespace {

constexpr const char* addressPath = "/api/tarnel/address";

// The options keep only a pointer to `body`, so the Json must outlive the send; both callers hold
// it in a local.
PlanwrightClient::SendOptions addressOptions(const Json& body)
{
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(15);
    return options;
}

}  // namespace

ShippingEstimate shipping(PlanwrightClient& client, std::string_view destination, std::stop_token stop)
{
    // The address that passed the check is what gets sent, not the raw `destination`.
    const auto address = ShippingEstimate::address(destination);
    if (!address) {
        throw TarnelError("Enter a delivery address of 3 to " + std::to_string(ShippingEstimate::maxAddressLength) +
                          " characters.");
    }
    const Json body = {{"destination", *address}};
    PlanwrightClient::SendOptions options;
    options.body = &body;
    options.timeout = std::chrono::seconds(30);
    auto estimate = ShippingEstimate::read(client.send("POST", "/api/tarnel/shipping", PlanwrightScope::shipping, options, stop));
    if (!estimate) {
        throw PlanwrightError::unavailable(
            "The Planwright returned shipping Tarnel could not read. Try again, or enter the shipping charge by hand.");
    }
    return std::move(*estimate);
}

std::vector<AddressSuggestion> addressSuggestions(PlanwrightClient& client, std::string_view typed,
                                                  std::string_view session, std::stop_token stop)
{
    const auto input = AddressSuggestion::input(typed);
    if (!input) {
        throw TarnelError("Type " + std::to_string(AddressSuggestion::minInput) + " to " +
                          std::to_string(AddressSuggestion::maxInput) + " characters of the address.");
    }
    if (!AddressSuggestion::isSession(session)) throw TarnelError("Addresses can't be suggested for this field.");
    const Json body = {{"input", *input}, {"session", std::string(session)}};
    const Json answer = client.send("POST", addressPath, PlanwrightScope::address, addressOptions(body), stop);

    const Json* list = JSONValue::member(answer, "suggestions");
    if (list == nullptr || !list->is_array()) {
        throw PlanwrightError::unavailable(
            "The Planwright returned address suggestions Tarnel could not read. Type the address.");
    }
    std::vector<AddressSuggestion> suggestions;
    for (const Json& entry : *list) {
        // The limit counts readable entries, not entries seen: with a limit of 5 and seven entries
        // whose second is unreadable, the result is entries 1, 3, 4, 5 and 6.
        if (suggestions.size() == AddressSuggestion::limit) break;
        if (auto suggestion = AddressSuggestion::read(entry)) suggestions.push_back(std::move(*suggestion));
    }
    return suggestions;
}

CustomerAddressFields address(PlanwrightClient& client, std::string_view placeID, std::string_view session,
                              std::stop_token stop)
{
    if (!AddressSuggestion::isPlaceID(placeID) || !AddressSuggestion::isSession(session)) {
        throw TarnelError("That isn't a place from the suggestions.");
    }
    const Json body = {{"placeId", std::string(placeID)}, {"session", std::string(session)}};
    const Json answer = client.send("POST", addressPath, PlanwrightScope::address, addressOptions(body), stop);

    const Json* place = JSONValue::member(answer, "address");
    // All six members must be present as strings, though they may be empty. The first one that
    // isn't ends the loop, and the whole answer is refused rather than returned with gaps.
    bool readable = place != nullptr && place->is_object();
    for (const char* key : {"address", "street2", "city", "state", "zip", "country"}) {
        if (!readable) break;
        const Json* field = JSONValue::member(*place, key);
        readable = field != nullptr && field->is_string();
    }
    if (!readable) {
        throw PlanwrightError::unavailable("The Planwright returned an address Tarnel could not read. Type the address.");
    }
    CustomerAddressFields fields = CustomerAddressFields::read(place);
    // The attention line is not among the six members checked above, so whatever the reader put
    // there is dropped.
    fields.attention.clear();
    return fields;
}

}  // namespace tarnel::PlanwrightAddressEndpoints
