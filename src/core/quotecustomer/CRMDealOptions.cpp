/*
 * Builds the pipeline and campaign menus for a new customer's quote from the saved form and the
 * synced records. A saved choice missing from the synced list gets an entry of its own, so the
 * menu can still show it.
 */
#include "core/quotecustomer/CRMDealOptions.h"

#include <algorithm>

namespace tarnel::choiceoptions {

namespace {

template <class Record>
bool lists(const std::vector<Record>& records, const std::string& id)
{
    return std::ranges::any_of(records, [&](const Record& record) { return record.id == id; });
}

}  // namespace

std::vector<ChoiceOption> pipelines(const NewCustomerQuoteForm& form, const std::vector<CRMPipeline>& synced,
                                    bool syncedOnce)
{
    // An empty list before the first sync says nothing about what is configured, so the usual
    // prompt stays.
    std::vector<ChoiceOption> options{
        {"", synced.empty() && syncedOnce ? "No pipelines configured" : "Select a pipeline…"}};
    if (form.pipelineID && !lists(synced, *form.pipelineID))
        options.push_back({*form.pipelineID, form.pipeline + " (unavailable)"});
    for (const CRMPipeline& pipeline : synced)
        options.push_back({pipeline.id, pipeline.displayName + " · " + pipeline.layoutName});
    return options;
}

std::vector<ChoiceOption> campaigns(const NewCustomerQuoteForm& form, const std::string& selectedID,
                                    const std::vector<CRMCampaign>& synced, bool loaded)
{
    std::vector<ChoiceOption> options;
    // Kept apart from "None", whose empty ID is a real choice.
    if (selectedID == campaignNotChosen)
        options.push_back({std::string(campaignNotChosen), "Choose a campaign source…"});
    options.push_back({"", "None"});
    if (form.campaignID && !lists(synced, *form.campaignID)) {
        std::string title = form.campaignName.value_or(*form.campaignID);
        // Until the campaigns are loaded, absence from the list doesn't prove the campaign is
        // gone.
        if (loaded) title += " (unavailable)";
        options.push_back({*form.campaignID, std::move(title)});
    }
    for (const CRMCampaign& campaign : synced) options.push_back({campaign.id, campaign.name});
    return options;
}

}  // namespace tarnel::choiceoptions
