#pragma once

#include "core/theme/AppearanceSettings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnel {

class DefaultsStore;

// The one owner of the appearance settings and of the theme being customized: every settings
// change goes through `update`, which normalizes it like stored data and stores only a real
// change. The application's observable theme store wraps it and rebuilds the resolved theme when
// told to. Used on the main thread only.
class AppearanceStore {
public:
    static constexpr std::string_view key = "appearance.v1";
    static constexpr std::string_view scheduleClash = "Light and dark need different times.";
    static std::string fullNote();

    // Told after each published change, in this order for a settings change: settings, then (after
    // the write, unless writes are deferred) the theme on show. Every draft change tells draft and
    // then the theme on show.
    struct Observer {
        std::function<void()> settingsChanged;
        std::function<void()> draftChanged;
        std::function<void()> shownThemeChanged;
    };

    enum class Boundary { lightFrom, darkFrom };

    // Reads the stored settings; writes nothing until the first change.
    explicit AppearanceStore(DefaultsStore& defaults, Observer observer = {});

    const AppearanceSettings& settings() const { return settings_; }
    const std::optional<Theme>& draft() const { return draft_; }
    const std::optional<Theme>& savedDraft() const { return savedDraft_; }
    // The theme the resolved theme is built from: the draft when one is open, else the one in use.
    const Theme& shownTheme() const { return draft_ ? *draft_ : settings_.activeTheme(); }

    const Theme& activeTheme() const { return settings_.activeTheme(); }
    bool hasUnsavedChanges() const;
    bool canAddTheme() const { return settings_.themes.size() < AppearanceSettings::maxThemes; }
    bool canSaveDraft() const;

    void update(const std::function<void(AppearanceSettings&)>& change);
    void replaceSettings(const AppearanceSettings& settings);
    bool setSchedule(Boundary boundary, int minute);
    void use(std::string_view id);
    void resetAccessibility();
    void rename(std::string_view id, std::string_view wished);
    void remove(std::string_view id);
    std::optional<Theme> duplicate(const Theme& theme);
    std::optional<Theme> addImported(const Theme& theme);

    // From now on a settings change is stored when `flush` is called, not as it is made:
    // `requestFlush` is told once for each run of changes not yet stored. The owner flushes before
    // it lets the store go.
    void deferWrites(std::function<void()> requestFlush);
    // Stores the settings when a change is not yet stored; a failure leaves the last stored
    // settings, and the next change tries again.
    void flush();
    bool hasUnstoredChanges() const { return unstored_; }

    void customize(const std::optional<Theme>& theme = std::nullopt);
    void edit(const std::function<void(Theme&)>& change);
    void generateFromAccent(std::string_view accent, double tint);
    std::optional<std::string> generateFromPicture(std::span<const std::uint8_t> pixels, double tint);
    bool setPicture(std::string_view picture);
    void removePicture();
    void saveDraft();
    void discardDraft();

private:
    bool isStored(std::string_view id) const;
    std::optional<Theme> storeCopy(const Theme& theme, bool imported);
    void setDraft(std::optional<Theme> draft, std::optional<Theme> saved);
    void publish(AppearanceSettings next);
    void announce();
    void write();
    void refresh();
    static void tell(const std::function<void()>& observer);

    DefaultsStore& defaults_;
    Observer observer_;
    AppearanceSettings settings_;
    std::optional<Theme> draft_;
    std::optional<Theme> savedDraft_;
    // The stored text of the themes as last written: kept while only other settings change.
    std::optional<std::string> themesText_;
    std::function<void()> requestFlush_;
    bool unstored_ = false;
};

}  // namespace tarnel
