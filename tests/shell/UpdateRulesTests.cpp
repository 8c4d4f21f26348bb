/*
 * Checks the rules that stand between a published update and a restart: whether a build may look
 * for updates, whether a feed is signed by the expected key, how versions rank, and what happens
 * to an open quote. Signing and verifying run on real Ed25519 keys built here, so the feed tests
 * exercise the actual cryptography. The rest are plain calls compared with fixed answers, and no
 * state is shared between tests.
 */
#include "core/common/Base64.h"
#include "core/shell/SignedUpdateFeed.h"
#include "core/shell/UpdateConfiguration.h"
#include "core/shell/UpdateRelaunch.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// A throwaway Ed25519 key made for the test: its 32-byte seed and its public key.
struct TestKey {
    // Both strings hold 32 raw bytes, not text or Base64.
    std::string seed;
    std::string publicKey;
};

// The seed is one byte repeated 32 times, so the same `fill` gives the same key pair on each run
// and different fills give different pairs.
TestKey makeKey(unsigned char fill)
{
    TestKey key;
    key.seed.assign(32, static_cast<char>(fill));
    EVP_PKEY* pkey = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr,
                                                  reinterpret_cast<const unsigned char*>(key.seed.data()), 32);
    // OpenSSL writes into the caller's buffer, so the string must already be 32 bytes long, and
    // `size` tells the call how much room there is.
    key.publicKey.assign(32, '\0');
    std::size_t size = 32;
    EVP_PKEY_get_raw_public_key(pkey, reinterpret_cast<unsigned char*>(key.publicKey.data()), &size);
    // The public key has been copied into `key` by now, so the handle can be released.
    EVP_PKEY_free(pkey);
    return key;
}

Json infoWithKey(const std::string& key)
{
    // The key goes in exactly as given, which lets the tests pass malformed text as well as valid
    // Base64.
    return Json{{std::string(UpdateConfiguration::feedAddressKey), std::string(UpdateConfiguration::stableFeed())},
                {std::string(UpdateConfiguration::publicKeyKey), key}};
}

TEST(UpdateConfiguration, ChecksOnlyTheReleaseBuildWithTheStableFeedAndAWholeKey)
{
    // Here 31, 32 and 33 bytes all encode to 44 Base64 characters (11 groups of 4). Only counting
    // the decoded bytes tells a whole key from the short and long ones below.
    const std::string key32 = encodeBase64(std::string(32, 'k'));
    const auto release = std::optional<std::string_view>(UpdateConfiguration::productionBundleID());
    EXPECT_TRUE(UpdateConfiguration::isEnabled(infoWithKey(key32), release));

    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey(key32), std::nullopt));
    // A bundle ID that merely starts with the production one is refused, so the comparison must
    // cover the whole ID.
    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey(key32), std::string(*release) + ".preview.pr7"));
    EXPECT_FALSE(UpdateConfiguration::isEnabled(Json::object(), release));
    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey(encodeBase64(std::string(31, 'k'))), release));
    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey(encodeBase64(std::string(33, 'k'))), release));
    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey(key32 + "\n"), release));  // no character is skipped
    EXPECT_FALSE(UpdateConfiguration::isEnabled(infoWithKey("not base64 at all!!"), release));
    Json otherFeed = infoWithKey(key32);
    otherFeed[std::string(UpdateConfiguration::feedAddressKey)] = "https://example.com/appcast.xml";
    EXPECT_FALSE(UpdateConfiguration::isEnabled(otherFeed, release));
    // The entry is present but is not a string. The answer must be a plain false, not an exception
    // from the JSON library.
    Json keyAsNumber = infoWithKey(key32);
    keyAsNumber[std::string(UpdateConfiguration::publicKeyKey)] = 32;
    EXPECT_FALSE(UpdateConfiguration::isEnabled(keyAsNumber, release));
}

TEST(Base64, ReadsStrictly)
{
    EXPECT_EQ(decodeBase64("aGVsbG8="), "hello");
    EXPECT_EQ(decodeBase64(""), "");
    EXPECT_EQ(encodeBase64("hello"), "aGVsbG8=");
    // In order: missing padding, a space inside, the URL-safe alphabet, unused bits that are not
    // zero, and padding in front. For the fourth, `8` is 60 (111100) and `9` is 61 (111101). Three
    // characters carry 18 bits for 2 bytes, so the last two bits must be 00, and `9` leaves 01.
    for (const char* bad : {"aGVsbG8", "aGVs bG8=", "aGVsbG-_", "aGVsbG9=", "=aGV"}) EXPECT_FALSE(decodeBase64(bad)) << bad;
}

TEST(SignedUpdateFeed, OffersOnlyAFeedWhoseSignatureVerifies)
{
    const TestKey key = makeKey(7);
    const std::string content = "<rss><channel><item><title>2.0</title></item></channel></rss>\n";
    // The signature comment follows the content it signs, and verification hands back the content
    // without that comment.
    const std::string feed = content + SignedUpdateFeed::signatureComment(content, key.seed);
    EXPECT_EQ(SignedUpdateFeed::verifiedContent(feed, key.publicKey), content);

    EXPECT_FALSE(SignedUpdateFeed::verifiedContent(feed, makeKey(8).publicKey)) << "another key";
    std::string tampered = feed;
    // Swapping one digit for another keeps the length the same, so only the signature itself can
    // reveal the change.
    tampered[tampered.find("2.0")] = '9';
    EXPECT_FALSE(SignedUpdateFeed::verifiedContent(tampered, key.publicKey)) << "changed content";
    EXPECT_FALSE(SignedUpdateFeed::verifiedContent(content, key.publicKey)) << "no signature";
    // The signature is correct for `content`, but the extra comment sits between the two.
    // Accepting this feed would let unsigned bytes travel with signed ones.
    const std::string appended = content + "<!-- extra -->" + SignedUpdateFeed::signatureComment(content, key.seed);
    EXPECT_FALSE(SignedUpdateFeed::verifiedContent(appended, key.publicKey)) << "bytes outside the signed length";
}

TEST(SignedUpdateFeed, ComparesVersionsByNumbers)
{
    // Parts compare as numbers: 10 is above 9, although "1.10" sorts before "1.9" as text.
    EXPECT_EQ(SignedUpdateFeed::compareVersions("1.10", "1.9"), 1);
    // A missing part counts as zero.
    EXPECT_EQ(SignedUpdateFeed::compareVersions("1.2", "1.2.0"), 0);
    EXPECT_EQ(SignedUpdateFeed::compareVersions("0.1", "0.2"), -1);
    // A version with an unreadable part ranks below a readable one, even when its first number is
    // higher. The empty part in "1." is likewise unreadable rather than zero, or it would equal
    // "1".
    EXPECT_EQ(SignedUpdateFeed::compareVersions("1.x", "0.1"), -1);
    EXPECT_EQ(SignedUpdateFeed::compareVersions("1.", "1"), -1);
}

TEST(UpdateRelaunch, DecidesFromTheZohoWriteAndTheQuoteLines)
{
    // The first argument tells whether a Zoho write is running and the second is the number of
    // quote lines. A negative count is treated like zero.
    EXPECT_EQ(UpdateRelaunchRules::decide(false, 0), UpdateRelaunch::now);
    EXPECT_EQ(UpdateRelaunchRules::decide(false, -1), UpdateRelaunch::now);
    EXPECT_EQ(UpdateRelaunchRules::decide(true, 0), UpdateRelaunch::waitForZoho);
    // A running write outranks the lines: with 3 lines the answer is still to wait, not to offer a
    // copy.
    EXPECT_EQ(UpdateRelaunchRules::decide(true, 3), UpdateRelaunch::waitForZoho);
    EXPECT_EQ(UpdateRelaunchRules::decide(false, 1), UpdateRelaunch::offerCopy);
}

TEST(UpdateRelaunch, CopyAdviceNamesWhatThePictureLoses)
{
    const std::string first =
        "Restarting to finish the update clears the quote in the composer. Copy it as text now, then use Import to bring it back.";
    EXPECT_EQ(UpdateRelaunchRules::copyAdvice(false), first);
    EXPECT_EQ(UpdateRelaunchRules::copyAdvice(true),
              first + " The text does not include the quote picture's name, phone, project, quote number, assembly fee, or "
                      "picture-only tax, so note those first.");
    // The failure text puts its reason before the same advice, so the two messages cannot drift
    // apart.
    EXPECT_EQ(UpdateRelaunchRules::copyFailedAdvice(false), "The quote could not be copied, so Tarnel did not restart. " + first);
}

TEST(UpdateRelaunch, ARefusedCopyNeverRestartsAndLosesTheQuote)
{
    // The second argument says whether the copy succeeded. It matters only when a copy was asked
    // for; restarting without one goes ahead even when it is false.
    EXPECT_EQ(UpdateRelaunchRules::afterOffer(RelaunchOfferChoice::copyAndRestart, false),
              RelaunchAfterOffer::offerAgainCopyFailed);
    EXPECT_EQ(UpdateRelaunchRules::afterOffer(RelaunchOfferChoice::copyAndRestart, true), RelaunchAfterOffer::relaunch);
    EXPECT_EQ(UpdateRelaunchRules::afterOffer(RelaunchOfferChoice::restartWithoutCopying, false), RelaunchAfterOffer::relaunch);
}

}  // namespace
}  // namespace tarnel
