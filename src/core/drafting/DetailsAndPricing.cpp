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
    const Field wanted = identity == Identity::name ? Field::name : Field::project;
    for (const auto& clause : clausesOf(text, negation())) {
        if (clause.negated || (identity == Identity::name && askedRules().zohoOrBooks.test(clause.text))) {
            continue;
        }
        const auto words = identityWords(clause.text);
        const auto fields = fieldsOf(words.words, words.owners);
        for (std::size_t index = 0; index < words.words.size(); ++index) {
            const std::string& word = words.words[index];
            if (fields[index] == wanted && word != "|" && fillerWords().count(word) == 0 && nameEdges().count(word) == 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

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
    static const std::array<DetailField, 3> table{
        DetailField{"customerName", Identity::name, "the name", &DraftAnswer::Customer::name},
        DetailField{"phone", Identity::phone, "the phone number", &DraftAnswer::Customer::phone},
        DetailField{"project", Identity::project, "the project", &DraftAnswer::Customer::project}};
    ToolArgs result = earlier;
    for (const auto& field : table) {
        const std::string value = customer ? text::collapsedWhitespace(((*customer).*field.member).value_or("")) : "";
        if (value.empty() || holdsText(cleared, field.key, value)) {
            continue;
        }
        if (identified(value, field.identity)) {
            result.set(field.key, ToolValue::text(value));
        } else if (holdsText(earlier, field.key, value)) {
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
        refusals.push_back({kind, "Left out " + label + " of " + JSNumber::string(*value) + ": another one was said."});
        return std::nullopt;
    }
    problems.push_back("Left out " + label + " of " + JSNumber::string(*value) + ": it wasn't said.");
    return std::nullopt;
}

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
