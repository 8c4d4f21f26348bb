// The first-run tour: the model's start, moves and end, its keys through the shell's routing, a
// test copy's launch, "Take the tour", and the overlay over the panel at every step, light and dark.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "LaunchedApp.h"
#include "ViewHarness.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/TourModel.h"
#include "app/models/palette/PaletteModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "app/platform/SearchPanel.h"
#include "app/models/app/PanelAlert.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/Preferences.h"
#include "core/theme/AppTheme.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

const QByteArray tourPanelQml = R"(import QtQuick
import Tarnel
SearchView {
    width: 940
    height: 590
    offersSettings: true
}
)";

// The panel's content over a model, the tour drawn over it when a step is shown.
class TourPanel : public ViewHarness {
public:
    TourPanel(AppModel& model, ItemPanel& items, ThemeScheme scheme = ThemeScheme::light)
        : ViewHarness(tourPanelQml,
                      {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))},
                       {QStringLiteral("items"), QVariant::fromValue(static_cast<QObject*>(&items))}},
                      scheme)
    {
    }
    // Once the step's own 0.15 s change, which runs under reduced motion too, has ended: the card
    // has its step's height and the new content has faded in whole, a frame at a time.
    bool settled()
    {
        QQuickItem* card = find(QStringLiteral("tourCard"));
        QQuickItem* content = find(QStringLiteral("tourContent"));
        const QObject* fade = content->findChild<QObject*>(QStringLiteral("tourFade"));
        return fade && QTest::qWaitFor(
                           [&] {
                               waitForFrame(view());
                               return !fade->property("running").toBool() && qFuzzyCompare(content->opacity(), 1.0) &&
                                      qFuzzyCompare(card->height(), content->implicitHeight() + 48);
                           },
                           hangPatienceMs);
    }
    QImage drawSettled(const QString& name)
    {
        if (!settled()) QTest::qFail("The tour's card did not settle before its picture.", __FILE__, __LINE__);
        return ViewHarness::draw(QStringLiteral("tour"), name);
    }
    QString text(const QString& name) const { return find(name)->property("text").toString(); }
    // Clicks a control of the card once the card has its step's height: a new step grows or
    // shrinks the centred card over 0.15 s, and its buttons slide under a pointer that came early.
    bool press(const QString& name)
    {
        if (!settled()) return false;
        click(*shown(name));
        return true;
    }
};

// One key-down as the window system gives it to the panel; whether something took it.
bool tourKey(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false,
             const QString& text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeat);
    event.ignore();
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

QString focusedObject(QQuickWindow& window)
{
    const QQuickItem* focused = window.activeFocusItem();
    return focused ? focused->objectName() : QString();
}

QAction* trayEntry(TrayMenu& tray, const QString& title)
{
    for (QAction* action : tray.menu().actions())
        if (action->text() == title) return action;
    return nullptr;
}

}  // namespace

class TourTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/tour")); }
    void init() { failOnQmlWarnings(); }

    // Start, moves both ways, the end past the last step with its focus request and the one save
    // of `tourCompleted`, and a replay that leaves it set.
    void theModelRunsTheTourAndRemembersItsFirstEnd()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        QVERIFY(model.tour().needsTour());
        QVERIFY(!model.tour().tourStep());
        QCOMPARE(model.tour().tourSteps().size(), std::size_t(7));

        // Without a tour a move does nothing.
        const QUuid idle = model.searchFocus().request();
        model.tour().moveTour(1);
        QVERIFY(!model.tour().tourStep());
        QCOMPARE(model.searchFocus().request(), idle);

        QSignalSpy saved(&model, &AppModel::preferencesChanged);
        model.tour().startTour();
        QCOMPARE(model.tour().tourStep(), std::optional(0));
        QVERIFY(model.blocksPanelShortcuts());
        model.tour().moveTour(-1);
        QCOMPARE(model.tour().tourStep(), std::optional(0));
        for (int step = 1; step <= 6; ++step) {
            model.tour().moveTour(1);
            QCOMPARE(model.tour().tourStep(), std::optional(step));
        }
        // Starting again while it runs goes back to the first step.
        model.tour().startTour();
        QCOMPARE(model.tour().tourStep(), std::optional(0));
        for (int step = 1; step <= 6; ++step) model.tour().moveTour(1);
        const QUuid before = model.searchFocus().request();
        model.tour().moveTour(1);
        QVERIFY(!model.tour().tourStep());
        QVERIFY(model.searchFocus().request() != before);
        QVERIFY(!model.tour().needsTour());
        QVERIFY(Preferences::load(*fixture.defaults).tourCompleted);
        QCOMPARE(saved.count(), 1);

        // A replay shows the first step again and ends without another save.
        model.tour().startTour();
        QCOMPARE(model.tour().tourStep(), std::optional(0));
        QVERIFY(!model.tour().needsTour());
        const QUuid replayed = model.searchFocus().request();
        model.tour().finishTour();
        QVERIFY(!model.tour().tourStep());
        QVERIFY(model.searchFocus().request() != replayed);
        QCOMPARE(saved.count(), 1);
        // Ending with no tour running still asks for the focus.
        const QUuid ended = model.searchFocus().request();
        model.tour().finishTour();
        QVERIFY(model.searchFocus().request() != ended);
    }

    // Step 2 names the keys of the preference as it is when read: a new preset shows at once.
    void theCardsNameTheChosenOpenSearchKeys()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        const auto openStep = [&model] {
            return model.tour().property("tourSteps").value<QList<TourStepRow>>().value(1);
        };
        QVERIFY(openStep().message.contains(QStringLiteral("Press Ctrl+Shift+Space in any app")));
        QCOMPARE(openStep().shortcuts.value(0).keys, QStringLiteral("Ctrl+Shift+Space"));
        QCOMPARE(openStep().shortcuts.value(0).action, QStringLiteral("Open or close search"));
        QSignalSpy changed(&model, &AppModel::preferencesChanged);
        Preferences chosen = model.preferences();
        chosen.shortcut = "optionSpace";
        model.setPreferences(chosen);
        QVERIFY(changed.count() > 0);
        QVERIFY(openStep().message.contains(QStringLiteral("Press Alt+Space in any app")));
        QCOMPARE(openStep().shortcuts.value(0).keys, QStringLiteral("Alt+Space"));
    }

    // A test copy marks the tour taken at launch and shows nothing; over the panel the tour takes
    // its arrows, Return and Escape, holds every other key without Ctrl back from the search field,
    // and leaves the Ctrl shortcuts to the panel.
    void theShellRoutesTheTourKeysOverThePanel()
    {
        AppTestHome home(AppTestHome::Start::firstStart);
        const std::unique_ptr<AppDelegate> delegate = launchedApp(home);
        AppModel& model = delegate->model();
        QVERIFY(!model.tour().tourStep());
        QVERIFY(!model.tour().needsTour());
        QVERIFY(Preferences::load(home.defaults()).tourCompleted);
        QVERIFY(!delegate->panel()->isVisible());

        model.tour().startTour();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(findNamedItem(panel.rootObject(), QLatin1String("tourOverlay")));

        struct Press {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool repeat;
            int step;  // after the press
        };
        const Press moves[] = {
            {Qt::Key_Right, Qt::NoModifier, false, 1},   {Qt::Key_Right, Qt::NoModifier, true, 1},
            {Qt::Key_Return, Qt::NoModifier, false, 2},  {Qt::Key_Return, Qt::NoModifier, true, 2},
            {Qt::Key_Enter, Qt::KeypadModifier, false, 3}, {Qt::Key_Enter, Qt::KeypadModifier, true, 3},
            {Qt::Key_Left, Qt::NoModifier, false, 2},    {Qt::Key_Left, Qt::NoModifier, true, 1},
            {Qt::Key_Left, Qt::NoModifier, true, 0},     {Qt::Key_Left, Qt::NoModifier, true, 0},
            // With a modifier the arrows and Return are held back and move nothing.
            {Qt::Key_Right, Qt::ShiftModifier, false, 0}, {Qt::Key_Return, Qt::AltModifier, false, 0},
            {Qt::Key_Escape, Qt::ShiftModifier, false, 0}, {Qt::Key_Left, Qt::AltModifier, false, 0},
        };
        for (const Press& press : moves) {
            QVERIFY(tourKey(panel, press.key, press.modifiers, press.repeat));
            QCOMPARE(model.tour().tourStep(), std::optional(press.step));
        }

        // Letters, Space and Backspace never reach the search field.
        const QString typed = findNamedItem(panel.rootObject(), QLatin1String("searchField"))->property("text").toString();
        for (const QChar letter : QStringLiteral("abcD"))
            QVERIFY(tourKey(panel, Qt::Key(letter.toUpper().unicode()),
                            letter.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, false, QString(letter)));
        QVERIFY(tourKey(panel, Qt::Key_Backspace));
        QVERIFY(tourKey(panel, Qt::Key_Space, Qt::NoModifier, false, QStringLiteral(" ")));
        QCOMPARE(model.tour().tourStep(), std::optional(0));
        QCOMPARE(findNamedItem(panel.rootObject(), QLatin1String("searchField"))->property("text").toString(), typed);

        // Ctrl+] is the panel's but changes no filter while the tour runs; Ctrl+H opens help.
        const Preferences filters = model.preferences();
        QVERIFY(tourKey(panel, Qt::Key_BracketRight, Qt::ControlModifier));
        QCOMPARE(model.preferences().catalogCategory, filters.catalogCategory);
        QVERIFY(tourKey(panel, Qt::Key_H, Qt::ControlModifier));
        QVERIFY(delegate->helpWindow() && delegate->helpWindow()->isVisible());
        QCOMPARE(model.tour().tourStep(), std::optional(0));

        // "Take the tour" in the help window: the window goes, the panel shows the first step.
        model.tour().moveTour(1);
        model.tour().moveTour(1);
        SecondaryWindow& help = *delegate->helpWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QQuickItem* tourButton = findNamedItem(help.rootObject(), QLatin1String("helpTourButton"));
        QVERIFY(tourButton && tourButton->isVisible());
        clickCentre(help, *tourButton);
        QTRY_VERIFY(!help.isVisible());
        QVERIFY(panel.isVisible());
        QCOMPARE(model.tour().tourStep(), std::optional(0));

        // Escape ends it and gives the search field the keys.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QVERIFY(tourKey(panel, Qt::Key_Escape));
        QVERIFY(!model.tour().tourStep());
        QTRY_COMPARE(focusedObject(panel), QStringLiteral("searchField"));
        QTRY_VERIFY(!findNamedItem(panel.rootObject(), QLatin1String("tourOverlay")));
        // Now Escape is the panel's again.
        QVERIFY(tourKey(panel, Qt::Key_Escape));
        QVERIFY(!panel.isVisible());

        // The tray's "Take the tour" stands after help and brings the panel up on the first step.
        QAction* entry = trayEntry(*delegate->tray(), QStringLiteral("Take the tour"));
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(panel.isVisible());
        QCOMPARE(model.tour().tourStep(), std::optional(0));

        // The palette's "Take the tour": the palette closes, the help window goes, the first step shows.
        model.tour().finishTour();
        delegate->openHelp();
        QVERIFY(delegate->helpWindow()->isVisible());
        delegate->showSearch();
        PaletteModel& palette = delegate->palette();
        palette.open();
        QVERIFY(palette.isOpen());
        palette.pick(std::string("help.tour"));
        QVERIFY(!palette.isOpen());
        QVERIFY(!delegate->helpWindow()->isVisible());
        QVERIFY(panel.isVisible());
        QCOMPARE(model.tour().tourStep(), std::optional(0));
    }

    void returnAndSpacePressTheCardsButtonThatTabReached_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("stepAfter");  // -1: the tour ended
        QTest::newRow("Return on Back") << QStringLiteral("tourBack") << int(Qt::Key_Return) << 4;
        QTest::newRow("keypad Enter on Back") << QStringLiteral("tourBack") << int(Qt::Key_Enter) << 4;
        QTest::newRow("Space on Back") << QStringLiteral("tourBack") << int(Qt::Key_Space) << 4;
        QTest::newRow("Return on Skip tour") << QStringLiteral("tourSkip") << int(Qt::Key_Return) << -1;
        QTest::newRow("Space on Skip tour") << QStringLiteral("tourSkip") << int(Qt::Key_Space) << -1;
        QTest::newRow("Return on Next") << QStringLiteral("tourNext") << int(Qt::Key_Return) << 6;
    }

    // Tab reaches a button of the card and Return or Space presses that button, as on every other
    // button: Back goes back and "Skip tour" ends the tour; neither shows the next card.
    void returnAndSpacePressTheCardsButtonThatTabReached()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, stepAfter);
        AppTestHome home(AppTestHome::Start::firstStart);
        const std::unique_ptr<AppDelegate> delegate = launchedApp(home);
        AppModel& model = delegate->model();
        model.tour().startTour();
        for (int step = 0; step < 5; ++step) model.tour().moveTour(1);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QQuickItem* back = nullptr;
        QTRY_VERIFY((back = findNamedItem(panel.rootObject(), QLatin1String("tourBack"))) && back->isVisible());
        for (int step = 0; step < 6 && focusedObject(panel) != button; ++step) QVERIFY(tourKey(panel, Qt::Key_Tab));
        QCOMPARE(focusedObject(panel), button);

        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
        QVERIFY(tourKey(panel, Qt::Key(key), modifiers, false, text));
        // Its release too, as a button's own Space press ends on it.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&panel, &release);
        QTRY_COMPARE(model.tour().tourStep(), stepAfter < 0 ? std::nullopt : std::optional(stepAfter));
    }

    // Every step over the panel, light and dark: the counter, the card's texts and table, Back from
    // the second step on, Next, and on the last step "Get started" or, with nothing to search, the
    // two set-up buttons; every text legible on the card.
    // The panel's alert over the tour (a first start over damaged settings shows both) is the top
    // sheet: Return and Escape close it and leave the tour on its step; the tour's keys come back.
    void anAlertOverTheTourOwnsReturnAndEscape()
    {
        AppTestHome home(AppTestHome::Start::firstStart);
        const std::unique_ptr<AppDelegate> delegate = launchedApp(home);
        AppModel& model = delegate->model();
        // As at a start: the alert first, then the tour and the panel.
        model.alert().show(QStringLiteral("Settings couldn't be read"), QStringLiteral("A sentence."));
        model.tour().startTour();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(findNamedItem(panel.rootObject(), QLatin1String("tourOverlay")));

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            if (!model.alert().isOpen())
                model.alert().show(QStringLiteral("Settings couldn't be read"), QStringLiteral("A sentence."));
            QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String("themedAlert")) &&
                        findNamedItem(panel.contentItem(), QLatin1String("themedAlert"))->isVisible());
            QTest::keyClick(&panel, key);
            QTRY_VERIFY(!model.alert().isOpen());
            QCOMPARE(model.tour().tourStep(), std::optional(0));
        }
        QTRY_VERIFY(!findNamedItem(panel.contentItem(), QLatin1String("themedAlert")) ||
                    !findNamedItem(panel.contentItem(), QLatin1String("themedAlert"))->isVisible());
        QTest::keyClick(&panel, Qt::Key_Return);
        QCOMPARE(model.tour().tourStep(), std::optional(1));
    }

    void everyStepReadsOverThePanelInLightAndDark()
    {
        for (const bool demo : {false, true}) {
            for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
                AppModelFixture fixture;
                AppModel& model = fixture.start();
                if (demo) model.useDemo();
                ItemPanel items(model.itemDirectory());
                TourPanel panel(model, items, scheme);
                QVERIFY(panel.ready());
                QVERIFY(!panel.find(QStringLiteral("tourOverlay")));
                model.tour().startTour();
                QTRY_VERIFY(panel.find(QStringLiteral("tourOverlay")));
                const std::vector<TourStep> steps = model.tour().tourSteps();
                const QString schemeName = scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
                for (int step = 0; step < 7; ++step) {
                    // The demo run draws only its last step: the others are the same.
                    if (demo && step < 6) {
                        model.tour().moveTour(1);
                        continue;
                    }
                    QCOMPARE(panel.text(QStringLiteral("tourCounter")), QStringLiteral("STEP %1 OF 7").arg(step + 1));
                    QCOMPARE(panel.text(QStringLiteral("tourTitle")), QString::fromStdString(steps[step].title));
                    QCOMPARE(panel.text(QStringLiteral("tourMessage")), QString::fromStdString(steps[step].message));
                    QCOMPARE(panel.find(QStringLiteral("tourShortcuts"))->isVisible(), !steps[step].shortcuts.empty());
                    QCOMPARE(panel.shows(QStringLiteral("tourBack")), step > 0);
                    const bool last = step == 6;
                    QCOMPARE(panel.shows(QStringLiteral("tourNext")), !(last && !demo));
                    QCOMPARE(panel.shows(QStringLiteral("tourTryDemo")), last && !demo);
                    QCOMPARE(panel.shows(QStringLiteral("tourSignIn")), last && !demo);
                    if (panel.shows(QStringLiteral("tourNext")))
                        QCOMPARE(panel.text(QStringLiteral("tourNext")), last ? QStringLiteral("Get started") : QStringLiteral("Next"));
                    QCOMPARE(panel.text(QStringLiteral("tourHint")), QStringLiteral("← → to move · Enter to continue · Esc to skip"));
                    const QString name = QStringLiteral("step-%1%2-%3")
                                             .arg(step + 1)
                                             .arg(last ? (demo ? QStringLiteral("-started") : QStringLiteral("-setup")) : QString())
                                             .arg(schemeName);
                    const QImage image = panel.drawSettled(name);
                    const QStringList faint = faintTexts(panel.find(QStringLiteral("tourCard")), image);
                    QVERIFY2(faint.isEmpty(), qPrintable(name + QStringLiteral(": ") + faint.join(QStringLiteral(", "))));
                    if (!last) QVERIFY(panel.press(QStringLiteral("tourNext")));
                }
                QCOMPARE(model.tour().tourStep(), std::optional(6));
            }
        }
    }

    // At the largest text size the last card's dots keep clear of its buttons, all within the card.
    void theLastCardsDotsAndButtonsFitAtTheLargestText()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        ItemPanel items(model.itemDirectory());
        TourPanel panel(model, items);
        QVERIFY(panel.ready());
        AppearanceSettings large;
        large.textSize = 1.4;
        ThemedRoot::of(*panel.view().engine())->show(AppTheme(Theme::defaultTheme(), large), ThemeScheme::light);
        model.tour().startTour();
        QTRY_VERIFY(panel.find(QStringLiteral("tourOverlay")));
        for (int step = 0; step < 6; ++step) model.tour().moveTour(1);
        QTRY_VERIFY(panel.shows(QStringLiteral("tourSignIn")));
        panel.drawSettled(QStringLiteral("step-7-setup-140"));
        const auto placed = [&panel](const char* name) {
            const QQuickItem* item = panel.find(QString::fromLatin1(name));
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF card = placed("tourCard");
        const QRectF dots = placed("tourDots");
        const QRectF buttons = placed("tourButtons");
        QVERIFY(!dots.intersects(buttons));
        QVERIFY2(card.contains(dots) && card.contains(buttons),
                 qPrintable(QStringLiteral("buttons from %1 to %2 in a card from %3 to %4")
                                .arg(buttons.left()).arg(buttons.right()).arg(card.left()).arg(card.right())));
    }

    // The buttons and the backdrop: Next and Back move, a click beside the card does nothing, Skip
    // tour ends it; on the last step without sign-in "Try the demo" ends it, loads the demo and
    // gives the search field the keys, and "Sign in to Brimmoral" ends it and asks for Settings.
    void theCardsButtonsEndTheTourAndTheBackdropTakesClicks()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        ItemPanel items(model.itemDirectory());
        TourPanel panel(model, items);
        QVERIFY(panel.ready());
        QSignalSpy settings(panel.view().rootObject(), SIGNAL(showSettings()));
        model.tour().startTour();
        QTRY_VERIFY(panel.find(QStringLiteral("tourOverlay")));

        // One container for assistive tools, its controls inside it.
        QAccessibleInterface* tour = QAccessible::queryAccessibleInterface(panel.find(QStringLiteral("tourOverlay")));
        QVERIFY(tour);
        QCOMPARE(tour->text(QAccessible::Name), QStringLiteral("Welcome tour"));

        QVERIFY(panel.press(QStringLiteral("tourNext")));
        QCOMPARE(model.tour().tourStep(), std::optional(1));
        panel.clickAt(QPoint(30, 300));
        panel.clickAt(QPoint(470, 20));
        QCOMPARE(model.tour().tourStep(), std::optional(1));
        QVERIFY(!panel.find(QStringLiteral("searchField"))->hasActiveFocus());
        QVERIFY(panel.press(QStringLiteral("tourBack")));
        QCOMPARE(model.tour().tourStep(), std::optional(0));

        // Tab goes round the card's controls only.
        model.tour().moveTour(1);
        QStringList reached;
        for (int i = 0; i < 6; ++i) {
            QVERIFY(KeyLayer::moveFocus(panel.view(), true));
            reached.append(focusedObject(panel.view()));
        }
        QCOMPARE(reached, (QStringList{QStringLiteral("tourSkip"), QStringLiteral("tourBack"), QStringLiteral("tourNext"),
                                       QStringLiteral("tourSkip"), QStringLiteral("tourBack"), QStringLiteral("tourNext")}));

        QVERIFY(panel.press(QStringLiteral("tourSkip")));
        QVERIFY(!model.tour().tourStep());
        QVERIFY(!model.tour().needsTour());
        QTRY_VERIFY(!panel.find(QStringLiteral("tourOverlay")));

        model.tour().startTour();
        for (int step = 0; step < 6; ++step) model.tour().moveTour(1);
        QTRY_VERIFY(panel.shows(QStringLiteral("tourSignIn")));
        QVERIFY(panel.press(QStringLiteral("tourSignIn")));
        QVERIFY(!model.tour().tourStep());
        QCOMPARE(settings.count(), 1);

        model.tour().startTour();
        for (int step = 0; step < 6; ++step) model.tour().moveTour(1);
        QTRY_VERIFY(panel.shows(QStringLiteral("tourTryDemo")));
        QVERIFY(panel.press(QStringLiteral("tourTryDemo")));
        QVERIFY(!model.tour().tourStep());
        QVERIFY(model.isDemo());
        QTRY_VERIFY(panel.find(QStringLiteral("searchField"))->hasActiveFocus());
        QCOMPARE(settings.count(), 1);
    }
};

TARNEL_TEST_SUITE(TourTests);

}  // namespace tarnel::testing

#include "TourTests.moc"
