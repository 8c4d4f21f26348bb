/*
 * Drives the search panel through a real AppDelegate: the tests launch one over an AppTestHome,
 * act on its panel, and read the outcome from the AppModel, the stored defaults, the clipboard or
 * the window itself. Keys go in by two routes. The local press() hands a single event to the panel
 * and reports whether it was consumed, while QTest's clicks act on the window, so tests using them
 * first wait until it is exposed. The home is declared before the delegate in every test, so the
 * delegate is destroyed first.
 */
#include "AppTestSupport.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/shopify/ShopifyOrdersModel.h"
#include "app/panel/PanelLabels.h"
#include "app/platform/QtKeys.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/X11HotKey.h"
#include "app/shell/AlertQueue.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/QuitCoordinator.h"
#include "core/catalog/CatalogCategoryFilter.h"
#include "core/shell/PanelPlacement.h"
#include "core/shell/TarnelSearchLink.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpression>
#include <QMessageBox>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Launching is finished before the delegate is returned, so callers find the panel already built
// but still hidden; a test that needs it on screen calls showSearch() itself.
std::unique_ptr<AppDelegate> makeDelegate(AppTestHome& home)
{
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    return delegate;
}

// Sends one key-down to the panel the way the window system does; answers whether it was consumed.
bool press(SearchPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
    // A QEvent starts out accepted. Without this line, a key that no handler touched would still
    // be reported as consumed.
    event.ignore();
    // sendEvent() delivers synchronously, so the event can live on the stack and its accepted flag
    // is final when the call returns.
    QCoreApplication::sendEvent(&panel, &event);
    return event.isAccepted();
}

// By the item tree: popups and the delegates of a list have no object parent to find them by.
QQuickItem* findItem(QQuickItem* item, QLatin1String name)
{
    // The item itself is tested before its children, depth first, so the first match in tree order
    // wins when a name occurs twice. The starting item must not be null; a name that is not found
    // gives null.
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// The box must have a `popup` property that holds an object, since the pointer is used unchecked.
bool menuOpen(const QQuickItem& box) { return box.property("popup").value<QObject*>()->property("visible").toBool(); }

void click(SearchPanel& panel, const QQuickItem& item)
{
    // mapToScene() turns the item's own centre into the scene coordinates that the click on the
    // window uses: an unscaled item of 100 by 30 at scene position (20, 40) is clicked at (70,
    // 55).
    const QPointF centre = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// Every key a shown text of the panel names ("Create picture · Ctrl+Alt+P"), with the footer's hints.
QStringList advertisedKeys(QQuickItem* root)
{
    // At least one modifier is required, so a bare "Enter" in a text is not collected. "Enter" and
    // "Backspace" stand before the single characters, so that "Ctrl+Enter" is captured whole and
    // not as "Ctrl+E".
    static const QRegularExpression named(QStringLiteral("(?:(?:Ctrl|Alt|Shift)\\+)+(?:Enter|Backspace|[A-Z0-9,\\[\\]])"));
    QStringList keys;
    // A std::function, because the lambda has to call itself by name for the children.
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        // Returning here drops the whole subtree, so keys named on a hidden page or button do not
        // count as advertised.
        if (!item->isVisible()) return;
        // An item without one of these properties returns an invalid QVariant, whose text is empty
        // and matches nothing, so every kind of item can be asked.
        for (const char* property : {"text", "help", "keys"}) {
            const QString text = item->property(property).toString();
            for (auto match = named.globalMatch(text); match.hasNext();) keys.append(match.next().captured());
        }
        if (item->objectName() == QLatin1String("actionBar"))
            for (const QVariant& hint : item->property("hints").toList()) {
                // Each hint is a list whose first entry PanelLabels::key() turns into the label
                // searched for keys. value(0) on an empty list gives an empty text instead of an
                // out-of-range access.
                const QString label = PanelLabels::key(hint.toList().value(0).toString());
                for (auto match = named.globalMatch(label); match.hasNext();) keys.append(match.next().captured());
            }
        for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(root);
    keys.removeDuplicates();
    return keys;
}

QRect rect(const PanelFrame& frame)
{
    // The casts drop any fraction, so 10.9 becomes 10.
    return {static_cast<int>(frame.x), static_cast<int>(frame.y), static_cast<int>(frame.width), static_cast<int>(frame.height)};
}

}  // namespace

// The slots share no members: each works on its own home and delegate. The clipboard belongs to
// the application and outlives a single test, so a test must not assume that it starts empty.
class PanelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function, not once for the class.
    void init() { failOnQmlWarnings(); }
    void testCopyShowsNothingAtLaunch()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        QVERIFY(delegate->panel());
        QVERIFY(!delegate->panel()->isVisible());
        QCOMPARE(delegate->panel()->title(), QStringLiteral("Brimmoral Tarnel"));
        // The content comes from the QML module; a broken file fails here, not in a user's session.
        QCOMPARE(delegate->panel()->status(), QQuickView::Ready);
        QVERIFY(delegate->panel()->rootObject());
        // The sizes other tests give the panel (740 by 470, 800 by 500 and 900 by 500) all lie
        // above this minimum; a larger minimum would call for changing them too.
        QCOMPARE(delegate->panel()->minimumSize(), QSize(720, 460));
        // Having no global hot key is not reported as an error here: the error text is empty while
        // the key is unregistered.
        QVERIFY(delegate->shortcutError().isEmpty());
        QVERIFY(!delegate->hotKey().isRegistered());
    }

    void firstShowIsCentredAndRaisedOnTheScreen()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const PanelFrame workArea{double(area.x()), double(area.y()), double(area.width()), double(area.height())};
        // The expected frame comes from PanelPlacement itself, with nullopt for the saved frame
        // because this home has none yet. The test therefore checks that the delegate applies the
        // placement rule to the screen's work area, not the rule's own numbers.
        QCOMPARE(delegate->panel()->geometry(), rect(PanelPlacement::frame(std::nullopt, workArea, false)));
    }

    void frameRoundTripsThroughTheDefaultsAsRectangleText()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        delegate->panel()->setGeometry(10, 20, 740, 470);
        // Attached after the panel is shown and just before it is hidden, so the count covers this
        // one hide.
        QSignalSpy hidden(delegate.get(), &AppDelegate::panelHidden);
        delegate->hideSearch(false);
        QCOMPARE(hidden.count(), 1);
        QVERIFY(!delegate->panel()->isVisible());
        // The stored text is {{x, y}, {width, height}}, so the geometry (10, 20, 740, 470) becomes
        // "{{10, 20}, {740, 470}}".
        QCOMPARE(home.defaults().value(PanelPlacement::frameKey), std::optional<Json>(Json("{{10, 20}, {740, 470}}")));

        // Moved while hidden, so that the comparison below can hold only if showing the panel
        // reads the saved frame back; otherwise it would come up at (0, 0, 900, 500).
        delegate->panel()->setGeometry(0, 0, 900, 500);
        delegate->showSearch();
        QCOMPARE(delegate->panel()->geometry(), QRect(10, 20, 740, 470));
    }

    void fillToggleFillsAndComesBack()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        delegate->panel()->setGeometry(10, 20, 740, 470);
        delegate->toggleFill();
        const QRect area = delegate->panel()->screen()->availableGeometry();
        QCOMPARE(delegate->panel()->geometry(), area);
        // While the panel fills the screen, the frame to return to is kept under a key of its own.
        // The second toggle restores it, removes that key and leaves the same rectangle under the
        // ordinary frame key.
        QCOMPARE(home.defaults().value(PanelPlacement::unfilledFrameKey), std::optional<Json>(Json("{{10, 20}, {740, 470}}")));
        delegate->toggleFill();
        QCOMPARE(delegate->panel()->geometry(), QRect(10, 20, 740, 470));
        QVERIFY(!home.defaults().value(PanelPlacement::unfilledFrameKey));
        QCOMPARE(home.defaults().value(PanelPlacement::frameKey), std::optional<Json>(Json("{{10, 20}, {740, 470}}")));
    }

    void escapeHidesAndCtrlLPinsOncePerPress()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();

        QVERIFY(press(panel, Qt::Key_L, Qt::ControlModifier));
        QVERIFY(delegate->panelPinned());
        QVERIFY(press(panel, Qt::Key_L, Qt::ControlModifier, true));  // a repeat is consumed and does nothing
        QVERIFY(delegate->panelPinned());
        // A second real press unpins. Had the repeat above toggled as well, this press would pin
        // the panel again and the next check would fail.
        QVERIFY(press(panel, Qt::Key_L, Qt::ControlModifier));
        QVERIFY(!delegate->panelPinned());

        QVERIFY(!press(panel, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier));  // exact modifiers only
        QVERIFY(!delegate->panelPinned());

        QVERIFY(press(panel, Qt::Key_Escape, Qt::NoModifier));
        QVERIFY(!panel.isVisible());
    }

    // With the category menu open its keys are its own: Down Down Return chooses the third entry,
    // leaving the list behind alone, and Escape closes only the menu; then they are the panel's again.
    void anOpenMenuTakesItsKeys()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        AppModel& model = delegate->model();
        // The selection and the clipboard are noted before the menu opens, to show afterwards that
        // Down and Return did not act on the list behind it.
        const auto selected = model.itemDirectory().selectedID();
        const QString copied = QGuiApplication::clipboard()->text();
        QQuickItem* filter = findItem(panel.rootObject(), QLatin1String("categoryFilter"));
        QVERIFY(filter);
        // Searched below the filter and not from the root, so a dropdown box of the same name
        // elsewhere in the panel cannot be picked.
        QQuickItem* box = findItem(filter, QLatin1String("dropdownBox"));
        QVERIFY(box);

        click(panel, *box);
        // The menu's state is polled, as opening and closing may take some turns of the event
        // loop.
        QTRY_VERIFY(menuOpen(*box));
        QTest::keyClick(&panel, Qt::Key_Down);
        QTest::keyClick(&panel, Qt::Key_Down);
        QCOMPARE(model.itemDirectory().selectedID(), selected);
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(!menuOpen(*box));
        // Two Downs from the entry at index 0 arrive at index 2.
        QCOMPARE(model.preferences().catalogCategory, allCatalogCategoryFilters[2]);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        // The search field must have the focus back once the menu closes, so that typing continues
        // there without another click.
        QVERIFY(findItem(panel.rootObject(), QLatin1String("searchField"))->hasActiveFocus());

        click(panel, *box);
        QTRY_VERIFY(menuOpen(*box));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!menuOpen(*box));
        QVERIFY(panel.isVisible());
        QCOMPARE(model.preferences().catalogCategory, allCatalogCategoryFilters[2]);
        QTest::keyClick(&panel, Qt::Key_Escape);
        QVERIFY(!panel.isVisible());
    }

    // Every mode key reaches its mode, Ctrl+6 the invoices; a link to a document mode searches there.
    void modeKeysAndLinksReachEveryMode()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        // Only a change of this value is tested, not what it holds: a mode key must issue a new
        // focus request.
        const QString focus = model.searchFocus().property("request").toString();
        QVERIFY(press(panel, Qt::Key_1, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::items);
        QVERIFY(model.searchFocus().property("request").toString() != focus);
        QVERIFY(press(panel, Qt::Key_4, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::retainerInvoices);
        QVERIFY(press(panel, Qt::Key_6, Qt::ControlModifier));
        QCOMPARE(model.searchMode(), SearchMode::invoices);
        // Addresses are compared: the active document has to be the very object that documents()
        // returns for invoices, not an equal one.
        QCOMPARE(model.activeDocument(), &model.documents(DocumentKind::invoices));

        // The scheme is taken from TarnelSearchLink, so the test follows if it changes. `mode`
        // selects the quotes and `q` becomes their query, with no alert raised.
        delegate->receiveArguments({QString::fromStdString(TarnelSearchLink::scheme()) + QStringLiteral("://open?mode=quotes&q=Smith")}, false);
        QVERIFY(!delegate->alerts().current());
        QCOMPARE(model.searchMode(), SearchMode::quotes);
        QCOMPARE(model.documents(DocumentKind::quotes).query(), std::string("Smith"));
        QVERIFY(panel.isVisible());
    }

    // Shown again, the panel's field holds the last search selected whole, as a desktop search field
    // does: what is typed starts a new lookup, and → or End keeps the last one to go on typing.
    void aReopenedPanelTypesANewSearchOverTheLastOne()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Sends one click per character up to the terminating zero, to whatever has the focus in
        // the window.
        const auto type = [&panel](const char* text) {
            for (const char* letter = text; *letter; ++letter) QTest::keyClick(&panel, *letter);
        };
        QTest::keyClick(&panel, Qt::Key_1, Qt::ControlModifier);
        type("B30");
        // The demo search already holds "B30", so text that was appended instead of replacing it
        // would read "B30B30".
        QCOMPARE(model.itemDirectory().query(), std::string("B30"));
        QTest::keyClick(&panel, Qt::Key_Escape);
        QVERIFY(!panel.isVisible());

        delegate->showSearch();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Were the old text not selected, the query would become "B30SB30".
        type("SB30");
        QCOMPARE(model.itemDirectory().query(), std::string("SB30"));

        for (const Qt::Key keeps : {Qt::Key_Right, Qt::Key_End}) {
            delegate->hideSearch(false);
            delegate->showSearch();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            // Read anew on each pass, because the query grows: Right turns "SB30" into "SB30X",
            // then End turns that into "SB30XX".
            const std::string before = model.itemDirectory().query();
            QTest::keyClick(&panel, keeps);
            type("X");
            QCOMPARE(model.itemDirectory().query(), before + "X");
            QCOMPARE(model.searchMode(), SearchMode::items);
        }
    }

    void aLetterWithoutAHandlerGoesToTheFocusedItem()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(!press(panel, Qt::Key_A, Qt::NoModifier));
        QVERIFY(panel.isVisible());
    }

    // A test copy runs on the demo items, "B30" searched and the first one selected.
    void theArrowsAndTheItemKeysActOnTheListedItems()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        // Two results are needed because the Down key is checked against the entry at index 1.
        QVERIFY(model.itemDirectory().results().size() >= 2);
        QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>(model.itemDirectory().results()[0].id));

        QVERIFY(press(panel, Qt::Key_Down, Qt::NoModifier));
        QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>(model.itemDirectory().results()[1].id));
        QVERIFY(press(panel, Qt::Key_Up, Qt::NoModifier));
        // The first Up returns from row 1 to row 0. The second finds nothing above, yet is still
        // consumed, and the selection stays on row 0 without wrapping to the end.
        QVERIFY(press(panel, Qt::Key_Up, Qt::NoModifier));
        QCOMPARE(model.itemDirectory().selectedID(), std::optional<std::string>(model.itemDirectory().results()[0].id));

        QVERIFY(press(panel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(model.itemDirectory().results()[0].sku));
        QVERIFY(press(panel, Qt::Key_Return, Qt::AltModifier));
        QCOMPARE(model.quote().lineQuantity(model.itemDirectory().results()[0].id),
                 std::optional<Decimal>(Decimal(1)));
        QVERIFY(press(panel, Qt::Key_Return, Qt::AltModifier | Qt::ShiftModifier));
        // Taking away the only unit removes the line: the quantity is an empty optional, not zero.
        QVERIFY(!model.quote().lineQuantity(model.itemDirectory().results()[0].id));

        // Ctrl+] steps the category filter from every category to base cabinets.
        QVERIFY(press(panel, Qt::Key_BracketRight, Qt::ControlModifier));
        QCOMPARE(model.preferences().catalogCategory, CatalogCategoryFilter::base);
    }

    // A key the panel names (a footer hint, a button's "· Ctrl+…") is routed to an action the shell
    // has, in each mode and in the composer: none is advertised and then does nothing.
    void everyKeyThePanelAdvertisesHasAHandler()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        delegate->showSearch();
        SearchPanel& panel = *delegate->panel();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        AppModel& model = delegate->model();
        model.useDemo();
        const std::pair<SearchMode, DocumentKind> documentModes[] = {{SearchMode::quotes, DocumentKind::quotes},
                                                                     {SearchMode::invoices, DocumentKind::invoices}};
        // The states run in this order on one model, so each starts from what the previous one
        // left behind. The composer comes last, as it stays open once toggled.
        const std::function<void()> states[] = {
            [&] { model.switchMode(SearchMode::items); },
            [&] { model.switchMode(SearchMode::customers); },
            [&] {
                model.switchMode(documentModes[0].first);
                DocumentModel& documents = model.documents(documentModes[0].second);
                // front() requires at least one record of this kind, so the demo data has to be in
                // use before the state runs.
                documents.selectID(QString::fromStdString(documents.records().front().id));
            },
            [&] {
                model.switchMode(documentModes[1].first);
                DocumentModel& documents = model.documents(documentModes[1].second);
                documents.selectID(QString::fromStdString(documents.records().front().id));
            },
            [&] {
                for (std::size_t i = 0; i < 3; ++i) model.quote().add(model.allItems().at(i));
                model.composer().toggleQuoteComposer();
                QVERIFY(model.quote().isPresented());
            },
        };
        int checked = 0;
        QStringList seen;
        for (const auto& state : states) {
            state();
            const QString where = QStringLiteral(" in ") + QString::fromStdString(std::string(rawValue(model.searchMode()))) +
                                  (model.quote().isPresented() ? QStringLiteral(" with the composer") : QString());
            // The item tree is read only after a frame, so that items which depend on the new
            // state can be updated first.
            QVERIFY(waitForFrame(panel));
            for (const QString& key : advertisedKeys(panel.rootObject())) {
                // PortableText reads the names in the same form in every locale. The count check
                // below guards sequence[0], which needs a key that was parsed.
                const QKeySequence sequence = QKeySequence::fromString(key, QKeySequence::PortableText);
                QVERIFY2(sequence.count() == 1, qPrintable(key));
                const QKeyCombination combination = sequence[0];
                // This local variable hides the helper press() for the rest of the loop body; no
                // event is sent here.
                const PanelKeyPress press{QtKeys::panelKey(combination.key(), combination.keyboardModifiers()),
                                          QtKeys::modifiers(combination.keyboardModifiers()), false};
                // Only the route is looked up and the action is not run, so checking a key such as
                // quit or copy leaves the state intact for the keys after it.
                const PanelKeyRoute route = routePanelKey(press, delegate->keyContext());
                // A route may also be handled without naming an action, which is enough. If it
                // does name one, the delegate must have a handler for it.
                QVERIFY2(route.action != PanelAction::none || route.handled, qPrintable(key + where));
                if (route.action != PanelAction::none) QVERIFY2(delegate->handles(route.action), qPrintable(key + where));
                ++checked;
                seen.append(key);
            }
        }
        // Without a lower bound, the test would pass if no advertised key were found at all. A key
        // shown in several states counts once for each.
        QVERIFY(checked >= 10);
        // The composer's picture key, once advertised without a handler.
        QVERIFY(seen.contains(QStringLiteral("Ctrl+Alt+P")));
    }

    void ctrlQQuitsThroughTheCoordinator()
    {
        AppTestHome home;
        const auto delegate = makeDelegate(home);
        bool terminated = false;
        // Replaced before the key is sent, so that quitting sets a flag and the test process runs
        // on.
        delegate->quitCoordinator().terminate = [&terminated] { terminated = true; };
        delegate->showSearch();
        // Set after showSearch(), which places the panel itself and would override an earlier
        // geometry.
        delegate->panel()->setGeometry(30, 40, 800, 500);
        // With a sheet open as without one, as a menu bar's key would.
        delegate->model().sales().shopifyOrders().show();
        QTRY_VERIFY(delegate->panel()->hasSheet());
        QVERIFY(press(*delegate->panel(), Qt::Key_Q, Qt::ControlModifier));
        QTRY_VERIFY(terminated);
        // A visible panel saves its frame on the way out.
        QCOMPARE(home.defaults().value(PanelPlacement::frameKey), std::optional<Json>(Json("{{30, 40}, {800, 500}}")));
    }
};

TARNEL_TEST_SUITE(PanelTests);

}  // namespace tarnel::testing

#include "PanelTests.moc"
