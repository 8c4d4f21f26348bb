#pragma once

#include "core/quote/QuoteChoiceOptions.h"
#include "core/storage/NewCustomerQuoteSnapshot.h"
#include "core/zoho/CRMCampaign.h"
#include "core/zoho/CRMPipeline.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnel::choiceoptions {

// The campaign menu's value while the staff have made no campaign choice.
inline constexpr std::string_view campaignNotChosen = "not-chosen";

// The new customer's pipeline menu: the empty choice ("No pipelines configured" once a sync found
// none), a saved pipeline Zoho CRM no longer lists marked " (unavailable)", then the pipelines.
std::vector<ChoiceOption> pipelines(const NewCustomerQuoteForm& form, const std::vector<CRMPipeline>& synced,
                                    bool syncedOnce);
// The new customer's campaign menu: "Choose a campaign source…" while no choice is made, "None",
// a saved campaign Zoho CRM no longer lists (marked only once the campaigns are loaded), then the
// campaigns.
std::vector<ChoiceOption> campaigns(const NewCustomerQuoteForm& form, const std::string& selectedID,
                                    const std::vector<CRMCampaign>& synced, bool loaded);

}  // namespace tarnel::choiceoptions
