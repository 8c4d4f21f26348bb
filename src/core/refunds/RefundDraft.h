#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/refunds/SquareRefund.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnel {

struct RefundPlan;

// What the staff chose to refund of one invoice, before it is started.
struct RefundDraft {
    // Units of one invoice line: refunded, never handed over, coming back, back in the store.
    struct Line {
        Decimal quantity;
        Decimal uncollected;
        Decimal returned;
        Decimal received;

        friend bool operator==(const Line&, const Line&) = default;
    };
    enum class Field { quantity, uncollected, returned, received };

    // One payment as the default split sees it.
    struct Payment {
        std::string paymentID;
        SquareRefund::TenderKind kind = SquareRefund::TenderKind::unknown;
        Decimal refundable;
    };

    std::string requestID;
    std::string invoiceID;
    SquareRefund::Kind kind = SquareRefund::Kind::refund;
    std::map<std::string, Line> lines;
    Decimal charges;
    std::optional<std::map<std::string, Decimal>> shares;
    std::optional<std::string> exchangeQuoteID;
    std::string exchangeQuoteNumber;
    std::string reason;

    RefundDraft() = default;
    RefundDraft(std::string invoice, std::string request) : requestID(std::move(request)), invoiceID(std::move(invoice))
    {
    }

    friend bool operator==(const RefundDraft&, const RefundDraft&) = default;

    // Something is chosen to refund.
    bool chosen() const;
    // Sets one field of one line, keeping the line consistent; a negative value changes nothing.
    // Any change drops a chosen split.
    void set(const std::string& lineItemID, Field field, const Decimal& value);

    // The default split: card first, then gift card, cash and other tenders; what none can take
    // stays unassigned.
    static std::map<std::string, Decimal> allocate(const std::vector<Payment>& tenders, const Decimal& amount);
    // What is wrong with a chosen split; none when it is fine.
    static std::optional<std::string> shareProblem(const RefundPlan& plan, const std::map<std::string, Decimal>& shares);
    // A typed amount: digits with an optional point (or a point and digits, or nothing for 0).
    static std::optional<Decimal> readAmount(std::string_view text);

    // The plan request's body; `plan` names the payments of a chosen split.
    Json body(std::string_view organizationID, const std::optional<RefundPlan>& plan) const;
};

}  // namespace tarnel
