/*
 * Turns services into wire text and back, reads Retry-After as seconds and builds the reconnect
 * sentences. The way back searches through rawValue, so each spelling stands in one place.
 */
#include "core/zoho/ZohoRelay.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <charconv>
#include <cmath>

namespace tarnel {

std::string_view rawValue(ZohoRelayService service)
{
    switch (service) {
    case ZohoRelayService::books:
        return "books";
    case ZohoRelayService::inventory:
        return "inventory";
    case ZohoRelayService::crm:
        return "crm";
    }
    return "books";
}

std::optional<ZohoRelayService> zohoRelayServiceFromRaw(std::string_view raw)
{
    // A new service must join this list as well as the switch, or its text is not recognised.
    for (const auto service : {ZohoRelayService::books, ZohoRelayService::inventory, ZohoRelayService::crm}) {
        if (rawValue(service) == raw) return service;
    }
    return std::nullopt;
}

std::optional<double> ZohoRelayResponse::retryAfterSeconds() const
{
    if (!retryAfter || !text::matchesWholly("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?", *retryAfter)) {
        return std::nullopt;
    }
    std::string_view digits = *retryAfter;
    // std::from_chars takes no leading plus, which the pattern allows, so "+5" is read as "5".
    if (digits.front() == '+') digits.remove_prefix(1);
    double seconds = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // Text can match the pattern and still not fit a double: "1e999" is out of range and gives
    // nothing.
    if (failure != std::errc() || end != digits.data() + digits.size() || !std::isfinite(seconds)) return std::nullopt;
    return seconds;
}

namespace ZohoRelayText {

std::string reconnectBooks()
{
    return "Reconnect Zoho Books in the Planwright (" + planwrightProductionHost() +
           " \u203A Account \u203A Zoho Books), then try again.";
}

std::string reconnectCRM()
{
    return "Reconnect Zoho CRM in the Planwright (" + planwrightProductionHost() +
           " \u203A Account \u203A Zoho CRM), then try again.";
}

}  // namespace ZohoRelayText

}  // namespace tarnel
