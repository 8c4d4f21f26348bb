#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/messages/SentMessage.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The log of customer messages, one JSON object of entry lists keyed "<region>:<organization>".
// A file that cannot be read may hold a message that went out unconfirmed, so it is never
// overwritten, moved or removed here: saving refuses until the user moves it aside. Used on one
// thread; every save reads the file again.
struct MessageLogStore {
    static constexpr std::string_view fileName = "customer-messages-v1.json";
    // The most entries kept for one organization key; the oldest go first.
    static constexpr std::size_t limit = 300;
    static constexpr std::string_view unreadable =
        "Tarnel's record of sent messages (customer-messages-v1.json) can't be read, so nothing was sent: it may "
        "hold a message that went out unconfirmed. Move that file aside, then send again.";

    std::filesystem::path root;  // the folder that holds the file

    // The store in the storage folder, worked out on first use.
    static const MessageLogStore& standard();
    // "<region's raw value>:<organizationID>".
    static std::string organizationKey(std::string_view organizationID, ZohoRegion region);

    // The entries of one organization, oldest first; empty when there are none or the file cannot
    // be read. Never throws.
    std::vector<SentMessage> load(std::string_view organizationID, ZohoRegion region) const noexcept;
    // Replaces the entries of one organization with the last `limit` of `messages` and writes the
    // file atomically (folder 0700, file 0600), keeping every other organization's entries. Throws
    // TarnelError with `unreadable` when the file cannot be read, writing nothing; a failure of the
    // file system as std::filesystem::filesystem_error, the old file then unchanged.
    void save(const std::vector<SentMessage>& messages, std::string_view organizationID, ZohoRegion region) const;

private:
    std::optional<std::map<std::string, std::vector<SentMessage>>> all() const;
};

}  // namespace tarnel
