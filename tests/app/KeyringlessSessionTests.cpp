// A desktop without a keyring, as the session meets it through the real keychain layer: no session
// bus (a start outside a desktop session, or one that left DBUS_SESSION_BUS_ADDRESS unset), or a bus
// with no keyring service on it.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "SessionTestSupport.h"
#include "core/common/Uuid.h"
#include "core/storage/KeychainStore.h"
#include "core/storage/SecretServiceKeychain.h"
#include "support/KeyringlessDesktop.h"
#endif

#include <QTest>

Q_DECLARE_METATYPE(tarnel::testing::KeyringlessDesktop::Lacks)

namespace tarnel::testing {

class KeyringlessSessionTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aStartWithNothingSavedSaysNothingAndASignInSaysThereIsNoKeyring_data();
    void aStartWithNothingSavedSaysNothingAndASignInSaysThereIsNoKeyring();
};

void KeyringlessSessionTests::aStartWithNothingSavedSaysNothingAndASignInSaysThereIsNoKeyring_data()
{
    QTest::addColumn<KeyringlessDesktop::Lacks>("lacks");
    // Without a bus first: a test that reached the bus leaves the process connected to it.
    QTest::newRow("no session bus") << KeyringlessDesktop::Lacks::sessionBus;
    QTest::newRow("no keyring service") << KeyringlessDesktop::Lacks::keyringService;
}

// The fault mended here: on a fresh account without a session bus the account card read "The saved
// Planwright sign-in could not be read. Sign in again. The keyring could not complete the operation.
// Your saved connection has been kept. (-50)", though nothing was ever saved. A keyring that cannot be
// reached holds nothing saved: the start says nothing, and a sign-in says that there is no keyring
// to keep it in, without a code, and ends the tokens nobody keeps.
void KeyringlessSessionTests::aStartWithNothingSavedSaysNothingAndASignInSaysThereIsNoKeyring()
{
    QFETCH(KeyringlessDesktop::Lacks, lacks);
    const bool noBus = lacks == KeyringlessDesktop::Lacks::sessionBus;
    if (!noBus && qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("No private session bus.");
    SessionFixture fixture;
    const KeyringlessDesktop desktop(lacks);
    if (noBus && KeyringlessDesktop::sessionBusReachable())
        QSKIP("An earlier suite of this process connected it to the session bus; CTest runs this suite alone.");
    // The application's own keychain where there is no bus; one that opens a service of its own where
    // the service is missing (the process's shared one is the test keyring's).
    SecretServiceKeychain keyring("com.brimmoral.tarnel.test-" + randomUUIDText() + ".planwright",
                                  {SecretServiceKeychain::defaultBound, !noBus});
    PlanwrightPaymentModel& session = fixture.begin(PlanwrightCredentialStore(keyring));
    SessionFixture::restored(session);
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""), std::string());

    fixture.answerSignIn("access-new", "refresh-new");
    fixture.signIn();
    QVERIFY(!session.isConnected());
    QCOMPARE(session.settingsMessage().value_or(""), std::string(KeyringUnavailable::sentence));
    SessionFixture::settle();
    QCOMPARE(fixture.revoked(), std::vector<std::string>{"refresh-new"});
}

TARNEL_TEST_SUITE(KeyringlessSessionTests);

}  // namespace tarnel::testing

#include "KeyringlessSessionTests.moc"
