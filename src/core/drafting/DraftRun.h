#pragma once

#include "core/drafting/DraftAnswer.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/DraftLineReader.h"
#include "core/assistant/ListAssistant.h"

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel::drafting {

// Every line read so far in the current attempt, and the attempt number (1, or 2 for the retry).
// Called from any thread; never after the run was stopped.
using OnLines = std::function<void(const std::vector<StreamedDraftLine>& lines, int attempt)>;

// Sends one request and returns the whole answer text; `onText`, when given, receives it in pieces.
using SendDraft = std::function<std::string(const AssistRequest& request, const ListAssistant::OnText& onText)>;

// One drafting turn: ask the AI, stream its lines, check the answer against the words, and ask
// once more when it used SKUs the catalog lacks. Blocking; throws TarnelError (or the assistant's
// own failure).
Proposal draftWith(const DraftContext& context, const DraftAsk& ask, const OnLines& onLines, const SendDraft& send,
                   std::stop_token stop = {});

// The same through an assistant (frozen at the start, so both attempts go out under one sign-in).
Proposal draft(const DraftContext& context, const DraftAsk& ask, const ListAssistant& assistant,
               const OnLines& onLines = {}, std::stop_token stop = {});

// The note of the retry about SKUs outside the catalog.
std::string retryNote(const std::vector<std::string>& unknownSKUs);

}  // namespace tarnel::drafting
