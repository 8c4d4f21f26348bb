/*
 * Tests how the Planwright sign-in is kept in the keyring, and the gate that decides whether it
 * may still be saved. The credential store writes the connection as JSON into one item,
 * planwright-v1; most tests run it on an in-memory keychain and one on the real Secret Service.
 * The gate runs a save only while it is open. Closing it waits for a save in progress and makes
 * later ones do nothing, so a sign-in that has ended is not written back.
 */
#include "core/common/TarnelError.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/PlanwrightCredentialStore.h"
#include "core/planwright/PlanwrightSaveGate.h"
#include "core/storage/SecretServiceKeychain.h"
#include "core/common/Uuid.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <thread>

namespace tarnel {
namespace {

// The quarter second in the expiry has an exact binary value, so comparing for equality after a
// read also shows that fractions of a second survive.
PlanwrightConnection connection(std::string accessToken)
{
    PlanwrightConnection value;
    value.baseURL = "https://planwright.example.com";
    value.refreshToken = "refresh-secret";
    value.accessToken = std::move(accessToken);
    value.accessExpires = Date::fromReferenceSeconds(757382400.25);
    value.payments = true;
    value.zoho = true;
    return value;
}

SecretBytes secretBytes(std::string_view text) { return SecretBytes(text.begin(), text.end()); }

TEST(PlanwrightCredentialStore, NoItemReadsAsNothingAndRemovalsSucceed)
{
    InMemoryKeychain keychain;
    PlanwrightCredentialStore store(keychain);
    EXPECT_EQ(store.read(), std::nullopt);
    // Removing what is not there counts as done, so callers need not check first.
    EXPECT_NO_THROW(store.deleteItem());
    EXPECT_NO_THROW(store.removeLegacySquareToken());
}

TEST(PlanwrightCredentialStore, SaveReplacesTheOneItemAndReadsBackEqual)
{
    InMemoryKeychain keychain;
    PlanwrightCredentialStore store(keychain);
    store.save(connection("first"));
    store.save(connection("second"));
    EXPECT_EQ(store.read(), connection("second"));
    // Both saves went to the same item; a second item here would mean that the old tokens stayed
    // in the keyring.
    ASSERT_EQ(keychain.items().size(), 1u);
    const SecretBytes item = keychain.items().at("planwright-v1");
    const auto stored = parseJson(std::string(item.begin(), item.end()));
    ASSERT_TRUE(stored && stored->is_object());
    EXPECT_EQ((*stored)["accessToken"], "second");

    store.deleteItem();
    EXPECT_EQ(store.read(), std::nullopt);
}

TEST(PlanwrightCredentialStore, LegacySquareTokenIsRemovedAlone)
{
    InMemoryKeychain keychain;
    PlanwrightCredentialStore store(keychain);
    store.save(connection("a"));
    keychain.write(secretBytes("square"), "square-v1");
    store.removeLegacySquareToken();
    EXPECT_EQ(keychain.items().count("square-v1"), 0u);
    EXPECT_EQ(keychain.items().count("planwright-v1"), 1u);
}

// The decoder's text can quote the stored bytes, and with them the tokens: never show it.
TEST(PlanwrightCredentialStore, UndecodableItemFailsWithAFixedSentenceAndStays)
{
    // Three ways to be undecodable: no JSON at all, valid JSON that lacks required keys, and JSON
    // that is cut off. The last two carry a token that a parser's message might repeat.
    for (const std::string& stored :
         {std::string("abc"), std::string(R"({"baseURL":"https://x","refreshToken":"leaked-token"})"),
          std::string(R"({"refreshToken":"leaked-token" )")}) {
        SCOPED_TRACE(stored);
        InMemoryKeychain keychain;
        keychain.write(secretBytes(stored), "planwright-v1");
        PlanwrightCredentialStore store(keychain);
        try {
            store.read();
            ADD_FAILURE() << "read succeeded";
        } catch (const TarnelError& error) {
            EXPECT_EQ(error.what(), PlanwrightCredentialStore::unreadableMessage);
            EXPECT_EQ(std::string(error.what()).find("leaked"), std::string::npos);
        }
        // A failed read leaves the item byte for byte as it was.
        EXPECT_EQ(keychain.items().at("planwright-v1"), secretBytes(stored));
    }
}

TEST(PlanwrightCredentialStore, KeychainFailuresPassUnchanged)
{
    InMemoryKeychain keychain;
    keychain.failWith("planwright-v1", KeychainStatus::userCanceled);
    PlanwrightCredentialStore store(keychain);
    try {
        store.save(connection("a"));
        ADD_FAILURE() << "save succeeded";
    } catch (const TarnelError& error) {
        // The text comes from the keychain's own status, and the store neither rewords it nor
        // replaces it with its message for unreadable items.
        EXPECT_STREQ(error.what(), "Keyring access was cancelled. Your saved connection has been kept. (-128)");
    }
}

TEST(SecretServiceKeychain, PlanwrightSignInRoundTripsThroughTheRealService)
{
    // The random service name keeps the test away from a real sign-in and from other runs. It
    // needs a running Secret Service, and it deletes its item at the end.
    SecretServiceKeychain keychain("com.brimmoral.tarnel.test-" + randomUUIDText() + ".zoho");
    PlanwrightCredentialStore store(keychain);
    store.save(connection("first"));
    store.save(connection("second"));
    EXPECT_EQ(store.read(), connection("second"));
    store.deleteItem();
    EXPECT_EQ(store.read(), std::nullopt);
}

TEST(PlanwrightSaveGate, AClosedGateSkipsTheBodyAndReportsNothing)
{
    PlanwrightSaveGate gate;
    int runs = 0;
    gate.whileOpen([&] { ++runs; });
    gate.close();
    EXPECT_NO_THROW(gate.whileOpen([&] { ++runs; }));
    // Only the first body ran. The second was skipped without an error, so a late save after
    // sign-out is not reported as a failure.
    EXPECT_EQ(runs, 1);
}

TEST(PlanwrightSaveGate, WhileOpenPassesTheBodysFailureOn)
{
    PlanwrightSaveGate gate;
    EXPECT_THROW(gate.whileOpen([] { throw TarnelError("no"); }), TarnelError);
    int runs = 0;
    // The exception must leave the gate open and unlocked, or this call would be skipped or would
    // hang.
    gate.whileOpen([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(PlanwrightSaveGate, CloseAfterAFailedBodyLeavesTheGateOpen)
{
    PlanwrightSaveGate gate;
    // The gate closes only once the body has succeeded. If removing the sign-in fails, the user is
    // still signed in and later saves must work.
    EXPECT_THROW(gate.closeAfter([] { throw TarnelError("keychain"); }), TarnelError);
    int runs = 0;
    gate.whileOpen([&] { ++runs; });
    EXPECT_EQ(runs, 1);

    gate.closeAfter([&] { ++runs; });
    gate.whileOpen([&] { ++runs; });
    // One run from the open gate and one from closeAfter itself; the last whileOpen found the gate
    // closed and added none.
    EXPECT_EQ(runs, 2);
}

TEST(PlanwrightSaveGate, CloseAfterRunsItsBodyOnAClosedGateToo)
{
    PlanwrightSaveGate gate;
    gate.close();
    int runs = 0;
    // Unlike whileOpen, closeAfter does not skip its body on a closed gate, so a removal can be
    // repeated.
    gate.closeAfter([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

// A close that arrives while a save runs must wait for it: otherwise sign-out could finish while
// an ended sign-in is still being written back.
TEST(PlanwrightSaveGate, CloseWaitsForARunningSave)
{
    PlanwrightSaveGate gate;
    std::promise<void> started;
    std::promise<void> release;
    std::atomic<bool> closeReturned = false;
    // Starts as true, so the test also fails if the save's body never gets to record a value.
    bool closeReturnedDuringSave = true;

    std::thread saver([&] {
        gate.whileOpen([&] {
            started.set_value();
            // Holds the save open until the test releases it, which gives the closer time to
            // arrive. The flag is read after that, still inside the save.
            release.get_future().wait();
            closeReturnedDuringSave = closeReturned.load();
        });
    });
    started.get_future().wait();
    std::thread closer([&] {
        gate.close();
        closeReturned = true;
    });
    // The close is queued behind the save before the save may end.
    EXPECT_TRUE(gate.waitUntilWaiting(1));
    // Released only once the closer is known to be waiting. Any earlier, close might not have been
    // called yet and the check would pass by luck.
    release.set_value();
    // closeReturnedDuringSave is a plain bool written by the saver thread, so it may be read only
    // after this join.
    saver.join();
    closer.join();

    EXPECT_FALSE(closeReturnedDuringSave);
    EXPECT_TRUE(closeReturned);
}

}  // namespace
}  // namespace tarnel
