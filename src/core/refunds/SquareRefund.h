#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

// The close request is a JSON body by value.
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnel {

struct RefundDraft;
struct RefundPlan;

// One refund or exchange of one invoice's sale, as the Planwright server keeps it. A plain value:
// the server owns it and a newer copy replaces it whole.
struct SquareRefund {
    enum class State { refunding, awaitingHandoff, awaitingProvider, recording, collecting, completed, review, closed, unknown };
    enum class Mode { paidReturn, beforePickup, retainer, exchange, unknown };
    enum class Kind { refund, exchange, unknown };
    enum class TenderKind { card, giftCard, cash, external, unknown };
    // The staff's answer, when closing in review, whether claimed cash reached the customer.
    enum class HandbackDisposition { handedBack, notHandedBack };

    // One claim on handing a tender's cash back, shared between devices through the server.
    struct Handback {
        enum class State { claimed, confirmed, unknown };
        // The longest device name kept or sent.
        static constexpr std::size_t longestDevice = 80;

        State state = State::unknown;
        std::string operationKey;
        std::string byName;
        std::string byEmail;
        std::string device;
        bool mine = false;
        std::string claimedAt;
        std::optional<std::string> confirmedAt;
        std::optional<std::string> confirmedBy;

        friend bool operator==(const Handback&, const Handback&) = default;

        // None when `value` is missing or not an object.
        static std::optional<Handback> fromJson(const Json* value);
        // The warning shown while someone else holds the hand-back.
        std::string elsewhere() const;
        // The time of day of an internet date-time, in the user's locale and zone; none when unreadable.
        static std::optional<std::string> clock(std::string_view stamp);
    };

    // One payment of the sale that money goes back to.
    struct Tender {
        std::string paymentID;
        TenderKind kind = TenderKind::unknown;
        Decimal amount;
        std::string status;
        bool handoff = false;
        bool manual = false;
        bool confirmed = false;
        std::optional<Handback> handback;
        std::optional<bool> shared;
        std::optional<std::string> books;
        std::optional<Decimal> repaid;
        std::optional<std::vector<std::string>> candidates;

        friend bool operator==(const Tender&, const Tender&) = default;

        bool isShared() const { return shared.value_or(false); }
    };

    // One invoice line the refund covers.
    struct Line {
        std::string lineItemID;
        std::string name;
        Decimal quantity;
        Decimal uncollected;
        Decimal returned;
        Decimal received;

        friend bool operator==(const Line&, const Line&) = default;
    };

    struct ProgressStep {
        std::string title;
        bool done = false;

        friend bool operator==(const ProgressStep&, const ProgressStep&) = default;
    };

    // Why a close request cannot be sent, as the user is shown it.
    struct CloseProblem {
        std::string message;

        friend bool operator==(const CloseProblem&, const CloseProblem&) = default;
    };

    std::string id;
    std::optional<std::string> provider;
    std::optional<std::string> shopifyOrder;
    Kind kind = Kind::unknown;
    Mode mode = Mode::unknown;
    std::string invoiceID;
    std::string number;
    std::string customerName;
    std::string currency = "USD";
    Decimal amount;
    Decimal credit;
    std::optional<Decimal> freed;
    State state = State::unknown;
    std::string stateTitle;
    std::vector<Tender> tenders;
    std::vector<Line> lines;
    std::optional<std::string> salesReturnNumber;
    std::optional<std::string> creditNoteNumber;
    std::optional<std::string> exchangeInvoiceNumber;
    std::optional<std::string> checkoutID;
    std::optional<std::string> exchangeQuoteID;
    std::optional<std::string> problem;
    std::optional<std::string> waiting;
    std::optional<std::vector<std::string>> manualBooks;
    std::optional<std::vector<std::string>> booksPending;
    std::string ownerName;
    bool mine = false;
    std::string createdAt;
    std::string updatedAt;

    friend bool operator==(const SquareRefund&, const SquareRefund&) = default;

    static constexpr std::string_view unreadable = "The Planwright returned a refund Tarnel could not read. Try again.";

    // Reads the server's object leniently; throws PlanwrightError::unavailable with `unreadable`
    // only for an unusable id, a "tenders" that is not a list of objects, an empty or repeated
    // payment id, or a "handback" that is neither null nor an object.
    static SquareRefund fromJson(const Json& json);

    // The built-in title of a state of a refund or exchange; `provider` is a provider name
    // ("Square" or "Shopify").
    static std::string title(Kind kind, State state, std::string_view provider);
    static std::string_view tenderTitle(TenderKind kind);
    // What a toast calls one: "Refund of INV-1" or "Exchange of INV-1", "Demo exchange of INV-1" on
    // the demo.
    static std::string named(Kind kind, std::string_view number, bool demo);
    // "Shopify" for exactly "shopify", else "Square".
    static std::string_view providerName(const std::optional<std::string>& provider);
    std::string_view providerName() const { return providerName(provider); }
    // The text with every "Square" made "Shopify" on a refund of a Shopify sale.
    std::string said(std::string_view text) const;

    // Derived texts and checks.
    static const std::set<std::string>& knownStatuses();
    static constexpr std::string_view unconfirmed =
        "Square shows a refund on this payment that Tarnel's request can't be proved to have made, so nothing "
        "more is sent for it. Don't refund it again in Square: it is settled in review.";
    static constexpr std::string_view amountMismatch =
        "Square refunded another amount than was asked. Nothing is recorded in Books from it and nothing more is "
        "sent: don't refund it again. It is settled in review.";
    static constexpr std::string_view unrecorded =
        "Handed back, but Square refused to record it: don't hand it back again. It is recorded in Books; "
        "Square's record is settled in review.";
    static constexpr std::string_view notInBooks =
        "Zoho Books doesn't hold this Square refund yet, so its Square payout is held until someone records it.";
    static constexpr std::string_view cashDraftNote =
        "Cash from the drawer: the refund says when to hand it back, once started";
    static constexpr std::string_view moneyBack = "Money back with the customer";

    bool isOpen() const;
    bool understood() const;
    static std::string statusTitle(const Tender& tender, std::string_view provider = "Square");
    std::vector<std::string> alerts(const Tender& tender) const;
    static std::string unknownStatus(std::string_view code);
    static std::string candidatesText(const std::vector<std::string>& ids);
    std::optional<std::string> booksAlert() const;
    std::vector<ProgressStep> progress() const;
    static std::string reviewTitle(const Tender& tender, const std::vector<Tender>& among, std::string_view currency);
    static std::string answerKey(const Tender& tender);
    static bool openClaim(const Tender& tender);
    static bool owesRepaid(const Tender& tender, std::optional<HandbackDisposition> disposition);
    // The body of the close action, or the first problem with what was typed.
    std::variant<Json, CloseProblem> closeRequest(std::string_view reason,
                                                  const std::map<std::string, HandbackDisposition>& handbacks,
                                                  const std::map<std::string, std::string>& repaid) const;
    // The copy to keep: `b` only when both exist and `a`'s updatedAt sorts strictly before b's.
    static std::optional<SquareRefund> newer(const std::optional<SquareRefund>& a, const std::optional<SquareRefund>& b);

    // Refusals of the server and what they tell the user.
    static constexpr std::string_view paused =
        "Refunds are paused on the Planwright while a restored backup is reconciled, so nothing was changed. "
        "Don't hand back any cash or refund anything until they are resumed; cash that already went back can "
        "still be confirmed.";
    static const std::set<std::string>& knownCodes();
    static std::string refusal(std::string_view code, std::string_view message);
    static bool isUnfamiliar(std::string_view code);
    // Whether this refund is the one the draft and plan would start.
    bool matches(const RefundDraft& draft, const RefundPlan& plan) const;
};

std::string_view rawValue(SquareRefund::State state);
std::string_view rawValue(SquareRefund::Mode mode);
std::string_view rawValue(SquareRefund::Kind kind);
std::string_view rawValue(SquareRefund::TenderKind kind);
std::string_view rawValue(SquareRefund::Handback::State state);
std::string_view rawValue(SquareRefund::HandbackDisposition disposition);
std::optional<SquareRefund::State> refundStateFromRaw(std::string_view raw);
std::optional<SquareRefund::Mode> refundModeFromRaw(std::string_view raw);
std::optional<SquareRefund::Kind> refundKindFromRaw(std::string_view raw);
std::optional<SquareRefund::TenderKind> tenderKindFromRaw(std::string_view raw);
std::optional<SquareRefund::Handback::State> handbackStateFromRaw(std::string_view raw);
std::optional<SquareRefund::HandbackDisposition> handbackDispositionFromRaw(std::string_view raw);

// The keyed stored form (the demo file): field names as keys, absent optionals left out; reading
// is strict and throws stored::StoredFormError.
void to_json(Json& json, const SquareRefund::Handback& handback);
void from_json(const Json& json, SquareRefund::Handback& handback);
void to_json(Json& json, const SquareRefund::Tender& tender);
void from_json(const Json& json, SquareRefund::Tender& tender);
void to_json(Json& json, const SquareRefund::Line& line);
void from_json(const Json& json, SquareRefund::Line& line);
void to_json(Json& json, const SquareRefund& refund);
void from_json(const Json& json, SquareRefund& refund);

}  // namespace tarnel
