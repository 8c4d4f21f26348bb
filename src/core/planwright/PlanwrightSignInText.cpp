/*
 * Builds the address of the Planwright's web page and the sentence that gives it to a user whose
 * browser did not open.
 */
#include "core/planwright/PlanwrightSignInText.h"

#include "core/planwright/PlanwrightAPI.h"

namespace tarnel::PlanwrightSignInText {

const std::string& planwrightAccount()
{
    // A function-local static is built on the first call, so the returned reference stays valid
    // for later callers.
    static const std::string address = PlanwrightAPI::origin(PlanwrightAPI::productionBaseURL()) + "/";
    return address;
}

std::string planwrightNotOpened()
{
    return "Tarnel couldn't open a web browser for the Planwright. To open it, go to " + planwrightAccount() +
           " in a browser on this computer.";
}

}  // namespace tarnel::PlanwrightSignInText
