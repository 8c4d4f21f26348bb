#include "core/storage/SnapshotFile.h"

namespace tarnel::SnapshotFile {

void save(const std::filesystem::path& file, const Json& json, AtomicFile::Durability durability)
{
    AtomicFile::createFolders(file.parent_path());
    AtomicFile::write(file, writeJson(json), durability);
}

}  // namespace tarnel::SnapshotFile
