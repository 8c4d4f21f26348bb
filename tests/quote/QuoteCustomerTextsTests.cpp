/*
 * Checks the text and menus around a quote's customer: the lines describing a chosen customer, the
 * progress of creating a new one in CRM and Books, and the pipeline and campaign choices of the
 * form. Progress and form objects start empty and are changed step by step within a test, so the
 * order of statements there matters: later expectations build on fields set earlier. Most optional
 * results are compared with nullopt to prove that a line is left out, not shown empty.
 */
#include "core/quotecustomer/CRMDealOptions.h"
#include "core/quotecustomer/QuoteCustomerTexts.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// Sets only the four fields the customer lines depend on and leaves the others at their defaults.
// The currency is optional so that a case can tell an absent code from an empty one.
BooksQuoteCustomer customer(std::string id, std::string name, std::string company, std::optional<std::string> currency)
{
    BooksQuoteCustomer made;
    made.id = std::move(id);
    made.name = std::move(name);
    made.company = std::move(company);
    made.currencyCode = std::move(currency);
    return made;
}

// Reduces a menu to its titles in order, for checks where the stored values do not matter.
std::vector<std::string> titles(const std::vector<ChoiceOption>& options)
{
    std::vector<std::string> found;
    for (const ChoiceOption& option : options) found.push_back(option.title);
    return found;
}

TEST(QuoteCustomerTexts, CustomerLines)
{
    struct Case {
        BooksQuoteCustomer customer;
        std::optional<std::string> company;
        std::string match;
    };
    // An empty id is what makes a customer imported instead of matched. The company line is
    // dropped when the company is empty or merely repeats the name, as in the third row. That row
    // also shows that an empty currency code adds no suffix, just like an absent one.
    const Case cases[] = {
        {customer("42", "Ann Lee", "Lee Kitchens", "USD"), "Lee Kitchens", "Matched to this Books organization · USD"},
        {customer("42", "Ann Lee", "", std::nullopt), std::nullopt, "Matched to this Books organization"},
        {customer("42", "Lee Kitchens", "Lee Kitchens", ""), std::nullopt, "Matched to this Books organization"},
        {customer("", "Ann Lee", "", std::nullopt), std::nullopt, "Imported name · choose the matching Books customer"},
        {customer("", "Ann Lee", "Lee", "CAD"), "Lee", "Imported name · choose the matching Books customer · CAD"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(customertext::companyLine(each.customer), each.company) << each.customer.name;
        EXPECT_EQ(customertext::matchLine(each.customer), each.match) << each.customer.name;
    }
    EXPECT_EQ(customertext::noCustomer(),
              "In Customers, select the customer for this quote and press Alt+Enter. Only that customer is matched "
              "in Zoho Books; the full Books customer directory is not downloaded.");
    EXPECT_EQ(customertext::newCustomerButton(), "New customer · Ctrl+Shift+N");
}

TEST(QuoteCustomerTexts, NewCustomerRecordsAndNotes)
{
    NewCustomerQuoteProgress progress;
    // Before a step has produced its record, its line is absent, so a fresh progress shows none of
    // the three.
    EXPECT_EQ(customertext::leadLine(progress), std::nullopt);
    EXPECT_EQ(customertext::conversionLine(progress), std::nullopt);
    EXPECT_EQ(customertext::estimateLine(progress), std::nullopt);
    progress.lead = CreatedCRMLead{"L1"};
    progress.converted = ConvertedCRMLead{"A2", "C3", "D4"};
    progress.estimate = CreatedEstimate{"E5", "QT-9", "draft", std::nullopt};
    EXPECT_EQ(customertext::leadLine(progress), "CRM lead: L1");
    EXPECT_EQ(customertext::conversionLine(progress), "Account: A2 · Contact: C3\nDeal: D4");
    EXPECT_EQ(customertext::estimateLine(progress), "Books quote: QT-9");
    // Books may answer without a quote number: its identifier stands in.
    progress.estimate->number.clear();
    EXPECT_EQ(customertext::estimateLine(progress), "Books quote: E5");

    // The date is printed as passed and the flag only picks the words after it; no date is
    // computed here.
    EXPECT_EQ(customertext::closingDateLine("2026-12-17", true), "Closing date: 2026-12-17 · today, for a walk-in");
    EXPECT_EQ(customertext::closingDateLine("2026-12-24", false), "Closing date: 2026-12-24 · one week from creation");

    NewCustomerQuoteForm form;
    // The note needs a pipeline name without an id. An empty form has neither, "Retail" alone
    // triggers it, and setting the id to "5" silences it although the name remains.
    EXPECT_EQ(customertext::previousPipelineNote(form), std::nullopt);
    form.pipeline = "Retail";
    EXPECT_EQ(customertext::previousPipelineNote(form),
              "Previously entered: Retail. Select the matching pipeline above.");
    form.pipelineID = "5";
    EXPECT_EQ(customertext::previousPipelineNote(form), std::nullopt);

    EXPECT_EQ(customertext::retryTitle(true), "Customer not in Books? Check before retrying…");
    EXPECT_EQ(customertext::retryTitle(false), "Check Zoho, then retry…");
}

TEST(CRMDealOptions, PipelineMenu)
{
    // Menu titles join the second and fifth values, giving "Retail · Standard"; the longer "Retail
    // sales" does not appear.
    const std::vector<CRMPipeline> synced{{"5", "Retail", "Retail sales", "40", "Standard"},
                                          {"6", "Trade", "Trade sales", "41", "Trade"}};
    NewCustomerQuoteForm form;
    // The last argument separates a list not loaded yet from one that loaded empty. Only the
    // latter may say that nothing is configured.
    EXPECT_EQ(titles(choiceoptions::pipelines(form, {}, false)), std::vector<std::string>{"Select a pipeline…"});
    EXPECT_EQ(titles(choiceoptions::pipelines(form, {}, true)), std::vector<std::string>{"No pipelines configured"});
    EXPECT_EQ(titles(choiceoptions::pipelines(form, synced, true)),
              (std::vector<std::string>{"Select a pipeline…", "Retail · Standard", "Trade · Trade"}));
    // A saved pipeline missing from the synced list goes in after the prompt and pushes the synced
    // ones down: prompt, saved entry and two pipelines make 4.
    form.pipelineID = "9";
    form.pipeline = "Old sales";
    const auto options = choiceoptions::pipelines(form, synced, true);
    // Stops the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[1], (ChoiceOption{"9", "Old sales (unavailable)"}));
    EXPECT_EQ(options[2].value, "5");
    // The id alone decides whether the choice is listed: the form still holds the name "Old
    // sales", yet no extra entry appears.
    form.pipelineID = "6";
    EXPECT_EQ(choiceoptions::pipelines(form, synced, true).size(), 3u);
}

TEST(CRMDealOptions, CampaignMenu)
{
    const std::vector<CRMCampaign> synced{{"11", "Walk-in"}, {"12", "Home show"}};
    NewCustomerQuoteForm form;
    // "not-chosen" and the empty value differ: the first adds a prompt, while the second is a
    // deliberate None and needs no prompt.
    EXPECT_EQ(titles(choiceoptions::campaigns(form, "not-chosen", synced, true)),
              (std::vector<std::string>{"Choose a campaign source…", "None", "Walk-in", "Home show"}));
    EXPECT_EQ(titles(choiceoptions::campaigns(form, "", synced, true)),
              (std::vector<std::string>{"None", "Walk-in", "Home show"}));
    // A saved campaign Zoho no longer lists is marked only once the campaigns are loaded.
    form.campaignID = "13";
    form.campaignName = "Spring mailer";
    // With a campaign selected there is no prompt, so None is at index 0 and the saved campaign at
    // index 1.
    EXPECT_EQ(choiceoptions::campaigns(form, "13", synced, true)[1],
              (ChoiceOption{"13", "Spring mailer (unavailable)"}));
    EXPECT_EQ(choiceoptions::campaigns(form, "13", {}, false)[1], (ChoiceOption{"13", "Spring mailer"}));
    form.campaignName.reset();
    // Without a saved name the id serves as the title, so the entry is never blank.
    EXPECT_EQ(choiceoptions::campaigns(form, "13", synced, true)[1], (ChoiceOption{"13", "13 (unavailable)"}));
    form.campaignID = "12";
    EXPECT_EQ(choiceoptions::campaigns(form, "12", synced, true).size(), 3u);
}

}  // namespace
}  // namespace tarnel
