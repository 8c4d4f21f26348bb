/*
 * Decides which customer details and charges of an answer may enter the draft, by asking whether
 * each was said, merely repeats the draft, or was replaced by something else said. The tests come
 * in as functions, so these methods keep no state; refusals are written to the caller's problems.
 * detailArgs returns the full set of details, while pricingArgs returns only the accepted charges,
 * to be laid over the draft by mergePricing. Draft charges that no longer hold are listed in
 * `stale` for the caller to remove after that merge.
 */
#include "core/drafting/DetailsAndPricing.h"

#include "core/common/Text.h"
#include "core/drafting/AskedPhrases.h"
#include "core/drafting/DraftWords.h"
#include "core/drafting/JSNumber.h"
#include "core/drafting/SaidWordRules.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

// A missing key is never equal, not even to an empty value.
bool holdsText(const ToolArgs& args, const std::string& key, const std::string& value)
{
    auto held = args[key];
    return held && held->string() == value;
}

// A run of seven or more digits, said as digits or digit words.
bool phoneNumberSaid(const std::string& text)
{
    static const JSPattern letterOrNumberBreaks("[^\\p{L}\\p{N}]+", "u");
    const auto& rule = saidWordRules();
    const std::string lowered = text::lowercased(text);
    // Counts digits across neighbouring pieces, and a piece that isn't a digit starts again from
    // 0. Groups of 3 and 4 make 7 and pass, while 3 and 3 don't. The second pass repeats the count
    // after number words have been turned into digits.
    std::size_t run = 0;
    for (const auto& piece : letterOrNumberBreaks.split(lowered)) {
        auto digit = piece.empty() ? std::nullopt : DraftWords::digitOf(piece);
        run = digit ? run + digit->size() : 0;
        if (run > 6) {
            return true;
        }
    }
    run = 0;
    for (const auto& piece : letterOrNumberBreaks.split(DraftWords::spokenNumbers(lowered))) {
        run = rule.allDigits.test(piece) ? run + piece.size() : 0;
        if (run > 6) {
            return true;
        }
    }
    return false;
}

// A clause, not refused, that names someone (or a project) as that detail.
bool otherIdentitySaid(const std::string& text, Identity identity)
{
    // Anything but a name is looked up as a project, so phone numbers must not come here;
    // replacedTest sends them to phoneNumberSaid. For a name, a clause that speaks of Zoho or
    // Books is skipped, since it may name that customer and not the one on the quote.
    const Field wanted = identity == Identity::name ? Field::name : Field::project;
    for (const auto& clause : clausesOf(text, negation())) {
        if (clause.negated || (identity == Identity::name && askedRules().zohoOrBooks.test(clause.text))) {
            continue;
        }
        if (fillsField(clause.text, wanted)) {
            return true;
        }
    }
    return false;
}

using ChargeKeys = std::vector<const char*>;

// The pricing keys of a kind of charge.
ChargeKeys chargeKeys(Amount kind)
{
    // A price has no key here, so a refusal of that kind would find nothing standing in for it and
    // be reported.
    switch (kind) {
    case Amount::price:
        return {};
    case Amount::discount:
        return {"noDiscount", "discountPercent", "discountAmount"};
    case Amount::tax:
        return {"tax", "taxRate"};
    case Amount::delivery:
        return {"deliveryFee"};
    case Amount::assembly:
        return {"assemblyFee"};
    }
    return {};
}

}  // namespace

// Starts from the draft's details, so a field the answer leaves empty keeps its earlier value. A
// value that was said is taken, and one that is neither said nor in the draft is refused with a
// problem.
ToolArgs detailArgs(const std::optional<DraftAnswer::Customer>& customer, const IdentityTest& identified,
                    const IdentityTest& replaced, const ToolArgs& earlier, const ToolArgs& cleared,
                    std::vector<std::string>& problems)
{
    struct DetailField {
        const char* key;
        Identity identity;
        const char* label;
        std::optional<std::string> DraftAnswer::Customer::*member;
    };
    // The member pointers let one loop read all three fields under the same rules.
    static const std::array<DetailField, 3> table{
        DetailField{"customerName", Identity::name, "the name", &DraftAnswer::Customer::name},
        DetailField{"phone", Identity::phone, "the phone number", &DraftAnswer::Customer::phone},
        DetailField{"project", Identity::project, "the project", &DraftAnswer::Customer::project}};
    ToolArgs result = earlier;
    for (const auto& field : table) {
        const std::string value = customer ? text::collapsedWhitespace(((*customer).*field.member).value_or("")) : "";
        // A value taken off in this same turn isn't put back by an answer that still repeats it.
        if (value.empty() || holdsText(cleared, field.key, value)) {
            continue;
        }
        if (identified(value, field.identity)) {
            result.set(field.key, ToolValue::text(value));
        } else if (holdsText(earlier, field.key, value)) {
            // Not said, but the draft already has it: it stays unless the words name another, and
            // then the draft's value goes as well.
            if (!replaced(value, field.identity)) {
                result.set(field.key, ToolValue::text(value));
            } else {
                result.remove(field.key);
                problems.push_back(std::string("Left out ") + field.label + " “" + value + "”: another one was said.");
            }
        } else {
            problems.push_back(std::string("Left out ") + field.label + " “" + value + "”: it wasn't said.");
        }
    }
    return result;
}

// Judges by the latest words when given, otherwise by all those heard. With nothing heard no value
// counts as replaced. The returned test owns its copy of the texts, so it doesn't depend on the
// caller's vectors.
IdentityTest replacedTest(std::optional<std::vector<std::string>> heard,
                          std::optional<std::vector<std::string>> latest)
{
    const bool nothingHeard = !heard.has_value();
    std::vector<std::string> texts = latest ? std::move(*latest) : heard.value_or(std::vector<std::string>());
    return [nothingHeard, texts](const std::string& value, Identity identity) {
        if (nothingHeard || saidIdentity(texts, value, identity)) {
            return false;
        }
        return std::any_of(texts.begin(), texts.end(), [identity](const std::string& text) {
            return identity == Identity::phone ? phoneNumberSaid(text) : otherIdentitySaid(text, identity);
        });
    };
}

// A value passes when it was said, or when it repeats the draft and no other was said. With 10 in
// the draft and in the answer but 15 in the words, it returns nothing and marks the key stale.
std::optional<double> saidAmount(std::optional<double> value, Amount kind, const std::string& label,
                                 const std::string& key, const AmountTest& grounded, const AmountTest& another,
                                 const ToolArgs& earlier, std::vector<std::string>& stale,
                                 std::vector<AnotherAmount>& refusals, std::vector<std::string>& problems)
{
    if (!value) {
        return std::nullopt;
    }
    if (grounded(*value, kind)) {
        return value;
    }
    auto held = earlier[key];
    const bool carried = held && held->number() && *held->number() == *value;
    if (carried && !another(*value, kind)) {
        return value;
    }
    if (carried) {
        stale.push_back(key);
        // Held back instead of reported at once, because a different charge of the same kind may
        // still be accepted; pricingArgs decides at its end.
        refusals.push_back({kind, "Left out " + label + " of " + JSNumber::string(*value) + ": another one was said."});
        return std::nullopt;
    }
    problems.push_back("Left out " + label + " of " + JSNumber::string(*value) + ": it wasn't said.");
    return std::nullopt;
}

// The result holds only what this answer adds. Without pricing it is empty and the draft stands as
// it was.
ToolArgs pricingArgs(const std::optional<DraftAnswer::Pricing>& pricing, const AmountTest& grounded,
                     const AmountTest& another, const std::optional<RuleTest>& asked, const ToolArgs& earlier,
                     std::vector<std::string>& stale, std::vector<std::string>& problems)
{
    ToolArgs result;
    if (!pricing) {
        return result;
    }
    std::vector<AnotherAmount> refusals;
    auto said = [&](std::optional<double> value, Amount kind, const char* label, const char* key) {
        return saidAmount(value, kind, label, key, grounded, another, earlier, stale, refusals, problems);
    };
    const auto percent = said(pricing->discountPercent, Amount::discount, "a discount", "discountPercent");
    const auto amount = said(pricing->discountAmount, Amount::discount, "a discount", "discountAmount");
    const auto rate = said(pricing->taxPercent, Amount::tax, "a tax rate", "taxRate");
    const auto delivery = said(pricing->delivery, Amount::delivery, "a delivery fee", "deliveryFee");
    const auto assembly = said(pricing->assembly, Amount::assembly, "an assembly fee", "assemblyFee");
    // An empty `asked` means no words to check against, so each request counts as asked for.
    auto isAsked = [&asked](const JSPattern& rule) { return !asked || (*asked)(rule); };
    auto holdsNumber = [&earlier](const char* key, double value) {
        auto held = earlier[key];
        return held && held->number() && *held->number() == value;
    };
    const auto& rule = askedRules();

    // Values out of range are passed over without a problem: 120 percent is neither set nor
    // reported.
    const bool usablePercent = percent && *percent >= 0 && *percent <= 100;
    const bool usableAmount = amount && *amount >= 0;
    bool noDiscount = false;
    if (pricing->removeDiscount) {
        auto held = earlier["noDiscount"];
        const bool draftHasIt = held && held->boolean() == true;
        // A "no discount" already in the draft may be repeated without asking, but gives way to a
        // usable percent or amount in the same answer.
        if (isAsked(rule.noDiscount) || isAsked(rule.fullPrice) || (draftHasIt && !usablePercent && !usableAmount)) {
            noDiscount = true;
            result.set("noDiscount", ToolValue::boolean(true));
        } else if (!draftHasIt) {
            problems.push_back("Left out removing the discount: it wasn't asked for.");
        }
    }
    if (!noDiscount) {
        if (usablePercent && usableAmount) {
            // Only one form of discount can stand, and the percent normally wins. If the draft has
            // 10 percent and the answer gives 10 percent and an amount of 50, the percent is just
            // a repeat, so the amount is taken.
            const bool amountChanged = holdsNumber("discountPercent", *percent) && !holdsNumber("discountAmount", *amount);
            result.set(amountChanged ? "discountAmount" : "discountPercent",
                       ToolValue::number(amountChanged ? *amount : *percent));
        } else if (usablePercent) {
            result.set("discountPercent", ToolValue::number(*percent));
        } else if (usableAmount) {
            result.set("discountAmount", ToolValue::number(*amount));
        }
    }

    static const std::array<std::pair<const char*, const char*>, 3> choices{
        std::pair{"none", "removing the tax"}, std::pair{"exempt", "making it tax exempt"},
        std::pair{"default", "adding sales tax"}};
    // A missing or unknown tax word matches no choice; then only a usable rate counts.
    const auto choice = std::find_if(choices.begin(), choices.end(),
                                     [&pricing](const auto& entry) { return pricing->tax == entry.first; });
    bool taken = false;
    bool deferred = false;
    if (choice != choices.end()) {
        const std::string wording = choice->second;
        const JSPattern& choiceRule = rule.tax(choice->first);
        auto held = earlier["tax"];
        if (!asked) {
            taken = true;
        } else if (held && held->string() == choice->first) {
            // The draft's own choice holds unless the words ask for another one and not for this
            // one. It is then marked stale, and the refusal waits like those of the amounts.
            const bool otherAsked = std::any_of(choices.begin(), choices.end(), [&](const auto& entry) {
                return entry.first != choice->first && isAsked(rule.tax(entry.first));
            });
            if (isAsked(choiceRule) || !otherAsked) {
                taken = true;
            } else {
                stale.push_back("tax");
                refusals.push_back({Amount::tax, "Left out " + wording + ": another tax choice was asked for."});
                deferred = true;
            }
        } else {
            // A choice new to the draft must be asked for. Adding the default tax also requires
            // that neither no tax nor an exemption was asked for, so words that fit several rules
            // don't add a tax.
            taken = isAsked(choiceRule) && (std::string_view(choice->first) != "default" ||
                                            (!isAsked(rule.none) && !isAsked(rule.exempt)));
        }
        // A usable rate wins over the choice, unless the choice was taken and the rate only
        // repeats the draft. Just one of the two is set, and a choice that loses to a rate isn't
        // reported.
        if (rate && *rate >= 0 && *rate <= 100) {
            if (taken && holdsNumber("taxRate", *rate)) {
                result.set("tax", ToolValue::text(choice->first));
            } else {
                result.set("taxRate", ToolValue::number(*rate));
            }
        } else if (taken) {
            result.set("tax", ToolValue::text(choice->first));
        } else if (!deferred) {
            problems.push_back("Left out " + wording + ": it wasn't asked for.");
        }
    } else if (rate && *rate >= 0 && *rate <= 100) {
        result.set("taxRate", ToolValue::number(*rate));
    }
    if (delivery && *delivery >= 0) {
        result.set("deliveryFee", ToolValue::number(*delivery));
    }
    if (assembly && *assembly >= 0) {
        result.set("assemblyFee", ToolValue::number(*assembly));
    }
    // Reports a held refusal only if no charge of its kind was accepted. When the draft's 10
    // percent is refused but a discount of 200 is taken, the user sees the new discount and no
    // complaint about the old one.
    for (const auto& refusal : refusals) {
        const ChargeKeys keys = chargeKeys(refusal.kind);
        if (std::none_of(keys.begin(), keys.end(), [&result](const char* key) { return result.has(key); })) {
            problems.push_back(refusal.sentence);
        }
    }
    return result;
}

// Keys within a group exclude each other, so one new key clears the whole group first: a draft
// with 10 percent merged with an amount of 50 keeps only the amount. Delivery and assembly fees
// belong to no group and simply overwrite their own key. `base` is a copy, so the caller's draft
// isn't changed.
ToolArgs mergePricing(ToolArgs base, const ToolArgs& added)
{
    static const std::array<std::vector<std::string>, 2> groups{
        std::vector<std::string>{"noDiscount", "discountPercent", "discountAmount"},
        std::vector<std::string>{"taxRate", "tax"}};
    for (const auto& group : groups) {
        if (std::any_of(group.begin(), group.end(), [&added](const std::string& key) { return added.has(key); })) {
            for (const auto& key : group) {
                base.remove(key);
            }
        }
    }
    for (const auto& entry : added.entries()) {
        base.set(entry.first, entry.second);
    }
    return base;
}

}  // namespace tarnel::drafting
