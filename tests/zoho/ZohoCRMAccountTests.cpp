// The Books customer of a CRM account: import, linked-customer search, customer and deal-link checks.
#include "core/common/TarnelError.h"
#include "core/zoho/CRMRequestError.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

// Follows a CRM account to its Books customer through the relay: the import, the search for a
// customer already linked, and the checks of one customer and of a quote's deal link. The search
// reads pages of contacts, keeps the possible candidates and lets the detail of a candidate
// confirm its link, status and type. An import whose answer lacks a usable customer ID falls back
// on that search and is not sent again, because the customer may already exist. Errors therefore
// separate a rejected request from an uncertain outcome, and the tests compare them in full.
class ZohoCRMAccountTest : public ZohoRelayTest {
protected:
    static constexpr const char* account = "55";

    ZohoCRMAccountTest() { client(); }

    // A page of the contact search.
    static Answer searchPage(const Json& rows, std::optional<bool> more = false)
    {
        // Passing no value for more leaves the page context out altogether, which the search
        // treats differently from a context that says there are no more pages.
        Json body = {{"code", 0}, {"contacts", rows}};
        if (more) body["page_context"] = {{"has_more_page", *more}};
        return zohoAnswer(200, writeJson(body));
    }
    // A contact detail answer.
    static Answer detail(const std::string& id, std::optional<std::string> linkedAccount = std::string(account),
                         std::string status = "active", std::string type = "customer")
    {
        // By default this contact passes the checks for account 55. Without a linked account the
        // key is missing, as opposed to naming another account.
        Json contact = {{"contact_id", id}, {"contact_name", "Ann Lee"}, {"status", status}, {"contact_type", type}};
        if (linkedAccount) contact["zcrm_account_id"] = *linkedAccount;
        return zohoAnswer(200, writeJson(Json{{"code", 0}, {"contact", contact}}));
    }
    // A search row with its ID and, if given, its link. It has no name, so a row without a link
    // can be settled by its detail alone.
    static Json row(const std::string& id, std::optional<std::string> linkedAccount = std::string(account))
    {
        Json found = {{"contact_id", id}};
        if (linkedAccount) found["zcrm_account_id"] = *linkedAccount;
        return found;
    }
    std::optional<BooksQuoteCustomer> search(const std::optional<std::string>& name = std::nullopt)
    {
        return zoho->existingBooksCustomerForCRMAccount(account, organization, name);
    }
    std::exception_ptr searchFailure(const std::optional<std::string>& name = std::nullopt)
    {
        return failureOf([&] { search(name); });
    }
    std::exception_ptr importFailure()
    {
        return failureOf([&] { zoho->importCRMAccount(account, organization, std::string("Ann Lee")); });
    }
    static CRMRequestError rejected(const std::string& text) { return CRMRequestError::rejected(text); }
};

TEST_F(ZohoCRMAccountTest, AnImportReturnsTheNewCustomer)
{
    // The new customer's ID may come as text or as a number; both give "900".
    for (const char* id : {R"("900")", "900"}) {
        SCOPED_TRACE(id);
        client();
        writesAnswer({zohoAnswer(201, std::string(R"({"code":0,"data":{"contact_id":)") + id + "}}")});
        EXPECT_EQ(zoho->importCRMAccount(account, organization, std::nullopt), (ImportedCRMAccount{"900", account}));
    }
    // Comparing parsed JSON leaves key order out of it. The account travels in the path, and the
    // body for Books stays an empty object.
    const Json sent = parsed(relayed().back().body);
    EXPECT_EQ(sent, parsed(R"({"service":"books","path":"crm/account/55/import","organizationId":"20071234","body":{}})"));
}

TEST_F(ZohoCRMAccountTest, AnUnconfirmedImportIsSettledByOneSearch)
{
    // A 201 without a customer ID leaves open whether the customer was created. One search finds
    // row 900, its detail confirms the link, and the import succeeds with a single POST.
    writesAnswer({zohoAnswer(201, R"({"code":0})")});
    readsAnswer({searchPage(Json::array({row("900")})), detail("900")});
    EXPECT_EQ(zoho->importCRMAccount(account, organization, std::string("Ann Lee")), (ImportedCRMAccount{"900", account}));
    EXPECT_EQ(methodsAndPaths(), (std::vector<std::string>{"POST crm/account/55/import", "GET contacts", "GET contacts/900"}));
    // The search is narrowed by account and by the saved name, which goes last.
    EXPECT_EQ(relayed()[1].queryItems(), (std::vector<std::pair<std::string, std::string>>{{"service", "books"},
                                                                                           {"path", "contacts"},
                                                                                           {"organizationId", organization},
                                                                                           {"page", "1"},
                                                                                           {"per_page", "200"},
                                                                                           {"zcrm_account_id", account},
                                                                                           {"contact_name", "Ann Lee"}}));
}

TEST_F(ZohoCRMAccountTest, AnUnconfirmedImportWithoutALinkedCustomerStaysUncertain)
{
    const std::string unconfirmed = "Zoho Books did not confirm the imported customer ID. Check the CRM integration "
                                    "and Books customer before retrying.";
    // An ID that isn't numeric counts as unconfirmed, just like a missing one. When the search
    // finds nobody either, the outcome stays uncertain and not rejected, since a retry could
    // create a second customer.
    writesAnswer({zohoAnswer(201, R"({"code":0,"data":{"contact_id":"x"}})")});
    readsAnswer({searchPage(Json::array())});
    auto error = caught<CRMRequestError>(importFailure());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, CRMRequestError::uncertain(unconfirmed));

    // When the search fails too, both sentences are kept.
    client();
    writesAnswer({zohoAnswer(201, R"({"code":0})")});
    Json many = Json::array();
    // 26 linked rows are more than the search is willing to check, so it fails too. Its sentence
    // is added after the first one, and the error stays uncertain: a failed search says nothing
    // about whether the import went through.
    for (int id = 1; id <= 26; ++id) many.push_back(row(std::to_string(id)));
    readsAnswer({searchPage(many)});
    error = caught<CRMRequestError>(importFailure());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, CRMRequestError::uncertain(
                          unconfirmed + " The existing Books customer could not be verified. Zoho Books returned too "
                                        "many possible customers to verify the CRM account link. This does not confirm "
                                        "duplicate customers. Check the CRM\u2013Books integration before continuing; "
                                        "the saved import has not been retried."));
}

TEST_F(ZohoCRMAccountTest, ARefusedImportIsNotFollowedByASearch)
{
    // A 400 with a Zoho code is a clear refusal. Nothing is left to settle, so the POST remains
    // the one request.
    writesAnswer({zohoAnswer(400, R"({"code":1002,"message":"Account not found"})")});
    const auto error = caught<CRMRequestError>(importFailure());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, rejected("Zoho: Account not found (HTTP 400, code 1002)."));
    EXPECT_EQ(methodsAndPaths(), (std::vector<std::string>{"POST crm/account/55/import"}));
}

TEST_F(ZohoCRMAccountTest, ACancelledImportIsNotFollowedByASearch)
{
    const auto failure = stoppedOnTheWay(zohoAnswer(201, R"({"code":0})"), "POST", [&](std::stop_token stop) {
        zoho->importCRMAccount(account, organization, std::nullopt, stop);
    });
    // Depending on where the stop takes hold, the import ends as a cancellation or as a CRM error,
    // and either is accepted. What must hold in both cases is that no search follows the POST.
    EXPECT_TRUE(isCancellation(failure) || caught<CRMRequestError>(failure));
    for (const auto& request : relayed()) EXPECT_EQ(request.method, "POST");
}

TEST_F(ZohoCRMAccountTest, IdentifiersAreCheckedBeforeAnyRequest)
{
    // A bad organization is a TarnelError that points to Settings, while bad record IDs are CRM
    // errors with sentences of their own. Even a trailing space, as in "1 ", makes an ID invalid.
    const std::string organizationText = "Choose a valid Zoho Books organization in Settings.";
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->importCRMAccount(account, "", std::nullopt); }),
                                       organizationText));
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->importCRMAccount(account, "20a", std::nullopt); }),
                                       organizationText));
    EXPECT_TRUE(failsWith<CRMRequestError>(failureOf([&] { zoho->importCRMAccount("5a", organization, std::nullopt); }),
                                           "The saved CRM account ID is invalid."));
    EXPECT_TRUE(failsWith<CRMRequestError>(
        failureOf([&] { zoho->existingBooksCustomerForCRMAccount("", organization, std::nullopt); }),
        "The saved CRM account ID is invalid."));
    EXPECT_TRUE(failsWith<CRMRequestError>(
        failureOf([&] { zoho->booksCustomerForCRMAccount("1", "x", organization); }),
        "The saved Books customer or CRM account ID is invalid."));
    EXPECT_TRUE(failsWith<CRMRequestError>(failureOf([&] { zoho->verifyEstimateCRMDeal("1 ", "2", organization); }),
                                           "The quote or CRM deal ID is invalid."));
    // 101 characters is one too many; a name of exactly 100 is still searched for.
    EXPECT_TRUE(failsWith<CRMRequestError>(searchFailure(std::string(101, 'n')),
                                           "The saved customer name is too long to search in Books."));
    EXPECT_TRUE(relayed().empty());
}

TEST_F(ZohoCRMAccountTest, ABlankNameSearchesByTheAccountAlone)
{
    // A name of blanks counts as no name, so the account is the last query item and contact_name
    // is not sent. Row 1 carries no link, but with no name to compare it stays a candidate and its
    // detail confirms it.
    readsAnswer({searchPage(Json::array({row("1", std::nullopt)})), detail("1")});
    EXPECT_EQ(search(std::string("   "))->id, "1");
    const auto items = relayed().front().queryItems();
    EXPECT_EQ(items.back(), (std::pair<std::string, std::string>{"zcrm_account_id", account}));

    client();
    // This name is at the length limit and still goes out. Finding nobody gives an empty result,
    // not an error.
    readsAnswer({searchPage(Json::array()), searchPage(Json::array())});
    EXPECT_EQ(search(std::string(100, 'n')), std::nullopt);
}

TEST_F(ZohoCRMAccountTest, UnlinkedRowsAreCandidatesByTheirNames)
{
    // Names are compared without regard to case, accents and extra blanks, so contact 1 matches
    // "Ann Lee". Contact 4 has the right name but is linked to account 66, which rules it out.
    // Contacts 3 and 4 are dropped from their rows alone, without a detail request, and the detail
    // of contact 2 shows no link.
    readsAnswer({searchPage(Json::array({
                     {{"contact_id", "1"}, {"display_name", "  ÁNN   lee "}},      // the name, folded
                     {{"contact_id", "2"}},                                       // no name: its detail decides
                     {{"contact_id", "3"}, {"contact_name", "Bob Stone"}},          // another name
                     {{"contact_id", "4"}, {"zcrm_account_id", "66"}, {"contact_name", "Ann Lee"}},  // another account
                 })),
                 detail("1"), detail("2", std::nullopt)});
    EXPECT_EQ(search(std::string("Ann Lee"))->id, "1");
    EXPECT_EQ(methodsAndPaths(), (std::vector<std::string>{"GET contacts", "GET contacts/1", "GET contacts/2"}));
}

TEST_F(ZohoCRMAccountTest, SearchFailuresNameWhatWentWrong)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::string sentence;
    };
    // IDs 1 to 20 and 21 to 26 make 26 candidates over two pages, so the limit has to count the
    // whole search and not a single page.
    Json many = Json::array();
    for (int id = 1; id <= 20; ++id) many.push_back(row(std::to_string(id)));
    Json more = Json::array();
    for (int id = 21; id <= 26; ++id) more.push_back(row(std::to_string(id)));
    const std::string incomplete =
        "Zoho Books returned an incomplete customer search. The saved import has not been retried.";
    // The second page of repeats adds nobody yet announces more, which ends the search as
    // unfinished. Unlike the Books lists, a missing page context is an error here, because a
    // customer overlooked on a later page could lead to a wrong conclusion. An inactive linked
    // contact is reported instead of being treated as no customer. In the last case contacts 7 and
    // 3 are both active and linked, which settles the matter before 9 is read; the sentence names
    // them in the order they were read.
    const Case cases[] = {
        {"26 candidates over two pages", {searchPage(many, true), searchPage(more, false)},
         "Zoho Books returned too many possible customers to verify the CRM account link. This does not confirm "
         "duplicate customers. Check the CRM\u2013Books integration before continuing; the saved import has not been "
         "retried."},
        {"a page of repeats announcing more", {searchPage(many, true), searchPage(many, true)},
         "Zoho Books did not finish the customer search. The saved import has not been retried."},
        {"no page context", {searchPage(Json::array(), std::nullopt)}, incomplete},
        {"no contacts", {zohoAnswer(200, R"({"code":0,"page_context":{"has_more_page":false}})")}, incomplete},
        {"a row without an ID", {searchPage(Json::array({{{"contact_id", "a1"}}}))},
         "Zoho Books returned a customer without a valid ID. The saved import has not been retried."},
        {"a detail of another contact", {searchPage(Json::array({row("1")})), detail("2")},
         "Zoho Books did not return the requested customer's details. The saved import has not been retried."},
        {"a linked contact without a type", {searchPage(Json::array({row("1")})), detail("1", std::string(account), "active", "")},
         "Zoho Books did not confirm the linked customer's status and type. The saved import has not been retried."},
        {"only an inactive linked customer", {searchPage(Json::array({row("1")})), detail("1", std::string(account), "Inactive")},
         "The CRM account's Books contact must be an active customer before creating a quote."},
        {"two active linked customers", {searchPage(Json::array({row("7"), row("3"), row("9")})), detail("7"), detail("3")},
         "Zoho Books confirmed more than one active customer linked to CRM account 55 (customer IDs: 7, 3). Check "
         "these records in Books before continuing. This lookup did not create a customer."},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        readsAnswer(row.answers);
        // The search runs without a name here, so these failures come from the answers and not
        // from a name comparison.
        const auto error = caught<CRMRequestError>(searchFailure());
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, rejected(row.sentence));
    }
    // The third linked candidate was never read.
    EXPECT_EQ(methodsAndPaths().back(), "GET contacts/3");
}

TEST_F(ZohoCRMAccountTest, APageContextMayComeAsAList)
{
    // The first object of the list is read and the text "false" counts as false, so the search
    // goes straight on to the detail of contact 1.
    readsAnswer({zohoAnswer(200, R"({"code":0,"contacts":[{"contact_id":"1","zcrm_account_id":"55"}],
                                     "page_context":[{"has_more_page":"false"}]})"),
                 detail("1")});
    EXPECT_EQ(search()->id, "1");
}

TEST_F(ZohoCRMAccountTest, AnUnlinkedDetailIsPassedOver)
{
    // Row 1 says nothing about its link, and its detail names account 66. That is no failure: the
    // search moves on to contact 2, which is confirmed.
    readsAnswer({searchPage(Json::array({row("1", std::nullopt), row("2")})), detail("1", std::string("66")), detail("2")});
    EXPECT_EQ(search()->id, "2");

    client();
    // When the one candidate turns out to have no link at all, the result is empty, so the caller
    // learns that no linked customer was found.
    readsAnswer({searchPage(Json::array({row("1", std::nullopt)})), detail("1", std::nullopt)});
    EXPECT_EQ(search(), std::nullopt);
}

TEST_F(ZohoCRMAccountTest, TheImportedCustomerMustBelongToTheAccount)
{
    readsAnswer({detail("900")});
    const BooksQuoteCustomer customer = zoho->booksCustomerForCRMAccount("900", account, organization);
    EXPECT_EQ(customer.id, "900");
    EXPECT_EQ(customer.name, "Ann Lee");

    client();
    // Here the customer ID is already known, so a missing link is an error and not an empty result
    // as in the search.
    readsAnswer({detail("900", std::nullopt)});
    EXPECT_TRUE(failsWith<CRMRequestError>(
        failureOf([&] { zoho->booksCustomerForCRMAccount("900", account, organization); }),
        "Zoho Books did not confirm that the imported customer belongs to CRM account 55. Check the Books\u2013CRM "
        "integration before continuing."));

    client();
    // The link to account 55 is right, but a vendor can't be quoted, even an active one.
    readsAnswer({detail("900", std::string(account), "active", "vendor")});
    EXPECT_TRUE(failsWith<CRMRequestError>(
        failureOf([&] { zoho->booksCustomerForCRMAccount("900", account, organization); }),
        "The CRM account's Books contact must be an active customer before creating a quote."));
}

TEST_F(ZohoCRMAccountTest, TheQuoteMustBeLinkedToTheDealAndStillADraft)
{
    // The answer is tidied on the way in: " QT-1 " loses its blanks, "Draft" becomes lower case
    // and the numeric deal ID 77 becomes text before it is compared with the one expected.
    readsAnswer({zohoAnswer(200, R"({"code":0,"estimate":{"estimate_id":"31","estimate_number":" QT-1 ",
                                     "status":"Draft","zcrm_potential_id":77}})")});
    EXPECT_EQ(zoho->verifyEstimateCRMDeal("31", "77", organization), (CreatedEstimate{"31", "QT-1", "draft", "77"}));
    EXPECT_EQ(relayed().front().queryItems().at(1).second, "estimates/31");

    client();
    // The deal link is right, so the status alone fails this one: a quote already sent is no
    // longer a draft.
    readsAnswer({zohoAnswer(200, R"({"code":0,"estimate":{"estimate_id":"31","status":"sent","zcrm_potential_id":"77"}})")});
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->verifyEstimateCRMDeal("31", "77", organization); }),
                                       "Zoho did not confirm that the new estimate is a draft."));

    client();
    // A draft without a deal ID fails on the link. The quote does exist in Books by now, so the
    // sentence asks for another verification and warns against creating a second quote.
    readsAnswer({zohoAnswer(200, R"({"code":0,"estimate":{"estimate_id":"31","status":"draft"}})")});
    EXPECT_TRUE(failsWith<CRMRequestError>(
        failureOf([&] { zoho->verifyEstimateCRMDeal("31", "77", organization); }),
        "Quote 31 exists in Books, but Zoho has not confirmed its link to CRM deal 77. Check the CRM Finance "
        "integration, then retry verification. Do not create another quote."));
}

}  // namespace
}  // namespace tarnel::testing
