/*
 * Keeps settings in a JSON file without caching them: value, setValue, removeValue and
 * takeDamageNotice each take the mutex and then parse the file anew through contents(). A change
 * rewrites the whole object, not just one key. Damage found on the way is handled by
 * setAsideDamaged, which leaves a notice in memory until takeDamageNotice collects it.
 */
#include "core/storage/JsonFileDefaultsStore.h"

#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/SnapshotFile.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <utility>

namespace tarnel {

namespace {

constexpr std::string_view subject = "your settings";

}  // namespace

// What one look at the file gave. When damaged is true, values stays an empty object, so readers
// can use values without checking the flag; setValue must check it before saving.
struct JsonFileDefaultsStore::Contents {
    OrderedJson values = OrderedJson::object();
    bool damaged = false;  // there is a file, and it is no JSON object
};

bool DefaultsStore::boolean(std::string_view key) const
{
    // A stored value of another type, such as 1 or "true", counts as false; the type check comes
    // first because get<bool> throws on those.
    const auto stored = value(key);
    return stored && stored->is_boolean() && stored->get<bool>();
}

DefaultsStore& DefaultsStore::standard()
{
    static JsonFileDefaultsStore store(JsonFileDefaultsStore::standardFile());
    return store;
}

JsonFileDefaultsStore::JsonFileDefaultsStore(std::filesystem::path file)
    : JsonFileDefaultsStore(std::move(file), Clock::system())
{
}

JsonFileDefaultsStore::JsonFileDefaultsStore(std::filesystem::path file, Clock& clock)
    : file_(std::move(file)), clock_(&clock)
{
}

std::filesystem::path JsonFileDefaultsStore::standardFile()
{
    return AppStorageIdentity::configFolder() / "defaults.json";
}

JsonFileDefaultsStore::Contents JsonFileDefaultsStore::contents() const
{
    std::error_code error;
    // symlink_status doesn't follow links, so a link whose target is gone still counts as a file
    // here rather than as empty settings.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, error))) return {};
    const auto text = AtomicFile::read(file_);
    auto parsed = text ? parseOrderedJson(*text) : std::nullopt;
    // Valid JSON such as [] or 3 is damaged too, since keys can only be looked up in an object.
    if (!parsed || !parsed->is_object()) return {.damaged = true};
    return {.values = std::move(*parsed)};
}

std::error_code JsonFileDefaultsStore::setAsideDamaged()
{
    try {
        const std::string name = AtomicFile::setAside(file_, clock_->now());
        // The name alone: a failure the salesperson reads never shows a path.
        damageNotice_ = "Tarnel couldn't read its settings, so it starts from the default settings; the old settings "
                        "file was set aside as " +
                        name + " in Tarnel's settings folder.";
        // Cleared after a success, so that a later damaged file that can't be moved is reported
        // again.
        toldInPlace_ = false;
        return {};
    } catch (const std::filesystem::filesystem_error& failure) {
        return failure.code();
    }
}

void JsonFileDefaultsStore::store(const OrderedJson& contents)
{
    SnapshotFile::saveText(file_, writeJson(contents), subject);
}

std::optional<Json> JsonFileDefaultsStore::value(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    const OrderedJson all = contents().values;
    const auto found = all.find(key);
    if (found == all.end()) return std::nullopt;
    return Json(*found);
}

void JsonFileDefaultsStore::setValue(std::string_view key, const OrderedJson& value)
{
    std::lock_guard lock(mutex_);
    // Loading, changing and saving happen under one lock; otherwise two threads could start from
    // the same object and the later save would drop the other's key.
    Contents all = contents();
    if (all.damaged) {
        // A nonzero error code counts as true, so the throw comes before store and the damaged
        // file isn't replaced.
        if (const std::error_code failure = setAsideDamaged()) throw TarnelError(SnapshotFile::saveFailure(subject, failure));
    }
    all.values[std::string(key)] = value;
    store(all.values);
}

void JsonFileDefaultsStore::removeValue(std::string_view key)
{
    std::lock_guard lock(mutex_);
    OrderedJson all = contents().values;
    // A damaged file holds no key to remove, and is left for the next change to set aside.
    if (all.erase(std::string(key)) == 0) return;
    store(all);
}

std::optional<std::string> JsonFileDefaultsStore::takeDamageNotice()
{
    std::lock_guard lock(mutex_);
    // The move is tried only when the file is damaged, and its error code turns true on failure.
    // After a successful move stuck is false and the new notice leaves by the last return.
    const bool stuck = contents().damaged && setAsideDamaged();
    if (stuck && !std::exchange(toldInPlace_, true)) {
        return "Tarnel couldn't read its settings or set them aside, so it uses the default settings and saves no "
               "change to them until " +
               file_.string() + " is moved or removed.";
    }
    // Also delivers a notice left by an earlier setValue; handing it over empties the field, so
    // it's told once.
    return std::exchange(damageNotice_, std::nullopt);
}

}  // namespace tarnel
