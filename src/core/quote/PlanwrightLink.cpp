/*
 * Builds a web address that carries a quote's parts as percent-encoded JSON in its fragment. Draft
 * lines become items, lines without a usable SKU are left out and counted, and the address is
 * tried first with descriptions and then without them. A link is returned only once its address
 * fits; otherwise the caller gets an error.
 */
#include "core/quote/PlanwrightLink.h"

#include "core/common/Text.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/WebAddress.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

bool isLinkIdentity(const std::string& id) { return id.size() <= 30 && text::isASCIIDigits(id); }

// Drops the parts that fail their check and does not refuse the link. Nothing is kept without a
// valid organization, and a quote whose number is too long is dropped whole, not shortened.
std::optional<PlanwrightLink::Context> cleanedContext(const std::optional<PlanwrightLink::Context>& context)
{
    if (!context || !isLinkIdentity(context->booksOrganizationID)) return std::nullopt;
    PlanwrightLink::Context cleaned{context->booksOrganizationID, std::nullopt, std::nullopt};
    if (context->customerID && isLinkIdentity(*context->customerID)) cleaned.customerID = context->customerID;
    if (context->booksQuote && isLinkIdentity(context->booksQuote->id) &&
        text::utf16Length(context->booksQuote->number) <= 100) {
        cleaned.booksQuote = context->booksQuote;
    }
    // An organization alone, with neither customer nor quote, counts as no context.
    if (!cleaned.customerID && !cleaned.booksQuote) return std::nullopt;
    return cleaned;
}

// The longest run of whole characters from the start that is at most `limit` UTF-16 units long.
std::string cutToUTF16Length(const std::string& text, std::size_t limit)
{
    if (text::utf16Length(text) <= limit) return text;
    std::u32string kept;
    std::size_t units = 0;
    for (char32_t scalar : text::scalars(text)) {
        // A character above U+FFFF takes two UTF-16 units. With a limit of 1000 and 999 units
        // used, an emoji is left out whole and not split into half a pair.
        const std::size_t width = scalar > 0xFFFF ? 2 : 1;
        if (units + width > limit) break;
        units += width;
        kept.push_back(scalar);
    }
    return text::utf8(kept);
}

// Returns nothing where it cannot build an address, and does not throw, so that `make` can try
// again with less text.
std::optional<std::string> linkAddress(const std::vector<PlanwrightLink::Item>& items,
                                       const std::optional<PlanwrightLink::Context>& context, std::string_view base)
{
    Json object{{"version", 1}, {"items", items}};
    if (context) {
        object["booksOrganizationId"] = context->booksOrganizationID;
        if (context->customerID) object["customerId"] = *context->customerID;
        if (context->booksQuote) {
            object["booksQuote"] = Json{{"id", context->booksQuote->id}, {"number", context->booksQuote->number}};
        }
    }
    const std::string text = writeJson(object);
    // Encoding never shortens text, so JSON already at the limit is refused before the work of
    // encoding it. The second test is still needed: a space grows to the three characters "%20",
    // and the name and "=" count too.
    if (text.size() >= PlanwrightLink::maximumFragmentLength) return std::nullopt;
    const std::string fragment = std::string(PlanwrightLink::fragmentName) + "=" +
                                 WebAddress::percentEncoded(text, "-._~");
    if (fragment.size() >= PlanwrightLink::maximumFragmentLength) return std::nullopt;
    if (!WebAddress::parse(base)) return std::nullopt;
    // A fragment already in the base is cut off, so the address has just one. Without "#", find
    // gives npos and substr keeps the whole base.
    const std::string_view withoutFragment = base.substr(0, base.find('#'));
    return std::string(withoutFragment) + "#" + fragment;
}

}  // namespace

PlanwrightLinkError::PlanwrightLinkError(Case errorCase)
    : Error(ErrorKind::invalid,
            errorCase == Case::noSKUs
                ? "Add an item with a SKU to open this quote in the Planwright."
                : "This quote is too large to open from a link. Use Copy text, then Paste quote in the Planwright."),
      case_(errorCase)
{
}

std::string PlanwrightLink::productionBaseURL() { return PlanwrightAPI::origin(PlanwrightAPI::productionBaseURL()) + "/"; }

// linkAddress relies on this when it puts the item vector into JSON. An absent value leaves its
// key out, which is what makes the second try in `make` shorter.
void to_json(Json& json, const PlanwrightLink::Item& item)
{
    json = Json{{"sku", item.sku}};
    if (item.quantity) json["quantity"] = jsonNumber(*item.quantity);
    if (item.description) json["description"] = *item.description;
}

PlanwrightLink PlanwrightLink::make(const std::vector<QuoteDraftLine>& lines, const std::optional<Context>& context,
                                    std::optional<std::string_view> baseURL)
{
    PlanwrightLink link;
    link.context = cleanedContext(context);
    for (const QuoteDraftLine& line : lines) {
        std::string sku = text::trimmed(line.sku);
        // A SKU that is too long is skipped, not cut, because a shortened SKU could name another
        // part.
        if (sku.empty() || text::utf16Length(sku) > maximumSKULength) continue;
        std::string description = text::collapsedWhitespace(line.description);
        if (description.empty()) description = text::collapsedWhitespace(line.name);
        description = cutToUTF16Length(description, maximumDescriptionLength);
        // A quantity that is not a number is left out, but the part itself stays in the link.
        link.items.push_back(Item{std::move(sku), line.quantity.isNaN() ? std::nullopt : std::optional(line.quantity),
                                  description.empty() ? std::nullopt : std::optional(std::move(description))});
    }
    if (link.items.empty()) throw PlanwrightLinkError(PlanwrightLinkError::Case::noSKUs);
    // The limit applies to the items kept, not to the lines: 600 lines of which 150 have no SKU
    // give 450 items and pass.
    if (link.items.size() > maximumItems) throw PlanwrightLinkError(PlanwrightLinkError::Case::tooLarge);
    link.omittedLineCount = lines.size() - link.items.size();

    const std::string base = baseURL ? std::string(*baseURL) : productionBaseURL();
    if (auto address = linkAddress(link.items, link.context, base)) {
        link.url = std::move(*address);
        return link;
    }
    // The items are changed in the link itself, so `items` and `includesDescriptions` agree with
    // what the returned address holds.
    for (Item& item : link.items) item.description.reset();
    link.includesDescriptions = false;
    if (auto address = linkAddress(link.items, link.context, base)) {
        link.url = std::move(*address);
        return link;
    }
    throw PlanwrightLinkError(PlanwrightLinkError::Case::tooLarge);
}

}  // namespace tarnel
