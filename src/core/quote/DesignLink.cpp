/*
 * Converts a design link between its Books reference number, its web address and its stored JSON.
 * Stored links are read without testing the identity, so the reference and the address each test
 * it again and yield nothing when it fails.
 */
#include "core/quote/DesignLink.h"

#include "core/common/StoredJson.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

bool DesignLink::isDesignID(std::string_view text)
{
    // Bytes are compared with ASCII ranges, so any byte of a multi-byte character is refused,
    // whatever the locale.
    if (text.empty() || text.size() > 64) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::optional<DesignLink> DesignLink::fromBooksReference(std::string_view reference)
{
    const std::string trimmed = text::trimmed(reference);
    // The limit counts the prefix, so an identity read here has at most 47 characters (50 less the
    // 3 of "PW-"), although isDesignID allows 64.
    if (!trimmed.starts_with(referencePrefix) || trimmed.size() > maximumReferenceLength) return std::nullopt;
    std::string id = trimmed.substr(referencePrefix.size());
    if (!isDesignID(id)) return std::nullopt;
    return DesignLink{std::move(id), "", true, std::nullopt};
}

std::optional<std::string> DesignLink::booksReference() const
{
    if (!cloud || !isDesignID(id)) return std::nullopt;
    std::string reference = std::string(referencePrefix) + id;
    // An identity of 48 to 64 characters is valid but gives no reference: 48 and the prefix make
    // 51. Cutting it would name another design.
    if (reference.size() > maximumReferenceLength) return std::nullopt;
    return reference;
}

std::optional<std::string> DesignLink::planwrightQuoteNote() const
{
    if (!planwrightQuote) return std::nullopt;
    // A quote without a number is named by its identity, so the sentence still points at
    // something.
    const std::string& named = planwrightQuote->number.empty() ? planwrightQuote->id : planwrightQuote->number;
    return "The Planwright already saved Books quote " + named +
           " for this design. Creating a quote here makes a second one: mark the Planwright's declined or delete "
           "it in Books.";
}

std::string DesignLink::title() const { return name.empty() ? "a Planwright design" : name; }

std::optional<std::string> DesignLink::url(std::optional<std::string_view> base) const
{
    if (!cloud || !isDesignID(id)) return std::nullopt;
    const std::string text = PlanwrightAPI::origin(base ? *base : PlanwrightAPI::productionBaseURL()) + "/";
    if (!WebAddress::parse(text)) return std::nullopt;
    // The identity holds only characters that need no encoding in a query.
    return text + "?project=" + id;
}

void to_json(Json& json, const BooksQuoteReference& reference)
{
    json = Json{{"id", reference.id}, {"number", reference.number}};
}

void from_json(const Json& json, BooksQuoteReference& reference)
{
    reference = BooksQuoteReference{stored::text(json, "id"), stored::text(json, "number")};
}

void to_json(Json& json, const DesignLink& link)
{
    json = Json{{"id", link.id}, {"name", link.name}, {"cloud", link.cloud}};
    if (link.planwrightQuote) json["planwrightQuote"] = *link.planwrightQuote;
}

void from_json(const Json& json, DesignLink& link)
{
    // Read into a local first, so a key that throws leaves `link` as it was.
    DesignLink read{stored::text(json, "id"), stored::text(json, "name"), stored::boolean(json, "cloud"),
                    std::nullopt};
    if (const Json* quote = stored::optional(json, "planwrightQuote")) read.planwrightQuote = quote->get<BooksQuoteReference>();
    link = std::move(read);
}

}  // namespace tarnel
