/*
 * Checks how a DraftAnswer is read from JSON and written back. Reading is strict about one thing,
 * an object with a lines array, and lenient about the rest: a member of the wrong type counts as
 * absent. parseAnswer puts an error with a readable message around this for raw text. The later
 * tests cover json() on an empty answer and the round trip through read.
 */
#include "core/common/TarnelError.h"
#include "core/drafting/DraftAnswer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Texts = std::vector<std::string>;

// Returns nullopt both for text that isn't JSON and for JSON that isn't an answer, so a failed
// read doesn't tell which it was.
std::optional<DraftAnswer> readText(std::string_view text)
{
    auto json = parseJson(text);
    return json ? DraftAnswer::read(*json) : std::nullopt;
}

TEST(DraftAnswer, OnlyAnObjectWithALinesArrayIsAnAnswer)
{
    for (const char* text : {"{}", "[]", "\"lines\"", R"({"lines": {}})", R"({"lines": null})"}) {
        EXPECT_FALSE(readText(text)) << text;
    }
    auto answer = readText(R"({"lines": []})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->lines.empty());
    EXPECT_FALSE(answer->startOver);
    EXPECT_FALSE(answer->customer);
    EXPECT_FALSE(answer->pricing);
    EXPECT_FALSE(answer->suggestions);
    EXPECT_FALSE(answer->assumptions);
    // Members missing from the JSON read as unset, whereas a default DraftAnswer starts with an
    // empty customer, pricing and lists in place. The two therefore differ although both hold
    // nothing.
    EXPECT_NE(*answer, DraftAnswer());
}

TEST(DraftAnswer, ParseTakesTheTextAsItComes)
{
    const char* answer = R"({"lines": [{"action": "add", "sku": "B30_WS", "quantity": 2}]})";
    EXPECT_EQ(drafting::parseAnswer(answer).lines.size(), 1U);
    // Nothing is stripped around the JSON: a code fence or a few words in front make the whole
    // text unreadable, just like plain words or no text.
    for (std::string text : {std::string("```json\n") + answer + "\n```", std::string("Here: ") + answer,
                             std::string("not json"), std::string()}) {
        try {
            drafting::parseAnswer(text);
            // Reached only when parseAnswer didn't throw. It records a failure without ending the
            // test, so the remaining texts are still tried.
            ADD_FAILURE() << text;
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), "The drafted answer wasn't readable. Try again.");
        }
    }
}

TEST(DraftAnswer, MembersOfTheWrongTypeReadAsAbsent)
{
    // Entries of the wrong type in lines become empty lines instead of being dropped, so all seven
    // keep their index. Values aren't converted: "2" and true are no quantities, 1 is no flag, and
    // " b24 " keeps its spaces.
    auto answer = readText(R"({"lines": [5, "B24", {"sku": " b24 ", "quantity": 2},
        {"quantity": "2"}, {"quantity": true}, {"quantity": null}, {"quantity": 2.5, "usualPrice": 1}],
        "startOver": "true", "keepQuote": 1, "dropAssembly": true,
        "customer": {"clearDetails": ["name", 7, "phone"]},
        "pricing": {"discountPercent": 10},
        "assumptions": ["a", 3, null, "b"], "then": "make picture", "commands": [],
        "questions": [{"question": "Which wall?"}, 7], "unknownKey": {"x": 1}})");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->lines.size(), 7U);
    EXPECT_EQ(answer->lines[0], DraftAnswer::Line());
    EXPECT_EQ(answer->lines[1], DraftAnswer::Line());
    EXPECT_EQ(answer->lines[2].sku, " b24 ");
    EXPECT_EQ(answer->lines[2].quantity, 2.0);
    EXPECT_EQ(answer->lines[3].quantity, std::nullopt);
    EXPECT_EQ(answer->lines[4].quantity, std::nullopt);
    EXPECT_EQ(answer->lines[5].quantity, std::nullopt);
    EXPECT_EQ(answer->lines[6].quantity, 2.5);
    EXPECT_FALSE(answer->lines[6].usualPrice);
    EXPECT_FALSE(answer->startOver);
    EXPECT_FALSE(answer->keepQuote);
    EXPECT_TRUE(answer->dropAssembly);
    ASSERT_TRUE(answer->customer);
    // Lists of texts behave differently from lines: the 7 is skipped and the list closes up.
    EXPECT_EQ(answer->customer->clearDetails, (Texts{"name", "phone"}));
    EXPECT_FALSE(answer->customer->name);
    ASSERT_TRUE(answer->pricing);
    EXPECT_EQ(answer->pricing->discountPercent, 10.0);
    EXPECT_FALSE(answer->pricing->removeDiscount);
    EXPECT_EQ(answer->assumptions, (Texts{"a", "b"}));
    // A bare string isn't taken as a list of one, so then is absent, while the empty commands
    // array is present and empty.
    EXPECT_FALSE(answer->then);
    EXPECT_EQ(answer->commands, Texts());
    ASSERT_TRUE(answer->questions);
    ASSERT_EQ(answer->questions->size(), 2U);
    EXPECT_EQ((*answer->questions)[0].question, "Which wall?");
    EXPECT_FALSE((*answer->questions)[0].options);
    // As with lines, an entry that isn't an object keeps its place as an empty question.
    EXPECT_EQ((*answer->questions)[1], DraftAnswer::Question());
}

TEST(DraftAnswer, CustomerOrPricingOfAnotherTypeIsAbsent)
{
    auto answer = readText(R"({"lines": [], "customer": null, "pricing": "10%"})");
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->customer);
    EXPECT_FALSE(answer->pricing);
    // An empty object is still a customer, with no member set; null or a string in its place is no
    // customer at all.
    EXPECT_EQ(readText(R"({"lines": [], "customer": {}})")->customer, DraftAnswer::Customer());
}

TEST(DraftAnswer, NumbersWithMoreDigitsThanADoubleHolds)
{
    // Extra digits are rounded to the nearest double instead of failing the read: the first
    // quantity becomes exactly 2, and the 24-digit price, too big for a 64-bit integer, is kept as
    // a double.
    auto answer = readText(R"({"lines": [{"quantity": 2.00000000000000000001}, {"price": 123456789012345678901234}]})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->lines[0].quantity, 2.0);
    EXPECT_EQ(answer->lines[1].price, 123456789012345678901234.0);
}

TEST(DraftAnswer, JsonOfTheEmptyAnswer)
{
    // Unset members are still written out: single values as null, flags as false and lists as
    // empty arrays.
    Json json = DraftAnswer().json();
    EXPECT_EQ(json["customer"], (Json{{"name", nullptr},
                                      {"phone", nullptr},
                                      {"project", nullptr},
                                      {"zohoCustomer", nullptr},
                                      {"dropZohoCustomer", false},
                                      {"clearDetails", Json::array()}}));
    EXPECT_EQ(json["pricing"]["tax"], nullptr);
    EXPECT_EQ(json["pricing"]["removeDiscount"], false);
    // The count makes the test fail when a pricing key is added or removed without a look at this
    // expectation.
    EXPECT_EQ(json["pricing"].size(), 7U);
    for (const char* key : {"suggestions", "questions", "assumptions", "then", "dropThen", "dropPricing", "commands"}) {
        EXPECT_EQ(json[key], Json::array()) << key;
    }
    EXPECT_EQ(json["assembly"], nullptr);
    EXPECT_EQ(json["message"], nullptr);
}

TEST(DraftAnswer, JsonReadsBackEqual)
{
    DraftAnswer answer;
    // Filled by position, so a member inserted in the middle of the struct would shift the values
    // after it.
    answer.lines.push_back({"add", "B30_WS", 2.0, 150.0, false, "you asked", "said", "Sink wall"});
    answer.customer->name = "Dana Reyes";
    answer.customer->clearDetails = Texts{"phone"};
    // A fee of 0 has to come back as 0 and not as unset, since free delivery is a charge that was
    // set.
    answer.pricing->delivery = 0.0;
    answer.questions->push_back({"Which wall?", Texts{"Left", "Right"}});
    answer.message = "Done.";
    EXPECT_EQ(DraftAnswer::read(answer.json()), answer);
}

}  // namespace
}  // namespace tarnel
