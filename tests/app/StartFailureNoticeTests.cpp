// A start that cannot load the application, as a person who chose Tarnel in the desktop's menu
// meets it: no terminal shows its standard error, so the sentence comes as a desktop notice. The
// notice goes over a private session bus to a notification service this test plays.
#include "AppTestSupport.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusVariant>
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
    void aStartThatCannotLoadTheApplicationSaysSoInANotice();
    void withoutANotificationServiceTheStartStillEndsWithItsSentence();
};

namespace {

// A private session bus for the test's own processes, stopped with it. It starts no service of its
// own: what answers on it is what the test puts there.
class PrivateBus {
public:
    PrivateBus()
    {
        QFile config(folder_.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly)) return;
        config.write("<busconfig><type>session</type><listen>unix:dir=" + folder_.path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                     "<allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                                      QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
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

// `tarnel` copied into `folder` beside an application module cut short, as a copy that stopped.
QString programBesideADamagedModule(const QTemporaryDir& folder)
{
    const std::filesystem::path bin(folder.path().toStdString());
    std::filesystem::copy_file(TARNEL_EXECUTABLE_BUILT, bin / "tarnel");
    QFile whole(QStringLiteral(TARNEL_APPLICATION_MODULE_BUILT));
    QFile cut(QString::fromStdString((bin / std::filesystem::path(TARNEL_APPLICATION_MODULE_BUILT).filename()).string()));
    if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly)) return {};
    cut.write(whole.read(16 * 1024));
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

// The fault mended here: started from the menu, a damaged module ended the start without a word.
void StartFailureNoticeTests::aStartThatCannotLoadTheApplicationSaysSoInANotice()
{
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("notice-service"));
    QVERIFY(connection.isConnected());
    NotificationService service;
    QVERIFY(connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                      QDBusConnection::ExportAllSlots));
    QVERIFY(connection.registerService(QStringLiteral("org.freedesktop.Notifications")));
    QSignalSpy notified(&service, &NotificationService::notified);

    QTemporaryDir folder;
    const QString program = programBesideADamagedModule(folder);
    QVERIFY(!program.isEmpty());
    QProcess start;
    startOnBus(start, program, bus.address());
    QVERIFY(notified.wait(20000));
    QCOMPARE(notified.at(0).at(0).toString(), QStringLiteral("Brimmoral Tarnel"));
    QCOMPARE(notified.at(0).at(1).toString(), QStringLiteral("Tarnel could not start"));
    QCOMPARE(notified.at(0).at(2).toString(),
             QStringLiteral("Its application could not be loaded: the file is damaged or incomplete. Reinstall Tarnel."));
    QCOMPARE(notified.at(0).at(3).toString(), QStringLiteral("com.brimmoral.tarnel"));
    // Standard error still has the sentence, with the module's path, for a terminal.
    QVERIFY(start.waitForFinished(20000));
    QCOMPARE(start.exitCode(), 1);
    const QString said = QString::fromUtf8(start.readAllStandardError());
    QVERIFY2(said.startsWith(QStringLiteral("tarnel: the application could not be loaded from ")), qPrintable(said));
    QCOMPARE(notified.count(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("notice-service"));
}

void StartFailureNoticeTests::withoutANotificationServiceTheStartStillEndsWithItsSentence()
{
    PrivateBus bus;
    QVERIFY(!bus.address().isEmpty());
    QTemporaryDir folder;
    const QString program = programBesideADamagedModule(folder);
    QVERIFY(!program.isEmpty());
    for (const QString& address : {bus.address(), QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus"))}) {
        QProcess start;
        startOnBus(start, program, address);
        QVERIFY2(start.waitForFinished(20000), qPrintable(address));
        QCOMPARE(start.exitCode(), 1);
        QVERIFY(QString::fromUtf8(start.readAllStandardError()).trimmed().endsWith(
            QStringLiteral("the file is damaged or incomplete. Reinstall Tarnel.")));
    }
}

TARNEL_TEST_SUITE(StartFailureNoticeTests);

}  // namespace tarnel::testing

#include "StartFailureNoticeTests.moc"
