#pragma once

#include "core/storage/DefaultsStore.h"

#include <filesystem>
#include <mutex>

namespace tarnel {

// The user defaults as one JSON object in a file of our own, read afresh on every access (another
// process may have changed it) and replaced in one step on every change. A file that is not a
// JSON object reads as empty defaults. Every key keeps its place in the file.
class JsonFileDefaultsStore final : public DefaultsStore {
public:
    explicit JsonFileDefaultsStore(std::filesystem::path file);

    // "defaults.json" in the application's configuration folder.
    static std::filesystem::path standardFile();

    const std::filesystem::path& file() const { return file_; }

    std::optional<Json> value(std::string_view key) const override;
    void setValue(std::string_view key, const OrderedJson& value) override;
    void removeValue(std::string_view key) override;

private:
    OrderedJson contents() const;
    void store(const OrderedJson& contents);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
};

}  // namespace tarnel
