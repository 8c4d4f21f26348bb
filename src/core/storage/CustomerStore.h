#pragma once

#include "core/catalog/ZohoRegion.h"
#include "core/common/Date.h"
#include "core/common/Json.h"
#include "core/customers/Customer.h"
#include "core/storage/AppStorageIdentity.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// The last synced customer directory of one organization in one region.
struct CustomerSnapshot {
    std::string organizationID;
    ZohoRegion region = ZohoRegion::us;
    std::vector<Customer> customers;
    Date syncedAt;
};

void to_json(Json& json, const CustomerSnapshot& snapshot);
void from_json(const Json& json, CustomerSnapshot& snapshot);

// "customers-v1.json" in the storage folder. No state and no cache: every call reads or writes the file.
class CustomerStore {
public:
    static constexpr std::string_view fileName = "customers-v1.json";

    explicit CustomerStore(std::filesystem::path folder = AppStorageIdentity::storageFolder());

    // The snapshot of exactly that organization and region; nothing for any problem. Never fails.
    std::optional<CustomerSnapshot> load(const std::string& organizationID, ZohoRegion region) const;
    // Throws TarnelError with a sentence (no path); a failed save leaves the previous file in place.
    void save(const CustomerSnapshot& snapshot) const;

    // The two readers `load` uses, each alone: straight from the text into customers (nothing for
    // any text it leaves to the other), and the full parse then decode. Both give the same snapshot.
    static std::optional<CustomerSnapshot> readDirect(std::string& text);
    static std::optional<CustomerSnapshot> readFull(std::string_view text);
    // Removes the file; no file is no error.
    void clear() const;

private:
    std::filesystem::path file_;
};

}  // namespace tarnel
