#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarnel {

// What a ChatGPT "act" command changes in the quote.
enum class ChatGPTAction { add, quantity, remove, customer };

inline constexpr std::array<ChatGPTAction, 4> allChatGPTActions{ChatGPTAction::add, ChatGPTAction::quantity,
                                                                ChatGPTAction::remove, ChatGPTAction::customer};

std::string_view rawValue(ChatGPTAction action);
// Exact, case counted; nothing for any other text.
std::optional<ChatGPTAction> chatgptActionFromRaw(std::string_view raw);

}  // namespace tarnel
