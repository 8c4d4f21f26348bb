/*
 * Settings are read once in the constructor and then change only in memory. Changes run through
 * `update` and `publish` to `announce`, which tells the observer, writes the text or asks for a
 * flush, and then reports the theme on show; `use` skips the first two steps. The draft lives
 * apart from the settings: editing it stores nothing until `saveDraft` puts it among the themes.
 * `setDraft` reports only the draft, so a method that alters the shown look calls `refresh` after
 * it.
 */
#include "core/theme/AppearanceStore.h"

#include "core/storage/DefaultsStore.h"
#include "core/theme/ThemeColor.h"
#include "core/theme/ThemeJSON.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace tarnel {

std::string AppearanceStore::fullNote()
{
    return "You have " + std::to_string(AppearanceSettings::maxThemes) + " themes. Delete one to save this one.";
}

AppearanceStore::AppearanceStore(DefaultsStore& defaults, Observer observer)
    : defaults_(defaults), observer_(std::move(observer))
{
    // A missing value, one that is not a string and text that does not parse all leave `stored`
    // empty, and `normalized` then gets a null pointer.
    std::optional<ThemeJSON> stored;
    if (const auto value = defaults_.value(key); value && value->is_string()) {
        stored = ThemeJSON::parse(value->get_ref<const std::string&>());
    }
    settings_ = AppearanceSettings::normalized(stored ? &*stored : nullptr);
}

// A draft without a saved version counts as unsaved even before its first edit.
bool AppearanceStore::hasUnsavedChanges() const { return draft_ && (!savedDraft_ || !(*draft_ == *savedDraft_)); }

// With the list full, a draft can still be saved when it replaces a stored theme, because the
// count does not grow.
bool AppearanceStore::canSaveDraft() const { return draft_ && (canAddTheme() || isStored(draft_->id)); }

bool AppearanceStore::isStored(std::string_view id) const
{
    return std::any_of(settings_.themes.begin(), settings_.themes.end(),
                       [id](const Theme& stored) { return stored.id == id; });
}

void AppearanceStore::update(const std::function<void(AppearanceSettings&)>& change)
{
    // The change works on a copy: the old settings are still there to compare with, and a callback
    // that throws leaves them untouched.
    AppearanceSettings copy = settings_;
    change(copy);
    // Stored themes are valid: when a change leaves them alone, they need no round trip through JSON.
    if (copy.themes == settings_.themes) {
        publish(AppearanceSettings::normalizedKeepingThemes(std::move(copy)));
        return;
    }
    // Changed themes take the same path as stored text in the constructor, so both obey the same
    // rules.
    const ThemeJSON json = copy.json();
    publish(AppearanceSettings::normalized(&json));
}

void AppearanceStore::publish(AppearanceSettings next)
{
    // This must run before `settings_` is replaced, since it compares the old themes with the new
    // ones. A kept text would make `write` store the old themes.
    if (!(next.themes == settings_.themes)) themesText_.reset();
    if (next == settings_) return;
    settings_ = std::move(next);
    announce();
}

void AppearanceStore::announce()
{
    tell(observer_.settingsChanged);
    if (requestFlush_) {
        if (!unstored_) {
            // The flag is set before the call, so a callback that runs `flush` at once finds the
            // change and writes it.
            unstored_ = true;
            requestFlush_();
        }
    } else {
        // This write holds the whole settings, so it also covers a change still waiting from a
        // time when writes were deferred.
        unstored_ = false;
        write();
    }
    refresh();
}

// An empty function turns immediate writes back on, from the next change.
void AppearanceStore::deferWrites(std::function<void()> requestFlush) { requestFlush_ = std::move(requestFlush); }

void AppearanceStore::flush()
{
    if (!unstored_) return;
    unstored_ = false;
    write();
}

void AppearanceStore::write()
{
    try {
        if (!themesText_) {
            // The text is built in a local, so an exception halfway leaves `themesText_` empty
            // instead of half written.
            std::string themes;
            AppearanceSettings::writeThemesCanonical(themes, settings_.themes);
            themesText_ = std::move(themes);
        }
        std::string text;
        settings_.writeCanonical(text, &*themesText_);
        defaults_.setValue(key, Json(std::move(text)));
    } catch (const std::exception&) {
        // The defaults keep the last settings they could store; the next change tries again.
    }
}

void AppearanceStore::refresh() { tell(observer_.shownThemeChanged); }

void AppearanceStore::tell(const std::function<void()>& observer)
{
    // Calling an empty `std::function` throws, and a default `Observer` holds three of them.
    if (observer) observer();
}

// Both values are taken by copy, so callers can pass `draft_` or `savedDraft_` themselves. Both
// members are set before the observer runs, so it sees a matching pair.
void AppearanceStore::setDraft(std::optional<Theme> draft, std::optional<Theme> saved)
{
    draft_ = std::move(draft);
    savedDraft_ = std::move(saved);
    tell(observer_.draftChanged);
}

void AppearanceStore::replaceSettings(const AppearanceSettings& settings)
{
    update([&settings](AppearanceSettings& current) { current = settings; });
    // The draft's theme is gone from the new settings. The draft stays open but loses its saved
    // version, so it counts as unsaved.
    if (draft_ && savedDraft_ && !settings_.theme(draft_->id)) setDraft(draft_, std::nullopt);
}

bool AppearanceStore::setSchedule(Boundary boundary, int minute)
{
    // The new minute is checked against the opposite boundary. With `darkFrom` at 1140, asking for
    // `lightFrom` 1140 returns false and changes nothing. Setting a boundary to the value it
    // already has returns true, but `publish` then tells nobody.
    const int other = boundary == Boundary::lightFrom ? settings_.darkFrom : settings_.lightFrom;
    if (minute == other) return false;
    update([boundary, minute](AppearanceSettings& settings) {
        (boundary == Boundary::lightFrom ? settings.lightFrom : settings.darkFrom) = minute;
    });
    return true;
}

void AppearanceStore::use(std::string_view id)
{
    // One member changes: the themes are neither copied nor compared. An id of no theme chooses
    // the default, as stored settings do.
    std::string active = settings_.theme(id) ? std::string(id) : std::string(Theme::defaultID);
    if (active == settings_.active) return;
    settings_.active = std::move(active);
    // No theme changed, so `themesText_` still holds and the write reuses it.
    announce();
}

void AppearanceStore::resetAccessibility()
{
    update([](AppearanceSettings& settings) {
        settings.textSize = 1.0;
        settings.boldText = false;
        settings.increaseContrast = false;
        settings.reduceMotion = false;
        settings.underlineLinks = false;
    });
}

void AppearanceStore::rename(std::string_view id, std::string_view wished)
{
    // An unknown id leaves the copy as it was, so nothing is published.
    update([id, wished](AppearanceSettings& settings) {
        const auto found = std::find_if(settings.themes.begin(), settings.themes.end(),
                                        [id](const Theme& theme) { return theme.id == id; });
        if (found != settings.themes.end()) found->name = settings.uniqueName(wished, found->id);
    });
    const Theme* stored = settings_.theme(id);
    // An open draft of this theme takes the name as it was stored, in both the draft and its saved
    // version. The rename then adds no unsaved change, a later save does not bring the old name
    // back, and other edits stay in the draft.
    if (draft_ && draft_->id == id && stored && !stored->isPreset()) {
        Theme renamed = *draft_;
        renamed.name = stored->name;
        std::optional<Theme> saved = savedDraft_;
        if (saved) saved->name = stored->name;
        setDraft(std::move(renamed), std::move(saved));
        refresh();
    }
}

void AppearanceStore::remove(std::string_view id)
{
    if (draft_ && draft_->id == id) setDraft(std::nullopt, std::nullopt);
    update([id](AppearanceSettings& settings) {
        std::erase_if(settings.themes, [id](const Theme& theme) { return theme.id == id; });
        // The fallback belongs to the same change as the removal, so observers never see an active
        // id whose theme was just erased.
        if (settings.active == id) settings.active = std::string(Theme::defaultID);
    });
    // A draft that was never stored can be closed here without any settings change, and then only
    // this call reports the new look.
    refresh();
}

std::optional<Theme> AppearanceStore::storeCopy(const Theme& theme, bool imported)
{
    if (!canAddTheme()) return std::nullopt;
    // `shownTheme` prefers the draft, so an open one would hide the new copy. A draft with no
    // unsaved changes is closed; one with unsaved changes stays open and on show.
    if (draft_ && !hasUnsavedChanges()) {
        setDraft(std::nullopt, std::nullopt);
        refresh();
    }
    Theme copy = theme;
    copy.id = AppearanceSettings::newThemeID();
    if (imported) {
        copy.name = settings_.uniqueName(theme.name);
    } else {
        // A preset named "Dusk" asks for "Dusk", a custom theme of that name for "Dusk copy";
        // `uniqueName` settles the final name.
        copy.name = settings_.uniqueName(theme.isPreset() ? theme.name : theme.name + " copy");
        if (theme.isPreset()) copy.description.clear();
    }
    update([&copy](AppearanceSettings& settings) {
        settings.themes.push_back(copy);
        settings.active = copy.id;
    });
    return copy;
}

std::optional<Theme> AppearanceStore::duplicate(const Theme& theme) { return storeCopy(theme, false); }

std::optional<Theme> AppearanceStore::addImported(const Theme& theme) { return storeCopy(theme, true); }

void AppearanceStore::customize(const std::optional<Theme>& theme)
{
    const Theme base = theme ? *theme : activeTheme();
    if (base.isPreset()) {
        // A preset is not edited itself: the draft is a copy under a new id, with " custom" added
        // to the wished name and no saved version.
        Theme copy = base;
        copy.id = AppearanceSettings::newThemeID();
        copy.name = settings_.uniqueName(base.name + " custom");
        copy.description.clear();
        setDraft(std::move(copy), std::nullopt);
    } else {
        // A custom theme that is not stored (yet) has no saved version to compare with.
        setDraft(base, isStored(base.id) ? std::optional<Theme>(base) : std::nullopt);
    }
    refresh();
}

void AppearanceStore::edit(const std::function<void(Theme&)>& change)
{
    // Without a draft the callback is not run, so the methods built on `edit` do nothing either.
    if (!draft_) return;
    Theme copy = *draft_;
    change(copy);
    setDraft(std::move(copy), savedDraft_);
    refresh();
}

void AppearanceStore::generateFromAccent(std::string_view accent, double tint)
{
    edit([accent, tint](Theme& theme) {
        theme.light = Theme::paletteFromAccent(accent, ThemeScheme::light, tint);
        theme.dark = Theme::paletteFromAccent(accent, ThemeScheme::dark, tint);
    });
}

std::optional<std::string> AppearanceStore::generateFromPicture(std::span<const std::uint8_t> pixels, double tint)
{
    // Checking for a draft first spares the work on the pixels. An empty result means either no
    // draft or no dominant colour.
    if (!draft_) return std::nullopt;
    auto color = ThemeColor::dominant(pixels);
    if (!color) return std::nullopt;
    generateFromAccent(*color, tint);
    return color;
}

bool AppearanceStore::setPicture(std::string_view picture)
{
    std::string cleaned = Theme::normalizedPicture(std::string(picture));
    if (!draft_ || cleaned.empty()) return false;
    edit([&cleaned](Theme& theme) {
        theme.wallpaper = ThemeWallpaper::picture;
        // Moving out of the captured string works because `edit` runs the callback at most once.
        theme.picture = std::move(cleaned);
    });
    return true;
}

void AppearanceStore::removePicture()
{
    edit([](Theme& theme) {
        theme.picture.clear();
        // Only a wallpaper that shows the picture is switched off; another kind stays.
        if (theme.wallpaper == ThemeWallpaper::picture) theme.wallpaper = ThemeWallpaper::none;
    });
}

void AppearanceStore::saveDraft()
{
    if (!draft_) return;
    Theme named = *draft_;
    named.name = settings_.uniqueName(named.name, named.id);
    update([&named](AppearanceSettings& settings) {
        // A stored theme is replaced where it stands and keeps its place in the list; a new one
        // goes to the end.
        const auto found = std::find_if(settings.themes.begin(), settings.themes.end(),
                                        [&named](const Theme& theme) { return theme.id == named.id; });
        if (found != settings.themes.end()) {
            *found = named;
        } else {
            settings.themes.push_back(named);
        }
        settings.active = named.id;
    });
    // `update` may have normalized the theme, so the stored form is read back. Using it for both
    // draft and saved version leaves no unsaved changes, and the draft stays open.
    const Theme* stored = settings_.theme(named.id);
    const Theme saved = stored ? *stored : named;
    setDraft(saved, saved);
    refresh();
}

void AppearanceStore::discardDraft()
{
    setDraft(std::nullopt, std::nullopt);
    refresh();
}

}  // namespace tarnel
