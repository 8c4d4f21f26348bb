/*
 * Checks how the words heard are read to decide what an answer may claim: a customer's name, phone
 * or project, a look-up, or the SKUs a phrase points to. Text is first cut into lower-case words,
 * and fieldsOf then marks each word as part of a name, a project, either or neither. saidIdentity
 * answers whether a given value was said for a given field, while lookupsAsked and namedIn filter
 * lists down to what the words support. The tests call each step directly with literal words.
 */
#include "DraftingTestSupport.h"

#include "core/drafting/IdentityReading.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using drafting::Field;
using drafting::Identity;
using drafting::saidIdentity;
using Texts = std::vector<std::string>;

TEST(SaidIdentity, Phone)
{
    // Spoken and written digits count alike, with "oh" as 0. Other words around the number and a
    // leading 1 make no difference.
    for (const char* said : {"six one seven five five five oh one four two", "call 617 555 0142",
                             "1 617 555 0142", "617-555-0142"}) {
        EXPECT_TRUE(saidIdentity({said}, "617-555-0142", Identity::phone)) << said;
    }
    EXPECT_TRUE(saidIdentity({"617 555 0142"}, "+1 617 555 0142", Identity::phone));
    // The digits match, but six of them are too few to count as a phone number.
    EXPECT_FALSE(saidIdentity({"555 014"}, "555-014", Identity::phone));
    EXPECT_FALSE(saidIdentity({"617 555 0143"}, "617-555-0142", Identity::phone));
}

TEST(SaidIdentity, NamesAndProjects)
{
    struct Case {
        const char* said;
        const char* value;
        Identity identity;
        bool expected;
    };
    // The value has to match the whole name or project said, not just its start, so a longer name
    // doesn't back a shorter one. The word "project" may stand before or after its value, and
    // keeps that value from counting as a customer's name. A possessive ending closes a name, and
    // a plural still backs the singular. One sentence can give both fields, each with its own
    // words.
    const Case cases[] = {
        {"for Robin Hale", "Robin Hale", Identity::name, true},
        {"customer Robin Hale", "Robin Hale", Identity::name, true},
        {"project Robin Hale", "Robin Hale", Identity::name, false},
        {"customer Robin Hale Ellis", "Robin Hale", Identity::name, false},
        {"customer Robin's kitchen", "Robin", Identity::name, true},
        {"the Hale project", "Hale", Identity::project, true},
        {"project kitchens", "kitchen", Identity::project, true},
        {"quote for Robin Hale, project Hale kitchen", "Robin Hale", Identity::name, true},
        {"quote for Robin Hale, project Hale kitchen", "Hale kitchen", Identity::project, true},
        {"quote for Robin Hale, project Hale kitchen", "Hale", Identity::project, false},
        {"add two bases", "Robin", Identity::name, false},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(saidIdentity({testCase.said}, testCase.value, testCase.identity), testCase.expected)
            << testCase.said << " / " << testCase.value;
    }
    // An empty list means nothing backs the value, so the answer is no.
    EXPECT_FALSE(saidIdentity({}, "Robin", Identity::name));
}

TEST(FieldsOf, TheWholeText)
{
    auto words = drafting::identityWords("quote for Robin Hale, project Hale kitchen");
    // The comma is kept as a word of its own, "|", so that the customer's name can't run on into
    // the project.
    EXPECT_EQ(words.words, (Texts{"quote", "for", "robin", "hale", "|", "project", "hale", "kitchen"}));
    using Fields = std::vector<std::optional<Field>>;
    // After "for" the words could be a customer or a project, so they are marked `either`; after
    // "project" there is no doubt. The introducing words and the divider belong to no field.
    EXPECT_EQ(drafting::fieldsOf(words.words, words.owners),
              (Fields{std::nullopt, std::nullopt, Field::either, Field::either, std::nullopt, std::nullopt,
                      Field::project, Field::project}));
    auto joined = drafting::identityWords("customer Robin and Drew Hale");
    EXPECT_EQ(drafting::fieldsOf(joined.words, joined.owners),
              (Fields{std::nullopt, Field::name, Field::name, Field::name, Field::name}));
    // "and" carries a name on only when another name follows. Here a count follows, so the name
    // ends before "and" and the bases aren't read as part of it.
    auto counted = drafting::identityWords("customer Robin and 2 bases");
    EXPECT_EQ(drafting::fieldsOf(counted.words, counted.owners),
              (Fields{std::nullopt, Field::name, std::nullopt, std::nullopt, std::nullopt}));
}

TEST(LookupsAsked, OnlyWhatWasAskedFor)
{
    Texts problems;
    // The words needn't match exactly: "check stock on the b 30" backs "find B30", and "open
    // settings" backs "go to settings". The look-up nobody asked for is reported, while "order
    // pizza" goes without a sentence.
    auto kept = drafting::lookupsAsked({"find customer Robin Hale", "find B30", "go to settings", "find quotes for Drew",
                                        "order pizza"},
                                       Texts{"look up the customer Robin Hale, check stock on the b 30, open settings"},
                                       {}, problems);
    EXPECT_EQ(kept, (Texts{"find customer Robin Hale", "find B30", "go to settings"}));
    EXPECT_EQ(problems, Texts{"Left out “find quotes for Drew”: it wasn't asked for."});
    problems.clear();
    // The words match, but "don't" turns the request round, so the look-up is left out and
    // reported.
    EXPECT_TRUE(drafting::lookupsAsked({"find customer Robin Hale"}, Texts{"don't look up the customer Robin Hale"}, {},
                                       problems)
                    .empty());
    EXPECT_EQ(problems.size(), 1U);
    // With no words given there is nothing to check against, and the look-up stays.
    EXPECT_EQ(drafting::lookupsAsked({"find customer Robin"}, std::nullopt, {}, problems), Texts{"find customer Robin"});
}

TEST(NamedIn, BySKUOrByName)
{
    using draftingtest::catalogItem;
    std::vector<InventoryItem> items{catalogItem("B30_WS", "Base 30"), catalogItem("P24_WS", "Pantry cabinet"),
                                     catalogItem("W3030_WS", "Wall 30 x 30"), catalogItem("W3036_WS", "Wall 30 x 36")};
    Texts skus{"B30_WS", "P24_WS", "W3030_WS", "W3036_WS"};
    EXPECT_EQ(drafting::namedIn({"500", "for", "the", "b30s"}, skus, items), Texts{"B30_WS"});
    // Neighbouring words are joined to form a SKU: "w", "30", "30" gives W3030, which sets it
    // apart from W3036.
    EXPECT_EQ(drafting::namedIn({"the", "w", "30", "30"}, skus, items), Texts{"W3030_WS"});
    EXPECT_EQ(drafting::namedIn({"the", "pantry", "for", "800"}, skus, items), Texts{"P24_WS"});
    // "wall" fits both SKUs, so it names neither; with "each" in front, as below, it names both.
    EXPECT_EQ(drafting::namedIn({"the", "walls", "wall"}, {"W3030_WS", "W3036_WS"}, items), Texts{});
    EXPECT_EQ(drafting::namedIn({"each", "wall"}, {"W3030_WS", "W3036_WS"}, items), (Texts{"W3030_WS", "W3036_WS"}));
    // "that one" names no product, but with a single SKU to choose from it can only mean that one.
    EXPECT_EQ(drafting::namedIn({"that", "one"}, {"B30_WS"}, items), Texts{"B30_WS"});
    // The result holds the single words and the joined forms that begin with the letter: "W 30-36"
    // adds "w30" and "w3036", but not "3036".
    EXPECT_EQ(drafting::skuForms("the W 30-36 and b30"), (std::set<std::string>{"the", "w", "30", "36", "and", "b30",
                                                                                   "w30", "w3036"}));
}

}  // namespace
}  // namespace tarnel
