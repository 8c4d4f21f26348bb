#pragma once

// A warm catalog on disk as a signed-in user's home holds it: the chosen organization in the user
// defaults and a snapshot of 20,000 items in the storage folder (core only, for benchmarks that
// start the application and for those that make its models).
#include "core/common/Clock.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/DefaultsStore.h"
#include "core/storage/Preferences.h"

#include "BenchOnce.h"

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tarnel::bench {

// A small catalog in the test command's run of every benchmark once.
inline const int catalogSize = static_cast<int>(items(20'000));

// The organization "100" chosen (and the tour taken when `tourTaken`), and `catalogSize` items of
// it saved under `storage`; `adjust` changes each item before it is saved.
inline void saveWarmCatalog(DefaultsStore& defaults, const std::filesystem::path& storage, const Clock& clock,
                            const std::function<void(InventoryItem&)>& adjust = {}, bool tourTaken = false)
{
    std::filesystem::create_directories(storage);
    Preferences preferences;
    preferences.organization = Organization{"100", "North Shop", "USD", 2};
    preferences.organizationTargetID = "100";
    preferences.includeComposite = false;
    preferences.tourCompleted = tourTaken;
    preferences.save(defaults);
    static constexpr std::array<const char*, 6> families{"B", "W", "SB", "V", "DB", "P"};
    static constexpr std::array<const char*, 4> lines{"WS", "GS", "ES", "NB"};
    std::vector<InventoryItem> items;
    items.reserve(catalogSize);
    for (int index = 0; index < catalogSize; ++index) {
        InventoryItem item;
        item.id = std::to_string(100000 + index);
        const std::string family = families[static_cast<std::size_t>(index) % families.size()];
        const std::string line = lines[static_cast<std::size_t>(index / 6) % lines.size()];
        item.sku = family + std::to_string(9 + index % 40) + "_" + line + std::to_string(index / 24);
        item.name = std::to_string(9 + index % 40) + "\u2033 " + line + " cabinet " + family;
        item.invoiceDescription = "Plywood cabinet box with solid wood door.";
        item.rate = Decimal(100 + index % 300);
        item.unit = "pcs";
        item.fetchedAt = clock.now();
        if (adjust) adjust(item);
        items.push_back(std::move(item));
    }
    CatalogStore(storage).save(CatalogSnapshot{"100", ZohoRegion::us, std::move(items), clock.now(), false});
}

}  // namespace tarnel::bench
