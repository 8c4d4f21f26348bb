/*
 * Chooses the subject's variant by the word in "kind" and fills it from the same JSON object.
 * Numbers that are absent get a fallback instead of failing the read, so only an unusable value or
 * an unknown kind ends as Missing. The state method later reads the state word back whichever
 * variant is held.
 */
#include "core/square/SquareReviewSubject.h"

#include "core/common/JSONValue.h"
#include "core/square/SquareJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

using Subject = SquareReviewSubject;

// A claim counts only with a readable target; otherwise the payment itself is kept, without a
// claim.
std::optional<Subject::PaymentClaim> paymentClaim(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    auto target = SquareJSON::target(JSONValue::member(*value, "target"));
    if (!target) return std::nullopt;
    return Subject::PaymentClaim{SquareJSON::text(*value, "byName"), SquareJSON::whole(*value, "at").value_or(0),
                                 SquareJSON::text(*value, "customerId"), std::move(*target)};
}

}  // namespace

SquareReviewSubject SquareReviewSubject::fromJson(const Json* value)
{
    if (value == nullptr || !value->is_object()) return {};
    const Json& object = *value;
    const std::int64_t amount = SquareJSON::whole(object, "amount").value_or(0);
    const Json* kindValue = JSONValue::member(object, "kind");
    // The type is checked first because get_ref throws on a value that is not a string.
    if (kindValue == nullptr || !kindValue->is_string()) return {};
    const auto& kind = kindValue->get_ref<const std::string&>();
    if (kind == "payment") {
        // Values go in by position, in the order the members are declared. Owner and state are
        // both strings, so swapping them, here or in the struct, would still compile. A missing
        // tender count becomes 1, which SquareText::subject words as a plain sale.
        return {Payment{amount, SquareJSON::currency(object), SquareJSON::whole(object, "paidAt").value_or(0),
                        SquareJSON::text(object, "businessDate"), SquareJSON::optional(object, "receipt"),
                        SquareJSON::text(object, "owner"), SquareJSON::text(object, "state"),
                        SquareJSON::whole(object, "tenders").value_or(1), SquareJSON::flag(object, "postedToGeneric"),
                        paymentClaim(JSONValue::member(object, "claim"))}};
    }
    if (kind == "refund") {
        return {Refund{amount, SquareJSON::currency(object), SquareJSON::whole(object, "refundedAt").value_or(0),
                       SquareJSON::text(object, "paymentId"), SquareJSON::text(object, "state")}};
    }
    if (kind == "payout") {
        return {Payout{amount, SquareJSON::currency(object), SquareJSON::optional(object, "arrivalDate"),
                       SquareJSON::text(object, "state"), SquareJSON::text(object, "destination")}};
    }
    if (kind == "checkout") {
        // Unlike the other variants, this one has three texts before the amount.
        return {Checkout{SquareJSON::text(object, "checkoutKind"), SquareJSON::text(object, "number"),
                         SquareJSON::text(object, "customerName"), amount, SquareJSON::currency(object),
                         SquareJSON::text(object, "state"), SquareJSON::whole(object, "updatedAt").value_or(0)}};
    }
    return {};
}

std::optional<std::string> SquareReviewSubject::state() const
{
    const std::string* word = std::visit(
        [](const auto& subject) -> const std::string* {
            // Missing has no state member, so this branch must be settled at compile time. A new
            // variant needs either a member named state or a branch of its own.
            if constexpr (std::is_same_v<std::decay_t<decltype(subject)>, Missing>) {
                return nullptr;
            } else {
                return &subject.state;
            }
        },
        value);
    // The text is copied only here; until then word points into value.
    if (word == nullptr || word->empty()) return std::nullopt;
    return *word;
}

}  // namespace tarnel
