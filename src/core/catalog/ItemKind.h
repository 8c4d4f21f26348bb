#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string_view>

namespace tarnel {

// A regular catalog item or a composite one (a kit or assembly of other items); it picks the endpoint.
enum class ItemKind { regular, composite };

std::string_view rawValue(ItemKind kind);
std::optional<ItemKind> itemKindFromRaw(std::string_view raw);
// The Zoho Inventory collection of the kind: "items" or "compositeitems".
std::string_view endpoint(ItemKind kind);
std::string_view title(ItemKind kind);

// Stored as the raw text; any other text fails to read.
void to_json(Json& json, ItemKind kind);
void from_json(const Json& json, ItemKind& kind);

}  // namespace tarnel
