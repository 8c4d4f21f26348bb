#pragma once

#include "core/common/Decimal.h"
#include "core/documents/DocumentRecord.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundPlan.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace tarnel {

// The replacement quote of an exchange, as the quotes list holds it.
struct RefundQuote {
    std::string id;
    std::string number;
    Decimal total;
    // How far Books has taken it, as the quotes list holds it.
    QuoteStage stage = QuoteStage::open;
};

// The one open refund or exchange editor: the invoice, what is chosen, the server's plan for it
// and what stands in the way of Start.
struct RefundEditor {
    DocumentRecord record;
    RefundDraft draft;
    std::optional<RefundPlan> plan;
    bool planning = false;
    std::optional<std::string> problem;
    bool planFailed = false;
    bool starting = false;
    std::optional<RefundQuote> quote;
    std::optional<std::string> quoteProblem;
    std::set<std::string> unreadable;
    // The event number at which an uncertain start began to be settled by a read.
    std::optional<std::int64_t> settling;

    // Nothing can be changed while a start is out or being settled.
    bool locked() const { return starting || settling.has_value(); }

    // The record by its id and the quote by its id only; every other field exactly.
    friend bool operator==(const RefundEditor& left, const RefundEditor& right);
};

}  // namespace tarnel
