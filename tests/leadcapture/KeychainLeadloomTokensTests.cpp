/*
 * Checks that a capture token comes back from the keychain as it was saved, and that what is kept
 * there can be replaced, removed or found damaged. The fixture gives one keychain object to both
 * the store under test and the test itself, so raw bytes can be planted beneath the store while
 * secret-tool looks at the same entry from another process. One test runs the whole capture client
 * over that keychain, and the last one uses an in-memory keychain that is told to fail.
 */
#include "core/common/TarnelError.h"
#include "core/common/Uuid.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/SecretServiceKeychain.h"
#include "leadcapture/LeadloomService.h"
#include "support/CommandOutput.h"
#include "support/NeededTools.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

using testing::Answer;
using testing::leadToken;

SecretBytes bytes(std::string_view text) { return SecretBytes(text.begin(), text.end()); }

// The token store on the real Secret Service (the test command starts a throwaway keyring on a
// private session bus), on a service of its own, read back from outside with secret-tool.
class SecretServiceTokens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testing::missingProgram("secret-tool", "libsecret-tools"), ""); }
    // GoogleTest calls this even after a fatal failure in SetUp or in the test body, so the entry
    // goes away either way.
    void TearDown() override { keychain->remove(KeychainLeadloomTokens::account); }

    std::string lookedUp() const
    {
        return testing::commandOutput("secret-tool lookup service '" + service + "' account leadloom-capture-v1");
    }

    // GoogleTest builds a new fixture for each test, so each gets its own random service name and
    // finds no entry from another test or an earlier run. The three members depend on one another
    // in this order, because members are initialised as declared.
    std::string service = "test.leadloom." + randomUUIDText();
    std::shared_ptr<SecretServiceKeychain> keychain = std::make_shared<SecretServiceKeychain>(service);
    KeychainLeadloomTokens store{keychain};
};

TEST_F(SecretServiceTokens, SavesOneEntryOfCompactJsonAndReadsItBack)
{
    EXPECT_EQ(store.read(), std::nullopt);
    EXPECT_NO_THROW(store.remove());

    const auto first = LeadloomCaptureToken::make(leadToken('a'), Date::fromReferenceSeconds(800000000.5), "https://Leads.Example");
    store.save(first);
    EXPECT_EQ(lookedUp(), R"({"accessToken":")" + leadToken('a')
                              + R"(","expiresAt":800000000.5,"leadloom":"https://leads.example:443"})");
    EXPECT_EQ(store.read(), first);

    const auto second = LeadloomCaptureToken::make(leadToken('b'), Date::fromReferenceSeconds(900000000), "http://localhost:8787");
    store.save(second);
    EXPECT_EQ(store.read(), second);

    store.remove();
    EXPECT_EQ(store.read(), std::nullopt);
    EXPECT_EQ(lookedUp(), "");
}

TEST_F(SecretServiceTokens, ADamagedEntryReadsAsNoTokenAndTheNextSaveReplacesIt)
{
    // Four kinds of damage: text that isn't JSON, JSON that isn't an object, an object without
    // expiresAt, and an accessToken that is a number.
    for (const char* damaged : {"not json", "[]", R"({"accessToken":"x","leadloom":"y"})",
                                R"({"accessToken":1,"expiresAt":2,"leadloom":"y"})"}) {
        SCOPED_TRACE(damaged);
        keychain->write(bytes(damaged), KeychainLeadloomTokens::account);
        EXPECT_EQ(store.read(), std::nullopt);
    }
    const auto token = LeadloomCaptureToken::make(leadToken('c'), Date::fromReferenceSeconds(1), "https://leads.example");
    store.save(token);
    EXPECT_EQ(store.read(), token);
}

// The renewed token is the one left in the keyring after a 401 and a second exchange.
TEST_F(SecretServiceTokens, ARenewedTokenReplacesTheRefusedOneInTheKeyring)
{
    testing::LeadloomService lead(keychain);
    // The answers in each list are given in turn: token a is refused with 401, then token b is
    // accepted.
    lead.server.on("POST", "/api/capture/token", {testing::exchangeAnswer(leadToken('a')), testing::exchangeAnswer(leadToken('b'))});
    lead.server.on("POST", "/api/capture", {Answer::json(401, "{}"), Answer::json(200, R"({"id":"c"})")});

    lead.client().send({{}, "note"});

    const auto stored = lookedUp();
    EXPECT_NE(stored.find(leadToken('b')), std::string::npos) << stored;
}

TEST(KeychainLeadloomTokens, KeychainFailuresAreThrownUnchanged)
{
    auto keychain = std::make_shared<InMemoryKeychain>();
    keychain->failWith(KeychainLeadloomTokens::account, -25293);
    KeychainLeadloomTokens store(keychain);
    EXPECT_THROW(store.read(), TarnelError);
    EXPECT_THROW(store.save(LeadloomCaptureToken{}), TarnelError);
    EXPECT_THROW(store.remove(), TarnelError);
}

}  // namespace
}  // namespace tarnel
