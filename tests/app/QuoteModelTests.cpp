#include "AppTestSupport.h"

#include "app/models/QuoteModel.h"
#include "core/common/Json.h"
#include "core/storage/NewCustomerQuoteStore.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>

namespace tarnel::testing {
namespace {

Decimal quoteDecimal(std::string_view text) { return Decimal::parse(text).value(); }

InventoryItem quoteItem(std::string id, std::string sku, std::optional<Decimal> rate = Decimal(100))
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = sku;
    item.name = "Cabinet " + sku;
    item.rate = rate;
    return item;
}

std::vector<InventoryItem> demoCatalog()
{
    return {quoteItem("12", "B12"), quoteItem("30", "B30"), quoteItem("x7", "", std::nullopt)};
}

// The settle runs on the next turn of the event loop.
void nextTurn() { QCoreApplication::processEvents(); }

}  // namespace

class QuoteModelTests : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<QuoteModel> model_;

    QuoteModel& makeModel()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        clock_ = std::make_unique<ManualClock>();
        model_ = std::make_unique<QuoteModel>(QuoteModel::Storage::in(folder_->path().toStdString()), *clock_);
        return *model_;
    }

private Q_SLOTS:
    void twoChangesOfOneActionMakeOneStep()
    {
        QuoteModel& model = makeModel();
        model.setDiscountKind("amount");  // a discount is typed once its kind is chosen
        nextTurn();
        model.endUndo();
        nextTurn();
        model.setDiscountText("5");
        model.setShippingText("40");
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Changed the discount"));
        QVERIFY(!model.history().canUndo());
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{1});
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Changed the discount"));
        QVERIFY(!model.pendingEdit());

        model.setDiscountText("6");
        model.setDiscountText("5");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), std::size_t{1});  // a change and its reversal
    }

    void quantityEditsMergeOnOneLineOnly()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("30", "B30"));
        model.add(quoteItem("12", "B12"));
        nextTurn();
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
        model.undo();
        QCOMPARE(model.notice(), std::optional<std::string>("Undid: Changed B30 quantity."));
        QCOMPARE(model.quantity("30"), std::optional<Decimal>(1));
        model.redo();
        QCOMPARE(model.notice(), std::optional<std::string>("Redid: Changed B30 quantity."));
        QCOMPARE(model.quantity("30"), std::optional<Decimal>(4));
    }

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
        model.undo();
        QCOMPARE(model.quoteIdentity(), identity + 1);
    }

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
        model.replaceLines({"30", "40", "50", "60", "70"}, {{quoteItem("99", "Z99"), 1}});
        QCOMPARE(model.notice(), std::optional<std::string>("Combined B30, C40 and 3 more into Z99."));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Combined B30, C40 and 3 more into Z99"));
        QCOMPARE(model.lines().size(), std::size_t{1});
    }

    void trimLinesTakeTheirQuantitiesAndReportWhatWasLeftOff()
    {
        QuoteModel& model = makeModel();
        InventoryItem toeKick = quoteItem("tk", "TK8");
        InventoryItem moulding = quoteItem("cm", "CM8");
        model.add(toeKick);
        QuoteDraftLine bySKU = QuoteDraftLine::fromItem(toeKick, std::nullopt, 1);
        bySKU.sourceItemID = "other";
        model.restoreLine(bySKU, 99, false);
        model.add(moulding);
        nextTurn();
        QCOMPARE(model.lines().size(), std::size_t{3});

        bool answer = false;
        model.setTrim({{toeKick, 3}, {moulding, 0}}, {"Scribe"}, {}, [&answer](bool made) { answer = made; });
        QVERIFY(answer);
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.quantity("tk"), std::optional<Decimal>(3));
        QCOMPARE(model.notice(), std::optional<std::string>(
                                     "Set 3 TK8, no CM8 on the quote. Left off Scribe: not in the catalog here."));
    }

    void keptRatesAndRestoredLines()
    {
        QuoteModel& model = makeModel();
        model.add(quoteItem("12", "B12"));
        model.add(quoteItem("30", "B30"));
        nextTurn();
        model.keepRate("12");
        QVERIFY(model.keepsRate("12"));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Edited the quote"));
        const std::size_t steps = model.history().undoEntries().size();
        model.keepRate("12");
        model.keepRate("missing");
        nextTurn();
        QCOMPARE(model.history().undoEntries().size(), steps);

        const QuoteDraftLine line = QuoteDraftLine::fromItem(quoteItem("40", "C40"), std::nullopt, 1);
        model.restoreLine(line, -3, true);
        QCOMPARE(model.lines().front().id(), std::string("40"));
        QVERIFY(model.keepsRate("40"));
        model.restoreLine(line, 0, false);
        QCOMPARE(model.lines().size(), std::size_t{3});

        QuoteSheet sheet;
        sheet.number = "EST-9";
        model.restoreSheet(sheet, std::string("EST-8"));
        QVERIFY(!model.filledInNumber());
        model.restoreSheet(sheet, std::string("EST-9"));
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("EST-9"));
    }

    void creationBlockerAnswersInOrder()
    {
        QuoteModel& model = makeModel();
        model.useDemo(demoCatalog());
        model.add(quoteItem("12", "B12"));
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Demo quotes can be totaled and copied, but not created in Zoho."));
        QuoteSheet sheet;
        sheet.assemblyFeeText = "abc";
        model.setSheet(sheet);
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Enter an assembly fee of zero or more."));
        model.setIsSyncing(true);
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Wait for Zoho Books choices to finish syncing."));
        model.setIsEstimatingShipping(true);
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Wait for shipping by the mile to be worked out."));
        model.setDiscountError("The discount is larger than the item subtotal.");
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("The discount is larger than the item subtotal."));
        model.setIsPricing(true);
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Wait for Books price-list rates to finish loading."));
        QVERIFY(!model.canEditDraft());
        QVERIFY(!model.canUndo());
    }

    void creationBlockerOfAnUnconnectedQuote()
    {
        QuoteModel& model = makeModel();
        // Without a tax list there is no default tax to take, so the tax is asked for first.
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("The quote's Zoho Books tax setting is not available. Sync Books quote "
                                            "choices or select a tax treatment before creating this quote."));
        model.configure(nullptr, std::nullopt, std::nullopt, ZohoRegion::us, std::nullopt, std::string());
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("Connect your Zoho organization in Settings."));
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "CAD", 2},
                        ZohoRegion::us, std::nullopt, std::string());
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>("Sign in to Brimmoral in Settings before creating a draft."));
        QVERIFY(model.currencyMismatch());
        QCOMPARE(model.createButtonTitle(), std::string("Create & open in Quotes"));
    }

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
        model.clear();
        nextTurn();
        QVERIFY(!model.history().canUndo());

        model.setShippingText("not a number");
        QVERIFY(model.hasDraftChanges());
        nextTurn();
        model.clear();
        QCOMPARE(model.notice(), std::optional<std::string>("Quote cleared."));
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Cleared the quote"));
        QVERIFY(!model.hasDraftChanges());
    }

    void resetAndDemoRaiseTheIdentityByOne()
    {
        QuoteModel& model = makeModel();
        model.show();
        QVERIFY(model.isPresented());
        QSignalSpy identity(&model, &QuoteModel::quoteIdentityChanged);
        model.reset();
        QCOMPARE(model.quoteIdentity(), 1);
        QCOMPARE(identity.count(), 1);
        QVERIFY(!model.isPresented());
        model.useDemo(demoCatalog());
        QCOMPARE(model.quoteIdentity(), 2);
    }

    void configureDropsStoredCustomersAndRewritesTheFile()
    {
        QuoteModel& model = makeModel();
        QuoteReferenceStore store(folder_->path().toStdString());
        QuoteReferenceSnapshot snapshot;
        snapshot.organizationID = "2";
        snapshot.customers = {
            BooksQuoteCustomer{"9", "Old", "", "active", "USD", true, std::nullopt, std::nullopt, std::nullopt}};
        snapshot.taxes = {
            BooksTax{"401", "MA Sales Tax", quoteDecimal("6.25"), "tax", "active", std::nullopt, std::nullopt}};
        snapshot.syncedAt = clock_->now();
        store.save(snapshot);

        QSignalSpy syncs(&model, &QuoteModel::referenceSyncRequested);
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        QVERIFY(model.customers().empty());
        QCOMPARE(model.taxes().size(), std::size_t{1});
        QCOMPARE(model.selectedTaxID(), std::string("401"));
        QVERIFY(model.priceLists().empty());
        const auto stored = store.load("2", ZohoRegion::us);
        QVERIFY(stored);
        QVERIFY(stored->customers.empty());
        QCOMPARE(stored->taxes.size(), std::size_t{1});

        clock_->advance(std::chrono::seconds(1800));
        model.shown();
        QCOMPARE(syncs.count(), 0);
        clock_->advance(std::chrono::seconds(1));
        model.shown();
        QCOMPARE(syncs.count(), 1);
    }

    void configureRestoresANewCustomerCheckpoint()
    {
        QuoteModel& model = makeModel();
        NewCustomerQuoteStore store(folder_->path().toStdString(), *clock_);
        NewCustomerQuoteSnapshot checkpoint;
        checkpoint.booksID = "2";
        checkpoint.inventoryID = "1";
        checkpoint.form.firstName = "Ada";
        checkpoint.draft.lines.push_back(QuoteDraftLine::fromItem(quoteItem("12", "B12"), std::nullopt, 2));
        checkpoint.draft.shippingCharge = 40;
        checkpoint.progress.pendingStep = "Creating CRM lead";
        checkpoint.preservesImportedChoices = true;
        store.save(checkpoint);

        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        QVERIFY(model.isNewCustomer());
        QCOMPARE(model.newCustomerForm().firstName, std::string("Ada"));
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.shippingText(), std::string("40.00"));
        QCOMPARE(model.preservedRateLineIDs(), std::set<std::string>{"12"});
        QCOMPARE(model.notice(), std::optional<std::string>("A previous Zoho request has an unconfirmed result. Check "
                                                            "the saved record details before retrying."));
        QCOMPARE(model.creationBlocker(),
                 std::optional<std::string>(
                     "The result of Creating CRM lead is unconfirmed. Check Zoho before retrying that step."));
        QCOMPARE(model.createButtonTitle(), std::string("Continue & open in Quotes"));
        nextTurn();
        QVERIFY(!model.history().canUndo());

        // The workflow has records in Zoho: clearing asks first, then sets the checkpoint aside and
        // names what it recorded; no step can take it back.
        model.clear();
        QVERIFY(model.checkpointQuestion().has_value());
        QVERIFY(store.load("2", "1", ZohoRegion::us));
        model.confirmCheckpointSetAside();
        QVERIFY(model.notice()->rfind("Local quote cleared. Records already created remain in Zoho. The saved "
                                      "new-customer quote was set aside on this computer as “com-2-1.json.set-aside-",
                                      0) == 0);
        QVERIFY(model.notice()->find("These records remain in Zoho: the unconfirmed step “Creating CRM lead”.") !=
                std::string::npos);
        nextTurn();
        QVERIFY(!model.history().canUndo());
        QVERIFY(!store.load("2", "1", ZohoRegion::us));
    }

    void aCheckpointThatCannotBeRemovedKeepsTheQuote()
    {
        QuoteModel& model = makeModel();
        model.configure(nullptr, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                        ZohoRegion::us, std::nullopt, std::nullopt);
        // A folder in the checkpoint's place cannot be removed as a file.
        std::filesystem::create_directories(std::filesystem::path(folder_->path().toStdString()) /
                                            "new-customer-quotes" / "com-2-1.json" / "x");
        std::vector<std::string> statuses;
        model.onStatus = [&statuses](const std::string& text) { statuses.push_back(text); };
        model.add(quoteItem("12", "B12"));
        nextTurn();
        const int identity = model.quoteIdentity();
        model.clear();
        const std::string message =
            "The saved quote could not be cleared on this computer. Check folder permissions and try again.";
        QCOMPARE(model.notice(), std::optional<std::string>(message));
        QCOMPARE(statuses, std::vector<std::string>{message});
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.quoteIdentity(), identity);
        nextTurn();
        QCOMPARE(model.history().undoTitle(), std::optional<std::string>("Added B12"));
    }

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
        QVERIFY(!model.pendingEdit());
    }

    void draftSessionAccess()
    {
        QuoteModel& model = makeModel();
        QVERIFY(model.idle());
        model.setBooksItems({BooksQuoteItem{"3012", "B12", "B12", "", "", quoteDecimal("90"), "active", true}});
        model.add(quoteItem("12", "B12"));
        QVERIFY(!model.pricesFromList("B12", "12"));  // no price list
        const DraftQuoteSnapshot snapshot = model.draftQuote();
        QCOMPARE(snapshot.lines().size(), std::size_t{1});
        QCOMPARE(snapshot.taxChoice, std::string("none"));
        model.setIsResolvingCustomer(true);
        QVERIFY(!model.idle());
    }
};

int runQuoteModelTests(int argc, char** argv)
{
    QuoteModelTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "QuoteModelTests.moc"
