/*
 * Converts the two item kinds to and from their stored text and gives their endpoint and title.
 * Reading goes through `itemKindFromRaw`, so its texts have to stay the same as those of
 * `rawValue`.
 */
#include "core/catalog/ItemKind.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

std::string_view rawValue(ItemKind kind) { return kind == ItemKind::regular ? "regular" : "composite"; }

std::optional<ItemKind> itemKindFromRaw(std::string_view raw)
{
    // The match is exact, case included: "Composite" gives nothing.
    if (raw == "regular") return ItemKind::regular;
    if (raw == "composite") return ItemKind::composite;
    return std::nullopt;
}

std::string_view endpoint(ItemKind kind) { return kind == ItemKind::regular ? "items" : "compositeitems"; }

std::string_view title(ItemKind kind) { return kind == ItemKind::regular ? "Item" : "Composite"; }

void to_json(Json& json, ItemKind kind) { json = rawValue(kind); }

void from_json(const Json& json, ItemKind& kind) { kind = stored::enumeration<ItemKind>(json, itemKindFromRaw); }

}  // namespace tarnel
