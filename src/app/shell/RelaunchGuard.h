#pragma once

#include "core/shell/UpdateRelaunch.h"

#include <functional>
#include <string>

namespace tarnel {

// What the relaunch guard needs of the quote being built.
class RelaunchQuote {
public:
    virtual ~RelaunchQuote() = default;
    virtual bool isCreating() const = 0;  // the create-in-Zoho workflow runs
    virtual int lineCount() const = 0;
    virtual bool hasUnsavedPictureDetails() const = 0;
    // Puts the quote's text on the clipboard; false when the copy was refused.
    virtual bool copyQuoteDraft() = 0;
    // Runs `then` once, the next time the create-in-Zoho workflow ends.
    virtual void whenCreatingEnds(std::function<void()> then) = 0;
};

// Guards the restart that finishes an update: it waits while the quote is written to Zoho, and
// offers to copy a quote with lines first, because restarting clears it.
class RelaunchGuard {
public:
    static constexpr const char* offerMessage = "Copy your quote before restarting?";
    static constexpr const char* copyButton = "Copy Quote and Restart";
    static constexpr const char* restartButton = "Restart Without Copying";

    // Shows the copy offer and answers the chosen button.
    using Ask = std::function<RelaunchOfferChoice(const std::string& message, const std::string& informative)>;

    RelaunchGuard(RelaunchQuote* quote, Ask ask) : quote_(quote), ask_(std::move(ask)) {}

    // True when the relaunch is postponed; `resume` then runs once the guard lets it go.
    bool postpone(const std::function<void()>& resume);

private:
    RelaunchQuote* quote_;
    Ask ask_;
};

}  // namespace tarnel
