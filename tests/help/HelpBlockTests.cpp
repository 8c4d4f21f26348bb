// The help markup: which line makes which block, and how lists gather.
#include "core/help/HelpBlock.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using Kind = HelpBlock::Kind;

// One row of the table: the lines go in together, the blocks are what must come out, and the name
// labels a failure.
struct MarkupCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<HelpBlock> blocks;
};

TEST(HelpBlock, EachLineIsReadByTheFirstRuleThatHolds)
{
    // Heading text loses spaces and tabs at its ends but keeps a line break, while step text keeps
    // its trailing spaces. Markers need their space: "1.x" and "-x" are plain paragraphs. A step's
    // number isn't stored, so "7. c" after a plain line simply opens a new steps block holding
    // "c".
    const std::vector<MarkupCase> cases{
        {"nothing", {}, {}},
        {"heading trimmed", {"##   Open it \t "}, {{Kind::heading, {"Open it"}}}},
        {"heading without a space", {"##x"}, {{Kind::paragraph, {"##x"}}}},
        {"empty heading", {"##    "}, {{Kind::heading, {""}}}},
        {"heading keeps a line break", {"## a\n"}, {{Kind::heading, {"a\n"}}}},
        {"number without a gap", {"1.x"}, {{Kind::paragraph, {"1.x"}}}},
        {"long number, several spaces", {"10.  x"}, {{Kind::steps, {"x"}}}},
        {"step text untrimmed", {"2. x  "}, {{Kind::steps, {"x  "}}}},
        {"hyphen without space", {"-x"}, {{Kind::paragraph, {"-x"}}}},
        {"bare bullet", {"- "}, {{Kind::bullets, {""}}}},
        {"tip without space", {"Tip:"}, {{Kind::paragraph, {"Tip:"}}}},
        {"bare tip", {"Tip: "}, {{Kind::tip, {""}}}},
        {"empty line", {""}, {{Kind::paragraph, {""}}}},
        {"steps gather, a line ends them",
         {"1. a", "2. b", "plain", "7. c"},
         {{Kind::steps, {"a", "b"}}, {Kind::paragraph, {"plain"}}, {Kind::steps, {"c"}}}},
        {"a step and a bullet stay apart", {"1. a", "- b"}, {{Kind::steps, {"a"}}, {Kind::bullets, {"b"}}}},
        {"bullets gather", {"- a", "- b", "Tip: t"}, {{Kind::bullets, {"a", "b"}}, {Kind::tip, {"t"}}}},
    };
    // Each case goes through a single call, because whether a line joins a list depends on the
    // line before it.
    for (const MarkupCase& markup : cases) EXPECT_EQ(HelpBlock::blocks(markup.lines), markup.blocks) << markup.name;
}

}  // namespace
}  // namespace tarnel
