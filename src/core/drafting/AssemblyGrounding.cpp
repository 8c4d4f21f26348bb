// The whole quote switched to assembled or unassembled cabinets, only when asked, each switched
// line paired with its counterpart; and the switch of the draft under review taken back.
#include "core/drafting/ProposalGrounding.h"

#include "core/catalog/SearchIndex.h"

namespace tarnel::drafting {

namespace {

// These words go into the problem sentences only; answers use the bare words "assembled" and
// "unassembled".
std::string modeWords(QuoteAssemblyMode mode)
{
    return mode == QuoteAssemblyMode::assembled ? "assembled" : "unassembled (RTA)";
}

const JSPattern& modeRule(QuoteAssemblyMode mode)
{
    return mode == QuoteAssemblyMode::assembled ? askedRules().assembled : askedRules().unassembled;
}

QuoteAssemblyMode opposite(QuoteAssemblyMode mode)
{
    return mode == QuoteAssemblyMode::assembled ? QuoteAssemblyMode::unassembled : QuoteAssemblyMode::assembled;
}

}  // namespace

// Works from the line that was switched away: its replacement SKU in the pending mode must be its
// partner's SKU. The pair is recorded on both lines, so this test settles which of the two gets
// the quantity back. Needs pendingMode_ set, as the loop dereferences it for a paired line.
void ProposalGrounding::undoPendingSwitch()
{
    for (Target* target : targets_.order()) {
        Target* partner = target->pair ? targets_[*target->pair] : nullptr;
        if (partner == nullptr || replacementSKU(*pendingMode_, target->sku) != partner->sku) {
            continue;
        }
        // What the switch added to the partner goes back: a partner that went from 1 to 3 returns
        // 2 and stands at 1 again. A partner now below its earlier quantity gives back zero, not a
        // negative count.
        const Decimal back = partner->after - partner->before;
        target->after = back > Decimal() ? back : Decimal();
        target->price = partner->price;
        target->pair.reset();
        target->fresh = true;
        partner->after = partner->before;
        partner->price.reset();
        partner->pair.reset();
        partner->fresh = true;
    }
    // Set even when no pair matched, because decideAssembly reads it to stop carrying the draft's
    // mode forward.
    switchTakenBack_ = true;
}

// Called only with a pending mode. When the words don't call the switch off, the lines and
// switchTakenBack_ stay untouched, so decideAssembly goes on carrying the draft's mode.
void ProposalGrounding::takeBackSwitch()
{
    if (!calledOff(askedRules().assemblyMode)) {
        problems_.push_back("Still switching the quote to " + modeWords(*pendingMode_) +
                            " cabinets: calling it off wasn't asked for.");
        return;
    }
    undoPendingSwitch();
}

// First settles whether the draft's switch is undone, then picks decided_, the mode switchAssembly
// applies to the standing lines. The order matters, since the second half depends on
// switchTakenBack_.
void ProposalGrounding::decideAssembly()
{
    pendingMode_ = pending_ ? pending_->assembly : std::nullopt;
    std::optional<QuoteAssemblyMode> requested;
    if (answer_.assembly == "assembled") {
        requested = QuoteAssemblyMode::assembled;
    } else if (answer_.assembly == "unassembled") {
        requested = QuoteAssemblyMode::unassembled;
    }
    // Starting over drops the draft's mode unless keep_ is set.
    const auto carried = keep_ || !startOverTaken_ ? pendingMode_ : std::nullopt;

    // The answer repeats the draft's mode while the words ask only for the other one. With a draft
    // on assembled, an answer of "assembled" and words matching just the unassembled rule, the
    // draft's switch is undone.
    if (requested && pendingMode_ == requested && heard_ && askedHeard(modeRule(opposite(*requested))) &&
        !askedHeard(modeRule(*requested))) {
        problems_.push_back(*requested == QuoteAssemblyMode::assembled
                                ? "Left out switching the quote to assembled cabinets: unassembled (RTA) was asked for."
                                : "Left out switching the quote to unassembled (RTA) cabinets: assembled was asked for.");
        undoPendingSwitch();
    } else if (answer_.dropAssembly && pendingMode_) {
        takeBackSwitch();
    }

    if (!requested) {
        decided_ = switchTakenBack_ ? std::nullopt : carried;
    } else if (switchTakenBack_ && requested == pendingMode_) {
        // A mode taken back a moment ago isn't decided again by the same answer.
        decided_.reset();
    } else if (!switchTakenBack_ && pendingMode_ == requested) {
        // Repeating the draft's mode needs no new asking; a different mode has to pass its rule
        // below, or the carried one stays.
        decided_ = requested;
    } else if (askedHeard(modeRule(*requested))) {
        decided_ = requested;
    } else {
        problems_.push_back("Left out switching the quote to " + modeWords(*requested) + " cabinets: it wasn't asked for.");
        decided_ = switchTakenBack_ ? std::nullopt : carried;
    }
}

// With a decided mode all standing lines are tried. Without one, a quote that is all assembled
// still gets its new lines assembled, unless a start-over is in effect.
void ProposalGrounding::switchAssembly()
{
    std::vector<std::string> noCounterpart;
    // A copy of the order, so a target that joins targets_ during the switch isn't visited by
    // these loops.
    const std::vector<Target*> standing = targets_.order();
    auto switchOne = [this, &noCounterpart](Target& target, QuoteAssemblyMode mode) {
        const auto counterpart = replacementSKU(mode, target.sku);
        if (!counterpart || !target.included || target.after.isZero()) {
            return;
        }
        // The counterpart must already be a target or have an active catalog item. Otherwise the
        // lookup is skipped and the SKU is reported below.
        const bool known = targets_[*counterpart] != nullptr || !activeItems(*counterpart).empty();
        const Resolved resolved = known ? find(*counterpart, false) : Resolved{};
        if (resolved.target == nullptr) {
            noCounterpart.push_back(target.sku);
            return;
        }
        Target& partner = *resolved.target;
        // Added before the reasons are copied to the partner, so the partner's line carries this
        // note too.
        if (const std::string lines = severalLines(target.sku); !lines.empty()) {
            target.reasons.push_back("All of " + target.sku + " switched, on lines " + lines);
        }
        // A partner that was left out starts again from its earlier quantity, so a leftover
        // `after` isn't counted in.
        if (!partner.included) {
            partner.after = partner.before;
            partner.included = true;
        }
        // Quantities add up: a partner at 2 and a line of 3 give 5 on the partner and 0 here. The
        // zero is written after the sum, and both sides record the pair so that undoPendingSwitch
        // can find it.
        partner.after = partner.after + target.after;
        partner.price = target.price;
        partner.reasons = target.reasons;
        partner.assumed = target.assumed;
        partner.area = target.area;
        partner.estimated = target.estimated;
        partner.pair = target.sku;
        partner.fresh = true;
        target.after = Decimal();
        target.fresh = true;
        target.pair = partner.sku;
    };
    if (decided_) {
        for (Target* target : standing) {
            switchOne(*target, *decided_);
        }
    } else if (!startOverInEffect_ && quoteAllAssembled()) {
        for (Target* target : standing) {
            if (target->fresh && !target->lineID) {
                switchOne(*target, QuoteAssemblyMode::assembled);
            }
        }
    }
    if (noCounterpart.empty()) {
        return;
    }
    // An empty decided_ reads as "assembled" here, which fits the branch above that runs without a
    // decision.
    const std::string mode = decided_ == QuoteAssemblyMode::unassembled ? "unassembled" : "assembled";
    if (noCounterpart.size() == 1) {
        problems_.push_back(noCounterpart.front() + " has no " + mode + " version in the catalog, so it stays as it is.");
        return;
    }
    std::string listed;
    // Joins all but the last SKU with commas; three of them read "A, B and C".
    for (std::size_t index = 0; index + 1 < noCounterpart.size(); ++index) {
        listed += (index == 0 ? "" : ", ") + noCounterpart[index];
    }
    problems_.push_back(listed + " and " + noCounterpart.back() + " have no " + mode +
                        " version in the catalog, so they stay as they are.");
}

}  // namespace tarnel::drafting
