#pragma once

#include "core/drafting/DraftContext.h"
#include "core/drafting/Proposal.h"
#include "core/drafting/ProposalReview.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// A proposal as the describe-a-quote sheet shows it before anything is applied: a plain value in
// which every figure is already text. Built in time linear in the quote's lines; the session keeps
// it until the proposal, the quote or its stock changes.
struct DraftReview {
    enum class Mark { add, remove, keep, change };

    struct Line {
        std::string sku;
        std::string name;
        bool included = false;
        bool fresh = false;
        bool assumed = false;
        std::string reason;
        Mark mark = Mark::add;
        std::string sign;
        std::string quantity;
        std::optional<std::string> price;
        std::optional<std::string> stock;

        friend bool operator==(const Line&, const Line&) = default;
    };
    struct Area {
        std::string title;
        std::vector<Line> lines;

        friend bool operator==(const Area&, const Area&) = default;
    };
    struct Suggestion {
        std::string sku;
        std::string name;
        std::string quantity;
        std::string price;
        std::string reason;

        friend bool operator==(const Suggestion&, const Suggestion&) = default;
    };
    struct Lookup {
        std::string command;  // exactly as the proposal holds it
        std::string title;

        friend bool operator==(const Lookup&, const Lookup&) = default;
    };

    std::string title;
    std::vector<std::string> details;
    std::vector<DraftQuestion> questions;
    std::vector<Area> areas;
    std::vector<Suggestion> suggestions;
    std::vector<std::string> assumptions;
    std::vector<std::string> problems;
    std::vector<Lookup> lookups;
    std::optional<std::string> message;
    std::string subtotal;
    std::string note;
    std::string applyTitle;
    bool applyDisabled = false;
    bool locked = false;

    // The review of `proposal` over the quote and catalog of `context`; `stock` is only called here.
    // `busy`: a turn, an apply or an undo runs, so nothing may be edited or applied.
    DraftReview(const Proposal& proposal, const DraftContext& context, const drafting::StockOf& stock, bool busy);

    friend bool operator==(const DraftReview&, const DraftReview&) = default;

private:
    static Line line(const LineChange& change, const std::string& currency, std::optional<std::string> stock);
};

}  // namespace tarnel
