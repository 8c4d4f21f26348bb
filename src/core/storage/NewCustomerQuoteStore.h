#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The recovery checkpoints of new-customer quotes: one file per Books organization, Inventory
// organization and region in the folder "new-customer-quotes" of the storage folder. A checkpoint
// is on the disk before the Zoho request it announces goes out, so every save is crash-safe. A file
// that is not a readable checkpoint of its own triple may still name Zoho records already made:
// a save moves it aside instead of overwriting it.
class NewCustomerQuoteStore {
public:
    static constexpr std::string_view folderName = "new-customer-quotes";
    static constexpr std::string_view invalidIDsMessage =
        "The selected organizations have invalid IDs. Re-select them in Settings.";
    static constexpr std::string_view saveFailedMessage =
        "The quote's recovery checkpoint could not be saved on this computer. Check available disk space and folder "
        "permissions before continuing.";

    explicit NewCustomerQuoteStore(std::filesystem::path storageFolder = AppStorageIdentity::storageFolder(),
                                   Clock& clock = Clock::system());

    // "<region>-<books>-<inventory>.json", or nothing unless both identifiers are non-empty and made
    // of numeric characters only.
    static std::optional<std::string> fileName(const std::string& booksID, const std::string& inventoryID,
                                               ZohoRegion region);

    // The checkpoint of exactly that triple; nothing for any problem. Never fails; never changes the file.
    std::optional<NewCustomerQuoteSnapshot> load(const std::string& booksID, const std::string& inventoryID,
                                                 ZohoRegion region) const;
    // Throws TarnelError with `invalidIDsMessage` or `saveFailedMessage`.
    void save(const NewCustomerQuoteSnapshot& snapshot) const;
    // Removes the triple's file; nothing happens without one. Throws std::filesystem::filesystem_error.
    void clear(const std::string& booksID, const std::string& inventoryID, ZohoRegion region) const;
    // Moves the triple's file aside ("<name>.set-aside-<UTC time>") instead of deleting it, for a
    // checkpoint that may name records in Zoho. Answers the new file name, or nothing when there
    // was no file. Throws std::filesystem::filesystem_error.
    std::optional<std::string> setAside(const std::string& booksID, const std::string& inventoryID,
                                        ZohoRegion region) const;
    // Removes every checkpoint that names no Zoho record; one that may name some, or that cannot be
    // read, is set aside instead and its progress (nothing for an unreadable file) is answered.
    // Copies set aside earlier stay. No folder is no error.
    std::vector<std::optional<NewCustomerQuoteProgress>> clearAll() const;

private:
    // Renames `file` in the folder so that nothing reads or removes it again; the new name.
    std::string moveAside(const std::filesystem::path& file) const;
    std::filesystem::path folder_;
    Clock* clock_;
};

}  // namespace tarnel
