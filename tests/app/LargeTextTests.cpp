#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "CopiedQuote.h"
#include "SheetCovers.h"
#include "ViewHarness.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyRules.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/theme/ThemedRoot.h"
#include "core/theme/AppTheme.h"
#include "core/storage/Preferences.h"
#include "core/theme/AppearanceSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QString galleryFolder = QStringLiteral(TARNEL_GALLERY_OUTPUT "/large-text");

// The window's views at the largest text size the staff choose, still, in `scheme`.
void showLargeText(QQuickView& window, ThemeScheme scheme)
{
    AppearanceSettings settings;
    settings.textSize = 1.35;
    settings.reduceMotion = true;
    ThemedRoot::of(*window.engine())->show(AppTheme(Theme::defaultTheme(), settings), scheme);
}

// Every shown control under `item`, greyed or not: buttons, switches, choice boxes and fields.
QList<QQuickItem*> shownControls(QQuickItem* item)
{
    QList<QQuickItem*> controls;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible() || each->opacity() <= 0 || each->inherits("QQuickPopupItem")) return;
        if ((each->inherits("QQuickAbstractButton") || each->inherits("QQuickComboBox") ||
             each->inherits("QQuickTextInput") || each->inherits("QQuickTextEdit")) &&
            each->width() > 0 && each->height() > 0) {
            controls.append(each);
            return;
        }
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(item);
    return controls;
}

// The shown texts under `item` that their room cuts short: a label elided, or a field's text
// wider than the field, which shows only a part of it.
QStringList cutTexts(QQuickItem* item)
{
    QStringList cut;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible() || each->opacity() <= 0) return;
        if (each->inherits("QQuickText") && each->property("truncated").toBool())
            cut.append(each->property("text").toString());
        if (each->inherits("QQuickTextInput") &&
            each->property("contentWidth").toReal() >
                each->width() - each->property("leftPadding").toReal() - each->property("rightPadding").toReal() + 0.5)
            cut.append(each->property("text").toString());
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(item);
    return cut;
}

// The pairs of controls under `item` drawn over one another.
QStringList overlaps(QQuickItem* item)
{
    const QList<QQuickItem*> controls = shownControls(item);
    QStringList found;
    for (qsizetype first = 0; first < controls.size(); ++first)
        for (qsizetype second = first + 1; second < controls.size(); ++second) {
            const QRectF common = sceneRect(controls[first]).intersected(sceneRect(controls[second]));
            if (common.width() > 0.5 && common.height() > 0.5)
                found.append(describedItems({controls[first], controls[second]}));
        }
    return found;
}

// Whether the whole of `item` lies in its window and in every scrolling or clipping view around it.
bool wholeInSight(const QQuickWindow& window, const QQuickItem* item)
{
    QRectF shown = QRectF(0, 0, window.width(), window.height());
    for (const QQuickItem* around = item->parentItem(); around; around = around->parentItem())
        if (around->clip() || around->inherits("QQuickFlickable")) shown = shown.intersected(sceneRect(around));
    return shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(item));
}

// The rect a text draws its letters in, or a control's whole box.
QRectF drawnRect(const QQuickItem* item)
{
    if (!item->inherits("QQuickText")) return sceneRect(item);
    const qreal width = std::min(item->width(), item->property("contentWidth").toReal());
    const qreal height = std::min(item->height(), item->property("contentHeight").toReal());
    const int align = item->property("effectiveHorizontalAlignment").toInt();
    const qreal x = align & Qt::AlignRight ? item->width() - width : align & Qt::AlignHCenter ? (item->width() - width) / 2 : 0;
    return item->mapRectToScene(QRectF(x, 0, width, height));
}

// What `item` draws as the user sees it: each shown control, and each text and symbol outside
// the controls, with the part of it that the clipping views around it leave in sight.
QList<std::pair<QQuickItem*, QRectF>> drawnParts(QQuickItem* item)
{
    QList<QQuickItem*> parts = shownControls(item);
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible() || each->opacity() <= 0 || each->inherits("QQuickPopupItem") || parts.contains(each)) return;
        const bool drawn = each->inherits("QQuickImage") || (each->inherits("QQuickText") && !each->property("text").toString().isEmpty());
        if (drawn && each->width() > 0 && each->height() > 0) parts.append(each);
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(item);
    QList<std::pair<QQuickItem*, QRectF>> shown;
    for (QQuickItem* part : parts) {
        QRectF place = drawnRect(part);
        for (const QQuickItem* around = part->parentItem(); around; around = around->parentItem())
            if (around->clip() || around->inherits("QQuickFlickable")) place = place.intersected(sceneRect(around));
        if (!place.isEmpty()) shown.append({part, place});
    }
    return shown;
}

// The pairs of shown controls, texts and symbols under `item` drawn over one another: a control's
// own texts and symbols are its own; no other text, symbol or control is drawn over another.
QStringList drawnOverAnother(QQuickItem* item)
{
    const QList<std::pair<QQuickItem*, QRectF>> parts = drawnParts(item);
    QStringList found;
    for (qsizetype first = 0; first < parts.size(); ++first)
        for (qsizetype second = first + 1; second < parts.size(); ++second) {
            const QRectF common = parts[first].second.intersected(parts[second].second);
            if (common.width() > 0.5 && common.height() > 0.5)
                found.append(describedItems({parts[first].first, parts[second].first}));
        }
    return found;
}

struct LargeTextWindow {
    const char* name;
    std::function<SecondaryWindow*(AppDelegate&)> open;
};

const LargeTextWindow largeTextWindows[] = {
    {"ChatGPT", [](AppDelegate& shell) { shell.openChatGPT(); return shell.chatgptWindow(); }},
    {"settings", [](AppDelegate& shell) { shell.openSettings(); return shell.settingsWindow(); }},
    // Out of the demo and signed out, a send fails with the sign-in's sentence and "Open Settings".
    {"lead after a send that needs a sign-in", [](AppDelegate& shell) -> SecondaryWindow* {
         shell.model().signOut();
         if (!QTest::qWaitFor([&shell] { return !shell.model().isDemo(); }, 10000)) return nullptr;
         shell.openCapture();
         LeadloomCaptureModel& capture = shell.leadloomCapture();
         capture.setNote(QStringLiteral("Met at the counter: walnut island, call after five."));
         capture.send();
         if (!QTest::qWaitFor([&capture] { return capture.failureNeedsSettings(); }, 10000)) return nullptr;
         return shell.captureWindow();
     }},
};

// A sheet of the shell's covers and the buttons of its footer, in sight as it opens.
struct FittedSheet {
    const char* cover;
    std::array<const char*, 5> footer;
};

const FittedSheet fittedSheets[] = {
    {"picture", {"pictureDone", "pictureShare", "pictureSavePDF", "pictureSave", "pictureCopy"}},
    {"cabinet list", {"listCancel", "matchButton"}},
    {"describe", {"closeSheet", "draftQuote"}},
};

// A sheet of the shell's covers and what it shows whole as it opens, before any scrolling.
// A name ending in "_" stands for the first shown item whose name begins so (a review item's form),
// one ending in "?ticked" for the first shown line of that name that is ticked (Replace's).
struct OpenedSheet {
    const char* cover;
    std::array<const char*, 3> shown;
    // The button pressed by the keys first, by its text, and what it opens.
    const char* pressed = nullptr;
    // What opens the cover instead of its own opening.
    std::function<void(AppModel&)> open = {};
};

// Replace opened on the last line but two of a quote of 25, more lines than its list shows.
void replaceNearTheEndOfALongQuote(AppModel& model)
{
    model.quote().show();
    model.composer().importQuoteText(copiedQuoteOf(model.allItems(), 25));
    const auto& lines = model.quote().lines();
    if (lines.size() != 25) return stepFailed("The quote of 25 lines was not imported.");
    model.replaceLines().openReplace(QString::fromStdString(lines[22].id()));
}

const OpenedSheet openedSheets[] = {
    // The schedule opens at its top: the line on when an order leaves stock above the first day.
    {"pickups", {"pickupsFulfilment", "pickupsHolds"}},
    // A checkout's review form opens whole: the reason it asks for and its buttons.
    {"Square review", {"squareReason_", "squareConfirm_", "squareCancel_"}, "Close checkout"},
    // Replace opens with the line it was opened on, ticked to take out, and the field to type in.
    {"replace", {"replaceLine", "replaceSearch"}},
    // Past a screenful of lines, the ticked line stays in sight with the field below it.
    {"replace", {"replaceLine?ticked", "replaceSearch"}, nullptr, replaceNearTheEndOfALongQuote},
};

// The first shown item under `item` named `name`, or whose name begins with it when it ends in "_".
QQuickItem* shownNamed(QQuickItem* item, const QString& name)
{
    if (!item->isVisible()) return nullptr;
    const QString own = item->objectName();
    const QString ticked = QStringLiteral("?ticked");
    if (name.endsWith(ticked)) {
        if (own == name.chopped(ticked.size()) && item->property("line").toMap().value(QStringLiteral("ticked")).toBool())
            return item;
    } else if (name.endsWith(QLatin1Char('_')) ? own.startsWith(name) : own == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownNamed(child, name)) return found;
    return nullptr;
}

// The first shown button under `item` that reads `text`.
QQuickItem* shownButton(QQuickItem* item, const QString& text)
{
    if (!item->isVisible()) return nullptr;
    if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = shownButton(child, text)) return found;
    return nullptr;
}

// The shell's text size and scheme chosen as the staff choose them, for every window.
void chooseLook(SheetShell& shell, double textSize, bool dark)
{
    shell.delegate->themes().update([textSize](AppearanceSettings& settings) {
        settings.textSize = textSize;
        settings.reduceMotion = true;
    });
    Preferences preferences = shell.model().preferences();
    preferences.appearance = dark ? AppearanceChoice::dark : AppearanceChoice::light;
    shell.model().setPreferences(std::move(preferences));
    shell.delegate->applyAppearance();
}

std::string rowName(std::string_view what, double textSize, bool dark)
{
    return std::string(what) + (textSize > 1 ? " at 135" : " at 100") + (dark ? " dark" : " light");
}

// Ctrl+K over a sheet, pressed again until the notice it brings has been drawn while it still
// shows: the notice goes 1.6 s after it came, which one frame of a loaded machine can outlast. What
// it returns lives until events are next processed, so it is measured before any wait.
QQuickItem* drawnHeldBackNotice(QQuickWindow& window)
{
    const QDeadlineTimer patience(hangPatienceMs);
    while (!patience.hasExpired()) {
        QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        QPointer<QQuickItem> notice;
        const auto shown = [&] {
            notice = findNamedItem(window.contentItem(), QLatin1String("paletteHeldBack"));
            return notice && notice->isVisible();
        };
        if (!QTest::qWaitFor(shown, hangPatienceMs) || !waitForFrame(window)) return nullptr;
        if (notice && notice->isVisible()) return notice;
    }
    return nullptr;
}

// The topmost shown text of the sheet around `cover`: its title.
QQuickItem* sheetTitle(QQuickItem* cover)
{
    QQuickItem* surface = findNamedItem(cover, QLatin1String("sheetSurface"));
    if (!surface) return nullptr;
    const QRectF shownPart = sceneRect(surface);
    QQuickItem* top = nullptr;
    const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
        if (!each->isVisible() || each->opacity() <= 0) return;
        if (each->inherits("QQuickText") && !each->property("text").toString().isEmpty() && each->width() > 0 &&
            shownPart.intersects(sceneRect(each)) && (!top || sceneRect(each).top() < sceneRect(top).top()))
            top = each;
        for (QQuickItem* child : each->childItems()) look(child);
    };
    look(surface);
    return top;
}

}  // namespace

class LargeTextTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(galleryFolder); }
    void init() { failOnQmlWarnings(); }
    void cleanup()
    {
        shared_.dropIfFailed();
        fitted_.dropIfFailed();
    }
    void cleanupTestCase()
    {
        shared_.drop();
        fitted_.drop();
    }

    void theWindowsFitAtTheLargestText_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("dark");
        for (int index = 0; index < int(std::size(largeTextWindows)); ++index)
            for (const bool dark : {false, true})
                QTest::newRow((std::string(largeTextWindows[index].name) + (dark ? " dark" : " light")).c_str()) << index << dark;
    }

    // At 135 % text each window holds what it shows: no label cut short, no control drawn over
    // another or past the window's side, and each control Tab reaches wholly in sight, the window
    // scrolling to it where the text pushes it past the foot.
    void theWindowsFitAtTheLargestText()
    {
        QFETCH(int, window);
        QFETCH(bool, dark);
        SheetShell& shell = fitted_.get();
        SecondaryWindow* opened = largeTextWindows[window].open(*shell.delegate);
        QVERIFY(opened && QTest::qWaitForWindowExposed(opened));
        showLargeText(*opened, dark ? ThemeScheme::dark : ThemeScheme::light);
        QVERIFY(waitForFrame(*opened));
        const QString picture = galleryFolder + QLatin1Char('/') + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QVERIFY(opened->grabWindow().save(picture + QStringLiteral(".png")));

        QQuickItem* content = opened->contentItem();
        const QStringList cut = cutTexts(content);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        const QStringList drawnOver = overlaps(content);
        QVERIFY2(drawnOver.isEmpty(), qPrintable(drawnOver.join(QStringLiteral(" | "))));
        for (const QQuickItem* control : shownControls(content)) {
            const QRectF placed = sceneRect(control);
            QVERIFY2(placed.left() >= -0.5 && placed.right() <= opened->width() + 0.5, qPrintable(describedItems({const_cast<QQuickItem*>(control)})));
        }

        // Tab goes round the controls, each brought whole into sight; back on the control the
        // window opened on, the window shows its top again, where its title is.
        const qsizetype controls = controlsIn(content).size();
        QVERIFY(controls > 0);
        QQuickItem* first = opened->activeFocusItem();
        QVERIFY(first);
        for (qsizetype step = 0; step <= std::min<qsizetype>(controls, 120); ++step) {
            QTest::keyClick(opened, Qt::Key_Tab);
            QVERIFY(waitForFrame(*opened));
            QQuickItem* focused = opened->activeFocusItem();
            QVERIFY(focused);
            QTRY_VERIFY2(wholeInSight(*opened, focused), qPrintable(describedItems({focused})));
            if (focused != first) continue;
            for (QQuickItem* view = focused->parentItem(); view; view = view->parentItem()) {
                if (!view->inherits("QQuickFlickable")) continue;
                const QQuickItem* moved = view->property("contentItem").value<QQuickItem*>();
                const qreal top = view->property("originY").toReal();
                if (moved && focused->mapRectToItem(moved, QRectF(0, 0, focused->width(), focused->height())).bottom() - top + 8 <= view->height())
                    QTRY_COMPARE(view->property("contentY").toReal(), top);
            }
        }
        QVERIFY(opened->grabWindow().save(picture + QStringLiteral("-tabbed.png")));
        // Closed, so that the next row has the shell back.
        opened->close();
    }

    void theComposerFitsAtTheLargestText_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // The composer's actions at 135 % text in the panel at its own size: Clear keeps clear of
    // Import, and no control of the composer is drawn over another.
    void theComposerFitsAtTheLargestText()
    {
        QFETCH(bool, dark);
        SheetShell& shell = fitted_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        composeDemoQuote(shell.model());
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        showLargeText(panel, dark ? ThemeScheme::dark : ThemeScheme::light);
        QQuickItem* pane = nullptr;
        QTRY_VERIFY((pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"))) && pane->isVisible());
        QQuickItem* actions = findNamedItem(pane, QLatin1String("actionsSection"));
        QVERIFY(actions);
        // Scrolled to the actions, which lie below the totals.
        QQuickItem* scroller = actions;
        while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
        QVERIFY(scroller);
        const auto toEnd = [&] {
            scroller->setProperty("contentY", std::max<qreal>(0, scroller->property("contentHeight").toReal() - scroller->height()));
            return waitForFrame(panel) && wholeInSight(panel, findNamedItem(actions, QLatin1String("createRow")));
        };
        QTRY_VERIFY(toEnd());
        QVERIFY(panel.grabWindow().save(galleryFolder + QStringLiteral("/composer-") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));

        const QQuickItem* clear = findNamedItem(actions, QLatin1String("clearQuote"));
        const QQuickItem* import = findNamedItem(actions, QLatin1String("importQuote"));
        QVERIFY(clear && clear->isVisible() && import && import->isVisible());
        QVERIFY(!sceneRect(clear).intersects(sceneRect(import)));
        const QStringList drawnOver = overlaps(pane);
        QVERIFY2(drawnOver.isEmpty(), qPrintable(drawnOver.join(QStringLiteral(" | "))));
        const QRectF paneRect = sceneRect(pane);
        for (QQuickItem* control : shownControls(actions))
            QVERIFY2(sceneRect(control).left() >= paneRect.left() - 0.5 && sceneRect(control).right() <= paneRect.right() + 0.5,
                     qPrintable(describedItems({control})));

        // The tax treatment's four titles each whole in its own segment, none drawn into the next.
        QQuickItem* treatment = findNamedItem(pane, QLatin1String("taxTreatment"));
        QVERIFY(treatment && treatment->isVisible());
        const QStringList cut = cutTexts(treatment);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        // A title wider than its segment is drawn over the next one.
        QStringList spilling;
        const std::function<void(QQuickItem*)> look = [&](QQuickItem* each) {
            if (each->inherits("QQuickText") && each->property("contentWidth").toReal() > each->width() + 0.5)
                spilling.append(each->property("text").toString());
            for (QQuickItem* child : each->childItems()) look(child);
        };
        look(treatment);
        QVERIFY2(spilling.isEmpty(), qPrintable(spilling.join(QStringLiteral(" | "))));
        QVERIFY(sceneRect(treatment).right() <= paneRect.right() + 0.5);
        const qreal treatmentTop = treatment->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF()).y();
        scroller->setProperty("contentY", std::max<qreal>(0, treatmentTop - 40));
        QVERIFY(waitForFrame(panel));
        QVERIFY(panel.grabWindow().save(galleryFolder + QStringLiteral("/composer-tax-") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
    }

    void theSheetsFitAtTheLargestText_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<double>("textSize");
        QTest::addColumn<bool>("dark");
        for (int index = 0; index < int(std::size(fittedSheets)); ++index)
            for (const double textSize : {1.0, 1.35})
                for (const bool dark : {false, true})
                    QTest::newRow(rowName(fittedSheets[index].cover, textSize, dark).c_str()) << index << textSize << dark;
    }

    // A sheet over the panel at its own size holds what it shows at every text size: no control or
    // text drawn over another (the title beside a label, a button beside the next), and its footer's
    // buttons in sight as it opens, without scrolling to them.
    void theSheetsFitAtTheLargestText()
    {
        QFETCH(int, sheet);
        QFETCH(double, textSize);
        QFETCH(bool, dark);
        const FittedSheet& fitted = fittedSheets[sheet];
        const auto cover = std::find_if(coverCases().begin(), coverCases().end(),
                                        [&fitted](const CoverCase& each) { return std::string_view(each.name) == fitted.cover; });
        QVERIFY(cover != coverCases().end());
        SheetShell& shell = fitted_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.resize(940, 590);
        chooseLook(shell, textSize, dark);
        QVERIFY(openCover(*cover, shell.model(), panel));
        QQuickItem* surface = findNamedItem(CoverStack::top(panel), QLatin1String("sheetSurface"));
        QVERIFY(surface);
        QVERIFY(waitForFrame(panel));
        QVERIFY(panel.grabWindow().save(galleryFolder + QStringLiteral("/sheet-") +
                                        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                        QStringLiteral(".png")));

        const QStringList drawnOver = drawnOverAnother(surface);
        QVERIFY2(drawnOver.isEmpty(), qPrintable(drawnOver.join(QStringLiteral(" | "))));
        for (const char* name : fitted.footer) {
            if (!name) break;
            QQuickItem* button = findNamedItem(surface, QLatin1String(name));
            QVERIFY2(button && button->isVisible(), name);
            QVERIFY2(wholeInSight(panel, button), qPrintable(describedItems({button})));
        }
        QVERIFY(closeCovers(panel));
    }

    void theSheetsOpenWithTheirTopInSight_data()
    {
        QTest::addColumn<int>("sheet");
        QTest::addColumn<double>("textSize");
        for (int index = 0; index < int(std::size(openedSheets)); ++index)
            for (const double textSize : {1.0, 1.35})
                QTest::newRow((rowName(openedSheets[index].cover, textSize, false) + (openedSheets[index].open ? " after its own opening" : ""))
                                  .c_str())
                    << index << textSize;
    }

    // A sheet opens with what it begins with in sight: a text that wraps at the larger size, made
    // taller once the sheet has its width, leaves the view at its top, not a line into it.
    void theSheetsOpenWithTheirTopInSight()
    {
        QFETCH(int, sheet);
        QFETCH(double, textSize);
        const OpenedSheet& opened = openedSheets[sheet];
        const auto cover = std::find_if(coverCases().begin(), coverCases().end(),
                                        [&opened](const CoverCase& each) { return std::string_view(each.name) == opened.cover; });
        QVERIFY(cover != coverCases().end());
        SheetShell shell;
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.resize(940, 590);
        chooseLook(shell, textSize, false);
        CoverCase chosen = *cover;
        if (opened.open) chosen.open = opened.open;
        QVERIFY(openCover(chosen, shell.model(), panel));
        QQuickItem* surface = findNamedItem(CoverStack::top(panel), QLatin1String("sheetSurface"));
        QVERIFY(surface);
        if (opened.pressed) {
            QQuickItem* button = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((button = shownButton(surface, QString::fromUtf8(opened.pressed))) != nullptr, 10000);
            button->forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(&panel, Qt::Key_Return);
        }
        for (const char* name : opened.shown) {
            if (!name) break;
            QTRY_VERIFY2(shownNamed(surface, QString::fromLatin1(name)) != nullptr, name);
            QVERIFY(waitForFrame(panel));
            // Found again as drawn: a list's row may be made anew while the list settles.
            QQuickItem* item = shownNamed(surface, QString::fromLatin1(name));
            QVERIFY2(item, name);
            QVERIFY2(wholeInSight(panel, item), qPrintable(describedItems({item})));
        }
    }

    void theThemeEditorFitsAtTheLargestText_data()
    {
        QTest::addColumn<double>("textSize");
        QTest::addColumn<bool>("dark");
        for (const double textSize : {1.0, 1.35})
            for (const bool dark : {false, true}) QTest::newRow(rowName("editor", textSize, dark).c_str()) << textSize << dark;
    }

    // The theme editor's footer, which never scrolls, says whether the draft is kept in full and
    // keeps its buttons in sight and apart at every text size.
    void theThemeEditorFitsAtTheLargestText()
    {
        QFETCH(double, textSize);
        QFETCH(bool, dark);
        SheetShell shell;
        shell.delegate->openAppearance();
        SecondaryWindow* window = shell.delegate->appearanceWindow();
        QVERIFY(window && QTest::qWaitForWindowExposed(window));
        chooseLook(shell, textSize, dark);
        auto* editor = window->contentItem()->findChild<QObject*>(QStringLiteral("themeEditorModel"));
        QVERIFY(editor);
        QMetaObject::invokeMethod(editor, "customizeTheme", Q_ARG(QString, QString::fromStdString(Theme::presets()[1].id)));
        QQuickItem* footer = nullptr;
        QTRY_VERIFY((footer = findNamedItem(window->contentItem(), QLatin1String("themeEditorFooter"))) && footer->isVisible());
        QVERIFY(waitForFrame(*window));
        QVERIFY(window->grabWindow().save(galleryFolder + QStringLiteral("/") +
                                          QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                          QStringLiteral(".png")));

        const QStringList cut = cutTexts(footer);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        const QStringList drawnOver = drawnOverAnother(footer);
        QVERIFY2(drawnOver.isEmpty(), qPrintable(drawnOver.join(QStringLiteral(" | "))));
        for (const char* name : {"footerStatus", "copyShareCode", "leaveDraft", "saveDraft"}) {
            QQuickItem* part = findNamedItem(footer, QLatin1String(name));
            QVERIFY2(part && part->isVisible(), name);
            QVERIFY2(wholeInSight(*window, part), qPrintable(describedItems({part})));
        }
    }

    void theHeldBackNoticeCoversNoTitle_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("textSize");
        for (int index = 0; index < int(coverCases().size()); ++index) {
            QTest::newRow(coverCases()[index].name) << index << 1.0;
            QTest::newRow((std::string(coverCases()[index].name) + " at 135 % text").c_str()) << index << 1.35;
        }
    }

    // Ctrl+K over a sheet says that the palette opens once the sheet is closed, in a notice that
    // lies in the window and over none of the sheet's title nor the control that has the keys.
    void theHeldBackNoticeCoversNoTitle()
    {
        QFETCH(int, index);
        QFETCH(double, textSize);
        std::optional<SheetShell> own;
        SheetShell& shell = coverCases()[index].signedIn ? own.emplace(true) : shared_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        shell.delegate->themes().update([textSize](AppearanceSettings& settings) { settings.textSize = textSize; });
        QVERIFY(openCover(coverCases()[index], shell.model(), panel));
        panel.resize(940, 590);
        QVERIFY(waitForFrame(panel));
        QQuickItem* cover = CoverStack::top(panel);
        const KeyRules* rules = KeyRules::of(cover);
        // The notice and the sheet are closed for the next row's shell (one that stays is made anew).
        if (!rules || !rules->isSheet()) {
            QVERIFY(closeCovers(panel));
            QSKIP("Not a sheet: Ctrl+K opens the palette over it.");
        }
        QVERIFY(sheetTitle(cover));
        const QPointer<QQuickItem> sheet(cover);
        QQuickItem* notice = drawnHeldBackNotice(panel);
        QVERIFY(notice);
        // The notice leaves the sheet on top; its title is taken as drawn beside the notice.
        QVERIFY(sheet && CoverStack::top(panel) == sheet);
        QQuickItem* title = sheetTitle(sheet);
        QVERIFY(title);
        QVERIFY(QRectF(0, 0, panel.width(), panel.height()).contains(sceneRect(notice)));
        QVERIFY2(!sceneRect(notice).intersects(sceneRect(title)),
                 qPrintable(title->property("text").toString()));
        // Nor over the control that has the keys, where the user types on.
        QQuickItem* focused = panel.activeFocusItem();
        QVERIFY(focused);
        QVERIFY2(!sceneRect(notice).intersects(sceneRect(focused)), qPrintable(describedItems({focused})));
        if (textSize != 1.0)
            QVERIFY(panel.grabWindow().save(galleryFolder + QStringLiteral("/notice-") +
                                            QString::fromLatin1(coverCases()[index].name).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                            QStringLiteral(".png")));
        QVERIFY(closeCovers(panel));
    }

    void theHeldBackNoticeCoversNothingOfTheSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<double>("textSize");
        for (const double textSize : {1.0, 1.35}) {
            QTest::newRow(rowName("replace with its results", textSize, false).c_str()) << QStringLiteral("replace") << textSize;
            QTest::newRow(rowName("picture", textSize, false).c_str()) << QStringLiteral("picture") << textSize;
        }
    }

    // Where the sheet leaves room, the notice covers none of what it shows: not the first result's
    // price on Replace as the search has found it, nor the totals of the quote picture's page.
    void theHeldBackNoticeCoversNothingOfTheSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(double, textSize);
        SheetShell& shell = shared_.get();
        SearchPanel& panel = shell.panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        shell.delegate->themes().update([textSize](AppearanceSettings& settings) { settings.textSize = textSize; });
        const auto cover = std::find_if(coverCases().begin(), coverCases().end(),
                                        [&sheet](const CoverCase& each) { return QLatin1String(each.name) == sheet; });
        QVERIFY(cover != coverCases().end());
        QVERIFY(openCover(*cover, shell.model(), panel));
        panel.resize(940, 590);
        QVERIFY(waitForFrame(panel));
        QQuickItem* surface = findNamedItem(CoverStack::top(panel), QLatin1String("sheetSurface"));
        QVERIFY(surface);
        if (sheet == QLatin1String("replace")) {
            QQuickItem* search = findNamedItem(surface, QLatin1String("replaceSearch"));
            QVERIFY(search);
            search->forceActiveFocus(Qt::TabFocusReason);
            for (const char key : std::string_view("B30")) QTest::keyClick(&panel, key);
            // The results come as chips under the field.
            QQuickItem* section = findNamedItem(surface, QLatin1String("replacementSection"));
            QVERIFY(section);
            const auto found = [section, search] {
                const QList<QQuickItem*> controls = shownControls(section);
                return std::any_of(controls.begin(), controls.end(), [search](const QQuickItem* each) {
                    return each != search && each->property("text").toString().contains(QLatin1Char('$'));
                });
            };
            QTRY_VERIFY(found());
        }
        QVERIFY(waitForFrame(panel));
        QQuickItem* notice = drawnHeldBackNotice(panel);
        QVERIFY(notice);
        const QRectF placed = sceneRect(notice);
        QStringList covered;
        for (const auto& [part, shown] : drawnParts(surface))
            if (shown.intersects(placed)) covered.append(describedItems({part}));
        QVERIFY(panel.grabWindow().save(galleryFolder + QStringLiteral("/notice-clear-") +
                                        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) +
                                        QStringLiteral(".png")));
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(" | "))));
        QVERIFY(closeCovers(panel));
    }

private:
    // The rows on demo data share one shell; those that fit windows, the composer and sheets
    // another, as they choose the text size and the scheme of the whole shell.
    SharedDemoShell shared_;
    SharedDemoShell fitted_;
};

TARNEL_TEST_SUITE(LargeTextTests);

}  // namespace tarnel::testing

#include "LargeTextTests.moc"
