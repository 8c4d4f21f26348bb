#pragma once

#include "app/theme/ThemeColors.h"
#include "app/theme/ThemeLook.h"
#include "core/theme/AppTheme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;
class QWindow;

namespace tarnel {

class AppAppearance;
class ThemeStore;

// The resolved theme of one window as its views read it (the singleton `Theme` of the window's
// QML engine): the colour set of the scheme and contrast in force, the theme's looks, and the
// metric, font and motion rules of the resolved theme. Reduce motion is on when the settings or
// the desktop ask for it; every animation of the toolkit asks `motion` for its duration.
class ThemedRoot : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(tarnel::ThemeColors* colors READ colors CONSTANT)
    // Bindings that call the rules below read the revision of the rules' kind first, so they are
    // evaluated again when what those rules read differs, and not for the other kinds: `revision`
    // for the metric, font and motion rules, `colorRevision` for the colour rules, and
    // `gradientRevision` for the gradients, and `cornerRevision` for `radius`, which reads only the
    // corners. A change of scheme moves all but the last.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(int cornerRevision READ cornerRevision NOTIFY cornerRevisionChanged)
    Q_PROPERTY(int colorRevision READ colorRevision NOTIFY colorRevisionChanged)
    Q_PROPERTY(int gradientRevision READ gradientRevision NOTIFY gradientRevisionChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY revisionChanged)
    Q_PROPERTY(bool increased READ increased NOTIFY revisionChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY revisionChanged)
    Q_PROPERTY(bool underlineLinks READ underlineLinks NOTIFY revisionChanged)
    Q_PROPERTY(double textSize READ textSize NOTIFY revisionChanged)
    Q_PROPERTY(tarnel::ThemeLook* look READ look CONSTANT)
    Q_PROPERTY(QString picture READ picture NOTIFY revisionChanged)
    Q_PROPERTY(QFont font READ defaultFont NOTIFY revisionChanged)
    Q_PROPERTY(double lineSpacing READ lineSpacing NOTIFY revisionChanged)
    Q_PROPERTY(double paneOpacity READ paneOpacity NOTIFY revisionChanged)
    Q_PROPERTY(bool glass READ glass NOTIFY revisionChanged)
    Q_PROPERTY(bool lifts READ lifts NOTIFY revisionChanged)
public:
    // A root showing the standard theme until told otherwise. No default argument: QML must make
    // the singleton through `create`, so every window finds its own root.
    explicit ThemedRoot(QObject* parent);

    // The root of the window whose views run in `engine`: made on first use, following the store
    // and the appearance when given (the standard theme otherwise). Installed in a window's own
    // engine, it takes their changes while the window is hidden only when it is shown again.
    static ThemedRoot* of(QQmlEngine& engine);
    static ThemedRoot* install(QQmlEngine& engine, ThemeStore* store, AppAppearance* appearance);
    static ThemedRoot* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    void follow(ThemeStore* store, AppAppearance* appearance);
    // The store it follows; none while it shows a theme of its own.
    ThemeStore* store() const;
    // Shows a theme of its own (a sheet of another window's theme, the gallery), with a fixed scheme.
    void show(const AppTheme& theme, ThemeScheme scheme, bool systemIncreased = false,
              bool systemReducesMotion = false);

    const AppTheme& appTheme() const { return theme_; }
    // How many times it has worked out what it shows: once for each change of what it follows.
    int publishes() const { return publishes_; }
    ThemeScheme scheme() const { return scheme_; }
    const AppTheme::Colors& currentColors() const { return theme_.colors(scheme_, systemIncreased_); }

    ThemeColors* colors() { return &colors_; }
    int revision() const { return revision_; }
    int cornerRevision() const { return cornerRevision_; }
    int colorRevision() const { return colorRevision_; }
    int gradientRevision() const { return gradientRevision_; }
    bool dark() const { return scheme_ == ThemeScheme::dark; }
    bool increased() const { return theme_.isIncreased(systemIncreased_); }
    bool reduceMotion() const { return theme_.reduceMotion; }
    bool underlineLinks() const { return theme_.underlineLinks; }
    double textSize() const { return theme_.textSize; }
    ThemeLook* look() { return &look_; }
    QString picture() const { return picture_; }
    QFont defaultFont() const { return fontOf(13, QString(), QString()); }
    double lineSpacing() const { return theme_.lineSpacing(); }
    double paneOpacity() const { return theme_.paneOpacity(); }
    bool glass() const { return theme_.glass(); }
    bool lifts() const { return theme_.lifts(); }

    // Metrics.
    Q_INVOKABLE double radius(double r) const { return theme_.radius(r); }
    Q_INVOKABLE double spacing(double x) const { return theme_.spacing(x); }
    Q_INVOKABLE double stroke(double opacity) const { return theme_.stroke(opacity, systemIncreased_); }
    Q_INVOKABLE bool dashed() const { return theme_.theme.borderStyle == ThemeBorderStyle::dashed; }
    // Milliseconds of an animation, 0 under reduce motion.
    Q_INVOKABLE int motion(int milliseconds) const { return theme_.reduceMotion ? 0 : milliseconds; }

    // Fonts: weights by name ("regular", "semibold" …; empty for none), designs likewise.
    Q_INVOKABLE QFont fontOf(double size, const QString& weight, const QString& design) const;
    Q_INVOKABLE QString headingWeight(const QString& weight) const;
    Q_INVOKABLE double tracking(double size) const { return theme_.tracking(size); }
    Q_INVOKABLE QString iconWeight() const;
    // The address a symbol is drawn from in `color` at the icon weight: joined here, as the script
    // would make a string at each step of the join whenever a row bound again changes a symbol.
    Q_INVOKABLE QUrl symbolSource(const QString& name, const QColor& color) const;

    // Colours. `primary` reads only the scheme, which moves every revision, and `alpha` nothing of
    // the theme: a metric binding that passes its number through them needs no colour revision.
    Q_INVOKABLE QColor primary(double opacity) const;
    // `color` at `opacity` of its own opacity.
    Q_INVOKABLE QColor alpha(const QColor& color, double opacity) const;
    // `ink` made darker in light and lighter in dark until text in it reads at 4.5:1 on the window's
    // grounds, on a card's faint fill over them and on a faint wash of itself: for colours the theme
    // did not make readable.
    Q_INVOKABLE QColor legible(const QColor& ink) const;
    Q_INVOKABLE QVariant chosen(const QString& key) const;
    Q_INVOKABLE QColor shadowTint() const { return toQColor(theme_.shadowTint(currentColors())); }
    Q_INVOKABLE QColor accentTint() const { return toQColor(theme_.accentTint(scheme_, systemIncreased_)); }
    Q_INVOKABLE QColor codeBackground() const { return toQColor(theme_.codeBackground(scheme_, systemIncreased_)); }
    Q_INVOKABLE bool drawsNativeField() const { return theme_.drawsNativeField(scheme_, systemIncreased_); }
    Q_INVOKABLE QColor outlineButtonColor(bool hovering) const;
    Q_INVOKABLE QColor secondaryButtonFill(bool pressed, bool hovering) const;

    // The living accent at `seconds` since 2001-01-01 UTC: {opacity, radius} of the breathing glow,
    // and the hue turn in degrees.
    Q_INVOKABLE QVariantMap livingGlow(double seconds) const;
    Q_INVOKABLE double livingHue(double seconds) const;

    // Gradients as lists of {position, color}, with their unit points.
    Q_INVOKABLE QVariantMap gradientPoints(double angle) const;
    Q_INVOKABLE QVariantMap buttonGradient() const;
    Q_INVOKABLE QVariantMap titleStyle() const;
    Q_INVOKABLE QVariantMap nameStyle() const;
    Q_INVOKABLE QVariantMap headerWash() const;

Q_SIGNALS:
    // Anything shown differs, for the drawn items; the views' bindings follow the four below.
    void changed();
    void revisionChanged();
    void cornerRevisionChanged();
    void colorRevisionChanged();
    void gradientRevisionChanged();

private:
    // What the metric, font and motion rules (and the plain properties) read: the resolved theme
    // without its colours, gradients, corners and texts, with the scheme and the desktop's contrast.
    struct MetricInputs {
        Theme theme;
        double textSize;
        bool boldText;
        bool increaseContrast;
        bool reduceMotion;
        bool underlineLinks;
        ThemeScheme scheme;
        bool systemIncreased;
        friend bool operator==(const MetricInputs&, const MetricInputs&) = default;
    };
    // What the colour rules read: the colour set in force without its gradients, the scheme, and
    // the two looks that pick among its colours.
    struct ColorInputs {
        AppTheme::Colors colors;
        ThemeScheme scheme;
        ThemeShadowColor shadowColor;
        ThemeFieldLook fields;
        friend bool operator==(const ColorInputs&, const ColorInputs&) = default;
    };
    // The gradients themselves, as the gradient rules answer them.
    struct Gradients {
        AppTheme::LinearGradient button;
        std::optional<AppTheme::LinearGradient> title;
        std::optional<AppTheme::LinearGradient> name;
        AppTheme::Gradient headerWash;
        friend bool operator==(const Gradients&, const Gradients&) = default;
    };

    // What it follows, as it last showed it.
    struct Sources {
        const ThemeStore* store;
        int storeRevision;
        ThemeScheme scheme;
        bool systemIncreased;
        bool systemReducesMotion;
        friend bool operator==(const Sources&, const Sources&) = default;
    };

    void refreshFromSources();
    // Holds the sources' changes while `window` is hidden: nothing of it is seen, and a window kept
    // for its next opening would otherwise follow every change through all its bindings.
    void holdWhileHidden(QWindow* window);
    void publish();
    MetricInputs metricInputs() const;
    ColorInputs colorInputs() const;
    Gradients gradients() const;

    AppTheme theme_;
    ThemeScheme scheme_ = ThemeScheme::light;
    bool systemIncreased_ = false;
    ThemeColors colors_;
    ThemeLook look_;
    QString picture_;
    int revision_ = 0;
    int cornerRevision_ = 0;
    std::optional<double> roundness_;
    int colorRevision_ = 0;
    int gradientRevision_ = 0;
    std::optional<MetricInputs> metricInputs_;
    std::optional<ColorInputs> colorInputs_;
    std::optional<Gradients> gradients_;
    QPointer<ThemeStore> store_;
    QPointer<AppAppearance> appearance_;
    QPointer<QWindow> window_;
    std::optional<Sources> shownSources_;
    int publishes_ = 0;
    // A change of the sources came while the window was hidden.
    bool held_ = false;
};

}  // namespace tarnel
