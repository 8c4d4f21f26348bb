/*
 * Decides from the quote's state whether a relaunch may go ahead now, must wait, or first needs
 * the user's answer.
 */
#include "app/shell/RelaunchGuard.h"

namespace tarnel {

bool RelaunchGuard::postpone(const std::function<void()>& resume)
{
    if (!quote_) return false;
    switch (UpdateRelaunchRules::decide(quote_->isCreating(), quote_->lineCount())) {
    case UpdateRelaunch::now: return false;
    case UpdateRelaunch::waitForZoho:
        // The quote may have changed by then, so the decision is made anew; a second postponement
        // takes resume along, and it isn't run here. The guard must outlive this wait.
        quote_->whenCreatingEnds([this, resume] {
            if (!postpone(resume)) resume();
        });
        return true;
    case UpdateRelaunch::offerCopy: break;
    }
    const bool details = quote_->hasUnsavedPictureDetails();
    std::string advice = UpdateRelaunchRules::copyAdvice(details);
    // Asks again, with the copy-failed advice, until afterOffer answers relaunch.
    for (;;) {
        const RelaunchOfferChoice choice = ask_(offerMessage, advice);
        const bool copied = choice == RelaunchOfferChoice::copyAndRestart && quote_->copyQuoteDraft();
        if (UpdateRelaunchRules::afterOffer(choice, copied) == RelaunchAfterOffer::relaunch) return false;
        advice = UpdateRelaunchRules::copyFailedAdvice(details);
    }
}

}  // namespace tarnel
