/*
 * Pins down PlanwrightError as a value type: which case, text, code and status each factory gives,
 * and how two errors compare. A streamed error wraps another one and answers with that error's
 * details, so callers can read it without unwrapping. The endpoint tests compare whole errors and
 * depend on this equality being strict.
 */
#include "core/planwright/PlanwrightError.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(PlanwrightError, StreamedShowsItsInnerErrorsDescriptionCodeAndStatus)
{
    const auto inner = PlanwrightError::declined(PlanwrightError::noAssistant, "insufficient_scope", 403);
    const auto error = PlanwrightError::streamed(inner);

    EXPECT_TRUE(error.streamed());
    EXPECT_FALSE(inner.streamed());
    EXPECT_EQ(error.code(), "insufficient_scope");
    EXPECT_EQ(error.status(), 403);
    EXPECT_EQ(error.errorDescription(), PlanwrightError::noAssistant);
    // The text from what() must match errorDescription(), so a handler that knows only
    // std::exception shows the same message.
    EXPECT_STREQ(error.what(), std::string(PlanwrightError::noAssistant).c_str());
    ASSERT_NE(error.inner(), nullptr);
    EXPECT_EQ(*error.inner(), inner);
}

TEST(PlanwrightError, AfterStreamStartedWrapsOnce)
{
    const auto plain = PlanwrightError::unavailable(PlanwrightError::brokeOff);
    const auto once = plain.afterStreamStarted();

    EXPECT_EQ(once, PlanwrightError::streamed(plain));
    // Marking a second time adds no layer, so code at several levels may mark the same error
    // without checking first.
    EXPECT_EQ(once.afterStreamStarted(), once);
    EXPECT_NE(once, plain);
}

TEST(PlanwrightError, CasesWithoutCodeOrStatusGiveEmptyAndZero)
{
    // The four cases that carry neither a code nor a status; they give neutral values instead of
    // failing.
    const PlanwrightError errors[] = {PlanwrightError::signedOut("a"), PlanwrightError::notOffered("b"),
                                      PlanwrightError::unavailable("c"), PlanwrightError::unsupported()};
    for (const auto& error : errors) {
        SCOPED_TRACE(error.errorDescription());
        EXPECT_EQ(error.status(), 0);
        EXPECT_EQ(error.code(), "");
        EXPECT_FALSE(error.streamed());
    }
}

TEST(PlanwrightError, EqualityComparesCaseAndEveryPayload)
{
    // Each unequal pair differs in one respect: here the code, then the status, then the case. The
    // streamed pair at the end differs only inside, so equality must look into the wrapped error.
    EXPECT_NE(PlanwrightError::declined("m", "signed_out", 401), PlanwrightError::declined("m", "token_expired", 401));
    EXPECT_NE(PlanwrightError::refused("m", 0), PlanwrightError::refused("m", 401));
    EXPECT_NE(PlanwrightError::signedOut("m"), PlanwrightError::unavailable("m"));
    // Message and status are the same and the code is empty, so only the case tells these apart.
    EXPECT_NE(PlanwrightError::declined("m", "", 0), PlanwrightError::refused("m", 0));
    EXPECT_EQ(PlanwrightError::unsupported(), PlanwrightError::unsupported());
    EXPECT_EQ(PlanwrightError::refused("m", 409), PlanwrightError::refused("m", 409));
    EXPECT_NE(PlanwrightError::streamed(PlanwrightError::unavailable("a")),
              PlanwrightError::streamed(PlanwrightError::unavailable("b")));
}

TEST(PlanwrightError, FixedDescriptions)
{
    EXPECT_EQ(PlanwrightError::unreadableStream().errorDescription(),
              "The Planwright returned an answer Tarnel could not read. Try again.");
    EXPECT_TRUE(PlanwrightError::unreadableStream().streamed());
    EXPECT_EQ(PlanwrightError::unreadableStream().inner()->errorCase(), PlanwrightError::Case::unavailable);
    EXPECT_EQ(PlanwrightError::unsupported().errorDescription(),
              "The Planwright doesn't make payment links for Tarnel yet. Ask your administrator to update the "
              "Planwright.");
}

TEST(PlanwrightError, CopiesBehaveAsValues)
{
    PlanwrightError copy = PlanwrightError::unreadableStream();
    // Assigns over a copy of a wrapped error. A later unreadableStream() must still give its own
    // text, which would fail if copies shared state that assignment changes.
    copy = PlanwrightError::refused(PlanwrightError::replaced, 0);

    EXPECT_EQ(PlanwrightError::unreadableStream().errorDescription(),
              "The Planwright returned an answer Tarnel could not read. Try again.");
    EXPECT_EQ(copy.errorDescription(), PlanwrightError::replaced);
    EXPECT_EQ(copy.errorCase(), PlanwrightError::Case::refused);
}

}  // namespace
}  // namespace tarnel
