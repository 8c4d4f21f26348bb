/*
 * Turns one Zoho request into one exchange with the Planwright's endpoint and unpacks the answer
 * into a ZohoRelayResponse. A GET carries the request in query parameters; any other method packs
 * it into a JSON payload and goes through PlanwrightNeverTwice. Zoho's own error statuses come
 * back as ordinary responses, while an answer without a usable envelope is thrown, with a
 * different error for reads and writes.
 */
#include "core/zoho/PlanwrightRelay.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightNeverTwice.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace tarnel::PlanwrightRelay {

namespace {

constexpr std::chrono::seconds relayReadTimeout{40};
constexpr std::chrono::seconds relayWriteTimeout{60};

ZohoRelayResponse relayPDF(const Json& answer)
{
    // The caller has already checked that this key holds binary data; at and get_binary would
    // throw otherwise.
    const auto& bytes = answer.at(PlanwrightClient::relayedPDFKey).get_binary();
    ZohoRelayResponse response;
    response.body.assign(bytes.begin(), bytes.end());
    response.isPDF = true;
    response.status = 200;
    // The status stays 200 unless the answer carries an integer one, so a PDF sent with 206 is
    // reported as 206.
    const Json* status = JSONValue::member(answer, PlanwrightClient::relayedStatusKey);
    if (status && status->is_number_integer()) {
        const auto value = status->get<std::int64_t>();
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            response.status = static_cast<int>(value);
        }
    }
    return response;
}

// The "zoho" envelope, or nothing when the answer is not one.
std::optional<ZohoRelayResponse> relayEnvelope(const Json& answer)
{
    const Json* zoho = JSONValue::member(answer, "zoho");
    if (!zoho || !zoho->is_object()) return std::nullopt;
    // An envelope must carry a status that fits an int: 404 passes, while a missing status or
    // 3000000000 makes the whole answer unreadable rather than being cut to a wrong number.
    const auto number = JSONValue::number(*zoho, "status");
    const auto status = number ? number->truncatedInt64() : std::nullopt;
    if (!status || *status < std::numeric_limits<int>::min() || *status > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    ZohoRelayResponse response;
    response.status = static_cast<int>(*status);
    // Only an object or an array is written back as text; with a null, string or absent body the
    // response keeps its initial body and the status still counts.
    if (const Json* body = JSONValue::member(*zoho, "body"); body && (body->is_object() || body->is_array())) {
        response.body = writeJson(*body);
    }
    response.retryAfter = JSONValue::string(*zoho, "retryAfter");
    return response;
}

}  // namespace

ZohoRelayResponse zoho(PlanwrightClient& client, const ZohoRelayRequest& request, std::function<bool()> stillCurrent,
                       std::stop_token stop)
{
    if (request.method == "GET") {
        PlanwrightClient::SendOptions options;
        options.query.emplace_back("service", std::string(rawValue(request.service)));
        options.query.emplace_back("path", request.path);
        if (request.organizationID) options.query.emplace_back("organizationId", *request.organizationID);
        for (const ZohoQueryItem& item : request.query) {
            // An item without a value travels as an empty one. The item accept=pdf is both
            // forwarded and turned into the client's own PDF option.
            options.query.emplace_back(item.name, item.value.value_or(""));
            if (item.name == "accept" && item.value == "pdf") options.pdf = true;
        }
        options.timeout = relayReadTimeout;
        options.stillCurrent = std::move(stillCurrent);
        const Json answer = client.send("GET", endpointPath, PlanwrightClient::Scope::zoho, options, stop);
        const Json* pdf = JSONValue::member(answer, PlanwrightClient::relayedPDFKey);
        if (pdf && pdf->is_binary() && !isJsonNumber(*pdf)) {
            return relayPDF(answer);
        }
        if (auto response = relayEnvelope(answer)) return *response;
        throw PlanwrightError::unavailable("The Planwright returned an answer from Zoho Tarnel could not read. Try again.");
    }

    // Checked before anything is sent: ZohoClient::relayFailure turns this TarnelError into a
    // rejected write, which is true only while nothing has gone out.
    std::optional<Json> body = request.body ? parseJson(*request.body) : std::nullopt;
    if (!body || !body->is_object()) throw TarnelError("The request could not be prepared for Zoho.");
    Json payload = Json::object();
    payload["service"] = rawValue(request.service);
    payload["path"] = request.path;
    if (request.organizationID) payload["organizationId"] = *request.organizationID;
    if (!request.query.empty()) {
        Json query = Json::object();
        // Keyed by name, so a name given twice keeps its last value, where a read sends both.
        for (const ZohoQueryItem& item : request.query) query[item.name] = item.value.value_or("");
        payload["query"] = std::move(query);
    }
    payload["body"] = std::move(*body);

    PlanwrightClient::SendOptions options;
    // The options hold only a pointer, so payload has to outlive the send.
    options.body = &payload;
    options.timeout = relayWriteTimeout;
    options.stillCurrent = std::move(stillCurrent);
    const Json answer =
        PlanwrightNeverTwice::sendUnsent(client, "POST", endpointPath, PlanwrightScope::zoho, options, stop);
    if (auto response = relayEnvelope(answer)) return *response;
    // The write was answered, so Zoho may have acted. The code "uncertain" is what
    // ZohoClient::relayFailure looks for to keep this from being reported as rejected.
    throw PlanwrightError::declined(
        "The Planwright returned an answer from Zoho Tarnel could not read. Check Zoho before trying again.",
        "uncertain", 200);
}

}  // namespace tarnel::PlanwrightRelay
