/*
 * Turns the last-read record of an exchange's checkout into a stage, an amount and a payment, then
 * words them for display. `of` makes the value once; `badge` and `line` work from its fields alone
 * and read nothing again. The stage picks the sentence, and the amount or payment fills in its
 * figures.
 */
#include "core/refunds/ExchangeDifference.h"

#include "core/common/Format.h"
#include "core/refunds/SquareRefund.h"

namespace tarnel {

std::optional<ExchangeDifference> ExchangeDifference::of(const SquareRefund& exchange,
                                                         const std::optional<RegisterCheckout>& checkout,
                                                         const std::optional<Decimal>& owed)
{
    if (exchange.state != SquareRefund::State::collecting || !exchange.checkoutID) return std::nullopt;
    ExchangeDifference difference;
    difference.checkoutID = *exchange.checkoutID;
    difference.amount = owed;
    // A checkout that is missing or has another ID tells nothing about this difference, so the
    // stage stays collecting and the planned amount stands.
    if (!checkout || checkout->id != *exchange.checkoutID) return difference;
    difference.amount = checkout->charge;
    difference.payment = checkout->payment;
    using State = RegisterCheckout::State;
    // The order matters: a completed checkout may also carry a payment, and any sign of payment
    // outranks a cancelled state, so money taken is not shown as still owed. An unpaid checkout in
    // another state stays collecting.
    if (checkout->state == State::completed)
        difference.stage = Stage::collected;
    else if (checkout->paid || checkout->payment || checkout->state == State::recording)
        difference.stage = Stage::paid;
    else if (checkout->state == State::cancelled)
        difference.stage = Stage::owed;
    return difference;
}

std::string ExchangeDifference::badge() const
{
    switch (stage) {
    case Stage::collecting:
        return {};
    case Stage::paid:
        return "Paid on Register · recording in Zoho";
    case Stage::collected:
        return "Difference collected on Register";
    case Stage::owed:
        return "Difference owed";
    }
    return {};
}

std::string ExchangeDifference::line(const std::string& currency) const
{
    if (!amount) return {};
    const std::string owedText = Format::price(*amount, currency, 2);
    std::string paidText;
    if (payment) {
        paidText = " · " + Format::price(payment->amount, currency, 2) + " by " + payment->tender;
        if (!payment->receipt.empty()) paidText += " · receipt " + payment->receipt;
    } else {
        // Without payment details the amount owed stands in for the amount paid, with no tender or
        // receipt.
        paidText = " · " + owedText;
    }
    switch (stage) {
    case Stage::collecting:
        return owedText + " more to collect on Square Register";
    case Stage::paid:
        return "Paid on Register · recording in Zoho" + paidText + ". Nothing more to collect.";
    case Stage::collected:
        return "Paid on Register · recorded in Zoho" + paidText + ". Nothing more to collect.";
    case Stage::owed:
        return owedText + " still owed: its checkout on Square Register was cancelled and took nothing. Collect the "
                          "difference starts a new checkout for it.";
    }
    return {};
}

}  // namespace tarnel
