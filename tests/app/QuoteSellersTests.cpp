// Who sells a quote, through the real sales desk signed in over the loopback Planwright: a fresh
// desk over the storage an earlier run left (as after a restart), with nothing opened but the quote.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ListedExchange.h"

#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/Blocking.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/packages/QuotePackageModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/square/SquareClaimDocument.h"
#include "app/models/square/SquareSaleRows.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/common/Clock.h"
#include "core/common/Date.h"
#include "core/common/Format.h"
#include "core/common/Json.h"
#include "core/documents/InvoicePayments.h"
#include "core/refunds/QuoteSale.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/square/QuoteClaimsFile.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DocumentStore.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <span>
#include <sys/stat.h>
#endif

#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "support/Patience.h"
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

using Seller = QuoteSale::Seller;

// The shop's quotes: QT-2 in a package's combined link the Planwright lists (its parts in another
// order than QT-2 first), QT-3 with $100.00 of its $597.00 claimed from a Square sale before the
// restart, QT-4 the replacement of INV-7's exchange under way, QT-5 sold by nothing, QT-6 paid
// whole by a claimed sale, QT-7 and QT-8 the replacements of INV-8's and INV-9's exchanges under
// way, with a part of QT-7's $500.00 claimed and all of QT-8's, QT-9 with a listed link Tarnel
// can't read.
struct ShopQuote {
    const char* id;
    const char* number;
    const char* total;
};
constexpr ShopQuote shopQuotes[] = {{"2002", "QT-2", "756.00"}, {"2003", "QT-3", "597.00"}, {"2004", "QT-4", "400.00"},
                                    {"2005", "QT-5", "300.00"}, {"2006", "QT-6", "425.00"}, {"2007", "QT-7", "500.00"},
                                    {"2008", "QT-8", "500.00"}, {"2009", "QT-9", "200.00"}};

Json linkOfQT2AndQT5()
{
    return Json{
        {"id", "L9"},
        {"organizationId", "100"},
        {"customerId", "99"},
        {"estimateId", "2002"},
        {"estimateNumber", "QT-2"},
        {"currency", "USD"},
        {"amount", 756},
        {"state", "open"},
        {"url", "https://squareup.com/pay/L9"},
        {"combined",
         Json{{"amount", 1056},
              {"quotes", Json::array({Json{{"estimateId", "2005"}, {"estimateNumber", "QT-5"}, {"amount", 300}},
                                      Json{{"estimateId", "2002"}, {"estimateNumber", "QT-2"}, {"amount", 756}}})}}}};
}

// Exchange `id` of invoice `number` onto quote `quoteID`, under way in `state`.
std::string exchangeOnto(const std::string& id, const std::string& number, const std::string& quoteID,
                         const std::string& state)
{
    return listedExchange(id, "700" + number.substr(number.size() - 1), number, quoteID, state, 100).dump();
}

// Quotes of Ada Park (customer 99) as the quotes' snapshot a sync left.
void storeQuotes(AppModelFixture& fixture, std::span<const ShopQuote> quotes)
{
    std::vector<DocumentRecord> records;
    for (const ShopQuote& quote : quotes) {
        const Json json{{"estimate_id", quote.id},
                        {"estimate_number", quote.number},
                        {"customer_name", "Ada Park"},
                        {"customer_id", "99"},
                        {"status", "sent"},
                        {"date", "2026-12-01"},
                        {"currency_code", "USD"},
                        {"total", quote.total}};
        records.push_back(DocumentRecord::fromZoho(json, DocumentKind::quotes, fixture.clock.now(), true));
    }
    DocumentStore(fixture.storage())
        .save(DocumentSnapshot{.kind = DocumentKind::quotes,
                               .organizationID = "100",
                               .region = ZohoRegion::us,
                               .records = records,
                               .syncedAt = fixture.clock.now()});
}

// The loopback Planwright of the shop, counting the checkout starts and the exchanges' checks it is sent.
struct StoredDesk {
    std::mutex mutex;
    std::vector<std::string> checkoutStarts;
    std::vector<std::string> checks;

    void serve(AppModelFixture& fixture)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        storeQuotes(fixture, shopQuotes);
        fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [](const ReceivedRequest& request) {
            Json links = Json::array();
            for (const auto& [name, value] : request.queryItems())
                if (name == "estimateId" && (value == "2002" || value == "2005")) {
                    Json listed = linkOfQT2AndQT5();
                    listed["estimateId"] = value;
                    listed["amount"] = value == "2005" ? 300 : 756;
                    links.push_back(listed);
                } else if (name == "estimateId" && value == "2009") {
                    links.push_back(Json{{"organizationId", "100"}, {"estimateId", "2009"}, {"state", "open"}});
                }
            return Answer::json(200, writeJson(Json{{"configured", true}, {"links", links}}));
        });
        // Every invoice's refunds, or one invoice's: the exchanges under way.
        fixture.session.server.on("GET", "/api/tarnel/refunds",
                                  Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[)" +
                                                        exchangeOnto("R7", "INV-7", "2004", "open") + "," +
                                                        exchangeOnto("R8", "INV-8", "2007", "recording") + "," +
                                                        exchangeOnto("R9", "INV-9", "2008", "recording") + "]}"));
        fixture.session.server.answerWith("POST", "/api/tarnel/refunds/actions",
                                          [this](const ReceivedRequest& request) {
                                              std::lock_guard lock(mutex);
                                              checks.push_back(request.json().value("id", ""));
                                              return Answer::json(503, R"({"error":"Down for a moment"})");
                                          });
        fixture.session.server.on("GET", "/api/tarnel/checkouts", Answer::json(200, R"({"live":true,"checkouts":[]})"));
        fixture.session.server.answerWith("POST", "/api/tarnel/checkouts", [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            checkoutStarts.push_back(request.json().value("estimateId", ""));
            return Answer::json(503, R"({"error":"Down for a moment"})");
        });
    }
    std::vector<std::string> starts()
    {
        std::lock_guard lock(mutex);
        return checkoutStarts;
    }
    std::vector<std::string> checksSent()
    {
        std::lock_guard lock(mutex);
        return checks;
    }
};

DocumentRecord shopRecord(AppModel& app, const char* number)
{
    return app.documents(DocumentKind::quotes).record(number).value_or(DocumentRecord());
}

// Asks every quote's sellers once, as a press would, and waits until their checkouts and links are read.
bool shopSellersRead(AppModel& app)
{
    QuoteSellers& sellers = app.sales().sellers();
    for (const ShopQuote& quote : shopQuotes) (void)sellers.refusal(shopRecord(app, quote.number), Seller::package);
    // The kept claims too: until they are read every start waits on them rather than answering.
    return QTest::qWaitFor(
        [&] {
            return sellers.claimsRead() && std::ranges::all_of(shopQuotes, [&](const ShopQuote& quote) {
                const QuoteSale sale = sellers.sale(shopRecord(app, quote.number));
                return sale.held.read && sale.paymentLinks.read;
            });
        },
        10000);
}

// A first run that has the Planwright's answers to claims of $100.00 for QT-3 and $425.00 (the
// whole) for QT-6, as the Square sales model tells the sellers; then a fresh run over its storage.
AppModel& restartedAfterClaims(AppModelFixture& fixture)
{
    {
        AppModel& first = fixture.startSignedIn();
        if (!QTest::qWaitFor([&] { return first.payments().organization().has_value(); }, 10000))
            qWarning("The first run's organization was not read.");
        first.sales().sellers().claimAnswered("P3", "2003", 10000, "USD");
        first.sales().sellers().claimAnswered("P6", "2006", 42500, "USD");
        first.sales().sellers().claimAnswered("P8", "2007", 10000, "USD");
        first.sales().sellers().claimAnswered("P9", "2008", 50000, "USD");
        const QFuture<void> tidied = first.keyringTidied();
        if (!QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000)) qWarning("The keyring was not tidied.");
        fixture.model.reset();
        AppModelFixture::drain();
    }
    AppModel& app = fixture.start();
    if (!QTest::qWaitFor([&] { return app.payments().isAccountCurrent() && app.payments().organization().has_value(); },
                         10000))
        qWarning("The fresh run's account was not read.");
    return app;
}

std::size_t postsTo(const AppModelFixture& fixture, const std::string& path)
{
    std::size_t count = 0;
    for (const ReceivedRequest& request : fixture.session.server.requests())
        count += request.method == "POST" && request.path == path ? 1 : 0;
    return count;
}

// The loopback Planwright of a shop whose quotes nothing on it sells: QT-2 ($756.00) has no link
// and no checkout, and the refunds of every invoice are read as `refunds` answers.
struct KeptFileDesk {
    std::mutex mutex;
    int checkoutPosts = 0;

    void serve(AppModelFixture& fixture, Answer refunds)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        storeQuotes(fixture, std::span(shopQuotes, 1));
        fixture.session.server.on("GET", "/api/tarnel/payment-links",
                                  Answer::json(200, R"({"configured":true,"links":[]})"));
        fixture.session.server.on("GET", "/api/tarnel/refunds", std::move(refunds));
        fixture.session.server.on("GET", "/api/tarnel/checkouts", Answer::json(200, R"({"live":true,"checkouts":[]})"));
        fixture.session.server.answerWith("POST", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++checkoutPosts;
            return Answer::json(503, R"({"error":"Down for a moment"})");
        });
    }
    int posts()
    {
        std::lock_guard lock(mutex);
        return checkoutPosts;
    }
};

// What stands at a kept file's name before the start.
using KeptFile = std::function<void(const std::filesystem::path&)>;

KeptFile keptText(std::string text)
{
    return [text = std::move(text)](const std::filesystem::path& file) {
        std::ofstream(file, std::ios::binary) << text;
    };
}

// The hostile things a kept file may be, whatever its content.
std::vector<std::pair<std::string, KeptFile>> hostileKeptFiles(const std::string& sound)
{
    return {
        {"cut short", keptText(sound.substr(0, sound.size() / 2))},
        {"100,000 [", keptText(std::string(100'000, '['))},
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }},
        {"a FIFO", [](const std::filesystem::path& file) { (void)::mkfifo(file.c_str(), 0600); }},
        {"a link to /dev/zero", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
        {"300 MB",
         [sound](const std::filesystem::path& file) {
             keptText(sound)(file);
             std::filesystem::resize_file(file, std::uintmax_t{300} << 20);
         }},
    };
}


// The loopback Planwright's Square sales and review queue, as lists the test sets and a write
// changes: each write is answered as succeeded under its own key with the sale as `written` says,
// and the lists then show what it made of the sale.
struct SquareDesk {
    std::mutex mutex;
    std::vector<Json> sales;
    std::vector<Json> items;
    std::function<Json(const Json& body)> written;
    int writes = 0;

    void serve(AppModelFixture& fixture)
    {
        fixture.session.server.answerWith("GET", "/api/tarnel/square-sales", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            return Answer::json(200, writeJson(Json{{"sales", sales}}));
        });
        fixture.session.server.answerWith("GET", "/api/tarnel/square-review", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            return Answer::json(200, writeJson(Json{{"items", items}, {"can", Json{{"resolve", true}, {"recover", true}}}}));
        });
        fixture.session.server.on(
            "GET", "/api/tarnel/square-health",
            Answer::json(200, R"({"level":"green","live":true,"reasons":[],"openReviews":0,"zohoCalls":1,"zohoBudget":10})"));
        fixture.session.server.answerWith("POST", "/api/tarnel/square-review", [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            ++writes;
            const Json body = request.json();
            const Json sale = written(body);
            items.clear();
            std::erase_if(sales, [&](const Json& each) { return each["paymentId"] == sale["paymentId"]; });
            if (sale["state"] == "unclaimed") sales.push_back(sale);
            return Answer::json(200, writeJson(Json{
                                         {"sale", sale},
                                         {"operation", Json{{"key", body.value("operationKey", "")}, {"state", "succeeded"}}}}));
        });
    }
    int writesAnswered()
    {
        std::lock_guard lock(mutex);
        return writes;
    }
};

// Sale `paymentID` of `cents` waiting for a claim, or claimed for quote `quoteID` of Ada Park.
Json squareSale(const std::string& paymentID, int cents, const std::string& quoteID = {})
{
    Json sale{{"paymentId", paymentID}, {"amount", cents},   {"currency", "USD"},
              {"paidAt", 1796223600000}, {"sourceType", "CARD"}, {"state", quoteID.empty() ? "unclaimed" : "claimed"}};
    if (!quoteID.empty())
        sale["claim"] = Json{{"byName", "Sam"},
                             {"at", 1796223600000},
                             {"customerId", "99"},
                             {"target", Json{{"kind", "quote"}, {"id", quoteID}, {"number", "QT-" + quoteID.substr(3)}}},
                             {"byMe", true}};
    return sale;
}

// A review item about `sale`, offering `action`.
Json squareItem(const std::string& id, const Json& sale, const std::string& action)
{
    Json subject{{"kind", "payment"}, {"amount", sale["amount"]}, {"currency", "USD"}, {"paidAt", sale["paidAt"]},
                 {"owner", sale["state"] == "claimed" ? "quote" : "unclaimed"}, {"state", sale["state"]}};
    if (sale.contains("claim")) subject["claim"] = sale["claim"];
    return Json{{"id", id},           {"kind", "payment"}, {"subjectId", sale["paymentId"]},
                {"code", "claim_stopped"}, {"message", "The claim stopped part way."},
                {"createdAt", 1796223600000}, {"actions", Json::array({action})}, {"subject", subject}};
}

}  // namespace
#endif

#ifndef Q_MOC_RUN
namespace {

constexpr const char* packageLinkPath = "/api/tarnel/payment-links/combined";

// The loopback Planwright of a package of QT-1 ($300.00) and QT-2 ($800.00): the quotes' checkouts
// answer once the gate opens; the combined link is answered as `answered` and listed so under each
// quote once asked for.
struct PackageDesk {
    std::mutex mutex;
    Json answered;
    int linkPosts = 0;
    int checkoutPosts = 0;
    std::shared_ptr<Gate> checkoutsRead = std::make_shared<Gate>();
    // The link's answer closes after this many bytes, lost to Tarnel though the link was made.
    std::optional<std::size_t> cutAfter;
    // Where set, the quotes' links are listed, once the link was asked for, when it opens.
    std::shared_ptr<Gate> relisted;

    void serve(AppModelFixture& fixture)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        constexpr ShopQuote packaged[] = {{"4101", "QT-1", "300.00"}, {"4102", "QT-2", "800.00"}};
        storeQuotes(fixture, packaged);
        const Json plan{{"configured", true},
                        {"currency", "usd"},
                        {"quotes", Json::array({Json{{"estimateId", "4101"}, {"number", "QT-1"}, {"total", 300}},
                                                Json{{"estimateId", "4102"}, {"number", "QT-2"}, {"total", 800}}})},
                        {"deposits", Json::array()},
                        {"credits", Json::array()}};
        fixture.session.server.on("GET", packageLinkPath, Answer::json(200, writeJson(plan)));
        fixture.session.server.answerWith("POST", packageLinkPath, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++linkPosts;
            Answer made = Answer::json(200, writeJson(Json{{"link", answered}}));
            made.dropAfter = cutAfter;
            return made;
        });
        fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            Json links = Json::array();
            for (const auto& [name, value] : request.queryItems())
                if (name == "estimateId" && linkPosts > 0)
                    for (const Json& part : answered["combined"]["quotes"])
                        if (part["estimateId"] == value) {
                            Json listed = answered;
                            listed["estimateId"] = value;
                            listed["estimateNumber"] = part["estimateNumber"];
                            listed["amount"] = part["amount"];
                            links.push_back(listed);
                        }
            Answer listed = Answer::json(200, writeJson(Json{{"configured", true}, {"links", links}}));
            if (linkPosts > 0) listed.holdUntil = relisted;
            return listed;
        });
        Answer checkouts = Answer::json(200, R"({"live":true,"checkouts":[]})");
        checkouts.holdUntil = checkoutsRead;
        fixture.session.server.on("GET", "/api/tarnel/checkouts", checkouts);
        fixture.session.server.on("GET", "/api/tarnel/refunds",
                                  Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})"));
        fixture.session.server.answerWith("POST", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++checkoutPosts;
            return Answer::json(503, R"({"error":"Down for a moment"})");
        });
    }
    int posts(bool links)
    {
        std::lock_guard lock(mutex);
        return links ? linkPosts : checkoutPosts;
    }
};

// The combined link of QT-1 and QT-2 with each part's charge, in the order given.
Json packageLinkOf(std::vector<std::pair<const char*, int>> parts)
{
    Json quotes = Json::array();
    int amount = 0;
    for (const auto& [number, charge] : parts) {
        const std::string id = std::string(number) == "QT-1" ? "4101" : "4102";
        quotes.push_back(Json{{"estimateId", id}, {"estimateNumber", number}, {"amount", charge}});
        amount += charge;
    }
    return Json{{"id", "L1"},
                {"organizationId", "100"},
                {"customerId", "99"},
                {"estimateId", "4101"},
                {"estimateNumber", "QT-1"},
                {"currency", "USD"},
                {"amount", 300},
                {"state", "open"},
                {"url", "https://squareup.com/pay/L1"},
                {"combined", Json{{"amount", amount}, {"quotes", quotes}}}};
}

}  // namespace
#endif

class QuoteSellersTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFreshDeskKnowsEverySellerFromWhatIsStored();
    void aClaimedPartPaymentIsNotAskedForAgainByALinkOrAPackage();
    void eachSellerAsksWhatIsLeftCountingEachPaymentOnce();
    void aClaimsRetainerComesOffOnceWhateverWasReadFirst();
    void aPackagesRefreshReadsAgainTheLinksItsHeldQuoteWaitsOn();
    void aQuotePaidByItsClaimRefusesEverySellerOnceTheClaimIsCounted();
    void aDemoClaimIsPaidOnceByAnExchangeAndByItsInvoiceAfterARestartToo();
    void claimsThatPayAQuotesTotalTakeNoFurtherClaimAndKeepWhatTheyPaidOver();
    void onePressMakesAPackagesLinkAndTheLinkInAnyFormSellsItsQuotesAfterARestartToo();
    void anotherComputersExchangeHoldsItsReplacementUntilTheExchangesAreRead();
    void aShownClaimSheetSendsNothingOnceTheExchangesRetriesEnd();
    void aClaimSheetNamesNoFigureAnotherComputersExchangeLeavesUntold();
    void aClaimSheetShowsNoFigureBeforeWhatItRestsOnIsRead();
    void anExchangeOnALaterPageOfEveryInvoicesRefundsHoldsItsReplacement();
    void aPackageLinkWhoseAnswerWasLostHoldsItsQuotesUntilTheirLinksAreRead();
    void theDeskLetsGoOfItsModelsBeforeTheStoreTheyHold();
    void aKeptFileThatCantBeReadRefusesWhatTheSoundOneRefusesWithASentence();
    void aClaimAnsweredBeforeTheKeptClaimsAreReadOutlivesARunThatEndsFirst();
    void aKeptClaimFollowsWhatThePlanwrightSaysOfItsSale();
    void aStartAsksAboutTheQuotesOfTheOldestKeptClaims();
    void whatAQuoteKeepsFollowsEachClaimAnsweredAndGone();
};

// The models hold the store by reference: none of them may outlive it as the desk goes.
void QuoteSellersTests::theDeskLetsGoOfItsModelsBeforeTheStoreTheyHold()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    SalesDesk& desk = app.sales();
    auto gone = std::make_shared<std::vector<std::string>>();
    const auto note = [&](QObject* object, const char* name) {
        QObject::connect(object, &QObject::destroyed, [gone, name] { gone->push_back(name); });
    };
    note(&desk.sellers(), "store");
    note(&desk.checkouts(), "checkouts");
    note(&desk.refunds(), "refunds");
    note(&desk.squareSales(), "square sales");
    note(&desk.packages(), "packages");
    fixture.model.reset();
    AppModelFixture::drain();
    QCOMPARE(gone->size(), 5u);
    QCOMPARE(gone->back(), std::string("store"));
}

// Through the desk: INV-7's exchange onto QT-4, made on another computer, is known only from the
// Planwright's refunds of every invoice. While that read has not answered, or after it failed, no
// start of QT-4 is sent, and each says why. Failed past its retries, it is read again only when asked:
// QT-4's card offers its checkout, and the press or the quote shown again reads it. Once it answers,
// a start that waited goes on by itself: QT-4 is the exchange's and QT-3 is sold.
void QuoteSellersTests::anotherComputersExchangeHoldsItsReplacementUntilTheExchangesAreRead()
{
    enum class Again { none, press, shown };
    struct Case {
        const char* name;
        // Every read fails until the retries are spent; the read asked after them waits at the gate.
        bool failing;
        Again again;
    };
    const Case cases[] = {
        {"the read held", false, Again::none},
        {"the reads failed to the last retry, then a press", true, Again::press},
        {"the reads failed to the last retry, then the quote shown again", true, Again::shown},
    };
    const QString checking = QStringLiteral("Checking whether QT-4 is the replacement in an exchange…");
    const QString givenUp = QStringLiteral(
        "Tarnel couldn't read the Planwright's exchanges, so it can't tell whether QT-4 is already the replacement "
        "in one, and it isn't sold yet. Tarnel no longer reads them by itself; try again to read them now.");
    for (const Case& each : cases) {
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        const auto gate = std::make_shared<Gate>();
        const auto release = qScopeGuard([&] { gate->open(); });
        const std::string listed =
            R"({"live":true,"canRefund":true,"refunds":[)" + exchangeOnto("R7", "INV-7", "2004", "open") + "]}";
        auto everyRead = std::make_shared<std::atomic<int>>(0);
        auto failing = std::make_shared<std::atomic<bool>>(each.failing);
        fixture.session.server.answerWith("GET", "/api/tarnel/refunds", [=](const ReceivedRequest& request) {
            for (const auto& [name, value] : request.queryItems())
                if (name == "invoiceId") return Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})");
            ++*everyRead;
            if (failing->load()) return Answer::json(503, R"({"error":"Down for a moment"})");
            Answer answer = Answer::json(200, listed);
            answer.holdUntil = gate;
            return answer;
        });
        AppModel& app = fixture.startSignedIn();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        CheckoutModel& checkouts = app.sales().checkouts();
        RefundModel& refunds = app.sales().refunds();
        DocumentModel& documents = app.documents(DocumentKind::quotes);
        CheckoutSectionView card;
        showQuoteCard(card, app, "QT-4");
        QTRY_VERIFY(documents.selected() && documents.selected()->number == "QT-4");
        QVERIFY2(shopSellersRead(app), each.name);

        if (each.failing) {
            // The retries' own waits add up to more than a loaded machine's 20 s.
            QTRY_VERIFY2_WITH_TIMEOUT(refunds.exchangesRead() == QuoteSale::Read::failedUntilAsked, each.name,
                                      hangPatienceMs);
            const int spent = everyRead->load();
            QVERIFY2(spent >= 1 + RefundModel::exchangesRetries, qPrintable(QString::number(spent)));
            // Nothing reads again by itself (no retry is armed nor a read on its way), and the card
            // says how to, its checkout offered.
            QTRY_COMPARE(card.startExplanation(), givenUp);
            QCOMPARE(everyRead->load(), spent);
            QVERIFY2(card.startEnabled(), each.name);
            QCOMPARE(checkouts.notice("2004"), std::nullopt);
            failing->store(false);
            if (each.again == Again::press) {
                card.start();
            } else {
                documents.setQuery("QT-3");
                QTRY_VERIFY(documents.selected() && documents.selected()->number == "QT-3");
                documents.setQuery("QT-4");
                QTRY_VERIFY(documents.selected() && documents.selected()->number == "QT-4");
            }
            QTRY_VERIFY2_WITH_TIMEOUT(gate->reached(), each.name, 10000);
            QCOMPARE(everyRead->load(), spent + 1);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(gate->reached(), each.name, 10000);
            QCOMPARE(everyRead->load(), 1);
        }

        // While the read is on its way every start waits, and says so; a refusal is said as it is pressed.
        for (const char* number : {"QT-4", "QT-3"}) checkouts.start(shopRecord(app, number));
        QCOMPARE(checkouts.notice("2004"), std::optional<std::string>(checking.toStdString()));
        QuoteSellers& sellers = app.sales().sellers();
        for (const Seller seller : {Seller::exchange, Seller::package, Seller::paymentLink, Seller::claim})
            QVERIFY2(sellers.refusal(shopRecord(app, "QT-4"), seller, "new").value_or("").starts_with("Checking whether QT-4"),
                     each.name);
        QVERIFY2(desk.starts().empty(), each.name);
        QTRY_COMPARE(card.startExplanation(), checking);
        QVERIFY2(!card.startEnabled(), each.name);

        gate->open();
        QTRY_VERIFY_WITH_TIMEOUT(refunds.known().contains("R7"), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(
            desk.starts().size() == 1u,
            qPrintable(QString("%1: %2").arg(each.name, checkouts.notice("2003").value_or("(none)").c_str())), 20000);
        AppModelFixture::drain();
        QCOMPARE(desk.starts(), (std::vector<std::string>{"2003"}));
        QCOMPARE(checkouts.notice("2004"),
                 std::optional<std::string>("QT-4 is the replacement in INV-7's exchange; its difference is "
                                            "collected there. It isn't checked out on its own."));
        QTRY_VERIFY2(card.startExplanation().startsWith("QT-4 is the replacement in INV-7's exchange"),
                     qPrintable(card.startExplanation()));
    }
}

// Through the desk: QT-2's claim sheet is shown while the Planwright's exchanges can't be read. The
// sheet opened asks for what a claim waits on and the retries run out; from then on nothing the sheet
// shows reads anything however often a view reads it: for an hour of the clock the Planwright is sent
// no request, and the sheet says Tarnel no longer reads them by itself, with no amount owed. A press
// of a sale asks the read again, and only then.
void QuoteSellersTests::aShownClaimSheetSendsNothingOnceTheExchangesRetriesEnd()
{
    AppModelFixture fixture;
    KeptFileDesk desk;
    desk.serve(fixture, Answer::json(503, R"({"error":"Down for a moment"})"));
    SquareDesk square;
    square.sales = {squareSale("P1", 30000)};
    square.written = [](const Json& body) { return body; };
    square.serve(fixture);
    const auto exchangesReads = [&] {
        std::size_t count = 0;
        for (const ReceivedRequest& request : fixture.session.server.requests())
            count += request.method == "GET" && request.path == "/api/tarnel/refunds" &&
                             std::ranges::none_of(request.queryItems(),
                                                  [](const auto& item) { return item.first == "invoiceId"; })
                         ? 1
                         : 0;
        return count;
    };
    const QString givenUp = QStringLiteral(
        "Tarnel couldn't read the Planwright's exchanges, so it can't tell whether QT-2 is already the replacement "
        "in one, and it isn't sold yet. Tarnel no longer reads them by itself; try again to read them now.");
    AppModel& app = fixture.startSignedIn();
    QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
    RefundModel& refunds = app.sales().refunds();
    SquareSalesModel& sales = app.sales().squareSales();
    sales.openClaim(*SquareClaimDocument::from(shopRecord(app, "QT-2"), false));
    QTRY_VERIFY_WITH_TIMEOUT(refunds.exchangesRead() == QuoteSale::Read::failedUntilAsked, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!sales.claimable().empty() && !sales.loading(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sales.claimRefused(), givenUp, 10000);
    AppModelFixture::drain();
    QCOMPARE(exchangesReads(), std::size_t(1 + RefundModel::exchangesRetries));
    const std::size_t sent = fixture.session.server.requests().size();

    // A view bound to the sheet reads its figures at every redraw.
    for (int minute = 0; minute < 60; ++minute) {
        fixture.clock.advance(std::chrono::minutes(1));
        for (int redraw = 0; redraw < 20; ++redraw)
            for (const char* name : {"claimRefused", "claimLine", "claimAsksOnPress", "claimEmptyShown", "claimOpen"})
                (void)sales.property(name);
        QCoreApplication::processEvents();
    }
    AppModelFixture::drain();
    QCOMPARE(fixture.session.server.requests().size(), sent);
    QCOMPARE(refunds.exchangesRead(), QuoteSale::Read::failedUntilAsked);
    QCOMPARE(sales.claimRefused(), givenUp);
    QVERIFY2(!sales.claimLine().contains("owes"), qPrintable(sales.claimLine()));
    QCOMPARE(sales.owedMinor(), std::nullopt);

    // The refusal is offered to press, and the press reads the exchanges again rather than claiming.
    QVERIFY(sales.claimAsksOnPress());
    QVERIFY(!sales.claim("P1"));
    QTRY_VERIFY_WITH_TIMEOUT(exchangesReads() > std::size_t(1 + RefundModel::exchangesRetries), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sales.claimRefused(), givenUp, 20000);
    QCOMPARE(square.writesAnswered(), 0);
    sales.closeClaim();
}

// Another computer's completed exchange onto QT-2 ($756.00), INV-7's crediting $189.00, whose
// difference's checkout this computer doesn't list: what that checkout took can't be told, so the
// claim sheet names no amount owed (not the $567.00 the credit alone would leave) and refuses the sale.
void QuoteSellersTests::aClaimSheetNamesNoFigureAnotherComputersExchangeLeavesUntold()
{
    AppModelFixture fixture;
    Json exchange = listedExchange("R7", "7007", "INV-7", "2002", "completed", 189);
    exchange["checkoutId"] = "CK-DIFF";
    exchange["mine"] = false;
    KeptFileDesk desk;
    desk.serve(fixture, Answer::json(200, Json{{"live", true}, {"canRefund", true}, {"refunds", Json::array({exchange})}}.dump()));
    SquareDesk square;
    square.sales = {squareSale("P1", 56700)};
    square.written = [](const Json& body) { return body; };
    square.serve(fixture);
    AppModel& app = fixture.startSignedIn();
    QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
    SquareSalesModel& sales = app.sales().squareSales();
    sales.openClaim(*SquareClaimDocument::from(shopRecord(app, "QT-2"), false));
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R7"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!sales.claimable().empty() && !sales.loading(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(sales.claimRefused(),
                              QStringLiteral("QT-2 was sold as the replacement in INV-7's exchange, which is complete, "
                                             "so it can't have a Square Register sale claimed for it as well."),
                              10000);
    AppModelFixture::drain();
    QVERIFY2(!sales.claimLine().contains("owes"), qPrintable(sales.claimLine()));
    QCOMPARE(sales.owedMinor(), std::nullopt);
    const QuoteSale::Owed owed = app.sales().sellers().sale(shopRecord(app, "QT-2")).owed();
    QCOMPARE(owed.amount, std::nullopt);
    QVERIFY2(owed.problem.value_or("").ends_with("so what QT-2 still owes can't be told."), owed.problem.value_or("").c_str());
    QVERIFY(!sales.claim("P1"));
    QCOMPARE(square.writesAnswered(), 0);
    sales.closeClaim();
}

// The demo's claim sheet after a restart, while the claims this computer keeps are still being read
// and once their file was set aside: it says it is checking or can't tell, shows no amount owed and
// offers no sale to claim. Read, it owes what every seller of the quote weighs, and the invoice what
// its claim left.
void QuoteSellersTests::aClaimSheetShowsNoFigureBeforeWhatItRestsOnIsRead()
{
    struct Case {
        const char* name;
        DocumentKind kind;
        const char* number;
        // The kept file is not claims at all: it is set aside as the run reads it.
        bool damaged;
    };
    const Case cases[] = {
        {"INV-003 with its claim kept", DocumentKind::invoices, "INV-003", false},
        {"QT-001 with its claim kept", DocumentKind::quotes, "QT-001", false},
        {"INV-003 with the kept file set aside", DocumentKind::invoices, "INV-003", true},
        {"QT-001 with the kept file set aside", DocumentKind::quotes, "QT-001", true},
    };
    const auto record = [](AppModel& app, DocumentKind kind, const char* number) {
        return app.documents(kind).record(number).value_or(DocumentRecord());
    };
    for (const Case& each : cases) {
        AppModelFixture fixture;
        {
            AppModel& first = fixture.start();
            first.useDemo();
            AppModelFixture::drain();
            SquareSalesModel& square = first.sales().squareSales();
            square.openClaim(*SquareClaimDocument::from(record(first, each.kind, each.number), true));
            QVERIFY2(square.claim("DEMO-SQ-1"), each.name);
            const QFuture<void> tidied = first.keyringTidied();
            QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
            fixture.model.reset();
            AppModelFixture::drain();
        }
        const std::filesystem::path kept = fixture.storage() / std::string(QuoteClaimsFile::fileName);
        if (each.damaged) keptText("{\"v\":1,\"claims\":[")(kept);

        // The kept claims' read waits behind every thread of the pool it runs on, held by the test
        // (and let go by itself should the start wait on the pool).
        QThreadPool& pool = blocking::networkThreadPool();
        auto held = std::make_shared<QSemaphore>();
        auto holding = std::make_shared<QSemaphore>();
        for (int thread = 0; thread < pool.maxThreadCount(); ++thread)
            pool.start([held, holding] {
                holding->release();
                (void)held->tryAcquire(1, 20'000);
            });
        QVERIFY(holding->tryAcquire(pool.maxThreadCount(), 10'000));
        const auto letGo = qScopeGuard([&] { held->release(pool.maxThreadCount()); });
        AppModel& app = fixture.start();
        app.useDemo();
        QuoteSellers& sellers = app.sales().sellers();
        SquareSalesModel& square = app.sales().squareSales();
        const DocumentRecord shown = record(app, each.kind, each.number);
        QVERIFY2(!shown.id.empty(), each.name);
        square.openClaim(*SquareClaimDocument::from(shown, true));
        QVERIFY2(square.claimOpen(), each.name);
        // A claim's path may read the file itself on the way (the sales shown waiting do): then it is read.
        if (!sellers.claimsRead()) {
            QCOMPARE(square.claimRefused(),
                     QString("Checking what this computer keeps of %1's sales…").arg(each.number));
            QVERIFY2(!square.claimLine().contains("owes"), qPrintable(square.claimLine()));
            QVERIFY2(!square.claimAsksOnPress(), each.name);
            QVERIFY2(!square.claim("DEMO-SQ-2"), each.name);
        }

        held->release(pool.maxThreadCount());
        QTRY_VERIFY2(sellers.claimsRead(), each.name);
        AppModelFixture::drain();
        if (each.damaged) {
            QVERIFY2(square.claimRefused().contains("set them aside as"), qPrintable(square.claimRefused()));
            QVERIFY2(!square.claimLine().contains("owes"), qPrintable(square.claimLine()));
            QVERIFY2(!square.claim("DEMO-SQ-2"), each.name);
            QCOMPARE(sellers.keptClaims(shown.id).size(), std::size_t(0));
            continue;
        }
        // Read, the figure is the one every seller weighs, and the sale claimed is offered no more.
        std::string owes;
        if (each.kind == DocumentKind::quotes) {
            const std::optional<Decimal> owed = sellers.sale(record(app, each.kind, each.number)).owed().amount;
            QVERIFY2(owed.has_value(), each.name);
            QVERIFY2(*owed < *shown.total, each.name);
            owes = "owes " + Format::price(*owed, "USD", 2);
        } else {
            QCOMPARE(record(app, each.kind, each.number).balance, std::optional(Decimal()));
            owes = "owes $0.00";
        }
        QTRY_VERIFY2(square.claimLine().contains(QString::fromStdString(owes)),
                     qPrintable(square.claimLine() + " / " + QString::fromStdString(owes)));
        QVERIFY2(std::ranges::none_of(square.claimable(),
                                      [](const SquareSale& sale) { return sale.paymentID == "DEMO-SQ-1"; }),
                 each.name);
        square.closeClaim();
        const QFuture<void> tidied = app.keyringTidied();
        QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
    }
}

// Through the desk: the Planwright lists every invoice's refunds a page at a time, and INV-8's
// exchange onto QT-2 is on the second. Its checkout is refused, naming the exchange, and never sent.
void QuoteSellersTests::anExchangeOnALaterPageOfEveryInvoicesRefundsHoldsItsReplacement()
{
    AppModelFixture fixture;
    KeptFileDesk desk;
    desk.serve(fixture, Answer::json(200, "{}"));
    fixture.session.server.answerWith("GET", "/api/tarnel/refunds", [](const ReceivedRequest& request) {
        std::string before;
        for (const auto& [name, value] : request.queryItems()) {
            if (name == "invoiceId") return Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})");
            if (name == "before") before = value;
        }
        if (before.empty())
            return Answer::json(200, R"({"live":true,"canRefund":true,"next":5,"refunds":[)" +
                                         exchangeOnto("R7", "INV-7", "2099", "completed") + "]}");
        return Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[)" +
                                     exchangeOnto("R8", "INV-8", "2002", "open") + "]}");
    });
    AppModel& app = fixture.startSignedIn();
    QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().exchangesRead() == QuoteSale::Read::read, 10000);
    QCOMPARE(app.sales().refunds().known().count("R8"), 1u);

    const DocumentRecord quote = shopRecord(app, "QT-2");
    QuoteSellers& sellers = app.sales().sellers();
    (void)sellers.refusal(quote, Seller::package);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QuoteSale sale = sellers.sale(quote);
            return sale.held.read && sale.paymentLinks.read && !sale.keptUnread;
        }(),
        10000);
    const std::string said =
        "QT-2 is the replacement in INV-8's exchange; its difference is collected there. It isn't checked out on its "
        "own.";
    app.sales().checkouts().start(quote);
    SessionFixture::settle();
    AppModelFixture::drain();
    QCOMPARE(app.sales().checkouts().notice("2002"), std::optional<std::string>(said));
    QCOMPARE(desk.posts(), 0);
    CheckoutSectionView card;
    showQuoteCard(card, app, "QT-2");
    QTRY_COMPARE_WITH_TIMEOUT(card.startExplanation(), QString::fromStdString(said), 10000);
    QVERIFY(!card.startEnabled());
}

// Through the desk: the Planwright makes a package's link of QT-1 and QT-2 but its answer is lost.
// The quotes' links are read again, and until that read answers QT-2's checkout only waits; it then
// finds the link and sends nothing.
void QuoteSellersTests::aPackageLinkWhoseAnswerWasLostHoldsItsQuotesUntilTheirLinksAreRead()
{
    PackageDesk desk;
    desk.answered = packageLinkOf({{"QT-1", 300}, {"QT-2", 800}});
    desk.cutAfter = 3;
    desk.relisted = std::make_shared<Gate>();
    AppModelFixture fixture;
    desk.serve(fixture);
    desk.checkoutsRead->open();
    const auto release = qScopeGuard([&] { desk.relisted->open(); });
    AppModel& app = fixture.startSignedIn();
    QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
    QuotePackageModel& packages = app.sales().packages();
    packages.beginPackage(shopRecord(app, "QT-1"), app.documents(DocumentKind::quotes).allRecords());
    packages.togglePackageQuote("4102");
    QTRY_VERIFY_WITH_TIMEOUT(packages.isIdle() && packages.package()->plan, 10000);
    packages.createPackageLink();
    QTRY_VERIFY_WITH_TIMEOUT(desk.posts(true) == 1 && packages.isIdle() && !packages.package()->isCreating, 10000);
    QVERIFY2(packages.package()->message.value_or("").starts_with(
                 "The Planwright may have made the package's payment link before its answer was lost."),
             packages.package()->message.value_or("(none)").c_str());
    QTRY_VERIFY_WITH_TIMEOUT(desk.relisted->reached(), 10000);

    CheckoutModel& checkouts = app.sales().checkouts();
    checkouts.start(shopRecord(app, "QT-2"));
    AppModelFixture::drain();
    QCOMPARE(checkouts.notice("4102"), std::optional<std::string>("Checking whether QT-2 already has a payment link…"));
    QCOMPARE(desk.posts(false), 0);

    desk.relisted->open();
    QTRY_VERIFY_WITH_TIMEOUT(
        checkouts.notice("4102").value_or("").starts_with("QT-2 is in a package's combined payment link"), 10000);
    AppModelFixture::drain();
    QCOMPARE(desk.posts(false), 0);
}

// Through the desk: one press of "Create payment link" on a package of two quotes whose checkouts
// and links were never read makes the link once they are read. However the Planwright answers it
// (as planned, its quotes in another order, other amounts), it sells both quotes: QT-2's own
// checkout sends nothing, in this run and in a fresh one over the same storage and server.
void QuoteSellersTests::onePressMakesAPackagesLinkAndTheLinkInAnyFormSellsItsQuotesAfterARestartToo()
{
    struct Case {
        const char* name;
        Json answered;
        bool copied;
    };
    const Case cases[] = {{"as planned", packageLinkOf({{"QT-1", 300}, {"QT-2", 800}}), true},
                          {"its quotes in another order", packageLinkOf({{"QT-2", 800}, {"QT-1", 300}}), false},
                          {"other amounts", packageLinkOf({{"QT-1", 300}, {"QT-2", 700}}), false}};
    for (const Case& each : cases) {
        PackageDesk desk;
        desk.answered = each.answered;
        AppModelFixture fixture;
        desk.serve(fixture);
        const auto release = qScopeGuard([&] { desk.checkoutsRead->open(); });
        {
            AppModel& app = fixture.startSignedIn();
            QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(),
                                     10000);
            QuotePackageModel& packages = app.sales().packages();
            packages.beginPackage(shopRecord(app, "QT-1"), app.documents(DocumentKind::quotes).allRecords());
            packages.togglePackageQuote("4102");
            QTRY_VERIFY2_WITH_TIMEOUT(packages.isIdle() && packages.package()->plan, each.name, 10000);
            packages.createPackageLink();
            QVERIFY2(packages.package()->message.value_or("").starts_with("Checking whether QT-1"), each.name);
            desk.checkoutsRead->open();
            QTRY_VERIFY2_WITH_TIMEOUT(desk.posts(true) == 1 && packages.isIdle(), each.name, 10000);
            QCOMPARE(packages.package()->link.has_value(), each.copied);
            if (!each.copied)
                QCOMPARE(packages.package()->message,
                         std::optional<std::string>("The Planwright answered with another payment link. Nothing was "
                                                    "copied; refresh the package to see its quotes' links."));
            app.sales().checkouts().start(shopRecord(app, "QT-2"));
            AppModelFixture::drain();
            QVERIFY2(app.sales().checkouts().notice("4102").value_or("").starts_with(
                         "QT-2 is in a package's combined payment link"),
                     app.sales().checkouts().notice("4102").value_or("(none)").c_str());
            const QFuture<void> tidied = app.keyringTidied();
            QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
            fixture.model.reset();
            AppModelFixture::drain();
        }
        AppModel& app = fixture.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        QuoteSellers& sellers = app.sales().sellers();
        (void)sellers.refusal(shopRecord(app, "QT-2"), Seller::package);
        QTRY_VERIFY_WITH_TIMEOUT(sellers.sale(shopRecord(app, "QT-2")).paymentLinks.read &&
                                     sellers.sale(shopRecord(app, "QT-2")).held.read,
                                 10000);
        app.sales().checkouts().start(shopRecord(app, "QT-2"));
        AppModelFixture::drain();
        QVERIFY2(app.sales().checkouts().notice("4102").value_or("").starts_with(
                     "QT-2 is in a package's combined payment link"),
                 app.sales().checkouts().notice("4102").value_or("(none)").c_str());
        QCOMPARE(desk.posts(false), 0);
        QCOMPARE(desk.posts(true), 1);
    }
}

// A claim answered in one run and the Planwright's records are all a fresh desk needs: a claimed
// part payment leaves the rest to collect (and the claim sheet owes only that), a claim of the
// whole sells the quote, a package's link and an exchange under way refuse every other start,
// though no invoice or package was opened.
void QuoteSellersTests::aFreshDeskKnowsEverySellerFromWhatIsStored()
{
    AppModelFixture fixture;
    StoredDesk desk;
    desk.serve(fixture);
    AppModel& app = restartedAfterClaims(fixture);
    QVERIFY(app.payments().isAccountCurrent() && app.payments().organization().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R9"), 10000);
    QVERIFY(shopSellersRead(app));

    struct Start {
        const char* name;
        Seller seller;
        const char* except;
    };
    const Start starts[] = {{"its own checkout", Seller::checkout, ""},
                            {"a new exchange", Seller::exchange, "new"},
                            {"a package's link", Seller::package, ""},
                            {"a payment link", Seller::paymentLink, ""},
                            {"a claim", Seller::claim, ""}};
    // Whether each start may go, in the order of `starts`, for each quote in the order of `shopQuotes`.
    const bool allowed[][5] = {
        {false, false, false, false, false}, {true, true, true, true, true},     {false, false, false, false, false},
        {false, false, false, false, false}, {false, false, false, false, false}, {false, false, false, false, false},
        {false, false, false, false, false}, {false, false, false, true, false},
    };
    static_assert(std::size(allowed) == std::size(shopQuotes));
    QuoteSellers& sellers = app.sales().sellers();
    for (std::size_t row = 0; row < std::size(shopQuotes); ++row)
        for (std::size_t column = 0; column < std::size(starts); ++column) {
            const std::optional<std::string> refusal =
                sellers.refusal(shopRecord(app, shopQuotes[row].number), starts[column].seller, starts[column].except);
            QVERIFY2(refusal.has_value() != allowed[row][column],
                     qPrintable(QString("%1 / %2: %3")
                                    .arg(shopQuotes[row].number, starts[column].name,
                                         QString::fromStdString(refusal.value_or("(allowed)")))));
        }
    QCOMPARE(sellers.refusal(shopRecord(app, "QT-4"), Seller::checkout),
             std::optional<std::string>("QT-4 is the replacement in INV-7's exchange; its difference is collected "
                                        "there. It isn't checked out on its own."));
    QCOMPARE(sellers.refusal(shopRecord(app, "QT-6"), Seller::checkout),
             std::optional<std::string>("Square Register sales of $425.00 claimed for QT-6 pay its total of $425.00, "
                                        "so it isn't checked out on Square Register as well."));

    // The presses themselves: only the quotes nothing else sells send a start.
    for (const ShopQuote& quote : shopQuotes) app.sales().checkouts().start(shopRecord(app, quote.number));
    QTRY_COMPARE(desk.starts().size(), 1u);
    AppModelFixture::drain();
    QCOMPARE(desk.starts(), (std::vector<std::string>{"2003"}));

    // An exchange under way collects what is left of its quote after a claimed part payment; a quote
    // the claims pay whole leaves it nothing to collect.
    RefundModel& refunds = app.sales().refunds();
    QTRY_VERIFY(refunds.canRefund() == true);
    for (const char* exchange : {"R8", "R9"}) refunds.check(refunds.known().at(exchange));
    QTRY_COMPARE(desk.checksSent().size(), 1u);
    AppModelFixture::drain();
    QCOMPARE(desk.checksSent(), (std::vector<std::string>{"R8"}));
    QCOMPARE(refunds.notice("7009").value_or(""),
             std::string("Square Register sales of $500.00 claimed for QT-8 pay its total of $500.00, so the "
                         "exchange's difference isn't collected: the customer would pay for QT-8 twice."));
    QCOMPARE(app.sales().checkouts().notice("2004").value_or(""),
             std::string("QT-4 is the replacement in INV-7's exchange; its difference is collected there. It isn't "
                         "checked out on its own."));

    // QT-3's card offers the rest only, and its claim sheet owes the rest.
    DocumentModel& documents = app.documents(DocumentKind::quotes);
    documents.setQuery("QT-3");
    QTRY_VERIFY(documents.selected() && documents.selected()->number == "QT-3");
    CheckoutSectionView card;
    card.setCheckouts(&app.sales().checkouts());
    card.setDocuments(&documents);
    card.setRefunds(&app.sales().refunds());
    card.setActive(true);
    QVERIFY2(card.startExplanation().contains(
                 "$497.00 (the quote's $597.00 less the $100.00 of Square Register sales claimed for it)"),
             qPrintable(card.startExplanation()));
    app.sales().squareSales().openClaim(*SquareClaimDocument::from(shopRecord(app, "QT-3"), false));
    QVERIFY2(app.sales().squareSales().claimLine().contains("owes $497.00"),
             qPrintable(app.sales().squareSales().claimLine()));

    // A claim of the rest answered: the card redraws at once and offers no checkout.
    QSignalSpy redrawn(&card, &CheckoutSectionView::changed);
    sellers.claimAnswered("P7", "2003", 49700, "USD");
    QVERIFY(redrawn.count() > 0);
    QVERIFY(!card.startEnabled());
    QVERIFY2(card.startExplanation().startsWith("Square Register sales of $597.00 claimed for QT-3 pay its total"),
             qPrintable(card.startExplanation()));
    QVERIFY2(app.sales().squareSales().claimLine().contains("owes $0.00"),
             qPrintable(app.sales().squareSales().claimLine()));
}

// After a restart, what QT-3's claimed $100.00 paid is not asked of the customer again: its own
// payment link offers the $497.00 left and refuses more, and a package taking it charges that rest.
void QuoteSellersTests::aClaimedPartPaymentIsNotAskedForAgainByALinkOrAPackage()
{
    AppModelFixture fixture;
    StoredDesk desk;
    desk.serve(fixture);
    fixture.session.server.on(
        "GET", "/api/tarnel/payment-links/combined",
        Answer::json(
            200,
            writeJson(Json{{"configured", true},
                           {"currency", "usd"},
                           {"quotes", Json::array({Json{{"estimateId", "2003"}, {"number", "QT-3"}, {"total", 597}},
                                                   Json{{"estimateId", "2005"}, {"number", "QT-5"}, {"total", 300}}})},
                           {"deposits", Json::array()},
                           {"credits", Json::array()}})));
    AppModel& app = restartedAfterClaims(fixture);
    QVERIFY(app.payments().isAccountCurrent() && app.payments().organization().has_value());
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R7"), 10000);
    QVERIFY(shopSellersRead(app));

    PlanwrightPaymentModel& links = app.payments();
    const DocumentRecord qt3 = shopRecord(app, "QT-3");
    links.beginRequest(qt3);
    QCOMPARE(links.amountText(), std::string("497.00"));
    links.setAmountText("597");
    links.requestPayment(qt3);
    QCOMPARE(links.notices().contains("2003") ? links.notices().at("2003") : std::string(),
             std::string("QT-3 has $497.00 left to collect (the quote's $597.00 less the $100.00 of Square Register "
                         "sales claimed for it), so a payment link can't ask for $597.00."));
    AppModelFixture::drain();
    QCOMPARE(postsTo(fixture, "/api/tarnel/payment-links"), 0u);

    QuotePackageModel& packages = app.sales().packages();
    std::vector<DocumentRecord> records;
    for (const ShopQuote& quote : shopQuotes) records.push_back(shopRecord(app, quote.number));
    packages.beginPackage(qt3, records);
    packages.togglePackageQuote(QStringLiteral("2005"));
    QTRY_VERIFY_WITH_TIMEOUT(packages.package() && packages.package()->plan && packages.isIdle(), 10000);
    QCOMPARE(packages.package()->plan->charge("2003"), Decimal(497));
    // QT-5's whole $300.00 is asked already by the open combined link L9 of QT-2 and QT-5.
    QCOMPARE(packages.package()->plan->charge("2005"), Decimal(0));
    // The summary shows the claim and L9's ask as billed earlier: $897.00 less $400.00 is the $497.00
    // due now.
    QCOMPARE(packages.package()->plan->earlier(), Decimal(400));
    QCOMPARE(packages.package()->plan->dueNow(), Decimal(497));
    packages.setPackageCharge(QStringLiteral("2003"), QStringLiteral("597"));
    packages.createPackageLink();
    QCOMPARE(packages.package()->message.value_or(""),
             std::string("Quote QT-3 has $497.00 left, so it can't be asked for $597.00."));
    AppModelFixture::drain();
    QCOMPARE(postsTo(fixture, "/api/tarnel/payment-links/combined"), 0u);

    // A package link made before the claim keeps what it asks for, and its PDF can still be saved.
    Json quotes = Json::array({Json{{"estimateId", "2003"}, {"number", "QT-3"}, {"total", 597}},
                               Json{{"estimateId", "2005"}, {"number", "QT-5"}, {"total", 300}}});
    Json link{
        {"id", "L4"},
        {"organizationId", "100"},
        {"customerId", "99"},
        {"estimateId", "2003"},
        {"estimateNumber", "QT-3"},
        {"currency", "USD"},
        {"amount", 597},
        {"state", "open"},
        {"url", "https://squareup.com/pay/L4"},
        {"combined",
         Json{{"amount", 897},
              {"quotes", Json::array({Json{{"estimateId", "2003"}, {"estimateNumber", "QT-3"}, {"amount", 597}},
                                      Json{{"estimateId", "2005"}, {"estimateNumber", "QT-5"}, {"amount", 300}}})}}}};
    fixture.session.server.on("GET", "/api/tarnel/payment-links/combined",
                              Answer::json(200, writeJson(Json{{"configured", true},
                                                               {"currency", "usd"},
                                                               {"quotes", quotes},
                                                               {"deposits", Json::array()},
                                                               {"credits", Json::array()},
                                                               {"link", link}})));
    packages.readPackage();
    QTRY_VERIFY_WITH_TIMEOUT(packages.package()->link.has_value() && packages.isIdle(), 10000);
    QCOMPARE(packages.package()->plan->charge("2003"), Decimal(597));
    QVERIFY(packages.package()->problems().empty());
}

// What each seller asks of QT-3 ($597.00, $100.00 claimed before the restart) and of the other
// quotes, checked by amount: the package, with the claim's retainer listed as a deposit (ticked or
// not) or counted by the Planwright as asked already, asks $497.00; a link beside an open link asks
// only what is left of the quote; an exchange under way asks its total less the claim and its credit.
void QuoteSellersTests::eachSellerAsksWhatIsLeftCountingEachPaymentOnce()
{
    struct Package {
        const char* name;
        int asked;
        bool listed;
        bool ticked;
        int earlier;
    };
    // The Planwright counts a retainer it has recorded in what it has asked of the quote: one listed
    // while the claim isn't counted is the customer's own (see the retainer's table below).
    const Package packages[] = {{"the claim's retainer listed as a deposit", 100, true, false, 100},
                                {"the claim's retainer listed and ticked", 100, true, true, 100},
                                {"the claim counted as asked", 100, false, false, 100},
                                {"the claim counted as asked, its retainer listed and ticked", 100, true, true, 100}};
    for (const Package& row : packages) {
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        Json deposits = Json::array();
        if (row.listed)
            deposits.push_back(
                Json{{"retainerId", "RET-C"}, {"number", "RET-00031"}, {"total", 100}, {"available", 100}});
        // A deposit of another amount is the customer's own, and is deducted when ticked.
        deposits.push_back(Json{{"retainerId", "RET-D"}, {"number", "RET-00032"}, {"total", 50}, {"available", 50}});
        fixture.session.server.on(
            "GET", packageLinkPath,
            Answer::json(
                200, writeJson(Json{
                         {"configured", true},
                         {"currency", "usd"},
                         {"quotes",
                          Json::array(
                              {Json{{"estimateId", "2003"}, {"number", "QT-3"}, {"total", 597}, {"asked", row.asked}},
                               Json{{"estimateId", "2005"}, {"number", "QT-5"}, {"total", 300}}})},
                         {"deposits", deposits},
                         {"credits", Json::array()}})));
        AppModel& app = restartedAfterClaims(fixture);
        QVERIFY2(shopSellersRead(app), row.name);
        QuotePackageModel& package = app.sales().packages();
        std::vector<DocumentRecord> records;
        for (const ShopQuote& quote : shopQuotes) records.push_back(shopRecord(app, quote.number));
        package.beginPackage(shopRecord(app, "QT-3"), records);
        package.togglePackageQuote(QStringLiteral("2005"));
        QTRY_VERIFY2_WITH_TIMEOUT(package.package() && package.package()->plan && package.isIdle(), row.name, 10000);
        if (row.ticked) package.togglePackageDeposit(QStringLiteral("RET-C"));
        QVERIFY2(package.package()->plan->charge("2003") == Decimal(497),
                 qPrintable(QString("%1: QT-3 asked %2")
                                .arg(row.name, QString::fromStdString(
                                                   Format::amountText(package.package()->plan->charge("2003"))))));
        QVERIFY2(package.package()->plan->earlier() == Decimal(row.earlier + 300), row.name);
        QVERIFY2(package.package()->plan->depositsDeducted() == Decimal(), row.name);
        // The claim's retainer is shown as the claim's, never as a deposit to tick.
        if (row.listed) {
            const QuotePackageDepositRow retainer = package.depositRow(0, 0);
            QCOMPARE(retainer.key, QStringLiteral("RET-C"));
            QVERIFY2(retainer.taken && retainer.details.contains("paid by the Square Register sale claimed for QT-3"),
                     qPrintable(retainer.details));
        }
        QVERIFY2(!package.depositRow(row.listed ? 1 : 0, 0).taken, row.name);
        // The customer's own deposit still comes off.
        package.togglePackageDeposit(QStringLiteral("RET-D"));
        QVERIFY2(package.package()->plan->charge("2003") == Decimal(447), row.name);
    }

    // The customer's own $100.00 deposit of two months before, beside QT-3's $100.00 claim whose
    // retainer the Planwright doesn't list yet, is no retainer of the claim: ticked, it comes off.
    {
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        const std::string before = dayText(*addingCalendarDays(Clock::system().now(), -61));
        const Json quotes = Json::array({Json{{"estimateId", "2003"}, {"number", "QT-3"}, {"total", 597}},
                                         Json{{"estimateId", "2005"}, {"number", "QT-5"}, {"total", 300}}});
        const Json own{{"retainerId", "RET-O"}, {"number", "RET-00012"}, {"date", before}, {"total", 100}, {"available", 100}};
        fixture.session.server.on("GET", packageLinkPath,
                                  Answer::json(200, writeJson(Json{{"configured", true},
                                                                   {"currency", "usd"},
                                                                   {"quotes", quotes},
                                                                   {"deposits", Json::array({own})},
                                                                   {"credits", Json::array()}})));
        AppModel& app = restartedAfterClaims(fixture);
        QVERIFY(shopSellersRead(app));
        QuotePackageModel& package = app.sales().packages();
        std::vector<DocumentRecord> records;
        for (const ShopQuote& quote : shopQuotes) records.push_back(shopRecord(app, quote.number));
        package.beginPackage(shopRecord(app, "QT-3"), records);
        package.togglePackageQuote(QStringLiteral("2005"));
        QTRY_VERIFY_WITH_TIMEOUT(package.package() && package.package()->plan && package.isIdle(), 10000);
        QCOMPARE(package.package()->plan->charge("2003"), Decimal(497));
        package.togglePackageDeposit(QStringLiteral("RET-O"));
        QCOMPARE(package.package()->plan->depositsDeducted(), Decimal(100));
        QCOMPARE(package.package()->plan->charge("2003"), Decimal(397));
    }

    // QT-3 with an open $497.00 link of its own beside its claim, and QT-5 ($300.00) with an open link
    // of its whole total: a second link asks nothing more.
    AppModelFixture fixture;
    StoredDesk desk;
    desk.serve(fixture);
    fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [](const ReceivedRequest& request) {
        Json links = Json::array();
        Json asked = 0;
        for (const auto& [name, value] : request.queryItems()) {
            if (name != "estimateId" || (value != "2003" && value != "2005")) continue;
            const int amount = value == "2003" ? 497 : 300;
            links.push_back(Json{{"id", "L" + value},
                                 {"organizationId", "100"},
                                 {"customerId", "99"},
                                 {"estimateId", value},
                                 {"estimateNumber", value == "2003" ? "QT-3" : "QT-5"},
                                 {"currency", "USD"},
                                 {"amount", amount},
                                 {"state", "open"},
                                 {"retainerNumber", value == "2003" ? "RET-00041" : "RET-00042"},
                                 {"url", "https://squareup.com/pay/L" + value}});
            asked = amount;
        }
        return Answer::json(200, writeJson(Json{{"configured", true}, {"links", links}, {"asked", asked}}));
    });
    AppModel& app = restartedAfterClaims(fixture);
    // Until every invoice's refunds are read, any quote may be an exchange's and a link only waits.
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R7"), 10000);
    QVERIFY(shopSellersRead(app));
    PlanwrightPaymentModel& links = app.payments();
    struct Link {
        const char* number;
        const char* id;
        const char* typed;
        const char* refusal;
    };
    const Link second[] = {
        {"QT-3", "2003", "497",
         "QT-3 has $0.00 left to collect (the quote's $597.00 less the $100.00 of Square Register sales claimed for it "
         "and the $497.00 its open payment link RET-00041 asks), so a payment link can't ask for $497.00."},
        {"QT-5", "2005", "300",
         "QT-5 has $0.00 left to collect (the quote's $300.00 less the $300.00 its open payment link RET-00042 asks), "
         "so a payment link can't ask for $300.00."},
    };
    for (const Link& row : second) {
        const DocumentRecord quote = shopRecord(app, row.number);
        links.beginRequest(quote);
        QCOMPARE(links.amountText(), std::string("0.00"));
        links.setAmountText(row.typed);
        links.requestPayment(quote);
        const std::string notice = links.notices().contains(row.id) ? links.notices().at(row.id) : std::string();
        QVERIFY2(notice == row.refusal, notice.c_str());
    }
    AppModelFixture::drain();
    QCOMPARE(postsTo(fixture, "/api/tarnel/payment-links"), 0u);

    // The exchanges under way: QT-7 ($500.00, $100.00 claimed) is credited $100.00 by INV-8's, which
    // asks the $300.00 left; QT-4 ($400.00) the $300.00 after INV-7's credit; and the claim sheet of
    // QT-7 owes the same.
    QuoteSellers& sellers = app.sales().sellers();
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R8"), 10000);
    const auto owed = [&](const char* number, std::string_view exchange) {
        const std::optional<Decimal> amount = sellers.sale(shopRecord(app, number)).owed(exchange).amount;
        return amount ? Format::amountText(*amount) : std::string("(none)");
    };
    QCOMPARE(owed("QT-7", "R8"), std::string("400.00"));
    QCOMPARE(owed("QT-7", {}), std::string("300.00"));
    QCOMPARE(owed("QT-4", "R7"), std::string("400.00"));
    QCOMPARE(owed("QT-4", {}), std::string("300.00"));
    app.sales().squareSales().openClaim(*SquareClaimDocument::from(shopRecord(app, "QT-7"), false));
    QVERIFY2(app.sales().squareSales().claimLine().contains("owes $300.00"),
             qPrintable(app.sales().squareSales().claimLine()));
}

// The demo: QT-001 ($1,134.00) with its $425.00 card sale claimed, then INV-001 ($567.00 paid)
// exchanged whole onto it asks the $142.00 left, and its collection, its card and the claim sheet
// agree. INV-003 ($347.00 owed) says its $425.00 claim is more than it owes, owes nothing once it is
// claimed, and a refund of it counts the claim; after a restart the claim stands and the sale is
// not offered again, for the invoice or a quote.
// QT-3's $100.00 claim comes off once in the package however the Planwright's records of it are
// met: QT-3's links read before the package or after it, the claim kept or counted by the Planwright
// (and so marked, where it used to leave the file), the customer's own $100.00 deposit listed before
// or after the claim's retainer RET-C, dated the day before, the same day or undated while RET-C is
// not listed yet, and RET-C dated two days before the day this computer kept (its clock a day
// ahead). Each run is a fresh desk over what the one before kept. Ticked, RET-C never comes off
// (QT-3 $497.00 with QT-5's $300.00: $797.00), the own deposit does ($697.00); where nothing tells
// them apart QT-3 is held with a sentence.
void QuoteSellersTests::aClaimsRetainerComesOffOnceWhateverWasReadFirst()
{
    struct Run {
        // What the Planwright has asked of QT-3 beside its links, in its links' read and the package's.
        int linksAsked;
        int packageAsked;
        // The deposits listed, in order: "C" the claim's retainer, "C-2" it dated two days before
        // today, "O" the customer's own of today, "O-1" of yesterday, "O?" undated.
        std::vector<std::string> deposits;
        const char* ticked;
        int dueNow;
        bool held = false;
    };
    struct Row {
        const char* name;
        // QT-3's links are read (and the claim settled by them) before the package is read.
        bool linksFirst;
        std::vector<Run> runs;
    };
    const Row rows[] = {
        {"RET-C listed, QT-3's links read first", true, {{100, 100, {"C"}, "RET-C", 797}}},
        {"RET-C listed, QT-3's links read after", false,
         {{0, 100, {"C"}, "RET-C", 797}, {100, 100, {"C"}, "RET-C", 797}}},
        {"the own deposit listed before RET-C was", true,
         {{0, 0, {"O"}, "RET-O", 697}, {100, 100, {"O", "C"}, "RET-O", 697}, {100, 100, {"C", "O"}, "RET-C", 797}}},
        {"the own deposit listed after RET-C was", true,
         {{100, 100, {"C"}, "RET-C", 797}, {100, 100, {"C", "O"}, "RET-O", 697}, {100, 100, {"O", "C"}, "RET-C", 797}}},
        {"the own deposit of the day before, RET-C not listed yet", true, {{0, 0, {"O-1"}, "RET-O", 697}}},
        {"the own deposit of the same day, RET-C not listed yet", false, {{0, 0, {"O"}, "RET-O", 697}}},
        {"the own deposit undated, RET-C not listed yet", true, {{0, 0, {"O?"}, "RET-O", 697}}},
        {"RET-C two days before the day kept, the clock a day ahead", true, {{100, 100, {"C-2"}, "RET-C", 797}}},
        {"both of the same day and nothing learned", true, {{100, 100, {"O", "C"}, "RET-O", 0, true}}},
    };
    const std::string today = dayText(Clock::system().now());
    const std::string yesterday = dayText(*addingCalendarDays(Clock::system().now(), -1));
    const std::string twoDaysBefore = dayText(*addingCalendarDays(Clock::system().now(), -2));
    for (const Row& row : rows) {
        // Before the fixture, whose server answers from them until it goes.
        std::mutex mutex;
        Run now{};
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [&](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            int asked = 0;
            for (const auto& [name, value] : request.queryItems())
                if (name == "estimateId" && value == "2003") asked = now.linksAsked;
            return Answer::json(200, writeJson(Json{{"configured", true}, {"links", Json::array()}, {"asked", asked}}));
        });
        fixture.session.server.answerWith("GET", packageLinkPath, [&](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            Json deposits = Json::array();
            for (const std::string& each : now.deposits) {
                const bool own = each.front() == 'O';
                Json deposit{{"retainerId", own ? "RET-O" : "RET-C"},
                             {"number", own ? "RET-00012" : "RET-00031"},
                             {"total", 100},
                             {"available", 100}};
                if (each == "C" || each == "O") deposit["date"] = today;
                if (each == "O-1") deposit["date"] = yesterday;
                if (each == "C-2") deposit["date"] = twoDaysBefore;
                deposits.push_back(deposit);
            }
            return Answer::json(
                200, writeJson(Json{{"configured", true},
                                    {"currency", "usd"},
                                    {"quotes", Json::array({Json{{"estimateId", "2003"},
                                                                 {"number", "QT-3"},
                                                                 {"total", 597},
                                                                 {"asked", now.packageAsked}},
                                                            Json{{"estimateId", "2005"}, {"number", "QT-5"}, {"total", 300}}})},
                                    {"deposits", deposits},
                                    {"credits", Json::array()}}));
        });
        AppModel* previous = nullptr;
        for (std::size_t at = 0; at < row.runs.size(); ++at) {
            const Run& run = row.runs[at];
            {
                std::lock_guard lock(mutex);
                now = run;
            }
            const QString name = QStringLiteral("%1, run %2").arg(QString::fromUtf8(row.name)).arg(at + 1);
            if (previous) {
                const QFuture<void> tidied = previous->keyringTidied();
                QVERIFY2(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000), qPrintable(name));
                fixture.model.reset();
                AppModelFixture::drain();
            }
            AppModel& app = previous ? fixture.start() : restartedAfterClaims(fixture);
            previous = &app;
            QVERIFY2(QTest::qWaitFor([&] { return app.payments().isAccountCurrent(); }, 10000), qPrintable(name));
            QTRY_VERIFY2_WITH_TIMEOUT(app.sales().refunds().known().contains("R7") && app.sales().sellers().claimsRead(),
                                      qPrintable(name), 10000);
            if (row.linksFirst) QVERIFY2(shopSellersRead(app), qPrintable(name));
            QuotePackageModel& package = app.sales().packages();
            std::vector<DocumentRecord> records;
            for (const ShopQuote& quote : shopQuotes) records.push_back(shopRecord(app, quote.number));
            package.beginPackage(shopRecord(app, "QT-3"), records);
            package.togglePackageQuote(QStringLiteral("2005"));
            const auto settled = [&] {
                if (!package.package() || !package.package()->plan || !package.isIdle()) return false;
                // Read without QT-3's links, the package is read again once they are.
                return package.package()->linksAwaited.empty();
            };
            QTRY_VERIFY2_WITH_TIMEOUT(settled(), qPrintable(name), 10000);
            if (!row.linksFirst) QVERIFY2(shopSellersRead(app), qPrintable(name));
            package.togglePackageDeposit(QString::fromUtf8(run.ticked));
            const QuotePackagePlan& plan = *package.package()->plan;
            const std::vector<std::string> problems = package.package()->problems();
            if (run.held) {
                QVERIFY2(std::ranges::any_of(problems,
                                             [](const std::string& each) {
                                                 return each.starts_with(
                                                     "Quote QT-3: Tarnel can't tell which of the deposits");
                                             }),
                         qPrintable(name));
                continue;
            }
            QVERIFY2(problems.empty(), qPrintable(name + ": " + QString::fromStdString(problems.empty() ? "" : problems.front())));
            QVERIFY2(plan.dueNow() == Decimal(run.dueNow),
                     qPrintable(name + QStringLiteral(": due now ") +
                                QString::fromStdString(Format::amountText(plan.dueNow()))));
            QVERIFY2(plan.charge("2003") == Decimal(run.dueNow - 300), qPrintable(name));
        }
    }
}

// QT-3's links can't be read (503) at the start nor as the package opens, so the package holds QT-3
// and deducts none of the deposits that may be its claim's retainer: RET-C ticked leaves $797.00
// due (QT-3 $497.00 with QT-5's $300.00). The package's Refresh reads QT-3's links again, once:
// answered, the package is read again and the hold lifts, RET-C then the claim's retainer or the
// customer's own as the Planwright counts the claim; failed again, it stays held and nothing reads
// on by itself.
void QuoteSellersTests::aPackagesRefreshReadsAgainTheLinksItsHeldQuoteWaitsOn()
{
    struct Row {
        const char* name;
        bool answers;
        // What the Planwright has asked of QT-3 beside its links: the claim counted, or not yet.
        int asked;
        // Due now with RET-C ticked, once Refresh is answered.
        int dueNow;
    };
    const Row rows[] = {
        {"the links answer, the claim counted: RET-C is its retainer", true, 100, 797},
        {"the links answer, the claim not counted: RET-C is the customer's own", true, 0, 697},
        {"the links fail again", false, 100, 797},
    };
    const std::string today = dayText(Clock::system().now());
    for (const Row& row : rows) {
        // Before the fixture, whose server answers from them until it goes.
        std::mutex mutex;
        bool down = true;
        int qt3Reads = 0;
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [&](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            bool qt3 = false;
            for (const auto& [name, value] : request.queryItems()) qt3 = qt3 || (name == "estimateId" && value == "2003");
            if (qt3) ++qt3Reads;
            if (qt3 && down) return Answer::json(503, R"({"error":"Down for a moment"})");
            return Answer::json(200, writeJson(Json{{"configured", true},
                                                    {"links", Json::array()},
                                                    {"asked", qt3 ? row.asked : 0}}));
        });
        const Json retainer{
            {"retainerId", "RET-C"}, {"number", "RET-00031"}, {"date", today}, {"total", 100}, {"available", 100}};
        fixture.session.server.on(
            "GET", packageLinkPath,
            Answer::json(200, writeJson(Json{{"configured", true},
                                             {"currency", "usd"},
                                             {"quotes", Json::array({Json{{"estimateId", "2003"},
                                                                          {"number", "QT-3"},
                                                                          {"total", 597},
                                                                          {"asked", row.asked}},
                                                                     Json{{"estimateId", "2005"},
                                                                          {"number", "QT-5"},
                                                                          {"total", 300}}})},
                                             {"deposits", Json::array({retainer})},
                                             {"credits", Json::array()}})));
        const auto reads = [&] {
            std::lock_guard lock(mutex);
            return qt3Reads;
        };
        AppModel& app = restartedAfterClaims(fixture);
        QuoteSellers& sellers = app.sales().sellers();
        const DocumentRecord qt3 = shopRecord(app, "QT-3");
        QTRY_VERIFY2_WITH_TIMEOUT(sellers.claimsRead() && sellers.sale(qt3).paymentLinks.readFailed, row.name, 10000);
        QuotePackageModel& package = app.sales().packages();
        std::vector<DocumentRecord> records;
        for (const ShopQuote& quote : shopQuotes) records.push_back(shopRecord(app, quote.number));
        package.beginPackage(qt3, records);
        package.togglePackageQuote(QStringLiteral("2005"));
        // Settled: read, its reads of QT-3's links ended in failure, none awaited.
        const auto settled = [&] {
            return package.package() && package.package()->plan && package.isIdle() &&
                   package.package()->linksAwaited.empty() && sellers.sale(qt3).paymentLinks.readFailed;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(settled(), row.name, 10000);
        const std::string hold =
            "Quote QT-3: Tarnel hasn't read yet whether the Planwright counts the $100.00 Square Register sale "
            "claimed for QT-3, so it can't tell whether a deposit listed is the sale's. QT-3 is put in the "
            "package's link once its payment links are read; if they can't be, choose Refresh to read them again.";
        QCOMPARE(package.package()->problems(), std::vector<std::string>{hold});
        const QuotePackageDepositRow withheld = package.depositRow(0, 0);
        QVERIFY2(withheld.taken && withheld.details.contains("may be the Square Register sale claimed for QT-3"),
                 qPrintable(withheld.details));
        package.togglePackageDeposit(QStringLiteral("RET-C"));
        QVERIFY2(package.package()->plan->depositsDeducted() == Decimal(), row.name);
        QVERIFY2(package.package()->plan->charge("2003") == Decimal(497), row.name);
        QVERIFY2(package.package()->plan->dueNow() == Decimal(797), row.name);

        {
            std::lock_guard lock(mutex);
            down = !row.answers;
        }
        const int before = reads();
        package.readPackage();
        if (!row.answers) {
            // Each failure's answer starts nothing: once it is in and the package read after it, no
            // read is under way nor sent.
            QTRY_VERIFY2_WITH_TIMEOUT(reads() == before + 1 && settled(), row.name, 10000);
            AppModelFixture::drain();
            QVERIFY2(reads() == before + 1 && settled(), qPrintable(QStringLiteral("%1: %2 reads of QT-3's links")
                                                                       .arg(row.name)
                                                                       .arg(reads() - before)));
            QCOMPARE(package.package()->problems(), std::vector<std::string>{hold});
            continue;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(package.package()->plan && package.isIdle() && package.package()->problems().empty(),
                                  row.name, 10000);
        QVERIFY2(reads() == before + 1, row.name);
        QVERIFY2(package.package()->plan->charge("2003") == Decimal(497), row.name);
        QVERIFY2(package.package()->plan->dueNow() == Decimal(797), row.name);
        package.togglePackageDeposit(QStringLiteral("RET-C"));
        QVERIFY2(package.package()->plan->dueNow() == Decimal(row.dueNow),
                 qPrintable(QStringLiteral("%1: due now %2")
                                .arg(row.name, QString::fromStdString(
                                                   Format::amountText(package.package()->plan->dueNow())))));
    }
}

// QT-6 ($425.00), paid whole by its claim, refuses every seller once its links are read and the
// Planwright counts the claim, on a fresh desk over the same stored answers, and on another
// computer that never kept the claim: what it owes says so, not what the file still holds.
void QuoteSellersTests::aQuotePaidByItsClaimRefusesEverySellerOnceTheClaimIsCounted()
{
    AppModelFixture fixture;
    StoredDesk desk;
    desk.serve(fixture);
    fixture.session.server.answerWith("GET", "/api/tarnel/payment-links", [](const ReceivedRequest& request) {
        int asked = 0;
        for (const auto& [name, value] : request.queryItems())
            if (name == "estimateId" && value == "2006") asked = 425;
        return Answer::json(200, writeJson(Json{{"configured", true}, {"links", Json::array()}, {"asked", asked}}));
    });
    const std::string paid =
        "Square Register sales of $425.00 claimed for QT-6 pay its total of $425.00, so ";
    const std::string counted =
        "Nothing is left to collect on QT-6 (the quote's $425.00 less the $425.00 of retainers already paid), so ";
    const auto refusesAll = [](AppModel& app, const std::string& why) {
        QuoteSellers& sellers = app.sales().sellers();
        const DocumentRecord qt6 = shopRecord(app, "QT-6");
        sellers.read(qt6.id);
        if (!QTest::qWaitFor([&] { return sellers.sale(qt6).paymentLinks.read; }, 10000)) return false;
        const std::pair<Seller, const char*> each[] = {
            {Seller::checkout, "it isn't checked out on Square Register as well."},
            {Seller::claim, "a Square Register sale isn't claimed for it as well."},
            {Seller::package, "it can't be paid through a package's link as well."},
            {Seller::paymentLink, "it doesn't get a payment link of its own as well."}};
        for (const auto& [seller, tail] : each) {
            const std::string refusal = sellers.refusal(qt6, seller).value_or("sold");
            if (refusal != why + tail) {
                qWarning("%s", refusal.c_str());
                return false;
            }
        }
        return true;
    };
    AppModel& app = restartedAfterClaims(fixture);
    QTRY_VERIFY_WITH_TIMEOUT(app.sales().refunds().known().contains("R7") && app.sales().sellers().claimsRead(), 10000);
    QVERIFY(refusesAll(app, paid));
    // Shown, QT-6's links say the Planwright counts the claim; a fresh desk over the same answers.
    const QFuture<void> tidied = app.keyringTidied();
    QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
    fixture.model.reset();
    AppModelFixture::drain();
    AppModel& again = fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(again.payments().isAccountCurrent() && again.sales().refunds().known().contains("R7") &&
                                 again.sales().sellers().claimsRead(),
                             10000);
    QVERIFY(refusesAll(again, paid));
    // Another computer, which never kept the claim.
    const QFuture<void> tidiedAgain = again.keyringTidied();
    QVERIFY(QTest::qWaitFor([&] { return tidiedAgain.isFinished(); }, 30'000));
    fixture.model.reset();
    AppModelFixture::drain();
    QVERIFY(std::filesystem::remove(fixture.storage() / std::string(QuoteClaimsFile::fileName)));
    AppModel& other = fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(other.payments().isAccountCurrent() && other.sales().refunds().known().contains("R7") &&
                                 other.sales().sellers().claimsRead(),
                             10000);
    QVERIFY(refusesAll(other, counted));
}

void QuoteSellersTests::aDemoClaimIsPaidOnceByAnExchangeAndByItsInvoiceAfterARestartToo()
{
    const auto record = [&](AppModel& app, DocumentKind kind, const char* number) {
        return app.documents(kind).record(number).value_or(DocumentRecord());
    };
    const auto claimFor = [&](AppModel& app, DocumentKind kind, const char* number) -> SquareSalesModel& {
        SquareSalesModel& square = app.sales().squareSales();
        square.openClaim(*SquareClaimDocument::from(record(app, kind, number), true));
        return square;
    };
    // Whether the claim sheet offers the demo's $425.00 card sale.
    const auto offered = [](const SquareSalesModel& square) {
        return std::ranges::any_of(square.claimable(),
                                   [](const SquareSale& sale) { return sale.paymentID == "DEMO-SQ-1"; });
    };
    const auto everything = [](RefundModel& refunds) {
        for (const RefundPlan::Line& line : refunds.editor()->plan->lines)
            refunds.setLine(line.lineItemID, RefundDraft::Field::quantity, line.quantity);
    };
    {
        AppModelFixture exchanged;
        AppModel& app = exchanged.start();
        app.useDemo();
        AppModelFixture::drain();
        SquareSalesModel& square = claimFor(app, DocumentKind::quotes, "QT-001");
        QVERIFY(offered(square));
        QVERIFY(square.claim("DEMO-SQ-1"));

        RefundModel& refunds = app.sales().refunds();
        const DocumentRecord inv001 = record(app, DocumentKind::invoices, "INV-001");
        refunds.load(inv001.id);
        refunds.open(inv001);
        refunds.setKind(SquareRefund::Kind::exchange);
        refunds.setQuoteNumber("QT-001");
        everything(refunds);
        refunds.setReason("Wrong finish");
        QVERIFY(refunds.editor()->plan && refunds.editor()->plan->exchange);
        QCOMPARE(refunds.editor()->plan->credit, Decimal(567));
        QCOMPARE(refunds.editor()->plan->exchange->owed, Decimal(142));
        QCOMPARE(refunds.editor()->plan->refund, Decimal());
        refunds.start();
        QVERIFY2(!refunds.editor(), refunds.editorProblem().value_or("").c_str());
        refunds.check(*refunds.refund(inv001.id));
        QTRY_COMPARE(refunds.refund(inv001.id)->state, SquareRefund::State::collecting);
        const SquareRefund exchange = *refunds.refund(inv001.id);
        QVERIFY(exchange.checkoutID.has_value());
        const std::optional<RegisterCheckout> collecting = app.sales().checkouts().held(*exchange.checkoutID);
        QVERIFY(collecting.has_value());
        QCOMPARE(collecting->charge, Decimal(142));
        QVERIFY2(claimFor(app, DocumentKind::quotes, "QT-001").claimLine().contains("owes $142.00"),
                 qPrintable(square.claimLine()));
        square.closeClaim();
        // Collected on Register, the difference is paid: the quote owes nothing more.
        CheckoutModel& checkouts = app.sales().checkouts();
        checkouts.check(*collecting);
        QTRY_VERIFY(checkouts.held(collecting->id)->paid);
        checkouts.check(*checkouts.held(collecting->id));
        QTRY_COMPARE(checkouts.held(collecting->id)->state, RegisterCheckout::State::completed);
        QVERIFY2(claimFor(app, DocumentKind::quotes, "QT-001").claimLine().contains("owes $0.00"),
                 qPrintable(square.claimLine()));
        // Sold, it takes no claim, so no sale is weighed against what it owes.
        QVERIFY(!square.claimRefused().isEmpty());
        AppModelFixture::drain();
        const QHash<int, QByteArray> saleRoles = square.claimRows()->roleNames();
        for (int row = 0; row < square.claimRows()->rowCount(); ++row)
            QCOMPARE(square.claimRows()->data(square.claimRows()->index(row), saleRoles.key("beyond")).toString(),
                     QString());
        square.closeClaim();
        const QFuture<void> tidied = app.keyringTidied();
        QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
    }

    AppModelFixture fixture;
    {
        AppModel& app = fixture.start();
        app.useDemo();
        AppModelFixture::drain();
        // INV-003: the claim above what it owes is said before it is made.
        SquareSalesModel& square = claimFor(app, DocumentKind::invoices, "INV-003");
        QVERIFY2(square.claimLine().contains("owes $347.00"), qPrintable(square.claimLine()));
        AppModelFixture::drain();
        const QHash<int, QByteArray> roles = square.claimRows()->roleNames();
        QStringList beyond;
        for (int row = 0; row < square.claimRows()->rowCount(); ++row)
            beyond.append(square.claimRows()->data(square.claimRows()->index(row), roles.key("beyond")).toString());
        // Only the card sale pays more than is owed; the $100.00 cash sale doesn't.
        beyond.removeAll(QString());
        QCOMPARE(beyond, QStringList{"$425.00 is more than the $347.00 INV-003 owes; claimed, it pays $78.00 over."});
        QVERIFY(square.claim("DEMO-SQ-1"));
        QTRY_COMPARE(record(app, DocumentKind::invoices, "INV-003").balance, std::optional(Decimal()));
        // Its payment is the invoice's beside PAY-003, with what it paid over kept unused.
        const DocumentRecord claimed = record(app, DocumentKind::paymentsReceived, "DEMO-SQ-1");
        QCOMPARE(claimed.total, std::optional(Decimal(425)));
        QCOMPARE(claimed.balance, std::optional(*Decimal::parse("78.00")));
        QCOMPARE(InvoicePayments::applied(record(app, DocumentKind::invoices, "INV-003"),
                                          app.documents(DocumentKind::paymentsReceived).allRecords())
                     .size(),
                 std::size_t(2));
        QVERIFY2(claimFor(app, DocumentKind::invoices, "INV-003").claimLine().contains("owes $0.00"),
                 qPrintable(square.claimLine()));
        QVERIFY(!offered(square));
        square.closeClaim();
        const QFuture<void> tidied = app.keyringTidied();
        QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
        fixture.model.reset();
        AppModelFixture::drain();
    }
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    const DocumentRecord inv003 = record(app, DocumentKind::invoices, "INV-003");
    QCOMPARE(inv003.balance, std::optional(Decimal()));
    SquareSalesModel& square = claimFor(app, DocumentKind::invoices, "INV-003");
    QVERIFY2(square.claimLine().contains("owes $0.00"), qPrintable(square.claimLine()));
    QVERIFY(!offered(square));
    QVERIFY(!offered(claimFor(app, DocumentKind::quotes, "QT-001")));
    square.closeClaim();
    QCOMPARE(record(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(*Decimal::parse("78.00")));
    // A refund of everything gives back all the customer paid, the claim's unused $78.00 too: nothing of
    // it settles a balance due.
    RefundModel& refunds = app.sales().refunds();
    refunds.load(inv003.id);
    refunds.open(inv003);
    everything(refunds);
    QVERIFY(refunds.editor()->plan.has_value());
    QCOMPARE(refunds.editor()->plan->refund, Decimal(675));
    for (const std::string& note : refunds.editor()->plan->notes)
        QVERIFY2(note.find("settles") == std::string::npos, note.c_str());
    // Less than everything, all the customer paid can still go back beside the goods, as goodwill.
    refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, Decimal(2));
    refunds.setCharges(Decimal(277));
    refunds.setReason("Changed their mind");
    QVERIFY(refunds.editor()->plan.has_value());
    QCOMPARE(refunds.editor()->plan->refund, Decimal(675));
    QVERIFY2(refunds.editorProblem().value_or("").empty(), refunds.editorProblem().value_or("").c_str());
    refunds.start();
    QVERIFY2(!refunds.editor(), refunds.editorProblem().value_or("").c_str());
    QCOMPARE(refunds.refund(inv003.id)->amount, Decimal(675));
    // Given back, the $78.00 is no longer the customer's to apply elsewhere.
    QTRY_COMPARE(record(app, DocumentKind::paymentsReceived, "DEMO-SQ-1").balance, std::optional(Decimal()));
}

// QT-003 ($597.00) with its $425.00 and $189.75 sales claimed is paid: the $100.00 cash sale isn't
// claimed for it as well, and the $17.75 paid over is said, not lost.
void QuoteSellersTests::claimsThatPayAQuotesTotalTakeNoFurtherClaimAndKeepWhatTheyPaidOver()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    AppModelFixture::drain();
    SquareSalesModel& square = app.sales().squareSales();
    const DocumentRecord qt003 = app.documents(DocumentKind::quotes).record("QT-003").value_or(DocumentRecord());
    square.openClaim(*SquareClaimDocument::from(qt003, true));
    QTRY_VERIFY(app.sales().sellers().claimsRead());
    QVERIFY(square.claim("DEMO-SQ-1"));
    square.openClaim(*SquareClaimDocument::from(qt003, true));
    QVERIFY2(square.claimLine().contains("owes $172.00."), qPrintable(square.claimLine()));
    QVERIFY(square.claim("DEMO-SQ-3"));
    square.openClaim(*SquareClaimDocument::from(qt003, true));
    QVERIFY2(square.claimLine().contains("owes $0.00, with $17.75 paid over its total kept as unused."),
             qPrintable(square.claimLine()));
    QCOMPARE(square.claimRefused(), QStringLiteral("Square Register sales of $614.75 claimed for QT-003 pay its total "
                                                   "of $597.00, so a Square Register sale isn't claimed for it as "
                                                   "well."));
    QVERIFY(!square.claim("DEMO-SQ-2"));
    AppModelFixture::drain();
    QuoteSale sale = app.sales().sellers().sale(qt003);
    QCOMPARE(sale.claims.size(), std::size_t(2));
    QCOMPARE(sale.claimed(), *Decimal::parse("614.75"));
    square.closeClaim();
    const QFuture<void> tidied = app.keyringTidied();
    QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
}

// A claim answered while the kept claims are still being read is not read for on the GUI thread: it
// joins what the pool's read found as that ends, on disk once `claimsReadEnded` finishes (which
// the Square model awaits before its hold leaves), and in a run ended before the read it is in the
// file all the same, beside what it held: a fresh run finds the sale claimed.
void QuoteSellersTests::aClaimAnsweredBeforeTheKeptClaimsAreReadOutlivesARunThatEndsFirst()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path storage = folder.path().toStdString();
    {
        QuoteSellers first(SellersSession::demo(), storage);
        QTRY_VERIFY(first.claimsRead());
        first.claimAnswered("P1", "2001", 10000, "USD");
    }
    {
        QuoteSellers second(SellersSession::demo(), storage);
        QVERIFY(!second.claimsRead());
        second.claimAnswered("P2", "2002", 42500, "USD");
        QVERIFY(!second.claimsRead());
        const QFuture<void> read = second.claimsReadEnded();
        QTRY_VERIFY(read.isFinished());
        QVERIFY(second.claims("P2"));
        std::optional<QuoteClaimsFile::Contents> onDisk =
            QuoteClaimsFile::read(storage / std::string(QuoteClaimsFile::fileName));
        QVERIFY(onDisk.has_value());
        QCOMPARE(onDisk->scopes["demo"].size(), std::size_t{2});
    }
    {
        // Answered and gone within one turn of the event loop: the read never came back.
        QuoteSellers third(SellersSession::demo(), storage);
        QVERIFY(!third.claimsRead());
        third.claimAnswered("P4", "2004", 5000, "USD");
    }
    QuoteSellers fresh(SellersSession::demo(), storage);
    QTRY_VERIFY(fresh.claimsRead());
    QVERIFY(fresh.claims("P1"));
    QVERIFY(fresh.claims("P2"));
    QVERIFY(fresh.claims("P4"));
}

// Through the desk, after a restart with P3's $100.00 kept as claimed for QT-3 ($597.00): the kept
// claim bridges only until the Planwright says where the sale stands. An answered "Undo claim", the
// sales list or a review item showing P3 waiting for a claim give QT-3 back its $597.00; a sale
// claimed from a review item is kept as one claimed from the list; links counting the claim in what
// was asked mark it counted, and it stays kept (what it became still tells its retainer from the
// customer's own deposits), QT-3 still owing $497.00. Each holds after another restart.
void QuoteSellersTests::aKeptClaimFollowsWhatThePlanwrightSaysOfItsSale()
{
    const std::string stopped = "00000000-0000-4000-8000-000000000003";
    const std::string waiting = "00000000-0000-4000-8000-000000000005";
    struct Case {
        const char* name;
        std::vector<Json> sales;
        std::vector<Json> items;
        // The review action pressed on the first item, with what the Planwright makes of the sale.
        std::optional<SquareReviewAction> action;
        Json written;
        // What the links of QT-3 say was asked of it, where they say.
        std::optional<int> asked;
        int owes;
        // P3 stays in the file.
        bool kept;
    };
    const Case cases[] = {
        {"an undo answered", {}, {squareItem(stopped, squareSale("P3", 10000, "2003"), "undo_claim")},
         SquareReviewAction::undoClaim, squareSale("P3", 10000), std::nullopt, 597, false},
        {"the sales list shows it waiting", {squareSale("P3", 10000)}, {}, std::nullopt, {}, std::nullopt, 597, false},
        {"a review item shows it waiting", {}, {squareItem(stopped, squareSale("P3", 10000), "claim")}, std::nullopt, {},
         std::nullopt, 597, false},
        {"a review item's sale claimed", {}, {squareItem(waiting, squareSale("P5", 5000), "claim")},
         SquareReviewAction::claim, squareSale("P5", 5000, "2003"), std::nullopt, 447, true},
        {"the links count it as asked", {}, {}, std::nullopt, {}, 100, 497, true},
        {"the links count less than it", {}, {}, std::nullopt, {}, 50, 497, true},
    };
    for (const Case& each : cases) {
        AppModelFixture fixture;
        StoredDesk desk;
        desk.serve(fixture);
        SquareDesk square;
        square.sales = each.sales;
        square.items = each.items;
        square.written = [&](const Json&) { return each.written; };
        square.serve(fixture);
        if (each.asked)
            fixture.session.server.on("GET", "/api/tarnel/payment-links",
                                      Answer::json(200, writeJson(Json{{"configured", true},
                                                                       {"links", Json::array()},
                                                                       {"asked", *each.asked}})));
        const std::filesystem::path file = fixture.storage() / std::string(QuoteClaimsFile::fileName);
        const auto keepsP3 = [&] {
            std::optional<QuoteClaimsFile::Contents> kept = QuoteClaimsFile::read(file);
            return kept && std::ranges::any_of(kept->scopes["100"],
                                               [](const QuoteClaimsFile::Claim& claim) { return claim.paymentID == "P3"; });
        };
        {
            AppModel& app = restartedAfterClaims(fixture);
            QVERIFY2(shopSellersRead(app), each.name);
            QuoteSellers& sellers = app.sales().sellers();
            SquareSalesModel& sales = app.sales().squareSales();
            sales.openClaim(*SquareClaimDocument::from(shopRecord(app, "QT-3"), false));
            QTRY_VERIFY2_WITH_TIMEOUT(sales.review().has_value() && !sales.loading(), each.name, 10000);
            if (each.action) {
                // A claim is taken once what QT-3 owes is read, which may come after the review.
                if (*each.action == SquareReviewAction::claim)
                    QTRY_VERIFY2(sales.claimRefused().isEmpty(),
                                 qPrintable(QString::fromLatin1(each.name) + QStringLiteral(": ") + sales.claimRefused()));
                QVERIFY2(sales.act(each.items.front()["id"].get<std::string>(), *each.action, "The customer said so", "",
                                   false),
                         each.name);
                QTRY_VERIFY2_WITH_TIMEOUT(square.writesAnswered() == 1 && sales.held().empty(), each.name, 10000);
            }
            QTRY_VERIFY2_WITH_TIMEOUT(
                sellers.sale(shopRecord(app, "QT-3")).owed().amount == std::optional(Decimal(each.owes)),
                qPrintable(QString("%1: QT-3 owes %2")
                               .arg(each.name, QString::fromStdString(Format::amountText(
                                                   sellers.sale(shopRecord(app, "QT-3")).owed().amount.value_or(-1))))),
                10000);
            QVERIFY2(keepsP3() == each.kept, each.name);
            // Counted by the Planwright, the claim is marked so in the file (written off the GUI thread).
            if (each.asked && *each.asked == 100)
                QTRY_VERIFY2(QuoteClaimsFile::read(file) && QuoteClaimsFile::read(file)->scopes["100"].front().counted,
                             each.name);
            sales.closeClaim();
            const QFuture<void> tidied = app.keyringTidied();
            QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
            fixture.model.reset();
            AppModelFixture::drain();
        }
        // The lists say nothing of P3 now; what the file kept is all the next run knows.
        {
            std::lock_guard lock(square.mutex);
            square.sales.clear();
            square.items.clear();
        }
        AppModel& app = fixture.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        QVERIFY2(shopSellersRead(app), each.name);
        QCOMPARE(app.sales().sellers().sale(shopRecord(app, "QT-3")).owed().amount, std::optional(Decimal(each.owes)));
    }
}

// A quote nobody shows again lets go of its kept claims all the same: signed in, a start reads the
// links of the quotes of the oldest claims, a bounded few, and the claims they count leave the
// file, while one they don't count (P6's $425.00 beside $100.00 asked of QT-6) stays.
void QuoteSellersTests::aStartAsksAboutTheQuotesOfTheOldestKeptClaims()
{
    AppModelFixture fixture;
    StoredDesk desk;
    desk.serve(fixture);
    fixture.session.server.on("GET", "/api/tarnel/payment-links",
                              Answer::json(200, writeJson(Json{{"configured", true}, {"links", Json::array()}, {"asked", 100}})));
    const std::filesystem::path file = fixture.storage() / std::string(QuoteClaimsFile::fileName);
    // Whether the claim of sale `paymentID` is kept and counted; none when it is not kept.
    const auto counted = [&](const char* paymentID) -> std::optional<bool> {
        std::optional<QuoteClaimsFile::Contents> contents = QuoteClaimsFile::read(file);
        if (!contents) return std::nullopt;
        for (const QuoteClaimsFile::Claim& claim : contents->scopes["100"])
            if (claim.paymentID == paymentID) return claim.counted;
        return std::nullopt;
    };
    AppModel& app = restartedAfterClaims(fixture);
    // Nothing is shown or pressed in this run: the Planwright's $100.00 asked of QT-3 counts P3.
    QTRY_VERIFY_WITH_TIMEOUT(counted("P3") == true, 10000);
    QCOMPARE(counted("P6"), std::optional<bool>(false));
    std::size_t linkReads = 0;
    for (const ReceivedRequest& request : fixture.session.server.requests())
        linkReads += request.method == "GET" && request.path == "/api/tarnel/payment-links" ? 1 : 0;
    QVERIFY(linkReads <= QuoteSellers::keptQuotesAsked);
    QVERIFY(app.sales().sellers().claimsRead());

    // Counted past its keeping, a claim leaves at the next start; one not counted stays, however old.
    fixture.model.reset();
    AppModelFixture::drain();
    std::optional<QuoteClaimsFile::Contents> contents = QuoteClaimsFile::read(file);
    QVERIFY(contents.has_value());
    const std::optional<Date> longAgo =
        addingCalendarDays(Clock::system().now(), -(QuoteSellers::countedClaimsKeptDays + 1));
    QVERIFY(longAgo.has_value());
    for (QuoteClaimsFile::Claim& claim : contents->scopes["100"])
        if (claim.paymentID == "P3" || claim.paymentID == "P6") claim.claimedOn = dayText(*longAgo);
    QVERIFY(QuoteClaimsFile::write(file, *contents));
    AppModel& again = fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(again.sales().sellers().claimsRead() && !counted("P3").has_value(), 10000);
    QCOMPARE(counted("P6"), std::optional<bool>(false));
}

TARNEL_TEST_SUITE(QuoteSellersTests);

// A kept file that can't be read, or an entry of it, is never taken for none: each refuses, with a
// sentence the clerk reads and no path, every start the sound file refuses, and sends nothing.
void QuoteSellersTests::aKeptFileThatCantBeReadRefusesWhatTheSoundOneRefusesWithASentence()
{
    const auto claimOf = [](const std::string& amount, const std::string& currency = "USD") {
        return R"({"100":[{"paymentId":"P2","quoteId":"2002","amount":)" + amount + R"(,"currency":")" + currency +
               R"("}]})";
    };
    const std::string soundClaims = claimOf("75600");
    // An exchange of INV-7 onto QT-2 whose start was kept and sent, its outcome unknown.
    const std::string startKey = std::string("100\x1f") + "sam@example.com\x1f" + "7007";
    RefundStartsFile::ExchangeStart kept{.quoteID = "2002", .exchange = {}};
    kept.exchange.id = "req-7";
    kept.exchange.invoiceID = "7007";
    kept.exchange.invoiceNumber = "INV-7";
    kept.exchange.credit = *Decimal::parse("189.00");
    const std::string exchange = RefundStartsFile::exchangeEntry(kept);
    const auto startsWith = [&](const Json& entry) {
        return writeJson(Json{{startKey, "req-7"}, {RefundStartsFile::exchangeKey(startKey), entry}});
    };
    const std::string soundStarts = startsWith(exchange);
    Json cut = *parseJson(exchange);
    cut.erase("credit");
    Json badCredit = *parseJson(exchange);
    badCredit["credit"] = "abc";

    struct Case {
        std::string name;
        std::string_view file;
        KeptFile make;
        // The refunds of every invoice are read: the claims case; for the starts, the read fails.
        bool refundsRead;
        bool sound = false;
    };
    std::vector<Case> cases = {
        {"sound claims", QuoteClaimsFile::fileName, keptText(soundClaims), true, true},
        {"the amount as text", QuoteClaimsFile::fileName, keptText(claimOf("\"75600\"")), true},
        {"the amount as 75600.0", QuoteClaimsFile::fileName, keptText(claimOf("75600.0")), true},
        {"the amount above int64", QuoteClaimsFile::fileName, keptText(claimOf("92233720368547758070")), true},
        {"a negative amount", QuoteClaimsFile::fileName, keptText(claimOf("-50000")), true},
        {"an enormous amount", QuoteClaimsFile::fileName, keptText(claimOf("9223372036854775807")), true},
        {"another currency", QuoteClaimsFile::fileName, keptText(claimOf("75600", "EUR")), true},
        // Read as the last, the claim would be dropped without a word and the paid quote sold again.
        {"the organization named twice", QuoteClaimsFile::fileName,
         keptText(soundClaims.substr(0, soundClaims.size() - 1) + R"(,"100":[]})"), true},
        {"sound starts", RefundStartsFile::fileName, keptText(soundStarts), false, true},
        {"a value beside the start that is no text", RefundStartsFile::fileName,
         keptText(writeJson(Json{{startKey, "req-7"}, {RefundStartsFile::exchangeKey(startKey), exchange}, {"x", 7}})),
         false},
        {"the exchange cut short", RefundStartsFile::fileName, keptText(startsWith(writeJson(cut))), false},
        {"the credit \"abc\"", RefundStartsFile::fileName, keptText(startsWith(writeJson(badCredit))), false},
    };
    for (const auto& [name, make] : hostileKeptFiles(soundClaims))
        cases.push_back({"claims " + name, QuoteClaimsFile::fileName, make, true});
    for (const auto& [name, make] : hostileKeptFiles(soundStarts))
        cases.push_back({"starts " + name, RefundStartsFile::fileName, make, false});

    for (const Case& each : cases) {
        const QByteArray name = QByteArray::fromStdString(each.name);
        AppModelFixture fixture;
        KeptFileDesk desk;
        desk.serve(fixture, each.refundsRead ? Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})")
                                             : Answer::json(503, R"({"error":"Down for a moment"})"));
        std::filesystem::create_directories(fixture.storage());
        const std::filesystem::path file = fixture.storage() / std::string(each.file);
        each.make(file);
        AppModel& app = fixture.startSignedIn();
        QTRY_VERIFY2_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(),
                                  name.constData(), 10000);
        QuoteSellers& sellers = app.sales().sellers();
        const DocumentRecord quote = shopRecord(app, "QT-2");
        QVERIFY2(!quote.id.empty(), name.constData());
        (void)sellers.refusal(quote, Seller::package);
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const QuoteSale sale = sellers.sale(quote);
                         return sale.held.read && sale.paymentLinks.read && !sale.keptUnread;
                     },
                     10000),
                 name.constData());
        for (const Seller seller : {Seller::checkout, Seller::paymentLink, Seller::package}) {
            const std::optional<std::string> refusal = sellers.refusal(quote, seller);
            QVERIFY2(refusal, name.constData());
            QVERIFY2(refusal->find(fixture.storage().string()) == std::string::npos, refusal->c_str());
            if (each.sound) continue;
            // The sentence says what couldn't be read; a copy set aside is named.
            QVERIFY2(refusal->find("couldn't read") != std::string::npos ||
                         refusal->find("in EUR") != std::string::npos,
                     refusal->c_str());
            const bool setAside = !std::filesystem::exists(std::filesystem::symlink_status(file));
            if (setAside)
                QVERIFY2(refusal->find(std::string(each.file) + ".unreadable-") != std::string::npos, refusal->c_str());
        }
        {
            // The quote's card says it, with no checkout to press.
            CheckoutSectionView card;
            showQuoteCard(card, app, "QT-2");
            QTRY_VERIFY2_WITH_TIMEOUT(card.startExplanation().toStdString() == sellers.refusal(quote, Seller::checkout),
                                      qPrintable(card.startExplanation()), 10000);
            QVERIFY2(!card.startEnabled(), name.constData());
        }
        app.sales().checkouts().start(quote);
        SessionFixture::settle();
        AppModelFixture::drain();
        QVERIFY2(desk.posts() == 0, name.constData());
        QVERIFY2(!app.sales().checkouts().notice("2002").value_or("").empty(), name.constData());
    }

    // A sale listed twice is one payment: QT-2's link asks the $378.00 it leaves, not nothing.
    {
        AppModelFixture fixture;
        KeptFileDesk desk;
        desk.serve(fixture, Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})"));
        std::filesystem::create_directories(fixture.storage());
        const std::string claim = R"({"paymentId":"P2","quoteId":"2002","amount":37800,"currency":"USD"})";
        keptText(R"({"100":[)" + claim + "," + claim + "]}")(fixture.storage() / std::string(QuoteClaimsFile::fileName));
        AppModel& app = fixture.startSignedIn();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        QuoteSellers& sellers = app.sales().sellers();
        const DocumentRecord quote = shopRecord(app, "QT-2");
        (void)sellers.refusal(quote, Seller::paymentLink);
        QTRY_VERIFY_WITH_TIMEOUT(sellers.claimsRead() && sellers.sale(quote).paymentLinks.read, 10000);
        QCOMPARE(sellers.sale(quote).claimed(), Decimal(378));
        app.payments().beginRequest(quote);
        QCOMPARE(app.payments().amountText(), std::string("378.00"));
    }

    // Answered so, a claim of no amount a Square sale can be is no payment to take off (−$500.00 made
    // a $1,256.00 link of QT-2) but holds the quote, and is kept as it was answered.
    for (const std::int64_t amount : {std::int64_t{-50000}, std::int64_t{0}, std::numeric_limits<std::int64_t>::max()}) {
        AppModelFixture fixture;
        KeptFileDesk desk;
        desk.serve(fixture, Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[]})"));
        AppModel& app = fixture.startSignedIn();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        QuoteSellers& sellers = app.sales().sellers();
        QTRY_VERIFY(sellers.claimsRead());
        sellers.claimAnswered("P5", "2002", amount, "USD");
        const DocumentRecord quote = shopRecord(app, "QT-2");
        QCOMPARE(sellers.sale(quote).claimed(), Decimal());
        for (const Seller seller : {Seller::checkout, Seller::paymentLink, Seller::package}) {
            const std::optional<std::string> refusal = sellers.refusal(quote, seller);
            QVERIFY2(refusal && refusal->starts_with("Tarnel keeps a Square Register sale claimed for QT-2"),
                     refusal.value_or("(allowed)").c_str());
        }
        const std::optional<QuoteClaimsFile::Contents> written =
            QuoteClaimsFile::read(fixture.storage() / std::string(QuoteClaimsFile::fileName));
        QVERIFY(written && written->unread.contains("100"));
        QVERIFY2(written->unread.at("100").front().json.find(std::to_string(amount)) != std::string::npos,
                 written->unread.at("100").front().json.c_str());
    }
}

// What the store keeps of each quote follows every claim answered and gone, in the order they
// came: a sale claimed again for another quote moves to it, and a demo invoice's claim under the
// quote's id is never the quote's. Each step is read at once, and again by a fresh store.
void QuoteSellersTests::whatAQuoteKeepsFollowsEachClaimAnsweredAndGone()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::filesystem::path storage = folder.path().toStdString();
    // The claims of a quote as the rule reads them, and as kept.
    const auto claimsOf = [](QuoteSellers& sellers, const char* quoteID) {
        std::vector<std::string> read;
        for (const QuoteSale::Claim& claim : sellers.sale(quoteID, "QT-1", QuoteStage::open, Decimal(500), "USD").claims)
            read.push_back(claim.currency + " " + Format::amountText(claim.amount));
        std::vector<std::string> kept;
        for (const QuoteClaimsFile::Claim& claim : sellers.keptClaims(quoteID)) kept.push_back(claim.paymentID);
        return std::pair(read, kept);
    };
    using Claims = std::pair<std::vector<std::string>, std::vector<std::string>>;
    struct Step {
        const char* name;
        std::function<void(QuoteSellers&)> act;
        Claims first;
        Claims second;
        // A claim in another currency than the quote's holds QT-1.
        bool held;
    };
    const Step steps[] = {
        {"nothing claimed", [](QuoteSellers&) {}, {}, {}, false},
        {"a claim answered", [](QuoteSellers& sellers) { sellers.claimAnswered("P1", "2001", 10000, "USD"); },
         {{"USD 100.00"}, {"P1"}}, {}, false},
        {"a demo invoice's claim under the quote's id",
         [](QuoteSellers& sellers) { sellers.claimAnswered("P2", "2001", 2500, "USD", true); }, {{"USD 100.00"}, {"P1"}},
         {}, false},
        {"a claim in euros", [](QuoteSellers& sellers) { sellers.claimAnswered("P3", "2001", 4000, "EUR"); },
         {{"USD 100.00", "EUR 40.00"}, {"P1", "P3"}}, {}, true},
        {"the claim in euros gone", [](QuoteSellers& sellers) { sellers.claimsGone({"P3"}); }, {{"USD 100.00"}, {"P1"}},
         {}, false},
        {"the first sale claimed for another quote",
         [](QuoteSellers& sellers) { sellers.claimAnswered("P1", "2002", 7500, "USD"); }, {}, {{"USD 75.00"}, {"P1"}},
         false},
        {"a second claim for that quote", [](QuoteSellers& sellers) { sellers.claimAnswered("P4", "2002", 1000, "USD"); },
         {}, {{"USD 75.00", "USD 10.00"}, {"P1", "P4"}}, false},
    };
    QuoteSellers sellers(SellersSession::demo(), storage);
    QTRY_VERIFY(sellers.claimsRead());
    for (const Step& step : steps) {
        step.act(sellers);
        QVERIFY2(claimsOf(sellers, "2001") == step.first && claimsOf(sellers, "2002") == step.second, step.name);
        QVERIFY2(sellers.claimsHold("2001", "QT-1", "USD").has_value() == step.held, step.name);
        QuoteSellers fresh(SellersSession::demo(), storage);
        QTRY_VERIFY(fresh.claimsRead());
        QVERIFY2(claimsOf(fresh, "2001") == step.first && claimsOf(fresh, "2002") == step.second, step.name);
    }
    QCOMPARE(sellers.invoiceClaims()["2001"].size(), std::size_t(1));
}

}  // namespace tarnel::testing

#include "QuoteSellersTests.moc"
