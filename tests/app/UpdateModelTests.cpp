/*
 * Runs UpdateModel against a loopback HTTP server that serves a signed release feed, and checks
 * what the model offers and when it may check. feedWith writes the feed text, signedFeed appends a
 * signature made from a FeedKey's seed, and source() gives the model the matching public key with
 * the server's address. The running version is passed as 1.0, so the version a test puts in the
 * feed decides whether there is something to offer. Answers arrive through the event loop, so
 * tests wait with the QTRY macros before reading an outcome.
 */
#include "AppTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/update/UpdateModel.h"
#include "core/common/Base64.h"
#include "core/shell/SignedUpdateFeed.h"
#include "core/shell/UpdateConfiguration.h"
#include "support/LoopbackServer.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include "support/TryPatience.h"

namespace tarnel::testing {

// A throwaway Ed25519 key: its seed and its public key. Outside the unnamed namespace, since the
// test object below holds one.
struct FeedKey {
    std::string seed;
    std::string publicKey;

    // The seed is the fill character 32 times over, so 'a' gives the same pair on every run and
    // 'b' a different one. Ed25519 seeds and public keys are 32 bytes each; publicKey gets its
    // full length here because OpenSSL writes straight into its buffer.
    explicit FeedKey(char fill) : seed(32, fill), publicKey(32, '\0')
    {
        EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(seed.data()), 32);
        std::size_t size = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &size);
        EVP_PKEY_free(key);
    }
};

namespace {

std::string feedWith(const std::string& version)
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>Tarnel</title>"
           "<item><title>Old</title><sparkle:shortVersionString>0.9</sparkle:shortVersionString>"
           "<link>https://downloads.example.com/tarnel/0.9</link></item>"
           "<item><title>New</title><link>https://downloads.example.com/tarnel/" + version + "</link>"
           "<enclosure url=\"https://downloads.example.com/tarnel.tar.gz\" sparkle:shortVersionString=\"" + version + "\"/></item>"
           "<item><title>No page</title><sparkle:shortVersionString>9.0</sparkle:shortVersionString></item>"
           "</channel></rss>\n";
}

// The signature is computed over content exactly as given and goes after it, so any change to the
// feed text must be made before this call.
std::string signedFeed(const std::string& content, const FeedKey& key)
{
    return content + SignedUpdateFeed::signatureComment(content, key.seed);
}

// count tells a check that found nothing from one that has not ended yet: in both, release is
// empty and failed is false.
struct CheckResult {
    std::optional<UpdateRelease> release;
    bool failed = false;
    int count = 0;
};

}  // namespace

class UpdateModelTests : public QObject {
    Q_OBJECT

    FeedKey key{'a'};

    // The info holds the stable feed's address, yet the server's URL passed beside it is the one
    // fetched, which is why the tests see their requests arrive on loopback.
    UpdateModel::Source source(const LoopbackServer& server) const
    {
        const Json info{{std::string(UpdateConfiguration::feedAddressKey), std::string(UpdateConfiguration::stableFeed())},
                        {std::string(UpdateConfiguration::publicKeyKey), encodeBase64(key.publicKey)}};
        return UpdateModel::sourceFor(info, UpdateConfiguration::productionBundleID(), server.url("/appcast.xml"), "1.0");
    }

    // The lambda keeps a reference to result, so result must live as long as a check can still
    // finish. Each finish overwrites release and failed and adds one to count.
    static void record(UpdateModel& model, CheckResult& result)
    {
        QObject::connect(&model, &UpdateModel::userCheckFinished, &model,
                         [&result](const std::optional<UpdateRelease>& release, bool failed) {
                             result.release = release;
                             result.failed = failed;
                             ++result.count;
                         });
    }

    // Starts the model and runs one check the user asked for to its end.
    static void runUserCheck(UpdateModel& model, CheckResult& result)
    {
        record(model, result);
        model.start();
        model.checkForUpdates();
        QTRY_COMPARE(result.count, 1);
    }

private Q_SLOTS:
    void aUserCheckOffersTheNewestSignedRelease()
    {
        LoopbackServer server;
        server.on("GET", "/appcast.xml", Answer::text(200, signedFeed(feedWith("2.1"), key), "application/xml"));
        AppTestHome home;
        UpdateModel model(source(server), home.defaults());
        QVERIFY(model.isEnabled());
        CheckResult result;
        record(model, result);

        model.checkForUpdates();  // before start: nothing
        model.start();
        QVERIFY(model.canCheck());
        QVERIFY(model.automaticallyChecks());
        model.checkForUpdates();
        // No events have run since the call above, so this proves that checking is barred from the
        // moment a check starts, not from when its request goes out.
        QVERIFY(!model.canCheck());
        QTRY_COMPARE(result.count, 1);
        QVERIFY(model.canCheck());
        QVERIFY(!result.failed);
        QVERIFY(result.release);
        QCOMPARE(result.release->version, QStringLiteral("2.1"));
        QCOMPARE(result.release->downloadPage, QStringLiteral("https://downloads.example.com/tarnel/2.1"));
        // One request after two calls shows that the call made before start() was dropped, not
        // queued for later.
        QCOMPARE(server.requests().size(), std::size_t(1));
        QVERIFY(!model.availableVersion());  // a check the user started leaves the reminder alone
    }

    void aFeedWithABadSignatureIsNeverOffered()
    {
        LoopbackServer server;
        // The feed is well formed and properly signed, but with key 'b' while the model holds the
        // public key of 'a'. The same text under key 'a' is offered in the test above, so the
        // signature alone makes the difference.
        server.on("GET", "/appcast.xml", Answer::text(200, signedFeed(feedWith("2.1"), FeedKey('b')), "application/xml"));
        AppTestHome home;
        UpdateModel model(source(server), home.defaults());
        CheckResult result;
        runUserCheck(model, result);
        QVERIFY(result.failed);
        QVERIFY(!result.release);

        // The spy is made after the user's check, so it counts changes from the scheduled one
        // alone. canCheck() turning true again marks that check's end.
        QSignalSpy reminder(&model, &UpdateModel::availableVersionChanged);
        model.checkOnSchedule();
        QTRY_VERIFY(model.canCheck());
        QVERIFY(!model.availableVersion());
        QCOMPARE(reminder.count(), 0);
    }

    void aScheduledCheckSetsTheReminderUntilAttended()
    {
        LoopbackServer server;
        server.on("GET", "/appcast.xml", Answer::text(200, signedFeed(feedWith("1.2"), key), "application/xml"));
        AppTestHome home;
        UpdateModel model(source(server), home.defaults());
        model.start();
        model.checkOnSchedule();
        QTRY_VERIFY(model.availableVersion().has_value());
        QCOMPARE(*model.availableVersion(), QStringLiteral("1.2"));
        model.attended();
        QVERIFY(!model.availableVersion());
    }

    void nothingNewerMeansUpToDate()
    {
        LoopbackServer server;
        // The feed's 1.0 equals the running version, 0.9 is older and 9.0 has no page, so the
        // check succeeds with no release. That differs from a failed check, where release is empty
        // too.
        server.on("GET", "/appcast.xml", Answer::text(200, signedFeed(feedWith("1.0"), key), "application/xml"));
        AppTestHome home;
        UpdateModel model(source(server), home.defaults());
        CheckResult result;
        runUserCheck(model, result);
        QVERIFY(!result.failed);
        QVERIFY(!result.release);
    }

    void aBuildWithoutUpdatesNeverChecks()
    {
        LoopbackServer server;
        AppTestHome home;
        // Address and key stay valid, so the enabled flag is the one thing that can keep this
        // model from checking.
        UpdateModel::Source off = source(server);
        off.enabled = false;
        UpdateModel model(off, home.defaults());
        model.start();
        model.checkForUpdates();
        model.checkOnSchedule();
        QVERIFY(!model.canCheck());
        QVERIFY(!model.automaticallyChecks());
        // A check that had started would hold a network thread until its request was answered.
        QVERIFY(QTest::qWaitFor([] { return blocking::networkThreadPool().activeThreadCount() == 0; }));
        // Delivers what is already queued for this thread before the server's list of requests is
        // read.
        QCoreApplication::sendPostedEvents();
        QVERIFY(server.requests().empty());
    }
};

TARNEL_TEST_SUITE(UpdateModelTests);

}  // namespace tarnel::testing

#include "UpdateModelTests.moc"
