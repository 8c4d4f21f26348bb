#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Json.h"
#include "core/storage/AtomicFile.h"

// Only the stores' own sources include this header, and they decode JSON anyway.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The rules every snapshot file of the storage folder follows: one compact JSON object, written in
// one step with mode 0600 into a folder created 0700; a file that cannot be read, parsed or decoded
// is no snapshot and is left as it is.
namespace tarnel::SnapshotFile {

// The JSON value in one of our stored files; nothing for a missing, unreadable or unparsable file
// (`parseJson` also refuses nesting deep enough to run the stack out).
std::optional<Json> readJson(const std::filesystem::path& file);

// The text of a kept file, read within `maxBytes`: "{}" when there is no file; nothing when it is
// no regular file or is larger.
std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes);
// The JSON object of a kept file, read within `maxBytes`: an empty object when there is no file;
// nothing when it is no regular file, is larger, is not JSON, holds another value or names a key of
// an object twice (`parseJsonOnce`).
std::optional<Json> readObject(const std::filesystem::path& file, std::size_t maxBytes);

// The snapshot in `file`, decoded by `decode` (which throws when the object is not one);
// nothing for a missing, unreadable, unparsable or undecodable file. Never fails.
template <class Decode>
auto decodeText(std::string_view text, Decode decode) -> std::optional<decltype(decode(std::declval<const Json&>()))>
{
    const auto json = parseJson(text);
    if (!json) return std::nullopt;
    try {
        return decode(*json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

template <class Decode>
auto load(const std::filesystem::path& file, Decode decode)
    -> std::optional<decltype(decode(std::declval<const Json&>()))>
{
    const auto text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    return decodeText(*text, decode);
}

// The same, read first by `read` (a fast reader of the text that gives nothing for any text it
// leaves to the full one, JsonReader.h), else by `decode`. Never fails.
template <class Read, class Decode>
auto load(const std::filesystem::path& file, Read read, Decode decode) -> decltype(load(file, decode))
{
    auto text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    if (auto fast = read(*text)) return fast;
    return decodeText(*text, decode);
}

// The snapshot in `file` (read as `load` reads it) when it belongs to exactly that organization and
// region; nothing otherwise.
// Never fails.
template <class... Readers>
auto loadOf(const std::filesystem::path& file, const std::string& organizationID, ZohoRegion region, Readers... readers)
    -> decltype(load(file, readers...))
{
    auto snapshot = load(file, readers...);
    if (!snapshot || snapshot->organizationID != organizationID || snapshot->region != region) return std::nullopt;
    return snapshot;
}

// Creates the file's folder (0700 for what it creates) and replaces the file with `json`. A failure
// of the file system throws TarnelError "Tarnel couldn't save <subject> on this computer." (with a
// word on the disk's room when it is full), never the file's path; the old file is then unchanged.
void save(const std::filesystem::path& file, const Json& json, std::string_view subject,
          AtomicFile::Durability durability = AtomicFile::Durability::ordinary);
// The same for JSON text already written with `writeJson`.
void saveText(const std::filesystem::path& file, std::string_view text, std::string_view subject,
              AtomicFile::Durability durability = AtomicFile::Durability::ordinary);
// The sentence of a failed save of `subject` with the system's error `code`.
std::string saveFailure(std::string_view subject, std::error_code code);

}  // namespace tarnel::SnapshotFile
