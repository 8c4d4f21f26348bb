/*
 * Drives a quote model through the ways a quote can come into it (pasted text, a quote picture, a
 * design link, a Books quote) and checks what a quote picture or an outgoing link then says. Small
 * builders make items, customers, link payloads and relay answers, and makeModel gives a test a
 * fresh model over a temporary folder and a manual clock. Opened addresses and status messages
 * land in two shared lists that the tests read back. Tests let a turn of the event loop pass with
 * nextTurn before an edit that undo must take back alone, and wait on idle() before judging a
 * load.
 */
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"

#include "app/models/quote/QuoteModel.h"
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/WebAddress.h"
#include "core/storage/NewCustomerQuoteStore.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

namespace tarnel::testing {
namespace {

constexpr const char* zohoRelay = zohoRelayPath;

// The defaults give an active item rated at 100, so a line made from it does not trip the
// missing-rate check; pass nullopt for an unrated line. The SKU is copied into the item and not
// moved, because the name is built from the same parameter afterwards: "B12" gives "Cabinet B12".
InventoryItem pictureItem(std::string id, std::string sku, std::optional<Decimal> rate = Decimal(100),
                          std::string status = "active")
{
    InventoryItem item;
    item.id = std::move(id);
    item.sku = sku;
    item.name = "Cabinet " + sku;
    item.unit = "pcs";
    item.rate = rate;
    item.status = std::move(status);
    return item;
}

// The identity given here matters only while the customer stays in a draft. A trip through
// plainText and importQuoteText brings the customer back by name with an empty id, which several
// tests assert.
BooksQuoteCustomer booksCustomer(std::string id, std::string name)
{
    BooksQuoteCustomer customer;
    customer.id = std::move(id);
    customer.name = std::move(name);
    customer.status = "active";
    return customer;
}

// Builds a whole link and has fromURL read it, so a design test also passes through the real link
// parsing. The JSON has to be percent-encoded because its quotes, braces and spaces may not stand
// as they are in a URL fragment.
PlanwrightQuoteHandoff handoff(const Json& json)
{
    return PlanwrightQuoteHandoff::fromURL(
        std::string(PlanwrightQuoteHandoff::scheme()) +
        "://quote/open#tarnel-design=" + WebAddress::percentEncoded(writeJson(json), "-._~"));
}

// A Zoho Books estimate inside the relay's envelope.
Answer estimateAnswer(const std::string& id, const std::string& currency, const std::string& number = "QT-9")
{
    // The figures agree with each other: quantity 2 at rate 10 gives the item total 20 and the
    // estimate total "20.00". Identity, currency and number are parameters because the load tests
    // tell answers apart by number and have one refused by currency.
    const Json estimate{
        {"estimate_id", id},
        {"estimate_number", number},
        {"currency_code", currency},
        {"total", "20.00"},
        {"customer_id", "99"},
        {"customer_name", "Ada Lane"},
        {"line_items",
         Json::array({Json{{"name", "Base"}, {"sku", "B30"}, {"quantity", 2}, {"rate", 10}, {"item_total", 20}}})}};
    return zohoRelayAnswer(200, Json{{"code", 0}, {"estimate", estimate}});
}

// Fills in just the identity, kind, number and project, with no lines or customer. That is enough
// for loads that read the estimate from the relay; the demo data test adds the customer, currency,
// total and a line itself.
DocumentRecord quoteRecord(std::string id, std::string number)
{
    DocumentRecord record;
    record.id = std::move(id);
    record.kind = DocumentKind::quotes;
    record.number = std::move(number);
    record.project = "Lane kitchen";
    return record;
}

}  // namespace

// The test functions share these members, so one that uses model_ starts with makeModel and
// inherits nothing from the test before it. model_ is declared after folder_ and clock_ because
// members are destroyed in reverse order: the model goes first, while the folder it stores in and
// the clock it was given still exist.
class QuotePictureImportTests : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<ManualClock> clock_;
    std::unique_ptr<QuoteModel> model_;
    std::vector<std::string> opened_;
    std::vector<std::string> statuses_;

    // Needs makeModel to have run, since folder_ is null until then. The path belongs to the
    // current folder, so one taken before a second makeModel names a folder that has been removed.
    std::filesystem::path storage() const { return folder_->path().toStdString(); }

    QuoteModel& makeModel()
    {
        // The old model has to go before its folder and clock are replaced, or it would outlive
        // what it was built on. A second call in the same test therefore ends the first model, and
        // references returned earlier must not be used after it; values copied out of the old
        // model stay good.
        model_.reset();
        folder_ = std::make_unique<QTemporaryDir>();
        clock_ = std::make_unique<ManualClock>();
        opened_.clear();
        statuses_.clear();
        QuoteModel::Storage stores = QuoteModel::Storage::in(storage());
        // Records the address where a browser would otherwise open, so tests can compare exact
        // links. It is set before the stores are moved into the model, since the local object is
        // spent after that.
        stores.openURL = [this](const std::string& address) { opened_.push_back(address); };
        model_ = std::make_unique<QuoteModel>(std::move(stores), QuoteServerService{}, *clock_);
        // The qualified name is needed because this class has its own connect, which hides the one
        // inherited from QObject. The connection ends with the model that sends the signal, so
        // building a new model does not leave messages recorded twice. Messages sent during
        // construction are not in the list.
        QObject::connect(model_.get(), &QuoteModel::status,
                         [this](const std::string& text) { statuses_.push_back(text); });
        return *model_;
    }

    // Connected to the organizations Inventory "1" and Books "2" in `currency`, optionally with a
    // Zoho client on the loopback relay.
    void connect(QuoteModel& model, const std::string& currency, std::shared_ptr<ZohoClient> client = nullptr)
    {
        // These identities come back in other assertions: Books "2" and Inventory "1" with the US
        // region are the key given to NewCustomerQuoteStore::load, form the file name com-2-1.json
        // and put the 2 in the created quote's address. Change them together. A null client still
        // leaves the model knowing its organizations and currency, which the link and currency
        // checks rely on.
        model.configure(std::move(client), Organization{"1", "Inventory", currency, 2},
                        Organization{"2", "Books", currency, 2}, ZohoRegion::us, std::nullopt, std::nullopt);
    }

    // A new customer's quote whose workflow made a CRM lead and has its account step unconfirmed.
    void startNewCustomer(QuoteModel& model)
    {
        // Callers connect the model first, as the checkpoint is filed under the two organizations
        // and the region. The item, the new-customer flag and the progress are set before
        // markEdited so that the saved checkpoint holds them all, and the turn that passes
        // afterwards separates this setup from the edits of the test.
        model.add(pictureItem("12", "B12"));
        model.setIsNewCustomer(true);
        NewCustomerQuoteProgress progress;
        progress.lead = CreatedCRMLead{"5001"};
        progress.pendingStep = "Converting CRM lead";
        model.setNewCustomerProgress(progress);
        model.markEdited();  // saves the checkpoint
        nextTurn();
    }

private Q_SLOTS:
    // Walks the blockers from the strongest down. A step removes the reason just reported and
    // leaves the later ones in place, so the next message proves the order as well as the wording.
    // Moving a step can make it report a different blocker.
    void pictureBlockerAnswersInOrder()
    {
        QuoteModel& model = makeModel();
        // Work under way comes before everything, even an empty quote.
        model.setIsResolvingCustomer(true);
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>("Wait for the selected customer to finish matching in Zoho Books."));
        // Set while the customer is still being matched, so both reasons hold at once and the
        // changed message shows that pricing outranks matching.
        model.setIsPricing(true);
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>("Wait for Books price-list rates to finish loading."));
        model.setIsPricing(false);
        model.setIsResolvingCustomer(false);
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>(
                     "Choose this quote's tax treatment, or a Picture only rate, before making a picture."));
        // A Picture only rate counts as a tax treatment, which lets the check move on to the
        // missing items without a Books tax having been chosen.
        QuoteSheet pictureTaxed;
        pictureTaxed.customTax = QuoteSheet::PictureTax{"MA Sales Tax", "6.25"};
        model.setSheet(pictureTaxed);
        QCOMPARE(model.pictureBlocker(), std::optional<std::string>("Add at least one item to make a quote picture."));

        model.add(pictureItem("12", "B12"));
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>("Enter the customer's name for the quote picture."));
        // A prospect name of spaces names no one; the quote's customer, even unmatched in Books, does.
        pictureTaxed.prospectName = "   ";
        model.setSheet(pictureTaxed);
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>("Enter the customer's name for the quote picture."));
        // This sheet has no Picture only rate and the sample has no tax, yet the blocker clears
        // after the import. Text that was imported thus counts as having its tax treatment
        // settled, unlike the newly made quote above.
        QuoteSheet sheet;
        sheet.prospectName = "   ";
        QuoteDraft sample({QuoteDraftLine::fromItem(pictureItem("12", "B12"), std::nullopt)});
        sample.setCustomer(booksCustomer("7", "Ada Park"));
        model.importQuoteText(sample.plainText(std::nullopt, 2), {}, sheet);
        QCOMPARE(model.draft().customer()->id, std::string());
        QCOMPARE(model.pictureCustomerName(), std::string("Ada Park"));
        QCOMPARE(model.pictureBlocker(), std::nullopt);

        model.setDiscountError(std::string("Enter a discount of zero or more."));
        QCOMPARE(model.pictureBlocker(), std::optional<std::string>("Enter a discount of zero or more."));
        model.setDiscountError(std::nullopt);
        // A negative fee is refused as text in the sheet, and clearing the field is enough to lift
        // the blocker: an empty fee is not an error.
        sheet.assemblyFeeText = "-4";
        model.setSheet(sheet);
        QCOMPARE(model.pictureBlocker(), std::optional<std::string>("Enter an assembly fee of zero or more."));
        sheet.assemblyFeeText.clear();
        model.setSheet(sheet);

        const std::string line = model.lines().front().id();
        model.setRate(std::nullopt, line);
        QCOMPARE(model.pictureBlocker(), std::optional<std::string>("Enter a rate for every line."));
        model.setRate(Decimal(100), line);
        QCOMPARE(model.pictureBlocker(), std::nullopt);

        // The percentage is left unset, so selecting this tax differs from having no tax at all.
        // The identity is checked first to prove that the tax was really taken into the draft; the
        // message that follows is then about its missing rate.
        BooksTax unrated;
        unrated.id = "9001";
        unrated.name = "Town tax";
        unrated.status = "active";
        model.setTaxes({unrated});
        model.selectTax("9001");
        QCOMPARE(model.draft().tax().value_or(BooksTax{}).id, std::string("9001"));
        QCOMPARE(model.pictureBlocker(),
                 std::optional<std::string>(
                     "The quote's tax has no rate. Choose a Books tax with a rate, or a Picture only rate."));
    }

    void aPictureHoldsTwoHundredLines()
    {
        QuoteModel& model = makeModel();
        QuoteDraft draft;
        // Identities and SKUs differ from line to line, so nothing can be merged and the count is
        // exactly 201, one over the limit. Removing the last line gives 200, which is allowed. The
        // customer is set below so that a missing name cannot be the reason reported.
        for (int index = 0; index < 201; ++index)
            draft.lines.push_back(QuoteDraftLine::fromItem(
                pictureItem("item-" + std::to_string(index), "S" + std::to_string(index)), std::nullopt));
        draft.setCustomer(booksCustomer("7", "Ada Park"));
        model.importQuoteText(draft.plainText(std::nullopt, 2), {}, QuoteSheet{});
        QCOMPARE(model.lineCount(), 201);
        QCOMPARE(
            model.pictureBlocker(),
            std::optional<std::string>("A quote picture holds up to 200 lines. Use Copy text for a longer quote."));
        model.removeLine(model.lines().back().id());
        QCOMPARE(model.pictureBlocker(), std::nullopt);
        QVERIFY(model.plainText()->find("200. ") != std::string::npos);
        QVERIFY(model.simpleText());
    }

    void pictureNamesPhonesAndUnsavedDetails()
    {
        QuoteModel& model = makeModel();
        QVERIFY(!model.hasUnsavedPictureDetails());
        QCOMPARE(model.plainText(), std::nullopt);
        QCOMPARE(model.simpleText(), std::nullopt);

        // The form supplies the picture's name and phone while the sheet has none, with the outer
        // spaces trimmed: "  Ada " becomes "Ada". A phone typed in the sheet then wins, so
        // 555-0199 replaces 555-0100 in pictureSheet, while the empty prospect name still falls
        // back to the form.
        model.setIsNewCustomer(true);
        NewCustomerQuoteForm form;
        form.firstName = "  Ada ";
        form.phone = " 555-0100 ";
        model.setNewCustomerForm(form);
        QCOMPARE(model.pictureCustomerName(), std::string("Ada"));
        QCOMPARE(model.pictureCustomerPhone(), std::string("555-0100"));
        QuoteSheet sheet;
        sheet.project = "Kitchen";
        sheet.phone = " 555-0199";
        model.setSheet(sheet);
        QVERIFY(model.hasUnsavedPictureDetails());
        QCOMPARE(model.pictureSheet().prospectName, std::string("Ada"));
        QCOMPARE(model.pictureSheet().phone, std::string("555-0199"));
        QCOMPARE(model.pictureSheet().project, std::string("Kitchen"));

        // Once the workflow has records, the checkpoint keeps the sheet.
        NewCustomerQuoteProgress progress;
        progress.lead = CreatedCRMLead{"5001"};
        model.setNewCustomerProgress(progress);
        QVERIFY(!model.hasUnsavedPictureDetails());
    }

    void sheetEditsOfAStartedNewCustomerQuoteAreCheckpointed()
    {
        QuoteModel& model = makeModel();
        connect(model, "USD");
        startNewCustomer(model);
        // The checkpoint already exists when the sheet changes, and neither markEdited nor a turn
        // of the event loop follows. setSheet must therefore have saved by the time it returns.
        QuoteSheet sheet;
        sheet.prospectName = "Ada Park";
        model.setSheet(sheet);
        // A second store over the same folder reads the checkpoint back, so the assertion is about
        // what was written and not about what the model still remembers.
        const NewCustomerQuoteStore store(storage(), *clock_);
        const auto saved = store.load("2", "1", ZohoRegion::us);
        QVERIFY(saved);
        QVERIFY(saved->sheet);
        QCOMPARE(saved->sheet->prospectName, std::string("Ada Park"));
    }

    void thePictureOnlyTaxChangesOnlyWhenChosen()
    {
        QuoteModel& model = makeModel();
        model.add(pictureItem("12", "B12"));
        // With no Picture only rate chosen this does nothing. Were it to create one, merely
        // passing the fields through would switch the quote's tax treatment.
        model.updatePictureTax("Town", "5");
        QVERIFY(!model.sheet().customTax);
        QuoteSheet sheet;
        sheet.customTax = QuoteSheet::PictureTax{"MA Sales Tax", "6.25"};
        model.setSheet(sheet);
        // The turn keeps choosing the rate and changing it as two undo steps. Without it, undo
        // could take back both and leave no customTax to compare with "MA Sales Tax".
        nextTurn();
        model.updatePictureTax("Town", "5");
        QCOMPARE(model.sheet().customTax->name, std::string("Town"));
        QCOMPARE(model.sheet().customTax->percentageText, std::string("5"));
        nextTurn();
        model.undo();
        QCOMPARE(model.sheet().customTax->name, std::string("MA Sales Tax"));
        // While a quote loads, nothing is edited.
        model.setIsLoadingQuote(true);
        model.updatePictureTax("City", "7");
        QCOMPARE(model.sheet().customTax->name, std::string("MA Sales Tax"));
    }

    void linksOutOfTheQuoteOpenThroughTheOpener()
    {
        QuoteModel& model = makeModel();
        connect(model, "USD");
        model.openInLayoutPlanwright();
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Add an item with a SKU to open this quote in the Planwright."));
        QCOMPARE(statuses_.back(), std::string("Add an item with a SKU to open this quote in the Planwright."));
        QVERIFY(opened_.empty());

        // An imported customer not found in Books is left out of the link.
        QuoteDraft sample({QuoteDraftLine::fromItem(pictureItem("12", "B12"), std::nullopt),
                           QuoteDraftLine::fromItem(pictureItem("30", "B30"), std::nullopt)});
        sample.setCustomer(booksCustomer("7", "Placeholder Customer"));
        model.importQuoteText(sample.plainText(std::nullopt, 2), {}, QuoteSheet{});
        QCOMPARE(model.draft().customer()->name, std::string("Placeholder Customer"));
        QCOMPARE(model.layoutPlanwrightLink().context, std::nullopt);  // nothing in Books to name
        // Kept to show that a successful opening reports through the status signal alone. The
        // notice left by the import must still be there afterwards, whereas the refused opening
        // above set both.
        const std::string notice = *model.notice();
        model.openInLayoutPlanwright();
        QCOMPARE(opened_.size(), std::size_t{1});
        QVERIFY(opened_.front().find("#tarnel-quote=") != std::string::npos);
        QCOMPARE(statuses_.back(), std::string("Opening 2 SKUs in the Planwright"));
        QCOMPARE(*model.notice(), notice);

        // The created quote's page, only while no edit followed the creation.
        QCOMPARE(model.createdQuoteURL(), std::nullopt);
        // The address joins the Books organization 2 from connect with the estimate's identity
        // 900, and the same pair becomes the context of the layout link. Changing a quantity below
        // cuts the quote loose from that estimate, so opened_ stays at two entries: one layout
        // link and one quote page.
        model.setCreatedEstimate(CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        QCOMPARE(model.createdQuoteURL(), std::optional<std::string>("https://books.zoho.com/app/2#/quotes/900"));
        QCOMPARE(model.layoutPlanwrightLink().context,
                 std::optional<PlanwrightLink::Context>(
                     PlanwrightLink::Context{"2", std::nullopt, BooksQuoteReference{"900", "EST-00042"}}));
        model.openCreatedInZoho();
        QCOMPARE(opened_.back(), std::string("https://books.zoho.com/app/2#/quotes/900"));
        model.setQuantity(3, model.lines()[0].id());
        QCOMPARE(model.createdQuoteURL(), std::nullopt);
        model.openCreatedInZoho();
        QCOMPARE(opened_.size(), std::size_t{2});

        // No design, nothing to open.
        model.openDesign();
        QCOMPARE(opened_.size(), std::size_t{2});
        QCOMPARE(model.designURL(), std::nullopt);
        QCOMPARE(model.planwrightQuoteNote(), std::nullopt);
    }

    void theApplicationsQuoteOpensLinksThroughTheApplicationsOpener()
    {
        // Goes through the application's own quote and not makeModel, since the point is the
        // wiring: the address has to arrive in the fixture's list, which shows that the
        // application handed its opener to the quote.
        AppModelFixture fixture;
        AppModel& app = fixture.start(true);
        QuoteModel& quote = app.quote();
        quote.add(pictureItem("30", "B30"));
        quote.openInLayoutPlanwright();
        QCOMPARE(fixture.opened.size(), std::size_t{1});
        QVERIFY(fixture.opened.front().find("#tarnel-quote=") != std::string::npos);
    }

    void aDesignQuoteTakesTheCatalogItemsItCanName()
    {
        QuoteModel& model = makeModel();
        model.add(pictureItem("99", "W99"));
        nextTurn();
        // Matching ignores case and punctuation, so "b12ws" finds B12_WS. It also makes "B30" and
        // "B-30" the same key, which leaves B30 with two candidates and no match. W40 has one
        // candidate, but it is inactive, and a design takes active items only.
        const std::vector<InventoryItem> catalog{pictureItem("12", "B12_WS"), pictureItem("30", "B30"),
                                                 pictureItem("31", "B-30"),
                                                 pictureItem("40", "W40", Decimal(100), "inactive")};
        std::vector<bool> answers;
        model.startDesignQuote(
            handoff(
                Json{{"version", 1},
                     {"design", Json{{"id", "abc_1"}, {"name", "Ann's kitchen"}, {"cloud", true}}},
                     {"booksOrganizationId", "700"},
                     {"booksQuote", Json{{"id", "77"}, {"number", "QT-77"}}},
                     {"items",
                      Json::array({Json{{"sku", "B12_WS"}, {"quantity", 2}}, Json{{"sku", "b12ws"}, {"quantity", 1}},
                                   Json{{"sku", "B30"}, {"quantity", 1}}, Json{{"sku", "W40"}, {"quantity", 3}}})}}),
            catalog, [&answers](bool done) { answers.push_back(done); });
        QCOMPARE(answers, std::vector<bool>{true});
        // The same item twice is one line; an ambiguous key and an inactive item are kept as written.
        QCOMPARE(model.lines().size(), std::size_t{3});
        // The two spellings add up on the first line: 2 + 1 = 3. The unmatched SKUs get a made-up
        // identity that starts with "import-" and no rate, so the person has to pick an item or
        // enter one.
        QCOMPARE(model.lines()[0].id(), std::string("12"));
        QCOMPARE(model.lines()[0].quantity, Decimal(3));
        QCOMPARE(model.lines()[1].sku, std::string("B30"));
        QVERIFY(model.lines()[1].id().rfind("import-", 0) == 0);
        QCOMPARE(model.lines()[1].rate, std::nullopt);
        QCOMPARE(model.lines()[2].name, std::string("W40"));
        // The 4 counts the entries in the design, not the three lines they became nor the 7 pieces
        // they add up to (2 + 1 + 1 + 3).
        QCOMPARE(model.notice(), std::optional<std::string>("Opened Ann's kitchen from the Planwright: 4 items."));
        QCOMPARE(model.designNotes(),
                 std::vector<std::string>{"2 SKUs aren't in the catalog as one active item: B30, W40. Pick an item or "
                                          "enter a rate for them."});
        QCOMPARE(model.sheet().project, std::string("Ann's kitchen"));
        QCOMPARE(model.designURL().value_or("").find("?project=abc_1") != std::string::npos, true);
        // The Books quote named by the design appears in a note and is not attached to the draft,
        // so this quote is not taken for an edit of QT-77.
        QVERIFY(model.planwrightQuoteNote().value_or("").find("QT-77") != std::string::npos);
        QCOMPARE(model.draft().booksQuote, std::nullopt);
        model.openDesign();
        QCOMPARE(opened_, std::vector<std::string>{*model.designURL()});

        // A repeated note is dropped: the two calls add one entry to the SKU note, which makes
        // two.
        model.addDesignNote("The design's customer is in another Books organization. Choose the customer here.");
        model.addDesignNote("The design's customer is in another Books organization. Choose the customer here.");
        QCOMPARE(model.designNotes().size(), std::size_t{2});

        // Opening a design is one undo step that covers the lines, the sheet and the design's
        // notes together. With the design gone, addDesignNote has nothing to attach to and leaves
        // the list empty.
        nextTurn();
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Opened Ann's kitchen"));
        model.undo();
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.lines()[0].sku, std::string("W99"));
        QVERIFY(model.designNotes().empty());
        QCOMPARE(model.sheet().project, std::string());
        model.addDesignNote("No design, no note.");
        QVERIFY(model.designNotes().empty());
    }

    void aDesignQuoteIsRefusedWhileZohoWorkOrANewCustomerIsUnderWay()
    {
        // The design is marked as not in the cloud, which is why designURL stays empty below even
        // though it has an identity. The test above has the same identity with cloud set and gets
        // an address.
        const auto design = handoff(Json{{"version", 1},
                                         {"design", Json{{"id", "abc_1"}, {"name", "Den"}, {"cloud", false}}},
                                         {"items", Json::array({Json{{"sku", "B30"}, {"quantity", 1}}})}});
        const std::vector<InventoryItem> catalog{pictureItem("30", "B30")};
        QuoteModel& model = makeModel();
        model.setIsPricing(true);
        std::vector<bool> answers;
        model.startDesignQuote(design, catalog, [&answers](bool done) { answers.push_back(done); });
        QCOMPARE(answers, std::vector<bool>{false});
        QCOMPARE(model.notice(), std::optional<std::string>(
                                     "Wait for the current Zoho request to finish, then use Finish in Tarnel again."));
        model.setIsPricing(false);

        connect(model, "USD");
        startNewCustomer(model);
        // Refusal still answers the callback, with false, so a caller is not left waiting. The
        // same list collects both refusals, and the line B12 shows that the started quote was left
        // as it was.
        model.startDesignQuote(design, catalog, [&answers](bool done) { answers.push_back(done); });
        QCOMPARE(answers, (std::vector<bool>{false, false}));
        QCOMPARE(model.notice(), std::optional<std::string>(std::string(QuoteModel::newCustomerHandoffBlocker)));
        QCOMPARE(model.lines()[0].sku, std::string("B12"));

        // One unmatched SKU of a design that is not in the cloud: the singular note, and no address.
        QuoteModel& fresh = makeModel();
        fresh.startDesignQuote(design, {}, {});
        QCOMPARE(fresh.designNotes(),
                 std::vector<std::string>{
                     "1 SKU isn't in the catalog as one active item: B30. Pick an item or enter a rate for it."});
        QCOMPARE(fresh.notice(), std::optional<std::string>("Opened Den from the Planwright: 1 item."));
        QCOMPARE(fresh.designURL(), std::nullopt);
    }

    void importedTextIsCheckedAgainstTheOrganizationAndTheCatalog()
    {
        QuoteModel& model = makeModel();
        connect(model, "USD");
        model.add(pictureItem("99", "W99"));
        nextTurn();
        const QuoteDraft sample({QuoteDraftLine::fromItem(pictureItem("30", "B30"), std::nullopt, 2)});
        // The currency check comes before the quote is replaced. The old line and the old notice
        // are both compared, so a refusal that had already changed something would show.
        QCOMPARE(thrownBy([&] { model.importQuoteText(sample.plainText(std::string("EUR"), 2), {}, QuoteSheet{}); }),
                 std::string("This quote uses EUR, but the selected organization uses USD. Choose a matching "
                             "organization before importing."));
        QCOMPARE(model.lines()[0].sku, std::string("W99"));
        QCOMPARE(model.notice(), std::optional<std::string>("Added W99 to the quote."));
        // The same currency in lower case is the same currency.
        model.importQuoteText(sample.plainText(std::string("usd"), 2), {}, QuoteSheet{});
        QCOMPARE(model.lines()[0].sku, std::string("B30"));
        nextTurn();
        model.undo();

        // Work under way is checked before the text is read: "anything" is not a quote either, yet
        // the message is about waiting and not about the failed import.
        model.setIsLoadingQuote(true);
        QCOMPARE(thrownBy([&] { model.importQuoteText("anything", {}, QuoteSheet{}); }),
                 std::string("Wait for the current Zoho request to finish before importing a quote."));
        model.setIsLoadingQuote(false);
        // rfind with position 0 can match only at the start, so this asks whether the message
        // begins with the prefix and leaves the parser's own wording free.
        QCOMPARE(thrownBy([&] {
                     model.importQuoteText("not a quote", {}, QuoteSheet{});
                 }).rfind("Unable to import quote. ", 0),
                 std::size_t{0});
    }

    void anImportReplacesTheQuoteAsOneStep()
    {
        QuoteModel& model = makeModel();
        model.add(pictureItem("99", "W99"));
        nextTurn();
        // The lines have different identities but the same SKU, so both point at the single
        // catalog entry "b-30". One item identity can serve just one line, as lines are addressed
        // by it in calls such as setQuantity and removeLine.
        QuoteDraft sample({QuoteDraftLine::fromItem(pictureItem("30", "B30"), std::nullopt, 2),
                           QuoteDraftLine::fromItem(pictureItem("31", "B30"), std::nullopt, 1)});
        sample.discount = QuoteDiscount{QuoteDiscount::Kind::amount, Decimal::parse("12.50").value()};
        sample.shippingCharge = Decimal(40);
        const std::string text = sample.plainText(std::string("usd"), 2);
        // The item is inactive and has another rate on purpose. An import takes its identity all
        // the same, unlike a design, but keeps the rate of 100 written in the text and not the
        // catalog's 5.
        const std::vector<InventoryItem> catalog{pictureItem("cat-30", "b-30", Decimal(5), "inactive")};
        QuoteSheet sheet;
        sheet.project = "Porch";
        model.importQuoteText(text, catalog, sheet);
        // Both lines name the one catalog item: the first takes its identity, the second keeps its own.
        QCOMPARE(model.lines().size(), std::size_t{2});
        QCOMPARE(model.lines()[0].id(), std::string("cat-30"));
        QVERIFY(model.lines()[1].id() != "cat-30");
        QCOMPARE(model.lines()[0].rate, std::optional<Decimal>(Decimal(100)));
        // The two amounts are shown differently: the discount drops its trailing zero, 12.50 to
        // 12.5, while shipping is filled out to two places, 40 to 40.00.
        QCOMPARE(model.discountText(), std::string("12.5"));
        QCOMPARE(model.shipping().text(), std::string("40.00"));
        QCOMPARE(model.sheet().project, std::string("Porch"));
        QVERIFY(model.preservesImportedChoices());
        QVERIFY(!model.usesDefaultTax());
        QCOMPARE(model.preservedRateLineIDs().size(), std::size_t{2});
        QVERIFY(model.isPresented());
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Loaded 2 quote lines, replacing the previous local quote."));
        nextTurn();
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Imported a quote"));
        model.undo();
        QCOMPARE(model.lines().size(), std::size_t{1});
        QCOMPARE(model.sheet().project, std::string());

        // A discount larger than the rated subtotal is refused; with an unrated line it is not checked.
        QuoteDraft large({QuoteDraftLine::fromItem(pictureItem("30", "B30", Decimal(400)), std::nullopt)});
        // The discount of 500 is more than the single line at 400, so the import is refused and
        // W99 stays. Adding the unrated line below leaves the subtotal open, and the very same
        // discount is then accepted.
        large.discount = QuoteDiscount{QuoteDiscount::Kind::amount, Decimal(500)};
        QCOMPARE(thrownBy([&] { model.importQuoteText(large.plainText(std::nullopt, 2), {}, QuoteSheet{}); }),
                 std::string("The discount exceeds the imported item subtotal. The current quote was kept."));
        QCOMPARE(model.lines()[0].sku, std::string("W99"));
        large.lines.push_back(QuoteDraftLine::fromItem(pictureItem("41", "B41", std::nullopt), std::nullopt));
        model.importQuoteText(large.plainText(std::nullopt, 2), {}, QuoteSheet{});
        QCOMPARE(model.lines().size(), std::size_t{2});
    }

    void importedChoicesMatchOnlyOneRecordOrBecomePlaceholders()
    {
        QuoteModel& model = makeModel();
        BooksTax stateTax;
        stateTax.id = "t1";
        stateTax.name = "MA Sales Tax";
        stateTax.percentage = Decimal::parse("6.25");
        stateTax.status = "active";
        model.setTaxes({stateTax});
        QuoteDraft sample({QuoteDraftLine::fromItem(pictureItem("30", "B30"), std::nullopt)});
        sample.setCustomer(booksCustomer("7", "Ada Park"));
        // A copy with the same identity and name but 5 in place of 6.25 percent. It becomes a
        // placeholder, so neither the identity nor the name alone makes a match: the text has to
        // agree with a Books tax on its percentage too.
        BooksTax other = stateTax;
        other.percentage = Decimal(5);
        sample.setTax(other);
        model.importQuoteText(sample.plainText(std::nullopt, 2), {}, QuoteSheet{});
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Loaded 1 quote line, replacing the previous local quote."));
        QVERIFY(model.draft().tax());
        QCOMPARE(model.draft().tax()->id, std::string());  // another percentage: a placeholder
        QCOMPARE(model.draft().tax()->percentage, std::optional<Decimal>(Decimal(5)));
        QCOMPARE(model.draft().customer()->id, std::string());

        sample.setTax(stateTax);
        model.importQuoteText(sample.plainText(std::nullopt, 2), {}, QuoteSheet{});
        QCOMPARE(model.draft().tax()->id, std::string("t1"));
    }

    void aPictureImportKeepsItsFilledInNumberUntilThePrintedQuoteChanges()
    {
        QuoteModel& model = makeModel();
        model.add(pictureItem("12", "B12"));
        QuoteSheet sheet;
        sheet.prospectName = "Ada Park";
        model.setSheet(sheet);
        model.setCreatedEstimate(CreatedEstimate{"900", "EST-00042", "draft", std::nullopt});
        // Taken as a value, because the next makeModel destroys the model it came from. The number
        // was not typed: it is filled in from the created estimate, and filledInNumber records
        // that so that it can be taken off again later.
        const PictureQuote picture = model.pictureQuote();
        QCOMPARE(picture.filledInNumber, std::optional<std::string>("EST-00042"));
        QCOMPARE(picture.sheet.number, std::string("EST-00042"));

        QuoteModel& other = makeModel();
        other.importQuotePicture(picture, {pictureItem("12", "B12")});
        QCOMPARE(other.sheet().number, std::string("EST-00042"));
        QCOMPARE(other.filledInNumber(), std::optional<std::string>("EST-00042"));
        // A phone number does not alter what was quoted, so the number stays even after
        // markEdited. A changed quantity does, and the number goes, since the printed quote would
        // no longer be the one Books holds under it. Line "12" has the identity of the catalog
        // item passed to the import.
        QuoteSheet typed = other.sheet();
        typed.phone = "555-0100";
        other.setSheet(typed);
        other.markEdited();
        QCOMPARE(other.sheet().number, std::string("EST-00042"));
        other.setQuantity(2, "12");
        QCOMPARE(other.sheet().number, std::string());
    }

    void anImportOverAPendingZohoWriteSetsTheCheckpointAsideAndNamesTheRecords()
    {
        QuoteModel& model = makeModel();
        connect(model, "USD");
        startNewCustomer(model);
        const std::filesystem::path checkpoint = storage() / "new-customer-quotes" / "com-2-1.json";
        QVERIFY(std::filesystem::exists(checkpoint));
        const std::string text =
            QuoteDraft({QuoteDraftLine::fromItem(pictureItem("30", "B30"), std::nullopt)}).plainText(std::nullopt, 2);

        // Asked first: nothing is replaced and the file stays.
        const std::string question = thrownBy([&] { model.importQuoteText(text, {}, QuoteSheet{}); });
        QVERIFY(model.newCustomer().checkpointQuestion());
        QCOMPARE(question, *model.newCustomer().checkpointQuestion());
        QVERIFY(question.find("5001") != std::string::npos);
        QCOMPARE(model.lines()[0].sku, std::string("B12"));
        QVERIFY(std::filesystem::exists(checkpoint));

        // Confirming carries out the import that was held back, with no second call to
        // importQuoteText: B30 is in place as soon as this returns.
        model.newCustomer().confirmCheckpointSetAside();
        QCOMPARE(model.lines()[0].sku, std::string("B30"));
        QVERIFY(!model.isNewCustomer());
        QVERIFY(!std::filesystem::exists(checkpoint));
        // The checkpoint is renamed and not deleted. The ending after "set-aside-" is not fixed,
        // so the folder is searched by prefix.
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(checkpoint.parent_path()))
            setAside = setAside || entry.path().filename().string().rfind("com-2-1.json.set-aside-", 0) == 0;
        QVERIFY(setAside);
        const std::string notice = model.notice().value_or("");
        QVERIFY2(notice.rfind("Loaded 1 quote line, replacing the previous local quote. Records already created "
                              "remain in Zoho. The saved new-customer quote was set aside",
                              0) == 0,
                 notice.c_str());
        QVERIFY2(notice.find("These records remain in Zoho: ") != std::string::npos &&
                     notice.find("5001") != std::string::npos,
                 notice.c_str());
    }

    void loadingABooksQuoteOnDemoData()
    {
        QuoteModel& model = makeModel();
        model.useDemo({pictureItem("12", "B12")});
        model.add(pictureItem("12", "B12"));
        nextTurn();
        // An identity too long for a whole number maps to customer 201.
        DocumentRecord record = quoteRecord("99999999999999999999", "QT-00012");
        record.customer = "Ada Lane";
        record.currency = "USD";
        record.total = Decimal(30);
        record.lines.push_back(DocumentLine{});
        record.lines.back().name = "Base";
        record.lines.back().sku = "B30";
        record.lines.back().quantity = Decimal(3);
        record.lines.back().rate = Decimal(10);
        int loaded = 0;
        // An invoice is turned away at once, without a notice or a callback. The count checked
        // after the real load would be 2 if this call had run its callback.
        record.kind = DocumentKind::invoices;  // only quotes are loaded
        model.loadQuote(record, [&loaded] { ++loaded; });
        QVERIFY(!model.isLoadingQuote());
        QCOMPARE(model.notice(), std::optional<std::string>("Added B12 to the quote."));
        record.kind = DocumentKind::quotes;
        model.loadQuote(record, [&loaded] { ++loaded; });
        finish(model.idle());
        QCOMPARE(loaded, 1);
        QVERIFY(!model.isLoadingQuote());
        QCOMPARE(model.draft().customer()->id, std::string("201"));
        QCOMPARE(model.lines()[0].sku, std::string("B30"));
        QCOMPARE(model.sheet().number, std::string("QT-00012"));
        QCOMPARE(model.sheet().project, std::string("Lane kitchen"));
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Loaded 1 quote line, replacing the previous local quote."));
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Opened QT-00012"));
        // The number belongs to the same undo step as the lines: undo clears it and redo brings it
        // back, still marked as filled in. The edits below depend on that mark.
        model.undo();
        QCOMPARE(model.lines()[0].sku, std::string("B12"));
        QCOMPARE(model.sheet().number, std::string());
        model.redo();
        QCOMPARE(model.lines()[0].sku, std::string("B30"));
        QCOMPARE(model.filledInNumber(), std::optional<std::string>("QT-00012"));

        // The Books number is filled in: typing a name keeps it, a quantity change takes it off.
        QuoteSheet typed = model.sheet();
        typed.prospectName = "Ada";
        model.setSheet(typed);
        model.markEdited();
        QCOMPARE(model.sheet().number, std::string("QT-00012"));
        nextTurn();
        model.setQuantity(4, model.lines()[0].id());
        QCOMPARE(model.sheet().number, std::string());

        // A numbered record takes 300 off its identity.
        record.id = "4100";
        // 4100 - 300 = 3800. The empty callback shows that a caller need not ask to be told when
        // the load is done.
        model.loadQuote(record, {});
        finish(model.idle());
        QCOMPARE(model.draft().customer()->id, std::string("3800"));
    }

    void aBooksQuoteLoadIsCheckedAndAnOlderLoadIsDropped()
    {
        LoopbackServer server;
        ManualClock signInClock;
        auto planwright = relayPlanwright(server, signInClock);
        ManualClock zohoClock;
        auto zoho = std::make_shared<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), zohoClock);

        QuoteModel& model = makeModel();
        // Without a connection nothing is read.
        model.add(pictureItem("12", "B12"));
        nextTurn();
        // The request ends with a notice and the loading flag is down again, so a quote without a
        // connection is not left locked against edits.
        model.loadQuote(quoteRecord("4100", "QT-9"), {});
        finish(model.idle());
        QCOMPARE(model.notice(), std::optional<std::string>("Connect your Books organization before loading a quote."));
        QVERIFY(!model.isLoadingQuote());

        connect(model, "USD", zoho);
        model.add(pictureItem("12", "B12"));
        nextTurn();
        // Nothing at all while price-list rates are read.
        model.setIsPricing(true);
        model.loadQuote(quoteRecord("4100", "QT-9"), [] { QFAIL("no load may start"); });
        QVERIFY(!model.isLoadingQuote());
        model.setIsPricing(false);

        // A second load cancels the first: the first answer, held back, changes nothing.
        auto held = std::make_shared<Gate>();
        Answer first = estimateAnswer("4100", "USD", "QT-9");
        first.holdUntil = held;
        // The answers are given out in order, so the first request must reach the server before
        // the second is made. Waiting on reached(held) ensures this; without it the second load
        // could receive the held QT-9 answer and the test would hang or check the wrong quote.
        server.on("GET", zohoRelay, std::vector<Answer>{first, estimateAnswer("4200", "USD", "QT-10")});
        std::vector<std::string> loaded;
        model.loadQuote(quoteRecord("4100", "QT-9"), [&loaded] { loaded.push_back("QT-9"); });
        QCOMPARE(model.notice(), std::optional<std::string>("Loading QT-9 into the quote editor…"));
        QVERIFY(reached(held));
        model.loadQuote(quoteRecord("4200", "QT-10"), [&loaded] { loaded.push_back("QT-10"); });
        finish(model.idle());
        // Released after the second load has finished, which is the worst order for a late answer.
        // settle gives it time to arrive, and the list then shows that the cancelled load ran no
        // callback and did not overwrite QT-10.
        held->open();
        SessionFixture::settle();
        QCOMPARE(loaded, std::vector<std::string>{"QT-10"});
        QCOMPARE(model.sheet().number, std::string("QT-10"));
        QCOMPARE(model.lines()[0].sku, std::string("B30"));
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Loaded 1 quote line, replacing the previous local quote."));
        QVERIFY(!model.isLoadingQuote());

        // A quote in another currency is refused and the quote stays.
        server.on("GET", zohoRelay, estimateAnswer("4300", "EUR"));
        model.loadQuote(quoteRecord("4300", "QT-11"), [] { QFAIL("a refused quote is not loaded"); });
        finish(model.idle());
        QCOMPARE(model.notice(),
                 std::optional<std::string>("This quote uses a different currency from the selected organization. The "
                                            "current quote was kept."));
        QCOMPARE(model.sheet().number, std::string("QT-10"));
        QVERIFY(!model.isLoadingQuote());

        // A reset during a load drops its answer without a word.
        auto slow = std::make_shared<Gate>();
        Answer late = estimateAnswer("4400", "USD", "QT-12");
        late.holdUntil = slow;
        server.on("GET", zohoRelay, late);
        model.loadQuote(quoteRecord("4400", "QT-12"), [] { QFAIL("a reset drops the load"); });
        QVERIFY(reached(slow));
        // Counted before the reset, so a message from the reset itself or from the late answer
        // would change the number. The request is known to be at the server by now, which makes
        // this a load cut off midway and not one that had yet to start.
        const std::size_t reports = statuses_.size();
        model.reset();
        slow->open();
        SessionFixture::settle();
        nextTurn();
        QCOMPARE(statuses_.size(), reports);
        QVERIFY(!model.isLoadingQuote());
        QVERIFY(model.lines().empty());
    }
};

TARNEL_TEST_SUITE(QuotePictureImportTests);

}  // namespace tarnel::testing

#include "QuotePictureImportTests.moc"
