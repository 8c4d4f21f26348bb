// The answer's lines applied to the targets, each only as far as the counts, removals and prices
// that were said back it.
#include "core/drafting/ProposalGrounding.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/drafting/CountsAndRemovals.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/DraftingLimits.h"
#include "core/drafting/JSNumber.h"
#include "core/drafting/TrimCounts.h"

#include <algorithm>
#include <cmath>

namespace tarnel::drafting {

namespace {

// Whether a count can leave nothing of `baseline`. With a baseline of 4, a total of 0 does, and so
// does 4 or 6 less; 0 less doesn't, and a count of kind more never does. An either count passes by
// the total or the less rule.
bool countMeansZero(const Count& count, const Decimal& baseline)
{
    const Decimal value = JSNumber::decimal(count.value);
    const bool total = count.kind == Count::Kind::total || count.kind == Count::Kind::either;
    const bool less = count.kind == Count::Kind::less || count.kind == Count::Kind::either;
    return (total && value.isZero()) || (less && !value.isZero() && value >= baseline);
}

bool isMoreOrEither(const Count* count)
{
    return count->kind == Count::Kind::more || count->kind == Count::Kind::either;
}

}  // namespace

void ProposalGrounding::groundLines()
{
    const auto& lines = answer_.lines;
    if (lines.size() > static_cast<std::size_t>(maxChanges)) {
        problems_.push_back("The answer listed " + std::to_string(lines.size()) + " changes; only the first " +
                            std::to_string(maxChanges) + " are in the draft.");
    }
    // Lines are grounded in the answer's order, which matters because a later line for the same
    // target builds on what an earlier one left there.
    const std::size_t read = std::min(lines.size(), static_cast<std::size_t>(maxChanges));
    for (std::size_t index = 0; index < read; ++index) {
        groundLine(lines[index]);
    }
}

// Collects the counts whose words name this SKU. The pointers lead into `said_`, so they hold only
// while its counts stay unchanged. Without `said_` the result is empty, just as when no count
// names the SKU.
std::vector<const Count*> ProposalGrounding::countsFor(const std::string& skuText)
{
    std::vector<const Count*> counts;
    if (!said_) {
        return counts;
    }
    for (std::size_t index = 0; index < said_->counts.size(); ++index) {
        auto named = namedByCount_.find(index);
        if (named == namedByCount_.end()) {
            // Naming is worked out once per count and kept by the count's index, as each line of
            // the answer asks again. The kept result relies on `answerSKUs_` and the order of the
            // counts not changing in between.
            named = namedByCount_.emplace(index, namedIn(said_->counts[index].words, answerSKUs_, naming_)).first;
        }
        if (std::find(named->second.begin(), named->second.end(), skuText) != named->second.end()) {
            counts.push_back(&said_->counts[index]);
        }
    }
    return counts;
}

bool ProposalGrounding::phraseNames(const std::vector<std::string>& phrase, const std::string& skuText)
{
    const auto named = namedIn(phrase, answerSKUs_, naming_);
    return std::find(named.begin(), named.end(), skuText) != named.end();
}

// Applies one line in stages: check the quantity, find the target, check a removal, hold the new
// quantity against the counts, then price, reasons and area. A refusal before the quantity is
// stored drops the rest of the line; a refused price leaves the quantity change standing.
void ProposalGrounding::groundLine(const DraftAnswer::Line& line)
{
    if (!line.action || (*line.action != "add" && *line.action != "set")) {
        return;
    }
    const bool set = *line.action == "set";
    const std::string skuText = tidied(line.sku);
    const auto quantity = line.quantity;
    // Accepts whole numbers from 0 to `maxQuantity`, with 0 only for "set". NaN fails too, as it
    // is unequal to its own floor.
    if (!quantity || *quantity < 0 || *quantity > maxQuantity || *quantity != std::floor(*quantity) ||
        (!set && *quantity == 0)) {
        problems_.push_back("Left out " + (skuText.empty() ? std::string("a line") : skuText) +
                            ": it came with a quantity of " + (quantity ? JSNumber::string(*quantity) : "nothing") + ".");
        return;
    }
    // Taking a SKU off takes every line of it; any other change would reach only its first line.
    const bool removal = set && *quantity == 0;
    const Resolved resolved = find(line.sku.value_or(std::string()), true, removal);
    if (resolved.target == nullptr) {
        problems_.push_back(resolved.problem);
        return;
    }
    Target& target = *resolved.target;
    // A target that isn't ticked starts again from its quantity on the quote, without the price or
    // quantity an earlier proposal gave it.
    if (!target.included) {
        target.after = target.before;
        target.price.reset();
        target.included = true;
    }
    const auto counts = countsFor(skuText);
    const Decimal asked = JSNumber::decimal(*quantity);
    auto storedBaseline = baselines_.find(&target);

    // Taking off something that is there needs backing from the words. A total of 0, or at least
    // the baseline less, is enough; an either count isn't, so that case goes on to the removal
    // check.
    if (set && asked.isZero() && target.after > Decimal() && heard_) {
        const Decimal baseline = storedBaseline != baselines_.end() ? storedBaseline->second : target.after;
        const bool confirmed = std::any_of(counts.begin(), counts.end(), [&baseline](const Count* count) {
            const Decimal value = JSNumber::decimal(count->value);
            return (count->kind == Count::Kind::total && value.isZero()) ||
                   (count->kind == Count::Kind::less && value >= baseline);
        });
        const bool counted =
            std::any_of(counts.begin(), counts.end(), [](const Count* count) { return count->value != 0; });
        // Built on first need and then reused for later lines, since it takes in the whole
        // catalog.
        if (!confirmed && !removals_) {
            removals_.emplace(context_.catalogItems, naming_.forms);
        }
        if (!confirmed && !removals_->asked(*heard_, target.sku, counted)) {
            problems_.push_back("Kept " + target.sku + ": removing it wasn't asked for.");
            return;
        }
    }

    Decimal next = set ? asked : target.after + asked;
    bool unsupported = false;
    // Setting a quantity to what it already is, with no count for the SKU, changes nothing and so
    // needs no support.
    const bool unchangedSet = set && next == target.after && counts.empty();
    if (said_ && !unchangedSet) {
        if (set && asked.isZero()) {
            const Decimal baseline = storedBaseline != baselines_.end() ? storedBaseline->second : target.after;
            const bool meansZero = counts.empty() || std::any_of(counts.begin(), counts.end(), [&baseline](const Count* count) {
                                       return countMeansZero(*count, baseline);
                                   });
            if (!meansZero) {
                problems_.push_back("Left out " + target.sku + ": 0 isn't how many were asked for.");
                return;
            }
        } else {
            // `emplace` keeps the first value stored, so every count is measured from the quantity
            // before the answer's counted lines. With 4 on the quote and lines adding 3 and then
            // 2, the baseline is 4 for both.
            const Decimal baseline = baselines_.emplace(&target, target.after).first->second;
            if (!counts.empty()) {
                std::vector<Decimal> accepted;
                // Sums are kept apart by reading, so a count heard in two readings isn't added
                // twice. Two counts of 3 and 2 more in one reading over a baseline of 4 also
                // accept 4 + 5 = 9, which the second of two adding lines reaches.
                std::map<int, std::pair<int, Decimal>> perReading;  // how many more/either counts, and their sum
                for (const Count* count : counts) {
                    for (const auto& meaning : countMeans(*count, baseline)) {
                        accepted.push_back(meaning);
                    }
                    if (isMoreOrEither(count)) {
                        auto& sum = perReading[count->reading];
                        ++sum.first;
                        sum.second += JSNumber::decimal(count->value);
                    }
                }
                for (const auto& entry : perReading) {
                    if (entry.second.first >= 2) {
                        accepted.push_back(baseline + entry.second.second);
                    }
                }
                if (std::find(accepted.begin(), accepted.end(), next) == accepted.end()) {
                    // The quantity may be the right number under the wrong action, such as "set" 3
                    // where 3 more was said. A count with that same number then decides, and its
                    // own meaning replaces `next`. Either counts are passed over, as their kind
                    // doesn't settle one meaning.
                    auto deciding = std::find_if(counts.begin(), counts.end(), [&quantity](const Count* count) {
                        return count->value == *quantity && count->kind != Count::Kind::either;
                    });
                    if (deciding == counts.end()) {
                        problems_.push_back("Left out " + target.sku + ": " + JSNumber::string(*quantity) +
                                            " isn't how many were asked for.");
                        return;
                    }
                    next = countMeans(**deciding, baseline).front();
                }
            } else if (line.source != "assumed" && *quantity != 1) {
                unsupported = true;
            }
        }
    }
    // The earlier check saw only the line's own number; adding to what is there, or rereading it
    // by a count, can still go past the limit.
    if (next > JSNumber::decimal(maxQuantity)) {
        problems_.push_back("Left out " + target.sku + ": more than " + JSNumber::string(maxQuantity) + ".");
        return;
    }
    target.after = next;
    target.fresh = true;
    target.included = true;
    target.replaced = false;

    if (line.usualPrice) {
        // With no heard text, or no stated price to lose, going back to the usual price needs no
        // backing.
        bool clear = !heard_ || !target.price;
        if (!clear) {
            // Targets that carry a price join the candidates, so a clause can name one by its own
            // SKU even when the answer spells it differently.
            std::vector<std::string> priced = answerSKUs_;
            for (const Target* other : targets_.order()) {
                if (other->price) {
                    priced.push_back(other->sku);
                }
            }
            for (const auto& reading : *heard_) {
                for (const auto& clause : clausesOf(reading, negation())) {
                    // The request and the SKU have to be in the same clause; asking for the usual
                    // price of one item doesn't clear the price of another.
                    if (!askedIn(clause.text, askedRules().usualPrice) && !askedIn(clause.text, askedRules().dropPrice)) {
                        continue;
                    }
                    const auto named = namedIn(askedRules().nonAlphanumerics.split(clause.text), priced, naming_);
                    if (std::find(named.begin(), named.end(), skuText) != named.end() ||
                        std::find(named.begin(), named.end(), target.sku) != named.end()) {
                        clear = true;
                    }
                }
            }
        }
        if (clear) {
            target.price.reset();
        } else {
            problems_.push_back("Kept the price stated for " + target.sku +
                                ": going back to the usual price wasn't asked for.");
        }
    } else if (line.price) {
        const double price = *line.price;
        const std::string refusal = "Left out a price of " + JSNumber::string(price) + " for " + target.sku;
        // Stored prices are rounded, so the comparison below uses the rounded amount, while
        // look-ups in `said_` use the price as the answer gave it.
        const Decimal rounded = Format::roundedAmount(JSNumber::decimal(price));
        if (price < 0) {
            problems_.push_back(refusal + ": it wasn't said for it.");
        } else if (target.price && *target.price == rounded) {
            bool another = false;
            if (said_) {
                for (const auto& entry : said_->phrases) {
                    if (entry.first == price) {
                        continue;
                    }
                    for (const auto& phrase : entry.second) {
                        another = another || phraseNames(phrase, skuText);
                    }
                }
            }
            if (another) {
                target.price.reset();
                problems_.push_back(refusal + ": another one was said for it.");
            }
        } else {
            // The amount must have been noted as a price and one of its phrases must name this
            // SKU. An amount noted only as another kind, or said only for another item, is
            // refused. Without `said_` there is nothing to check against and the price is taken.
            bool grounded = true;
            if (said_) {
                auto kinds = said_->fields.find(price);
                auto phrases = said_->phrases.find(price);
                grounded = kinds != said_->fields.end() && kinds->second.count(Amount::price) > 0 &&
                           phrases != said_->phrases.end() &&
                           std::any_of(phrases->second.begin(), phrases->second.end(),
                                       [this, &skuText](const std::vector<std::string>& phrase) {
                                           return phraseNames(phrase, skuText);
                                       });
            }
            if (grounded) {
                target.price = rounded;
            } else {
                problems_.push_back(refusal + ": it wasn't said for it.");
            }
        }
    }

    const std::string reason = tidied(line.reason);
    if (!reason.empty()) {
        // "set" starts the reasons afresh, while "add" gathers them and skips one already there.
        if (set) {
            target.reasons = {reason};
        } else if (std::find(target.reasons.begin(), target.reasons.end(), reason) == target.reasons.end()) {
            target.reasons.push_back(reason);
        }
    }
    // Has to follow the reasons above, because a removal is a "set" and would overwrite this note.
    if (const std::string lines = removal ? severalLines(target.sku) : std::string(); !lines.empty()) {
        target.reasons.push_back("All of " + target.sku + " taken off, on lines " + lines);
    }
    // Both marks are written anew by each accepted line, so the last one for a target decides. A
    // trim count is an estimate only when it was assumed and no count names the SKU.
    if (line.source == "assumed") {
        target.assumed = true;
        target.estimated = counts.empty() && countsTrim(target.sku);
    } else {
        target.assumed = unsupported;
        target.estimated = false;
    }
    const std::string area = tidied(line.area);
    // "add" fills in an area only where there is none, "set" replaces it, and an empty one never
    // clears it.
    if (!area.empty() && (target.area.empty() || set)) {
        target.area = area;
    }
}

}  // namespace tarnel::drafting
