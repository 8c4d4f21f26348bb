/*
 * Builds the appearance sync model on first use, feeds it local changes, account changes and
 * activation, and checks it from the shell's timer while certain windows show. The model reads and
 * writes the mode through callbacks into the preferences, and works with the theme store directly.
 * Writes and comparisons are put off to a later turn of the event loop, so that a mode and its
 * settings are both in place when they are looked at. The asynchronous work is kept in syncTasks_,
 * which is made with the model; watchAppearanceSync therefore has to run before ticks and account
 * reports arrive.
 */
#include "app/shell/AppDelegate.h"

#include "app/models/Blocking.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/session/AppearanceService.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/SecondaryWindow.h"
#include "core/common/Clock.h"
#include "core/common/Text.h"
#include "core/storage/AppearanceChoice.h"
#include "core/storage/Preferences.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace tarnel {

namespace {

// Has to equal the period of the timer that calls appearanceSyncTick, which uses it to turn
// seconds into a number of ticks; a different period would shift the checks by the same factor.
constexpr double syncTimerSeconds = 30;

}  // namespace

AppearanceSyncModel& AppDelegate::appearanceSync()
{
    if (appearanceSync_) return *appearanceSync_;
    const QPointer<AppDelegate> self(this);
    appearanceSync_ = std::make_unique<AppearanceSyncModel>(
        *themes_, settings_.defaults,
        [self] { return self ? std::string(rawValue(self->model_->preferences().appearance)) : std::string("system"); },
        [self](const std::string& text) {
            // Text that names no known mode is dropped here, before the preferences are touched.
            const std::optional<AppearanceChoice> choice = appearanceChoiceFromRaw(text);
            if (!self || !choice) return;
            Preferences preferences = self->model_->preferences();
            preferences.appearance = *choice;
            self->model_->setPreferences(preferences);
            // The delegate is the context object, so a pending call is dropped if the delegate is
            // destroyed first.
            QTimer::singleShot(0, self.data(), [self] {
                if (self) self->applyAppearance();
            });
        },
        Clock::system());
    const QPointer<PlanwrightPaymentModel> session(&model_->payments());
    // The service is looked up at each call instead of being stored, so a session that has ended
    // yields a blocked answer and not a dangling reference.
    appearanceSync_->service = [session]() -> std::variant<AppearanceSyncService, AppearanceSyncBlocked> {
        if (!session) return AppearanceSyncBlocked{"The Planwright isn't available right now."};
        return appearanceService(*session);
    };
    appearanceSync_->email = [session] { return session ? session->signedInEmail() : std::nullopt; };
    syncTasks_ = std::make_unique<ModelTasks>();
    return *appearanceSync_;
}

void AppDelegate::watchAppearanceSync()
{
    AppearanceSyncModel& sync = appearanceSync();
    // Delivered on a later turn, as an applied copy changes the settings and then the mode: the
    // model compares once both are in.
    connect(themes_.get(), &ThemeStore::settingsChanged, &sync, &AppearanceSyncModel::localChanged, Qt::QueuedConnection);
    // The signal covers all preferences; `last` lives in the callback and lets through just a
    // change of the mode, so editing another preference starts no comparison.
    connect(model_.get(), &AppModel::preferencesChanged, &sync,
            [this, &sync, last = model_->preferences().appearance]() mutable {
                if (model_->preferences().appearance == last) return;
                last = model_->preferences().appearance;
                QTimer::singleShot(0, &sync, &AppearanceSyncModel::localChanged);
            });
    PlanwrightPaymentModel& session = model_->payments();
    // Lowercased, so the same address in other letter case doesn't count as another account.
    const auto accountEmail = [&session] {
        const std::optional<std::string> email = session.signedInEmail();
        return email ? std::optional<std::string>(text::lowercased(*email)) : std::nullopt;
    };
    const QPointer<AppDelegate> self(this);
    // The outer optional is empty until the first look, the inner one while nobody is signed in. A
    // first look with no account stores "signed out" and reports nothing; a sign-in then differs
    // and is reported; a repeated signal with the same address stops at the comparison. Signing
    // out is stored too, so signing in again with that address is reported again.
    const auto known = [self, accountEmail, last = std::optional<std::optional<std::string>>()]() mutable {
        if (!self) return;
        const std::optional<std::string> email = accountEmail();
        if (last && *last == email) return;
        last = email;
        if (email) self->appearanceAccountKnown(self->model_->payments().takeFreshSignIn());
    };
    connect(&session, &PlanwrightPaymentModel::accountChanged, this, known, Qt::QueuedConnection);
    // What the settings section shows follows the sign-in too.
    for (const auto signal : {&PlanwrightPaymentModel::accountChanged, &PlanwrightPaymentModel::connectionChanged,
                              &PlanwrightPaymentModel::demoChanged})
        connect(&session, signal, &sync, &AppearanceSyncModel::changed);
    // An account that was signed in before the connection above existed sends no signal for it, so
    // it is looked at once here.
    QTimer::singleShot(0, this, known);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, &sync, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) syncTasks_->keep(ModelTask::start([this](std::stop_token) {
            return appearanceSync().check();
        }));
    });
    // Connected without a known address, `known` has nothing to report, so the account is asked
    // for.
    if (!session.isPreview() && session.isConnected() && !session.signedInEmail()) session.refreshAccount();
}

void AppDelegate::appearanceAccountKnown(bool freshSignIn)
{
    syncTasks_->keep(ModelTask::start([this, freshSignIn](std::stop_token) { return accountKnownAndApplied(freshSignIn); }));
}

QCoro::Task<> AppDelegate::accountKnownAndApplied(bool freshSignIn)
{
    // Taken before the wait, because the delegate can be destroyed while the coroutine is
    // suspended; after it no member may be touched until the guard has been asked.
    const auto guard = StaleGuard<AppDelegate>::whileAlive(this);
    auto call = outcomeOf(appearanceSync().accountKnown(freshSignIn));
    co_await call;
    if (guard.gone()) co_return;
    applyAppearance();
    if (appearanceSync().signInNotice())
        model_->showToast("Using your Brimmoral account's appearance. Settings → Appearance can turn sync off.",
                          ToastKind::notice);
}

void AppDelegate::appearanceSyncTick()
{
    ++syncTicks_;
    // The quotient is cut to whole ticks and kept at one or more, since the next line divides by
    // it. An interval of 60 gives 2 ticks, 100 gives 3, and 20 would give 0 but is raised to 1.
    const int every = std::max(1, static_cast<int>(AppearanceSync::checkInterval / syncTimerSeconds));
    if (syncTicks_ % every != 0) return;
    // The ChatGPT and lead capture windows don't count here. Ticks are counted even with nothing
    // shown, so a window that opens waits for the next multiple.
    const bool shown = (panel_ && panel_->isVisible()) || (settingsWindow_ && settingsWindow_->isVisible()) ||
                       (helpWindow_ && helpWindow_->isVisible()) || (appearanceWindow_ && appearanceWindow_->isVisible());
    if (!shown) return;
    syncTasks_->keep(ModelTask::start([this](std::stop_token) { return appearanceSync().check(); }));
}

}  // namespace tarnel
