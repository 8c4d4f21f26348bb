/*
 * Pins down how a customer's address and contact details are normalized, read, edited and put back
 * into the directory entry. The first tests fix the suffix and direction tables, then the street
 * keys, whose results show the same short suffixes and directions. The address tests then rely on
 * loose comparison of streets and units when a picked place is filled into a form. The last tests
 * send one contact JSON through both EditableCustomer and Customer, so that the editor and the
 * directory must agree on the primary person, and then merge an edit back over the directory's
 * copy.
 */
#include "core/common/Json.h"
#include "core/customers/Customer.h"
#include "core/customers/CustomerAddressFields.h"
#include "core/customers/CustomerEditFields.h"
#include "core/customers/StreetSuffixes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace tarnel {
namespace {

// The parse result is dereferenced without a check, so the text passed in must be valid JSON.
Json addressJson(std::string_view text) { return *parseJson(text); }

TEST(StreetSuffixes, TheTablesHoldThePostalServiceSuffixesAndTheDirections)
{
    const auto& suffixes = StreetSuffixes::suffixes();
    // The exact counts here and below make any added or dropped entry fail, so a deliberate change
    // to the tables has to change these numbers too.
    EXPECT_EQ(suffixes.size(), 549U);
    std::set<std::string_view> standards;
    for (const auto& [key, standard] : suffixes) {
        standards.insert(standard);
        // Keys hold lowercase ASCII letters alone, so a word needs its case folded and its
        // punctuation removed before the lookup: "St." is not a key, "st" is.
        EXPECT_TRUE(!key.empty() && key.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos)
            << key;
        // No word may be in both tables, or its short form would depend on which table is asked
        // first.
        EXPECT_EQ(StreetSuffixes::directions().count(key), 0U) << key;
    }
    EXPECT_EQ(standards.size(), 202U);
    // Each short form is also a key that maps to itself, so folding a second time changes nothing:
    // "avenue" gives "ave", and "ave" gives "ave". A missing key makes at() throw.
    for (const std::string_view standard : standards) EXPECT_EQ(suffixes.at(standard), standard) << standard;
    EXPECT_EQ(StreetSuffixes::directions().size(), 16U);

    // Near neighbours are here on purpose. "fall" and "falls" keep different short forms, as do
    // "mdw" and "mdws", while "parkway" and "parkways" share "pkwy" and both "ht" and "heights"
    // give "hts".
    const std::vector<std::pair<std::string_view, std::string_view>> rows{
        {"avenue", "ave"},   {"av", "ave"},       {"aven", "ave"},      {"avn", "ave"},        {"street", "st"},
        {"str", "st"},       {"strt", "st"},      {"st", "st"},         {"boulevard", "blvd"}, {"boul", "blvd"},
        {"boulv", "blvd"},   {"parkway", "pkwy"}, {"parkways", "pkwy"}, {"pky", "pkwy"},       {"pkwys", "pkwy"},
        {"centre", "ctr"},   {"cntr", "ctr"},     {"cen", "ctr"},       {"crossing", "xing"},  {"crssng", "xing"},
        {"heights", "hts"},  {"ht", "hts"},       {"wy", "way"},        {"fall", "fall"},      {"falls", "fls"},
        {"meadows", "mdws"}, {"medows", "mdws"},  {"mdw", "mdw"},       {"park", "park"},
    };
    for (const auto& [key, standard] : rows) EXPECT_EQ(suffixes.at(key), standard) << key;
}

TEST(CustomerAddressFields, StreetKeysFoldSpellingsOfOneStreet)
{
    // Direction letters written apart are joined, so "s. w. 3rd" becomes "sw 3rd", but spelled-out
    // words stay apart, so "North West St" becomes "n w st". One letter followed by a word, as in
    // "N. East", is not joined either. Full stops, commas, "#" and the curly apostrophe disappear,
    // while a hyphen and a slash stay.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"123 N. Main Street, Apt #4", "123 n main st apt 4"},
        {"N.W. 5th Ave.", "nw 5th ave"},
        {"North West St", "n w st"},
        {"N. East Dr", "n e dr"},
        {"s. w. 3rd", "sw 3rd"},
        {"O\u2019Brien Rd", "obrien rd"},
        {"Main St.", "main st"},
        {"main street", "main st"},
        {"", ""},
        {"12 Park Avenue", "12 park ave"},
        {"5 Oak-Hill Rd / Unit 2", "5 oak-hill rd / unit 2"},
    };
    for (const auto& [street, key] : rows) EXPECT_EQ(CustomerAddressFields::streetKey(street), key) << street;
    // Both sides come to "ne main st", through joined letters on the left and a folded suffix on
    // the right.
    EXPECT_EQ(CustomerAddressFields::streetKey("N. E. Main St"), CustomerAddressFields::streetKey("NE Main Street"));
}

TEST(CustomerAddressFields, ReadingWritingAndEmptiness)
{
    // Holds one value of each awkward kind: a number, a boolean, an object and text with outer
    // whitespace. The number becomes its digits, the boolean and the object become empty, and the
    // text is trimmed.
    const Json stored =
        addressJson(R"({"zip":12345,"state":true,"country":{"a":1},"city":"  Tarnel\n","attention":"Ada"})");
    const auto read = CustomerAddressFields::read(&stored);
    EXPECT_EQ(read.zip, "12345");
    EXPECT_EQ(read.state, "");
    EXPECT_EQ(read.country, "");
    EXPECT_EQ(read.city, "Tarnel");
    EXPECT_EQ(read["attention"], "Ada");
    // Reading by an unknown key gives empty text instead of failing.
    EXPECT_EQ(read["nothing"], "");

    CustomerAddressFields written;
    written.set("city", "Ames");
    // An unknown key is accepted without an exception and leaves the city as it was set.
    written.set("nothing", "x");
    EXPECT_EQ(written.city, "Ames");
    // An empty address still writes all seven keys, each with empty text, so a reader finds every
    // key present.
    const Json empty = CustomerAddressFields{}.json();
    EXPECT_EQ(empty.size(), 7U);
    for (const std::string_view key : CustomerAddressFields::keys()) EXPECT_EQ(empty.at(std::string(key)), "");

    // A country by itself is enough to make the address count as filled in.
    CustomerAddressFields countryOnly;
    countryOnly.country = "US";
    EXPECT_FALSE(countryOnly.isEmpty());
    // Spaces and line breaks do not count as content.
    CustomerAddressFields blank;
    blank.city = "  \n";
    blank.attention = " ";
    EXPECT_TRUE(blank.isEmpty());
}

CustomerAddressFields place(std::string street, std::string unit, std::string city, std::string state, std::string zip)
{
    // The values are matched by position: attention, street, second line, city, state, zip,
    // country. Reordering the struct's members would silently put these texts in the wrong fields.
    return {"", std::move(street), std::move(unit), std::move(city), std::move(state), std::move(zip), "US"};
}

// The steps share one form, so their order matters: the first pick clears the unit and returns
// true, and the second passes true as its third argument and gets the unit back.
TEST(CustomerAddressFields, APickClearsTheLoadedUnitOnAnotherStreetAndBringsItBackOnTheLoadedOne)
{
    const CustomerAddressFields loaded{"Ada", "100 Main St", "Apt 2", "Ames", "IA", "12345", "US"};
    CustomerAddressFields form = loaded;
    // Differs from the loaded "Apt 2" in case and spacing, yet must still be recognized as the
    // loaded unit and cleared with it.
    form.street2 = "  apt   2 ";

    EXPECT_TRUE(form.fill(place("200 Oak Ave", "", "Ames", "IA", "12345"), loaded, false, false));
    EXPECT_EQ(form.address, "200 Oak Ave");
    EXPECT_EQ(form.street2, "");
    EXPECT_EQ(form.attention, "Ada");

    // Still the loaded address, although the suffix, the city's case, the state's leading space
    // and the longer zip code differ. The unit returns in its loaded spelling, "Apt 2", not as "
    // apt   2 ", while the city takes the spelling of the place.
    EXPECT_FALSE(form.fill(place("100 Main Street", "", "ames", " IA", "12345-6789"), loaded, true, false));
    EXPECT_EQ(form.street2, "Apt 2");
    EXPECT_EQ(form.city, "ames");

    // A unit that came with the place wins, typed or not.
    EXPECT_FALSE(form.fill(place("9 Elm St", "Suite 5", "Ames", "IA", "12345"), loaded, false, true));
    EXPECT_EQ(form.street2, "Suite 5");

    // A typed second line stays.
    CustomerAddressFields typed = loaded;
    // The same pick as the first one, but with the last argument true, which marks the second line
    // as typed and keeps it from being cleared.
    typed.fill(place("200 Oak Ave", "", "Ames", "IA", "12345"), loaded, false, true);
    EXPECT_EQ(typed.street2, "Apt 2");

    // An empty picked street keeps the typed one and still replaces the rest, empty or not.
    CustomerAddressFields kept = loaded;
    kept.fill(CustomerAddressFields{}, loaded, false, false);
    EXPECT_EQ(kept.address, "100 Main St");
    EXPECT_EQ(kept.street2, "Apt 2");
    EXPECT_EQ(kept.city, "");
    EXPECT_EQ(kept.country, "");

    // Nothing loaded: the second line stays as it is.
    EXPECT_EQ(CustomerAddressFields::pickedLine2(" Apt 2", "200 Oak Ave", "", std::nullopt, std::nullopt, false),
              " Apt 2");
}

TEST(EditableCustomer, AZohoContactTakesBlankFieldsFromItsPrimaryPerson)
{
    // The contact's own e-mail is a single space and its first name is empty, so both count as
    // blank and come from the flagged person. The flag is the text "true" rather than a boolean,
    // and must still work.
    const auto contact = addressJson(R"({
        "contact_id":"201","contact_name":" Ada Works ","company_name":"Ada Co","email":" ",
        "first_name":"","currency_code":"usd",
        "billing_address":{"address":"100 Main St","zip":12345},
        "contact_persons":[
          {"contact_person_id":"301","first_name":"Bob","email":"bob@example.com","is_primary_contact":false},
          {"contact_person_id":"302","first_name":"Ada","last_name":"L","email":"ada@example.com","mobile":"555",
           "is_primary_contact":"true"}]})");
    const auto customer = EditableCustomer::fromZohoContact(contact);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->id, "201");
    EXPECT_EQ(customer->fields.name, "Ada Works");
    EXPECT_EQ(customer->fields.firstName, "Ada");
    EXPECT_EQ(customer->fields.email, "ada@example.com");
    EXPECT_EQ(customer->fields.mobile, std::optional<std::string>("555"));
    EXPECT_EQ(customer->fields.billing.zip, "12345");
    EXPECT_EQ(customer->contactPersonID, "302");
    EXPECT_EQ(customer->currency, "USD");
    EXPECT_FALSE(customer->updatedAt);

    // With two people and no flag nobody is chosen, so the first name stays empty although Bob has
    // one.
    auto noPrimary = contact;
    noPrimary["contact_persons"][1]["is_primary_contact"] = false;
    const auto plain = EditableCustomer::fromZohoContact(noPrimary);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->fields.firstName, "");
    EXPECT_EQ(plain->contactPersonID, "");
    EXPECT_FALSE(EditableCustomer::fromZohoContact(addressJson(R"({"contact_name":"No id"})")));
}

TEST(EditableCustomer, TheEditorAndTheDirectoryTakeTheSamePrimaryPerson)
{
    // Both texts lack their closing brace, so that each case can add a flag before closing the
    // object.
    const std::string bob = R"({"contact_person_id":"301","first_name":"Bob","email":"bob@example.com")";
    const std::string ada = R"({"contact_person_id":"302","first_name":"Ada","email":"ada@example.com")";
    const struct {
        const char* label;
        std::string extra;
        std::string people;
        std::string email;
    } cases[] = {
        {"named by the contact over a flag", R"("primary_contact_id":"302",)",
         bob + R"(,"is_primary_contact":true},)" + ada + "}", "ada@example.com"},
        {"named with spaces", R"("primary_contact_id":" 301 ",)", bob + "}," + ada + R"(,"is_primary_contact":true})",
         "bob@example.com"},
        {"an unknown name falls to the flag", R"("primary_contact_id":"999",)",
         bob + "}," + ada + R"(,"is_primary_contact":true})", "ada@example.com"},
        {"the only person", "", ada + "}", "ada@example.com"},
        {"two unflagged people", "", bob + "}," + ada + "}", ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        // The extra text sits directly before the next key, so a case that fills it must end it
        // with a comma.
        const Json contact = addressJson(R"({"contact_id":"201","contact_type":"customer","contact_name":"Works",)" +
                                         test.extra + R"("contact_persons":[)" + test.people + "]}");
        const Customer read = Customer::fromZoho(contact, Date::fromReferenceSeconds(1), true);
        const auto edited = EditableCustomer::fromZohoContact(contact);
        ASSERT_TRUE(edited);
        EXPECT_EQ(read.email, test.email);
        EXPECT_EQ(edited->fields.email, read.email);
        const auto person = std::find_if(read.people.begin(), read.people.end(),
                                         [&read](const CustomerPerson& p) { return p.email == read.email; });
        // The iterator is dereferenced just when an e-mail was found; for two unflagged people
        // there is no person to point at.
        EXPECT_EQ(edited->contactPersonID, read.email.empty() ? "" : person->id);
    }
}

TEST(EditableCustomer, TheDirectoryEntryCarriesTheEditOverWhatTheEditorDoesNotHold)
{
    const auto contact = addressJson(R"({
        "contact_id":"201","contact_type":"customer","contact_name":"Ada Works","status":"inactive","mobile":"777",
        "contact_persons":[
          {"contact_person_id":"301","first_name":"Bob","email":"bob@example.com","phone":"1"},
          {"contact_person_id":"302","first_name":"Ada","email":"ada@example.com","is_primary_contact":true}]})");
    const Customer base = Customer::fromZoho(contact, Date::fromReferenceSeconds(1), true);
    auto edited = EditableCustomer::fromZohoContact(contact);
    ASSERT_TRUE(edited);
    edited->fields.name = "Ada Renamed";
    edited->fields.email = "new@example.com";
    // An absent mobile number means the editor has no value for it, so the entry must keep the
    // directory's "777" instead of erasing it.
    edited->fields.mobile.reset();
    edited->fields.billing.city = "Ames";

    const auto entry = edited->directoryCustomer(&base, Date::fromReferenceSeconds(2));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, "Ada Renamed");
    EXPECT_EQ(entry->status, "inactive");
    EXPECT_EQ(entry->mobile, "777");
    EXPECT_TRUE(entry->isDetail);
    ASSERT_EQ(entry->people.size(), 2U);
    // The new e-mail goes to person 302, the one the editor was filled from, and Bob's stays as it
    // was.
    EXPECT_EQ(entry->people[0].email, "bob@example.com");
    EXPECT_EQ(entry->people[1].email, "new@example.com");
    EXPECT_TRUE(entry->people[1].isPrimary);

    // Without a base entry there is nothing to take people or status from, so both stay empty.
    const auto bare = edited->directoryCustomer(nullptr, Date::fromReferenceSeconds(2));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->people.empty());
    EXPECT_EQ(bare->status, "");

    // An entry cannot be made without an ID, even when a base entry that has one is passed in.
    EditableCustomer nameless = *edited;
    nameless.id.clear();
    EXPECT_FALSE(nameless.directoryCustomer(&base, Date::fromReferenceSeconds(2)));
}

}  // namespace
}  // namespace tarnel
