#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "CopiedQuote.h"
#include "ViewHarness.h"

#include "app/models/app/AppModel.h"
#include "app/models/app/QuoteComposer.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/models/cabinetlist/CabinetListRowList.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/handoff/QuoteHandOffModel.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/quote/QuotePaneState.h"
#include "app/models/app/LineItemsModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/SearchPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/Json.h"
#include "core/planwright/WebAddress.h"
#include "core/quote/CreatedEstimate.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <nlohmann/json.hpp>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The pane alone on the surface ground, as wide as the panel gives it, over a demo model whose
// copies go to the real (offscreen) clipboard. With `hostsSheets` its list and import slots hold a
// bare sheet, so that their requests are served.
const char* const paneHarness = R"(import QtQuick
import Tarnel
ThemeGround {
    ground: "surface"
    width: 680
    height: 2400
    property bool hostsSheets: false
    QuotePane {
        objectName: "quotePane"
        anchors.fill: parent
        model: App.model
        quote: App.items.quote
        cabinetListSheet: parent.hostsSheets ? bareSheet : null
        quoteImportSheet: parent.hostsSheets ? bareSheet : null
    }
    Component { id: bareSheet; Item {} }
}
)";

// The sheet around `inside` sits centred over the whole window at `width`, on a dimming that
// covers the window.
void paneSheetLiesOverTheWindow(QQuickWindow& window, const QQuickItem& inside, qreal width)
{
    const QQuickItem* surface = &inside;
    while (surface && surface->objectName() != QLatin1String("sheetSurface")) surface = surface->parentItem();
    QVERIFY(surface);
    QCOMPARE(surface->width(), width);
    const QRectF placed = surface->mapRectToScene(QRectF(0, 0, surface->width(), surface->height()));
    // Centred to the whole pixel.
    const QPointF offCentre = placed.center() - QRectF(0, 0, window.width(), window.height()).center();
    QVERIFY2(qAbs(offCentre.x()) <= 0.5 && qAbs(offCentre.y()) <= 0.5,
             qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
    const QQuickItem* dimming = findNamedItem(surface->parentItem(), QLatin1String("sheetDimming"));
    QVERIFY(dimming && dimming->isVisible());
    QCOMPARE(dimming->mapRectToScene(QRectF(0, 0, dimming->width(), dimming->height())),
             QRectF(0, 0, window.width(), window.height()));
}

class PaneHarness {
public:
    // `signedIn`: a salesperson of the North Shop with a one-item catalog, in place of the demo.
    explicit PaneHarness(bool demo = true, bool hostsSheets = false, bool signedIn = false) : hostsSheets_(hostsSheets)
    {
        if (signedIn) {
            fixture_.chooseOrganization(shopOrganization("100", "North Shop"));
            fixture_.saveSnapshot("100", {catalogEntry("900", "W0936_WS", "Wall cabinet")}, fixture_.clock.now());
            fixture_.session.store(fixture_.session.connection("stored"));
        }
        AppModel::Settings settings = fixture_.settings();
        settings.copyText = {};
        fixture_.model = std::make_unique<AppModel>(std::move(settings));
        if (demo) model().useDemo();
        items_ = std::make_unique<ItemPanel>(model().itemDirectory());
    }

    // Builds the view: the pane appears now, as it does when the composer is shown.
    bool show(ThemeScheme scheme = ThemeScheme::light)
    {
        QFile file(folder_.filePath(QStringLiteral("Harness.qml")));
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write(paneHarness);
        file.close();
        view_.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*view_.engine(), scheme);
        AppRoot::install(*view_.engine(), &model(), items_.get());
        view_.setInitialProperties({{QStringLiteral("hostsSheets"), hostsSheets_}});
        view_.setResizeMode(QQuickView::SizeViewToRootObject);
        view_.setSource(QUrl::fromLocalFile(file.fileName()));
        if (view_.status() != QQuickView::Ready) {
            for (const QQmlError& error : view_.errors()) qWarning("%s", qPrintable(error.toString()));
            return false;
        }
        view_.show();
        return QTest::qWaitForWindowExposed(&view_);
    }
    void setScheme(ThemeScheme scheme)
    {
        showStillTheme(*view_.engine(), scheme);
    }

    AppModel& model() { return *fixture_.model; }
    QuoteModel& quote() { return model().quote(); }
    QQuickItem* pane() const { return find("quotePane"); }
    QuotePaneState& state() const { return *pane()->property("paneState").value<QuotePaneState*>(); }
    // From the window's content, which holds the sheets over the pane too.
    QQuickItem* find(const char* name) const { return findNamedItem(view_.contentItem(), QLatin1String(name)); }
    QString text(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }
    bool shows(const char* name) const
    {
        const QQuickItem* item = find(name);
        return item && item->isVisible() && item->width() > 0 && item->height() > 0;
    }
    // Waits for the next frame first, so that a row that just appeared has pushed the ones below.
    QQuickItem* focused() const { return view_.activeFocusItem(); }
    void click(const char* name)
    {
        QSignalSpy frame(&view_, &QQuickWindow::frameSwapped);
        view_.update();
        QVERIFY(frame.wait(5000));
        const QQuickItem* item = find(name);
        QVERIFY2(item, name);
        clickCentre(view_, *item);
    }
    // Puts demo items on the quote with these quantities, one line each.
    void addLines(const std::vector<Decimal>& quantities)
    {
        for (std::size_t index = 0; index < quantities.size(); ++index) {
            quote().add(model().allItems().at(index));
            quote().setQuantity(quantities[index], quote().lines().back().id());
            nextTurn();
        }
    }
    QImage draw(const QString& name)
    {
        // The last change reaches the window before it is grabbed.
        waitForFrame(view_);
        QImage image = view_.grabWindow();
        image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/") + name + QStringLiteral(".png"));
        return image;
    }

private:
    AppModelFixture fixture_;
    std::unique_ptr<ItemPanel> items_;
    QTemporaryDir folder_;
    TarnelWindow view_;
    bool hostsSheets_;
};

// The least contrast of the named texts against the ground just before each one's first line.
double leastPaneContrast(const PaneHarness& harness, const QImage& image, const QStringList& names, QString& worst)
{
    double least = 100;
    for (const QString& name : names) {
        const QQuickItem* item = harness.find(qPrintable(name));
        if (!item || !item->isVisible()) continue;
        const QPointF place = item->mapToScene(QPointF(-3, 6));
        const QColor ground = image.pixelColor((place * image.devicePixelRatio()).toPoint());
        const QColor text = item->property("color").value<QColor>();
        const double ratio = ThemeColor::contrast(text.name().toStdString(), ground.name().toStdString());
        if (ratio < least) {
            least = ratio;
            worst = QStringLiteral("%1: %2 on %3").arg(name, text.name(), ground.name());
        }
    }
    return least;
}

std::unique_ptr<AppDelegate> startTestCopy(AppTestHome& home)
{
    auto delegate = std::make_unique<AppDelegate>(AppDelegate::Settings{home.defaults(), {}, true});
    delegate->finishLaunching();
    delegate->showSearch();
    return delegate;
}

bool pressKey(SearchPanel& panel, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString());
    event.ignore();
    QCoreApplication::sendEvent(&panel, &event);
    return event.isAccepted();
}

// The demo panel at its own size, its catalog listed, with `text` on the clipboard for the
// paste-a-list key.
bool readyForAPastedList(SearchPanel& panel, AppModel& model, const QString& text)
{
    if (!QTest::qWaitFor([&model] { return model.itemDirectory().results().size() >= 2; })) return false;
    panel.resize(940, 590);
    if (!QTest::qWaitForWindowExposed(&panel)) return false;
    if (!QTest::qWaitFor([&panel] { return panel.rootObject()->width() == 940.0; })) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

// The composer's view state once its pane is made, or null when it never was.
QuotePaneState* composerState(SearchPanel& panel)
{
    QQuickItem* pane = nullptr;
    if (!QTest::qWaitFor([&] { return (pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"))) != nullptr; }))
        return nullptr;
    return pane->property("paneState").value<QuotePaneState*>();
}

// The cabinet list sheet's editor once the sheet shows over the panel with the keys in it; null
// when it never came.
QQuickItem* openedListEditor(SearchPanel& panel)
{
    QQuickItem* editor = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        editor = findNamedItem(panel.contentItem(), QLatin1String("listEditor"));
        return editor && editor->isVisible() && editor->hasActiveFocus();
    });
    return shown ? editor : nullptr;
}

// The composer's row of the quote line that `item` lies in, or null.
QQuickItem* lineRowOf(QQuickItem* item)
{
    while (item && !item->property("lineID").isValid()) item = item->parentItem();
    return item;
}

// The demo panel at its own size with the composer shown and a copied quote of `count` lines
// imported into it and drawn: the composer's pane, or null.
QQuickItem* importedIntoComposer(SearchPanel& panel, AppModel& model, int count)
{
    panel.resize(940, 590);
    if (!QTest::qWaitForWindowExposed(&panel)) return nullptr;
    if (!model.quote().isPresented() && !pressKey(panel, Qt::Key_0, Qt::ControlModifier)) return nullptr;
    if (!model.quote().isPresented()) return nullptr;
    model.composer().importQuoteText(copiedQuoteOf(model.allItems(), static_cast<std::size_t>(count)));
    if (model.quote().lineCount() != count || !waitForFrame(panel)) return nullptr;
    return findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
}

// The composer's scrolling column, around its sections.
QQuickItem* composerScroller(QQuickItem* pane)
{
    QQuickItem* scroller = findNamedItem(pane, QLatin1String("itemsSection"));
    while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
    return scroller;
}

// The quote picture's Name field in the composer `pane`, given the keys as a click gives them;
// none where it is missing.
QQuickItem* clickedPictureName(QQuickItem* pane)
{
    QQuickItem* const row = findNamedItem(pane, QLatin1String("pictureName"));
    QQuickItem* const name = row ? findNamedItem(row, QLatin1String("input")) : nullptr;
    if (name) name->forceActiveFocus(Qt::MouseFocusReason);
    return name && name->hasActiveFocus() ? name : nullptr;
}

PlanwrightQuoteHandoff designHandoff(const Json& extra)
{
    Json json{{"version", 1},
              {"design", Json{{"id", "abc_1"}, {"name", "Den"}, {"cloud", false}}},
              {"items", Json::array({Json{{"sku", "B30_WS"}, {"quantity", 2}}})}};
    json.update(extra);
    return PlanwrightQuoteHandoff::fromURL(
        std::string(PlanwrightQuoteHandoff::scheme()) +
        "://quote/open#tarnel-design=" + WebAddress::percentEncoded(writeJson(json), "-._~"));
}

}  // namespace

class QuotePaneTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer")); }
    void init() { failOnQmlWarnings(); }

    void theHeadingCountsLinesAndItems_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("count");
        QTest::newRow("empty") << QStringList{} << QStringLiteral("0 lines \u00B7 0 items");
        QTest::newRow("one of one") << QStringList{"1"} << QStringLiteral("1 line \u00B7 1 item");
        QTest::newRow("one of two") << QStringList{"2"} << QStringLiteral("1 line \u00B7 2 items");
        QTest::newRow("halves") << QStringList{"1.5", "2"} << QStringLiteral("2 lines \u00B7 3.5 items");
    }
    void theHeadingCountsLinesAndItems()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QString, count);
        PaneHarness harness;
        QVERIFY(harness.show());
        std::vector<Decimal> decimals;
        for (const QString& quantity : quantities) decimals.push_back(*Decimal::parse(quantity.toStdString()));
        harness.addLines(decimals);
        QTRY_COMPARE(harness.text("composerCount"), count);
        QCOMPARE(harness.text("composerEyebrow"), QStringLiteral("QUOTE COMPOSER"));
        QCOMPARE(harness.text("composerTitle"), QStringLiteral("Estimated total"));
        QVERIFY(harness.shows("estimateNote"));
    }

    // Without a Books organization outside demo mode the set-up notice shows and sends to
    // Settings; in demo mode it is hidden. Syncing Books choices is refused in both.
    void theBooksNoticeAndTheSyncFollowTheOrganization_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::newRow("no organization") << false;
        QTest::newRow("demo") << true;
    }
    void theBooksNoticeAndTheSyncFollowTheOrganization()
    {
        QFETCH(bool, demo);
        PaneHarness harness(demo);
        QVERIFY(harness.show());
        QCOMPARE(harness.shows("booksSetup"), !demo);
        QVERIFY(!harness.find("composerSync")->isEnabled());
        QVERIFY(!harness.shows("composerSyncing"));
        if (demo) {
            QCOMPARE(harness.text("creationBlocker"),
                     QStringLiteral("Demo quotes can be totaled and copied, but not created in Zoho."));
            QVERIFY(!harness.find("createQuote")->isEnabled());
            // Ctrl+Return refused: the sentence is said once, in the notice, not twice in two colours.
            harness.quote().createOrOpen();
            QTRY_VERIFY(harness.shows("quoteNotice"));
            QCOMPARE(harness.text("quoteNotice"),
                     QStringLiteral("Demo quotes can be totaled and copied, but not created in Zoho."));
            QVERIFY(!harness.shows("creationBlocker"));
            return;
        }
        QSignalSpy settings(harness.pane(), SIGNAL(showSettings()));
        harness.click("openSettings");
        QCOMPARE(settings.count(), 1);
    }

    void theNoticeLineShowsTheQuotesNotice()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.shows("quoteNotice"));
        harness.addLines({Decimal(1)});
        harness.quote().clear();
        QTRY_COMPARE(harness.text("quoteNotice"), QStringLiteral("Quote cleared."));
        QVERIFY(harness.shows("quoteNotice"));
    }

    // A request made before the pane exists is served when it appears; one made while it is shown,
    // at once; each only once, and a second one while the sheet is open leaves it as it is.
    void theRequestsAreServedOnce_data()
    {
        QTest::addColumn<bool>("beforeThePane");
        QTest::newRow("before the pane appears") << true;
        QTest::newRow("while it is shown") << false;
    }
    void theRequestsAreServedOnce()
    {
        QFETCH(bool, beforeThePane);
        PaneHarness harness(true, true);
        QGuiApplication::clipboard()->setText(QStringLiteral("B30 x2\nW3030 x1"));
        if (beforeThePane) harness.model().composer().requestPasteList();
        QVERIFY(harness.show());
        if (!beforeThePane) harness.model().composer().requestPasteList();
        QVERIFY(harness.quote().isPresented());
        QVERIFY(!harness.model().composer().pasteListRequest());
        QCOMPARE(harness.state().pastedList(), std::optional<std::string>("B30 x2\nW3030 x1"));
        QVERIFY(harness.state().pastedListIsCurrent());
        QVERIFY(harness.shows("cabinetListSlot"));

        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        harness.model().composer().requestPasteList();
        QVERIFY(!harness.model().composer().takePasteListRequest());
        QCOMPARE(harness.state().pastedList(), std::optional<std::string>("B30 x2\nW3030 x1"));

        harness.model().composer().requestQuoteImport();
        QVERIFY(!harness.model().composer().quoteImportRequest());
        QVERIFY(harness.state().showingQuoteTextImport());
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("something else"));
        QVERIFY(!harness.model().composer().takeQuoteImportRequest());
    }

    // Requests the pane cannot serve are dropped: import while the quote is created, a list while
    // the draft cannot be edited, and any request of a sheet the pane does not host.
    void requestsThatCannotBeServedAreDropped()
    {
        PaneHarness hosting(true, true);
        QVERIFY(hosting.show());
        hosting.quote().setIsCreating(true);
        hosting.model().composer().requestQuoteImport();
        QVERIFY(!hosting.model().composer().quoteImportRequest());
        QVERIFY(!hosting.state().showingQuoteTextImport());
        hosting.model().composer().requestPasteList();
        QVERIFY(!hosting.model().composer().pasteListRequest());
        QVERIFY(!hosting.state().hasPastedList());
        hosting.state().openHandOff(QStringLiteral("list"), QStringLiteral("B30 x1"));
        QVERIFY(!hosting.state().hasPastedList());

        PaneHarness bare;
        QVERIFY(bare.show());
        bare.model().composer().requestPasteList();
        bare.model().composer().requestQuoteImport();
        QVERIFY(!bare.model().composer().pasteListRequest() &&
                !bare.model().composer().quoteImportRequest());
        QVERIFY(!bare.state().hasPastedList() && !bare.state().showingQuoteTextImport());
        QVERIFY(!bare.shows("pasteList") && !bare.shows("importQuote"));
    }

    // A pasted list belongs to its catalog: replacing the catalog closes the list sheet.
    void aCatalogResetClosesThePastedList()
    {
        PaneHarness harness(true, true);
        QVERIFY(harness.show());
        QGuiApplication::clipboard()->clear();
        harness.click("pasteList");
        QCOMPARE(harness.state().pastedList(), std::optional<std::string>(""));
        const QUuid before = harness.model().composer().catalogReset();
        harness.model().resetWork();
        QVERIFY(harness.model().composer().catalogReset() != before);
        QVERIFY(!harness.state().hasPastedList());
        QVERIFY(!harness.state().pastedListIsCurrent());
        QVERIFY(!harness.shows("cabinetListSlot"));
    }

    // A review chosen in the hand-off banner reaches the composer once: an import in the import
    // sheet, a list in the pasted list.
    void aHandOffReviewOpensInTheComposerOnce()
    {
        QuoteHandOffRequest request;
        request.quoteText = "Quote for Dana Reyes";
        request.lines = {{"B30", Decimal(1)}, {"W3030", Decimal(2)}};
        for (const QString& kind : {QStringLiteral("importQuote"), QStringLiteral("list")}) {
            PaneHarness harness(true, true);
            QVERIFY(harness.show());
            QuoteHandOffModel& handOffs = harness.model().handOffs();
            handOffs.receive(request);
            QVERIFY(harness.model().handOffs().reviewNamed(handOffs.pendingID(), kind));
            QVERIFY(!handOffs.hasReview());
            if (kind == QLatin1String("list")) {
                QVERIFY(!harness.state().showingQuoteTextImport());
                QCOMPARE(harness.state().pastedList(), std::optional<std::string>("B30 x1\nW3030 x2"));
            } else {
                QVERIFY(!harness.state().hasPastedList());
                QCOMPARE(harness.state().quoteImportText(), QStringLiteral("Quote for Dana Reyes"));
            }
        }
    }

    // Without an import sheet, a hand-off reviewed as a new quote is imported at once, as one undo step.
    void aHandOffImportsAtOnceWithoutAnImportSheet()
    {
        PaneHarness harness(true, false);
        QVERIFY(harness.show());
        QuoteHandOffRequest request;
        request.quoteText =
            "Quote\nCustomer: Ann Lee\nCurrency: USD\n\nItems:\n1. B24 \u2014 Base cabinet: 2 ea \u00d7 "
            "189.50 = 379.00\n\nSubtotal: USD 379.00\nEstimated total: USD 379.00";
        request.lines = {{"B24", Decimal(2)}};
        QuoteModel& quote = harness.model().quote();
        QCOMPARE(quote.lineCount(), 0);
        harness.model().handOffs().receive(request);
        QVERIFY(harness.model().handOffs().reviewNamed(harness.model().handOffs().pendingID(), QStringLiteral("importQuote")));
        QCOMPARE(quote.lineCount(), 1);
        QVERIFY(!harness.state().showingQuoteTextImport());
        quote.undo();
        QCOMPARE(quote.lineCount(), 0);

        // A pane that hosts the import sheet opens the review there: nothing is imported until the
        // sheet's import, which is then the one step to undo.
        PaneHarness hosting(true, true);
        QVERIFY(hosting.show());
        QuoteModel& hosted = hosting.model().quote();
        hosting.model().handOffs().receive(request);
        QVERIFY(hosting.model().handOffs().reviewNamed(hosting.model().handOffs().pendingID(), QStringLiteral("importQuote")));
        QVERIFY(hosting.state().showingQuoteTextImport());
        QCOMPARE(hosting.state().quoteImportText().toStdString(), request.quoteText);
        QCOMPARE(hosted.lineCount(), 0);
        hosting.state().runImport();
        QVERIFY(!hosting.state().showingQuoteTextImport());
        QCOMPARE(hosted.lineCount(), 1);
        hosted.undo();
        QCOMPARE(hosted.lineCount(), 0);
    }

    // An assistant's quote handed over while the user edits text in the import sheet must not
    // replace that text: it waits, and opens when the sheet closes.
    void anImportHandOffWaitsForTheOpenImportSheet()
    {
        PaneHarness harness(true, true);
        QVERIFY(harness.show());
        QGuiApplication::clipboard()->setText(QStringLiteral("B30 x1"));
        harness.click("importQuote");
        QVERIFY(harness.state().showingQuoteTextImport());
        harness.state().setQuoteImportText(QStringLiteral("B30 x1\nW3030 x2 (my edit)"));

        harness.state().openHandOff(QStringLiteral("importQuote"), QStringLiteral("SB36 x1"));
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("B30 x1\nW3030 x2 (my edit)"));
        QCOMPARE(harness.state().heldImportHandOff(), std::optional<std::string>("SB36 x1"));

        harness.state().closeQuoteImport();
        QVERIFY(harness.state().showingQuoteTextImport());
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("SB36 x1"));
        QVERIFY(!harness.state().heldImportHandOff());
        harness.state().closeQuoteImport();
        QVERIFY(!harness.state().showingQuoteTextImport());
        // With the sheet closed, a hand-off opens it at once.
        harness.state().openHandOff(QStringLiteral("importQuote"), QStringLiteral("B30 x3"));
        QCOMPARE(harness.state().quoteImportText(), QStringLiteral("B30 x3"));
    }

    void switchingToANewCustomerFocusesTheFirstName()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.pane()->property("newCustomerFirstNameFocused").toBool());
        harness.quote().beginNewCustomer();
        QTRY_VERIFY(harness.pane()->property("newCustomerFirstNameFocused").toBool());
        harness.quote().cancelNewCustomer();
        QTRY_VERIFY(!harness.pane()->property("newCustomerFirstNameFocused").toBool());
    }

    void theRetryAlertAsksBeforeReleasingTheStep()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.shows("retryConfirmation"));
        harness.pane()->setProperty("confirmCheckedRetry", true);
        QVERIFY(harness.shows("retryConfirmation"));
        // It opens on its safe answer: a stray Space or Return retries nothing.
        QTRY_COMPARE(harness.focused(), harness.find("retryCancel"));
        QCOMPARE(harness.text("retryConfirm"), QStringLiteral("I checked; it did not complete"));
        harness.click("retryCancel");
        QVERIFY(!harness.pane()->property("confirmCheckedRetry").toBool());
        QVERIFY(!harness.shows("retryConfirmation"));
    }

    // The copies go to the clipboard with their toast; an empty quote copies nothing, and the link
    // of a quote never created is refused with a sentence that fits where the user is.
    void theCopiesReachTheClipboard()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.find("copyText")->isEnabled());
        QVERIFY(!harness.find("copySimple")->isEnabled());
        QVERIFY(!harness.find("clearQuote")->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        harness.model().copyQuoteDraft();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(harness.model().toast().text(), std::nullopt);

        harness.addLines({Decimal(1), Decimal(2)});
        QTRY_VERIFY(harness.find("copyText")->isEnabled());
        harness.click("copyText");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*harness.quote().plainText()));
        QCOMPARE(harness.model().toast().text(), std::optional<std::string>("Quote copied"));
        harness.click("copySimple");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*harness.quote().simpleText()));
        QCOMPARE(harness.model().toast().text(), std::optional<std::string>("Simple quote copied"));

        QVERIFY(!harness.shows("createdRow"));
        harness.quote().show();
        harness.model().composer().copyCreatedQuoteLink();
        QCOMPARE(harness.model().toast().text(),
                 std::optional<std::string>("Create this quote in Zoho Books before copying its link."));
        harness.model().composer().hideQuoteComposer();
        harness.model().composer().copyCreatedQuoteLink();
        QCOMPARE(harness.model().toast().text(), std::optional<std::string>("Select a quote to copy its link."));
    }

    // Once created, the quote offers its link and its Books page, and the create button shows it
    // in Quotes; the next edit makes it a new draft again.
    void theCreatedQuoteShowsItsRowUntilTheNextEdit()
    {
        PaneHarness harness(false, false, true);
        QVERIFY(harness.show());
        QVERIFY(harness.quote().hasBooksOrganization());
        QVERIFY(!harness.shows("booksSetup"));
        harness.addLines({Decimal(1)});
        QVERIFY(!harness.shows("createdRow"));
        harness.quote().setCreatedEstimate(CreatedEstimate{"4000", "QT-00012", "draft", std::nullopt});
        QTRY_VERIFY(harness.shows("createdRow"));
        QCOMPARE(harness.find("createQuote")->property("text").toString(), QStringLiteral("Open in Quotes"));
        QCOMPARE(harness.find("createQuote")->property("symbol").toString(), QStringLiteral("text.bubble"));
        QVERIFY(!harness.shows("creationBlocker"));

        harness.quote().show();
        harness.click("copyQuoteLink");
        QCOMPARE(harness.model().toast().text(), std::optional<std::string>("Quote link copied"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*harness.quote().createdQuoteURL()));

        harness.quote().setQuantity(Decimal(2), harness.quote().lines().front().id());
        nextTurn();
        QTRY_VERIFY(!harness.shows("createdRow"));
        QCOMPARE(harness.find("createQuote")->property("text").toString(), QStringLiteral("Create & open in Quotes"));
        QCOMPARE(harness.find("createQuote")->property("symbol").toString(), QStringLiteral("text.badge.plus"));
    }

    void thePlanwrightNoteFollowsTheLink()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.find("openInPlanwright")->isEnabled());
        QVERIFY(!harness.shows("planwrightNote"));
        harness.addLines({Decimal(1)});
        QTRY_VERIFY(harness.find("openInPlanwright")->isEnabled());
        QVERIFY(!harness.shows("planwrightNote"));
    }

    // The composer opens from the panel's quote button and its key, takes the detail's place, and
    // answers the composer's keys.
    void theDemoQuoteRunsFromThePanelKeys()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(model.itemDirectory().results().size() >= 2);
        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::AltModifier));
        QVERIFY(pressKey(panel, Qt::Key_Down, Qt::NoModifier));
        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::AltModifier));
        QCOMPARE(model.quote().lineCount(), 2);

        // The panel's default size, whatever the offscreen screen gives it.
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(panel.rootObject()->width(), 940.0);
        QQuickItem* quoteButton = findNamedItem(panel.rootObject(), QLatin1String("quoteButton"));
        QVERIFY(quoteButton && quoteButton->isVisible());
        clickCentre(panel, *quoteButton);
        QVERIFY(model.quote().isPresented());
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(pane && pane->isVisible());
        QVERIFY(!findNamedItem(panel.rootObject(), QLatin1String("detailPane"))->isVisible());
        QCOMPARE(findNamedItem(pane, QLatin1String("composerCount"))->property("text").toString(),
                 QStringLiteral("2 lines \u00B7 2 items"));
        QCOMPARE(findNamedItem(panel.rootObject(), QLatin1String("actionBarStatus"))->property("text").toString(),
                 QStringLiteral("Estimated total \u00B7 ") + QString::fromStdString(model.quote().formattedTotal()));
        QCOMPARE(findNamedItem(pane, QLatin1String("creationBlocker"))->property("text").toString(),
                 QStringLiteral("Demo quotes can be totaled and copied, but not created in Zoho."));
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/pane-in-panel.png"));

        QVERIFY(pressKey(panel, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(*model.quote().plainText()));
        QCOMPARE(model.toast().text(), std::optional<std::string>("Quote copied"));

        QVERIFY(pressKey(panel, Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier));
        nextTurn();
        QCOMPARE(model.quote().lineCount(), 0);
        QVERIFY(pressKey(panel, Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(model.quote().lineCount(), 2);
        QVERIFY(pressKey(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier));
        QCOMPARE(model.quote().lineCount(), 0);

        QVERIFY(pressKey(panel, Qt::Key_Escape, Qt::NoModifier));
        QVERIFY(!model.quote().isPresented());
        QVERIFY(panel.isVisible());
        QVERIFY(findNamedItem(panel.rootObject(), QLatin1String("detailPane"))->isVisible());
        QVERIFY(pressKey(panel, Qt::Key_0, Qt::ControlModifier));
        QVERIFY(model.quote().isPresented());
        QVERIFY(pressKey(panel, Qt::Key_0, Qt::ControlModifier));
        QVERIFY(!model.quote().isPresented());
    }

    // A 1,000-line quote imported into the composer makes the rows in sight, not a row per line;
    // Tab and Shift+Tab still go from line to line in order, each line scrolled into sight as it
    // takes the focus, the lines that were out of sight included.
    void aLongQuoteMakesTheRowsInSightAndTabReachesTheOthers()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 1000);
        QVERIFY(pane);
        QCOMPARE(findNamedItem(pane, QLatin1String("composerCount"))->property("text").toString(),
                 QStringLiteral("1000 lines \u00B7 1,000 items"));
        const auto madeRows = [&] {
            QList<int> made;
            for (QQuickItem* field : namedItems(pane, QStringLiteral("quantityField"))) made.append(lineRowOf(field)->property("index").toInt());
            return made;
        };
        const QList<int> madeFirst = madeRows();
        QVERIFY2(!madeFirst.isEmpty() && madeFirst.size() < 50, qPrintable(QString::number(madeFirst.size())));
        const int firstUnmade = *std::max_element(madeFirst.begin(), madeFirst.end()) + 1;

        // From the first line's quantity, Tab by Tab, until the focus reaches a line that was not made.
        QQuickItem* first = findNamedItem(pane, QLatin1String("quantityField"));
        QCOMPARE(lineRowOf(first)->property("index").toInt(), 0);
        first->forceActiveFocus(Qt::TabFocusReason);
        QVERIFY(first->hasActiveFocus());
        int line = 0;
        for (int step = 0; step < 400 && line < firstUnmade; ++step) {
            QTest::keyClick(&panel, Qt::Key_Tab);
            QVERIFY(waitForFrame(panel));
            QQuickItem* focused = panel.activeFocusItem();
            QQuickItem* row = lineRowOf(focused);
            QVERIFY2(row, qPrintable(focused ? focused->objectName() : QStringLiteral("nothing")));
            const int now = row->property("index").toInt();
            QVERIFY2(now == line || now == line + 1, qPrintable(QStringLiteral("%1 after %2").arg(now).arg(line)));
            line = now;
        }
        QCOMPARE(line, firstUnmade);
        QCOMPARE(lineRowOf(panel.activeFocusItem())->property("lineID").toString(),
                 QString::fromStdString(model.quote().lines().at(static_cast<std::size_t>(line)).id()));
        QVERIFY(madeRows().size() < 50);
        // Shift+Tab goes back over the line before.
        while (lineRowOf(panel.activeFocusItem())->property("index").toInt() == line) {
            QTest::keyClick(&panel, Qt::Key_Tab, Qt::ShiftModifier);
            QVERIFY(waitForFrame(panel));
            QVERIFY(lineRowOf(panel.activeFocusItem()));
        }
        QCOMPARE(lineRowOf(panel.activeFocusItem())->property("index").toInt(), line - 1);
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/long-quote-tabbed.png"));
    }

    // The heading's close button stays where it was as a long quote scrolls: a click where it was
    // closes the composer, and no line's button that scrolled there takes it.
    void theCloseButtonStaysPutAsTheQuoteScrolls()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 40);
        QVERIFY(pane);
        QQuickItem* const close = findNamedItem(pane, QLatin1String("composerClose"));
        QQuickItem* const scroller = composerScroller(pane);
        QVERIFY(close && scroller);
        const QRectF placed = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        for (const qreal ratio : {0.5, 1.0}) {
            scroller->setProperty("contentY", ratio * (scroller->property("contentHeight").toReal() - scroller->height()));
            QVERIFY(waitForFrame(panel));
            QVERIFY(scroller->property("contentY").toReal() > 0);
            QCOMPARE(close->mapRectToScene(QRectF(0, 0, close->width(), close->height())), placed);
        }
        QVERIFY(close->isVisible());
        clickCentre(panel, *close);
        QTRY_VERIFY(!model.quote().isPresented());
        QCOMPARE(model.quote().lineCount(), 40);
    }

    // A 200-line imported quote scrolled to its 100th line: the rows keep their place as they are
    // made (the list's height settles without a binding loop, which the QML warnings would tell),
    // and a click on that line's quantity puts the keys there, so that a typed 10 is that line's.
    void aFieldFarDownInALongQuoteTakesWhatIsTyped()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 200);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QVERIFY(scroller);
        const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        // The quantity field of the line at `index`, made and wholly in sight.
        const auto fieldOf = [&](int index) -> QQuickItem* {
            for (QQuickItem* field : namedItems(pane, QStringLiteral("quantityField"), true)) {
                const QQuickItem* row = lineRowOf(field);
                if (!row || row->property("index").toInt() != index) continue;
                const QRectF placed = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
                return sight.contains(placed) ? field : nullptr;
            }
            return nullptr;
        };
        // Where each row in sight lies in the window, by its line.
        const auto placedRows = [&] {
            QHash<QString, qreal> placed;
            for (QQuickItem* field : namedItems(pane, QStringLiteral("quantityField"), true)) {
                const QQuickItem* row = lineRowOf(field);
                if (!row) continue;
                const QRectF rect = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                if (rect.intersects(sight)) placed.insert(row->property("lineID").toString(), rect.top());
            }
            return placed;
        };
        // A fast spin of the wheel moves the composer by more than half its height at each frame;
        // a row in sight before and after a move has moved with it, no more and no less.
        // In whole points: a press settles a scroller left between two points on the nearer one.
        const qreal step = std::round(scroller->height() * 0.6);
        const auto scrollBy = [&](qreal by) {
            const QHash<QString, qreal> before = placedRows();
            const qreal height = scroller->property("contentHeight").toReal();
            const qreal from = scroller->property("contentY").toReal();
            scroller->setProperty("contentY", std::max<qreal>(0, from + by));
            const qreal moved = scroller->property("contentY").toReal() - from;
            if (!waitForFrame(panel)) return QStringLiteral("no frame");
            const QHash<QString, qreal> after = placedRows();
            // Where the rows end is known before they are made: the composer keeps its height.
            const qreal heightNow = scroller->property("contentHeight").toReal();
            if (qAbs(heightNow - height) >= 0.5)
                return QStringLiteral("height from %1 to %2 at %3").arg(height).arg(heightNow).arg(from);
            for (auto row = before.begin(); row != before.end(); ++row) {
                if (after.contains(row.key()) && qAbs(after.value(row.key()) - (row.value() - moved)) >= 0.5)
                    return QStringLiteral("line %1 from %2 to %3 at %4")
                        .arg(row.key())
                        .arg(row.value())
                        .arg(after.value(row.key()))
                        .arg(from);
            }
            return QString();
        };
        QQuickItem* field = nullptr;
        for (int frame = 0; frame < 400 && !field; ++frame) {
            const QString moved = scrollBy(step);
            QVERIFY2(moved.isEmpty(), qPrintable(moved));
            field = fieldOf(100);
        }
        QVERIFY(field);
        const QPointF before = field->mapToScene(QPointF(0, 0));
        const qreal scrolledTo = scroller->property("contentY").toReal();
        clickCentre(panel, *field);
        QVERIFY(waitForFrame(panel));
        QVERIFY(waitForFrame(panel));
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(scroller->property("contentY").toReal(), scrolledTo);
        QCOMPARE(field->mapToScene(QPointF(0, 0)), before);
        QTest::keyClick(&panel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&panel, '1');
        QTest::keyClick(&panel, '0');
        QTest::keyClick(&panel, Qt::Key_Return);
        QCOMPARE(model.quote().lines().at(100).quantity, Decimal(10));
        QCOMPARE(fieldOf(100), field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("10"));
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/long-quote-typed-far-down.png"));

        // Back up to the top the same way (a user's scrolling, which lets the focused field go):
        // the first line starts the rows again, under the conversion buttons, with no gap and no
        // overlap.
        QMetaObject::invokeMethod(scroller, "movementStarted");
        for (int frame = 0; frame < 400 && scroller->property("contentY").toReal() > 0; ++frame) {
            const QString moved = scrollBy(-step);
            QVERIFY2(moved.isEmpty(), qPrintable(moved));
        }
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        QQuickItem* firstRow = nullptr;
        for (QQuickItem* shown : namedItems(pane, QStringLiteral("quantityField"), true)) {
            QQuickItem* row = lineRowOf(shown);
            if (row && row->property("index").toInt() == 0) firstRow = row;
        }
        QVERIFY(firstRow);
        const QQuickItem* const rows = findNamedItem(pane, QLatin1String("lineRows"));
        const QQuickItem* const conversions = findNamedItem(pane, QLatin1String("conversions"));
        QCOMPARE(firstRow->mapToScene(QPointF(0, 0)).y(), rows->mapToScene(QPointF(0, 0)).y());
        QCOMPARE(rows->mapToScene(QPointF(0, 0)).y(),
                 conversions->mapToScene(QPointF(0, conversions->height())).y() + 11);
    }

    // The keys go back to the line a quick look or a Replace opened from, in sight, never to the
    // picture's Name the user had scrolled away from: typing after either closes changes no
    // customer's name, and the composer stays on the lines. Return presses the quick look's "Open in
    // Items".
    void theLinesQuickLookAndReplaceGiveTheKeysBackToTheLine()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 25);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QQuickItem* const name = clickedPictureName(pane);
        QVERIFY(scroller && name);
        for (const char typed : std::string_view("Dana")) QTest::keyClick(&panel, typed);
        QCOMPARE(name->property("text").toString(), QStringLiteral("Dana"));

        // Back up to the lines, as the wheel would, and over the first one.
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 0);
        QVERIFY(waitForFrame(panel));
        const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const auto inSight = [&sight](const QQuickItem& item) {
            return sight.contains(item.mapRectToScene(QRectF(0, 0, item.width(), item.height())));
        };
        QVERIFY(!inSight(*name));
        QQuickItem* const look = namedItems(pane, QStringLiteral("quickLookButton"), true).value(0);
        QVERIFY(look);
        QQuickItem* const row = lineRowOf(look);
        QVERIFY(row);
        const QQuickItem* const title = namedItems(row, QStringLiteral("lineTitle"), true).value(0);
        QVERIFY(title);
        QTest::mouseMove(&panel, title->mapToScene(QPointF(8, title->height() / 2)).toPoint());
        QTRY_VERIFY(model.lineItems().pointerLine().has_value());
        const auto openLook = [&] {
            QTest::keyClick(&panel, Qt::Key_I, Qt::ControlModifier);
            QQuickItem* open = nullptr;
            if (!QTest::qWaitFor([&] { return (open = findNamedItem(panel.contentItem(), QLatin1String("quickLookOpenInItems"))) != nullptr; }))
                return false;
            QTest::keyClick(&panel, Qt::Key_Tab);
            return open->hasActiveFocus();
        };
        QVERIFY(openLook());
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!model.lineItems().quickLookKey());
        QTRY_VERIFY(look->hasActiveFocus());
        QTest::keyClick(&panel, 'q');
        QCOMPARE(name->property("text").toString(), QStringLiteral("Dana"));
        QVERIFY(waitForFrame(panel));
        QVERIFY(inSight(*look));

        // Replace by a click on the line's ⇄, closed by Escape.
        name->forceActiveFocus(Qt::MouseFocusReason);
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 0);
        QVERIFY(waitForFrame(panel));
        QQuickItem* const replace = namedItems(row, QStringLiteral("replaceLine"), true).value(0);
        QVERIFY(replace);
        clickCentre(panel, *replace);
        QTRY_VERIFY(model.replaceLines().replaceSheet());
        QTest::keyClick(&panel, Qt::Key_Escape);
        QTRY_VERIFY(!model.replaceLines().replaceSheet());
        QVERIFY(waitForFrame(panel));
        QVERIFY(inSight(*replace));
        QVERIFY(!inSight(*name));
        QVERIFY(replace->hasActiveFocus());
        QTest::keyClick(&panel, 'q');
        QCOMPARE(name->property("text").toString(), QStringLiteral("Dana"));

        QVERIFY(openLook());
        QTest::keyClick(&panel, Qt::Key_Return);
        QTRY_VERIFY(!model.quote().isPresented());
        QCOMPARE(model.searchMode(), SearchMode::items);
    }

    // The picture's Name keeps the keys while the composer is scrolled away from it, wholly or to
    // its top edge at the view's foot: the next key brings it into sight before it acts, so that
    // the picture key's "enter the name" and what is typed show with the field they are about.
    void aKeyReachingTheNameOutOfSightBringsItIntoSight_data()
    {
        QTest::addColumn<bool>("atTheEdge");
        QTest::addColumn<bool>("typed");
        QTest::newRow("out of sight, the picture key") << false << false;
        QTest::newRow("its top edge in sight, the picture key") << true << false;
        QTest::newRow("out of sight, typed") << false << true;
    }
    void aKeyReachingTheNameOutOfSightBringsItIntoSight()
    {
        QFETCH(bool, atTheEdge);
        QFETCH(bool, typed);
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 25);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QQuickItem* const name = clickedPictureName(pane);
        QVERIFY(scroller && name);

        // Scrolled away as the wheel would: to the lines, or to the field's top edge at the foot.
        QMetaObject::invokeMethod(scroller, "movementStarted");
        const qreal nameTop = scroller->mapFromItem(name, QPointF(0, 0)).y() + scroller->property("contentY").toReal();
        scroller->setProperty("contentY", atTheEdge ? nameTop - scroller->height() + 4 : 0.0);
        QVERIFY(waitForFrame(panel));
        const auto inSight = [scroller](const QQuickItem& item) {
            const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
            return sight.contains(item.mapRectToScene(QRectF(0, 0, item.width(), item.height())));
        };
        QVERIFY(!inSight(*name));

        if (typed) {
            QTest::keyClick(&panel, 'D');
            QCOMPARE(name->property("text").toString(), QStringLiteral("D"));
        } else {
            QTest::keyClick(&panel, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
            QCOMPARE(model.toast().text(), std::optional<std::string>("Enter the customer's name for the quote picture."));
        }
        QVERIFY(waitForFrame(panel));
        QVERIFY(name->hasActiveFocus());
        QVERIFY(inSight(*name));
    }

    void theRowsAreOneHeightAtEachTextSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::newRow("at 100 %") << 1.0;
        QTest::newRow("at 135 %") << 1.35;
    }

    // Every row of the composer is as tall as the others at a text size, whether its name takes one
    // line or wraps to two and whatever its badge says: the list places the rows it has not made
    // by that one height.
    void theRowsAreOneHeightAtEachTextSize()
    {
        QFETCH(double, size);
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        showTextSize(*panel.engine(), size, ThemeScheme::light);
        QQuickItem* const pane = importedIntoComposer(panel, model, 27);
        QVERIFY(pane);
        QQuickItem* const rowsList = findNamedItem(pane, QLatin1String("lineRowsList"));
        QQuickItem* const scroller = composerScroller(pane);
        QVERIFY(rowsList && scroller);
        // Narrow enough that the longer names wrap.
        panel.resize(700, 590);
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 360);
        QVERIFY(waitForFrame(panel));
        QVERIFY(waitForFrame(panel));
        QSet<qreal> heights;
        QSet<int> nameLines;
        for (QQuickItem* row : rowsList->property("contentItem").value<QQuickItem*>()->childItems()) {
            const QQuickItem* name = findNamedItem(row, QLatin1String("lineName"));
            if (!row->isVisible() || !name) continue;
            heights.insert(row->height());
            nameLines.insert(name->property("lineCount").toInt());
        }
        // A name wrapped to two lines stands among the rows made.
        QVERIFY2(nameLines.contains(2), qPrintable(QStringLiteral("%1 kinds of name").arg(nameLines.size())));
        QVERIFY2(heights.size() == 1, qPrintable(QStringLiteral("%1 heights").arg(heights.size())));
    }

    // The text size changed back and forth while the panel is hidden, with a long quote's lines
    // scrolled part way: shown again, the composer settles and draws, where its rows of two heights
    // (those laid out at the old size beside those at the new) had the list make and let go of them
    // without end, the panel black and its memory growing.
    void aTextSizeChangeOverScrolledLinesSettles()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, 27);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 240);
        QVERIFY(waitForFrame(panel));
        for (double size : {1.35, 1.0, 1.35, 1.0}) {
            delegate->hideSearch(false);
            showTextSize(*panel.engine(), size, ThemeScheme::light);
            delegate->showSearch();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            QVERIFY(waitForFrame(panel));
            QMetaObject::invokeMethod(scroller, "movementStarted");
            scroller->setProperty("contentY", scroller->property("contentY").toReal() + 120);
            // The frame the move lays out, and the one after it, which an endless polish never reaches.
            QVERIFY(waitForFrame(panel));
            QVERIFY(waitForFrame(panel));
        }
    }

    // A 1,000-line quote makes no item for each line anywhere in the panel (the sheets that list
    // the lines while closed among them): the lines past a 40-line quote, which fills the
    // composer's sight as well, add fewer items than there are of them.
    void aLongQuoteMakesNoItemForEachLine()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(importedIntoComposer(panel, model, 40));
        const int screenful = itemCount(panel.contentItem());
        QVERIFY(importedIntoComposer(panel, model, 1000));
        const int added = itemCount(panel.contentItem()) - screenful;
        QVERIFY2(added < 1000 - 40, qPrintable(QStringLiteral("%1 items added to %2").arg(added).arg(screenful)));
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/long-quote-imported.png"));
    }

    // A long quote is gone through by keys: a click in the list gives it the keys; Ctrl+End shows
    // the last line, Ctrl+Home the first one again; Page Down moves a sight at a time, each line
    // shown whole on one page or the next, and goes on past the lines to the totals and the
    // composer's end; Page Up comes back. The composer's scroll bar shows where in it the sight is.
    // Some hundred lines are many sights long: the paging is the same at any length (the list
    // makes rows only for what is in sight).
    void aLongQuoteIsPagedThroughByKeys()
    {
        constexpr int lines = 400;
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, lines);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QVERIFY(scroller);
        const QQuickItem* bar = findNamedItem(pane, QLatin1String("composerScrollBar"));
        QVERIFY(bar && bar->isVisible());
        // The thumb is the sight's share of the composer.
        QVERIFY(qAbs(bar->property("size").toReal() -
                     scroller->height() / scroller->property("contentHeight").toReal()) < 0.001);
        QVERIFY(bar->property("size").toReal() < 0.05);
        const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const auto inSight = [&](const QQuickItem* item) {
            return item && item->isVisible() &&
                   sight.adjusted(0, -0.5, 0, 0.5).contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        // The lines whose rows lie wholly in sight, first and last.
        const auto linesInSight = [&]() -> std::pair<int, int> {
            int first = -1;
            int last = -1;
            for (QQuickItem* field : namedItems(pane, QStringLiteral("quantityField"), true)) {
                const QQuickItem* row = lineRowOf(field);
                if (!inSight(row)) continue;
                const int index = row->property("index").toInt();
                first = first < 0 ? index : std::min(first, index);
                last = std::max(last, index);
            }
            return {first, last};
        };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(&panel, key, modifiers);
            return waitForFrame(panel);
        };

        // Scrolled to the lines, a click on a line's name, beside its controls.
        QQuickItem* lineList = findNamedItem(pane, QLatin1String("lineRowsList"));
        QVERIFY(lineList);
        const QQuickItem* rows = findNamedItem(pane, QLatin1String("lineRows"));
        // In whole points: a press settles a scroller left between two points on the nearer one.
        scroller->setProperty("contentY", std::round(rows->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y()));
        QVERIFY(waitForFrame(panel));
        const qreal scrolledTo = scroller->property("contentY").toReal();
        QQuickItem* name = nullptr;
        for (QQuickItem* each : namedItems(pane, QStringLiteral("lineName"), true))
            if (!name && inSight(each)) name = each;
        QVERIFY(name);
        clickCentre(panel, *name);
        QTRY_VERIFY(lineList->hasActiveFocus());
        QCOMPARE(scroller->property("contentY").toReal(), scrolledTo);

        QVERIFY(press(Qt::Key_End, Qt::ControlModifier));
        QCOMPARE(linesInSight().second, lines - 1);
        QVERIFY(lineList->hasActiveFocus());
        QVERIFY(bar->property("position").toReal() > 0.9);
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/long-quote-ctrl-end.png"));
        QVERIFY(press(Qt::Key_Home, Qt::ControlModifier));
        QCOMPARE(linesInSight().first, 0);

        // Page by page, no line skipped: ten pages from the first line, then on from the last to
        // the composer's end.
        const auto pageDown = [&](std::pair<int, int>& before) {
            if (!press(Qt::Key_PageDown)) return QStringLiteral("no frame");
            const std::pair<int, int> now = linesInSight();
            if (now.first < 0) return QString();
            if (now.first <= before.first || now.first > before.second + 1)
                return QStringLiteral("lines %1-%2 after %3-%4").arg(now.first).arg(now.second).arg(before.first).arg(before.second);
            before = now;
            return QString();
        };
        std::pair<int, int> shown = linesInSight();
        for (int page = 0; page < 10; ++page) {
            const QString skipped = pageDown(shown);
            QVERIFY2(skipped.isEmpty(), qPrintable(skipped));
        }
        QVERIFY(shown.first > 10);
        QVERIFY(press(Qt::Key_End, Qt::ControlModifier));
        const qreal most = scroller->property("contentHeight").toReal() - scroller->height();
        bool totalsShown = false;
        for (int page = 0; page < 20 && scroller->property("contentY").toReal() < most; ++page) {
            const QString skipped = pageDown(shown);
            QVERIFY2(skipped.isEmpty(), qPrintable(skipped));
            totalsShown = totalsShown || inSight(findNamedItem(pane, QLatin1String("subtotalRow")));
        }
        QVERIFY(totalsShown);
        QCOMPARE(scroller->property("contentY").toReal(), most);
        QVERIFY(inSight(findNamedItem(pane, QLatin1String("estimateNote"))));
        QCOMPARE(bar->property("position").toReal() + bar->property("size").toReal(), 1.0);
        QVERIFY(lineList->hasActiveFocus());

        // Page Up goes back a sight at a time.
        const qreal end = scroller->property("contentY").toReal();
        QVERIFY(press(Qt::Key_PageUp));
        const qreal back = end - scroller->property("contentY").toReal();
        QVERIFY2(back > scroller->height() / 2 && back < scroller->height(), qPrintable(QString::number(back)));
        for (int page = 1; page < 10; ++page) QVERIFY(press(Qt::Key_PageUp));
        QCOMPARE(scroller->property("contentY").toReal(), end - 10 * back);
        QVERIFY(linesInSight().second < lines - 1);
    }

    // A long quote whose list holds the keys (a click beside a line's fields), paged near its end
    // by keys and a quantity typed there, is dragged by its scroll bar's thumb to the top and back
    // to the end: at every step the thumb stays under the pointer, the rows in sight are the lines
    // the scroller's place puts there, and the list makes no more rows than a screenful or two,
    // however far the step jumps. After the first step it makes no row and lets none go: every
    // step, the turn at the top among them, shows the lines it reaches in the rows it holds.
    // A quantity typed and committed by Return, or typed and left as the thumb is dragged away.
    void theScrollBarDragsALongQuoteWhoseListHoldsTheKeys_data()
    {
        QTest::addColumn<bool>("returned");
        QTest::newRow("committed") << true;
        QTest::newRow("left typed") << false;
    }

    void theScrollBarDragsALongQuoteWhoseListHoldsTheKeys()
    {
        QFETCH(bool, returned);
        constexpr int lines = 2000;
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QQuickItem* const pane = importedIntoComposer(panel, model, lines);
        QVERIFY(pane);
        QQuickItem* const scroller = composerScroller(pane);
        QVERIFY(scroller);
        QQuickItem* const bar = findNamedItem(pane, QLatin1String("composerScrollBar"));
        QVERIFY(bar && bar->isVisible());
        QQuickItem* const thumb = bar->property("contentItem").value<QQuickItem*>();
        QVERIFY(thumb);
        QQuickItem* const lineList = findNamedItem(pane, QLatin1String("lineRowsList"));
        QVERIFY(lineList);
        QQuickItem* const listContent = lineList->property("contentItem").value<QQuickItem*>();
        const QQuickItem* const rows = findNamedItem(pane, QLatin1String("lineRows"));
        QQuickItem* const content = scroller->property("contentItem").value<QQuickItem*>();
        const QRectF sight = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        const auto inSight = [&](const QQuickItem* item) {
            return item && item->isVisible() &&
                   sight.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        };
        const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(&panel, key, modifiers);
            return waitForFrame(panel);
        };
        scroller->setProperty("contentY", std::round(rows->mapToItem(content, QPointF(0, 0)).y()));
        QVERIFY(waitForFrame(panel));
        QQuickItem* name = nullptr;
        for (QQuickItem* each : namedItems(pane, QStringLiteral("lineName"), true))
            if (!name && inSight(each)) name = each;
        QVERIFY(name);
        clickCentre(panel, *name);
        QTRY_VERIFY(lineList->hasActiveFocus());
        QVERIFY(press(Qt::Key_End, Qt::ControlModifier));
        for (int page = 0; page < 3; ++page) QVERIFY(press(Qt::Key_PageUp));
        QQuickItem* field = nullptr;
        for (QQuickItem* each : namedItems(pane, QStringLiteral("quantityField"), true))
            if (!field && inSight(each)) field = each;
        QVERIFY(field);
        const int edited = lineRowOf(field)->property("index").toInt();
        // Every line's quantity and rate, the edited line's quantity as typed: no scroll edits
        // another line, and what was typed reaches its own line also when it was left typed.
        const auto figures = [&] {
            std::vector<std::pair<Decimal, std::optional<Decimal>>> each;
            for (const auto& line : model.quote().lines()) each.emplace_back(line.quantity, line.rate);
            return each;
        };
        auto expected = figures();
        expected.at(static_cast<std::size_t>(edited)).first = Decimal(7);
        const auto changedLines = [&] {
            const auto now = figures();
            QStringList changed;
            if (now.size() != expected.size()) changed.append(QStringLiteral("%1 lines, not %2").arg(now.size()).arg(expected.size()));
            for (std::size_t line = 0; line < std::min(now.size(), expected.size()); ++line)
                if (now[line] != expected[line]) changed.append(QString::number(line));
            return changed.join(QLatin1String(", "));
        };
        clickCentre(panel, *field);
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(&panel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&panel, '7');
        if (returned) {
            QTest::keyClick(&panel, Qt::Key_Return);
            QCOMPARE(changedLines(), QString());
        }
        QVERIFY(waitForFrame(panel));

        // The rows the list holds, made or kept for reuse, and whether those in sight lie where
        // their lines do, filling the part of the sight the lines take.
        const auto heldRows = [&] {
            int held = 0;
            for (const QQuickItem* each : listContent->childItems())
                if (each->property("lineID").isValid()) ++held;
            return held;
        };
        const qreal rowHeight = rows->height() / lines;
        const auto rowsInSightRight = [&]() -> QString {
            const qreal top = rows->mapToScene(QPointF(0, 0)).y();
            int shown = 0;
            for (QQuickItem* each : namedItems(pane, QStringLiteral("quantityField"), true)) {
                const QQuickItem* row = lineRowOf(each);
                const QRectF placed = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
                if (!placed.intersects(sight)) continue;
                ++shown;
                const int index = row->property("index").toInt();
                if (qAbs(placed.top() - (top + index * rowHeight)) >= 1)
                    return QStringLiteral("line %1 at %2, not %3").arg(index).arg(placed.top()).arg(top + index * rowHeight);
            }
            const QRectF taken = rows->mapRectToScene(QRectF(0, 0, rows->width(), rows->height())).intersected(sight);
            const int wanted = taken.isEmpty() ? 0 : static_cast<int>(std::floor(taken.height() / rowHeight));
            if (shown < wanted) return QStringLiteral("%1 rows in sight of %2").arg(shown).arg(wanted);
            return QString();
        };

        // The thumb dragged by the pointer, 24 points a step, up past the bar's top and down past
        // its end; the rows the list makes and lets go at each step are counted.
        QPoint at = thumb->mapToScene(QPointF(thumb->width() / 2, thumb->height() / 2)).toPoint();
        const qreal barTop = bar->mapToScene(QPointF(0, 0)).y();
        const qreal barBottom = barTop + bar->height();
        const qreal grip = at.y() - thumb->mapToScene(QPointF(0, 0)).y();
        const qreal padding = bar->property("topPadding").toReal();
        QSignalSpy rowsChanged(listContent, &QQuickItem::childrenChanged);
        QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(bar->property("pressed").toBool());
        int mostHeld = heldRows();
        int mostChanged = 0;
        // The rows held after the first step, and those made or let go at a later one.
        QList<QPointer<QQuickItem>> kept;
        int steps = 0;
        const auto rowsMadeOrLetGo = [&]() -> QString {
            QList<QQuickItem*> now;
            for (QQuickItem* each : listContent->childItems())
                if (each->property("lineID").isValid()) now.append(each);
            if (++steps == 1) {
                for (QQuickItem* each : now) kept.append(each);
                return QString();
            }
            const auto letGo = std::count_if(kept.cbegin(), kept.cend(), [](const QPointer<QQuickItem>& each) { return each.isNull(); });
            const auto made = std::count_if(now.cbegin(), now.cend(), [&](QQuickItem* each) { return !kept.contains(each); });
            if (letGo > 0 || made > 0) return QStringLiteral("%1 rows made and %2 let go at step %3").arg(made).arg(letGo).arg(steps);
            return QString();
        };
        const auto dragTo = [&](int y) -> QString {
            rowsChanged.clear();
            at.setY(y);
            QTest::mouseMove(&panel, at);
            if (!waitForFrame(panel)) return QStringLiteral("no frame");
            mostHeld = std::max(mostHeld, heldRows());
            mostChanged = std::max(mostChanged, static_cast<int>(rowsChanged.size()));
            if (const QString churned = rowsMadeOrLetGo(); !churned.isEmpty()) return churned;
            const qreal thumbTop = thumb->mapToScene(QPointF(0, 0)).y();
            const qreal wantedTop = std::clamp(y - grip, barTop + padding, barBottom - padding - thumb->height());
            if (qAbs(thumbTop - wantedTop) >= 1.5)
                return QStringLiteral("the thumb at %1, not %2, with the pointer at %3").arg(thumbTop).arg(wantedTop).arg(y);
            return rowsInSightRight();
        };
        for (int y = at.y() - 24; y > barTop - 24; y -= 24) {
            const QString wrong = dragTo(y);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        QCOMPARE(scroller->property("contentY").toReal(), 0.0);
        for (int y = static_cast<int>(barTop); y < barBottom + 24; y += 24) {
            const QString wrong = dragTo(y);
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }
        QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(scroller->property("contentY").toReal(), scroller->property("contentHeight").toReal() - scroller->height());
        QVERIFY2(mostHeld < 40, qPrintable(QStringLiteral("%1 rows held").arg(mostHeld)));
        QVERIFY2(mostChanged < 60, qPrintable(QStringLiteral("%1 rows made or let go in one step").arg(mostChanged)));
        QCOMPARE(changedLines(), QString());
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/long-quote-dragged.png"));

        // The edited line's row was kept for another line as it left the sight: the keys it held
        // went back to the list, and what is typed now edits no line, shown or hidden.
        QQuickItem* const keys = panel.activeFocusItem();
        QVERIFY2(!lineRowOf(keys), qPrintable(QStringLiteral("the keys are in the row of line %1")
                                                   .arg(lineRowOf(keys) ? lineRowOf(keys)->property("index").toInt() : -1)));
        QTest::keyClick(&panel, '5');
        QTest::keyClick(&panel, Qt::Key_Return);
        QVERIFY(waitForFrame(panel));
        QCOMPARE(changedLines(), QString());
    }

    // A demo quote is never created: Ctrl+Enter, which the footer offers, says so in the
    // composer where the user sees it, the notice scrolled into view below the sections.
    void ctrlEnterOnADemoQuoteSaysItIsNeverCreated()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::AltModifier));
        QCOMPARE(model.quote().lineCount(), 1);
        if (!model.quote().isPresented()) QVERIFY(pressKey(panel, Qt::Key_0, Qt::ControlModifier));
        QVERIFY(model.quote().isPresented());
        QQuickItem* notice = findNamedItem(panel.rootObject(), QLatin1String("quoteNotice"));
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(notice && pane);
        const auto inView = [&] {
            const double top = notice->mapToItem(pane, QPointF(0, 0)).y();
            return notice->isVisible() && top >= 0 && top + notice->height() <= pane->height();
        };
        QVERIFY(!inView());
        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::ControlModifier));
        const QString sentence = QStringLiteral("Demo quotes can be totaled and copied, but not created in Zoho.");
        QTRY_COMPARE(notice->property("text").toString(), sentence);
        QTRY_VERIFY(inView());
        // Scrolled away, the same refusal brings it back.
        QQuickItem* scroller = notice;
        while (scroller && !scroller->inherits("QQuickFlickable")) scroller = scroller->parentItem();
        QVERIFY(scroller);
        QMetaObject::invokeMethod(scroller, "movementStarted");
        scroller->setProperty("contentY", 0);
        QTRY_VERIFY(!inView());
        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::ControlModifier));
        QTRY_VERIFY(inView());
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            ThemedRoot::of(*panel.engine())->show(delegate->themes().appTheme(), scheme);
            QVERIFY(waitForFrame(panel));
            panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/demo-create-refused-") +
                                    (scheme == ThemeScheme::dark ? QStringLiteral("dark.png") : QStringLiteral("light.png")));
        }
    }

    // The panel's paste-a-list key opens the composer with the cabinet list sheet holding the
    // clipboard's text; Escape closes the sheet and the list with it.
    // After an undo the footer offers the next undo step as the action it is, counting what that
    // step added, and its key takes it back.
    void theFooterNamesTheNextUndoStepAsAnUndo()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QuoteModel& quote = model.quote();
        quote.addLines({{model.allItems().at(0), Decimal(3)}, {model.allItems().at(1), Decimal(3)}}, false);
        nextTurn();
        QCOMPARE(quote.undoTitle(), std::optional<std::string>("Added 6 items"));
        quote.add(model.allItems().at(2));
        nextTurn();
        QVERIFY(pressKey(panel, Qt::Key_0, Qt::ControlModifier));
        QVERIFY(quote.isPresented());
        QVERIFY(pressKey(panel, Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(quote.lineCount(), 2);

        QQuickItem* undoText = findNamedItem(panel.rootObject(), QLatin1String("undoText"));
        QVERIFY(undoText);
        QTRY_VERIFY(undoText->isVisible());
        QCOMPARE(undoText->property("text").toString(), QStringLiteral("Undo: Added 6 items"));
        panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/footer-undo.png"));
        QVERIFY(pressKey(panel, Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(quote.lineCount(), 0);
    }

    void thePasteListKeyOpensTheListSheetOverThePanel()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(readyForAPastedList(panel, model, QStringLiteral("B30 x2\nW3030 x1")));
        QQuickItem* focusedBefore = panel.activeFocusItem();
        QVERIFY(focusedBefore);

        QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier));
        QTRY_VERIFY(model.quote().isPresented());
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(pane);
        QuotePaneState& state = *pane->property("paneState").value<QuotePaneState*>();
        QTRY_VERIFY(state.listSheet() != nullptr);
        QCOMPARE(state.listSheet()->property("text").toString(), QStringLiteral("B30 x2\nW3030 x1"));
        // The sheet lies over the whole panel at its own width, though the pane that opened it is
        // narrower, and keeps the keys.
        QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String("listEditor")) != nullptr);
        QQuickItem* editor = findNamedItem(panel.contentItem(), QLatin1String("listEditor"));
        QTRY_VERIFY(editor->isVisible());
        QVERIFY(pane->width() < 720);
        paneSheetLiesOverTheWindow(panel, *editor, 720);
        QTRY_VERIFY(editor->hasActiveFocus());
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/cabinetlist"));
        for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
            showStillTheme(*panel.engine(), scheme);
            nextTurn();
            QVERIFY(panel.grabWindow().save(
                QStringLiteral(TARNEL_GALLERY_OUTPUT "/cabinetlist/panel-sheet-") +
                (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                QStringLiteral(".png")));
        }

        QVERIFY(pressKey(panel, Qt::Key_Escape, Qt::NoModifier));
        QTRY_VERIFY(!state.hasPastedList());
        QTRY_VERIFY(state.listSheet() == nullptr);
        QVERIFY(model.quote().isPresented());
        QTRY_COMPARE(panel.activeFocusItem(), focusedBefore);
    }

    // However the list sheet is opened, it holds the clipboard's list selected whole: the Ctrl+V
    // its title asks for then puts the list there once, never twice.
    void aPasteInTheListSheetTakesTheListsPlace_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+Alt+V") << QStringLiteral("key");
        QTest::newRow("the composer's Paste a list") << QStringLiteral("button");
        QTest::newRow("an assistant's list") << QStringLiteral("handOff");
    }
    void aPasteInTheListSheetTakesTheListsPlace()
    {
        QFETCH(QString, way);
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QString copied;
        for (int line = 0; line < 200; ++line) copied += line % 2 == 0 ? QStringLiteral("2 B30_WS\n") : QStringLiteral("1 P24_WS\n");
        QVERIFY(readyForAPastedList(panel, model, copied));
        if (way == QLatin1String("key")) {
            QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier));
        } else {
            QVERIFY(pressKey(panel, Qt::Key_0, Qt::ControlModifier));
            QVERIFY(composerState(panel));
            if (way == QLatin1String("handOff")) {
                composerState(panel)->openHandOff(QStringLiteral("list"), copied);
            } else {
                QQuickItem* button = findNamedItem(panel.rootObject(), QLatin1String("pasteList"));
                QVERIFY(button);
                // Scrolled into sight, as the salesperson would.
                for (QQuickItem* above = button->parentItem(); above; above = above->parentItem()) {
                    if (!above->inherits("QQuickFlickable")) continue;
                    const qreal top = button->mapToItem(above->property("contentItem").value<QQuickItem*>(), QPointF()).y();
                    above->setProperty("contentY", std::max(0.0, top - 100));
                }
                QVERIFY(waitForFrame(panel));
                clickCentre(panel, *button);
            }
        }
        QuotePaneState* state = composerState(panel);
        QVERIFY(state);
        QQuickItem* editor = openedListEditor(panel);
        QVERIFY(editor && state->listSheet());

        QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(editor->property("text").toString().count(QLatin1Char('\n')), 200);
        QCOMPARE(state->listSheet()->property("text").toString(), copied);
        QGuiApplication::clipboard()->clear();
    }

    // A clipboard past the list's limit opens the sheet with the sentence its paste gets and
    // without the text; its Ctrl+V is refused the same way.
    void aClipboardPastTheLimitOpensTheListSheetEmpty()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        const QString line = QStringLiteral("3  SB36  right door, maple shaker, soft close\n");
        const QString copied = line.repeated(114'890 / static_cast<int>(line.size()) + 1);
        QVERIFY(static_cast<std::size_t>(copied.size()) > CabinetListSheet::maxText);
        QVERIFY(readyForAPastedList(panel, model, copied));
        QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier));
        QuotePaneState* opened = composerState(panel);
        QVERIFY(opened);
        QuotePaneState& state = *opened;
        QQuickItem* editor = openedListEditor(panel);
        QVERIFY(editor && state.listSheet());
        QCOMPARE(state.pastedList(), std::optional<std::string>(""));
        const QString sentence = QString::fromStdString(CabinetListSheet::tooLong());
        const auto errorLine = [&panel] {
            const QQuickItem* error = findNamedItem(panel.contentItem(), QLatin1String("listError"));
            return error && error->isVisible() ? error->property("text").toString() : QString();
        };
        QCOMPARE(editor->property("text").toString(), QString());
        QCOMPARE(errorLine(), sentence);
        QVERIFY(!state.listSheet()->property("canMatch").toBool());

        QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier));
        QCOMPARE(editor->property("text").toString(), QString());
        QCOMPARE(state.listSheet()->property("text").toString(), QString());
        QCOMPARE(errorLine(), sentence);
        QGuiApplication::clipboard()->clear();
    }

    // Ctrl+Alt+P from Items with the composer closed: without a customer the toast says what is
    // missing without the success check; with one the composer comes up and the picture is drawn.
    void ctrlAltPDrawsThePictureWithTheComposerClosed()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QuoteModel& quote = model.quote();
        quote.add(model.allItems().at(0));
        quote.add(model.allItems().at(1));
        nextTurn();
        QCOMPARE(model.searchMode(), SearchMode::items);
        QVERIFY(!quote.isPresented());

        QVERIFY(pressKey(panel, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier));
        QCOMPARE(model.toast().text(), std::optional<std::string>("Enter the customer's name for the quote picture."));
        QVERIFY(!quote.isPresented());
        QQuickItem* symbol = findNamedItem(panel.rootObject(), QLatin1String("toastSymbol"));
        QTRY_VERIFY(symbol && symbol->isVisible());
        QCOMPARE(symbol->property("name").toString(), QStringLiteral("exclamationmark.circle.fill"));
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer"));
        for (const ThemeScheme scheme : {ThemeScheme::dark, ThemeScheme::light}) {
            showStillTheme(*panel.engine(), scheme);
            nextTurn();
            QVERIFY(panel.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/toast-blocker-") +
                                            (scheme == ThemeScheme::dark ? QStringLiteral("dark") : QStringLiteral("light")) +
                                            QStringLiteral(".png")));
        }

        QuoteSheet sheet = quote.sheet();
        sheet.prospectName = "Lakeside Cabins";
        quote.setSheet(sheet);
        QuotePictureModel& pictures = model.pictures().model();
        QVERIFY(pictures.pages().empty());
        QVERIFY(pressKey(panel, Qt::Key_P, Qt::ControlModifier | Qt::AltModifier));
        QVERIFY(quote.isPresented());
        QTRY_VERIFY_WITH_TIMEOUT(!pictures.pages().empty(), 30000);
        QVERIFY(!pictures.isRendering());

        // A confirmation keeps the check.
        model.pictures().copy(pictures.pages().front().number);
        QVERIFY(model.toast().text().value_or("").ends_with(" copied"));
        QTRY_COMPARE(symbol->property("name").toString(), QStringLiteral("checkmark.circle.fill"));
    }

    // Ctrl+Enter matches the pasted text, and in the review adds the lines with the picks made there:
    // the list editor the review replaced no longer has the keys.
    void ctrlEnterAddsFromTheListReviewWithThePicksKept()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        QVERIFY(readyForAPastedList(panel, model, QStringLiteral("2 B30_WS\n1 P24_WS")));
        QVERIFY(pressKey(panel, Qt::Key_V, Qt::ControlModifier | Qt::AltModifier));
        QQuickItem* pane = findNamedItem(panel.rootObject(), QLatin1String("quotePane"));
        QVERIFY(pane);
        QuotePaneState& state = *pane->property("paneState").value<QuotePaneState*>();
        QTRY_VERIFY(state.listSheet() != nullptr);
        QObject& sheet = *state.listSheet();
        QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String("listEditor")) != nullptr);
        QQuickItem* editor = findNamedItem(panel.contentItem(), QLatin1String("listEditor"));
        QTRY_VERIFY(editor->hasActiveFocus());

        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::ControlModifier));
        QTRY_VERIFY(sheet.property("hasReview").toBool());
        QTRY_VERIFY(!editor->isVisible());
        auto& rows = *sheet.property("rows").value<CabinetListRowList*>();
        QCOMPARE(rows.count(), 2);
        // A click on a chip leaves the keys where they were.
        for (int row = 0; row < rows.count(); ++row) {
            if (rows.row(static_cast<std::size_t>(row)).mark == QLatin1String("matched")) continue;
            const QByteArray name = QStringLiteral("chip-%1-0").arg(row).toLatin1();
            QTRY_VERIFY(findNamedItem(panel.contentItem(), QLatin1String(name)) != nullptr);
            QQuickItem* chip = findNamedItem(panel.contentItem(), QLatin1String(name));
            QTRY_VERIFY(chip->isVisible());
            clickCentre(panel, *chip);
        }
        QTRY_VERIFY(sheet.property("canAdd").toBool());
        QStringList picked;
        for (int row = 0; row < rows.count(); ++row) picked.push_back(rows.row(static_cast<std::size_t>(row)).sku);
        QCOMPARE(picked.size(), 2);
        QVERIFY(!picked.contains(QString()));

        QVERIFY(pressKey(panel, Qt::Key_Return, Qt::ControlModifier));
        QTRY_COMPARE(model.quote().lineCount(), 2);
        QTRY_VERIFY(state.listSheet() == nullptr);
        QStringList quoted;
        for (const QuoteDraftLine& line : model.quote().lines()) quoted.push_back(QString::fromStdString(line.sku));
        QCOMPARE(quoted, picked);
        QCOMPARE(model.quote().lines().front().quantity, Decimal(2));
    }

    // The customer editor lies over the whole panel too; Escape closes it and the focus goes back.
    void theCustomerEditorLiesOverThePanel()
    {
        AppTestHome home;
        const auto delegate = startTestCopy(home);
        SearchPanel& panel = *delegate->panel();
        AppModel& model = delegate->model();
        panel.resize(940, 590);
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_COMPARE(panel.rootObject()->width(), 940.0);
        QQuickItem* focusedBefore = panel.activeFocusItem();
        QVERIFY(focusedBefore);

        // The sheet is made as it opens, and goes once it has closed.
        QVERIFY(!findNamedItem(panel.contentItem(), QLatin1String("customerEditClose")));
        model.editing().customerEdit().open("77", "Ada");
        const QPointer<QQuickItem> close = findNamedItem(panel.contentItem(), QLatin1String("customerEditClose"));
        QVERIFY(close);
        QTRY_VERIFY(close->isVisible());
        paneSheetLiesOverTheWindow(panel, *close, 560);
        QTRY_VERIFY(panel.activeFocusItem() != focusedBefore);

        QVERIFY(pressKey(panel, Qt::Key_Escape, Qt::NoModifier));
        QTRY_VERIFY(!model.editing().customerEdit().isOpen());
        QVERIFY(!close || !close->isVisible());
        QTRY_COMPARE(panel.activeFocusItem(), focusedBefore);
        QTRY_VERIFY(!close);
    }

    // Showing and hiding the composer: it comes forward in the items mode, hiding gives the focus
    // back to the search field, and a new customer's quote starts in it.
    void theComposerComesForwardAndGoes()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        const QString focus = model.searchFocus().property("request").toString();
        model.composer().toggleQuoteComposer();
        QVERIFY(model.quote().isPresented());
        QCOMPARE(model.searchFocus().property("request").toString(), focus);
        model.composer().toggleQuoteComposer();
        QVERIFY(!model.quote().isPresented());
        QVERIFY(model.searchFocus().property("request").toString() != focus);
        model.composer().startNewCustomerQuote();
        QVERIFY(model.quote().isPresented());
        QVERIFY(model.quote().isNewCustomer());
    }

    // The panel's conversion turns every line to its assembled counterpart from the catalog.
    void theAssemblyConversionUsesTheCatalog()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        const auto unassembled = std::find_if(model.allItems().begin(), model.allItems().end(),
                                              [](const InventoryItem& item) { return item.sku == "B30_WS"; });
        QVERIFY(unassembled != model.allItems().end());
        model.quote().add(*unassembled);
        nextTurn();
        model.composer().convertQuoteAssembly(QuoteAssemblyMode::assembled);
        AppModelFixture::drain();
        QTRY_COMPARE(model.quote().lines().front().sku, std::string("B30_WSx"));
    }

    // Why a design cannot open now, in order: no catalog, then Zoho work under way; a started new
    // customer's quote last.
    void aDesignHandOffWaitsForTheCatalogAndTheQuote()
    {
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        QCOMPARE(model.composer().designHandoffBlocker(),
                 std::optional<std::string>("Tarnel's catalog isn't loaded yet. Sign in to Brimmoral in Settings and "
                                            "let the catalog sync, then use Finish in Tarnel again."));
        model.quote().setIsLoadingQuote(true);
        QVERIFY(model.composer().designHandoffBlocker()->starts_with("Tarnel's catalog"));
        model.useDemo();
        model.quote().setIsLoadingQuote(true);
        QCOMPARE(model.composer().designHandoffBlocker(),
                 std::optional<std::string>(
                     "Wait for the current Zoho request to finish, then use Finish in Tarnel again."));
        model.quote().setIsLoadingQuote(false);
        QCOMPARE(model.composer().designHandoffBlocker(), std::nullopt);
    }

    // In demo mode a design that names a customer opens with the note that the customer is in
    // another Books organization; the lines come on the quote and the composer comes forward.
    void aDemoDesignHandOffOpensWithItsNote()
    {
        PaneHarness harness;
        QVERIFY(harness.show());
        QVERIFY(!harness.shows("designRow"));
        AppModel& model = harness.model();
        model.composer().openDesignHandoff(designHandoff(Json{{"customerId", "555"}, {"booksOrganizationId", "900"}}));
        AppModelFixture::drain();
        QTRY_COMPARE(model.quote().lineCount(), 1);
        QVERIFY(model.quote().isPresented());
        const std::string note = "The design's customer is in another Books organization. Choose the customer here.";
        QCOMPARE(model.quote().designNotes(), std::vector<std::string>{note});
        QTRY_VERIFY(harness.shows("designRow"));
        QCOMPARE(harness.text("designTitle"), QStringLiteral("From Den"));
        harness.draw(QStringLiteral("pane-design-light"));
        QCOMPARE(findNamedItem(harness.find("designRow"), QLatin1String("designNote"))->property("text").toString(),
                 QString::fromStdString(note));
    }

    void thePaneDrawsInLightAndDark_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("dark");
        QTest::newRow("pane-empty-light") << 0 << false;
        QTest::newRow("pane-lines-light") << 2 << false;
        QTest::newRow("pane-lines-dark") << 2 << true;
        QTest::newRow("pane-empty-dark") << 0 << true;
    }
    void thePaneDrawsInLightAndDark()
    {
        QFETCH(int, lines);
        QFETCH(bool, dark);
        PaneHarness harness;
        QVERIFY(harness.show(dark ? ThemeScheme::dark : ThemeScheme::light));
        std::vector<Decimal> quantities;
        for (int line = 0; line < lines; ++line) quantities.push_back(Decimal(line + 1));
        harness.addLines(quantities);
        const QImage image = harness.draw(QString::fromLatin1(QTest::currentDataTag()));
        QString worst;
        const double least = leastPaneContrast(harness, image,
                                               {QStringLiteral("composerEyebrow"), QStringLiteral("composerCount"),
                                                QStringLiteral("clearQuoteText"), QStringLiteral("estimateNote"),
                                                QStringLiteral("creationBlocker"), QStringLiteral("referenceSummary"),
                                                QStringLiteral("quoteNotice"), QStringLiteral("planwrightNote")},
                                               worst);
        QVERIFY2(least >= 4.5, qPrintable(worst + QStringLiteral(" is %1:1").arg(least, 0, 'f', 2)));
    }
};

TARNEL_TEST_SUITE(QuotePaneTests);

}  // namespace tarnel::testing

#include "QuotePaneTests.moc"
