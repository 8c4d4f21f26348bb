/*
 * Runs the capture client from the batch check through the token, the multipart upload and the
 * receipt, and pins down which error each failure becomes. The fixture tests talk to a loopback
 * server through one LeadloomService, whose store, clock and exchange are shared by the test and
 * the client, so a test can set up a token or move time before or during a send. The remaining
 * tests call the client's static steps directly with tables of cases. What matters throughout is
 * whether the capture may already have arrived, since that decides if the user is told that
 * nothing was sent or to look first.
 */
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/planwright/TransportError.h"
#include "core/storage/InMemoryKeychain.h"
#include "leadcapture/LeadloomService.h"
#include "support/CommandOutput.h"
#include "support/TemporaryFolder.h"

#include <nlohmann/json.hpp>
#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <stdexcept>

namespace tarnel {
namespace {

using namespace std::chrono_literals;
using Kind = LeadloomCaptureError::Kind;
using testing::Answer;
using testing::captureFailure;
using testing::exchangeAnswer;
using testing::leadToken;
using testing::LoopbackServer;

// Builds a picture of exactly the given size by padding the signature, so picture(png, 20) is 8
// signature bytes and 12 times 'p'. The size must not be less than the signature's, or resize cuts
// it short. The result of make is dereferenced unchecked, so this is only for input that make
// accepts.
LeadloomCapturePicture picture(std::string_view signature, std::size_t size, char fill = 'p')
{
    std::string bytes(signature);
    bytes.resize(size, fill);
    return *LeadloomCapturePicture::make(std::move(bytes));
}

// The lengths are given by hand because the WebP signature has zero bytes inside it: measured as a
// C string it would end after 5 bytes instead of 12.
const std::string_view png("\x89PNG\r\n\x1a\n", 8);
const std::string_view jpeg("\xFF\xD8\xFF", 3);
const std::string_view webp("RIFF\x10\0\0\0WEBP", 12);

class LeadloomClientTest : public ::testing::Test {
protected:
    std::shared_ptr<InMemoryKeychain> keychain = std::make_shared<InMemoryKeychain>();
    testing::LeadloomService service{keychain};

    // Keeps the order in which the server received the requests, so index 0 is the first attempt
    // and index 1 the one after it.
    std::vector<testing::ReceivedRequest> requestsTo(const std::string& method, const std::string& path) const
    {
        std::vector<testing::ReceivedRequest> found;
        for (auto& request : service.server.requests())
            if (request.method == method && request.path == path) found.push_back(request);
        return found;
    }
    // The expiry is counted from the service's test clock. Without an address the token belongs to
    // the loopback server, which is what lets the client use it there.
    void storeToken(const std::string& token, double secondsLeft, std::string url = {})
    {
        service.store->save(LeadloomCaptureToken::make(token, service.clock.now().advanced(secondsLeft),
                                                       url.empty() ? service.server.baseURL() : url));
    }
};

TEST_F(LeadloomClientTest, SendsTheBatchAsOneMultipartPostWithTheExchangedToken)
{
    service.server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('a')));
    service.server.on("POST", "/api/capture",
                      Answer::json(200, R"({"id":"cap_1","reviewUrl":")" + service.server.url("/capture/cap_1?from=tarnel")
                                            + R"("})"));
    // One picture of each type shows that the file name's number follows the position in the batch
    // while its ending follows the signature. The blanks and line breaks around the note must be
    // gone from the body, but the spaces between its words stay.
    LeadloomCaptureBatch batch{{picture(png, 20), picture(jpeg, 10), picture(webp, 14)}, "\n  Kitchen by the window \n"};

    const auto receipt = service.client().send(batch);

    EXPECT_EQ(receipt, (LeadloomCaptureReceipt{"cap_1", service.server.url("/capture/cap_1?from=tarnel")}));
    const auto uploads = requestsTo("POST", "/api/capture");
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = uploads[0];
    EXPECT_EQ(upload.headers.value("Authorization"), "Bearer " + leadToken('a'));
    EXPECT_EQ(upload.headers.value("Content-Type"), "multipart/form-data; boundary=TarnelCapture-TEST");
    EXPECT_EQ(upload.headers.value("Accept"), "application/json");
    EXPECT_EQ(upload.headers.value("Cookie"), std::nullopt);
    const std::string expected = "--TarnelCapture-TEST\r\n"
                                 "Content-Disposition: form-data; name=\"image\"; filename=\"picture-1.png\"\r\n"
                                 "Content-Type: image/png\r\n\r\n"
        + batch.pictures[0].data + "\r\n"
        + "--TarnelCapture-TEST\r\n"
          "Content-Disposition: form-data; name=\"image\"; filename=\"picture-2.jpg\"\r\n"
          "Content-Type: image/jpeg\r\n\r\n"
        + batch.pictures[1].data + "\r\n"
        + "--TarnelCapture-TEST\r\n"
          "Content-Disposition: form-data; name=\"image\"; filename=\"picture-3.webp\"\r\n"
          "Content-Type: image/webp\r\n\r\n"
        + batch.pictures[2].data + "\r\n"
        + "--TarnelCapture-TEST\r\n"
          "Content-Disposition: form-data; name=\"text\"\r\n"
          "Content-Type: text/plain; charset=utf-8\r\n\r\n"
          "Kitchen by the window\r\n"
          "--TarnelCapture-TEST--\r\n";
    EXPECT_EQ(upload.body, expected);
    // The expected expiry is the clock's present time plus 3600 seconds, which can be compared
    // exactly because the clock has not been advanced since the exchange.
    EXPECT_EQ(service.store->read(), LeadloomCaptureToken::make(leadToken('a'), service.clock.now().advanced(3600),
                                                                service.server.baseURL()));
}

// Gives the first 8 bytes of the SHA-256 digest as 16 lower-case hex digits, high half first, so a
// byte 0xAF becomes "af". The parser script's output has to use the same form for the comparison
// below to hold.
std::string shortHash(std::string_view bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (int index = 0; index < 8; ++index) {
        text += hex[digest[index] >> 4];
        text += hex[digest[index] & 15];
    }
    return text;
}

// A mail parser, which knows nothing of how we wrote it, finds the same parts and bytes.
TEST(LeadloomCaptureBody, AMailParserReadsEveryPartBackUnchanged)
{
    std::string photo("\xFF\xD8\xFF\xE0", 4);
    // 37 is odd, so each run of 256 steps goes through every byte value once, including zero, CR
    // and LF. A body that altered line endings or stopped at a zero byte would change the size or
    // the hash. The photo comes to 4 + 3000 = 3004 bytes.
    for (int index = 0; index < 3000; ++index) photo += static_cast<char>((index * 37) % 256);
    const LeadloomCaptureBatch batch{{picture(png, 900, 'x'), *LeadloomCapturePicture::make(photo)}, "Näher – ✓"};
    const std::string boundary = LeadloomCaptureClient::defaultBoundary();
    testing::TemporaryFolder folder;
    const auto path = folder.path() / "body";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the parser opens the file.
    std::ofstream(path, std::ios::binary) << LeadloomCaptureClient::body(batch, boundary);

    const std::string parts = testing::commandOutput("/usr/bin/python3 " TARNEL_MULTIPART_PARTS " 'multipart/form-data; boundary="
                                                     + boundary + "' " + path.string());

    // Sizes are in bytes, not characters: the note has 9 characters but 14 bytes in UTF-8. "None"
    // is what is printed for the text part, which has no file name.
    EXPECT_EQ(parts, "image picture-1.png image/png 900 " + shortHash(batch.pictures[0].data) + "\n"
                         + "image picture-2.jpg image/jpeg " + std::to_string(photo.size()) + " " + shortHash(photo) + "\n"
                         + "text None text/plain " + std::to_string(std::string("Näher – ✓").size()) + " "
                         + shortHash("Näher – ✓") + "\n");
}

TEST(LeadloomCaptureBody, ANoteAloneOrPicturesAloneGiveOnlyTheirParts)
{
    EXPECT_EQ(LeadloomCaptureClient::body({{}, " note "}, "B"),
              "--B\r\nContent-Disposition: form-data; name=\"text\"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
              "note\r\n--B--\r\n");
    // A note of nothing but blanks adds no text part at all, rather than an empty one.
    EXPECT_EQ(LeadloomCaptureClient::body({{picture(jpeg, 3)}, " \n"}, "B"),
              "--B\r\nContent-Disposition: form-data; name=\"image\"; filename=\"picture-1.jpg\"\r\n"
              "Content-Type: image/jpeg\r\n\r\n\xFF\xD8\xFF\r\n--B--\r\n");
    EXPECT_TRUE(LeadloomCaptureClient::defaultBoundary().starts_with("TarnelCapture-"));
    // The prefix takes 14 characters and the random part 36, the length of a UUID in text form.
    EXPECT_EQ(LeadloomCaptureClient::defaultBoundary().size(), 14u + 36u);
}

TEST_F(LeadloomClientTest, TenFullPicturesAreTooLargeAndNothingIsSent)
{
    LeadloomCaptureBatch batch;
    // Each picture has exactly the largest size allowed for one, so make accepts all ten and only
    // their sum is refused.
    for (int index = 0; index < 10; ++index) batch.pictures.push_back(picture(png, LeadloomCapture::maxPictureBytes));

    const auto error = captureFailure([&] { service.client().send(batch); });

    EXPECT_EQ(error, LeadloomCaptureError(Kind::batch,
                                          "These pictures come to more than 40 MB. Remove some and send them separately.",
                                          "too_large"));
    // The size check comes before any sign-in work: no request went out, not even an exchange, and
    // the subject was never asked for.
    EXPECT_TRUE(service.server.requests().empty());
    EXPECT_EQ(service.subjectCalls, 0);
}

TEST_F(LeadloomClientTest, ABatchProblemEndsTheSendBeforeAnything)
{
    const auto error = captureFailure([&] { service.client().send({{}, "  "}); });
    EXPECT_EQ(error, LeadloomCaptureError(Kind::batch, "Add a screenshot or photo, or write a note."));
    EXPECT_TRUE(service.server.requests().empty());
}

TEST_F(LeadloomClientTest, AStoredTokenIsUsedOnlyForItsOriginWithMoreThanTheMarginLeft)
{
    struct Case {
        const char* name;
        double secondsLeft;
        bool otherPort;
        bool exchanged;
    };
    // The margin is strict: with 601 seconds left the stored token is used, with exactly 600 it is
    // exchanged. The third case has plenty of time left, so only the port can be the reason for
    // the exchange, which shows that the port is part of the origin.
    for (const Case& item : {Case{"601 s left", 601, false, false}, Case{"600 s left", 600, false, true},
                             Case{"another port", 3000, true, true}}) {
        SCOPED_TRACE(item.name);
        auto keys = std::make_shared<InMemoryKeychain>();
        testing::LeadloomService fresh(keys);
        fresh.server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('n')));
        fresh.server.on("POST", "/api/capture", Answer::json(202, R"({"id":"c"})"));
        const std::string issuer = item.otherPort ? "http://127.0.0.1:" + std::to_string(fresh.server.port() + 1)
                                                  : fresh.server.baseURL();
        fresh.store->save(LeadloomCaptureToken::make(leadToken('s'), fresh.clock.now().advanced(item.secondsLeft), issuer));

        fresh.client().send({{}, "note"});

        const auto requests = fresh.server.requests();
        // A reused token means the upload is the only request; otherwise the exchange comes before
        // it. The upload is last in both cases, so back() finds it.
        ASSERT_EQ(requests.size(), item.exchanged ? 2u : 1u);
        EXPECT_EQ(requests.back().headers.value("Authorization"), "Bearer " + leadToken(item.exchanged ? 'n' : 's'));
        EXPECT_EQ(fresh.store->read()->accessToken, leadToken(item.exchanged ? 'n' : 's'));
    }
}

TEST_F(LeadloomClientTest, AnUnauthorizedUploadIsRenewedOnceAndSentAgainByteForByte)
{
    service.server.on("POST", "/api/capture/token", {exchangeAnswer(leadToken('a')), exchangeAnswer(leadToken('b'))});
    service.server.on("POST", "/api/capture", {Answer::json(401, R"({"code":"invalid_token"})"),
                                               Answer::json(200, R"({"id":"cap_2"})")});

    const auto receipt = service.client().send({{picture(png, 50)}, "note"});

    EXPECT_EQ(receipt.id, "cap_2");
    // The answer has no reviewUrl, so the address is built from the server's origin and the id.
    EXPECT_EQ(receipt.reviewURL, service.server.url("/capture/cap_2"));
    const auto uploads = requestsTo("POST", "/api/capture");
    ASSERT_EQ(uploads.size(), 2u);
    // The same boundary must serve both attempts, as it is part of the body and of Content-Type.
    // Only the Authorization header may differ between them.
    EXPECT_EQ(uploads[0].body, uploads[1].body);
    EXPECT_EQ(uploads[0].headers.value("Content-Type"), uploads[1].headers.value("Content-Type"));
    EXPECT_EQ(uploads[0].headers.value("Authorization"), "Bearer " + leadToken('a'));
    EXPECT_EQ(uploads[1].headers.value("Authorization"), "Bearer " + leadToken('b'));
    EXPECT_EQ(requestsTo("POST", "/api/capture/token").size(), 2u);
    EXPECT_EQ(service.store->read()->accessToken, leadToken('b'));
}

TEST_F(LeadloomClientTest, TwoUnauthorizedAnswersEndInSignInWithAnEmptyStore)
{
    // The error takes the code from the refusal if there is one; an empty body falls back to
    // invalid_token.
    for (const auto& [answer, code] : {std::pair{std::string(R"({"code":"token_revoked"})"), "token_revoked"},
                                       std::pair{std::string(), "invalid_token"}}) {
        SCOPED_TRACE(code);
        auto keys = std::make_shared<InMemoryKeychain>();
        testing::LeadloomService fresh(keys);
        fresh.server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('a')));
        fresh.server.on("POST", "/api/capture", Answer::json(401, answer));

        const auto error = captureFailure([&] { fresh.client().send({{}, "note"}); });

        EXPECT_EQ(error, LeadloomCaptureError(Kind::signIn, "Leadloom's sign-in has expired. Sign in again.", code));
        // Four requests are an exchange and an upload, then a renewed exchange and a second
        // upload. The second 401 ends it, so a service that keeps refusing can't cause an endless
        // loop, and the refused token is not left for the next send.
        EXPECT_EQ(fresh.server.requests().size(), 4u);
        EXPECT_EQ(fresh.store->read(), std::nullopt);
    }
}

TEST_F(LeadloomClientTest, ATokenObtainedForASendNoLongerWantedIsRemovedAndGivenBack)
{
    service.server.on("POST", "/api/capture/token", exchangeAnswer(leadToken('z')));
    service.server.on("DELETE", "/api/capture/token", Answer::json(204, ""));
    // Makes the client's check for a still current sign-in answer no. The exchange has succeeded
    // by then, so the client has a token to undo: it must leave the store and be given back with
    // DELETE before the error is reported, and no upload may follow.
    service.current = false;

    const auto error = captureFailure([&] { service.client().send({{}, "note"}); });

    EXPECT_EQ(error, LeadloomCaptureError(Kind::signIn,
                                          "Another Brimmoral sign-in took the place of the one this began with, so "
                                          "nothing was sent. Try again.",
                                          "sign_in_replaced"));
    EXPECT_EQ(service.store->read(), std::nullopt);
    const auto revocations = requestsTo("DELETE", "/api/capture/token");
    ASSERT_EQ(revocations.size(), 1u);
    EXPECT_EQ(revocations[0].headers.value("Authorization"), "Bearer " + leadToken('z'));
    EXPECT_TRUE(requestsTo("POST", "/api/capture").empty());
}

// Another sign-in stored its own token meanwhile: the undo leaves that one alone.
TEST_F(LeadloomClientTest, TheUndoKeepsATokenThatReplacedTheNewOne)
{
    service.server.answerWith("POST", "/api/capture/token", [](const testing::ReceivedRequest&) {
        return exchangeAnswer(leadToken('z'));
    });
    auto other = LeadloomCaptureToken::make(leadToken('o'), service.clock.now().advanced(5000), service.server.baseURL());
    auto store = service.store;
    // The last callback is the client's check that the sign-in is still current. Storing the other
    // token inside it puts the change between the client's own save and its undo, the moment at
    // which an unconditional remove would delete the wrong token.
    LeadloomCaptureClient client({service.server.baseURL(), store, service.exchange, service.transport,
                                  [this] { return service.clock.now(); }, {}, [&] {
                                      store->save(other);
                                      return false;
                                  }});

    // Only the effects matter here, so the returned error is dropped.
    captureFailure([&] { client.token(); });

    EXPECT_EQ(store->read(), other);
    // Token z is still given back to the service, although the store no longer held it.
    EXPECT_EQ(requestsTo("DELETE", "/api/capture/token").size(), 1u);
}

TEST_F(LeadloomClientTest, RevokeAndSignOutGiveTokensBackOnlyToTheirOwnService)
{
    // Every revocation is answered with 500, so the checks below also show that a refused
    // revocation doesn't keep the token in the store.
    service.server.on("DELETE", "/api/capture/token", Answer::json(500, "{}"));
    auto client = service.client();

    // Neither call may send anything: this token was issued by another origin, and the sign-out
    // after it finds an empty store.
    client.revoke(LeadloomCaptureToken::make(leadToken('f'), service.clock.now(), "https://leads.example"));
    client.signOut();
    EXPECT_TRUE(service.server.requests().empty());

    // Ten seconds is too little for a send, yet sign-out still gives the token back. The margin
    // applies to using a token, not to ending it.
    storeToken(leadToken('m'), 10);
    client.signOut();
    EXPECT_EQ(service.store->read(), std::nullopt);
    const auto revocations = requestsTo("DELETE", "/api/capture/token");
    ASSERT_EQ(revocations.size(), 1u);
    EXPECT_EQ(revocations[0].headers.value("Authorization"), "Bearer " + leadToken('m'));
    EXPECT_EQ(revocations[0].body, "");

    // Nothing listens here: revoking still never fails.
    LeadloomCaptureClient closed({LoopbackServer::closedPortURL(), service.store, service.exchange, service.transport, {}, {}, {}});
    // The token is made for the closed client's own address; with any other issuer the call would
    // return without trying to connect and the test would show nothing.
    EXPECT_NO_THROW(closed.revoke(LeadloomCaptureToken::make(leadToken('c'), service.clock.now(), closed.baseURL())));
}

TEST_F(LeadloomClientTest, AConnectionThatNeverOpenedSentNothing)
{
    // Two ways to fail before a connection exists: a port that refuses it, and a name under
    // .invalid, a domain reserved so that it never resolves.
    for (const std::string& url : {LoopbackServer::closedPortURL(), std::string("https://leadloom.invalid")}) {
        SCOPED_TRACE(url);
        // A stored token for the same address lets the send go straight to the upload, so the
        // failure is the upload's own and not the exchange's.
        service.store->save(LeadloomCaptureToken::make(leadToken('s'), service.clock.now().advanced(5000), url));
        LeadloomCaptureClient client({url, service.store, service.exchange, service.transport, {}, {}, {}});

        const auto error = captureFailure([&] { client.send({{}, "note"}); });

        EXPECT_EQ(error.kind(), Kind::offline);
        EXPECT_EQ(error.message(), "Tarnel couldn't reach Leadloom (The server could not be reached.) Nothing was sent.");
    }
}

// The service read the whole upload and never answered: the capture may be there.
TEST_F(LeadloomClientTest, ATimeOutAfterTheUploadIsUncertainAndDuringTheExchangeOffline)
{
    // The hold lets the server take the request but keeps back its answer until open() is called.
    const auto hold = service.held("POST", "/api/capture", Answer::json(200, R"({"id":"late"})"));
    storeToken(leadToken('s'), 5000);

    // The send blocks until the clock is moved, so it runs on a thread of its own while this one
    // advances the time.
    auto sending = std::async(std::launch::async, [&] {
        return captureFailure([&] { service.client().send({{picture(png, 100)}, ""}); });
    });
    // The server has the whole body once the hold is reached, but the client may note the last
    // bytes sent a moment later, which would start its idle time again after the advance.
    ASSERT_TRUE(hold->waitUntilReached());
    ASSERT_TRUE(service.clock.waitForReads(3));
    // Moves the test clock past the limit, so the time-out comes without a real wait.
    service.clock.advance(LeadloomCapture::sendTimeout);
    EXPECT_EQ(sending.get(),
              LeadloomCaptureError(Kind::uncertain,
                                   "The connection to Leadloom ended before it answered, so the capture may have "
                                   "arrived. Check Leadloom's Capture page before sending again."));
    hold->open();

    const auto exchangeHold = service.held("POST", "/api/capture/token", exchangeAnswer(leadToken('x')));
    // Without a stored token the next send has to exchange first and gets stuck there. No picture
    // or note has left yet, so the same kind of time-out is offline here and uncertain above.
    service.store->remove();
    auto exchanging = std::async(std::launch::async, [&] {
        return captureFailure([&] { service.client().send({{}, "note"}); });
    });
    ASSERT_TRUE(exchangeHold->waitUntilReached());
    ASSERT_TRUE(service.clock.waitForReads(3));
    service.clock.advance(30s);
    EXPECT_EQ(exchanging.get(), LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom (The request timed out.)"));
    exchangeHold->open();
}

TEST_F(LeadloomClientTest, StoppingASendInFlightIsACancellationNotACaptureError)
{
    const auto hold = service.held("POST", "/api/capture", Answer::json(200, R"({"id":"late"})"));
    storeToken(leadToken('s'), 5000);
    std::stop_source stop;

    auto sending = std::async(std::launch::async, [&] {
        return testing::failureOrCancellation([&] { service.client().send({{}, "note"}, stop.get_token()); });
    });
    // Stopping before the server has the request would test a send that never started, so the stop
    // waits for the hold.
    ASSERT_TRUE(hold->waitUntilReached());
    stop.request_stop();
    // No value means that the send ended as a cancellation; a capture error would be returned
    // here.
    EXPECT_EQ(sending.get(), std::nullopt);
    hold->open();
}

TEST(LeadloomCaptureReceipt, KeepsOnlyTheServicesOwnReviewPage)
{
    const std::string base = "https://leads.example";
    struct Case {
        const char* name;
        std::string body;
        std::string review;
    };
    // 64 characters is the longest id accepted; the table of refusals below has one of 65.
    const std::string id64(64, 'A');
    // A reviewUrl is kept only if its origin is the service's and its path lies under /capture/;
    // otherwise the address is built from the id. Origins are compared without regard to case and
    // with the default port filled in, yet a kept address is returned exactly as it came. In "user
    // part" the host is what follows the @, so leads.example there is only a user name, and
    // /captures/c1 fails because the slash after capture counts.
    const std::vector<Case> cases{
        {"no reviewUrl", R"({"id":")" + id64 + R"("})", base + "/capture/" + id64},
        {"kept", R"({"id":"c1","reviewUrl":"https://LEADS.example:443/capture/x?y=1"})",
         "https://LEADS.example:443/capture/x?y=1"},
        {"other host", R"({"id":"c1","reviewUrl":"https://evil.example/capture/c1"})", base + "/capture/c1"},
        {"other scheme", R"({"id":"c1","reviewUrl":"http://leads.example/capture/c1"})", base + "/capture/c1"},
        {"other path", R"({"id":"c1","reviewUrl":"https://leads.example/captures/c1"})", base + "/capture/c1"},
        {"relative", R"({"id":"c1","reviewUrl":"/capture/c1"})", base + "/capture/c1"},
        {"user part", R"({"id":"c1","reviewUrl":"https://leads.example@evil.example/capture/c1"})", base + "/capture/c1"},
        {"not a text", R"({"id":"c1","reviewUrl":5})", base + "/capture/c1"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(LeadloomCaptureClient::receipt(202, item.body, base).reviewURL, item.review);
    }
}

TEST(LeadloomCaptureReceipt, UnreadableAcceptancesAndRefusalsFollowTheTable)
{
    const std::string base = "https://leads.example";
    // The service accepted the capture, so this error must not suggest sending again; it points to
    // the Capture page instead.
    const LeadloomCaptureError unreadable(
        Kind::unexpected,
        "Leadloom took the capture but its answer couldn't be read. Open Leadloom's Capture page to review it.");
    struct Case {
        const char* name;
        int status;
        std::string body;
        LeadloomCaptureError error;
    };
    // Only 200 and 202 count as accepted, so 201 is an error even with a readable id. For 413,
    // 415, 429 and 503 the fixed words are expected when the answer brings none, while the 415 and
    // 429 cases show the service's own words being used. Control characters are dropped and not
    // turned into spaces, which is why "PNG,\nJPEG" becomes "PNG,JPEG". A 500 keeps its code but
    // not its text.
    const std::vector<Case> cases{
        {"id with a space", 200, R"({"id":"a b"})", unreadable},
        {"id of 65", 200, R"({"id":")" + std::string(65, 'a') + R"("})", unreadable},
        {"no object", 202, "[]", unreadable},
        {"201", 201, R"({"id":"c1"})", LeadloomCaptureError(Kind::unexpected, "Leadloom answered 201. Try again later.")},
        {"413 without body", 413, "", LeadloomCaptureError(Kind::batch, "Leadloom couldn't read these pictures.")},
        {"415 with its words", 415, R"({"code":"bad_type","error":" \tOnly PNG,\nJPEG and WebP. "})",
         LeadloomCaptureError(Kind::batch, "Only PNG,JPEG and WebP.", "bad_type")},
        {"401", 401, "", LeadloomCaptureError(Kind::signIn, "Leadloom's sign-in has expired. Sign in again.", "invalid_token")},
        {"403", 403, R"({"code":"no_crm"})",
         LeadloomCaptureError(Kind::noAccess, "Your Zoho CRM user no longer gives you access to Leadloom.", "no_crm")},
        {"429", 429, R"({"error":"Slow down."})", LeadloomCaptureError(Kind::limit, "Slow down.")},
        {"503", 503, "", LeadloomCaptureError(Kind::unavailable, "Leadloom's AI reading isn't set up right now.")},
        {"HTML 502", 502, "<html><body>Bad gateway</body></html>",
         LeadloomCaptureError(Kind::unexpected, "Leadloom answered 502. Try again later.")},
        {"500 hides its words", 500, R"({"code":"boom","error":"Stack trace"})",
         LeadloomCaptureError(Kind::unexpected, "Leadloom answered 500. Try again later.", "boom")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(captureFailure([&] { LeadloomCaptureClient::receipt(item.status, item.body, base); }), item.error);
    }
}

// A transport of the test's own, for answers and failures no HTTP library gives.
class ScriptedTransport final : public RequestTransport {
public:
    explicit ScriptedTransport(std::function<TransportAnswer()> script) : script_(std::move(script)) {}
    // Ignores the request and the stop token, so in these cases a cancellation can only come from
    // the error that the script throws.
    TransportAnswer send(const HTTPRequest&, std::stop_token) override { return script_(); }

private:
    std::function<TransportAnswer()> script_;
};

TEST(LeadloomCaptureTransport, SplitsFailuresIntoCancelledNeverReachedAndMayHaveArrived)
{
    const LeadloomCaptureError uncertain(Kind::uncertain,
                                         "The connection to Leadloom ended before it answered, so the capture may "
                                         "have arrived. Check Leadloom's Capture page before sending again.");
    struct Case {
        const char* name;
        std::function<TransportAnswer()> script;
        // True for the upload, false for the token exchange. It decides what a lost connection
        // means: the capture may have arrived, or it can't have.
        bool sent;
        std::optional<LeadloomCaptureError> error;  // none: a cancellation
    };
    // The error is taken as its own type and not as std::exception, so the throw keeps that type
    // and perform can tell the errors apart.
    const auto fail = [](auto error) { return [error]() -> TransportAnswer { throw error; }; };
    using Code = TransportError::Code;
    // A failed TLS setup is offline even while sending, because no part of the request goes out
    // before the handshake is done. A lost connection or an unknown error gives no such assurance,
    // so during an upload both are uncertain. A capture error thrown by the transport passes
    // through unchanged, code included.
    const std::vector<Case> cases{
        {"no HTTP answer", [] { return TransportAnswer{"", {0, {}}}; }, true,
         LeadloomCaptureError(Kind::unexpected, "Leadloom's answer couldn't be read.")},
        {"passed on", fail(LeadloomCaptureError(Kind::limit, "x", "c")), true, LeadloomCaptureError(Kind::limit, "x", "c")},
        {"cancelled", fail(TransportError(Code::cancelled)), true, std::nullopt},
        {"TLS never set up", fail(TransportError(Code::secureConnectionFailed)), true,
         LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom (A secure connection to the server could "
                                             "not be made.) Nothing was sent.")},
        {"lost while sending", fail(TransportError(Code::connectionLost)), true, uncertain},
        {"lost while exchanging", fail(TransportError(Code::connectionLost)), false,
         LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom (The connection to the server was lost.)")},
        {"unknown while sending", fail(std::runtime_error("odd")), true, uncertain},
        {"unknown while exchanging", fail(std::runtime_error("odd")), false,
         LeadloomCaptureError(Kind::offline, "Tarnel couldn't reach Leadloom. Nothing was sent.")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ScriptedTransport transport(item.script);
        EXPECT_EQ(testing::failureOrCancellation(
                      [&] { LeadloomCaptureClient::perform(HTTPRequest{}, transport, item.sent); }),
                  item.error);
    }
}

TEST(LeadloomCaptureTransport, ARedirectReachesTheCallerAsItsStatus)
{
    LoopbackServer server;
    server.on("POST", "/api/capture", Answer::redirect(307, "https://elsewhere.example/api/capture"));
    HTTPRequest request;
    request.method = "POST";
    request.url = server.url("/api/capture");

    // The live transport must hand back the 307 instead of following it: a 307 repeats the method
    // and body, so following it would send the pictures to another host.
    const auto answer = LeadloomCaptureClient::perform(request, *LeadloomCaptureClient::liveTransport(), true);

    EXPECT_EQ(answer.response.status, 307);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST(LeadloomCaptureTransport, ReadableKeepsAShortCleanLineOfText)
{
    struct Case {
        const char* name;
        Json value;
        std::optional<std::string> readable;
    };
    // Blanks are trimmed only at the ends, and a no-break space counts as one. Control characters
    // go wherever they are, so the tab in "Try\tagain" vanishes and joins the two words. Text with
    // nothing left gives no value rather than an empty string.
    const std::vector<Case> cases{
        {"cut to 300", Json(std::string(500, 'a')), std::string(300, 'a')},
        {"only blanks and breaks", Json(" \n\t\u00A0\r\n "), std::nullopt},
        {"a number", Json(42), std::nullopt},
        {"controls out, inner spaces kept", Json("\u00A0 Try\tagain\u0007 later. \n"), std::string("Tryagain later.")},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(LeadloomCaptureClient::readable(&item.value), item.readable);
    }
    EXPECT_EQ(LeadloomCaptureClient::readable(nullptr), std::nullopt);
    // The limit counts characters as a reader sees them. The e and its combining accent are one
    // character, the 300th, so both stay and "zz" is cut; counting code points would have kept a
    // bare e.
    const Json accented(std::string(299, 'a') + "e\u0301" + "zz");
    EXPECT_EQ(LeadloomCaptureClient::readable(&accented), std::string(299, 'a') + "e\u0301");
}

}  // namespace
}  // namespace tarnel
