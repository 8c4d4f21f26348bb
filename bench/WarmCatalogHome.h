#pragma once

// A temporary home with the stored sign-in, the chosen organization and a warm catalog snapshot of
// 20,000 items on disk, for the benchmarks of the application model and the panel over it.
#include "app/models/app/AppModel.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include "BenchOnce.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tarnel::bench {

// A small catalog in the test command's run of every benchmark once.
inline const int catalogSize = static_cast<int>(items(20'000));

struct WarmHome {
    // One of its own for each home: the benchmarks of one process each keep theirs.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("tarnel-appmodel-bench-" + std::to_string(::getpid()) + "-" + std::to_string(nextHome()));
    tarnel::InMemoryKeychain keychain;
    tarnel::PlanwrightCredentialStore credentials{keychain};
    std::unique_ptr<tarnel::JsonFileDefaultsStore> defaults;
    tarnel::ManualClock clock;

    // `adjust` changes each item before it is saved (a benchmark's own stock figures).
    explicit WarmHome(const std::function<void(tarnel::InventoryItem&)>& adjust = {})
    {
        std::filesystem::create_directories(folder / "storage");
        defaults = std::make_unique<tarnel::JsonFileDefaultsStore>(folder / "defaults.json");
        tarnel::Preferences preferences;
        preferences.organization = tarnel::Organization{"100", "North Shop", "USD", 2};
        preferences.organizationTargetID = "100";
        preferences.includeComposite = false;
        preferences.save(*defaults);
        credentials.save(tarnel::PlanwrightConnection{"http://127.0.0.1:9", "refresh", "access",
                                                      clock.now().advanced(3600.0), true, true, true, true, true, true});
        static constexpr std::array<const char*, 6> families{"B", "W", "SB", "V", "DB", "P"};
        static constexpr std::array<const char*, 4> lines{"WS", "GS", "ES", "NB"};
        std::vector<tarnel::InventoryItem> items;
        items.reserve(catalogSize);
        for (int index = 0; index < catalogSize; ++index) {
            tarnel::InventoryItem item;
            item.id = std::to_string(100000 + index);
            const std::string family = families[static_cast<std::size_t>(index) % families.size()];
            const std::string line = lines[static_cast<std::size_t>(index / 6) % lines.size()];
            item.sku = family + std::to_string(9 + index % 40) + "_" + line + std::to_string(index / 24);
            item.name = std::to_string(9 + index % 40) + "\u2033 " + line + " cabinet " + family;
            item.invoiceDescription = "Plywood cabinet box with solid wood door.";
            item.rate = tarnel::Decimal(100 + index % 300);
            item.unit = "pcs";
            item.fetchedAt = clock.now();
            if (adjust) adjust(item);
            items.push_back(std::move(item));
        }
        tarnel::CatalogStore(folder / "storage")
            .save(tarnel::CatalogSnapshot{"100", tarnel::ZohoRegion::us, std::move(items), clock.now(), false});
    }
    ~WarmHome() { std::filesystem::remove_all(folder); }

    static int nextHome()
    {
        static int made = 0;
        return ++made;
    }

    std::unique_ptr<tarnel::AppModel> start()
    {
        tarnel::AppModel::Settings settings{
            tarnel::PlanwrightPaymentModel::Settings{credentials, {tarnel::PlanwrightTransports::live(), nullptr},
                                                     "http://127.0.0.1:9", nullptr, std::nullopt},
            folder / "storage",
            defaults.get(),
            &keychain,
            &clock,
            false,
            "planwright.example",
            0.0,
            tarnel::AppModel::Timing{},
            [](const std::string&) { return true; },
            [](const std::string&) {},
            {},
            {},
            {}};
        return std::make_unique<tarnel::AppModel>(std::move(settings));
    }
};

}  // namespace tarnel::bench
