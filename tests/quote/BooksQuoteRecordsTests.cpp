/*
 * Covers the accounting records a quote uses: how fromJson reads them from server JSON, how a tax,
 * location or item is picked for a quote, and how records survive storage. Reading is strict about
 * a record's own ID and forgiving elsewhere, replacing unusable values with a default or no value.
 * The choice functions return no value when the candidates stay ambiguous. The stored form is a
 * separate path through the JSON library's conversions with its own keys, so the two kinds of JSON
 * aren't interchangeable.
 */
#include "QuoteTestSupport.h"

#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/quote/QuoteJSON.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using quotetest::dec;

// Dereferences the parse result unchecked, so the text passed in must be valid JSON.
Json parsed(std::string_view text) { return *parseJson(text); }

// Catches TarnelError alone: another exception type escapes and fails the test, so bad input has
// to be reported through the program's own error.
std::string readFailure(const std::function<void()>& read)
{
    try {
        read();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "read";
}

TEST(BooksQuoteRecordReading, IDsMustBeNumericText)
{
    struct Case {
        const char* id;
        bool valid;
    };
    // The id column is raw JSON, with quotes where it is a string, so 123 is a number and "12a" is
    // text. Surrounding whitespace is tolerated; a fraction isn't, as number or as text. The
    // Arabic-Indic digits in the last row pass, so the check isn't limited to ASCII 0 to 9.
    const Case cases[] = {{"123", true},   {"\" 123\\n\"", true}, {"\"12a\"", false}, {"\"1.5\"", false},
                          {"\"\"", false}, {"1.5", false},        {"true", false},    {"null", false},
                          {"\"١٢\"", true}};
    for (const Case& row : cases) {
        const Json json = parsed(std::string(R"({"tax_id":)") + row.id + "}");
        EXPECT_EQ(readFailure([&] { BooksTax::fromJson(json); }),
                  row.valid ? "read" : "Zoho returned a tax without a valid ID.")
            << row.id;
    }
    EXPECT_EQ(BooksTax::fromJson(parsed(R"({"tax_id":" 123\n"})")).id, "123");
    // An empty object has no ID field at all. The first column is the phrase the message inserts
    // for that record type.
    const std::pair<const char*, std::function<void()>> subjects[] = {
        {"a tax exemption", [] { BooksTaxExemption::fromJson(Json::object()); }},
        {"a Books customer", [] { BooksQuoteCustomer::fromJson(Json::object()); }},
        {"a Books item", [] { BooksQuoteItem::fromJson(Json::object()); }},
        {"a Books location", [] { BooksLocation::fromJson(Json::object()); }},
        {"a Books price list", [] { BooksPriceList::fromJson(Json::object()); }},
    };
    for (const auto& [subject, read] : subjects) {
        EXPECT_EQ(readFailure(read), "Zoho returned " + std::string(subject) + " without a valid ID.");
    }
}

TEST(BooksQuoteRecordReading, OtherFieldsAreLenient)
{
    // A blank name gets a default, and the tax authority ID "9x" is dropped instead of failing the
    // record as a bad tax_id would.
    const auto tax = BooksTax::fromJson(
        parsed(R"({"tax_id":1,"tax_name":"  ","tax_percentage":"6.25","status":"Inactive","tax_authority_id":"9x"})"));
    EXPECT_EQ(tax.name, "Unnamed tax");
    EXPECT_EQ(tax.percentage, dec("6.25"));
    EXPECT_EQ(tax.taxAuthorityID, std::nullopt);
    EXPECT_FALSE(tax.isActive());
    // A decimal comma, a word and a boolean leave the percentage without a value; none of them is
    // taken as 0.
    for (const char* percentage : {R"("6,25")", R"("six")", "true"}) {
        EXPECT_EQ(BooksTax::fromJson(parsed(std::string(R"({"tax_id":1,"tax_percentage":)") + percentage + "}")).percentage,
                  std::nullopt);
    }

    // The name falls through the blank contact name and the empty display name to the trimmed
    // company name. The text "TRUE" counts as a boolean; the number 1 in the next record doesn't.
    const auto customer = BooksQuoteCustomer::fromJson(
        parsed(R"({"contact_id":"5","contact_name":" ","display_name":"","company_name":"Acme ","is_taxable":"TRUE"})"));
    EXPECT_EQ(customer.name, "Acme");
    EXPECT_EQ(customer.company, "Acme");
    EXPECT_EQ(customer.isTaxable, true);
    const auto unnamed = BooksQuoteCustomer::fromJson(parsed(R"({"contact_id":"5","is_taxable":1})"));
    EXPECT_EQ(unnamed.name, "Unnamed customer");
    EXPECT_EQ(unnamed.company, "");
    EXPECT_EQ(unnamed.isTaxable, std::nullopt);

    const auto priceList = BooksPriceList::fromJson(parsed(R"({"pricebook_id":77,"sales_or_purchase_type":" Purchases "})"));
    EXPECT_EQ(priceList.name, "Price list 77");
    EXPECT_FALSE(priceList.isSales);
    EXPECT_TRUE(priceList.isActive);
    // A blank first type field gives way to the second, so "purchase" decides. With neither field,
    // as below, the list counts as a sales list.
    EXPECT_FALSE(BooksPriceList::fromJson(parsed(R"({"pricebook_id":7,"sales_or_purchase_type":" ","sales_or_purchase":"purchase"})"))
                     .isSales);
    EXPECT_TRUE(BooksPriceList::fromJson(parsed(R"({"pricebook_id":7})")).isSales);
    EXPECT_FALSE(BooksPriceList::fromJson(parsed(R"({"pricebook_id":7,"status":"INACTIVE"})")).isActive);
}

TEST(BooksQuoteRecordChoices, PreferredTax)
{
    const auto tax = [](std::string id, std::string name, const char* percentage, std::string status = "active") {
        return BooksTax{std::move(id), std::move(name), dec(percentage), "", std::move(status), std::nullopt, std::nullopt};
    };
    const auto chosen = [](const std::vector<BooksTax>& taxes, std::optional<std::string> defaultID = std::nullopt) {
        const auto found = preferredQuoteTax(taxes, defaultID);
        return found ? found->id : std::string("none");
    };
    // A tax found by name also needs the rate 6.25 and an active status, and it has to be the only
    // one: this list has two and yields none. Rates compare as numbers, so 6.250 qualifies and 6.3
    // doesn't. "MA2024" is recognised, "Mass" isn't.
    EXPECT_EQ(chosen({tax("1", "MA Sales Tax", "6.25"), tax("2", "ma sales tax", "6.25")}), "none");
    EXPECT_EQ(chosen({tax("1", "Other", "5"), tax("2", "MA Sales Tax · Demo", "6.25")}), "2");
    EXPECT_EQ(chosen({tax("1", "The MASSACHUSETTS rate", "6.250")}), "1");
    EXPECT_EQ(chosen({tax("1", "MA Sales Tax", "6.3")}), "none");
    EXPECT_EQ(chosen({tax("1", "MA2024 tax", "6.25")}), "1");
    EXPECT_EQ(chosen({tax("1", "Mass tax", "6.25")}), "none");
    EXPECT_EQ(chosen({tax("1", "MA Sales Tax", "6.25", "Inactive")}), "none");
    // A given default ID is final: 9 isn't in the list, and the search by name that would find tax
    // 1 isn't tried.
    EXPECT_EQ(chosen({tax("1", "MA Sales Tax", "6.25"), tax("2", "B", "1")}, "9"), "none");
    EXPECT_EQ(chosen({tax("1", "MA Sales Tax", "6.25"), tax("2", "B", "1")}, "2"), "2");
}

TEST(BooksQuoteRecordChoices, PreferredLocation)
{
    const auto location = [](std::string id, std::string name, std::optional<bool> primary = std::nullopt) {
        return BooksLocation{std::move(id), std::move(name), "active", "", primary, std::nullopt};
    };
    const auto chosen = [](const std::vector<BooksLocation>& locations) {
        const auto found = preferredQuoteLocation(locations, std::nullopt);
        return found ? found->id : std::string("none");
    };
    // Case and the hyphen don't matter in the name, but extra or absent words do: "Millbrook
    // office east" and "Millbrook" both miss in the next check.
    EXPECT_EQ(chosen({location("1", "Store"), location("2", "MILLBROOK-office")}), "2");
    EXPECT_EQ(chosen({location("1", "Millbrook office east"), location("2", "Millbrook")}), "none");
    // Two names that are equal apart from case and spacing don't decide it; the location marked
    // primary is returned.
    EXPECT_EQ(chosen({location("1", "Millbrook Office"), location("2", "millbrook  office"), location("3", "W", true)}),
              "3");
    EXPECT_EQ(chosen({location("1", "Only")}), "1");
    EXPECT_EQ(chosen({}), "none");
    // As with taxes, a default ID that isn't listed gives none, although a sole location would
    // otherwise be chosen.
    EXPECT_EQ(preferredQuoteLocation({location("1", "Millbrook office")}, "2"), std::nullopt);
}

TEST(BooksQuoteRecordChoices, SKUMatches)
{
    const auto item = [](std::string id, std::string sku, std::string status = "active",
                         std::optional<bool> canBeSold = std::nullopt) {
        return BooksQuoteItem{std::move(id), "N", std::move(sku), "", "", std::nullopt, std::move(status), canBeSold};
    };
    // W30 is inactive, X1 is marked as not for sale, and D-1 and D1 differ by punctuation alone.
    const std::vector<BooksQuoteItem> items{item("1", "B12_WS"), item("2", "W30", "inactive"), item("3", "X1", "active", false),
                                            item("4", "D-1"), item("5", "D1")};
    // The exact match respects case and passes over inactive items and those not for sale.
    EXPECT_EQ(uniqueExactMatch(items, "B12_WS")->id, "1");
    EXPECT_EQ(uniqueExactMatch(items, "b12_ws"), std::nullopt);
    EXPECT_EQ(uniqueExactMatch(items, "W30"), std::nullopt);
    EXPECT_EQ(uniqueExactMatch(items, "X1"), std::nullopt);
    // The looser match ignores case and punctuation and, unlike the exact one, returns the
    // inactive W30. "--" has nothing left to compare and matches nothing. D1 fits both D-1 and D1,
    // so even a literal match gives way to the ambiguity.
    EXPECT_EQ(uniqueMatch(items, "w-30")->id, "2");
    EXPECT_EQ(uniqueMatch(items, "b12ws")->id, "1");
    EXPECT_EQ(uniqueMatch(items, "--"), std::nullopt);
    EXPECT_EQ(uniqueMatch(items, "D1"), std::nullopt);
}

TEST(BooksQuoteRecordStoredForm, RoundTripsUnresolvedRecords)
{
    // An unresolved record has no ID, which is stored as empty text. fromJson refuses an empty ID,
    // so such a record has to be read back with get().
    const BooksTax tax = BooksTax::unresolved(" Sales ", dec("6.250"), "77");
    EXPECT_TRUE(tax.isActive());
    const Json stored = tax;
    EXPECT_EQ(stored["id"], "");
    EXPECT_EQ(stored.get<BooksTax>(), tax);
    EXPECT_EQ(tax, BooksTax::unresolved(" Sales ", dec("6.25"), "77"));
    const auto customer = BooksQuoteCustomer::unresolved("Ann", "USD");
    EXPECT_EQ(Json(customer).get<BooksQuoteCustomer>(), customer);
    // False and no value are different answers about taxability, and equality has to tell them
    // apart.
    BooksQuoteCustomer taxable = customer;
    taxable.isTaxable = false;
    EXPECT_NE(taxable, customer);
    EXPECT_EQ(Json(BooksLocation::unresolved("L", std::nullopt)).get<BooksLocation>(), BooksLocation::unresolved("L", std::nullopt));
    // No default is assumed for a key missing from the stored form, in contrast to the lenient
    // reading of server JSON.
    Json missing = Json(BooksPriceList{"1", "P", std::nullopt, true, true});
    missing.erase("isSales");
    EXPECT_THROW(missing.get<BooksPriceList>(), stored::StoredFormError);
}

}  // namespace
}  // namespace tarnel
