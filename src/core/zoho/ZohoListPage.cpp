/*
 * Holds the non-template steps of the direct page read: taking the code and the page context, each
 * at most once, and judging success. A repeated key throws JsonReaderGiveUp, which ends the direct
 * read instead of choosing between two values.
 */
#include "core/zoho/ZohoListPage.h"

namespace tarnel::ZohoListPage::detail {

namespace {

const JsonKeyTable contextKeys{{"has_more_page"}, {"per_page"}};

void once(bool& seen)
{
    if (seen) throw JsonReaderGiveUp{};
    seen = true;
}

}  // namespace

JsonScalar readCode(JsonReader::od::value value, bool& seen)
{
    once(seen);
    return JsonReader::scalar(value, 1);
}

ZohoPaging::PageContext readContext(JsonReader::od::value value, const Layout& layout, bool& seen)
{
    namespace od = JsonReader::od;
    once(seen);
    const auto type = value.type().value();
    if (type == od::json_type::object) {
        JsonMembers context(contextKeys);
        JsonReader::readMembers(context, value.get_object(), 2);
        return ZohoPaging::contextOf(context, layout.readPerPage);
    }
    // A list whose first object would be the context is left to the full reader.
    if (type == od::json_type::array && layout.contextFirstOfList) throw JsonReaderGiveUp{};
    // A context of another type is stepped over and gives the defaults: 200 rows a page, nothing
    // said about more.
    JsonReader::skip(value, 1);
    return {};
}

bool isSuccess(const ZohoRelayResponse& response, const std::optional<JsonScalar>& code)
{
    // A 200 without a code fails here just as a 404 does.
    if (response.status < 200 || response.status > 299 || !code) return false;
    const auto number = JSONValue::number(&*code);
    return number && number->truncatedInt64() == std::optional<std::int64_t>(0);
}

}  // namespace tarnel::ZohoListPage::detail
