/*
 * Checks the removal of named keychain items: two under LegacyZohoConnection, one under
 * LegacyAssistantKey. The first records its success as a marker in the defaults, and with the
 * marker set it makes no removal call; the second takes no defaults and lets a failed removal
 * pass. CountingKeychain notes the removals asked for, in order.
 */
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/JsonFileDefaultsStore.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/LegacyCredentials.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tarnel {
namespace {

using testing::TemporaryFolder;

// Counts the removals it is asked for.
class CountingKeychain : public InMemoryKeychain {
public:
    void remove(std::string_view account) override
    {
        // Noted before the call, so a removal that throws is counted as well.
        removals.emplace_back(account);
        InMemoryKeychain::remove(account);
    }
    std::vector<std::string> removals;
};

class LegacyZohoConnectionTest : public ::testing::Test {
protected:
    TemporaryFolder temporary;
    JsonFileDefaultsStore defaults{temporary.path() / "defaults.json"};
    CountingKeychain keychain;
};

TEST_F(LegacyZohoConnectionTest, WithTheMarkerSetNoKeychainCallIsMade)
{
    defaults.setValue(LegacyZohoConnection::removedKey, Json(true));
    EXPECT_TRUE(LegacyZohoConnection::remove(keychain, defaults));
    EXPECT_TRUE(keychain.removals.empty());
}

TEST_F(LegacyZohoConnectionTest, RemovesBothItemsInOrderThenSetsTheMarker)
{
    keychain.write({1}, "self-client");
    keychain.write({2}, "connection-v2");
    keychain.write({3}, "planwright-v1");

    EXPECT_TRUE(LegacyZohoConnection::remove(keychain, defaults));

    EXPECT_EQ(keychain.removals, (std::vector<std::string>{"self-client", "connection-v2"}));
    // planwright-v1 is not among the accounts to remove, so it is the one left.
    EXPECT_EQ(keychain.items().size(), 1u);
    EXPECT_TRUE(defaults.boolean("legacyZohoConnectionRemoved"));
}

TEST_F(LegacyZohoConnectionTest, AbsentItemsCountAsRemoved)
{
    EXPECT_TRUE(LegacyZohoConnection::remove(keychain, defaults));
    // Both removals are asked for although neither item was written.
    EXPECT_EQ(keychain.removals.size(), 2u);
    EXPECT_TRUE(defaults.boolean("legacyZohoConnectionRemoved"));
}

TEST_F(LegacyZohoConnectionTest, AFailedRemovalStillTriesTheNextAndLeavesTheMarkerUnset)
{
    keychain.write({2}, "connection-v2");
    // The failure is set on the first account, so the second item disappears only if the removal
    // goes on after it.
    keychain.failWith("self-client", KeychainStatus::interactionNotAllowed);

    EXPECT_FALSE(LegacyZohoConnection::remove(keychain, defaults));

    EXPECT_TRUE(keychain.items().empty());
    // Without the marker, a later run tries the removals again.
    EXPECT_EQ(defaults.value("legacyZohoConnectionRemoved"), std::nullopt);
}

TEST(LegacyAssistantKey, RemovesItsItemAndSwallowsAFailure)
{
    InMemoryKeychain keychain;
    keychain.write({1}, "assistant-key");
    LegacyAssistantKey::remove(keychain);
    EXPECT_TRUE(keychain.items().empty());
    keychain.failWith("assistant-key", KeychainStatus::userCanceled);
    EXPECT_NO_THROW(LegacyAssistantKey::remove(keychain));
}

}  // namespace
}  // namespace tarnel
