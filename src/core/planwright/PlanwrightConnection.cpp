/*
 * Converts the stored sign-in to and from its keyed JSON form. Writing puts out every member,
 * while reading is strict about the address, tokens, expiry and payments and lenient about the
 * grants after them, so a stored object lacking those grants still loads. Failures in the shape of
 * the data are raised as nlohmann exceptions, which lets a caller handle a missing key and a wrong
 * type alike.
 */
#include "core/planwright/PlanwrightConnection.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace tarnel {

namespace {

const Json& required(const Json& json, const char* key)
{
    return json.at(key);  // throws out_of_range when missing
}

std::string requiredText(const Json& json, const char* key)
{
    // Empty text passes here; only the caller's separate check on the address forbids it, so
    // either token may be empty.
    const Json& value = required(json, key);
    if (!value.is_string()) {
        throw Json::type_error::create(302, std::string("\"") + key + "\" must be text", &value);
    }
    return value.get<std::string>();
}

// Absent and null both mean not granted. Any other value that is not a Boolean, such as 1 or
// "true", throws instead of being converted.
bool grant(const Json& json, const char* key)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null()) return false;
    if (!found->is_boolean()) {
        throw Json::type_error::create(302, std::string("\"") + key + "\" must be a Boolean", &*found);
    }
    return found->get<bool>();
}

}  // namespace

void to_json(Json& json, const PlanwrightConnection& connection)
{
    json = Json::object();
    json["baseURL"] = connection.baseURL;
    json["refreshToken"] = connection.refreshToken;
    json["accessToken"] = connection.accessToken;
    json["accessExpires"] = connection.accessExpires.referenceSeconds;
    json["payments"] = connection.payments;
    json["assistant"] = connection.assistant;
    json["designs"] = connection.designs;
    json["salesOrders"] = connection.salesOrders;
    json["zoho"] = connection.zoho;
    json["leadloomCapture"] = connection.leadloomCapture;
}

void from_json(const Json& json, PlanwrightConnection& connection)
{
    if (!json.is_object()) {
        throw Json::type_error::create(302, "a stored Planwright connection must be an object", &json);
    }
    // Everything is read into a local value and moved out at the end, so a read that throws
    // halfway leaves the caller's connection as it was.
    PlanwrightConnection read;
    read.baseURL = requiredText(json, "baseURL");
    if (read.baseURL.empty()) {
        throw Json::type_error::create(302, "\"baseURL\" must be an address", &json);
    }
    read.refreshToken = requiredText(json, "refreshToken");
    read.accessToken = requiredText(json, "accessToken");
    const Json& expires = required(json, "accessExpires");
    // parseJson keeps long fractions as exact-number nodes, so read the number through its text.
    const auto seconds = isJsonNumber(expires) ? jsonNumberText(expires) : std::nullopt;
    if (!seconds) {
        throw Json::type_error::create(302, "\"accessExpires\" must be a number", &expires);
    }
    double value = 0;
    std::from_chars(seconds->data(), seconds->data() + seconds->size(), value);
    read.accessExpires = Date::fromReferenceSeconds(value);
    // Unlike the grants below, this one is required: a missing key throws, and so does null.
    const Json& payments = required(json, "payments");
    if (!payments.is_boolean()) throw Json::type_error::create(302, "\"payments\" must be a Boolean", &payments);
    read.payments = payments.get<bool>();
    read.assistant = grant(json, "assistant");
    read.designs = grant(json, "designs");
    read.salesOrders = grant(json, "salesOrders");
    read.zoho = grant(json, "zoho");
    read.leadloomCapture = grant(json, "leadloomCapture");
    connection = std::move(read);
}

}  // namespace tarnel
