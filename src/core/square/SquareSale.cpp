/*
 * Reads a sale with its tenders, claim and review mark from the server's JSON. The payment id,
 * amount and paid time decide whether there is a sale at all. A tender or claim that cannot be
 * read is left out, and the sale is still returned.
 */
#include "core/square/SquareSale.h"

#include "core/common/JSONValue.h"
#include "core/square/SquareJSON.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The payment id and amount are required, but the fee may be absent and then stays empty, which
// keeps an unknown fee apart from a fee of 0.
std::optional<SquareTender> readTender(const Json& value)
{
    if (!value.is_object()) return std::nullopt;
    std::string paymentID = SquareJSON::text(value, "paymentId");
    if (!SquareJSON::isPaymentID(paymentID)) return std::nullopt;
    const auto amount = SquareJSON::whole(value, "amount");
    if (!amount) return std::nullopt;
    return SquareTender{std::move(paymentID), *amount, SquareJSON::whole(value, "fee"),
                        SquareJSON::text(value, "sourceType"), SquareJSON::flag(value, "giftCard")};
}

// The target is what makes a claim: without a readable one the sale has no claim, and a missing
// time alone only becomes 0.
std::optional<SquareSaleClaim> readClaim(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    auto target = SquareJSON::target(JSONValue::member(*value, "target"));
    if (!target) return std::nullopt;
    return SquareSaleClaim{SquareJSON::text(*value, "byName"), SquareJSON::whole(*value, "at").value_or(0),
                           SquareJSON::text(*value, "customerId"), std::move(*target),
                           SquareJSON::flag(*value, "byMe")};
}

}  // namespace

std::optional<SquareSale> SquareSale::fromJson(const Json* value)
{
    if (value == nullptr || !value->is_object()) return std::nullopt;
    const Json& object = *value;
    SquareSale sale;
    sale.paymentID = SquareJSON::text(object, "paymentId");
    if (!SquareJSON::isPaymentID(sale.paymentID)) return std::nullopt;
    // There is no fallback for the amount or for paidAt below: a missing one gives up the whole
    // sale instead of standing as 0.
    const auto amount = SquareJSON::whole(object, "amount");
    if (!amount) return std::nullopt;
    const auto paidAt = SquareJSON::whole(object, "paidAt");
    if (!paidAt) return std::nullopt;
    sale.amount = *amount;
    sale.paidAt = *paidAt;
    if (const Json* tenders = JSONValue::member(object, "tenders"); tenders != nullptr && tenders->is_array()) {
        // Of three listed tenders, one of them without an amount, two are kept in their order.
        // Their sum is not compared with the sale's amount.
        for (const Json& element : *tenders)
            if (auto read = readTender(element)) sale.tenders.push_back(std::move(*read));
    }
    sale.claim = readClaim(JSONValue::member(object, "claim"));
    // The object's presence is the mark, whatever its code and message hold; SquareSales::salesFor
    // leaves out a sale that has one.
    if (const Json* review = JSONValue::objectMember(object, "review"))
        sale.review = SquareSaleReview{SquareJSON::text(*review, "code"), SquareJSON::text(*review, "message")};
    sale.fee = SquareJSON::whole(object, "fee");
    sale.currency = SquareJSON::currency(object);
    sale.businessDate = SquareJSON::text(object, "businessDate");
    sale.receipt = SquareJSON::optional(object, "receipt");
    sale.sourceType = SquareJSON::text(object, "sourceType");
    sale.state = SquareJSON::text(object, "state");
    sale.postedToGeneric = SquareJSON::flag(object, "postedToGeneric");
    sale.version = SquareJSON::version(object);
    return sale;
}

}  // namespace tarnel
