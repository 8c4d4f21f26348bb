#include "core/storage/SnapshotFile.h"

namespace tarnel::SnapshotFile {

std::optional<Json> readJson(const std::filesystem::path& file)
{
    const auto text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    return parseJson(*text);
}

void save(const std::filesystem::path& file, const Json& json, AtomicFile::Durability durability)
{
    saveText(file, writeJson(json), durability);
}

void saveText(const std::filesystem::path& file, std::string_view text, AtomicFile::Durability durability)
{
    AtomicFile::createFolders(file.parent_path());
    AtomicFile::write(file, text, durability);
}

}  // namespace tarnel::SnapshotFile
