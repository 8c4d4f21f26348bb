#pragma once

#include "core/common/Json.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tarnel::ZohoPaging {

inline constexpr std::int64_t pageSize = 200;
inline constexpr int lastPage = 1000;

// What a page of a Zoho list says about the pages after it.
struct PageContext {
    std::int64_t perPage = pageSize;
    std::optional<bool> hasMore;
};

// The answer's "page_context": an object, or (with `firstOfList`) the first object of a list;
// `readPerPage` takes its "per_page" over the size asked for.
PageContext pageContext(const Json& answer, bool firstOfList, bool readPerPage);

// Whether another page is wanted after one of `rowCount` rows (repeats counted).
bool morePages(const PageContext& context, std::size_t rowCount);

}  // namespace tarnel::ZohoPaging
