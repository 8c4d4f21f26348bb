// A start that cannot load the application, as a person who chose Tarnel in the desktop's menu
// meets it: no terminal shows its standard error, so the sentence comes as a desktop notice. The
// notice goes over a private session bus to a notification service this test plays.
#include "AppTestSupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace tarnel::testing {

// The session's notification service: records each notice it is sent.
class NotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    using QObject::QObject;

public Q_SLOTS:
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expiry)
    {
        Q_UNUSED(replaces)
        Q_UNUSED(icon)
        Q_UNUSED(actions)
        Q_UNUSED(expiry)
        Q_EMIT notified(application, summary, body, hints.value(QStringLiteral("desktop-entry")).toString());
        return 7;
    }

Q_SIGNALS:
    void notified(const QString& application, const QString& summary, const QString& body, const QString& entry);
};

class StartFailureNoticeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStartThatCannotLoadTheApplicationSaysSoInANotice_data();
    void aStartThatCannotLoadTheApplicationSaysSoInANotice();
    void withoutANotificationServiceTheStartStillEndsWithItsSentence();
    void aBusThatNeverAnswersHoldsTheFailedStartOnlyForTheNoticesBound();
};

namespace {

// Generous: only a start that hangs reaches it.
constexpr int hangMilliseconds = 60000;

// A private session bus for the test's own processes, stopped with it. It activates no service:
// what answers on it is what the test puts there. The daemon refuses every message its policy does
// not allow, replies included, so the policy allows all of them.
class PrivateBus {
public:
    PrivateBus() : folder_(socketsFolderPattern(QStringLiteral("bus")))
    {
        TARNEL_NEEDS(missingProgram("dbus-daemon", "dbus"));
        QFile config(folder_.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly)) return;
        config.write("<busconfig><type>session</type><listen>unix:dir=" + folder_.path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                     "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(hangMilliseconds))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

// The notification service on `bus`, under the well-known name, until it goes. Its connection is
// closed before the bus stops: the bus library ends the process when a connection it still holds
// loses its bus.
class ServiceOnBus {
public:
    explicit ServiceOnBus(const PrivateBus& bus)
        : connection_(QDBusConnection::connectToBus(bus.address(), QStringLiteral("notice-service")))
    {
        registered_ = connection_.isConnected() &&
                      connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service_,
                                                 QDBusConnection::ExportAllSlots) &&
                      connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }
    ~ServiceOnBus() { QDBusConnection::disconnectFromBus(QStringLiteral("notice-service")); }
    ServiceOnBus(const ServiceOnBus&) = delete;
    ServiceOnBus& operator=(const ServiceOnBus&) = delete;

    bool registered() const { return registered_; }
    NotificationService& service() { return service_; }

private:
    NotificationService service_;
    QDBusConnection connection_;
    bool registered_ = false;
};

// `tarnel` copied into `folder`, with the application module cut short beside it (as a copy that
// stopped), or with none.
QString copiedProgram(const QTemporaryDir& folder, bool withCutModule)
{
    const std::filesystem::path bin(folder.path().toStdString());
    std::filesystem::copy_file(TARNEL_EXECUTABLE_BUILT, bin / "tarnel");
    if (withCutModule) {
        QFile whole(QStringLiteral(TARNEL_APPLICATION_MODULE_BUILT));
        QFile cut(QString::fromStdString((bin / std::filesystem::path(TARNEL_APPLICATION_MODULE_BUILT).filename()).string()));
        if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly)) return {};
        cut.write(whole.read(16 * 1024));
    }
    return QString::fromStdString((bin / "tarnel").string());
}

void startOnBus(QProcess& start, const QString& program, const QString& address)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    start.setProcessEnvironment(environment);
    start.start(program, {});
}

}  // namespace

void StartFailureNoticeTests::aStartThatCannotLoadTheApplicationSaysSoInANotice_data()
{
    QTest::addColumn<bool>("withCutModule");
    QTest::addColumn<QString>("reason");
    QTest::newRow("module cut short") << true << QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.");
    QTest::newRow("no module") << false << QStringLiteral("it is not installed.");
}

// The fault mended here: started from the menu, a damaged module ended the start without a word.
void StartFailureNoticeTests::aStartThatCannotLoadTheApplicationSaysSoInANotice()
{
    QFETCH(bool, withCutModule);
    QFETCH(QString, reason);
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    ServiceOnBus service(bus);
    QVERIFY(service.registered());
    QSignalSpy notified(&service.service(), &NotificationService::notified);

    QTemporaryDir folder;
    const QString program = copiedProgram(folder, withCutModule);
    QVERIFY(!program.isEmpty());
    QProcess start;
    startOnBus(start, program, bus.address());
    QVERIFY(notified.wait(hangMilliseconds));
    QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("Brimmoral Tarnel"));
    QCOMPARE(notified.at(0).at(1).toString(), QStringLiteral("Tarnel could not start"));
    QCOMPARE(notified.at(0).at(2).toString(), QStringLiteral("Its application could not be loaded: ") + reason);
    QCOMPARE(notified.at(0).at(3).toString(), QStringLiteral("com.brimmoral.tarnel"));
    // Standard error still has the sentence, with the module's path, for a terminal.
    QVERIFY(start.waitForFinished(hangMilliseconds));
    QCOMPARE(start.exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.exitCode(), 1);
    const QString said = QString::fromUtf8(start.readAllStandardError()).trimmed();
    QVERIFY2(said.startsWith(QStringLiteral("tarnel: the application could not be loaded from ") + folder.path()),
             qPrintable(said));
    QVERIFY2(said.endsWith(reason), qPrintable(said));
    QCOMPARE(notified.count(), 1);
}

void StartFailureNoticeTests::withoutANotificationServiceTheStartStillEndsWithItsSentence()
{
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    QTemporaryDir folder;
    const QString program = copiedProgram(folder, true);
    QVERIFY(!program.isEmpty());
    for (const QString& address : {bus.address(), QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus"))}) {
        QProcess start;
        startOnBus(start, program, address);
        QVERIFY2(start.waitForFinished(hangMilliseconds), qPrintable(address));
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 1);
        QVERIFY(QString::fromUtf8(start.readAllStandardError()).trimmed().endsWith(
            QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")));
    }
}

// The fault mended here: the notice's connection to the bus waited with the bus library's own bound,
// so a bus that took the connection and never answered kept a failed start alive 25 seconds after
// its sentence. The notice, greeting included, now waits three seconds at most: the start ends well
// within the library's bound.
void StartFailureNoticeTests::aBusThatNeverAnswersHoldsTheFailedStartOnlyForTheNoticesBound()
{
    QTemporaryDir folder;
    const QString program = copiedProgram(folder, true);
    QVERIFY(!program.isEmpty());
    const SilentBus silent;
    QVERIFY(!silent.address().isEmpty());
    QProcess start;
    startOnBus(start, program, silent.address());
    // Far below the library's 25 seconds, and far above the notice's three.
    QVERIFY2(start.waitForFinished(15000), "the failed start still waits on the silent bus");
    QCOMPARE(start.exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.exitCode(), 1);
    QVERIFY(QString::fromUtf8(start.readAllStandardError()).trimmed().endsWith(
        QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")));
}

TARNEL_TEST_SUITE(StartFailureNoticeTests);

}  // namespace tarnel::testing

#include "StartFailureNoticeTests.moc"
