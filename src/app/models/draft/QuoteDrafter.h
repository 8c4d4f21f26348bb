#pragma once

#include "core/assistant/ListAssistant.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/DraftRun.h"
#include "core/drafting/Proposal.h"

#include <memory>
#include <stop_token>
#include <string>

namespace tarnel {

// Who drafts a turn: the maker's AI through an assistant pinned to the sign-in of the moment it was
// chosen, or the offline demo drafter.
class QuoteDrafter {
public:
    static QuoteDrafter demo() { return QuoteDrafter(nullptr); }
    // The assistant is frozen here, so a sign-in change while the turn runs makes it refuse.
    static QuoteDrafter assistant(const ListAssistant& assistant) { return QuoteDrafter(assistant.frozen()); }

    bool isDemo() const { return !assistant_; }
    // "The demo", or the assistant's name.
    std::string name() const;
    // Blocking, for a worker thread: the checked proposal of one turn. The demo never streams and
    // never throws; the assistant's failures pass through unchanged.
    Proposal draft(const DraftContext& context, const DraftAsk& ask, const drafting::OnLines& onLines,
                   std::stop_token stop) const;

private:
    explicit QuoteDrafter(std::shared_ptr<ListAssistant> assistant) : assistant_(std::move(assistant)) {}

    std::shared_ptr<ListAssistant> assistant_;
};

}  // namespace tarnel
