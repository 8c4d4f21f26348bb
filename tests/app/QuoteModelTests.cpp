/*
 * Drives a QuoteModel through its edits and checks what staff would see: notices, undo steps, the
 * reason a quote cannot be created yet, and what is read from and written to disk. A test that
 * needs a model gets a fresh one from makeModel, over a temporary folder and a clock that moves
 * only when told, so no quote carries over between tests. Edits stay pending until nextTurn, when
 * those made since the last turn become one undo step, so where a test calls nextTurn decides how
 * many steps it counts. Some tests write the model's own members to reach a state without a Zoho
 * connection.
 */
#include "AppTestSupport.h"

#include "app/models/quote/QuoteModel.h"
#include "core/common/Format.h"
#include "core/common/Json.h"
#include "core/demo/DemoData.h"
#include "core/pictures/QuoteSheetTotals.h"
#include "core/storage/NewCustomerQuoteStore.h"
#include "core/zoho/ZohoClient.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

namespace tarnel::testing {
namespace {

// The result is unwrapped with no fallback, so callers pass only text that is a valid decimal,
// such as 1.5 or 6.25.
Decimal quoteDecimal(std::string_view text) { return Decimal::parse(text).value(); }

// The SKU and the name differ on purpose in the checks: B12 gets the name "Cabinet B12", so a
// message shows which of the two it was built from. Passing no rate gives an item that has to be
// priced by hand, which adds a sentence about selling rates to the notices.
InventoryItem quoteItem(std::string id, std::string sku, std::optional<Decimal> rate = Decimal(100))
{
    InventoryItem item;
    item.id = std::move(id);
    // Copied, not moved, because the next line still builds the name from it.
    item.sku = sku;
    item.name = "Cabinet " + sku;
    item.rate = rate;
    return item;
}

// The last item has neither a SKU nor a rate and an id that is not a number. The demo test relies
// on this order: the first item becomes Books item 3012 and the last one 3000, still without a
// rate.
std::vector<InventoryItem> demoCatalog()
{
    return {quoteItem("12", "B12"), quoteItem("30", "B30"), quoteItem("x7", "", std::nullopt)};
}

// The quote only asks whether a client is there; nothing is sent in these tests.
struct UnusedZohoTransport final : ZohoTransport {
    // Throws instead of returning an empty response, so a request that does go out cannot pass for
    // an answer from Zoho.
    ZohoRelayResponse zoho(const ZohoRelayRequest&, std::stop_token) override
    {
        throw std::logic_error("no Zoho request is expected");
    }
};

// Background work that ends when the test opens its gate.
QCoro::Task<> untilOpened(QFuture<void> gate) { co_await gate; }

}  // namespace

// Qt Test runs the private slots as the tests, on one object of this class. The three members
// therefore outlive a single test and are replaced by the next call to makeModel.
class QuoteModelTests : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // The model reads the time from this clock, so a test moves it by hand to cross or stay within
    // a time limit, without waiting.
    std::unique_ptr<ManualClock> clock_;
    // Declared last, so when the test object is destroyed the model goes before the clock and the
    // folder it was built on.
    std::unique_ptr<QuoteModel> model_;

    // Replaces the model, clock and folder of an earlier call. A reference returned before is dead
    // after the next call, and files saved in the old folder are gone with it. Tests that make
    // several models copy what they need from one before they ask for the next.
    QuoteModel& makeModel()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        clock_ = std::make_unique<ManualClock>();
        model_ = std::make_unique<QuoteModel>(QuoteModel::Storage::in(folder_->path().toStdString()),
                                              QuoteServerService{}, *clock_);
        return *model_;
    }

private Q_SLOTS:
    // Setting a discount and a shipping charge in the same turn gives one step, named after the
    // first of the two changes.
    void twoChangesOfOneActionMakeOneStep()
    {
        QuoteModel& model = makeModel();
        model.setDiscountKind("amount");  // a discount is typed once its kind is chosen
        nextTurn();
        // Drops the step that choosing the discount kind made, so the counts below start from an
        // empty history.
        model.endUndo();
        nextTurn();
        model.setDiscountText("5");
        model.shipping().setText("40");
        // The model already names the pending edit here, while the history behind it is still
        // empty. The two agree only after the next turn has settled the edit.
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Changed the discount"));
        QVERIFY(!model.history().canUndo());
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{1});
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Changed the discount"));
        QVERIFY(!model.pendingEdit());

        // The turn starts and ends with a discount of 5, so nothing differs when the edit settles
        // and the count stays at one.
        model.setDiscountText("6");
        model.setDiscountText("5");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{1});  // a change and its reversal
    }

    // A quantity step absorbs a later one only when both concern the same line and follow closely.
    // B30 goes 1 to 3 to 4 within one second and is one step; B12 changes half a second later and
    // still gets its own.
    void quantityEditsMergeOnOneLineOnly()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("30", "B30"));
        model.add(quoteItem("12", "B12"));
        nextTurn();
        // Puts time between adding the items and the first quantity change.
        clock_->advance(std::chrono::seconds(5));
        model.setQuantity(3, "30");
        nextTurn();
        clock_->advance(std::chrono::seconds(1));
        model.setQuantity(4, "30");
        nextTurn();
        // "Added 2 items", then one quantity step for B30.
        QCOMPARE(model.history().undoEntries().size(), std::size_t{2});
        clock_->advance(std::chrono::milliseconds(500));
        model.setQuantity(2, "12");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{3});

        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Changed B12 quantity."));
        // Takes B30 from 4 back to 1, not to 3, which shows that the two changes were merged into
        // one step.
        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Changed B30 quantity."));
        QCOMPARE(model.lineQuantity("30"), std::optional<Decimal>(1));
        // Redo replays the merged step as a whole, so B30 returns to 4 at once. The B12 change is
        // still undone at this point.
        model.redo();
        QCOMPARE(model.notice(), std::optional<std::string>("Redid: Changed B30 quantity."));
        QCOMPARE(model.lineQuantity("30"), std::optional<Decimal>(4));
        // What the undo or redo said lasts only until the next edit.
        model.setQuantity(5, "12");
        QCOMPARE(model.notice(), std::optional<std::string>());
        // The change to 5 has had no turn to settle, yet undo finds it and names it like a stored
        // step.
        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Changed B12 quantity."));
        // A rate edit clears the message as well, not only a quantity edit.
        model.setRate(Decimal(10), "30");
        QCOMPARE(model.notice(), std::optional<std::string>());
    }

    // Undo works before the turn ends: the pending edit is settled first and then taken back. The
    // identity rises by one for each undo that changes the quote, so whoever holds the old number
    // can tell that the quote was swapped.
    void undoTakesBackAnUnsettledEditAndRaisesTheIdentity()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        QCOMPARE(model.notice(), std::optional<std::string>("Added B12 to the quote."));
        const int identity = model.quoteIdentity();
        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Added B12."));
        QVERIFY(model.lines().empty());
        QCOMPARE(model.quoteIdentity(), identity + 1);
        QVERIFY(model.offersUndo());  // a redo step exists
        // Nothing is left to undo, so the call must leave the identity where it was. Only the redo
        // step remains.
        model.undo();
        QCOMPARE(model.quoteIdentity(), identity + 1);
    }

    // Some steps are offered for undo and some are only recorded. Adding items is recorded without
    // an offer; removing or combining lines is offered.
    void namedStepsAreOfferedAndNeverMerge()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        model.add(quoteItem("30", "B30"));
        nextTurn();
        QVERIFY(!model.offersUndo());
        model.removeLine("12");
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Removed B12"));
        QVERIFY(model.offersUndo());

        model.add(quoteItem("40", "C40"));
        model.add(quoteItem("50", "D50"));
        model.add(quoteItem("60", "E60"));
        model.add(quoteItem("70", "F70"));
        nextTurn();
        // Five lines go and one comes. The title names the first two, B30 and C40, and counts the
        // other three, so it stays short for a large selection. B12 was removed earlier, which
        // leaves Z99 as the only line.
        model.replaceLines({"30", "40", "50", "60", "70"}, {{quoteItem("99", "Z99"), 1}});
        QCOMPARE(model.notice(), std::optional<std::string>("Combined B30, C40 and 3 more into Z99."));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Combined B30, C40 and 3 more into Z99"));
        QCOMPARE(model.lines().size(), std::size_t{1});
    }

    // Covers single items first, then lists. The callback given to addLines reports whether the
    // list was taken, and the answers are collected in call order and compared near the end.
    void addingItemsAndLists()
    {
        QuoteModel& model = makeModel();
        // Without a SKU the notices and titles fall back to the item's name, here "Filler strip".
        InventoryItem unnamedSKU = quoteItem("filler", "", std::nullopt);
        unnamedSKU.name = "Filler strip";
        model.add(quoteItem("12", "B12"));
        QCOMPARE(model.notice(), std::optional<std::string>("Added B12 to the quote."));
        // An item already on the quote raises its line's quantity instead of adding a second line,
        // so B12 ends at 2 and the quote has two lines after the filler is added.
        model.add(quoteItem("12", "B12"));
        QCOMPARE(model.notice(), std::optional<std::string>("Added B12 to the quote."));
        model.add(unnamedSKU);
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Added Filler strip. Enter a selling rate before creating the quote."));
        QCOMPARE(model.lines().size(), std::size_t{2});
        QCOMPARE(model.lineQuantity("12"), std::optional<Decimal>(2));
        QVERIFY(!model.lineQuantity("30"));
        nextTurn();

        std::vector<bool> answers;
        const auto note = [&answers](bool made) { answers.push_back(made); };
        // An empty list changes nothing and answers false.
        model.addLines({}, false, {}, note);
        // The same item comes twice, with 2 and 1.5. Both land on one line, so its quantity is 3.5
        // and so is the count in the notice.
        model.addLines({{quoteItem("30", "B30"), 2}, {quoteItem("30", "B30"), quoteDecimal("1.5")}}, false, {}, note);
        // The items counted as the list's button counts them: the quantities, not the lines.
        QCOMPARE(model.notice(), std::optional<std::string>("Added 3.5 items from the list."));
        QCOMPARE(model.lineQuantity("30"), std::optional<Decimal>(quoteDecimal("3.5")));
        // The third argument is asked whether the list is still wanted. It says no, so the filler
        // stays at 1 instead of rising to 2, and the callback hears false.
        model.addLines(
            {{unnamedSKU, 1}}, false, [] { return false; }, note);  // the asker moved on
        QCOMPARE(model.lineQuantity("filler"), std::optional<Decimal>(1));
        nextTurn();

        // Sets a mark that the replacement below has to clear.
        model.keepRate("12");
        // With true as the second argument the list takes the place of the lines. B12 had 2 and
        // now has 4, not 6, and the B30 and filler lines are gone.
        model.addLines({{quoteItem("12", "B12"), 4}}, true, {}, note);
        QCOMPARE(model.notice(), std::optional<std::string>("Replaced the quote's lines with 4 items from the list."));
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.lineQuantity("12"), std::optional<Decimal>(4));
        QVERIFY(!model.keepsRate("12"));  // a replaced quote prices every line again
        nextTurn();
        model.addLines({{unnamedSKU, 1}}, false, {}, note);
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Added 1 item from the list. Enter selling rates for the lines without "
                                            "one before creating the quote."));
        // In order: the empty list, the doubled B30, the list no longer wanted, the replacement
        // and the single filler strip.
        QCOMPARE(answers, (std::vector<bool>{false, true, false, true, true}));
        nextTurn();
        // A list of one item is recorded under that item's name, although the notice speaks of "1
        // item from the list".
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Added Filler strip"));

        // A price list that Books is not connected for keeps the quote as it is, once a line has a
        // Books item to price.
        model.setBooksItems({BooksQuoteItem{"3040", "C40", "C40", "", "", quoteDecimal("90"), "active", true}});
        // Written straight to the draft. The model has no connection here to read the list's rates
        // with.
        model.draft_.priceList = BooksPriceList{"7", "Contractor", "USD", true, true};
        // The addition is refused as a whole: no C40 line appears, not even one at the catalog
        // rate.
        model.add(quoteItem("40", "C40"));
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Connect Books before applying a price list. The quote was kept."));
        QVERIFY(!model.lineQuantity("40"));
    }

    // subtractOne returns the quantity that is left, or nothing when it did not act. Lowering a
    // quantity and taking off the last of an item are recorded differently, and only the removal
    // is offered for undo.
    void takingOneOff()
    {
        QuoteModel& model = makeModel();
        const InventoryItem b12 = quoteItem("12", "B12");
        // An item that is not on the quote gives no answer, which differs from the 0 returned when
        // a line has just been used up.
        QVERIFY(!model.subtractOne(b12));
        model.addLines({{b12, quoteDecimal("1.5")}, {quoteItem("30", "B30"), 1}}, false);
        nextTurn();
        clock_->advance(std::chrono::seconds(5));

        // One is taken from 1.5, which leaves a line of 0.5 rather than removing it.
        QCOMPARE(model.subtractOne(b12), std::optional<Decimal>(quoteDecimal("0.5")));
        QCOMPARE(model.notice(), std::optional<std::string>("Removed one B12 from the quote."));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Changed B12 quantity"));
        QVERIFY(!model.offersUndo());

        // Only 0.5 is left. Taking one off stops at 0 instead of going to -0.5, and the line goes
        // with it.
        QCOMPARE(model.subtractOne(b12), std::optional<Decimal>(0));
        QCOMPARE(model.notice(), std::optional<std::string>("Removed B12 from the quote."));
        QVERIFY(!model.lineQuantity("12"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Removed B12"));
        QVERIFY(model.offersUndo());

        // While a quote is loading the draft is closed to edits, so B30 keeps its quantity of 1.
        model.setIsLoadingQuote(true);
        QVERIFY(!model.subtractOne(quoteItem("30", "B30")));
        QCOMPARE(model.lineQuantity("30"), std::optional<Decimal>(1));
    }

    // Converting looks up each line's counterpart by SKU: B12WS becomes B12WSx and W30WS becomes
    // W30WSx. A line such as F3, which has no counterpart to look for, is left alone and does not
    // hold up the others.
    void convertingBetweenAssembledAndReadyToAssemble()
    {
        QuoteModel& model = makeModel();
        std::vector<std::string> statuses;
        // Connected before the lines are added, yet only the three conversions below are counted
        // at the end: adding an item sets a notice without sending a status.
        QObject::connect(&model, &QuoteModel::status,
                         [&statuses](const std::string& text) { statuses.push_back(text); });
        model.add(quoteItem("b", "B12WS"));
        model.add(quoteItem("w", "W30WS", std::nullopt));
        model.add(quoteItem("f", "F3"));
        nextTurn();
        QVERIFY(model.canConvertAssembly(QuoteAssemblyMode::assembled));
        // No line is in the assembled form yet, so there is nothing to convert the other way.
        QVERIFY(!model.canConvertAssembly(QuoteAssemblyMode::unassembled));

        const std::vector<InventoryItem> onlyOne{quoteItem("bx", "B12WSx", quoteDecimal("260"))};
        // The catalog offers B12WSx but not W30WSx. The conversion is all or nothing, so the B12WS
        // line stays too, and the message names the missing SKU.
        model.convertAssembly(QuoteAssemblyMode::assembled, onlyOne);
        const std::string missing =
            "Could not convert to assembled. Missing catalog item: W30WSx. No items were changed.";
        QCOMPARE(model.notice(), std::optional<std::string>(missing));
        QCOMPARE(model.lineQuantity("b"), std::optional<Decimal>(1));

        // Both counterparts exist now. The converted line takes the catalog's 260 in place of its
        // own 100. W30WSx has no rate, which is why the notice asks for one.
        model.convertAssembly(QuoteAssemblyMode::assembled, {onlyOne.front(), quoteItem("wx", "W30WSx", std::nullopt)});
        QCOMPARE(model.notice(), std::optional<std::string>("Converted 2 lines to assembled. Quantities kept; "
                                                            "replacement catalog prices applied. Enter missing "
                                                            "selling rates before creating the quote."));
        QCOMPARE(model.lines().front().sku, std::string("B12WSx"));
        QCOMPARE(model.lines().front().rate, std::optional<Decimal>(quoteDecimal("260")));
        // F3 was added last and is still last, so converted lines keep their places.
        QCOMPARE(model.lines().back().sku, std::string("F3"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Converted 2 lines to assembled"));
        QVERIFY(model.offersUndo());

        const std::size_t steps = model.history().undoEntries().size();
        // The lines are already assembled, so the missing W30WSx no longer matters. The call
        // reports that nothing needs converting and records no step.
        model.convertAssembly(QuoteAssemblyMode::assembled, onlyOne);
        QCOMPARE(model.notice(), std::optional<std::string>("No items need converting to assembled."));
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), steps);
        QCOMPARE(statuses.size(), std::size_t{3});
        QCOMPARE(statuses.front(), missing);
    }

    // A replacement is checked as a whole before a line is touched. The answers at the end are two
    // refusals followed by two replacements.
    void replacingLines()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        model.add(quoteItem("30", "B30"));
        nextTurn();
        model.keepRate("12");
        nextTurn();
        std::vector<bool> answers;
        const auto note = [&answers](bool made) { answers.push_back(made); };
        // One unknown id refuses the call, even though B12 is on the quote.
        model.replaceLines({"12", "missing"}, {{quoteItem("40", "C40"), 1}}, {}, note);
        // A quantity of zero is refused. Otherwise B12 would be swapped for a line that orders
        // nothing.
        model.replaceLines({"12"}, {{quoteItem("40", "C40"), 0}}, {}, note);
        // One line may become several. They take the place of the line they replace, so C40 is now
        // first, ahead of B30. D50 has no rate, which adds the second sentence to the notice but
        // not to the title of the step.
        model.replaceLines({"12"}, {{quoteItem("40", "C40"), 1}, {quoteItem("50", "D50", std::nullopt), 2}}, {}, note);
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Replaced B12 with C40, D50. Enter selling rates for the lines without one "
                                            "before creating the quote."));
        QCOMPARE(model.lines().front().id(), std::string("40"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Replaced B12 with C40, D50"));

        model.keepRate("30");
        // The id leaves and returns in the same call. It must count neither as a duplicate nor as
        // the old line, so the quantity is 3 and the kept rate is gone.
        model.replaceLines({"30"}, {{quoteItem("30", "B30"), 3}}, {}, note);
        QCOMPARE(model.lineQuantity("30"), std::optional<Decimal>(3));
        QVERIFY(!model.keepsRate("30"));  // the same item again: its rate is priced anew
        QCOMPARE(answers, (std::vector<bool>{false, false, true, true}));
    }

    // The second argument of moveLine is a distance from where the line stands, not a position to
    // move to.
    void movingLines()
    {
        QuoteModel& model = makeModel();
        model.addLines({{quoteItem("12", "B12"), 1}, {quoteItem("30", "B30"), 1}, {quoteItem("40", "C40"), 1}}, false);
        nextTurn();
        // B30 stands second and is moved by 0, so nothing changes and the history still holds only
        // the added list. Read as a position, 0 would have put it first.
        model.moveLine("30", 0);
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{1});
        // Five places up from the second line would be before the start, so the move stops at the
        // front.
        model.moveLine("30", -5);
        QCOMPARE(model.lines().front().id(), std::string("30"));
        nextTurn();
        clock_->advance(std::chrono::milliseconds(300));
        // Comes 300 milliseconds after the last move. Quantity changes that close would merge, but
        // moves do not: the list and two moves make three steps.
        model.moveLine("30", 1);
        nextTurn();
        // Two quick moves stay two steps.
        QCOMPARE(model.history().undoEntries().size(), std::size_t{3});
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Reordered the lines"));
    }

    // Trim quantities are set, not added. Lines are found by item and also by SKU, so several
    // lines for one trim piece become a single line.
    void trimLinesTakeTheirQuantitiesAndReportWhatWasLeftOff()
    {
        QuoteModel& model = makeModel();
        InventoryItem toeKick = quoteItem("tk", "TK8");
        InventoryItem moulding = quoteItem("cm", "CM8");
        model.add(toeKick);
        // A second TK8 line under another id. It can stand beside the first because ids must
        // differ on a quote while SKUs need not.
        QuoteDraftLine bySKU = QuoteDraftLine::fromItem(toeKick, std::nullopt, 1);
        bySKU.sourceItemID = "other";
        // Position 99 is past the end, so the line goes last.
        model.restoreLine(bySKU, 99, false);
        model.add(moulding);
        nextTurn();
        QCOMPARE(model.lines().size(), std::size_t{3});

        bool answer = false;
        // Both TK8 lines give way to one of 3, and a quantity of 0 takes CM8 off, which leaves one
        // line out of three. The names in the second argument are not looked up; they only appear
        // in the notice as left off.
        model.setTrim({{toeKick, 3}, {moulding, 0}}, {"Scribe"}, {}, [&answer](bool made) { answer = made; });
        QVERIFY(answer);
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.lineQuantity("tk"), std::optional<Decimal>(3));
        QCOMPARE(model.notice(), std::optional<std::string>(
                                     "Set 3 TK8, no CM8 on the quote. Left off Scribe: not in the catalog here."));
    }

    // Covers three ways to put back earlier state: keeping a line's rate, restoring a line at a
    // place and restoring the printed sheet with its number.
    void keptRatesAndRestoredLines()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        model.add(quoteItem("30", "B30"));
        nextTurn();
        // Keeping a rate is a change to the quote and makes a step. It has no title of its own, so
        // the general one is used.
        model.keepRate("12");
        QVERIFY(model.keepsRate("12"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Edited the quote"));
        const std::size_t steps = model.history().undoEntries().size();
        // The rate is already kept, and the next call names a line that does not exist. Neither
        // changes the quote, so no step is added.
        model.keepRate("12");
        model.keepRate("missing");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), steps);

        const QuoteDraftLine line = QuoteDraftLine::fromItem(quoteItem("40", "C40"), std::nullopt, 1);
        // A negative place is moved up to 0, so the line lands first, and the last argument brings
        // its kept rate back with it.
        model.restoreLine(line, -3, true);
        QCOMPARE(model.lines().front().id(), std::string("40"));
        QVERIFY(model.keepsRate("40"));
        // The id 40 is on the quote already. The call is ignored and the count stays at three.
        model.restoreLine(line, 0, false);
        QCOMPARE(model.lines().size(), std::size_t{3});

        QuoteSheet sheet;
        sheet.number = "EST-9";
        // The sheet carries EST-9 but the number said to be filled in is EST-8. They do not match,
        // so the number counts as typed and is left alone by later edits.
        model.restoreSheet(sheet, std::string("EST-8"));
        QVERIFY(!model.filledInNumber());
        model.restoreSheet(sheet, std::string("EST-9"));
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-9"));
    }

    // Lines put back together land as one `restoreLine` after another would put them: at their
    // places as the quote stood at each, clamped to its ends, none beside a line of its id; and the
    // lines `removeLinesOf` took, given back in the reverse order, leave the quote as it was.
    void linesPutBackTogetherLandAsOneAfterAnother()
    {
        using Coming = std::vector<QuoteModel::RemovedLine>;
        // The id makes the SKU, so line a has SKU Sa. Rate 7 and quantity 2 are the same for each
        // line, which leaves only order, id and the kept rate to tell the results apart.
        const auto lineOf = [](const std::string& id) {
            return QuoteDraftLine::fromItem(quoteItem(id, "S" + id, Decimal(7)), std::nullopt, Decimal(2));
        };
        const std::vector<std::string> standing{"a", "b", "c", "d", "e", "f"};
        // Builds a new model each time through makeModel, so the pointer is good only until the
        // next call.
        const auto standingQuote = [&] {
            QuoteModel& model = makeModel();
            // Lines a, c and e keep their rates and b, d and f do not, so a mark that lands on the
            // wrong line shows up in the comparison.
            for (std::size_t at = 0; at < standing.size(); ++at)
                model.restoreLine(lineOf(standing[at]), std::ptrdiff_t(at), at % 2 == 0);
            nextTurn();
            return &model;
        };
        // Copies the lines in order with their kept-rate marks. The copy stays usable after the
        // model it came from has been replaced.
        const auto state = [](const QuoteModel& model) {
            std::vector<std::pair<QuoteDraftLine, bool>> lines;
            for (const QuoteDraftLine& line : model.lines()) lines.emplace_back(line, model.keepsRate(line.id()));
            return lines;
        };
        // In the first case three lines at place 0 push each other down and give z, y, x, a to f.
        // In the second, x goes to the end at 6, y to 3, z to 8, which is the end by then, and w
        // to 1. That gives a, w, b, c, y, d, e, f, x, z. Places worked out against the six
        // original lines would put them elsewhere.
        const std::vector<Coming> cases{
            {{lineOf("x"), 0, true}, {lineOf("y"), 0, false}, {lineOf("z"), 0, false}},
            {{lineOf("x"), 6, false}, {lineOf("y"), 3, true}, {lineOf("z"), 8, false}, {lineOf("w"), 1, false}},
            {{lineOf("x"), -3, false}, {lineOf("y"), 99, true}, {lineOf("z"), 4, false}},
            // A line of an id standing, or come back already, stays out.
            {{lineOf("c"), 0, true}, {lineOf("x"), 2, false}, {lineOf("x"), 5, true}, {lineOf("y"), 2, false}},
        };
        for (const Coming& coming : cases) {
            QuoteModel& inTurn = *standingQuote();
            for (const QuoteModel::RemovedLine& each : coming) inTurn.restoreLine(each.line, each.index, each.keptRate);
            // Must be taken before the next standingQuote, which destroys this model.
            const auto expected = state(inTurn);
            QuoteModel& together = *standingQuote();
            const std::size_t steps = together.history().undoEntries().size();
            together.restoreLines(coming);
            QCOMPARE(state(together), expected);
            nextTurn();
            // The lines come back as one step however many there are, so a single undo takes them
            // off again.
            QCOMPARE(together.history().undoEntries().size(), steps + 1);
        }

        QuoteModel& model = *standingQuote();
        const auto before = state(model);
        // The ids are given out of quote order, and c and d are left standing between the gaps.
        // The result holds each line with its place and its kept-rate mark.
        Coming taken = model.removeLinesOf({"e", "b", "f", "a"});
        QCOMPARE(model.lines().size(), std::size_t{2});
        std::reverse(taken.begin(), taken.end());
        model.restoreLines(taken);
        QCOMPARE(state(model), before);
    }

    // The conditions pile up and none is cleared, so each check also shows that the newest one is
    // reported ahead of those set before it.
    void creationBlockerAnswersInOrder()
    {
        QuoteModel& model = makeModel();
        model.useDemo(demoCatalog());
        model.add(quoteItem("12", "B12"));
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Demo quotes can be totaled and copied, but not created in Zoho."));
        QuoteSheet sheet;
        // A fee that is not a number is reported even on a demo quote, which could not be created
        // anyway.
        sheet.assemblyFeeText = "abc";
        model.setSheet(sheet);
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Enter an assembly fee of zero or more."));
        model.references().setIsSyncing(true);
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Wait for Zoho Books choices to finish syncing."));
        model.shipping().setIsEstimating(true);
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Wait for shipping by the mile to be worked out."));
        model.setDiscountError("The discount is larger than the item subtotal.");
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("The discount is larger than the item subtotal."));
        // Loading rates comes first of the reasons tried here. It also closes the draft to edits
        // and to undo, since both could change lines whose rates are on their way.
        model.setIsPricing(true);
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Wait for Books price-list rates to finish loading."));
        QVERIFY(!model.canEditDraft());
        QVERIFY(!model.canUndo());
    }

    // Takes a model with no connection through its first reasons in the order staff would meet
    // them: tax, organization, sign-in.
    void creationBlockerOfAnUnconnectedQuote()
    {
        QuoteModel& model = makeModel();
        // Without a tax list there is no default tax to take, so the tax is asked for first.
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("The quote's Zoho Books tax setting is not available. Sync Books quote "
                                            "choices or select a tax treatment before creating this quote."));
        model.configure(nullptr, std::nullopt, std::nullopt, ZohoRegion::us, std::nullopt, std::string());
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Connect your Zoho organization in Settings."));
        // The organizations use USD and CAD, and currencyMismatch says so. The reported reason is
        // still the missing sign-in, since that ranks higher.
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "CAD", 2},
                        ZohoRegion::us, std::nullopt, std::string());
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Sign in to Brimmoral in Settings before creating a draft."));
        QVERIFY(model.currencyMismatch());
        QCOMPARE(model.createButtonTitle(), std::string("Create & open in Quotes"));
    }

    // Each row is added on top of the ones below it and must win over them.
    void creationBlockerRowsOutrankTheRowsBelow()
    {
        QuoteModel& model = makeModel();
        // The client only has to exist for these rows. Its transport throws, so asking for the
        // blocker must not reach Zoho.
        auto client = std::make_shared<ZohoClient>(std::make_shared<UnusedZohoTransport>(), *clock_);
        model.configure(client, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::string());
        // With a client and two organizations in place, what remains is the draft's own complaint
        // about having no lines. It is the lowest row, and the rows below are stacked on top of
        // it.
        const std::optional<std::string> emptyQuote = model.draft().validationMessage();
        QVERIFY(emptyQuote);
        QCOMPARE(model.creationBlocker(), emptyQuote);
        const std::string importedTax =
            "Choose the matching Books tax treatment for the imported quote. Its pasted tax is included in the "
            "estimate.";
        // The condition is the text shown when a row fails. The function adds one more obstacle
        // and leaves the earlier ones in place. An empty answer means that creation is not
        // blocked.
        struct Row {
            const char* condition;
            std::function<void()> apply;
            std::optional<std::string> answer;
        };
        // The order is the ranking, lowest first. A new reason belongs directly after the row it
        // must outrank; placed elsewhere, it or a neighbour fails. The shipping error, for
        // example, is applied while the location is still not chosen and has to win over it.
        const std::vector<Row> rows{
            {"two locations, none chosen",
             [&] {
                 model.setLocations({BooksLocation{"601", "North", "active", "warehouse", false, std::nullopt},
                                     BooksLocation{"602", "South", "active", "warehouse", false, std::nullopt}});
             },
             "Choose the Zoho Books location for this quote."},
            {"shipping error", [&] { model.shipping().setError("Enter a shipping charge of zero or more."); },
             "Enter a shipping charge of zero or more."},
            {"customer in another currency",
             [&] {
                 // The customer uses CAD and both organizations use USD at this point. The next
                 // row changes the Books organization to CAD, so the same currency then raises a
                 // different complaint.
                 model.draft_.setCustomer(BooksQuoteCustomer{"9", "Ada", "", "active", "CAD", true, std::nullopt,
                                                             std::nullopt, std::nullopt});
             },
             "This Books customer uses a different currency from the Inventory catalog. Choose a matching customer "
             "so item rates are not silently relabeled."},
            {"organizations in two currencies", [&] { model.booksOrganization_->currencyCode = "CAD"; },
             "The Inventory and Books organizations use different base currencies. Choose matching organizations "
             "before creating this quote."},
            {"no client", [&] { model.client_ = nullptr; },
             "Sign in to Brimmoral in Settings before creating a draft."},
            {"no Books organization", [&] { model.booksOrganization_.reset(); },
             "Connect your Zoho organization in Settings."},
            {"demo", [&] { model.isDemo_ = true; }, "Demo quotes can be totaled and copied, but not created in Zoho."},
            {"picture-only tax",
             [&] {
                 QuoteSheet sheet;
                 sheet.customTax = maSalesPictureTax();
                 model.setSheet(sheet);
             },
             "Picture-only tax rates are not sent to Zoho. Choose a Zoho Books tax, exemption, or No tax first."},
            {"no default tax to follow", [&] { model.defaultTaxID_.reset(); },
             "The quote's Zoho Books tax setting is not available. Sync Books quote choices or select a tax "
             "treatment before creating this quote."},
            {"unmatched location", [&] { model.draft_.setLocation(BooksLocation::unresolved("Annex", std::nullopt)); },
             "Choose the matching Books location for the imported quote."},
            {"unmatched exemption",
             [&] { model.draft_.setTaxExemption(BooksTaxExemption::unresolved("RESALE", std::nullopt)); }, importedTax},
            {"unmatched tax",
             [&] { model.draft_.setTax(BooksTax::unresolved("County", quoteDecimal("5"), std::nullopt)); },
             importedTax},
            {"unmatched customer",
             [&] { model.draft_.setCustomer(BooksQuoteCustomer::unresolved("Ada", std::nullopt)); },
             "Choose the matching Books customer for the imported quote."},
            {"Books sync", [&] { model.references().setIsSyncing(true); },
             "Wait for Zoho Books choices to finish syncing."},
            {"new customer's saved Books quote",
             [&] {
                 model.isNewCustomer_ = true;
                 // An estimate without a verified link: the quote exists in Books, so the answer
                 // is to verify it and not to create another.
                 model.newCustomerProgress_.estimate = CreatedEstimate{"900", "EST-1", "draft", std::nullopt};
             },
             "Reconnect to verify the saved quote in Books."},
            {"unconfirmed step", [&] { model.newCustomerProgress_.pendingStep = "Creating Books quote"; },
             "The result of Creating Books quote is unconfirmed. Check Zoho before retrying that step."},
            {"created and unchanged",
             [&] {
                 model.createdEstimate_ = CreatedEstimate{"900", "EST-1", "draft", std::nullopt};
                 // Ties the estimate to the present revision, so the draft counts as created. The
                 // quote can then be opened, and the obstacles stacked so far stop mattering,
                 // which is why this row expects no answer.
                 model.createdRevision_ = model.revision_;
             },
             std::nullopt},
            {"shipping estimate", [&] { model.shipping().setIsEstimating(true); },
             "Wait for shipping by the mile to be worked out."},
            {"customer match", [&] { model.setIsResolvingCustomer(true); },
             "Wait for the selected customer to finish matching in Zoho Books."},
            {"quote load", [&] { model.setIsLoadingQuote(true); }, "Wait for the selected quote to finish loading."},
            {"discount error", [&] { model.setDiscountError("The discount is larger than the item subtotal."); },
             "The discount is larger than the item subtotal."},
            {"price-list rates", [&] { model.setIsPricing(true); },
             "Wait for Books price-list rates to finish loading."},
        };
        for (const Row& row : rows) {
            row.apply();
            // Stops at the first wrong answer and names its row. The rows after it build on the
            // same model, so their results would say little.
            if (model.creationBlocker() != row.answer) QFAIL(row.condition);
        }
    }

    // A new customer brings extra reasons: pipeline, campaign and deal amount. They rank above the
    // draft's own lines and below connection and shipping. Faults are added from the bottom up and
    // later settled from the top down.
    void newCustomerBlockersComeAfterTheConnectionRows()
    {
        QuoteModel& model = makeModel();
        auto client = std::make_shared<ZohoClient>(std::make_shared<UnusedZohoTransport>(), *clock_);
        model.configure(client, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::string());
        model.add(quoteItem("12", "B12"));
        model.setIsNewCustomer(true);
        NewCustomerQuoteForm form;
        form.firstName = "Ada";
        form.lastName = "Park";
        form.phone = "555 0100";
        form.dealName = "Park kitchen";
        form.amount = "1200";
        model.setNewCustomerForm(form);
        // Pipelines count as synced although the list is empty, so a form without a pipeline is
        // accepted until the list below is filled.
        model.crm().pipelinesSyncedAt_ = clock_->now();
        // The missing Books customer is the workflow's to create.
        QVERIFY(!model.creationBlocker());
        QCOMPARE(model.createButtonTitle(), std::string("Create customer & quote"));

        // The model accepts a quantity of 0; it only blocks creation. The message uses the item's
        // name, not its SKU.
        model.setQuantity(0, "12");
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Cabinet B12 needs a quantity greater than zero."));
        // The quantity is still 0, so this shows that the deal amount is asked for before the
        // lines.
        form.amount = "-3";
        model.setNewCustomerForm(form);
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Enter a non-negative deal amount using numbers and a decimal point."));
        form.campaignID = "77";
        model.setNewCustomerForm(form);
        // Only a loaded list can show that campaign 77 is gone. The list is empty, so the campaign
        // now ranks above the wrong amount.
        model.crm().campaignsLoaded_ = true;
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("The saved campaign source is no longer in "
                                                                     "Zoho CRM. Choose another, or None."));
        // There is now a pipeline to choose and the form names none, so this is asked for first.
        model.crm().pipelines_ = {CRMPipeline{"5", "Retail", "Retail sales", "40", "Standard"}};
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Choose an available CRM pipeline for the new deal."));
        // The form now matches the pipeline's id, name and layout. That reason is settled and the
        // campaign shows again.
        form.pipelineID = "5";
        form.pipeline = "Retail sales";
        form.pipelineLayoutID = "40";
        model.setNewCustomerForm(form);
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("The saved campaign source is no longer in "
                                                                     "Zoho CRM. Choose another, or None."));
        // A failed pipeline sync is reported even though the form's choice matches the list.
        model.crm().pipelineSyncError_ = "Zoho CRM did not answer.";
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Zoho CRM did not answer."));
        // Once the lead is converted, the pipeline and campaign are settled.
        model.newCustomerProgress_.converted = ConvertedCRMLead{"a", "c", "d"};
        // Pipeline and campaign drop out together, which uncovers the amount of -3 that was there
        // all along.
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Enter a non-negative deal amount using numbers and a decimal point."));
        model.shipping().setError("Enter a shipping charge of zero or more.");
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Enter a shipping charge of zero or more."));
    }

    // Separates what staff typed from what Zoho filled in. A filled-in value must not become a
    // step that undo would stop at.
    void formUpdatesTheStaffDidNotMakeAreNoStep()
    {
        QuoteModel& model = makeModel();
        model.setIsNewCustomer(true);
        nextTurn();
        NewCustomerQuoteForm form;
        form.campaignID = "77";
        model.setNewCustomerForm(form);
        nextTurn();
        // One step for switching to a new customer and one for the form.
        QCOMPARE(model.history().undoEntries().size(), std::size_t{2});

        // The campaign's name arrives from Zoho: no stored step names that campaign.
        const auto nameCampaign = [](NewCustomerQuoteForm& changed) {
            // The change is applied to stored steps as well as to the present form, so it has to
            // test for its campaign. Without the test, a step from before campaign 77 was chosen
            // would gain its name.
            if (changed.campaignID == std::optional<std::string>("77")) changed.campaignName = "Walk-in";
        };
        const long long revision = model.revision();
        // With false the revision stays and the history is kept. With true, used further down, the
        // update counts as a change to the quote: the revision rises and the history is dropped.
        model.absorbFormUpdate(false, nameCampaign);
        QCOMPARE(model.newCustomerForm().campaignName, std::optional<std::string>("Walk-in"));
        QCOMPARE(model.revision(), revision);
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{2});
        QVERIFY(!model.pendingEdit());
        model.undo();
        QVERIFY(!model.newCustomerForm().campaignID);
        // The step was recorded before the name arrived, yet redo brings the name back, so the
        // stored state was updated too.
        model.redo();
        QCOMPARE(model.newCustomerForm().campaignName, std::optional<std::string>("Walk-in"));

        // A default pipeline would change what the stored steps bring back: they go.
        model.absorbFormUpdate(true, [](NewCustomerQuoteForm& changed) { changed.pipeline = "Retail sales"; });
        QCOMPARE(model.newCustomerForm().pipeline, std::string("Retail sales"));
        QCOMPARE(model.revision(), revision + 3);  // undo, redo and this update
        nextTurn();
        QVERIFY(!model.history().canUndo());
        QVERIFY(!model.history().canRedo());
    }

    // Three sources for the date, from weakest to strongest: a default counted from today, the
    // walk-in campaign, and the date saved with the workflow's progress.
    void newCustomerClosingDate()
    {
        QuoteModel& model = makeModel();
        clock_->set(Date::fromUnixSeconds(1741176000));  // 5 March 2025, noon in UTC
        // Seven days after 5 March.
        QCOMPARE(model.newCustomerClosingDate(), std::string("2025-03-12"));
        NewCustomerQuoteForm form;
        form.campaignID = "77";
        form.campaignName = "Walk-in";
        model.setNewCustomerForm(form);
        // With the campaign named "Walk-in" the deal closes the same day.
        QCOMPARE(model.newCustomerClosingDate(), std::string("2025-03-05"));
        NewCustomerQuoteProgress progress;
        // A date already saved wins over both rules, so continuing on a later day does not move
        // it.
        progress.closingDate = "2025-04-01";
        model.setNewCustomerProgress(progress);
        QCOMPARE(model.newCustomerClosingDate(), std::string("2025-04-01"));
    }

    // The demo picks a tax and a location by itself. These must count as the starting point, or a
    // new demo quote would look edited and clearing it would leave a step.
    void aDemoQuoteWithOnlyItsDefaultsHasNoChanges()
    {
        QuoteModel& model = makeModel();
        model.useDemo(demoCatalog());
        QCOMPARE(model.customers().size(), std::size_t{2});
        QCOMPARE(model.booksItems().front().id, std::string("3012"));
        QCOMPARE(model.booksItems().back().id, std::string("3000"));
        QVERIFY(!model.booksItems().back().rate);
        QCOMPARE(model.selectedTaxID(), std::string("401"));
        QCOMPARE(model.selectedLocationID(), std::string("601"));
        QVERIFY(model.priceLists().empty());
        QVERIFY(!model.client());
        QVERIFY(!model.hasDraftChanges());
        QVERIFY(!model.history().canUndo());
        // Nothing differs from the defaults, so clearing records no step.
        model.clear();
        nextTurn();
        QVERIFY(!model.history().canUndo());

        // Text that cannot be read as an amount is still something staff typed. It counts as a
        // change, and clearing it is a step that can be undone.
        model.shipping().setText("not a number");
        QVERIFY(model.hasDraftChanges());
        nextTurn();
        model.clear();
        QCOMPARE(model.notice(), std::optional<std::string>("Quote cleared."));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Cleared the quote"));
        QVERIFY(!model.hasDraftChanges());
    }

    // Starting the demo twice gives the same Books items both times, and the second start drops
    // the line added in between together with its history.
    void theBuiltInDemoCatalogGivesEveryItemABooksItem()
    {
        QuoteModel& model = makeModel();
        model.useDemo();
        const std::vector<BooksQuoteItem> first = model.booksItems();
        QCOMPARE(first.size(), DemoData::items().size());
        QCOMPARE(model.customers().size(), std::size_t{2});
        QCOMPARE(model.references().lastSync(), std::optional<Date>(clock_->now()));
        model.add(DemoData::items().front());
        nextTurn();
        model.useDemo();
        QCOMPARE(model.booksItems(), first);
        QVERIFY(!model.history().canUndo());
        QVERIFY(model.lines().empty());
    }

    // Reset hides the quote and starts a new one. Starting the demo also replaces the quote, and
    // it too must move the identity by exactly one.
    void resetAndDemoRaiseTheIdentityByOne()
    {
        QuoteModel& model = makeModel();
        model.show();
        QVERIFY(model.isPresented());
        QSignalSpy identity(&model, &QuoteModel::quoteIdentityChanged);
        model.reset();
        QCOMPARE(model.quoteIdentity(), 1);
        // One signal for one new quote: listeners should not react twice to a single reset.
        QCOMPARE(identity.count(), 1);
        QVERIFY(!model.isPresented());
        model.useDemo(demoCatalog());
        QCOMPARE(model.quoteIdentity(), 2);
    }

    // Stored reference choices are loaded on connecting, but customers found in the file are
    // dropped and the file is saved again without them. The second half checks when the model asks
    // for a new sync.
    void configureDropsStoredCustomersAndRewritesTheFile()
    {
        QuoteModel& model = makeModel();
        // A second store over the model's own folder. It writes the file before the model reads it
        // and reads it again afterwards.
        QuoteReferenceStore store(folder_->path().toStdString());
        QuoteReferenceSnapshot snapshot;
        // Must equal the id of the Books organization passed to configure, or the model would find
        // nothing stored for it.
        snapshot.organizationID = "2";
        snapshot.customers = {
            BooksQuoteCustomer{"9", "Old", "", "active", "USD", true, std::nullopt, std::nullopt, std::nullopt}};
        snapshot.taxes = {
            BooksTax{"401", "MA Sales Tax", quoteDecimal("6.25"), "tax", "active", std::nullopt, std::nullopt}};
        snapshot.syncedAt = clock_->now();
        store.save(snapshot);

        QSignalSpy syncs(&model, &QuoteModel::referenceSyncRequested);
        QCOMPARE(model.referenceSummary(), std::string("Zoho Books quote choices have not synced yet."));
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        QVERIFY(model.customers().empty());
        QCOMPARE(model.taxes().size(), std::size_t{1});
        // No tax was preferred in the call, so the stored 401 becomes the selected one.
        QCOMPARE(model.selectedTaxID(), std::string("401"));
        QVERIFY(model.priceLists().empty());
        const auto stored = store.load("2", ZohoRegion::us);
        QVERIFY(stored);
        QVERIFY(stored->customers.empty());
        QCOMPARE(stored->taxes.size(), std::size_t{1});
        QCOMPARE(model.referenceSummary(),
                 "Zoho Books quote choices synced " + dateAndTimeText(clock_->now(), Format::currentLocale()));
        model.references().setIsSyncing(true);
        QCOMPARE(model.referenceSummary(),
                 std::string("Syncing Books items, price lists, taxes, exemptions, and locations…"));
        model.references().setIsSyncing(false);

        QSignalSpy pipelineSyncs(&model, &QuoteModel::pipelineSyncRequested);
        // Exactly 30 minutes is still recent enough. The extra second below makes the choices old,
        // and only then is a sync requested.
        clock_->advance(std::chrono::seconds(1800));
        model.shown();
        QCOMPARE(syncs.count(), 0);
        clock_->advance(std::chrono::seconds(1));
        model.shown();
        QCOMPARE(syncs.count(), 1);
        // Pipelines matter only to a new customer, so none were asked for yet.
        QCOMPARE(pipelineSyncs.count(), 0);
        model.setIsNewCustomer(true);
        // Asks for both: the pipelines for the new customer, and the quote choices once more
        // because no sync has finished since the last request.
        model.shown();
        QCOMPARE(pipelineSyncs.count(), 1);
        model.useDemo(demoCatalog());
        model.setIsNewCustomer(true);
        // A demo quote asks Zoho for nothing, even with a new customer and the window shown. The
        // counts stay at one pipeline request and two reference requests.
        model.show();
        QCOMPARE(pipelineSyncs.count(), 1);
        QCOMPARE(syncs.count(), 2);
    }

    // A checkpoint is the saved state of an unfinished new-customer quote. Connecting to the same
    // two organizations brings it back, including the step whose result is not known.
    void configureRestoresANewCustomerCheckpoint()
    {
        QuoteModel& model = makeModel();
        NewCustomerQuoteStore store(folder_->path().toStdString(), *clock_);
        NewCustomerQuoteSnapshot checkpoint;
        // The two ids are the key. They match the organizations given to configure below and also
        // appear in the file name, as com-2-1.json.
        checkpoint.booksID = "2";
        checkpoint.inventoryID = "1";
        checkpoint.form.firstName = "Ada";
        checkpoint.draft.lines.push_back(QuoteDraftLine::fromItem(quoteItem("12", "B12"), std::nullopt, 2));
        checkpoint.draft.shippingCharge = 40;
        // A step that was started and never confirmed. It leads to the warning notice, blocks
        // creation ahead of the other reasons here, and turns the button into one that continues.
        checkpoint.progress.pendingStep = "Creating CRM lead";
        // Makes the restored line keep its rate, so 12 appears among the preserved ids and is not
        // priced again.
        checkpoint.preservesImportedChoices = true;
        store.save(checkpoint);

        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        QVERIFY(model.isNewCustomer());
        QCOMPARE(model.newCustomerForm().firstName, std::string("Ada"));
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.shipping().text(), std::string("40.00"));
        QCOMPARE(model.preservedRateLineIDs(), std::set<std::string>{"12"});
        QCOMPARE(model.notice(), std::optional<std::string>("A previous Zoho request has an unconfirmed result. Check "
                                                            "the saved record details before retrying."));
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>(
                     "The result of Creating CRM lead is unconfirmed. Check Zoho before retrying that step."));
        QCOMPARE(model.createButtonTitle(), std::string("Continue & open in Quotes"));
        // Restoring is not something staff did, so it leaves no step to undo.
        nextTurn();
        QVERIFY(!model.history().canUndo());

        // The workflow has records in Zoho: clearing asks first, then sets the checkpoint aside and
        // names what it recorded; no step can take it back.
        model.clear();
        QVERIFY(model.newCustomer().checkpointQuestion().has_value());
        // The file is still in place while the question is open. Only the confirmation below moves
        // it.
        QVERIFY(store.load("2", "1", ZohoRegion::us));
        model.newCustomer().confirmCheckpointSetAside();
        // The file name ends in a part the test does not fix, so only the start of the notice is
        // compared. The records named in it are looked for separately.
        QVERIFY(model.notice()->rfind("Local quote cleared. Records already created remain in Zoho. The saved "
                                      "new-customer quote was set aside on this computer as “com-2-1.json.set-aside-",
                                      0) == 0);
        QVERIFY(model.notice()->find("These records remain in Zoho: the unconfirmed step “Creating CRM lead”.") !=
                std::string::npos);
        nextTurn();
        QVERIFY(!model.history().canUndo());
        QVERIFY(!store.load("2", "1", ZohoRegion::us));
    }

    // Once the workflow made a CRM lead, clearing the quote ends the history instead of
    // recording a step: the cleared quote starts a history of its own.
    void clearingAfterACRMLeadLeavesNoStep()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        model.setIsNewCustomer(true);
        nextTurn();
        QVERIFY(model.history().canUndo());
        NewCustomerQuoteProgress progress;
        // From here on a record exists in Zoho that undo cannot take back, so the steps made
        // before it can no longer be undone.
        progress.lead = CreatedCRMLead{"5001"};
        model.setNewCustomerProgress(progress);
        nextTurn();
        QVERIFY(!model.canUndo());

        model.clear();
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Local quote cleared. Records already created remain in Zoho."));
        QVERIFY(model.lines().empty());
        QVERIFY(!model.isNewCustomer());
        nextTurn();
        QVERIFY(!model.history().canUndo());
        QVERIFY(!model.history().canRedo());

        // The ended history does not stay closed: the next edit is recorded and can be undone as
        // usual.
        model.add(quoteItem("30", "B30"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Added B30"));
        model.undo();
        QVERIFY(model.lines().empty());
    }

    // Stored text is matched exactly, so "Tax" with a capital is not accepted. The title shown to
    // staff is separate from that text.
    void theTaxModes()
    {
        QCOMPARE(quoteTaxModeFromRaw("exempt"), std::optional<QuoteTaxMode>(QuoteTaxMode::exempt));
        QCOMPARE(quoteTaxModeFromRaw("Tax"), std::nullopt);
        QCOMPARE(title(QuoteTaxMode::none), std::string_view("No tax"));
    }

    // Clearing removes the saved file first. If that fails the quote stays as it was, so the
    // screen never shows an empty quote while the saved one would return on the next start.
    void aCheckpointThatCannotBeRemovedKeepsTheQuote()
    {
        QuoteModel& model = makeModel();
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        // A folder in the checkpoint's place cannot be removed as a file.
        std::filesystem::create_directories(std::filesystem::path(folder_->path().toStdString()) /
                                            "new-customer-quotes" / "com-2-1.json" / "x");
        std::vector<std::string> statuses;
        QObject::connect(&model, &QuoteModel::status,
                         [&statuses](const std::string& text) { statuses.push_back(text); });
        model.add(quoteItem("12", "B12"));
        nextTurn();
        const int identity = model.quoteIdentity();
        // The folder in the file's place has another folder inside it. That matters, since
        // std::filesystem::remove deletes an empty folder but fails on a filled one.
        model.clear();
        const std::string message =
            "The saved quote could not be cleared on this computer. Check folder permissions and try again.";
        QCOMPARE(model.notice(), std::optional<std::string>(message));
        QCOMPARE(statuses, std::vector<std::string>{message});
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.quoteIdentity(), identity);
        nextTurn();
        // The last step is still the addition, so the failed clearing left no step behind.
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Added B12"));
    }

    // Creating an estimate writes its number on an empty sheet. The number belongs to the quote as
    // printed then: an edit that changes the print removes it, and undoing that edit brings it
    // back.
    void aFilledInNumberLastsUntilThePrintedQuoteChanges()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        nextTurn();
        model.setQuantity(2, "12");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{2});
        clock_->advance(std::chrono::milliseconds(200));
        model.setCreatedEstimate(CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        QCOMPARE(model.sheet().number, std::string("EST-00042"));
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-00042"));
        QCOMPARE(model.createButtonTitle(), std::string("Open in Quotes"));
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{2});  // the number is no step

        // Who the quote is for does not change what the quote prints.
        QuoteSheet sheet = model.sheet();
        sheet.prospectName = "Ada";
        // This is the third step. The draft still counts as created, so the button would open the
        // quote and not create it again.
        model.setSheet(sheet);
        nextTurn();
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-00042"));
        QVERIFY(model.hasCreatedCurrentDraft());

        // Within the merge window of the quantity step, yet a step of its own after the creation.
        clock_->advance(std::chrono::milliseconds(200));
        model.setQuantity(3, "12");
        QCOMPARE(model.sheet().number, std::string());
        QVERIFY(!model.filledInNumber());
        QVERIFY(!model.hasCreatedCurrentDraft());
        nextTurn();
        // The added item, quantity 2, the prospect's name and quantity 3.
        QCOMPARE(model.history().undoEntries().size(), std::size_t{4});

        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Changed B12 quantity."));
        QCOMPARE(model.sheet().number, std::string("EST-00042"));
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-00042"));
        QVERIFY(model.hasCreatedCurrentDraft());
        // The created estimate is part of what a step restores. Otherwise undo would bring back
        // the number but offer to create the same quote a second time.
        QVERIFY(model.undoState().createdEstimate);
        // The restored number is still tied to the quote it was filled in for: an edit that prints
        // the same keeps it, one that prints differently takes it off.
        model.keepRate("12");
        QCOMPARE(model.sheet().number, std::string("EST-00042"));
        // The two marks part here: keeping a rate leaves the number on the sheet, but the draft is
        // no longer the one that was created.
        QVERIFY(!model.hasCreatedCurrentDraft());
        // The rate goes from 100 to 120, which shows in print, so the number comes off.
        model.setRate(Decimal(120), "12");
        QCOMPARE(model.sheet().number, std::string());
    }

    // A number typed by staff is theirs. Creating an estimate does not overwrite it, and since it
    // was never filled in, a later edit does not remove it either.
    void aTypedQuoteNumberIsNeverReplaced()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        QuoteSheet sheet;
        sheet.number = "MINE-1";
        model.setSheet(sheet);
        nextTurn();
        model.setCreatedEstimate(CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        QCOMPARE(model.sheet().number, std::string("MINE-1"));
        QVERIFY(!model.filledInNumber());
        model.setQuantity(5, "12");
        QCOMPARE(model.sheet().number, std::string("MINE-1"));
    }

    // The number returns in both runs. Only a checkpoint whose link was verified also restores the
    // created estimate; without that the quote has a number but is not treated as created.
    void aRestoredCheckpointFillsInItsBooksQuoteNumber()
    {
        for (const bool verified : {false, true}) {
            QuoteModel& model = makeModel();
            NewCustomerQuoteStore store(folder_->path().toStdString(), *clock_);
            NewCustomerQuoteSnapshot checkpoint;
            checkpoint.booksID = "2";
            checkpoint.inventoryID = "1";
            checkpoint.draft.lines.push_back(QuoteDraftLine::fromItem(quoteItem("12", "B12"), "3012", 1));
            checkpoint.progress.estimate = CreatedEstimate{"900", "EST-7", "draft", std::nullopt};
            checkpoint.progress.linkVerified = verified;
            store.save(checkpoint);

            model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                            ZohoRegion::us, std::nullopt, std::nullopt);
            QCOMPARE(model.sheet().number, std::string("EST-7"));
            QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-7"));
            QCOMPARE(model.createdEstimate().has_value(), verified);
            QCOMPARE(model.hasCreatedCurrentDraft(), verified);
            QCOMPARE(model.notice(), std::optional<std::string>("Your new-customer quote is ready to continue. "
                                                                "Completed Zoho steps will be reused."));
            nextTurn();
            QVERIFY(!model.history().canUndo());
        }
    }

    // Stored steps refer to taxes by what the list held at the time. Setting an equal list keeps
    // them; a changed percentage drops the history, although the quote itself was not edited.
    void aChangedReferenceListTakesUndoAway()
    {
        QuoteModel& model = makeModel();
        const std::vector<BooksTax> taxes{
            BooksTax{"401", "County tax", quoteDecimal("5"), "tax", "active", std::nullopt, std::nullopt}};
        model.setTaxes(taxes);
        nextTurn();
        QVERIFY(!model.hasDraftChanges());  // no default tax and no preferred tax: none is no change
        model.add(quoteItem("12", "B12"));
        nextTurn();
        model.setTaxes(taxes);
        nextTurn();
        QVERIFY(model.history().canUndo());
        std::vector<BooksTax> changed = taxes;
        changed[0].percentage = quoteDecimal("6");
        model.setTaxes(changed);
        nextTurn();
        QVERIFY(!model.history().canUndo());
        // Dropping the history must not leave an edit waiting that would be recorded as a step on
        // a later turn.
        QVERIFY(!model.pendingEdit());
    }

    // pricesFromList takes a SKU and a line id and says whether the price list would set the rate.
    // It needs a price list, exactly one matching Books item and no kept rate on the line.
    void draftSessionAccess()
    {
        QuoteModel& model = makeModel();
        // B30 and B-30 are the same SKU once punctuation is ignored, so that SKU has two
        // candidates while B12 has one.
        model.setBooksItems({BooksQuoteItem{"3012", "B12", "B12", "", "", quoteDecimal("90"), "active", true},
                             BooksQuoteItem{"3030", "B30", "B30", "", "", quoteDecimal("90"), "active", true},
                             BooksQuoteItem{"3031", "B-30", "B-30", "", "", quoteDecimal("90"), "active", true}});
        model.add(quoteItem("12", "B12"));
        model.add(quoteItem("x", "Z1"));
        QVERIFY(!model.pricesFromList("B12", "12"));  // no price list
        // Taken before the price list is set, to show later that a snapshot does not follow the
        // model.
        const DraftQuoteSnapshot before = model.draftQuote();

        model.draft_.priceList = BooksPriceList{"7", "Contractor", "USD", true, true};
        model.keepRate("12");
        QVERIFY(!model.pricesFromList("B12", "12"));    // a kept rate
        QVERIFY(!model.pricesFromList("Z1", "x"));      // a line without a Books item
        QVERIFY(model.pricesFromList("B12", "new"));    // not on the quote, one Books item
        QVERIFY(!model.pricesFromList("B30", "new"));   // two Books items fold to B30
        QVERIFY(!before.pricesFromList("B12", "new"));  // a snapshot answers for its own moment
        const DraftQuoteSnapshot snapshot = model.draftQuote();
        QCOMPARE(snapshot.lines().size(), std::size_t{2});
        QCOMPARE(snapshot.taxChoice, std::string("none"));
    }

    // idle finishes once no job is left to wait for. Gates held by the test decide when the jobs
    // end, so the test can look at the moments between.
    void idleWaitsForTheWorkThatIsRunning()
    {
        QuoteModel& model = makeModel();
        QCoro::Task<> quiet = model.idle();
        QVERIFY(quiet.isReady());  // without a single turn of the event loop

        QPromise<void> match;
        match.start();
        std::stop_token matchStop;
        std::stop_token replacedStop;
        // The lambda passes its stop token out, so the test can see later whether the job was told
        // to stop. It is not a coroutine itself: it hands the gate by value to one, so the wait
        // does not depend on the lambda staying alive.
        model.startTask(model.customerTask_, [&replacedStop, gate = match.future()](std::stop_token stop) {
            replacedStop = stop;
            return untilOpened(gate);
        });
        // Goes into the slot that holds the first job. Starting it asks the first one to stop, so
        // two matches never compete for one result.
        model.startTask(model.customerTask_, [&matchStop, gate = match.future()](std::stop_token stop) {
            matchStop = stop;
            return untilOpened(gate);
        });
        QVERIFY(replacedStop.stop_requested());
        // Held while its flag is down: nothing to wait for.
        QVERIFY(model.idle().isReady());

        // The flag is what makes idle count the job. With the flag up, a new wait stays open.
        model.setIsResolvingCustomer(true);
        QCoro::Task<> waiting = model.idle();
        QVERIFY(!waiting.isReady());
        // A price-list read that starts while the match runs is waited for too.
        QPromise<void> rates;
        rates.start();
        // Put straight into its slot while the first wait is already under way, so idle has to
        // look again after the match ends and not only at the start.
        model.pricingTask_ = ModelTask::start([gate = rates.future()](std::stop_token) { return untilOpened(gate); });
        // Lowered before the gate opens, so when the match ends only the price-list job can hold
        // the wait.
        model.setIsResolvingCustomer(false);
        match.finish();
        // Gives a wait that would end too early enough turns to show it. Checking at once would
        // pass even if the second job were ignored.
        for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
        QVERIFY(!waiting.isReady());
        rates.finish();
        model.pricingTask_.reset();
        QTRY_VERIFY_WITH_TIMEOUT(waiting.isReady(), 2000);

        // A reset stops and drops every job.
        QVERIFY(!matchStop.stop_requested());
        model.reset();
        // The job had finished but was still held, and reset drops what it holds whether or not it
        // has ended.
        QVERIFY(matchStop.stop_requested());
        QVERIFY(!model.customerTask_);
    }

    // A small QML object binds to the parts through the quote, as a view would. Its text has to
    // follow edits made in C++ with no help from the test.
    void thePartsArePublishedToQmlAndFollowTheQuote()
    {
        QuoteModel& model = makeModel();
        model.useDemo(demoCatalog());
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml\n"
                          "QtObject {\n"
                          "    required property QtObject quote\n"
                          "    readonly property string shipping: quote.shipping.text + '|' + quote.shipping.error\n"
                          "    readonly property string references: quote.references.summary\n"
                          "    readonly property string campaign: quote.crm.selectedCampaignID\n"
                          "    readonly property string question: quote.newCustomer.checkpointQuestion\n"
                          "}\n",
                          QUrl());
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The quote is a required property, so it has to be given while the object is created. The
        // pointer is declared after the engine and the component and is therefore destroyed before
        // them.
        std::unique_ptr<QObject> view(component.createWithInitialProperties({{"quote", QVariant::fromValue(&model)}}));
        QVERIFY(view);
        QCOMPARE(view->property("shipping").toString(), QString("|"));
        QVERIFY(view->property("references").toString().startsWith("Zoho Books quote choices synced "));
        // With no campaign chosen, QML gets a fixed marker instead of an empty text, which keeps
        // "not chosen yet" apart from a choice.
        QCOMPARE(view->property("campaign").toString(), QString(QuoteCRMChoices::campaignNotChosen.data()));
        QCOMPARE(view->property("question").toString(), QString());

        // Each part announces the quote's changes as its own: bindings on it follow every edit.
        model.shipping().setText("40");
        QCOMPARE(view->property("shipping").toString(), QString("40|"));
        // The refused text stays in the field beside its error, so staff can correct what they
        // typed.
        model.shipping().setText("-1");
        QCOMPARE(view->property("shipping").toString(), QString("-1|Enter a non-negative shipping amount."));
        model.references().setIsSyncing(true);
        QCOMPARE(view->property("references").toString(),
                 QString("Syncing Books items, price lists, taxes, exemptions, and locations…"));
        model.setIsNewCustomer(true);
        NewCustomerQuoteForm form;
        form.campaignID = "9";
        form.campaignChosen = true;
        model.setNewCustomerForm(form);
        QCOMPARE(view->property("campaign").toString(), QString("9"));
    }
};

TARNEL_TEST_SUITE(QuoteModelTests);

}  // namespace tarnel::testing

#include "QuoteModelTests.moc"
