#pragma once

#include "core/checkout/QuoteCheckouts.h"
#include "core/common/Decimal.h"
#include "core/planwright/PlanwrightPaymentLink.h"
#include "core/planwright/PlanwrightQuoteLinks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Who sells one quote now, as recorded, and whether another may start to. A quote is sold by at
// most one of its own checkout on Square Register, an exchange (as that exchange's replacement,
// from its start until it completes or is closed), a payment link of its own, a package's combined
// payment link or a package's combined payment link: a second would charge the customer again for
// the same goods. A Square Register sale claimed for it is a payment: it comes off what any of them
// may still collect (`owed`), and only claims that pay the whole total sell the quote. A start sent
// and not answered yet counts as under way, and a start waits until the quote's checkouts, payment
// links and the exchanges that may take it have been read.
struct QuoteSale {
    enum class Seller { checkout, exchange, package, paymentLink, claim };
    // Where a read of a fact stands: until it answers a start waits; after it failed, it is refused,
    // while it is asked again by itself (`failed`) and once it no longer is (`failedUntilAsked`),
    // when a press asks it.
    enum class Read { read, reading, failed, failedUntilAsked };

    // The quote's payment links as the Planwright last listed them: its own, and the combined link
    // of each package that takes it.
    struct Links {
        // False until a read of the quote's links has answered.
        bool read = false;
        bool readFailed = false;
        // A link of the quote's own was asked for and hasn't been answered.
        bool starting = false;
        std::vector<PlanwrightPaymentLink> links;
        // What the Planwright counts as asked of the quote already: its links' asks and the retainers
        // recorded for it (a claim's among them), where read.
        std::optional<Decimal> asked;
        // An unfinished link Tarnel may not act on (another's, one made in the Planwright) or one
        // listed that couldn't be read: a seller all the same.
        std::optional<PlanwrightOtherLink> other;
    };

    // A Square Register sale claimed for the quote, or a claim sent and not answered yet. Answered, it
    // is a payment of the quote for good, whether Tarnel still counts it itself or the Planwright
    // counts it in `asked` (`counted`, as learned): it comes off once either way.
    struct Claim {
        Decimal amount;
        std::string currency = "USD";
        bool starting = false;
        bool counted = false;
    };

    // An exchange that takes the quote as its replacement.
    struct Exchange {
        // The refund's id, or the request its start was sent under while it is unanswered.
        std::string id;
        // The returned invoice.
        std::string invoiceID;
        std::string invoiceNumber;
        std::string currency = "USD";
        Decimal credit;
        // What the customer still owes on the quote after the credit, where known.
        std::optional<Decimal> owed;
        // The checkout collecting that difference, once one is named.
        std::optional<std::string> checkoutID;
        // Its start was sent and hasn't been answered.
        bool starting = false;
        bool completed = false;
    };

    std::string id;
    std::string number;
    // The quote's currency; empty where unknown, when its claims' currency stands for it.
    std::string currency;
    // The quote's total, where known; without it a claimed sale is taken to pay all of it.
    std::optional<Decimal> total;
    // Books says the quote was made into an invoice.
    bool invoiced = false;
    // The quote's checkouts on Square Register, with whether a start of one is on its way.
    QuoteCheckouts held;
    // The exchanges that sell it, open or completed, and those whose start is on its way.
    std::vector<Exchange> exchanges;
    // The read of the exchanges of every invoice, any of which may take the quote.
    Read exchangesRead = Read::read;
    // A package's combined payment link being made on this computer that takes the quote: how it is
    // named. Once made, it is among `paymentLinks`.
    std::optional<std::string> package;
    Links paymentLinks;
    std::vector<Claim> claims;
    // What this computer keeps that may name a seller of the quote and couldn't be read (a kept
    // file set aside, an entry of it): every start is refused with this sentence until a read
    // settles it.
    std::optional<std::string> unsettled;
    // What this computer keeps of the quote's sellers is still being read.
    bool keptUnread = false;

    // The exchange selling the quote, other than `except`; none when no exchange does.
    const Exchange* exchange(std::string_view except = {}) const;
    // The quote's own checkout that sells it, open, paid or completed (never an exchange's
    // difference); none without one.
    const RegisterCheckout* ownCheckout() const;

    // The quote's unfinished payment link (being made, open or paid and not yet recorded): a
    // package's combined one or its own; none without one. `except` is a link that doesn't count.
    const PlanwrightPaymentLink* link(bool combined, std::string_view except = {}) const;
    // What the answered claims in the quote's currency paid; nothing while none has been answered.
    Decimal claimed() const;
    // The answered claims pay the whole quote (or its total is unknown).
    bool paidByClaims() const;
    // The Planwright counts every answered claim in what it has asked of the quote (its retainers
    // beyond its links cover them, or each was learned counted); none while its links are unread.
    std::optional<bool> claimsCounted() const;
    // What is paid toward the quote covers its total (or a claim was answered for a quote of no
    // known total): nothing more is sold, by any seller, on any computer.
    bool paidWhole(std::string_view exchange = {}) const;

    // What the quote may still collect, and what came off its total.
    struct Owed {
        // None where the total is unknown or `problem` says why it can't be told.
        std::optional<Decimal> amount;
        std::string currency;
        // Paid toward it: the claims, the retainers the Planwright recorded beyond them, what its own
        // checkout took and the exchanges' differences collected on Register.
        Decimal claimed;
        Decimal retainers;
        Decimal checkedOut;
        Decimal collected;
        // What its unfinished payment links ask, with each link's retainer number (empty while
        // it has none).
        Decimal asking;
        std::vector<std::string> asks;
        // What the exchanges taking it credit toward it.
        Decimal credit;
        // What the payments came to beyond the total: the customer's unused amount, never asked again.
        Decimal over;
        std::optional<std::string> problem;

        Decimal paid() const { return claimed + retainers + checkedOut + collected; }
    };
    // The one figure every seller asks: the total less what is paid toward it (every payment that
    // sold it among them, so a sold quote owes nothing), what its open links ask and what an
    // exchange credits, never below zero. `exchange` and `link` are the seller's own,
    // which don't count against it.
    Owed owed(std::string_view exchange = {}, std::string_view link = {}) const;
    // What `owed` rests on that is still being read, or couldn't be read (the kept claims, the
    // quote's checkouts and links, the exchanges), as the sentence that says so; none once all of it
    // is read. Until then no figure of what the quote owes is shown.
    std::optional<std::string> owedUnread() const;
    // Why a payment link of the quote's own can't ask for `amount`: more than is left to collect;
    // none when it is within it or the total is unknown.
    std::optional<std::string> beyond(const Decimal& amount) const;
    // "the quote's $597.00 less the $100.00 of Square Register sales claimed for it and …": each
    // payment and ask named once; empty when nothing came off or the total is unknown.
    std::string lessText(const Owed& figure) const;
    // A claim in another currency than the quote's: nothing can be taken off, so nothing is sold.
    std::optional<std::string> currencyProblem() const;
    // The currency the quote's amounts are in: its own, else its first claim's, else dollars.
    std::string amountsCurrency() const;
    // The quote's last checkout paid an invoice made from it and was cancelled.
    bool invoicePaymentCancelled() const;

    // Why `seller` can't start to sell the quote now, in a sentence with the way out; none when it
    // may. For an exchange, `except` names it: one already under way collects its difference, any
    // other would be a new exchange onto the quote. For a package, `except` is its own link, which
    // it may finish.
    std::optional<std::string> refusal(Seller seller, std::string_view except = {}) const;
    // The refusal of `seller` only waits for a read still under way: the start may go on by itself
    // once that read answers.
    bool waits(Seller seller, std::string_view except = {}) const;
    // The refusal of `seller` is only a read that is no longer asked by itself: pressed, the start
    // asks it again, so the press is offered.
    bool asksOnPress(Seller seller, std::string_view except = {}) const;

private:
    // What the quote's listed links ask of it, recorded or unfinished: the part of `asked` that is theirs.
    Decimal listedAsks() const;
    // The sentence of a payment link, a package's link or a claim that sells the quote, refusing
    // `seller`; none without one.
    std::optional<std::string> otherSale(Seller seller, std::string_view except) const;
    // The sentence while what `seller` waits on is still unread; none once it is read.
    std::optional<std::string> unread(Seller seller) const;
    std::optional<std::string> unreadLinks() const;
    std::optional<std::string> unreadExchanges(Seller seller) const;

public:
    // The quote card's sentence while an exchange sells the quote, with its credit and what is left
    // to collect; none when none does.
    std::optional<std::string> soldByExchange() const;
};

}  // namespace tarnel
