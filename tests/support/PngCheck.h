#pragma once

#include <filesystem>
#include <string>

namespace tarnel::testing {

// What `pngcheck -v` says of a PNG file: its whole output and whether it found no fault; without
// pngcheck, not passed, the output the sentence naming its package.
struct PngCheck {
    bool passed = false;
    std::string output;
};

PngCheck pngcheck(const std::filesystem::path& file);

}  // namespace tarnel::testing
