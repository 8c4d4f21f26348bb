/*
 * Checks which JSON objects ChatGPTCommand::read accepts, what fields it fills and what sentence
 * summary() gives for the result. Tables of cases run through readText, which parses the text
 * first, so a refusal comes from the command rules and not from broken JSON. The three kinds,
 * show, act and state, each have their own set of allowed keys and combinations. A key that is
 * unknown or null refuses the whole command.
 */
#include "core/chatgpt/ChatGPTCommand.h"
#include "core/common/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tarnel {
namespace {

std::optional<ChatGPTCommand> readText(const std::string& text)
{
    const auto json = parseJson(text);
    // A mistyped case fails here, where otherwise it would pass as a refused command. EXPECT is
    // used because ASSERT returns without a value and can't be used in a function that returns
    // one.
    EXPECT_TRUE(json.has_value()) << text;
    return ChatGPTCommand::read(json ? &*json : nullptr);
}

// Describes what the sender believes stands at a numbered place; it is joined into the cases below
// as the value of expect or expectLine.
const std::string expectation = R"({"id":"it-1","title":"Base 30"})";

struct ReadCase {
    std::string json;
    bool accepted;
};

TEST(ChatGPTCommandRead, ShowFollowsItsKeyAndFieldRules)
{
    // 200 characters are accepted, and the case that adds one more is refused.
    const std::string search200(200, 'a');
    // Escapes such as \n stay as two characters inside raw strings, so the JSON is valid and the
    // reader meets the real control character. An empty search counts as set. A result number runs
    // from 1 to 5000 and needs expect unless search or mode comes with it; expect without open is
    // refused. Step can't join open, and quote true can't join step, open or the customers mode,
    // though quote false can go with customers.
    const ReadCase cases[] = {
        {R"({"kind":"show"})", false},  // sets nothing
        {R"({"kind":"show","search":""})", true},
        {R"({"kind":"show","search":")" + search200 + R"("})", true},
        {R"({"kind":"show","search":")" + search200 + R"(a"})", false},
        {R"({"kind":"show","search":"oak\ndoors"})", false},
        {R"({"kind":"show","search":"oak\tdoors"})", false},
        {R"({"kind":"show","search":"oak\u200ddoors"})", false},  // zero-width joiner: a format character
        {R"({"kind":"show","search":7})", false},
        {R"({"kind":"show","mode":"salesOrders"})", true},
        {R"({"kind":"show","mode":"Items"})", false},
        {R"({"kind":"show","mode":null})", false},
        {R"({"kind":"show","search":"B30","mode":null})", false},
        {R"({"kind":"show","colour":"red","search":"B30"})", false},
        {R"({"kind":"show","open":3})", false},
        {R"({"kind":"show","open":3,"expect":)" + expectation + "}", true},
        {R"({"kind":"show","open":3,"expect":{"id":"it-1","title":""}})", true},
        {R"({"kind":"show","search":"B30","open":1})", true},
        {R"({"kind":"show","mode":"items","open":2})", true},
        {R"({"kind":"show","search":"B30","open":5000})", true},
        {R"({"kind":"show","search":"B30","open":5001})", false},
        {R"({"kind":"show","search":"B30","open":0})", false},
        {R"({"kind":"show","search":"B30","open":2.5})", false},
        {R"({"kind":"show","search":"B30","open":"2"})", false},
        {R"({"kind":"show","search":"B30","open":true})", false},
        {R"({"kind":"show","step":"next"})", true},
        {R"({"kind":"show","step":"previous"})", true},
        {R"({"kind":"show","step":"last"})", false},
        {R"({"kind":"show","search":"B30","open":1,"step":"next"})", false},
        {R"({"kind":"show","quote":true})", true},
        {R"({"kind":"show","quote":1})", false},
        {R"({"kind":"show","quote":true,"step":"next"})", false},
        {R"({"kind":"show","search":"B30","quote":true,"open":1})", false},
        {R"({"kind":"show","quote":true,"mode":"customers"})", false},
        {R"({"kind":"show","quote":true,"mode":"items"})", true},
        {R"({"kind":"show","quote":false,"mode":"customers"})", true},
        {R"({"kind":"show","search":"B30","expect":)" + expectation + "}", false},
        {R"({"kind":"show","open":3,"expect":{"id":")" + std::string(41, 'x') + R"(","title":"t"}})", false},
        {R"({"kind":"show","open":3,"expect":{"id":"it 1","title":"t"}})", false},
        {R"({"kind":"show","open":3,"expect":{"id":"caf\u00e9","title":"t"}})", false},
        {R"({"kind":"show","open":3,"expect":{"id":"it-1","title":")" + std::string(201, 't') + R"("}})", false},
        {R"({"kind":"show","open":3,"expect":{"id":"it-1","title":"t","row":3}})", false},
    };
    // The JSON is printed on failure, as the loop gives no other sign of which case went wrong.
    for (const auto& c : cases) EXPECT_EQ(readText(c.json).has_value(), c.accepted) << c.json;
}

TEST(ChatGPTCommandRead, ActFollowsItsKeyAndFieldRules)
{
    // Neither fragment has an outer comma, so each case adds its own. A number and its expectation
    // travel together here, since either one without the other is refused.
    const std::string row = R"("row":2,"expect":)" + expectation;
    const std::string line = R"("line":1,"expectLine":)" + expectation;
    // Each action has its own keys. Add may take a row and a quantity; quantity needs both a line
    // and a quantity; remove needs a line and nothing more; customer may take a row. Lines stop at
    // 500, while row 5001 is refused. A quantity must be text above zero, so "2.5" passes, but "0"
    // and the number 3 do not.
    const ReadCase cases[] = {
        {R"({"kind":"act","action":"add"})", true},  // the runner takes the selected item
        {R"({"kind":"act","action":"add",)" + row + R"(,"quantity":"2.5"})", true},
        {R"({"kind":"act","action":"add",)" + line + "}", false},
        {R"({"kind":"act","action":"Add"})", false},
        {R"({"kind":"act"})", false},
        {R"({"kind":"act","action":"add","quantity":null})", false},
        {R"({"kind":"act","action":"add","note":"x"})", false},
        {R"({"kind":"act","action":"add","row":2})", false},
        {R"({"kind":"act","action":"add","expect":)" + expectation + "}", false},
        {R"({"kind":"act","action":"add","row":5001,"expect":)" + expectation + "}", false},
        {R"({"kind":"act","action":"add","quantity":"0"})", false},
        {R"({"kind":"act","action":"add","quantity":3})", false},
        {R"({"kind":"act","action":"quantity",)" + line + R"(,"quantity":"3"})", true},
        {R"({"kind":"act","action":"quantity",)" + line + "}", false},
        {R"({"kind":"act","action":"quantity","quantity":"3"})", false},
        {R"({"kind":"act","action":"quantity",)" + row + "," + line + R"(,"quantity":"3"})", false},
        {R"({"kind":"act","action":"quantity","line":500,"expectLine":)" + expectation + R"(,"quantity":"3"})", true},
        {R"({"kind":"act","action":"quantity","line":501,"expectLine":)" + expectation + R"(,"quantity":"3"})", false},
        {R"({"kind":"act","action":"quantity","line":1,"quantity":"3"})", false},
        {R"({"kind":"act","action":"remove",)" + line + "}", true},
        {R"({"kind":"act","action":"remove",)" + line + "," + row + "}", false},
        {R"({"kind":"act","action":"remove",)" + line + R"(,"quantity":"1"})", false},
        {R"({"kind":"act","action":"remove","expectLine":)" + expectation + "}", false},
        {R"({"kind":"act","action":"customer"})", true},
        {R"({"kind":"act","action":"customer",)" + row + "}", true},
        {R"({"kind":"act","action":"customer","quantity":"1"})", false},
        {R"({"kind":"act","action":"customer",)" + line + "}", false},
    };
    for (const auto& c : cases) EXPECT_EQ(readText(c.json).has_value(), c.accepted) << c.json;
}

TEST(ChatGPTCommandRead, StateAndOtherValues)
{
    // State takes no further keys, not even a null one. The last three cases are valid JSON but
    // not objects, so they get past parsing and are refused by the reader.
    const ReadCase cases[] = {
        {R"({"kind":"state"})", true},
        {R"({"kind":"state","mode":null})", false},
        {R"({"kind":"state","extra":1})", false},
        {R"({"kind":"look"})", false},
        {R"({"kind":null})", false},
        {R"({"kind":1})", false},
        {R"({})", false},
        {R"(["kind","state"])", false},
        {R"("state")", false},
        {R"(null)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(readText(c.json).has_value(), c.accepted) << c.json;
    // A null pointer is a legal argument and gives no command; readText relies on this when
    // parsing fails.
    EXPECT_FALSE(ChatGPTCommand::read(nullptr).has_value());
}

TEST(ChatGPTCommandRead, GivesTheFieldsRead)
{
    using Show = ChatGPTCommand::Show;
    using Act = ChatGPTCommand::Act;
    // Must hold the same id and title as the expectation text above, because the commands read are
    // compared with it.
    const ChatGPTExpect seen{"it-1", "Base 30"};
    // Show lists mode, search, open, expect, step and quote; Act lists action, row, expect, line,
    // expectLine and quantity. Writing 2.0 for open is accepted as the whole number 2, quantities
    // stay as text so that 999999.9999 keeps its digits, and quote false is kept apart from a
    // quote that wasn't given.
    const struct {
        std::string json;
        ChatGPTCommand command;
    } cases[] = {
        {R"({"kind":"state"})", {ChatGPTCommand::State{}}},
        {R"({"kind":"show","mode":"items","search":"B30","open":2.0,"expect":)" + expectation + "}",
         {Show{SearchMode::items, "B30", 2, seen, std::nullopt, std::nullopt}}},
        {R"({"kind":"show","step":"previous"})",
         {Show{std::nullopt, std::nullopt, std::nullopt, std::nullopt, Show::Step::previous, std::nullopt}}},
        {R"({"kind":"show","quote":false})",
         {Show{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false}}},
        {R"({"kind":"act","action":"add","row":4,"expect":)" + expectation + R"(,"quantity":"0.0001"})",
         {Act{ChatGPTAction::add, 4, seen, std::nullopt, std::nullopt, "0.0001"}}},
        {R"({"kind":"act","action":"quantity","line":3,"expectLine":)" + expectation + R"(,"quantity":"999999.9999"})",
         {Act{ChatGPTAction::quantity, std::nullopt, std::nullopt, 3, seen, "999999.9999"}}},
    };
    for (const auto& c : cases) {
        const auto command = readText(c.json);
        // Stops before the dereference on the next line if the command was refused.
        ASSERT_TRUE(command.has_value()) << c.json;
        EXPECT_EQ(*command, c.command) << c.json;
    }
}

TEST(ChatGPTCommandSummary, NamesWhatTheCommandDoes)
{
    // When several fields are set, one decides the sentence: search goes before open and mode,
    // while open, step and quote each go before mode. For the text shown, runs of spaces shrink to
    // one and the outer ones go, so "  oak    doors  " becomes "oak doors"; a search of spaces
    // alone counts as cleared, and 50 characters are cut to 40.
    const struct {
        std::string json;
        std::string summary;
    } cases[] = {
        {R"({"kind":"state"})", "Read the screen"},
        {R"({"kind":"act","action":"add"})", "Added to the quote"},
        {R"({"kind":"act","action":"quantity","line":1,"expectLine":)" + expectation + R"(,"quantity":"2"})",
         "Changed a quantity"},
        {R"({"kind":"act","action":"remove","line":1,"expectLine":)" + expectation + "}", "Removed a quote line"},
        {R"({"kind":"act","action":"customer"})", "Chose the quote's customer"},
        {R"({"kind":"show","search":"","open":2,"mode":"items"})", "Cleared the search"},
        {R"({"kind":"show","search":"   "})", "Cleared the search"},
        {R"({"kind":"show","search":"  oak    doors  ","open":2})", "Searched for \"oak doors\""},
        {R"({"kind":"show","search":")" + std::string(50, 'x') + R"("})",
         "Searched for \"" + std::string(40, 'x') + "\""},
        {R"({"kind":"show","mode":"items","open":12,"step":null})", ""},  // refused: null value
        {R"({"kind":"show","mode":"items","open":12})", "Opened result 12"},
        {R"({"kind":"show","step":"next","mode":"quotes"})", "Next result"},
        {R"({"kind":"show","step":"previous"})", "Previous result"},
        {R"({"kind":"show","quote":true,"mode":"items"})", "Showed the quote"},
        {R"({"kind":"show","quote":false})", "Hid the quote"},
        {R"({"kind":"show","mode":"salesOrders"})", "Showed sales orders"},
    };
    for (const auto& c : cases) {
        const auto command = readText(c.json);
        // A refused command gives empty text here, which is what the case with the null step
        // expects.
        EXPECT_EQ(command ? command->summary() : std::string(), c.summary) << c.json;
    }
    // A show that sets nothing is refused by the reader but may still be built in code.
    EXPECT_EQ(ChatGPTCommand{ChatGPTCommand::Show{}}.summary(), "Showed the panel");
}

}  // namespace
}  // namespace tarnel
