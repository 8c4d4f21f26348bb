#pragma once

#include "core/documents/DocumentKind.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnel::drafting {

// What one of a draft's find commands asks for.
struct DraftLookUp {
    enum class Kind { settings, documents, customers, items };

    Kind kind = Kind::items;
    std::optional<DocumentKind> documents;  // for `documents`
    std::optional<std::string> text;        // the search text as written; none: only show the items search

    friend bool operator==(const DraftLookUp&, const DraftLookUp&) = default;
};

// Reads a find command: "go to settings" (any case, trimmed), "find invoices for …", "find sales
// orders for …", "find quotes for …", "find customer …", "find …"; anything else shows the items
// search without a text.
DraftLookUp lookUpOf(std::string_view command);

}  // namespace tarnel::drafting
