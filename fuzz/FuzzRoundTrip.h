#pragma once

#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <type_traits>

// Stored forms: a record is written as JSON text and read back.
namespace tarnel::fuzz {

// The record that `json` holds in its stored form; nothing when the reader refuses it.
template <class Record>
std::optional<Record> decoded(const Json& json)
{
    try {
        return json.get<Record>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The stored JSON text of `record`, with its keys in their fixed order where its form gives one.
template <class Record>
std::string storedText(const Record& record)
{
    if constexpr (std::is_constructible_v<Json, const Record&>) {
        return writeJson(Json(record));
    } else {
        return writeJson(OrderedJson(record));
    }
}

// Writes `record` as stored JSON text and reads it back: no store may write what its reader refuses,
// and writing the record read back gives the same text. Gives the record read back.
template <class Record>
Record roundTripped(const Record& record)
{
    const std::string written = storedText(record);
    const auto reparsed = parseJson(written);
    require(reparsed.has_value(), "a stored form parses");
    auto reread = decoded<Record>(*reparsed);
    require(reread.has_value(), "a stored form is read back");
    require(storedText(*reread) == written, "a stored form read back is written the same");
    return std::move(*reread);
}

}  // namespace tarnel::fuzz
