/*
 * Presents one theme to QML as flat, read-only properties. Each inline getter works its value out
 * from the single `theme_` held by value, so the values a view reads together belong to the same
 * theme. The properties share one notification: when one field differs, the bindings on all of
 * them are read again. ThemedRoot hands its theme to `set()` on every publish and uses the answer
 * to decide whether its own listeners need telling.
 */
#pragma once

#include "app/platform/QtText.h"
#include "core/theme/Theme.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The looks of the theme in force in one window, as the views read them: each choice by its raw
// name, each switch and amount as it is.
class ThemeLook : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString buttons READ buttons NOTIFY changed)
    Q_PROPERTY(QString checks READ checks NOTIFY changed)
    Q_PROPERTY(QString selection READ selection NOTIFY changed)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString borders READ borders NOTIFY changed)
    Q_PROPERTY(QString shadows READ shadows NOTIFY changed)
    Q_PROPERTY(QString shadowColor READ shadowColor NOTIFY changed)
    Q_PROPERTY(QString titles READ titles NOTIFY changed)
    Q_PROPERTY(QString names READ names NOTIFY changed)
    Q_PROPERTY(QString fields READ fields NOTIFY changed)
    Q_PROPERTY(QString living READ living NOTIFY changed)
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY changed)
    Q_PROPERTY(QString backdropSpeed READ backdropSpeed NOTIFY changed)
    Q_PROPERTY(QString wallpaper READ wallpaper NOTIFY changed)
    Q_PROPERTY(QString wallpaperGradient READ wallpaperGradient NOTIFY changed)
    Q_PROPERTY(QString wallpaperMotion READ wallpaperMotion NOTIFY changed)
    Q_PROPERTY(QString pattern READ pattern NOTIFY changed)
    Q_PROPERTY(QString pictureFit READ pictureFit NOTIFY changed)
    Q_PROPERTY(bool glow READ glow NOTIFY changed)
    Q_PROPERTY(bool textGlow READ textGlow NOTIFY changed)
    Q_PROPERTY(bool caps READ caps NOTIFY changed)
    Q_PROPERTY(bool lift READ lift NOTIFY changed)
    Q_PROPERTY(bool dividers READ dividers NOTIFY changed)
    Q_PROPERTY(bool grain READ grain NOTIFY changed)
    Q_PROPERTY(bool vignette READ vignette NOTIFY changed)
    Q_PROPERTY(bool spotlight READ spotlight NOTIFY changed)
    Q_PROPERTY(double roundness READ roundness NOTIFY changed)
    Q_PROPERTY(double gradientAngle READ gradientAngle NOTIFY changed)
    Q_PROPERTY(double wallpaperStrength READ wallpaperStrength NOTIFY changed)
    Q_PROPERTY(double backdropDuration READ backdropDuration NOTIFY changed)
    Q_PROPERTY(QString id READ id NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
public:
    using QObject::QObject;

    // Tells the views only when the theme differs, and answers whether it did.
    bool set(const Theme& theme);
    // The reference stays tied to this object and shows the new values after the next `set()`; a
    // caller that compares before and after has to copy the theme first.
    const Theme& theme() const { return theme_; }

    // QML matches these choices by their text, so a changed raw name reaches the views without any
    // C++ compile error.
    QString buttons() const { return raw(theme_.buttons); }
    QString checks() const { return raw(theme_.checks); }
    QString selection() const { return raw(theme_.selection); }
    QString header() const { return raw(theme_.header); }
    QString borders() const { return raw(theme_.borders); }
    QString shadows() const { return raw(theme_.shadows); }
    QString shadowColor() const { return raw(theme_.shadowColor); }
    QString titles() const { return raw(theme_.titles); }
    QString names() const { return raw(theme_.names); }
    QString fields() const { return raw(theme_.fields); }
    QString living() const { return raw(theme_.living); }
    QString backdrop() const { return raw(theme_.backdrop); }
    QString backdropSpeed() const { return raw(theme_.backdropSpeed); }
    QString wallpaper() const { return raw(theme_.wallpaper); }
    QString wallpaperGradient() const { return raw(theme_.wallpaperGradient); }
    QString wallpaperMotion() const { return raw(theme_.wallpaperMotion); }
    QString pattern() const { return raw(theme_.pattern); }
    QString pictureFit() const { return raw(theme_.pictureFit); }
    // Switches and amounts leave as they are stored, with no clamping here: the range a view sees
    // is the range the theme holds.
    bool glow() const { return theme_.glow; }
    bool textGlow() const { return theme_.textGlow; }
    bool caps() const { return theme_.caps; }
    bool lift() const { return theme_.lift; }
    bool dividers() const { return theme_.dividers; }
    bool grain() const { return theme_.grain; }
    bool vignette() const { return theme_.vignette; }
    bool spotlight() const { return theme_.spotlight; }
    double roundness() const { return theme_.roundness; }
    double gradientAngle() const { return theme_.gradientAngle; }
    double wallpaperStrength() const { return theme_.wallpaperStrength; }
    double backdropDuration() const;
    // The theme keeps its texts as std::string; they are decoded from UTF-8 again at each read.
    QString id() const { return QString::fromStdString(theme_.id); }
    QString name() const { return QString::fromStdString(theme_.name); }

Q_SIGNALS:
    // It carries no argument, so a listener reads what it needs again. A new property has to name
    // it in NOTIFY, or its bindings keep the value they read first.
    void changed();

private:
    // One body serves all the choice getters; the constraint keeps it to types that satisfy
    // ThemeChoice.
    template <ThemeChoice Choice>
    static QString raw(Choice choice)
    {
        return qtText(rawValue(choice));
    }

    // Starting from the default theme gives the getters something to answer before the first
    // `set()`. A first `set()` with that same theme therefore finds no difference and tells no
    // one.
    Theme theme_ = Theme::defaultTheme();
};

}  // namespace tarnel
