#pragma once

#include "core/drafting/DraftAnswer.h"
#include "core/drafting/IdentityReading.h"
#include "core/drafting/JSPattern.h"
#include "core/drafting/SaidAmounts.h"
#include "core/drafting/ToolArgs.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Keeping the customer details and charges of an answer only when the words bear them out, or when
// they carry over unchanged from the draft being refined and nothing else was said for them.
namespace tarnel::drafting {

using IdentityTest = std::function<bool(const std::string& value, Identity identity)>;
using AmountTest = std::function<bool(double value, Amount kind)>;

// The details to propose: `earlier` (the draft's, after this answer's clearing) with the answer's
// name, phone and project set where the words bear them out; each refusal adds a sentence.
ToolArgs detailArgs(const std::optional<DraftAnswer::Customer>& customer, const IdentityTest& identified,
                    const IdentityTest& replaced, const ToolArgs& earlier, const ToolArgs& cleared,
                    std::vector<std::string>& problems);

// Whether another value of that kind was said in the turn's texts (the latest words, else the
// heard texts); false when nothing was heard.
IdentityTest replacedTest(std::optional<std::vector<std::string>> heard,
                          std::optional<std::vector<std::string>> latest);

// A refusal because another amount of the same kind was said, kept back for the caller to place.
struct AnotherAmount {
    Amount kind;
    std::string sentence;
};

// One proposed charge: kept when said (`grounded`) or carried over with nothing else said; else
// none, with its sentence in `problems` or, when another amount was said, in `refusals` and the
// key in `stale`.
std::optional<double> saidAmount(std::optional<double> value, Amount kind, const std::string& label,
                                 const std::string& key, const AmountTest& grounded, const AmountTest& another,
                                 const ToolArgs& earlier, std::vector<std::string>& stale,
                                 std::vector<AnotherAmount>& refusals, std::vector<std::string>& problems);

using RuleTest = std::function<bool(const JSPattern& rule)>;

// The charges of the answer that the words back: each amount through `saidAmount`, the discount
// taken away, a tax choice or rate, and the delivery and assembly fees. `asked` is none when
// nothing was heard; `earlier` is the draft's pricing.
ToolArgs pricingArgs(const std::optional<DraftAnswer::Pricing>& pricing, const AmountTest& grounded,
                     const AmountTest& another, const std::optional<RuleTest>& asked, const ToolArgs& earlier,
                     std::vector<std::string>& stale, std::vector<std::string>& problems);

// The draft's pricing with the new pricing set into it; a new key of a group ("noDiscount",
// "discountPercent", "discountAmount"; "taxRate", "tax") first takes the group's keys out.
ToolArgs mergePricing(ToolArgs base, const ToolArgs& added);

}  // namespace tarnel::drafting
