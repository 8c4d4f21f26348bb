/*
 * Turns an optional version and revision into one short label. Each part is trimmed and checked on
 * its own, so an unusable one drops out without affecting the other: " 1.2 " with "ABCDEF1234"
 * gives "v1.2 · abcdef1".
 */
#include "core/shell/BuildLabel.h"

#include <algorithm>
#include <string_view>

namespace tarnel::BuildLabel {

namespace {

// Spaces and tabs off both ends; a line break is part of the text.
std::string withoutBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    // Blank text must return here, since substr throws when it starts at npos.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

std::string make(const std::optional<std::string>& version, const std::optional<std::string>& revision)
{
    std::string label;
    if (version) {
        const std::string trimmed = withoutBlanks(*version);
        if (!trimmed.empty()) label = "v" + trimmed;
    }
    if (revision) {
        std::string trimmed = withoutBlanks(*revision);
        // Lower-casing comes before the test, which accepts only a to f.
        std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        const auto hexadecimal = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
        // The whole revision must be hexadecimal, not just the part shown: "4111230-dirty" is left
        // out. The length test also keeps shorter revisions from appearing as if they were
        // complete.
        if (trimmed.size() >= 7 && std::all_of(trimmed.begin(), trimmed.end(), hexadecimal)) {
            if (!label.empty()) label += " \u00B7 ";
            label += trimmed.substr(0, 7);
        }
    }
    return label.empty() ? "dev" : label;
}

}  // namespace tarnel::BuildLabel
