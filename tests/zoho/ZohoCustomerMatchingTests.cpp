// Matching a directory customer to its one active Books customer, through the relay.
#include "core/common/TarnelError.h"
#include "zoho/ZohoRelayFixture.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

using QueryItems = std::vector<std::pair<std::string, std::string>>;

// The tests queue the relay's answers in the order the client is expected to ask for them: a
// direct contact read when the customer has an ID, then the list pages, then one detail per
// candidate. The paths and the number of relayed requests show where the matching stopped.
class ZohoCustomerMatchingTest : public ZohoRelayTest {
protected:
    ZohoCustomerMatchingTest() { client(); }

    static Customer directory(std::string id, std::string name, std::string company, std::string email,
                              std::string status = "active")
    {
        Customer found;
        found.id = std::move(id);
        found.name = std::move(name);
        found.company = std::move(company);
        found.email = std::move(email);
        found.status = std::move(status);
        return found;
    }
    // Ann has no ID, so matching her starts with the list search.
    static Customer ann() { return directory("", "Ann Lee", "", "ann@example.com"); }

    // The fields are laid over an active customer, so a case can replace the status or the type as
    // well as add an e-mail. An ID alone gives a row with neither e-mail nor name.
    static Json contact(const std::string& id, Json fields = Json::object())
    {
        Json found = {{"contact_id", id}, {"contact_type", "customer"}, {"status", "active"}};
        found.update(fields);
        return found;
    }
    // The page context announces no further page, which ends the search after this one.
    static Answer list(const Json& rows)
    {
        return zohoAnswer(200, writeJson(Json{{"code", 0}, {"contacts", rows}, {"page_context", {{"has_more_page", false}}}}));
    }
    static Answer detail(const Json& found) { return zohoAnswer(200, writeJson(Json{{"code", 0}, {"contact", found}})); }

    BooksQuoteCustomer match(const Customer& who) { return zoho->booksCustomer(who, organization); }
    std::exception_ptr matchFailure(const Customer& who)
    {
        return failureOf([&] { match(who); });
    }
    // The path is the second query item, after the service; at() throws if a request has fewer
    // than two items.
    std::vector<std::string> pathsAsked() const
    {
        std::vector<std::string> paths;
        for (const auto& request : relayed()) paths.push_back(request.queryItems().at(1).second);
        return paths;
    }
};

// Shared by the case where the list leaves no candidate and the case where several candidates all
// fail on their details.
const std::string noMatch =
    "No active Zoho Books customer exactly matches the selected Inventory customer. Make sure their primary email, or "
    "their name and company, match in the chosen Books organization.";

// The directory ID is tried as a Books contact ID first. An active customer with the same e-mail
// settles the match there, without a search.
TEST_F(ZohoCustomerMatchingTest, TheDirectoryIDThatIsTheBooksCustomerCostsOneRequest)
{
    readsAnswer({detail(contact("42", {{"email", "ann@example.com"}, {"contact_name", "Ann Lee"}}))});
    const BooksQuoteCustomer found = match(directory("42", "Ann Lee", "", "ann@example.com"));
    EXPECT_EQ(found.id, "42");
    EXPECT_EQ(found.name, "Ann Lee");
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"contacts/42"}));
}

// A direct contact that does not agree is no error, and neither is a 404: the search runs next.
// Each row therefore costs three requests: contacts/42, the list and contacts/7.
TEST_F(ZohoCustomerMatchingTest, ADirectContactThatDoesNotAgreeLeadsToTheSearch)
{
    struct Case {
        const char* name;
        Answer direct;
    };
    const Case cases[] = {
        {"inactive", detail(contact("42", {{"email", "ann@example.com"}, {"status", "inactive"}}))},
        {"missing", zohoAnswer(404, R"({"code":1002,"message":"Contact does not exist."})")},
        {"another e-mail", detail(contact("42", {{"email", "bob@example.com"}}))},
        {"a vendor", detail(contact("42", {{"email", "ann@example.com"}, {"contact_type", "vendor"}}))},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        // The relay's log may already hold the requests of earlier rows, so the difference is what
        // counts.
        const std::size_t before = relayed().size();
        readsAnswer({row.direct, list(Json::array({contact("7", {{"email", "ann@example.com"}})})),
                     detail(contact("7", {{"email", "ann@example.com"}}))});
        EXPECT_EQ(match(directory("42", "Ann Lee", "", "ann@example.com")).id, "7");
        EXPECT_EQ(relayed().size() - before, 3u);
    }
}

// An answer for 43 when 42 was asked for is not treated like a contact that merely disagrees. It
// fails at once, without a search, even though the e-mail is the right one.
TEST_F(ZohoCustomerMatchingTest, ADirectAnswerForAnotherContactStopsEverything)
{
    readsAnswer({detail(contact("43", {{"email", "ann@example.com"}}))});
    EXPECT_TRUE(failsWith<TarnelError>(matchFailure(directory("42", "Ann", "", "ann@example.com")),
                                       "Zoho Books returned a different customer. The quote customer was not changed."));
    EXPECT_EQ(relayed().size(), 1u);
}

// Padding and letter case of the e-mail do not count, in the list row or in the detail. The
// different contact name does no harm, because a customer with an e-mail is not compared by name.
TEST_F(ZohoCustomerMatchingTest, AnEmailCustomerIsSearchedAndMatchedOnTheEmailAlone)
{
    readsAnswer({list(Json::array({contact("7", {{"email", " ANN@Example.com "}, {"contact_name", "Someone Else"}})})),
                 detail(contact("7", {{"email", "Ann@example.COM"}, {"contact_name", "Someone Else"}}))});
    EXPECT_EQ(match(ann()).id, "7");
    // The whole query is compared, order included, so it also shows that Ann's name is not sent
    // along with her e-mail.
    EXPECT_EQ(relayed().front().queryItems(), (QueryItems{{"service", "books"},
                                                          {"path", "contacts"},
                                                          {"organizationId", organization},
                                                          {"page", "1"},
                                                          {"per_page", "200"},
                                                          {"contact_type", "customer"},
                                                          {"filter_by", "Status.Active"},
                                                          {"email", "ann@example.com"}}));
}

TEST_F(ZohoCustomerMatchingTest, TheSearchReadsEveryPageAndKeepsTheFirstRowOfAnID)
{
    const Json first = contact("7", {{"email", "ann@example.com"}});
    // The page context is an object inside a list here. The search must still find has_more_page
    // in it and go on to page 2.
    readsAnswer({zohoAnswer(200, writeJson(Json{{"code", 0},
                                                {"contacts", Json::array({first})},
                                                {"page_context", Json::array({{{"has_more_page", true}}})}})),
                 list(Json::array({contact("7", {{"email", "bob@example.com"}}), contact("8")})),
                 detail(first), detail(contact("8"))});
    // Row 8 lacks the e-mail, so only the strict match 7 is verified: the repeat of 7 was dropped.
    EXPECT_EQ(match(ann()).id, "7");
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"contacts", "contacts", "contacts/7"}));
    EXPECT_EQ(relayed()[1].queryItems().at(3), (std::pair<std::string, std::string>{"page", "2"}));
}

// A customer without an e-mail is compared by name and company. Full-width letters, the accent,
// letter case and the double space fold away, so row 7 reads as Ann Lee of Lee Cabinets. The
// hyphen in Ann-Lee stays a difference, so row 8 is dropped without a detail read.
TEST_F(ZohoCustomerMatchingTest, NamesMatchAfterFoldingButNotAcrossPunctuation)
{
    const Customer byName = directory("", "Ann Lee", "Lee Cabinets", "");
    readsAnswer({list(Json::array({contact("7", {{"contact_name", "\uFF21\uFF4E\uFF4E  L\u00E9e"}, {"company_name", "LEE cabinets"}}),
                                   contact("8", {{"contact_name", "Ann-Lee"}, {"company_name", "Lee Cabinets"}})})),
                 detail(contact("7", {{"contact_name", "\uFF21\uFF4E\uFF4E  L\u00E9e"}, {"company_name", "LEE cabinets"}}))});
    EXPECT_EQ(match(byName).id, "7");
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"contacts", "contacts/7"}));
    // Kept in a variable so that both iterators below belong to the same container.
    const auto items = relayed().front().queryItems();
    EXPECT_EQ(QueryItems(items.end() - 2, items.end()),
              (QueryItems{{"contact_name", "Ann Lee"}, {"company_name", "Lee Cabinets"}}));
}

// Rows 1, 3 and 4 share just the name with Ann and lack an e-mail. Row 2 carries her e-mail, so
// its detail is read first although it is not first in the list, and once that agrees no other
// detail is asked for.
TEST_F(ZohoCustomerMatchingTest, StrictMatchesAreVerifiedBeforeNameMatches)
{
    readsAnswer({list(Json::array({contact("1", {{"display_name", "Ann Lee"}}), contact("2", {{"email", "ann@example.com"}}),
                                   contact("3", {{"display_name", "Ann Lee"}}), contact("4", {{"display_name", "Ann Lee"}})})),
                 detail(contact("2", {{"email", "ann@example.com"}}))});
    EXPECT_EQ(match(ann()).id, "2");
    EXPECT_EQ(pathsAsked(), (std::vector<std::string>{"contacts", "contacts/2"}));
}

// A list row without an e-mail is undecided rather than ruled out, so its detail is read. The
// address may then sit on a contact person instead of on the contact itself.
TEST_F(ZohoCustomerMatchingTest, ARowWithoutTheEmailNeedsItsDetailToCarryIt)
{
    readsAnswer({list(Json::array({contact("1")})),
                 detail(contact("1", {{"contact_persons", {{{"contact_person_id", "9"}, {"email", "ann@example.com"}}}}}))});
    EXPECT_EQ(match(ann()).id, "1");

    client();
    // Here the detail has no e-mail either, so the lone candidate cannot be confirmed and the
    // match fails instead of accepting it.
    readsAnswer({list(Json::array({contact("1")})), detail(contact("1"))});
    EXPECT_TRUE(failsWith<TarnelError>(matchFailure(ann()), "The Zoho Books customer details no longer match the "
                                                            "selected Inventory customer. The quote customer was not "
                                                            "changed."));
}

// Each row gives the answers, the sentence and the number of requests after which matching must
// have stopped. A lone candidate that fails gets a sentence for its own reason, while two inactive
// candidates get the general one.
TEST_F(ZohoCustomerMatchingTest, TheOutcomeSentences)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::string sentence;
        std::size_t requests;
    };
    Json many = Json::array();
    // None of these rows has an e-mail, so all 26 remain possible, and the match gives up after
    // the list instead of reading 26 details.
    for (int id = 1; id <= 26; ++id) many.push_back(contact(std::to_string(id)));
    const Json one = Json::array({contact("1")});
    const Json two = Json::array({contact("1"), contact("2")});
    const Json three = Json::array({contact("1"), contact("2"), contact("3")});
    const Json good = {{"email", "ann@example.com"}};
    // An e-mail that is present but different rules a row out from the list alone, hence one
    // request in the first case. Two verified customers already make the identity ambiguous, so
    // with three candidates the count is one list plus two details, 3 requests.
    const Case cases[] = {
        {"no list match", {list(Json::array({contact("1", {{"email", "bob@example.com"}})}))}, noMatch, 1},
        {"26 candidates", {list(many)},
         "Zoho Books returned too many possible customer matches to verify safely. Check the selected customer's "
         "primary email in Books, then try again.",
         1},
        {"one candidate, inactive", {list(one), detail(contact("1", {{"email", "ann@example.com"}, {"status", "Inactive"}}))},
         "The matching Zoho Books customer is inactive. Activate it in Books before creating a quote.", 2},
        {"one candidate, not a customer", {list(one), detail(contact("1", {{"email", "ann@example.com"}, {"contact_type", "vendor"}}))},
         "The matching Zoho Books contact is not a customer. The quote customer was not changed.", 2},
        {"two candidates, both inactive",
         {list(two), detail(contact("1", {{"status", "inactive"}})), detail(contact("2", {{"status", "inactive"}}))},
         noMatch, 3},
        {"two that verify, the third never read",
         {list(three), detail(contact("1", good)), detail(contact("2", good))},
         "More than one Zoho Books customer has the selected customer's exact identity. Make the primary email unique "
         "in Books, then try again.",
         3},
        {"no details", {list(one), zohoAnswer(200, R"({"code":0})")},
         "Zoho Books did not return a possible customer's details.", 2},
        {"details of another contact", {list(one), detail(contact("5", good))},
         "Zoho Books returned a different customer. The quote customer was not changed.", 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        client();
        const std::size_t before = relayed().size();
        readsAnswer(row.answers);
        EXPECT_TRUE(failsWith<TarnelError>(matchFailure(ann()), row.sentence));
        EXPECT_EQ(relayed().size() - before, row.requests);
    }
}

// These checks come before the directory ID is tried, so even a customer with ID 42 causes no
// request. The status is compared without regard to letter case, and an ID alone is not enough to
// match on.
TEST_F(ZohoCustomerMatchingTest, NothingIsAskedForACustomerThatCannotBeMatched)
{
    EXPECT_TRUE(failsWith<TarnelError>(matchFailure(directory("42", "Ann", "", "a@b.co", "INACTIVE")),
                                       "Choose an active customer before adding them to the quote."));
    EXPECT_TRUE(failsWith<TarnelError>(matchFailure(directory("42", "", "", "")),
                                       "This customer needs a primary email, name, or company before it can be "
                                       "matched in Zoho Books."));
    // Called directly because match() passes the fixture's valid organization.
    EXPECT_TRUE(failsWith<TarnelError>(failureOf([&] { zoho->booksCustomer(ann(), "org"); }),
                                       "Choose a valid Zoho Books organization in Settings."));
    EXPECT_TRUE(relayed().empty());
}

}  // namespace
}  // namespace tarnel::testing
