#include "core/storage/JsonFileDefaultsStore.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

namespace tarnel {

bool DefaultsStore::boolean(std::string_view key) const
{
    const auto stored = value(key);
    return stored && stored->is_boolean() && stored->get<bool>();
}

DefaultsStore& DefaultsStore::standard()
{
    static JsonFileDefaultsStore store(JsonFileDefaultsStore::standardFile());
    return store;
}

JsonFileDefaultsStore::JsonFileDefaultsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path JsonFileDefaultsStore::standardFile()
{
    return AppStorageIdentity::configFolder() / "defaults.json";
}

OrderedJson JsonFileDefaultsStore::contents() const
{
    const auto text = AtomicFile::read(file_);
    auto parsed = text ? parseOrderedJson(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) return OrderedJson::object();
    return std::move(*parsed);
}

void JsonFileDefaultsStore::store(const OrderedJson& contents)
{
    SnapshotFile::saveText(file_, writeJson(contents), "your settings");
}

std::optional<Json> JsonFileDefaultsStore::value(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const OrderedJson all = contents();
    const auto found = all.find(key);
    if (found == all.end()) return std::nullopt;
    return Json(*found);
}

void JsonFileDefaultsStore::setValue(std::string_view key, const OrderedJson& value)
{
    std::lock_guard lock(mutex_);
    OrderedJson all = contents();
    all[std::string(key)] = value;
    store(all);
}

void JsonFileDefaultsStore::removeValue(std::string_view key)
{
    std::lock_guard lock(mutex_);
    OrderedJson all = contents();
    if (all.erase(std::string(key)) == 0) return;
    store(all);
}

}  // namespace tarnel
