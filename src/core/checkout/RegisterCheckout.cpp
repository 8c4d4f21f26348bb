/*
 * Reads the server's JSON into a `RegisterCheckout` and derives from it the titles, the steps at
 * the register and the progress lines. `fromJson` fills the fields, and `isOpen`, `registerSteps`
 * and `progress` then only read them, steered mainly by `state`, `kind` and `charge`. States and
 * deals are translated through the two tables, kinds by hand.
 */
#include "core/checkout/RegisterCheckout.h"

#include "core/checkout/RawValueTable.h"
#include "core/common/Format.h"
#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightError.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// The count must equal the number of rows. Too small does not compile; too large adds rows of
// `preparing` with an empty text, and an empty state would then read as `preparing`.
constexpr RawValueTable<RegisterCheckout::State, 7> checkoutStateRaws{{
    {RegisterCheckout::State::preparing, "preparing"},
    {RegisterCheckout::State::awaitingPayment, "awaiting_payment"},
    {RegisterCheckout::State::recording, "recording"},
    {RegisterCheckout::State::completed, "completed"},
    {RegisterCheckout::State::review, "review"},
    {RegisterCheckout::State::cancelled, "cancelled"},
    {RegisterCheckout::State::unknown, "unknown"},
}};

constexpr RawValueTable<RegisterCheckout::Deal, 4> dealRaws{{
    {RegisterCheckout::Deal::pending, "pending"},
    {RegisterCheckout::Deal::done, "done"},
    {RegisterCheckout::Deal::notLinked, "not_linked"},
    {RegisterCheckout::Deal::failed, "failed"},
}};

}  // namespace

std::string_view rawValue(RegisterCheckout::Kind kind)
{
    return kind == RegisterCheckout::Kind::invoice ? "invoice" : "quote";
}

std::string_view rawValue(RegisterCheckout::State state) { return toRawValue(checkoutStateRaws, state); }
std::string_view rawValue(RegisterCheckout::Deal deal) { return toRawValue(dealRaws, deal); }

// Stricter than `fromJson`, which takes any kind other than "invoice" as a quote.
std::optional<RegisterCheckout::Kind> registerCheckoutKindFromRaw(std::string_view raw)
{
    if (raw == "quote") return RegisterCheckout::Kind::quote;
    if (raw == "invoice") return RegisterCheckout::Kind::invoice;
    return std::nullopt;
}

std::optional<RegisterCheckout::State> registerCheckoutStateFromRaw(std::string_view raw)
{
    return fromRawValue(checkoutStateRaws, raw);
}

std::optional<RegisterCheckout::Deal> registerCheckoutDealFromRaw(std::string_view raw)
{
    return fromRawValue(dealRaws, raw);
}

RegisterCheckout RegisterCheckout::fromJson(const Json& json)
{
    // This lambda does not hide the namespace in `text::nonEmpty` below, because a name before
    // `::` is never looked up as a variable. Missing text becomes "", which `nonEmpty` then turns
    // into none for the optional fields.
    const auto text = [&json](std::string_view key) { return JSONValue::trimmedText(json, key).value_or(""); };
    const auto flag = [](const Json& object, std::string_view key) {
        return JSONValue::boolean(object, key).value_or(false);
    };
    const auto amount = [&json](std::string_view key) { return JSONValue::number(json, key).value_or(Decimal()); };

    RegisterCheckout checkout;
    checkout.id = text("id");
    // The length is counted in graphemes, not bytes: 64 pass, 65 throw.
    if (checkout.id.empty() || text::graphemeCount(checkout.id) > 64) throw PlanwrightError::unavailable(unreadable);
    // No default here, unlike the other amounts: a zero charge has a meaning of its own, and
    // `progress` would show the sale as covered by retainers.
    const auto charge = JSONValue::number(json, "charge");
    if (!charge) throw PlanwrightError::unavailable(unreadable);
    checkout.charge = *charge;
    checkout.kind = text("kind") == "invoice" ? Kind::invoice : Kind::quote;
    checkout.quoteID = text::nonEmpty(text("quoteId"));
    checkout.invoiceID = text::nonEmpty(text("invoiceId"));
    checkout.number = text("number");
    checkout.customerName = text("customerName");
    const std::string currency = text("currency");
    checkout.currency = text::uppercased(currency.empty() ? "USD" : currency);
    checkout.total = amount("total");
    checkout.tax = amount("tax");
    checkout.applied = amount("applied");
    // A state text outside the table becomes `unknown` and does not fail the read.
    checkout.state = registerCheckoutStateFromRaw(text("state")).value_or(State::unknown);
    checkout.stateTitle = text("stateTitle");
    if (checkout.stateTitle.empty()) checkout.stateTitle = title(checkout.state);
    checkout.registerInvoice = text::nonEmpty(text("registerInvoice"));
    if (const Json* payment = JSONValue::objectMember(json, "payment")) {
        // Unlike `text`, this does not ask for trimming, so the payment's texts are kept as sent.
        const auto raw = [payment](std::string_view key) {
            return JSONValue::string(*payment, key).value_or("");
        };
        checkout.payment = Payment{
            .amount = JSONValue::number(*payment, "amount").value_or(Decimal()),
            .tender = raw("tender"),
            .receipt = raw("receipt"),
            .date = raw("date"),
        };
    }
    checkout.salesOrderNumber = text::nonEmpty(text("salesOrderNumber"));
    checkout.invoiceNumber = text::nonEmpty(text("invoiceNumber"));
    // A shared empty object stands in for missing "steps", so the three flags read as false
    // without a null check for each.
    static const Json noSteps = Json::object();
    const Json* steps = JSONValue::objectMember(json, "steps");
    const Json& progress = steps ? *steps : noSteps;
    checkout.paid = flag(progress, "paid");
    checkout.ordered = flag(progress, "ordered");
    checkout.invoicePaid = flag(progress, "invoicePaid");
    // `Deal` has no unknown case, so an unrecognized text ends up as none, the same as a missing
    // one.
    checkout.deal = registerCheckoutDealFromRaw(text("deal"));
    checkout.problem = text::nonEmpty(text("problem"));
    checkout.waiting = text::nonEmpty(text("waiting"));
    checkout.mine = flag(json, "mine");
    checkout.ownerName = text("ownerName");
    checkout.createdAt = text("createdAt");
    checkout.updatedAt = text("updatedAt");
    // A state this version does not know offers no action, whatever the server says.
    const bool known = checkout.state != State::unknown;
    checkout.canCheck = known && flag(json, "canCheck");
    checkout.canCancel = known && flag(json, "canCancel");
    return checkout;
}

std::string_view RegisterCheckout::title(State state)
{
    switch (state) {
    case State::preparing: return "Preparing Square invoice";
    case State::awaitingPayment: return "Ready on Square Register";
    case State::recording: return "Payment received · recording in Zoho";
    case State::completed: return "Sale complete";
    case State::review: return "Needs review";
    case State::cancelled: return "Checkout cancelled";
    case State::unknown: break;
    }
    return "Unknown";
}

std::optional<RegisterCheckout> RegisterCheckout::newer(const std::optional<RegisterCheckout>& first,
                                                        const std::optional<RegisterCheckout>& second)
{
    // A missing first gives none even when the second exists, so the second can only replace a
    // copy, never supply one.
    if (!first || !second) return first;
    return first->updatedAt < second->updatedAt ? second : first;
}

// `review` and `unknown` count as open, so `QuoteCheckouts::shown` prefers a checkout in either
// state to a newer cancelled one.
bool RegisterCheckout::isOpen() const { return state != State::completed && state != State::cancelled; }

std::vector<std::string> RegisterCheckout::registerSteps() const
{
    // The first test also guards the dereference of `registerInvoice` in the second step.
    if (!registerInvoice || state != State::awaitingPayment) return {};
    return {
        "Open More → Invoices on Square Register.",
        "Find invoice " + *registerInvoice + " and check the total is " + Format::price(charge, currency, 2) + ".",
        "Tap Add payment → Remaining amount, and take card or cash.",
    };
}

std::vector<RegisterCheckout::ProgressLine> RegisterCheckout::progress() const
{
    // With reference "A-7", "Invoice paid in Zoho" becomes "Invoice paid in Zoho (A-7)"; without
    // one the title stays as it is.
    const auto numbered = [](std::string title, const std::optional<std::string>& reference) {
        if (reference) title += " (" + *reference + ")";
        return title;
    };
    std::vector<ProgressLine> lines;
    // A zero charge changes only the wording; whether the line is done still comes from `paid`.
    lines.push_back({charge.isZero() ? "Covered by retainers already paid" : "Square payment confirmed", paid});
    if (kind == Kind::quote)
        lines.push_back({numbered("Quote accepted & pickup sales order made", salesOrderNumber), ordered});
    lines.push_back({numbered("Invoice paid in Zoho", invoiceNumber), invoicePaid});
    // An invoice checkout thus has two lines, and a quote has three that grow to four once the
    // sale is completed.
    if (kind == Kind::quote && state == State::completed) {
        constexpr std::string_view closedWon = "CRM deal marked Closed Won";
        // Absence must be tested first, since the later branches dereference `deal`. None and
        // `pending` both show the Closed Won line as not done, while `notLinked` counts as done
        // because there is no deal to update.
        if (!deal) lines.push_back({std::string(closedWon), false});
        else if (*deal == Deal::notLinked) lines.push_back({"No CRM deal linked to the quote", true});
        else if (*deal == Deal::failed) lines.push_back({"CRM deal not updated: check it in Zoho CRM", false});
        else lines.push_back({std::string(closedWon), *deal == Deal::done});
    }
    return lines;
}

}  // namespace tarnel
