#include "core/chatgpt/ChatGPTControl.h"

#include "core/common/Text.h"
#include "core/shell/TarnelSearchLink.h"

#include <algorithm>

#ifndef TARNEL_CHAT_HOST
#error "TARNEL_CHAT_HOST must be set by the build"
#endif

namespace tarnel {

namespace {

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Letters, digits and "-_.!~*'()" stay; every other byte of the UTF-8 form is percent-encoded.
std::string percentEncoded(std::string_view text)
{
    static constexpr std::string_view kept = "-_.!~*'()";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || kept.find(c) != std::string_view::npos;
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace

const std::string ChatGPTControl::prompt =
    "Use the Brimmoral Planwright connector for this conversation to work in Brimmoral Tarnel. I will talk by voice, "
    "often in front of a customer: show and find things on my screen with tarnel_show, tarnel_screen and "
    "tarnel_command, then tell me in one short sentence what happened. Don't read prices or customer details aloud "
    "unless I ask. Say when you are ready.";

const std::string& ChatGPTControl::link()
{
    static const std::string address = "https://" + std::string(TARNEL_CHAT_HOST) + "/?q=" + percentEncoded(prompt);
    return address;
}

std::string ChatGPTControl::clip(std::string_view text, std::size_t max)
{
    if (text::utf16Length(text) <= max) return std::string(text);
    std::u32string kept;
    std::size_t units = 0;
    for (const auto scalar : text::scalars(text)) {
        units += scalar > 0xFFFF ? 2 : 1;
        if (units + 1 > max) break;
        kept.push_back(scalar);
    }
    kept.push_back(U'\u2026');
    return text::utf8(kept);
}

std::string ChatGPTControl::searchText(std::string_view text) { return TarnelSearchLink::collapsingWhitespace(text); }

bool ChatGPTControl::isQuantity(std::string_view text)
{
    const auto point = text.find('.');
    const auto whole = text.substr(0, point);
    if (whole.empty() || whole.size() > 6 || !allDigits(whole)) return false;
    if (whole.size() > 1 && whole.front() == '0') return false;
    if (point != std::string_view::npos) {
        const auto fraction = text.substr(point + 1);
        if (fraction.empty() || fraction.size() > 4 || !allDigits(fraction)) return false;
    }
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace tarnel
