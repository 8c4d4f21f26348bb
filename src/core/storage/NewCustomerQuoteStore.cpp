#include "core/storage/NewCustomerQuoteStore.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/storage/SnapshotFile.h"

namespace tarnel {

NewCustomerQuoteStore::NewCustomerQuoteStore(std::filesystem::path storageFolder, Clock& clock)
    : folder_(std::move(storageFolder) / folderName), clock_(&clock)
{
}

std::optional<std::string> NewCustomerQuoteStore::fileName(const std::string& booksID, const std::string& inventoryID,
                                                           ZohoRegion region)
{
    if (!text::isNumberText(booksID) || !text::isNumberText(inventoryID)) return std::nullopt;
    return std::string(rawValue(region)) + "-" + booksID + "-" + inventoryID + ".json";
}

std::optional<NewCustomerQuoteSnapshot>
NewCustomerQuoteStore::load(const std::string& booksID, const std::string& inventoryID, ZohoRegion region) const
{
    const auto name = fileName(booksID, inventoryID, region);
    if (!name) return std::nullopt;
    auto snapshot = SnapshotFile::load(folder_ / *name, stored::decoded<NewCustomerQuoteSnapshot>);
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
        if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) &&
            !load(snapshot.booksID, snapshot.inventoryID, snapshot.region)) {
            AtomicFile::moveWithoutReplacing(file, folder_ / AtomicFile::setAsideName(file, clock_->now()));
        }
        SnapshotFile::save(file, Json(snapshot), AtomicFile::Durability::crashSafe);
    } catch (const std::exception&) {
        throw TarnelError(std::string(saveFailedMessage));
    }
}

void NewCustomerQuoteStore::clear(const std::string& booksID, const std::string& inventoryID, ZohoRegion region) const
{
    const auto name = fileName(booksID, inventoryID, region);
    if (name) AtomicFile::removeIfPresent(folder_ / *name);
}

void NewCustomerQuoteStore::clearAll() const { std::filesystem::remove_all(folder_); }

}  // namespace tarnel
