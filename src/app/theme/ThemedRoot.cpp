/*
 * Holds the theme in force for one QML engine and answers the views' questions about fonts,
 * colours and gradients from it. A signal from the store or the appearance leads to
 * `refreshFromSources()`, which passes over a hidden window and unchanged sources; `show()` then
 * takes the values and `publish()` compares them group by group with those last told. The answers
 * are computed from `theme_` and `scheme_` at each call, so the revision numbers are what wakes a
 * binding to ask again. Roots are found through a table without a lock, so `of()` belongs on the
 * engines' thread.
 */
#include "app/theme/ThemedRoot.h"

#include "app/models/appearance/ThemeStore.h"
#include "app/platform/AppAppearance.h"
#include "app/theme/SymbolImages.h"
#include "core/theme/LivingAccent.h"
#include "core/theme/ThemeColor.h"

#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>
#include <QWindow>

#include <array>
#include <string>
#include <utility>

// The module's types register themselves from the object file that declares this function; the
// reference keeps that file in every program that links the static library.
void qml_register_types_Tarnel();
// Holding the address is enough; the attribute keeps the variable although nothing here reads it.
[[gnu::used]] static void (*const keepTarnelTypes)() = &qml_register_types_Tarnel;

namespace tarnel {

namespace {

// Read in both directions, by `weightNamed` and `nameOfWeight`, so a weight added here is known to
// both.
constexpr std::array<std::pair<FontWeight, const char*>, 9> weightNames{{
    {FontWeight::ultraLight, "ultraLight"},
    {FontWeight::thin, "thin"},
    {FontWeight::light, "light"},
    {FontWeight::regular, "regular"},
    {FontWeight::medium, "medium"},
    {FontWeight::semibold, "semibold"},
    {FontWeight::bold, "bold"},
    {FontWeight::heavy, "heavy"},
    {FontWeight::black, "black"},
}};

// The match is exact, case included. An unknown or empty name gives nothing, which `fontOf` passes
// on as it is and `headingWeight` turns into regular.
std::optional<FontWeight> weightNamed(const QString& name)
{
    for (const auto& [weight, text] : weightNames) {
        if (name == QLatin1String(text)) return weight;
    }
    return std::nullopt;
}

QString nameOfWeight(FontWeight weight)
{
    for (const auto& [each, text] : weightNames) {
        if (each == weight) return QString::fromLatin1(text);
    }
    return QStringLiteral("regular");
}

std::optional<FontDesign> designNamed(const QString& name)
{
    if (name == QLatin1String("standard")) return FontDesign::standard;
    if (name == QLatin1String("rounded")) return FontDesign::rounded;
    if (name == QLatin1String("serif")) return FontDesign::serif;
    if (name == QLatin1String("monospaced")) return FontDesign::monospaced;
    return std::nullopt;
}

// Qt tries the families in order, so the preferred ones come first and a general one last.
QStringList familiesOf(FontDesign design)
{
    // Asked at each call, so a changed application font counts from the next font built.
    const QString system = QGuiApplication::font().family();
    switch (design) {
    case FontDesign::standard:
        return {system};
    case FontDesign::rounded:
        return {QStringLiteral("Nunito"), QStringLiteral("Quicksand"), QStringLiteral("Comfortaa"), system};
    case FontDesign::serif:
        return {QStringLiteral("DejaVu Serif"), QStringLiteral("Nimbus Roman"), QStringLiteral("serif")};
    case FontDesign::monospaced:
        return {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")};
    }
    // Reached only by a value outside the four designs.
    return {system};
}

// `gradientBrush` looks these keys up by name: under another name a position would read as 0 and a
// colour as invalid, with no error.
QVariantList stopsOf(const AppTheme::Gradient& gradient)
{
    QVariantList stops;
    for (const auto& stop : gradient)
        stops.append(
            QVariantMap{{QStringLiteral("position"), stop.location}, {QStringLiteral("color"), toQColor(stop.color)}});
    return stops;
}

// Start and end are fractions of the box to be filled, not pixels; `gradientBrush` scales them to
// its rectangle.
QVariantMap styleOf(const AppTheme::LinearGradient& gradient)
{
    return {{QStringLiteral("stops"), stopsOf(gradient.stops)},
            {QStringLiteral("start"), QPointF(gradient.start.x, gradient.start.y)},
            {QStringLiteral("end"), QPointF(gradient.end.x, gradient.end.y)}};
}

// The table owns neither side. Its keys are bare addresses, so an entry must leave with its
// engine, or a later engine at the same address would be given a deleted root.
QHash<QQmlEngine*, ThemedRoot*>& roots()
{
    static QHash<QQmlEngine*, ThemedRoot*> table;
    return table;
}

}  // namespace

// Publishing at once fills the groups kept for comparison, so a root that no source has reached
// yet already answers with the standard theme.
ThemedRoot::ThemedRoot(QObject* parent) : QObject(parent), theme_(AppTheme::standard()) { publish(); }

ThemedRoot* ThemedRoot::of(QQmlEngine& engine)
{
    auto& table = roots();
    if (ThemedRoot* root = table.value(&engine)) return root;
    // The engine takes ownership of the provider, and one already registered under this name
    // stays. The addresses built by `symbolSource` depend on it.
    if (!engine.imageProvider(QStringLiteral("symbol")))
        engine.addImageProvider(QStringLiteral("symbol"), new SymbolImages);
    auto* root = new ThemedRoot(&engine);
    // The root is the engine's child and is deleted with it; this keeps the JavaScript garbage
    // collector from claiming it as well.
    QJSEngine::setObjectOwnership(root, QJSEngine::CppOwnership);
    table.insert(&engine, root);
    // `destroyed` is emitted before the engine's children are deleted, so the entry is gone before
    // the root is. Only the engine's address is used here, as little else of it is left by then.
    QObject::connect(&engine, &QObject::destroyed, [&engine] { roots().remove(&engine); });
    return root;
}

ThemedRoot* ThemedRoot::install(QQmlEngine& engine, ThemeStore* store, AppAppearance* appearance)
{
    ThemedRoot* root = of(engine);
    // A view's engine is its window's child.
    root->holdWhileHidden(qobject_cast<QWindow*>(engine.parent()));
    // Comes after the window is known, because `follow()` refreshes at once: for a window still
    // hidden that refresh is only noted as held. An engine whose parent is no window never holds.
    root->follow(store, appearance);
    return root;
}

// The factory QML calls for the singleton; it gives the same root that C++ code reaches through
// `of()`.
ThemedRoot* ThemedRoot::create(QQmlEngine* engine, QJSEngine*) { return of(*engine); }

void ThemedRoot::follow(ThemeStore* store, AppAppearance* appearance)
{
    // The old sources are let go first, or their later signals would still refresh this root.
    if (store_) disconnect(store_, nullptr, this, nullptr);
    if (appearance_) disconnect(appearance_, nullptr, this, nullptr);
    store_ = store;
    appearance_ = appearance;
    // Forgetting what was shown makes the refresh below go through even if the new sources look
    // the same.
    shownSources_.reset();
    if (store) connect(store, &ThemeStore::appThemeChanged, this, &ThemedRoot::refreshFromSources);
    if (appearance) connect(appearance, &AppAppearance::changed, this, &ThemedRoot::refreshFromSources);
    refreshFromSources();
}

ThemeStore* ThemedRoot::store() const { return store_; }

void ThemedRoot::holdWhileHidden(QWindow* window)
{
    // Drops every connection from the former window, so its appearing no longer refreshes this
    // root.
    if (window_) disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    // Shown again before its first frame, with the theme of the moment.
    if (window)
        connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
            if (visible && held_) refreshFromSources();
        });
}

void ThemedRoot::refreshFromSources()
{
    // While the window is hidden, any number of changes leave just this mark; one refresh on
    // showing makes up for them all.
    held_ = window_ && !window_->isVisible();
    if (held_) return;
    // The store's revision stands for its whole theme, which spares comparing themes here. Without
    // a store the revision is 0; without an appearance the scheme and contrast last shown are kept
    // and motion is not reduced.
    const Sources sources =
        appearance_ ? Sources{store_, store_ ? store_->revision() : 0, appearance_->scheme(),
                              appearance_->systemIncreasesContrast(), appearance_->systemReducesMotion()}
                    : Sources{store_, store_ ? store_->revision() : 0, scheme_, systemIncreased_, false};
    // A theme whose base forces a scheme reaches it twice, through the appearance and the store.
    if (shownSources_ == sources) return;
    show(store_ ? store_->appTheme() : AppTheme::standard(), sources.scheme, sources.systemIncreased,
         sources.systemReducesMotion);
    // Set after `show()`, which clears it. In the other order the comparison above would never
    // match, and each repeated signal would publish again.
    shownSources_ = sources;
}

void ThemedRoot::show(const AppTheme& theme, ThemeScheme scheme, bool systemIncreased, bool systemReducesMotion)
{
    // What it is told to show stands until the sources change again.
    held_ = false;
    shownSources_.reset();
    theme_ = theme;
    // The desktop's wish adds to the settings' switch and never overrides it.
    theme_.reduceMotion = theme.reduceMotion || systemReducesMotion;
    scheme_ = scheme;
    systemIncreased_ = systemIncreased;
    publish();
}

void ThemedRoot::publish()
{
    // Counts every publish, including those that turn out to tell no one.
    ++publishes_;
    const Theme& t = theme_.theme;
    // All it shows follows from the theme and the metric inputs' settings, scheme and contrast:
    // the same again (a store's change, then the appearance's answer to it) tells no one.
    bool differs = look_.set(t);
    picture_ = QString::fromStdString(t.picture);
    colors_.set(currentColors());
    // Each kind's bindings are woken only when what its rules read differs: a slider step in the
    // theme editor reruns the few bindings of its own kind in every window, not all of them.
    const auto tell = [this](auto& kept, auto next, int& revision, void (ThemedRoot::*told)()) {
        // Nothing is kept before the first publish, so each group counts as new then. Later the
        // new value and number are in place before the signal, as its handlers may read them at
        // once.
        if (kept && *kept == next) return false;
        kept = std::move(next);
        ++revision;
        Q_EMIT(this->*told)();
        return true;
    };
    // `|=` runs every comparison, where `||` would stop at the first difference and leave the
    // later groups stale.
    differs |= tell(metricInputs_, metricInputs(), revision_, &ThemedRoot::revisionChanged);
    differs |= tell(colorInputs_, colorInputs(), colorRevision_, &ThemedRoot::colorRevisionChanged);
    differs |= tell(gradients_, gradients(), gradientRevision_, &ThemedRoot::gradientRevisionChanged);
    // Moving the roundness from 1 to 1.5 raises this number and not the metric one, since
    // `metricInputs()` sets that field to 1 before comparing.
    differs |= tell(roundness_, t.roundness, cornerRevision_, &ThemedRoot::cornerRevisionChanged);
    // Sent once, after all groups are up to date. ThemedItem takes its colours on this signal, so
    // it must not come earlier.
    if (differs) Q_EMIT changed();
}

ThemedRoot::MetricInputs ThemedRoot::metricInputs() const
{
    // The palettes, the gradients' angle and shift, the corners, the wallpaper's strength (read
    // through the looks) and the texts are read by other rules or not at all; everything else counts, so
    // that a field added later is never missed.
    Theme theme = theme_.theme;
    // The values put in here are never shown. They only have to be the same each time, so that
    // themes differing in these fields alone compare equal.
    theme.light = theme.dark = ThemePalette::defaultLight();
    theme.gradientAngle = theme.gradientShift = theme.wallpaperStrength = 0;
    theme.roundness = 1;
    theme.name.clear();
    theme.description.clear();
    theme.customCSS.clear();
    // The settings outside the theme follow; reduced motion is the joined wish that `show()`
    // worked out.
    return {std::move(theme),          theme_.textSize,       theme_.boldText, theme_.increaseContrast,
            theme_.reduceMotion,       theme_.underlineLinks, scheme_,         systemIncreased_};
}

ThemedRoot::ColorInputs ThemedRoot::colorInputs() const
{
    // Gradients are taken out because they have a revision of their own; the shadow colour and
    // field choice count here though they are not part of the colour set.
    return {ThemeColors::withoutGradients(currentColors()), scheme_, theme_.theme.shadowColor, theme_.theme.fields};
}

ThemedRoot::Gradients ThemedRoot::gradients() const
{
    const AppTheme::Colors& colors = currentColors();
    // These are the gradients handed out below. A method that returns another one needs its source
    // added here, or its bindings are not woken.
    return {theme_.buttonGradient(colors), theme_.titleStyle(colors), theme_.nameStyle(colors), colors.headerWash};
}

// Resolves the request through the theme, then translates the result for Qt: a resolved size of 16
// becomes 12 points, which is 16 pixels at 96 per inch.
QFont ThemedRoot::fontOf(double size, const QString& weight, const QString& design) const
{
    const AppTheme::Font resolved = theme_.font(size, weightNamed(weight), designNamed(design));
    QFont result;
    result.setFamilies(familiesOf(resolved.design));
    // The theme's points are logical pixels, as on the desktop its sizes were chosen for.
    result.setPointSizeF(resolved.pointSize * 0.75);
    // Counts on the weights running from 0 in steps of one, thinnest first: 3 gives 400, Qt's
    // Normal, and 8 gives 900, its Black.
    result.setWeight(static_cast<QFont::Weight>(100 + 100 * static_cast<int>(resolved.weight)));
    // The spacing follows from the size asked for, not from the resolved one.
    result.setLetterSpacing(QFont::AbsoluteSpacing, theme_.tracking(size));
    // Lets Qt look for another fixed-width font when none of the named families is installed.
    if (resolved.design == FontDesign::monospaced) result.setStyleHint(QFont::Monospace);
    return result;
}

QString ThemedRoot::headingWeight(const QString& weight) const
{
    return nameOfWeight(theme_.headingWeight(weightNamed(weight).value_or(FontWeight::regular)));
}

// An empty text means the theme sets no weight; `symbolSource` then ends in an empty `weight=`.
QString ThemedRoot::iconWeight() const
{
    const auto weight = theme_.iconWeight();
    return weight ? nameOfWeight(*weight) : QString();
}

QUrl ThemedRoot::symbolSource(const QString& name, const QColor& color) const
{
    // Alpha is written only when it matters: opaque red is #ff0000, half-clear red #80ff0000.
    const QString colorName = color.name(color.alpha() != 255 ? QColor::HexArgb : QColor::HexRgb);
    // The # has to be encoded, as #ff0000 to %23ff0000, or the rest of the address would be taken
    // for a fragment. With colour and weight in the address, a change of either asks for a new
    // picture.
    return QUrl(QStringLiteral("image://symbol/") + name + QStringLiteral("?color=") +
                QString::fromLatin1(QUrl::toPercentEncoding(colorName)) + QStringLiteral("&weight=") + iconWeight());
}

QColor ThemedRoot::primary(double opacity) const { return toQColor(AppTheme::primary(scheme_, opacity)); }

QColor ThemedRoot::alpha(const QColor& color, double opacity) const
{
    QColor result = color;
    // Scales the colour's own alpha instead of replacing it: 0.5 at an opacity of 0.5 gives 0.25.
    result.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return result;
}

// Asks for a contrast of 4.5 on seven grounds at once: the three plain ones, surface and elevated
// under a card's fill, and both again under a faint tint of the ink itself.
QColor ThemedRoot::legible(const QColor& ink) const
{
    const AppTheme::Colors& colors = currentColors();
    // `name()` leaves alpha out, so a translucent ink is judged as if it were opaque.
    const std::string tint = ink.name().toStdString();
    const std::string surface = toQColor(colors.surface).name().toStdString();
    const std::string elevated = toQColor(colors.elevated).name().toStdString();
    // A card's faint fill: the desktop's text colour at 3.5 % over the ground.
    const std::string card = dark() ? "#ffffff" : "#000000";
    const std::array<std::string, 7> grounds = {toQColor(colors.background).name().toStdString(), surface, elevated,
                                                ThemeColor::mixRGB(surface, card, 0.035),
                                                ThemeColor::mixRGB(elevated, card, 0.035),
                                                ThemeColor::mixRGB(surface, tint, 0.14),
                                                ThemeColor::mixRGB(elevated, tint, 0.14)};
    return QColor(QString::fromStdString(ThemeColor::pushContrast(tint, grounds, 4.5, !dark())));
}

// An unknown key and a colour the theme does not set both give an invalid QVariant, which QML sees
// as undefined.
QVariant ThemedRoot::chosen(const QString& key) const
{
    const auto extraKey = themeExtraColorKeyFromRaw(key.toStdString());
    if (!extraKey) return {};
    const auto color = currentColors().chosenColor(*extraKey);
    return color ? QVariant(toQColor(*color)) : QVariant();
}

QColor ThemedRoot::outlineButtonColor(bool hovering) const
{
    return toQColor(AppTheme::outlineButtonColor(currentColors(), hovering));
}

QColor ThemedRoot::secondaryButtonFill(bool pressed, bool hovering) const
{
    return toQColor(AppTheme::secondaryButtonFill(currentColors(), scheme_, pressed, hovering));
}

// The joined wish for less motion is passed on here and in `livingHue`, so the desktop's setting
// counts as much as the theme's.
QVariantMap ThemedRoot::livingGlow(double seconds) const
{
    const auto glow = LivingAccent::breathe(seconds, theme_.reduceMotion);
    return {{QStringLiteral("opacity"), glow.opacity}, {QStringLiteral("radius"), glow.radius}};
}

double ThemedRoot::livingHue(double seconds) const { return LivingAccent::hueTurn(seconds, theme_.reduceMotion); }

// Depends on the angle alone, so a binding needs no revision to stay right. The keys are those of
// `styleOf`.
QVariantMap ThemedRoot::gradientPoints(double angle) const
{
    const auto [start, end] = AppTheme::gradientPoints(angle);
    return {{QStringLiteral("start"), QPointF(start.x, start.y)}, {QStringLiteral("end"), QPointF(end.x, end.y)}};
}

QVariantMap ThemedRoot::buttonGradient() const { return styleOf(theme_.buttonGradient(currentColors())); }

QVariantMap ThemedRoot::titleStyle() const
{
    // Without a gradient the map is empty, and `gradientBrush` falls back to the plain fill.
    const auto style = theme_.titleStyle(currentColors());
    return style ? styleOf(*style) : QVariantMap();
}

QVariantMap ThemedRoot::nameStyle() const
{
    const auto style = theme_.nameStyle(currentColors());
    return style ? styleOf(*style) : QVariantMap();
}

// Only the stops come from the colours; the direction is fixed from left to right at half height.
// In a box 200 wide and 40 high it runs from (0, 20) to (200, 20).
QVariantMap ThemedRoot::headerWash() const { return styleOf({currentColors().headerWash, {0, 0.5}, {1, 0.5}}); }

}  // namespace tarnel

#include "moc_ThemedRoot.cpp"
