#pragma once

#include "core/common/Json.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>

namespace tarnel {
class JsonMembers;
}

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
// What one "page_context" object says, read whole or member by member.
PageContext contextOf(const Json& context, bool readPerPage);
PageContext contextOf(const JsonMembers& context, bool readPerPage);

// Whether another page is wanted after one of `rowCount` rows (repeats counted).
bool morePages(const PageContext& context, std::size_t rowCount);

// What one page brought: what it says about the next, its rows (repeats counted) and how many were new.
struct PageRead {
    PageContext context;
    std::size_t rows = 0;
    std::size_t added = 0;
};

// Reads pages 1, 2, ... with `readPage` until one says none follow. More pages announced after a
// page that added nothing new, or after page `lastPage`, fail with TarnelError(`unfinished`): a
// list that never ends must not loop for ever. Cancellation is checked before every page.
void readPages(const std::function<PageRead(int page)>& readPage, std::string_view unfinished, std::stop_token stop);

}  // namespace tarnel::ZohoPaging
