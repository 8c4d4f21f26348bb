#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/demo/DemoClaimedPayments.h"
#include "core/refunds/RefundDraft.h"
#include "core/refunds/RefundPlan.h"
#include "core/refunds/SquareRefund.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct DocumentLine;
struct DocumentRecord;

// Refunds without a server: plans, starts and the server's moves on demo invoices, each paid by
// one card, kept in one file of the storage folder. A plain value, changed by its one owner.
struct DemoRefunds {
    static constexpr std::string_view fileName = "demo-refunds-v1.json";
    // The one card payment of every demo invoice.
    static constexpr std::string_view card = "DEMO-CARD-PAYMENT";

    std::vector<SquareRefund> refunds;  // newest first
    // What the customer still owes for an exchange's replacement, by refund id; only above zero.
    std::map<std::string, Decimal> owed;
    // What each refund or exchange settled of its invoice's balance due, by refund id; only above
    // zero. An exchange's credit holds only what was paid, so this is the one record of the rest.
    std::map<std::string, Decimal> settled;
    // The sales claimed for its invoice when each refund or exchange started, by refund id, so that
    // the book knows which claims' money it took; none for refunds kept before these were.
    std::map<std::string, std::vector<std::string>> claimsBefore;

    friend bool operator==(const DemoRefunds&, const DemoRefunds&) = default;

    // The invoice's newest refund.
    std::optional<SquareRefund> latest(std::string_view invoiceID) const;
    // The invoice's first refund that is neither completed nor closed.
    std::optional<SquareRefund> open(std::string_view invoiceID) const;

    // What the invoice's refunds and exchanges that are not closed settled of its balance due.
    Decimal settledOf(std::string_view invoiceID) const;
    // What they took of its payments: the money refunds give back and what exchanges credit.
    Decimal takenOf(std::string_view invoiceID) const;
    // The same for every invoice with something settled.
    std::map<std::string, Decimal> settledByInvoice() const;
    // What the goods its refunds and exchanges that are not closed took back are worth.
    Decimal returnedOf(const DocumentRecord& record) const;
    // What each of them did, oldest first, as the demo's book of payments lays them.
    std::vector<DemoClaimedPayments::Refunded> refundedOf(const DocumentRecord& record) const;

    // What the invoice's payments hold for it, as the demo's book of payments reckons it.
    using Paid = DemoClaimedPayments::Paid;

    // `record` is the invoice as shown: its balance already lowered by what is settled.
    // `replacementOwed` is what the replacement may still collect before this exchange's credit;
    // its whole total where none. `paid` is what the book says the invoice's payments hold: what
    // they apply to it and what they keep unused beyond it (a claim above its balance), which can go
    // back, and a return of everything gives it back; without it, what the record shows was paid.
    RefundPlan plan(const DocumentRecord& record, const RefundDraft& draft,
                    const std::optional<Decimal>& replacementTotal,
                    const std::optional<Decimal>& replacementOwed = std::nullopt,
                    const std::optional<Paid>& paid = std::nullopt) const;
    // Starts the draft as the server would, with its checks; throws TarnelError with their sentences.
    // A draft started already gives its refund again. `paid` names the claims it comes after.
    SquareRefund start(const DocumentRecord& record, const RefundDraft& draft, const RefundPlan& plan, Date now,
                       const std::optional<Paid>& paid = std::nullopt);
    // Moves the refund one step; throws TarnelError when there is no such refund.
    SquareRefund check(std::string_view id, Date now);
    // An exchange whose difference checkout ended with nothing taken gets a new checkout, named
    // after the last ("demo-checkout-ABCD-2"), as the server would make it. Throws TarnelError when
    // there is no such refund or it is not collecting.
    SquareRefund collectAgain(std::string_view id, Date now);

    // The line item id of a document line id: the text after the first ":", or all of it.
    static std::string lineItemID(std::string_view documentLineID);
    // money × quantity ÷ sold, to the cent, halves away from zero.
    static Decimal credited(const Decimal& money, const Decimal& quantity, const Decimal& sold);

    // The demo in `file`; empty when it is missing or cannot be read or decoded. Never fails.
    static DemoRefunds load(const std::filesystem::path& file);
    // Replaces `file` in one step, making its folder (0700) first. Throws TarnelError.
    void save(const std::filesystem::path& file) const;

private:
    // One usable invoice line with its part of the invoice total.
    struct LineShare {
        const DocumentLine* line = nullptr;
        std::string id;
        Decimal sold;
        Decimal full;
        Decimal gone;
    };
    std::vector<LineShare> lineShares(const DocumentRecord& record) const;

    // What a draft's return is worth and where it goes.
    struct Split {
        Decimal credit;     // the lines' money and the charges
        Decimal received;   // what the one card paid
        Decimal remaining;  // what the card can still give back
        Decimal settles;    // the part of the credit that settles the balance due
        bool everything = false;  // every line still on the sale is returned whole
    };
    Split split(const DocumentRecord& record, const RefundDraft& draft, std::vector<RefundPlan::Line>* lines,
                const std::optional<Paid>& paid) const;
    Decimal settledBy(const SquareRefund& refund) const;
};

void to_json(Json& json, const DemoRefunds& demo);
void from_json(const Json& json, DemoRefunds& demo);

}  // namespace tarnel
