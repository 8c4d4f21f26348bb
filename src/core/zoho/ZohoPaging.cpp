/*
 * Decides from a page's context and row count whether another page is wanted, and runs the loop
 * that asks for it. Both contextOf overloads go through one template, so a context reads alike
 * from either source.
 */
#include "core/zoho/ZohoPaging.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/TarnelError.h"
#include "core/planwright/TransportError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel::ZohoPaging {

namespace {

template <class Object>
PageContext readContext(const Object& context, bool readPerPage)
{
    PageContext read;
    if (readPerPage) {
        if (const auto perPage = JSONValue::number(context, "per_page")) {
            // A number with no 64-bit integer value falls back to 200.
            read.perPage = perPage->truncatedInt64().value_or(pageSize);
        }
    }
    read.hasMore = JSONValue::boolean(context, "has_more_page");
    return read;
}

}  // namespace

PageContext pageContext(const Json& answer, bool firstOfList, bool readPerPage)
{
    const Json* context = JSONValue::member(answer, "page_context");
    if (context && context->is_array()) {
        context = firstOfList && JSONValue::objectList(answer, "page_context") && !context->empty() ? &context->front()
                                                                                                    : nullptr;
    }
    if (!context || !context->is_object()) return {};
    return contextOf(*context, readPerPage);
}

PageContext contextOf(const Json& context, bool readPerPage) { return readContext(context, readPerPage); }

PageContext contextOf(const JsonMembers& context, bool readPerPage) { return readContext(context, readPerPage); }

bool morePages(const PageContext& context, std::size_t rowCount)
{
    if (context.hasMore) return *context.hasMore;
    // Without a flag a full page means more: 200 rows of 200 ask again, 199 end the list. The
    // floor of 1 keeps a per_page of 0 from making an empty page look full.
    return static_cast<std::int64_t>(rowCount) >= std::max<std::int64_t>(context.perPage, 1);
}

void readPages(const std::function<PageRead(int page)>& readPage, std::string_view unfinished, std::stop_token stop)
{
    for (int page = 1;; ++page) {
        if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
        const PageRead read = readPage(page);
        // Tested before the failure below, so a final page that added nothing new still ends
        // normally.
        if (!morePages(read.context, read.rows)) return;
        if (read.added == 0 || page >= lastPage) throw TarnelError(std::string(unfinished));
    }
}

}  // namespace tarnel::ZohoPaging
