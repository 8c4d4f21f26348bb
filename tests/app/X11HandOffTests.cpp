// An AI assistant's quote from the real quoting server to the real running application: `tarnel`
// runs on the X screen with a home of its own, `tarnel --mcp` sends a quote with
// send_quote_to_tarnel, and the panel comes forward with the hand-off's banner.
#include "AppTestSupport.h"

#include "core/common/Json.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>

namespace tarnel::testing {

namespace {

constexpr std::chrono::milliseconds handOffPatience(30000);

QString handOffPanel() { return visibleWindowNamed(QStringLiteral("^Brimmoral Tarnel$")); }

QImage handOffGrab(const QString& window, const QString& name)
{
    QImage image = QGuiApplication::primaryScreen()->grabWindow(window.toULongLong()).toImage();
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import"));
    image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/import/") + name + QStringLiteral(".png"));
    return image;
}

}  // namespace

class X11HandOffTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aQuoteSentByTheQuotingServerShowsItsBannerInTheRunningPanel()
    {
        AppTestHome home;
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, x11Environment(home)));
        QVERIFY(holdsWithin([&] { return !handOffPanel().isEmpty(); }, handOffPatience));
        const QString panel = handOffPanel();
        const QImage before = handOffGrab(panel, QStringLiteral("handoff-before-x11"));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        QVERIFY(holdsWithin([&] { return handOffPanel().isEmpty(); }, handOffPatience));

        // The assistant's side: the quoting server on the demo catalog, over its standard input.
        QProcess server;
        server.setProcessEnvironment(home.environment());
        server.start(tarnelExecutable(), {QStringLiteral("--mcp"), QStringLiteral("--demo")});
        QVERIFY(server.waitForStarted());
        server.write(R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"send_quote_to_tarnel",)"
                     R"("arguments":{"lines":[{"sku":"b30_ws","quantity":2}],"customerName":"Dana Reyes"}}})"
                     "\n");
        server.closeWriteChannel();
        QVERIFY(holdsWithin([&] { return server.state() == QProcess::NotRunning; }, handOffPatience));
        const std::optional<Json> reply = parseJson(server.readAllStandardOutput().trimmed().toStdString());
        QVERIFY(reply);
        const Json& delivery = (*reply)["result"]["structuredContent"];
        QCOMPARE(QString::fromStdString(delivery.value("status", "")), QStringLiteral("shown"));
        QCOMPARE(delivery.value("delivered", false), true);

        // A delivered hand-off brings the panel forward, its banner above the content.
        QVERIFY(holdsWithin([&] { return !handOffPanel().isEmpty(); }, handOffPatience));
        QImage after;
        QVERIFY(holdsWithin(
            [&] { return (after = handOffGrab(handOffPanel(), QStringLiteral("handoff-banner-x11"))) != before; },
            handOffPatience));
        QCOMPARE(after.size(), before.size());

        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, handOffPatience));
        QCOMPARE(tarnel.exitCode(), 0);
    }
};

TARNEL_TEST_SUITE(X11HandOffTests);

}  // namespace tarnel::testing

#include "X11HandOffTests.moc"
