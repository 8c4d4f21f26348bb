/*
 * Maps catalog kinds to the two kinds the editor knows, and those to and from their wire text and
 * title.
 */
#include "core/catalogedit/CatalogItemKind.h"

namespace tarnel {

CatalogItemKind catalogItemKind(ItemKind kind)
{
    // Every kind other than composite is edited as a plain item.
    return kind == ItemKind::composite ? CatalogItemKind::composite : CatalogItemKind::item;
}

std::string_view rawValue(CatalogItemKind kind) { return kind == CatalogItemKind::composite ? "composite" : "item"; }

std::optional<CatalogItemKind> catalogItemKindFromRaw(std::string_view raw)
{
    if (raw == "item") return CatalogItemKind::item;
    if (raw == "composite") return CatalogItemKind::composite;
    // Matching is exact, so "Composite" gives nothing.
    return std::nullopt;
}

std::string_view title(CatalogItemKind kind) { return kind == CatalogItemKind::composite ? "Composite item" : "Item"; }

}  // namespace tarnel
