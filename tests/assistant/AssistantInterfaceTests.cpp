/*
 * Pins what list assistants have in common: an ask returns the whole answer, may hand over parts
 * of it on the way, and can be made on a frozen form just as well. The demo is the exception,
 * because asking it throws, yet its frozen form must still be recognised as the demo.
 */
#include "core/assistant/ListAssistant.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(AssistantInterfaceTests, TaskIsDerivedUnlessGiven)
{
    AssistRequest request;
    EXPECT_EQ(request.assistTask(), "list");
    // An image alone turns the derived task from "list" to "picture"; the explicit task below wins
    // although the image is still set.
    request.image = AssistImage{"image/png", "iVBOR"};
    EXPECT_EQ(request.assistTask(), "picture");
    request.task = "draft";
    EXPECT_EQ(request.assistTask(), "draft");
}

TEST(AssistantInterfaceTests, DemoAssistantNeverAnswers)
{
    DemoListAssistant demo;
    EXPECT_EQ(demo.name(), "The demo");
    bool streamed = false;
    try {
        demo.ask(AssistRequest{}, [&](const std::string&) { streamed = true; }, {});
        ADD_FAILURE() << "the demo answered";
    } catch (const AssistantFailure& failure) {
        EXPECT_EQ(failure, AssistantFailure("The demo answers from the list itself."));
    }
    EXPECT_FALSE(streamed);
    const auto frozen = demo.frozen();
    EXPECT_TRUE(DemoListAssistant::is(*frozen));
    EXPECT_EQ(frozen->name(), "The demo");
}

TEST(AssistantInterfaceTests, FrozenAssistantSendsEveryAskAndFreezesToItself)
{
    int sent = 0;
    FrozenListAssistant frozen("Helper", [&](const AssistRequest& request, const ListAssistant::OnText& onText,
                                             std::stop_token) {
        ++sent;
        if (onText) onText("{\"li");
        return request.message;
    });
    std::string parts;
    AssistRequest request;
    request.message = "hello";
    EXPECT_EQ(frozen.ask(request), "hello");
    EXPECT_EQ(frozen.ask(request, [&](const std::string& part) { parts += part; }, {}), "hello");
    EXPECT_EQ(parts, "{\"li");
    const auto again = frozen.frozen();
    EXPECT_EQ(again->name(), "Helper");
    EXPECT_EQ(again->ask(request), "hello");
    // Two asks went to the first assistant and one to its frozen form: both run the same function,
    // so they add to one counter.
    EXPECT_EQ(sent, 3);
    EXPECT_FALSE(DemoListAssistant::is(*again));
}

TEST(AssistantInterfaceTests, AWholeAnswerAssistantNeverStreams)
{
    // A function that takes only the request has no way to hand over parts, so the callback given
    // to ask stays unused.
    FrozenListAssistant whole("Helper", [](const AssistRequest& request) { return "re: " + request.message; });
    AssistRequest request;
    request.message = "B30";
    bool streamed = false;
    EXPECT_EQ(whole.ask(request, [&](const std::string&) { streamed = true; }, {}), "re: B30");
    EXPECT_EQ(whole.frozen()->ask(request), "re: B30");
    EXPECT_FALSE(streamed);
}

}  // namespace
}  // namespace tarnel
