/*
 * Checks a quantity as text, without converting it, so "12.50" passes while "007", "12." and
 * "0.00" fail.
 */
#include "core/chatgpt/ChatGPTQuantity.h"

#include <algorithm>

namespace tarnel {

namespace {

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool isChatGPTQuantity(std::string_view text)
{
    const auto point = text.find('.');
    // Without a point this is the whole text. A second point lands in the fraction and fails the
    // digit check there.
    const auto whole = text.substr(0, point);
    if (whole.empty() || whole.size() > 6 || !allDigits(whole)) return false;
    if (whole.size() > 1 && whole.front() == '0') return false;
    if (point != std::string_view::npos) {
        const auto fraction = text.substr(point + 1);
        if (fraction.empty() || fraction.size() > 4 || !allDigits(fraction)) return false;
    }
    // Refuses zero in every spelling, such as "0" or "0.0".
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace tarnel
