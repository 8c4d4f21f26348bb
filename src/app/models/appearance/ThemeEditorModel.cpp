/*
 * Runs the theme editor between its QML and the `ThemeStore`, which owns the draft. Setters don't
 * touch the kept values: they check their input and hand a change to the store, whose signals run
 * `refresh`, and that brings the property maps, rows, problems and preview card up to date.
 * Colours and pictures come through two replaceable choosers, and a picture is decoded on a pool
 * thread before its result is used. The scheme being edited is separate from the one the windows
 * show, and most palette reads and writes follow the former.
 */
#include "app/models/appearance/ThemeEditorModel.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/models/appearance/ThemePreviewLooks.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/platform/ChoosePlace.h"
#include "app/platform/DialogParent.h"
#include "app/platform/QtText.h"
#include "app/theme/ThemePictureData.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Format.h"
#include "core/theme/ThemeColor.h"
#include "core/theme/ThemeEditorFields.h"
#include "core/theme/ThemeEditorRules.h"
#include "core/theme/ThemePictureSizes.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QQmlEngine>

namespace tarnel {

namespace {

// Blocks in `exec` until the dialog closes, with events still handled meanwhile. Anything but
// acceptance gives nullopt, which callers take as "change nothing".
std::optional<QColor> colorFromDialog(const QColor& initial, bool alpha, const QString& title)
{
    QColorDialog dialog(initial);
    dialog.setWindowTitle(title);
    dialog.setOption(QColorDialog::ShowAlphaChannel, alpha);
    keepOverAskingWindow(dialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

// Goes through the theme's own parser rather than QColor's, since QColor would read the first byte
// of an eight-digit hex as the opacity. The components are fractions from 0 to 1, as `fromRgbF`
// takes them.
QColor colorOfText(std::string_view text)
{
    const auto parts = ThemeColor::componentsWithAlpha(text);
    return QColor::fromRgbF(static_cast<float>(parts.red), static_cast<float>(parts.green),
                            static_cast<float>(parts.blue), static_cast<float>(parts.alpha));
}

// A colour picked in a well as #rrggbb: sRGB, opacity dropped.
std::string wellHex(const QColor& picked)
{
    // The dialog may return a colour in another model such as HSV, so it is converted before its
    // channels are read. An invalid colour stays invalid through `toRgb` and ends as black.
    const QColor rgb = picked.toRgb();
    if (!rgb.isValid()) return "#000000";
    return ThemeEditorRules::pickedColor(rgb.redF(), rgb.greenF(), rgb.blueF());
}

// A key that names no colour gives nullopt, and the callers below then leave the draft alone.
std::optional<ThemeColorKey> baseKey(const QString& key) { return themeColorKeyFromRaw(key.toStdString()); }
std::optional<ThemeExtraColorKey> extraKey(const QString& key) { return themeExtraColorKeyFromRaw(key.toStdString()); }

QString quoted(const std::string& name) { return QStringLiteral("\u201C") + qtText(name) + QStringLiteral("\u201D"); }

}  // namespace

// The default choosers are real dialogs; `setChoosers` can put others in their place. The picture
// chooser doesn't return a path but passes on the callback, so its caller must not count on an
// answer by the time the call returns.
ThemeEditorModel::ThemeEditorModel(QObject* parent)
    : QObject(parent), colors_(colorFromDialog), pictures_([this](const QString& message, auto chosen) {
          chooseFileToRead(this, message,
                           QStringLiteral("Pictures (%1)").arg(ThemePictureData::nameFilters().join(QLatin1Char(' '))),
                           FileKind::picture, pictureFolder_, std::move(chosen));
      })
{
    // The QML reads these before the store is found: every field and a whole card from the start.
    refresh();
}

// QML calls this once the object's initial properties are set. A store given earlier by `setStore`
// is kept; otherwise it comes from the engine's themed root. An object made outside QML has no
// engine and stays without a store.
void ThemeEditorModel::componentComplete()
{
    if (store_) return;
    if (QQmlEngine* engine = qmlEngine(this)) setStore(ThemedRoot::of(*engine)->store());
}

// The old store is disconnected first, or its signals would go on refreshing the editor for a
// draft it no longer shows. The refresh at the end also runs for a null store, which blanks the
// fields.
void ThemeEditorModel::setStore(ThemeStore* store)
{
    if (store_) disconnect(store_, nullptr, this, nullptr);
    store_ = store;
    if (store_) {
        connect(store_, &ThemeStore::draftChanged, this, &ThemeEditorModel::refresh);
        connect(store_, &ThemeStore::settingsChanged, this, &ThemeEditorModel::refresh);
    }
    refresh();
}

// Brings all that the editor keeps in line with the store. It may run as often as wanted: the
// parts compared here signal only when they differ, and `changed` at the end covers the getters
// that compute their answer on demand, such as `status` and `lookNote`.
void ThemeEditorModel::refresh()
{
    const Theme* theme = draft();
    refreshValues(theme);
    // Without a draft the hidden miniature still gets a whole card, so none of its colours is unset.
    const auto replace = [this](auto& kept, auto next, void (ThemeEditorModel::*told)()) {
        // The new value is stored before the signal goes out, so a binding that reads the property
        // in answer to it gets the new one.
        if (next == kept) return;
        kept = std::move(next);
        Q_EMIT(this->*told)();
    };
    replace(previewCard_, ThemePreviewLook::of(theme ? *theme : Theme::presets().front(), scheme_),
            &ThemeEditorModel::previewCardChanged);
    // The rows and problems read only the palette being edited: a change elsewhere keeps them.
    const ThemePalette* palette = theme ? &theme->palette(scheme_) : nullptr;
    // The scheme is compared as well as the palette, because automatic extra colours and their
    // contrast depend on it: with equal light and dark palettes, a switch from light to dark must
    // still rebuild the rows. Without a palette the rows are built each time, and `replace` drops
    // the equal ones.
    if (!palette || !rowsPalette_ || !(*rowsPalette_ == *palette) || rowsScheme_ != scheme_) {
        // A copy is kept, not a pointer: the draft is edited in place or replaced by the store,
        // and the next refresh needs the former colours to compare with.
        rowsPalette_ = palette ? std::optional<ThemePalette>(*palette) : std::nullopt;
        rowsScheme_ = scheme_;
        replace(colorRows_, builtColorRows(theme), &ThemeEditorModel::colorRowsChanged);
        replace(extraRows_, builtExtraRows(theme), &ThemeEditorModel::extraRowsChanged);
        QStringList lines;
        if (palette)
            for (const PaletteIssue& issue : Theme::issues(*palette))
                lines.append(qtText(ThemeEditorRules::issueLine(issue)));
        replace(issues_, std::move(lines), &ThemeEditorModel::issuesChanged);
    }
    Q_EMIT changed();
}

// The property maps tell a field's bindings only when its value differs. Without a draft every
// field keeps a blank value, so that bindings read before the first draft still follow it.
void ThemeEditorModel::refreshValues(const Theme* theme)
{
    // A key not yet in the map reads as an invalid QVariant, which differs even from an empty
    // string, false or 0.0. The first run, from the constructor, therefore inserts every field.
    const auto put = [](QQmlPropertyMap& map, std::string_view field, const QVariant& value) {
        const QString key = qtText(field);
        if (map.value(key) != value) map.insert(key, value);
    };
    for (const auto& each : ThemeEditorFields::choices())
        put(values_, each.field, theme ? qtText(each.read(*theme)) : QString());
    for (const auto& each : ThemeEditorFields::switches()) put(values_, each.field, theme && theme->*each.member);
    for (const auto& each : ThemeEditorFields::sliders()) {
        put(values_, each.field, theme ? theme->*each.member : 0.0);
        put(valueTexts_, each.field, theme ? qtText(each.text(theme->*each.member)) : QString());
    }
    put(values_, "wallpaper", theme ? qtText(rawValue(theme->wallpaper)) : QString());
    put(values_, "name", theme ? qtText(theme->name) : QString());
    put(values_, "description", theme ? qtText(theme->description) : QString());
    put(values_, "customCSS", theme ? qtText(theme->customCSS) : QString());
    // The map holds only whether there is a picture, not its data.
    put(values_, "picture", theme && !theme->picture.empty());
}

// An empty function is allowed and turns that kind of choosing off: the methods that open a
// chooser check for it first.
void ThemeEditorModel::setChoosers(ColorChooser colors, PictureChooser pictures)
{
    colors_ = std::move(colors);
    pictures_ = std::move(pictures);
}

// Null covers both no store and a store without a draft, so callers that find a draft here may use
// `store_` without a check of their own.
const Theme* ThemeEditorModel::draft() const
{
    if (!store_ || !store_->draft()) return nullptr;
    return &*store_->draft();
}

bool ThemeEditorModel::hasDraft() const { return draft() != nullptr; }
QString ThemeEditorModel::draftID() const { return draft() ? qtText(draft()->id) : QString(); }

QString ThemeEditorModel::emptyTitle() const
{
    if (!store_) return {};
    return QStringLiteral("Customize ") + quoted(store_->store().activeTheme().name);
}

QString ThemeEditorModel::emptyExplanation() const
{
    const QString both = QStringLiteral("Changes show in every window as you make them, and are kept when you save.");
    if (store_ && store_->store().activeTheme().isPreset())
        return QStringLiteral("Built-in themes stay as they are: customizing one makes a copy among your themes. ") +
               both;
    return both;
}

QString ThemeEditorModel::customizeTitle() const
{
    return store_ && !store_->store().activeTheme().isPreset() ? QStringLiteral("Customize")
                                                               : QStringLiteral("Customize a Copy");
}

// A theme of the user's own is edited as it is and needs no room. A built-in one becomes a new
// theme, so it also needs a free place under the limit.
bool ThemeEditorModel::customizeEnabled() const
{
    return store_ && (!store_->store().activeTheme().isPreset() || store_->store().canAddTheme());
}

QString ThemeEditorModel::limitNote() const
{
    // Past this line there is a store and customizing is off, which leaves one case: a built-in
    // theme is active and no theme can be added.
    if (customizeEnabled() || !store_) return {};
    return QStringLiteral("You have %1 themes. Delete one to make another.").arg(AppearanceSettings::maxThemes);
}

QVariantMap ThemeEditorModel::valueTexts() const
{
    QVariantMap map;
    // `valueTexts_` keeps blank entries when there is no draft; callers of this method get an
    // empty map instead.
    if (!draft()) return map;
    for (const QString& key : valueTexts_.keys()) map.insert(key, valueTexts_.value(key));
    return map;
}

const QList<ThemeEditorChoice>& ThemeEditorModel::choices()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and the texts are converted once. The three tables below work the same way.
    static const QList<ThemeEditorChoice> table = [] {
        QList<ThemeEditorChoice> rows;
        for (const auto& each : ThemeEditorFields::choices()) {
            ThemeEditorChoice row{qtText(each.field), qtText(each.label), {}};
            for (const auto& option : each.options) row.options.append({qtText(option.value), qtText(option.title)});
            rows.append(row);
        }
        return rows;
    }();
    return table;
}

const QList<ThemeEditorSwitch>& ThemeEditorModel::switches()
{
    static const QList<ThemeEditorSwitch> table = [] {
        QList<ThemeEditorSwitch> rows;
        for (const auto& each : ThemeEditorFields::switches()) rows.append({qtText(each.field), qtText(each.title)});
        return rows;
    }();
    return table;
}

const QList<ThemeEditorSlider>& ThemeEditorModel::sliders()
{
    static const QList<ThemeEditorSlider> table = [] {
        QList<ThemeEditorSlider> rows;
        for (const auto& each : ThemeEditorFields::sliders())
            rows.append({qtText(each.field), qtText(each.title), each.from, each.to, each.step});
        return rows;
    }();
    return table;
}

const QList<ThemeEditorOption>& ThemeEditorModel::wallpaperOptions()
{
    static const QList<ThemeEditorOption> table = [] {
        QList<ThemeEditorOption> options;
        for (const auto& each : allCases<ThemeWallpaper>()) options.append({qtText(each.raw), qtText(each.title)});
        return options;
    }();
    return table;
}

namespace {

// The row of `rows` for that field, or an empty one.
template <typename Row>
Row editorRowOf(const QList<Row>& rows, const QString& field)
{
    for (const Row& row : rows)
        if (row.field == field) return row;
    return {};
}

}  // namespace

ThemeEditorChoice ThemeEditorModel::choice(const QString& field) { return editorRowOf(choices(), field); }
ThemeEditorSwitch ThemeEditorModel::switchField(const QString& field) { return editorRowOf(switches(), field); }
ThemeEditorSlider ThemeEditorModel::slider(const QString& field) { return editorRowOf(sliders(), field); }

QString ThemeEditorModel::effectsHelp() const
{
    if (draft() && draft()->hasWallpaper())
        return QStringLiteral("Glass and pane opacity show the wallpaper or moving background through the lists and "
                              "panes. Reduce motion keeps everything still.");
    return QStringLiteral("Glass and pane opacity take effect with a wallpaper or moving background. Reduce motion "
                          "keeps everything still.");
}

QString ThemeEditorModel::pictureHelp()
{
    return QStringLiteral("A picture is shrunk to fit in the theme (%1 KB at most), so its share code carries it. "
                          "Quote pictures always print in their own colors.")
        .arg(Theme::maxPicture / 1024);
}

QString ThemeEditorModel::scheme() const { return qtText(rawValue(scheme_)); }

// An unknown scheme, or the one already being edited, changes nothing. A real change refreshes
// everything, as the values shown belong to the other palette from here on.
void ThemeEditorModel::setScheme(const QString& scheme)
{
    const auto chosen = themeSchemeFromRaw(scheme.toStdString());
    if (!chosen || *chosen == scheme_) return;
    scheme_ = *chosen;
    refresh();
}

// Follows the windows without moving the editor to another look: `scheme_` stays, and the refresh
// serves the texts that compare the two, such as `lookNote`.
void ThemeEditorModel::setWindowDark(bool dark)
{
    if (dark == windowDark_) return;
    windowDark_ = dark;
    refresh();
}

QString ThemeEditorModel::lookNote() const
{
    // Both sides say "is dark". Editing the dark look while the windows are light compares true
    // with false, so the note below names the light look as the one on show.
    if ((scheme_ == ThemeScheme::dark) == windowDark_) return QStringLiteral("The windows show this look now.");
    return QStringLiteral("The windows show the %1 look now; this is how the other one will look.")
        .arg(windowDark_ ? QStringLiteral("dark") : QStringLiteral("light"));
}

// The tint shares `seedChanged` with the seed colour. An equal value is dropped, so a control that
// writes back what it has just read causes no further signal.
void ThemeEditorModel::setTint(double tint)
{
    if (tint == tint_) return;
    tint_ = tint;
    Q_EMIT seedChanged();
}

QString ThemeEditorModel::tintText() const { return qtText(ThemeEditorRules::tintShown(tint_)); }
QString ThemeEditorModel::tintSpoken() const { return qtText(ThemeEditorRules::tintSpoken(tint_)); }

bool ThemeEditorModel::unsaved() const { return store_ && store_->hasUnsavedChanges(); }

QString ThemeEditorModel::status() const
{
    return unsaved() ? QStringLiteral("Changes show everywhere now and are kept when you save.")
                     : QStringLiteral("Saved. Further changes show at once.");
}

QString ThemeEditorModel::cssCount() const
{
    // Without a draft the count is that of an empty text.
    return qtText(ThemeEditorRules::cssCount(draft() ? draft()->customCSS : std::string(), Format::currentLocale()));
}

// Starts the editor on the look the window shows, unlike `setWindowDark`, which leaves the edited
// look alone. The seed becomes that look's accent, made opaque; without a draft the earlier seed
// stays. The scheme is set first because both the accent and the refresh are read through it.
void ThemeEditorModel::frameShown(bool dark)
{
    windowDark_ = dark;
    scheme_ = dark ? ThemeScheme::dark : ThemeScheme::light;
    if (const Theme* theme = draft()) {
        const auto parts = ThemeColor::components(theme->palette(scheme_).accent);
        seed_ = QColor::fromRgbF(static_cast<float>(parts.red), static_cast<float>(parts.green),
                                 static_cast<float>(parts.blue));
    }
    refresh();
    Q_EMIT seedChanged();
}

void ThemeEditorModel::customize()
{
    if (store_) store_->store().customize();
}

// Built-in themes are tried first, and an id found there never reaches the user's own list. An id
// found in neither place does nothing.
void ThemeEditorModel::customizeTheme(const QString& id)
{
    if (!store_) return;
    const std::string wanted = id.toStdString();
    if (const Theme* preset = Theme::preset(wanted)) {
        store_->store().customize(*preset);
        return;
    }
    for (const Theme& theme : store_->settings().themes)
        if (theme.id == wanted) store_->store().customize(theme);
}

// The draft gets the cut text, so the name it keeps can differ from what was typed.
// `setDescription` does the same with its own rule.
void ThemeEditorModel::setName(const QString& text)
{
    if (!store_) return;
    const std::string cut = ThemeEditorRules::cutName(text.toStdString());
    store_->store().edit([&cut](Theme& theme) { theme.name = cut; });
}

void ThemeEditorModel::setDescription(const QString& text)
{
    if (!store_) return;
    const std::string cut = ThemeEditorRules::cutDescription(text.toStdString());
    store_->store().edit([&cut](Theme& theme) { theme.description = cut; });
}

// The field's entry in `ThemeEditorFields` knows which member to write and how to read the raw
// value, so a new choice needs no code here. An unknown field is ignored, as in `setSwitch` and
// `moveSlider`.
void ThemeEditorModel::choose(const QString& field, const QString& raw)
{
    const auto* entry = ThemeEditorFields::choice(field.toStdString());
    if (!store_ || !entry) return;
    const std::string value = raw.toStdString();
    store_->store().edit([entry, &value](Theme& theme) { entry->write(theme, value); });
}

void ThemeEditorModel::setSwitch(const QString& field, bool on)
{
    const auto* entry = ThemeEditorFields::switchField(field.toStdString());
    if (!store_ || !entry) return;
    // `entry->member` is a pointer to a member of Theme, so one line serves all the switches.
    store_->store().edit([entry, on](Theme& theme) { theme.*entry->member = on; });
}

void ThemeEditorModel::moveSlider(const QString& field, double value)
{
    const auto* entry = ThemeEditorFields::slider(field.toStdString());
    if (!store_ || !entry) return;
    const double landed = entry->snap(value);
    const Theme* theme = draft();
    // The comparison is made after snapping: a drag sends many values that land on the same stop,
    // and only the first of them should edit the draft.
    if (!theme || theme->*entry->member == landed) return;
    store_->store().edit([entry, landed](Theme& edited) { edited.*entry->member = landed; });
}

void ThemeEditorModel::chooseWallpaper(const QString& raw)
{
    const auto chosen = themeChoiceFromRaw<ThemeWallpaper>(raw.toStdString());
    const Theme* theme = draft();
    if (!chosen || !theme) return;
    // A picture kind without a picture becomes one only when a picture is added.
    if (*chosen == ThemeWallpaper::picture && theme->picture.empty()) {
        // Returns without touching the wallpaper kind, so closing the chooser without a picture
        // leaves the draft as it was. With a picture, `usePicture` hands it to the store.
        choosePicture();
        return;
    }
    store_->store().edit([chosen](Theme& edited) { edited.wallpaper = *chosen; });
}

// The one way palette changes reach the store. It picks the light or dark palette of the theme
// being edited, so a change made in one look leaves the other alone.
void ThemeEditorModel::editPalette(const std::function<void(ThemePalette&)>& change)
{
    if (!store_) return;
    const ThemeScheme scheme = scheme_;
    store_->store().edit(
        [&change, scheme](Theme& theme) { change(scheme == ThemeScheme::dark ? theme.dark : theme.light); });
}

// Returns the text the field should show next. An accepted entry is stored and comes back in its
// stored form; one that gives no new value comes back as the stored colour, which undoes what was
// typed. With an unknown key or no draft the text comes back as it was.
QString ThemeEditorModel::commitColor(const QString& key, const QString& text)
{
    const auto colorKey = baseKey(key);
    const Theme* theme = draft();
    if (!colorKey || !theme) return text;
    const std::string stored = theme->palette(scheme_)[*colorKey];
    if (const auto value = ThemeEditorRules::committedColor(text.toStdString(), stored)) {
        editPalette([&](ThemePalette& palette) { palette[*colorKey] = *value; });
        return qtText(*value);
    }
    return qtText(stored);
}

QString ThemeEditorModel::commitExtra(const QString& key, const QString& text)
{
    const auto colorKey = extraKey(key);
    const Theme* theme = draft();
    if (!colorKey || !theme) return text;
    const ThemePalette& palette = theme->palette(scheme_);
    if (const auto value = ThemeEditorRules::committedExtra(text.toStdString(), palette.extra(*colorKey))) {
        editPalette([&](ThemePalette& edited) { edited.setExtra(*colorKey, *value); });
        return qtText(*value);
    }
    // Nothing was stored, so the field returns to the colour in force, which for an unset extra
    // colour is the automatic one.
    return qtText(palette.color(*colorKey, scheme_));
}

void ThemeEditorModel::pickColor(const QString& key)
{
    const auto colorKey = baseKey(key);
    const Theme* theme = draft();
    if (!colorKey || !theme || !colors_) return;
    // Copied, so that after the dialog closes the picked colour is still compared with the one the
    // dialog opened on. Accepting the same colour then makes no edit.
    const std::string stored = theme->palette(scheme_)[*colorKey];
    const auto picked = colors_(colorOfText(stored), false, qtText(label(*colorKey)));
    if (!picked) return;
    if (const auto value = ThemeColor::normalize(wellHex(*picked)); value && *value != stored)
        editPalette([&](ThemePalette& palette) { palette[*colorKey] = *value; });
}

void ThemeEditorModel::pickExtra(const QString& key)
{
    const auto colorKey = extraKey(key);
    const Theme* theme = draft();
    if (!colorKey || !theme || !colors_) return;
    const ThemePalette& palette = theme->palette(scheme_);
    // The dialog opens on the colour in force, even an automatic one, and offers opacity, which
    // base colours don't have.
    const auto picked = colors_(colorOfText(palette.color(*colorKey, scheme_)), true, qtText(label(*colorKey)));
    if (!picked) return;
    const QColor rgb = picked->toRgb();
    // The channels are scaled from 0–1 to 0–255 while the opacity stays a fraction: a full red at
    // half opacity goes in as 255, 0, 0 and 0.5.
    const std::string text = ThemeEditorRules::pickedWithAlpha(
        ThemeRGB{rgb.redF() * 255, rgb.greenF() * 255, rgb.blueF() * 255}, rgb.alphaF());
    if (const auto value = ThemeEditorRules::committedExtra(text, palette.extra(*colorKey)))
        editPalette([&](ThemePalette& edited) { edited.setExtra(*colorKey, *value); });
}

void ThemeEditorModel::setAutomatic(const QString& key)
{
    const auto colorKey = extraKey(key);
    const Theme* theme = draft();
    // A colour that is already automatic is left alone, so the call makes no needless edit.
    if (!colorKey || !theme || !theme->palette(scheme_).extra(*colorKey)) return;
    editPalette([&](ThemePalette& palette) { palette.setExtra(*colorKey, std::nullopt); });
}

// Needs no draft, since the seed belongs to the editor and not to the theme. Picking it changes no
// look until `makeBothLooks` is called.
void ThemeEditorModel::pickSeed()
{
    if (!colors_) return;
    const auto picked = colors_(seed_, false, QStringLiteral("Color"));
    if (!picked) return;
    seed_ = picked->toRgb();
    seed_.setAlphaF(1);
    Q_EMIT seedChanged();
}

void ThemeEditorModel::makeBothLooks()
{
    if (store_) store_->store().generateFromAccent(wellHex(seed_), tint_);
}

void ThemeEditorModel::openPicture(const QString& message, PictureUse use)
{
    if (!pictures_) return;
    pictures_(message, [this, use](const QString& path) {
        // Only one picture is read at a time: choosing another cancels the read still under way,
        // so an earlier picture can't arrive after a later one.
        cancelTask(reading_);
        ModelTask::startIn(reading_, [&](std::stop_token stop) { return readPicture(path, use, stop); });
        Q_EMIT readingPictureChanged();
    });
}

// The arguments are taken by value because the coroutine goes on after its caller has returned;
// references would dangle at the first suspension.
QCoro::Task<> ThemeEditorModel::readPicture(QString path, PictureUse use, std::stop_token stop)
{
    const auto guard = StaleGuard<ThemeEditorModel>::whileAlive(this, stop);
    // A picture chosen for a draft that is no longer the one edited is dropped.
    const StaleGuard<ThemeEditorModel, QString> draft(this, stop, &ThemeEditorModel::draftID);
    // The work on the pool thread captures only copies and never the model, which may be gone
    // before it ends.
    auto call = startOnThreadPool([path, use]() -> PictureOutcome {
        PictureOutcome outcome;
        const auto image = ThemePictureData::imageFromFile(path, &outcome.refusal);
        if (!image) return outcome;
        // A read fills one half of the result: pixels for making looks, or a data URL for the
        // wallpaper.
        if (use == PictureUse::colors)
            outcome.read = PictureRead{ThemePictureData::pixels(*image), std::nullopt};
        else
            outcome.read = PictureRead{{}, ThemePictureData::dataURL(*image)};
        return outcome;
    });
    auto got = co_await call;
    // Must come before any member is touched, as the model may no longer exist or the read may
    // have been cancelled for a newer one.
    if (guard.stale()) co_return;
    // The task is cleared before the signal, so listeners find no read under way. Both come before
    // the draft check, or a picture dropped for a changed draft would leave the editor looking
    // busy.
    reading_.reset();
    Q_EMIT readingPictureChanged();
    if (draft.outdated()) co_return;
    // A failed call leaves `outcome` null and falls through to the general notice. A refusal
    // brings its own words and is tried first.
    const PictureOutcome* outcome = blocking::failure(got) ? nullptr : &blocking::value(got);
    const std::optional<PictureRead>* read = outcome ? &outcome->read : nullptr;
    if (outcome && outcome->refusal) {
        Q_EMIT noticed(QString::fromStdString(*outcome->refusal));
        co_return;
    }
    if (!read || !*read) {
        Q_EMIT noticed(QStringLiteral("Couldn't read that picture. Choose a PNG, JPEG, WebP, or HEIC file under %1 MB.")
                           .arg(ThemePictureSizes::maxFileSize / 1048576));
        co_return;
    }
    usePicture(use, **read);
}

// Ends each use with one notice, whether it worked or not.
void ThemeEditorModel::usePicture(PictureUse use, const PictureRead& read)
{
    if (!store_) return;
    if (use == PictureUse::colors) {
        const auto color = store_->store().generateFromPicture(read.pixels, tint_);
        if (!color) {
            Q_EMIT noticed(QStringLiteral("That picture has no color to start from. Try one that isn't transparent."));
            return;
        }
        // The seed takes the picture's colour, so a later `makeBothLooks` starts from the same
        // one.
        seed_ = colorOfText(*color);
        Q_EMIT seedChanged();
        Q_EMIT noticed(QStringLiteral("Made both looks around %1, the picture's main color.").arg(qtText(*color)));
        return;
    }
    // No data URL and a picture the store turns down end in the same notice below.
    if (read.dataURL && store_->store().setPicture(read.dataURL->toStdString())) {
        Q_EMIT noticed(QStringLiteral("Added the picture as the wallpaper. Strength sets how strongly it shows."));
        return;
    }
    Q_EMIT noticed(QStringLiteral("Couldn't make that picture small enough for a theme. Try another."));
}

void ThemeEditorModel::generateFromPicture()
{
    openPicture(QStringLiteral("Choose a picture: Tarnel lays out both looks around its main color."),
                PictureUse::colors);
}

void ThemeEditorModel::choosePicture()
{
    openPicture(QStringLiteral("Choose a picture to show behind every window."), PictureUse::wallpaper);
}

void ThemeEditorModel::removePicture()
{
    if (store_) store_->store().removePicture();
}

// The code is made from the draft and not from the saved theme, so it carries unsaved changes, and
// the notice says so.
void ThemeEditorModel::copyShareCode()
{
    const Theme* theme = draft();
    if (!theme) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(qtText(theme->shareCode()));
    Q_EMIT noticed(QStringLiteral("Copied the share code for ") + quoted(theme->name) +
                   (unsaved() ? QStringLiteral(", with your unsaved changes.") : QStringLiteral(".")));
}

void ThemeEditorModel::discard()
{
    if (store_) store_->store().discardDraft();
}

void ThemeEditorModel::save()
{
    const Theme* theme = draft();
    if (!theme || !unsaved()) return;
    // When the store can't take the draft, the user is told why and the draft stays open with its
    // changes.
    if (!store_->store().canSaveDraft()) {
        Q_EMIT noticed(qtText(AppearanceStore::fullNote()));
        return;
    }
    // Copied before saving, since the draft may be gone or replaced afterwards. The notice asks
    // for the draft again and uses this name only if there is none.
    const std::string before = theme->name;
    store_->store().saveDraft();
    const Theme* saved = draft();
    Q_EMIT noticed(QStringLiteral("Saved ") + quoted(saved ? saved->name : before) +
                   QStringLiteral(" and put it in use."));
}

// Returns the CSS as the rules left it, with a note for the user. The draft gets that same text
// and not the typed one; without a store the answer still comes.
QVariantMap ThemeEditorModel::applyCSS(const QString& text)
{
    const auto applied = ThemeEditorRules::applyCSS(text.toStdString());
    if (store_) store_->store().edit([&applied](Theme& theme) { theme.customCSS = applied.css; });
    return {{QStringLiteral("css"), qtText(applied.css)}, {QStringLiteral("note"), qtText(applied.note)}};
}

}  // namespace tarnel

#include "moc_ThemeEditorModel.cpp"
