/*
 * Checks how sales order checks, overrides, addresses and taxes are read from JSON and shown.
 * Reading returns an empty optional when a required part is unusable, while lesser fields fall
 * back to a default and keep the check. The fixtures supply valid JSON, and the tests spoil one
 * part at a time. Text is generally trimmed before its length is judged, which is why several
 * inputs are longer than the limit and still pass.
 */
#include "SalesOrderFixtures.h"

#include "core/customers/CustomerAddressFields.h"
#include "core/salesorders/SalesOrderChoices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Fix = SalesOrderCheck::Fix;
using Level = SalesOrderCheck::Level;

// Starts from a valid warning and changes a single key, so a failed read can be blamed on that
// key.
std::optional<SalesOrderCheck> checkWith(const std::string& key, const Json& value)
{
    Json json = checkJson("tax", "warning");
    // A discarded value stands for "remove the key". Null can't play that part, because an
    // explicit null is a case of its own.
    if (value.is_discarded()) json.erase(key);
    else json[key] = value;
    return SalesOrderCheck::read(json);
}

TEST(SalesOrderChecks, TheIdDetailAndSummaryMustBeUsable)
{
    const Json gone = Json(Json::value_t::discarded);
    // The list must be present but may be empty.
    EXPECT_TRUE(checkWith("detail", Json::array()));
    EXPECT_FALSE(checkWith("detail", gone));
    EXPECT_FALSE(checkWith("detail", nullptr));
    EXPECT_FALSE(checkWith("detail", Json::array({std::string(10001, 'x')})));
    // One entry of the wrong type rejects the whole check, whereas a blank entry is just dropped,
    // as the next case shows.
    EXPECT_FALSE(checkWith("detail", Json::array({1})));
    EXPECT_EQ(checkWith("detail", Json::array({" a ", "  ", std::string(10000, 'x')}))->detail,
              (std::vector<std::string>{"a", std::string(10000, 'x')}));
    EXPECT_FALSE(checkWith("id", gone));
    EXPECT_FALSE(checkWith("id", " "));
    EXPECT_FALSE(checkWith("id", 5));
    EXPECT_FALSE(checkWith("id", std::string(201, 'i')));
    EXPECT_FALSE(checkWith("summary", 5));
    EXPECT_FALSE(checkWith("summary", ""));
    EXPECT_FALSE(checkWith("summary", std::string(1001, 's')));

    // A blank summary is accepted for a pass, but a check without a level doesn't count as one and
    // is refused.
    Json noLevel = checkJson("tax", "warning", "");
    noLevel.erase("level");
    EXPECT_FALSE(SalesOrderCheck::read(noLevel));
    const auto passed = SalesOrderCheck::read(checkJson("tax", "pass", ""));
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->level, Level::pass);
    // Level names are case-sensitive, and an unknown one reads as an error, so it can't slip
    // through as a pass.
    EXPECT_EQ(checkWith("level", "Warning")->level, Level::error);
}

TEST(SalesOrderChecks, TheOtherFieldsFallBack)
{
    EXPECT_EQ(checkWith("title", "  ")->title, "Check");
    EXPECT_EQ(checkWith("fix", "Tax")->fix, std::nullopt);
    EXPECT_EQ(checkWith("fix", "shippingCharge")->fix, Fix::shippingCharge);
    // A note is dropped from a warning and kept on a pass, as the case after it shows.
    EXPECT_EQ(checkWith("note", "strong")->note, std::nullopt);
    Json passed = checkJson("tax", "pass");
    passed["note"] = "strong";
    EXPECT_EQ(SalesOrderCheck::read(passed)->note, SalesOrderCheck::Note::strong);
    EXPECT_FALSE(checkWith("overridable", "true")->overridable);
    EXPECT_EQ(checkWith("override", "x")->override, std::nullopt);
    // The time is in milliseconds, so 2000 becomes second 2. A numeric reason is kept as text and
    // the name is trimmed.
    const auto overridden = checkWith("override", {{"by", " Sam "}, {"reason", 5}, {"at", 2000}});
    EXPECT_EQ(overridden->override, (SalesOrderOverride{"Sam", "5", Date::fromUnixSeconds(2)}));
}

TEST(SalesOrderChecks, Fixes)
{
    const auto fixes = [](const char* id, Fix fix) {
        return SalesOrderCheck::make(id, Level::error, "t", "s", {}, fix).fixes();
    };
    // On a contact check, a phone fix offers the email too, in that order. Billing stays alone,
    // and so does the fix of a check with another id.
    EXPECT_EQ(fixes("contact", Fix::phone), (std::vector<Fix>{Fix::email, Fix::phone}));
    EXPECT_EQ(fixes("contact", Fix::billing), (std::vector<Fix>{Fix::billing}));
    EXPECT_EQ(fixes("tax", Fix::tax), (std::vector<Fix>{Fix::tax}));
    EXPECT_TRUE(SalesOrderCheck::make("a", Level::error, "t", "s").fixes().empty());
    EXPECT_TRUE(isContact(Fix::shipping));
    EXPECT_FALSE(isContact(Fix::shipmentDate));
}

TEST(SalesOrderOverrides, Reasons)
{
    EXPECT_EQ(SalesOrderOverride::normalized("  two\t  \nwords  "), "two words");
    EXPECT_FALSE(SalesOrderOverride::isValidReason("  ab  "));
    // Length is judged on the normalized text: the two newlines become one space, which makes
    // three characters, the shortest reason shown to pass.
    EXPECT_TRUE(SalesOrderOverride::isValidReason("a\n\nb"));
    EXPECT_TRUE(SalesOrderOverride::isValidReason(std::string(500, 'r') + "   "));
    // 250 + 1 + 250 is 501 after the newlines collapse, one over the limit.
    EXPECT_FALSE(SalesOrderOverride::isValidReason(std::string(250, 'r') + "\n\n" + std::string(250, 'r')));
}

TEST(SalesOrderAddresses, AllSevenKeysAreRequired)
{
    // The value pointed to is a string and not an object, so there is no address to read.
    EXPECT_TRUE(SalesOrderAddress::read(&addressJson().at("city")) == std::nullopt);
    Json missing = addressJson();
    missing.erase("street2");
    EXPECT_FALSE(SalesOrderAddress::read(&missing));
    Json numeric = addressJson();
    numeric["zip"] = 62701;
    EXPECT_FALSE(SalesOrderAddress::read(&numeric));
    const Json empty = Json::object();
    EXPECT_FALSE(SalesOrderAddress::read(&empty));
    // Trimming comes before the limit of 200, and reading keeps the trimmed city.
    const Json longCity = addressJson("  " + std::string(200, 'c') + " ");
    EXPECT_EQ(SalesOrderAddress::read(&longCity)->city, std::string(200, 'c'));
    const Json tooLong = addressJson(std::string(201, 'c'));
    EXPECT_FALSE(SalesOrderAddress::read(&tooLong));

    SalesOrderAddress address{" A ", "", "", "Springfield", "", "62701", "US"};
    // Writing doesn't trim; spaces in an address built in code go out as they are.
    EXPECT_EQ(address.json().at("attention"), " A ");
    // The attention and country are left out, and empty parts leave no stray commas. State and zip
    // share one part, so a missing state leaves the zip alone.
    EXPECT_EQ(address.oneLine(), "Springfield, 62701");
    EXPECT_EQ((SalesOrderAddress{"A", "", "", "", "", "", "US"}).oneLine(), "");
    EXPECT_EQ((SalesOrderAddress{"", "1 Main", "Unit 4", "Springfield", "IL", "62701", ""}).oneLine(),
              "1 Main, Unit 4, Springfield, IL 62701");
}

TEST(SalesOrderAddresses, APickClearsAndBringsBackTheLoadedUnit)
{
    const SalesOrderAddress loaded{"Ada", "1 Main St", "Unit 4", "Springfield", "IL", "62701", "US"};
    SalesOrderAddress address = loaded;
    const CustomerAddressFields elsewhere{"", "9 Oak Ave", "", "Springfield", "IL", "62702", "US"};
    // The picked address has no unit, so the loaded "Unit 4" is cleared: it belonged to the old
    // street. The attention isn't touched by a pick.
    EXPECT_TRUE(address.fill(elsewhere, loaded, false, false));
    EXPECT_EQ(address.street2, "");
    EXPECT_EQ(address.attention, "Ada");
    EXPECT_EQ(address.address, "9 Oak Ave");
    const CustomerAddressFields back{"Someone", "1 Main Street", "", "Springfield", "IL", "62701", "US"};
    // With the third argument set, the loaded unit returns although the street is spelled
    // differently from the loaded one. The pick's own attention, "Someone", is ignored.
    address.fill(back, loaded, true, false);
    EXPECT_EQ(address.street2, "Unit 4");
    EXPECT_EQ(address.attention, "Ada");

    SalesOrderAddress typed = loaded;
    typed.street2 = "Suite 9";
    // With the last argument set, a unit that was typed survives a pick without one. A pick that
    // brings its own unit still replaces it, as below.
    typed.fill(elsewhere, loaded, false, true);
    EXPECT_EQ(typed.street2, "Suite 9");
    const CustomerAddressFields withUnit{"", "9 Oak Ave", "Apt 2", "Springfield", "IL", "62702", "US"};
    typed.fill(withUnit, loaded, false, true);
    EXPECT_EQ(typed.street2, "Apt 2");
}

TEST(SalesOrderTaxes, Labels)
{
    // The rate appears without padding, so 7 reads "7%" and not "7.00%".
    EXPECT_EQ((SalesOrderTax{"1", "State", *Decimal::parse("8.25")}).label(), "State (8.25%)");
    EXPECT_EQ((SalesOrderTax{"1", "County", Decimal(7)}).label(), "County (7%)");
}

}  // namespace
}  // namespace tarnel::testing
