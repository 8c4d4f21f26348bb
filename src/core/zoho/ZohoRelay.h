#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The Zoho product a relayed call is for; the raw text travels on the wire.
enum class ZohoRelayService { books, inventory, crm };

std::string_view rawValue(ZohoRelayService service);
// Only the three lower-case raw texts give a service.
std::optional<ZohoRelayService> zohoRelayServiceFromRaw(std::string_view raw);

// One URL query item; an item without a value differs from one with an empty value.
struct ZohoQueryItem {
    std::string name;
    std::optional<std::string> value;

    bool operator==(const ZohoQueryItem&) const = default;
};

using ZohoQuery = std::vector<ZohoQueryItem>;

// One Zoho API call as the Planwright relay takes it.
struct ZohoRelayRequest {
    ZohoRelayService service = ZohoRelayService::books;
    std::string method = "GET";  // "GET" for a read, "POST" for a write
    std::string path;            // relative to the product's API root, no leading "/"
    std::optional<std::string> organizationID;
    ZohoQuery query;                  // in order, duplicates allowed
    std::optional<std::string> body;  // the JSON object of a write

    bool operator==(const ZohoRelayRequest&) const = default;
};

// Zoho's answer as the relay passed it on: a Zoho error status is an answer, not a failure.
struct ZohoRelayResponse {
    int status = 0;
    std::optional<std::string> retryAfter;
    std::string body;  // JSON text, a PDF document, or empty
    bool isPDF = false;

    // Seconds of the Retry-After text when it is a plain decimal number; an HTTP date, blanks
    // around the number or any other character do not read.
    std::optional<double> retryAfterSeconds() const;

    bool operator==(const ZohoRelayResponse&) const = default;
};

// The endings of Zoho's access refusals: the Zoho connection lives on the Planwright's account page.
namespace ZohoRelayText {
std::string reconnectBooks();
std::string reconnectCRM();
}  // namespace ZohoRelayText

}  // namespace tarnel
