#include "core/chatgpt/ChatGPTAction.h"

namespace tarnel {

std::string_view rawValue(ChatGPTAction action)
{
    switch (action) {
    case ChatGPTAction::add:
        return "add";
    case ChatGPTAction::quantity:
        return "quantity";
    case ChatGPTAction::remove:
        return "remove";
    case ChatGPTAction::customer:
        return "customer";
    }
    return "add";
}

std::optional<ChatGPTAction> chatgptActionFromRaw(std::string_view raw)
{
    for (const auto action : allChatGPTActions)
        if (rawValue(action) == raw) return action;
    return std::nullopt;
}

}  // namespace tarnel
