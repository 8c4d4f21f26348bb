#include "core/messages/DocumentLink.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/WebAddress.h"

#include <cstdint>

namespace tarnel {

namespace {

std::string linkPort(const WebAddress& address)
{
    return address.port && !address.port->empty() ? *address.port : std::string("443");
}

std::optional<std::string> linkHost(const WebAddress& address)
{
    if (!address.host) return std::nullopt;
    return text::lowercased(*address.host);
}

// Days from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

std::optional<Date> internetDateTime(std::string_view value)
{
    const auto parts = text::firstMatch(
        "^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})(\\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})$",
        value);
    if (!parts) return std::nullopt;
    const auto number = [&](std::size_t group) { return std::stoi((*parts)[group]); };
    const int month = number(2);
    const int day = number(3);
    const int hour = number(4);
    const int minute = number(5);
    const int second = number(6);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    double seconds =
        static_cast<double>(daysFromCivil(number(1), static_cast<unsigned>(month), static_cast<unsigned>(day))) *
            86400.0 +
        hour * 3600.0 + minute * 60.0 + second;
    if (!(*parts)[7].empty()) seconds += std::stod("0" + (*parts)[7]);
    const std::string& zone = (*parts)[8];
    if (zone != "Z") {
        const int offset = std::stoi(zone.substr(1, 2)) * 3600 + std::stoi(zone.substr(4, 2)) * 60;
        seconds -= zone[0] == '+' ? offset : -offset;
    }
    return Date::fromUnixSeconds(seconds);
}

std::optional<DocumentLink> DocumentLink::fromJson(const Json& json, std::string_view base)
{
    const auto url = JSONValue::string(json, "url");
    if (!url) return std::nullopt;
    const auto address = WebAddress::parse(*url);
    const auto server = WebAddress::parse(base);
    if (!address || !server || address->scheme != std::optional<std::string>("https")) return std::nullopt;
    if (linkHost(*address) != linkHost(*server)) return std::nullopt;
    if (address->user || address->password) return std::nullopt;
    if (linkPort(*address) != linkPort(*server)) return std::nullopt;
    if (address->path.size() <= path.size() || address->path.compare(0, path.size(), path) != 0) return std::nullopt;
    if (address->query || address->fragment) return std::nullopt;
    if (text::utf16Length(*url) > urlLimit) return std::nullopt;

    const auto customerID = JSONValue::string(json, "customerId");
    if (!customerID || customerID->empty()) return std::nullopt;

    DocumentLink link;
    link.url = *url;
    link.customerID = *customerID;
    link.number = JSONValue::string(json, "number").value_or("");
    link.expiresAt = internetDateTime(JSONValue::string(json, "expiresAt").value_or(""));
    return link;
}

}  // namespace tarnel
