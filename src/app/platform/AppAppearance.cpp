/*
 * Tracks the desktop's colour scheme, motion and contrast settings through the desktop portal,
 * next to a scheme the application may force. The first read of each key and the later change
 * signal both end in takeSetting, which unwraps the value and hands it to a setter. A setter
 * stores the value and emits changed() only when it differs. The forced scheme is held apart from
 * the desktop's, so clearing it brings back the latest desktop value. Bus traffic starts with
 * watchDesktop().
 */
#include "app/platform/AppAppearance.h"

#include "app/platform/BusServiceCheck.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>

namespace tarnel {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");

// The portal wraps each value in one or two variants.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    // A QDBusArgument is still marshalled, so the loop above can't open it; streaming it into a
    // QDBusVariant gives the value inside.
    if (value.canConvert<QDBusArgument>()) {
        const auto argument = value.value<QDBusArgument>();
        QDBusVariant inner;
        argument >> inner;
        value = inner.variant();
    }
    return value;
}

}  // namespace

AppAppearance::AppAppearance(QObject* parent) : QObject(parent)
{
    // A first guess that serves until the portal answers: a window colour of lightness 0.2 counts
    // as dark, one of exactly 0.5 as light.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    systemScheme_ = window.lightnessF() < 0.5 ? ThemeScheme::dark : ThemeScheme::light;
}

void AppAppearance::watchDesktop()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribing comes before the reads, so a change made while they are under way is still
    // heard. A failed subscription is only logged, and the reads go ahead.
    if (!bus.connect(portalService, portalPath, portalSettings, QStringLiteral("SettingChanged"), this,
                     SLOT(portalSettingChanged(QDBusMessage))))
        qWarning("Tarnel couldn't follow the desktop's appearance settings: %s", qPrintable(bus.lastError().message()));
    readPortal(appearanceGroup, QStringLiteral("color-scheme"));
    readPortal(appearanceGroup, QStringLiteral("contrast"));
    readPortal(gnomeInterface, QStringLiteral("enable-animations"));
}

void AppAppearance::readPortal(const QString& group, const QString& key, int unanswered)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, QStringLiteral("Read"));
    call << group << key;
    // Never waited on: a hung portal would hold the panel's first frame.
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, static_cast<int>(BusServiceCheck::bound.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, group, key, unanswered](QDBusPendingCallWatcher* finished) {
                // Deleted later because the watcher is still emitting the signal that runs this.
                finished->deleteLater();
                const QDBusMessage answer = finished->reply();
                if (BusServiceCheck::unanswered(answer)) {
                    // The count travels as an argument, so each key keeps its own pace: after a
                    // first miss it waits retryAfter(1), one second, then retryAfter(2), two.
                    QTimer::singleShot(BusServiceCheck::retryAfter(unanswered + 1), this,
                                       [this, group, key, unanswered] { readPortal(group, key, unanswered + 1); });
                    return;
                }
                // Other errors, such as a portal that isn't there, end the reading of this key,
                // and the value held so far stays.
                if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return;
                takeSetting(group, key, answer.arguments().constFirst());
            });
}

void AppAppearance::portalSettingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    // The signal carries group, key and value; a message of another length is ignored.
    if (arguments.size() != 3) return;
    takeSetting(arguments.at(0).toString(), arguments.at(1).toString(), arguments.at(2));
}

void AppAppearance::takeSetting(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant plain = unwrapped(value);
    // Just 1 means dark. 0, 2 and a value that isn't a number (toUInt gives 0) mean light.
    if (group == appearanceGroup && key == QLatin1String("color-scheme"))
        setSystemScheme(plain.toUInt() == 1 ? ThemeScheme::dark : ThemeScheme::light);
    else if (group == appearanceGroup && key == QLatin1String("contrast"))
        setSystemIncreasesContrast(plain.toUInt() == 1);
    else if (group == gnomeInterface && key == QLatin1String("enable-animations"))
        setSystemReducesMotion(!plain.toBool());
}

std::optional<ThemeScheme> AppAppearance::forcedScheme(AppearanceChoice choice, const AppearanceSettings& settings,
                                                       const Theme& theme, const QDateTime& now)
{
    const QTime time = now.time();
    // The time goes in as minutes since midnight, 0 to 1439: 21:30:45 becomes 21 * 60 + 30 = 1290,
    // the seconds dropped.
    return settings.forcedScheme(rawValue(choice), theme, time.hour() * 60 + time.minute());
}

void AppAppearance::apply(AppearanceChoice choice, const AppearanceSettings& settings, const Theme& theme,
                          const QDateTime& now)
{
    // The clock is read for this call alone, so a result that depends on the time holds until the
    // next call.
    setForced(forcedScheme(choice, settings, theme, now));
}

void AppAppearance::setForced(std::optional<ThemeScheme> scheme)
{
    // Compares the optionals, not the resulting scheme(): forcing dark on a desktop that is
    // already dark still emits changed().
    if (forced_ == scheme) return;
    // Stored before the signal, so a slot that reads scheme() sees the new value.
    forced_ = scheme;
    Q_EMIT changed();
}

void AppAppearance::setSystemScheme(ThemeScheme scheme)
{
    // Emits even while a forced scheme hides the change, since systemScheme() reports it
    // regardless.
    if (systemScheme_ == scheme) return;
    systemScheme_ = scheme;
    Q_EMIT changed();
}

void AppAppearance::setSystemReducesMotion(bool reduce)
{
    if (reduceMotion_ == reduce) return;
    reduceMotion_ = reduce;
    Q_EMIT changed();
}

void AppAppearance::setSystemIncreasesContrast(bool increase)
{
    if (increaseContrast_ == increase) return;
    increaseContrast_ = increase;
    Q_EMIT changed();
}

}  // namespace tarnel

#include "moc_AppAppearance.cpp"
