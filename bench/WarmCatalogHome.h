#pragma once

// A temporary home with the stored sign-in, the chosen organization and a warm catalog snapshot of
// 20,000 items on disk, for the benchmarks of the application model and the panel over it.
#include "app/models/app/AppModel.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/storage/CatalogStore.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include "WarmCatalog.h"

#include <QCoreApplication>
#include <QFuture>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tarnel::bench {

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
        defaults = std::make_unique<tarnel::JsonFileDefaultsStore>(folder / "defaults.json");
        credentials.save(tarnel::PlanwrightConnection{"http://127.0.0.1:9", "refresh", "access",
                                                      clock.now().advanced(3600.0), true, true, true, true, true, true});
        saveWarmCatalog(*defaults, folder / "storage", clock, adjust);
    }
    ~WarmHome() { std::filesystem::remove_all(folder); }

    static int nextHome()
    {
        static int made = 0;
        return ++made;
    }

    // The model's settings over this home: its storage, sign-in and clock, no server reached.
    tarnel::AppModel::Settings settings()
    {
        return tarnel::AppModel::Settings{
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
            [](const std::string&, const std::function<void()>&) { return true; },
            [](const std::string&) {},
            {},
            {},
            {}};
    }

    // A catalog this large is indexed on the thread pool: the benchmarks start from its results.
    static void waitUntilIndexed(tarnel::AppModel& model)
    {
        const QFuture<void> indexed = model.catalogIndexed();
        while (!indexed.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::unique_ptr<tarnel::AppModel> start()
    {
        auto model = std::make_unique<tarnel::AppModel>(settings());
        waitUntilIndexed(*model);
        return model;
    }
};

}  // namespace tarnel::bench
