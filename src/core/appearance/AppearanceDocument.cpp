#include "core/appearance/AppearanceDocument.h"

#include "core/theme/ThemeJSON.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tarnel {

namespace {

std::string knownMode(std::string_view mode)
{
    const bool known = std::find(AppearanceDocument::modes.begin(), AppearanceDocument::modes.end(), mode) !=
                       AppearanceDocument::modes.end();
    return std::string(known ? mode : AppearanceDocument::modes.front());
}

}  // namespace

AppearanceDocument::AppearanceDocument(AppearanceSettings settings, std::string_view modeText)
    : appearance(std::move(settings)), mode(knownMode(modeText))
{
}

const AppearanceDocument& AppearanceDocument::untouched()
{
    static const AppearanceDocument document{AppearanceSettings(), "system"};
    return document;
}

ThemeJSON AppearanceDocument::json() const
{
    ThemeJSON::Object members;
    members.emplace("v", ThemeJSON::fromNumber(version));
    members.emplace("appearance", appearance.json());
    members.emplace("mode", ThemeJSON::fromString(mode));
    return ThemeJSON::fromObject(std::move(members));
}

std::string AppearanceDocument::canonical() const
{
    return json().canonical();
}

bool AppearanceDocument::same(const AppearanceDocument& other) const
{
    return canonical() == other.canonical();
}

std::string AppearanceDocument::fingerprint(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

std::optional<AppearanceDocument> AppearanceDocument::normalized(const ThemeJSON* json)
{
    if (json == nullptr || json->object() == nullptr) return std::nullopt;
    const ThemeJSON* mode = json->member("mode");
    const std::string* text = mode ? mode->string() : nullptr;
    return AppearanceDocument(AppearanceSettings::normalized(json->member("appearance")), text ? *text : "");
}

}  // namespace tarnel
