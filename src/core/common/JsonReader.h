#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/JsonMembers.h"

#include <simdjson.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Fast readers of large JSON texts (stored catalogs and directories, Zoho's list pages) straight
// into records, over simdjson's On-Demand API, one value at a time. Such a reader reads only the
// shape our writers and Zoho give, and checks every value it passes over as fully as `parseJson`
// does; on anything else (a value of another type, a repeated key, text that is no JSON, anything
// after the value) it gives up, and its caller reads the same text the full way. So the two accept
// and refuse exactly the same texts, and the full reader's error is the one users see.
// Only the readers' own sources include this header: it is large.
// Profiles name the On-Demand code simdjson::fallback: its inline templates are compiled for the
// build's baseline x86-64 target. The heavy stages, indexing the text and unescaping strings, go
// through the library's kernel chosen for the CPU at run time (haswell, icelake), so building for
// a newer CPU would gain little and lose the machines without it.
namespace tarnel::JsonReader {

namespace od = simdjson::ondemand;

// `parseJson` refuses containers nested deeper than this; so do the fast readers.
inline constexpr int maximumNesting = 512;

// One parser, reused on one thread: its buffers grow to the largest text it has read.
class Parser {
public:
    // `read(object)` over the one JSON object that `text` holds, nothing after it; nothing when
    // the text is anything else or `read` gives up. `text` gets room for the parser's padding.
    template <class Read>
    auto readObject(std::string& text, Read&& read) -> std::optional<std::invoke_result_t<Read, od::object&>>
    {
        text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        return readPadded(text.data(), text.size(), text.capacity(), std::forward<Read>(read));
    }
    // The same over text the parser copies first.
    template <class Read>
    auto readObject(std::string_view text, Read&& read) -> std::optional<std::invoke_result_t<Read, od::object&>>
    {
        copy_.assign(text);
        return readObject(copy_, std::forward<Read>(read));
    }

private:
    template <class Read>
    auto readPadded(const char* data, std::size_t size, std::size_t capacity, Read&& read)
        -> std::optional<std::invoke_result_t<Read, od::object&>>
    {
        try {
            skipByteOrderMark(data, size, capacity);
            od::document document = parser_.iterate(data, size, capacity);
            od::object object = document.get_object();
            auto result = read(object);
            if (document.current_location().error() == simdjson::SUCCESS) return std::nullopt;  // more text
            return result;
        } catch (const JsonReaderGiveUp&) {
            return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    static void skipByteOrderMark(const char*& data, std::size_t& size, std::size_t& capacity);

    od::parser parser_;
    std::string copy_;
};

// Checks a value nobody reads as fully as `parseJson` would; `depth` counts the containers it is in.
void skip(od::value value, int depth);
// Throws when one more level of containers would be deeper than `parseJson` reads.
void enter(int depth);

// Any value as the tolerant readers see it: containers checked and described, not kept.
JsonScalar scalar(od::value value, int depth);

// Strict readers of our own stored forms (stored::text and its kin).
std::string_view text(od::value value);
std::string ownedText(od::value value);
bool boolean(od::value value);
bool isNull(od::value value);
// A number's own token, checked as `parseJson` checks it.
std::string_view numberToken(od::value value);
Decimal decimal(od::value value);
int integer(od::value value);
Date date(od::value value);

// An enumeration written as its raw text; any other text gives up.
template <class Enumeration, class FromRaw>
Enumeration enumeration(od::value value, FromRaw fromRaw)
{
    const std::optional<Enumeration> read = fromRaw(text(value));
    if (!read) throw JsonReaderGiveUp{};
    return *read;
}

// Every member of `object` into the slots of the keys `members` asks for (each key once); the
// others are checked and passed over. `depth` counts the containers `object` is in, itself included.
void readMembers(JsonMembers& members, od::object object, int depth);

// A required member, read once: a key twice, or a missing one, gives up.
template <class Value>
class Required {
public:
    void set(Value value)
    {
        if (value_) throw JsonReaderGiveUp{};
        value_ = std::move(value);
    }
    Value take()
    {
        if (!value_) throw JsonReaderGiveUp{};
        return std::move(*value_);
    }

private:
    std::optional<Value> value_;
};

// An optional member, read once: missing or null is nothing.
template <class Value>
class Optional {
public:
    // Reads the member with `read` unless it is null.
    template <class Read>
    void read(od::value value, Read&& readValue)
    {
        if (seen_) throw JsonReaderGiveUp{};
        seen_ = true;
        if (!isNull(value)) value_ = readValue(value);
    }
    std::optional<Value> take() { return std::move(value_); }

private:
    bool seen_ = false;
    std::optional<Value> value_;
};

// A member's key, checked as `parseJson` checks texts.
std::string_view key(simdjson::simdjson_result<od::field>& field);

// Each member of an object, offered to `read(key, value)` first; a member it does not take (it
// returns false) is checked and passed over. `depth` counts the containers the object is in.
template <class Read>
void forEachMember(od::object object, int depth, Read&& read)
{
    for (auto field : object) {
        const std::string_view name = key(field);
        od::value member = field.value();
        if (!read(name, member)) skip(member, depth + 1);
    }
}
template <class Read>
void forEachMember(od::value value, int depth, Read&& read)
{
    enter(depth);
    forEachMember(value.get_object(), depth, std::forward<Read>(read));
}

// Each element of an array, read with `read(value, depth)`; anything else gives up.
template <class Read>
void forEach(od::value value, int depth, Read&& read)
{
    enter(depth);
    for (auto element : value.get_array()) read(element.value(), depth + 1);
}

// A list of records, each read with `read(value, depth)`. The elements are counted first, over the
// parser's index, so that the list is allocated once at its size: records are large, and a growing
// list would move each several times and fault in memory it frees again.
template <class Record, class Read>
std::vector<Record> records(od::value value, int depth, Read&& read)
{
    enter(depth);
    od::array list = value.get_array();
    std::vector<Record> result;
    result.reserve(list.count_elements());
    for (auto element : list) result.push_back(read(element.value(), depth + 1));
    return result;
}

}  // namespace tarnel::JsonReader
