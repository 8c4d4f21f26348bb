/*
 * Feeds JSON answers to DesignTrim::read and checks what is repaired, what is dropped and what
 * makes the whole answer fail. answer() wraps lines in a valid design with the id d-1, and
 * kickLine() gives one usable line whose fields a test can replace, so a case states only what
 * differs.
 */
#include "core/trim/DesignTrim.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace tarnel {
namespace {

// The lines as a vector: braces around one Json would copy it under clang rather than make an array.
Json answer(std::vector<Json> lines, Json extra = Json::object())
{
    Json json = {{"design", {{"id", "d-1"}, {"name", "Kitchen"}}}, {"lines", Json(std::move(lines))}};
    json.update(extra);
    return json;
}

Json kickLine(Json changes = Json::object())
{
    // Untidy on purpose: padded text and unusable cuts must be cleaned without losing the line.
    Json line = {{"role", "toe-kick"}, {"sku", " TK8_WS "}, {"stockLength", 96}, {"installedLength", 200},
                 {"quantity", 3},      {"cuts", {96, -1, "x", 4000, 0}}, {"name", " Toe kick "}};
    line.update(changes);
    return line;
}

TEST(DesignTrim, ReadsTheDesignsAnswer)
{
    // The valance line, the blank note and the numeric note are dropped quietly, while the waste
    // given as text is still read as 12.5.
    const auto trim = DesignTrim::read(
        answer({kickLine(), {{"role", "valance"}}}, {{"notes", {"  ", " Fit crown last. ", 5}}, {"wastePercent", "12.5"}}),
        "d-1");
    ASSERT_TRUE(trim);
    EXPECT_EQ(trim->designName, "Kitchen");
    EXPECT_EQ(trim->wastePercent, 12.5);
    EXPECT_EQ(trim->notes, std::vector<std::string>{"Fit crown last."});
    ASSERT_EQ(trim->lines.size(), 1U);
    const auto& line = trim->lines[0];
    EXPECT_EQ(line.sku, "TK8_WS");
    EXPECT_EQ(line.name, "Toe kick");
    // The negative cut, the text and 4000 are left out, but a zero cut stays.
    EXPECT_EQ(line.cuts, (std::vector<double>{96, 0}));
    EXPECT_EQ(line.quantity, 3);
    EXPECT_EQ(line.installedLength, 200);

    const auto plain = DesignTrim::read(answer({kickLine({{"quantity", "3"}, {"installedLength", 0}})},
                                               {{"wastePercent", 150}}),
                                        "d-1");
    ASSERT_TRUE(plain);
    // A waste of 150 is not taken; the plan falls back to 10.
    EXPECT_EQ(plain->wastePercent, 10);
    EXPECT_EQ(plain->lines[0].quantity, 3);
    Json numbered = answer({});
    // A numeric id has to match the text of the id that was asked for.
    numbered["design"]["id"] = 42;
    EXPECT_TRUE(DesignTrim::read(numbered, "42"));
}

TEST(DesignTrim, RefusesAnAnswerThatIsWrongAsAWhole)
{
    // One bad toe kick line refuses the whole answer. The last case shows that lines count towards
    // the limit even when their role would be ignored: 201 valances are too many.
    const std::pair<const char*, Json> refused[] = {
        {"another design", answer({kickLine()})},
        {"half a board", answer({kickLine({{"quantity", 2.5}})})},
        {"no stock length", answer({kickLine({{"stockLength", 0}})})},
        {"crown role on toe kick", answer({kickLine({{"role", "crown"}})})},
        {"no trim family", answer({kickLine({{"sku", "B24"}})})},
        {"blank SKU", answer({kickLine({{"sku", "  "}})})},
        {"lines not objects", answer({1})},
        {"too many lines", answer(std::vector<Json>(201, Json{{"role", "valance"}}))},
    };
    for (const auto& [name, json] : refused) {
        // Converted to std::string because comparing two char pointers would compare addresses.
        const std::string asked = std::string(name) == "another design" ? "d-2" : "d-1";
        EXPECT_FALSE(DesignTrim::read(json, asked)) << name;
    }
}

}  // namespace
}  // namespace tarnel
