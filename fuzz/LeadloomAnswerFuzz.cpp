// The lead service's answers to the token exchange and to an upload, and the stored token: any
// bytes are read or refused with a lead-capture error, never a crash; what is read keeps its rules.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureClient.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomTokenExchange.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    const std::string_view body = fuzz::text(data, size);
    const std::string base = "https://leads.example";
    const Date now = Date::fromReferenceSeconds(800'000'000);
    // The same body is tried under every status, so a body that would be accepted with 200 must
    // still be refused with 401 or 502.
    for (const int status : {200, 202, 400, 401, 403, 413, 429, 502}) {
        try {
            // The checks below the call run only when a token comes back. Only
            // LeadloomCaptureError counts as a refusal, so an exception of another type leaves the
            // target and fails the run.
            const auto token = LeadloomTokenExchange::token(status, body, base, now);
            fuzz::require(status == 200, "only a 200 answer gives a token");
            fuzz::require(LeadloomCaptureToken::wellFormed(token.accessToken), "an exchanged token is well formed");
            // The clock is the fixed value above, so an input gives the same outcome on every
            // replay.
            fuzz::require(token.expiresAt > now, "an exchanged token expires later");
            fuzz::require(token.leadloom == LeadloomCapture::origin(base), "a token belongs to its service");
        } catch (const LeadloomCaptureError& error) {
            fuzz::require(!error.message().empty(), "a refusal has a sentence");
        }
        try {
            const auto receipt = LeadloomCaptureClient::receipt(status, body, base);
            fuzz::require(status == 200 || status == 202, "only an acceptance gives a receipt");
            // Both addresses are reduced to their origin first, so the review page may have a path
            // of its own while base has none.
            fuzz::require(LeadloomCapture::origin(receipt.reviewURL) == LeadloomCapture::origin(base),
                          "the review page is on the service's own origin");
        } catch (const LeadloomCaptureError& error) {
            fuzz::require(!error.message().empty(), "a refusal has a sentence");
        }
    }
    // A stored token has no status to go with it, so this part stands outside the loop and reads
    // the body once.
    if (const auto json = parseJson(body)) {
        try {
            const auto stored = json->get<LeadloomCaptureToken>();
            // The conversion throws when the JSON has another shape. Here any std::exception
            // passes as a refusal, unlike in the loop above.
            fuzz::require(parseJson(writeJson(Json(stored)))->get<LeadloomCaptureToken>() == stored,
                          "a stored token reads back as written");
        } catch (const std::exception&) {
        }
    }
    return 0;
}
