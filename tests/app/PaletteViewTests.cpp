// The palette over the real panel: its pictures in light and dark (the groups with Recent, a query,
// the theme family, no results, the composer's commands), its texts' contrast, the field that keeps
// the focus, clicks and a resting pointer; then the shell's palette: Ctrl+K and the tray, a held key,
// the focus it gives back, the commands that open the sheets only the palette reaches, and what it
// refuses while open.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/PaletteCommands.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/history/SalesHistoryModel.h"
#include "app/models/palette/PaletteAppActions.h"
#include "app/models/palette/PaletteModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/platform/SearchPanel.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppRoot.h"
#include "app/shell/SecondaryWindow.h"
#include "app/shell/TrayMenu.h"
#include "app/theme/SymbolImages.h"
#include "core/help/HelpLibrary.h"
#include "core/palette/CommandPalette.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QQuickItem>
#include <QTest>

#include <functional>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

QString paletteSuffix(ThemeScheme scheme) { return scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString(); }

bool pressPaletteKey(QWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false,
              const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text, repeat);
    event.ignore();
    QCoreApplication::sendEvent(&window, &event);
    return event.isAccepted();
}

// Types `text` into the window's focused item, key by key.
void typeInPalette(QWindow& window, const QString& text)
{
    for (const QChar c : text) QTest::keyClick(&window, c.toLatin1());
}

// What the shell's actions were asked, in order.
PaletteAppActions recordingActions(QStringList& asked)
{
    PaletteAppActions actions;
    actions.openSettings = [&asked] { asked << QStringLiteral("settings"); };
    actions.openHelp = [&asked](const std::optional<std::string>& topic) {
        asked << QStringLiteral("help ") + QString::fromStdString(topic.value_or("-"));
    };
    actions.openAppearance = [&asked] { asked << QStringLiteral("appearance"); };
    actions.startTour = [&asked] { asked << QStringLiteral("tour"); };
    actions.openChatGPT = [&asked] { asked << QStringLiteral("chatgpt"); };
    actions.checkForUpdates = [&asked] { asked << QStringLiteral("updates"); };
    actions.setDark = [&asked](bool dark) { asked << (dark ? QStringLiteral("dark") : QStringLiteral("light")); };
    actions.useTheme = [&asked](const std::string& id) { asked << QStringLiteral("theme ") + QString::fromStdString(id); };
    return actions;
}

}  // namespace

class PaletteViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/palette")); }
    void init() { failOnQmlWarnings(); }

    void thePaletteReadsOverThePanelInLightAndDark()
    {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            AppTestHome home;
            DemoPanelView panel(scheme, QSize(940, 590));
            QVERIFY(viewShown(panel.view));
            AppModel& model = panel.model;
            ThemeStore themes(home.defaults());
            ManualClock clock(Date::fromUnixSeconds(1'800'000'000));
            PaletteUsage used;
            used.record("quote.toggle", clock.now());
            used.record("help.open", clock.now().advanced(-7200.0));
            PaletteUsageStore store = PaletteUsageStore::defaults(home.defaults());
            store.save(used);
            PaletteModel palette(store, clock);
            palette.context = [&] { return model.palette().context(themes, scheme == ThemeScheme::dark, false); };
            AppRoot::of(*panel.view.engine())->setPalette(&palette);
            QQuickItem* root = panel.view.contentItem();
            const auto named = [root](const char* name) { return findNamedItem(root, QLatin1String(name)); };
            const auto render = [&](const QString& name) {
                QVERIFY(waitForFrame(panel.view));
                const QImage image = panel.view.grabWindow();
                QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/palette/") + name + paletteSuffix(scheme) +
                                   QStringLiteral(".png")));
                const QStringList faint = faintTexts(named("paletteCard"), image);
                QVERIFY2(faint.isEmpty(), qPrintable(name + QStringLiteral(": ") + faint.join(", ")));
            };

            palette.open();
            QTRY_VERIFY(named("paletteCard"));
            QQuickItem* field = named("paletteField");
            QVERIFY(field);
            QTRY_VERIFY(field->hasActiveFocus());
            QCOMPARE(palette.sections().front().title, std::string("Recent"));
            QCOMPARE(palette.rows().front().id, std::string("quote.toggle"));
            // The card: 640 wide in the 940-point panel, its top at 0.12 of the height.
            QQuickItem* card = named("paletteCard");
            QCOMPARE(card->width(), 640.0);
            QCOMPARE(card->y(), 0.12 * 590);
            QVERIFY(card->height() <= std::min(0.76 * 590, 560.0) - 96 + 96 + 1);
            render(QStringLiteral("top"));
            // Tab stays in the field.
            QTest::keyClick(&panel.view, Qt::Key_Tab);
            QVERIFY(field->hasActiveFocus());

            typeInPalette(panel.view, QStringLiteral("quo"));
            QCOMPARE(palette.query(), std::string("quo"));
            QCOMPARE(palette.sections().front().title, std::string("Commands"));
            render(QStringLiteral("quo"));

            palette.close();
            palette.open();
            palette.pick(std::string("theme"));
            QTRY_VERIFY(named("paletteBack")->isEnabled());
            QVERIFY(field = named("paletteField"));
            QTRY_VERIFY(field->hasActiveFocus());
            render(QStringLiteral("themes"));

            palette.setQuery("zzzz nothing");
            QTRY_VERIFY(named("paletteNoResults")->isVisible());
            QCOMPARE(named("paletteNoResults")->property("text").toString(),
                     QStringLiteral("Nothing matches \u201Czzzz nothing\u201D. Try fewer words, or go back to all commands."));
            render(QStringLiteral("no-results"));

            palette.close();
            model.composer().toggleQuoteComposer();
            model.quote().add(model.allItems().at(0));
            palette.open();
            palette.setQuery("quote");
            QTRY_VERIFY(named("paletteCard"));
            render(QStringLiteral("composer"));
            palette.close();
            // The closed palette's card is hidden, kept for the next opening.
            QTRY_VERIFY(!named("paletteCard") || !named("paletteCard")->isVisible());
        }
    }

    // A row that comes to lie under a resting pointer does not take the highlight; a moved pointer does,
    // and a click picks the row.
    void onlyAMovedPointerHighlightsAndAClickPicks()
    {
        AppTestHome home;
        DemoPanelView panel(ThemeScheme::light, QSize(940, 590));
        QVERIFY(viewShown(panel.view));
        ThemeStore themes(home.defaults());
        ManualClock clock;
        PaletteModel palette(PaletteUsageStore::defaults(home.defaults()), clock);
        palette.context = [&] { return panel.model.palette().context(themes, false, false); };
        QStringList ran;
        palette.perform = [&ran](const std::string& id) { ran << QString::fromStdString(id); };
        AppRoot::of(*panel.view.engine())->setPalette(&palette);
        QQuickItem* root = panel.view.contentItem();
        const QPoint resting(470, 200);
        // The pointer's place on screen moves with the hand's, as QCursor reports it.
        const auto moveTo = [&panel](QPoint point) {
            QCursor::setPos(panel.view.mapToGlobal(point));
            QTest::mouseMove(&panel.view, point);
        };
        moveTo(resting);
        palette.open();
        QTRY_VERIFY(findNamedItem(root, QLatin1String("paletteCard")));
        QVERIFY(waitForFrame(panel.view));
        QTest::mouseMove(&panel.view, resting);
        QCOMPARE(palette.highlight(), 0);
        palette.move(3);
        QVERIFY(waitForFrame(panel.view));
        QCOMPARE(palette.highlight(), 3);
        // The row under the resting pointer wears no hover wash beside the keyboard's highlight.
        const std::function<int(QQuickItem*)> hoveredRows = [&hoveredRows](QQuickItem* item) {
            int count = item->property("commandID").isValid() && item->property("hovering").toBool() ? 1 : 0;
            for (QQuickItem* child : item->childItems()) count += hoveredRows(child);
            return count;
        };
        QCOMPARE(hoveredRows(root), 0);
        moveTo(resting + QPoint(0, 1));
        QTRY_VERIFY(palette.highlight() != 3);
        const std::string pointed = *palette.selectedID();
        QTest::mouseClick(&panel.view, Qt::LeftButton, Qt::NoModifier, resting + QPoint(0, 1));
        QTRY_VERIFY(!palette.isOpen());
        QCOMPARE(ran, QStringList{QString::fromStdString(pointed)});
        // The backdrop closes without running anything.
        palette.open();
        QTRY_VERIFY(findNamedItem(root, QLatin1String("paletteCard")));
        QVERIFY(waitForFrame(panel.view));
        QTest::mouseClick(&panel.view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 580));
        QTRY_VERIFY(!palette.isOpen());
        QCOMPARE(ran.size(), 1);
    }

    // Every row's symbol is one of the bundled icons.
    void everyCommandHasItsIcon()
    {
        PaletteContext context;
        context.canSearch = context.hasSelection = context.composerOpen = context.canEditDraft = context.hasLines = true;
        context.canCreateOrOpen = context.hasDraftChanges = context.canUndo = context.canRedo = true;
        context.hasCreatedQuote = context.hasQuoteLink = context.hasPlanwrightLink = context.canImportQuote = true;
        context.canShowCheckouts = context.canCheckUpdates = context.modeEdits = context.recordHasPDF = true;
        context.helpTopics = {{"a", "A"}};
        context.themes = {{"b", "B"}};
        QStringList missing;
        for (const bool composer : {true, false}) {
            context.composerOpen = composer;
            for (const SearchMode mode : {SearchMode::items, SearchMode::quotes, SearchMode::invoices}) {
                context.mode = mode;
                for (const PaletteCommand& command : CommandPalette::commands(context))
                    if (SymbolNames::resource(QString::fromStdString(command.symbol)).isEmpty())
                        missing << QString::fromStdString(command.symbol);
            }
        }
        for (const char* name : {"magnifyingglass", "chevron.left", "chevron.right", "checkmark"})
            if (SymbolNames::resource(QString::fromLatin1(name)).isEmpty()) missing << QString::fromLatin1(name);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // The application's side: the context of the demo, and commands run by their ids.
    void theApplicationBuildsTheContextAndRunsCommands()
    {
        AppTestHome home;
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        ThemeStore themes(home.defaults());
        PaletteContext signedOut = model.palette().context(themes, false, false);
        QVERIFY(!signedOut.canSearch);
        QCOMPARE(signedOut.helpTopics.size(), HelpLibrary::topics().size());
        QVERIFY(!signedOut.themes.empty());
        QCOMPARE(signedOut.themeInUse, themes.settings().active);
        model.useDemo();
        PaletteContext demo = model.palette().context(themes, true, true);
        QVERIFY(demo.canSearch && demo.isDemo && demo.isDark && demo.canCheckUpdates);
        QVERIFY(demo.mode == SearchMode::items);
        QVERIFY(!demo.needsAccess && !demo.recordHasPDF && !demo.canRefund && !demo.canClaimSquareSale);
        QVERIFY(!demo.hasPlanwrightLink);

        QStringList asked;
        const PaletteAppActions actions = recordingActions(asked);
        model.palette().run("theme:preset:maple", false, actions);
        model.palette().run("help-topic:command-palette", false, actions);
        model.palette().run("appearance.scheme", true, actions);
        model.palette().run("appearance.scheme", false, actions);
        model.palette().run("help.open", false, actions);
        model.palette().run("theme", false, actions);
        model.palette().run("help-topic", false, actions);
        model.palette().run("no.such", false, actions);
        QCOMPARE(asked, (QStringList{QStringLiteral("theme preset:maple"), QStringLiteral("help command-palette"),
                                     QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("help -")}));

        // Refunds only from Invoices, even asked directly.
        model.palette().run("sel.refund", false, actions);
        QVERIFY(!model.sales().refunds().editor());
        // The sales-order lists open over Sales orders when the mode has no documents.
        model.palette().run("salesOrders.all", false, actions);
        if (!model.sales().salesOrders().message()) QVERIFY(model.searchMode() == SearchMode::salesOrders);
        model.palette().run("mode:invoices", false, actions);
        QVERIFY(model.searchMode() == SearchMode::invoices);
        model.palette().run("mode:nowhere", false, actions);
        QVERIFY(model.searchMode() == SearchMode::invoices);
        model.palette().run("quote.toggle", false, actions);
        QVERIFY(model.quote().isPresented());

        // The three sheets only the palette opens.
        model.palette().run("shopify.orders", false, actions);
        QVERIFY(model.sales().shopifyOrders().isShown());
        model.palette().run("sales.history", false, actions);
        QVERIFY(model.sales().salesHistory().isShown());
        model.palette().run("pickups.all", false, actions);
        QVERIFY(model.sales().pickups().shown() || model.sales().pickups().message());
    }

    void theShellOpensThePaletteAndGivesTheFocusBack()
    {
        AppTestHome home;
        AppModelFixture fixture;
        auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true}, fixture.settings());
        delegate->finishLaunching();
        AppModel& model = delegate->model();
        model.useDemo();
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QTRY_VERIFY(model.searchFocus().fieldFocused());
        PaletteModel& palette = delegate->palette();

        // Ctrl+K opens once while held; Escape closes and the search field has the focus again.
        QVERIFY(pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier));
        QVERIFY(palette.isOpen());
        pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier, true);
        QVERIFY(palette.isOpen());
        QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String("paletteField")));
        QTRY_VERIFY(!model.searchFocus().fieldFocused());
        QCOMPARE(*delegate->chatgptOverlay(), std::string("The command palette"));
        QVERIFY(pressPaletteKey(panel, Qt::Key_Escape));
        QVERIFY(!palette.isOpen());
        QTRY_VERIFY(model.searchFocus().fieldFocused());
        QVERIFY(panel.isVisible());

        // A command that only changes the model gives the focus back to the search field.
        QVERIFY(pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier));
        typeInPalette(panel, QStringLiteral("show quote"));
        QCOMPARE(palette.selectedID(), std::optional<std::string>("quote.toggle"));
        QVERIFY(pressPaletteKey(panel, Qt::Key_Return));
        QVERIFY(!palette.isOpen());
        QVERIFY(model.quote().isPresented());
        QTRY_VERIFY(model.searchFocus().fieldFocused());
        QCOMPARE(palette.usage()["quote.toggle"]->count, 1);

        // One that opens a sheet leaves the focus in it: Shopify orders, the sales history, pickups.
        for (const char* words : {"shopify orders", "sales history", "pickups"}) {
            QVERIFY(pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier));
            typeInPalette(panel, QString::fromLatin1(words));
            QVERIFY(pressPaletteKey(panel, Qt::Key_Return));
            QTRY_VERIFY(panel.showsSheet() || panel.hasSheet());
            // The closed palette's view goes at the next deletion turn; its focus must not go back.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            QVERIFY(!model.searchFocus().fieldFocused());
            // A sheet over the panel keeps the palette closed.
            pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier);
            QVERIFY(!palette.isOpen());
            if (model.sales().shopifyOrders().isShown()) model.sales().shopifyOrders().close();
            if (model.sales().salesHistory().isShown()) model.sales().salesHistory().close();
            if (model.sales().pickups().shown()) model.sales().pickups().close();
            QTRY_VERIFY(!panel.showsSheet() && !panel.hasSheet());
        }

        // On the demo, "All sales orders…" says in the panel's toast why it opens nothing.
        QVERIFY(pressPaletteKey(panel, Qt::Key_K, Qt::ControlModifier));
        typeInPalette(panel, QStringLiteral("all sales orders"));
        QCOMPARE(palette.selectedID(), std::optional<std::string>("salesOrders.all"));
        QVERIFY(pressPaletteKey(panel, Qt::Key_Return));
        QVERIFY(!palette.isOpen());
        const QString unavailable = model.sales().salesOrders().property("message").toString();
        QVERIFY(!unavailable.isEmpty());
        QQuickItem* toast = nullptr;
        QTRY_VERIFY((toast = findNamedItem(panel.contentItem(), QLatin1String("toastText"))) && toast->isVisible() &&
                    toast->property("text").toString() == unavailable);

        // The tray's entry opens it; a search link is refused while it is open.
        QAction* entry = nullptr;
        for (QAction* action : delegate->tray()->menu().actions())
            if (action->text() == QStringLiteral("Command palette\u2026")) entry = action;
        QVERIFY(entry);
        entry->trigger();
        QVERIFY(palette.isOpen());
        // Hiding the panel closes it without asking the focus back.
        delegate->hideSearch(false);
        QVERIFY(!palette.isOpen());

        // Ctrl+K in the settings window brings the panel up with the palette open.
        delegate->openSettings();
        SecondaryWindow* settings = delegate->settingsWindow();
        QVERIFY(settings);
        QVERIFY(QTest::qWaitForWindowExposed(settings));
        QVERIFY(pressPaletteKey(*settings, Qt::Key_K, Qt::ControlModifier));
        QVERIFY(panel.isVisible());
        QVERIFY(palette.isOpen());
    }
};

TARNEL_TEST_SUITE(PaletteViewTests);

}  // namespace tarnel::testing

#include "PaletteViewTests.moc"
