#pragma once

#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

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

// Writes `record` as stored JSON text and reads it back: no store may write what its reader refuses,
// and writing the record read back gives the same text. Gives the record read back.
template <class Record>
Record roundTripped(const Record& record)
{
    const std::string written = writeJson(Json(record));
    const auto reparsed = parseJson(written);
    require(reparsed.has_value(), "a stored form parses");
    auto reread = decoded<Record>(*reparsed);
    require(reread.has_value(), "a stored form is read back");
    require(writeJson(Json(*reread)) == written, "a stored form read back is written the same");
    return std::move(*reread);
}

}  // namespace tarnel::fuzz
