/*
 * Keeps one checkpoint file per pair of Books and Inventory IDs and region, with the file name
 * derived from those three. save, load, clear and setAside go through fileName, while clearAll
 * walks the folder itself. Files that can't be read, or that may be the last trace of Zoho
 * records, are renamed rather than deleted.
 */
#include "core/storage/NewCustomerQuoteStore.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/storage/SnapshotFile.h"

namespace tarnel {

// Only the clock's address is kept, so the clock must outlive the store.
NewCustomerQuoteStore::NewCustomerQuoteStore(std::filesystem::path storageFolder, Clock& clock)
    : folder_(std::move(storageFolder) / folderName), clock_(&clock)
{
}

std::optional<std::string> NewCustomerQuoteStore::fileName(const std::string& booksID, const std::string& inventoryID,
                                                           ZohoRegion region)
{
    // Both IDs must pass before they become part of a path. For a bad one load and setAside give
    // nothing, clear does nothing and save throws. IDs 12 and 34 give the region's raw value
    // followed by "-12-34.json".
    if (!text::isNumberText(booksID) || !text::isNumberText(inventoryID)) return std::nullopt;
    return std::string(rawValue(region)) + "-" + booksID + "-" + inventoryID + ".json";
}

std::optional<NewCustomerQuoteSnapshot>
NewCustomerQuoteStore::load(const std::string& booksID, const std::string& inventoryID, ZohoRegion region) const
{
    const auto name = fileName(booksID, inventoryID, region);
    if (!name) return std::nullopt;
    auto snapshot = SnapshotFile::load(folder_ / *name, stored::decoded<NewCustomerQuoteSnapshot>);
    // The content must agree with the name it was found under, so a file copied or renamed to
    // another organization's name isn't taken for its quote.
    if (!snapshot || snapshot->booksID != booksID || snapshot->inventoryID != inventoryID ||
        snapshot->region != region) {
        return std::nullopt;
    }
    return snapshot;
}

void NewCustomerQuoteStore::save(const NewCustomerQuoteSnapshot& snapshot) const
{
    const auto name = fileName(snapshot.booksID, snapshot.inventoryID, snapshot.region);
    if (!name) throw TarnelError(std::string(invalidIDsMessage));
    const std::filesystem::path file = folder_ / *name;
    try {
        std::error_code error;
        // A file that is there but that load rejects is moved aside first, since the save would
        // otherwise replace it. A checkpoint that loads is simply replaced.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) &&
            !load(snapshot.booksID, snapshot.inventoryID, snapshot.region)) {
            AtomicFile::setAside(file, clock_->now());
        }
        SnapshotFile::saveText(file, writeJson(orderedStoredForm(snapshot)), "the new customer's quote",
                               AtomicFile::Durability::crashSafe);
    } catch (const std::exception&) {
        // Any failure of the move or the save becomes this one message. The error for bad IDs is
        // thrown before the try, so it keeps its own text.
        throw TarnelError(std::string(saveFailedMessage));
    }
}

void NewCustomerQuoteStore::clear(const std::string& booksID, const std::string& inventoryID, ZohoRegion region) const
{
    const auto name = fileName(booksID, inventoryID, region);
    if (name) AtomicFile::removeIfPresent(folder_ / *name);
}

std::optional<std::string> NewCustomerQuoteStore::setAside(const std::string& booksID, const std::string& inventoryID,
                                                           ZohoRegion region) const
{
    const auto name = fileName(booksID, inventoryID, region);
    if (!name) return std::nullopt;
    const std::filesystem::path file = folder_ / *name;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return std::nullopt;
    return moveAside(file);
}

std::string NewCustomerQuoteStore::moveAside(const std::filesystem::path& file) const
{
    // Passes its own label, where save leaves the default for files that couldn't be loaded.
    return AtomicFile::setAside(file, clock_->now(), "set-aside");
}

std::vector<std::optional<NewCustomerQuoteProgress>> NewCustomerQuoteStore::clearAll() const
{
    std::vector<std::optional<NewCustomerQuoteProgress>> setAsideProgress;
    std::error_code error;
    if (!std::filesystem::is_directory(folder_, error)) return setAsideProgress;
    // The paths are gathered before anything is changed, because whether a running directory
    // iterator sees files removed or renamed meanwhile is unspecified.
    std::vector<std::filesystem::path> checkpoints;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        if (entry.path().extension() == ".json") checkpoints.push_back(entry.path());
    }
    for (const std::filesystem::path& file : checkpoints) {
        auto snapshot = SnapshotFile::load(file, stored::decoded<NewCustomerQuoteSnapshot>);
        // Deleted only when it can be read and shows no possible Zoho record; an unreadable file
        // might have one, so it is set aside.
        if (snapshot && !snapshot->progress.mayHaveZohoRecords()) {
            AtomicFile::removeIfPresent(file);
            continue;
        }
        moveAside(file);
        // One entry for each file set aside, with no value when its content couldn't be read.
        setAsideProgress.push_back(snapshot ? std::optional(snapshot->progress) : std::nullopt);
    }
    // Runs before the folder's removal, which works only on an empty folder: leftover staging
    // files would keep it in place.
    AtomicFile::sweepStaging(folder_);
    std::filesystem::remove(folder_, error);  // only when nothing was set aside
    return setAsideProgress;
}

}  // namespace tarnel
