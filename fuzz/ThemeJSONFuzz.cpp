// Theme JSON from disk, the account or a paste: the canonical text is a fixed point, and whatever
// normalizes into a theme or into appearance settings normalizes again into the same value.
#include "fuzz/FuzzCheck.h"

#include "core/theme/AppearanceSettings.h"
#include "core/theme/ThemeJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    const auto json = tarnel::ThemeJSON::parse(tarnel::fuzz::text(data, size));
    if (!json) return 0;

    const std::string canonical = json->canonical();
    const auto reread = tarnel::ThemeJSON::parse(canonical);
    require(reread.has_value(), "the canonical text parses");
    require(reread->canonical() == canonical, "the canonical text of the canonical text is the same");
    const auto pretty = tarnel::ThemeJSON::parse(json->pretty());
    require(pretty && pretty->canonical() == canonical, "the pretty text reads as the same value");

    if (const auto theme = tarnel::Theme::normalized(*json)) {
        const auto again = tarnel::Theme::normalized(theme->json(true));
        require(again && *again == *theme, "a normalized theme normalizes to itself");
        require(tarnel::Theme::normalized(*tarnel::ThemeJSON::parse(theme->json(true).canonical())) == *theme,
                "a normalized theme survives its canonical text");
    }
    const auto settings = tarnel::AppearanceSettings::normalized(&*json);
    const auto stored = settings.json();
    require(tarnel::AppearanceSettings::normalized(&stored) == settings, "settings normalize to themselves");
    return 0;
}
