/*
 * Checks the sentences shown for a quote's sales order: its summary line, the submitted notice and
 * the submit status. quoteView() supplies a ready, checked quote, and the tests change the few
 * fields they are about. The current time, the locale and the time zone are passed in where a text
 * depends on them, so the expected texts can be literal strings.
 */
#include "core/common/Decimal.h"
#include "core/salesorders/SalesOrderTexts.h"
#include "core/salesorders/SalesOrderView.h"

#include <gtest/gtest.h>

namespace tarnel::testing {
namespace {

// A fixed present: quoteView() places the check five minutes before it, which makes the relative
// time in the summaries repeatable.
const Date checkTime = Date::fromUnixSeconds(1'780'000'000);

SalesOrderView quoteView(const std::string& customer, std::optional<int> lines)
{
    SalesOrderView view;
    view.estimateID = "11";
    view.customerName = customer;
    view.state = SalesOrderState::ready;
    view.fingerprint = "f-1";
    view.quote = SalesOrderQuote{.total = Decimal::parse("1250").value(), .currency = "USD", .shipping = std::nullopt, .lines = lines, .date = ""};
    view.checkedAt = checkTime.advanced(-5 * 60);
    return view;
}

TEST(SalesOrderTexts, SummaryJoinsThePartsTheAnswerHas)
{
    struct Case {
        const char* name;
        SalesOrderView view;
        std::string expected;
    };
    SalesOrderView bare;
    SalesOrderView unchecked = quoteView("Ada Wren", 3);
    unchecked.checkedAt.reset();
    // A part that is absent takes its separator with it. A missing line count drops the part,
    // while a count of 0 is a known value and prints as 0 lines.
    const Case cases[] = {
        {"everything", quoteView("Ada Wren", 1), "Ada Wren \u00b7 $1,250.00 \u00b7 1 line \u00b7 checked 5 minutes ago"},
        {"no customer leaves no empty part", quoteView("", 1), "$1,250.00 \u00b7 1 line \u00b7 checked 5 minutes ago"},
        {"no line count", quoteView("Ada Wren", std::nullopt), "Ada Wren \u00b7 $1,250.00 \u00b7 checked 5 minutes ago"},
        {"zero lines", quoteView("Ada Wren", 0), "Ada Wren \u00b7 $1,250.00 \u00b7 0 lines \u00b7 checked 5 minutes ago"},
        {"not checked", unchecked, "Ada Wren \u00b7 $1,250.00 \u00b7 3 lines"},
        {"nothing", bare, ""},
    };
    for (const Case& each : cases) EXPECT_EQ(SalesOrderTexts::summary(each.view, checkTime, "en_US"), each.expected) << each.name;

    SalesOrderView yesterday = quoteView("Ada Wren", 2);
    // Twenty-six hours back reads as yesterday, not as a number of hours.
    yesterday.checkedAt = checkTime.advanced(-26 * 3600);
    EXPECT_EQ(SalesOrderTexts::summary(yesterday, checkTime, "en_US"), "Ada Wren \u00b7 $1,250.00 \u00b7 2 lines \u00b7 checked yesterday");
}

TEST(SalesOrderTexts, SubmittedDetailNamesTheMomentWhenKnown)
{
    SalesOrderView view = quoteView("Ada Wren", 1);
    view.state = SalesOrderState::submitted;
    EXPECT_EQ(SalesOrderTexts::submittedDetail(view, "en_US", "UTC"), "Submitted. The warehouse takes it from here.");
    // The expected text has a narrow no-break space, U+202F, before PM; an ordinary space would
    // not match.
    view.submittedAt = Date::fromUnixSeconds(1'781'709'840);  // 2026-06-17 15:24 UTC
    EXPECT_EQ(SalesOrderTexts::submittedDetail(view, "en_US", "UTC"),
              "Submitted Jun 17, 2026, 3:24\u202fPM. The warehouse takes it from here.");
}

TEST(SalesOrderTexts, SubmitStatusEndsWithOnePeriod)
{
    struct Case {
        SalesOrderState state;
        int errors;
        std::string fingerprint;
        std::string expected;
    };
    // Some reasons from blockedBy() end with a period, such as the one for submitting, and others
    // do not. The status must close with a single period in both cases.
    const Case cases[] = {
        {SalesOrderState::ready, 0, "f-1", "All clear. Submitting creates the sales order in Zoho Books."},
        {SalesOrderState::submitting, 0, "f-1", "Before submitting: It is being submitted."},
        {SalesOrderState::unknown, 0, "f-1", "Before submitting: Check again first."},
        {SalesOrderState::blocked, 2, "f-1", "Before submitting: 2 errors to fix."},
        {SalesOrderState::ready, 0, "", "Before submitting: Check again first."},
    };
    for (const Case& each : cases) {
        SalesOrderView view = quoteView("Ada Wren", 1);
        view.state = each.state;
        view.fingerprint = each.fingerprint;
        for (int index = 0; index < each.errors; ++index)
            view.checks.push_back(SalesOrderCheck::make("tax" + std::to_string(index), SalesOrderCheck::Level::error, "Tax", "No tax."));
        // The view stores its error and warning counts, so they have to be brought in line with
        // the checks just added before the status is asked for.
        view.recount();
        EXPECT_EQ(SalesOrderTexts::submitStatus(view), each.expected) << each.expected;
    }
}

}  // namespace
}  // namespace tarnel::testing
