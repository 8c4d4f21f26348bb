/*
 * Sends texts and asks for PDF links through a client against a loopback server, then checks both
 * the requests that arrive and the errors that come back. A test queues the server's answers for a
 * path, and successive calls take them in order, so the order of the calls matters. The main
 * distinction is between a text that certainly did not go out and one that may have, which must
 * not be sent again blindly. The last test reads links straight from JSON, because the loopback
 * server has no https.
 */
#include "support/PlanwrightClientFixture.h"

#include "core/common/TarnelError.h"
#include "core/messages/PlanwrightTextEndpoints.h"

#include <nlohmann/json.hpp>

namespace tarnel::testing {
namespace {

constexpr const char* textsPath = "/api/tarnel/texts";
constexpr const char* linksPath = "/api/tarnel/document-links";

class PlanwrightTexts : public ClientTest {
protected:
    // Turns the outcome into one line to compare: the message with code and status in brackets,
    // such as "Zoho Voice timed out. [uncertain 504]". PlanwrightError is caught first so that
    // these two are added. A call that doesn't throw gives "returned", which matches no expected
    // message.
    std::string failure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const PlanwrightError& error) {
            return error.errorDescription() + " [" + error.code() + " " + std::to_string(error.status()) + "]";
        } catch (const TarnelError& error) {
            return error.what();
        }
        return "returned";
    }
    std::string sendText() { return PlanwrightTextEndpoints::sendText(client(), "+15550100", "Your quote is ready."); }
    // The defaults are valid, so a test can spoil one argument at a time.
    DocumentLink link(DocumentKind kind = DocumentKind::invoices, std::string_view id = "123")
    {
        return PlanwrightTextEndpoints::documentLink(client(), kind, id, "7");
    }
};

TEST_F(PlanwrightTexts, TheSenderIsReadLeniently)
{
    // The empty object stands for a server without a sender: configured falls back to false and
    // the sender stays absent.
    server.on("GET", textsPath, {Answer::json(200, "{}"), Answer::json(200, R"({"configured":true,"senderId":"S1"})")});
    EXPECT_EQ(PlanwrightTextEndpoints::textSender(client()), (PlanwrightTextEndpoints::TextSender{false, std::nullopt}));
    EXPECT_EQ(PlanwrightTextEndpoints::textSender(client()), (PlanwrightTextEndpoints::TextSender{true, "S1"}));
}

TEST_F(PlanwrightTexts, ATextMustBeConfirmed)
{
    // Five answers for the five calls below. Only the JSON value true confirms a text; false and
    // the string "yes" both leave it uncertain, even with status 200.
    server.on("POST", textsPath,
              {Answer::json(200, R"({"sent":true,"senderId":"S1"})"), Answer::json(200, R"({"sent":true})"),
               Answer::json(200, R"({"sent":false})"), Answer::json(200, R"({"sent":"yes"})"),
               Answer::json(504, R"({"error":"Zoho Voice timed out."})")});
    EXPECT_EQ(sendText(), "S1");
    EXPECT_EQ(parsedJson(requestsTo(textsPath).at(0).body),
              parsedJson(R"({"to":"+15550100","message":"Your quote is ready."})"));
    // Confirmed but without a senderId: the text counts as sent and the sender is empty.
    EXPECT_EQ(sendText(), "");
    const std::string unconfirmed =
        "The Planwright did not confirm the text. It may have been sent: check before sending again. [uncertain 200]";
    EXPECT_EQ(failure([&] { sendText(); }), unconfirmed);
    EXPECT_EQ(failure([&] { sendText(); }), unconfirmed);
    // A timeout keeps the server's own words but is still marked uncertain, as the text may have
    // gone out before it.
    EXPECT_EQ(failure([&] { sendText(); }), "Zoho Voice timed out. [uncertain 504]");
}

TEST_F(PlanwrightTexts, ATextThatNeverWentOutIsAPlainRefusal)
{
    // Nothing listens on this port, so the request can't have reached a server. The error has no
    // code and status 0, and trying again can't send the text twice.
    PlanwrightConnection offline = signedIn();
    offline.baseURL = LoopbackServer::closedPortURL();
    makeClient(offline);
    EXPECT_EQ(failure([&] { sendText(); }),
              "The Planwright could not be reached. Check your connection and try again. [ 0]");
    // failure() keeps only the words, so a second call is needed to look at the case of the error
    // itself.
    try {
        sendText();
    } catch (const PlanwrightError& error) {
        EXPECT_EQ(error.errorCase(), PlanwrightError::Case::refused);
    }
}

TEST_F(PlanwrightTexts, DocumentLinkChecksItsArgumentsBeforeSending)
{
    const std::string invalid = "Invalid Zoho record or organization ID.";
    // These kinds have no PDF link and are refused although the id and organization are valid.
    for (const auto kind : {DocumentKind::packages, DocumentKind::paymentsReceived, DocumentKind::salesReturns}) {
        EXPECT_EQ(failure([&] { link(kind); }), invalid);
    }
    // An id that is too long, an id with a space and an empty organization all get the same
    // message.
    EXPECT_EQ(failure([&] { link(DocumentKind::invoices, std::string(41, '1')); }), invalid);
    EXPECT_EQ(failure([&] { link(DocumentKind::invoices, "12 3"); }), invalid);
    EXPECT_EQ(failure([&] { PlanwrightTextEndpoints::documentLink(client(), DocumentKind::quotes, "1", ""); }), invalid);
    // Proves that the checks run before any request is made.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(PlanwrightTexts, DocumentLinkOnThisServerOnly)
{
    const std::string page = server.baseURL();
    // The loopback server speaks http: a link on it is refused as not secure, as one on another host is.
    const std::string unreadable = "The Planwright returned a link to the PDF that Tarnel could not read. Try again. [ 0]";
    server.on("POST", linksPath,
              {Answer::json(200, R"({"url":")" + page + R"(/watch/document/abc","customerId":"C1"})"),
               Answer::text(404, "Not Found")});
    EXPECT_EQ(failure([&] { link(DocumentKind::quotes); }), unreadable);
    // The server's word for a quote is "estimate", not the name of the kind used here.
    EXPECT_EQ(parsedJson(requestsTo(linksPath).at(0).body), parsedJson(R"({"kind":"estimate","id":"123","organizationId":"7"})"));
    // A 404 is taken to mean that the server doesn't offer links. Its own text and status are
    // replaced, hence the 0.
    EXPECT_EQ(failure([&] { link(); }), std::string(DocumentLink::notOffered) + " [ 0]");
}

TEST(DocumentLink, ReadsOnlyASecureWatchPageOfTheServer)
{
    const std::string base = "https://planwright.example";
    // The text in more goes inside the object right after the url, so it must begin with a comma.
    const auto read = [&](const std::string& url, const std::string& more = R"(,"customerId":"C1")") {
        return DocumentLink::read(parsedJson(R"({"url":")" + url + "\"" + more + "}"), base);
    };
    const auto good = read("https://PLANWRIGHT.example:443/watch/document/abc",
                           R"(,"customerId":"C1","number":"INV-1","expiresAt":"2026-01-02T03:04:05.5Z")");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->number, "INV-1");
    ASSERT_TRUE(good->expiresAt);
    // 2 January 2026 begins at 1767312000; 3 h 4 min 5.5 s adds 11045.5.
    EXPECT_EQ(good->expiresAt->unixSeconds(), 1767323045.5);
    EXPECT_TRUE(read(base + "/watch/document/abc", R"(,"customerId":"C1","expiresAt":"soon")")->expiresAt == std::nullopt);

    // Each address has one flaw. The last is well formed but 322 characters long (26 for the
    // server, 16 for the path, 280 for the name), over the limit of 300.
    for (const std::string& url : {std::string("http://planwright.example/watch/document/abc"),
                                   std::string("https://elsewhere.example/watch/document/abc"),
                                   std::string("https://planwright.example:8443/watch/document/abc"),
                                   std::string("https://planwright.example/watch/document/"),
                                   std::string("https://planwright.example/watch/other/abc"),
                                   std::string("https://planwright.example/watch/document/abc?x=1"),
                                   std::string("https://u@planwright.example/watch/document/abc"),
                                   base + "/watch/document/" + std::string(280, 'a')}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(read(url));
    }
    EXPECT_FALSE(read(base + "/watch/document/abc", R"(,"customerId":"")"));
}

}  // namespace
}  // namespace tarnel::testing
