#pragma once

#include "AppTestSupport.h"
#include "AppearanceAccountServer.h"
#include "SessionTestSupport.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/session/AppearanceService.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/theme/ThemeJSON.h"
#include "support/HeldClock.h"

#include <nlohmann/json.hpp>

#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel::testing {

// One installation: its defaults file, theme store, mode and sync model, on one loopback session.
struct SyncRig {
    SessionFixture fixture;
    AppearanceAccountServer account{fixture.server};
    TemporaryFolder folder;
    HeldClock clock;
    std::string mode = "system";
    std::vector<std::string> modesSet;
    std::optional<std::string> email = "Ada@Example.com";
    PlanwrightPaymentModel* session = nullptr;
    std::unique_ptr<JsonFileDefaultsStore> defaults;
    std::unique_ptr<ThemeStore> themes;
    std::unique_ptr<AppearanceSyncModel> model;

    SyncRig()
    {
        fixture.store(fixture.connection("stored"));
        session = &fixture.start();
        open();
    }

    void open()
    {
        defaults = std::make_unique<JsonFileDefaultsStore>(folder.path() / "defaults.json");
        themes = std::make_unique<ThemeStore>(*defaults);
        model = std::make_unique<AppearanceSyncModel>(
            *themes, *defaults, [this] { return mode; },
            [this](const std::string& text) {
                modesSet.push_back(text);
                mode = text;
            },
            clock);
        model->service = [this] { return appearanceService(*session); };
        model->email = [this] { return email; };
    }

    // The application quits and starts again on the same files.
    void restart()
    {
        model.reset();
        themes.reset();
        defaults.reset();
        open();
    }

    // A settings change as the shell reports it.
    void change(const std::function<void(AppearanceSettings&)>& edit)
    {
        themes->update(edit);
        model->localChanged();
    }

    void run(QCoro::Task<> task) { QVERIFY(finish(std::move(task)).ended); }

    // Moves the clock on and lets what came due run to its end.
    void pass(std::chrono::milliseconds time)
    {
        clock.advance(time);
        deliverPosted();
        (void)QTest::qWaitFor([this] { return !model->isWorking(); }, hangPatienceMs);
        deliverPosted();
    }

    nlohmann::json stored() const
    {
        const auto value = defaults->value(AppearanceSyncModel::key);
        return value ? nlohmann::json::parse(value->get<std::string>()) : nlohmann::json();
    }

    // On, agreed with the account at its revision, with nothing pending.
    void syncedAt(const AppearanceDocument& document, std::int64_t revision)
    {
        account.store(document.canonical(), revision);
        run(model->turnOn());
        QCOMPARE(model->state().revision, revision);
        QVERIFY(!model->state().pending);
    }
};

}  // namespace tarnel::testing
