/*
 * Pins the fixed parts of a drafting request: the JSON schema an answer must follow, the
 * instruction text and the catalog listing, along with the small helpers that tidy text. Schema
 * members are compared in order, and the catalog text is compared as a whole string, so a changed
 * space or line end fails. The instructions are only searched for phrases that must or must not
 * appear, which leaves the rest of their wording free to change.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/AskText.h"
#include "core/drafting/DraftText.h"
#include "core/drafting/DraftingRequest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

// Reads the names by index to keep their order. The object must have a `required` array, because
// `operator[]` on a const Json doesn't create a missing key.
Texts requiredOf(const Json& object)
{
    Texts keys;
    for (std::size_t index = 0; index < object["required"].size(); ++index) {
        keys.push_back(object["required"][index].get<std::string>());
    }
    return keys;
}

TEST(DraftingSchema, IsStrictWithEveryMemberRequiredInOrder)
{
    Json schema = drafting::schema();
    // Two calls must give equal schemas, so nothing in it may vary from call to call.
    EXPECT_EQ(schema, drafting::schema());
    EXPECT_EQ(requiredOf(schema), (Texts{"lines", "startOver", "keepQuote", "customer", "assembly", "pricing",
                                         "suggestions", "assumptions", "questions", "then", "dropThen", "dropPricing",
                                         "dropAssembly", "commands", "message"}));
    EXPECT_EQ(schema["additionalProperties"], false);
    const Json& line = schema["properties"]["lines"]["items"];
    EXPECT_EQ(requiredOf(line), (Texts{"action", "sku", "quantity", "price", "usualPrice", "reason", "source", "area"}));
    EXPECT_EQ(line["properties"]["quantity"]["type"], "integer");
    // As every member is required, an answer leaves out a price by sending null. Two plain strings
    // in braces make a JSON array here; the nested braces used for `tax` below make an object,
    // because they hold a key and value pair.
    EXPECT_EQ(line["properties"]["price"]["type"], (Json{"number", "null"}));
    const Json& pricing = schema["properties"]["pricing"];
    EXPECT_EQ(requiredOf(pricing), (Texts{"discountPercent", "discountAmount", "removeDiscount", "tax", "taxPercent",
                                          "delivery", "assembly"}));
    EXPECT_EQ(pricing["properties"]["tax"]["anyOf"][0]["enum"], (Json{"none", "exempt", "default"}));
    EXPECT_EQ(pricing["properties"]["tax"]["anyOf"][1], (Json{{"type", "null"}}));
    EXPECT_EQ(requiredOf(schema["properties"]["customer"]),
              (Texts{"name", "phone", "project", "zohoCustomer", "dropZohoCustomer", "clearDetails"}));
    // One list checks both `then` and `dropThen`, so an action that can be asked for can also be
    // called off under the same name.
    Json followUps = {"make picture", "share picture", "save picture", "read back", "save copy", "create in Zoho",
                      "Planwright"};
    EXPECT_EQ(schema["properties"]["then"]["items"]["enum"], followUps);
    EXPECT_EQ(schema["properties"]["dropThen"]["items"]["enum"], followUps);
}

TEST(DraftingInstructions, HoldTheRulesAndSpeakOfThisComputer)
{
    const std::string& text = drafting::instructions();
    for (const char* phrase : {"# What you answer", "# Reading what was said", "# Choosing SKUs",
                               "# Turning a description into cabinets", "# Examples", "# Changing an existing quote",
                               "The quote below is what's there now.", "Draft then", "Draft charges", "(draft)",
                               "LS36, SB36, B24, B18, WDC243012, W3630, W2430, W1230, W3015, W1830, W3615, and 2 TK8",
                               "this computer"}) {
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
    }
    // The wording has to fit a computer, so mentions of other devices must not slip in.
    EXPECT_EQ(text.find("phone app"), std::string::npos);
    EXPECT_EQ(text.find("Mac"), std::string::npos);
}

using draftingtest::catalogItem;

// The heading ends in a line break and is returned even when no item is listed.
constexpr const char* header =
    "# Catalog\nSKU | name | \"x\" when an assembled version exists (the same SKU with \"x\" added)\n";

TEST(CatalogText, OneLinePerActiveSKUInFileBrowserOrder)
{
    EXPECT_EQ(drafting::catalogText({}), header);
    EXPECT_EQ(drafting::catalogText({catalogItem("B30_WS", "Base", "", "Inactive"), catalogItem("   ", "Blank")}),
              header);
    // B30_WSx folds into the B30_WS row as its "x", while SB36_WSx has no plain partner and keeps
    // a row of its own. The first of two items with the same SKU wins. tk8, the one item with a
    // description, shows that description's first line in place of its name. Digits sort as
    // numbers, so W930 comes before W3036, and the last row has no line break after it.
    std::vector<InventoryItem> items{
        catalogItem("W3036_WS", "Wall  cabinet\n 30x36"),
        catalogItem("B30_WSx", "Base 30 assembled"),
        catalogItem("B30_WS", "Base 30"),
        catalogItem("B30_WS", "Second copy"),
        catalogItem("W930_WS", "Wall 9x30"),
        catalogItem("SB36_WSx", "Sink base assembled"),
        catalogItem("tk8", "tk 8", "  Toe   kick\nsecond line"),
        catalogItem("BF3", "", ""),
    };
    EXPECT_EQ(drafting::catalogText(items), std::string(header) +
                                                "B30_WS | Base 30 | x\n"
                                                "BF3 | \n"
                                                "SB36_WSx | Sink base assembled\n"
                                                "tk8 | Toe kick\n"
                                                "W930_WS | Wall 9x30\n"
                                                "W3036_WS | Wall cabinet 30x36");
}

TEST(CatalogText, SKUsDifferingInCaseKeepAFixedOrder)
{
    // These SKUs tie when case is ignored, so a further rule has to order them. The input is given
    // the other way round to show that its order doesn't decide.
    auto text = drafting::catalogText({catalogItem("b1", "lower"), catalogItem("B1", "upper")});
    EXPECT_EQ(text, std::string(header) + "B1 | upper\nb1 | lower");
}

TEST(DraftText, Tidying)
{
    EXPECT_EQ(drafting::tidiedTexts(Texts{"  a   b  ", "", "   "}, 8), Texts{"a b"});
    EXPECT_EQ(drafting::tidiedTexts(std::nullopt, 8), Texts());
    // Blank texts are dropped before the limit is counted: with a limit of 2, "a" and "b" both
    // stay although an empty text stands between them.
    EXPECT_EQ(drafting::tidiedTexts(Texts{"a", "", "b", "c"}, 2), (Texts{"a", "b"}));
    EXPECT_EQ(drafting::firstLine("  one  two \nthree"), "one two");
    EXPECT_EQ(drafting::tidied(std::nullopt), "");
    // Each text is cut at its semicolons, the piece with the toe kick count and the blank pieces
    // are dropped, and the rest form one flat list: two texts in, three out.
    EXPECT_EQ(drafting::withoutTrimNote({"36-inch uppers; Tarnel's count for toe kick: 3 pieces", "a; ; b"}),
              (Texts{"36-inch uppers", "a", "b"}));
}

}  // namespace
}  // namespace tarnel
