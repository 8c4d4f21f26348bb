// Printing a record's PDF through the desktop's own print dialog, in the real `tarnel` as a person
// does it with the keyboard: the demo, the invoices, INV-002's PDF sheet, Ctrl+P, and Enter in the
// real dialog, which prints to a PDF file in the home folder (no printer is set up). On a fresh
// start, and again after each of the application's other windows was opened and closed, the
// application is still running afterwards, the file is a whole PDF, and the panel has the keys
// back: Escape closes the sheet, and the panel's copy key copies the invoice's number.
#include "AppTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <functional>

namespace tarnel::testing {

namespace {

void typeText(const QString& text)
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// Runs a command of the palette by its title, from the panel.
void runFromPalette(const QString& title)
{
    pressKeys(QStringLiteral("ctrl+k"));
    typeText(title);
    pressKeys(QStringLiteral("Return"));
}

// Whether `path` holds a PDF written to its end.
bool wholePDF(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    return bytes.startsWith("%PDF-") && bytes.right(64).contains("%%EOF");
}

QString described(const QProcess& process)
{
    if (process.state() != QProcess::NotRunning) return QStringLiteral("running");
    return QStringLiteral("ended: %1 %2")
        .arg(process.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed with signal")
                                                         : QStringLiteral("exited with"))
        .arg(process.exitCode());
}

// One of the application's windows beside the panel: how a person opens it and closes it again.
struct OtherWindow {
    const char* name;
    QString title;
    std::function<void()> open;
    QString closeKeys;
};

}  // namespace

class X11PrintTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printingInTheRealDialogKeepsTheApplicationAndGivesThePanelTheKeys()
    {
        const QString panelName = QStringLiteral("^Brimmoral Tarnel$");
        const QString printDialogName = QStringLiteral("^Print$");
        const QString invoice = QStringLiteral("INV-002");
        AppTestHome home;
        QProcessEnvironment environment = x11Environment(home);
        // No print server: the dialog offers printing to a PDF file, in the home folder.
        environment.insert(QStringLiteral("CUPS_SERVER"), home.path() + QStringLiteral("/no-cups.sock"));
#ifdef TARNEL_SANITIZED
        // Freed memory is overwritten: Qt's own code, built without the sanitizer, that reads an
        // object deleted under it then fails here as it does in the optimized build.
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (options.isEmpty() ? QString() : options + QLatin1Char(':')) +
                               QStringLiteral("max_free_fill_size=4096"));
#endif
        const QString printed = home.path() + QStringLiteral("/Invoice INV-002.pdf");
        QProcess tarnel;
        QVERIFY(startTarnel(tarnel, environment));

        QVERIFY(holdsWithin([&] { return !visibleWindowNamed(panelName).isEmpty(); }, processPatience));
        const QString panel = visibleWindowNamed(panelName);
        QVERIFY(holdsWithin([&] { return activeWindow() == panel; }, processPatience));
        runFromPalette(QStringLiteral("Try the demo"));
        pressKeys(QStringLiteral("ctrl+6"));
        typeText(invoice);

        const auto copiesTheInvoice = [&] {
            QString copied;
            const bool copies = holdsWithin(
                [&] { return (copied = copiedOnKeys(QStringLiteral("ctrl+shift+c"))) == invoice; }, processPatience);
            return copies ? QString() : QStringLiteral("copied \u201C%1\u201D, %2").arg(copied, described(tarnel));
        };
        const auto printOnce = [&](const char* after) {
            // The panel has the keys, on the invoice.
            const QString before = copiesTheInvoice();
            QVERIFY2(before.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(after), before)));
            pressKeys(QStringLiteral("ctrl+shift+p"));
            // Ctrl+P does nothing until the sheet has its PDF, and nothing to the panel once the
            // dialog is open over it.
            QVERIFY2(holdsWithin(
                         [&] {
                             if (!visibleWindowNamed(printDialogName).isEmpty()) return true;
                             pressKeys(QStringLiteral("ctrl+p"));
                             return false;
                         },
                         processPatience),
                     after);
            const QString dialog = visibleWindowNamed(printDialogName);
            QVERIFY2(holdsWithin([&] { return activeWindow() == dialog; }, processPatience), after);
            pressKeys(QStringLiteral("Return"));

            QVERIFY2(holdsWithin([&] { return wholePDF(printed); }, processPatience), after);
            QVERIFY2(
                holdsWithin([&] { return activeWindow() == panel; }, processPatience),
                qPrintable(
                    QStringLiteral("%1: the panel is not active, %2").arg(QLatin1String(after), described(tarnel))));
            // Escape reaches the sheet and closes it; the panel's own keys work again.
            pressKeys(QStringLiteral("Escape"));
            const QString afterwards = copiesTheInvoice();
            QVERIFY2(afterwards.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(after), afterwards)));
            QVERIFY2(tarnel.state() == QProcess::Running, after);
            // The next print writes the same file, which the dialog would ask about.
            QVERIFY(QFile::remove(printed));
        };

        printOnce("a fresh start");
        if (QTest::currentTestFailed()) return;

        const std::vector<OtherWindow> windows{
            {"the settings", QStringLiteral("^Brimmoral Tarnel Settings$"),
             [] { pressKeys(QStringLiteral("ctrl+comma")); }, QStringLiteral("Escape")},
            {"help", QStringLiteral("^Brimmoral Tarnel Help$"), [] { pressKeys(QStringLiteral("ctrl+h")); },
             QStringLiteral("Escape")},
            {"the appearance window", QStringLiteral("^Brimmoral Tarnel Appearance$"),
             [] { runFromPalette(QStringLiteral("Appearance")); }, QStringLiteral("ctrl+w")},
            {"the ChatGPT window", QStringLiteral("^Talk to Tarnel from Your Phone$"),
             [] { runFromPalette(QStringLiteral("Talk to Tarnel")); }, QStringLiteral("Escape")},
            // The capture key grabs a part of the screen, then opens the lead capture window.
            {"the lead capture window", QStringLiteral("^New Lead for Leadloom$"),
             [] {
                 pressKeys(QStringLiteral("alt+super+l"));
                 QVERIFY(holdsWithin([] { return !visibleWindowNamed(QStringLiteral("^Drag to choose")).isEmpty(); },
                                     processPatience));
                 xdotool({QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200"),
                          QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                          QStringLiteral("350"), QStringLiteral("300"), QStringLiteral("mousemove"),
                          QStringLiteral("500"), QStringLiteral("400"), QStringLiteral("mouseup"),
                          QStringLiteral("1")});
             },
             QStringLiteral("Escape")},
        };
        for (const OtherWindow& other : windows) {
            other.open();
            if (QTest::currentTestFailed()) return;
            QVERIFY2(holdsWithin([&] { return !visibleWindowNamed(other.title).isEmpty(); }, processPatience),
                     other.name);
            const QString opened = visibleWindowNamed(other.title);
            QVERIFY2(holdsWithin([&] { return activeWindow() == opened; }, processPatience), other.name);
            pressKeys(other.closeKeys);
            QVERIFY2(holdsWithin([&] { return visibleWindowNamed(other.title).isEmpty(); }, processPatience),
                     other.name);
            // The panel went as the window took the keys; the search key brings it back.
            QVERIFY2(holdsWithin([&] { return visibleWindowNamed(panelName).isEmpty(); }, processPatience), other.name);
            pressKeys(QStringLiteral("ctrl+shift+space"));
            QVERIFY2(holdsWithin([&] { return activeWindow() == panel; }, processPatience), other.name);
            printOnce(other.name);
            if (QTest::currentTestFailed()) return;
        }

        QVERIFY(tarnel.state() == QProcess::Running);
        ::kill(static_cast<pid_t>(tarnel.processId()), SIGTERM);
        QVERIFY(holdsWithin([&] { return tarnel.state() == QProcess::NotRunning; }, processPatience));
        QCOMPARE(tarnel.exitStatus(), QProcess::NormalExit);
    }
};

TARNEL_TEST_SUITE(X11PrintTests);

}  // namespace tarnel::testing

#include "X11PrintTests.moc"
