/*
 * Checks the queries sent for a quote's designs and for a design's trim, and how the answers are
 * read. Optional values that cannot be sent are left out of a query, whereas a trim request with
 * an unusable design id or nothing chosen is refused before sending. The helpers set up the
 * answer, make one call and return the query the server received last.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightDesignEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

constexpr const char* designsPath = "/api/tarnel/designs";
constexpr const char* trimPath = "/api/tarnel/trim";

class PlanwrightDesigns : public ClientTest {
protected:
    Items queryOf(std::optional<std::string> reference, std::optional<std::string> customer)
    {
        server.on("GET", designsPath, Answer::json(200, R"({"designs":[]})"));
        PlanwrightDesignEndpoints::designs(client(), "123", std::move(reference), std::move(customer), "456");
        return requestsTo(designsPath).back().queryItems();
    }
    // The answer is for D1, the same design that is asked for, so the call succeeds and only its
    // query matters.
    Items trimQuery(bool toeKick, const std::map<TrimRole, std::string>& profiles)
    {
        server.on("GET", trimPath,
                  Answer::json(200, R"({"design":{"id":"D1","name":"Kitchen"},"wastePercent":10,"lines":[]})"));
        PlanwrightDesignEndpoints::trim(client(), "D1", toeKick, profiles);
        return requestsTo(trimPath).back().queryItems();
    }
};

// A blank or 101-character reference and a customer of 31 digits or with a letter are dropped
// without an error.
TEST_F(PlanwrightDesigns, AReferenceOrCustomerThatCannotBeSentIsLeftOut)
{
    const Items base = {{"estimate", "123"}, {"organization", "456"}};
    EXPECT_EQ(queryOf(std::nullopt, std::nullopt), base);
    EXPECT_EQ(queryOf(std::string("   "), std::string("78a")), base);
    EXPECT_EQ(queryOf(std::string(101, 'r'), std::string(31, '1')), base);
    Items full = base;
    full.emplace_back("reference", std::string(100, 'r'));
    full.emplace_back("customer", "78");
    // With its space and line break the reference has 102 characters; it is still sent, so
    // trimming comes before the limit of 100.
    EXPECT_EQ(queryOf(" " + std::string(100, 'r') + "\n", std::string("78")), full);
}

// The limit is applied before unusable designs are dropped: with 25 listed and 3 blank names among
// the first, 20 - 3 = 17 remain, and the later ones do not fill the gaps.
TEST_F(PlanwrightDesigns, AtMostTheFirstTwentyAreRead)
{
    const auto designs = [&](int count, int invalidAmongFirst) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            if (!list.empty()) list += ",";
            const std::string name = i < invalidAmongFirst ? " " : "Design";
            list += R"({"id":"d)" + std::to_string(i) + R"(","name":")" + name + R"(","url":")" + server.baseURL() +
                    R"(/d","match":"estimate"})";
        }
        server.on("GET", designsPath, Answer::json(200, R"({"designs":[)" + list + "]}"));
        return PlanwrightDesignEndpoints::designs(client(), "1", std::nullopt, std::nullopt, "2").size();
    };
    EXPECT_EQ(designs(25, 0), 20u);
    EXPECT_EQ(designs(25, 3), 17u);
    EXPECT_EQ(designs(0, 0), 0u);
}

// Toe kick is asked for by the flag and sent as 1; a profile given for it in the map is not sent.
// Blank profiles are left out and the others are trimmed.
TEST_F(PlanwrightDesigns, TrimAsksForToeKickAndTheChosenMouldings)
{
    EXPECT_EQ(trimQuery(false, {{TrimRole::crown, " C-1 "}}), (Items{{"design", "D1"}, {"crown", "C-1"}}));
    EXPECT_EQ(trimQuery(true, {{TrimRole::scribe, "S"}, {TrimRole::toeKick, "T"}, {TrimRole::lightRail, "L"},
                                {TrimRole::shoe, " "}}),
              (Items{{"design", "D1"}, {"toe-kick", "1"}, {"light-rail", "L"}, {"scribe", "S"}}));

    // Taken before the refused calls, so the equal count at the end proves that none of them sent
    // anything.
    const std::size_t sent = requestsTo(trimPath).size();
    // A blank crown profile counts as no choice, and without toe kick nothing is left to ask for.
    EXPECT_EQ(failureText([&] { PlanwrightDesignEndpoints::trim(client(), "D1", false, {{TrimRole::crown, "  "}}); }),
              "Choose toe kick or a molding first.");
    EXPECT_EQ(failureText([&] { PlanwrightDesignEndpoints::trim(client(), "D\t1", true, {}); }),
              "This quote's design can't be asked for its trim.");
    EXPECT_EQ(failureText([&] { PlanwrightDesignEndpoints::trim(client(), std::string(101, 'd'), true, {}); }),
              "This quote's design can't be asked for its trim.");
    EXPECT_EQ(requestsTo(trimPath).size(), sent);
}

// The cuts keep their order and add up to the installed length, 96 + 84 = 180. The second answer,
// for D2, is refused when D1 was asked for.
TEST_F(PlanwrightDesigns, TrimIsReadForTheAskedDesignOnly)
{
    server.on("GET", trimPath,
              {Answer::json(200, R"({"design":{"id":"D1","name":"Kitchen"},"wastePercent":10,"notes":["Check corners."],
                   "lines":[{"role":"crown","sku":"CM4_WS","name":"Crown","stockLength":96,"installedLength":180,"cuts":[96,84],"quantity":2}]})"),
               Answer::json(200, R"({"design":{"id":"D2"},"wastePercent":10,"lines":[]})")});
    const auto trim = PlanwrightDesignEndpoints::trim(client(), "D1", true, {});
    EXPECT_EQ(trim.designName, "Kitchen");
    ASSERT_EQ(trim.lines.size(), 1u);
    EXPECT_EQ(trim.lines[0].role, TrimRole::crown);
    EXPECT_EQ(trim.lines[0].quantity, 2);
    EXPECT_EQ(trim.lines[0].cuts, (std::vector<double>{96, 84}));
    EXPECT_EQ(trim.notes, std::vector<std::string>{"Check corners."});
    EXPECT_EQ(failureText([&] { PlanwrightDesignEndpoints::trim(client(), "D1", true, {}); }),
              "The Planwright returned trim Tarnel could not read. Try again, or use the estimate.");
}

}  // namespace
}  // namespace tarnel::testing
