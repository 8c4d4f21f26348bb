#include "core/planwright/PlanwrightSignInText.h"

#include "core/planwright/PlanwrightAPI.h"

namespace tarnel::PlanwrightSignInText {

const std::string& planwrightAccount()
{
    static const std::string address = PlanwrightAPI::origin(PlanwrightAPI::productionBaseURL()) + "/";
    return address;
}

}  // namespace tarnel::PlanwrightSignInText
