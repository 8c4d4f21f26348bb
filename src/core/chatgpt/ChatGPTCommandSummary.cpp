#include "core/chatgpt/ChatGPTCommand.h"
#include "core/common/Text.h"
#include "core/documents/SearchModeTexts.h"
#include "core/shell/TarnelSearchLink.h"

#include <type_traits>

namespace tarnel {

namespace {

constexpr std::size_t summarySearchLength = 40;  // UTF-16 units

std::string_view actSummary(ChatGPTAction action)
{
    switch (action) {
    case ChatGPTAction::add:
        return "Added to the quote";
    case ChatGPTAction::quantity:
        return "Changed a quantity";
    case ChatGPTAction::remove:
        return "Removed a quote line";
    case ChatGPTAction::customer:
        return "Chose the quote's customer";
    }
    return "Added to the quote";
}

std::string showSummary(const ChatGPTCommand::Show& show)
{
    if (show.search) {
        const auto collapsed = TarnelSearchLink::collapsingWhitespace(*show.search);
        if (collapsed.empty()) return "Cleared the search";
        return "Searched for \"" + ChatGPTCommand::prefix(collapsed, summarySearchLength) + "\"";
    }
    if (show.open) return "Opened result " + std::to_string(*show.open);
    if (show.step) return show.step == ChatGPTCommand::Show::Step::next ? "Next result" : "Previous result";
    if (show.quote) return *show.quote ? "Showed the quote" : "Hid the quote";
    if (show.mode) return "Showed " + text::lowercased(title(*show.mode));
    return "Showed the panel";
}

}  // namespace

std::string ChatGPTCommand::summary() const
{
    return std::visit(
        [](const auto& payload) -> std::string {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Show>)
                return showSummary(payload);
            else if constexpr (std::is_same_v<Payload, Act>)
                return std::string(actSummary(payload.action));
            else
                return "Read the screen";
        },
        value);
}

}  // namespace tarnel
