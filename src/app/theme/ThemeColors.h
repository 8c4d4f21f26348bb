#pragma once

#include "core/theme/AppTheme.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <tuple>

namespace tarnel {

QColor toQColor(const AppTheme::Color& color);

// The colour set in force in one window, as the views read it.
class ThemeColors : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor list READ list NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor secondaryText READ secondaryText NOTIFY changed)
    Q_PROPERTY(QColor tertiaryText READ tertiaryText NOTIFY changed)
    Q_PROPERTY(QColor faintText READ faintText NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor button READ button NOTIFY changed)
    Q_PROPERTY(QColor buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor danger READ danger NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    // The gradients' far ends tell on their own: a hue shift leaves every other colour as it is.
    Q_PROPERTY(QColor buttonEnd READ buttonEnd NOTIFY endsChanged)
    Q_PROPERTY(QColor accentEnd READ accentEnd NOTIFY endsChanged)
    Q_PROPERTY(QColor elevated READ elevated NOTIFY changed)
    Q_PROPERTY(bool shifted READ shifted NOTIFY endsChanged)
public:
    using QObject::QObject;

    void set(const AppTheme::Colors& colors);
    // `colors` without the gradients and their ends, which only the gradient rules read.
    static AppTheme::Colors withoutGradients(AppTheme::Colors colors);
    const AppTheme::Colors* current() const { return held_ ? &*held_ : nullptr; }

    QColor background() const { return of(&AppTheme::Colors::background); }
    QColor list() const { return of(&AppTheme::Colors::list); }
    QColor surface() const { return of(&AppTheme::Colors::surface); }
    QColor text() const { return of(&AppTheme::Colors::text); }
    QColor secondaryText() const { return of(&AppTheme::Colors::secondaryText); }
    QColor tertiaryText() const { return of(&AppTheme::Colors::tertiaryText); }
    QColor faintText() const { return of(&AppTheme::Colors::faintText); }
    QColor accent() const { return of(&AppTheme::Colors::accent); }
    QColor button() const { return of(&AppTheme::Colors::button); }
    QColor buttonText() const { return of(&AppTheme::Colors::buttonText); }
    QColor warning() const { return of(&AppTheme::Colors::warning); }
    QColor danger() const { return of(&AppTheme::Colors::danger); }
    QColor success() const { return of(&AppTheme::Colors::success); }
    QColor buttonEnd() const { return of(&AppTheme::Colors::buttonEnd); }
    QColor accentEnd() const { return of(&AppTheme::Colors::accentEnd); }
    QColor elevated() const { return of(&AppTheme::Colors::elevated); }
    bool shifted() const { return held_ && held_->shifted; }

Q_SIGNALS:
    void changed();
    void endsChanged();

private:
    QColor of(AppTheme::Color AppTheme::Colors::*field) const { return held_ ? toQColor(*held_.*field) : QColor(); }

    // A copy: the theme that told them may be gone (its colour sets live as long as it does).
    std::optional<AppTheme::Colors> held_;
    // The colours last told, so that a theme change that keeps them wakes none of their bindings.
    std::optional<AppTheme::Colors> told_;
    std::optional<std::tuple<AppTheme::Color, AppTheme::Color, bool>> toldEnds_;
};

}  // namespace tarnel
