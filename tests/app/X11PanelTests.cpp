#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/platform/DialogParent.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/platform/CoverStack.h"

#include <QAbstractNativeEventFilter>
#include <QFileDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

QString xprop(const QStringList& arguments)
{
    TARNEL_NEEDS(missingProgram("xprop", "x11-utils"), {});
    QProcess process;
    process.start(QStringLiteral("xprop"), arguments);
    process.waitForFinished(hangPatienceMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString windowProperties(const QWindow& window)
{
    return xprop({QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("_NET_WM_STATE"),
                  QStringLiteral("_NET_WM_DESKTOP"), QStringLiteral("WM_NAME")});
}

// Another application's window in front of the panel.
std::unique_ptr<QWindow> otherWindow()
{
    auto window = std::make_unique<QWindow>();
    window->setTitle(QStringLiteral("Other application"));
    window->setGeometry(100, 100, 300, 200);
    return window;
}

// Brings `window` to the front and waits until it has the focus.
void focus(QWindow& window)
{
    window.show();
    window.requestActivate();
    QTRY_VERIFY(window.isActive());
}

// Sees the change of a mark on `window` come back from the X server.
class MarkWatch final : public QAbstractNativeEventFilter {
public:
    MarkWatch(xcb_window_t window, xcb_atom_t mark) : window_(window), mark_(mark) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == window_ && change->atom == mark_) seen = true;
        return false;
    }
    bool seen = false;

private:
    xcb_window_t window_;
    xcb_atom_t mark_;
};

// Changes a mark on `window` and waits until its notice comes back: the server sends events in
// order, so every focus change it made before (the window manager's too) has reached the windows.
bool throughTheServer(QWindow& window)
{
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    static constexpr char markName[] = "_TARNEL_TEST_MARK";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof markName - 1, markName), nullptr),
        &std::free);
    if (!atom) return false;
    const auto marked = static_cast<xcb_window_t>(window.winId());
    MarkWatch watch(marked, atom->atom);
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    const std::uint32_t value = 1;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, marked, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(connection);
    const bool seen = QTest::qWaitFor([&watch] { return watch.seen; }, hangPatienceMs);
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
    // What the window system queued while handling those events (a window made active) is delivered.
    QCoreApplication::processEvents();
    return seen;
}

// Shows the panel in front of `other` and waits until it has the focus.
void showPanelOver(AppDelegate& delegate, QWindow& other)
{
    focus(other);
    delegate.showSearch();
    QTRY_VERIFY(delegate.panel()->isActive());
}

}  // namespace

class X11PanelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    // A stored catalog too large to index at once is indexed while the panel is made, and read then
    // too where the model reads it on the thread pool: the start's first show waits for both, and
    // the panel comes up listing the catalog.
    void theFirstShowListsALargeStoredCatalog_data()
    {
        QTest::addColumn<bool>("onThreadPool");
        QTest::newRow("read at once") << false;
        QTest::newRow("read on the thread pool") << true;
    }
    void theFirstShowListsALargeStoredCatalog()
    {
        QFETCH(bool, onThreadPool);
        AppTestHome home;
        AppModelFixture fixture;
        if (onThreadPool) fixture.snapshotRead = AppModel::Settings::SnapshotRead::onThreadPool;
        std::vector<InventoryItem> items;
        for (std::size_t index = 0; index <= SyncedCatalog::indexedAtOnce; ++index)
            items.push_back(catalogEntry(std::to_string(5000 + index), "S" + std::to_string(index), "Item " + std::to_string(index)));
        fixture.chooseOrganization(shopOrganization("100", "North Shop"));
        fixture.saveSnapshot("100", items, fixture.clock.now());
        fixture.session.store(fixture.session.connection("stored"));
        std::optional<std::size_t> listedAtShow;
        AppDelegate delegate({home.defaults(), {}, false}, fixture.settings());
        delegate.finishLaunching();
        QVERIFY(!delegate.panel()->isVisible());
        QObject::connect(delegate.panel(), &QWindow::visibleChanged, &delegate, [&] {
            if (!listedAtShow) listedAtShow = delegate.model().itemDirectory().results().size();
        });
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isActive(), 10000);
        QVERIFY(listedAtShow && *listedAtShow > 0);
        QCOMPARE(delegate.model().itemCount(), static_cast<int>(items.size()));
        delegate.hotKey().unregister();
    }

    void thePanelStaysAboveOnEveryWorkspace()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        QSignalSpy drawn(delegate->panel(), &SearchPanel::drawnOnScreen);
        delegate->showSearch();
        QVERIFY(drawn.wait(5000));
        QTRY_VERIFY(windowProperties(*delegate->panel()).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
        const QString properties = windowProperties(*delegate->panel());
        QVERIFY2(properties.contains(QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295")), qPrintable(properties));
        QVERIFY(properties.contains(QStringLiteral("WM_NAME(STRING) = \"Brimmoral Tarnel\"")));
        QVERIFY(properties.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
        // Window managers that know the sticky state show it too; openbox keeps a window on every
        // workspace through the desktop number alone.
        if (xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")}).contains(QStringLiteral("_NET_WM_STATE_STICKY")))
            QVERIFY(properties.contains(QStringLiteral("_NET_WM_STATE_STICKY")));
    }

    // The settings window asks the window manager for a title, Close, Move, Resize and Maximize,
    // never Minimize (as Motif hints, which window managers read; openbox alone keeps Minimize for
    // every window whatever a window asks).
    void theSettingsWindowAsksForNoMinimize()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        delegate->openSettings();
        SecondaryWindow* settings = delegate->settingsWindow();
        QVERIFY(settings);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        const QString hints = xprop({QStringLiteral("-id"), QString::number(settings->winId()),
                                     QStringLiteral("_MOTIF_WM_HINTS")});
        const QStringList fields = hints.section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVERIFY2(fields.size() >= 3, qPrintable(hints));
        bool read = false;
        const uint flags = fields[0].trimmed().toUInt(&read, 0);
        QVERIFY2(read, qPrintable(hints));
        const uint functions = fields[1].trimmed().toUInt(&read, 0);
        QVERIFY2(read, qPrintable(hints));
        const uint decorations = fields[2].trimmed().toUInt(&read, 0);
        QVERIFY2(read, qPrintable(hints));
        constexpr uint functionsGiven = 1, decorationsGiven = 2;
        constexpr uint all = 1, resize = 2, move = 4, minimize = 8, maximize = 16, close = 32;
        constexpr uint title = 8, minimizeButton = 32;
        QVERIFY2((flags & functionsGiven) && (flags & decorationsGiven), qPrintable(hints));
        QVERIFY2(!(functions & all) && !(functions & minimize), qPrintable(hints));
        QVERIFY2((functions & (resize | move | maximize | close)) == (resize | move | maximize | close), qPrintable(hints));
        QVERIFY2(!(decorations & all) && !(decorations & minimizeButton) && (decorations & title), qPrintable(hints));
    }

    void losingTheFocusHidesThePanelUnlessPinned()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        const auto other = otherWindow();
        showPanelOver(*delegate, *other);
        other->requestActivate();
        QTRY_VERIFY(!delegate->panel()->isVisible());

        // The panel's check of its lost focus decides whether it hides: the test looks once it has run.
        auto* focusCheck = delegate->findChild<QTimer*>(QStringLiteral("panelFocusCheck"));
        QVERIFY(focusCheck);
        QSignalSpy checked(focusCheck, &QTimer::timeout);
        delegate->setPanelPinned(true);
        showPanelOver(*delegate, *other);
        checked.clear();
        other->requestActivate();
        QTRY_VERIFY(other->isActive());
        // The panel lost the focus as the other window took it; the check that started has run.
        QTRY_VERIFY(!checked.isEmpty() && !focusCheck->isActive());
        QVERIFY(delegate->panel()->isVisible());

        // Unpinned while up and unfocused, the panel takes the focus back.
        delegate->setPanelPinned(false);
        QTRY_VERIFY(delegate->panel()->isActive());

        // A window opened over the panel, as a sheet or a popup is, keeps it up too.
        QWindow sheet;
        sheet.setTransientParent(delegate->panel());
        sheet.setGeometry(300, 200, 200, 100);
        focus(sheet);
        // Every focus change of the sheet's coming has reached the panel, and a check of a lost
        // focus that one started has run.
        QVERIFY(throughTheServer(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(!focusCheck->isActive(), hangPatienceMs);
        QVERIFY(delegate->panel()->isVisible());
    }

    // With the PDF sheet open, the hot key hides and shows the panel and the sheet still has the
    // keys; a real file dialog opened over it keeps the panel up, and closing the dialog with
    // Escape gives the sheet the keys back; the next Escape closes the sheet alone.
    void aSheetKeepsTheKeysThroughTheHotKeyAndADialog()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        const auto other = otherWindow();
        showPanelOver(*delegate, *other);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        model.useDemo();
        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = model.documents(DocumentKind::invoices);
        invoices.selectID(QString::fromStdString(invoices.records().front().id));
        model.active().openSelectedPDF();
        QTRY_VERIFY(CoverStack::top(panel));
        QQuickItem* sheet = CoverStack::top(panel);

        delegate->toggleSearch();
        QTRY_VERIFY(!panel.isVisible());
        delegate->toggleSearch();
        QTRY_VERIFY(panel.isActive());
        QVERIFY(CoverStack::holdsFocus(panel));

        auto* focusCheck = delegate->findChild<QTimer*>(QStringLiteral("panelFocusCheck"));
        QVERIFY(focusCheck);
        QFileDialog dialog(nullptr, QStringLiteral("Save the quote picture"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        keepOverAskingWindow(dialog);
        dialog.open();
        QTRY_VERIFY(dialog.windowHandle() && dialog.windowHandle()->isActive());
        // The panel saw its focus go as the dialog took it; the check of that loss decides
        // whether the panel hides, so the test looks once the check has run.
        if (focusCheck->isActive()) {
            QSignalSpy checked(focusCheck, &QTimer::timeout);
            QVERIFY(checked.wait());
        }
        QVERIFY(panel.isVisible());
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QTRY_VERIFY(panel.isActive());
        QVERIFY(CoverStack::holdsFocus(panel));

        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) != sheet);
        QVERIFY(panel.isVisible());
    }

    void hidingWithRestoreGivesTheFocusBack()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        const auto other = otherWindow();
        showPanelOver(*delegate, *other);
        delegate->hideSearch(true);
        QVERIFY(!delegate->panel()->isVisible());
        QTRY_VERIFY(other->isActive());
    }
};

TARNEL_TEST_SUITE(X11PanelTests);

}  // namespace tarnel::testing

#include "X11PanelTests.moc"
