/*
 * Gives each pair of kind and identifier a short handle: the table's prefix and a running number
 * in base 36. The first call for a pair takes the next number and stores the result; later calls
 * return the stored text and leave the number alone.
 */
#include "core/chatgpt/ChatGPTHandles.h"

#include <random>

namespace tarnel {

namespace {

constexpr std::string_view handleDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string randomPrefix()
{
    static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    // A uniform distribution over the 36 places rejects the surplus draws, so no character is favoured.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string prefix;
    for (int i = 0; i < 6; ++i) prefix.push_back(alphabet[pick(device)]);
    return prefix;
}

std::string base36(std::uint64_t value)
{
    std::string digits;
    // The body runs at least once, so 0 gives "0"; 36 gives 0, then 1 in front: "10".
    do {
        digits.insert(digits.begin(), handleDigits[value % 36]);
        value /= 36;
    } while (value != 0);
    return digits;
}

}  // namespace

ChatGPTHandles::ChatGPTHandles(std::optional<std::string> prefix)
    : prefix_(prefix ? std::move(*prefix) : randomPrefix())
{
}

std::string ChatGPTHandles::handle(std::string_view kind, std::string_view identifier)
{
    // The zero byte keeps "ab" with "c" apart from "a" with "bc".
    std::string key(kind);
    key.push_back('\0');
    key.append(identifier);
    if (const auto found = byKey_.find(key); found != byKey_.end()) return found->second;
    auto handle = prefix_ + base36(next_);
    ++next_;
    byKey_.emplace(std::move(key), handle);
    return handle;
}

}  // namespace tarnel
