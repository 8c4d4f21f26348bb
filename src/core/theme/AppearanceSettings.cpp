#include "core/theme/AppearanceSettings.h"

#include "core/common/Text.h"
#include "core/theme/ThemeJSON.h"
#include "core/theme/ThemeJSONWriter.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <random>
#include <set>

namespace tarnel {

namespace {

constexpr int defaultLightFrom = 420;
constexpr int defaultDarkFrom = 1140;
constexpr std::string_view untitledThemeName = "Untitled theme";

int minuteOrDefault(const ThemeJSON& object, std::string_view key, int fallback)
{
    const ThemeJSON* member = object.member(key);
    const auto number = member ? member->number() : std::nullopt;
    if (!number || !std::isfinite(*number)) return fallback;
    return static_cast<int>(std::clamp(std::round(*number), 0.0, 1439.0));
}

bool isTrue(const ThemeJSON& object, std::string_view key)
{
    const ThemeJSON* member = object.member(key);
    return member && member->boolean().value_or(false);
}

std::u32string firstScalars(std::u32string_view text, std::size_t count)
{
    return std::u32string(text.substr(0, std::min(count, text.size())));
}

}  // namespace

AppearanceSettings AppearanceSettings::normalized(const ThemeJSON* value)
{
    static const ThemeJSON empty = ThemeJSON::fromObject({});
    const ThemeJSON& object = value && value->object() ? *value : empty;
    AppearanceSettings settings;

    std::set<std::string> kept;
    if (const ThemeJSON* list = object.member("themes"); list && list->array()) {
        for (const auto& element : *list->array()) {
            const ThemeJSON* idValue = element.member("id");
            const std::string* id = idValue ? idValue->string() : nullptr;
            if (!id || !Theme::validID(*id) || !id->starts_with(Theme::customPrefix) || kept.contains(*id)) continue;
            auto theme = Theme::normalized(element);
            if (!theme) continue;
            settings.themes.push_back(std::move(*theme));
            kept.insert(*id);
            if (settings.themes.size() == maxThemes) break;
        }
    }

    if (const ThemeJSON* activeValue = object.member("active"); activeValue && activeValue->string()) {
        const std::string& id = *activeValue->string();
        if (Theme::preset(id) || kept.contains(id)) settings.active = id;
    }

    settings.lightFrom = minuteOrDefault(object, "lightFrom", defaultLightFrom);
    settings.darkFrom = minuteOrDefault(object, "darkFrom", defaultDarkFrom);
    if (settings.lightFrom == settings.darkFrom) {
        settings.lightFrom = defaultLightFrom;
        settings.darkFrom = defaultDarkFrom;
    }

    if (const ThemeJSON* size = object.member("textSize")) {
        if (const auto t = size->number(); t && std::isfinite(*t)) {
            settings.textSize = *t < 0.85 ? 0.85 : std::round(std::min(*t, 1.4) * 20) / 20;
        }
    }

    settings.boldText = isTrue(object, "boldText");
    settings.increaseContrast = isTrue(object, "increaseContrast");
    settings.reduceMotion = isTrue(object, "reduceMotion");
    settings.underlineLinks = isTrue(object, "underlineLinks");
    return settings;
}

AppearanceSettings AppearanceSettings::normalizedKeepingThemes(AppearanceSettings changed)
{
    std::vector<Theme> themes = std::move(changed.themes);
    changed.themes.clear();
    const ThemeJSON rest = changed.json();
    AppearanceSettings settings = normalized(&rest);
    // Without its themes the rest has lost a custom active id; one of the themes keeps it.
    const bool listed = std::any_of(themes.begin(), themes.end(),
                                    [&changed](const Theme& theme) { return theme.id == changed.active; });
    if (listed) settings.active = std::move(changed.active);
    settings.themes = std::move(themes);
    return settings;
}

namespace {

// The settings' members, the themes handed to `visit` whole.
template <class Visit>
void visitSettingsMembers(const AppearanceSettings& settings, const Visit& visit)
{
    visit("v", 1.0);
    visit("active", std::string_view(settings.active));
    visit("themes", settings.themes);
    visit("lightFrom", static_cast<double>(settings.lightFrom));
    visit("darkFrom", static_cast<double>(settings.darkFrom));
    visit("textSize", settings.textSize);
    visit("boldText", settings.boldText);
    visit("increaseContrast", settings.increaseContrast);
    visit("reduceMotion", settings.reduceMotion);
    visit("underlineLinks", settings.underlineLinks);
}

struct SettingsTreeMembers : ThemeJSONTreeMembers {
    using ThemeJSONTreeMembers::operator();
    void operator()(std::string_view key, const std::vector<Theme>& themes) const
    {
        ThemeJSON::Array stored;
        stored.reserve(themes.size());
        for (const auto& theme : themes) stored.push_back(theme.json(true));
        members.emplace(key, ThemeJSON::fromArray(std::move(stored)));
    }
};

struct SettingsWriterMembers : ThemeJSONWriterMembers {
    using ThemeJSONWriterMembers::operator();
    const std::string* themesText = nullptr;
    void operator()(std::string_view key, const std::vector<Theme>& themes) const
    {
        if (themesText) {
            writer.addNested(key, [text = themesText](std::string& out) { out += *text; });
        } else {
            writer.addNested(key, [&themes](std::string& out) { AppearanceSettings::writeThemesCanonical(out, themes); });
        }
    }
};

}  // namespace

ThemeJSON AppearanceSettings::json() const
{
    ThemeJSON::Object members;
    visitSettingsMembers(*this, SettingsTreeMembers{{members}});
    return ThemeJSON::fromObject(std::move(members));
}

void AppearanceSettings::writeCanonical(std::string& out, const std::string* themesText) const
{
    ThemeJSONWriter writer;
    visitSettingsMembers(*this, SettingsWriterMembers{{writer}, themesText});
    writer.write(out);
}

void AppearanceSettings::writeThemesCanonical(std::string& out, const std::vector<Theme>& themes)
{
    out += '[';
    for (std::size_t index = 0; index < themes.size(); ++index) {
        if (index > 0) out += ',';
        themes[index].writeCanonical(out, true);
    }
    out += ']';
}

const Theme* AppearanceSettings::theme(std::string_view id) const
{
    if (const Theme* preset = Theme::preset(id)) return preset;
    const auto found = std::find_if(themes.begin(), themes.end(), [id](const Theme& theme) { return theme.id == id; });
    return found == themes.end() ? nullptr : &*found;
}

const Theme& AppearanceSettings::activeTheme() const
{
    const Theme* found = theme(active);
    return found ? *found : Theme::defaultTheme();
}

std::string AppearanceSettings::newThemeID()
{
    static constexpr char digits[] = "0123456789abcdef";
    // Each digit is the top four bits of its own draw from the system's random source.
    std::random_device source;
    std::string id(Theme::customPrefix);
    for (int i = 0; i < 12; ++i) id += digits[(source() >> 28) & 0xF];
    return id;
}

std::string AppearanceSettings::uniqueName(std::string_view wished, const std::optional<std::string>& except) const
{
    std::set<std::string> taken;
    const auto collect = [&](const Theme& theme) {
        if (!except || theme.id != *except) taken.insert(text::lowercased(theme.name));
    };
    for (const auto& theme : Theme::presets()) collect(theme);
    for (const auto& theme : themes) collect(theme);

    std::string cleaned = Theme::cleanText(wished, Theme::maxName);
    if (cleaned.empty()) cleaned = untitledThemeName;
    if (!taken.contains(text::lowercased(cleaned))) return cleaned;

    const std::u32string scalars = text::scalars(cleaned);
    for (int n = 2;; ++n) {
        const std::string suffix = " " + std::to_string(n);
        const std::string cut =
            Theme::cleanText(text::utf8(firstScalars(scalars, Theme::maxName - suffix.size())), Theme::maxName);
        std::string candidate = cut + suffix;
        if (!taken.contains(text::lowercased(candidate))) return candidate;
    }
}

ThemeScheme AppearanceSettings::scheduledScheme(int minute) const
{
    if (lightFrom < darkFrom) return minute >= lightFrom && minute < darkFrom ? ThemeScheme::light : ThemeScheme::dark;
    return minute >= darkFrom && minute < lightFrom ? ThemeScheme::dark : ThemeScheme::light;
}

std::optional<ThemeScheme> AppearanceSettings::forcedScheme(std::string_view mode, const Theme& theme, int minute) const
{
    if (mode == "light") return ThemeScheme::light;
    if (mode == "dark") return ThemeScheme::dark;
    if (mode == "scheduled") return scheduledScheme(minute);
    switch (theme.base) {
    case ThemeBase::light:
        return ThemeScheme::light;
    case ThemeBase::dark:
        return ThemeScheme::dark;
    case ThemeBase::system:
        return std::nullopt;
    }
    return std::nullopt;
}

int AppearanceSettings::minutesUntilSwitch(int minute) const
{
    const auto distance = [minute](int boundary) {
        const int forward = ((boundary - minute) % 1440 + 1440) % 1440;
        return forward == 0 ? 1440 : forward;
    };
    return std::min(distance(lightFrom), distance(darkFrom));
}

int AppearanceSettings::minute(std::chrono::system_clock::time_point time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_hour * 60 + local.tm_min;
}

}  // namespace tarnel
