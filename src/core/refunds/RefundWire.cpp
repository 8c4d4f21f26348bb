/*
 * Picks texts out of a JSON list and trims the blanks from typed text.
 */
#include "core/refunds/RefundWire.h"

#include "core/common/Text.h"

#include <nlohmann/json.hpp>

namespace tarnel::refundWire {

std::optional<std::vector<std::string>> textList(const Json& object, std::string_view key)
{
    const Json* value = JSONValue::member(object, key);
    if (value == nullptr || !value->is_array()) return std::nullopt;
    std::vector<std::string> kept;
    for (const Json& element : *value) {
        // Elements of other kinds are skipped without failing the list: ["a ", 3, " "] gives just
        // "a".
        if (!element.is_string()) continue;
        std::string trimmed = text::trimmed(element.get_ref<const std::string&>());
        if (!trimmed.empty()) kept.push_back(std::move(trimmed));
    }
    if (kept.empty()) return std::nullopt;
    return kept;
}

// The result points into the caller's text and must not outlive it. Text made up of blanks alone
// gives an empty view.
std::string_view withoutBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace tarnel::refundWire
