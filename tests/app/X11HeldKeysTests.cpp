// Keys held on the real keyboard of a real X server (its test extension: down, two seconds, up)
// while the server writes slowly (X11TestMain serves this suite through `SlowXServer`), so that each
// repeat's release and press reach the application apart: every held key acts once, and a
// confirmation answers only a key pressed after it came.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TourModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/refunds/RefundEditor.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>

// Xlib last: its macros (KeyPress, Bool, None) would break Qt's names.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#undef KeyPress
#undef KeyRelease

namespace tarnel::testing {

namespace {

// The server itself, not the slow display the application reads.
QByteArray serverDisplay()
{
    const QByteArray server = qgetenv("TARNEL_X_SERVER");
    return server.isEmpty() ? qgetenv("DISPLAY") : server;
}

// The key releases each window of the application heard, by X key code.
class ReleasesHeard final : public QObject {
public:
    ReleasesHeard() { QCoreApplication::instance()->installEventFilter(this); }
    ~ReleasesHeard() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType())
            ++count[static_cast<const QKeyEvent*>(event)->nativeScanCode()];
        return false;
    }
    QHash<quint32, int> count;
};

// The real keyboard, pressed through the server's test extension.
class RealKeyboard {
public:
    RealKeyboard() : display_(XOpenDisplay(serverDisplay().constData())) {}
    ~RealKeyboard()
    {
        if (display_) XCloseDisplay(display_);
    }
    RealKeyboard(const RealKeyboard&) = delete;
    RealKeyboard& operator=(const RealKeyboard&) = delete;

    bool ready() const { return display_ != nullptr; }
    unsigned code(const char* key) const { return XKeysymToKeycode(display_, XStringToKeysym(key)); }

    // Holds `keys` down (the last one repeats) for two seconds while the application runs, lets
    // them go, and returns once the application has heard every event of the hold: a tap of a key
    // no view uses follows them, and the server sends in order.
    bool hold(const QList<const char*>& keys)
    {
        for (const char* key : keys) XTestFakeKeyEvent(display_, code(key), True, CurrentTime);
        XFlush(display_);
        QTest::qWait(2000);
        for (qsizetype each = keys.size(); each > 0; --each) XTestFakeKeyEvent(display_, code(keys[each - 1]), False, CurrentTime);
        return tap("Shift_R");
    }

    // Presses and lets go `key`; true once the application heard it come up.
    bool tap(const char* key)
    {
        const unsigned keycode = code(key);
        const int before = heard_.count.value(keycode);
        XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
        XFlush(display_);
        return QTest::qWaitFor([&] { return heard_.count.value(keycode) > before; }, 10000);
    }

    // The server repeats a held key after `delay`, every `interval` (ms); false when it cannot.
    bool repeatAfter(unsigned delay, unsigned interval)
    {
        XAutoRepeatOn(display_);
        const bool set = XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delay, interval);
        XSync(display_, False);
        return set;
    }
    void repeatRate(unsigned* delay, unsigned* interval) { XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, delay, interval); }

private:
    Display* display_;
    ReleasesHeard heard_;
};

}  // namespace

class X11HeldKeysTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(keyboard_.ready());
        keyboard_.repeatRate(&delay_, &interval_);
        // A refund started here is kept in the demo's file: in the test's home, not the user's.
        home_.useInThisProcess();
        // Past the delay a two-second hold repeats a dozen times.
        QVERIFY(keyboard_.repeatAfter(400, 100));
        app_ = launchedApp(home_);
        app_->showSearch();
        app_->model().useDemo();
    }

    void cleanupTestCase()
    {
        app_.reset();
        keyboard_.repeatAfter(delay_, interval_);
    }

    void init() { failOnQmlWarnings(); }

    void aHeldCtrlReturnLeavesTheEditorAsking_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("invoice") << QStringLiteral("invoice");
        QTest::newRow("payment") << QStringLiteral("payment");
        QTest::newRow("sales return") << QStringLiteral("sales return");
    }

    // A change that asks to confirm its amounts, saved by a held Ctrl+Return: the first press asks,
    // and none of its repeats answers, hold after hold.
    void aHeldCtrlReturnLeavesTheEditorAsking()
    {
        QFETCH(QString, editor);
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        PanelEditing& editing = model.editing();
        std::function<bool()> asking;
        std::function<bool()> saving;
        std::function<void()> close;
        const auto watch = [&](auto& edit) {
            asking = [&edit] { return edit.hasConfirmation(); };
            saving = [&edit] { return edit.isSaving(); };
            close = [&edit] {
                edit.cancelConfirmation();
                edit.close();
            };
        };
        if (editor == QLatin1String("invoice")) {
            RecordEditModel& edit = editing.recordEdit();
            selectFirst(SearchMode::invoices, DocumentKind::invoices);
            editing.editSelectedRecord();
            QTRY_VERIFY(edit.hasOriginal());
            edit.setCharge(QStringLiteral("shipping"), QStringLiteral("25"));
            watch(edit);
        } else if (editor == QLatin1String("payment")) {
            PaymentEditModel& edit = editing.paymentEdit();
            selectFirst(SearchMode::paymentsReceived, DocumentKind::paymentsReceived);
            editing.editSelectedRecord();
            QTRY_VERIFY(edit.hasOriginal() && !edit.form().applied.empty());
            edit.setApplied(QString::fromStdString(edit.form().applied.begin()->first), QStringLiteral("1"));
            watch(edit);
        } else {
            SalesReturnEditModel& edit = editing.salesReturnEdit();
            selectFirst(SearchMode::salesReturns, DocumentKind::salesReturns);
            editing.editSelectedRecord();
            QTRY_VERIFY(edit.hasOriginal() && !edit.form().quantities.empty());
            const auto& [line, quantity] = *edit.form().quantities.begin();
            edit.setReturned(QString::fromStdString(line), quantity == "1" ? QStringLiteral("2") : QStringLiteral("1"));
            watch(edit);
        }
        QTRY_VERIFY(panel.hasSheet());
        for (int hold = 0; hold < 2; ++hold) {
            QVERIFY(keyboard_.hold({"Control_L", "Return"}));
            QVERIFY2(asking(), qPrintable(QStringLiteral("hold %1").arg(hold + 1)));
            QVERIFY(!saving());
            // Escape goes back to the form, the change kept, for the next hold.
            QVERIFY(keyboard_.tap("Escape"));
            QTRY_VERIFY(!asking());
            QVERIFY(!saving());
            // The keys are back in the form's field once the question has gone.
            QTRY_VERIFY(panel.activeFocusItem() && panel.activeFocusItem()->inherits("QQuickTextInput"));
            QVERIFY(waitForFrame(panel));
        }
        close();
        QTRY_VERIFY(!panel.showsSheet());
    }

    // Return held on the refund editor's Exchange starts the exchange once: no repeat presses the
    // Check now that takes the keys after it, nor opens a second editor.
    void aHeldReturnOnExchangeStartsItOnce()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        RefundModel& refunds = model.sales().refunds();
        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = model.documents(DocumentKind::invoices);
        const auto record = std::find_if(invoices.records().begin(), invoices.records().end(),
                                         [](const DocumentRecord& each) { return each.number == "INV-001"; });
        QVERIFY(record != invoices.records().end());
        const DocumentRecord invoice = *record;
        invoices.selectID(QString::fromStdString(invoice.id));
        refunds.load(invoice.id);
        refunds.open(invoice);
        QTRY_VERIFY(refunds.editor() && refunds.editor()->plan);
        refunds.setKind(SquareRefund::Kind::exchange);
        refunds.setQuoteNumber("QT-001");
        refunds.everything();
        refunds.setReason("Wrong finish");
        QQuickItem* start = nullptr;
        QTRY_VERIFY((start = findNamedItem(panel.contentItem(), QLatin1String("refundStartButtonEditor"))) && start->isVisible() &&
                    start->isEnabled() && !refunds.editor()->planning);
        // Every state the exchange is in from its start: a check would move it on.
        QList<SquareRefund::State> states;
        connect(&refunds, &RefundModel::changed, this, [&] {
            const std::optional<SquareRefund> refund = refunds.refund(invoice.id);
            if (refund && (states.isEmpty() || states.last() != refund->state)) states.append(refund->state);
        });
        // The editor gives its first field the keys as it opens; then Tab reaches the start.
        QTRY_VERIFY(panel.activeFocusItem() && panel.activeFocusItem()->inherits("QQuickTextInput"));
        QVERIFY(waitForFrame(panel));
        start->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel));
        QVERIFY(start->hasActiveFocus());
        QVERIFY(keyboard_.hold({"Return"}));
        QTRY_VERIFY(!states.isEmpty());
        QVERIFY(waitForFrame(panel));
        QCOMPARE(states.size(), 1);
        QVERIFY(!refunds.editor());
        disconnect(&refunds, &RefundModel::changed, this, nullptr);
    }

    // Ctrl+V held in the lead window adds the copied picture once, from the note (which cannot
    // hold it) and from a button alike.
    void aHeldCtrlVAddsOnePicture()
    {
        app_->openCapture();
        SecondaryWindow* window = app_->captureWindow();
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QGuiApplication::clipboard()->setImage(picture);
        LeadloomCaptureModel& capture = app_->leadloomCapture();
        const int before = capture.count();
        QQuickItem* note = findNamedItem(window->contentItem(), QLatin1String("leadloomNote"));
        QTRY_VERIFY(note && note->hasActiveFocus());
        QVERIFY(keyboard_.hold({"Control_L", "v"}));
        QTRY_COMPARE(capture.count(), before + 1);
        QQuickItem* paste = findNamedItem(window->contentItem(), QLatin1String("leadloomPaste"));
        QVERIFY(paste);
        paste->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(keyboard_.hold({"Control_L", "v"}));
        QTRY_COMPARE(capture.count(), before + 2);
        QVERIFY(waitForFrame(*window));
        QCOMPARE(capture.count(), before + 2);
        window->close();
    }

    // Return held on the tour's Next moves one card.
    void aHeldReturnOnTheToursNextMovesOneCard()
    {
        TourModel& tour = app_->model().tour();
        tour.startTour();
        SearchPanel& panel = shownPanel();
        QQuickItem* next = nullptr;
        QTRY_VERIFY((next = findNamedItem(panel.contentItem(), QLatin1String("tourNext"))) && next->isVisible());
        tour.moveTour(1);
        QTRY_COMPARE(tour.tourStep(), std::optional(1));
        for (int step = 0; step < 8 && !next->hasActiveFocus(); ++step) QVERIFY(keyboard_.tap("Tab"));
        QVERIFY(next->hasActiveFocus());
        QVERIFY(keyboard_.hold({"Return"}));
        QCOMPARE(tour.tourStep(), std::optional(2));
        tour.finishTour();
    }

private:
    SearchPanel& shownPanel()
    {
        app_->showSearch();
        SearchPanel& panel = *app_->panel();
        if (!QTest::qWaitFor([&panel] { return panel.isExposed() && panel.isActive(); }, 10000))
            qWarning("The panel did not take the keys.");
        return panel;
    }

    void selectFirst(SearchMode mode, DocumentKind kind)
    {
        app_->model().switchMode(mode);
        DocumentModel& documents = app_->model().documents(kind);
        documents.selectID(QString::fromStdString(documents.records().front().id));
    }

    AppTestHome home_;
    RealKeyboard keyboard_;
    std::unique_ptr<AppDelegate> app_;
    unsigned delay_ = 660;
    unsigned interval_ = 40;
};

TARNEL_TEST_SUITE(X11HeldKeysTests);

}  // namespace tarnel::testing

#include "X11HeldKeysTests.moc"
