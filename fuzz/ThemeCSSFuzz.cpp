// Custom CSS from any theme: the cleaned text is within the limit, has balanced braces, cannot
// close its style element, and cleaning it again changes nothing.
#include "fuzz/FuzzCheck.h"

#include "core/common/Text.h"
#include "core/theme/ThemeCSS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using tarnel::fuzz::require;
    const std::string cleaned = tarnel::ThemeCSS::sanitize(tarnel::fuzz::text(data, size));
    require(tarnel::text::scalars(cleaned).size() <= tarnel::ThemeCSS::maxLength,
            "the cleaned text is within the limit");
    int depth = 0;
    for (const char c : cleaned) {
        if (c == '{') ++depth;
        if (c == '}') --depth;
        require(depth >= 0, "no brace closes what was not opened");
    }
    require(depth == 0, "every brace is closed");
    require(tarnel::text::lowercased(cleaned).find("</style") == std::string::npos, "the style element stays open");
    require(cleaned.find('\\') == std::string::npos, "no escape survives");
    require(tarnel::ThemeCSS::sanitize(cleaned) == cleaned, "cleaning the cleaned text changes nothing");
    return 0;
}
