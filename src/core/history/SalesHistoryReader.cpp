#include "core/history/SalesHistoryReader.h"

#include "core/common/JSONValue.h"
#include "core/common/JsonReader.h"
#include "core/history/SalesHistory.h"

#include <nlohmann/json.hpp>

namespace tarnel::SalesHistoryReader {

namespace {

SalesHistoryEntry entryFrom(const Json& element) { return SalesHistoryEntry::fromJson(element); }
SalesHistoryEntry entryFrom(const JsonMembers& element) { return SalesHistoryEntry::fromMembers(element); }

// One decoding for an answer parsed whole and for one read member by member.
template <class Object>
SalesHistoryPage pageFrom(const Object& answer)
{
    const auto* entries = JSONValue::objectList(answer, "entries");
    if (entries == nullptr) throw SalesHistory::unreadable();
    SalesHistoryPage page;
    if (const auto next = JSONValue::number(answer, "next"))
        if (const auto whole = next->truncatedInt64()) page.next = *whole;
    page.checkouts = JSONValue::boolean(answer, "checkouts").value_or(false);
    page.refunds = JSONValue::boolean(answer, "refunds").value_or(false);
    page.entries.reserve(entries->size());
    for (const auto& element : *entries) page.entries.push_back(entryFrom(element));
    return page;
}

const JsonKeyTable& answerKeys()
{
    static const JsonKeyTable keys{
        {"entries", &SalesHistoryEntry::jsonKeys()}, {"next"}, {"checkouts"}, {"refunds"}};
    return keys;
}

}  // namespace

std::optional<SalesHistoryPage> page(std::string& body)
{
    thread_local JsonReader::Parser parser;
    thread_local JsonMembers answer(answerKeys());
    // An unreadable page throws, and the parser leaves the answer to `pageOf`.
    return parser.readObject(body, [](JsonReader::od::object& object) {
        JsonReader::readMembers(answer, object, 1);
        return pageFrom(answer);
    });
}

SalesHistoryPage pageOf(const Json& answer)
{
    if (!answer.is_object() || answer.empty()) throw SalesHistory::unreadable();
    return pageFrom(answer);
}

}  // namespace tarnel::SalesHistoryReader
