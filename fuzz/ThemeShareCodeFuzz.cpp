// Pasted text offered for import: nothing crashes, and a theme read from it travels unchanged
// through its own share code and theme file.
#include "fuzz/FuzzCheck.h"

#include "core/theme/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    const auto theme = tarnel::Theme::fromText(tarnel::fuzz::text(data, size));
    if (!theme) return 0;
    require(theme->id == tarnel::Theme::importedID, "an imported theme has the imported id");
    require(tarnel::Theme::fromText(theme->shareCode()) == theme, "a theme survives its share code");
    require(tarnel::Theme::fromText(theme->file()) == theme, "a theme survives its theme file");
    return 0;
}
