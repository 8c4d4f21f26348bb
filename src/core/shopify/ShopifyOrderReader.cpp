/*
 * Turns the text of an orders answer into a page in one walk, filling each record while its
 * members go by. page() goes through the answer's members and hands each order to orderOf, which
 * hands links, payments and refunds to linkOf, paymentOf and refundOf. Single values pass through
 * the small readers at the top, which use the text checks of ShopifyOrderJSON so that both ways of
 * reading agree on what is valid. Anything this walk can't settle throws JsonReaderGiveUp, and the
 * whole page is dropped for it. Required members are collected in optionals and checked with
 * must() only after a record's walk has ended, since members may come in any order.
 */
#include "core/shopify/ShopifyOrderReader.h"

#include "core/common/JsonReader.h"
#include "core/common/Text.h"
#include "core/shopify/ShopifyOrderJSON.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tarnel::ShopifyOrderReader {

namespace {

namespace od = JsonReader::od;
namespace Read = ShopifyOrderJSON;
using JsonReader::boolean;
using JsonReader::forEachMember;
using JsonReader::isNull;
using JsonReader::ownedText;
using JsonReader::records;

// The view owns nothing, so whatever is kept past the member being read has to be converted or
// copied into a string first.
std::string_view stringOf(od::value value) { return JsonReader::text(value); }

// A key read a second time gives up: the full reader keeps the last one.
void firstTime(bool& seen)
{
    if (seen) throw JsonReaderGiveUp{};
    seen = true;
}

// What the strict readers make of a value, or giving up where they would need another type.
template <class Value>
Value must(std::optional<Value> read)
{
    if (!read) throw JsonReaderGiveUp{};
    return std::move(*read);
}

std::string idOf(od::value value) { return must(Read::idText(stringOf(value))); }
Decimal amountOf(od::value value) { return must(Read::amountText(stringOf(value))); }

// A text member that may be null; another type gives up.
std::optional<std::string_view> textOrNull(od::value value)
{
    if (isNull(value)) return std::nullopt;
    return stringOf(value);
}

// Null and a text that is no internet date-time both come out as no date. Only a value of another
// type gives up, so an odd date doesn't cost the whole page.
std::optional<Date> dateOf(od::value value)
{
    const auto read = textOrNull(value);
    return read ? Date::fromInternetDateTime(*read) : std::nullopt;
}

// As with dates, null and a text that noteText turns down both read as no note, without giving up.
std::optional<std::string> noteOf(od::value value)
{
    const auto read = textOrNull(value);
    return read ? Read::noteText(*read) : std::nullopt;
}

// Reads an object with an `id` and one text under `label`, the key that differs between kinds of
// link. Null is no link; an object without a readable id gives up, because the strict reader would
// call that link invalid and this one has no way to return that.
std::optional<ShopifyBooksLink> linkOf(od::value value, std::string_view label, int depth)
{
    if (isNull(value)) return std::nullopt;
    std::optional<std::string> id;
    std::optional<std::string> name;
    bool nameSeen = false;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") {
            if (id) throw JsonReaderGiveUp{};
            id = idOf(member);
            return true;
        }
        if (key != label) return false;
        firstTime(nameSeen);
        const auto read = textOrNull(member);
        name = read ? text::trimmed(*read) : std::string();
        return true;
    });
    // A missing label and a null one both end as an empty text, so {"id": "17"} gives the link 17
    // with no name. Only the id is required.
    return ShopifyBooksLink{must(std::move(id)), name.value_or("")};
}

// The members a payment and a refund both have: the id, the amount and the state.
template <class State>
struct Entry {
    // A filled slot doubles as the mark that its key was seen. That works because a read that
    // succeeds always fills it, and one that fails throws.
    std::optional<std::string> id;
    std::optional<Decimal> amount;
    std::optional<State> state;

    // Whether `key` is one of them, read into its slot.
    template <class FromRaw>
    bool read(std::string_view key, od::value member, FromRaw fromRaw)
    {
        if (key == "id") {
            if (id) throw JsonReaderGiveUp{};
            id = idOf(member);
        } else if (key == "amount") {
            if (amount) throw JsonReaderGiveUp{};
            amount = amountOf(member);
        } else if (key == "state") {
            if (state) throw JsonReaderGiveUp{};
            // A state text that `fromRaw` doesn't know gives up rather than leaving the slot
            // empty.
            state = must(fromRaw(stringOf(member)));
        } else {
            return false;
        }
        return true;
    }
    // Called once the walk over the members is over. It empties the slots into the record and
    // gives up if one of the three was missing.
    template <class Record>
    void into(Record& record)
    {
        record.id = must(std::move(id));
        record.amount = must(amount);
        record.state = must(state);
    }
};

ShopifyOrderPayment paymentOf(od::value value, int depth)
{
    Entry<ShopifyPaymentState> entry;
    ShopifyOrderPayment payment;
    bool gatewaySeen = false, processedSeen = false, noteSeen = false;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        // The shared members are tried first; false means the key is none of them and may be one
        // of the payment's own.
        if (entry.read(key, member, shopifyPaymentStateFromRaw)) return true;
        if (key == "gateway") {
            firstTime(gatewaySeen);
            // A null gateway becomes an empty text, while a missing one leaves the payment's
            // initial value.
            payment.gateway = text::lowercased(textOrNull(member).value_or(""));
        } else if (key == "processedAt") {
            firstTime(processedSeen);
            payment.processedAt = dateOf(member);
        } else if (key == "note") {
            firstTime(noteSeen);
            payment.note = noteOf(member);
        } else {
            return false;
        }
        return true;
    });
    entry.into(payment);
    return payment;
}

ShopifyOrderRefund refundOf(od::value value, int depth)
{
    Entry<ShopifyOrderRefund::State> entry;
    ShopifyOrderRefund refund;
    bool createdSeen = false, noteSeen = false;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (entry.read(key, member, shopifyRefundStateFromRaw)) return true;
        if (key == "createdAt") {
            firstTime(createdSeen);
            refund.createdAt = dateOf(member);
        } else if (key == "note") {
            firstTime(noteSeen);
            refund.note = noteOf(member);
        } else {
            return false;
        }
        return true;
    });
    entry.into(refund);
    return refund;
}

// Exactly three capital ASCII letters: "USD" passes, "usd" and "US" do not.
bool isCurrencyCode(std::string_view code)
{
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// `depth` is the level of the order's own members; its links, payments and refunds are read one
// level deeper. Members with other keys are reported back as not taken, and a repeat among those
// goes unnoticed here.
ShopifyOrder orderOf(od::value value, int depth)
{
    ShopifyOrder order;
    std::optional<std::string> id, name, currency;
    std::optional<Decimal> total, refunded;
    std::optional<std::vector<ShopifyOrderPayment>> payments;
    std::optional<std::vector<ShopifyOrderRefund>> refunds;
    // These members may be null or unreadable and still count as read, which leaves their value
    // empty. An empty value therefore can't tell a first reading from a second, so each has a flag
    // of its own.
    bool customerSeen = false, salesOrderSeen = false, invoiceSeen = false, createdSeen = false;
    bool financialSeen = false, fulfillmentSeen = false, cancelledSeen = false;
    forEachMember(value, depth, [&](std::string_view key, od::value member) {
        if (key == "id") {
            if (id) throw JsonReaderGiveUp{};
            id = idOf(member);
        } else if (key == "name") {
            if (name) throw JsonReaderGiveUp{};
            name = ownedText(member);
        } else if (key == "currency") {
            if (currency) throw JsonReaderGiveUp{};
            const std::string_view code = stringOf(member);
            if (!isCurrencyCode(code)) throw JsonReaderGiveUp{};
            currency = std::string(code);
        } else if (key == "total") {
            if (total) throw JsonReaderGiveUp{};
            total = amountOf(member);
        } else if (key == "refunded") {
            if (refunded) throw JsonReaderGiveUp{};
            refunded = amountOf(member);
        } else if (key == "customer") {
            firstTime(customerSeen);
            // A customer is labelled by its `name`, the two documents below by their `number`.
            order.customer = linkOf(member, "name", depth + 1);
        } else if (key == "salesOrder") {
            firstTime(salesOrderSeen);
            order.salesOrder = linkOf(member, "number", depth + 1);
        } else if (key == "invoice") {
            firstTime(invoiceSeen);
            order.invoice = linkOf(member, "number", depth + 1);
        } else if (key == "payments") {
            if (payments) throw JsonReaderGiveUp{};
            payments = records<ShopifyOrderPayment>(member, depth + 1, paymentOf);
        } else if (key == "refunds") {
            if (refunds) throw JsonReaderGiveUp{};
            refunds = records<ShopifyOrderRefund>(member, depth + 1, refundOf);
        } else if (key == "createdAt") {
            firstTime(createdSeen);
            order.createdAt = dateOf(member);
        } else if (key == "financialStatus") {
            firstTime(financialSeen);
            const auto read = textOrNull(member);
            // Null leaves the status as it was, and a text that statusText refuses clears it;
            // neither gives up.
            if (read) order.financialStatus = Read::statusText(*read);
        } else if (key == "fulfillmentStatus") {
            firstTime(fulfillmentSeen);
            const auto read = textOrNull(member);
            if (read) order.fulfillmentStatus = Read::statusText(*read);
        } else if (key == "cancelled") {
            firstTime(cancelledSeen);
            // Null or missing keeps the order's initial value; another type than a boolean is left
            // to boolean() to turn down.
            if (!isNull(member)) order.cancelled = boolean(member);
        } else {
            return false;
        }
        return true;
    });
    // These seven have to be present. An order without a `refunds` member gives up, and with it
    // the page, instead of passing as an order that has none.
    order.id = must(std::move(id));
    order.name = must(std::move(name));
    order.currency = must(std::move(currency));
    order.total = must(total);
    order.refunded = must(refunded);
    order.payments = must(std::move(payments));
    order.refunds = must(std::move(refunds));
    return order;
}

}  // namespace

std::optional<ShopifyOrderPage> page(std::string& body)
{
    // One parser for each thread, kept between calls, so calls on different threads need no lock
    // for it and later pages can reuse it.
    thread_local JsonReader::Parser parser;
    return parser.readObject(body, [](od::object& answer) {
        ShopifyOrderPage read;
        std::optional<std::string> organization;
        std::optional<std::vector<ShopifyOrder>> orders;
        bool nextSeen = false;
        forEachMember(answer, 1, [&](std::string_view key, od::value member) {
            if (key == "organizationId") {
                if (organization) throw JsonReaderGiveUp{};
                organization = ownedText(member);
            } else if (key == "orders") {
                if (orders) throw JsonReaderGiveUp{};
                orders = records<ShopifyOrder>(member, 2, orderOf);
            } else if (key == "next") {
                firstTime(nextSeen);
                const auto cursor = textOrNull(member);
                // Copied, because the page outlives the text the view points into. Null or missing
                // leaves `next` as it started.
                if (cursor) read.next = std::string(*cursor);
            } else {
                return false;
            }
            return true;
        });
        read.organizationID = must(std::move(organization));
        read.orders = must(std::move(orders));
        return read;
    });
}

}  // namespace tarnel::ShopifyOrderReader
