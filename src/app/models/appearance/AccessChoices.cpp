/*
 * Gives the settings views the accessibility choices and the light and dark schedule of a theme
 * store, and passes their changes back to it. The values are read from the store at each call,
 * with defaults while there is none. Each signal of the store raises revision_ and sends changed,
 * so that the views read again. Schedule times are minutes of the day and pass through shownMinute
 * before they are shown.
 */
#include "app/models/appearance/AccessChoices.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/AppearanceChoice.h"
#include "core/theme/ThemeChoice.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QQmlEngine>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace tarnel {

namespace {

constexpr int minutesOfDay = 24 * 60;
constexpr double smallestText = 0.85;
constexpr double largestText = 1.4;
constexpr double textStep = 0.05;

// Qt may call a local time inside a daylight-saving gap invalid or shift it, so the date and time
// must also come back as they were asked.
bool existsToday(QDate day, int minute)
{
    const QTime time(minute / 60, minute % 60);
    const QDateTime local(day, time);
    return local.isValid() && local.date() == day && local.time() == time;
}

}  // namespace

AccessChoices::AccessChoices(QObject* parent) : QObject(parent) {}

void AccessChoices::componentComplete()
{
    QQmlEngine* engine = qmlEngine(this);
    // A store already set is kept, and an object outside a QML engine stays without one.
    if (!themes_ && engine) setStore(ThemedRoot::of(*engine)->store());
}

void AccessChoices::setStore(ThemeStore* themes)
{
    // The former store is let go first, or its signals would go on raising the revision.
    if (themes_) disconnect(themes_, nullptr, this, nullptr);
    themes_ = themes;
    const auto tell = [this] {
        ++revision_;
        Q_EMIT changed();
    };
    if (themes_) {
        connect(themes_, &ThemeStore::settingsChanged, this, tell);
        connect(themes_, &ThemeStore::draftChanged, this, tell);
        // The mode note names the shown theme, which the store works out after telling of the settings.
        connect(themes_, &ThemeStore::appThemeChanged, this, tell);
    }
    // Told at once as well, since the new store's values, or the defaults, replace those shown.
    tell();
}

int AccessChoices::shownMinute(int minutes, QDate day)
{
    // Kept within the day: -5 becomes 0 and 1500 becomes 1439.
    const int asked = std::clamp(minutes, 0, minutesOfDay - 1);
    // A daylight-saving gap is at most a few hours; the first minute that exists is shown.
    for (int minute = asked; minute < minutesOfDay; ++minute)
        if (existsToday(day, minute)) return minute;
    // Reached only when no minute from the asked one to midnight exists; the present time surely
    // does.
    return QTime::currentTime().hour() * 60 + QTime::currentTime().minute();
}

QString AccessChoices::clock(int minutes, QDate day, const QLocale& locale)
{
    const int shown = shownMinute(minutes, day);
    // A schedule is kept to the minute: a short form with seconds (the C locale's) drops them.
    static const QRegularExpression seconds(QStringLiteral("[^HhmAaPp]?s+"));
    const QString form = locale.timeFormat(QLocale::ShortFormat).remove(seconds);
    return locale.toString(QTime(shown / 60, shown % 60), form);
}

// Rounded before the cast, which would cut: 1.15 * 100 can come out just under 115.
int AccessChoices::percent(double size) { return static_cast<int>(Theme::jsRound(std::abs(size) * 100)); }

int AccessChoices::lightFrom() const
{
    // The default 420 is 7:00. On a day with a gap the result can be later than the stored minute,
    // which stays as it is.
    return shownMinute(themes_ ? themes_->settings().lightFrom : 420, QDate::currentDate());
}

int AccessChoices::darkFrom() const
{
    return shownMinute(themes_ ? themes_->settings().darkFrom : 1140, QDate::currentDate());
}

double AccessChoices::textSize() const { return themes_ ? themes_->settings().textSize : 1.0; }

QString AccessChoices::textPercent() const { return QStringLiteral("%1%").arg(percent(textSize())); }

bool AccessChoices::boldText() const { return themes_ && themes_->settings().boldText; }
bool AccessChoices::increaseContrast() const { return themes_ && themes_->settings().increaseContrast; }
bool AccessChoices::reduceMotion() const { return themes_ && themes_->settings().reduceMotion; }
bool AccessChoices::underlineLinks() const { return themes_ && themes_->settings().underlineLinks; }

bool AccessChoices::setLightFrom(int minute)
{
    // False without a store, else the store's own answer.
    return themes_ && themes_->store().setSchedule(AppearanceStore::Boundary::lightFrom, minute);
}

bool AccessChoices::setDarkFrom(int minute)
{
    return themes_ && themes_->store().setSchedule(AppearanceStore::Boundary::darkFrom, minute);
}

void AccessChoices::setTextSize(double size)
{
    if (!themes_) return;
    // Clamped, then moved to the nearest step: 1.12 is 22.4 steps, so 22, which is 1.1; 2.0 is
    // held to 1.4.
    const double snapped = Theme::jsRound(std::clamp(size, smallestText, largestText) / textStep) * textStep;
    // Multiplying by the step can leave a tiny binary remainder; rounding to hundredths keeps it
    // out of the settings.
    const double stored = Theme::jsRound(snapped * 100) / 100;
    themes_->update([stored](AppearanceSettings& settings) { settings.textSize = stored; });
}

void AccessChoices::setSwitch(const QString& key, bool on)
{
    if (!themes_) return;
    // A key that matches none of the four leaves the settings unchanged, though the update still
    // runs.
    themes_->update([key, on](AppearanceSettings& settings) {
        if (key == QLatin1String("boldText")) settings.boldText = on;
        else if (key == QLatin1String("increaseContrast")) settings.increaseContrast = on;
        else if (key == QLatin1String("reduceMotion")) settings.reduceMotion = on;
        else if (key == QLatin1String("underlineLinks")) settings.underlineLinks = on;
    });
}

void AccessChoices::reset()
{
    if (themes_) themes_->resetAccessibility();
}

QString AccessChoices::scheduleClash() const { return qtText(AppearanceStore::scheduleClash); }

QString AccessChoices::modeNote(const QString& mode) const
{
    const std::optional<AppearanceChoice> choice = appearanceChoiceFromRaw(mode.toStdString());
    // An unknown mode has an empty note.
    if (!choice) return {};
    switch (*choice) {
    case AppearanceChoice::light:
    case AppearanceChoice::dark:
        return QStringLiteral("Every window stays %1, whatever the desktop uses.").arg(qtText(title(*choice)).toLower());
    case AppearanceChoice::scheduled: {
        // One date serves both times, so the note can't mix two days around midnight.
        const QDate today = QDate::currentDate();
        // The stored minutes are taken as they are, since clock moves them out of a gap itself.
        const int light = themes_ ? themes_->settings().lightFrom : 420;
        const int dark = themes_ ? themes_->settings().darkFrom : 1140;
        return QStringLiteral("Light from %1 and dark from %2, in this computer's time zone.")
            .arg(clock(light, today), clock(dark, today));
    }
    case AppearanceChoice::system: break;
    }
    if (!themes_) return QStringLiteral("Follows the desktop's light or dark setting.");
    const Theme& shown = themes_->appTheme().theme;
    // Only a theme whose base is the system's can follow the desktop; one with a fixed base holds
    // every window to it, and the note names that theme.
    if (shown.base == ThemeBase::system) return QStringLiteral("Follows the desktop's light or dark setting.");
    return QStringLiteral("“%1” is %2, so every window stays %3. Other themes follow the desktop's light or dark setting.")
        .arg(qtText(shown.name), qtText(title(shown.base)).toLower(), qtText(rawValue(shown.base)));
}

}  // namespace tarnel

#include "moc_AccessChoices.cpp"
