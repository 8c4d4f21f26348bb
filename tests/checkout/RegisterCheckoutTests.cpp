/*
 * Checks how a checkout is read from the server's JSON, compared by age, turned into texts for the
 * screen, and written to and read back from its stored form. Many tests start from one good server
 * object and change a single key, so a result can be traced to that key. The two readers differ on
 * purpose in these tests: the server's form is read leniently, with defaults for odd values, while
 * the stored form throws on a missing required key or an unknown raw value.
 */
#include "core/checkout/RegisterCheckout.h"
#include "core/checkout/RegisterCheckoutAction.h"
#include "core/common/StoredJson.h"
#include "core/planwright/PlanwrightError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

// Mixes forms that the reader must accept: a lower-case currency, a total as text beside a charge
// as a number. It has no stateTitle, invoiceId, payment or deal, so tests can rely on those being
// absent.
Json serverCheckout()
{
    return Json::parse(R"({"id": "co-1", "kind": "quote", "quoteId": "E1", "number": "QT-9", "customerName": "Ada",
        "currency": "usd", "total": "120.00", "tax": 10, "applied": 20, "charge": 100, "state": "awaiting_payment",
        "registerInvoice": "000123", "steps": {"paid": false}, "mine": true, "ownerName": "Ada",
        "createdAt": "2025-03-01T10:00:00Z", "updatedAt": "2025-03-01T10:00:00Z", "canCheck": true,
        "canCancel": true})");
}

// Reads the good object with one key replaced, or with the key taken out when the value is the
// discarded marker. Because the marker is separate from null, a null could still be passed as a
// value.
RegisterCheckout readWith(const std::string& key, const Json& value)
{
    Json json = serverCheckout();
    if (value.is_discarded()) json.erase(key);
    else json[key] = value;
    return RegisterCheckout::fromJson(json);
}

const Json absent = Json(Json::value_t::discarded);

TEST(RegisterCheckoutReader, ReadsAWholeObject)
{
    // Besides plain copying this covers derived values: "usd" becomes USD, and the title comes
    // from the state because the object brings none.
    const RegisterCheckout read = RegisterCheckout::fromJson(serverCheckout());
    EXPECT_EQ(read.id, "co-1");
    EXPECT_EQ(read.kind, RegisterCheckout::Kind::quote);
    EXPECT_EQ(read.quoteID, "E1");
    EXPECT_EQ(read.invoiceID, std::nullopt);
    EXPECT_EQ(read.currency, "USD");
    EXPECT_EQ(read.total, *Decimal::parse("120.00"));
    EXPECT_EQ(read.charge, Decimal(100));
    EXPECT_EQ(read.state, RegisterCheckout::State::awaitingPayment);
    EXPECT_EQ(read.stateTitle, "Ready on Square Register");
    EXPECT_TRUE(read.mine);
    EXPECT_TRUE(read.canCheck);
    EXPECT_TRUE(read.canCancel);
    EXPECT_EQ(read.payment, std::nullopt);
}

TEST(RegisterCheckoutReader, RejectsOnlyAnUnusableIdOrCharge)
{
    struct Case {
        std::string key;
        Json value;
        bool rejected;
    };
    // An id may have up to 64 characters, so 64 passes and 65 fails, and a blank one counts as
    // missing. A charge may be a number or numeric text, but a boolean is neither. Wrong types in
    // the other fields listed must not cost the whole checkout.
    const Case cases[] = {
        {"id", std::string(64, 'a'), false},
        {"id", std::string(65, 'a'), true},
        {"id", "   ", true},
        {"id", absent, true},
        {"charge", absent, true},
        {"charge", "twelve", true},
        {"charge", true, true},
        {"charge", "12.50", false},
        {"total", absent, false},
        {"state", 42, false},
        {"steps", "paid", false},
        {"payment", Json::array(), false},
    };
    for (const Case& c : cases) {
        // The marker for an absent key is tested first, since it is no value to be written as
        // JSON.
        SCOPED_TRACE(c.key + " = " + (c.value.is_discarded() ? "absent" : writeJson(c.value)));
        if (c.rejected) {
            try {
                readWith(c.key, c.value);
                // Reached when a value that should be rejected was read after all. An exception of
                // another type passes the catch below and fails the test too.
                ADD_FAILURE() << "read";
            } catch (const PlanwrightError& error) {
                EXPECT_EQ(error.errorCase(), PlanwrightError::Case::unavailable);
                EXPECT_EQ(error.errorDescription(), RegisterCheckout::unreadable);
            }
        } else {
            EXPECT_NO_THROW(readWith(c.key, c.value));
        }
    }
    EXPECT_EQ(readWith("charge", "12.50").charge, *Decimal::parse("12.50"));
}

TEST(RegisterCheckoutReader, GivesDefaultsForMissingOrUnknownValues)
{
    EXPECT_EQ(readWith("currency", absent).currency, "USD");
    EXPECT_EQ(readWith("currency", "eur").currency, "EUR");
    // Kinds are matched by exact case, so "Invoice" falls back to quote.
    EXPECT_EQ(readWith("kind", "Invoice").kind, RegisterCheckout::Kind::quote);
    EXPECT_EQ(readWith("kind", "invoice").kind, RegisterCheckout::Kind::invoice);
    EXPECT_EQ(readWith("total", absent).total, Decimal());
    EXPECT_EQ(readWith("quoteId", "  ").quoteID, std::nullopt);

    // "Completed" with a capital is not a known state. The object still says canCheck and
    // canCancel, but both are turned off for an unknown state, and the checkout stays open instead
    // of being taken for finished.
    const RegisterCheckout unknown = readWith("state", "Completed");
    EXPECT_EQ(unknown.state, RegisterCheckout::State::unknown);
    EXPECT_EQ(unknown.stateTitle, "Unknown");
    EXPECT_FALSE(unknown.canCheck);
    EXPECT_FALSE(unknown.canCancel);
    EXPECT_TRUE(unknown.isOpen());

    Json recording = serverCheckout();
    recording["state"] = "recording";
    EXPECT_EQ(RegisterCheckout::fromJson(recording).stateTitle, "Payment received · recording in Zoho");
    // A title from the server replaces the built-in one once it is trimmed.
    recording["stateTitle"] = " Taking the payment ";
    EXPECT_EQ(RegisterCheckout::fromJson(recording).stateTitle, "Taking the payment");

    const RegisterCheckout noSteps = readWith("steps", absent);
    EXPECT_FALSE(noSteps.paid || noSteps.ordered || noSteps.invoicePaid);
    // The text "TRUE" counts as true in any case, but the number 1 does not.
    const RegisterCheckout steps = readWith("steps", Json{{"paid", "TRUE"}, {"ordered", 1}, {"invoicePaid", true}});
    EXPECT_TRUE(steps.paid);
    EXPECT_FALSE(steps.ordered);
    EXPECT_TRUE(steps.invoicePaid);

    // Unlike the state, an unknown deal has no value of its own and reads as absent.
    EXPECT_EQ(readWith("deal", "closed").deal, std::nullopt);
    EXPECT_EQ(readWith("deal", "").deal, std::nullopt);
    EXPECT_EQ(readWith("deal", "not_linked").deal, RegisterCheckout::Deal::notLinked);
}

TEST(RegisterCheckoutReader, ReadsThePaymentUntrimmed)
{
    // The spaces around the tender are kept, a numeric receipt becomes text, and a missing date is
    // an empty string.
    const RegisterCheckout read =
        readWith("payment", Json{{"amount", "99.5"}, {"tender", " card "}, {"receipt", 1234}});
    ASSERT_TRUE(read.payment);
    EXPECT_EQ(read.payment->amount, *Decimal::parse("99.5"));
    EXPECT_EQ(read.payment->tender, " card ");
    EXPECT_EQ(read.payment->receipt, "1234");
    EXPECT_EQ(read.payment->date, "");
}

TEST(RegisterCheckoutNewer, KeepsTheFirstUnlessTheSecondIsStrictlyLater)
{
    RegisterCheckout a = RegisterCheckout::fromJson(serverCheckout());
    a.number = "a";
    RegisterCheckout b = a;
    b.number = "b";
    // The two copies differ in number, which serves as the label that tells which one was chosen.
    const auto pick = [](std::optional<RegisterCheckout> first, std::optional<RegisterCheckout> second) {
        const auto chosen = RegisterCheckout::newer(first, second);
        return chosen ? chosen->number : std::string("none");
    };
    EXPECT_EQ(pick(a, b), "a");
    // One second earlier than b's 10:00:00, so b now wins from either position. With equal times,
    // as above, the first is kept.
    a.updatedAt = "2025-03-01T09:59:59Z";
    EXPECT_EQ(pick(a, b), "b");
    EXPECT_EQ(pick(b, a), "b");
    EXPECT_EQ(pick(a, std::nullopt), "a");
    // With no first checkout the result is none, even though a second one is given.
    EXPECT_EQ(pick(std::nullopt, b), "none");
}

TEST(RegisterCheckoutText, StateTitles)
{
    using State = RegisterCheckout::State;
    const std::pair<State, std::string_view> cases[] = {
        {State::preparing, "Preparing Square invoice"},
        {State::awaitingPayment, "Ready on Square Register"},
        {State::recording, "Payment received · recording in Zoho"},
        {State::completed, "Sale complete"},
        {State::review, "Needs review"},
        {State::cancelled, "Checkout cancelled"},
        {State::unknown, "Unknown"},
    };
    // Review and unknown count as open too; completed and cancelled are the two states that close
    // a checkout.
    for (const auto& [state, title] : cases) {
        EXPECT_EQ(RegisterCheckout::title(state), title);
        RegisterCheckout checkout;
        checkout.state = state;
        EXPECT_EQ(checkout.isOpen(), state != State::completed && state != State::cancelled) << title;
    }
}

TEST(RegisterCheckoutText, RegisterStepsOnlyWhileTheInvoiceWaitsOnRegister)
{
    const RegisterCheckout ready = RegisterCheckout::fromJson(serverCheckout());
    // The amount to check is the charge of 100, not the total of 120, since 20 was already
    // applied. The invoice number is text, so its leading zeros survive.
    EXPECT_EQ(ready.registerSteps(), (std::vector<std::string>{
                                         "Open More → Invoices on Square Register.",
                                         "Find invoice 000123 and check the total is $100.00.",
                                         "Tap Add payment → Remaining amount, and take card or cash.",
                                     }));
    // Without an invoice number, or before the state is awaiting payment, there is nothing to find
    // on Register, so the list is empty.
    EXPECT_TRUE(readWith("registerInvoice", absent).registerSteps().empty());
    EXPECT_TRUE(readWith("state", "preparing").registerSteps().empty());
}

TEST(RegisterCheckoutText, ProgressLines)
{
    using Line = RegisterCheckout::ProgressLine;
    RegisterCheckout invoice = RegisterCheckout::fromJson(serverCheckout());
    invoice.kind = RegisterCheckout::Kind::invoice;
    invoice.state = RegisterCheckout::State::completed;
    invoice.paid = true;
    invoice.invoiceNumber = "INV-7";
    // The marks follow the step flags, not the state: the sale is completed, yet the Zoho line is
    // false because invoicePaid is. An invoice gets no order or deal line.
    EXPECT_EQ(invoice.progress(),
              (std::vector<Line>{{"Square payment confirmed", true}, {"Invoice paid in Zoho (INV-7)", false}}));

    RegisterCheckout quote = RegisterCheckout::fromJson(serverCheckout());
    // With nothing left to charge, the first line speaks of retainers instead of a Square payment.
    quote.charge = Decimal();
    EXPECT_EQ(quote.progress(), (std::vector<Line>{{"Covered by retainers already paid", false},
                                                   {"Quote accepted & pickup sales order made", false},
                                                   {"Invoice paid in Zoho", false}}));

    quote.state = RegisterCheckout::State::completed;
    quote.salesOrderNumber = "SO-1";
    quote.ordered = true;
    EXPECT_EQ(quote.progress()[1], (Line{"Quote accepted & pickup sales order made (SO-1)", true}));
    using Deal = RegisterCheckout::Deal;
    // A pending deal and an absent one show the same open line. Having no linked deal counts as
    // done, since nothing remains to be updated, whereas a failed update stays open.
    const std::pair<std::optional<Deal>, Line> deals[] = {
        {Deal::done, {"CRM deal marked Closed Won", true}},
        {Deal::pending, {"CRM deal marked Closed Won", false}},
        {std::nullopt, {"CRM deal marked Closed Won", false}},
        {Deal::notLinked, {"No CRM deal linked to the quote", true}},
        {Deal::failed, {"CRM deal not updated: check it in Zoho CRM", false}},
    };
    for (const auto& [deal, line] : deals) {
        quote.deal = deal;
        const auto lines = quote.progress();
        // Stops the test before back() is called on a list that might be empty, and pins that the
        // completed quote has gained a fourth line for the deal.
        ASSERT_EQ(lines.size(), 4U);
        EXPECT_EQ(lines.back(), line);
    }
}

TEST(RegisterCheckoutStored, RoundTripsAndLeavesOutAbsentValues)
{
    RegisterCheckout full = RegisterCheckout::fromJson(serverCheckout());
    full.payment = RegisterCheckout::Payment{*Decimal::parse("100.10"), "card", "R-1", "2025-03-01"};
    full.deal = RegisterCheckout::Deal::notLinked;
    full.problem = "Look at it";
    const RegisterCheckout bare = readWith("quoteId", absent);
    // Goes through written text, not just a Json value, so the decimals must survive writing and
    // parsing as well.
    for (const RegisterCheckout& checkout : {full, bare}) {
        const Json json = checkout;
        EXPECT_EQ(parseJson(writeJson(json))->get<RegisterCheckout>(), checkout);
    }
    const Json bareJson = bare;
    // Optional values without content are left out of the stored form, not written as null. Its
    // keys also differ from the server's: quoteID here, quoteId there.
    for (const char* key : {"quoteID", "invoiceID", "payment", "deal", "problem", "waiting", "salesOrderNumber"})
        EXPECT_FALSE(bareJson.contains(key)) << key;
    EXPECT_EQ(bareJson.at("state"), "awaiting_payment");
    // The amount is stored as a bare number, so 100.10 loses its last zero but still compares
    // equal when read back.
    EXPECT_EQ(writeJson(Json(full).at("payment").at("amount")), "100.1");
}

TEST(RegisterCheckoutStored, RefusesAMissingKeyOrAnUnknownRawValue)
{
    const Json good = RegisterCheckout::fromJson(serverCheckout());
    // Even the title, which the server reader can fill in from the state, is required here.
    for (const char* key : {"id", "charge", "canCancel", "stateTitle"}) {
        Json json = good;
        json.erase(key);
        EXPECT_THROW(json.get<RegisterCheckout>(), stored::StoredFormError) << key;
    }
    Json unknown = good;
    // The server reader turns this same value into unknown; the stored reader throws.
    unknown["state"] = "Completed";
    EXPECT_THROW(unknown.get<RegisterCheckout>(), stored::StoredFormError);
    Json deal = good;
    deal["deal"] = "closed";
    EXPECT_THROW(deal.get<RegisterCheckout>(), stored::StoredFormError);
}

TEST(RegisterCheckoutAction, RawValues)
{
    // These words go into the body of an action request, so renaming an enumerator must not change
    // them.
    EXPECT_EQ(rawValue(RegisterCheckoutAction::check), "check");
    EXPECT_EQ(rawValue(RegisterCheckoutAction::cancel), "cancel");
}

}  // namespace
}  // namespace tarnel
