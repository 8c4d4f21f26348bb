#include "core/shell/BuildLabel.h"

#include "core/common/Text.h"

#include <algorithm>

namespace tarnel::BuildLabel {

std::string make(const std::optional<std::string>& version, const std::optional<std::string>& revision)
{
    std::string label;
    if (version) {
        const std::string trimmed = text::trimmed(*version);
        if (!trimmed.empty()) label = "v" + trimmed;
    }
    if (revision) {
        std::string trimmed = text::trimmed(*revision);
        std::transform(trimmed.begin(), trimmed.end(), trimmed.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        const auto hexadecimal = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
        if (trimmed.size() >= 7 && std::all_of(trimmed.begin(), trimmed.end(), hexadecimal)) {
            if (!label.empty()) label += " \u00B7 ";
            label += trimmed.substr(0, 7);
        }
    }
    return label.empty() ? "dev" : label;
}

}  // namespace tarnel::BuildLabel
