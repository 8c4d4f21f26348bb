#pragma once

#include <cstdint>
#include <string>

namespace tarnel {

// What happens when an installed update wants to restart the application.
enum class UpdateRelaunch : std::uint8_t {
    now,          // restart at once
    waitForZoho,  // wait until the quote's create-in-Zoho workflow ends, then decide again
    offerCopy,    // offer to copy the quote as text first
};

// The answer to the copy offer.
enum class RelaunchOfferChoice : std::uint8_t { copyAndRestart, restartWithoutCopying };

// After the copy offer: restart, or show the offer again because the quote could not be copied.
enum class RelaunchAfterOffer : std::uint8_t { relaunch, offerAgainCopyFailed };

namespace UpdateRelaunchRules {

UpdateRelaunch decide(bool isWritingToZoho, int quoteLineCount);

// The informative text of the copy offer.
std::string copyAdvice(bool losesPictureDetails);
// The same offer shown again after a refused copy.
std::string copyFailedAdvice(bool losesPictureDetails);

// Restarting clears the quote, so a refused copy never restarts: the offer comes back saying so.
RelaunchAfterOffer afterOffer(RelaunchOfferChoice choice, bool copied);

}  // namespace UpdateRelaunchRules

}  // namespace tarnel
