/*
 * Reads an assembly mode out of the letters after a SKU's last underscore and decides whether an
 * item passes the panel's filter. The mode is only a claim made by the text; the overloads that
 * take active SKUs also demand the matching twin. Raw texts serve storage and titles serve
 * display.
 */
#include "core/catalog/CatalogAssemblyFilter.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

bool isASCIILetter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

}  // namespace

std::string_view rawValue(CatalogAssemblyFilter filter)
{
    switch (filter) {
    case CatalogAssemblyFilter::unassembled:
        return "unassembled";
    case CatalogAssemblyFilter::assembled:
        return "assembled";
    // Leaves the switch for the shared return, which also covers a value outside the named cases.
    case CatalogAssemblyFilter::all:
        break;
    }
    return "all";
}

std::optional<CatalogAssemblyFilter> catalogAssemblyFilterFromRaw(std::string_view raw)
{
    for (CatalogAssemblyFilter filter : allCatalogAssemblyFilters) {
        if (rawValue(filter) == raw) return filter;
    }
    return std::nullopt;
}

std::string_view title(CatalogAssemblyFilter filter)
{
    switch (filter) {
    case CatalogAssemblyFilter::unassembled:
        return "Unassembled";
    case CatalogAssemblyFilter::assembled:
        return "Assembled";
    case CatalogAssemblyFilter::all:
        break;
    }
    return "All items";
}

std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku)
{
    // The last underscore counts: A_B_WS splits into A_B and WS.
    const auto underscore = sku.rfind('_');
    if (underscore == std::string_view::npos) return std::nullopt;
    const std::string_view suffix = sku.substr(underscore + 1);
    // The empty check is needed because all_of is true for an empty range, which would give "B12_"
    // a mode.
    if (suffix.empty() || !std::all_of(suffix.begin(), suffix.end(), isASCIILetter)) return std::nullopt;
    // B12_WSx is assembled, but a lone "x" is taken as a style letter, so B12_x goes on as
    // unassembled. This comes before the accessory lookup, so an accessory's text can still claim
    // assembled.
    if (suffix.size() >= 2 && suffix.back() == 'x') return QuoteAssemblyMode::assembled;
    // Any other letters count as the "_WS" form of the stem; accessories have no assembled form.
    // The catalog indexes every SKU through here: a "_WS" SKU is looked up as it is, without a copy.
    if (suffix == "WS") return accessorySKUs().contains(sku) ? std::nullopt : std::optional(QuoteAssemblyMode::unassembled);
    // Other styles are checked through their "_WS" form: B12_AB is looked up as B12_WS.
    std::string unassembledSKU(sku.substr(0, underscore));
    unassembledSKU += "_WS";
    if (accessorySKUs().contains(unassembledSKU)) return std::nullopt;
    return QuoteAssemblyMode::unassembled;
}

std::optional<QuoteAssemblyMode> assemblyOf(std::string_view sku, const std::unordered_set<std::string>& activeSKUs)
{
    // The set is keyed by std::string, so each lookup copies the twin; the predicate overload
    // avoids that.
    return assemblyOf(sku, [&activeSKUs](std::string_view twin) { return activeSKUs.contains(std::string(twin)); });
}

bool includes(CatalogAssemblyFilter filter, std::optional<QuoteAssemblyMode> mode)
{
    switch (filter) {
    case CatalogAssemblyFilter::all:
        return true;
    case CatalogAssemblyFilter::assembled:
        return !mode || *mode == QuoteAssemblyMode::assembled;
    case CatalogAssemblyFilter::unassembled:
        return !mode || *mode == QuoteAssemblyMode::unassembled;
    }
    return true;
}

// Goes by the claimed mode alone, without asking whether the twin is active.
bool includes(CatalogAssemblyFilter filter, std::string_view sku) { return includes(filter, assemblyOf(sku)); }

void to_json(Json& json, CatalogAssemblyFilter filter) { json = rawValue(filter); }

void from_json(const Json& json, CatalogAssemblyFilter& filter)
{
    filter = stored::enumeration<CatalogAssemblyFilter>(json, catalogAssemblyFilterFromRaw);
}

}  // namespace tarnel
