#pragma once

#include "core/common/Json.h"
#include "core/drafting/DraftContext.h"
#include "core/assistant/ListAssistant.h"

#include <array>
#include <string>
#include <string_view>

// The contract with the AI for drafting a quote from words: the standing instructions, the strict
// schema of the answer, and the request of one turn.
namespace tarnel::drafting {

inline constexpr std::string_view task = "draft";

// The actions the AI may ask to run after the changes, in the schema's order.
inline constexpr std::array<std::string_view, 7> followUps = {
    "make picture", "share picture", "save picture", "read back", "save copy", "create in Zoho", "Planwright"};

// The standing instructions of every drafting request.
const std::string& instructions();

// The answer's JSON schema in its strict form; a fresh value on every call.
Json schema();

// The request of one turn: instructions, catalog text, message and schema, task "draft", no picture.
AssistRequest request(const DraftContext& context, const DraftAsk& ask);
// The same with the catalog text made once for every attempt of a run.
AssistRequest request(const DraftContext& context, const DraftAsk& ask, const std::string& catalog);

}  // namespace tarnel::drafting
