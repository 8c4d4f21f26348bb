// The CRM lead, deal, pipeline and campaign records: validation, bodies, readers and order.
#include "core/common/Date.h"
#include "core/common/TarnelError.h"
#include "core/zoho/CRMCampaign.h"
#include "core/zoho/CRMDeal.h"
#include "core/zoho/CRMLead.h"
#include "core/zoho/CRMPipeline.h"
#include "core/zoho/CRMRequestError.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

// Exercises the CRM records through their own functions, with literal JSON in place of Zoho's
// answers and no server. Two helpers, one for leads and one for deals, run validate and turn its
// outcome into an optional sentence, so a table row can state either a refusal or its absence. The
// rest compares request bodies, keyed JSON, readers and sort order against literal values. Refusal
// sentences are compared in full, so a change of wording in a record must be made here too.
std::optional<std::string> leadRefusal(const CRMLeadInput& lead)
{
    const auto error = caught<CRMRequestError>(failureOf([&] { lead.validate(); }));
    if (!error) return std::nullopt;
    // Validation happens before anything is sent, so its refusal must be definite. A non-fatal
    // check is used, so the sentence is still returned and compared when this fails.
    EXPECT_FALSE(error->outcomeUncertain());
    return error->errorDescription();
}

// Each limit is probed from the side that matters, and the lengths are chosen so that one rule is
// at fault. The 101-character display name is 40 letters, a joining space and 60 letters: both
// parts are within their own limits of 40 and 80, so the rule for the full name must refuse it.
// The long e-mail is 89 letters plus the 12 characters of "@example.com", again 101.
TEST(CRMLeadInput, RefusesTheFirstRuleItBreaks)
{
    const std::string names = "Zoho CRM allows up to 40 characters for first name and 80 for last name.";
    const std::string full = "The customer's full name must be 100 characters or fewer to use it as the CRM account name.";
    const std::string email = "Enter a valid email address, or leave email empty.";
    struct Case {
        const char* name;
        CRMLeadInput lead;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"blank last name", {"Ann", "  ", "", ""}, "Enter the new customer's first and last name."},
        {"41-character first name", {std::string(41, 'a'), "Lee", "", ""}, names},
        {"40-character first name", {std::string(40, 'a'), "Lee", "", ""}, std::nullopt},
        {"81-character last name", {"Ann", std::string(81, 'b'), "", ""}, names},
        {"101-character display name", {std::string(40, 'a'), std::string(60, 'b'), "", ""}, full},
        // Forty accented letters written with combining marks are forty characters.
        {"graphemes, not scalars", {[] {
                                         // Each pass adds a plain "e" and the combining mark
                                         // U+0301, which makes two code points and three UTF-8
                                         // bytes. The finished name has 40 visible characters, 80
                                         // code points and 120 bytes, so a limit counted in code
                                         // points or bytes would refuse it.
                                         std::string text;
                                         for (int i = 0; i < 40; ++i) text += "e\u0301";
                                         return text;
                                     }(),
                                     "Lee", "", ""},
         std::nullopt},
        {"no point after the at-sign", {"Ann", "Lee", "ann@example", ""}, email},
        {"blank inside", {"Ann", "Lee", "ann lee@example.com", ""}, email},
        {"two at-signs", {"Ann", "Lee", "a@b@example.com", ""}, email},
        {"good e-mail with blanks around", {"Ann", "Lee", "  ann@example.com \n", ""}, std::nullopt},
        {"101-character e-mail", {"Ann", "Lee", std::string(89, 'a') + "@example.com", ""}, email},
        {"51-character phone", {"Ann", "Lee", "", std::string(51, '5')}, "The phone number must be 50 characters or fewer."},
        {"50-character phone of any content", {"Ann", "Lee", "", std::string(50, 'x')}, std::nullopt},
    };
    for (const Case& row : cases) {
        // All rows share one assertion, so the trace is what tells a failing row from the others.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(leadRefusal(row.lead), row.refusal);
    }
}

TEST(CRMLeadInput, CreationBodyCarriesTrimmedFieldsAndTheFullNameAsCompany)
{
    // The e-mail is a single blank and the phone is empty. Comparing the whole object shows that
    // both keys are left out, not sent as empty text.
    const Json bare = CRMLeadInput{" Ann ", "Lee\t", " ", ""}.createPayload();
    EXPECT_EQ(bare, parsed(R"({"data":[{"First_Name":"Ann","Last_Name":"Lee","Company":"Ann Lee"}]})"));

    const Json full = CRMLeadInput{"Ann", "Lee", " ann@example.com ", " 555 1234 "}.createPayload();
    EXPECT_EQ(full["data"][0]["Email"], "ann@example.com");
    EXPECT_EQ(full["data"][0]["Phone"], "555 1234");

    // Building the body runs the validation first, so an incomplete lead can't become a request.
    EXPECT_THROW(CRMLeadInput({"", "Lee", "", ""}).createPayload(), CRMRequestError);
    // The display name is available without validation. A blank first name adds no joining space,
    // so the result is "Lee" and not " Lee".
    EXPECT_EQ(CRMLeadInput({"  ", " Lee ", "", ""}).displayName(), "Lee");
}

TEST(CRMRecords, KeyedFormsKeepTheirKeys)
{
    EXPECT_EQ(Json(CreatedCRMLead{"1"}), parsed(R"({"id":"1"})"));
    EXPECT_EQ(Json(ConvertedCRMLead{"1", "2", "3"}), parsed(R"({"accountID":"1","contactID":"2","dealID":"3"})"));
    EXPECT_EQ(Json(ImportedCRMAccount{"4", "1"}), parsed(R"({"customerID":"4","accountID":"1"})"));
    // The extra parentheses keep the commas of the braced value from being read as separate macro
    // arguments.
    EXPECT_EQ(parsed(R"({"firstName":"A","lastName":"B","email":"","phone":""})").get<CRMLeadInput>(),
              (CRMLeadInput{"A", "B", "", ""}));

    // The order of the fields is name, amount, stage, pipeline, currency code, layout ID and
    // campaign ID. The two empty ones here are the pipeline and the layout.
    CRMDealInput deal{"Kitchen", *Decimal::parse("12.50"), "Qualification", std::nullopt, "USD", std::nullopt, "7"};
    const Json written = deal;
    // Comparing the written text fixes more than the values: keys come out in alphabetical order,
    // 12.50 is written as 12.5, and unset options have no key at all, not a null.
    EXPECT_EQ(writeJson(written), R"({"amount":12.5,"campaignID":"7","currencyCode":"USD","name":"Kitchen","stage":"Qualification"})");
    // Reading back must restore the missing keys as unset options, and 12.5 must equal the 12.50
    // it came from.
    EXPECT_EQ(written.get<CRMDealInput>(), deal);

    const CRMPipeline pipeline{"1", "Sales", "Sales", "9", "Standard"};
    EXPECT_EQ(Json(pipeline).get<CRMPipeline>(), pipeline);
    EXPECT_EQ(Json(CRMCampaign{"3", "Spring"}), parsed(R"({"id":"3","name":"Spring"})"));
}

TEST(CRMPipeline, ReadsZohosPipelineOrRefusesIt)
{
    // A numeric ID becomes text. The blank display value falls back to the actual value, which
    // keeps its surrounding blanks in both fields, because it is Zoho's own value and not a label
    // to tidy.
    const auto pipeline = CRMPipeline::fromZoho(parsed(R"({"id":5,"display_value":" ","actual_value":" Sales "})"), "9",
                                                "");
    EXPECT_EQ(pipeline, (CRMPipeline{"5", " Sales ", " Sales ", "9", ""}));
    // A display value that has text is trimmed, unlike the actual value above.
    EXPECT_EQ(CRMPipeline::fromZoho(parsed(R"({"id":"5","display_value":" Retail ","actual_value":"R"})"), "9", "L")
                  .displayName,
              "Retail");

    const std::string incomplete = "Zoho CRM returned an incomplete pipeline. Refresh pipelines and try again.";
    // In turn: a blank actual value, an ID with a letter, an actual value that is a number, and
    // none at all. Numbers are accepted for the ID but not for the actual value.
    for (const char* json : {R"({"id":"5","actual_value":"   "})", R"({"id":"x5","actual_value":"Sales"})",
                             R"({"id":"5","actual_value":7})", R"({"id":"5"})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { CRMPipeline::fromZoho(parsed(json), "9", "L"); }),
                                           incomplete));
    }
    // The JSON is complete here. The refusal comes from the second argument, the layout ID, which
    // must be a valid identifier as well.
    EXPECT_TRUE(failsWith<TarnelError>(
        failureOf([&] { CRMPipeline::fromZoho(parsed(R"({"id":"5","actual_value":"S"})"), "9a", "L"); }), incomplete));
}

TEST(CRMCampaign, ReadsTrimmedNamesAndRefusesBlankOnes)
{
    EXPECT_EQ(CRMCampaign::fromZoho(parsed(R"({"id":12,"Campaign_Name":"  Spring  "})")), (CRMCampaign{"12", "Spring"}));
    const std::string incomplete = "Zoho CRM returned an incomplete campaign list. Refresh campaigns and try again.";
    // A blank, missing or non-text name and a missing ID all give the same sentence. One such
    // entry raises an error instead of yielding a campaign without a name.
    for (const char* json : {R"({"id":"1","Campaign_Name":" "})", R"({"id":"1"})", R"({"Campaign_Name":"A"})",
                             R"({"id":"1","Campaign_Name":5})"}) {
        SCOPED_TRACE(json);
        EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { CRMCampaign::fromZoho(parsed(json)); }), incomplete));
    }
}

TEST(CRMCampaign, WalkInsAreTheTwoWordsWhateverTheirSeparators)
{
    // Case, surrounding blanks and the kind or number of separators don't matter, as long as
    // something divides the two words.
    for (const char* name : {"Walk-in", "WALK IN", " walk - in ", "walk\t\nin", "walk--in"}) {
        EXPECT_TRUE(CRMCampaign::isWalkIn(name)) << name;
    }
    // "Walkin" has no separator and so is a single word, "Walk-ins" has a different second word,
    // and "Walk in store" has a third. A test for a matching prefix would wrongly accept the last
    // two.
    for (const char* name : {"Walkin", "Walk-ins", "Walk in store", ""}) EXPECT_FALSE(CRMCampaign::isWalkIn(name)) << name;
}

TEST(CRMCampaign, SortsWalkInsFirstThenByNameThenByIDAsText)
{
    const std::vector<CRMCampaign> campaigns{{"2", "b"}, {"9", "Walk-in"}, {"3", "A"}, {"1", "Walk-In"}};
    // The walk-ins lead although "A" sorts before them by name. Their own names differ in case
    // alone, so they tie and ID "1" precedes "9". The remaining two follow by name.
    EXPECT_EQ(CRMCampaign::sorted(campaigns),
              (std::vector<CRMCampaign>{{"1", "Walk-In"}, {"9", "Walk-in"}, {"3", "A"}, {"2", "b"}}));
    // Equal names fall back to the IDs as text, so "10" comes before "9".
    EXPECT_EQ(CRMCampaign::sorted({{"9", "Fair"}, {"10", "fair"}}), (std::vector<CRMCampaign>{{"10", "fair"}, {"9", "Fair"}}));

    // A default is chosen when exactly one campaign is a walk-in. Two of them are ambiguous and
    // give none, as does a list without one.
    EXPECT_EQ(CRMCampaign::defaultCampaign(campaigns), std::nullopt);
    EXPECT_EQ(CRMCampaign::defaultCampaign({{"2", "b"}, {"9", "Walk-in"}}), (CRMCampaign{"9", "Walk-in"}));
    EXPECT_EQ(CRMCampaign::defaultCampaign({{"2", "b"}}), std::nullopt);
}

// Returns a valid deal with every optional field unset, the base for the cases below. The amount
// is passed as text to stay an exact decimal. The parse result is dereferenced unchecked, so the
// text must be a number.
CRMDealInput deal(std::string amount = "10")
{
    return CRMDealInput{"Kitchen", *Decimal::parse(amount), "Qualification", std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt};
}

std::optional<std::string> dealRefusal(const CRMDealInput& input)
{
    const auto error = caught<CRMRequestError>(failureOf([&] { input.validate(); }));
    return error ? std::optional(error->errorDescription()) : std::nullopt;
}

TEST(CRMDealInput, RefusesTheFirstRuleItBreaks)
{
    // Every call starts from a fresh valid deal and applies one change, so a refusal can be traced
    // to that field and no row affects another.
    const auto with = [](auto change) {
        CRMDealInput input = deal();
        change(input);
        return input;
    };
    struct Case {
        const char* name;
        CRMDealInput input;
        std::optional<std::string> refusal;
    };
    // The upper limit itself is allowed and one cent more is refused. Not-a-number gets the same
    // sentence as a negative amount. A currency is judged after trimming and without regard to
    // case, but "ÉUR" shows that three letters aren't enough: they must be plain A to Z.
    const Case cases[] = {
        {"empty name", with([](CRMDealInput& d) { d.name = " "; }), "Enter a deal name of 120 characters or fewer."},
        {"121-character name", with([](CRMDealInput& d) { d.name = std::string(121, 'k'); }),
         "Enter a deal name of 120 characters or fewer."},
        {"negative amount", deal("-0.01"), "Enter a deal amount of zero or greater."},
        {"not a number", with([](CRMDealInput& d) { d.amount = Decimal::nan(); }), "Enter a deal amount of zero or greater."},
        {"largest amount", deal("100000000"), std::nullopt},
        {"over the largest amount", deal("100000000.01"), "Enter a deal amount of 100,000,000 or less."},
        {"empty campaign", with([](CRMDealInput& d) { d.campaignID = ""; }), "Choose a campaign source from the list, or None."},
        {"blank stage", with([](CRMDealInput& d) { d.stage = "  "; }), "Enter your stage in the CRM deal options."},
        {"layout with a letter", with([](CRMDealInput& d) { d.layoutID = "12a"; }),
         "Choose a pipeline with a valid CRM deal layout."},
        {"lower-case currency with blanks", with([](CRMDealInput& d) { d.currencyCode = " usd "; }), std::nullopt},
        {"four-letter currency", with([](CRMDealInput& d) { d.currencyCode = "USDX"; }),
         "Choose a valid three-letter currency for the CRM deal."},
        {"accented currency", with([](CRMDealInput& d) { d.currencyCode = "ÉUR"; }),
         "Choose a valid three-letter currency for the CRM deal."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dealRefusal(row.input), row.refusal);
    }
}

TEST(CRMDealInput, ClosesAWeekFromTheLocalDay)
{
    // 23:30 on 3 March 2025 in Los Angeles is already 4 March in UTC; a week later crosses the
    // spring daylight-saving change.
    const Date lateEvening = Date::fromUnixSeconds(1741073400);
    EXPECT_EQ(dayText(lateEvening, "UTC"), "2025-03-04");
    // The week is counted in calendar days of the given zone: 3 March plus 7 is 10 March. Adding
    // 168 hours instead would land at 00:30 on 11 March, because the clocks go forward in between.
    EXPECT_EQ(CRMDealInput::closingDate(false, lateEvening, "America/Los_Angeles"), "2025-03-10");
    EXPECT_EQ(CRMDealInput::closingDateOneWeekFromToday(lateEvening, "America/Los_Angeles"), "2025-03-10");
    // The flag asks for the same day instead of a week later, still by the local calendar and not
    // by the UTC one.
    EXPECT_EQ(CRMDealInput::closingDate(true, lateEvening, "America/Los_Angeles"), "2025-03-03");
    // Just after midnight in Auckland the local day is a day ahead of UTC.
    EXPECT_EQ(CRMDealInput::closingDate(true, lateEvening, "Pacific/Auckland"), "2025-03-04");
}

TEST(CRMDealInput, ConversionBodyNeedsAnExactDay)
{
    const std::string refusal = "The deal closing date must be a valid date in YYYY-MM-DD format.";
    // Covers dates that don't exist, months or days without their leading zero, a trailing blank,
    // empty text and another notation. A lenient parser would accept some of these, or roll 30
    // February over into March.
    for (const char* day : {"2025-02-30", "2025-3-05", "2025-03-5", "2025-03-05 ", "", "05/03/2025", "2025-13-01"}) {
        SCOPED_TRACE(day);
        EXPECT_TRUE(failsWith<CRMRequestError>(failureOf([&] { deal().conversionPayload(day); }), refusal));
    }
    // 2024 is a leap year, so 29 February is a real day and must pass.
    EXPECT_NO_THROW(deal().conversionPayload("2024-02-29"));
}

TEST(CRMDealInput, ConversionBodyRoundsTheAmountAndNamesOnlyWhatIsChosen)
{
    // 12.345 lies exactly between two cents and goes to the even one, 12.34. Rounding halves up
    // would give 12.35.
    const Json bare = deal("12.345").conversionPayload("2025-03-10");
    EXPECT_EQ(writeJson(bare),
              R"({"data":[{"Deals":{"Amount":12.34,"Closing_Date":"2025-03-10","Deal_Name":"Kitchen","Stage":"Qualification"},)"
              R"("notify_lead_owner":false,"notify_new_entity_owner":false,"overwrite":false}]})");
    // The counterpart of the tie above: 12.355 goes up to 12.36, because 6 is the even digit.
    // Together the two amounts rule out both always rounding up and always cutting off.
    EXPECT_EQ(writeJson(deal("12.355").conversionPayload("2025-03-10")["data"][0]["Deals"]["Amount"]), "12.36");

    // Every text is padded to show that trimming happens when the body is built. The layout and
    // campaign IDs are wrapped in objects with an "id", while the pipeline goes out as plain text.
    CRMDealInput chosen{" Kitchen ", 5, " Won ", " Retail ", " usd ", "44", "7"};
    EXPECT_EQ(chosen.conversionPayload("2025-03-10")["data"][0]["Deals"],
              parsed(R"({"Deal_Name":"Kitchen","Amount":5,"Stage":"Won","Closing_Date":"2025-03-10","Pipeline":"Retail",
                         "Layout":{"id":"44"},"Currency":"USD","Campaign_Source":{"id":"7"}})"));
    // A pipeline of blanks counts as not chosen, so its key disappears. Sending it would name an
    // empty pipeline.
    chosen.pipeline = "  ";
    EXPECT_FALSE(chosen.conversionPayload("2025-03-10")["data"][0]["Deals"].contains("Pipeline"));
    // The deal is checked before the day.
    EXPECT_TRUE(failsWith<CRMRequestError>(failureOf([&] { deal("-1").conversionPayload("bad"); }),
                                           "Enter a deal amount of zero or greater."));
}

}  // namespace
}  // namespace tarnel::testing
