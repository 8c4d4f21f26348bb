// Discounts, tax, delivery and assembly fees taken only when said, merged with the draft's
// charges, and the draft's charges taken back only when asked.
#include "core/drafting/ProposalGrounding.h"

#include "core/drafting/DetailsAndPricing.h"
#include "core/drafting/DraftText.h"

#include <algorithm>

namespace tarnel::drafting {

// Passes silently over a name that isn't in the charge table or whose keys the draft doesn't hold.
// Charges called off are only noted in droppedCharges_; groundPricing removes them, so this has to
// run first.
void ProposalGrounding::takeBackCharges()
{
    const ToolArgs draft = pending_ ? pending_->pricing : ToolArgs();
    for (const auto& name : tidiedTexts(answer_.dropPricing, 4)) {
        const auto& table = charges();
        auto charge = std::find_if(table.begin(), table.end(), [&name](const ChargeRule& rule) { return rule.name == name; });
        if (charge == table.end() ||
            std::none_of(charge->keys.begin(), charge->keys.end(), [&draft](const std::string& key) { return draft.has(key); })) {
            continue;
        }
        if (calledOff(*charge->rule)) {
            droppedCharges_.push_back(name);
        } else {
            problems_.push_back("Kept the draft's " + (name == "assemblyFee" ? std::string("assembly fee") : name) +
                                ": taking it back wasn't asked for.");
        }
    }
}

ToolArgs ProposalGrounding::groundPricing()
{
    const ToolArgs draft = pending_ ? pending_->pricing : ToolArgs();
    std::vector<std::string> stale;
    // Left empty when no words were heard, which pricingArgs takes as everything having been asked
    // for.
    std::optional<RuleTest> asked;
    if (heard_) {
        asked = [this](const JSPattern& rule) { return askedHeard(rule); };
    }
    ToolArgs result = draft;
    if (answer_.pricing) {
        const ToolArgs added = pricingArgs(answer_.pricing, groundedTest(said_), anotherTest(said_), asked, draft, stale,
                                           problems_);
        result = mergePricing(draft, added);
    }
    // Runs after the merge, so a charge that was called off goes even if the same answer states it
    // again. All its keys go, not just the one the draft used.
    for (const auto& name : droppedCharges_) {
        for (const auto& charge : charges()) {
            if (charge.name == name) {
                for (const auto& key : charge.keys) {
                    result.remove(key);
                }
            }
        }
    }
    // Draft values the answer repeated although the words gave another. The merge alone would keep
    // them, since pricingArgs leaves them out of `added` without touching the draft's copy.
    for (const auto& key : stale) {
        result.remove(key);
    }
    return result;
}

}  // namespace tarnel::drafting
