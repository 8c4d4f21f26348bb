/*
 * Checks how the details of a drafted turn are written onto a quote sheet. Each test gives
 * detailsOnSheet a filled sheet and some arguments, then looks at what comes back: the new sheet,
 * the sentences said about it and the phone for a new customer. Much turns on the difference
 * between a detail that is absent, one that is empty and one that can't be used.
 */
#include "core/drafting/DraftDetails.h"
#include "core/drafting/DraftWords.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

// Built anew at each call, so a test can compare a written sheet with an untouched one.
QuoteSheet filledSheet() { return QuoteSheet{"Ada Park", "(555) 010-0000", "Bath", "QT-1", "", std::nullopt}; }

TEST(DraftDetails, EmptyDetailsChangeNothing)
{
    const auto written = drafting::detailsOnSheet(filledSheet(), ToolArgs());
    EXPECT_EQ(written.sheet, filledSheet());
    EXPECT_EQ(written.said, Texts{});
    EXPECT_FALSE(written.newCustomerPhone);
}

TEST(DraftDetails, EmptyTextsClearTheFieldsInOneSentence)
{
    const ToolArgs details(
        {{"customerName", ToolValue::text("")}, {"phone", ToolValue::text("")}, {"project", ToolValue::text("")}});
    const auto written = drafting::detailsOnSheet(filledSheet(), details);
    EXPECT_EQ(written.said, Texts{"Took the name and phone number and project off the quote."});
    EXPECT_EQ(written.sheet.prospectName, "");
    EXPECT_EQ(written.sheet.phone, "");
    EXPECT_EQ(written.sheet.project, "");
    EXPECT_EQ(written.sheet.number, "QT-1");
    // An empty string here means the phone was cleared; no value, as in the test above, means it
    // wasn't touched.
    EXPECT_EQ(written.newCustomerPhone, std::optional<std::string>(""));
}

TEST(DraftDetails, TextsAreTidiedAndSaid)
{
    struct Case {
        const char* name;
        ToolArgs details;
        QuoteSheet sheet;
        Texts said;
        std::optional<std::string> phone;
    };
    const std::string spoken = "six one seven five five five zero one two three";
    const std::string phone = DraftWords::spokenPhone(spoken);
    // A name all in lower case gets capitals, but one that already has some is kept, so McDonald
    // jr stays as typed. Spaces alone change nothing, where an empty phone would clear the field.
    // In the last case the removal is said before the project, though the project was given first.
    const Case cases[] = {
        {"name in lower case",
         ToolArgs({{"customerName", ToolValue::text("  mary o'neil\n")}}),
         QuoteSheet{"Mary O'Neil", "(555) 010-0000", "Bath", "QT-1", "", std::nullopt},
         {"For Mary O'Neil."},
         std::nullopt},
        {"name in mixed case kept",
         ToolArgs({{"customerName", ToolValue::text("McDonald jr")}}),
         QuoteSheet{"McDonald jr", "(555) 010-0000", "Bath", "QT-1", "", std::nullopt},
         {"For McDonald jr."},
         std::nullopt},
        {"spoken phone",
         ToolArgs({{"phone", ToolValue::text(spoken)}}),
         QuoteSheet{"Ada Park", phone, "Bath", "QT-1", "", std::nullopt},
         {"Phone " + phone + "."},
         phone},
        {"phone of spaces", ToolArgs({{"phone", ToolValue::text("   ")}}), filledSheet(), {}, std::nullopt},
        {"phone as a number", ToolArgs({{"phone", ToolValue::number(5550100)}}), filledSheet(), {}, std::nullopt},
        {"project",
         ToolArgs({{"project", ToolValue::text("kitchen remodel")}, {"customerName", ToolValue::text("")}}),
         QuoteSheet{"", "(555) 010-0000", "Kitchen remodel", "QT-1", "", std::nullopt},
         {"Took the name off the quote.", "Project Kitchen remodel."},
         std::nullopt},
    };
    for (const Case& testCase : cases) {
        const auto written = drafting::detailsOnSheet(filledSheet(), testCase.details);
        EXPECT_EQ(written.sheet, testCase.sheet) << testCase.name;
        EXPECT_EQ(written.said, testCase.said) << testCase.name;
        EXPECT_EQ(written.newCustomerPhone, testCase.phone) << testCase.name;
    }
    // The spoken case takes its expected phone from spokenPhone itself, so this line pins the real
    // digits.
    EXPECT_EQ(phone, "(617) 555-0123");
}

}  // namespace
}  // namespace tarnel
