#pragma once

#include "app/models/ModelTask.h"
#include "app/models/update/UpdateFeed.h"
#include "core/common/Json.h"
#include "core/planwright/HTTPRequest.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

class QTimer;

namespace tarnel {

class DefaultsStore;

// Update checks: whether this build may check, whether a check can start, and the version a
// scheduled check found. The feed must carry a valid Ed25519 signature before anything in it is
// offered; on this platform an offer opens the release's download page instead of installing.
class UpdateModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The update model is the shell's; the settings reach it through App.")
    Q_PROPERTY(bool isEnabled READ isEnabled CONSTANT)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(QString availableVersion READ availableVersionText NOTIFY availableVersionChanged)
    Q_PROPERTY(bool automaticallyChecks READ automaticallyChecks WRITE setAutomaticallyChecks NOTIFY
                   automaticallyChecksChanged)
public:
    // What a build checks against.
    struct Source {
        bool enabled = false;        // the build may check for updates
        std::string publicKey;       // the feed's Ed25519 key, 32 bytes
        std::string feedAddress;     // where the feed is fetched
        std::string currentVersion;  // the running version
    };
    // A source from build information entries and the build's application identifier: enabled by
    // the update configuration's rules.
    static Source sourceFor(const Json& info, std::optional<std::string_view> bundleID, std::string feedAddress,
                            std::string currentVersion);
    // The running build's own source.
    static Source buildSource();

    static constexpr std::string_view automaticChecksKey = "updates.automaticallyChecks.v1";
    static constexpr int checkIntervalSeconds = 24 * 60 * 60;

    UpdateModel(Source source, DefaultsStore& defaults, QObject* parent = nullptr);
    ~UpdateModel() override;

    bool isEnabled() const { return enabled_; }
    bool canCheck() const { return canCheck_; }
    const std::optional<QString>& availableVersion() const { return availableVersion_; }
    QString availableVersionText() const { return availableVersion_.value_or(QString()); }
    bool automaticallyChecks() const { return automaticallyChecks_; }
    void setAutomaticallyChecks(bool value);

    // Asked before a relaunch; true postpones it and the resume action runs later. This platform's
    // offers never relaunch, so nothing asks yet.
    std::function<bool(std::function<void()> resume)> postponeRelaunch;

    // Starts the checks once, when enabled.
    void start();
    // A check the user asked for; nothing before `start()` or when updates are off.
    Q_INVOKABLE void checkForUpdates();
    // The check the schedule starts: what it finds becomes `availableVersion`.
    void checkOnSchedule();
    // The user has answered the offer of a found update.
    void attended();

Q_SIGNALS:
    void canCheckChanged();
    void availableVersionChanged();
    void automaticallyChecksChanged();
    // A check the user asked for has ended: a newer release to offer, or none (`failed` when the
    // feed could not be read or its signature did not verify).
    void userCheckFinished(const std::optional<tarnel::UpdateRelease>& release, bool failed);

private:
    void runCheck(bool userStarted);
    QCoro::Task<> readFeed(HTTPRequest request, bool userStarted, std::stop_token stop);
    void finishCheck(bool userStarted, std::optional<std::string> verifiedFeed);
    void setCanCheck(bool value);
    void setAvailableVersion(std::optional<QString> version);
    void schedule();

    Source source_;
    DefaultsStore& defaults_;
    bool enabled_ = false;
    bool started_ = false;
    bool canCheck_ = false;
    bool automaticallyChecks_ = false;
    std::optional<QString> availableVersion_;
    QTimer* timer_ = nullptr;
    // The running check of the feed, stopped when the model goes.
    std::optional<ModelTask> check_;
};

}  // namespace tarnel
