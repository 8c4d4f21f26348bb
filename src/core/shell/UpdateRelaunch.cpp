/*
 * Decides how a pending update restarts the application without losing a quote unannounced. decide
 * picks the course, the advice texts word the copy offer, and afterOffer turns the answer into a
 * restart or another offer; no state is kept between the calls.
 */
#include "core/shell/UpdateRelaunch.h"

namespace tarnel::UpdateRelaunchRules {

UpdateRelaunch decide(bool isWritingToZoho, int quoteLineCount)
{
    // Tested before the line count, so a running write delays the restart even when the quote is
    // empty.
    if (isWritingToZoho) return UpdateRelaunch::waitForZoho;
    if (quoteLineCount <= 0) return UpdateRelaunch::now;
    return UpdateRelaunch::offerCopy;
}

std::string copyAdvice(bool losesPictureDetails)
{
    std::string text =
        "Restarting to finish the update clears the quote in the composer. Copy it as text now, then use Import to bring it back.";
    if (losesPictureDetails)
        text += " The text does not include the quote picture's name, phone, project, quote number, assembly fee, or "
                "picture-only tax, so note those first.";
    return text;
}

std::string copyFailedAdvice(bool losesPictureDetails)
{
    return "The quote could not be copied, so Tarnel did not restart. " + copyAdvice(losesPictureDetails);
}

RelaunchAfterOffer afterOffer(RelaunchOfferChoice choice, bool copied)
{
    // `copied` matters only when a copy was asked for.
    if (choice == RelaunchOfferChoice::copyAndRestart && !copied) return RelaunchAfterOffer::offerAgainCopyFailed;
    return RelaunchAfterOffer::relaunch;
}

}  // namespace tarnel::UpdateRelaunchRules
