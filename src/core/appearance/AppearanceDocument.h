#pragma once

#include "core/theme/AppearanceSettings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

class ThemeJSON;

// The synced appearance: the settings with the light or dark mode. Documents are compared by their
// canonical text, which is also what the server receives and what the fingerprint is taken of.
struct AppearanceDocument {
    static constexpr int version = 1;
    static constexpr std::array<std::string_view, 4> modes{"system", "light", "dark", "scheduled"};

    AppearanceSettings appearance;
    std::string mode = "system";

    AppearanceDocument() = default;
    // A mode that is not one of `modes` (exactly) becomes "system".
    AppearanceDocument(AppearanceSettings settings, std::string_view modeText);

    // The document of a fresh installation: default settings, mode "system".
    static const AppearanceDocument& untouched();

    ThemeJSON json() const;
    std::string canonical() const;
    bool same(const AppearanceDocument& other) const;
    bool isUntouched() const { return same(untouched()); }

    std::string fingerprint() const { return fingerprint(canonical()); }
    // 64-bit FNV-1a of the UTF-8 bytes, as 16 lower-case hexadecimal digits.
    static std::string fingerprint(std::string_view text);

    // Nothing only when `json` is absent or not an object; the settings and the mode are repaired.
    static std::optional<AppearanceDocument> normalized(const ThemeJSON* json);

    friend bool operator==(const AppearanceDocument&, const AppearanceDocument&) = default;
};

}  // namespace tarnel
