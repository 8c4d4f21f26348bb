/*
 * Checks a signed feed for newer releases, on a timer and at the user's request. Nothing runs
 * until start has been called on an enabled source. Both kinds of check pass through runCheck,
 * which starts the coroutine readFeed; the download and signature check happen on a pool thread,
 * and finishCheck then reports back on the model. canCheck_ keeps checks from overlapping, and a
 * single-shot timer is set again after each one.
 */
#include "app/models/update/UpdateModel.h"

#include "app/models/Blocking.h"

#include "app/models/StaleGuard.h"
#include "core/common/Base64.h"
#include "core/common/Clock.h"
#include "core/planwright/CurlRequestTransport.h"
#include "core/shell/BuildVersion.h"
#include "core/shell/SignedUpdateFeed.h"
#include "core/shell/UpdateConfiguration.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/DefaultsStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

constexpr int firstCheckDelayMs = 60 * 1000;

// Gives an empty key when the entry is missing, is not a string or does not decode as Base64.
std::string publicKeyOf(const Json& info)
{
    const auto key = info.find(UpdateConfiguration::publicKeyKey);
    if (key == info.end() || !key->is_string()) return {};
    return decodeBase64(key->get_ref<const std::string&>()).value_or(std::string());
}

}  // namespace

UpdateModel::Source UpdateModel::sourceFor(const Json& info, std::optional<std::string_view> bundleID,
                                           std::string feedAddress, std::string currentVersion)
{
    Source source;
    source.enabled = UpdateConfiguration::isEnabled(info, bundleID);
    if (source.enabled) source.publicKey = publicKeyOf(info);
    source.feedAddress = std::move(feedAddress);
    source.currentVersion = std::move(currentVersion);
    return source;
}

UpdateModel::Source UpdateModel::buildSource()
{
    return sourceFor(UpdateConfiguration::buildInfo(), AppStorageIdentity::bundleIdentifier(),
                     std::string(UpdateConfiguration::stableFeed()), BuildVersion::number());
}

UpdateModel::UpdateModel(Source source, DefaultsStore& defaults, QObject* parent)
    : QObject(parent), source_(std::move(source)), defaults_(defaults)
{
    enabled_ = source_.enabled;
}

UpdateModel::~UpdateModel()
{
    // Asks a running check to stop; the guard in readFeed keeps it from using the model
    // afterwards.
    if (check_) check_->cancel();
}

void UpdateModel::start()
{
    if (!enabled_ || started_) return;
    started_ = true;
    const auto stored = defaults_.value(automaticChecksKey);
    // Automatic checks are on by default: a missing value or one that is not a boolean counts as
    // true, and only a stored false turns them off.
    automaticallyChecks_ = !stored || !stored->is_boolean() || stored->get<bool>();
    Q_EMIT automaticallyChecksChanged();
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &UpdateModel::checkOnSchedule);
    setCanCheck(true);
    if (automaticallyChecks_) timer_->start(firstCheckDelayMs);
}

void UpdateModel::setAutomaticallyChecks(bool value)
{
    // Before start there is no timer to stop, so the call is ignored.
    if (!started_ || value == automaticallyChecks_) return;
    automaticallyChecks_ = value;
    try {
        defaults_.setValue(automaticChecksKey, Json(value));
    } catch (const std::exception&) {
        // The setting holds for this run; the next start reads the old one.
    }
    if (value)
        schedule();
    else
        timer_->stop();
    Q_EMIT automaticallyChecksChanged();
}

void UpdateModel::checkForUpdates()
{
    if (!started_ || !canCheck_) return;
    runCheck(true);
}

void UpdateModel::checkOnSchedule()
{
    if (!started_ || !canCheck_) return;
    runCheck(false);
}

// Clears the announced version once the user has seen to it; a later scheduled check can announce
// it again.
void UpdateModel::attended() { setAvailableVersion(std::nullopt); }

void UpdateModel::schedule()
{
    // Starting a running timer restarts it, so the interval counts from the latest call, including
    // after a check the user began.
    if (timer_ && automaticallyChecks_) timer_->start(checkIntervalSeconds * 1000);
}

void UpdateModel::runCheck(bool userStarted)
{
    // Lowered before the task starts, so a timer firing or a second request during the check
    // returns early.
    setCanCheck(false);
    HTTPRequest request;
    request.url = source_.feedAddress;
    request.timeout = std::chrono::seconds(25);
    check_ = ModelTask::start([&](std::stop_token stop) { return readFeed(request, userStarted, stop); });
}

QCoro::Task<> UpdateModel::readFeed(HTTPRequest request, bool userStarted, std::stop_token stop)
{
    const auto guard = StaleGuard<UpdateModel>::whileAlive(this, stop);
    // The lambda holds copies of the request, key and stop token, because it runs on another
    // thread and the model may be destroyed meanwhile.
    auto call = startOnThreadPool([request, key = source_.publicKey, stop]() -> std::optional<std::string> {
        CurlRequestTransport transport(Clock::system(), std::chrono::seconds(60));
        const TransportAnswer answer = transport.send(request, stop);
        // Any status but 200 gives no content, which finishCheck treats like a failed download.
        if (answer.response.status != 200) return std::nullopt;
        return SignedUpdateFeed::verifiedContent(answer.body, key);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    // An unreachable feed is a check without a result.
    std::optional<std::string> verified;
    if (!blocking::failure(got)) verified = std::move(blocking::value(got));
    finishCheck(userStarted, verified);
}

void UpdateModel::finishCheck(bool userStarted, std::optional<std::string> verifiedFeed)
{
    // Raised before the result is announced, so a handler of userCheckFinished can already start
    // another check.
    setCanCheck(true);
    schedule();
    std::optional<UpdateRelease> release;
    if (verifiedFeed) release = UpdateFeed::newestRelease(*verifiedFeed);
    // A release equal to the running version compares as 0 and is dropped along with older ones.
    if (release && SignedUpdateFeed::compareVersions(release->version.toStdString(), source_.currentVersion) <= 0)
        release.reset();
    // A scheduled check is silent unless it finds a newer release, and finding none leaves an
    // earlier announcement in place.
    if (!userStarted) {
        if (release) setAvailableVersion(release->version);
        return;
    }
    // The second argument is true when no verified feed was obtained. A verified feed with nothing
    // newer gives an empty release and false, so the two cases can be told apart.
    Q_EMIT userCheckFinished(release, !verifiedFeed.has_value());
}

void UpdateModel::setCanCheck(bool value)
{
    if (value == canCheck_) return;
    canCheck_ = value;
    Q_EMIT canCheckChanged();
}

void UpdateModel::setAvailableVersion(std::optional<QString> version)
{
    if (version == availableVersion_) return;
    availableVersion_ = std::move(version);
    Q_EMIT availableVersionChanged();
}

}  // namespace tarnel

#include "moc_UpdateModel.cpp"
