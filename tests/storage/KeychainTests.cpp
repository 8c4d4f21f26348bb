#include "core/storage/InMemoryKeychain.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/KeychainStore.h"
#include "core/storage/SecretServiceKeychain.h"
#include "core/common/Uuid.h"
#include "support/KeyringlessDesktop.h"
#include "support/SilentSecretService.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tarnel {
namespace {

SecretBytes bytes(std::string_view text) { return SecretBytes(text.begin(), text.end()); }

std::string failureText(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const TarnelError& error) {
        return error.what();
    }
    return "no failure";
}

// A keychain on a service of its own, whose items are removed afterwards.
struct KeychainFactory {
    const char* name;
    std::function<std::unique_ptr<CredentialKeychain>()> make;
};

// The contract of a keychain, run on the real Secret Service (the test command starts a throwaway
// keyring on a private session bus; without one these tests fail) and on the in-memory keychain.
class KeychainContract : public ::testing::TestWithParam<KeychainFactory> {
protected:
    void SetUp() override { keychain = GetParam().make(); }
    void TearDown() override
    {
        for (const char* account : {"alpha", "beta", "empty"}) {
            try {
                keychain->remove(account);
            } catch (const std::exception&) {
            }
        }
    }
    std::unique_ptr<CredentialKeychain> keychain;
};

TEST_P(KeychainContract, ReadOfAnAccountNeverWrittenIsNothingAndRemovingItSucceeds)
{
    EXPECT_EQ(keychain->read("alpha"), std::nullopt);
    EXPECT_NO_THROW(keychain->remove("alpha"));
}

TEST_P(KeychainContract, WriteReadReplaceAndRemoveKeepTheBytesUnchanged)
{
    const SecretBytes first{0x00, 0xFF, 0x7B, 0x22, 0x0A, 0x00};  // not text: a NUL inside, invalid UTF-8
    keychain->write(first, "alpha");
    EXPECT_EQ(keychain->read("alpha"), first);

    keychain->write(bytes("second"), "alpha");
    EXPECT_EQ(keychain->read("alpha"), bytes("second"));
    EXPECT_EQ(keychain->read("beta"), std::nullopt);

    keychain->remove("alpha");
    EXPECT_EQ(keychain->read("alpha"), std::nullopt);
}

TEST_P(KeychainContract, EmptyBytesAreRefusedForANewItemButReplaceAnExistingOne)
{
    EXPECT_EQ(failureText([&] { keychain->write({}, "empty"); }),
              "The keyring could not complete the operation. Your saved connection has been kept. (-50)");
    EXPECT_EQ(keychain->read("empty"), std::nullopt);

    keychain->write(bytes("x"), "empty");
    keychain->write({}, "empty");
    EXPECT_EQ(keychain->read("empty"), SecretBytes{});
}

std::string testService() { return "com.brimmoral.tarnel.test-" + randomUUIDText() + ".zoho"; }

// Each of a keychain's calls on account "alpha", named.
std::vector<std::pair<const char*, std::function<void()>>> everyCall(CredentialKeychain& keychain)
{
    return {
        {"read", [&keychain] { (void)keychain.read("alpha"); }},
        {"write", [&keychain] { keychain.write(bytes("secret"), "alpha"); }},
        {"remove", [&keychain] { keychain.remove("alpha"); }},
    };
}

INSTANTIATE_TEST_SUITE_P(
    SecretServiceKeychain, KeychainContract,
    ::testing::Values(KeychainFactory{
        "real",
        [] { return std::unique_ptr<CredentialKeychain>(std::make_unique<SecretServiceKeychain>(testService())); }}),
    [](const auto& row) { return std::string(row.param.name); });

INSTANTIATE_TEST_SUITE_P(InMemoryKeychain, KeychainContract,
                         ::testing::Values(KeychainFactory{
                             "memory",
                             [] { return std::unique_ptr<CredentialKeychain>(std::make_unique<InMemoryKeychain>()); }}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SecretServiceKeychain, ServicesKeepTheirItemsApart)
{
    SecretServiceKeychain mine(testService());
    SecretServiceKeychain other(testService());
    mine.write(bytes("mine"), "alpha");
    EXPECT_EQ(other.read("alpha"), std::nullopt);
    other.remove("alpha");
    EXPECT_EQ(mine.read("alpha"), bytes("mine"));
    mine.remove("alpha");
}

// The real service's items of one account, whatever schema wrote them, asked of the service itself.
std::size_t itemsOf(const SecretServiceKeychain& keychain, const char* account)
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return 0;
    }
    GVariantBuilder attributes;
    g_variant_builder_init(&attributes, G_VARIANT_TYPE("a{ss}"));
    g_variant_builder_add(&attributes, "{ss}", "service", keychain.service().c_str());
    g_variant_builder_add(&attributes, "{ss}", "account", account);
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
        g_variant_new("(a{ss})", &attributes), G_VARIANT_TYPE("(aoao)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    g_object_unref(bus);
    if (reply == nullptr) {
        ADD_FAILURE() << error->message;
        g_error_free(error);
        return 0;
    }
    GVariant* unlocked = g_variant_get_child_value(reply, 0);
    GVariant* locked = g_variant_get_child_value(reply, 1);
    const std::size_t count = g_variant_n_children(unlocked) + g_variant_n_children(locked);
    g_variant_unref(unlocked);
    g_variant_unref(locked);
    g_variant_unref(reply);
    return count;
}

TEST(SecretServiceKeychain, WritingAnAccountTwiceLeavesOneItem)
{
    SecretServiceKeychain keychain(testService());
    keychain.write(bytes("first"), "alpha");
    keychain.write(bytes("second"), "alpha");
    EXPECT_EQ(itemsOf(keychain, "alpha"), 1u);
    EXPECT_EQ(keychain.read("alpha"), bytes("second"));
    keychain.remove("alpha");
    EXPECT_EQ(itemsOf(keychain, "alpha"), 0u);
}

// The fault mended here: with a keyring that never answered, a start waited in the keyring's store
// for ever. Each call now ends within its bound as the failure of a keyring that cannot be reached,
// long before D-Bus gives up on its own (25 seconds).
TEST(SecretServiceKeychain, AKeyringThatNeverAnswersFailsEachCallWithinItsBound)
{
    testing::SilentSecretService silent;
    SecretServiceKeychain keychain(testService(), {std::chrono::milliseconds(500), true});
    const std::string unreachable =
        "Keyring access was not approved. Unlock your login keyring and try again. (-25308)";
    for (const auto& [what, call] : everyCall(keychain)) {
        SCOPED_TRACE(what);
        const auto began = std::chrono::steady_clock::now();
        EXPECT_EQ(failureText(call), unreachable);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
    }
}

// The fault mended here: with no session bus, every call failed as a keyring that "could not
// complete the operation", with a code (-50), and with no keyring service on the bus as one to
// unlock. Both are now the failure of a desktop without a keyring: its sentence, and no code.
class SecretServiceKeychainWithoutAKeyring : public ::testing::TestWithParam<testing::KeyringlessDesktop::Lacks> {};

TEST_P(SecretServiceKeychainWithoutAKeyring, EveryCallFailsAsNoKeyringWithoutACode)
{
    using Lacks = testing::KeyringlessDesktop::Lacks;
    const testing::KeyringlessDesktop desktop(GetParam());
    if (GetParam() == Lacks::sessionBus && testing::KeyringlessDesktop::sessionBusReachable())
        GTEST_SKIP() << "An earlier test of this process connected it to the session bus; CTest runs this suite alone.";
    // The desktop's shared service where there is no bus, as the application asks; one of its own
    // where the service is missing, as the process's shared one is the test keyring's.
    SecretServiceKeychain keychain(testService(), {SecretServiceKeychain::defaultBound, GetParam() == Lacks::keyringService});
    for (const auto& [what, call] : everyCall(keychain)) {
        SCOPED_TRACE(what);
        EXPECT_THROW(call(), KeyringUnavailable);
        EXPECT_EQ(failureText(call), KeyringUnavailable::sentence);
    }
}

INSTANTIATE_TEST_SUITE_P(NoKeyring, SecretServiceKeychainWithoutAKeyring,
                         ::testing::Values(testing::KeyringlessDesktop::Lacks::sessionBus,
                                           testing::KeyringlessDesktop::Lacks::keyringService),
                         [](const auto& row) {
                             return row.param == testing::KeyringlessDesktop::Lacks::sessionBus ? "NoSessionBus"
                                                                                                 : "NoKeyringService";
                         });

struct FailureCase {
    std::int32_t status;
    const char* text;
};

TEST(KeychainStore, FailureSentenceIsChosenByTheStatusAndEndsWithIt)
{
    const FailureCase cases[] = {
        {-25308, "Keyring access was not approved. Unlock your login keyring and try again. (-25308)"},
        {-25293, "Keyring access was not approved. Unlock your login keyring and try again. (-25293)"},
        {-25244, "The older app owns this keyring entry. Your saved connection has been kept. Quit other copies of "
                 "Brimmoral Tarnel and retry from the installed app. (-25244)"},
        {-128, "Keyring access was cancelled. Your saved connection has been kept. (-128)"},
        {-26275, "The keyring could not complete the operation. Your saved connection has been kept. (-26275)"},
        {0, "The keyring could not complete the operation. Your saved connection has been kept. (0)"},
        {12, "The keyring could not complete the operation. Your saved connection has been kept. (12)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.status);
        EXPECT_STREQ(KeychainStore::failure(row.status).what(), row.text);
    }
}

TEST(InMemoryKeychain, InjectedFailureChangesNothing)
{
    InMemoryKeychain keychain;
    keychain.write(bytes("kept"), "alpha");
    keychain.failWith("alpha", KeychainStatus::interactionNotAllowed);
    EXPECT_EQ(failureText([&] { keychain.remove("alpha"); }),
              "Keyring access was not approved. Unlock your login keyring and try again. (-25308)");
    keychain.failWith("alpha", KeychainStatus::success);
    EXPECT_EQ(keychain.read("alpha"), bytes("kept"));
}

}  // namespace
}  // namespace tarnel
