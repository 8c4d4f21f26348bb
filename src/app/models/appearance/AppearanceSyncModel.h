#pragma once

#include "app/models/ModelTask.h"
#include "app/models/session/AppearanceService.h"
#include "core/appearance/AppearanceSync.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnel {

class ClockAlarm;
class Clock;
class DefaultsStore;
class ThemeStore;

// Keeps this computer's appearance (the theme store's settings and the light or dark mode) in step
// with the copy in the signed-in Brimmoral account: remembers per installation whether sync is on
// and for which account, reads the copy, decides by the sync rules, applies, sends local changes
// a while after the last one, asks when both sides changed, and removes the copy on request. One
// read-decide-act round runs at a time; requests meanwhile fold into one more round. Main thread.
class AppearanceSyncModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The appearance sync model is the shell's; the views reach it through App.")
    Q_PROPERTY(bool isOn READ isOn NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(QString blocker READ blockerText NOTIFY changed)
    Q_PROPERTY(bool isOnForSomeoneElse READ isOnForSomeoneElse NOTIFY changed)
    Q_PROPERTY(bool hasSignInNotice READ hasSignInNotice NOTIFY changed)
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY changed)
    Q_PROPERTY(QString questionPrompt READ questionPrompt NOTIFY changed)
    Q_PROPERTY(QString status READ statusText NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    // The signed-in account's address; empty while none is known.
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY changed)
public:
    static constexpr std::string_view key = "appearance.sync.v1";
    // This computer's appearance from before a sign-in replaced it, kept until it is put back or let go.
    static constexpr std::string_view beforeKey = "appearance.sync.before.v1";

    using Service = AppearanceSyncService;
    using SyncBlocked = AppearanceSyncBlocked;

    AppearanceSyncModel(ThemeStore& themes, DefaultsStore& defaults, std::function<std::string()> mode,
                        std::function<void(const std::string&)> setMode, Clock& clock, QObject* parent = nullptr);
    ~AppearanceSyncModel() override;

    // Asked anew before every operation.
    std::function<std::variant<Service, SyncBlocked>()> service;
    std::function<std::optional<std::string>()> email;
    // Seconds from the last local change to the push; 0 or less sends at once.
    double saveDelay = AppearanceSync::saveDelay;

    const AppearanceSyncState& state() const { return state_; }
    const std::optional<AppearanceSyncQuestion>& question() const { return question_; }
    const std::optional<std::string>& status() const { return status_; }
    const std::optional<AppearanceDocument>& signInNotice() const { return signInNotice_; }
    bool isWorking() const { return isWorking_; }
    AppearanceDocument local() const;
    bool isOn() const;
    std::optional<std::string> blocker() const;
    bool canRemove() const { return isOn() && (state_.revision > 0 || question_.has_value()); }
    bool isOnForSomeoneElse() const;

    QCoro::Task<> turnOn();
    QCoro::Task<> accountKnown(bool freshSignIn);
    QCoro::Task<> check();
    QCoro::Task<> answer(bool keepThisDevice);
    QCoro::Task<> removeFromAccount();
    Q_INVOKABLE void turnOff();
    Q_INVOKABLE void turnOffAfterSignIn();
    Q_INVOKABLE void dismissSignInNotice();
    // After every change of the settings or of the mode.
    void localChanged();

    // The views' forms of the asynchronous operations: started, kept, never awaited.
    Q_INVOKABLE void startTurnOn();
    Q_INVOKABLE void startAnswer(bool keepThisDevice);
    Q_INVOKABLE void startRemove();

    QString blockerText() const { return QString::fromStdString(blocker().value_or(std::string())); }
    bool hasSignInNotice() const { return signInNotice_.has_value(); }
    bool hasQuestion() const { return question_.has_value(); }
    QString questionPrompt() const;
    QString accountEmail() const { return QString::fromStdString(email().value_or(std::string())); }
    QString statusText() const { return QString::fromStdString(status_.value_or(std::string())); }

Q_SIGNALS:
    void changed();
    // A switch turned on or a question answered from a view has ended: the windows' light or dark
    // look may have to follow.
    void appearanceSettled();

private:
    std::optional<Service> usableService() const;
    bool blocked() const;
    QCoro::Task<> sync();
    QCoro::Task<> turnOnAndSettle();
    QCoro::Task<> answerAndSettle(bool keepThisDevice);
    // What ended a step: the failure, if any (a task's own result cannot be a bare exception_ptr).
    struct StepEnd {
        std::exception_ptr failure;
    };
    // One read and what follows from it.
    QCoro::Task<StepEnd> round(Service service);
    QCoro::Task<StepEnd> perform(AppearanceSyncAction action, Service service);
    std::exception_ptr performAtOnce(const AppearanceSyncAction& action);
    void remember(std::int64_t revision);
    void adopt(const AppearanceAccountRecord& record);
    void apply(const AppearanceDocument& document);
    void savedAs(const AppearanceDocument& sent, const AppearanceAccountRecord& record);
    std::exception_ptr conflicted(const std::optional<AppearanceAccountRecord>& record, std::int64_t base);
    void show(const std::exception_ptr& failure);
    QCoro::Task<> start(bool signingIn);
    void scheduleSync();
    void setSynced(std::optional<AppearanceDocument> document);
    void setStatus(std::optional<std::string> text);
    void setWorking(bool working);
    void persist();
    void keepBeforeSignIn();
    void stopRunning();
    bool sameAsSynced(const AppearanceDocument& document) const;
    void keep(QCoro::Task<> task);

    ThemeStore& themes_;
    DefaultsStore& defaults_;
    std::function<std::string()> mode_;
    std::function<void(const std::string&)> setMode_;
    Clock& clock_;

    AppearanceSyncState state_;
    std::optional<AppearanceSyncQuestion> question_;
    std::optional<std::string> status_;
    bool isWorking_ = false;
    std::optional<AppearanceDocument> signInNotice_;

    std::optional<AppearanceDocument> synced_;
    std::optional<std::string> syncedFingerprint_;
    bool seenCopy_ = false;
    std::optional<AppearanceDocument> sent_;
    bool running_ = false;
    bool again_ = false;
    bool removing_ = false;
    std::vector<std::coroutine_handle<>> idle_;
    std::unique_ptr<ClockAlarm> saveAlarm_;
    bool undecided_ = false;
    std::set<std::string> turnedOff_;
    bool signingIn_ = false;
    std::optional<AppearanceDocument> beforeSignIn_;
    // What is stored under `beforeKey`, so that a long document is written once.
    bool storedBefore_ = false;
    std::string beforeFingerprint_;
    ModelTasks tasks_;
};

}  // namespace tarnel
