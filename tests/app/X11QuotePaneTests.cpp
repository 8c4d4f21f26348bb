#include "AppTestSupport.h"

#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"

#include <QKeyEvent>
#include <QProcess>
#include <QTest>

namespace tarnel::testing {

namespace {

// Sends one key-down to the panel the way the window system does.
void sendComposerKey(SearchPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    QCoreApplication::sendEvent(&panel, &event);
}

// The X clipboard as another program reads it; our own event loop answers xclip meanwhile.
QString clipboardSeenByXclip()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
    if (!xclip.waitForStarted(5000)) return QStringLiteral("<xclip did not start>");
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 10000))
        return QStringLiteral("<xclip did not finish>");
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

}  // namespace

class X11QuotePaneTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    // The composer's Copy text key puts the quote on the desktop's clipboard, where another
    // program reads the same text.
    void theQuoteCopyReachesTheDesktopClipboard()
    {
        AppTestHome home;
        auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
        delegate->finishLaunching();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QTRY_VERIFY(panel.isExposed());

        sendComposerKey(panel, Qt::Key_Return, Qt::AltModifier);
        sendComposerKey(panel, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(model.quote().isPresented());
        sendComposerKey(panel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(model.toast(), std::optional<std::string>("Quote copied"));
        const std::optional<std::string> text = model.quote().plainText();
        QVERIFY(text);
        QCOMPARE(clipboardSeenByXclip(), QString::fromStdString(*text));
    }
};

int runX11QuotePaneTests(int argc, char** argv)
{
    X11QuotePaneTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "X11QuotePaneTests.moc"
