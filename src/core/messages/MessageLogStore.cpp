/*
 * Reads and rewrites one JSON file that holds the sent-message lists of several organizations.
 * Both load and save go through all(), which tells a missing file (an empty map) from an
 * unreadable one (nullopt). load turns nullopt into an empty list, while save throws on it, so a
 * caller that must not lose entries can't take an empty load as proof that the log is readable.
 * save reads, replaces one list and writes the whole map back, with no lock between the steps.
 */
#include "core/messages/MessageLogStore.h"

#include "core/common/TarnelError.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace tarnel {

namespace fs = std::filesystem;

const MessageLogStore& MessageLogStore::standard()
{
    static const MessageLogStore store{AppStorageIdentity::storageFolder()};
    return store;
}

std::string MessageLogStore::organizationKey(std::string_view organizationID, ZohoRegion region)
{
    return std::string(rawValue(region)) + ":" + std::string(organizationID);
}

std::optional<std::map<std::string, std::vector<SentMessage>>> MessageLogStore::all() const
{
    const fs::path file = root / fileName;
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    // Tested before the error code, because a missing file may set that code too; in the other
    // order a first save could be refused.
    if (status.type() == fs::file_type::not_found) return std::map<std::string, std::vector<SentMessage>>{};
    // A file that cannot even be looked at may still hold an unconfirmed message.
    if (error) return std::nullopt;
    const auto bytes = AtomicFile::read(file);
    if (!bytes) return std::nullopt;
    const auto json = parseJson(*bytes);
    if (!json || !json->is_object()) return std::nullopt;
    std::map<std::string, std::vector<SentMessage>> lists;
    try {
        for (const auto& [key, entries] : json->items()) {
            // One bad list or entry makes the whole file unreadable: returning the rest would let
            // the next save drop what was not understood.
            if (!entries.is_array()) return std::nullopt;
            auto& list = lists[key];
            list.reserve(entries.size());
            for (const Json& entry : entries) list.push_back(entry.get<SentMessage>());
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return lists;
}

std::vector<SentMessage> MessageLogStore::load(std::string_view organizationID, ZohoRegion region) const noexcept
{
    try {
        auto lists = all();
        if (!lists) return {};
        const auto found = lists->find(organizationKey(organizationID, region));
        if (found == lists->end()) return {};
        return std::move(found->second);
    } catch (...) {
        return {};
    }
}

void MessageLogStore::save(const std::vector<SentMessage>& messages, std::string_view organizationID,
                           ZohoRegion region) const
{
    auto lists = all();
    if (!lists) throw TarnelError(std::string(unreadable));
    // With 302 messages the first 2 are skipped and the newest 300 kept; the list has to come in
    // oldest first for this.
    const std::size_t skipped = messages.size() > limit ? messages.size() - limit : 0;
    (*lists)[organizationKey(organizationID, region)].assign(messages.begin() + static_cast<std::ptrdiff_t>(skipped),
                                                             messages.end());

    AtomicFile::createFolders(root);
    Json top = Json::object();
    for (const auto& [key, list] : *lists) top[key] = list;
    const std::string text = writeJson(top);
    const fs::path file = root / fileName;
    // The entry must be on disk before the message goes out.
    AtomicFile::write(file, text, AtomicFile::Durability::crashSafe);
    // Done after the write, since the mode belongs to the file that now stands at this path.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

}  // namespace tarnel
