/*
 * Decides whether a quote can be the replacement in an exchange and returns the text to show when
 * it can't. The order of the checks decides which reason is given: final ones such as an invoice
 * or a completed sale come before an open checkout, which can still be cancelled. The state of the
 * checkout read comes last, so a checkout already known is reported even when a read failed.
 */
#include "core/refunds/ReplacementQuote.h"

#include "core/common/Format.h"

namespace tarnel {

std::optional<std::string> ReplacementQuote::problem() const
{
    const std::string other = ", so it can't be this exchange's replacement. Choose another quote.";
    if (invoiced) return number + " is already invoiced" + other;
    // Its difference's checkout is the other exchange's, not one to cancel for this one.
    if (replacing) return number + " is already the replacement of the exchange of " + *replacing + other;
    // A paid or completed sale first: no cancel can take it back.
    for (const RegisterCheckout& checkout : held.checkouts) {
        // An open checkout counts as sold once it is paid or has a payment.
        const bool sold = checkout.state == RegisterCheckout::State::completed ||
                          (checkout.isOpen() && (checkout.paid || checkout.payment));
        if (sold) return number + " was already sold through checkout on Square Register" + other;
    }
    for (const RegisterCheckout& checkout : held.checkouts) {
        // Closed checkouts that were not completed don't block the quote.
        if (!checkout.isOpen()) continue;
        const std::string state =
            checkout.stateTitle.empty() ? std::string(RegisterCheckout::title(checkout.state)) : checkout.stateTitle;
        std::string named = checkout.registerInvoice ? *checkout.registerInvoice + ", " : std::string();
        named += Format::price(checkout.charge, checkout.currency, 2) + " · " + state;
        return number + " already has its own checkout on Square Register (" + named +
               "), so an exchange onto it would charge the customer twice. Cancel the quote's checkout first, or "
               "choose another quote.";
    }
    // Tested before held.read so that a failed read isn't shown as a check still running.
    if (held.readFailed)
        return "Tarnel couldn't read whether " + number +
               " already has a checkout on Square Register, so it isn't taken as the replacement yet. Type its "
               "number again to check again, or choose another quote.";
    if (!held.read) return "Checking whether " + number + " already has a checkout on Square Register…";
    return std::nullopt;
}

}  // namespace tarnel
