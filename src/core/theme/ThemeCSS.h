#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnel {

// The cleaner of a theme's custom CSS: what it keeps can load nothing (no imports, fonts, script
// properties or `url()` other than embedded pictures), cannot close its style element, has
// balanced braces and stays within `maxLength` scalars.
namespace ThemeCSS {

inline constexpr std::size_t maxLength = 16384;  // Unicode scalars

// Never fails; a text that does not settle within eight passes becomes empty.
std::string sanitize(std::string_view css);

}  // namespace ThemeCSS

}  // namespace tarnel
