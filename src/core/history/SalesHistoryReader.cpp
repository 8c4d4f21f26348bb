#include "core/history/SalesHistoryReader.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonMembers.h"
#include "core/common/JsonReader.h"
#include "core/history/SalesHistory.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

namespace tarnel::SalesHistoryReader {

namespace {

namespace od = JsonReader::od;

// The page's own members, each given as the member of the parsed answer or as the one the fast
// reader passed over (nothing when missing): one decoding for both.
template <class Value>
void readFields(SalesHistoryPage& page, const Value* next, const Value* checkouts, const Value* refunds)
{
    if (const auto cursor = JSONValue::number(next))
        if (const auto whole = cursor->truncatedInt64()) page.next = *whole;
    page.checkouts = JSONValue::boolean(checkouts).value_or(false);
    page.refunds = JSONValue::boolean(refunds).value_or(false);
}

const JsonScalar* given(const std::optional<JsonScalar>& value) { return value ? &*value : nullptr; }

// A member of the page read once; a repeated key gives up, as the full reader keeps the last one.
void readOnce(std::optional<JsonScalar>& slot, od::value value)
{
    if (slot) throw JsonReaderGiveUp{};
    slot = JsonReader::scalar(value, 1);
}

}  // namespace

std::optional<SalesHistoryPage> page(std::string& body)
{
    thread_local JsonReader::Parser parser;
    // One entry's members at a time, decoded as soon as read.
    thread_local JsonMembers entry(SalesHistoryEntry::jsonKeys());
    // An unreadable entry throws, and the parser leaves the answer to `pageOf`.
    return parser.readObject(body, [](od::object& answer) {
        SalesHistoryPage read;
        bool listed = false;
        std::optional<JsonScalar> next, checkouts, refunds;
        JsonReader::forEachMember(answer, 1, [&](std::string_view key, od::value value) {
            if (key == "next") {
                readOnce(next, value);
            } else if (key == "checkouts") {
                readOnce(checkouts, value);
            } else if (key == "refunds") {
                readOnce(refunds, value);
            } else if (key == "entries") {
                if (listed) throw JsonReaderGiveUp{};
                listed = true;
                JsonReader::enter(1);
                od::array list = value.get_array();
                read.entries.reserve(list.count_elements());
                for (auto each : list) {
                    od::value element = each.value();
                    if (element.type() != od::json_type::object) throw JsonReaderGiveUp{};
                    JsonReader::readMembers(entry, element.get_object(), 3);
                    read.entries.push_back(SalesHistoryEntry::fromMembers(entry));
                }
            } else {
                return false;
            }
            return true;
        });
        if (!listed) throw JsonReaderGiveUp{};
        readFields(read, given(next), given(checkouts), given(refunds));
        return read;
    });
}

SalesHistoryPage pageOf(const Json& answer)
{
    if (!answer.is_object() || answer.empty()) throw SalesHistory::unreadable();
    const Json* entries = JSONValue::objectList(answer, "entries");
    if (entries == nullptr) throw SalesHistory::unreadable();
    SalesHistoryPage page;
    readFields(page, JSONValue::member(answer, "next"), JSONValue::member(answer, "checkouts"),
               JSONValue::member(answer, "refunds"));
    page.entries.reserve(entries->size());
    for (const Json& element : *entries) page.entries.push_back(SalesHistoryEntry::fromJson(element));
    return page;
}

}  // namespace tarnel::SalesHistoryReader
