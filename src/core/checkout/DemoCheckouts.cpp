/*
 * Plays the checkout server for the demo, with a list of checkouts that can be stored in a file.
 * start() and collect() put new ones at the front, so the lookups meet the newest first. Each
 * check() moves a checkout one step, from awaiting payment to recording to completed, while
 * cancel() ends it as long as canCancel holds. The changing methods edit the list in place and
 * return a copy; saving is left to the caller.
 */
#include "core/checkout/DemoCheckouts.h"

#include "core/checkout/QuoteCheckouts.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/demo/DemoTag.h"
#include "core/storage/SnapshotFile.h"

#include <algorithm>

namespace tarnel {

namespace {

constexpr std::string_view gone = "This demo checkout no longer exists.";
constexpr std::string_view paidAlready = "This checkout has been paid, so it can't be cancelled. Refund it instead.";

// Gives a place in the list itself, so that callers can edit the entry. It must not be kept across
// an insert, which can move the entries.
std::vector<RegisterCheckout>::iterator found(std::vector<RegisterCheckout>& checkouts, std::string_view id)
{
    const auto at = std::ranges::find(checkouts, id, &RegisterCheckout::id);
    if (at == checkouts.end()) throw TarnelError(std::string(gone));
    return at;
}

void retitle(RegisterCheckout& checkout, RegisterCheckout::State state)
{
    // State and title are set together here so that the shown title can't lag behind the state.
    checkout.state = state;
    checkout.stateTitle = RegisterCheckout::title(state);
}

// A new checkout of the quote's, ready on Register for `total`, started here by the user.
RegisterCheckout waiting(const std::string& id, const std::string& quoteID, const std::string& number,
                         const std::string& customerName, const Decimal& total, Date now)
{
    RegisterCheckout checkout;
    checkout.id = id;
    checkout.kind = RegisterCheckout::Kind::quote;
    checkout.quoteID = quoteID;
    checkout.number = number;
    checkout.customerName = customerName;
    checkout.currency = "USD";
    checkout.total = total;
    // check() later takes the charge, not the total, as the amount paid.
    checkout.charge = total;
    retitle(checkout, RegisterCheckout::State::awaitingPayment);
    checkout.registerInvoice = "TN-DEMO" + DemoCheckouts::tag(id);
    checkout.mine = true;
    checkout.ownerName = "You";
    checkout.createdAt = internetDateTimeText(now);
    checkout.updatedAt = checkout.createdAt;
    checkout.canCheck = true;
    checkout.canCancel = true;
    return checkout;
}

}  // namespace

std::optional<RegisterCheckout> DemoCheckouts::open(std::string_view quoteID) const
{
    // The first match is enough, as new checkouts go in at the front.
    for (const RegisterCheckout& checkout : checkouts)
        if (checkout.quoteID == quoteID && checkout.isOpen()) return checkout;
    return std::nullopt;
}

std::optional<RegisterCheckout> DemoCheckouts::latest(std::string_view quoteID) const
{
    // Unlike open(), this also finds checkouts that are no longer open.
    for (const RegisterCheckout& checkout : checkouts)
        if (checkout.quoteID == quoteID) return checkout;
    return std::nullopt;
}

std::optional<RegisterCheckout> DemoCheckouts::current(std::string_view quoteID) const
{
    // The pointers lead into the checkouts list, which must not change while they are in use. The
    // entry chosen is copied on return.
    std::vector<const RegisterCheckout*> ofQuote;
    for (const RegisterCheckout& checkout : checkouts)
        if (checkout.quoteID == quoteID) ofQuote.push_back(&checkout);
    const RegisterCheckout* shown = QuoteCheckouts::shown(ofQuote);
    if (!shown) return std::nullopt;
    return *shown;
}

RegisterCheckout DemoCheckouts::start(const std::string& quoteID, const std::string& number,
                                      const std::string& customerName, const Decimal& total, const Decimal& tax,
                                      Date now, const std::string& id)
{
    // A second start of the same quote gives back the open checkout unchanged: if it was started
    // for 100, a call with a total of 120 still returns the one for 100.
    if (auto existing = open(quoteID)) return *existing;
    RegisterCheckout checkout = waiting(id, quoteID, number, customerName, total, now);
    // Set only here, since waiting() is shared with collect(), which has no tax to give.
    checkout.tax = tax;
    checkouts.insert(checkouts.begin(), checkout);
    return checkout;
}

RegisterCheckout DemoCheckouts::collect(const Difference& difference, Date now)
{
    // Matched by the difference's id whatever the state, so repeating the call never adds a
    // duplicate, and even a cancelled checkout is returned as it is. Collecting again takes a
    // difference with a new id.
    const auto held = std::ranges::find(checkouts, difference.id, &RegisterCheckout::id);
    if (held != checkouts.end()) return *held;
    RegisterCheckout checkout = waiting(difference.id, difference.quoteID, difference.quoteNumber,
                                        difference.customerName, difference.owed, now);
    // The invoice exists already, so its number is filled in now; the kind keeps check() from
    // making an order and a second invoice number.
    checkout.kind = RegisterCheckout::Kind::invoice;
    checkout.invoiceNumber = difference.invoiceNumber;
    checkouts.insert(checkouts.begin(), checkout);
    return checkout;
}

RegisterCheckout DemoCheckouts::check(std::string_view id, Date now)
{
    // A reference into the list, so the changes below stay in it; the return value is a copy.
    RegisterCheckout& checkout = *found(checkouts, id);
    const std::string tail = tag(checkout.id);
    switch (checkout.state) {
    case RegisterCheckout::State::awaitingPayment:
        // First step: the charge counts as paid by card today. From here on cancel() refuses,
        // because canCancel is false.
        retitle(checkout, RegisterCheckout::State::recording);
        checkout.payment = RegisterCheckout::Payment{checkout.charge, "card", "DEMO-" + tail, day(now)};
        checkout.paid = true;
        checkout.canCancel = false;
        break;
    case RegisterCheckout::State::recording:
        // Second step: the invoice is settled and there is nothing further to check.
        retitle(checkout, RegisterCheckout::State::completed);
        checkout.invoicePaid = true;
        checkout.canCheck = false;
        // A payment of an invoice already made records only the payment.
        if (checkout.kind == RegisterCheckout::Kind::invoice) break;
        checkout.salesOrderNumber = "SO-DEMO-" + tail;
        checkout.invoiceNumber = "INV-DEMO-" + tail;
        checkout.ordered = true;
        checkout.deal = RegisterCheckout::Deal::done;
        break;
    // A checkout in any other state stays in it; only its title is set afresh and its update time
    // moves.
    default:
        retitle(checkout, checkout.state);
        break;
    }
    checkout.updatedAt = internetDateTimeText(now);
    return checkout;
}

RegisterCheckout DemoCheckouts::cancel(std::string_view id, Date now)
{
    RegisterCheckout& checkout = *found(checkouts, id);
    // Decided by the flag and not by the state, so whatever changes the state must keep canCancel
    // in step.
    if (!checkout.canCancel) throw TarnelError(std::string(paidAlready));
    retitle(checkout, RegisterCheckout::State::cancelled);
    checkout.canCheck = false;
    checkout.canCancel = false;
    checkout.updatedAt = internetDateTimeText(now);
    return checkout;
}

std::string DemoCheckouts::tag(std::string_view id)
{
    // With the prefix taken off, "abc-2" gives the tag of "abc" followed by "-2", while "abc-x"
    // and "abc" are tagged whole. An id without the prefix is never split.
    if (!id.starts_with(differencePrefix)) return demoTag(id);
    id.remove_prefix(differencePrefix.size());
    // A later checkout of the same difference keeps its number, so that Register's invoices differ.
    const std::size_t dash = id.rfind('-');
    // The check for a dash at the very end is needed because the digit test below is true for
    // empty text.
    if (dash == std::string_view::npos || dash + 1 == id.size()) return demoTag(id);
    const std::string_view again = id.substr(dash + 1);
    if (!std::ranges::all_of(again, [](char c) { return c >= '0' && c <= '9'; })) return demoTag(id);
    return demoTag(id.substr(0, dash)) + "-" + std::string(again);
}

// The payment's day follows New York time, not UTC: 02:00 UTC on March 5 is still March 4 there.
std::string DemoCheckouts::day(Date date) { return dayText(date, "America/New_York"); }

DemoCheckouts DemoCheckouts::load(const std::filesystem::path& file)
{
    // Starts with an empty list when the load yields no value.
    return SnapshotFile::load(file, stored::decoded<DemoCheckouts>).value_or(DemoCheckouts{});
}

void DemoCheckouts::save(const std::filesystem::path& file) const
{
    // The conversion goes through to_json below, so what is written must stay readable by
    // from_json.
    SnapshotFile::save(file, Json(*this), "the demo checkouts");
}

void to_json(Json& json, const DemoCheckouts& demo) { json = Json{{"checkouts", demo.checkouts}}; }

void from_json(const Json& json, DemoCheckouts& demo)
{
    stored::object(json);
    // The whole list is decoded before it is assigned, so an entry that throws leaves the previous
    // checkouts in place.
    demo.checkouts = stored::records<RegisterCheckout>(stored::required(json, "checkouts"),
                                                       stored::decoded<RegisterCheckout>);
}

}  // namespace tarnel
