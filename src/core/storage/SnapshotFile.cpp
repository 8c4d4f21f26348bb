/*
 * Reads and writes JSON files through AtomicFile, with reads reporting an unusable file as nothing
 * and saves throwing. In readObject a missing file arrives from readBounded as "{}" and parses to
 * an empty object, which keeps it apart from an unusable one. A save is turned into text first,
 * then written by saveText.
 */
#include "core/storage/SnapshotFile.h"

#include "core/common/TarnelError.h"

#include <cerrno>

namespace tarnel::SnapshotFile {

std::optional<Json> readJson(const std::filesystem::path& file)
{
    const auto text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    return parseJson(*text);
}

std::optional<std::string> readBounded(const std::filesystem::path& file, std::size_t maxBytes)
{
    std::error_code absent;
    // Looks at the link itself, so a link to a missing target counts as present and goes on to the
    // bounded read instead of passing for an empty object.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent))) return std::string("{}");
    return AtomicFile::read(file, maxBytes);
}

std::optional<Json> readObject(const std::filesystem::path& file, std::size_t maxBytes)
{
    std::optional<Json> json;
    {
        const std::optional<std::string> text = readBounded(file, maxBytes);
        if (!text) return std::nullopt;
        json = parseJsonOnce(*text);
    }
    if (!json || !json->is_object()) return std::nullopt;
    return json;
}

void save(const std::filesystem::path& file, const Json& json, std::string_view subject,
          AtomicFile::Durability durability)
{
    saveText(file, writeJson(json), subject, durability);
}

void saveText(const std::filesystem::path& file, std::string_view text, std::string_view subject,
              AtomicFile::Durability durability)
{
    try {
        AtomicFile::createFolders(file.parent_path());
        AtomicFile::write(file, text, durability);
    } catch (const std::filesystem::filesystem_error& failure) {
        // Only the error code is passed on, because the exception's own text can name the path.
        throw TarnelError(saveFailure(subject, failure.code()));
    }
}

std::string saveFailure(std::string_view subject, std::error_code code)
{
    std::string sentence = "Tarnel couldn't save " + std::string(subject) + " on this computer.";
    const bool full = code == std::errc::no_space_on_device || code == std::errc::file_too_large ||
                      code == std::error_code(EDQUOT, std::generic_category());
    // A full disk, a file over the size limit and an exceeded quota (EDQUOT) all add this hint.
    if (full) sentence += " Check the disk has room, then try again.";
    return sentence;
}

}  // namespace tarnel::SnapshotFile
