#pragma once

#include "core/storage/DefaultsStore.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace tarnel {

class Clock;

// The user defaults as one JSON object in a file of our own, read afresh on every access (another
// process may have changed it) and replaced in one step on every change. A file that cannot be read
// as a JSON object reads as empty defaults and is never written over: the first change, or the
// application's look at start (`takeDamageNotice`), sets it aside beside itself under a ".corrupt-"
// name first, so a process that only reads leaves it in place. Every key keeps its place in the file.
class JsonFileDefaultsStore final : public DefaultsStore {
public:
    explicit JsonFileDefaultsStore(std::filesystem::path file);
    // A damaged file's set-aside name carries the time `clock` tells.
    JsonFileDefaultsStore(std::filesystem::path file, Clock& clock);

    // "defaults.json" in the application's configuration folder.
    static std::filesystem::path standardFile();

    const std::filesystem::path& file() const { return file_; }

    std::optional<Json> value(std::string_view key) const override;
    // Throws TarnelError "Tarnel couldn't save your settings on this computer." when a damaged file
    // cannot be set aside; the file is then unchanged.
    void setValue(std::string_view key, const OrderedJson& value) override;
    void removeValue(std::string_view key) override;
    std::optional<std::string> takeDamageNotice() override;

private:
    struct Contents;
    Contents contents() const;
    // Moves the damaged file aside and keeps the notice saying where; the failure when it stays in place.
    std::error_code setAsideDamaged();
    void store(const OrderedJson& contents);

    std::filesystem::path file_;
    Clock* clock_;
    mutable std::mutex mutex_;
    std::optional<std::string> damageNotice_;
    bool toldInPlace_ = false;  // that a damaged file could not be set aside
};

}  // namespace tarnel
