#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/refunds/SquareRefund.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct RefundDraft;

// The Planwright's plan for a refund draft: what each line and payment takes, and the mode.
struct RefundPlan {
    struct Line {
        std::string lineItemID;
        std::string name;
        Decimal quantity;
        Decimal rate;
        Decimal amount;
        bool giftCard = false;
        std::optional<Decimal> handedOver;

        friend bool operator==(const Line&, const Line&) = default;
    };

    struct Tender {
        std::string paymentID;
        SquareRefund::TenderKind kind = SquareRefund::TenderKind::card;
        Decimal applied;
        Decimal refundable;
        bool eligible = true;
        Decimal share;

        friend bool operator==(const Tender&, const Tender&) = default;
    };

    struct Exchange {
        std::string quoteNumber;
        Decimal total;
        Decimal owed;

        friend bool operator==(const Exchange&, const Exchange&) = default;
    };

    SquareRefund::Mode mode = SquareRefund::Mode::paidReturn;
    std::optional<std::string> provider;
    std::optional<std::string> shopifyOrder;
    std::string number;
    std::string customerName;
    std::string currency = "USD";
    Decimal credit;
    Decimal refund;
    Decimal charges;
    std::vector<Line> lines;
    std::vector<Tender> tenders;
    std::optional<Exchange> exchange;
    std::vector<std::string> notes;

    friend bool operator==(const RefundPlan&, const RefundPlan&) = default;

    static constexpr std::string_view unreadable = "The Planwright's refund plan couldn't be read. Try again.";
    static constexpr std::string_view notCovered = "The sale's payments don't cover this refund.";
    // What to change when the payments don't cover the plan.
    static constexpr std::string_view chooseLess = "Choose fewer units or a smaller shipping or goodwill amount.";
    static constexpr std::string_view tooNew =
        "This refund needs a newer Tarnel: the Planwright planned it in a way this version doesn't know. Update "
        "Tarnel, then try again.";

    // Throws PlanwrightError::unavailable with `unreadable` or `tooNew`.
    static RefundPlan fromJson(const Json& json);

    bool isShopify() const { return provider == "shopify"; }
    // What the sale's payments can still take back.
    Decimal refundable() const;
    // What of the refund no payment of the sale can take back; zero when they cover it.
    Decimal uncovered() const;
    // The money that can go back: the refund, less what the payments can't take back.
    Decimal back() const { return refund - uncovered(); }
    // `notCovered` with the amount that can't go back; for an exchange, a credit beyond what the
    // sale's payments hold; each followed by `chooseLess`. None when the payments cover it.
    std::optional<std::string> coverProblem() const;
    std::string shopifyNote() const;
    // Why this plan does not answer the draft on the screen; none when it does.
    std::optional<std::string> problem(const RefundDraft& draft, const std::optional<std::string>& invoiceNumber) const;
};

}  // namespace tarnel
