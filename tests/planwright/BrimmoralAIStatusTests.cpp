#include "core/planwright/BrimmoralAIStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

constexpr const char* previewSentence =
    "PR previews don't use Brimmoral's AI. In the demo, Paste a list and Describe a quote answer with a script.";
constexpr const char* demoSentence =
    "In the demo, Paste a list and Describe a quote answer with a script and contact nothing.";
constexpr const char* signedInSentence =
    "Not available: your Brimmoral sign-in doesn't include Brimmoral's AI. Sign in to Brimmoral again in Settings → "
    "Brimmoral account. If it still isn't available, the Planwright doesn't have AI set up for Tarnel yet; ask your "
    "administrator.";
constexpr const char* signedOutSentence =
    "Not available yet. Sign in to Brimmoral in Settings → Brimmoral account to use Brimmoral's AI. Until then, Paste "
    "a list matches lines with Tarnel's rules only.";

struct StatusCase {
    bool preview, demo, available, connecting, signedIn;
    bool expectedAvailable;
    std::string expectedText;
};

TEST(BrimmoralAIStatus, TheFirstInputThatHoldsDecidesTheSentence)
{
    const std::string availableSentence =
        "Available: Brimmoral's AI answers through your Brimmoral sign-in, on Brimmoral's account.";
    const std::vector<StatusCase> cases{
        {true, true, true, true, true, false, previewSentence},
        {true, false, false, false, false, false, previewSentence},
        {false, true, true, true, true, false, demoSentence},
        {false, true, false, false, false, false, demoSentence},
        {false, false, true, true, true, true, availableSentence},
        {false, false, true, false, false, true, availableSentence},
        {false, false, false, true, true, false, "Signing in to Brimmoral…"},
        {false, false, false, true, false, false, "Signing in to Brimmoral…"},
        {false, false, false, false, true, false, signedInSentence},
        {false, false, false, false, false, false, signedOutSentence},
    };
    for (const StatusCase& each : cases) {
        SCOPED_TRACE(each.expectedText);
        const auto status =
            BrimmoralAIStatus::describe(each.preview, each.demo, each.available, each.connecting, each.signedIn);
        EXPECT_EQ(status.available, each.expectedAvailable);
        EXPECT_EQ(status.text, each.expectedText);
    }
}

TEST(BrimmoralAIStatus, OnlyTheAvailableSentenceNamesTheAssistant)
{
    EXPECT_EQ(BrimmoralAIStatus::describe(false, false, true, false, true, "Oak AI").text,
              "Available: Oak AI answers through your Brimmoral sign-in, on Brimmoral's account.");
    EXPECT_EQ(BrimmoralAIStatus::describe(false, false, false, false, true, "Oak AI").text, signedInSentence);
    EXPECT_EQ(BrimmoralAIStatus::describe(false, true, true, false, true, "Oak AI").text, demoSentence);
}

}  // namespace
}  // namespace tarnel
