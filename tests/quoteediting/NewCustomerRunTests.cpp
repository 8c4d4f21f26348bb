// The new-customer run against the loopback relay, with its checkpoint written to real files.
#include "core/common/TarnelError.h"
#include "core/quoteediting/NewCustomerRun.h"
#include "core/storage/NewCustomerQuoteStore.h"
#include "core/zoho/CRMRequestError.h"
#include "support/TemporaryFolder.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace tarnel::testing {
namespace {

namespace step = newcustomerstep;

// Runs NewCustomerRun against scripted answers, queued in one list for reads and another for
// writes, while checkpoints go to a real store in a temporary folder. Tests can thus compare three
// things: the requests sent, the progress on file and the outcome returned.
class NewCustomerRunTest : public ZohoRelayTest {
protected:
    NewCustomerRunTest()
    {
        client();
        context.organizationID = organization;
        context.currencyCode = "USD";
        context.inventoryCurrencyCode = "USD";
        context.taxes = {
            BooksTax{"61", "MA Sales Tax", *Decimal::parse("6.25"), "tax", "active", std::nullopt, std::nullopt}};
        // Has the same name and SKU as the draft line in fresh(), which carries no Books ID; a
        // completed run fills in 3012 from here.
        context.booksItems = {BooksQuoteItem{"3012", "Base 12", "B12", "", "ea", Decimal(120), "active", true}};
        context.timeZone = "UTC";
    }

    // A filled-in form with nothing created yet. The amount matches the draft, 2 × 120 = 240.00,
    // and the two IDs are the ones stored() loads by.
    static NewCustomerQuoteSnapshot fresh()
    {
        NewCustomerQuoteSnapshot state;
        state.booksID = organization;
        state.inventoryID = "30012";
        state.form.firstName = "Ann";
        state.form.lastName = "Lee";
        state.form.dealName = "Lee kitchen";
        state.form.amount = "240.00";
        state.draft = QuoteDraft({QuoteDraftLine{"12", std::nullopt, "Base 12", "B12", "", "ea", 2, Decimal(120)}});
        state.usesDefaultTax = true;
        state.preservesImportedChoices = false;
        state.preservedRateLineIDs = std::set<std::string>{};
        state.sheet = QuoteSheet{};
        return state;
    }
    // Builds the state an earlier run would have left. The IDs equal those in the scripted answers
    // below, so a resumed run asks for the same paths as a first one.
    static NewCustomerQuoteSnapshot withProgress(bool lead, bool converted, bool imported, bool customer, bool estimate)
    {
        NewCustomerQuoteSnapshot state = fresh();
        if (lead) state.progress.lead = CreatedCRMLead{"5000"};
        if (converted) state.progress.converted = ConvertedCRMLead{"6001", "6002", "6003"};
        if (imported) state.progress.importedAccount = ImportedCRMAccount{"900", "6001"};
        // The customer is recorded in two places, progress and draft, and the draft gets the deal
        // ID as well, just as a completed run leaves them.
        if (customer) {
            state.progress.customer = bookCustomer();
            state.draft.setCustomer(bookCustomer());
            state.draft.setCRMDealID("6003");
        }
        // The last member is the linked deal. It is empty here, so the run still has to verify the
        // link.
        if (estimate) state.progress.estimate = CreatedEstimate{"31", "QT-1", "draft", std::nullopt};
        return state;
    }
    static BooksQuoteCustomer bookCustomer()
    {
        return BooksQuoteCustomer{"900",        "Ann Lee",    "",           "active",    "USD",
                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    }

    // Zoho's answers, one per step.
    static Answer written(const std::string& details)
    {
        // CRM reports a write as an entry in a data array, with the new IDs inside its details
        // object.
        return zohoAnswer(201, R"({"data":[{"code":"SUCCESS","status":"success","message":"done","details":)" +
                                   details + "}]}");
    }
    static Answer leadMade() { return written(R"({"id":"5000"})"); }
    // An empty 204 means CRM has no matching account or contact to offer, so the conversion may go
    // ahead.
    static Answer noExistingCustomer() { return zohoAnswer(204, ""); }
    static Answer converted() { return written(R"({"Accounts":"6001","Contacts":"6002","Deals":"6003"})"); }
    static Answer imported() { return zohoAnswer(201, R"({"code":0,"data":{"contact_id":"900"}})"); }
    // The zcrm_account_id ties this customer to account 6001, the one the conversion created.
    static Answer contact()
    {
        return zohoAnswer(200, R"({"code":0,"contact":{"contact_id":"900","contact_name":"Ann Lee","status":"active",
                                   "contact_type":"customer","zcrm_account_id":"6001","currency_code":"USD"}})");
    }
    static Answer estimateMade()
    {
        return zohoAnswer(201,
                          R"({"code":0,"estimate":{"estimate_id":"31","estimate_number":"QT-1","status":"draft"}})");
    }
    // Adds the deal ID that the creation answer above lacks. This later read is what lets the run
    // mark the link as verified.
    static Answer linked()
    {
        return zohoAnswer(200, R"({"code":0,"estimate":{"estimate_id":"31","estimate_number":"QT-1","status":"draft",
                                   "zcrm_potential_id":"6003"}})");
    }
    // The relay still records the request, but its answer doesn't reach the run, which therefore
    // can't know whether the write took effect.
    static Answer lost(Answer answer)
    {
        answer.dropAfter = 0;
        return answer;
    }

    NewCustomerRun::Outcome run(NewCustomerQuoteSnapshot state, bool recovery = false, std::stop_token stop = {})
    {
        context.recovery = recovery;
        // A new workflow is built for each call, so whatever a resumed run knows comes from the
        // state and the context.
        NewCustomerRun workflow(
            *zoho, context,
            [this](const NewCustomerQuoteSnapshot& snapshot) {
                // Saving comes first, so the log lists only checkpoints that reached the file; a
                // save that throws leaves no entry.
                store.save(snapshot);
                std::lock_guard lock(mutex);
                log.push_back("checkpoint " + snapshot.progress.pendingStep.value_or("-"));
                saved.push_back(snapshot);
            },
            [this](const std::optional<std::string>& text) {
                // A cleared status is recorded as an empty string, which tests can tell from one
                // that was not sent. The lock is needed because one test makes the run on a second
                // thread.
                std::lock_guard lock(mutex);
                statuses.push_back(text.value_or(""));
            },
            clock);
        return workflow.run(std::move(state), stop);
    }

    // Reads the file again on each call, so expectations on it test what a restart would find
    // rather than the state in memory.
    std::optional<NewCustomerQuoteSnapshot> stored() const { return store.load(organization, "30012", ZohoRegion::us); }

    NewCustomerRun::Context context;
    TemporaryFolder folder;
    // Must stay below folder: members are initialized in the order they are declared, and this one
    // needs the folder's path.
    NewCustomerQuoteStore store{folder.path(), clock};
    std::mutex mutex;
    std::vector<std::string> log;
    std::vector<NewCustomerQuoteSnapshot> saved;
    std::vector<std::string> statuses;
};

TEST_F(NewCustomerRunTest, AFirstRunSendsEveryStepInOrderWithACheckpointAroundEachWrite)
{
    // Each checkpoint notes how many requests had gone out when it was written.
    readsAnswer({noExistingCustomer(), contact(), linked()});
    // Reads and writes are answered from separate queues, so each list follows the order of its
    // own kind of request and not the combined order checked below.
    writesAnswer({leadMade(), converted(), imported(), estimateMade()});
    std::vector<std::pair<std::string, std::size_t>> written;
    // Builds its own workflow instead of calling run(), because this checkpoint callback has to
    // note the request count. It still saves to the store, which stored() reads further down.
    NewCustomerRun workflow(
        *zoho, context,
        [&](const NewCustomerQuoteSnapshot& snapshot) {
            store.save(snapshot);
            written.emplace_back(snapshot.progress.pendingStep.value_or("-"), relayed().size());
        },
        [this](const std::optional<std::string>& text) { statuses.push_back(text.value_or("")); }, clock);
    const auto outcome = workflow.run(fresh(), {});

    EXPECT_EQ(outcome.end, NewCustomerRun::End::completed);
    EXPECT_EQ(methodsAndPaths(),
              (std::vector<std::string>{"POST Leads", "GET Leads/5000/__conversion_options",
                                        "POST Leads/5000/actions/convert", "POST crm/account/6001/import",
                                        "GET contacts/900", "POST estimates", "GET estimates/31"}));
    // A named step is saved before its write goes out and a dash after the answer. The conversion
    // goes from 1 to 3 because the check for existing records and the conversion itself fall
    // within one step. The customer and the verified link come from reads, which can be repeated
    // freely, so they have no pending entry before them.
    EXPECT_EQ(written, (std::vector<std::pair<std::string, std::size_t>>{
                           {std::string(step::creatingLead), 0},
                           {"-", 1},
                           {std::string(step::convertingLead), 1},
                           {"-", 3},
                           {std::string(step::linkingAccount), 3},
                           {"-", 4},
                           {"-", 5},  // the Books customer
                           {std::string(step::creatingBooksQuote), 5},
                           {"-", 6},
                           {"-", 7},  // the verified link
                       }));
    EXPECT_EQ(outcome.notice, "Quote QT-1 is linked to the new CRM deal.");
    EXPECT_EQ(outcome.created, (CreatedEstimate{"31", "QT-1", "draft", "6003"}));
    EXPECT_EQ(outcome.createdNumber, "QT-1");
    EXPECT_EQ(statuses.back(), "Customer, deal, and quote created");

    const auto file = stored();
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->progress.linkVerified);
    EXPECT_EQ(file->draft.crmDealID, "6003");
    EXPECT_EQ(file->draft.lines.at(0).booksItemID, "3012");
    EXPECT_EQ(file->draft.customer()->id, "900");
    ASSERT_TRUE(file->draft.tax().has_value());
    EXPECT_EQ(file->draft.tax()->id, "61");
    // The form names no campaign, so the date is the one for a deal that isn't a walk-in.
    EXPECT_EQ(file->progress.closingDate, CRMDealInput::closingDate(false, clock.now(), "UTC"));
    // Index 5 is the sixth request, POST estimates. The relay wraps what Zoho is to receive in a
    // body member.
    const Json sentEstimate = parsed(relayed()[5].body).at("body");
    EXPECT_EQ(sentEstimate.at("line_items").at(0).at("item_id"), "3012");
}

TEST_F(NewCustomerRunTest, ALostConversionAnswerLeavesThePendingStepAndSendsNothingMore)
{
    readsAnswer({noExistingCustomer()});
    writesAnswer({leadMade(), lost(converted())});
    const auto outcome = run(fresh());

    EXPECT_EQ(outcome.end, NewCustomerRun::End::failed);
    EXPECT_EQ(methodsAndPaths().back(), "POST Leads/5000/actions/convert");
    // CRM may have converted the lead although the answer was lost, so the step stays pending;
    // sending it again could convert twice or fail on a lead that is gone.
    EXPECT_EQ(outcome.state.progress.pendingStep, std::string(step::convertingLead));
    EXPECT_EQ(outcome.notice.rfind(std::string(NewCustomerRun::pendingPrefix), 0), 0u) << outcome.notice;
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->progress.pendingStep, std::string(step::convertingLead));
    EXPECT_EQ(stored()->progress.lead, CreatedCRMLead{"5000"});
    // The closing date stays on file together with the pending step, since the request that may
    // have succeeded used it.
    EXPECT_TRUE(stored()->progress.closingDate.has_value());
    EXPECT_EQ(statuses.back(), "");
}

TEST_F(NewCustomerRunTest, AConversionRefusedForAnExistingAccountClearsThePendingStepAndTheClosingDate)
{
    // The match is found by the read that comes before the conversion, so nothing was written.
    // That makes it certain that the step didn't happen, and both the pending step and its date
    // can be cleared.
    readsAnswer({zohoAnswer(200, R"({"__conversion_options":{"Accounts":[{"id":"8"}],"Contacts":[]}})")});
    const auto outcome = run(withProgress(true, false, false, false, false));

    EXPECT_EQ(outcome.end, NewCustomerRun::End::failed);
    // This prefix, not the pending one, tells the user that progress is saved and no write is in
    // doubt.
    EXPECT_EQ(outcome.notice,
              std::string(NewCustomerRun::savedPrefix) +
                  "Zoho CRM found an existing account matching this lead. Review lead 5000 in CRM before continuing; "
                  "this new-customer workflow will not merge records automatically.");
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->progress.pendingStep, std::nullopt);
    EXPECT_EQ(stored()->progress.closingDate, std::nullopt);
    EXPECT_EQ(stored()->progress.lead, CreatedCRMLead{"5000"});
}

TEST_F(NewCustomerRunTest, APendingImportIsRecoveredBySearchAndNeverSentAgain)
{
    NewCustomerQuoteSnapshot state = withProgress(true, true, false, false, false);
    // The state after an import whose answer was lost: the conversion is recorded, the import
    // isn't, and its step is still pending.
    state.progress.pendingStep = std::string(step::linkingAccount);
    // The search result matches on the CRM account, 6001, and has no further page. The customer is
    // then read by ID before the quote is created.
    readsAnswer({zohoAnswer(200, R"({"code":0,"contacts":[{"contact_id":"900","zcrm_account_id":"6001"}],
                                     "page_context":{"has_more_page":false}})"),
                 contact(), contact(), linked()});
    writesAnswer({estimateMade()});
    const auto outcome = run(state, true);

    EXPECT_EQ(outcome.end, NewCustomerRun::End::completed) << outcome.notice;
    const auto sent = methodsAndPaths();
    // A second import could create the customer twice, so recovery must find contact 900 by
    // searching; the first request is the search, as its path has no ID.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "POST crm/account/6001/import"), 0);
    EXPECT_EQ(sent.front(), "GET contacts");
    EXPECT_EQ(outcome.state.progress.importedAccount, (ImportedCRMAccount{"900", "6001"}));
    EXPECT_EQ(statuses.front(), "Finding the existing Books customer…");
}

TEST_F(NewCustomerRunTest, ARecoverySearchThatFindsNoCustomerKeepsTheImportPending)
{
    NewCustomerQuoteSnapshot state = withProgress(true, true, false, false, false);
    state.progress.pendingStep = std::string(step::linkingAccount);
    // An empty result doesn't prove that the import failed, since the customer may only be slow to
    // appear. The step therefore stays pending and nothing is posted.
    readsAnswer({zohoAnswer(200, R"({"code":0,"contacts":[],"page_context":{"has_more_page":false}})")});
    const auto outcome = run(state, true);

    EXPECT_EQ(outcome.notice,
              std::string(NewCustomerRun::pendingPrefix) +
                  "The CRM account's customer is not yet visible in Books. Check the CRM–Books sync, "
                  "then use Find customer & continue again. The customer import has not been repeated.");
    EXPECT_EQ(outcome.state.progress.pendingStep, std::string(step::linkingAccount));
    for (const std::string& request : methodsAndPaths())
        EXPECT_EQ(request.rfind("POST", 0), std::string::npos) << request;
}

TEST_F(NewCustomerRunTest, AStopDuringARequestRecordsAndWritesNothingMore)
{
    // The gate holds back CRM's answer, so that the stop can arrive while the request is under
    // way.
    auto held = std::make_shared<Gate>();
    Answer slow = leadMade();
    slow.holdUntil = held;
    writesAnswer({slow});
    std::stop_source stop;
    NewCustomerRun::Outcome outcome;
    // Preset to another value, so that the check for stopped below passes only if the run really
    // returned it.
    outcome.end = NewCustomerRun::End::failed;
    std::thread caller([&] { outcome = run(fresh(), false, stop.get_token()); });
    // Waits until the request has reached the relay; a stop before that would test a run that had
    // sent nothing.
    ASSERT_TRUE(held->waitUntilReached());
    stop.request_stop();
    // Joining before the gate opens proves that the stop alone ends the run, without the answer
    // arriving.
    caller.join();
    held->open();

    EXPECT_EQ(outcome.end, NewCustomerRun::End::stopped);
    EXPECT_EQ(outcome.notice, "");
    // Only the checkpoint before the write exists. The file thus still names the lead step as
    // pending, with no lead recorded.
    EXPECT_EQ(log, std::vector<std::string>{"checkpoint " + std::string(step::creatingLead)});
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->progress.lead, std::nullopt);
}

// One resumption case: the flags say what withProgress records, the two lists are the answers to
// queue, and sent is the exact list of requests expected.
struct Resumption {
    const char* name;
    bool lead, converted, imported, customer, estimate;
    std::vector<Answer> reads;
    std::vector<Answer> writes;
    std::vector<std::string> sent;
};

TEST_F(NewCustomerRunTest, ALaterRunSendsOnlyTheStepsNotRecorded)
{
    // Each row records one step more than the row before it, so the expected list gets shorter
    // from the front until only the link check is left.
    const std::vector<Resumption> rows = {
        {"a lead",
         true,
         false,
         false,
         false,
         false,
         {noExistingCustomer(), contact(), linked()},
         {converted(), imported(), estimateMade()},
         {"GET Leads/5000/__conversion_options", "POST Leads/5000/actions/convert", "POST crm/account/6001/import",
          "GET contacts/900", "POST estimates", "GET estimates/31"}},
        {"lead and conversion",
         true,
         true,
         false,
         false,
         false,
         {contact(), linked()},
         {imported(), estimateMade()},
         {"POST crm/account/6001/import", "GET contacts/900", "POST estimates", "GET estimates/31"}},
        {"lead, conversion and import",
         true,
         true,
         true,
         false,
         false,
         {contact(), linked()},
         {estimateMade()},
         {"GET contacts/900", "POST estimates", "GET estimates/31"}},
        {"and the customer",
         true,
         true,
         true,
         true,
         false,
         {linked()},
         {estimateMade()},
         {"POST estimates", "GET estimates/31"}},
        {"a Books quote without its verified link", true, true, true, true, true, {linked()}, {}, {"GET estimates/31"}},
    };
    for (const Resumption& row : rows) {
        SCOPED_TRACE(row.name);
        // The relay's list keeps growing across the rows, so each row compares only the requests
        // made after this point.
        const std::size_t before = relayed().size();
        client();
        readsAnswer(row.reads);
        if (!row.writes.empty()) writesAnswer(row.writes);
        const auto outcome = run(withProgress(row.lead, row.converted, row.imported, row.customer, row.estimate));
        EXPECT_EQ(outcome.end, NewCustomerRun::End::completed) << outcome.notice;
        const auto sent = methodsAndPaths();
        EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()), row.sent);
        EXPECT_TRUE(outcome.state.progress.linkVerified);
    }
}

TEST_F(NewCustomerRunTest, AnyFailureOfTheBooksQuoteKeepsItPendingSoTheDraftStaysLocked)
{
    // Even an outright refusal with status 400 leaves this step pending, unlike the conversion,
    // which is cleared when CRM reports a match before anything is posted.
    writesAnswer({zohoAnswer(400, R"({"code":4,"message":"Invalid value"})")});
    const auto outcome = run(withProgress(true, true, true, true, false));

    EXPECT_EQ(outcome.end, NewCustomerRun::End::failed);
    EXPECT_EQ(outcome.state.progress.pendingStep, std::string(step::creatingBooksQuote));
    EXPECT_EQ(stored()->progress.pendingStep, std::string(step::creatingBooksQuote));
    EXPECT_EQ(outcome.notice.rfind(std::string(NewCustomerRun::pendingPrefix), 0), 0u) << outcome.notice;
}

TEST_F(NewCustomerRunTest, ACustomerWhoseTaxTheListsLackIsRecordedAndTheRunStopsBeforeTheQuote)
{
    // Tax 77 isn't among the context's taxes, which hold only 61, so the run can't settle the
    // quote's tax by itself.
    readsAnswer({zohoAnswer(200, R"({"code":0,"contact":{"contact_id":"900","contact_name":"Ann Lee","status":"active",
                                     "contact_type":"customer","zcrm_account_id":"6001","tax_id":"77"}})")});
    const auto outcome = run(withProgress(true, true, true, false, false));

    EXPECT_EQ(outcome.notice, std::string(NewCustomerRun::savedPrefix) +
                                  "The new customer's tax default needs Books quote choices. Sync choices or choose a "
                                  "tax treatment, then continue; the CRM records are already saved.");
    EXPECT_EQ(stored()->progress.customer->id, "900");
    // Saved beside the customer, this ID marks whose tax choice is still open, so a later run can
    // go on without reading the contact as if it were new.
    EXPECT_EQ(stored()->pendingTaxCustomerID, "900");
    EXPECT_EQ(methodsAndPaths(), std::vector<std::string>{"GET contacts/900"});
}

TEST_F(NewCustomerRunTest, ACheckpointThatCannotBeWrittenKeepsTheWriteFromBeingSent)
{
    context.recovery = false;
    NewCustomerRun workflow(
        *zoho, context, [](const NewCustomerQuoteSnapshot&) { throw TarnelError("disk full"); }, {}, clock);
    const auto outcome = workflow.run(fresh(), {});
    EXPECT_TRUE(relayed().empty());
    // The step is set in the state before the checkpoint is attempted, so the outcome reports it
    // as pending although no request went out. The order protects the file: a write that couldn't
    // be noted beforehand isn't sent.
    EXPECT_EQ(outcome.state.progress.pendingStep, std::string(step::creatingLead));
    EXPECT_EQ(outcome.notice, std::string(NewCustomerRun::pendingPrefix) + "disk full");
}

TEST_F(NewCustomerRunTest, AWalkInCampaignClosesTheDealTodayAndAnyOtherInAWeek)
{
    for (bool walkIn : {true, false}) {
        SCOPED_TRACE(walkIn);
        client();
        readsAnswer({noExistingCustomer()});
        // Losing this answer ends the run right after the conversion, so the last request relayed
        // is the one that carries the closing date.
        writesAnswer({lost(converted())});
        NewCustomerQuoteSnapshot state = withProgress(true, false, false, false, false);
        state.form.campaignID = "44";
        // Both passes use the same campaign ID; the name alone decides whether the deal counts as
        // a walk-in.
        state.form.campaignName = walkIn ? "Walk-in" : "Spring show";
        const auto outcome = run(state);
        EXPECT_EQ(outcome.state.progress.closingDate, CRMDealInput::closingDate(walkIn, clock.now(), "UTC"));
        const Json body = parsed(relayed().back().body).at("body");
        EXPECT_EQ(body.at("data").at(0).at("Deals").at("Closing_Date"), *outcome.state.progress.closingDate);
    }
    // Makes sure the two dates differ; if they were equal, the loop above would pass even if the
    // campaign were ignored.
    EXPECT_NE(CRMDealInput::closingDate(true, clock.now(), "UTC"),
              CRMDealInput::closingDate(false, clock.now(), "UTC"));
}

}  // namespace
}  // namespace tarnel::testing
