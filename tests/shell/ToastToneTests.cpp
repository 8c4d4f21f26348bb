/*
 * Pins which toast sentences count as success by passing fixed wordings through
 * `ToastTone::confirms`. One table must be refused throughout and the other accepted throughout,
 * so a change to the rule has to satisfy both at once.
 */
#include "core/pictures/QuotePicture.h"
#include "core/shell/ToastTone.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnel {
namespace {

// The failures, blockers and notices the models put in the toast never carry the success check.
TEST(ToastTone, FailuresBlockersAndNoticesNeverConfirm)
{
    // Several entries hold a word that also appears in good news: "The catalog updated, so Replace
    // closed" and "No items were changed" both report that nothing was done. Finding such a word
    // anywhere in the text is therefore not enough to confirm.
    const std::string sentences[] = {
        "Could not convert to assembled. Missing catalog item: B18_WSx. No items were changed.",
        "Enter the customer's name for the quote picture.",
        std::string(QuotePicture::staleRep),
        "Create this quote in Zoho Books before copying its link.",
        "Wait for shipping by the mile to be worked out.",
        "Select a document with a PDF to send.",
        "The catalog updated, so Replace closed without changing anything. Open it again to use the current items.",
        "The quote's lines changed, so Replace closed without changing anything.",
        "This demo customer is not available for a demo quote.",
        "Sign in to Brimmoral in Settings before selecting a quote customer.",
        "Matching Ada Lovelace in the selected Zoho Books organization\u2026",
        "B30_WS is not in the quote",
        "The checkout couldn\u2019t be started",
        "Nothing to copy",
        "  ",
        "",
    };
    for (const std::string& text : sentences) EXPECT_FALSE(ToastTone::confirms(text)) << text;
}

TEST(ToastTone, ConfirmationsCarryTheCheck)
{
    const char* const confirmations[] = {
        "Quote copied",
        "Quote link copied",
        "Quote picture copied",
        "Page 2 copied",
        "Deal linked",
        "Deal unlinked",
        "Invoice saved",
        "B30_WS added \u00B7 3 in quote",
        "One B30_WS removed \u00B7 1 left",
        "Pinned: the panel stays up when you click away",
        "Email copied ",
    };
    for (const char* text : confirmations) EXPECT_TRUE(ToastTone::confirms(text)) << text;
}

}  // namespace
}  // namespace tarnel
