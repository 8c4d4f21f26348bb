/*
 * Runs DraftApply against a QuoteModel over the demo catalog and compares the whole visible state
 * of the quote as text before, during and after. A fixture builds the quote and can hold back
 * price-list rates, which makes the quote refuse edits for as long as a test wants. Tests capture
 * a record first, apply lines, details and pricing, then undo from that same record. Where an
 * apply has to wait, the test starts it without blocking and moves a held clock in steps, so
 * timeouts of many seconds are checked without being sat through. Work on the event loop and on
 * the network thread pool has to be drained before the clock is destroyed.
 */
#include "AppTestSupport.h"
#include "SessionTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/draft/DraftApply.h"
#include "app/models/quote/QuoteModel.h"
#include "core/demo/DemoData.h"
#include "core/quote/QuoteDemoReferences.h"
#include "core/zoho/ZohoClient.h"
#include "support/HeldClock.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sstream>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace {

using DraftApplyRates = std::optional<std::vector<std::optional<Decimal>>>;

// The quote only asks whether a client is there; its rates come from the held Planwright answer.
struct DraftApplyUnusedTransport final : ZohoTransport {
    // An exception instead of an invented response keeps a stray request from quietly feeding the
    // quote data that an assertion might then accept.
    ZohoRelayResponse zoho(const ZohoRelayRequest&, std::stop_token) override
    {
        throw std::logic_error("no Zoho request is expected");
    }
};

// The Planwright's price-list rates: 99 for every line, once `gate` opens.
QCoro::Task<DraftApplyRates> draftApplyHeldRates(std::size_t count, QFuture<void> gate)
{
    // The gate is taken by value and lives in the coroutine's frame, so the wait stays valid after
    // the caller's local future is gone.
    co_await gate;
    // One rate per line asked for: a request for 3 lines is answered with 99, 99, 99. The demo
    // catalog lists B30_WS at 189, so a 99 on a line shows that the price list supplied it.
    co_return DraftApplyRates(std::vector<std::optional<Decimal>>(count, Decimal(99)));
}

// A quote over the demo catalog on a held clock: the demo quote, or one under a Books price list
// whose rates the test holds back to keep the quote busy.
struct DraftApplyQuote {
    // The folder and the clock are declared before the model that is built from them, so they are
    // destroyed after it.
    QTemporaryDir folder;
    HeldClock clock;
    SharedInventoryItems catalog;
    std::unique_ptr<QuoteModel> model;
    // Engaged only between `hold` and `release`; while it is empty, requests are answered at once
    // whatever the two counters say.
    std::optional<QPromise<void>> held;
    // Counts requests, not lines: one request for several lines adds 1.
    int ratesAsked = 0;
    // Starts at a count no test reaches; `hold` replaces it with a real threshold.
    int ratesAnsweredAtOnce = 1 << 30;

    // Without a price list the quote is filled from the demo catalog and needs no client. With
    // one, the client, items, taxes and lists are all set before the list is selected at the end,
    // so that any pricing which follows the selection finds the rates callback in place.
    explicit DraftApplyQuote(bool priceList = false)
    {
        catalog = std::make_shared<const std::vector<InventoryItem>>(DemoData::items(clock.now()));
        model = std::make_unique<QuoteModel>(QuoteModel::Storage::in(folder.path().toStdString()), QuoteServerService{},
                                             clock);
        if (!priceList) {
            model->useDemo(*catalog);
            return;
        }
        model->configure(std::make_shared<ZohoClient>(std::make_shared<DraftApplyUnusedTransport>(), clock),
                         Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2}, ZohoRegion::us,
                         std::nullopt, std::string());
        QuoteDemoReferences demo = QuoteDemoReferences::make(*catalog);
        model->setBooksItems(demo.items);
        model->setTaxes(demo.taxes);
        model->setPriceLists({BooksPriceList{"7", "Contractor", "USD", true, true}});
        // The callback captures `this`, so the fixture has to stay where it was built for as long
        // as the model can ask for rates.
        model->planwrightPriceListRates = [this](std::string, std::string, std::vector<PriceListRateLine> lines) {
            // Counted before the comparison below, so the threshold is inclusive. If 4 requests
            // were made before hold(2), the threshold is 6: requests 5 and 6 are answered at once
            // and request 7 waits.
            ++ratesAsked;
            QFuture<void> gate = QtFuture::makeReadyFuture();
            if (held && ratesAsked > ratesAnsweredAtOnce) gate = held->future();
            return draftApplyHeldRates(lines.size(), gate);
        };
        model->selectPriceList("7");
    }
    // Order matters here: open the gate, drop the model, then wait for the pool. The last loop
    // alternates short waits with event delivery, because waiting blocks this thread and posted
    // events would otherwise not run.
    ~DraftApplyQuote()
    {
        // A test may end with its rates still held, as the one on a quote that stays busy does.
        // Opening the gate first lets the waiting coroutines finish and deliver while the model
        // still exists.
        if (held) release();
        model.reset();
        // The clock's waits end on the pool's threads, which must be done with the clock first.
        while (!blocking::networkThreadPool().waitForDone(5)) deliverPosted();
    }

    // Rates asked from now on wait for `release`, but the first `atOnce` of them.
    void hold(int atOnce = 0)
    {
        // A new promise for each hold, because a finished future can't be made pending again.
        held.emplace();
        held->start();
        // Relative to the requests already made, so a test needn't know how many its setup caused.
        ratesAnsweredAtOnce = ratesAsked + atOnce;
    }
    // Must follow a `hold`, since the promise is used without a check.
    void release()
    {
        // Finished before it is reset: a QPromise destroyed unfinished cancels its future, and the
        // waiting rates would not see an ordinary end.
        held->finish();
        held.reset();
        deliverPosted();
    }

    // The SKU must be in the catalog, as the search result is dereferenced directly. The reference
    // points into the shared vector and stays valid while that vector is alive.
    const InventoryItem& item(const std::string& sku) const
    {
        return *std::find_if(catalog->begin(), catalog->end(),
                             [&sku](const InventoryItem& each) { return each.sku == sku; });
    }
    // Returns once the quote can be edited again, so it belongs before a `hold`; a line whose
    // rates are held would use up the 5 seconds. QVERIFY in a helper leaves only the helper, so
    // after a timeout the calling test goes on, already marked as failed.
    void put(const std::string& sku, int quantity)
    {
        model->addLines({{item(sku), quantity}}, false);
        QVERIFY(QTest::qWaitFor([this] { return model->canEditDraft(); }, 5000));
        nextTurn();
    }
    // A change as the review showed it: on the quote's line when there is one, listed as the quote
    // would price it now.
    LineChange change(const std::string& sku, int after, std::optional<Decimal> price = std::nullopt) const
    {
        // The change is built from the quote as it stands at the call, so lines must be put on it
        // first. With B30_WS on the quote, change("B30_WS", 5, 150) carries that line's id, the
        // price 150 and `listed` false; an SKU that isn't on the quote gets no line id and will be
        // added.
        const InventoryItem& from = item(sku);
        LineChange made;
        made.sku = sku;
        made.name = from.name;
        made.item = from;
        made.after = after;
        made.price = price;
        made.included = true;
        if (model->lineQuantity(from.id)) made.lineID = from.id;
        made.listed = !price && model->pricesFromList(from.sku, from.id);
        return made;
    }
    DraftApply::Catalog catalogNow() const
    {
        // The callable owns its own share of the vector, so an apply that is still waiting can ask
        // for the catalog without reaching into the fixture.
        return [items = catalog] { return items; };
    }
};

// What the staff see of a quote, as text to compare.
std::string draftApplyPicture(const QuoteModel& quote)
{
    // The order and the labels are part of the tests: expected texts are compared whole, and the
    // pricing test cuts out the part from "discount" up to "filled in".
    std::ostringstream out;
    for (const QuoteDraftLine& line : quote.lines())
        out << line.sku << " x" << line.quantity.toString() << " @" << (line.rate ? line.rate->toString() : "-")
            << (quote.keepsRate(line.id()) ? " kept" : "") << "\n";
    const auto& draft = quote.draft();
    // Without a discount this gives "discount none " with the space at the end, because the empty
    // discount text still follows it.
    out << "discount " << (draft.discount ? std::string(rawValue(draft.discount->kind)) : "none") << " "
        << quote.discountText() << "\n";
    out << "shipping " << draft.shippingCharge.toString() << " '" << quote.shipping().text() << "'\n";
    out << "tax " << DraftApply::booksTaxChoice(quote) << "\n";
    const QuoteSheet& sheet = quote.sheet();
    // A custom tax shows by its name alone, so a wrong rate would not change this text; the
    // pricing test sees the rate in what the apply said.
    out << "sheet " << sheet.prospectName << "|" << sheet.phone << "|" << sheet.project << "|" << sheet.number << "|"
        << sheet.assemblyFeeText << "|" << (sheet.customTax ? sheet.customTax->name : "-") << "\n";
    out << "filled in " << quote.filledInNumber().value_or("-") << "\n";
    return out.str();
}

// Starts `task` and keeps its outcome for the test to look at while the task waits.
template <class T>
std::shared_ptr<Finished<T>> draftApplyStarted(QCoro::Task<T> task)
{
    // Shared between the test and the collecting side, so the outcome has a place to go whichever
    // of them lets go first.
    auto into = std::make_shared<Finished<T>>();
    detail::collect(std::move(task), into);
    return into;
}

// Moves the held clock on in steps that each bring any one wait of the apply due (a pass of at most
// 1 s, a pause of 0.1 s), letting the event loop run between the steps, until `done` or `limit` of
// clock time has passed.
bool draftApplyStepUntil(HeldClock& clock, const std::function<bool()>& done, std::chrono::seconds limit)
{
    constexpr std::chrono::milliseconds step(1100);
    // The limit is checked before each step, so the clock can pass it by part of a step. A limit
    // of 3 s allows steps at 0, 1.1 and 2.2 s and so moves the clock 3.3 s; a limit of 2 s moves
    // it 2.2 s.
    for (std::chrono::milliseconds moved(0); moved <= limit; moved += step) {
        (void)QTest::qWaitFor([&] { return done() || clock.waitForSleepers(1, std::chrono::milliseconds(0)); }, 5000);
        // Looked at before the clock moves, so a task that has ended costs no further clock time
        // and the elapsed times measured by the tests stay exact to one step.
        if (done()) return true;
        // Taken only after the event loop has had the chance to bring the task to a wait on the
        // clock. A step made earlier would be over before that wait began, and the wait would need
        // another one.
        clock.advance(step);
        (void)clock.waitForSleepers(0, std::chrono::milliseconds(1000));
    }
    // The last step may have ended the task after the check inside the loop.
    return done();
}

// Work of a settle that ends when `gate` opens.
QCoro::Task<> draftApplyWork(QFuture<void> gate, std::shared_ptr<bool> ended)
{
    // The flag is shared because this work can outlive the settle that started it and still has to
    // write its end somewhere.
    co_await gate;
    *ended = true;
}

// The bare co_return makes this a coroutine that ends without suspending.
QCoro::Task<> draftApplyNoWork() { co_return; }

double draftApplySeconds(Clock::Instant::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

}  // namespace

// No state passes between the slots: each builds its own quote or, for settle, its own clock.
// Where nothing is held back an apply is run to its end with `finish`; where it has to wait it is
// started and the clock stepped. Q_OBJECT in a .cpp file needs the .moc include at the end.
class DraftApplyTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The quote starts with lines, a hand-set rate, a discount, shipping, a sheet and a number, so
    // an undo that merely cleared things could not match the picture taken before.
    void applyAndUndoPutTheQuoteBackExactlyWithItsNumber()
    {
        DraftApplyQuote quote;
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 3);
        quote.put("B36_WS", 2);
        quote.put("W0936_WS", 1);
        // 103 is the id of B36_WS. The proposal doesn't name this line, so its rate of 200 and its
        // "kept" mark have to come through both the apply and the undo unchanged.
        model.keepRate("103");
        model.setRate(Decimal(200), "103");
        model.setDiscountKind("percentage");
        model.setDiscountText("5");
        model.shipping().setText("40");
        model.shipping().finishEditing();
        model.setSheet(QuoteSheet{"Ada Park", "", "Bath", "", "", std::nullopt});
        // Gives the quote its filled-in number. The picture after the apply shows "filled in -",
        // so the undo has to bring the number back as well as the contents.
        model.setCreatedEstimate(CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        nextTurn();
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-00042"));
        const std::string before = draftApplyPicture(model);

        Proposal proposal;
        // One change of each sort: B30_WS goes from 3 to 5 at a price of 150, W0936_WS goes to 0
        // and so is removed, and B18_WS isn't on the quote and so is added at its catalog rate.
        proposal.changes = {quote.change("B30_WS", 5, Decimal(150)), quote.change("W0936_WS", 0),
                            quote.change("B18_WS", 2)};
        // Both values are given the way they are spoken; the expected sentences show the name
        // capitalized and the ten number words turned into (617) 555-0123.
        proposal.details = ToolArgs({{"customerName", ToolValue::text("mary o'neil")},
                                     {"phone", ToolValue::text("six one seven five five five zero one two three")}});
        proposal.pricing = ToolArgs({{"discountPercent", ToolValue::number(10)},
                                     {"deliveryFee", ToolValue::number(0)},
                                     {"assemblyFee", ToolValue::number(75)},
                                     {"tax", ToolValue::text("none")}});

        DraftApply apply(model);
        // Captured before the first edit, because this is the state the undo returns to.
        // applyLines adds its line entries to the record, while applyDetails and applyPricing
        // aren't given it, so what they overwrite must already be in it.
        const auto record = AppliedDraft::capture(model);
        const auto lines = finish(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; }));
        QVERIFY(lines.value);
        QCOMPARE(lines.value->summary(), (std::vector<std::string>{"added 1 line", "changed 1", "removed 1"}));
        QCOMPARE(lines.value->total, 3);
        QVERIFY(!lines.value->stopped);
        QCOMPARE(lines.value->done.size(), std::size_t{3});
        QVERIFY(lines.value->left.changes.empty());
        QCOMPARE(record->lines.size(), std::size_t{3});
        QCOMPARE(apply.applyDetails(proposal.details),
                 (std::vector<std::string>{"For Mary O'Neil.", "Phone (617) 555-0123."}));
        const auto pricing = apply.applyPricing(proposal.pricing);
        QCOMPARE(pricing.said,
                 (std::vector<std::string>{"10% off.", "No delivery fee.", "Assembly $75.00.", "No sales tax."}));
        QVERIFY(pricing.problems.empty());
        // B18_WS stands last because it was added, the project Bath stays because the details
        // named none, and a delivery fee of 0 leaves the shipping text blank.
        QCOMPARE(draftApplyPicture(model), std::string("B30_WS x5 @150\n"
                                                       "B36_WS x2 @200 kept\n"
                                                       "B18_WS x2 @189\n"
                                                       "discount percentage 10\n"
                                                       "shipping 0 ''\n"
                                                       "tax none\n"
                                                       "sheet Mary O'Neil|(617) 555-0123|Bath||75|-\n"
                                                       "filled in -\n"));

        const auto undone = finish(apply.undo(record, [] { return true; }));
        QVERIFY(undone.value);
        QVERIFY(undone.value->finished);
        QVERIFY(!undone.value->rest);
        QCOMPARE(draftApplyPicture(model), before);
    }

    // B30_WS on lines 1 and 3 switched to assembled: line 3 stayed on the quote, unassembled. The
    // lines may share the item's id or carry ids of their own.
    void aSKUOnTwoLinesGoesFromBothAndUndoPutsEachBackAtItsPlace()
    {
        // The empty string stands for two lines sharing the item's id; the other value gives the
        // second line an id of its own.
        for (const std::string& otherID : {std::string(), std::string("import-6d1f0c2a-0000-4000-8000-000000000001")}) {
            DraftApplyQuote quote;
            QuoteModel& model = *quote.model;
            quote.put("B30_WS", 1);
            quote.put("B36_WS", 2);
            QuoteDraftLine second = model.lines().front();
            second.quantity = Decimal(2);
            if (!otherID.empty()) second.sourceItemID = otherID;
            // Index 2 puts the copy behind B36_WS, so the two B30_WS lines aren't neighbors and an
            // undo that put them back together would show in the picture.
            model.restoreLine(second, 2, false, true);
            nextTurn();
            QCOMPARE(model.lines().size(), std::size_t{3});
            const std::string before = draftApplyPicture(model);

            Proposal proposal;
            proposal.changes = {quote.change("B30_WS", 0), quote.change("B30_WSx", 3)};
            // The change's own line id names just the line with the item's id. A line with a
            // different id is reached only when it is listed here; with a shared id the list stays
            // empty.
            if (!otherID.empty()) proposal.changes[0].otherLineIDs = {otherID};
            DraftApply apply(model);
            const auto record = AppliedDraft::capture(model);
            const auto lines = finish(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; }));
            QVERIFY(lines.value);
            // Both lines of the SKU are counted as they went.
            QCOMPARE(lines.value->summary(), (std::vector<std::string>{"added 1 line", "removed 2"}));
            // `removed` counts changes, so it is 1, while the summary above counts the 2 lines
            // that went.
            QCOMPARE(lines.value->removed, 1);
            QCOMPARE(lines.value->missed, 0);
            QCOMPARE(model.lines().size(), std::size_t{2});
            QCOMPARE(model.lines()[0].sku, std::string("B36_WS"));
            QCOMPARE(model.lines()[1].sku, std::string("B30_WSx"));
            QCOMPARE(model.lines()[1].quantity, Decimal(3));

            const auto undone = finish(apply.undo(record, [] { return true; }));
            QVERIFY(undone.value);
            QVERIFY(undone.value->finished);
            QCOMPARE(draftApplyPicture(model), before);
        }
    }

    // A draft that adds one line and takes another off is one undo step, named for the whole change.
    void anAppliedDraftsStepIsNamedForTheWholeChange()
    {
        DraftApplyQuote quote;
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 2);
        quote.put("W0936_WS", 1);
        nextTurn();
        // Both orders are tried, so the title can't simply come from the first or the last edit.
        // The two lists are built before the loop starts, so the undo at the end of each round
        // must return the quote to the state they describe.
        for (const auto& changes : {std::vector<LineChange>{quote.change("B18_WS", 1), quote.change("B30_WS", 0)},
                                    std::vector<LineChange>{quote.change("B30_WS", 0), quote.change("B18_WS", 1)}}) {
            const std::string before = draftApplyPicture(model);
            Proposal proposal;
            proposal.changes = changes;
            DraftApply apply(model);
            const auto record = AppliedDraft::capture(model);
            QVERIFY(finish(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; })).value);
            nextTurn();
            QCOMPARE(model.undoTitle(), std::optional<std::string>("Changed the lines"));
            // This is the quote's own undo, not DraftApply's: one call has to take back the added
            // line and the removed line together.
            model.undo();
            nextTurn();
            QCOMPARE(draftApplyPicture(model), before);
        }
        // Alone, a removal still names itself.
        model.removeLine(model.lines().front().id());
        nextTurn();
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Removed B30_WS"));
    }

    void captureReadsTheQuoteBeforeTheDraft()
    {
        DraftApplyQuote quote;
        QuoteModel& model = *quote.model;
        // A shipping charge of 0 is captured as empty text, the same as none.
        model.shipping().setText("0");
        model.setIsNewCustomer(true);
        auto record = AppliedDraft::capture(model);
        QCOMPARE(record->discountKind, std::string("none"));
        QCOMPARE(record->discountText, std::string());
        QCOMPARE(record->shipping, std::string());
        // The tax choice is kept as a kind and an id, "tax:401" or "exempt:501", so one text tells
        // a tax from an exemption.
        QCOMPARE(record->booksTax, std::string("tax:401"));
        // Present but empty: the quote is for a new customer whose phone hasn't been filled in.
        QCOMPARE(record->newCustomerPhone, std::optional<std::string>(""));
        model.setDiscountKind("percentage");
        model.setDiscountText("10");
        model.selectTaxExemption("501");
        record = AppliedDraft::capture(model);
        QCOMPARE(record->discountKind, std::string("percentage"));
        QCOMPARE(record->discountText, std::string("10"));
        QCOMPARE(record->booksTax, std::string("exempt:501"));
        // The copy takes the lines it is given and keeps the charges of the original, as a
        // separate record that can grow on its own.
        const auto copy = AppliedDraft::copying(*record, {DraftUndoLine{}});
        QVERIFY(copy != record);
        QCOMPARE(copy->lines.size(), std::size_t{1});
        QCOMPARE(copy->booksTax, record->booksTax);
    }

    void anItemTheCatalogNoLongerHoldsIsReportedGone()
    {
        DraftApplyQuote quote;
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 1);
        Proposal proposal;
        // With its item removed and an id that matches no line, this change points at nothing the
        // apply could edit.
        LineChange stray = quote.change("V24_WS", 1);
        stray.item.reset();
        stray.lineID = "no such line";
        proposal.changes = {quote.change("B30_WS", 2), quote.change("B36_WS", 1), quote.change("P24_WS", 1), stray};
        // Since the review, B36 left the catalog and P24's rate changed.
        std::vector<InventoryItem> items;
        // Copies the items into a second catalog; the one the changes were made from stays as it
        // was, so the two can be compared.
        for (InventoryItem item : *quote.catalog) {
            if (item.sku == "B36_WS") continue;
            if (item.sku == "P24_WS") item.rate = Decimal(349);
            items.push_back(item);
        }
        const SharedInventoryItems changed = std::make_shared<const std::vector<InventoryItem>>(items);

        DraftApply apply(model);
        // A missing item and a changed rate both count as changed. B30_WS is the same in both
        // catalogs and isn't reported.
        QCOMPARE(apply.catalogChanges(proposal, *changed), (std::vector<std::string>{"B36_WS", "P24_WS"}));
        const auto record = AppliedDraft::capture(model);
        const auto lines = finish(apply.applyLines(
            proposal, [changed] { return changed; }, record, [] { return true; }));
        QVERIFY(lines.value);
        QCOMPARE(lines.value->gone, (std::vector<std::string>{"B36_WS", "P24_WS"}));
        QCOMPARE(lines.value->goneSentence(),
                 (std::vector<std::string>{"B36_WS, P24_WS changed in the catalog while the draft was applied, so "
                                           "they weren't changed."}));
        QCOMPARE(lines.value->updated, 1);
        // The total covers every change in the proposal: 1 updated, 2 gone and 1 left over make 4.
        QCOMPARE(lines.value->total, 4);
        QCOMPARE(lines.value->done, (std::vector<LineChange>{proposal.changes[0]}));
        // The change naming no line and no item is passed over and waits in the rest.
        QCOMPARE(lines.value->left.changes, (std::vector<LineChange>{stray}));
        // Changes that were not made leave no entry, so an undo has only B30_WS to put back.
        QCOMPARE(record->lines.size(), std::size_t{1});
        // The first 15 characters are exactly the B30_WS line with its line break.
        QCOMPARE(draftApplyPicture(model).substr(0, 15), std::string("B30_WS x2 @189\n"));
        QCOMPARE(model.lineCount(), 1);
    }

    void settleReturnsAtItsLimitAndLetsTheWorkFinish()
    {
        HeldClock clock;
        QPromise<void> gate;
        gate.start();
        auto workEnded = std::make_shared<bool>(false);
        const auto work = [future = gate.future(), workEnded] { return draftApplyWork(future, workEnded); };
        // With a limit of 1 the settle must end while the gate is still shut, which the stepping
        // below brings about within its 3 seconds.
        auto settling = draftApplyStarted(DraftApply::settle(clock, 1, work));
        QVERIFY(draftApplyStepUntil(
            clock, [&] { return settling->ended; }, std::chrono::seconds(3)));
        QVERIFY(!*workEnded);
        // Opened only after the settle has returned: the work then still runs to its end, so
        // reaching the limit gives up waiting without cancelling the work.
        gate.finish();
        QTRY_VERIFY(*workEnded);

        // Work that ends at once returns at once; the timer's end comes to nothing.
        auto quick = draftApplyStarted(DraftApply::settle(clock, 5, [] { return draftApplyNoWork(); }));
        // The clock isn't moved for this settle, so its end shows that work finished early doesn't
        // have to sit out the limit of 5. The pool is then drained before the local clock goes out
        // of scope.
        QTRY_VERIFY(quick->ended);
        while (!blocking::networkThreadPool().waitForDone(5)) deliverPosted();
    }

    void applyWaitsOnTheHeldClockForAnEditableQuote()
    {
        DraftApplyQuote quote(true);
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 1);
        QCOMPARE(model.lines().front().rate, std::optional<Decimal>(99));

        // Books prices the changed line while the apply begins: it waits, then goes on.
        quote.hold();
        // 101 is B30_WS. Changing its quantity asks for its rate again, and as that answer is held
        // the quote can't be edited.
        model.setQuantity(2, "101");
        QVERIFY(!model.canEditDraft());
        Proposal proposal;
        proposal.changes = {quote.change("B36_WS", 1)};
        DraftApply apply(model);
        auto record = AppliedDraft::capture(model);
        auto applying = draftApplyStarted(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; }));
        const Clock::Instant start = quote.clock.monotonic();
        // Three steps pass, 3.3 s in all, without the apply ending, and the line count below shows
        // it hasn't touched the quote meanwhile.
        QVERIFY(!draftApplyStepUntil(
            quote.clock, [&] { return applying->ended; }, std::chrono::seconds(3)));
        QCOMPARE(model.lineCount(), 1);
        quote.release();
        // The apply may be in its pause between two looks at the quote: the clock moves it on.
        QVERIFY(draftApplyStepUntil(
            quote.clock, [&] { return applying->ended; }, std::chrono::seconds(2)));
        // Allows a single step after the release: 3.3 + 1.1 = 4.4 s passes, while a second step
        // would give 5.5 s.
        QVERIFY(draftApplySeconds(quote.clock.monotonic() - start) < 5);
        QCOMPARE(applying->value->added, 1);
        QVERIFY(!applying->value->stopped);
        QCOMPARE(model.lineQuantity("103"), std::optional<Decimal>(1));

        // A quote that stays busy: the apply stops after the Zoho wait, having changed nothing.
        quote.hold();
        model.setQuantity(3, "101");
        proposal.changes = {quote.change("B18_WS", 1)};
        record = AppliedDraft::capture(model);
        auto waiting = draftApplyStarted(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; }));
        const Clock::Instant busySince = quote.clock.monotonic();
        QVERIFY(draftApplyStepUntil(
            quote.clock, [&] { return waiting->ended; }, std::chrono::seconds(30)));
        const double waited = draftApplySeconds(quote.clock.monotonic() - busySince);
        // The clock moves by 1.1 s, so the wait can't be measured more finely than that. The first
        // step to reach 20 s ends at 20.9 s; the upper bound leaves room for one more, at 22.0 s.
        QVERIFY2(waited >= 20 && waited <= 23, std::to_string(waited).c_str());
        QVERIFY(waiting->value->stopped);
        QCOMPARE(waiting->value->added, 0);
        // The change is handed back whole and the record stays empty, so it can be tried again
        // later and there is nothing to undo.
        QCOMPARE(waiting->value->left.changes, proposal.changes);
        QVERIFY(record->lines.empty());
        QVERIFY(!model.lineQuantity("110"));
    }

    void aPartialApplyKeepsTheRestAndOneUndoTakesBothParts()
    {
        DraftApplyQuote quote(true);
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 1);
        const std::string before = draftApplyPicture(model);
        Proposal proposal;
        proposal.changes = {quote.change("B36_WS", 1), quote.change("B18_WS", 1), quote.change("P24_WS", 1)};

        // Books prices the first two new lines at once and holds the third.
        quote.hold(2);
        DraftApply apply(model);
        const auto record = AppliedDraft::capture(model);
        auto applying = draftApplyStarted(apply.applyLines(proposal, quote.catalogNow(), record, [] { return true; }));
        QVERIFY(draftApplyStepUntil(
            quote.clock, [&] { return applying->ended; }, std::chrono::seconds(30)));
        // A reference into the shared outcome, which `applying` keeps alive until the end of the
        // test; `first.left` is applied again further down.
        const DraftLinesApplied& first = *applying->value;
        QVERIFY(first.stopped);
        QCOMPARE(first.added, 2);
        QCOMPARE(first.total, 3);
        QCOMPARE(first.done, (std::vector<LineChange>{proposal.changes[0], proposal.changes[1]}));
        QCOMPARE(first.left.changes, (std::vector<LineChange>{proposal.changes[2]}));
        // Three entries against two changes done: the third change is already in the record while
        // its rate is awaited, though it also waits in `left`.
        QCOMPARE(record->lines.size(), std::size_t{3});

        // Once Books is done, the rest goes on the same record.
        quote.release();
        QTRY_VERIFY(model.canEditDraft());
        // The second pass starts from the entries and charges of the first, so the record it fills
        // still describes the quote as it was before either pass. Capturing afresh here would take
        // the half-applied quote as the state to return to.
        const auto carried = AppliedDraft::copying(*record, record->lines);
        const auto rest = finish(apply.applyLines(first.left, quote.catalogNow(), carried, [] { return true; }));
        QVERIFY(rest.value);
        QVERIFY(!rest.value->stopped);
        QCOMPARE(rest.value->done, (std::vector<LineChange>{proposal.changes[2]}));
        QVERIFY(rest.value->left.changes.empty());
        // B30_WS and the three new lines: applying the third change again must not put P24_WS on
        // the quote twice.
        QCOMPARE(model.lineCount(), 4);

        const auto undone = finish(apply.undo(carried, [] { return true; }));
        QVERIFY(undone.value && undone.value->finished);
        QCOMPARE(draftApplyPicture(model), before);
    }

    void aResetDuringTheLinesLeavesANoticeAndNothingBeforeTheFirstEdit()
    {
        DraftApplyQuote quote(true);
        QuoteModel& model = *quote.model;
        quote.put("B30_WS", 1);
        Proposal proposal;
        proposal.changes = {quote.change("B36_WS", 1), quote.change("B18_WS", 1)};
        DraftApply apply(model);

        // Reset before the first edit: nothing is applied and nothing is said.
        const auto notice = model.notice();
        auto record = AppliedDraft::capture(model);
        // The last argument tells the apply whether it is still wanted. False from the start, it
        // stops the apply before any edit, so the record, the line count and the notice all stay
        // as they were.
        const auto unwanted = finish(apply.applyLines(proposal, quote.catalogNow(), record, [] { return false; }));
        QVERIFY(unwanted.value && unwanted.value->stopped);
        QVERIFY(record->lines.empty());
        QCOMPARE(model.lineCount(), 1);
        QCOMPARE(model.notice(), notice);

        // Reset while Books prices the first new line: it stays, and the quote says so.
        bool wanted = true;
        quote.hold();
        record = AppliedDraft::capture(model);
        // The flag is captured by reference, so the test can withdraw the apply while it waits.
        auto applying =
            draftApplyStarted(apply.applyLines(proposal, quote.catalogNow(), record, [&wanted] { return wanted; }));
        QVERIFY(!draftApplyStepUntil(
            quote.clock, [&] { return applying->ended; }, std::chrono::seconds(2)));
        // Withdrawn before the rates are released. In the other order the apply could go on to
        // B18_WS before it noticed.
        wanted = false;
        quote.release();
        // The apply may be in its pause between two looks at the quote: the clock moves it on.
        QVERIFY(draftApplyStepUntil(
            quote.clock, [&] { return applying->ended; }, std::chrono::seconds(2)));
        QVERIFY(applying->value->stopped);
        QCOMPARE(model.lineQuantity("103"), std::optional<Decimal>(1));
        QVERIFY(!model.lineQuantity("110"));
        // The finished edit isn't rolled back, so the notice has to account for it: B36_WS stays
        // as the 1 added line and B18_WS was never begun.
        QCOMPARE(model.notice(), std::optional<std::string>(DraftLinesApplied::resetNotice({"added 1 line"})));
    }

    void pricingSaysWhatItDidAndWhatItRefused()
    {
        struct Row {
            const char* name;
            ToolArgs pricing;
            std::vector<std::string> said;
            std::vector<std::string> problems;
            std::string picture;  // the discount, shipping, tax and sheet lines after
        };
        const std::string refused = "Enter a nonnegative discount (percentage: 0–100).";
        // Every row starts from an amount discount of 20, no shipping and the Books tax 401, so a
        // row's picture shows both what changed and what was left alone. In the first row 150
        // percent is out of range and the 20 comes back, yet the delivery fee of the same call is
        // still applied.
        const std::vector<Row> rows{
            {"a refused discount puts the earlier one back",
             ToolArgs({{"discountPercent", ToolValue::number(150)}, {"deliveryFee", ToolValue::number(10)}}),
             {"Delivery $10.00."},
             {refused},
             "discount amount 20\nshipping 10 '10.00'\ntax tax:401\nsheet |||||-\n"},
            {"a percentage wins over an amount",
             ToolArgs({{"discountAmount", ToolValue::number(50)}, {"discountPercent", ToolValue::number(12.5)}}),
             {"12.5% off."},
             {},
             "discount percentage 12.5\nshipping 0 ''\ntax tax:401\nsheet |||||-\n"},
            {"no discount wins",
             ToolArgs({{"noDiscount", ToolValue::boolean(true)}, {"discountPercent", ToolValue::number(10)}}),
             {"No discount."},
             {},
             "discount none \nshipping 0 ''\ntax tax:401\nsheet |||||-\n"},
            {"the rate of one Books tax",
             ToolArgs({{"taxRate", ToolValue::number(6.25)}}),
             {"MA Sales Tax · Demo at 6.25%."},
             {},
             "discount amount 20\nshipping 0 ''\ntax tax:401\nsheet |||||-\n"},
            {"a rate no Books tax has goes on the picture",
             ToolArgs({{"taxRate", ToolValue::number(7)}, {"assemblyFee", ToolValue::number(0)}}),
             {"Sales tax at 7% on the picture only.", "No assembly fee."},
             {},
             "discount amount 20\nshipping 0 ''\ntax tax:401\nsheet |||||Sales tax\n"},
            // The one exemption of the organization went on a quote whose customer has none, and
            // Copy text then said "Tax: Exempt (RESALE-DEMO)" under the picture's tax.
            {"exempt with the one exemption, not the customer's",
             ToolArgs({{"tax", ToolValue::text("exempt")}, {"assemblyFee", ToolValue::number(75)}}),
             {"Assembly $75.00."},
             {"The quote's customer has no Zoho Books tax exemption of their own, so the tax wasn't changed: choose "
              "RESALE-DEMO under Charges if it applies."},
             "discount amount 20\nshipping 0 ''\ntax tax:401\nsheet ||||75|-\n"},
            {"exempt for Brandt, whose exemption it is",
             ToolArgs({{"tax", ToolValue::text("exempt")}}),
             {"Tax exempt, RESALE-DEMO."},
             {},
             "discount amount 20\nshipping 0 ''\ntax exempt:501\nsheet |||||-\n"},
            {"a tax word in another case does nothing",
             ToolArgs({{"tax", ToolValue::text("Exempt")}}),
             {},
             {},
             "discount amount 20\nshipping 0 ''\ntax tax:401\nsheet |||||-\n"},
        };
        for (const Row& row : rows) {
            DraftApplyQuote quote;
            QuoteModel& model = *quote.model;
            // The row is recognized by the start of its name, so renaming it would drop the
            // customer it depends on.
            if (std::string_view(row.name).starts_with("exempt for Brandt")) {
                Customer brandt;
                brandt.id = "202";
                brandt.name = "Theo Brandt";
                brandt.status = "active";
                model.selectCustomer(brandt);
                // Set after the customer is chosen, so the quote is taxed when the pricing is
                // applied and "exempt:501" in the picture is the apply's doing.
                model.setTaxMode(QuoteTaxMode::tax);
            }
            model.setDiscountKind("amount");
            model.setDiscountText("20");
            const auto pricing = DraftApply(model).applyPricing(row.pricing);
            // QFAIL with the row's name tells which row differed; a comparison by itself would
            // name only the expressions.
            if (pricing.said != row.said || pricing.problems != row.problems) QFAIL(row.name);
            std::string picture = draftApplyPicture(model);
            picture = picture.substr(picture.find("discount"));
            picture = picture.substr(0, picture.find("filled in"));
            if (picture != row.picture) qWarning() << row.name << picture.c_str();
            QCOMPARE(picture, row.picture);
        }
    }

    void detailsReachANewCustomersForm()
    {
        DraftApplyQuote quote;
        QuoteModel& model = *quote.model;
        model.setIsNewCustomer(true);
        const auto said = DraftApply(model).applyDetails(
            ToolArgs({{"phone", ToolValue::text("617 555 0123")}, {"project", ToolValue::text("kitchen remodel")}}));
        QCOMPARE(said, (std::vector<std::string>{"Phone (617) 555-0123.", "Project Kitchen remodel."}));
        // For a new customer the phone goes to the customer form, while the project still goes to
        // the quote's sheet.
        QCOMPARE(model.newCustomerForm().phone, std::string("(617) 555-0123"));
        QCOMPARE(model.sheet().project, std::string("Kitchen remodel"));
    }
};

TARNEL_TEST_SUITE(DraftApplyTests);

}  // namespace tarnel::testing

#include "DraftApplyTests.moc"
