/*
 * Grounds one drafted answer against the quote, the catalog and what was heard, and builds a
 * proposal from it. The constructor indexes the inputs, then run() takes the steps in a fixed
 * order and collects their results. The steps share the class's members, above all targets_:
 * find() resolves a written SKU to a target there, making one from the catalog when needed, and
 * lineChanges() turns the targets into line changes. proposal() and withSuggestion() are the ways
 * in.
 */
#include "core/drafting/ProposalGrounding.h"

#include "core/catalog/SearchIndex.h"
#include "core/common/Text.h"
#include "core/drafting/AskText.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/DraftingLimits.h"
#include "core/drafting/JSNumber.h"
#include "core/drafting/TrimCounts.h"

#include <algorithm>
#include <charconv>

namespace tarnel::drafting {

// Takes the old target's place in order_, so a SKU set again keeps its position. The old target
// stays in owned_: baselines_ and callers hold raw Target pointers, and freeing it would leave
// them dangling.
Target& Targets::set(std::unique_ptr<Target> target)
{
    Target* placed = target.get();
    owned_.push_back(std::move(target));
    auto held = bySKU_.find(placed->sku);
    auto standing = held == bySKU_.end() ? order_.end() : std::find(order_.begin(), order_.end(), held->second);
    if (standing != order_.end()) {
        *standing = placed;
    } else {
        order_.push_back(placed);
    }
    bySKU_[placed->sku] = placed;
    return *placed;
}

Target* Targets::operator[](const std::string& sku) const
{
    auto found = bySKU_.find(sku);
    return found == bySKU_.end() ? nullptr : found->second;
}

// The quote pointer must not be null. latest_ falls back to heard_ and asks_ reads both, so the
// order in which the class declares these members matters. context, answer and pending are held by
// reference and must outlive the object.
ProposalGrounding::ProposalGrounding(const DraftContext& context, const DraftAnswer& answer,
                                     const std::optional<Proposal>& pending,
                                     std::optional<std::vector<std::string>> heard,
                                     std::optional<std::vector<std::string>> latest, bool keep)
    : context_(context), quote_(*context.quote), answer_(answer), pending_(pending), heard_(std::move(heard)),
      latest_(latest ? std::move(*latest) : heard_.value_or(std::vector<std::string>())), keep_(keep),
      asks_(heard_, latest_), naming_(namingCatalog(context.catalogItems))
{
    // Stays unset without heard texts, which is not the same as an empty reading: groundedTest()
    // accepts any amount for the first and none for the second.
    if (heard_) {
        said_ = saidAmounts(*heard_, naming_.forms);
    }
    for (const auto& line : answer_.lines) {
        std::string text = tidied(line.sku);
        if (std::find(answerSKUs_.begin(), answerSKUs_.end(), text) == answerSKUs_.end()) {
            answerSKUs_.push_back(std::move(text));
        }
    }
    // The keys are views into the catalog items' own SKU strings and the values point at the
    // items, so the catalog must not change while this object is in use.
    activeBySKU_.reserve(context_.catalogItems.size());
    for (const auto& item : context_.catalogItems) {
        if (!item.sku.empty() && item.isActive()) {
            activeBySKU_[std::string_view(item.sku)].push_back(&item);
        }
    }
}

Proposal ProposalGrounding::run()
{
    const auto& sheet = quote_.sheet();
    quoteDetails_ = ToolArgs({{"customerName", ToolValue::text(text::trimmed(sheet.prospectName))},
                              {"phone", ToolValue::text(text::trimmed(sheet.phone))},
                              {"project", ToolValue::text(text::trimmed(sheet.project))}});
    if (pending_) {
        draftDetails_ = pending_->details;
    }
    takeOffDetails();
    takeBackZohoCustomer();
    takeBackFollowUps();
    takeBackCharges();

    quoteTargets();
    // Needed before the steps below, because find() refuses a change to a SKU in doubled_.
    doubled_ = doubledSKUs(quote_.lines());
    startOver();
    replayPending();
    decideAssembly();
    groundLines();
    switchAssembly();
    trimCounts();

    Proposal result;
    result.suggestions = groundSuggestions();
    result.startOver = startOverInEffect_ && !quote_.lines().empty();
    result.changes = lineChanges();
    result.details = groundDetails();
    result.zohoCustomer = groundZohoCustomer();
    result.assembly = decided_;
    result.pricing = groundPricing();
    result.assumptions = groundAssumptions();
    result.questions = groundQuestions();
    result.then = groundFollowUps();
    result.commands = groundCommands();
    result.message = groundMessage();
    // Copied after the steps above, since a step that calls find() can still add to unknown_. With
    // keep_ the pending proposal's problems stand in place of the ones collected in this run.
    result.problems = keep_ ? (pending_ ? pending_->problems : std::vector<std::string>()) : problems_;
    result.unknown = unknown_;
    return result;
}

bool ProposalGrounding::askedHeard(const JSPattern& rule) const
{
    return asks_.asked(rule).value_or(true);
}

// An exact SKU wins outright; the normalized spelling is tried when no active item has it, with an
// index built at the first miss and kept. The items under one normalized key have no fixed order,
// so find() takes the first one after it has ruled out several.
std::vector<const InventoryItem*> ProposalGrounding::activeItems(const std::string& sku)
{
    auto exact = activeBySKU_.find(std::string_view(sku));
    if (exact != activeBySKU_.end()) {
        return exact->second;
    }
    if (!activeByKey_) {
        activeByKey_.emplace();
        for (const auto& entry : activeBySKU_) {
            auto& items = (*activeByKey_)[SearchIndex::normalize(entry.first)];
            items.insert(items.end(), entry.second.begin(), entry.second.end());
        }
    }
    auto normalized = activeByKey_->find(SearchIndex::normalize(sku));
    return normalized == activeByKey_->end() ? std::vector<const InventoryItem*>() : normalized->second;
}

std::string ProposalGrounding::severalLines(const std::string& sku) const
{
    std::vector<std::string> numbers;
    const auto& lines = quote_.lines();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (lines[index].sku == sku) {
            numbers.push_back(std::to_string(index + 1));
        }
    }
    if (numbers.size() < 2) {
        return {};
    }
    const std::string last = numbers.back();
    numbers.pop_back();
    return text::joined(numbers, ", ") + " and " + last;
}

// A doubled SKU is refused because a new quantity or price would not say which of its lines it is
// for. A removal takes them all, and after a start over the limit does not hold.
Resolved ProposalGrounding::doubledCheck(Target& target, bool wholeSKU) const
{
    if (doubled_.count(target.sku) > 0 && !startOverInEffect_ && !wholeSKU) {
        return {nullptr, target.sku + " is on the quote more than once, so the change was left out: change it on the quote."};
    }
    return {&target, {}};
}

// Tries the targets by exact SKU, then by normalized key, then the assembly counterpart, then the
// catalog. The targets come first so that a second mention of a SKU works on the same record.
// Failure returns no target and a sentence saying why.
Resolved ProposalGrounding::find(const std::string& sku, bool counterparts, bool wholeSKU)
{
    const std::string text = text::trimmed(sku);
    Target* found = targets_[text];
    if (found == nullptr) {
        const std::string key = SearchIndex::normalize(text);
        const auto& order = targets_.order();
        auto match = std::find_if(order.begin(), order.end(), [&key](const Target* target) { return target->key == key; });
        found = match == order.end() ? nullptr : *match;
    }
    if (found != nullptr) {
        return doubledCheck(*found, wholeSKU);
    }
    if (counterparts && effectiveMode()) {
        auto counterpart = replacementSKU(QuoteAssemblyMode::assembled, text);
        if (!counterpart) {
            counterpart = replacementSKU(QuoteAssemblyMode::unassembled, text);
        }
        // A counterpart serves when it is on the quote or has a quantity left, or when it is
        // refused as doubled. A target with neither line nor quantity would add nothing, so the
        // search goes on to the catalog.
        if (Target* partner = counterpart ? targets_[*counterpart] : nullptr) {
            Resolved checked = doubledCheck(*partner, wholeSKU);
            if (checked.target == nullptr || partner->lineID || partner->after > Decimal()) {
                return checked;
            }
        }
    }
    const auto items = activeItems(text);
    if (items.empty()) {
        if (!text.empty()) {
            unknown_.push_back(text);
        }
        return {nullptr, (text.empty() ? std::string("A line") : text) + " isn't in the catalog, so it was left out."};
    }
    // Different SKUs can share one normalized key; the check after this one catches a single SKU
    // that stands on several active items. Either way the first item would be a guess.
    const bool several = std::any_of(items.begin(), items.end(),
                                     [&items](const InventoryItem* item) { return item->sku != items.front()->sku; });
    if (several) {
        return {nullptr, text + " matches more than one catalog item, so it was left out."};
    }
    if (items.size() > 1) {
        return {nullptr, text + " is more than one item in the catalog, so it was left out: add the one you mean on the quote."};
    }
    // Has no lineID and the default quantity, so lineChanges() leaves it out unless a later step
    // gives it a quantity above zero.
    auto target = std::make_unique<Target>();
    target->sku = items.front()->sku;
    target->key = SearchIndex::normalize(target->sku);
    target->name = items.front()->name;
    target->item = *items.front();
    target->fresh = true;
    return {&targets_.set(std::move(target)), {}};
}

// A line with an unassembled replacement counts as assembled. Lines with no counterpart of either
// kind do not matter, and an empty quote gives false.
bool ProposalGrounding::quoteAllAssembled() const
{
    const auto& lines = quote_.lines();
    const bool someAssembled = std::any_of(lines.begin(), lines.end(), [](const QuoteDraftLine& line) {
        return replacementSKU(QuoteAssemblyMode::unassembled, line.sku).has_value();
    });
    return someAssembled && std::none_of(lines.begin(), lines.end(), [](const QuoteDraftLine& line) {
               return replacementSKU(QuoteAssemblyMode::assembled, line.sku).has_value();
           });
}

// A decision wins over what the quote shows. Without one, the quote can suggest assembled but not
// unassembled, and after a start over it suggests nothing.
std::optional<QuoteAssemblyMode> ProposalGrounding::effectiveMode() const
{
    if (decided_) {
        return decided_;
    }
    if (!startOverInEffect_ && quoteAllAssembled()) {
        return QuoteAssemblyMode::assembled;
    }
    return std::nullopt;
}

std::vector<LineChange> ProposalGrounding::lineChanges() const
{
    std::vector<LineChange> changes;
    for (const Target* target : targets_.order()) {
        // A target switched off does not count as unchanged. On a start over, neither does a quote
        // line kept as it was: proposalSubtotals() drops the lines that no change names, so it has
        // to be listed to stay.
        const bool unchanged = target->after == target->before && !target->price && target->included &&
                               (!startOverInEffect_ || !target->lineID || target->replaced);
        if (unchanged || (!target->lineID && !(target->after > Decimal()))) {
            continue;
        }
        LineChange change;
        change.sku = target->sku;
        change.name = target->name;
        change.lineID = target->lineID;
        change.otherLineIDs = target->otherLineIDs;
        change.item = target->item;
        change.before = target->before;
        change.after = target->after;
        change.price = target->price;
        for (const auto& reason : target->reasons) {
            change.reason += (change.reason.empty() ? "" : "; ") + reason;
        }
        change.assumed = target->assumed;
        change.area = target->area;
        change.fresh = pending_ && target->fresh;
        change.included = target->included;
        change.pair = target->pair;
        change.replaced = target->replaced && target->after.isZero();
        change.estimated = target->estimated;
        const auto& lines = quote_.lines();
        auto line = target->lineID ? std::find_if(lines.begin(), lines.end(),
                                                  [&target](const QuoteDraftLine& entry) {
                                                      return entry.sourceItemID == *target->lineID;
                                                  })
                                   : lines.end();
        const bool quoteLine = line != lines.end();
        // The list price can apply when no price was set and the quantity is above zero and
        // differs from the quote line's; a line going from 4 to 4 keeps its own rate.
        change.listed = !target->price && target->item && target->after > Decimal() &&
                        !(quoteLine && line->quantity == target->after) &&
                        quote_.pricesFromList(target->item->sku, quoteLine ? line->sourceItemID : target->item->id);
        // A listed change gets no rate here. Otherwise a set price comes first, then the quote
        // line's rate, then the catalog's.
        if (!change.listed) {
            if (target->price) {
                change.rate = target->price;
            } else if (quoteLine && line->rate) {
                change.rate = line->rate;
            } else if (target->item) {
                change.rate = target->item->rate;
            }
        }
        changes.push_back(std::move(change));
    }
    return changes;
}

Proposal proposal(const DraftContext& context, const DraftAnswer& answer, const std::optional<Proposal>& pending,
                  std::optional<std::vector<std::string>> heard, std::optional<std::vector<std::string>> latest,
                  bool keep)
{
    return ProposalGrounding(context, answer, pending, std::move(heard), std::move(latest), keep).run();
}

// Runs the suggestion as a one-line answer on top of the current proposal, passed as the pending
// one. No heard texts are given, and keep carries the current problems over.
Proposal withSuggestion(const DraftContext& context, const Proposal& current, const DraftSuggestion& suggestion)
{
    DraftAnswer::Line line;
    line.action = "add";
    line.sku = suggestion.sku;
    const std::string written = suggestion.quantity.toString();
    double quantity = 0;
    const auto read = std::from_chars(written.data(), written.data() + written.size(), quantity);
    if (read.ec == std::errc() && read.ptr == written.data() + written.size()) {
        line.quantity = quantity;
    }
    line.reason = suggestion.reason;
    line.source = countsTrim(suggestion.sku) ? "assumed" : "said";
    line.area = "Added";
    DraftAnswer answer = emptyAnswer();
    answer.lines.push_back(std::move(line));
    return proposal(context, answer, current, std::nullopt, std::nullopt, true);
}

}  // namespace tarnel::drafting
