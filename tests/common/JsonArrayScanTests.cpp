/*
 * Checks the scan that finds the array under a key of the outermost object and gives the text of
 * its elements and the positions of its brackets. A row holds a document and the element texts
 * expected, or nothing where the scan must give up. For an array that is found, the test also
 * joins the pieces into a document again and parses both, which shows that no part was lost or cut
 * in the wrong place.
 */
#include "core/common/Json.h"
#include "core/common/JsonArrayScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

struct ScanCase {
    const char* name;
    std::string text;
    std::optional<std::vector<std::string>> elements;  // nothing: the scan gives up
};

// The object and the "items" array add two levels of their own, so the whole document is levels +
// 2 deep.
std::string deeplyNested(std::size_t levels)
{
    return R"({"items":[)" + std::string(levels, '[') + std::string(levels, ']') + "]}";
}

TEST(JsonArrayScan, FindsTheTopLevelArrayAndItsElementsOrGivesUp)
{
    using Elements = std::vector<std::string>;
    // Elements keep the space around them, as " {\"b\":2} " shows, but an array holding only a
    // space has no elements.
    const ScanCase cases[] = {
        {"plain", R"({"a":1,"items":[1, {"b":2} ,"x"],"z":[9]})", Elements{"1", " {\"b\":2} ", "\"x\""}},
        {"structure inside strings",
         R"({"items":["a,]b", "q\"],[", "\\", {"k":"}"}], "s":"items"})",
         Elements{R"("a,]b")", R"( "q\"],[")", R"( "\\")", R"( {"k":"}"})"}},
        {"nested containers", R"({"items":[[1,[2,3]],{"x":[4,5]}]})", Elements{"[1,[2,3]]", R"({"x":[4,5]})"}},
        {"empty array", R"({"items":[ ]})", Elements{}},
        {"white space around", " \n{ \"items\" : [1] } ", Elements{"1"}},
        {"only nested deeper", R"({"a":{"items":[1]}})", std::nullopt},
        {"the key as a value", R"({"a":"items","b":[1]})", std::nullopt},
        {"not an array", R"({"items":{"a":[1]}})", std::nullopt},
        {"a number", R"({"items":5,"b":[1]})", std::nullopt},
        {"given twice", R"({"items":[1],"items":[2]})", std::nullopt},
        {"escaped key", R"({"\u0069tems":[1]})", std::nullopt},
        {"stray comma", R"({"items":[1,]})", std::nullopt},
        {"empty element", R"({"items":[1,,2]})", std::nullopt},
        {"cut short", R"({"items":[1,2)", std::nullopt},
        {"open string", R"({"items":["1]})", std::nullopt},
        {"not an object", R"([{"items":[1]}])", std::nullopt},
        {"nested too deep", deeplyNested(maximumJsonNesting), std::nullopt},
    };
    for (const ScanCase& row : cases) {
        SCOPED_TRACE(row.name);
        const auto found = findTopLevelArray(row.text, "items");
        // Ends the test on a mismatch, so the code below can dereference both sides.
        ASSERT_EQ(found.has_value(), row.elements.has_value());
        if (!found) continue;
        EXPECT_EQ(std::vector<std::string>(found->elements.begin(), found->elements.end()), *row.elements);
        EXPECT_EQ(row.text[found->open], '[');
        EXPECT_EQ(row.text[found->close], ']');
        // Putting the elements back between the brackets gives the same document.
        std::string rebuilt = row.text.substr(0, found->open + 1);
        for (std::size_t index = 0; index < found->elements.size(); ++index)
            rebuilt += (index == 0 ? "" : ",") + std::string(found->elements[index]);
        // The closing bracket is part of this tail, so it is not added separately.
        rebuilt += row.text.substr(found->close);
        EXPECT_EQ(parseJson(rebuilt), parseJson(row.text));
    }
    // With the two outer levels this document reaches the limit exactly and is still scanned,
    // whereas the last row of the table goes two levels past it.
    EXPECT_TRUE(findTopLevelArray(deeplyNested(maximumJsonNesting - 2), "items"));
}

}  // namespace
}  // namespace tarnel
