// Poll replies of the ChatGPT screen link come from a server: every reply is refused whole or read
// into envelopes that keep every bound, and no input makes a reader throw.
#include "fuzz/FuzzCheck.h"

#include "core/chatgpt/ChatGPTEnvelope.h"
#include "core/common/Json.h"
#include "core/common/Text.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace {

using tarnel::ChatGPTCommand;
using tarnel::fuzz::require;

// Holds the rules for a single command, whether it was read alone or inside an envelope. Kinds
// other than Show and Act are held to the summary rule alone.
void checkCommand(const ChatGPTCommand& command)
{
    require(!command.summary().empty(), "every command has a summary");
    if (const auto* show = std::get_if<ChatGPTCommand::Show>(&command.value)) {
        require(!show->open || (*show->open >= 1 && *show->open <= ChatGPTCommand::maximumRow), "open is bounded");
        // The limit counts UTF-16 units, not bytes: an emoji outside the basic plane counts as 2
        // here, though it takes 4 bytes in UTF-8.
        require(!show->search || tarnel::text::utf16Length(*show->search) <= ChatGPTCommand::maximumSearchLength,
                "the search is bounded");
        // This holds one way only: an open without an expectation passes, an expectation without
        // an open fails.
        require(!show->expect || show->open, "an expectation comes with an open");
        require(!(show->open && show->step), "open and step exclude each other");
    } else if (const auto* act = std::get_if<ChatGPTCommand::Act>(&command.value)) {
        // Comparing the two presence flags demands both or neither, so a row alone fails and so
        // does an expectation alone.
        require(act->row.has_value() == act->expect.has_value(), "a row comes with its expectation");
        require(act->line.has_value() == act->expectLine.has_value(), "a line comes with its expectation");
        require(!act->line || (*act->line >= 1 && *act->line <= ChatGPTCommand::maximumLine), "line is bounded");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto json = tarnel::parseJson(tarnel::fuzz::text(data, size));
    if (!json) return 0;
    if (const auto command = ChatGPTCommand::read(&*json)) checkCommand(*command);
    const auto batch = tarnel::ChatGPTEnvelope::batch(&*json);
    if (!batch) return 0;
    // A batch was read, so the reply must hold "commands"; at() throws if it doesn't, which also
    // stops the run. With 3 elements sent, 2 envelopes pass and 4 fail.
    require(batch->commands.size() <= json->at("commands").size(), "elements are only dropped");
    for (const auto& envelope : batch->commands) {
        checkCommand(envelope.command);
        require(tarnel::text::utf16Length(envelope.by) <= tarnel::ChatGPTEnvelope::maximumByLength, "by is cut");
        require(!envelope.request || envelope.request->size() == tarnel::ChatGPTEnvelope::requestLength,
                "a request id has 22 characters");
        // Other commands may come without a request id, so its absence fails only for an Act.
        require(envelope.request || !std::holds_alternative<ChatGPTCommand::Act>(envelope.command.value),
                "an act carries a request id");
    }
    return 0;
}
