#include "SheetCovers.h"

#include "app/models/app/LineItemsModel.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/DocumentMessaging.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/PanelAlert.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/models/records/PaymentEditModel.h"
#include "app/models/records/SalesReturnEditModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/palette/PaletteModel.h"
#include "app/platform/DialogParent.h"
#include "app/models/square/SquareSalesModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/IncomingLinks.h"
#include "app/shell/SecondaryWindow.h"
#include "app/models/appearance/AppearanceSyncModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "core/shell/TarnelSearchLink.h"
#include "app/platform/CoverStack.h"
#include "app/platform/FocusReturn.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/KeyRules.h"

#include <QClipboard>
#include <QDialog>
#include <QPrinter>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// A sheet or editor, opened as the staff open it, the view that makes it and its first field.
struct FirstFieldCase {
    const char* name;
    const char* view;
    std::function<void(AppModel&, SearchPanel&)> open;
    const char* field;
};

// Ctrl+E on the first record of a mode.
std::function<void(AppModel&, SearchPanel&)> editFirstOf(SearchMode mode, std::optional<DocumentKind> kind)
{
    return [mode, kind](AppModel& model, SearchPanel& panel) {
        if (kind) selectFirst(model, mode, *kind);
        else model.switchMode(mode);
        QTest::keyClick(&panel, Qt::Key_E, Qt::ControlModifier);
    };
}

const FirstFieldCase firstFieldCases[] = {
    {"sales history", "sales/SalesHistorySheet.qml",
     [](AppModel& model, SearchPanel&) { model.sales().salesHistory().show(); }, "historyText"},
    {"record", "records/RecordEditSheet.qml", editFirstOf(SearchMode::quotes, DocumentKind::quotes), "field_Reference"},
    {"payment", "records/PaymentEditSheet.qml", editFirstOf(SearchMode::paymentsReceived, DocumentKind::paymentsReceived),
     "field_Payment date"},
    {"sales return", "records/SalesReturnEditSheet.qml", editFirstOf(SearchMode::salesReturns, DocumentKind::salesReturns),
     "field_Return number"},
    {"item", "catalogedit/ItemEditSheet.qml", editFirstOf(SearchMode::items, std::nullopt), "field_Name"},
    // The demo packages are shipped: their own date and notes are frozen, their shipment's come first.
    {"package", "catalogedit/PackageEditSheet.qml", editFirstOf(SearchMode::packages, DocumentKind::packages),
     "field_Shipment date"},
    {"customer", "customers/CustomerEditSheet.qml", editFirstOf(SearchMode::customers, std::nullopt), "field_Display name"},
};

// One of the shell's windows beside the panel, opened as the tray opens it, with the view it loads
// and the field its keys start in (none: the first control Tab reaches, a window without a field).
struct WindowCase {
    const char* name;
    const char* content;
    std::function<SecondaryWindow*(AppDelegate&)> open;
    const char* field;
    // Whether the shell is signed in to the loopback Planwright.
    bool signedIn = false;
};

const WindowCase windowCases[] = {
    {"settings", "settings/SettingsWindowContent.qml",
     [](AppDelegate& shell) { shell.openSettings(); return shell.settingsWindow(); }, nullptr},
    {"help", "help/HelpWindowContent.qml", [](AppDelegate& shell) { shell.openHelp(); return shell.helpWindow(); },
     "helpSearchField"},
    {"ChatGPT", "chatgpt/ChatGPTWindowContent.qml",
     [](AppDelegate& shell) { shell.openChatGPT(); return shell.chatgptWindow(); }, nullptr},
    {"lead", "leadcapture/LeadloomCaptureWindowContent.qml",
     [](AppDelegate& shell) { shell.openCapture(); return shell.captureWindow(); }, "leadloomNote"},
    {"appearance", "appearance/AppearanceWindowContent.qml",
     [](AppDelegate& shell) { shell.openAppearance(); return shell.appearanceWindow(); }, nullptr},
    // The theme editor: a theme duplicated is customized in the window's editor.
    {"theme editor", "appearance/AppearanceWindowContent.qml",
     [](AppDelegate& shell) {
         shell.openAppearance();
         SecondaryWindow* window = shell.appearanceWindow();
         if (auto* editor = window->contentItem()->findChild<QObject*>(QStringLiteral("themeEditorModel")))
             QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("preset:brimmoral")));
         return window;
     },
     "nameField"},
};

// The appearance window's view, where its sheets are asked for.
QObject* appearanceView(SecondaryWindow& window)
{
    return window.contentItem()->findChild<QObject*>(QStringLiteral("appearanceView"));
}

// The appearance window with a theme being customized, its name changed and not saved.
SecondaryWindow* customizingWithChanges(AppDelegate& shell)
{
    shell.openAppearance();
    SecondaryWindow* window = shell.appearanceWindow();
    QObject* editor = window->contentItem()->findChild<QObject*>(QStringLiteral("themeEditorModel"));
    if (!editor) return window;
    QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("preset:brimmoral")));
    QMetaObject::invokeMethod(editor, "setName", Q_ARG(QString, QStringLiteral("Harbor at dusk")));
    // The editor's name field takes the keys as the draft shows, before anything else is asked.
    const auto editing = [window, editor] {
        const QQuickItem* name = findNamedItem(window->contentItem(), QLatin1String("nameField"));
        return editor->property("unsaved").toBool() && name && name->hasActiveFocus();
    };
    if (!QTest::qWaitFor(editing, 10000)) stepFailed("The theme is not being edited.");
    return window;
}

// The sheets asked for inside one of the shell's windows, as the staff ask for them there: each
// case's view is the sheet's, and the window it opens in is the one it returns.
const WindowCase windowSheetCases[] = {
    {"theme import", "appearance/ThemeImportSheet.qml",
     [](AppDelegate& shell) {
         shell.openAppearance();
         SecondaryWindow* window = shell.appearanceWindow();
         if (QTest::qWaitForWindowExposed(window)) {
             QQuickItem* button = findNamedItem(window->contentItem(), QLatin1String("importButton"));
             if (button) clickCentre(*window, *button);
         }
         return window;
     },
     "importText"},
    {"theme delete question", "appearance/ConfirmSheet.qml",
     [](AppDelegate& shell) {
         shell.openAppearance();
         SecondaryWindow* window = shell.appearanceWindow();
         if (QObject* view = appearanceView(*window)) {
             QMetaObject::invokeMethod(view, "act", Q_ARG(QString, QStringLiteral("duplicate")),
                                       Q_ARG(QString, QStringLiteral("preset:brimmoral")));
             QMetaObject::invokeMethod(view, "act", Q_ARG(QString, QStringLiteral("delete")),
                                       Q_ARG(QString, QString::fromStdString(shell.themes().settings().active)));
         }
         return window;
     },
     nullptr},
    // Another theme chosen while one is customized with changes.
    {"theme discard question", "appearance/ConfirmSheet.qml",
     [](AppDelegate& shell) {
         SecondaryWindow* window = customizingWithChanges(shell);
         if (QObject* view = appearanceView(*window))
             QMetaObject::invokeMethod(view, "act", Q_ARG(QString, QStringLiteral("use")),
                                       Q_ARG(QString, QStringLiteral("preset:maple")));
         return window;
     },
     nullptr},
    // A theme chosen, sync turned on in the window's Auto & access tab, then the copy it kept in the
    // account removed.
    {"appearance sync removal", "settings/AppearanceSyncSettings.qml",
     [](AppDelegate& shell) {
         shell.themes().use(QStringLiteral("preset:maple"));
         shell.openAppearance();
         SecondaryWindow* window = shell.appearanceWindow();
         if (QObject* view = appearanceView(*window)) view->setProperty("tab", QStringLiteral("access"));
         AppearanceSyncModel& sync = shell.appearanceSync();
         const auto on = [&sync] {
             if (!sync.isOn() && !sync.isWorking() && !sync.blocker()) sync.startTurnOn();
             return sync.canRemove() && !sync.isWorking();
         };
         if (!QTest::qWaitFor(on, 10000)) stepFailed("Appearance sync did not turn on.");
         QQuickItem* remove = nullptr;
         const auto shown = [&] {
             remove = findNamedItem(window->contentItem(), QLatin1String("appearanceSyncRemove"));
             return remove && remove->isVisible();
         };
         if (QTest::qWaitForWindowExposed(window) && QTest::qWaitFor(shown, 10000)) clickCentre(*window, *remove);
         return window;
     },
     nullptr, true},
    // The window closed with Ctrl+W while a theme has changes.
    {"theme close question", "appearance/CloseQuestionSheet.qml",
     [](AppDelegate& shell) {
         SecondaryWindow* window = customizingWithChanges(shell);
         if (QTest::qWaitForWindowExposed(window)) QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
         return window;
     },
     nullptr},
};

// What a key typed at once does to the field that has the keys: a one-line field's text, selected
// whole, is replaced; a longer text (a window's note kept from before) gets the key where its
// cursor is.
void typeIntoField(QQuickWindow& window, QQuickItem& field)
{
    const QString before = field.property("text").toString();
    QTest::keyClick(&window, Qt::Key_7);
    const QString after = field.property("text").toString();
    if (field.inherits("QQuickTextInput")) {
        QCOMPARE(after, QStringLiteral("7"));
    } else {
        QCOMPARE(after.size(), before.size() + 1);
        QVERIFY2(after.contains(QLatin1Char('7')), qPrintable(after));
    }
}

// Whether the keys are in a field or on a control of `scope`: a text field that takes input, or a
// control Tab reaches.
bool keysInFieldOf(const QQuickItem* focused, const QQuickItem* scope)
{
    return focused && withinCover(focused, scope) && focused->isVisible() && focused->isEnabled() &&
           focused->activeFocusOnTab();
}


// Where each Return goes: the items it reached, and the buttons a press reached (the Space a
// Return on a button is turned into). Those presses are held back, so a walk acts on nothing.
class ReturnWatch final : public QObject {
public:
    ReturnWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ReturnWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* item = qobject_cast<QQuickItem*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!item) return false;
        const bool down = event->type() == QEvent::KeyPress;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && down) reached.append(item);
        if (key == Qt::Key_K && down && static_cast<QKeyEvent*>(event)->modifiers() == Qt::ControlModifier)
            reachedByCtrlK.append(item);
        if (key != Qt::Key_Space || !item->inherits("QQuickAbstractButton")) return false;
        if (event->type() == QEvent::KeyPress) pressed.append(item);
        return true;
    }
    void reset()
    {
        reached.clear();
        reachedByCtrlK.clear();
        pressed.clear();
    }
    QList<QQuickItem*> reached;
    QList<QQuickItem*> reachedByCtrlK;
    QList<QQuickItem*> pressed;
};

// The controls that had the keys while it watches, in turn.
class KeysHolder final : public QObject {
public:
    explicit KeysHolder(QQuickWindow& window) : window_(window)
    {
        note();
        connect(&window, &QQuickWindow::activeFocusItemChanged, this, &KeysHolder::note);
    }
    // The last of them outside `cover`: what had the keys before it opened.
    QQuickItem* before(const QQuickItem* cover) const
    {
        for (auto each = held_.crbegin(); each != held_.crend(); ++each)
            if (*each && !withinCover(*each, cover)) return *each;
        return nullptr;
    }

private:
    void note()
    {
        QQuickItem* item = window_.activeFocusItem();
        if (item && item != window_.contentItem() && item->activeFocusOnTab()) held_.append(item);
    }
    QQuickWindow& window_;
    QList<QPointer<QQuickItem>> held_;
};

bool isText(const QQuickItem* item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) &&
           !item->property("readOnly").toBool();
}

// Whether the control that has the keys shows it: a field by its own frame, any other by its ring.
bool showsRing(const QQuickItem* control)
{
    if (isText(control)) return control->hasActiveFocus();
    for (const QQuickItem* child : control->childItems())
        if (child->objectName() == QLatin1String("focusRing") && child->isVisible()) return true;
    return false;
}

// Whether `control` shows inside its window: within every scrolling or clipping item around it and
// within the window, whole where it fits (a taller one fills what shows of it).
bool inSight(const QQuickWindow& window, const QQuickItem* control)
{
    if (!control) return false;
    const QRectF bounds = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
    QRectF shown = bounds.intersected(QRectF(0, 0, window.width(), window.height()));
    QSizeF room(window.width(), window.height());
    for (const QQuickItem* around = control->parentItem(); around; around = around->parentItem()) {
        if (!around->clip() && !around->inherits("QQuickFlickable")) continue;
        const QRectF view = around->mapRectToScene(QRectF(0, 0, around->width(), around->height()));
        shown = shown.intersected(view);
        room = room.boundedTo(view.size());
    }
    return shown.height() + 1 >= std::min(bounds.height(), room.height()) &&
           shown.width() + 1 >= std::min(bounds.width(), room.width());
}

// Ctrl+K, then a held Ctrl+Return's repeats, over an open sheet: no field's text changes (a text
// field deletes from its caret to the line's end on Ctrl+K: the caret is put at its start), no
// key reaches a control, nothing is pressed, the sheet stays, and it says that the palette opens
// once it is closed.
void heldBackKeysChangeNothing(QQuickWindow& window, QQuickItem& sheet, QQuickItem* field)
{
    if (isText(field)) field->setProperty("cursorPosition", 0);
    const QString before = field ? field->property("text").toString() : QString();
    ReturnWatch watch;
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(CoverStack::top(window), &sheet);
    if (field) QCOMPARE(field->property("text").toString(), before);
    // No control hears it, whatever the desktop's text fields would make of it.
    QVERIFY2(watch.reachedByCtrlK.isEmpty(), qPrintable(describedItems(watch.reachedByCtrlK)));
    QVERIFY2(watch.pressed.isEmpty(), qPrintable(describedItems(watch.pressed)));
    const QQuickItem* notice = findNamedItem(window.contentItem(), QLatin1String("paletteHeldBack"));
    QVERIFY(notice && notice->isVisible());
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), true);
        QCoreApplication::sendEvent(&window, &held);
    }
    QVERIFY2(watch.reached.isEmpty(), qPrintable(describedItems(watch.reached)));
    QVERIFY2(watch.pressed.isEmpty(), qPrintable(describedItems(watch.pressed)));
    QCOMPARE(CoverStack::top(window), &sheet);
    if (field) QCOMPARE(field->property("text").toString(), before);
}

// Tab from the control that has the keys `steps` times; each Return on a button met presses that
// button and reaches nothing else. With `inside`, the keys never leave it.
void walkControls(QQuickWindow& window, int steps, QQuickItem* inside)
{
    ReturnWatch watch;
    for (int step = 0; step < steps; ++step) {
        QTest::keyClick(&window, Qt::Key_Tab);
        // Guarded: a Return that went on to the sheet's default action may close it.
        const QPointer<QQuickItem> focused = window.activeFocusItem();
        if (inside) QVERIFY2(withinCover(focused, inside), qPrintable(describedItems({focused})));
        // The control Tab reached is brought into sight, whatever view scrolls around it.
        QTRY_VERIFY2(inSight(window, focused), qPrintable(describedItems({focused})));
        if (!KeyLayer::isButton(focused)) continue;
        QVERIFY2(showsRing(focused), qPrintable(describedItems({focused})));
        const QString named = describedItems({focused});
        watch.reset();
        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY2(focused, qPrintable(named));
        QVERIFY2(watch.reached.isEmpty(), qPrintable(named));
        QVERIFY2(watch.pressed == QList<QQuickItem*>{focused.data()}, qPrintable(named));
        QCOMPARE(window.activeFocusItem(), focused.data());
    }
}


// A control that presses itself away, or off, as Tab and Return reach it, and the window it lies in.
struct GoneControlCase {
    const char* name;
    std::function<QQuickWindow*(SheetShell&)> open;
    struct Step {
        // The first shown, enabled control whose name starts with this is given the keys and Return.
        const char* control;
        // Typed first, where the keys are (a reason the step's form asks for).
        const char* typed = nullptr;
    };
    std::vector<Step> steps;
    // The control that goes away or turns off after the last step; by default its own.
    const char* gone = nullptr;
    // The control the keys must land on (or the field of it), when one is named.
    const char* landsOn = nullptr;
    // What the last step leaves to read, which stays in sight, no control above it in its view
    // taking the keys.
    const char* outcome = nullptr;
};

QQuickWindow* panelIn(SheetShell& shell) { return &shell.panel(); }

// The state of the demo's pickup of sales order 900004 in `pickups`' schedule.
PickupState demoPickupState(const PickupModel& pickups)
{
    for (const Pickup& pickup : pickups.schedule()->pickups)
        if (pickup.salesOrderID == "900004") return pickup.state;
    return PickupState::unknown;
}

// A real keyboard's press or release of Return in `window`, at its own time in milliseconds, not
// marked as a repeat (as a server that sends a held key as presses alone leaves it).
void sendReturn(QQuickWindow& window, QEvent::Type type, quint64 at)
{
    QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, 36, 0, 0, QStringLiteral("\r"));
    key.setTimestamp(at);
    QCoreApplication::sendEvent(&window, &key);
}

// A real keyboard's press and release of Return in `window`, at its own time in milliseconds.
void tapReturn(QQuickWindow& window, quint64 at)
{
    sendReturn(window, QEvent::KeyPress, at);
    sendReturn(window, QEvent::KeyRelease, at + 60);
}

// The line of the composer row that `item` lies in; empty outside a row.
QString lineOf(const QQuickItem* item)
{
    for (; item; item = item->parentItem())
        if (const QVariant line = item->property("lineID"); line.isValid()) return line.toString();
    return {};
}

// The composer's shown delete buttons, top to bottom.
std::vector<QQuickItem*> shownDeletes(QQuickItem* item)
{
    std::vector<QQuickItem*> found;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible()) return;
        if (each->objectName() == QLatin1String("removeLine") && each->isEnabled() && !lineOf(each).isEmpty()) found.push_back(each);
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(item);
    std::sort(found.begin(), found.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return found;
}

// The quote numbered `number` shown with its checkout started, and paid when `paid`: the card's
// button then reads "Refresh & resume".
QQuickWindow* checkoutShown(SheetShell& shell, const char* number, bool paid)
{
    AppModel& model = shell.model();
    CheckoutModel& checkouts = model.sales().checkouts();
    const std::optional<DocumentRecord> quote = selectNumbered(model, SearchMode::quotes, DocumentKind::quotes, number);
    if (!quote) return panelIn(shell);
    const auto settled = [&] { return checkouts.shown(quote->id) && !checkouts.isBusy(checkouts.shown(quote->id)->id); };
    checkouts.start(*quote);
    if (!QTest::qWaitFor(settled, 10000)) {
        stepFailed("The checkout did not start.");
        return panelIn(shell);
    }
    if (!paid) return panelIn(shell);
    checkouts.check(*checkouts.shown(quote->id));
    if (!QTest::qWaitFor([&] { return settled() && checkouts.shown(quote->id)->paid; }, 10000)) stepFailed("The checkout was not paid.");
    return panelIn(shell);
}

// INV-001 exchanged for QT-001 from its refund editor: the card stands in the editor's place with
// Check now, which the demo's exchange takes twice to end (its difference collected on Register the
// first time).
QQuickWindow* exchangeStarted(SheetShell& shell)
{
    AppModel& model = shell.model();
    RefundModel& refunds = model.sales().refunds();
    const std::optional<DocumentRecord> invoice = selectNumbered(model, SearchMode::invoices, DocumentKind::invoices, "INV-001");
    if (!invoice) return panelIn(shell);
    refunds.load(invoice->id);
    refunds.open(*invoice);
    if (!QTest::qWaitFor([&] { return refunds.editor() && refunds.editor()->plan && !refunds.editor()->planning; }, 10000)) {
        stepFailed("The refund editor did not open.");
        return panelIn(shell);
    }
    refunds.setKind(SquareRefund::Kind::exchange);
    refunds.setQuoteNumber("QT-001");
    refunds.everything();
    refunds.setReason("Wrong finish");
    // The fields show the draft before the editor goes.
    if (!QTest::qWaitFor([&] { return refunds.editor() && !refunds.editor()->planning; }, 10000) || !waitForFrame(shell.panel()))
        stepFailed("The exchange was not planned.");
    refunds.start();
    if (!QTest::qWaitFor([&] { return refunds.refund(invoice->id).has_value() && !refunds.editor(); }, 10000))
        stepFailed("The exchange did not start.");
    return panelIn(shell);
}

const GoneControlCase goneControlCases[] = {
    // The demo quote's ready checkout cancelled: the question goes with its button, and the card
    // changes under it into the start of a new checkout, which takes the keys.
    {"checkout cancelled", [](SheetShell& shell) { return checkoutShown(shell, "QT-003", false); },
     {{"cancelCheckoutButton"}, {"cancelCheckoutConfirm"}}, nullptr, "startCheckoutButton"},
    // The card moves to today's group with "Fulfill now" where "Mark picked up" was: the keys go
    // to its undo.
    {"pickup marked picked up", [](SheetShell& shell) {
         shell.model().switchMode(SearchMode::salesOrders);
         shell.model().sales().pickups().show();
         return panelIn(shell);
     }, {{"pickupAction_900001_picked_up"}}, nullptr, "pickupAction_900001_undo"},
    // The checkout completed by "Refresh & resume", its last button: "Sale complete" stays in
    // sight, and nothing of the quote's detail above it (a line's quick look at its top) takes the
    // keys; the search does.
    {"checkout completed", [](SheetShell& shell) { return checkoutShown(shell, "QT-002", true); }, {{"checkPaymentButton"}}, nullptr, "searchField", "checkoutBadge"},
    // The exchange ended by Check now: its card stays in sight, and the keys go on under it to the
    // start of another refund, never up to the invoice's "Copy details".
    {"exchange checked", exchangeStarted, {{"refundCheckButton"}, {"refundCheckButton"}}, nullptr, "refundStartButton", "refundBadge"},
    {"Square sale resolved", [](SheetShell& shell) {
         shell.model().sales().squareSales().openReview();
         return panelIn(shell);
     }, {{"squareAction_"}, {"squareConfirm_", "Counted twice"}}},
    // The window's only field, where its keys start, has them again.
    {"lead cleared", [](SheetShell& shell) -> QQuickWindow* {
         shell.delegate->openCapture();
         return shell.delegate->captureWindow();
     }, {{"leadloomClear", "Met at the counter"}}, nullptr, "leadloomNote"},
    // The company's name changed by the user, then the maker's details restored: the button turns
    // itself off, and the keys move on with their ring, never into a company field.
    {"Brimmoral details restored", [](SheetShell& shell) -> QQuickWindow* {
         shell.delegate->openSettings();
         SecondaryWindow* settings = shell.delegate->settingsWindow();
         QQuickItem* company = nullptr;
         if (!QTest::qWaitForWindowExposed(settings) ||
             !QTest::qWaitFor([&] { return (company = findNamedItem(settings->contentItem(), QLatin1String("companyName"))) != nullptr; }, 10000)) {
             stepFailed("Settings did not show the company's name.");
             return settings;
         }
         QQuickItem* name = findNamedItem(company, QLatin1String("input"));
         FocusReturn::reveal(*name);
         name->forceActiveFocus(Qt::MouseFocusReason);
         QTest::keyClick(settings, Qt::Key_End);
         QTest::keyClick(settings, Qt::Key_S);
         return settings;
     }, {{"restoreCompany"}}},
};

// The texts of the window's fields that reach customers (the company details every quote prints).
QStringList customerTexts(QQuickWindow& window)
{
    QStringList texts;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
        if (const KeyRules* rules = KeyRules::of(item); rules && rules->reachesCustomers())
            texts.append(item->property("text").toString());
        for (QQuickItem* child : item->childItems()) look(child);
    };
    look(window.contentItem());
    return texts;
}

// The first shown, enabled item under `item` whose name starts with `prefix`, and that reads `text`
// when one is given.
QQuickItem* shownItem(QQuickItem* item, const char* prefix, const QString& text = QString())
{
    if (!item->isVisible()) return nullptr;
    if (item->objectName().startsWith(QLatin1String(prefix)) && item->isEnabled() &&
        (text.isNull() || item->property("text").toString() == text))
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownItem(child, prefix, text)) return found;
    return nullptr;
}
// The first shown, enabled control Tab reaches whose name starts with `prefix` (not a sheet named
// alike: "cancelCheckoutConfirmation" around "cancelCheckoutConfirm").
QQuickItem* shownTabControl(QQuickItem* item, const char* prefix)
{
    if (!item->isVisible()) return nullptr;
    if (item->activeFocusOnTab() && item->isEnabled() && item->objectName().startsWith(QLatin1String(prefix))) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownTabControl(child, prefix)) return found;
    return nullptr;
}
// That control, else the first shown item of the name (a part, an editor).
QQuickItem* shownControl(QQuickWindow& window, const char* prefix)
{
    QQuickItem* control = shownTabControl(window.contentItem(), prefix);
    return control ? control : shownItem(window.contentItem(), prefix);
}

// The Square review sheet opened over the shell's panel; none when it never shows.
QQuickItem* shownSquareReview(SheetShell& shell)
{
    if (!QTest::qWaitForWindowExposed(&shell.panel())) return nullptr;
    shell.model().sales().squareSales().openReview();
    QQuickItem* sheet = nullptr;
    return QTest::qWaitFor([&] { return (sheet = CoverStack::top(shell.panel())) != nullptr; }, 10000) ? sheet : nullptr;
}

}  // namespace

class SheetKeysTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets")); }
    void init() { failOnQmlWarnings(); }
    // A row that failed may leave what the next one must not meet.
    void cleanup() { shared_.dropIfFailed(); }
    void cleanupTestCase() { shared_.drop(); }

    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown_data() { coverRows(); }

    // Whatever covers the panel keeps the keys when the hot key hides and shows the panel: typed
    // text and Ctrl+C go to it, not to the search field behind it, and Escape closes it alone.
    void theTopCoverTakesTheKeysAfterThePanelWasHiddenAndShown()
    {
        QFETCH(int, index);
        std::optional<SheetShell> own;
        SheetShell& shell = coverCases()[index].signedIn ? own.emplace(true) : demoShell();
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        const auto& delegate = shell.delegate;
        QVERIFY(openCover(coverCases()[index], model, panel));
        QQuickItem* cover = CoverStack::top(panel);
        QVERIFY(CoverStack::holdsFocus(panel));
        // Drawn at the panel's size for a reviewer: the sheet's title and footer in sight.
        panel.resize(940, 590);
        QVERIFY(waitForFrame(panel));
        const QString picture = QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets/") + QString::fromLatin1(coverCases()[index].name) + QStringLiteral(".png");
        QVERIFY(panel.grabWindow().save(picture));
        const QList<QQuickItem*> hidden = outOfSight(cover);
        QVERIFY2(hidden.isEmpty(), qPrintable(describedItems(hidden)));
        const bool composer = model.quote().isPresented();
        const std::string query = model.itemDirectory().query();

        delegate->hideSearch(false);
        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(CoverStack::holdsFocus(panel));

        // Even with the focus sent to the search field behind it, the next key is the cover's.
        QQuickItem* field = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(field);
        field->forceActiveFocus();
        KeyReceivers keys;
        QTest::keyClick(&panel, Qt::Key_Z);
        QVERIFY(withinCover(keys.receiver, cover));
        keys.reset();
        QTest::keyClick(&panel, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(withinCover(keys.receiver, cover));
        QCOMPARE(model.itemDirectory().query(), query);
        QVERIFY(panel.isVisible());

        keys.reset();
        QTest::keyClick(&panel, Qt::Key_Escape);
        // A sheet's own Escape shortcut takes the key before any item does.
        QVERIFY(!keys.receiver || withinCover(keys.receiver, cover));
        if (coverCases()[index].closedByEscape)
            QTRY_VERIFY(coverCases()[index].closedByEscape(model));
        else
            QTRY_VERIFY(CoverStack::top(panel) != cover);
        QVERIFY(panel.isVisible());
        QCOMPARE(model.quote().isPresented(), composer);
    }

    void everySheetKeepsOneRuleForItsKeys_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<int>("cover");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("windowSheet");
        QTest::addColumn<double>("textSize");
        for (int index = 0; index < int(std::size(firstFieldCases)); ++index)
            QTest::newRow(firstFieldCases[index].name) << index << -1 << -1 << -1 << 1.0;
        for (int index = 0; index < int(coverCases().size()); ++index)
            QTest::newRow((std::string("cover ") + coverCases()[index].name).c_str()) << -1 << index << -1 << -1 << 1.0;
        for (int index = 0; index < int(std::size(windowCases)); ++index)
            QTest::newRow((std::string("window ") + windowCases[index].name).c_str()) << -1 << -1 << index << -1 << 1.0;
        for (int index = 0; index < int(std::size(windowSheetCases)); ++index)
            QTest::newRow((std::string("window sheet ") + windowSheetCases[index].name).c_str()) << -1 << -1 << -1 << index << 1.0;
        // At the largest text the sheets and windows that scroll push their controls further down.
        for (int index = 0; index < int(coverCases().size()); ++index)
            if (std::string(coverCases()[index].name) == "cabinet list")
                QTest::newRow("cover cabinet list at 135 % text") << -1 << index << -1 << -1 << 1.35;
        for (int index = 0; index < int(std::size(windowCases)); ++index)
            if (std::string(windowCases[index].name) != "ChatGPT" && std::string(windowCases[index].name) != "theme editor")
                QTest::newRow((std::string("window ") + windowCases[index].name + " at 135 % text").c_str())
                    << -1 << -1 << index << -1 << 1.35;
    }

    // One rule for the keys of every sheet, editor, question and window. It opens ready for typing:
    // the first key typed is in its first field (a one-line field's text selected whole is
    // replaced), as it is in the refund editor; one without a field, or whose first field prints on
    // every quote, has the keys on its first control, its ring showing. Return on each button Tab
    // reaches presses that button and goes no further (no default action of the sheet); Tab, once
    // more than it has controls, never leaves the sheet; Ctrl+K and a held Ctrl+Return over a sheet
    // change no field and press nothing; Escape closes the sheet alone, and the keys are back where
    // they were before it opened.
    void everySheetKeepsOneRuleForItsKeys()
    {
        TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
        QFETCH(int, sheet);
        QFETCH(int, cover);
        QFETCH(int, window);
        QFETCH(int, windowSheet);
        QFETCH(double, textSize);
        const bool signedIn = (cover >= 0 && coverCases()[cover].signedIn) ||
                              (windowSheet >= 0 && windowSheetCases[windowSheet].signedIn);
        // A window's row changes what the next would open on: it has a shell of its own.
        std::optional<SheetShell> own;
        SheetShell& shell = signedIn || window >= 0 || windowSheet >= 0 || textSize != 1.0 ? own.emplace(signedIn) : demoShell();
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        if (textSize != 1.0) shell.delegate->themes().update([textSize](AppearanceSettings& settings) { settings.textSize = textSize; });
        QQuickWindow* shown = &panel;
        QQuickItem* scope = nullptr;
        const char* fieldName = nullptr;
        std::optional<KeysHolder> holder;
        if (sheet >= 0 || cover >= 0) holder.emplace(panel);
        if (sheet >= 0) {
            firstFieldCases[sheet].open(model, panel);
            QTRY_VERIFY((scope = CoverStack::top(panel)) != nullptr);
            fieldName = firstFieldCases[sheet].field;
        } else if (cover >= 0) {
            QVERIFY(openCover(coverCases()[cover], model, panel));
            scope = CoverStack::top(panel);
        } else if (window >= 0) {
            SecondaryWindow* opened = windowCases[window].open(*shell.delegate);
            QVERIFY(opened && QTest::qWaitForWindowExposed(opened));
            shown = opened;
            scope = opened->contentItem();
            fieldName = windowCases[window].field;
        } else {
            SecondaryWindow* opened = windowSheetCases[windowSheet].open(*shell.delegate);
            if (QTest::currentTestFailed()) return;
            QVERIFY(opened && QTest::qWaitForWindowExposed(opened));
            shown = opened;
            QTRY_VERIFY((scope = CoverStack::top(*opened)) != nullptr);
            fieldName = windowSheetCases[windowSheet].field;
        }
        // Every case but a window's own opens a sheet, in the panel or in another window.
        const bool sheetOpen = window < 0;
        QQuickItem* field = nullptr;
        if (fieldName) {
            QTRY_VERIFY((field = findNamedItem(scope, QLatin1String(fieldName))) && field->isVisible() && field->isEnabled());
            QTRY_VERIFY(field->hasActiveFocus());
        } else if (controlsIn(scope).isEmpty() || (sheetOpen && !(KeyRules::of(scope) && KeyRules::of(scope)->isSheet()))) {
            // A popover (the quick look) or a cover without a control keeps the keys itself.
            QTRY_VERIFY(withinCover(shown->activeFocusItem(), scope));
            return;
        } else {
            QTRY_VERIFY2(keysInFieldOf(shown->activeFocusItem(), scope), qPrintable(describedItems({shown->activeFocusItem()})));
            field = shown->activeFocusItem();
            // A question comes up on a button that changes nothing: a stray key destroys nothing.
            QVERIFY2(!field->property("destructive").toBool(), qPrintable(describedItems({field})));
        }
        QTRY_VERIFY2(showsRing(shown->activeFocusItem()), qPrintable(describedItems({shown->activeFocusItem()})));
        const bool text = isText(field);
        // A cover that holds a field Tab reaches has the keys in one.
        const auto hasText = [](QQuickItem* within) {
            for (QQuickItem* control : controlsIn(within))
                if (control->inherits("QQuickTextInput") || control->inherits("QQuickTextEdit")) return true;
            return false;
        };
        if (!text && (cover >= 0 || windowSheet >= 0)) QVERIFY2(!hasText(scope), qPrintable(describedItems(controlsIn(scope))));
        // The company's name prints on every quote: a stray key never lands in it.
        if (const QQuickItem* company = findNamedItem(scope, QLatin1String("companyName")))
            QVERIFY(!withinCover(field, company));
        if (text) typeIntoField(*shown, *field);
        if (QTest::currentTestFailed()) return;
        if (sheetOpen) QCOMPARE(CoverStack::top(*shown), scope);
        // Over a sheet, Ctrl+K and a held Ctrl+Return do nothing to what is open.
        if (KeyRules::of(scope) && KeyRules::of(scope)->isSheet()) {
            heldBackKeysChangeNothing(*shown, *scope, field);
            if (QTest::currentTestFailed()) return;
        }

        // A window's own controls go on into a long form: its first ones are enough.
        const int controls = int(controlsIn(scope).size());
        const bool lazy = cover >= 0 && coverCases()[cover].rowsMadeInSight;
        walkControls(*shown, sheetOpen ? std::min(controls + 1, lazy ? 12 : 80) : std::min(controls, 30), sheetOpen ? scope : nullptr);
        if (QTest::currentTestFailed() || !sheetOpen) return;
        QCOMPARE(CoverStack::top(*shown), scope);

        QTest::keyClick(shown, Qt::Key_Escape);
        if (cover >= 0 && coverCases()[cover].closedByEscape) {
            // An inner part closed: its sheet has the keys again.
            QTRY_VERIFY(coverCases()[cover].closedByEscape(shell.model()));
            QCOMPARE(CoverStack::top(*shown), scope);
            QVERIFY(CoverStack::holdsFocus(*shown));
            QVERIFY(keysInFieldOf(shown->activeFocusItem(), scope));
            return;
        }
        QTRY_VERIFY(CoverStack::top(*shown) != scope);
        QQuickItem* focused = shown->activeFocusItem();
        QVERIFY2(focused && focused->isVisible() && focused != shown->contentItem() && !withinCover(focused, scope),
                 qPrintable(describedItems({focused})));
        if (QQuickItem* before = holder ? holder->before(scope) : nullptr) {
            QCOMPARE(focused, before);
            if (isText(focused)) {
                QTest::keyClick(shown, Qt::Key_Q);
                QVERIFY2(focused->property("text").toString().endsWith(QLatin1Char('q')),
                         qPrintable(focused->property("text").toString()));
            }
        }
    }

    void returnOnBackToEditingGoesBackAndSavesNothing_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::newRow("invoice") << QStringLiteral("invoice");
        QTest::newRow("payment") << QStringLiteral("payment");
        QTest::newRow("sales return") << QStringLiteral("sales return");
    }

    // The amounts a save changes are confirmed first: a held Ctrl+Return's repeats confirm nothing;
    // Shift+Tab to "Back to editing" and Return goes back to the form with the change kept and
    // nothing saved.
    void returnOnBackToEditingGoesBackAndSavesNothing()
    {
        QFETCH(QString, editor);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        PanelEditing& editing = model.editing();
        std::function<bool()> confirming;
        std::function<bool()> saving;
        std::function<bool()> open;
        // The editor's state as the test reads it: asking, saving, open with the change unsaved.
        const auto watch = [&](auto& edit) {
            confirming = [&edit] { return edit.hasConfirmation(); };
            saving = [&edit] { return edit.isSaving(); };
            open = [&edit] { return edit.isOpen() && edit.canSave(); };
        };
        if (editor == QLatin1String("invoice")) {
            const auto asking = std::find_if(coverCases().begin(), coverCases().end(), [](const CoverCase& each) {
                return std::string(each.name) == "amount confirmation";
            });
            QVERIFY(asking != coverCases().end() && openCover(*asking, model, panel));
            watch(editing.recordEdit());
        } else if (editor == QLatin1String("payment")) {
            selectFirst(model, SearchMode::paymentsReceived, DocumentKind::paymentsReceived);
            PaymentEditModel& edit = editing.paymentEdit();
            QTest::keyClick(&panel, Qt::Key_E, Qt::ControlModifier);
            QTRY_VERIFY(edit.hasOriginal() && !edit.canSave() && !edit.form().applied.empty());
            edit.setApplied(QString::fromStdString(edit.form().applied.begin()->first), QStringLiteral("1"));
            QVERIFY(edit.canSave());
            QTest::keyClick(&panel, Qt::Key_Return, Qt::ControlModifier);
            watch(edit);
        } else {
            selectFirst(model, SearchMode::salesReturns, DocumentKind::salesReturns);
            SalesReturnEditModel& edit = editing.salesReturnEdit();
            QTest::keyClick(&panel, Qt::Key_E, Qt::ControlModifier);
            QTRY_VERIFY(edit.hasOriginal() && !edit.form().quantities.empty());
            const auto& [line, quantity] = *edit.form().quantities.begin();
            edit.setReturned(QString::fromStdString(line), quantity == "1" ? QStringLiteral("2") : QStringLiteral("1"));
            QVERIFY(edit.canSave());
            QTest::keyClick(&panel, Qt::Key_Return, Qt::ControlModifier);
            watch(edit);
        }
        QTRY_VERIFY(confirming());
        // Ctrl+Return still held past the desktop's repeat delay: the confirmation takes only a key
        // pressed after it came up.
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"), true);
            QCoreApplication::sendEvent(&panel, &held);
        }
        QVERIFY(waitForFrame(panel));
        QVERIFY(confirming());
        QVERIFY(!saving());
        QQuickItem* back = nullptr;
        const auto onBack = [&] {
            back = panel.activeFocusItem();
            return back && back->property("text").toString() == QLatin1String("Back to editing");
        };
        for (int step = 0; step < 6 && !onBack(); ++step) QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(onBack(), qPrintable(describedItems({panel.activeFocusItem()})));
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(!confirming());
        // The change stays in the form, not saved: Save is still offered; the keys are back in
        // the field that had them as the question came.
        QVERIFY(!saving());
        QVERIFY(open());
        QTRY_VERIFY2(isText(panel.activeFocusItem()), qPrintable(describedItems({panel.activeFocusItem()})));
        QVERIFY(waitForFrame(panel));
        QVERIFY(!saving());
        QVERIFY(open());
    }

    // The palette over the refund editor takes every key: the words go to its search, no field of
    // the editor changes, and Return runs the command they chose.
    void thePaletteOverTheRefundEditorTakesTheTyping()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = model.documents(DocumentKind::invoices);
        const DocumentRecord* invoice = nullptr;
        for (const DocumentRecord& record : invoices.records())
            if (record.number == "INV-002") invoice = &record;
        QVERIFY(invoice);
        invoices.selectID(QString::fromStdString(invoice->id));
        RefundModel& refunds = model.sales().refunds();
        refunds.load(invoice->id);
        refunds.open(*invoice);
        QTRY_VERIFY(refunds.editor() && refunds.editor()->plan);
        QQuickItem* charges = nullptr;
        QTRY_VERIFY((charges = findNamedItem(panel.contentItem(), QLatin1String("charges"))) && charges->isVisible());
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = panel.activeFocusItem()) && isText(field));
        const auto texts = [&panel] {
            QStringList all;
            for (QQuickItem* control : controlsIn(findNamedItem(panel.contentItem(), QLatin1String("refundFields"))))
                all.append(control->property("text").toString());
            return all;
        };
        const QStringList before = texts();

        QTest::keyClick(&panel, Qt::Key_K, Qt::ControlModifier);
        PaletteModel& palette = shell.delegate->palette();
        QVERIFY(palette.isOpen());
        typeText(panel, QStringLiteral("All checkouts"));
        QCOMPARE(palette.property("query").toString(), QStringLiteral("All checkouts"));
        QCOMPARE(texts(), before);
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(model.sales().checkouts().listShown());
        QVERIFY(!model.sales().squareSales().property("isShown").toBool());
        QVERIFY(!palette.isOpen());
        QCOMPARE(texts(), before);
    }

    void aSheetOpenedFromThePaletteGivesTheKeysBackToTheSearch_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"Pickups", "Sales history", "All checkouts", "Shopify orders", "Square sales"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }

    // A sheet a palette command opened gives the keys, once it closes, to the search field that had
    // them before the palette: typing searches again.
    void aSheetOpenedFromThePaletteGivesTheKeysBackToTheSearch()
    {
        QFETCH(QString, command);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.switchMode(SearchMode::salesOrders);
        QQuickItem* search = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus();
        QTest::keyClick(&panel, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(shell.delegate->palette().isOpen());
        typeText(panel, command);
        QTest::keyClick(&panel, Qt::Key_Return);
        QQuickItem* sheet = nullptr;
        QTRY_VERIFY((sheet = CoverStack::top(panel)) != nullptr && KeyRules::of(sheet) && KeyRules::of(sheet)->isSheet());
        QVERIFY(!shell.delegate->palette().isOpen());
        QTRY_VERIFY(CoverStack::holdsFocus(panel));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) == nullptr);
        QTRY_COMPARE(panel.activeFocusItem(), search);
        QTest::keyClick(&panel, Qt::Key_Q);
        QVERIFY2(search->property("text").toString().endsWith(QLatin1Char('q')), qPrintable(search->property("text").toString()));
    }

    // A sheet opened by Return on a button Tab reached gives the keys back to that button, its ring
    // showing, as it closes: the next Return opens it again.
    void aSheetOpenedFromTheKeysGivesThemBackToItsButton()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTest::keyClick(&panel, Qt::Key_6, Qt::ControlModifier);
        typeText(panel, QStringLiteral("INV-003"));
        QVERIFY(waitForFrame(panel));
        QQuickItem* button = nullptr;
        for (int step = 0; step < 12; ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab);
            button = panel.activeFocusItem();
            if (button && button->objectName() == QLatin1String("squareSalesButton")) break;
            button = nullptr;
        }
        QVERIFY2(button, qPrintable(describedItems({panel.activeFocusItem()})));
        QTest::keyClick(&panel, Qt::Key_Return);
        QQuickItem* sheet = nullptr;
        QTRY_VERIFY((sheet = CoverStack::top(panel)) != nullptr);
        QTRY_VERIFY(CoverStack::holdsFocus(panel));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) == nullptr);
        QTRY_COMPARE(panel.activeFocusItem(), button);
        QVERIFY(showsRing(button));
    }

    // Escape in a sale's Resolve form closes the form alone, the sheet staying; the reason typed is
    // there again when the form opens again.
    void escapeInSquareResolveClosesTheFormAndKeepsTheReason()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QQuickItem* sheet = shownSquareReview(shell);
        QVERIFY(sheet);
        QQuickItem* action = nullptr;
        const auto actionShown = [&] {
            for (QQuickItem* control : controlsIn(sheet))
                if (control->objectName().startsWith(QLatin1String("squareAction_"))) return (action = control) != nullptr;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(actionShown(), 10000);
        // Named by the item's key, a UUID, and the action.
        const QString key = action->objectName().section(QLatin1Char('_'), 1, 1);
        action->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel, Qt::Key_Return);
        QQuickItem* reason = nullptr;
        const QByteArray reasonName = QStringLiteral("squareReason_%1").arg(key).toLatin1();
        QTRY_VERIFY((reason = findNamedItem(sheet, QLatin1String(reasonName))) && reason->isVisible());
        QTRY_VERIFY(reason->hasActiveFocus());
        typeText(panel, QStringLiteral("Counted twice"));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!reason->isVisible());
        QCOMPARE(CoverStack::top(panel), sheet);
        QVERIFY(CoverStack::holdsFocus(panel));
        QTRY_VERIFY(KeyLayer::isButton(panel.activeFocusItem()));
        const QByteArray actionName = action->objectName().toLatin1();
        action = findNamedItem(sheet, QLatin1String(actionName));
        QVERIFY(action);
        action->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(reason->isVisible());
        QCOMPARE(reason->property("text").toString(), QStringLiteral("Counted twice"));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!reason->isVisible());
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) != sheet);
    }


    void aControlThatGoesAwayWithTheKeysHandsThemOn_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; index < int(std::size(goneControlCases)); ++index)
            QTest::newRow(goneControlCases[index].name) << index;
    }

    // A button that hides, greys or removes itself as Return presses it leaves the keys on a control
    // of the same window, its ring showing: the one that took its place, the next, or the first
    // field. A key typed next is never lost, and Tab goes on from there.
    void aControlThatGoesAwayWithTheKeysHandsThemOn()
    {
        QFETCH(int, index);
        const GoneControlCase& row = goneControlCases[index];
        SheetShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        QQuickWindow* window = row.open(shell);
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        QPointer<QQuickItem> pressed;
        QPointer<QQuickItem> gone;
        for (const GoneControlCase::Step& step : row.steps) {
            if (step.typed) typeText(*window, QString::fromLatin1(step.typed));
            QTRY_VERIFY2_WITH_TIMEOUT((pressed = shownControl(*window, step.control)) != nullptr, step.control, 10000);
            if (!row.gone || QLatin1String(row.gone) == QLatin1String(step.control)) gone = pressed;
            // A question opens on its own first control: the step's is given the keys after that.
            if (const QQuickItem* cover = CoverStack::top(*window); cover && withinCover(pressed, cover)) {
                QTRY_VERIFY(withinCover(window->activeFocusItem(), cover));
                QVERIFY(waitForFrame(*window));
            }
            pressed->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(window, Qt::Key_Return);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!gone || !gone->isVisible() || !gone->isEnabled(), 10000);
        const auto keysOnAControl = [window] {
            QQuickItem* focused = window->activeFocusItem();
            const QQuickItem* top = CoverStack::top(*window);
            return focused && focused != window->contentItem() && focused->isVisible() && focused->isEnabled() &&
                   (focused->activeFocusOnTab() || isText(focused)) && (!top || withinCover(focused, top));
        };
        QTRY_VERIFY2(keysOnAControl(), qPrintable(describedItems({window->activeFocusItem()})));
        if (row.landsOn) {
            QTRY_VERIFY2(withinCover(window->activeFocusItem(), shownControl(*window, row.landsOn)),
                         qPrintable(describedItems({window->activeFocusItem()})));
        }
        QVERIFY2(showsRing(window->activeFocusItem()), qPrintable(describedItems({window->activeFocusItem()})));
        QVERIFY(inSight(*window, window->activeFocusItem()));
        if (row.outcome) {
            const QQuickItem* outcome = shownItem(window->contentItem(), row.outcome);
            QVERIFY(waitForFrame(*window));
            QVERIFY2(inSight(*window, outcome), row.outcome);
            // No control above it in its own view holds the keys.
            QQuickItem* focused = window->activeFocusItem();
            const QQuickItem* view = outcome->parentItem();
            while (view && !view->inherits("QQuickFlickable")) view = view->parentItem();
            if (view && withinCover(focused, view))
                QVERIFY2(focused->mapToScene(QPointF()).y() >= outcome->mapToScene(QPointF()).y(),
                         qPrintable(describedItems({focused})));
        }
        const QPointer<QQuickItem> holder = window->activeFocusItem();
        // A key typed next lands in no field that customers read.
        const QStringList printed = customerTexts(*window);
        QTest::keyClick(window, Qt::Key_Q);
        QCOMPARE(customerTexts(*window), printed);
        QCOMPARE(window->activeFocusItem(), holder.data());
        QTest::keyClick(window, Qt::Key_Tab);
        QTRY_VERIFY(window->activeFocusItem() && window->activeFocusItem() != holder.data() &&
                    window->activeFocusItem() != window->contentItem());
    }

    // "Cancel sign-in", by Return or the mouse, gives the keys to "Sign in", which took its place,
    // its ring showing: a key typed then goes nowhere near the company's name every quote prints.
    void cancellingTheSignInGivesTheKeysToSignIn()
    {
        // Settings of the loopback Planwright, whose sign-in page is left open: the sign-in stays
        // under way until it is cancelled.
        SheetShell shell(false, [](AppModel::Settings&) {});
        shell.fixture.session.browser.answers = false;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        shell.delegate->openSettings();
        SecondaryWindow* settings = shell.delegate->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
        QQuickItem* signIn = nullptr;
        QTRY_VERIFY((signIn = shownControl(*settings, "signInButton")) != nullptr);
        QQuickItem* company = findNamedItem(settings->contentItem(), QLatin1String("companyName"));
        QVERIFY(company);
        QQuickItem* name = findNamedItem(company, QLatin1String("input"));
        QVERIFY(name);
        const QString printed = name->property("text").toString();
        for (const bool byMouse : {false, true}) {
            signIn->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(settings, Qt::Key_Return);
            QQuickItem* cancel = nullptr;
            QTRY_VERIFY((cancel = shownControl(*settings, "cancelSignInButton")) != nullptr);
            QTRY_COMPARE(settings->activeFocusItem(), cancel);
            if (byMouse) {
                FocusReturn::reveal(*cancel);
                QVERIFY(waitForFrame(*settings));
                clickCentre(*settings, *cancel);
            } else {
                QTest::keyClick(settings, Qt::Key_Return);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(signIn->isEnabled() && !cancel->isVisible(),
                                      byMouse ? "cancelled by the mouse" : "cancelled by Return", 10000);
            QTRY_COMPARE(settings->activeFocusItem(), signIn);
            QVERIFY(showsRing(signIn));
            QTest::keyClick(settings, Qt::Key_Q);
            QCOMPARE(name->property("text").toString(), printed);
            QCOMPARE(settings->activeFocusItem(), signIn);
        }
    }

    // An upcoming pickup marked picked up by Return moves to today's group: the keys go with its
    // card, to the control at the same place in it, its ring showing.
    void aPickupCardThatMovesTakesTheKeysWithIt()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        PickupModel& pickups = shell.model().sales().pickups();
        pickups.show();
        QQuickItem* mark = nullptr;
        QTRY_VERIFY((mark = shownControl(panel, "pickupAction_900004_picked_up")) != nullptr);
        const qreal before = mark->mapToScene(QPointF()).y();
        mark->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel, Qt::Key_Return);
        QQuickItem* moved = nullptr;
        QTRY_VERIFY((moved = shownControl(panel, "pickupAction_900004_undo")) != nullptr);
        const auto inTheCard = [&panel] {
            const QQuickItem* focused = panel.activeFocusItem();
            return focused && focused->objectName().startsWith(QLatin1String("pickupAction_900004_"));
        };
        QTRY_VERIFY2(inTheCard(), qPrintable(describedItems({panel.activeFocusItem()})));
        QQuickItem* holder = panel.activeFocusItem();
        QVERIFY(holder->mapToScene(QPointF()).y() < before);
        QVERIFY(showsRing(holder));
        QTRY_VERIFY(inSight(panel, holder));
        pickups.close();
    }

    void aReturnAgainAfterAPickupMovedReachesNothing_data()
    {
        QTest::addColumn<quint64>("again");
        QTest::addColumn<bool>("letGoBetween");
        QTest::addColumn<bool>("undoes");
        QTest::newRow("pressed again within the second") << quint64(5400) << true << false;
        QTest::newRow("held, within the second") << quint64(5400) << false << false;
        QTest::newRow("held past the second") << quint64(6500) << false << false;
        QTest::newRow("pressed again past the second") << quint64(6500) << true << true;
    }

    // Return on "Mark picked up" moves the card to today's group with "Fulfill now" where the
    // button was, and the keys go to "Undo picked up". Return again within the second was aimed
    // where the keys were, and the key held (pressed again with no release between, unmarked as a
    // repeat, as a server sending held keys as presses alone leaves it) reaches nothing however
    // long it is held: the order stays picked up, not fulfilled and not undone. A press after the
    // key came up and the second passed is the user's answer and undoes it.
    void aReturnAgainAfterAPickupMovedReachesNothing()
    {
        QFETCH(quint64, again);
        QFETCH(bool, letGoBetween);
        QFETCH(bool, undoes);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        PickupModel& pickups = shell.model().sales().pickups();
        pickups.show();
        const auto state = [&pickups] { return demoPickupState(pickups); };
        QQuickItem* mark = nullptr;
        QTRY_VERIFY((mark = shownControl(panel, "pickupAction_900004_picked_up")) != nullptr);
        mark->forceActiveFocus(Qt::TabFocusReason);
        sendReturn(panel, QEvent::KeyPress, 5000);
        QPointer<QQuickItem> undo;
        QTRY_VERIFY((undo = shownControl(panel, "pickupAction_900004_undo")) != nullptr);
        QTRY_COMPARE(panel.activeFocusItem(), undo.data());
        QCOMPARE(state(), PickupState::pickedUp);
        if (letGoBetween) sendReturn(panel, QEvent::KeyRelease, 5060);
        for (quint64 at = again; at < again + 300; at += 100) sendReturn(panel, QEvent::KeyPress, at);
        sendReturn(panel, QEvent::KeyRelease, again + 300);
        QVERIFY(waitForFrame(panel));
        if (undoes) {
            QTRY_COMPARE(state(), PickupState::scheduled);
            QVERIFY(waitForFrame(panel));
            QCOMPARE(state(), PickupState::scheduled);
        } else {
            QCOMPARE(state(), PickupState::pickedUp);
            QVERIFY(undo && undo->isVisible());
            QCOMPARE(panel.activeFocusItem(), undo.data());
            QVERIFY(showsRing(undo));
            tapReturn(panel, 8000);
            QTRY_COMPARE(state(), PickupState::scheduled);
        }
        pickups.close();
    }

    // Return on "Claim this sale", and again 0.4 s later by the keyboard's clock: the claim closes
    // its sheet and the keys go back to the search, at which the second press was not aimed. The
    // sale is claimed once and the clipboard keeps what it held (the search's Return copies the
    // quote over it); a press that comes later is the search's again.
    void aReturnPressedAgainAtOnceAfterAClaimClosedItsSheetReachesNothing()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        AppModel& model = shell.model();
        SquareSalesModel& sales = model.sales().squareSales();
        QVERIFY(selectNumbered(model, SearchMode::quotes, DocumentKind::quotes, "QT-001"));
        const QString kept = QStringLiteral("Measured the Holloway galley: 142 in.");
        QGuiApplication::clipboard()->setText(kept);
        // The claim buttons the sheet offers.
        const auto offered = [&panel] {
            int count = 0;
            const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
                if (!item->isVisible()) return;
                if (item->objectName().startsWith(QLatin1String("squareClaim_"))) ++count;
                for (QQuickItem* child : item->childItems()) look(child);
            };
            look(panel.contentItem());
            return count;
        };
        sales.openClaimFor(&model.documents(DocumentKind::quotes));
        QQuickItem* claim = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((claim = shownControl(panel, "squareClaim_")) != nullptr, 10000);
        const int before = offered();
        QVERIFY(before > 1);
        QTRY_VERIFY(CoverStack::top(panel) && withinCover(panel.activeFocusItem(), CoverStack::top(panel)));
        claim->forceActiveFocus(Qt::TabFocusReason);
        tapReturn(panel, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!sales.claimOpen(), 10000);
        QTRY_VERIFY(!CoverStack::top(panel));
        tapReturn(panel, 5400);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(QGuiApplication::clipboard()->text(), kept);
        sales.openClaimFor(&model.documents(DocumentKind::quotes));
        QTRY_VERIFY_WITH_TIMEOUT(shownControl(panel, "squareClaim_") != nullptr, 10000);
        QCOMPARE(offered(), before - 1);
        sales.closeClaim();
        QTRY_VERIFY(!CoverStack::top(panel));
        tapReturn(panel, 7000);
        QTRY_VERIFY(QGuiApplication::clipboard()->text() != kept);
    }

    void aLineDeletedByTheKeyboardLeavesTheKeysOnTheLineInItsPlace_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("landsOn");
        QTest::newRow("first line") << 0 << 1;
        QTest::newRow("middle line") << 1 << 2;
        // The last line's place is left empty: the line above it is the nearest.
        QTest::newRow("last line") << 2 << 1;
    }

    // Tab to a line's delete and Return: the line goes, and the keys land on the delete of the line
    // that took its place (or of the line before it, after the last), its ring showing, never on the
    // list itself, where no control would show them.
    void aLineDeletedByTheKeyboardLeavesTheKeysOnTheLineInItsPlace()
    {
        QFETCH(int, deleted);
        QFETCH(int, landsOn);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        AppModel& model = shell.model();
        composeDemoQuote(model);
        QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft(), 10000);
        QTRY_COMPARE(shownDeletes(panel.contentItem()).size(), std::size_t(3));
        QStringList lines;
        for (const QQuickItem* each : shownDeletes(panel.contentItem())) lines.append(lineOf(each));
        QQuickItem* pressed = shownDeletes(panel.contentItem()).at(std::size_t(deleted));
        FocusReturn::reveal(*pressed);
        pressed->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel));
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_COMPARE(shownDeletes(panel.contentItem()).size(), std::size_t(2));
        const auto landed = [&] {
            const QQuickItem* focused = panel.activeFocusItem();
            return focused && focused->objectName() == QLatin1String("removeLine") && lineOf(focused) == lines.at(landsOn);
        };
        QTRY_VERIFY2(landed(), qPrintable(describedItems({panel.activeFocusItem()})));
        QVERIFY(showsRing(panel.activeFocusItem()));
        QVERIFY(inSight(panel, panel.activeFocusItem()));
        QVERIFY(!lines.contains(QString()) && !shownDeletes(panel.contentItem()).empty());
        for (const QQuickItem* each : shownDeletes(panel.contentItem())) QVERIFY(lineOf(each) != lines.at(deleted));
    }

    // Escape in a review item's form closes it and gives the keys back to the action that opened
    // it, whichever of the item's actions that was, its ring showing.
    void aReviewFormsEscapeGivesTheKeysToTheActionThatOpenedIt()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QQuickItem* sheet = shownSquareReview(shell);
        QVERIFY(sheet);
        // The actions of the first item that offers more than one, named by its key and the action.
        QStringList actions;
        const auto severalActions = [&] {
            QMap<QString, QStringList> byItem;
            QStringList order;
            for (QQuickItem* control : controlsIn(sheet)) {
                const QString name = control->objectName();
                if (!name.startsWith(QLatin1String("squareAction_"))) continue;
                const QString key = name.section(QLatin1Char('_'), 1, 1);
                if (!byItem.contains(key)) order.append(key);
                byItem[key].append(name);
            }
            for (const QString& key : order)
                if (byItem[key].size() > 1) return !(actions = byItem[key]).isEmpty();
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(severalActions(), 10000);
        for (const QString& name : actions) {
            const QByteArray named = name.toLatin1();
            QQuickItem* action = findNamedItem(sheet, QLatin1String(named));
            QVERIFY2(action && action->isVisible(), named.constData());
            action->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(&panel, Qt::Key_Return);
            QTRY_VERIFY2(!action->isVisible() && panel.activeFocusItem() && isText(panel.activeFocusItem()), named.constData());
            QTest::keyClick(&panel, Qt::Key_Escape);
            QTRY_VERIFY2(action->isVisible(), named.constData());
            QTRY_COMPARE(panel.activeFocusItem(), action);
            QVERIFY2(showsRing(action), named.constData());
        }
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) != sheet);
    }

    // The quick look opened from a line's (i), Tab to its "Open in Items" and Escape: the keys are
    // back where they were before it opened, so a key typed then goes to the search and no line's
    // rate changes. Ctrl+K over it closes it and gives the keys to the palette.
    void theQuickLookGivesTheKeysBackAsItCloses()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(model);
        QQuickItem* search = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        const auto named = [&panel](const char* name) {
            QList<QQuickItem*> found;
            const std::function<void(QQuickItem*)> look = [&](QQuickItem* item) {
                if (!item->isVisible()) return;
                if (item->objectName() == QLatin1String(name)) found.append(item);
                for (QQuickItem* child : item->childItems()) look(child);
            };
            look(panel.contentItem());
            return found;
        };
        const auto rates = [&] {
            QStringList texts;
            for (const QQuickItem* rate : named("rateField")) texts.append(rate->property("text").toString());
            return texts;
        };
        QTRY_VERIFY(named("quickLookButton").size() >= 2);
        QVERIFY(waitForFrame(panel));
        const QStringList before = rates();
        search->forceActiveFocus(Qt::MouseFocusReason);

        QQuickItem* info = named("quickLookButton").at(1);
        FocusReturn::reveal(*info);
        QVERIFY(waitForFrame(panel));
        clickCentre(panel, *info);
        QQuickItem* look = nullptr;
        QTRY_VERIFY((look = CoverStack::top(panel)) != nullptr);
        QTRY_VERIFY(withinCover(panel.activeFocusItem(), look));
        QTest::keyClick(&panel, Qt::Key_Tab);
        QVERIFY2(withinCover(panel.activeFocusItem(), look), qPrintable(describedItems({panel.activeFocusItem()})));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) == nullptr);
        QTRY_COMPARE(panel.activeFocusItem(), search);
        QTest::keyClick(&panel, Qt::Key_Z);
        // The search selects its words as it takes the keys back: the key replaces them.
        QVERIFY2(search->property("text").toString().endsWith(QLatin1Char('z')), qPrintable(search->property("text").toString()));
        QCOMPARE(rates(), before);

        clickCentre(panel, *info);
        QTRY_VERIFY((look = CoverStack::top(panel)) != nullptr);
        QTest::keyClick(&panel, Qt::Key_K, Qt::ControlModifier);
        PaletteModel& palette = shell.delegate->palette();
        QTRY_VERIFY(palette.isOpen());
        QTRY_VERIFY(CoverStack::top(panel) != look);
        typeText(panel, QStringLiteral("imp"));
        QCOMPARE(palette.property("query").toString(), QStringLiteral("imp"));
        QCOMPARE(rates(), before);
    }

    // A refund draft kept across a mode switch: once Ctrl+3 shows Quotes, the hidden editor holds
    // no key, and what is typed goes to the search.
    void aRefundDraftKeptAcrossAModeSwitchLeavesTheKeysToTheSearch()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.switchMode(SearchMode::invoices);
        DocumentModel& invoices = model.documents(DocumentKind::invoices);
        for (const DocumentRecord& record : invoices.records())
            if (record.number == "INV-001") invoices.selectID(QString::fromStdString(record.id));
        QQuickItem* start = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((start = shownControl(panel, "refundStartButton")) != nullptr, 10000);
        start->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel, Qt::Key_Return);
        QQuickItem* editor = nullptr;
        QTRY_VERIFY((editor = shownControl(panel, "refundEditor")) != nullptr);
        QTRY_VERIFY2(withinCover(panel.activeFocusItem(), editor), qPrintable(describedItems({panel.activeFocusItem()})));

        QTest::keyClick(&panel, Qt::Key_3, Qt::ControlModifier);
        QTRY_COMPARE(model.searchMode(), SearchMode::quotes);
        QVERIFY(model.sales().refunds().editor());
        QQuickItem* search = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        QTRY_VERIFY2(search->hasActiveFocus(), qPrintable(describedItems({panel.activeFocusItem()})));
        typeText(panel, QStringLiteral("QT-002"));
        QVERIFY2(search->property("text").toString().endsWith(QLatin1String("QT-002")), qPrintable(search->property("text").toString()));
    }

    void afterThePaletteFromAnotherWindowTheKeysAreInTheSearch_data()
    {
        QTest::addColumn<int>("window");
        for (int index = 0; index < int(std::size(windowCases)); ++index)
            for (const char* name : {"help", "settings", "lead", "appearance"})
                if (std::string(windowCases[index].name) == name) QTest::newRow(name) << index;
    }

    // Ctrl+K in another window brings the panel up with the palette; Escape closes the palette, and
    // the keys are in the panel's search, as the palette's Escape says: typing searches.
    void afterThePaletteFromAnotherWindowTheKeysAreInTheSearch()
    {
        QFETCH(int, window);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        shell.delegate->hideSearch(false);
        SecondaryWindow* opened = windowCases[window].open(*shell.delegate);
        QVERIFY(opened && QTest::qWaitForWindowExposed(opened));
        for (int round = 0; round < 2; ++round) {
            // The window has the keys before Ctrl+K, as under a hand: an activation still on its way
            // would take them back from the panel the palette opens over.
            QVERIFY(QTest::qWaitForWindowActive(opened, 20000));
            QTest::keyClick(opened, Qt::Key_K, Qt::ControlModifier);
            PaletteModel& palette = shell.delegate->palette();
            QTRY_VERIFY_WITH_TIMEOUT(palette.isOpen(), 20000);
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QTest::keyClick(&panel, Qt::Key_Escape);
            QTRY_VERIFY(!palette.isOpen());
            QQuickItem* search = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
            QVERIFY(search);
            QTRY_VERIFY2(search->hasActiveFocus(), qPrintable(describedItems({panel.activeFocusItem()})));
            typeText(panel, QStringLiteral("xyz"));
            QVERIFY2(search->property("text").toString().endsWith(QLatin1String("xyz")), qPrintable(search->property("text").toString()));
            // And once more from the window, now with the panel already up.
            opened->requestActivate();
        }
    }

    // The "Pre-tax discount" menu's choice shows the "Discount %" field: it has the keys, so the
    // figure typed goes into it and the search keeps its words.
    void aMenuChoiceThatShowsAFieldGivesItTheKeys()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(model);
        QQuickItem* search = panel.rootObject()->findChild<QQuickItem*>(QStringLiteral("searchField"));
        QVERIFY(search);
        search->forceActiveFocus(Qt::MouseFocusReason);
        typeText(panel, QStringLiteral("B36"));
        const QString query = search->property("text").toString();
        QQuickItem* menu = nullptr;
        QTRY_VERIFY((menu = findNamedItem(panel.rootObject(), QLatin1String("discountMenu"))) != nullptr);
        QQuickItem* box = findNamedItem(menu, QLatin1String("dropdownBox"));
        QVERIFY(box);
        QObject* popup = box->property("popup").value<QObject*>();
        QVERIFY(popup);
        // Clicked as the staff click it, the composer scrolled to it.
        FocusReturn::reveal(*box);
        QVERIFY(waitForFrame(panel));
        clickCentre(panel, *box);
        QTRY_VERIFY(popup->property("opened").toBool());
        QQuickItem* percentage = nullptr;
        QTRY_VERIFY((percentage = shownItem(panel.contentItem(), "menuEntryText", QStringLiteral("Percentage"))) != nullptr);
        clickCentre(panel, *percentage);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = findNamedItem(panel.rootObject(), QLatin1String("discountField"))) && field->isVisible());
        QTRY_VERIFY2(field->hasActiveFocus(), qPrintable(describedItems({panel.activeFocusItem()})));
        typeText(panel, QStringLiteral("10"));
        QCOMPARE(field->property("text").toString(), QStringLiteral("10"));
        QCOMPARE(search->property("text").toString(), query);
    }

    // Settings opens at its top each time, with the keys on its first control in sight, wherever
    // it was scrolled when it closed.
    void settingsOpensScrolledToItsTop()
    {
        SheetShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        shell.delegate->openSettings();
        SecondaryWindow* settings = shell.delegate->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
        QQuickItem* scroll = findNamedItem(settings->contentItem(), QLatin1String("settingsScroll"));
        QVERIFY(scroll);
        const qreal bottom = scroll->property("contentHeight").toReal() - scroll->height();
        QVERIFY(bottom > 0);
        scroll->setProperty("contentY", bottom);
        QTest::keyClick(settings, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!settings->isVisible());
        shell.delegate->openSettings();
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QTRY_COMPARE(scroll->property("contentY").toReal(), 0.0);
        QVERIFY2(inSight(*settings, settings->activeFocusItem()), qPrintable(describedItems({settings->activeFocusItem()})));
    }

    // The walk above names every window the shell makes: a view of a window of its own that it
    // does not name fails here.
    void theWalkNamesEveryWindow()
    {
        QStringList named;
        for (const WindowCase& window : windowCases) named.append(QString::fromLatin1(window.content));
        QStringList found;
        const QString root = QStringLiteral(":/qt/qml/Tarnel/qml/");
        QDirIterator views(root, {QStringLiteral("*WindowContent.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (views.hasNext()) found.append(views.next().mid(root.size()));
        QVERIFY(found.size() >= 5);
        for (const QString& view : found) QVERIFY2(named.contains(view), qPrintable(view));
    }

    // The walk above names every view that makes a sheet: a sheet that no case opens fails here by
    // its file's name, and a case naming a view the application has not fails too.
    void theWalkNamesEverySheet()
    {
        QStringList named;
        for (const FirstFieldCase& sheet : firstFieldCases) named.append(QString::fromLatin1(sheet.view));
        for (const CoverCase& cover : coverCases()) named.append(QString::fromLatin1(cover.view));
        for (const WindowCase& sheet : windowSheetCases) named.append(QString::fromLatin1(sheet.content));
        const QString root = QStringLiteral(":/qt/qml/Tarnel/qml/");
        for (const QString& view : named) QVERIFY2(QFile::exists(root + view), qPrintable(view));
        QStringList found;
        QDirIterator views(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (views.hasNext()) {
            QFile file(views.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (file.readAll().contains("ModalSheet {")) found.append(file.fileName().mid(root.size()));
        }
        QVERIFY(found.size() >= 30);
        // Sheets that open only over records of the Planwright's the walk does not make yet: the
        // Form 8300 editor (a report that needs its intake) and the refund's cash question (a
        // hand-back under way). Their own suites check where their keys are as they open
        // (CashReportViewTests, RefundSectionTests).
        const QStringList unwalked{QStringLiteral("cashreports/CashReportSheet.qml"),
                                   QStringLiteral("refunds/RefundAbandonQuestion.qml")};
        QStringList missed;
        for (const QString& view : found)
            if (!named.contains(view) && !unwalked.contains(view)) missed.append(view);
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    }

    void ctrlWClosesEveryWindowButThePanel_data()
    {
        QTest::addColumn<int>("window");
        // A theme being customized asks before its window closes; the appearance row closes it.
        for (int index = 0; index < int(std::size(windowCases)); ++index)
            if (std::string(windowCases[index].name) != "theme editor") QTest::newRow(windowCases[index].name) << index;
    }

    // The window menu gives Ctrl+W to every window: Settings and ChatGPT kept it for Escape alone.
    void ctrlWClosesEveryWindowButThePanel()
    {
        QFETCH(int, window);
        SheetShell shell;
        QVERIFY(QTest::qWaitForWindowExposed(&shell.panel()));
        SecondaryWindow* opened = windowCases[window].open(*shell.delegate);
        QVERIFY(opened && QTest::qWaitForWindowExposed(opened));
        QTest::keyClick(opened, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!opened->isVisible());
        shell.delegate->showSearch();
        QVERIFY(shell.panel().isVisible());
        QTest::keyClick(&shell.panel(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(shell.panel().isVisible());
    }

    void theQuotePictureKeyShowsTheComposerWithItsPictureFromAnyMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("customers") << int(SearchMode::customers);
        QTest::newRow("invoices") << int(SearchMode::invoices);
        QTest::newRow("items, composer closed") << int(SearchMode::items);
    }

    // Ctrl+Alt+P from any mode brings the composer forward in Items with the picture sheet over it,
    // in one step: the sheet has the keys, and Escape closes it back to the composer.
    void theQuotePictureKeyShowsTheComposerWithItsPictureFromAnyMode()
    {
        QFETCH(int, mode);
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(model);
        model.composer().hideQuoteComposer();
        model.switchMode(static_cast<SearchMode>(mode));
        QVERIFY(!model.quote().isPresented());

        QTest::keyClick(&panel, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(model.searchMode(), SearchMode::items);
        QVERIFY(model.quote().isPresented());
        QTRY_VERIFY(model.pictures().model().isPresented());
        QQuickItem* sheet = nullptr;
        QTRY_VERIFY((sheet = findNamedItem(panel.contentItem(), QLatin1String("quotePictureSheet"))) && sheet->isVisible());
        QTRY_VERIFY(CoverStack::top(panel));
        QVERIFY(CoverStack::holdsFocus(panel));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!model.pictures().model().isPresented());
        QVERIFY(model.quote().isPresented());
    }

    // A search link in a mode Tarnel doesn't have is said in the panel's themed alert, over the
    // sheet that was open: the alert has the keys, and Escape or Return close it alone.
    void anUnknownSearchModeIsSaidInTheThemedAlertWhichHasTheKeys()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.quote().show();
        model.draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QQuickItem* sheet = CoverStack::top(panel);
        const QString link = QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://open?mode=nope&q=x");

        for (const Qt::Key closer : {Qt::Key_Escape, Qt::Key_Return}) {
            shell.delegate->links().receive({link});
            QVERIFY(model.alert().isOpen());
            QCOMPARE(model.alert().message(),
                     QString::fromStdString(TarnelSearchLink::refusal("its search mode isn't one of Tarnel's.")));
            QVERIFY(!shell.delegate->alerts().current());
            QTRY_VERIFY(CoverStack::top(panel) && CoverStack::top(panel) != sheet);
            QQuickItem* alert = CoverStack::top(panel);
            QVERIFY(findNamedItem(alert, QLatin1String("themedAlert")));
            QVERIFY(CoverStack::holdsFocus(panel));
            KeyReceivers keys;
            QTest::keyClick(&panel, Qt::Key_Z);
            QVERIFY(withinCover(keys.receiver, alert));
            QTest::keyClick(&panel, closer);
            QTRY_VERIFY(!model.alert().isOpen());
            QTRY_COMPARE(CoverStack::top(panel), sheet);
            QVERIFY(model.draft().session().isOpen());
            QVERIFY(CoverStack::holdsFocus(panel));
        }
    }

    // The alert reads at 4.5:1 or better in both schemes, drawn for a reviewer.
    void theThemedAlertReadsInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            DemoPanelView shown(scheme, QSize(940, 590));
            QVERIFY(viewShown(shown.view));
            shown.model.alert().show(QStringLiteral("Couldn't open the search"),
                                     QString::fromStdString(TarnelSearchLink::refusal("its search mode isn't one of Tarnel's.")));
            QVERIFY(waitForFrame(shown.view));
            QQuickItem* alert = findNamedItem(shown.view.contentItem(), QLatin1String("themedAlert"));
            QVERIFY(alert && alert->isVisible());
            const QImage image = shown.view.grabWindow();
            QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/sheets/alert") +
                               (scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString()) + QStringLiteral(".png")));
            const QStringList faint = faintTexts(alert, image);
            QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
        }
    }

    // The print dialog (a stand-in where no printer exists) stays over the panel while the panel is
    // hidden and shown, and when it closes the PDF sheet has the keys again, Escape closing it.
    void thePanelHiddenAndShownWithAPrintDialogOpenKeepsThePDFSheet()
    {
        QPointer<QDialog> asked;
        std::shared_ptr<QPrinter> printer;
        bool printed = false;
        SheetShell shell(false, [&](AppModel::Settings& settings) {
            settings.askToPrint = [&](std::shared_ptr<QPrinter> on, std::function<void(bool)> answered) {
                auto* dialog = new QDialog;
                dialog->setAttribute(Qt::WA_DeleteOnClose);
                dialog->setWindowTitle(QStringLiteral("Print"));
                keepOverAskingWindow(*dialog);
                QObject::connect(dialog, &QDialog::finished, dialog, [&printed, answered](int result) {
                    printed = result == QDialog::Accepted;
                    answered(printed);
                });
                printer = std::move(on);
                asked = dialog;
                dialog->open();
            };
        });
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(openCover(coverCases()[0], shell.model(), panel));
        QQuickItem* sheet = CoverStack::top(panel);
        QQuickItem* print = findNamedItem(sheet, QLatin1String("printButton"));
        QVERIFY(print);
        QTRY_VERIFY_WITH_TIMEOUT(print->isEnabled(), 10000);

        QTest::keyClick(&panel, Qt::Key_P, Qt::ControlModifier);
        QTRY_VERIFY(asked && asked->isVisible());
        QVERIFY(printer);
        QVERIFY2(printer->docName().contains(QStringLiteral("INV-002")), qPrintable(printer->docName()));
        shell.delegate->hideSearch(false);
        shell.delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(asked && asked->isVisible());
        QCOMPARE(CoverStack::top(panel), sheet);

        asked->reject();
        QTRY_VERIFY(!asked);
        QVERIFY(!printed);
        QVERIFY(panel.isVisible());
        QVERIFY(CoverStack::holdsFocus(panel));
        QCOMPARE(CoverStack::top(panel), sheet);
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(CoverStack::top(panel) != sheet);
        QVERIFY(panel.isVisible());
    }

    // A tool tip shown under the pointer goes when a sheet opens over its control, and the sheet's
    // dimmed layer takes the hover, so the control under it no longer counts as hovered.
    void aSheetHidesToolTipsAndTakesTheHover()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* pin = findNamedItem(panel.rootObject(), QLatin1String("pinButton"));
        QVERIFY(pin && pin->isVisible());
        const QPoint over = pin->mapToScene(QPointF(pin->width() / 2, pin->height() / 2)).toPoint();
        QTest::mouseMove(&panel, over);
        QTRY_VERIFY(pin->property("hovered").toBool());
        // The tip is made as the pointer comes and may go with it.
        QPointer<QObject> tip;
        QTRY_VERIFY([&] {
            for (QObject* child : pin->findChildren<QObject*>())
                if (child->inherits("QQuickToolTip")) tip = child;
            return tip != nullptr;
        }());
        QTRY_VERIFY(tip->property("opened").toBool());

        shell.model().quote().show();
        shell.model().draft().session().open();
        QTRY_VERIFY(CoverStack::top(panel));
        QTRY_VERIFY(!tip || !tip->property("visible").toBool());
        QTest::mouseMove(&panel, over + QPoint(1, 0));
        QTRY_VERIFY(!pin->property("hovered").toBool());
    }

    // The detail of the next record and the editor opened again start at their top.
    void aNewRecordAndTheEditorOpenAtTheTop()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
        QVERIFY(waitForFrame(panel));
        QQuickItem* detail = findNamedItem(panel.rootObject(), QLatin1String("documentDetailScroll"));
        QVERIFY(detail);
        const qreal bottom = detail->property("contentHeight").toReal() - detail->height();
        QVERIFY(bottom > 0);
        detail->setProperty("contentY", bottom);
        DocumentModel& quotes = model.documents(DocumentKind::quotes);
        quotes.selectID(QString::fromStdString(quotes.records().at(1).id));
        QVERIFY(waitForFrame(panel));
        QCOMPARE(detail->property("contentY").toReal(), 0.0);

        model.editing().editSelectedRecord();
        QTRY_VERIFY(model.editing().recordEdit().hasOriginal());
        QVERIFY(waitForFrame(panel));
        QQuickItem* form = findNamedItem(panel.contentItem(), QLatin1String("recordEditForm"));
        QVERIFY(form);
        form->setProperty("contentY", 100.0);
        model.editing().recordEdit().close();
        model.editing().editSelectedRecord();
        QTRY_VERIFY(model.editing().recordEdit().hasOriginal());
        QVERIFY(waitForFrame(panel));
        // The editor is kept from one opening to the next; each starts at its top.
        form = findNamedItem(panel.contentItem(), QLatin1String("recordEditForm"));
        QVERIFY(form);
        QCOMPARE(form->property("contentY").toReal(), 0.0);
    }

    // The fault mended here: the editor kept from one opening to the next came up with the keys
    // where the last opening left them (the date field), not in its first field. Each opening
    // starts as a new editor would, with the same items, and Escape gives the keys back.
    void theKeptRecordEditorStartsEachOpeningInItsFirstField()
    {
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        AppModel& model = shell.model();
        selectFirst(model, SearchMode::quotes, DocumentKind::quotes);
        QVERIFY(waitForFrame(panel));
        QQuickItem* const before = panel.activeFocusItem();
        QVERIFY(before);
        QQuickItem* kept = nullptr;
        for (int opening = 0; opening < 2; ++opening) {
            QTest::keyClick(&panel, Qt::Key_E, Qt::ControlModifier);
            QTRY_VERIFY(model.editing().recordEdit().hasOriginal());
            QQuickItem* column = nullptr;
            QTRY_VERIFY((column = findNamedItem(panel.contentItem(), QLatin1String("recordEditColumn"))));
            if (kept) QCOMPARE(column, kept);
            kept = column;
            QQuickItem* reference = findNamedItem(column, QLatin1String("field_Reference"));
            QVERIFY(reference);
            QTRY_VERIFY(reference->hasActiveFocus());
            QTRY_COMPARE(reference->property("selectedText"), reference->property("text"));
            // The keys left elsewhere in the form.
            QTest::keyClick(&panel, Qt::Key_Tab);
            QTRY_VERIFY(!reference->hasActiveFocus());
            QVERIFY(withinCover(panel.activeFocusItem(), column));
            QTest::keyClick(&panel, Qt::Key_Escape);
            QTRY_VERIFY(!model.editing().recordEdit().isOpen());
            QTRY_COMPARE(panel.activeFocusItem(), before);
        }
    }

private:
    // The rows on demo data share one shell.
    SheetShell& demoShell() { return shared_.get(); }
    SharedDemoShell shared_;
};

TARNEL_TEST_SUITE(SheetKeysTests);

}  // namespace tarnel::testing

#include "SheetKeysTests.moc"
