// Keys held on the real keyboard of a real X server (its test extension: down, a dozen repeats, up)
// while the server writes slowly (X11TestMain serves this suite through `SlowXServer`), so that each
// repeat's release and press reach the application apart: every held key acts once, and a
// confirmation answers only a key pressed after it came.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/Toast.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/X11HotKey.h"
#include "core/shell/HotKeyChoice.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/TourModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/refunds/RefundEditor.h"
#include "app/models/refunds/RefundModel.h"
#include "core/refunds/SquareRefund.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include <xcb/xcb.h>
#include "support/TryPatience.h"

// Xlib last: its macros (KeyPress, Bool, None) would break Qt's names.
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
constexpr int keyPressed = KeyPress;
#undef KeyPress
#undef KeyRelease

namespace tarnel::testing {

namespace {

// The repeats the application hears of a held key before it is let go.
constexpr int heldRepeats = 12;

// The server itself, not the slow display the application reads.
QByteArray serverDisplay()
{
    const QByteArray server = qgetenv("TARNEL_X_SERVER");
    return server.isEmpty() ? qgetenv("DISPLAY") : server;
}

// The key releases each window of the application heard, and the presses its connection to the
// server read (whether or not a window heard them), by X key code.
class KeysHeard final : public QObject, public QAbstractNativeEventFilter {
public:
    KeysHeard()
    {
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~KeysHeard() override
    {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        QCoreApplication::instance()->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && watched->isWindowType())
            ++releases[static_cast<const QKeyEvent*>(event)->nativeScanCode()];
        return false;
    }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7FU) == XCB_KEY_PRESS)
            ++presses[static_cast<const xcb_key_press_event_t*>(message)->detail];
        return false;
    }
    QHash<quint32, int> releases;
    QHash<quint32, int> presses;
};

// A window of another X client, which takes the keys from the application while it stands.
class OtherWindow {
public:
    explicit OtherWindow(Display* display) : display_(display)
    {
        const int screen = DefaultScreen(display_);
        window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, 200, 120, 0, 0,
                                      WhitePixel(display_, screen));
        XSelectInput(display_, window_, KeyPressMask | StructureNotifyMask | FocusChangeMask);
        XMapRaised(display_, window_);
        XSync(display_, False);
    }
    ~OtherWindow() { close(); }
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    // Takes the keyboard once the window is shown; false when it never was.
    bool takeKeys()
    {
        if (!waitFor([](const XEvent& event) { return event.type == MapNotify; })) return false;
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        return waitFor([](const XEvent& event) { return event.type == FocusIn; });
    }
    // Waits until the window has heard `count` presses of `keycode`.
    bool hearPresses(unsigned keycode, int count)
    {
        int heard = 0;
        return waitFor([&](const XEvent& event) { return event.type == keyPressed && event.xkey.keycode == keycode && ++heard >= count; });
    }
    void close()
    {
        if (!window_) return;
        XDestroyWindow(display_, window_);
        XSync(display_, False);
        window_ = 0;
    }

private:
    bool waitFor(const std::function<bool(const XEvent&)>& wanted)
    {
        return QTest::qWaitFor([&] {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (wanted(event)) return true;
            }
            return false;
        }, 10000);
    }

    Display* display_;
    Window window_ = 0;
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

    // Holds `keys` down (the last one repeats) until the application has heard its press and a
    // dozen repeats, lets them go, and returns once the application has heard every event of the
    // hold: a tap of a key no view uses follows them, and the server sends in order.
    bool hold(const QList<const char*>& keys)
    {
        const int before = pressesHeard(keys.back());
        press(keys);
        const bool repeated = heardRepeats(keys.back(), before);
        return letGo(keys) && repeated;
    }
    // Whether the application hears `key`'s press and `repeats` repeats (a dozen unless told) after
    // the `before` presses it had heard, within a loaded machine's patience.
    bool heardRepeats(const char* key, int before, int repeats = heldRepeats) const
    {
        return QTest::qWaitFor([&] { return pressesHeard(key) >= before + 1 + repeats; }, 20000);
    }
    void press(const QList<const char*>& keys)
    {
        for (const char* key : keys) XTestFakeKeyEvent(display_, code(key), True, CurrentTime);
        XFlush(display_);
    }
    // Lets `keys` go in the reverse order; true once the application has heard every event before.
    bool letGo(const QList<const char*>& keys)
    {
        for (qsizetype each = keys.size(); each > 0; --each) XTestFakeKeyEvent(display_, code(keys[each - 1]), False, CurrentTime);
        return tap("Shift_R");
    }
    // Presses `keys` together and lets them go.
    bool chord(const QList<const char*>& keys)
    {
        press(keys);
        return letGo(keys);
    }
    // Gives the keyboard focus to the native `window` at once, after every key pressed before.
    void giveKeysTo(WId window)
    {
        XSetInputFocus(display_, static_cast<Window>(window), RevertToParent, CurrentTime);
        XFlush(display_);
    }
    // How many presses of `key` the application's windows have heard.
    int pressesHeard(const char* key) const { return heard_.presses.value(code(key)); }
    Display* display() const { return display_; }

    // Presses and lets go `key`; true once the application heard it come up.
    bool tap(const char* key)
    {
        const unsigned keycode = code(key);
        const int before = heard_.releases.value(keycode);
        XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
        XFlush(display_);
        return QTest::qWaitFor([&] { return heard_.releases.value(keycode) > before; }, 10000);
    }

    // Taps `key`, and again `apart` milliseconds later by the server's clock; true once the
    // application heard every event of both.
    bool tapTwice(const char* key, unsigned long apart)
    {
        const unsigned keycode = code(key);
        XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
        XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
        XTestFakeKeyEvent(display_, keycode, True, apart);
        XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
        return tap("Shift_R");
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
    KeysHeard heard_;
};

// The first record of a kind selected in its mode.
void selectFirstOf(AppModel& model, SearchMode mode, DocumentKind kind)
{
    model.switchMode(mode);
    DocumentModel& documents = model.documents(kind);
    documents.selectID(QString::fromStdString(documents.records().front().id));
}

// Gives the keys to the control named `name` of the panel once it is shown; false when it never is.
bool focusInPanel(AppDelegate& app, const char* name)
{
    SearchPanel& panel = *app.panel();
    QQuickItem* control = nullptr;
    if (!QTest::qWaitFor([&] { return (control = findNamedItem(panel.contentItem(), QLatin1String(name))) && control->isVisible() && control->isEnabled(); }, 10000))
        return false;
    control->forceActiveFocus(Qt::TabFocusReason);
    return waitForFrame(panel) && control->hasActiveFocus();
}

// The shown items under `item` whose names start with `prefix`, and the first of them.
int namedShown(QQuickItem* item, const char* prefix)
{
    if (!item->isVisible()) return 0;
    int count = item->objectName().startsWith(QLatin1String(prefix)) && item->isEnabled() ? 1 : 0;
    for (QQuickItem* child : item->childItems()) count += namedShown(child, prefix);
    return count;
}
QQuickItem* firstNamed(QQuickItem* item, const char* prefix)
{
    if (!item->isVisible()) return nullptr;
    if (item->objectName().startsWith(QLatin1String(prefix)) && item->isEnabled()) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = firstNamed(child, prefix)) return found;
    return nullptr;
}

// Whether `item` shows whole inside every scrolling view around it.
bool shownWhole(const QQuickItem& item)
{
    const QRectF place = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    for (const QQuickItem* view = item.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable") &&
            !view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).adjusted(-1, -1, 1, 1).contains(place))
            return false;
    return true;
}

// What has the keys of `window`, and whether it is active, for a failure's message.
QString describedKeys(const QQuickWindow& window)
{
    const QQuickItem* focused = window.activeFocusItem();
    return QStringLiteral("active %1, keys on %2").arg(window.isActive()).arg(focused ? focused->objectName() : QStringLiteral("nothing"));
}

// Whether `item` is, or lies in, an item named `name`.
bool withinNamed(const QQuickItem* item, const char* name)
{
    for (; item; item = item->parentItem())
        if (item->objectName() == QLatin1String(name)) return true;
    return false;
}

// A part a held key closes on its first press, and what stands behind it and must stay.
struct ClosingCase {
    const char* name;
    const char* key;
    // Opens the part, gives its control the keys, and names the window that has them (none when
    // the part never opened).
    std::function<QWindow*(AppDelegate&)> open;
    std::function<bool(AppDelegate&)> closed;
    std::function<bool(AppDelegate&)> stays;
};

// The invoice numbered `number`, shown in the invoices mode and selected; none when there is none.
std::optional<DocumentRecord> selectInvoice(AppModel& model, const std::string& number)
{
    model.switchMode(SearchMode::invoices);
    DocumentModel& invoices = model.documents(DocumentKind::invoices);
    const auto record = std::find_if(invoices.records().begin(), invoices.records().end(),
                                     [&number](const DocumentRecord& each) { return each.number == number; });
    if (record == invoices.records().end()) return std::nullopt;
    invoices.selectID(QString::fromStdString(record->id));
    return *record;
}

// INV-001 with a refund of it completed, whose card then stands in its detail with no control left
// (one is started and checked to the end unless a refund of it is there already); none when it
// never completes.
std::optional<DocumentRecord> invoiceRefundedBefore(AppDelegate& app)
{
    AppModel& model = app.model();
    RefundModel& refunds = model.sales().refunds();
    const std::optional<DocumentRecord> invoice = selectInvoice(model, "INV-001");
    if (!invoice) return std::nullopt;
    refunds.load(invoice->id);
    if (!refunds.refund(invoice->id)) {
        refunds.open(*invoice);
        if (!QTest::qWaitFor(
                [&refunds] {
                    return refunds.editor() && refunds.editor()->plan && !refunds.editor()->plan->lines.empty();
                },
                10000))
            return std::nullopt;
        refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(1));
        refunds.setReason("Damaged in delivery");
        // The fields show the draft before the editor goes.
        if (!QTest::qWaitFor([&refunds] { return refunds.editor() && !refunds.editor()->planning; }, 10000) ||
            !waitForFrame(*app.panel()))
            return std::nullopt;
        refunds.start();
        if (!QTest::qWaitFor([&] { return refunds.refund(invoice->id).has_value(); }, 10000)) return std::nullopt;
    }
    // The demo's refund moves one step a check.
    for (int step = 0; step < 6 && refunds.refund(invoice->id)->isOpen(); ++step) {
        const SquareRefund before = *refunds.refund(invoice->id);
        refunds.check(before);
        if (!QTest::qWaitFor([&] { return refunds.refund(invoice->id)->state != before.state; }, 10000))
            return std::nullopt;
    }
    if (refunds.refund(invoice->id)->isOpen()) return std::nullopt;
    // The record as the refund left it.
    return selectInvoice(model, "INV-001");
}

bool panelShown(AppDelegate& app) { return app.panel()->isVisible(); }
bool panelCovered(AppDelegate& app) { return CoverStack::top(*app.panel()) != nullptr; }
bool panelUncovered(AppDelegate& app) { return !panelCovered(app); }

const ClosingCase closingCases[] = {
    {"Return on a sheet's Done", "Return",
     [](AppDelegate& app) -> QWindow* {
         // The search's Return would copy this record over the clipboard.
         selectFirstOf(app.model(), SearchMode::invoices, DocumentKind::invoices);
         app.model().sales().salesHistory().show();
         return focusInPanel(app, "historyDone") ? app.panel() : nullptr;
     },
     panelUncovered, panelShown},
    {"Return on the refund editor's Cancel", "Return",
     [](AppDelegate& app) -> QWindow* {
         // On a sale refunded before, whose card has no control left: the keys the editor leaves
         // go on to "Refund or exchange…", which a repeat would press to open the editor again
         // (left to the search, a repeat would copy the invoice over the clipboard).
         AppModel& model = app.model();
         RefundModel& refunds = model.sales().refunds();
         const std::optional<DocumentRecord> invoice = invoiceRefundedBefore(app);
         if (!invoice) return nullptr;
         refunds.open(*invoice);
         if (!QTest::qWaitFor([&refunds] { return refunds.editor() && refunds.editor()->plan; }, 10000)) return nullptr;
         // A draft, which the cancel drops.
         refunds.everything();
         refunds.setReason("Wrong finish");
         // The editor gives its first field the keys as it opens.
         if (!QTest::qWaitFor([&app] {
                 const QQuickItem* focused = app.panel()->activeFocusItem();
                 return focused && focused->inherits("QQuickTextInput");
             }, 10000))
             return nullptr;
         return focusInPanel(app, "refundCancelButton") ? app.panel() : nullptr;
     },
     [](AppDelegate& app) { return !app.model().sales().refunds().editor(); }, panelShown},
    {"Escape on the PDF viewer", "Escape",
     [](AppDelegate& app) -> QWindow* {
         selectFirstOf(app.model(), SearchMode::invoices, DocumentKind::invoices);
         app.model().active().openSelectedPDF();
         return QTest::qWaitFor([&app] { return panelCovered(app); }, 10000) ? app.panel() : nullptr;
     },
     panelUncovered, panelShown},
    {"Escape on Import over a quote", "Escape",
     [](AppDelegate& app) -> QWindow* {
         AppModel& model = app.model();
         model.switchMode(SearchMode::items);
         for (std::size_t i = 0; i < 3; ++i) model.quote().add(model.allItems().at(i));
         model.quote().show();
         if (!QTest::qWaitFor([&app] {
                 const QQuickItem* heading = findNamedItem(app.panel()->contentItem(), QLatin1String("quoteHeading"));
                 return heading && heading->isVisible();
             }, 10000))
             return nullptr;
         model.composer().requestQuoteImport();
         return QTest::qWaitFor([&app] { return panelCovered(app); }, 10000) ? app.panel() : nullptr;
     },
     panelUncovered, [](AppDelegate& app) { return panelShown(app) && app.model().quote().isPresented(); }},
    {"Escape on Help over Settings", "Escape",
     [](AppDelegate& app) -> QWindow* {
         app.openSettings();
         if (!QTest::qWaitForWindowActive(app.settingsWindow())) return nullptr;
         app.openHelp();
         return QTest::qWaitForWindowActive(app.helpWindow()) ? app.helpWindow() : nullptr;
     },
     [](AppDelegate& app) { return !app.helpWindow()->isVisible(); },
     [](AppDelegate& app) { return app.settingsWindow()->isVisible(); }},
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
        // A hold's dozen repeats come within half a second.
        QVERIFY(keyboard_.repeatAfter(100, 30));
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

    // Return, and again 0.4 s later, on "Claim this sale": the claim closes its sheet and the keys
    // go back to the search, whose Return would copy the quote over the clipboard; the sale is
    // claimed once and the clipboard keeps what it held.
    void twoReturnsOnClaimThisSaleClaimOnceAndLeaveTheClipboard()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        SquareSalesModel& sales = model.sales().squareSales();
        QVERIFY(selectNumbered(model, SearchMode::quotes, DocumentKind::quotes, "QT-001"));
        const QString kept = QStringLiteral("Measured the Holloway galley: 142 in.");
        QGuiApplication::clipboard()->setText(kept);
        const auto offered = [&panel] { return namedShown(panel.contentItem(), "squareClaim_"); };
        sales.openClaimFor(&model.documents(DocumentKind::quotes));
        QTRY_VERIFY_WITH_TIMEOUT(offered() > 1, 10000);
        const int before = offered();
        QQuickItem* claim = firstNamed(panel.contentItem(), "squareClaim_");
        QVERIFY(claim);
        QTRY_VERIFY(panelCovered(*app_) && CoverStack::top(panel)->isAncestorOf(panel.activeFocusItem()));
        claim->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && claim->hasActiveFocus());
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_VERIFY_WITH_TIMEOUT(!sales.claimOpen(), 10000);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
        sales.openClaimFor(&model.documents(DocumentKind::quotes));
        QTRY_VERIFY_WITH_TIMEOUT(offered() > 0, 10000);
        QCOMPARE(offered(), before - 1);
        sales.closeClaim();
        QTRY_VERIFY(!panelCovered(*app_));
    }

    // Return, and again 0.4 s later, on QT-002's "Refresh & resume" of its paid checkout: the sale
    // completes, "Sale complete" stays in sight and the keys go to the search, not round to a
    // line's quick look at the top of the quote; the second press copies nothing.
    void twoReturnsOnRefreshAndResumeLeaveSaleCompleteInSight()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        CheckoutModel& checkouts = model.sales().checkouts();
        const std::optional<DocumentRecord> quote = selectNumbered(model, SearchMode::quotes, DocumentKind::quotes, "QT-002");
        QVERIFY(quote);
        const auto settled = [&] { return checkouts.shown(quote->id) && !checkouts.isBusy(checkouts.shown(quote->id)->id); };
        checkouts.start(*quote);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        checkouts.check(*checkouts.shown(quote->id));
        QTRY_VERIFY_WITH_TIMEOUT(settled() && checkouts.shown(quote->id)->paid, 10000);
        QVERIFY(focusInPanel(*app_, "checkPaymentButton"));
        const QString kept = QStringLiteral("Brandt: measure on Friday");
        QGuiApplication::clipboard()->setText(kept);
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_VERIFY_WITH_TIMEOUT(checkouts.shown(quote->id)->state == RegisterCheckout::State::completed, 10000);
        QVERIFY(waitForFrame(panel));
        const QQuickItem* badge = findNamedItem(panel.contentItem(), QLatin1String("checkoutBadge"));
        QVERIFY(badge && shownWhole(*badge));
        QTRY_VERIFY(panel.activeFocusItem() && withinNamed(panel.activeFocusItem(), "searchField"));
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
    }

    // An exchange of INV-003 for QT-003 ended by Return on its last "Check now", and Return again
    // 0.4 s later: "Exchange complete" stays in sight, the keys go on under the card to "Refund or
    // exchange…", never up to the invoice's own buttons, and the second press opens no editor.
    void twoReturnsOnTheLastCheckNowLeaveTheKeysUnderTheExchange()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        RefundModel& refunds = model.sales().refunds();
        const std::optional<DocumentRecord> invoice = selectNumbered(model, SearchMode::invoices, DocumentKind::invoices, "INV-003");
        QVERIFY(invoice);
        refunds.load(invoice->id);
        refunds.open(*invoice);
        QTRY_VERIFY_WITH_TIMEOUT(refunds.editor() && refunds.editor()->plan && !refunds.editor()->planning, 10000);
        refunds.setKind(SquareRefund::Kind::exchange);
        refunds.setQuoteNumber("QT-003");
        refunds.everything();
        refunds.setReason("Wrong finish");
        QTRY_VERIFY_WITH_TIMEOUT(refunds.editor() && !refunds.editor()->planning, 10000);
        QVERIFY(waitForFrame(panel));
        refunds.start();
        QTRY_VERIFY_WITH_TIMEOUT(refunds.refund(invoice->id).has_value() && !refunds.editor(), 10000);
        // The first check collects the difference on Register; the second ends the exchange.
        QVERIFY(focusInPanel(*app_, "refundCheckButton"));
        const SquareRefund::State started = refunds.refund(invoice->id)->state;
        QVERIFY(keyboard_.tap("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(refunds.refund(invoice->id)->state != started, 10000);
        QVERIFY(refunds.refund(invoice->id)->isOpen());
        QVERIFY(focusInPanel(*app_, "refundCheckButton"));
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_VERIFY_WITH_TIMEOUT(!refunds.refund(invoice->id)->isOpen(), 10000);
        QTRY_VERIFY(panel.activeFocusItem() && panel.activeFocusItem()->objectName() == QLatin1String("refundStartButton"));
        QVERIFY(waitForFrame(panel));
        QVERIFY(!refunds.editor());
        const QQuickItem* badge = findNamedItem(panel.contentItem(), QLatin1String("refundBadge"));
        QVERIFY(badge && shownWhole(*badge));
        const QQuickItem* ring = findNamedItem(panel.activeFocusItem(), QLatin1String("focusRing"));
        QVERIFY(ring && ring->isVisible());
    }

    // Return, and again 0.4 s later, on a quote line's delete: one line goes, and the keys stay
    // with their ring on the delete of the line that took its place.
    void twoReturnsOnALinesDeleteTakeOneLine()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        QuoteModel& quote = model.quote();
        model.switchMode(SearchMode::items);
        for (std::size_t each = 0; each < 3; ++each) quote.add(model.allItems().at(each));
        quote.show();
        QTRY_VERIFY_WITH_TIMEOUT(quote.canEditDraft() && quote.lines().size() >= 3, 10000);
        const std::size_t lines = quote.lines().size();
        QTRY_VERIFY(namedShown(panel.contentItem(), "removeLine") >= 2);
        QQuickItem* first = firstNamed(panel.contentItem(), "removeLine");
        QVERIFY(first);
        FocusReturn::reveal(*first);
        first->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && first->hasActiveFocus());
        const QQuickItem* firstRow = first->parentItem();
        while (firstRow && !firstRow->property("lineID").isValid()) firstRow = firstRow->parentItem();
        QVERIFY(firstRow);
        const QString deleted = firstRow->property("lineID").toString();
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_COMPARE(quote.lines().size(), lines - 1);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(quote.lines().size(), lines - 1);
        QQuickItem* focused = panel.activeFocusItem();
        QVERIFY(focused && focused->objectName() == QLatin1String("removeLine"));
        const QQuickItem* row = focused->parentItem();
        while (row && !row->property("lineID").isValid()) row = row->parentItem();
        QVERIFY(row && row->property("lineID").toString() != deleted);
        const QQuickItem* ring = findNamedItem(focused, QLatin1String("focusRing"));
        QVERIFY(ring && ring->isVisible());
        quote.clear();
    }

    // Return held on the refund editor's Exchange starts the exchange once: no repeat presses the
    // Check now that takes the keys after it, nor opens a second editor.
    void aHeldReturnOnExchangeStartsItOnce()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        RefundModel& refunds = model.sales().refunds();
        const std::optional<DocumentRecord> selected = selectInvoice(model, "INV-001");
        QVERIFY(selected);
        const DocumentRecord invoice = *selected;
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

    // Return on a pickup's "Mark picked up", and again 0.4 s later: the card moves to today's group
    // with "Fulfill now" where the button was; the order stays picked up, not fulfilled, with the
    // ring on "Undo picked up".
    void twoReturnsOnMarkPickedUpLeaveTheOrderPickedUp()
    {
        SearchPanel& panel = shownPanel();
        PickupModel& pickups = app_->model().sales().pickups();
        pickups.show();
        const auto state = [&pickups] {
            for (const Pickup& pickup : pickups.schedule()->pickups)
                if (pickup.salesOrderID == "900004") return pickup.state;
            return PickupState::unknown;
        };
        QVERIFY(focusInPanel(*app_, "pickupAction_900004_picked_up"));
        QCOMPARE(state(), PickupState::scheduled);
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_VERIFY(state() != PickupState::scheduled);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(state(), PickupState::pickedUp);
        QPointer<QQuickItem> undo;
        QTRY_VERIFY((undo = findNamedItem(panel.contentItem(), QLatin1String("pickupAction_900004_undo"))) && undo->isVisible());
        QTRY_COMPARE(panel.activeFocusItem(), undo.data());
        const QQuickItem* ring = findNamedItem(undo, QLatin1String("focusRing"));
        QVERIFY(ring && ring->isVisible());
        pickups.close();
        QTRY_VERIFY(!panel.showsSheet());
    }

    // Return held on the lead window's Clear: the note and the pictures are cleared
    // once, and none of the key's repeats reaches the note that takes the keys after it.
    void aHeldReturnOnTheLeadWindowsClearLeavesTheNoteEmpty()
    {
        app_->openCapture();
        SecondaryWindow* window = app_->captureWindow();
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        LeadloomCaptureModel& capture = app_->leadloomCapture();
        capture.setNote(QStringLiteral("Met at the counter: walnut island, call after five."));
        QQuickItem* root = window->contentItem();
        QQuickItem* clear = nullptr;
        QTRY_VERIFY((clear = findNamedItem(root, QLatin1String("leadloomClear"))) && clear->isVisible());
        QQuickItem* note = findNamedItem(root, QLatin1String("leadloomNote"));
        QVERIFY(note);
        clear->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(*window) && clear->hasActiveFocus());
        QVERIFY(keyboard_.hold({"Return"}));
        QVERIFY(waitForFrame(*window));
        QCOMPARE(capture.note(), QString());
        QCOMPARE(note->property("text").toString(), QString());
        QCOMPARE(capture.count(), 0);
        QVERIFY(!clear->isVisible());
        QCOMPARE(window->activeFocusItem(), note);
        window->close();
    }

    void aHeldKeyClosesOnePart_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(closingCases)); ++row) QTest::newRow(closingCases[row].name) << row;
    }

    // A key held on a part that its press closes: the part closes, and none of its repeats reaches
    // what has the keys next (the panel's search copies nothing, what stood behind stays open).
    void aHeldKeyClosesOnePart()
    {
        QFETCH(int, row);
        const ClosingCase& closing = closingCases[row];
        shownPanel();
        QWindow* window = closing.open(*app_);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QString copied = QStringLiteral("copied before the hold");
        QGuiApplication::clipboard()->setText(copied);
        app_->model().toast().clear();
        QVERIFY(keyboard_.hold({closing.key}));
        QTRY_VERIFY(closing.closed(*app_));
        QCoreApplication::processEvents();
        QVERIFY(closing.stays(*app_));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY2(!app_->model().toast().text(), app_->model().toast().text().value_or("").c_str());
        if (app_->helpWindow()) app_->helpWindow()->close();
        if (app_->settingsWindow()) app_->settingsWindow()->close();
        app_->model().quote().hide();
    }

    void aKeyHeldFromAnotherProgramAnswersNothing_data()
    {
        QTest::addColumn<bool>("backAtOnce");
        QTest::addColumn<bool>("flagsSet");
        QTest::newRow("the other window closes") << false << false;
        QTest::newRow("the focus back within 20 ms") << true << false;
        // As the panel shown for ChatGPT, whose window's events Qt sets anew with its flags.
        QTest::newRow("back within 20 ms to a panel whose flags were set") << true << true;
    }

    // Return held down in another program's window, and the keys back to the invoice editor asking
    // to confirm its amounts: as that window closes, or at once, before Qt tells of the focus
    // leaving. The key went down elsewhere, and none of its repeats answers the question.
    void aKeyHeldFromAnotherProgramAnswersNothing()
    {
        QFETCH(bool, backAtOnce);
        QFETCH(bool, flagsSet);
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        RecordEditModel& edit = model.editing().recordEdit();
        selectFirstOf(model, SearchMode::invoices, DocumentKind::invoices);
        model.editing().editSelectedRecord();
        QTRY_VERIFY(edit.hasOriginal());
        edit.setCharge(QStringLiteral("shipping"), QStringLiteral("25"));
        QTRY_VERIFY(panel.hasSheet());
        QVERIFY(keyboard_.chord({"Control_L", "Return"}));
        QTRY_VERIFY(edit.hasConfirmation());
        if (flagsSet) {
            panel.setFlag(Qt::WindowDoesNotAcceptFocus, true);
            panel.setFlag(Qt::WindowDoesNotAcceptFocus, false);
            QVERIFY(waitForFrame(panel));
            QTRY_VERIFY(panel.isActive());
        }
        QSignalSpy saved(&edit, &RecordEditModel::saved);
        OtherWindow other(keyboard_.display());
        QVERIFY(other.takeKeys());
        if (backAtOnce) {
            keyboard_.press({"Return"});
            keyboard_.giveKeysTo(panel.winId());
        } else {
            QTRY_VERIFY(!panel.isActive());
            keyboard_.press({"Return"});
            // The server repeats the key in the other window; then the window goes and the panel
            // takes the keys while the key is still down.
            QVERIFY(other.hearPresses(keyboard_.code("Return"), 2));
            other.close();
            panel.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&panel));
        }
        const int before = keyboard_.pressesHeard("Return");
        QTRY_VERIFY(keyboard_.pressesHeard("Return") >= before + 2);
        QVERIFY(keyboard_.letGo({"Return"}));
        QVERIFY(waitForFrame(panel));
        QVERIFY(edit.hasConfirmation());
        QVERIFY(!edit.isSaving());
        QCOMPARE(saved.count(), 0);
        edit.cancelConfirmation();
        QTRY_VERIFY(!edit.hasConfirmation());
        QVERIFY(waitForFrame(panel));
        edit.close();
        QTRY_VERIFY(!panel.showsSheet());
        other.close();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
    }

    // Return, and again 0.4 s later, on a sale's action in the review opened again with the reason
    // kept from before: the first opens the form with the keys in its reason, and the second,
    // aimed at the action, submits nothing. Nor does the key held well past the second: the
    // server's repeats (presses alone, which Qt leaves unmarked) come long after the press.
    void twoReturnsOnAReviewFormReopenedWithItsReasonSubmitNothing_data()
    {
        QTest::addColumn<bool>("held");
        QTest::newRow("pressed again 0.4 s later") << false;
        // At the suite's rate a repeat every 30 ms after 100: 50 of them run 1.6 s past the press.
        QTest::newRow("held past the second") << true;
    }

    void twoReturnsOnAReviewFormReopenedWithItsReasonSubmitNothing()
    {
        QFETCH(bool, held);
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        model.sales().squareSales().openReview();
        QQuickItem* action = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((action = firstNamed(panel.contentItem(), "squareAction_")) != nullptr, 10000);
        const QString key = action->objectName().section(QLatin1Char('_'), 1, 1);
        const QByteArray actionName = action->objectName().toLatin1();
        const auto named = [&panel](const QString& prefix, const QString& of) {
            return findNamedItem(panel.contentItem(), QLatin1String((prefix + of).toLatin1()));
        };
        QTRY_VERIFY(panelCovered(*app_) && CoverStack::top(panel)->isAncestorOf(panel.activeFocusItem()));
        action->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && action->hasActiveFocus());
        QVERIFY(keyboard_.tap("Return"));
        QQuickItem* reason = nullptr;
        QTRY_VERIFY((reason = named(QStringLiteral("squareReason_"), key)) && reason->isVisible() && reason->hasActiveFocus());
        for (const char* letter : {"C", "o", "u", "n", "t", "e", "d"}) QVERIFY(keyboard_.tap(letter));
        QTRY_COMPARE(reason->property("text").toString().toLower(), QStringLiteral("counted"));
        QVERIFY(keyboard_.tap("Escape"));
        QTRY_VERIFY(!reason->isVisible());
        action = findNamedItem(panel.contentItem(), QLatin1String(actionName));
        QTRY_VERIFY(action && action->hasActiveFocus());
        model.toast().clear();
        if (held) {
            const int before = keyboard_.pressesHeard("Return");
            keyboard_.press({"Return"});
            const bool repeated = keyboard_.heardRepeats("Return", before, 50);
            QVERIFY(keyboard_.letGo({"Return"}) && repeated);
        } else {
            QVERIFY(keyboard_.tapTwice("Return", 400));
        }
        QTRY_VERIFY(reason->isVisible() && reason->hasActiveFocus());
        QVERIFY(waitForFrame(panel));
        QVERIFY(waitForFrame(panel));
        QVERIFY(reason->isVisible());
        QCOMPARE(reason->property("text").toString().toLower(), QStringLiteral("counted"));
        QVERIFY2(!model.toast().text(), model.toast().text().value_or("").c_str());
        QVERIFY(keyboard_.tap("Escape"));
        QTRY_VERIFY(!reason->isVisible());
        model.sales().squareSales().close();
        QTRY_VERIFY(!panelCovered(*app_));
    }

    // Return, and again 0.4 s later, on Settings' "Open search": the panel comes up with the keys in
    // its search, and the second press, aimed at Settings, copies nothing over the clipboard.
    void twoReturnsOnSettingsOpenSearchLeaveTheClipboard()
    {
        // The panel stands behind Settings with a record shown, whose Return copies it.
        shownPanel();
        selectFirst(SearchMode::invoices, DocumentKind::invoices);
        app_->openSettings();
        SecondaryWindow* settings = app_->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowActive(settings));
        QQuickItem* open = nullptr;
        QTRY_VERIFY((open = findNamedItem(settings->contentItem(), QLatin1String("openSearchButton"))) && open->isVisible());
        FocusReturn::reveal(*open);
        // Settings gives its first field the keys as it opens: the button has them after that.
        QTRY_VERIFY2_WITH_TIMEOUT((settings->requestActivate(), open->forceActiveFocus(Qt::TabFocusReason),
                                   waitForFrame(*settings) && open->hasActiveFocus()),
                                  qPrintable(describedKeys(*settings)), 10000);
        const QString kept = QStringLiteral("Holloway galley: 142 in.");
        QGuiApplication::clipboard()->setText(kept);
        app_->model().toast().clear();
        QVERIFY(keyboard_.tapTwice("Return", 400));
        SearchPanel& panel = *app_->panel();
        QTRY_VERIFY(panel.isVisible() && panel.isActive());
        QVERIFY(waitForFrame(panel));
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
        QVERIFY2(!app_->model().toast().text(), app_->model().toast().text().value_or("").c_str());
        settings->close();
    }

    // Ctrl+Return on an invoice's changed amounts asks to confirm them; Return on "Confirm amounts
    // and save", and again 0.4 s later: the save runs once, and the second press types no line
    // break into the notes the keys go to.
    void twoReturnsOnConfirmAmountsLeaveTheNotes()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        RecordEditModel& edit = model.editing().recordEdit();
        selectFirst(SearchMode::invoices, DocumentKind::invoices);
        model.editing().editSelectedRecord();
        QTRY_VERIFY(edit.hasOriginal());
        edit.setCharge(QStringLiteral("shipping"), QStringLiteral("35"));
        edit.setField(QStringLiteral("notes"), QString::fromStdString(edit.form().notes) + QStringLiteral(" ok"));
        const std::string notes = edit.form().notes;
        const std::string terms = edit.form().terms;
        QTRY_VERIFY(panel.hasSheet());
        QVERIFY(keyboard_.chord({"Control_L", "Return"}));
        QTRY_VERIFY(edit.hasConfirmation());
        QQuickItem* confirm = nullptr;
        QTRY_VERIFY((confirm = findNamedItem(panel.contentItem(), QLatin1String("recordEditConfirm"))) && confirm->isVisible());
        confirm->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && confirm->hasActiveFocus());
        QSignalSpy saved(&edit, &RecordEditModel::saved);
        QVERIFY(keyboard_.tapTwice("Return", 400));
        QTRY_VERIFY_WITH_TIMEOUT(saved.count() > 0 || !edit.isSaving(), 10000);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(edit.form().notes, notes);
        QCOMPARE(edit.form().terms, terms);
        const QQuickItem* focused = panel.activeFocusItem();
        QVERIFY(!focused || !focused->inherits("QQuickTextEdit") || !focused->property("text").toString().endsWith(QLatin1Char('\n')));
        if (edit.hasConfirmation()) edit.cancelConfirmation();
        edit.close();
        QTRY_VERIFY(!panel.showsSheet());
    }

    // A checkout completed by Return on its "Refresh & resume", and another quote opened by the
    // keys within the minute: the keys stay in the search as the quote's "Checkout on Square
    // Register" shows, and Return there starts no checkout. On a fresh demo, where QT-002 has
    // none yet.
    void aCompletedCheckoutLeavesTheNextQuotesCheckoutAlone()
    {
        app_.reset();
        freshHome_.useInThisProcess();
        app_ = launchedApp(freshHome_);
        app_->showSearch();
        app_->model().useDemo();
        AppModel& model = app_->model();
        SearchPanel& panel = shownPanel();
        CheckoutModel& checkouts = model.sales().checkouts();
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        const std::optional<DocumentRecord> quote = selectNumbered(model, SearchMode::quotes, DocumentKind::quotes, "QT-002");
        QVERIFY(quote);
        const auto next = std::find_if(quotes.records().begin(), quotes.records().end(),
                                       [](const DocumentRecord& each) { return each.number == "QT-001"; });
        QVERIFY(next != quotes.records().end());
        const std::string nextID = next->id;
        const auto settled = [&] { return checkouts.shown(quote->id) && !checkouts.isBusy(checkouts.shown(quote->id)->id); };
        checkouts.start(*quote);
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
        checkouts.check(*checkouts.shown(quote->id));
        QTRY_VERIFY_WITH_TIMEOUT(settled() && checkouts.shown(quote->id)->paid, 10000);
        QVERIFY(focusInPanel(*app_, "checkPaymentButton"));
        QVERIFY(keyboard_.tap("Return"));
        QTRY_VERIFY_WITH_TIMEOUT(checkouts.shown(quote->id)->state == RegisterCheckout::State::completed, 10000);
        QTRY_VERIFY(panel.activeFocusItem() && withinNamed(panel.activeFocusItem(), "searchField"));
        QVERIFY(keyboard_.chord({"Control_L", "a"}));
        for (const char* key : {"q", "t", "minus", "0", "0", "1"}) QVERIFY(keyboard_.tap(key));
        QTRY_VERIFY_WITH_TIMEOUT(quotes.selectedID() == std::optional(nextID), 10000);
        QQuickItem* start = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((start = findNamedItem(panel.contentItem(), QLatin1String("startCheckoutButton"))) && start->isVisible() &&
                                     start->isEnabled(), 10000);
        QVERIFY(waitForFrame(panel));
        QVERIFY(waitForFrame(panel));
        QVERIFY2(panel.activeFocusItem() && withinNamed(panel.activeFocusItem(), "searchField"),
                 qPrintable(panel.activeFocusItem() ? panel.activeFocusItem()->objectName() : QStringLiteral("nothing")));
        QVERIFY(keyboard_.tap("Return"));
        QVERIFY(waitForFrame(panel));
        QVERIFY(waitForFrame(panel));
        QVERIFY(!checkouts.shown(nextID));
    }

    // The search hot key held through a dozen repeats shows or hides the panel once.
    void aHeldHotKeyTogglesThePanelOnce()
    {
        SearchPanel& panel = shownPanel();
        app_->hideSearch(false);
        QTRY_VERIFY(!panel.isVisible());
        QCOMPARE(app_->hotKey().registerCombination(HotKeyChoice::searchPreset("commandShiftSpace")), 0);
        int toggled = 0;
        const QMetaObject::Connection counting = connect(&panel, &QWindow::visibleChanged, this, [&toggled] { ++toggled; });
        const QList<const char*> hotKey{"Control_L", "Shift_L", "space"};
        const int before = keyboard_.pressesHeard("space");
        keyboard_.press(hotKey);
        const bool repeated = keyboard_.heardRepeats("space", before);
        // The panel shown by the press hears the keys come up, and every event before them.
        const bool heard = keyboard_.letGo(hotKey);
        disconnect(counting);
        app_->hotKey().unregisterKey();
        QVERIFY(repeated);
        QVERIFY(heard);
        QCOMPARE(toggled, 1);
        QVERIFY(panel.isVisible());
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
    AppTestHome freshHome_;
    RealKeyboard keyboard_;
    std::unique_ptr<AppDelegate> app_;
    unsigned delay_ = 660;
    unsigned interval_ = 40;
};

TARNEL_TEST_SUITE(X11HeldKeysTests);

}  // namespace tarnel::testing

#include "X11HeldKeysTests.moc"
