// The quote's Zoho side against the loopback server, which plays the relay (Books and CRM) and the
// Planwright (price-list rates, shipping): customer matches, the reference sync, price-list rates,
// creation in Books, shipping by the mile and the new-customer checkpoint.
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"

#include "app/models/Blocking.h"
#include "app/models/quote/QuoteModel.h"
#include "core/common/Json.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightAddressEndpoints.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/quote/PlanwrightPriceListEndpoints.h"
#include "core/storage/NewCustomerQuoteStore.h"
#include "core/storage/QuoteReferenceStore.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/HeldClock.h"
#include "support/LoopbackServer.h"
#include "support/ZohoRelayAnswer.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

// Its own namespace, so its helpers never meet another test file's in a unity batch.
namespace tarnel::testing::quotezoho {
namespace {

// Books and CRM requests both arrive at this one path, so a test cannot set an answer for a single
// Zoho resource. Lists of answers are laid out in the order in which the model sends its requests.
constexpr const char* zohoRelay = zohoRelayPath;
Answer relayed(int status, const Json& body) { return zohoRelayAnswer(status, body); }

// A Books success is code 0 with the rows under a key named for the resource. The key and the Zoho
// path can differ: settings/taxexemptions is answered under "tax_exemptions".
Answer booksList(const std::string& key, Json rows) { return relayed(200, Json{{"code", 0}, {key, std::move(rows)}}); }

// A refusal has both an error status and a nonzero Books code. The pipeline test uses it for CRM
// reads too, where it serves as a plain failure.
Answer booksRefusal() { return relayed(400, Json{{"code", 1001}, {"message", "Invalid request."}}); }

// By default the contact is an active customer who is not taxable, so matching it leaves the quote
// with no tax to choose. Tests about tax pass the differing fields in extra.
Answer contact(const std::string& id, const std::string& name, const std::string& email, Json extra = Json::object())
{
    Json found = {{"contact_id", id},           {"contact_name", name}, {"email", email},
                  {"contact_type", "customer"}, {"status", "active"},   {"is_taxable", false}};
    // The merge overwrites keys that are already there: extra {"is_taxable": true, "tax_id": "62"}
    // replaces the false set above and adds the tax id.
    found.update(extra);
    return relayed(200, Json{{"code", 0}, {"contact", found}});
}

// The customer as the user picks it, before the match. It carries no tax fields, so whatever tax
// reaches the quote must come from the contact answer.
Customer directory(const std::string& id, const std::string& name, const std::string& email)
{
    Customer customer;
    customer.id = id;
    customer.name = name;
    customer.email = email;
    customer.status = "active";
    return customer;
}

// The catalog id becomes the id of the quote line, while the Books item made by booksItem has an
// id of its own. The two share sku and name: catalog item 12 and Books item 5 are both B12. Mixing
// up the ids would make setQuantity or a rate answer point at nothing.
InventoryItem catalogItem(const std::string& id, const std::string& sku)
{
    InventoryItem item;
    item.id = id;
    item.sku = sku;
    item.name = "Cabinet " + sku;
    item.rate = Decimal(100);
    return item;
}

// The rate is 100 here as on the catalog item, so a line that received no price-list rate can be
// recognized by still standing at 100.
BooksQuoteItem booksItem(const std::string& id, const std::string& sku)
{
    BooksQuoteItem item;
    item.id = id;
    item.sku = sku;
    item.name = "Cabinet " + sku;
    item.rate = Decimal(100);
    item.status = "active";
    return item;
}

Answer crmAnswer(const std::string& body) { return relayed(200, parseJson(body).value()); }

// One pipeline sync's reads: the deal layouts, the pipeline of the one layout, the campaigns.
std::vector<Answer> pipelineSync()
{
    // The order is that of the requests: settings/layouts, settings/pipeline, Campaigns. With
    // more_records false the campaigns end after one page, and with one pipeline and one campaign
    // the model can choose both without the user.
    return {crmAnswer(R"({"layouts":[{"id":"1","name":"Standard"}]})"),
            crmAnswer(R"({"pipeline":[{"id":"11","actual_value":"Sales"}]})"),
            crmAnswer(R"({"data":[{"id":"9","Campaign_Name":"Walk-in"}],"info":{"more_records":false}})")};
}

// A Books quote as Books gives it for editing: one line of B12.
Answer booksQuote(const std::string& id, const std::string& number)
{
    // The figures agree with each other, 2 × 100 = 200 for the line and for the total. Only the
    // two ids vary, so a test can tell which of two loads reached the draft.
    return relayed(200, Json{{"code", 0},
                             {"estimate",
                              {{"estimate_id", id},
                               {"estimate_number", number},
                               {"currency_code", "USD"},
                               {"total", 200},
                               {"customer_id", "42"},
                               {"customer_name", "Ann Lee"},
                               {"line_items", Json::array({Json{{"item_id", "5"},
                                                                {"name", "Cabinet B12"},
                                                                {"sku", "B12"},
                                                                {"quantity", 2},
                                                                {"rate", 100},
                                                                {"item_total", 200}}})}}}});
}

// Just enough of a list entry to ask for the quote; customer and lines come with the booksQuote
// answer for the same id.
DocumentRecord quoteRecord(const std::string& id, const std::string& number)
{
    DocumentRecord record;
    record.id = id;
    record.kind = DocumentKind::quotes;
    record.number = number;
    record.currency = "USD";
    return record;
}

// Goes through text, so that a value such as 0.12345 is compared as a decimal and not as the
// nearest binary fraction.
Decimal amount(std::string_view text) { return Decimal::parse(text).value(); }

// Qt's wait keeps the event loop running, which the model needs to receive what the network
// threads hand back. It returns as soon as the condition holds; ten seconds is the limit, and then
// the result is false, so callers have to check it.
bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

// Runs the event loop until the network threads are quiet, then delivers what they handed back:
// after it, an answer that was on its way has landed, so a check that something did not happen
// cannot pass merely because it happened late.
bool drained()
{
    // Idle threads alone are not enough: a finished worker may have left its result as an event
    // that the main thread has not handled yet.
    if (!waitFor([] { return blocking::networkThreadPool().activeThreadCount() == 0; })) return false;
    // Handling one event can post the next, for example when a continuation hands its result on,
    // so a single pass could stop halfway through such a chain.
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Checked again because a delivered answer may itself have started a new request. In that case
    // the result is false and the test fails instead of judging an unsettled state.
    return blocking::networkThreadPool().activeThreadCount() == 0;
}

// The loopback server as the Planwright and its Zoho relay, a Zoho client over it and one quote
// model configured for a Books organization, with its files in a temporary folder.
struct QuoteRelay {
    // Members are destroyed in reverse order, so the model and both clients go before the folder,
    // the clocks and the server they were given. Keep the server and clocks declared first.
    LoopbackServer server;
    ManualClock signInClock;
    ManualClock zohoClock;
    // The model's own clock: its waits (a shipping estimate waiting for the quote) last until the
    // test moves the time on.
    HeldClock clock;
    // The model's stores write here, and Qt removes the folder with the fixture. A second model or
    // a store opened on the same folder sees what the first one saved, which is how the tests look
    // at disk state and play a restart.
    QTemporaryDir folder;
    std::shared_ptr<PlanwrightClient> planwright;
    std::shared_ptr<ZohoClient> zoho;
    std::unique_ptr<QuoteModel> model;
    // Each status text the model has emitted since it was built, oldest first, so back() is the
    // latest.
    std::vector<std::string> statuses;

    QuoteRelay()
    {
        // The Zoho client has no connection of its own: it sends through the relay transport,
        // which uses the same client as the direct calls. One loopback server therefore sees both
        // kinds of request.
        planwright = relayPlanwright(server, signInClock);
        zoho = std::make_shared<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), zohoClock);
        model = std::make_unique<QuoteModel>(QuoteModel::Storage::in(folder.path().toStdString()), QuoteServerService{},
                                             clock);
        QObject::connect(model.get(), &QuoteModel::status,
                         [this](const std::string& text) { statuses.push_back(text); });
    }
    // The reset drops running work first, then the wait lets the network threads finish while the
    // server and clients still exist. Without it a worker could still be using the server while
    // the fixture is being taken apart.
    ~QuoteRelay()
    {
        model->reset();
        waitFor([] { return blocking::networkThreadPool().activeThreadCount() == 0; });
    }

    // Configured with Books choices synced just now, so that showing the quote starts no sync of its own.
    QuoteModel& configure()
    {
        // The snapshot carries the Books organization's id, 2, and the time of the model's own
        // clock, so that its age is zero when the model looks at it.
        QuoteReferenceSnapshot references;
        references.organizationID = "2";
        references.syncedAt = clock.now();
        // Has to be on disk before configure is called below, since that is where the model takes
        // up the organization.
        QuoteReferenceStore(storage()).save(references);
        // Inventory is organization 1 and Books organization 2, and checkpoints are looked up as
        // Books id, then inventory id: load("2", "1"), kept in com-2-1.json. Both use USD, which
        // is why an import in EUR is refused.
        model->configure(zoho, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                         ZohoRegion::us, std::nullopt, std::nullopt);
        // Calling configure twice in a test gives the same object back, so a reference taken
        // earlier stays valid.
        return *model;
    }
    std::filesystem::path storage() const { return folder.path().toStdString(); }

    // The model's Planwright calls, made straight on the loopback Planwright.
    void ratesFromThePlanwright()
    {
        // The shared client is captured by value and the arguments are copied into the inner
        // function, because that one runs on a pool thread after this call has returned.
        model->planwrightPriceListRates = [client = planwright](std::string organizationID, std::string priceListID,
                                                                std::vector<PriceListRateLine> lines) {
            return onThreadPool([client, organizationID, priceListID, lines]() {
                // The optional leaves the model's call a way to give no rates at all; here it
                // holds whatever the endpoint read from the answer. A body it cannot accept
                // surfaces as a failed pricing.
                return std::optional(
                    PlanwrightPriceListEndpoints::priceListRates(*client, organizationID, priceListID, lines));
            });
        };
    }
    void shippingFromThePlanwright()
    {
        // Until this call is set, calculating shipping ends in the request to sign in, so tests
        // that want an estimate must set it or a stub first.
        model->estimateShipping = [client = planwright](std::string destination) {
            return onThreadPool(
                [client, destination] { return PlanwrightAddressEndpoints::shipping(*client, destination); });
        };
    }

    // Relay requests so far as "GET <Zoho path>" or "POST <Zoho path>".
    std::vector<std::string> zohoCalls() const
    {
        std::vector<std::string> calls;
        for (const ReceivedRequest& request : server.requests()) {
            // The server also receives the direct rate and shipping calls. They are skipped, so an
            // empty list means that Zoho was not asked, not that nothing was sent.
            if (request.path != zohoRelay) continue;
            if (request.method == "GET") {
                // A relayed GET has the Zoho path as the value of its second query item. The
                // position matters: at(1) throws if the request has fewer than two items.
                calls.push_back("GET " + request.queryItems().at(1).second);
            } else {
                // A relayed POST has the path in its JSON body. Without one the entry reads "POST
                // " and still counts as a post.
                calls.push_back("POST " + request.json().value("path", ""));
            }
        }
        return calls;
    }
    std::size_t posts() const
    {
        // Writes are counted apart from reads, so a test can prove that a creation was not sent
        // twice even when reads happened in between.
        std::size_t count = 0;
        for (const std::string& call : zohoCalls()) count += call.starts_with("POST ") ? 1 : 0;
        return count;
    }
    // Matches Ann (Books customer 42, not taxable) and waits for the answer.
    void selectAnn()
    {
        // The answer is set before the selection, because selecting sends the request at once.
        server.on("GET", zohoRelay, contact("42", "Ann Lee", "ann@example.com"));
        model->selectCustomer(directory("42", "Ann Lee", "ann@example.com"));
        // Waits for both conditions, as the customer reaches the draft only once the match is
        // answered. A failure here returns from this helper alone; the calling test still runs on.
        QVERIFY(waitFor([this] { return model->draft().customer().has_value() && !model->isResolvingCustomer(); }));
    }
};

}  // namespace

// Qt Test runs the functions under the private slots section as tests, and the helpers under plain
// private are not run. Each test builds its own fixture, server and folder, so the tests do not
// depend on their order.
class QuoteZohoTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSecondSelectionDropsTheFirstAnswer()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        Answer first = contact("41", "Bo Park", "bo@example.com");
        auto slow = std::make_shared<Gate>();
        // The server holds this answer back until the gate is opened, which lets the second
        // request overtake the first.
        first.holdUntil = slow;
        relay.server.on("GET", zohoRelay, std::vector<Answer>{first, contact("42", "Ann Lee", "ann@example.com")});

        model.selectCustomer(directory("41", "Bo Park", "bo@example.com"));
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Matching Bo Park in the selected Zoho Books organization…"));
        // Waits until the first request has reached the server. Otherwise the second request might
        // arrive first, take the held answer, and the test would check the wrong thing.
        QVERIFY(reached(slow));
        model.selectCustomer(directory("42", "Ann Lee", "ann@example.com"));
        QVERIFY(waitFor([&] { return !model.isResolvingCustomer(); }));
        QCOMPARE(model.draft().customer()->id, std::string("42"));

        // The late answer for customer 41 is let go only now. Draining gives it every chance to
        // land before the checks that nothing changed.
        slow->open();
        QVERIFY(drained());
        QCOMPARE(model.draft().customer()->id, std::string("42"));
        // The dropped match must leave no trace in the customer list either: one entry, not two.
        QCOMPARE(model.customers().size(), std::size_t{1});
        QCOMPARE(model.notice(), std::optional<std::string>("Ann Lee selected for the quote."));
        QCOMPARE(relay.statuses.back(), std::string("Ann Lee selected for the quote."));
    }

    // What a matched customer does to the quote's tax: the default tax, its own tax or exemption,
    // or none.
    void theTaxAMatchedCustomerBrings()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // All the ids used in the rows below are in these lists, so no row has to start a sync to
        // find its tax.
        model.setTaxes({BooksTax{"61", "State", Decimal(6), "tax", "active", std::nullopt, std::nullopt},
                        BooksTax{"62", "County", Decimal(1), "tax", "active", std::nullopt, std::nullopt}});
        model.setTaxExemptions({BooksTaxExemption{"71", "RESALE", "", "customer", std::nullopt}});
        model.setDefaultTax("61");
        struct Row {
            const char* id;
            Json fields;
            std::optional<std::string> taxID;
            std::optional<std::string> exemptionID;
        };
        // Customer 41 is taxable without a tax of its own and gets the default 61. Customer 42
        // brings 62, which wins over the default. Customer 43 is exempt under 71 and gets no tax,
        // and 44 has neither. The rows run on one model, so 43 also proves that 62 is taken off
        // and 44 that exemption 71 is.
        const Row rows[] = {
            {"41", Json{{"is_taxable", true}}, "61", std::nullopt},
            {"42", Json{{"is_taxable", true}, {"tax_id", "62"}}, "62", std::nullopt},
            {"43", Json{{"is_taxable", false}, {"tax_exemption_id", "71"}}, std::nullopt, "71"},
            {"44", Json{{"is_taxable", false}}, std::nullopt, std::nullopt},
        };
        for (const Row& row : rows) {
            const std::string email = std::string("c") + row.id + "@example.com";
            relay.server.on("GET", zohoRelay, contact(row.id, "Customer " + std::string(row.id), email, row.fields));
            model.selectCustomer(directory(row.id, "Customer " + std::string(row.id), email));
            QVERIFY(waitFor([&] { return !model.isResolvingCustomer(); }));
            QCOMPARE(model.draft().customer()->id, std::string(row.id));
            // Compares ids as optionals, so that having no tax is an expected value in its own
            // right and not a skipped check.
            QCOMPARE(model.draft().tax() ? std::optional(model.draft().tax()->id) : std::nullopt, row.taxID);
            QCOMPARE(model.draft().taxExemption() ? std::optional(model.draft().taxExemption()->id) : std::nullopt,
                     row.exemptionID);
            // Every tax and exemption was known, so the match must finish without a sync and
            // without asking the user.
            QVERIFY(!model.references().isSyncing());
            QVERIFY(!model.needsCustomerTaxSelection());
        }
    }

    // The match is over before the customer goes on the quote, so a customer whose tax the lists
    // lack starts the forced reference sync even while a price list is chosen.
    void aMissingTaxWithAPriceListStillStartsTheSync()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // The sync's answer below lists price list 7 again, so the chosen list still exists once
        // the lists have been replaced.
        model.setPriceLists({BooksPriceList{"7", "Contractor", std::nullopt, true, true}});
        model.selectPriceList("7");
        QCOMPARE(model.selectedPriceListID(), std::string("7"));
        // The first answer is the match, naming tax 90, which the model does not know. The five
        // that follow are the sync's lists in the order it reads them, and tax 90 is among them.
        relay.server.on(
            "GET", zohoRelay,
            std::vector<Answer>{
                contact("42", "Ann Lee", "ann@example.com", Json{{"is_taxable", true}, {"tax_id", "90"}}),
                booksList("items", Json::array()),
                booksList("taxes",
                          Json::array({Json{{"tax_id", "90"}, {"tax_name", "County"}, {"tax_percentage", 6.5}}})),
                booksList("tax_exemptions", Json::array()), booksList("locations", Json::array()),
                booksList("pricebooks", Json::array({Json{{"pricebook_id", "7"},
                                                          {"name", "Contractor"},
                                                          {"status", "active"},
                                                          {"sales_or_purchase_type", "sales"}}}))});

        model.selectCustomer(directory("42", "Ann Lee", "ann@example.com"));
        // The second request shows that the sync has begun. Waiting for "not syncing" alone could
        // succeed in the moment before it starts.
        QVERIFY(waitFor([&] { return relay.zohoCalls().size() >= 2; }));
        // Six requests are the contact and the five lists; a higher count would mean that a sync
        // ran twice.
        QVERIFY(waitFor([&] { return !model.references().isSyncing() && relay.zohoCalls().size() == 6; }));
        QCOMPARE(relay.zohoCalls(),
                 (std::vector<std::string>{"GET contacts/42", "GET items", "GET settings/taxes",
                                           "GET settings/taxexemptions", "GET locations", "GET pricebooks"}));
        QVERIFY(model.draft().tax());
        // The tax was unknown when the match ended, so the sync has to put it on the quote
        // afterwards, without a second selection by the user.
        QCOMPARE(model.draft().tax()->id, std::string("90"));
        QVERIFY(!model.needsCustomerTaxSelection());
    }

    // The five lists are read as items, taxes, exemptions, locations and price lists, so the
    // refusals in first and fourth place hit items and locations. One failed read must not stop
    // the ones after it.
    void aFailedItemsAndLocationsReadKeepsTheOldItemsAndNamesBoth()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        model.setBooksItems({booksItem("5", "B12")});
        relay.server.on("GET", zohoRelay,
                        std::vector<Answer>{booksRefusal(), booksList("taxes", Json::array()),
                                            booksList("tax_exemptions", Json::array()), booksRefusal(),
                                            booksList("pricebooks", Json::array())});
        // Forced, because configure saved the choices as synced just now and an ordinary sync
        // would have no reason to run.
        model.syncReferences(true);
        QVERIFY(model.references().isSyncing());
        QVERIFY(waitFor([&] { return !model.references().isSyncing(); }));
        // A failed read must not be taken for an empty list: the item set before the sync is still
        // there.
        QCOMPARE(model.booksItems().size(), std::size_t{1});
        QCOMPARE(model.booksItems().front().id, std::string("5"));
        const std::string notice = model.notice().value_or("");
        // The notice names the failed lists in the order they were read, joined by "; ". Taxes
        // came back empty but were read successfully, so they must not appear.
        QVERIFY2(notice.starts_with("Some Zoho Books choices could not sync — items: "), notice.c_str());
        QVERIFY2(notice.find("; locations: ") != std::string::npos, notice.c_str());
        QVERIFY2(notice.find("taxes") == std::string::npos, notice.c_str());
    }

    // A percentage runs from 0 to 100 with 100 included, so 100.5 fails as a percentage and passes
    // as an amount. Plain numbers are read, with an exponent too (1e2 is 100), while a grouping
    // comma, a currency sign, a percent sign or a minus is refused.
    void discountTexts()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        struct Case {
            const char* kind;
            const char* text;
            bool accepted;
        };
        const Case cases[] = {
            {"percentage", "100", true}, {"percentage", "100.5", false}, {"percentage", "10%", false},
            {"percentage", "-1", false}, {"amount", "100", true},        {"amount", "100.5", true},
            {"amount", "1e2", true},     {"amount", "1,000", false},     {"amount", "$5", false},
        };
        for (const Case& row : cases) {
            model.setDiscountKind(row.kind);
            model.setDiscountText(row.text);
            // The exact text is compared because this quote has no customer and no lines, so an
            // accepted discount can still leave some other blocker.
            const bool refused = model.creationBlocker() ==
                                 std::optional<std::string>("Enter a nonnegative discount (percentage: 0–100).");
            QVERIFY2(refused != row.accepted, row.text);
            // The stored value is checked for accepted texts alone; for a refused one the draft's
            // discount is not looked at.
            if (row.accepted) QCOMPARE(model.draft().discount->value, amount(row.text));
        }
    }

    // Rates are applied to the whole quote or not at all. An answer for one of three lines is
    // refused entirely, so the quote never mixes new and old rates by accident.
    void onePlanwrightRateForThreeLinesChangesNothing()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        relay.ratesFromThePlanwright();
        model.setBooksItems({booksItem("5", "B12"), booksItem("6", "B15"), booksItem("8", "B18")});
        model.setPriceLists({BooksPriceList{"7", "Contractor", std::nullopt, true, true}});
        for (const auto& [id, sku] : {std::pair{"12", "B12"}, {"15", "B15"}, {"18", "B18"}})
            model.add(catalogItem(id, sku));
        // A copy, not a reference, so that it keeps the state from before pricing for the
        // comparison at the end.
        const QuoteDraft before = model.draft();
        // Names Books item 5 alone. If it were applied in part, B12 would drop from 100 to 80 and
        // the comparison of the drafts would show it.
        relay.server.on("POST", "/api/tarnel/price-list-rates",
                        Answer::json(200, R"({"rates":[{"itemId":"5","quantity":1,"rate":80}]})"));

        model.selectPriceList("7");
        QVERIFY(model.isPricing());
        QVERIFY(waitFor([&] { return !model.isPricing(); }));
        QCOMPARE(model.notice(),
                 std::optional<std::string>("Price-list rates could not be applied. The quote was kept. The "
                                            "Planwright returned price-list rates Tarnel could not read. The quote "
                                            "was kept."));
        QVERIFY(model.draft() == before);
        // An unreadable answer ends the pricing; it does not send the lines to Books as a second
        // attempt.
        QVERIFY(relay.zohoCalls().empty());
    }

    // The Planwright takes quantities of at most four decimals: one line of 0.12345 sends every
    // line to Books, one request each.
    void aQuantityOfFiveDecimalsTakesTheBooksRoute()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // The direct rate call is available here, so going to Books can come only from the
        // quantity and not from the call being unset.
        relay.ratesFromThePlanwright();
        model.setBooksItems({booksItem("5", "B12"), booksItem("6", "B15")});
        model.setPriceLists({BooksPriceList{"7", "Contractor", std::nullopt, true, true}});
        model.add(catalogItem("12", "B12"));
        model.add(catalogItem("15", "B15"));
        // Lines are addressed by catalog id, 12, and not by Books item id, 5.
        model.setQuantity(amount("0.12345"), "12");
        // The quantity keeps its five decimals. Were it rounded to four on entry, the direct route
        // would fit and the test would lose its point.
        QCOMPARE(*model.lineQuantity("12"), amount("0.12345"));
        // The first answer gives Books item 5 a rate of 95.5. The second is an empty list, which
        // means that the price list has no rate for that item, not that the read failed.
        relay.server.on(
            "GET", zohoRelay,
            std::vector<Answer>{booksList("items", Json::array({Json{{"item_id", "5"}, {"pricebook_rate", "95.5"}}})),
                                booksList("items", Json::array())});

        model.selectPriceList("7");
        QVERIFY(waitFor([&] { return !model.isPricing(); }));
        QCOMPARE(relay.zohoCalls(), (std::vector<std::string>{"GET items/pricebookrate", "GET items/pricebookrate"}));
        // Counts requests on all paths, so it also proves that the direct rate endpoint was not
        // tried before Books.
        QCOMPARE(relay.server.requests().size(), std::size_t{2});
        QCOMPARE(model.lines()[0].rate, std::optional<Decimal>(amount("95.5")));
        // B15 had no price-list rate and stays at 100; the notice below has to name it, since the
        // quote is now priced from two sources.
        QCOMPARE(model.lines()[1].rate, std::optional<Decimal>(Decimal(100)));
        QCOMPARE(model.selectedPriceListID(), std::string("7"));
        QCOMPARE(model.notice(), std::optional<std::string>("Books price-list rates applied. Custom lines keep their "
                                                            "rates. Contractor has no rate for B15, so it keeps its "
                                                            "rate."));
    }

    // After a creation Books may or may not have made, the same draft cannot be created again
    // until the user says Books was checked.
    void aDoublePressPostsOnceAndALostAnswerKeepsTheDraftLocked()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        model.setBooksItems({booksItem("5", "B12")});
        model.add(catalogItem("12", "B12"));
        relay.selectAnn();
        // Nothing blocks the quote before the first press, so a blocker seen later comes from the
        // lost answer.
        QCOMPARE(model.creationBlocker(), std::nullopt);
        // The server accepted the creation and would report estimate 4100, but the answer is cut
        // off on the way. The client cannot tell this from a creation that never happened.
        Answer lost = relayed(201, Json{{"code", 0}, {"estimate", {{"estimate_id", "4100"}, {"status", "draft"}}}});
        lost.dropAfter = 4;
        relay.server.on(
            "POST", zohoRelay,
            std::vector<Answer>{
                lost,
                relayed(201, Json{{"code", 0},
                                  {"estimate",
                                   {{"estimate_id", "4101"}, {"estimate_number", "QT-9"}, {"status", "draft"}}}})});

        model.createOrOpen();
        // The second press comes before the event loop has run, so it must be stopped by the
        // creation already marked as running.
        model.createOrOpen();
        QVERIFY(model.isCreating());
        QVERIFY(waitFor([&] { return !model.isCreating(); }));
        QCOMPARE(relay.posts(), std::size_t{1});
        QVERIFY(model.notice()->starts_with("Could not confirm draft creation. No automatic retry was made; check "
                                            "Zoho Books Quotes before trying again. "));
        QVERIFY(model.creationUnconfirmed());
        QVERIFY(!model.canEditDraft());
        QVERIFY(model.creationBlocker()->starts_with("The last creation of this draft could not be confirmed."));

        // A press while the result is unconfirmed must send nothing. Draining first makes sure
        // that a request would have been counted by now.
        model.createOrOpen();
        QVERIFY(drained());
        QCOMPARE(relay.posts(), std::size_t{1});

        // Confirming lifts the block and nothing more; the second post comes from the press that
        // follows it.
        model.confirmCheckedCreation();
        QCOMPARE(model.creationBlocker(), std::nullopt);
        model.createOrOpen();
        QVERIFY(waitFor([&] { return !model.isCreating(); }));
        QCOMPARE(relay.posts(), std::size_t{2});
        QCOMPARE(model.notice(), std::optional<std::string>("Draft QT-9 created in Zoho Books."));
    }

    // The checkpoint may be the only trace of the lead and of a conversion that may have happened:
    // an import asks first, then sets the file aside and names what it recorded.
    void anImportWhileAWriteIsPendingSetsTheCheckpointAside()
    {
        QuoteRelay relay;
        // A store on the model's own folder, so the checkpoint is on disk before the model is
        // configured and is then taken up as a saved run.
        NewCustomerQuoteStore store(relay.storage(), relay.clock);
        NewCustomerQuoteSnapshot checkpoint;
        checkpoint.booksID = "2";
        checkpoint.inventoryID = "1";
        checkpoint.form.firstName = "Ada";
        checkpoint.progress.lead = CreatedCRMLead{"5001"};
        // A recorded lead with a pending step means that the lead exists for certain, while the
        // outcome of the conversion is unknown. Both must turn up in the final notice.
        checkpoint.progress.pendingStep = "Converting lead to account, contact, and deal";
        store.save(checkpoint);
        QuoteModel& model = relay.configure();
        QVERIFY(model.isNewCustomer());

        const std::string text = "Quote\nCurrency: USD\n\nItems:\n1. B12 — Cabinet B12: 2 × 100.00 = 200.00\n\n"
                                 "Subtotal: USD 200.00\nEstimated total: USD 200.00";
        // The test accepts the import throwing as well as returning; what matters is the state
        // checked below.
        try {
            model.importQuoteText(text, {}, QuoteSheet{});
        } catch (const TarnelError&) {
        }
        // While the question is open nothing has changed yet: the lead is named, the quote is
        // still the new customer's, no line was imported and the file can still be loaded.
        QVERIFY(model.newCustomer().checkpointQuestion());
        QVERIFY(model.newCustomer().checkpointQuestion()->find("CRM lead 5001") != std::string::npos);
        QVERIFY(model.isNewCustomer());
        QVERIFY(model.lines().empty());
        QVERIFY(store.load("2", "1", ZohoRegion::us));

        // Confirming also carries out the import that was waiting, so the line appears without a
        // second call to importQuoteText.
        model.newCustomer().confirmCheckpointSetAside();
        QCOMPARE(model.lines().size(), std::size_t{1});
        QVERIFY(!model.isNewCustomer());
        const std::string notice = model.notice().value_or("");
        QVERIFY2(
            notice.find("The saved new-customer quote was set aside on this computer as “com-2-1.json.set-aside-") !=
                std::string::npos,
            notice.c_str());
        QVERIFY2(notice.find("These records remain in Zoho: CRM lead 5001, the unconfirmed step “Converting lead to "
                             "account, contact, and deal”.") != std::string::npos,
                 notice.c_str());
        // The store no longer finds the checkpoint under its usual name, yet the file survives
        // under the new one. The search goes by prefix because the rest of the name is not fixed
        // here.
        QVERIFY(!store.load("2", "1", ZohoRegion::us));
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(relay.storage() / "new-customer-quotes"))
            setAside = setAside || entry.path().filename().string().starts_with("com-2-1.json.set-aside-");
        QVERIFY(setAside);
    }

    // The currency is compared before any line is put on, so a refused import leaves the quote
    // empty. The amounts themselves are valid and cannot be what causes the refusal.
    void anImportInAnotherCurrencyIsRefused()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        const std::string text = "Quote\nCurrency: EUR\n\nItems:\n1. B12 — Cabinet B12: 2 × 100.00 = 200.00\n\n"
                                 "Subtotal: EUR 200.00\nEstimated total: EUR 200.00";
        // Stays empty if nothing is thrown, so the comparison below fails in that case too.
        std::string refusal;
        try {
            model.importQuoteText(text, {}, QuoteSheet{});
        } catch (const TarnelError& error) {
            refusal = error.what();
        }
        QCOMPARE(refusal, std::string("This quote uses EUR, but the selected organization uses USD. Choose a matching "
                                      "organization before importing."));
        QVERIFY(model.lines().empty());
    }

    // The charge follows the text while it is typed, and leaving the field only tidies the text:
    // 12.5 is already the charge before it is shown as 12.50.
    void typedShipping()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        model.shipping().setText("12.5");
        QCOMPARE(model.draft().shippingCharge, amount("12.5"));
        model.shipping().finishEditing();
        QCOMPARE(model.shipping().text(), std::string("12.50"));
        // A refused text sets the error but leaves the last good charge, 12.5, on the quote.
        for (const char* refused : {"$5", "1,000", "-1"}) {
            model.shipping().setText(refused);
            QCOMPARE(model.shipping().error(), std::optional<std::string>("Enter a non-negative shipping amount."));
            QCOMPARE(model.draft().shippingCharge, amount("12.5"));
        }
        // Empty text means no shipping: the charge becomes zero without an error, and the field
        // stays empty instead of turning into 0.00.
        model.shipping().setText("");
        QCOMPARE(model.shipping().error(), std::nullopt);
        QVERIFY(model.draft().shippingCharge.isZero());
        model.shipping().finishEditing();
        QCOMPARE(model.shipping().text(), std::string());
    }

    void shippingByTheMileRefusals()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // No shipping call is set yet, and that is reported before the address is looked at, which
        // is also empty here.
        model.shipping().calculate();
        QCOMPARE(model.shipping().estimateError(),
                 std::optional<std::string>(
                     "Sign in to Brimmoral (Settings → Brimmoral account) to work out shipping by the mile."));
        // This stub would answer at once, so the refusal below can come only from the address:
        // "12" has two characters and the minimum is three.
        model.estimateShipping = [](std::string) { return readyTask(ShippingEstimate{}); };
        model.shipping().setDestination("12");
        model.shipping().calculate();
        QCOMPARE(model.shipping().estimateError(),
                 std::optional<std::string>("Enter a delivery address of 3 to 300 characters."));
        QVERIFY(!model.shipping().isEstimating());
    }

    // An estimate that arrives while Zoho work holds the quote waits for it, on the model's clock,
    // for 60 seconds at most.
    void anEstimateWaitsUpToAMinuteForTheQuote()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        relay.shippingFromThePlanwright();
        // The amount has three decimals, so it also shows the rounding to cents: 123.456 is put on
        // as 123.46.
        relay.server.on("POST", "/api/tarnel/shipping",
                        Answer::json(200, R"({"currency":"USD","origin":"Warehouse","destination":"1 Main St",)"
                                          R"("miles":41.2,"dollarsPerMile":3,"amount":123.456})"));
        model.shipping().setDestination("1 Main St");
        // Settles the change of address first, so that it does not run together with the
        // calculated charge in the undo history.
        nextTurnSettled();

        // Pricing ends within the minute: the charge is put on as one step.
        model.shipping().calculate();
        QVERIFY(model.shipping().isEstimating());
        // Set before the event loop runs again, so the quote is already busy when the estimate
        // arrives, however fast the server answers.
        model.setIsPricing(true);
        QVERIFY(relay.server.waitForRequests(1));
        // Polls with a zero timeout because the wait on the held clock is begun from the event
        // loop. A blocking wait here would stop that loop, and the sleeper would never appear.
        const auto waitsOnItsClock = [&relay] {
            return waitFor([&relay] { return relay.clock.waitForSleepers(1, std::chrono::milliseconds(0)); });
        };
        QVERIFY(waitsOnItsClock());
        QVERIFY(model.shipping().isEstimating());
        // One second short of the limit, so the estimate must still be waiting.
        relay.clock.advance(std::chrono::seconds(59));
        QVERIFY(waitsOnItsClock());
        QVERIFY(model.shipping().isEstimating());
        // The clock is not moved here: the end of pricing alone must let the charge through.
        model.setIsPricing(false);
        QVERIFY(waitFor([&] { return !model.shipping().isEstimating(); }));
        QCOMPARE(model.draft().shippingCharge, amount("123.46"));
        QCOMPARE(model.shipping().text(), std::string("123.46"));
        QVERIFY(model.shipping().estimate());
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Calculated shipping"));

        // Still busy after the minute: nothing is put on.
        nextTurnSettled();
        model.shipping().setDestination("2 Main St");
        model.shipping().calculate();
        model.setIsPricing(true);
        QVERIFY(relay.server.waitForRequests(2));
        // Advances on each poll, not once, because the answer may arrive after an advance. Its
        // minute would then count from the later time and a single step would not use it up.
        QVERIFY(waitFor([&] {
            relay.clock.advance(std::chrono::seconds(61));
            return !model.shipping().isEstimating();
        }));
        QCOMPARE(model.shipping().estimateError(),
                 std::optional<std::string>(
                     "Zoho was still working on the quote, so shipping wasn't put on. Calculate again in a moment."));
        // The charge of the first address stays; giving up on the second estimate does not clear
        // it.
        QCOMPARE(model.draft().shippingCharge, amount("123.46"));
        model.setIsPricing(false);
    }

    // A calculated charge belongs to the customer's address: undo takes it back in one step, a
    // change of customer removes it, a typed charge survives the change.
    void aCalculatedChargeGoesWithItsCustomer()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // Answers at once with 10 miles at 4 dollars, 40 in all, and repeats the address it was
        // given.
        model.estimateShipping = [](std::string destination) {
            ShippingEstimate estimate;
            estimate.origin = "Warehouse";
            estimate.destination = destination;
            estimate.miles = 10;
            estimate.dollarsPerMile = 4;
            estimate.amount = 40;
            return readyTask(estimate);
        };
        relay.selectAnn();
        // The turns of the event loop here and below close one change before the next begins, so
        // that a single undo takes back the charge and not the customer or the address.
        nextTurnSettled();
        model.shipping().setDestination("1 Main St");
        nextTurnSettled();
        model.shipping().calculate();
        QVERIFY(waitFor([&] { return !model.shipping().isEstimating(); }));
        QCOMPARE(model.draft().shippingCharge, Decimal(40));
        nextTurnSettled();
        QCOMPARE(model.undoTitle(), std::optional<std::string>("Calculated shipping"));
        // Charge, text and estimate go together in one step, while the address stays because it
        // was typed in an earlier one.
        model.undo();
        QVERIFY(model.draft().shippingCharge.isZero());
        QCOMPARE(model.shipping().text(), std::string());
        QCOMPARE(model.shipping().estimate(), std::nullopt);
        QCOMPARE(model.shipping().destination(), std::string("1 Main St"));
        model.redo();
        QCOMPARE(model.draft().shippingCharge, Decimal(40));
        QVERIFY(model.shipping().estimate());

        // The 40 on the quote was worked out for the previous customer's address, so it must not
        // pass to customer 43.
        relay.server.on("GET", zohoRelay, contact("43", "Bo Park", "bo@example.com"));
        model.selectCustomer(directory("43", "Bo Park", "bo@example.com"));
        QVERIFY(waitFor([&] { return !model.isResolvingCustomer(); }));
        QCOMPARE(model.draft().customer()->id, std::string("43"));
        QVERIFY(model.draft().shippingCharge.isZero());
        QCOMPARE(model.shipping().text(), std::string());

        // A typed charge is the user's own decision and is not tied to an address, so it stays
        // when the customer changes back to 42.
        model.shipping().setText("25");
        relay.server.on("GET", zohoRelay, contact("42", "Ann Lee", "ann@example.com"));
        model.selectCustomer(directory("42", "Ann Lee", "ann@example.com"));
        QVERIFY(waitFor([&] { return !model.isResolvingCustomer(); }));
        QCOMPARE(model.draft().customer()->id, std::string("42"));
        QCOMPARE(model.draft().shippingCharge, Decimal(25));
    }

    // A reset while the estimate is out drops its answer.
    void aResetDropsARunningEstimate()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        relay.shippingFromThePlanwright();
        Answer estimate = Answer::json(200, R"({"currency":"USD","origin":"Warehouse","destination":"1 Main St",)"
                                            R"("miles":10,"dollarsPerMile":4,"amount":40})");
        auto slow = std::make_shared<Gate>();
        estimate.holdUntil = slow;
        relay.server.on("POST", "/api/tarnel/shipping", estimate);
        model.shipping().setDestination("1 Main St");
        model.shipping().calculate();
        // The request is at the server and unanswered, so the reset meets an estimate that is
        // really under way.
        QVERIFY(reached(slow));
        // Configuring again resets the same model object. The estimate must end at once, without
        // waiting for the held answer.
        relay.configure();
        QVERIFY(!model.shipping().isEstimating());
        slow->open();
        QVERIFY(drained());
        QVERIFY(model.draft().shippingCharge.isZero());
        QCOMPARE(model.shipping().estimate(), std::nullopt);
        // The dropped estimate must not come back as an error either.
        QCOMPARE(model.shipping().estimateError(), std::nullopt);
    }

    // Unforced syncs wait a minute after the last start, and half an hour after the last success,
    // on the model's clock.
    void pipelineSyncsAreThrottledOnTheModelsClock()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        // Showing the new-customer quote starts the first sync; it fails, and leaves no success
        // to wait for.
        relay.server.on("GET", zohoRelay, booksRefusal());
        model.changeToNewCustomer();
        QVERIFY(model.isNewCustomer());
        // Returns whether a sync is running straight after the call, read before the event loop
        // can finish it, then waits for its end. The first use finds the sync begun by
        // changeToNewCustomer and sees it through to its failure.
        auto syncs = [&model](bool force) {
            model.crm().sync(force);
            const bool started = model.crm().isSyncing();
            waitFor([&model] { return !model.crm().isSyncing(); });
            return started;
        };
        QVERIFY(syncs(false));
        QVERIFY(model.crm().pipelineSyncError());
        // 59 seconds after the last start is still within the minute; two more make 61, and the
        // next call may run.
        relay.clock.advance(std::chrono::seconds(59));
        QVERIFY(!syncs(false));
        relay.clock.advance(std::chrono::seconds(2));
        relay.server.on("GET", zohoRelay, pipelineSync());
        QVERIFY(syncs(false));
        QVERIFY2(!model.crm().pipelineSyncError(), model.crm().pipelineSyncError().value_or("").c_str());
        QCOMPARE(model.crm().pipelines().size(), std::size_t{1});
        // The default pipeline and the one walk-in campaign are chosen for the new customer.
        QCOMPARE(model.crm().selectedPipelineID(), std::string("11"));
        QCOMPARE(model.crm().selectedCampaignID(), std::string("9"));
        QCOMPARE(model.crm().pipelineSelectionBlocker(), std::nullopt);

        // From here the last success counts: 61 seconds is past the minute but not the half hour,
        // and 21 minutes is still too early. Eleven more make just over 32, and the sync runs.
        relay.clock.advance(std::chrono::seconds(61));
        QVERIFY(!syncs(false));
        relay.clock.advance(std::chrono::minutes(20));
        QVERIFY(!syncs(false));
        relay.clock.advance(std::chrono::minutes(11));
        relay.server.on("GET", zohoRelay, pipelineSync());
        QVERIFY(syncs(false));
        // Forced right after a success, when an ordinary call would be held back.
        relay.server.on("GET", zohoRelay, pipelineSync());
        QVERIFY(syncs(true));
        // Two requests from the failed first sync and three from each of the three that succeeded.
        // The calls that were held back add none.
        QCOMPARE(relay.zohoCalls().size(), std::size_t{2 + 3 + 3 + 3});
    }

    // An exact half cent goes to the even cent: 2.345 becomes 2.34 and 2.355 becomes 2.36. Short
    // amounts are filled up to two decimals, and text that is not a number stays as typed.
    void theDealAmountIsTidiedToCents()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        model.changeToNewCustomer();
        for (const auto& [typed, tidied] :
             {std::pair{"2.345", "2.34"}, {"2.355", "2.36"}, {"12.5", "12.50"}, {"twelve", "twelve"}}) {
            // The form is replaced as a whole, so it is copied first to keep its other fields.
            NewCustomerQuoteForm form = model.newCustomerForm();
            form.amount = typed;
            model.setNewCustomerForm(form);
            model.crm().finishEditingDealAmount();
            QCOMPARE(model.newCustomerForm().amount, std::string(tidied));
        }
    }

    void aSecondBooksLoadCancelsTheFirst()
    {
        QuoteRelay relay;
        QuoteModel& model = relay.configure();
        Answer first = booksQuote("7001", "QT-1");
        auto slow = std::make_shared<Gate>();
        first.holdUntil = slow;
        relay.server.on("GET", zohoRelay, std::vector<Answer>{first, booksQuote("7002", "QT-2")});
        std::vector<std::string> loaded;
        // The callback reports a finished load, so the list shows which of the two loads got that
        // far.
        model.loadQuote(quoteRecord("7001", "QT-1"), [&loaded] { loaded.push_back("QT-1"); });
        QVERIFY(reached(slow));
        model.loadQuote(quoteRecord("7002", "QT-2"), [&loaded] { loaded.push_back("QT-2"); });
        QVERIFY(waitFor([&] { return !model.isLoadingQuote(); }));
        QCOMPARE(loaded, std::vector<std::string>{"QT-2"});
        QCOMPARE(model.draft().booksQuote->id, std::string("7002"));

        slow->open();
        QVERIFY(drained());
        // The late answer must neither call its callback nor replace the quote, and the sheet's
        // number has to agree with the draft.
        QCOMPARE(loaded, std::vector<std::string>{"QT-2"});
        QCOMPARE(model.draft().booksQuote->id, std::string("7002"));
        QCOMPARE(model.sheet().number, std::string("QT-2"));
    }

    // A conversion whose answer was lost may have made the account, contact and deal: the step
    // stays pending in the checkpoint on disk and creation is refused until it is confirmed.
    void aLostConversionAnswerLeavesAPendingStepAndABlocker()
    {
        QuoteRelay relay;
        QuoteModel& model = startNewCustomer(relay);
        loseTheConversionAnswer(relay);

        model.createOrOpen();
        QVERIFY(model.isCreating());
        QVERIFY(!model.canEditDraft());
        QVERIFY(waitFor([&] { return !model.isCreating(); }));
        // The first three requests are the pipeline sync. The rest is the creation: make the lead,
        // read its conversion options, convert it, and nothing after the lost answer.
        QCOMPARE(relay.zohoCalls(), (std::vector<std::string>{
                                        "GET settings/layouts", "GET settings/pipeline", "GET Campaigns", "POST Leads",
                                        "GET Leads/5000/__conversion_options", "POST Leads/5000/actions/convert"}));
        const std::string convertingStep = "Converting lead to account, contact, and deal";
        QCOMPARE(model.newCustomerProgress().pendingStep, std::optional<std::string>(convertingStep));
        // The lead was confirmed by its own answer and stays recorded; only the conversion is in
        // doubt. A later run can go on from lead 5000.
        QCOMPARE(model.newCustomerProgress().lead, std::optional<CreatedCRMLead>(CreatedCRMLead{"5000"}));
        QVERIFY2(model.notice()->starts_with("No automatic retry was made. Check Zoho before retrying. "),
                 model.notice()->c_str());
        QCOMPARE(model.creationBlocker(), std::optional<std::string>("The result of " + convertingStep +
                                                                     " is unconfirmed. Check Zoho before retrying "
                                                                     "that step."));
        // Read through a store of its own, so the check covers the file and not the model's
        // memory.
        const auto stored = NewCustomerQuoteStore(relay.storage(), relay.clock).load("2", "1", ZohoRegion::us);
        QVERIFY(stored);
        QCOMPARE(stored->progress.pendingStep, std::optional<std::string>(convertingStep));
        QCOMPARE(stored->progress.lead, std::optional<CreatedCRMLead>(CreatedCRMLead{"5000"}));

        // Nothing is sent again until the user confirms the step was checked.
        model.createOrOpen();
        QVERIFY(drained());
        // The two posts are the lead and the conversion from the first run; the refused press
        // added none.
        QCOMPARE(relay.posts(), std::size_t{2});
        // Stands for the user having checked Zoho: it clears the pending step and with it the
        // blocker.
        model.newCustomer().retryCheckedStep();
        QCOMPARE(model.newCustomerProgress().pendingStep, std::nullopt);
        QCOMPARE(model.creationBlocker(), std::nullopt);
    }

    // After a restart a second model on the same folder takes the run up from its checkpoint: the
    // lead recorded there is used, never created again.
    void aRestartedModelContinuesFromTheCheckpoint()
    {
        QuoteRelay relay;
        QuoteModel& model = startNewCustomer(relay);
        loseTheConversionAnswer(relay);
        model.createOrOpen();
        QVERIFY(waitFor([&] { return !model.isCreating(); }));
        QCOMPARE(relay.zohoCalls().back(), std::string("POST Leads/5000/actions/convert"));

        // The first model is left untouched, and the second shares just the folder, the clock and
        // the client. What it knows of the run has to come from the checkpoint.
        QuoteModel restarted(QuoteModel::Storage::in(relay.storage()), QuoteServerService{}, relay.clock);
        restarted.configure(relay.zoho, Organization{"1", "Inventory", "USD", 2}, Organization{"2", "Books", "USD", 2},
                            ZohoRegion::us, std::nullopt, std::nullopt);
        QVERIFY(restarted.isNewCustomer());
        QCOMPARE(restarted.newCustomerProgress().lead, std::optional<CreatedCRMLead>(CreatedCRMLead{"5000"}));
        QCOMPARE(restarted.newCustomerForm().email, std::string("ann@example.com"));
        QCOMPARE(restarted.lineCount(), 1);
        relay.server.on("GET", zohoRelay, pipelineSync());
        // The new model reads the CRM choices afresh, and they must be there before the quote can
        // be created.
        restarted.crm().sync(true);
        QVERIFY(waitFor([&] { return !restarted.crm().isSyncing(); }));
        relay.server.on("GET", zohoRelay, relayed(204, Json()));
        restarted.newCustomer().retryCheckedStep();
        QVERIFY2(!restarted.creationBlocker(), restarted.creationBlocker().value_or("").c_str());
        // The server still remembers the first run's requests, among them its "POST Leads". The
        // count marks where the second run begins, so that those are cut off before the checks.
        const std::size_t firstRunAndSync = relay.zohoCalls().size();
        restarted.createOrOpen();
        QVERIFY(waitFor([&] { return !restarted.isCreating(); }));
        std::vector<std::string> calls = relay.zohoCalls();
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(firstRunAndSync));
        QVERIFY(!calls.empty());
        // A second lead would be a duplicate in the CRM, so the run has to go straight on to
        // converting lead 5000.
        QCOMPARE(std::count(calls.begin(), calls.end(), std::string("POST Leads")), 0);
        QCOMPARE(calls.back(), std::string("POST Leads/5000/actions/convert"));
        QCOMPARE(restarted.newCustomerProgress().lead, std::optional<CreatedCRMLead>(CreatedCRMLead{"5000"}));
    }

    // A reset while the lead request is out: the late answer records nothing, writes no
    // checkpoint and sets no notice.
    void aResetDuringANewCustomerRequestChangesNothing()
    {
        QuoteRelay relay;
        QuoteModel& model = startNewCustomer(relay);
        Answer lead = crmWrite(R"({"id":"5000"})");
        auto slow = std::make_shared<Gate>();
        lead.holdUntil = slow;
        relay.server.on("POST", zohoRelay, lead);
        model.createOrOpen();
        QVERIFY(reached(slow));
        NewCustomerQuoteStore store(relay.storage(), relay.clock);
        // The step is written to disk as pending before its answer is known. If the program
        // stopped now, the checkpoint would still tell that a lead may have been made.
        const auto before = store.load("2", "1", ZohoRegion::us);
        QVERIFY(before);
        QCOMPARE(before->progress.pendingStep, std::optional<std::string>("Creating CRM lead"));

        model.reset();
        slow->open();
        QVERIFY(drained());
        QVERIFY(!model.isCreating());
        QVERIFY(!model.isNewCustomer());
        QCOMPARE(model.newCustomerProgress().lead, std::nullopt);
        QCOMPARE(model.notice(), std::nullopt);
        // The file keeps the pending step as it was before the reset. The lead's answer came too
        // late to be recorded, so its result still counts as unconfirmed.
        const auto after = store.load("2", "1", ZohoRegion::us);
        QVERIFY(after);
        QCOMPARE(after->progress.lead, std::nullopt);
        QCOMPARE(after->progress.pendingStep, std::optional<std::string>("Creating CRM lead"));
    }

    // The application model hands the quote the session's guarded shipping call.
    void theApplicationModelWorksOutShippingThroughTheSession()
    {
        AppModelFixture fixture;
        AppModel& app = fixture.startSignedIn();
        QVERIFY(app.isConnected());
        // The amount deliberately differs from 10 × 2.5, so the charge checked below can come only
        // from the amount field. 0.125 is an exact half cent and goes to the even cent, 0.12.
        fixture.session.server.on("POST", "/api/tarnel/shipping",
                                  Answer::json(200,
                                               R"({"currency":"USD","origin":"Warehouse","destination":"1 Main St",)"
                                               R"("miles":10,"dollarsPerMile":2.5,"amount":0.125})"));
        QuoteModel& quote = app.quote();
        quote.shipping().setDestination("1 Main St");
        quote.shipping().calculate();
        QVERIFY(quote.shipping().isEstimating());
        QVERIFY(waitFor([&] { return !quote.shipping().isEstimating(); }));
        QCOMPARE(quote.shipping().estimateError(), std::nullopt);
        QCOMPARE(quote.draft().shippingCharge, amount("0.12"));
        QCOMPARE(fixture.session.requestsTo("/api/tarnel/shipping"), std::size_t{1});
    }

    // Signing out never deletes a saved new-customer quote that names Zoho records: it is set
    // aside, and the records are named.
    void signOutSetsASavedQuoteAsideAndNamesItsRecords()
    {
        AppModelFixture fixture;
        fixture.chooseOrganization(shopOrganization("100", "North Shop"));
        // The stored sign-in, the chosen organization and the checkpoint must all be in place
        // before start, because the application takes them up from there.
        fixture.session.store(fixture.session.connection("stored"));
        NewCustomerQuoteStore store(fixture.storage(), fixture.clock);
        NewCustomerQuoteSnapshot checkpoint;
        // One organization serves as both Books and inventory here, so both ids are 100, and the
        // store is asked for that pair at the end.
        checkpoint.booksID = "100";
        checkpoint.inventoryID = "100";
        checkpoint.progress.lead = CreatedCRMLead{"5001"};
        store.save(checkpoint);
        AppModel& app = fixture.start();
        QVERIFY(app.quote().isNewCustomer());
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));

        app.signOut();
        // Sign-out is given longer than the usual ten seconds, and the remaining events are
        // delivered after it before the message is read.
        QVERIFY(QTest::qWaitFor([&] { return app.signingOut()->isFinished(); }, 30'000));
        AppModelFixture::drain();
        QCOMPARE(app.connectionMessage(),
                 std::optional<std::string>("A saved new-customer quote was set aside on this computer at sign-out. "
                                            "These records remain in Zoho: CRM lead 5001."));
        bool setAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(fixture.storage() / "new-customer-quotes"))
            setAside = setAside || entry.path().filename().string().find(".set-aside-") != std::string::npos;
        QVERIFY(setAside);
        QVERIFY(!store.load("100", "100", ZohoRegion::us));
    }

private:
    // The details are inserted as JSON text, so the caller passes a complete object such as
    // {"id":"5000"}.
    static Answer crmWrite(const std::string& details)
    {
        return relayed(201, parseJson(R"({"data":[{"code":"SUCCESS","status":"success","message":"done","details":)" +
                                      details + "}]}")
                                .value());
    }
    // The lead is made, the conversion's answer is lost on the way.
    static void loseTheConversionAnswer(QuoteRelay& relay)
    {
        // Reads get an empty 204 from here on, among them the one for the conversion options. Call
        // this after startNewCustomer, whose pipeline sync needs its own answers first.
        relay.server.on("GET", zohoRelay, relayed(204, Json()));
        Answer lost = crmWrite(R"({"Accounts":"6001","Contacts":"6002","Deals":"6003"})");
        // Nothing of this answer gets through, though the server has received the request and
        // would have reported three new records.
        lost.dropAfter = 0;
        relay.server.on("POST", zohoRelay, std::vector<Answer>{crmWrite(R"({"id":"5000"})"), lost});
    }
    // A new customer's quote with one Books line, its form filled in and its CRM choices synced,
    // ready to be created.
    static QuoteModel& startNewCustomer(QuoteRelay& relay)
    {
        QuoteModel& model = relay.configure();
        model.setBooksItems({booksItem("5", "B12")});
        model.add(catalogItem("12", "B12"));
        // Showing the new-customer quote syncs the CRM pipelines at once: their answers come first.
        relay.server.on("GET", zohoRelay, pipelineSync());
        model.changeToNewCustomer();
        NewCustomerQuoteForm form = model.newCustomerForm();
        form.firstName = "Ann";
        form.lastName = "Lee";
        form.email = "ann@example.com";
        form.dealName = "Lee kitchen";
        model.setNewCustomerForm(form);
        // Without a tax the quote needs no tax choice, which could otherwise block the creation.
        model.setTaxMode(QuoteTaxMode::none);
        // The pipeline and the campaign are chosen by this sync, and creation needs both.
        waitFor([&model] { return !model.crm().isSyncing(); });
        const auto blocker = model.creationBlocker();
        // Only a warning, since QVERIFY returns without a value and cannot be used in a function
        // that returns a reference. The tests' own checks then fail with this reason in the log.
        if (blocker) qWarning("%s", blocker->c_str());
        return model;
    }
    // Delivers the changes the model settles on the next turn of the event loop.
    static void nextTurnSettled()
    {
        // One pass is enough for changes that the model itself posted. It does not wait for the
        // network; drained is there for that.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
};

}  // namespace tarnel::testing::quotezoho

namespace tarnel::testing {

namespace quotezoho {
TARNEL_TEST_SUITE(QuoteZohoTests);
}  // namespace quotezoho

}  // namespace tarnel::testing

#include "QuoteZohoTests.moc"
