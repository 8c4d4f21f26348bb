/*
 * Words the question for a conflict or for turning sync on, naming the application that wrote last
 * and, when known, the time.
 */
#include "core/appearance/AppearanceSyncQuestion.h"

#include "core/common/Format.h"

namespace tarnel {

std::string AppearanceSyncQuestion::prompt(std::string_view locale) const
{
    // Without a stored time the phrase is left out and the sentence still reads whole.
    const std::string when =
        account.updatedAt
            ? " on " + dateAndTimeText(*account.updatedAt, locale.empty() ? Format::currentLocale() : std::string(locale))
            : std::string();
    if (reason == AppearanceSyncQuestionReason::conflict)
        return "Your appearance changed in " + account.appName() + when +
               " while this computer had changes that weren't sent. Which do you want to keep?";
    return "Your Brimmoral account already has appearance settings, saved in " + account.appName() + when +
           ". Which do you want to use?";
}

}  // namespace tarnel
