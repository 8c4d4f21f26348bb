#include "core/storage/SnapshotFile.h"

#include <utility>
#include <vector>

namespace tarnel::SnapshotFile {

namespace {

// Far deeper than any stored form of ours, far shallower than the stack allows.
constexpr std::size_t deepestNesting = 64;

bool nestedWithinLimit(const Json& root)
{
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        if (depth > deepestNesting) return false;
        for (const Json& element : *value) pending.emplace_back(&element, depth + 1);
    }
    return true;
}

}  // namespace

std::optional<Json> readJson(const std::filesystem::path& file)
{
    const auto text = AtomicFile::read(file);
    if (!text) return std::nullopt;
    auto json = parseJson(*text);
    if (!json || !nestedWithinLimit(*json)) return std::nullopt;
    return json;
}

void save(const std::filesystem::path& file, const Json& json, AtomicFile::Durability durability)
{
    AtomicFile::createFolders(file.parent_path());
    AtomicFile::write(file, writeJson(json), durability);
}

}  // namespace tarnel::SnapshotFile
