#pragma once

#include "core/drafting/AskedPhrases.h"
#include "core/drafting/CountsAndRemovals.h"
#include "core/drafting/DraftAnswer.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/IdentityReading.h"
#include "core/drafting/SaidAmounts.h"
#include "core/drafting/ToolArgs.h"
#include "core/drafting/TrimCounts.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The working state of grounding one answer: the frame and its steps live in several files
// (lines, start over, assembly, trim, customer, charges, follow-ups), all members of one class.
namespace tarnel::drafting {

// One SKU of the proposal as the steps shape it; becomes a line change at the end.
struct Target {
    std::string sku;
    std::string key;  // the SKU normalized, for matching what the AI wrote
    std::string name;
    std::optional<std::string> lineID;
    std::vector<std::string> otherLineIDs;  // the SKU's further quote lines under other ids
    std::optional<InventoryItem> item;
    Decimal before;
    Decimal after;
    std::optional<Decimal> price;
    std::vector<std::string> reasons;
    bool assumed = false;
    std::string area;
    bool fresh = false;
    bool included = true;
    std::optional<std::string> pair;
    bool replaced = false;
    bool estimated = false;
};

// The targets in the order each was first set, and by SKU.
class Targets {
public:
    // Takes the place of the target under that SKU when it still stands in the order.
    Target& set(std::unique_ptr<Target> target);
    Target* operator[](const std::string& sku) const;
    const std::vector<Target*>& order() const { return order_; }

private:
    std::vector<std::unique_ptr<Target>> owned_;
    std::vector<Target*> order_;
    std::unordered_map<std::string, Target*> bySKU_;
};

// A SKU resolved to its target, or the sentence saying why it could not be.
struct Resolved {
    Target* target = nullptr;
    std::string problem;
};

class ProposalGrounding {
public:
    ProposalGrounding(const DraftContext& context, const DraftAnswer& answer, const std::optional<Proposal>& pending,
                      std::optional<std::vector<std::string>> heard, std::optional<std::vector<std::string>> latest,
                      bool keep);

    Proposal run();

private:
    // The frame.
    // `wholeSKU`: the change takes every line of a SKU on several lines (a removal), so it may.
    Resolved find(const std::string& sku, bool counterparts, bool wholeSKU = false);
    Resolved doubledCheck(Target& target, bool wholeSKU) const;
    // "1 and 3": the quote's line numbers holding `sku` when it is on more than one; else empty.
    std::string severalLines(const std::string& sku) const;
    std::vector<const InventoryItem*> activeItems(const std::string& sku);
    bool askedHeard(const JSPattern& rule) const;
    bool askedLatest(const JSPattern& rule) const { return asks_.askedNow(rule); }
    bool calledOff(const JSPattern& rule) const { return asks_.askedAway(rule); }
    bool quoteAllAssembled() const;
    std::optional<QuoteAssemblyMode> effectiveMode() const;
    std::vector<LineChange> lineChanges() const;

    // Start over, keeping the quote, and the pending draft.
    void quoteTargets();
    void startOver();
    void replayPending();
    // The answer's lines.
    void groundLines();
    void groundLine(const DraftAnswer::Line& line);
    std::vector<const Count*> countsFor(const std::string& skuText);
    bool phraseNames(const std::vector<std::string>& phrase, const std::string& skuText);
    // Assembly.
    void decideAssembly();
    void undoPendingSwitch();
    void takeBackSwitch();
    void switchAssembly();
    // Trim counts and suggestions.
    void trimCounts();
    std::vector<DraftSuggestion> groundSuggestions();
    // Customer details and the Zoho customer.
    void takeOffDetails();
    void takeBackZohoCustomer();
    ToolArgs groundDetails();
    std::optional<std::string> groundZohoCustomer();
    // Charges.
    void takeBackCharges();
    ToolArgs groundPricing();
    // Follow-ups, assumptions, questions, look-ups and the message.
    void takeBackFollowUps();
    std::vector<std::string> groundFollowUps();
    std::vector<std::string> groundAssumptions() const;
    std::vector<DraftQuestion> groundQuestions() const;
    std::vector<std::string> groundCommands();
    std::optional<std::string> groundMessage() const;

    const DraftContext& context_;
    const DraftQuote& quote_;
    const DraftAnswer& answer_;
    const std::optional<Proposal>& pending_;
    std::optional<std::vector<std::string>> heard_;
    std::vector<std::string> latest_;
    bool keep_;
    TurnAsks asks_;
    NamingCatalog naming_;
    std::optional<SaidAmounts> said_;
    std::vector<std::string> answerSKUs_;
    std::unordered_map<std::string_view, std::vector<const InventoryItem*>> activeBySKU_;
    std::optional<std::unordered_map<std::string, std::vector<const InventoryItem*>>> activeByKey_;

    Targets targets_;
    std::set<std::string> doubled_;
    std::map<const Target*, Decimal> baselines_;
    std::map<std::size_t, std::vector<std::string>> namedByCount_;
    std::optional<RemovalReader> removals_;  // the catalog's words, read at the first removal

    bool startOverInEffect_ = false;
    bool startOverTaken_ = false;
    bool linesBack_ = false;

    std::optional<QuoteAssemblyMode> pendingMode_;
    std::optional<QuoteAssemblyMode> decided_;
    bool switchTakenBack_ = false;

    TrimCounter trimCounter_;

    ToolArgs quoteDetails_;
    ToolArgs draftDetails_;
    ToolArgs cleared_;
    std::optional<std::string> keptZoho_;
    std::vector<std::string> droppedCharges_;
    std::vector<std::string> droppedThen_;

    std::vector<std::string> problems_;
    std::vector<std::string> unknown_;
};

}  // namespace tarnel::drafting
