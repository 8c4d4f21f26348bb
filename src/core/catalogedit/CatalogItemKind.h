#pragma once

#include "core/catalog/ItemKind.h"

#include <optional>
#include <string_view>

namespace tarnel {

// What the Planwright edits: a plain item or a composite one. The raw text goes on the wire.
enum class CatalogItemKind { item, composite };

CatalogItemKind catalogItemKind(ItemKind kind);
std::string_view rawValue(CatalogItemKind kind);
std::optional<CatalogItemKind> catalogItemKindFromRaw(std::string_view raw);
// "Item" or "Composite item".
std::string_view title(CatalogItemKind kind);

}  // namespace tarnel
