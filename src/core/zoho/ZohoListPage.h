#pragma once

#include "core/common/JSONValue.h"
#include "core/common/JsonReader.h"
#include "core/zoho/ZohoPaging.h"
#include "core/zoho/ZohoRelay.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// One page of a Zoho list read straight from the relayed text into records, when it is a plain
// success; anything else is left to the full decoding of the answer, which reports what is wrong.
namespace tarnel::ZohoListPage {

template <class Row>
struct Page {
    std::vector<Row> rows;  // every row in the page's order, repeats included
    ZohoPaging::PageContext context;
};

// How a list's page is laid out.
struct Layout {
    // The keys the rows may come under, the first one that holds a list of objects winning.
    std::array<std::string_view, 2> listKeys;
    const JsonKeyTable* rowKeys = nullptr;
    bool contextFirstOfList = false;  // as ZohoPaging::pageContext takes them
    bool readPerPage = false;
};

// The page when the answer is a 2xx JSON object whose "code" reads 0 and whose rows are a list of
// objects each of which `readRow(members)` reads; nothing otherwise.
template <class Row, class ReadRow>
std::optional<Page<Row>> read(JsonReader::Parser& parser, const ZohoRelayResponse& response, const Layout& layout,
                              ReadRow readRow);

// --- implementation ---

namespace detail {

JsonScalar readCode(JsonReader::od::value value, bool& seen);
ZohoPaging::PageContext readContext(JsonReader::od::value value, const Layout& layout, bool& seen);
bool isSuccess(const ZohoRelayResponse& response, const std::optional<JsonScalar>& code);

}  // namespace detail

template <class Row, class ReadRow>
std::optional<Page<Row>> read(JsonReader::Parser& parser, const ZohoRelayResponse& response, const Layout& layout,
                              ReadRow readRow)
{
    namespace od = JsonReader::od;
    if (response.isPDF || response.status < 200 || response.status > 299) return std::nullopt;
    return parser.readObject(std::string_view(response.body), [&](od::object& answer) {
        std::array<std::optional<std::vector<Row>>, 2> lists;
        std::array<bool, 2> listSeen{false, false};
        std::optional<JsonScalar> code;
        bool codeSeen = false;
        bool contextSeen = false;
        ZohoPaging::PageContext context;
        JsonMembers row(*layout.rowKeys);
        JsonReader::forEachMember(answer, 1, [&](std::string_view key, od::value value) {
            for (std::size_t index = 0; index < lists.size(); ++index) {
                if (layout.listKeys[index].empty() || key != layout.listKeys[index]) continue;
                if (listSeen[index]) throw JsonReaderGiveUp{};
                listSeen[index] = true;
                auto& rows = lists[index].emplace();
                if (value.type() != od::json_type::array) {
                    // A list key that holds no list reads as no rows; the second key may still hold them.
                    JsonReader::skip(value, 1);
                    lists[index].reset();
                    return true;
                }
                JsonReader::enter(1);
                od::array list = value.get_array();
                rows.reserve(list.count_elements());  // rows are large: allocated once, never moved
                for (auto each : list) {
                    od::value element = each.value();
                    if (element.type() != od::json_type::object) throw JsonReaderGiveUp{};
                    JsonReader::enter(2);
                    JsonReader::readMembers(row, element.get_object(), 3);
                    rows.push_back(readRow(row));
                }
                return true;
            }
            if (key == "code") {
                code = detail::readCode(value, codeSeen);
                return true;
            }
            if (key == "page_context") {
                context = detail::readContext(value, layout, contextSeen);
                return true;
            }
            return false;
        });
        if (!detail::isSuccess(response, code)) throw JsonReaderGiveUp{};
        for (auto& rows : lists) {
            if (rows) return Page<Row>{.rows = std::move(*rows), .context = context};
        }
        throw JsonReaderGiveUp{};
    });
}

}  // namespace tarnel::ZohoListPage
