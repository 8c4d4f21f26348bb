/*
 * Runs the Replace sheet at three levels: the application's ReplaceLinesModel, the
 * ReplaceLinesSheetModel that holds ticks and picks, and the QML sheet drawn in a window.
 * ReplaceQuoteFixture supplies a signed-in model with a two-line quote. Opening records the line,
 * the catalog revision and the quote identity, and applying goes ahead only while that basis
 * holds. Under a price list an apply waits for rates, so those tests call answerRates(true) first,
 * apply, look at the state in between and then call release.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"

#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/quote/ReplaceLinesSheetModel.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemeColors.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/TarnelError.h"
#include "core/replacelines/ReplaceLinesRequest.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

using Rates = std::optional<std::vector<std::optional<Decimal>>>;

// A null rate leaves whatever rate catalogEntry gave the item. Rates are passed as text so that
// 35.5 is parsed as a decimal and never goes through a double.
InventoryItem replaceCatalogItem(const std::string& id, const std::string& sku, const char* rate,
                                 const char* status = "active")
{
    InventoryItem item = catalogEntry(id, sku, "Item " + sku, status);
    if (rate) item.rate = Decimal::parse(rate);
    return item;
}

// B30 and W3030 for the quote, X1 and Y1 to go in, 40 fillers and an inactive filler for the search.
std::vector<InventoryItem> replaceCatalog()
{
    std::vector<InventoryItem> items{replaceCatalogItem("1", "B30", "40"), replaceCatalogItem("2", "W3030", "60"),
                                     replaceCatalogItem("3", "X1", "35.5"), replaceCatalogItem("4", "Y1", "70"),
                                     replaceCatalogItem("99", "FILL99", "5", "inactive")};
    // Gives ids 110 to 149 and SKUs FILL10 to FILL49. Forty active matches for "fill" are more
    // than the thirty the search may return, and "FILL1" matches exactly ten of them, FILL10 to
    // FILL19.
    for (int number = 10; number < 50; ++number)
        items.push_back(replaceCatalogItem(std::to_string(100 + number), "FILL" + std::to_string(number), "5"));
    return items;
}

// Price-list rates as the Planwright gives them: the Books item's rate, once the gate opens.
QCoro::Task<Rates> heldPriceListRates(std::vector<PriceListRateLine> lines, std::map<std::string, Decimal> rates,
                                      std::optional<QFuture<void>> gate, bool refused)
{
    // The coroutine can stay suspended here long after its caller has returned, which is why its
    // parameters are taken by value: references would dangle by the time the gate opens. Without a
    // gate it runs straight on.
    if (gate) co_await *gate;
    // Checked after the gate, so a held refusal arrives late, just as a held answer does.
    if (refused) throw TarnelError("The Planwright refused the rates.");
    std::vector<std::optional<Decimal>> answer;
    // One rate for each line, in the order of the lines. An item id that is not in the map throws
    // from at() instead of giving an empty rate.
    for (const PriceListRateLine& line : lines) answer.push_back(rates.at(line.itemID));
    co_return answer;
}

// A signed-in model whose quote holds B30 × 3 at 40 and W3030 × 2 at 60; with `priceList`, under
// the Contractor price list, its rates answered by the test.
struct ReplaceQuoteFixture {
    // Owns the application model that `model` points to, so the pointer is good only as long as
    // this fixture lives.
    AppModelFixture fixture;
    AppModel* model = nullptr;
    // A promise can be finished only once, so each held read needs a new one. It is empty until
    // answerRates(true) is called.
    std::optional<QPromise<void>> held;

    explicit ReplaceQuoteFixture(bool priceList = false)
    {
        model = &fixture.startSignedIn(replaceCatalog());
        QuoteModel& quote = model->quote();
        if (priceList) {
            // The Books ids differ from the catalog's: B30 is "b30" here and "1" in
            // replaceCatalog(). The rates in answerRates are keyed by the Books ids, since those
            // are what the rate lines carry.
            quote.setBooksItems({BooksQuoteItem{"b30", "B30", "B30", "", "", Decimal(40), "active", true},
                                 BooksQuoteItem{"w30", "W3030", "W3030", "", "", Decimal(60), "active", true},
                                 BooksQuoteItem{"x1", "X1", "X1", "", "", Decimal::parse("35.5"), "active", true},
                                 BooksQuoteItem{"y1", "Y1", "Y1", "", "", Decimal(70), "active", true}});
            quote.setPriceLists({BooksPriceList{"7", "Contractor", "USD", true, true}});
            quote.selectPriceList("7");
            // Set before any line is added, so that the pricing of the first two lines already has
            // the test's answer to read.
            answerRates(false);
        }
        // These lines get the line ids "1" and "2", which the tests pass to openReplace and
        // applyReplace. They only happen to equal the item ids: the next line added is "3",
        // whatever item it holds.
        quote.addLines({{item("1"), 3}, {item("2"), 2}}, false);
        // Under a price list the new lines are priced asynchronously, and the quote cannot be
        // edited until that ends; a sheet opened sooner would be turned down.
        QTRY_VERIFY_WITH_TIMEOUT(quote.canEditDraft(), 5000);
        nextTurn();
    }

    InventoryItem item(const std::string& id) const
    {
        // Looks up by catalog item id, not by SKU or line id: "1" is B30, "2" W3030, "3" X1 and
        // "4" Y1. The id must be one from replaceCatalog(), because the iterator is dereferenced
        // directly.
        return *std::find_if(model->allItems().begin(), model->allItems().end(),
                             [&id](const InventoryItem& each) { return each.id == id; });
    }

    // The rates of the next price-list reads: at once, or held until `release`; or refused.
    void answerRates(bool hold, bool refused = false)
    {
        std::optional<QFuture<void>> gate;
        if (hold) {
            // Replaces the promise of an earlier hold. The future taken from it shares its state,
            // so finishing the promise in release() lets through every read that waits on a copy
            // of that future.
            held.emplace();
            held->start();
            gate = held->future();
        }
        const std::map<std::string, Decimal> rates{
            {"b30", 40}, {"w30", 60}, {"x1", *Decimal::parse("35.5")}, {"y1", 70}};
        // Captured by value because the quote model keeps this function after answerRates has
        // returned. It stays in place until the next answerRates: once the gate has been opened,
        // later reads pass it without waiting, but a refusal keeps refusing.
        model->quote().planwrightPriceListRates = [rates, gate, refused](std::string, std::string,
                                                                         std::vector<PriceListRateLine> lines) {
            return heldPriceListRates(std::move(lines), rates, gate, refused);
        };
    }
    void release()
    {
        // Needs an earlier answerRates(true), as there is no promise to finish otherwise.
        // Finishing it only makes the waiting read ready to resume, so the queued work is drained
        // and the pricing awaited before a test looks at the quote.
        held->finish();
        AppModelFixture::drain();
        QTRY_VERIFY_WITH_TIMEOUT(!model->quote().isPricing(), 5000);
    }

    std::vector<std::string> skus() const
    {
        std::vector<std::string> found;
        // Joins SKU and quantity, as in "B30 x3", so one comparison checks the items, their
        // quantities and their order. Prices are not part of it.
        for (const QuoteDraftLine& line : model->quote().lines())
            found.push_back(line.sku + " x" + line.quantity.toString());
        return found;
    }
};

// Searches depth first through the visual children and gives the first match, or null when there
// is none. With repeated names, such as the rows of a list, use replaceSheetItems.
QQuickItem* replaceSheetItem(QQuickItem* item, const QString& name)
{
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = replaceSheetItem(child, name)) return found;
    return nullptr;
}

// Every item so named, in the item tree's order.
QList<QQuickItem*> replaceSheetItems(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    if (item->objectName() == name) found.append(item);
    // A parent comes before its children, and siblings keep their childItems order. The tests
    // index into this list, so fields[1] stands for the second pick.
    for (QQuickItem* child : item->childItems()) found += replaceSheetItems(child, name);
    return found;
}

// `top` laid over an opaque `ground`.
QColor replaceSheetBlend(const QColor& top, const QColor& ground)
{
    // Each channel is top × alpha + ground × (1 − alpha). With alpha 0.1, a channel of 0 over a
    // ground of 1 gives 0.9. The result is opaque, as the contrast measure needs.
    const double alpha = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * alpha + ground.redF() * (1 - alpha)),
                            static_cast<float>(top.greenF() * alpha + ground.greenF() * (1 - alpha)),
                            static_cast<float>(top.blueF() * alpha + ground.blueF() * (1 - alpha)));
}

// The Replace sheet over `model`, alone in `view` at `size` ("width: 640; height: 660").
bool showReplaceSheet(QQuickView& view, AppModel& model, const QTemporaryDir& folder, const QByteArray& size)
{
    // Has to come before the sample is loaded: appModel is a required property, and the root
    // object cannot be created without a value for it.
    view.setInitialProperties({{QStringLiteral("appModel"), QVariant::fromValue(&model)}});
    return showQmlSample(view, folder.filePath(QStringLiteral("ReplaceSample.qml")),
                         "import QtQuick\nimport Tarnel\n"
                         "Rectangle { id: root; required property AppModel appModel; " + size + "\n"
                         "  color: Theme.colors.background\n"
                         "  ReplaceLinesSheet { objectName: \"replaceSheet\"; model: root.appModel } }\n");
}

double replaceSheetContrast(const QColor& text, const QColor& ground)
{
    // HexRgb drops the alpha channel, so a translucent colour would be measured as if it were
    // solid. Blend it over its ground with replaceSheetBlend first.
    return ThemeColor::contrast(text.name(QColor::HexRgb).toStdString(), ground.name(QColor::HexRgb).toStdString());
}

}  // namespace

// The application model's Replace sheet: opening, the offered items, applying, and closing when
// the sheet's basis moves; and the sheet's own view state over it.
class ReplaceLinesTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingNeedsAnEditableQuoteLineAndNoOpenSheet();
    void theSearchOffersAtMostThirtyActiveItems();
    void applyingReplacesTheLinesInOneUndoStep();
    void aChangedBasisClosesTheSheetWithItsToast();
    void aRefusedReplacementKeepsTheSheetOpenWithItsMessage();
    void aSyncWhileOpenKeepsItOpenThenItsNewCatalogClosesIt();
    void cancelWhileReplacingIgnoresTheLateResult();
    void theSheetDefaultsQuantitiesAndPreviewsTheAmount();
    void theSheetDrawsTwoPicksInLightAndDark();
    void theFieldOpensInSightOnALongQuote();
};

void ReplaceLinesTests::openingNeedsAnEditableQuoteLineAndNoOpenSheet()
{
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    QSignalSpy changed(&model.replaceLines(), &ReplaceLinesModel::replaceChanged);
    // No line has this id, so the call leaves the sheet closed and emits no signal; the signal
    // count further down relies on that.
    model.replaceLines().openReplace("nowhere");
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.blocksPanelShortcuts());

    model.replaceLines().openReplace("2");
    QVERIFY(model.replaceLines().replaceSheet());
    // A copy, because closing the sheet drops the model's request while this one is still compared
    // with the next opening.
    const ReplaceLinesRequest request = *model.replaceLines().replaceSheet();
    QCOMPARE(request.lineID, std::string("2"));
    QCOMPARE(request.catalogRevision, model.catalogRevision());
    QCOMPARE(request.quoteIdentity, model.quote().quoteIdentity());
    QVERIFY(model.blocksPanelShortcuts());
    const auto shown = model.replaceLines().property("replaceSheet").value<ReplaceSheetState>();
    QVERIFY(shown.open);
    QCOMPARE(shown.lineID, QString("2"));
    QCOMPARE(shown, ReplaceSheetState::of(request));
    model.replaceLines().openReplace("1");  // one sheet at a time
    QCOMPARE(*model.replaceLines().replaceSheet(), request);
    // One signal for three calls to openReplace: neither the unknown line nor the second opening
    // over an open sheet changed anything.
    QCOMPARE(changed.count(), 1);

    model.replaceLines().closeReplace();
    QVERIFY(!model.replaceLines().replaceSheet());
    QCOMPARE(model.replaceLines().property("replaceSheet").value<ReplaceSheetState>(), ReplaceSheetState());
    QVERIFY(!model.blocksPanelShortcuts());
    model.replaceLines().openReplace("2");
    // Reopening on the same line makes a request with a new id, so two openings can be told apart
    // even when line, catalog and quote are the same.
    QVERIFY(model.replaceLines().replaceSheet()->id != request.id);
    model.replaceLines().closeReplace();

    // While the quote is being created its lines cannot be edited, so even a line that exists does
    // not open the sheet.
    model.quote().setIsCreating(true);
    model.replaceLines().openReplace("2");
    QVERIFY(!model.replaceLines().replaceSheet());
    model.quote().setIsCreating(false);
}

void ReplaceLinesTests::theSearchOffersAtMostThirtyActiveItems()
{
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    // Blank text finds nothing rather than everything, and spaces around the text are ignored.
    // "fill" matches 40 active items and is cut to 30, while "fill99" matches only the inactive
    // one and so gives 0.
    const struct {
        const char* text;
        std::size_t count;
    } cases[] = {{"", 0}, {" \t ", 0}, {"  x1\t", 1}, {"fill", 30}, {"fill99", 0}, {"nothing like it", 0}};
    for (const auto& testCase : cases) {
        const auto found = model.replaceLines().replacementSearch(testCase.text);
        QVERIFY2(found.size() == testCase.count, testCase.text);
        for (const InventoryItem& item : found) QVERIFY(item.isActive());
    }
    // Lower-case text finds the upper-case SKU, and the item found is X1 by its catalog id.
    QCOMPARE(model.replaceLines().replacementSearch("x1").front().id, std::string("3"));
}

void ReplaceLinesTests::applyingReplacesTheLinesInOneUndoStep()
{
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    QuoteModel& draft = model.quote();
    const std::vector<std::string> before = quote.skus();

    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 2}});  // no sheet open: nothing
    QCOMPARE(quote.skus(), before);

    // A pick of an item an untaken line holds adds onto that line.
    model.replaceLines().openReplace("1");
    // B30 x3 is taken out and X1 x1 goes in its place. W3030 is also picked, but its line was not
    // ticked, so the picked 1 is added to its 2 and gives W3030 x3 instead of a second W3030 line.
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 1}, {quote.item("2"), 1}});
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replacing());
    QCOMPARE(quote.skus(), (std::vector<std::string>{"X1 x1", "W3030 x3"}));
    nextTurn();
    QCOMPARE(draft.undoTitle(), std::optional<std::string>("Replaced B30 with X1, W3030"));

    draft.undo();
    QCOMPARE(quote.skus(), before);
    draft.redo();
    nextTurn();
    // The X1 line has an id of its own, "3", not the "1" of the line it replaced, and redo brings
    // it back under that id.
    model.replaceLines().openReplace("3");
    model.replaceLines().applyReplace({"3", "2"}, {{quote.item("4"), 1}});
    QCOMPARE(quote.skus(), std::vector<std::string>{"Y1 x1"});
    nextTurn();
    // Several lines going into one item are titled "Combined", where the single line above was
    // "Replaced". One undo brings back both lines with their quantities.
    QCOMPARE(draft.undoTitle(), std::optional<std::string>("Combined X1, W3030 into Y1"));
    draft.undo();
    QCOMPARE(quote.skus(), (std::vector<std::string>{"X1 x1", "W3030 x3"}));
}

void ReplaceLinesTests::aChangedBasisClosesTheSheetWithItsToast()
{
    const struct {
        const char* name;
        std::function<void(ReplaceQuoteFixture&)> change;
        std::vector<std::string> ticked;
        const char* toast;
    } cases[] = {
        {"another quote",
         [](ReplaceQuoteFixture& q) { q.model->quote().clear(); },
         {"1"},
         ReplaceLinesTexts::quoteReplaced},
        {"another quote, then a new catalog: the catalog closes it first",
         [](ReplaceQuoteFixture& q) {
             // The order matters: clearing the quote leaves the sheet open, and the catalog moving
             // then closes it, so the toast names the catalog and not the quote.
             q.model->quote().clear();
             q.model->setCatalogRevision(q.model->catalogRevision() + 1);
         },
         {"1"},
         ReplaceLinesTexts::catalogUpdated},
        {"a vanished line",
         [](ReplaceQuoteFixture& q) { q.model->quote().removeLine("2"); },
         {"1", "2"},
         ReplaceLinesTexts::linesChanged},
    };
    for (const auto& testCase : cases) {
        // Each case changes the quote for good, so each starts from a new fixture.
        ReplaceQuoteFixture quote;
        AppModel& model = *quote.model;
        model.replaceLines().openReplace("1");
        // Another quote alone closes the sheet only when it is applied (the pane closes it earlier).
        testCase.change(quote);
        nextTurn();
        // Taken after the change and before the apply, so the last check shows that a stale apply
        // leaves the quote as the change left it.
        const std::vector<std::string> kept = quote.skus();
        // A change may already have closed the sheet, as the new catalog does, and then there is
        // nothing to apply. Otherwise applying is what discovers the moved basis, closes the sheet
        // and shows the toast.
        if (model.replaceLines().replaceSheet()) model.replaceLines().applyReplace(testCase.ticked, {{quote.item("3"), 1}});
        QVERIFY2(!model.replaceLines().replaceSheet(), testCase.name);
        QVERIFY2(model.toast().text() == std::optional<std::string>(testCase.toast), model.toast().text().value_or("none").c_str());
        QCOMPARE(quote.skus(), kept);
    }

    // The catalog moving closes the sheet at once.
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    model.replaceLines().openReplace("1");
    // Setting the revision it already has is not a move, so the sheet stays open; only a different
    // number closes it.
    model.setCatalogRevision(model.catalogRevision());
    QVERIFY(model.replaceLines().replaceSheet());
    model.setCatalogRevision(model.catalogRevision() + 1);
    QVERIFY(!model.replaceLines().replaceSheet());
    QCOMPARE(model.toast().text(), std::optional<std::string>(ReplaceLinesTexts::catalogUpdated));
}

void ReplaceLinesTests::aRefusedReplacementKeepsTheSheetOpenWithItsMessage()
{
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    const std::vector<std::string> before = quote.skus();
    model.replaceLines().openReplace("1");
    // A quantity of 0 is refused. The sheet stays open with its message, so the user can correct
    // the pick, and the quote is unchanged.
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 0}});
    QVERIFY(model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replacing());
    QCOMPARE(model.replaceLines().replaceError(), std::optional<std::string>(ReplaceLinesTexts::notReplaced));
    QCOMPARE(model.replaceLines().property("replaceError").toString(), QString(ReplaceLinesTexts::notReplaced));
    QCOMPARE(quote.skus(), before);

    // A new apply clears the message before it starts.
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 1}});
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replaceError());
}

void ReplaceLinesTests::aSyncWhileOpenKeepsItOpenThenItsNewCatalogClosesIt()
{
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    Answer page = AppModelFixture::itemsPage(replaceCatalog());
    // Holds back the items page so that the sync is still running when the replacement is applied.
    // It is shared because both the answer and this test need it.
    auto slow = std::make_shared<Gate>();
    page.holdUntil = slow;
    quote.fixture.session.server.on("GET", AppModelFixture::relayPath, page);
    model.replaceLines().openReplace("1");
    model.sync();
    QVERIFY(model.isSyncing());

    const std::vector<std::string> before = quote.skus();
    // Applying during a sync is refused, not queued: replacing() stays false, the quote keeps its
    // lines and only the message tells the user to wait.
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 1}});
    QVERIFY(model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replacing());
    QCOMPARE(model.replaceLines().replaceError(), std::optional<std::string>(ReplaceLinesTexts::waitsForSync));
    QCOMPARE(quote.skus(), before);

    // The page holds the same items as before, yet the finished sync still moves the catalog on.
    // That closes the sheet and clears the waiting message with it.
    slow->open();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 5000);
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replaceError());
    QCOMPARE(model.toast().text(), std::optional<std::string>(ReplaceLinesTexts::catalogUpdated));
}

void ReplaceLinesTests::cancelWhileReplacingIgnoresTheLateResult()
{
    ReplaceQuoteFixture quote(true);
    AppModel& model = *quote.model;
    // The rest of this test depends on a selected price list: it is the reading of its rates that
    // makes an apply wait and leaves time to cancel.
    QVERIFY(!model.quote().selectedPriceListID().empty());
    const std::vector<std::string> before = quote.skus();
    QCOMPARE(before, (std::vector<std::string>{"B30 x3", "W3030 x2"}));

    // Applied and answered: the sheet closes once the rates are in.
    quote.answerRates(true);
    model.replaceLines().openReplace("1");
    model.replaceLines().applyReplace({"1"}, {{quote.item("4"), 1}});
    QVERIFY(model.replaceLines().replacing());
    QVERIFY(model.replaceLines().replaceSheet());
    quote.release();
    QVERIFY(!model.replaceLines().replacing());
    QVERIFY(!model.replaceLines().replaceSheet());
    QCOMPARE(quote.skus(), (std::vector<std::string>{"Y1 x1", "W3030 x2"}));
    nextTurn();
    // Puts B30 x3 back, so the cancelled and refused rounds below start from the same quote and
    // can be compared with `before`.
    model.quote().undo();
    QCOMPARE(quote.skus(), before);
    nextTurn();

    // Cancelled while the rates are read: the sheet closes at once and the late answer changes nothing.
    quote.answerRates(true);
    model.replaceLines().openReplace("1");
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 1}});
    QVERIFY(model.replaceLines().replacing());
    model.replaceLines().closeReplace();
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replacing());
    // Noted after the cancel and before the late answer, so the comparison below shows that the
    // answer adds no toast of its own.
    const std::optional<std::string> toast = model.toast().text();
    // The suspended read has to resume for this check to mean anything: its rates arrive with no
    // sheet open, and the quote must not take them.
    quote.release();
    QCOMPARE(quote.skus(), before);
    QVERIFY(!model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replaceError());
    QCOMPARE(model.toast().text(), toast);

    // Refused by the quote model: the sheet stays open with the quote's notice.
    quote.answerRates(true, true);
    model.replaceLines().openReplace("1");
    model.replaceLines().applyReplace({"1"}, {{quote.item("3"), 1}});
    quote.release();
    QVERIFY(model.replaceLines().replaceSheet());
    QVERIFY(!model.replaceLines().replacing());
    QCOMPARE(model.replaceLines().replaceError(), std::optional<std::string>("Price-list rates could not be applied. The quote was "
                                                              "kept. The Planwright refused the rates."));
    QCOMPARE(quote.skus(), before);
}

void ReplaceLinesTests::theSheetDefaultsQuantitiesAndPreviewsTheAmount()
{
    ReplaceQuoteFixture quote(true);
    AppModel& model = *quote.model;
    ReplaceLinesSheetModel sheet;
    // Connected before the model is set, so the count of 1 after opening also shows that setting
    // the model asked for no focus.
    QSignalSpy focus(&sheet, &ReplaceLinesSheetModel::searchFocusWanted);
    sheet.setModel(&model);
    QCOMPARE(sheet.property("lines").toList().size(), 2);
    model.replaceLines().openReplace("1");
    QCOMPARE(focus.count(), 1);
    QCOMPARE(sheet.choice().ticked(), std::vector<std::string>{"1"});
    QCOMPARE(sheet.status(), QString("Search for an item to put in its place."));
    QCOMPARE(sheet.applyLabel(), QString("Replace"));
    QVERIFY(!sheet.canApply());
    QCOMPARE(sheet.searchPlaceholder(), QString("Search the catalog by SKU or name"));

    // Blank text is not a search, so it reports neither results nor "no matches". Only real text
    // that finds nothing does the latter.
    sheet.setQuery("  \t");
    QVERIFY(sheet.results().isEmpty());
    QVERIFY(!sheet.noMatches());
    sheet.setQuery("nothing like it");
    QVERIFY(sheet.noMatches());
    sheet.setQuery("X1");
    QCOMPARE(sheet.results().size(), 1);
    QCOMPARE(sheet.results().front().toMap().value("text").toString(), QString("X1 · $35.50"));
    sheet.choose(0);
    // Choosing a result clears the query and asks for the focus again, so the next item can be
    // typed straight away.
    QCOMPARE(focus.count(), 2);
    QCOMPARE(sheet.query(), QString());
    QVERIFY(sheet.results().isEmpty());
    sheet.setQuery("Y1");
    sheet.choose(0);
    QCOMPARE(sheet.searchPlaceholder(), QString("Add another item"));

    // One ticked line of quantity 3: the first item takes 3, the second 1; a typed 5 stays.
    const auto quantities = [&sheet] {
        QStringList texts;
        for (const QVariant& pick : sheet.picks()) texts << pick.toMap().value("quantityText").toString();
        return texts;
    };
    QCOMPARE(quantities(), (QStringList{"3", "1"}));
    // The first argument is the picked item's catalog id, so "4" is Y1 here and not a line of the
    // quote.
    sheet.setQuantityText("4", "5");
    sheet.setTicked("2", true);
    // With two lines ticked no single quantity can be carried over, so X1's default drops from 3
    // to 1. Y1's 5 was typed and is therefore kept.
    QCOMPARE(quantities(), (QStringList{"1", "5"}));
    QCOMPARE(sheet.sectionLabel(), QString("Combine into"));
    QCOMPARE(sheet.applyLabel(), QString("Replace 2 lines with 2 items"));
    sheet.setQuantityText("4", "1");
    // The lines taken out come to 3 × 40 + 2 × 60 = 240.00, and the picks to 1 × 35.50 + 1 × 70 =
    // 105.50.
    QCOMPARE(sheet.status(),
             QString("$240.00 of lines becomes $105.50 at catalog prices, before the price list. Undo with Ctrl+Z."));
    QVERIFY(sheet.canApply());

    // Applied through the model; the closed sheet keeps nothing for the next request.
    quote.answerRates(true);
    sheet.apply();
    QVERIFY(model.replaceLines().replacing());
    QCOMPARE(sheet.applyLabel(), QString("Replacing…"));
    QVERIFY(!sheet.canApply());
    quote.release();
    QVERIFY(!model.replaceLines().replaceSheet());
    QCOMPARE(quote.skus(), (std::vector<std::string>{"X1 x1", "Y1 x1"}));
    nextTurn();
    model.replaceLines().openReplace("3");
    QCOMPARE(sheet.choice().ticked(), std::vector<std::string>{"3"});
    // The sheet model outlives the closed sheet, so this shows that X1 and Y1 from the last round
    // were dropped when it opened again.
    QVERIFY(sheet.choice().picks().empty());
    sheet.cancel();
    QVERIFY(!model.replaceLines().replaceSheet());
}

void ReplaceLinesTests::theSheetDrawsTwoPicksInLightAndDark()
{
    // Called before any QML is loaded, so that warnings from loading the sheet count as well.
    failOnQmlWarnings();
    // Declared before the view, so it is destroyed after it: the QML binds to the model for as
    // long as the view exists.
    ReplaceQuoteFixture quote(true);
    AppModel& model = *quote.model;
    QTemporaryDir folder;
    TarnelWindow view;
    showStillTheme(*view.engine(), ThemeScheme::light);
    const AppTheme& resolved = ThemedRoot::of(*view.engine())->appTheme();
    QVERIFY(showReplaceSheet(view, model, folder, "width: 640; height: 660"));

    QQuickItem* sheetItem = replaceSheetItem(view.rootObject(), QStringLiteral("replaceSheet"));
    QVERIFY(sheetItem);
    auto* sheet = qobject_cast<ReplaceLinesSheetModel*>(sheetItem->property("sheet").value<QObject*>());
    QVERIFY(sheet);
    QVERIFY(!sheetItem->isVisible());
    model.replaceLines().openReplace("1");
    QVERIFY(sheetItem->isVisible());
    QQuickItem* search = replaceSheetItem(view.contentItem(), QStringLiteral("replaceSearch"));
    QVERIFY(search);
    QTRY_VERIFY(search->hasActiveFocus());
    for (const char* sku : {"X1", "Y1"}) {
        sheet->setQuery(sku);
        sheet->choose(0);
    }
    // Left in the field on purpose, so that the saved pictures show the ten results as well as the
    // two picks.
    sheet->setQuery("FILL1");
    QCOMPARE(sheet->results().size(), 10);

    // Typed in the real field, then Return applies only once the button is enabled.
    QQuickItem* apply = replaceSheetItem(view.contentItem(), QStringLiteral("replaceApply"));
    QQuickItem* region = replaceSheetItem(view.contentItem(), QStringLiteral("replaceRegion"));
    QVERIFY(apply && region);
    QVERIFY(replaceSheetItem(view.contentItem(), "replaceStatus") &&
            replaceSheetItem(view.contentItem(), "replaceError"));
    QVERIFY(apply->isEnabled());
    QCOMPARE(apply->property("text").toString(), QString("Replace 1 line with 2 items"));
    QVERIFY(region->height() >= 300);

    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        showStillTheme(*view.engine(), scheme);
        const bool dark = scheme == ThemeScheme::dark;
        QVERIFY(waitForFrame(view));
        const QImage image = view.grabWindow();
        QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/composer/replace-") +
                           (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png")));
        const QColor elevated = toQColor(resolved.colors(scheme, false).elevated);
        const QColor secondary = toQColor(resolved.colors(scheme, false).secondaryText);
        // The chip's ground is the secondary text colour at a tenth of its strength. It has to be
        // blended over the elevated surface to get the solid colour that the text is measured
        // against.
        const QColor chipGround = replaceSheetBlend(
            QColor::fromRgbF(secondary.redF(), secondary.greenF(), secondary.blueF(), 0.1f), elevated);
        const struct {
            const char* name;
            QColor text;
            QColor ground;
        } measured[] = {
            {"status", replaceSheetItem(view.contentItem(), "replaceStatus")->property("color").value<QColor>(),
             elevated},
            {"error", replaceSheetItem(view.contentItem(), "replaceError")->property("color").value<QColor>(),
             elevated},
            {"chip", toQColor(resolved.colors(scheme, false).text), chipGround},
        };
        for (const auto& each : measured) {
            const double ratio = replaceSheetContrast(each.text, each.ground);
            // A ratio under 4.5 fails for any of the three texts in either scheme. The failure
            // message gives the text's name, 1 for dark or 0 for light, and the ratio.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3:1").arg(each.name).arg(dark).arg(ratio)));
        }
    }

    // A quantity typed into the second field keeps its focus and survives ticking another line.
    const QList<QQuickItem*> fields = replaceSheetItems(view.contentItem(), QStringLiteral("pickQuantity"));
    QCOMPARE(fields.size(), 2);
    clickCentre(view, *fields[1]);
    QTRY_VERIFY(fields[1]->hasActiveFocus());
    // Selects the 1 already in the field, so the typed 5 replaces it instead of being added to it.
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_5);
    QCOMPARE(fields[1]->property("text").toString(), QString("5"));
    QVERIFY(fields[1]->hasActiveFocus());
    QCOMPARE(sheet->choice().picks()[1].quantityText, std::string("5"));
    const QList<QQuickItem*> rows = replaceSheetItems(view.contentItem(), QStringLiteral("replaceLine"));
    QCOMPARE(rows.size(), 2);
    clickCentre(view, *rows[1]);
    QCOMPARE(sheet->choice().ticked(), (std::vector<std::string>{"1", "2"}));
    // The second tick takes the first pick's default from 3 to 1, while the typed 5 stays in the
    // second field.
    QCOMPARE(fields[0]->property("text").toString(), QString("1"));
    QCOMPARE(fields[1]->property("text").toString(), QString("5"));
    QCOMPARE(apply->property("text").toString(), QString("Replace 2 lines with 2 items"));

    // Return in the field applies.
    fields[1]->forceActiveFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!model.replaceLines().replaceSheet(), 5000);
    QVERIFY(!sheetItem->isVisible());
    QCOMPARE(quote.skus(), (std::vector<std::string>{"X1 x1", "Y1 x5"}));

    // Escape cancels; Return does nothing while the button is disabled.
    nextTurn();
    // Line "3" is the new X1 line. Nothing has been picked for it yet, so the button is disabled
    // and Return has to leave the sheet open.
    model.replaceLines().openReplace("3");
    QTRY_VERIFY(search->hasActiveFocus());
    QTest::keyClick(&view, Qt::Key_Return);
    QVERIFY(model.replaceLines().replaceSheet());
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!model.replaceLines().replaceSheet());
}

// On a quote of 25 lines the "Take out" rows fill the sheet: it opens scrolled to the field that has
// the keys, so that what is typed shows, and the chips it finds below it.
void ReplaceLinesTests::theFieldOpensInSightOnALongQuote()
{
    failOnQmlWarnings();
    ReplaceQuoteFixture quote;
    AppModel& model = *quote.model;
    std::vector<QuoteModel::ItemQuantity> more;
    // Adds 23 fillers, FILL10 to FILL32, to the two lines already there, which makes the 25
    // checked below.
    for (int number = 10; number < 33; ++number) more.push_back({quote.item(std::to_string(100 + number)), Decimal(1)});
    model.quote().addLines(more, false);
    QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft(), 5000);
    QCOMPARE(model.quote().lines().size(), std::size_t(25));
    QTemporaryDir folder;
    TarnelWindow view;
    showStillTheme(*view.engine(), ThemeScheme::light);
    QVERIFY(showReplaceSheet(view, model, folder, "width: 900; height: 600"));
    QVERIFY(waitForFrame(view));
    model.replaceLines().openReplace("1");
    QQuickItem* search = replaceSheetItem(view.contentItem(), QStringLiteral("replaceSearch"));
    QQuickItem* region = replaceSheetItem(view.contentItem(), QStringLiteral("replaceRegion"));
    QVERIFY(search && region);
    QTRY_VERIFY(search->hasActiveFocus());
    // Positions are read right after this, so two frames are drawn to let the layout and the
    // scrolling settle.
    QVERIFY(waitForFrame(view));
    QVERIFY(waitForFrame(view));
    // The rows run past their list's foot: they scroll inside it, and the field stays in sight.
    QQuickItem* rows = replaceSheetItem(view.contentItem(), QStringLiteral("replaceLineList"));
    // Makes sure the rows really overflow, by more than 200. If they all fitted, the field would
    // be in sight anyway and the next check would prove nothing.
    QVERIFY(rows && rows->property("contentHeight").toReal() > rows->height() + 200);
    // Mapped into the region's own coordinates, where the visible part runs from 0 to the region's
    // height.
    const QRectF field = search->mapRectToItem(region, QRectF(0, 0, search->width(), search->height()));
    QVERIFY2(field.top() >= 0 && field.bottom() <= region->height(),
             qPrintable(QStringLiteral("the field spans %1–%2 of %3").arg(field.top()).arg(field.bottom()).arg(region->height())));

    const auto inSight = [region](const QQuickItem& item) {
        const QRectF placed = item.mapRectToItem(region, QRectF(0, 0, item.width(), item.height()));
        return placed.top() >= 0 && placed.bottom() <= region->height();
    };
    // What is typed shows, and so do the items it finds below the field.
    for (const char typed : std::string_view("fill1")) QTest::keyClick(&view, typed);
    QCOMPARE(search->property("text").toString(), QStringLiteral("fill1"));
    // The chips may appear a moment after the last key, so the count is retried. Ten are expected,
    // FILL10 to FILL19, although the quote already holds them: the search does not leave out items
    // that are in the quote.
    QTRY_COMPARE(replaceSheetItems(view.contentItem(), QStringLiteral("replaceResult")).size(), 10);
    QVERIFY(waitForFrame(view));
    QVERIFY(inSight(*search));
    for (const QQuickItem* chip : replaceSheetItems(view.contentItem(), QStringLiteral("replaceResult")))
        QVERIFY2(inSight(*chip), qPrintable(chip->property("text").toString()));
}

TARNEL_TEST_SUITE(ReplaceLinesTests);

}  // namespace tarnel::testing

#include "ReplaceLinesTests.moc"
