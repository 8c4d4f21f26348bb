#include "core/refunds/QuoteSale.h"

#include "core/common/Format.h"

#include <algorithm>

namespace tarnel {

namespace {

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
    const std::string state =
        checkout.stateTitle.empty() ? std::string(RegisterCheckout::title(checkout.state)) : checkout.stateTitle;
    std::string text = checkout.registerInvoice ? *checkout.registerInvoice + ", " : std::string();
    return text + Format::price(checkout.charge, checkout.currency, 2) + " · " + state;
}

}  // namespace

const QuoteSale::Exchange* QuoteSale::exchange(std::string_view except) const
{
    for (const Exchange& each : exchanges)
        if (except.empty() || each.id != except) return &each;
    return nullptr;
}

const RegisterCheckout* QuoteSale::ownCheckout() const
{
    const auto differences = [&](const RegisterCheckout& checkout) {
        return std::ranges::any_of(exchanges, [&](const Exchange& each) { return each.checkoutID == checkout.id; });
    };
    const RegisterCheckout* found = nullptr;
    for (const RegisterCheckout& checkout : held.checkouts) {
        if (!sells(checkout) || differences(checkout)) continue;
        // A sale already paid says more than one still waiting.
        if (!found || (sold(checkout) && !sold(*found))) found = &checkout;
    }
    return found;
}

std::optional<std::string> QuoteSale::soldByExchange() const
{
    const Exchange* selling = exchange();
    if (!selling) return std::nullopt;
    const std::string inExchange = " the replacement in " + selling->invoiceNumber + "'s exchange";
    if (selling->completed) return number + " was sold as" + inExchange + ", which is complete.";
    std::string text = number + " is" + inExchange + "; its difference is collected there.";
    const std::string credit = Format::price(selling->credit, selling->currency, 2);
    if (selling->owed && Decimal() < *selling->owed)
        text += " The exchange credits " + credit + " toward it, leaving " +
                Format::price(*selling->owed, selling->currency, 2) + " to collect.";
    else if (selling->owed)
        text += " The exchange's " + credit + " credit covers it, so nothing more is collected.";
    return text;
}

std::optional<std::string> QuoteSale::refusal(Seller seller, std::string_view exchangeID) const
{
    const RegisterCheckout* own = ownCheckout();
    switch (seller) {
    case Seller::checkout:
        if (std::optional<std::string> text = soldByExchange()) return *text + " It isn't checked out on its own.";
        if (package) return number + " is in " + *package + ", so it isn't checked out on its own as well.";
        return std::nullopt;

    case Seller::package:
        if (const Exchange* selling = exchange())
            return number + " is the replacement in " + selling->invoiceNumber +
                   "'s exchange, so it can't be paid through a package's link as well: its difference is collected "
                   "there.";
        if (own || held.starting)
            return number +
                   " has its own checkout on Square Register, so it can't be paid through a package's link as well. "
                   "Cancel the quote's checkout first, or leave the quote out of the package.";
        return std::nullopt;

    case Seller::exchange:
        break;
    }

    const bool underWay = std::ranges::any_of(exchanges, [&](const Exchange& each) { return each.id == exchangeID; });
    if (underWay) {
        // The exchange already sells the quote: only a sale beside it stands in the way of its difference.
        const std::string twice = ", so the exchange's difference isn't collected: the customer would pay for " +
                                  number + " twice.";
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
        return std::nullopt;
    }

    const std::string other = ", so it can't be this exchange's replacement. Choose another quote.";
    if (invoiced) return number + " is already invoiced" + other;
    // Its difference's checkout is the other exchange's, not one to cancel for this one.
    if (const Exchange* selling = exchange(exchangeID))
        return number + " is already the replacement of the exchange of " + selling->invoiceNumber + other;
    if (own && sold(*own)) return number + " was already sold through checkout on Square Register" + other;
    const std::string twice = ", so an exchange onto it would charge the customer twice.";
    if (own)
        return number + " already has its own checkout on Square Register (" + named(*own) + ")" + twice +
               " Cancel the quote's checkout first, or choose another quote.";
    if (held.starting)
        return "A checkout of " + number + " on Square Register is being started" + twice +
               " Wait for its answer and cancel it first, or choose another quote.";
    if (package) return number + " is in " + *package + twice + " Choose another quote.";
    if (held.readFailed)
        return "Tarnel couldn't read whether " + number +
               " already has a checkout on Square Register, so it isn't taken as the replacement yet. Type its "
               "number again to check again, or choose another quote.";
    if (!held.read) return "Checking whether " + number + " already has a checkout on Square Register…";
    return std::nullopt;
}

}  // namespace tarnel
