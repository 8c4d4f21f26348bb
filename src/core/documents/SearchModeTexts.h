#pragma once

#include "core/documents/DocumentKind.h"
#include "core/documents/SearchMode.h"

#include <optional>
#include <string_view>

namespace tarnel {

// What the panel shows of a search mode: "Items", "Customers", then the document kind's title.
std::string_view title(SearchMode mode);
// The search field's placeholder in the mode.
std::string_view placeholder(SearchMode mode);
// The document kind of a document mode; none for items and customers.
std::optional<DocumentKind> documentKind(SearchMode mode);
// The symbol of the mode in the mode menu: "shippingbox" for items, "person.2" for customers, the
// document kind's symbol otherwise.
std::string_view symbol(SearchMode mode);

}  // namespace tarnel
