/*
 * Throws errors from several domains and catches them all as the base Error, checking the kind,
 * sentence and what() text that a caller sees without knowing the concrete type. A table pairs a
 * function that throws with the result expected of it. A second test copies an error that wraps
 * another one and checks that equality, kind and text survive.
 */
#include "core/chatgpt/ChatGPTLinkReply.h"
#include "core/common/Error.h"
#include "core/common/StoredJson.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerEditFields.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/quote/QuoteDraftValidationError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoRequestErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tarnel {
namespace {

struct ThrownError {
    std::string name;
    // Kept as a function so that the throw statement names the concrete type; an error stored by
    // value as the base would lose its derived part.
    std::function<void()> raise;
    ErrorKind kind;
    std::string sentence;
};

// Whatever domain throws it, a caller that catches the one base learns the kind of failure and the
// sentence to show.
TEST(Error, EveryDomainsErrorIsCaughtAsTheBaseWithItsKindAndSentence)
{
    // The timed-out row passes a detail, "curl said", yet expects the fixed sentence, while the
    // streamed row expects the kind and sentence of the error it wraps. The quote row takes its
    // expected sentence from the error's own what(), so it checks that the two agree and not the
    // wording.
    const std::vector<ThrownError> cases = {
        {"a cancelled transfer", [] { throw TransportError(TransportError::Code::cancelled); }, ErrorKind::cancelled,
         "The request was cancelled."},
        {"a timed-out transfer", [] { throw TransportError(TransportError::Code::timedOut, "curl said"); },
         ErrorKind::failed, "The request timed out."},
        {"a streamed refusal reads as what it holds",
         [] { throw PlanwrightError::streamed(PlanwrightError::declined("Not for this quote.", "closed", 409)); },
         ErrorKind::refused, "Not for this quote."},
        {"an unavailable server", [] { throw PlanwrightError::unavailable("The Planwright is busy."); },
         ErrorKind::failed, "The Planwright is busy."},
        {"an uncertain CRM write", [] { throw CRMRequestError::uncertain("Zoho may have made the lead."); },
         ErrorKind::uncertain, "Zoho may have made the lead."},
        {"a rejected CRM input", [] { throw CRMRequestError::rejected("Enter a deal name."); }, ErrorKind::refused,
         "Enter a deal name."},
        {"a taken customer name", [] { throw CustomerEditError::nameTaken("The name is taken.", "7", "Ann"); },
         ErrorKind::conflict, "The name is taken."},
        {"an uncertain customer save", [] { throw CustomerEditError::uncertain("It may have saved."); },
         ErrorKind::uncertain, "It may have saved."},
        {"a quote that cannot be sent",
         [] { throw QuoteDraftValidationError(QuoteDraftValidationError::Case::lineItemsRequired); },
         ErrorKind::invalid, QuoteDraftValidationError(QuoteDraftValidationError::Case::lineItemsRequired).what()},
        {"an unreadable stored form", [] { throw stored::StoredFormError("expected text"); }, ErrorKind::unreadable,
         "expected text"},
        {"paused Zoho requests", [] { throw ZohoRequestsPaused(); }, ErrorKind::refused, ZohoRequestsPaused::text},
        {"a changed sign-in", [] { throw ChatGPTSignInChanged(); }, ErrorKind::cancelled,
         "The Brimmoral sign-in changed."},
        {"a plain sentence", [] { throw TarnelError("Enter a quantity."); }, ErrorKind::failed, "Enter a quantity."},
    };
    for (const auto& thrown : cases) {
        SCOPED_TRACE(thrown.name);
        // An exception that does not derive from Error passes this handler by and fails the test.
        try {
            thrown.raise();
            // Reached only when the function returns normally; without it a row that throws
            // nothing would pass.
            ADD_FAILURE() << "nothing was thrown";
        } catch (const Error& error) {
            EXPECT_EQ(error.errorKind(), thrown.kind);
            EXPECT_EQ(error.sentence(), thrown.sentence);
            // Compares the characters, as what() gives a plain C string whose address means
            // nothing here.
            EXPECT_STREQ(error.what(), thrown.sentence.c_str());
        }
    }
}

TEST(Error, ACopiedErrorKeepsItsKindAndSentence)
{
    // This error holds another one, so a copy has to carry the inner error along to keep its kind
    // and sentence.
    const auto original = PlanwrightError::streamed(PlanwrightError::refused("Sign in again.", 401));
    // Has to be a real copy: with a reference the next check would compare the object with itself.
    const PlanwrightError copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.errorKind(), ErrorKind::refused);
    EXPECT_STREQ(copy.what(), "Sign in again.");
    EXPECT_EQ(copy.errorDescription(), "Sign in again.");
}

}  // namespace
}  // namespace tarnel
