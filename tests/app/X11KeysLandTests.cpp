// Where the keys land after a command took their control away or a menu closed, over the real
// keyboard and mouse of a real X server (xdotool, through the server's test extension): on the
// control the user meets next, in sight, and the window left where it was.
#include "AppTestSupport.h"
#include "CopiedQuote.h"
#include "LaunchedApp.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/Toast.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/models/palette/PaletteModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "core/theme/AppearanceSettings.h"

#include <QMenu>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Whether `control` shows whole inside every scrolling view around it and its window.
bool shownWhole(const QQuickItem& control)
{
    const QRectF place = control.mapRectToScene(QRectF(0, 0, control.width(), control.height()));
    if (!control.window() || !QRectF(0, 0, control.window()->width(), control.window()->height()).contains(place))
        return false;
    for (const QQuickItem* view = control.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable") &&
            !view->mapRectToScene(QRectF(0, 0, view->width(), view->height())).adjusted(-1, -1, 1, 1).contains(place))
            return false;
    return true;
}

// The control with the keys in `window` shows its ring, whole in sight.
bool ringInSight(QQuickWindow& window)
{
    QQuickItem* focused = window.activeFocusItem();
    if (!focused || focused == window.contentItem() || !focused->isVisible() || !shownWhole(*focused)) return false;
    // A field draws its ring in its frame around it; a control holds its own.
    for (const QQuickItem* each = focused; each; each = each->parentItem())
        if (const QQuickItem* ring = findNamedItem(const_cast<QQuickItem*>(each), QLatin1String("focusRing")))
            return ring->isVisible();
    return false;
}

// What has the keys, for a failure's message.
QString named(const QQuickItem* item)
{
    return item ? QString::fromLatin1(item->metaObject()->className()) + QLatin1Char(' ') + item->objectName()
                : QStringLiteral("nothing");
}

// A left click of the real mouse at the middle of `item`.
void clickOn(const QQuickItem& item)
{
    const QPoint at = item.mapToGlobal(QPointF(item.width() / 2, item.height() / 2)).toPoint();
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

// The last shown menu box under `item`, the lowest of the view.
QQuickItem* lastShownBox(QQuickItem* item)
{
    QQuickItem* found = nullptr;
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == QLatin1String("dropdownBox") && item->isEnabled()) found = item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* inside = lastShownBox(child)) found = inside;
    return found;
}

// The shown control named `name` in the quote row of `lineID`.
QQuickItem* lineControl(QQuickItem* item, const std::string& lineID, const char* name)
{
    if (!item->isVisible()) return nullptr;
    if (item->objectName() == QLatin1String(name))
        for (const QQuickItem* row = item; row; row = row->parentItem())
            if (const QVariant line = row->property("lineID"); line.isValid()) {
                if (line.toString() == QString::fromStdString(lineID)) return item;
                break;
            }
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = lineControl(child, lineID, name)) return found;
    return nullptr;
}

// The view nearest around `item` that scrolls (its content is taller than it) and stands whole in
// its window, where the wheel turns it.
const QQuickItem* scrollingAround(const QQuickItem& item)
{
    const QRectF window(0, 0, item.window()->width(), item.window()->height());
    for (const QQuickItem* view = item.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable") && view->property("contentHeight").toReal() > view->height() + 1 &&
            window.adjusted(-1, -1, 1, 1).contains(view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))))
            return view;
    return nullptr;
}

// Every shown item under `item` named `name`.
QList<QQuickItem*> namedUnder(QQuickItem* item, const char* name)
{
    QList<QQuickItem*> found;
    if (!item->isVisible()) return found;
    if (item->objectName() == QLatin1String(name)) found.append(item);
    for (QQuickItem* child : item->childItems()) found += namedUnder(child, name);
    return found;
}

// The Replace sheet's ticked take-out row under `cover`.
QQuickItem* tickedRow(QQuickItem* cover)
{
    for (QQuickItem* row : namedUnder(cover, "replaceLine"))
        if (row->property("line").toMap().value(QStringLiteral("ticked")).toBool()) return row;
    return nullptr;
}

// Where `item` stands against the scrolling views around it, for a failure's message.
QString placeOf(const QQuickItem& item)
{
    const QRectF place = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    QString said = QStringLiteral("%1 at %2–%3").arg(item.objectName()).arg(place.top()).arg(place.bottom());
    for (const QQuickItem* view = item.parentItem(); view; view = view->parentItem())
        if (view->inherits("QQuickFlickable")) {
            const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
            said += QStringLiteral(", in %1 %2–%3").arg(view->objectName()).arg(shown.top()).arg(shown.bottom());
        }
    return said;
}

// A window with menus down its scrolling view, opened as the user opens it.
struct MenuWindow {
    const char* name;
    std::function<QQuickWindow*(AppDelegate&)> open;
    // Its scrolling view, and the field it gives the keys to as it opens (none when none).
    const char* scroll;
    const char* field;
    std::function<void(AppDelegate&)> close;
};

// The theme editor's model in the appearance window.
QObject* themeEditor(AppDelegate& app)
{
    SecondaryWindow* window = app.appearanceWindow();
    return window ? window->contentItem()->findChild<QObject*>(QStringLiteral("themeEditorModel")) : nullptr;
}

const MenuWindow menuWindows[] = {
    {"Settings", [](AppDelegate& app) -> QQuickWindow* {
         app.openSettings();
         return app.settingsWindow();
     },
     "settingsScroll", nullptr, [](AppDelegate& app) { app.settingsWindow()->close(); }},
    // A preset duplicated is customized in the appearance window's editor, its name field first.
    {"theme editor", [](AppDelegate& app) -> QQuickWindow* {
         app.openAppearance();
         QObject* editor = themeEditor(app);
         if (!editor) return nullptr;
         QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QStringLiteral("preset:brimmoral")));
         SecondaryWindow* window = app.appearanceWindow();
         const bool editing = QTest::qWaitFor([window] {
             const QQuickItem* name = findNamedItem(window->contentItem(), QLatin1String("nameField"));
             return name && name->hasActiveFocus();
         }, 10000);
         return editing ? window : nullptr;
     },
     "editorScroll", "nameField",
     [](AppDelegate& app) {
         if (QObject* editor = themeEditor(app)) QMetaObject::invokeMethod(editor, "discard");
         app.appearanceWindow()->close();
     }},
};

// What moves the lead note while it has the keys and no key is pressed.
enum class NoteMove { shorterWindow, largerTextHere, largerTextFromAppearance };

}  // namespace

class X11KeysLandTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        home_.useInThisProcess();
        app_ = launchedApp(home_);
        app_->showSearch();
        app_->model().useDemo();
    }

    void cleanupTestCase() { app_.reset(); }

    // Clear (Ctrl+Shift+Backspace) typed with a line's Qty focused takes that field away: the keys
    // go to the search, in sight, and what is typed next searches.
    void clearFromALinesQtyLeavesARingInSight()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = *app_->panel();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QuoteModel& quote = model.quote();
        model.switchMode(SearchMode::items);
        for (std::size_t each = 0; each < 3; ++each) quote.add(model.allItems().at(each));
        quote.show();
        QQuickItem* quantity = nullptr;
        QTRY_VERIFY((quantity = findNamedItem(panel.contentItem(), QLatin1String("quantityField"))) &&
                    quantity->isVisible());
        quantity->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(waitForFrame(panel) && quantity->hasActiveFocus());

        pressKeys(QStringLiteral("ctrl+shift+BackSpace"));
        QTRY_VERIFY(quote.lines().empty());
        QQuickItem* search = findNamedItem(panel.contentItem(), QLatin1String("searchField"));
        QVERIFY(search);
        QTRY_VERIFY2(search->hasActiveFocus(), qPrintable(named(panel.activeFocusItem())));
        QVERIFY(shownWhole(*search));
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("B36")});
        QTRY_COMPARE(search->property("text").toString(), QStringLiteral("B36"));
    }

    // Replace opened by the mouse from the first line of a 25-line quote at the largest text size:
    // the ticked line and the search field both show in the sheet, and Return in the search with
    // one item found puts that item in.
    void replaceAtTheLargestTextShowsItsTickedLine()
    {
        AppModel& model = app_->model();
        SearchPanel& panel = *app_->panel();
        app_->showSearch();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        // The search emptied, as a fresh panel has it: what it finds would take the pane.
        QQuickItem* find = findNamedItem(panel.contentItem(), QLatin1String("searchField"));
        QVERIFY(find);
        if (!find->property("text").toString().isEmpty()) {
            find->forceActiveFocus(Qt::TabFocusReason);
            pressKeys(QStringLiteral("ctrl+a"));
            pressKeys(QStringLiteral("BackSpace"));
            QTRY_VERIFY(find->property("text").toString().isEmpty());
        }
        app_->themes().update([](AppearanceSettings& settings) { settings.textSize = 1.35; });
        app_->applyAppearance();
        QuoteModel& quote = model.quote();
        quote.clear();
        model.toast().clear();
        quote.show();
        model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 25));
        QTRY_COMPARE(quote.lines().size(), std::size_t(25));
        const std::string firstLine = quote.lines().front().id();
        // The import ends by saying so, and the demo's stock comes in after the lines, with its
        // banner above them (two are out): the pane lays out for both before the wheel turns it.
        QTRY_VERIFY_WITH_TIMEOUT(QString::fromStdString(model.toast().text().value_or("")).startsWith(QLatin1String("Loaded 25")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!namedUnder(panel.contentItem(), "bannerSummary").isEmpty(), 10000);
        // The first line's ⇄, brought into sight by the real wheel over the lines.
        QQuickItem* replace = nullptr;
        QTRY_VERIFY((replace = lineControl(panel.contentItem(), firstLine, "replaceLine")) != nullptr);
        const QQuickItem* pane = scrollingAround(*replace);
        QVERIFY(pane);
        const QPoint over = pane->mapToGlobal(QPointF(pane->width() / 2, pane->height() / 2)).toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(over.x()), QString::number(over.y())});
        // A notch at a time, each waited for until the view has moved and stopped: a press while
        // it still moves only stops it.
        const auto settledInSight = [&] {
            const QRectF place = replace->mapRectToScene(QRectF(0, 0, replace->width(), replace->height()));
            return waitForFrame(panel) && waitForFrame(panel) && shownWhole(*replace) &&
                   replace->mapRectToScene(QRectF(0, 0, replace->width(), replace->height())) == place;
        };
        for (int notches = 0; notches < 40 && !settledInSight(); ++notches) {
            const bool below = replace->mapToItem(pane, QPointF()).y() > pane->height() / 2;
            const qreal before = pane->property("contentY").toReal();
            xdotool({QStringLiteral("click"), below ? QStringLiteral("5") : QStringLiteral("4")});
            QTRY_VERIFY(pane->property("contentY").toReal() != before);
            QTRY_VERIFY(!pane->property("moving").toBool());
            QVERIFY(waitForFrame(panel));
        }
        QVERIFY2(shownWhole(*replace), qPrintable(placeOf(*replace)));
        clickOn(*replace);

        QQuickItem* search = nullptr;
        QTRY_VERIFY2((search = findNamedItem(panel.contentItem(), QLatin1String("replaceSearch"))) && search->hasActiveFocus(),
                     qPrintable(named(panel.activeFocusItem())));
        QVERIFY(waitForFrame(panel) && waitForFrame(panel));
        QQuickItem* cover = CoverStack::top(panel);
        QVERIFY(cover && cover->isAncestorOf(search));
        QQuickItem* ticked = tickedRow(cover);
        QVERIFY(ticked);
        QVERIFY2(shownWhole(*ticked), qPrintable(placeOf(*ticked)));
        QVERIFY2(shownWhole(*search), qPrintable(placeOf(*search)));

        // An item the search finds alone, typed on the real keyboard.
        const auto alone = std::find_if(model.allItems().begin(), model.allItems().end(), [&model](const InventoryItem& item) {
            return item.isActive() && !item.sku.empty() && model.replaceLines().replacementSearch(item.sku).size() == 1;
        });
        QVERIFY(alone != model.allItems().end());
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QString::fromStdString(alone->sku)});
        QTRY_COMPARE(search->property("text").toString(), QString::fromStdString(alone->sku));
        QTRY_COMPARE(namedUnder(cover, "replaceResult").size(), qsizetype(1));
        QVERIFY(waitForFrame(panel));
        pressKeys(QStringLiteral("Return"));
        QTRY_COMPARE(namedUnder(cover, "pickQuantity").size(), qsizetype(1));
        QVERIFY(panel.showsSheet());
        model.replaceLines().closeReplace();
        QTRY_VERIFY(!CoverStack::top(panel));
        quote.clear();
        app_->themes().update([](AppearanceSettings& settings) { settings.textSize = 1.0; });
        app_->applyAppearance();
    }

    void ctrlKAfterEscapeFromReplaceOpensThePalette_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("opened by the keys") << false;
        QTest::newRow("opened by the mouse") << true;
    }

    // Escape from Replace on a quote's line, then Ctrl+K at once on the real keyboard: the sheet
    // has gone, and the command palette opens and takes the typing.
    void ctrlKAfterEscapeFromReplaceOpensThePalette()
    {
        QFETCH(bool, byMouse);
        AppModel& model = app_->model();
        SearchPanel& panel = *app_->panel();
        app_->showSearch();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QuoteModel& quote = model.quote();
        quote.clear();
        model.switchMode(SearchMode::items);
        for (std::size_t each = 0; each < 3; ++each) quote.add(model.allItems().at(each));
        quote.show();
        QQuickItem* replace = nullptr;
        QTRY_VERIFY((replace = lineControl(panel.contentItem(), quote.lines().front().id(), "replaceLine")) != nullptr);
        if (byMouse) {
            QTRY_VERIFY(waitForFrame(panel) && shownWhole(*replace));
            clickOn(*replace);
        } else {
            replace->forceActiveFocus(Qt::TabFocusReason);
            QVERIFY(waitForFrame(panel) && replace->hasActiveFocus());
            // Another key first, as the user's Tab to the button is: a Return within a second of
            // an earlier test's would be taken for that one pressed twice.
            pressKeys(QStringLiteral("shift"));
            pressKeys(QStringLiteral("Return"));
        }
        QQuickItem* search = nullptr;
        QTRY_VERIFY((search = findNamedItem(panel.contentItem(), QLatin1String("replaceSearch"))) && search->hasActiveFocus());
        // One after the other as fast as the keyboard sends them.
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("Escape"), QStringLiteral("ctrl+k")});
        PaletteModel& palette = app_->palette();
        QTRY_VERIFY2(palette.isOpen(), qPrintable(named(panel.activeFocusItem())));
        QVERIFY(!model.replaceLines().replaceSheet());
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("tour")});
        QTRY_COMPARE(palette.property("query").toString(), QStringLiteral("tour"));
        pressKeys(QStringLiteral("Escape"));
        QTRY_VERIFY(!palette.isOpen());
        quote.clear();
    }

    void aMouseMenuChoiceLeavesTheWindowWhereItWas_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(menuWindows)); ++row) QTest::newRow(menuWindows[row].name) << row;
    }

    // A menu scrolled to the middle of its window's view, opened and chosen from by the real
    // mouse: the window stays where it was, the keys are on the box that opened the menu, its ring
    // showing, and what is typed next goes into no field the window opens on.
    void aMouseMenuChoiceLeavesTheWindowWhereItWas()
    {
        QFETCH(int, row);
        const MenuWindow& shown = menuWindows[row];
        QQuickWindow* window = shown.open(*app_);
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QQuickItem* scroll = nullptr;
        QTRY_VERIFY((scroll = findNamedItem(window->contentItem(), QLatin1String(shown.scroll))) && scroll->isVisible());
        QQuickItem* field = shown.field ? findNamedItem(window->contentItem(), QLatin1String(shown.field)) : nullptr;
        QVERIFY(!shown.field || field);
        const QString typedBefore = field ? field->property("text").toString() : QString();
        // Scrolled down to the lowest menu, which stands in the middle of the view.
        QQuickItem* box = lastShownBox(scroll);
        QVERIFY(box);
        const qreal boxTop = box->mapRectToScene(QRectF(0, 0, 1, 1)).y() - scroll->mapRectToScene(QRectF(0, 0, 1, 1)).y();
        const qreal most = scroll->property("contentHeight").toReal() - scroll->height();
        const qreal bottom = std::clamp(boxTop - scroll->height() / 2, 0.0, most);
        QVERIFY(bottom > 0);
        scroll->setProperty("contentY", std::round(bottom));
        QVERIFY(waitForFrame(*window));
        QVERIFY(shownWhole(*box));
        const qreal placed = scroll->property("contentY").toReal();
        QObject* popup = box->property("popup").value<QObject*>();
        QVERIFY(popup);
        clickOn(*box);
        QTRY_VERIFY(popup->property("opened").toBool());
        // An entry other than the chosen one, as the open menu lays them out.
        QQuickItem* entries = popup->property("contentItem").value<QQuickItem*>();
        QVERIFY(entries);
        const int chosen = box->property("currentIndex").toInt();
        const QByteArray name = QByteArray("menuEntry-") + QByteArray::number(chosen == 0 ? 1 : 0);
        QQuickItem* other = nullptr;
        QTRY_VERIFY((other = findNamedItem(entries, QLatin1String(name))) && other->isVisible());
        QVERIFY(waitForFrame(*window));
        clickOn(*other);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(waitForFrame(*window) && waitForFrame(*window));
        QCOMPARE(scroll->property("contentY").toReal(), placed);
        QTRY_VERIFY2(window->activeFocusItem() == box, qPrintable(named(window->activeFocusItem())));
        QVERIFY(ringInSight(*window));
        if (field) {
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("q")});
            QVERIFY(waitForFrame(*window) && waitForFrame(*window));
            QCOMPARE(field->property("text").toString(), typedBefore);
            QCOMPARE(window->activeFocusItem(), box);
        }
        shown.close(*app_);
    }

    // A click of the real mouse on the text size's knob, while another control has the keys: the
    // slider takes them, its ring shows, and the arrow keys move it.
    void aClickOnTheTextSizeKnobGivesItTheKeysWithItsRing()
    {
        app_->openAppearance();
        SecondaryWindow* window = app_->appearanceWindow();
        QVERIFY(window && QTest::qWaitForWindowActive(window));
        QQuickItem* view = findNamedItem(window->contentItem(), QLatin1String("appearanceView"));
        QVERIFY(view);
        view->setProperty("tab", QStringLiteral("access"));
        QQuickItem* slider = nullptr;
        QTRY_VERIFY((slider = findNamedItem(window->contentItem(), QLatin1String("textSizeSlider"))) && slider->isVisible());
        QQuickItem* bolder = findNamedItem(window->contentItem(), QLatin1String("switch-boldText"));
        QVERIFY(bolder);
        bolder->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem* knob = slider->property("handle").value<QQuickItem*>();
        QVERIFY(knob);
        QVERIFY(waitForFrame(*window) && shownWhole(*knob));
        const double before = app_->themes().settings().textSize;

        clickOn(*knob);
        QTRY_VERIFY2(window->activeFocusItem() == slider, qPrintable(named(window->activeFocusItem())));
        QVERIFY(waitForFrame(*window));
        QVERIFY(ringInSight(*window));
        pressKeys(QStringLiteral("Right"));
        QTRY_VERIFY(std::abs(app_->themes().settings().textSize - (before + 0.05)) < 0.001);
        QCOMPARE(window->activeFocusItem(), slider);

        app_->themes().update([](AppearanceSettings& settings) { settings.textSize = 1.0; });
        app_->applyAppearance();
        window->close();
    }

    void theFocusedNoteStaysWholeInSightAsItsWindowChanges_data()
    {
        QTest::addColumn<int>("moved");
        QTest::addColumn<int>("lines");
        QTest::newRow("window made 380 px high") << int(NoteMove::shorterWindow) << 6;
        QTest::newRow("text made 135 % in the lead window") << int(NoteMove::largerTextHere) << 6;
        QTest::newRow("text made 135 % from the appearance window") << int(NoteMove::largerTextFromAppearance) << 6;
        // The note's text is then taller than the whole view: only what its box shows counts.
        QTest::newRow("window made 380 px high over a long note") << int(NoteMove::shorterWindow) << 24;
    }

    // Several lines typed in the lead note on the real keyboard, in the window opened again from the
    // tray menu, then the window made shorter by the window manager or its text larger, with no key
    // pressed: the whole box, its border with it, comes into sight above the footer, and the keys
    // stay in it.
    void theFocusedNoteStaysWholeInSightAsItsWindowChanges()
    {
        QFETCH(int, moved);
        QFETCH(int, lines);
        const auto move = NoteMove(moved);
        LeadloomCaptureModel& capture = app_->leadloomCapture();
        capture.clear();
        // Opened as the user opens it: the tray menu's entry clicked with the real mouse.
        QMenu& menu = app_->tray()->menu();
        const auto openFromTheMenu = [&] {
            menu.popup(QPoint(240, 160));
            if (!QTest::qWaitForWindowExposed(&menu)) return false;
            const QList<QAction*> entries = menu.actions();
            const auto lead = std::find_if(entries.begin(), entries.end(), [](const QAction* entry) {
                return entry->text() == QStringLiteral("New Lead for Leadloom…");
            });
            if (lead == entries.end()) return false;
            const QPoint entry = menu.mapToGlobal(menu.actionGeometry(*lead).center());
            xdotool({QStringLiteral("mousemove"), QString::number(entry.x()), QString::number(entry.y())});
            xdotool({QStringLiteral("click"), QStringLiteral("1")});
            return QTest::qWaitFor([&] { return !menu.isVisible() && app_->captureWindow(); }, tryPatienceMs) &&
                   QTest::qWaitForWindowActive(app_->captureWindow());
        };
        QVERIFY(openFromTheMenu());
        SecondaryWindow* window = app_->captureWindow();
        // The next case starts from the window and the text as the user first has them.
        const auto restore = qScopeGuard([&] {
            app_->themes().update([](AppearanceSettings& settings) { settings.textSize = 1.0; });
            app_->applyAppearance();
            if (SecondaryWindow* appearance = app_->appearanceWindow()) appearance->close();
            capture.clear();
            window->close();
        });
        const QString id = QString::number(window->winId());
        if (window->height() != 520) {
            xdotool({QStringLiteral("windowsize"), id, QStringLiteral("620"), QStringLiteral("520")});
            QTRY_COMPARE(window->height(), 520);
        }
        QQuickItem* note = findNamedItem(window->contentItem(), QLatin1String("leadloomNote"));
        QQuickItem* box = findNamedItem(window->contentItem(), QLatin1String("leadloomNoteBox"));
        QVERIFY(note && box);
        // Left with the keys on another control, the window opens again on its note.
        QTRY_VERIFY2(note->hasActiveFocus(), qPrintable(named(window->activeFocusItem())));
        pressKeys(QStringLiteral("shift+Tab"));
        QTRY_VERIFY2(!note->hasActiveFocus() && window->activeFocusItem(), qPrintable(named(window->activeFocusItem())));
        window->close();
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(openFromTheMenu());
        QCOMPARE(app_->captureWindow(), window);
        QTRY_VERIFY2(note->hasActiveFocus(), qPrintable(named(window->activeFocusItem())));
        const char* const said[] = {"Dana at Harbor Kitchens", "twelve bases", "by Friday", "", "the sink base"};
        for (int line = 0; line + 1 < lines; ++line) {
            xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"),
                     QString::fromLatin1(said[std::size_t(line) % std::size(said)])});
            pressKeys(QStringLiteral("Return"));
        }
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("call back")});
        // A loaded server repeats a key now and then: the last line is there once it is that long.
        QTRY_VERIFY(capture.note().count(QLatin1Char('\n')) >= lines - 1 &&
                    capture.note().mid(capture.note().lastIndexOf(QLatin1Char('\n')) + 1).size() >= 9);
        QTRY_VERIFY2(waitForFrame(*window) && shownWhole(*box), qPrintable(placeOf(*box)));

        switch (move) {
        case NoteMove::shorterWindow:
            xdotool({QStringLiteral("windowsize"), id, QStringLiteral("620"), QStringLiteral("380")});
            QTRY_COMPARE(window->height(), 380);
            break;
        case NoteMove::largerTextFromAppearance:
            app_->openAppearance();
            QVERIFY(QTest::qWaitForWindowActive(app_->appearanceWindow()));
            [[fallthrough]];
        case NoteMove::largerTextHere:
            app_->themes().update([](AppearanceSettings& settings) { settings.textSize = 1.35; });
            app_->applyAppearance();
            break;
        }
        QTRY_VERIFY2(waitForFrame(*window) && shownWhole(*box), qPrintable(placeOf(*box)));
        QVERIFY(note->hasFocus());
        QCOMPARE(window->isActive(), move != NoteMove::largerTextFromAppearance);
    }

private:
    AppTestHome home_;
    std::unique_ptr<AppDelegate> app_;
};

TARNEL_TEST_SUITE(X11KeysLandTests);

}  // namespace tarnel::testing

#include "X11KeysLandTests.moc"
