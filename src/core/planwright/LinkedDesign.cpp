/*
 * Turns one JSON object of a server's answer into a LinkedDesign and words it for display. In
 * read, a bad id, name, url or match refuses the whole design, while a missing date or an unusable
 * room, count or quote number only leaves that part empty. The url must share the origin of the
 * given base, which sameOrigin decides with the help of effectivePort. reason and summary work
 * from the stored fields alone, with room sizes turned from inches to feet.
 */
#include "core/planwright/LinkedDesign.h"

#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightText.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>

namespace tarnel {

namespace {


// A written port wins; without one, https counts as 443 and http as 80, so an address that spells
// out its default port equals one that does not.
std::optional<int> effectivePort(const WebAddress& url)
{
    if (url.port) {
        int port = -1;
        const auto [end, error] = std::from_chars(url.port->data(), url.port->data() + url.port->size(), port);
        // The number must fill the whole text: without the end test, "80a" would pass as 80.
        if (error != std::errc() || end != url.port->data() + url.port->size()) return -1;
        return port;
    }
    const std::string scheme = text::lowercased(url.scheme.value_or(""));
    if (scheme == "https") return 443;
    if (scheme == "http") return 80;
    return std::nullopt;
}

// Feet to one place, halves away from zero.
Decimal feet(const Decimal& inches)
{
    // Works in tenths of a foot: 123 inches are 102.5 tenths, plus 0.5 and truncated 103, so 10.3
    // feet. The sign is set aside because adding 0.5 rounds away from zero only for positive
    // numbers.
    const Decimal tenths = inches / Decimal(12) * Decimal(10);
    const Decimal magnitude = tenths.isNegative() ? -tenths : tenths;
    const Decimal rounded = Decimal(magnitude + *Decimal::parse("0.5")).truncatedInt64().value_or(0);
    return (tenths.isNegative() ? -rounded : rounded) / Decimal(10);
}

}  // namespace

std::string rawValue(LinkedDesign::Match match)
{
    switch (match) {
    case LinkedDesign::Match::reference:
        return "reference";
    case LinkedDesign::Match::estimate:
        return "estimate";
    case LinkedDesign::Match::customer:
        return "customer";
    }
    return "reference";
}

std::optional<LinkedDesign::Match> linkedDesignMatchFromRaw(std::string_view raw)
{
    // A new enumerator must join this list too, or read refuses the designs that carry it.
    for (const auto match :
         {LinkedDesign::Match::reference, LinkedDesign::Match::estimate, LinkedDesign::Match::customer}) {
        if (rawValue(match) == raw) return match;
    }
    return std::nullopt;
}

bool LinkedDesign::sameOrigin(std::string_view url, std::string_view base)
{
    const auto design = WebAddress::parse(url);
    const auto server = WebAddress::parse(base);
    if (!design || !server || !design->scheme || !design->host || design->host->empty() || !server->scheme ||
        !server->host) {
        return false;
    }
    return text::lowercased(*design->scheme) == text::lowercased(*server->scheme) &&
           text::lowercased(*design->host) == text::lowercased(*server->host) &&
           effectivePort(*design) == effectivePort(*server);
}

std::optional<LinkedDesign> LinkedDesign::read(const Json& json, std::string_view base)
{
    if (!json.is_object()) return std::nullopt;
    LinkedDesign design;

    const auto id = JSONValue::string(json, "id");
    if (!id || id->empty() || id->size() > 64) return std::nullopt;
    design.id = *id;

    const std::string name = JSONValue::trimmedText(json, "name").value_or("");
    if (name.empty()) return std::nullopt;
    design.name = prefixCharacters(name, 150);
    design.customer = prefixCharacters(JSONValue::trimmedText(json, "customer").value_or(""), 150);

    if (const auto updated = JSONValue::string(json, "updatedAt")) {
        design.updatedAt = Date::fromInternetDateTime(*updated);
    }

    const auto url = JSONValue::string(json, "url");
    const auto parsed = url ? WebAddress::parse(*url) : std::nullopt;
    // sameOrigin looks at scheme, host and port only, so credentials in the address are refused
    // here.
    if (!parsed || parsed->user || parsed->password || !sameOrigin(*url, base)) return std::nullopt;
    design.url = *url;

    if (const Json* room = JSONValue::member(json, "room"); room && room->is_object()) {
        const auto width = JSONValue::number(*room, "width");
        const auto depth = JSONValue::number(*room, "depth");
        // Width and depth must both be above zero; a missing height is kept as 0 and does not drop
        // the room.
        if (width && depth && *width > Decimal(0) && *depth > Decimal(0)) {
            design.room = Room{*width, *depth, JSONValue::number(*room, "height").value_or(Decimal(0))};
        }
    }

    if (const auto count = JSONValue::number(json, "itemCount"); count && !count->isNegative()) {
        // A fraction is cut off, so 3.7 becomes 3; a count that yields no 64-bit integer stays
        // unknown.
        design.itemCount = count->truncatedInt64();
    }

    const auto match = JSONValue::string(json, "match");
    // An unknown or missing match refuses the design; the field's default, reference, does not
    // stand in for it.
    const auto matched = match ? linkedDesignMatchFromRaw(*match) : std::nullopt;
    if (!matched) return std::nullopt;
    design.match = *matched;

    if (const Json* quote = JSONValue::member(json, "booksQuote"); quote && quote->is_object()) {
        const auto number = JSONValue::string(*quote, "number");
        if (number && !number->empty()) design.booksQuoteNumber = prefixCharacters(*number, 100);
    }
    return design;
}

std::string LinkedDesign::reason() const
{
    switch (match) {
    case Match::reference:
        return "Named on this quote";
    case Match::estimate:
        return "Made for this quote";
    case Match::customer:
        return "Same customer";
    }
    return "";
}

std::string LinkedDesign::summary() const
{
    std::string summary;
    if (room) {
        summary = Format::quantity(feet(room->width)) + "\u2032 \u00d7 " + Format::quantity(feet(room->depth)) +
                  "\u2032 room";
    }
    if (itemCount) {
        // The dot goes only between two known parts, so a count alone starts the text.
        if (!summary.empty()) summary += " \u00b7 ";
        summary += std::to_string(*itemCount) + " item" + (*itemCount == 1 ? "" : "s");
    }
    return summary;
}

}  // namespace tarnel
