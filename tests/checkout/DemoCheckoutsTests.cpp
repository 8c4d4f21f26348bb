/*
 * Checks the pretend register sales that demo mode keeps in a DemoCheckouts value. start or
 * collect opens a checkout, the first check marks it paid, the second completes it, and cancel
 * closes one that has not been paid. The time is an argument of these calls, so the expected dates
 * are exact. open, latest and current pick a quote's checkout by different rules, and save and
 * load carry the whole value through a JSON file.
 */
#include "core/checkout/DemoCheckouts.h"
#include "core/common/TarnelError.h"
#include "core/storage/AtomicFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <functional>

namespace tarnel {
namespace {

// This is 11:00 in New York, so the payment's day there is the same as the UTC day.
const Date morning = *Date::fromInternetDateTime("2025-03-10T15:00:00Z");

RegisterCheckout startQuote(DemoCheckouts& demo, const std::string& id, const std::string& quote = "E1")
{
    return demo.start(quote, "QT-1", "Ada", Decimal(120), Decimal(10), morning, id);
}

// Gives the message of the TarnelError that the action throws. Another kind of exception passes
// through and fails the test, and an action that throws nothing gives a text that matches no
// expected message.
std::string failure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TarnelError& error) {
        return error.errorDescription();
    }
    return "no failure";
}

TEST(DemoCheckouts, StartsOnceWithWellFormedNumbers)
{
    DemoCheckouts demo;
    const RegisterCheckout started = startQuote(demo, "3f2a9c1e-0000");
    // The quote already has an open checkout, so a second start gives that one back and its new id
    // is not used.
    EXPECT_EQ(startQuote(demo, "other-id"), started);
    ASSERT_EQ(demo.checkouts.size(), 1U);
    EXPECT_EQ(started.registerInvoice, "TN-DEMO3F2A");
    EXPECT_EQ(started.state, RegisterCheckout::State::awaitingPayment);
    EXPECT_EQ(started.stateTitle, "Ready on Square Register");
    EXPECT_EQ(started.charge, Decimal(120));
    EXPECT_EQ(started.ownerName, "You");
    EXPECT_EQ(started.createdAt, "2025-03-10T15:00:00Z");
    EXPECT_TRUE(started.mine && started.canCheck && started.canCancel);
    EXPECT_EQ(started.registerSteps().size(), 3U);

    // The tag is cut from the id without its hyphens, in capitals and at most four characters
    // long: "ab-cd-ef" becomes "abcdef" and then ABCD. A shorter id such as "abc" gives a shorter
    // tag.
    const std::pair<std::string, std::string> suffixes[] = {{"abc", "TN-DEMOABC"}, {"ab-cd-ef", "TN-DEMOABCD"}};
    for (const auto& [id, invoice] : suffixes) {
        DemoCheckouts other;
        EXPECT_EQ(startQuote(other, id).registerInvoice, invoice) << id;
    }
}

TEST(DemoCheckouts, TwoChecksCompleteTheSale)
{
    DemoCheckouts demo;
    startQuote(demo, "ab-cd-ef");
    const RegisterCheckout paid = demo.check("ab-cd-ef", morning.advanced(60));
    EXPECT_EQ(paid.state, RegisterCheckout::State::recording);
    EXPECT_EQ(paid.payment, (RegisterCheckout::Payment{Decimal(120), "card", "DEMO-ABCD", "2025-03-10"}));
    EXPECT_TRUE(paid.paid);
    // Paid but not yet complete: a second check is still needed, while cancelling is already ruled
    // out.
    EXPECT_TRUE(paid.canCheck);
    EXPECT_FALSE(paid.canCancel);
    EXPECT_EQ(paid.updatedAt, "2025-03-10T15:01:00Z");

    const RegisterCheckout done = demo.check("ab-cd-ef", morning.advanced(120));
    EXPECT_EQ(done.stateTitle, "Sale complete");
    EXPECT_EQ(done.salesOrderNumber, "SO-DEMO-ABCD");
    EXPECT_EQ(done.invoiceNumber, "INV-DEMO-ABCD");
    EXPECT_FALSE(done.canCheck || done.canCancel);
    EXPECT_TRUE(done.registerSteps().empty());
    const auto lines = done.progress();
    ASSERT_EQ(lines.size(), 4U);
    for (const auto& line : lines) EXPECT_TRUE(line.done) << line.title;
    // `done` is a copy, so this confirms that the checkout kept in the list has changed as well.
    EXPECT_EQ(demo.checkouts.front(), done);

    // A further check only refreshes the title and the time.
    const RegisterCheckout again = demo.check("ab-cd-ef", morning.advanced(180));
    EXPECT_EQ(again.state, RegisterCheckout::State::completed);
    EXPECT_EQ(again.updatedAt, "2025-03-10T15:03:00Z");
}

// The checkout an exchange's difference is collected with read TN-DEMODEMO and DEMO-DEMO (the
// tag cut from "demo-checkout-…"), was found again only as the quote's open checkout, and made a
// sales order and invoice of its own beside the exchange's replacement invoice.
TEST(DemoCheckouts, AnExchangesDifferenceIsPaidOnItsOwnCheckoutWithTheRefundsTag)
{
    DemoCheckouts demo;
    // The quote has a checkout of its own already: the difference is not collected with it.
    startQuote(demo, "9c1e-aaaa", "503");
    const DemoCheckouts::Difference difference{.id = "demo-checkout-503F",
                                               .quoteID = "503",
                                               .quoteNumber = "QT-003",
                                               .customerName = "Ada",
                                               .owed = Decimal(398),
                                               .invoiceNumber = "INV-DEMO-503F"};
    const RegisterCheckout waiting = demo.collect(difference, morning);
    // Collecting again with the same id gives back the same checkout, and the later time leaves no
    // trace in it.
    EXPECT_EQ(demo.collect(difference, morning.advanced(60)), waiting);
    ASSERT_EQ(demo.checkouts.size(), 2U);
    EXPECT_EQ(waiting.id, "demo-checkout-503F");
    EXPECT_EQ(waiting.kind, RegisterCheckout::Kind::invoice);
    EXPECT_EQ(waiting.quoteID, std::optional<std::string>("503"));
    EXPECT_EQ(waiting.number, "QT-003");
    EXPECT_EQ(waiting.registerInvoice, "TN-DEMO503F");
    EXPECT_EQ(waiting.charge, Decimal(398));
    EXPECT_EQ(waiting.state, RegisterCheckout::State::awaitingPayment);
    // Quote 503 now has two open checkouts, and open gives the one added later.
    EXPECT_EQ(demo.open("503")->id, "demo-checkout-503F");

    EXPECT_EQ(demo.check(waiting.id, morning.advanced(60)).payment->receipt, "DEMO-503F");
    const RegisterCheckout done = demo.check(waiting.id, morning.advanced(120));
    EXPECT_EQ(done.state, RegisterCheckout::State::completed);
    // The payment goes to the invoice named in the difference, so no sales order is made and
    // progress has two lines where a quote's sale has four.
    EXPECT_EQ(done.salesOrderNumber, std::nullopt);
    EXPECT_EQ(done.invoiceNumber, std::optional<std::string>("INV-DEMO-503F"));
    EXPECT_TRUE(done.invoicePaid);
    const auto lines = done.progress();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines.back().title, "Invoice paid in Zoho (INV-DEMO-503F)");
    for (const auto& line : lines) EXPECT_TRUE(line.done) << line.title;
    // An id that starts with "demo-checkout-" takes its tag from what follows. Other ids lose
    // their hyphens and are cut to four characters.
    EXPECT_EQ(DemoCheckouts::tag("demo-checkout-503F"), "503F");
    EXPECT_EQ(DemoCheckouts::tag("ab-cd-ef"), "ABCD");
}

// An exchange's difference paid on a quote that still had its own checkout open: the quote's card
// went back to the older checkout, asking for the whole total of a quote already sold.
TEST(DemoCheckouts, TheQuoteShowsItsCompletedSaleOverAnOlderOpenCheckout)
{
    DemoCheckouts demo;
    const RegisterCheckout older = startQuote(demo, "9c1e-aaaa", "503");
    const DemoCheckouts::Difference difference{
        .id = "demo-checkout-503F", .quoteID = "503", .quoteNumber = "QT-003", .customerName = "Ada",
        .owed = Decimal(398), .invoiceNumber = "INV-DEMO-503F"};
    demo.collect(difference, morning);
    EXPECT_EQ(demo.current("503")->id, "demo-checkout-503F");
    demo.check(difference.id, morning.advanced(60));
    demo.check(difference.id, morning.advanced(120));
    // The older checkout 9c1e-aaaa is still open, but a completed sale goes before it.
    EXPECT_EQ(demo.current("503")->id, "demo-checkout-503F");
    EXPECT_EQ(demo.current("503")->state, RegisterCheckout::State::completed);

    // A newer checkout cancelled leaves the older open one the quote's.
    DemoCheckouts cancelled;
    startQuote(cancelled, "9c1e-aaaa", "503");
    cancelled.collect(difference, morning);
    cancelled.cancel(difference.id, morning.advanced(60));
    // `older` comes from the first table and lends only its id, which is the same here because
    // both tables were started with it.
    EXPECT_EQ(cancelled.current("503")->id, older.id);
    // Only cancelled ones: the latest.
    DemoCheckouts none;
    none.collect(difference, morning);
    none.cancel(difference.id, morning.advanced(60));
    // With nothing open or completed, a cancelled checkout is still shown. Only a quote that has
    // none at all gives nothing.
    EXPECT_EQ(none.current("503")->id, difference.id);
    EXPECT_EQ(none.current("504"), std::nullopt);
}

TEST(DemoCheckouts, CancelsOnlyWhatWasNotPaid)
{
    DemoCheckouts demo;
    startQuote(demo, "first");
    demo.check("first", morning);
    // A copy of the whole table, to show below that refused calls change nothing in it.
    const DemoCheckouts before = demo;
    EXPECT_EQ(failure([&] { demo.cancel("first", morning); }),
              "This checkout has been paid, so it can't be cancelled. Refund it instead.");
    EXPECT_EQ(failure([&] { demo.check("missing", morning); }), "This demo checkout no longer exists.");
    EXPECT_EQ(failure([&] { demo.cancel("missing", morning); }), "This demo checkout no longer exists.");
    EXPECT_EQ(demo, before);

    startQuote(demo, "second", "E2");
    const RegisterCheckout cancelled = demo.cancel("second", morning);
    EXPECT_EQ(cancelled.stateTitle, "Checkout cancelled");
    EXPECT_FALSE(cancelled.canCheck || cancelled.canCancel);
    EXPECT_EQ(demo.open("E2"), std::nullopt);
    // A cancelled checkout is not open, so this start adds a new one instead of giving back
    // "second". The cancelled one stays in the list, which makes three.
    startQuote(demo, "third", "E2");
    EXPECT_EQ(demo.latest("E2")->id, "third");
    EXPECT_EQ(demo.open("E2")->id, "third");
    EXPECT_EQ(demo.checkouts.size(), 3U);
    EXPECT_EQ(demo.checkouts.at(1).state, RegisterCheckout::State::cancelled);
}

TEST(DemoCheckouts, DayIsTheNewYorkDay)
{
    // 03:30 UTC is 23:30 on the day before in New York, which is four hours behind in summer time.
    EXPECT_EQ(DemoCheckouts::day(*Date::fromInternetDateTime("2025-03-10T03:30:00Z")), "2025-03-09");
    // 04:30 UTC is 00:30 on the same day. With the winter offset of five hours it would be 23:30
    // on June 30, so this row needs the summer offset.
    EXPECT_EQ(DemoCheckouts::day(*Date::fromInternetDateTime("2025-07-01T04:30:00Z")), "2025-07-01");
}

TEST(DemoCheckoutsFile, SavesAndLoadsBack)
{
    const testing::TemporaryFolder folder;
    // The temporary folder starts without these two subfolders, so save has to create them.
    const auto file = folder.path() / "storage" / "app" / DemoCheckouts::fileName;
    DemoCheckouts demo;
    startQuote(demo, "ab-cd-ef");
    // Saving after the first check puts a payment into the file, so the round trip covers that
    // part too.
    demo.check("ab-cd-ef", morning);
    demo.save(file);
    EXPECT_EQ(DemoCheckouts::load(file), demo);

    struct stat info {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    // The mask drops the file-type bits and keeps the permissions: 0700 lets only the owner into
    // the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    const auto written = parseJson(*AtomicFile::read(file));
    ASSERT_TRUE(written);
    const Json& stored = written->at("checkouts").at(0);
    EXPECT_EQ(stored.at("quoteID"), "E1");
    EXPECT_EQ(stored.at("state"), "recording");
    EXPECT_EQ(stored.at("payment").at("receipt"), "DEMO-ABCD");
    // The key is left out here rather than written as null.
    EXPECT_FALSE(stored.contains("deal"));
}

TEST(DemoCheckoutsFile, StartsEmptyFromAMissingOrDamagedFile)
{
    const testing::TemporaryFolder folder;
    const auto file = folder.path() / DemoCheckouts::fileName;
    EXPECT_TRUE(DemoCheckouts::load(file).checkouts.empty());

    DemoCheckouts demo;
    startQuote(demo, "first");
    Json json = demo;
    // Leaves well-formed JSON whose only checkout lacks its id.
    json["checkouts"][0].erase("id");
    // Three kinds of damage: text that is not JSON, a member of the wrong type, and an entry
    // without a required member. load must answer each with an empty table and not throw.
    const std::string texts[] = {"not json", R"({"checkouts": 3})", writeJson(json)};
    for (const std::string& text : texts) {
        AtomicFile::write(file, text, AtomicFile::Durability::ordinary);
        EXPECT_TRUE(DemoCheckouts::load(file).checkouts.empty()) << text;
    }
}

}  // namespace
}  // namespace tarnel
