#pragma once

#include "core/storage/AppearanceChoice.h"
#include "core/theme/AppearanceSettings.h"

#include <QDBusMessage>
#include <QDateTime>
#include <QObject>
#include <QVariant>

#include <optional>

namespace tarnel {

// The application's light or dark appearance and the desktop's accessibility wishes: the scheme
// the shell forces (or the desktop's own), the desktop's reduce-motion and high-contrast
// settings, read from the desktop portal where one answers.
class AppAppearance final : public QObject {
    Q_OBJECT
public:
    explicit AppAppearance(QObject* parent = nullptr);

    // Asks the desktop portal for its settings now and follows their changes. The answers come on
    // the event loop; a portal that does not answer within a bound is asked again later.
    void watchDesktop();

    ThemeScheme scheme() const { return forced_.value_or(systemScheme_); }
    std::optional<ThemeScheme> forced() const { return forced_; }
    // The desktop's own scheme, whatever the application forces.
    ThemeScheme systemScheme() const { return systemScheme_; }
    bool systemReducesMotion() const { return reduceMotion_; }
    bool systemIncreasesContrast() const { return increaseContrast_; }

    // The scheme to force for a light-or-dark choice, or nothing to follow the desktop.
    static std::optional<ThemeScheme> forcedScheme(AppearanceChoice choice, const AppearanceSettings& settings,
                                                   const Theme& theme, const QDateTime& now);
    // Forces the scheme of `choice` at `now`; changes (and tells) only when it differs.
    void apply(AppearanceChoice choice, const AppearanceSettings& settings, const Theme& theme,
               const QDateTime& now = QDateTime::currentDateTime());

    void setForced(std::optional<ThemeScheme> scheme);
    void setSystemScheme(ThemeScheme scheme);
    void setSystemReducesMotion(bool reduce);
    void setSystemIncreasesContrast(bool increase);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    // The portal's signal, taken whole: QtDBus connects no slot whose parameters it cannot map to
    // the signal's (a QVariant for its variant), and then the desktop's changes went unheard.
    void portalSettingChanged(const QDBusMessage& message);

private:
    void readPortal(const QString& group, const QString& key, int unanswered = 0);
    void takeSetting(const QString& group, const QString& key, const QVariant& value);

    std::optional<ThemeScheme> forced_;
    ThemeScheme systemScheme_ = ThemeScheme::light;
    bool reduceMotion_ = false;
    bool increaseContrast_ = false;
};

}  // namespace tarnel
