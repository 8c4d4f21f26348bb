/*
 * Decides whether a quote can be sold in a given way and works out what is still to be collected
 * on it, so that a customer isn't charged twice. It draws on the quote's checkouts, claims,
 * payment links and exchanges, together with flags that say which of these have been read. `owed`
 * combines the payments into one figure, on which `paidWhole` and `beyond` rest. `refusal` is the
 * main decision: it reports known sales first and unfinished reads last, and an empty result means
 * nothing stands in the way. The texts also serve as signals, since `waits` and `asksOnPress`
 * compare them.
 */
#include "core/refunds/QuoteSale.h"

#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

namespace {

// Whether a checkout counts as a sale of the quote at all. One that is neither open nor completed
// doesn't, so it can't block another sale.
bool sells(const RegisterCheckout& checkout)
{
    return checkout.isOpen() || checkout.state == RegisterCheckout::State::completed;
}

// A paid or completed sale: no cancel can take it back.
bool sold(const RegisterCheckout& checkout)
{
    return checkout.state == RegisterCheckout::State::completed ||
           (checkout.isOpen() && (checkout.paid || checkout.payment));
}

// "TN-CO1, $756.00 · Ready on Square Register"
std::string named(const RegisterCheckout& checkout)
{
    // The checkout's own state title is preferred; the generic title of its state stands in when
    // that is empty.
    const std::string state =
        checkout.stateTitle.empty() ? std::string(RegisterCheckout::title(checkout.state)) : checkout.stateTitle;
    std::string text = checkout.registerInvoice ? *checkout.registerInvoice + ", " : std::string();
    return text + Format::price(checkout.charge, checkout.currency, 2) + " · " + state;
}

}  // namespace

// Finds the first exchange other than `except`; an empty `except` leaves none out. The pointer is
// into `exchanges`, so it must not be kept past a change to that list.
const QuoteSale::Exchange* QuoteSale::exchange(std::string_view except) const
{
    for (const Exchange& each : exchanges)
        if (except.empty() || each.id != except) return &each;
    return nullptr;
}

// Picks the checkout that sells the quote by itself. Checkouts that collect an exchange's
// difference are skipped, because they belong to the exchange and mustn't be reported as a second
// sale.
const RegisterCheckout* QuoteSale::ownCheckout() const
{
    const auto differences = [&](const RegisterCheckout& checkout) {
        return std::ranges::any_of(exchanges, [&](const Exchange& each) { return each.checkoutID == checkout.id; });
    };
    const RegisterCheckout* found = nullptr;
    for (const RegisterCheckout& checkout : held.checkouts) {
        // Of several candidates the first is kept, unless a later one is sold and the kept one
        // isn't. With a waiting checkout followed by a completed one, the completed one is
        // returned, whichever order they come in.
        if (!sells(checkout) || differences(checkout)) continue;
        // A sale already paid says more than one still waiting.
        if (!found || (sold(checkout) && !sold(*found))) found = &checkout;
    }
    return found;
}

// The sentence for a quote that serves as an exchange's replacement. `refusal` adds its own ending
// to it, so the text must end as a full sentence.
std::optional<std::string> QuoteSale::soldByExchange() const
{
    const Exchange* selling = exchange();
    if (!selling) return std::nullopt;
    const std::string inExchange = " the replacement in " + selling->invoiceNumber + "'s exchange";
    if (selling->completed) return number + " was sold as" + inExchange + ", which is complete.";
    std::string text = number + " is" + inExchange + "; its difference is collected there.";
    const std::string credit = Format::price(selling->credit, selling->currency, 2);
    // With a positive `owed`, such as $20.00 after an $80.00 credit, the text gives both figures.
    // A zero `owed` says the credit covers it, and an unset one adds nothing, since the difference
    // isn't known.
    if (selling->owed && Decimal() < *selling->owed)
        text += " The exchange credits " + credit + " toward it, leaving " +
                Format::price(*selling->owed, selling->currency, 2) + " to collect.";
    else if (selling->owed)
        text += " The exchange's " + credit + " credit covers it, so nothing more is collected.";
    return text;
}

// Finds the first unfinished link of the kind asked for: combined links of a package, or the
// quote's own. Finished links are ignored here, and the money of recorded ones is counted in
// `owed`.
const PlanwrightPaymentLink* QuoteSale::link(bool combined, std::string_view except) const
{
    for (const PlanwrightPaymentLink& each : paymentLinks.links)
        if (each.isUnfinished() && each.combined.has_value() == combined && (except.empty() || each.id != except))
            return &each;
    return nullptr;
}

// The currency all sums are made in: the quote's own, else that of the first answered claim that
// has one, else USD. Claims still starting don't count, as their answer isn't in yet.
std::string QuoteSale::amountsCurrency() const
{
    if (!currency.empty()) return currency;
    for (const Claim& claim : claims)
        if (!claim.starting && !claim.currency.empty()) return claim.currency;
    return "USD";
}

// Adds up answered claims in the quote's currency. Those in another currency are left out because
// the amounts can't be added; `currencyProblem` reports them, so callers should check it before
// relying on this sum.
Decimal QuoteSale::claimed() const
{
    const std::string in = amountsCurrency();
    Decimal paid;
    for (const Claim& claim : claims)
        if (!claim.starting && claim.currency == in) paid = paid + claim.amount;
    return paid;
}

// Whether claims alone pay the quote. Without a known total any answered claim is taken to cover
// it, which errs toward not selling the quote again.
bool QuoteSale::paidByClaims() const
{
    const bool answered = std::ranges::any_of(claims, [](const Claim& claim) { return !claim.starting; });
    return answered && (!total || !(claimed() < *total));
}

// Whether the Planwright's figure already includes the claims: yes, no, or empty when its links or
// its asked amount aren't known.
std::optional<bool> QuoteSale::claimsCounted() const
{
    const auto answered = [](const Claim& claim) { return !claim.starting; };
    // When every answered claim is marked as counted, the links aren't needed. The result is then
    // true if there is an answered claim and false if there is none.
    if (std::ranges::all_of(claims, [&](const Claim& claim) { return !answered(claim) || claim.counted; }))
        return std::ranges::any_of(claims, answered);
    if (!paymentLinks.read || !paymentLinks.asked) return std::nullopt;
    // What is asked beyond the listed links must cover the claims. With $500 asked and $300
    // listed, $200 remains: claims of $200 are counted, claims of $250 are not.
    return !(*paymentLinks.asked - listedAsks() < claimed());
}

// Whether payments reach the total, from whatever source. A figure with a problem counts as not
// paid in full, so callers that need certainty must look at the problem themselves.
bool QuoteSale::paidWhole(std::string_view exceptExchange) const
{
    const bool answered = std::ranges::any_of(claims, [](const Claim& claim) { return !claim.starting; });
    if (!total) return answered;
    const Owed figure = owed(exceptExchange);
    return !figure.problem && !(figure.paid() < *total);
}

// Finds the first answered claim in another currency. The text has no closing full stop, because
// callers continue the sentence or add the stop themselves.
std::optional<std::string> QuoteSale::currencyProblem() const
{
    const std::string in = amountsCurrency();
    for (const Claim& claim : claims) {
        if (claim.starting || claim.currency == in) continue;
        return "A Square Register sale of " +
               Format::price(claim.amount, claim.currency, Format::currencyDigits(claim.currency)) +
               " is claimed for " + number + ", which is in " + in + ", so what is left to collect on it can't be told";
    }
    return std::nullopt;
}

namespace {

// What one of the quote's links asks of it: a package's link its part for the quote.
Decimal askOf(const PlanwrightPaymentLink& link, const std::string& id, const std::string& number)
{
    // A link of the quote's own asks its full amount. For a package's link of $900 in which this
    // quote's part is $400, the ask is $400. Parts are matched by ID when the quote has one and by
    // number only when it doesn't; with no match the whole link amount is used.
    if (!link.combined) return link.amount;
    for (const PlanwrightPaymentLink::Combined::Part& part : link.combined->quotes)
        if ((!id.empty() && part.estimateID == id) || (id.empty() && part.estimateNumber == number)) return part.amount;
    return link.amount;
}

// "a, b and c"
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t at = 0; at < parts.size(); ++at)
        text += (at == 0 ? "" : at + 1 == parts.size() ? " and " : ", ") + parts[at];
    return text;
}

}  // namespace

// Sums the asks of recorded and unfinished links. This must pick the same links as `listed` in
// `owed`, since both are subtracted from the Planwright's asked amount to find what lies beyond
// the links.
Decimal QuoteSale::listedAsks() const
{
    Decimal listed;
    for (const PlanwrightPaymentLink& link : paymentLinks.links)
        if (link.state == PlanwrightPaymentLink::State::recorded || link.isUnfinished())
            listed = listed + askOf(link, id, number);
    return listed;
}

// Builds the quote's balance source by source: claims, links, retainers, its own checkout, then
// exchanges. `exceptExchange` leaves out an exchange's credit and collected difference, and
// `exceptLink` leaves out one open link's ask, so that neither counts against itself. `amount`
// stays unset when there is a problem or no total.
QuoteSale::Owed QuoteSale::owed(std::string_view exceptExchange, std::string_view exceptLink) const
{
    Owed made;
    made.currency = amountsCurrency();
    // With mixed currencies no sum would be right, so the result carries just the problem and the
    // currency.
    if (std::optional<std::string> why = currencyProblem()) {
        made.problem = *why + ".";
        return made;
    }
    made.claimed = claimed();
    // Every ask the Planwright counts in `asked`; what it counts beyond them are retainers recorded
    // another way, and a claim is recorded as one: those are the claims it already holds.
    Decimal listed;
    Decimal recorded;
    for (const PlanwrightPaymentLink& link : paymentLinks.links) {
        const Decimal ask = askOf(link, id, number);
        // A recorded link is money received: it counts as listed and as paid, but not as an open
        // ask.
        if (link.state == PlanwrightPaymentLink::State::recorded) {
            listed = listed + ask;
            recorded = recorded + ask;
            continue;
        }
        if (!link.isUnfinished()) continue;
        // The excepted link still counts as listed, because the Planwright's asked amount includes
        // it. Leaving it out here would make its ask look like a retainer already paid.
        listed = listed + ask;
        if (!exceptLink.empty() && link.id == exceptLink) continue;
        made.asking = made.asking + ask;
        made.asks.push_back(link.retainerNumber);
    }
    // Separates other retainers from claims, so that no claim counts twice. With $700 asked, $500
    // listed (of which $300 recorded) and $150 claimed, $200 lies beyond the links, and retainers
    // come to 300 + (200 - 150) = $350.
    Decimal beyondLinks = paymentLinks.asked ? *paymentLinks.asked - listed : Decimal();
    // The Planwright may not count a claim yet. Raising the figure to at least the claimed sum
    // keeps the subtraction below from going negative and eating into the recorded links.
    if (beyondLinks < made.claimed) beyondLinks = made.claimed;
    made.retainers = recorded + (beyondLinks - made.claimed);
    // What a checkout contributes: its charge if it is sold and in the quote's currency, else
    // zero. An open, unpaid checkout has taken nothing.
    const auto taken = [&](const RegisterCheckout& checkout) {
        return checkout.currency == made.currency && sold(checkout) ? checkout.charge : Decimal();
    };
    if (const RegisterCheckout* own = ownCheckout()) made.checkedOut = taken(*own);
    const Exchange* untold = nullptr;
    for (const Exchange& each : exchanges) {
        // The credit of an exchange in another currency can't be subtracted from this total, so
        // that exchange is skipped entirely.
        if (each.id == exceptExchange || each.currency != made.currency) continue;
        made.credit = made.credit + each.credit;
        const auto difference = std::ranges::find_if(
            held.checkouts, [&](const RegisterCheckout& checkout) { return each.checkoutID == checkout.id; });
        // A completed exchange collected what it owed, whether or not its checkout is read here.
        if (difference != held.checkouts.end() && sold(*difference))
            made.collected = made.collected + taken(*difference);
        else if (each.completed && each.owed)
            made.collected = made.collected + *each.owed;
        // Completed on another computer, what its difference was is known only from its checkout.
        else if (each.completed && each.checkoutID && !untold)
            untold = &each;
    }
    // The difference collected is unknown, so any remaining amount would be a guess. The sums
    // gathered so far are returned, but `amount` is left unset.
    if (untold) {
        made.problem = number + " was sold as the replacement in " + untold->invoiceNumber +
                       "'s exchange, which is complete, but the checkout that collected its difference isn't "
                       "listed here, so what " + number + " still owes can't be told.";
        return made;
    }
    if (!total) return made;
    // With a total of $1,000, $350 paid, $200 in open asks and $100 credit, $350 is left. A
    // negative result is shown as zero.
    const Decimal rest = *total - made.paid() - made.asking - made.credit;
    made.amount = rest < Decimal() ? Decimal() : rest;
    // Open asks are left out, since they may never be paid. With a total of $500, $450 paid and
    // $100 credit, the quote is $50 over while `amount` is zero.
    const Decimal beyond = made.paid() + made.credit - *total;
    if (Decimal() < beyond) made.over = beyond;
    return made;
}

// Spells out the subtraction behind a figure, naming only sources above zero. It is empty without
// a total or without anything subtracted, so callers must be ready to leave the explanation out.
std::string QuoteSale::lessText(const Owed& figure) const
{
    if (!total) return {};
    const auto money = [&](const Decimal& amount) { return Format::price(amount, figure.currency, 2); };
    std::vector<std::string> parts;
    if (Decimal() < figure.claimed)
        parts.push_back("the " + money(figure.claimed) + " of Square Register sales claimed for it");
    if (Decimal() < figure.retainers) parts.push_back("the " + money(figure.retainers) + " of retainers already paid");
    if (Decimal() < figure.checkedOut)
        parts.push_back("the " + money(figure.checkedOut) + " its checkout on Square Register took");
    if (Decimal() < figure.collected)
        parts.push_back("the " + money(figure.collected) + " of an exchange's difference collected");
    if (Decimal() < figure.asking) {
        std::vector<std::string> named;
        for (const std::string& each : figure.asks)
            if (!each.empty()) named.push_back(each);
        // Singular or plural follows the number of open links, not of names, because a link
        // without a retainer number is counted but can't be named.
        const bool several = figure.asks.size() > 1;
        parts.push_back("the " + money(figure.asking) +
                        (several ? " its open payment links" : " its open payment link") +
                        (named.empty() ? "" : " " + joined(named)) + (several ? " ask" : " asks"));
    }
    if (Decimal() < figure.credit) parts.push_back("the " + money(figure.credit) + " an exchange credits toward it");
    if (parts.empty()) return {};
    return "the quote's " + money(*total) + " less " + joined(parts);
}

// Explains why a payment link can't ask for `amount`, or is empty if it can. With $300 left,
// asking for $300 passes and $350 is refused. Open links are already subtracted, so several links
// together can't ask for more than the total.
std::optional<std::string> QuoteSale::beyond(const Decimal& amount) const
{
    const Owed now = owed();
    if (now.problem) return now.problem;
    // Without a total there is no limit to compare with, and the amount is let through.
    if (!now.amount || !(*now.amount < amount)) return std::nullopt;
    const auto money = [&](const Decimal& value) { return Format::price(value, now.currency, 2); };
    const std::string less = lessText(now);
    return number + " has " + money(*now.amount) + " left to collect" + (less.empty() ? "" : " (" + less + ")") +
           ", so a payment link can't ask for " + money(amount) + ".";
}

bool QuoteSale::invoicePaymentCancelled() const
{
    const RegisterCheckout* last = held.shown();
    return last && last->state == RegisterCheckout::State::cancelled && last->kind == RegisterCheckout::Kind::invoice;
}

// Looks for another sale or payment that rules out `seller`, and is empty when none is known.
// `except` depends on the seller: the exchange's own ID for an exchange, the package's own link
// for a package. More specific obstacles come first, and the general "nothing left to collect"
// comes last.
std::optional<std::string> QuoteSale::otherSale(Seller seller, std::string_view except) const
{
    std::string refused;
    switch (seller) {
    case Seller::checkout:
        refused = "it isn't checked out on Square Register as well";
        break;
    case Seller::paymentLink:
        refused = "it doesn't get a payment link of its own as well";
        break;
    case Seller::package:
        refused = "it can't be paid through a package's link as well";
        break;
    case Seller::claim:
        refused = "a Square Register sale isn't claimed for it as well";
        break;
    case Seller::exchange:
        // An exchange already in the list has this quote as its replacement, so what is refused is
        // collecting its difference. Otherwise the exchange itself is refused.
        refused = std::ranges::any_of(exchanges, [&](const Exchange& each) { return each.id == except; })
                      ? "the exchange's difference isn't collected: the customer would pay for " + number + " twice"
                      : "an exchange onto it would charge the customer twice";
        break;
    }
    const auto amount = [](const PlanwrightPaymentLink& link) {
        return Format::price(link.amount, link.currency.empty() ? "USD" : link.currency, 2);
    };
    // Only unfinished links reach this, because `link` filters them, so every state but the two
    // named reads as open.
    const auto state = [](const PlanwrightPaymentLink& link) -> std::string {
        switch (link.state) {
        case PlanwrightPaymentLink::State::creating:
            return "being made";
        case PlanwrightPaymentLink::State::paid:
            return "paid";
        default:
            return "open";
        }
    };
    // A package may finish its own link.
    const std::string_view packageLink = seller == Seller::package ? except : std::string_view();
    if (const PlanwrightPaymentLink* combined = link(true, packageLink)) {
        // The sentence gives the combined amount the customer sees on the link, not this quote's
        // part as `askOf` would.
        const std::string linkTotal =
            combined->combined
                ? Format::price(combined->combined->amount, combined->currency.empty() ? "USD" : combined->currency, 2)
                : amount(*combined);
        // A paid link can still be unfinished until it is recorded. Advice to cancel it would be
        // wrong, so it gets a sentence of its own.
        if (combined->state == PlanwrightPaymentLink::State::paid)
            return number + " was paid through a package's combined payment link for " + linkTotal + ", so " + refused +
                   ".";
        return number + " is in a package's combined payment link for " + linkTotal + " (" + state(*combined) +
               "), so " + refused + ". Cancel that link first, or take the payment through it.";
    }
    // A quote's own links are several where they ask for parts of its total: the links pane decides
    // whether another may be made.
    const PlanwrightPaymentLink* own = seller == Seller::paymentLink ? nullptr : link(false);
    if (own) {
        if (own->state == PlanwrightPaymentLink::State::paid)
            return number + "'s payment link for " + amount(*own) + " was paid, so " + refused + ".";
        if (own->state == PlanwrightPaymentLink::State::creating)
            return "A payment link for " + amount(*own) + " is being made for " + number + ", so " + refused +
                   ". Wait for it, then cancel it first, or take the payment through it.";
        return number + " has an open payment link for " + amount(*own) + ", so " + refused +
               ". Cancel the link first, or take the payment through it.";
    }
    // The links pane refuses a link of the quote's own beside it.
    if (paymentLinks.other && seller != Seller::paymentLink) {
        const PlanwrightOtherLink& other = *paymentLinks.other;
        // An unreadable link still blocks the sale: it may ask for the whole quote, and its amount
        // and owner can't be named.
        if (other.source == PlanwrightOtherLink::unreadableSource)
            return number + " has a payment link Tarnel couldn't read, so " + refused +
                   ". Choose Refresh on its payment links, or see the link in the Planwright.";
        const std::string by =
            other.source == "tarnel"
                ? "by " + (other.ownerName.empty() ? std::string("someone else") : other.ownerName) + " in Tarnel"
                : std::string("in the Planwright");
        return number + " has an unfinished " +
               Format::price(other.amount, other.currency.empty() ? "USD" : other.currency, 2) + " payment link made " +
               by + ", so " + refused + ". It has to be paid or cancelled there first.";
    }
    if (paymentLinks.starting && seller != Seller::paymentLink)
        return "A payment link for " + number + " is being made, so " + refused +
               ". Wait for its answer, then cancel it first, or take the payment through it.";
    // Checked before any claimed sum is used, because the sums below leave out claims in another
    // currency and would come out too low.
    if (const std::optional<std::string> why = currencyProblem())
        return *why + ", and " + refused + ". Put the claim right in Zoho Books first.";
    // A claim's answer may be a sale of the whole quote; answered, it is a payment and only the
    // claims that pay the total stand in the way, of another claim too.
    if (seller != Seller::claim && std::ranges::any_of(claims, [](const Claim& claim) { return claim.starting; }))
        return "A Square Register sale is being claimed for " + number + ", so " + refused +
               ". Wait for the claim's answer.";
    // What a quote owes says whether it can still be sold, whoever recorded the payments: the claims
    // kept here or the retainers the Planwright counts for them, on this computer or another.
    const std::string_view exchangeID = seller == Seller::exchange ? except : std::string_view();
    // Partial payment doesn't block a sale: $300 paid on a $1,000 quote passes here. For an
    // exchange, its own credit and collected difference are left out, so it isn't refused because
    // of itself.
    if (!paidWhole(exchangeID)) return std::nullopt;
    const std::string in = amountsCurrency();
    // Without a total, `paidWhole` is true as soon as one claim is answered, so that claim is the
    // reason to give.
    if (!total)
        return "A Square Register sale of " + Format::price(claimed(), in, 2) + " was claimed for " + number + ", so " +
               refused + ".";
    if (paidByClaims())
        return "Square Register sales of " + Format::price(claimed(), in, 2) + " claimed for " + number +
               " pay its total of " + Format::price(*total, in, 2) + ", so " + refused + ".";
    // Open asks and credits are cleared so that the explanation lists only money received, which
    // is what `paidWhole` judged by.
    Owed paid = owed(exchangeID);
    paid.asking = Decimal();
    paid.asks.clear();
    paid.credit = Decimal();
    return "Nothing is left to collect on " + number + " (" + lessText(paid) + "), so " + refused + ".";
}

// Says which records must still be read before `seller` can go ahead, or is empty when enough is
// known. `refusal` asks this after its checks for known sales, so a definite reason isn't hidden
// behind a "checking" message.
std::optional<std::string> QuoteSale::unread(Seller seller) const
{
    // A quote's own checkout is the checkout model's to read, and it waits there.
    if (seller != Seller::checkout && seller != Seller::exchange) {
        // Where checkouts can't be read at all, a link of the quote's own or a claim still may go;
        // a package's link takes quotes whole, and waits.
        if (held.readFailed && !held.read && seller == Seller::package)
            return "Tarnel couldn't read whether " + number +
                   " already has a checkout on Square Register, so it isn't sold another way yet. Open the quote to "
                   "read it again.";
        if (!held.read && !held.readFailed)
            return "Checking whether " + number + " already has a checkout on Square Register…";
    }
    if (std::optional<std::string> links = unreadLinks()) return links;
    return unreadExchanges(seller);
}

// An exchange that isn't known about could already sell the quote, so both a running and a failed
// read hold the sale back.
std::optional<std::string> QuoteSale::unreadExchanges(Seller seller) const
{
    if (exchangesRead == Read::reading) return "Checking whether " + number + " is the replacement in an exchange…";
    if (exchangesRead == Read::read) return std::nullopt;
    const std::string why = "Tarnel couldn't read the Planwright's exchanges, so it can't tell whether " + number +
                            " is already the replacement in one";
    // After a plain failure another read follows without the user; after the other kind the user
    // has to start it, which `asksOnPress` detects.
    const std::string when = exchangesRead == Read::failed
                                 ? "Tarnel reads them again shortly; try again then"
                                 : "Tarnel no longer reads them by itself; try again to read them now";
    if (seller == Seller::exchange)
        return why + ", and it isn't taken as this exchange's replacement yet. " + when + ", or choose another quote.";
    return why + ", and it isn't sold yet. " + when + ".";
}

std::optional<std::string> QuoteSale::unreadLinks() const
{
    // A failed refresh doesn't block when links were read earlier, as those are still used. The
    // failure matters only when nothing has been read.
    if (paymentLinks.readFailed && !paymentLinks.read)
        return "Tarnel couldn't read " + number +
               "'s payment links, so it isn't sold another way yet. Open the quote's payment links and choose Refresh "
               "to read them again.";
    if (!paymentLinks.read) return "Checking whether " + number + " already has a payment link…";
    return std::nullopt;
}

// Why the balance can't be shown yet. It is stricter about checkouts than `unread` is for a claim:
// a failed checkout read stops the figure here, while a claim may still go ahead.
std::optional<std::string> QuoteSale::owedUnread() const
{
    if (unsettled) return unsettled;
    if (keptUnread) return "Checking what this computer keeps of " + number + "'s sales…";
    // A checkout is a payment too: unread, what is left can't be told, though a claim may go.
    if (held.readFailed && !held.read)
        return "Tarnel couldn't read whether " + number +
               " already has a checkout on Square Register, so what it owes can't be told yet. Open the quote to "
               "read it again.";
    return unread(Seller::claim);
}

// Whether the refusal will pass by itself once a read finishes, so that the caller can wait
// instead of reporting an obstacle.
bool QuoteSale::waits(Seller seller, std::string_view except) const
{
    if (keptUnread && !unsettled) return true;
    const std::optional<std::string> why = refusal(seller, except);
    const bool reading = (!held.read && !held.readFailed) || (!paymentLinks.read && !paymentLinks.readFailed) ||
                         exchangesRead == Read::reading;
    // The refusal counts as waiting when its text equals the one `unread` gives. `refusal` must
    // therefore return that text unaltered; adding even a word to it would turn waiting into a
    // plain refusal.
    return why && reading && why == unread(seller);
}

// Whether pressing again should trigger a new read of the exchanges. As in `waits`, the texts are
// compared, so a refusal for another reason, such as an open payment link, gives false.
bool QuoteSale::asksOnPress(Seller seller, std::string_view except) const
{
    if (exchangesRead != Read::failedUntilAsked) return false;
    const std::optional<std::string> why = refusal(seller, except);
    return why && why == unreadExchanges(seller);
}

// Why the quote can't be sold through `seller`, or empty if it can. Kept records are checked first
// for every seller, and then each seller has its own order of checks. `except` is the seller's own
// exchange or link, as in `otherSale`.
std::optional<std::string> QuoteSale::refusal(Seller seller, std::string_view except) const
{
    // Whatever it is, the record that couldn't be read may be a sale of the whole quote.
    if (unsettled) return unsettled;
    if (keptUnread) return "Checking what this computer keeps of " + number + "'s sales…";
    const RegisterCheckout* own = ownCheckout();
    const std::string_view exchangeID = seller == Seller::exchange ? except : std::string_view();
    switch (seller) {
    case Seller::checkout:
        if (std::optional<std::string> text = soldByExchange()) return *text + " It isn't checked out on its own.";
        if (invoiced)
            return number + " is already invoiced, so it isn't checked out as a quote. Take its payment on the "
                            "invoice.";
        if (invoicePaymentCancelled())
            return number + "'s last checkout paid an invoice made from it and was cancelled, so a new sale of the "
                            "whole quote isn't offered here. If it collected an exchange's difference, open the "
                            "exchange on its invoice and choose Collect the difference.";
        // The sold case comes before the open one, because the advice to cancel the checkout holds
        // only while nothing has been paid.
        if (own && sold(*own))
            return number + " was already sold through its own checkout on Square Register (" + named(*own) + ").";
        if (own)
            return number + " already has its own checkout on Square Register (" + named(*own) +
                   "). Take the payment there, or cancel it on the quote's card first.";
        if (held.starting)
            return "A checkout of " + number + " on Square Register is being started. Wait for its answer.";
        if (package) return number + " is in " + *package + ", so it isn't checked out on its own as well.";
        // Known obstacles come before unread records, so the user gets a reason to act on even
        // while other reads are running.
        if (std::optional<std::string> text = otherSale(seller, except)) return text;
        return unread(seller);

    case Seller::package:
    case Seller::paymentLink:
    case Seller::claim: {
        // Completes "it can't ...", so that the three sellers can share the sentences below.
        const std::string as = seller == Seller::package ? "be paid through a package's link"
                               : seller == Seller::claim ? "have a Square Register sale claimed for it"
                                                         : "get a payment link of its own";
        if (const Exchange* selling = exchange()) {
            if (selling->completed)
                return number + " was sold as the replacement in " + selling->invoiceNumber +
                       "'s exchange, which is complete, so it can't " + as + " as well.";
            return number + " is the replacement in " + selling->invoiceNumber + "'s exchange, so it can't " + as +
                   " as well: its difference is collected there.";
        }
        if (own && sold(*own))
            return number + " was already sold through its own checkout on Square Register (" + named(*own) +
                   "), so it can't " + as + " as well.";
        // A checkout being started blocks as much as an existing one, since its answer may bring
        // an open checkout for the whole quote.
        if (own || held.starting)
            return number + " has its own checkout on Square Register, so it can't " + as +
                   " as well. Cancel the quote's checkout first" +
                   (seller == Seller::package ? ", or leave the quote out of the package." : ".");
        // Being in a package doesn't stop a package's own link; it stops the quote from being paid
        // for separately.
        if (seller != Seller::package && package)
            return number + " is in " + *package + ", so it can't " + as + " as well.";
        if (std::optional<std::string> text = otherSale(seller, except)) return text;
        return unread(seller);
    }

    case Seller::exchange:
        break;
    }

    // Tells two situations apart. If the exchange is already listed, the question is whether to
    // collect its difference; if not, whether the quote may become its replacement. The second has
    // stricter checks and suggests choosing another quote.
    const bool underWay = std::ranges::any_of(exchanges, [&](const Exchange& each) { return each.id == exchangeID; });
    if (underWay) {
        // The exchange already sells the quote: only a sale beside it stands in the way of its difference.
        const std::string twice =
            ", so the exchange's difference isn't collected: the customer would pay for " + number + " twice.";
        if (const Exchange* other = exchange(exchangeID))
            return number + " is also the replacement in " + other->invoiceNumber + "'s exchange" + twice;
        if (own && sold(*own))
            return number + " was already sold through its own checkout on Square Register" + twice +
                   " Open the quote to see that sale.";
        if (own)
            return number + " has its own checkout on Square Register (" + named(*own) + ")" + twice +
                   " Cancel the quote's checkout on its card first.";
        if (held.starting)
            return "A checkout of " + number + " on Square Register is being started" + twice +
                   " Wait for its answer, then cancel it on the quote's card.";
        if (package) return number + " is in " + *package + twice;
        // Nothing is asked of `unread` here. The exchange is already under way, so only a known
        // sale beside it holds up its difference, not a read that is slow or has failed.
        return otherSale(seller, except);
    }

    const std::string other = ", so it can't be this exchange's replacement. Choose another quote.";
    if (invoiced) return number + " is already invoiced" + other;
    // Its difference's checkout is the other exchange's, not one to cancel for this one.
    if (const Exchange* selling = exchange(exchangeID))
        return number + " is already the replacement of the exchange of " + selling->invoiceNumber + other;
    // From here on the endings differ: a sold or invoiced quote can only be swapped for another,
    // while an open checkout can also be cancelled to free this one.
    if (own && sold(*own)) return number + " was already sold through checkout on Square Register" + other;
    const std::string twice = ", so an exchange onto it would charge the customer twice.";
    if (own)
        return number + " already has its own checkout on Square Register (" + named(*own) + ")" + twice +
               " Cancel the quote's checkout first, or choose another quote.";
    if (held.starting)
        return "A checkout of " + number + " on Square Register is being started" + twice +
               " Wait for its answer and cancel it first, or choose another quote.";
    if (package) return number + " is in " + *package + twice + " Choose another quote.";
    if (std::optional<std::string> text = otherSale(seller, except)) return text;
    // `unread` leaves checkouts aside for an exchange, so they are checked here. Without this, a
    // quote with a checkout not yet read could become a replacement and be sold twice.
    if (held.readFailed)
        return "Tarnel couldn't read whether " + number +
               " already has a checkout on Square Register, so it isn't taken as the replacement yet. Type its "
               "number again to check again, or choose another quote.";
    if (!held.read) return "Checking whether " + number + " already has a checkout on Square Register…";
    return unread(seller);
}

}  // namespace tarnel
