/*
 * Turns the text of a link into a checked parts list, or throws a refusal that gives the reason.
 * fromURL works from the outside in: the address, its length, the percent-encoded JSON in the
 * fragment, the version, the design, the Books identities and at last the items. Later steps rely
 * on what earlier ones proved. The handoff being filled is a local object, so a refusal at any
 * point leaves the caller with nothing half read. isHandoff answers only whether a link is meant
 * for this reader.
 */
#include "core/quote/PlanwrightQuoteHandoff.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <set>

namespace tarnel {

namespace {

// Being [[noreturn]], it lets the checks below use a pointer or optional right after the test that
// refuses a missing one.
[[noreturn]] void refuseHandoff(const std::string& reason)
{
    throw TarnelError("This Planwright link can't be opened: " + reason + ". Nothing was changed.");
}

// The type is tested first because get_ref throws nlohmann's own error on a value that isn't a
// string. Identities stay text, so 30 digits fit that no long long could hold.
bool isShortBooksIdentity(const Json& value)
{
    if (!value.is_string()) return false;
    const auto& id = value.get_ref<const std::string&>();
    return id.size() <= 30 && text::isASCIIDigits(id);
}

// Missing or null: none; 1 to 30 ASCII digits: that text; anything else refuses, naming the key.
std::optional<std::string> handoffIdentity(const Json& object, const char* key)
{
    const Json* value = JSONValue::member(object, key);
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (!isShortBooksIdentity(*value)) refuseHandoff(std::string("its ") + key + " isn't a Books ID");
    return value->get<std::string>();
}

// A JSON number (never a Boolean or text) with no fraction.
std::optional<Decimal> wholeNumber(const Json* value)
{
    if (value == nullptr || !isJsonNumber(*value)) return std::nullopt;
    const auto number = JSONValue::number(value);
    // Rounding to no decimals has to leave the number unchanged: 3.0 passes, while 2.5 becomes 2
    // and is turned away.
    if (!number || number->roundedHalfEven(0) != *number) return std::nullopt;
    return number->roundedHalfEven(0);
}

bool caseInsensitiveEqual(std::string_view a, std::string_view b)
{
    return text::lowercased(a) == text::lowercased(b);
}

}  // namespace

std::string_view PlanwrightQuoteHandoff::scheme() { return PlanwrightAPI::callbackScheme; }

// Looks at the scheme and host alone, so a link with a wrong path or a stray query still counts as
// a handoff and gets its refusal from fromURL.
bool PlanwrightQuoteHandoff::isHandoff(std::string_view url)
{
    const auto address = WebAddress::parse(url);
    return address && address->scheme && address->host && caseInsensitiveEqual(*address->scheme, scheme()) &&
           caseInsensitiveEqual(*address->host, host);
}

PlanwrightQuoteHandoff PlanwrightQuoteHandoff::fromURL(std::string_view url)
{
    const auto address = WebAddress::parse(url);
    // isHandoff has to stay first: it is true only if the same text could be parsed, which makes
    // the reads through address after it valid. The path is compared exactly, unlike the scheme
    // and host.
    if (!isHandoff(url) || address->path != path || address->user || address->password || address->port ||
        address->query || !address->fragment) {
        refuseHandoff("it isn't a Finish in Tarnel link");
    }
    if (url.size() > maximumURLLength) {
        refuseHandoff("it is too long. Use Copy for Tarnel in the Planwright and Paste a list here");
    }
    const std::string prefix = std::string(fragmentName) + "=";
    const std::string& fragment = *address->fragment;
    std::optional<Json> json;
    // A missing prefix, failed percent decoding and broken JSON all leave json empty and end in
    // the one refusal below.
    if (fragment.starts_with(prefix)) {
        if (const auto decoded = WebAddress::percentDecoded(std::string_view(fragment).substr(prefix.size()))) {
            json = parseJson(*decoded);
        }
    }
    if (!json || !json->is_object()) refuseHandoff("its contents are unreadable");

    const auto version = wholeNumber(JSONValue::member(*json, "version"));
    if (!version || *version != Decimal(1)) refuseHandoff("it was made by a newer Planwright. Update Tarnel");

    const Json* design = JSONValue::member(*json, "design");
    const Json* designID = design != nullptr ? JSONValue::member(*design, "id") : nullptr;
    const Json* designName = design != nullptr ? JSONValue::member(*design, "name") : nullptr;
    const Json* cloud = design != nullptr ? JSONValue::member(*design, "cloud") : nullptr;
    // Each type is tested before its value is read, since get would throw a nlohmann error in
    // place of the refusal.
    if (designID == nullptr || !designID->is_string() || !DesignLink::isDesignID(designID->get<std::string>()) ||
        designName == nullptr || !designName->is_string() || cloud == nullptr || !cloud->is_boolean()) {
        refuseHandoff("it doesn't name its design");
    }
    std::string name = text::collapsedWhitespace(designName->get<std::string>());
    // The limit of 150 applies to the collapsed name in UTF-16 units, where most emoji count as 2.
    const std::size_t nameLength = text::utf16Length(name);
    if (nameLength < 1 || nameLength > 150) refuseHandoff("its design name is missing or too long");

    PlanwrightQuoteHandoff handoff;
    handoff.design_ = DesignLink{designID->get<std::string>(), std::move(name), cloud->get<bool>(), std::nullopt};
    handoff.customerID_ = handoffIdentity(*json, "customerId");
    if (const Json* quote = JSONValue::member(*json, "booksQuote"); quote != nullptr && !quote->is_null()) {
        const Json* id = JSONValue::member(*quote, "id");
        const Json* number = JSONValue::member(*quote, "number");
        if (id == nullptr || !isShortBooksIdentity(*id) || number == nullptr || !number->is_string() ||
            text::utf16Length(number->get_ref<const std::string&>()) > 100) {
            refuseHandoff("its Books quote isn't valid");
        }
        handoff.booksQuote_ = BooksQuoteReference{id->get<std::string>(), number->get<std::string>()};
    }
    handoff.booksOrganizationID_ = handoffIdentity(*json, "booksOrganizationId");
    // An organization may come alone, and all three may be absent; only a customer or quote
    // without an organization is refused.
    if (!handoff.booksOrganizationID_ && (handoff.customerID_ || handoff.booksQuote_)) {
        refuseHandoff("it names a Books record without its organization");
    }

    const Json* items = JSONValue::member(*json, "items");
    if (items == nullptr || !items->is_array() || items->empty() || items->size() > maximumItems) {
        refuseHandoff("it has no items, or more than " + std::to_string(maximumItems));
    }
    std::set<std::string> seen;
    for (const Json& entry : *items) {
        const Json* sku = JSONValue::member(entry, "sku");
        if (sku == nullptr || !sku->is_string()) refuseHandoff("an item has no SKU");
        std::string trimmed = text::trimmed(sku->get_ref<const std::string&>());
        const std::size_t length = text::utf16Length(trimmed);
        if (length < 1 || length > 200) refuseHandoff("an item's SKU is missing or too long");
        // Duplicates are judged on the trimmed SKU with letter case kept: "AB-1" with a space
        // before it collides with "AB-1", but "ab-1" is another item.
        if (!seen.insert(trimmed).second) refuseHandoff("it lists " + trimmed + " twice");
        const auto quantity = wholeNumber(JSONValue::member(entry, "quantity"));
        // The message spells out the limit by hand, so it has to change together with
        // maximumQuantity.
        if (!quantity || *quantity < Decimal(1) || *quantity > Decimal(maximumQuantity)) {
            refuseHandoff(trimmed + "'s quantity isn't a whole number from 1 to 10,000");
        }
        // The SKU is moved only here, after the last message that names it; seen holds its own
        // copy.
        handoff.items_.push_back(Item{std::move(trimmed), *quantity});
    }
    return handoff;
}

}  // namespace tarnel
