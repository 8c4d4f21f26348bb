/*
 * Checks the short texts of the account settings and the choice of the server address. The text
 * tests pass plain values and compare the finished line. The server test also sets an environment
 * variable, whose changes runningBaseURL() follows from call to call, so it clears the variable
 * before and after.
 */
#include "core/shell/AccountSettingsText.h"
#include "core/planwright/PlanwrightAPI.h"
#include "core/planwright/PlanwrightSignInText.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(AccountSettingsText, WritesTheLeftoverLinksWithTheirFilledPartsOnly)
{
    struct Case {
        LegacyPaymentLinks::Link link;
        const char* row;
    };
    // Empty parts vanish with their label and separator, so d begins with a lowercase retainer and
    // e gives an empty row. The order is fixed: quote, retainer, invoice, amount.
    const Case cases[] = {
        {{"a", "", "", "", "$50.00", true}, "$50.00"},
        {{"b", "Q-7", "", "", "$50.00", false}, "Quote Q-7 \u00B7 $50.00"},
        {{"c", "Q-7", "RET-2", "INV-9", "$50.00", false},
         "Quote Q-7 \u00B7 retainer RET-2 \u00B7 Square invoice INV-9 \u00B7 $50.00"},
        {{"d", "", "RET-2", "", "", false}, "retainer RET-2"},
        {{"e", "", "", "", "", false}, ""},
    };
    for (const Case& item : cases) EXPECT_EQ(AccountSettingsText::leftoverRow(item.link), item.row) << item.link.id;
}

TEST(AccountSettingsText, WritesTheHeaderAndTheOrganization)
{
    EXPECT_EQ(AccountSettingsText::signedInHeader(std::nullopt), "Signed in to Brimmoral");
    EXPECT_EQ(AccountSettingsText::signedInHeader("sam@example.com"), "Signed in as sam@example.com");
    EXPECT_EQ(AccountSettingsText::organizationRow("42", "Oak Street"), "Oak Street \u00B7 42");
    // A missing name shows the identifier on both sides.
    EXPECT_EQ(AccountSettingsText::organizationRow("42", std::nullopt), "42 \u00B7 42");
}

TEST(AccountSettingsText, ShowsTheConnectionMessageOnlyWhenItSaysSomethingElse)
{
    const std::optional<std::string> none;
    const std::optional<std::string> same = "Sign in again.";
    const std::optional<std::string> other = "No Books organization.";
    // The result is the second message, provided it is present and differs from the first. An
    // equal text gives nullopt, and so does a missing second message even when the first is set.
    EXPECT_EQ(AccountSettingsText::shownConnectionMessage(same, same), none);
    EXPECT_EQ(AccountSettingsText::shownConnectionMessage(same, other), other);
    EXPECT_EQ(AccountSettingsText::shownConnectionMessage(none, other), other);
    EXPECT_EQ(AccountSettingsText::shownConnectionMessage(same, none), none);
}

TEST(AccountSettingsText, CountsWithTheSyncTime)
{
    // 2025-03-05 14:07 in UTC; the zone of the computer is the test's.
    setenv("TZ", "UTC", 1);
    tzset();
    // Reference seconds count from the start of 2001 in UTC.
    const Date syncedAt = Date::fromReferenceSeconds(762876420);
    // The count is written without a thousands separator. The date comes from dateAndTimeText(),
    // so this checks how the line is put together and not how dates are formatted.
    EXPECT_EQ(AccountSettingsText::countLine(1234, "items", "catalog sync", syncedAt, "en_US"),
              "1234 indexed items \u00B7 Last catalog sync " + dateAndTimeText(syncedAt, "en_US"));
}

TEST(AccountSettingsText, ThePlanwrightPageIsOnTheProductionHost)
{
    // The page is derived from the production address, so the two must change together.
    EXPECT_EQ(PlanwrightSignInText::planwrightAccount(),
              PlanwrightAPI::origin(PlanwrightAPI::productionBaseURL()) + "/");
    EXPECT_EQ(PlanwrightSignInText::appearance.find("Mac"), std::string_view::npos);
}

// Only a server on this computer may take the place of the production server.
TEST(AccountSettingsText, ALocalServerIsTakenOnlyOnThisComputer)
{
    struct Case {
        const char* value;
        bool taken;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8123", true},
        {"http://localhost:8123", true},
        {"http://localhost", true},
        {"https://planwright.example.com", false},
        {"http://planwright.example.com", false},
        {"http://127.0.0.1:8123/api", false},
        {"http://user@127.0.0.1:8123", false},
        {"", false},
        {"127.0.0.1:8123", false},
    };
    for (const Case& item : cases)
        EXPECT_EQ(PlanwrightAPI::localServer(item.value).has_value(), item.taken) << item.value;
    EXPECT_FALSE(PlanwrightAPI::localServer(nullptr));
    // A value inherited from the surrounding environment would otherwise decide the first result.
    unsetenv(PlanwrightAPI::localServerVariable);
    EXPECT_EQ(PlanwrightAPI::runningBaseURL(), PlanwrightAPI::productionBaseURL());
    setenv(PlanwrightAPI::localServerVariable, "http://127.0.0.1:8123", 1);
    EXPECT_EQ(PlanwrightAPI::runningBaseURL(), "http://127.0.0.1:8123");
    // A refused value falls back to the production address instead of failing.
    setenv(PlanwrightAPI::localServerVariable, "http://planwright.example.com", 1);
    EXPECT_EQ(PlanwrightAPI::runningBaseURL(), PlanwrightAPI::productionBaseURL());
    unsetenv(PlanwrightAPI::localServerVariable);
}

}  // namespace
}  // namespace tarnel
