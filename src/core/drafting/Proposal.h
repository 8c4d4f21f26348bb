#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/catalog/QuoteAssemblyMode.h"
#include "core/common/Decimal.h"
#include "core/drafting/ToolArgs.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// One proposed change to one quote line. `before` 0 adds a line; `after` 0 removes it.
struct LineChange {
    std::string sku;
    std::string name;
    std::optional<std::string> lineID;  // the quote line's `sourceItemID`; none for a new line
    // The `sourceItemID`s of the SKU's other quote lines, which a removal takes with it.
    std::vector<std::string> otherLineIDs;
    std::optional<InventoryItem> item;
    Decimal before;
    Decimal after;
    std::optional<Decimal> price;  // a rate the salesperson gave, when the words bore it out
    std::optional<Decimal> rate;   // the rate the line will carry; none when the price list sets it
    std::string reason;            // several reasons joined by "; "
    bool assumed = false;
    std::string area;
    bool fresh = false;     // new or different compared with the proposal it revises
    bool included = false;  // ticked for applying
    std::optional<std::string> pair;  // the SKU of the assembled / unassembled partner change
    bool replaced = false;            // taken off because the proposal starts over
    bool listed = false;              // the quote's price list sets the rate
    bool estimated = false;           // a trim count of the trim planner

    friend bool operator==(const LineChange&, const LineChange&) = default;
};

// An item the AI suggests without adding it.
struct DraftSuggestion {
    std::string sku;
    std::string name;
    InventoryItem item;
    Decimal quantity;
    std::optional<Decimal> rate;
    bool listed = false;
    std::string reason;

    friend bool operator==(const DraftSuggestion&, const DraftSuggestion&) = default;
};

// A question of the AI with answers that can be tapped.
struct DraftQuestion {
    std::string question;
    std::vector<std::string> options;

    friend bool operator==(const DraftQuestion&, const DraftQuestion&) = default;
};

// The checked result of one drafting turn: only what the words bore out.
struct Proposal {
    bool startOver = false;
    std::vector<LineChange> changes;
    ToolArgs details;  // "customerName", "phone", "project"
    std::optional<std::string> zohoCustomer;
    std::optional<QuoteAssemblyMode> assembly;
    ToolArgs pricing;  // "discountPercent", "discountAmount", "noDiscount", "tax", "taxRate", "deliveryFee", "assemblyFee"
    std::vector<DraftSuggestion> suggestions;
    std::vector<std::string> assumptions;
    std::vector<DraftQuestion> questions;
    std::vector<std::string> then;      // follow-up actions after applying
    std::vector<std::string> commands;  // look-ups offered in the review
    std::optional<std::string> message;
    std::vector<std::string> problems;  // one sentence per part of the answer left out
    bool resumes = false;               // the rest of a draft applied only in part
    std::vector<std::string> unknown;   // SKUs of the answer the catalog lacks

    friend bool operator==(const Proposal&, const Proposal&) = default;
};

}  // namespace tarnel
