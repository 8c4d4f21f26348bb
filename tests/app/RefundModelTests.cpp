// Refunds: the model on demo data through the application model, the model through the session's
// service against the loopback Planwright playing the refund endpoints (one desk of refunds shared
// by the servers of two sign-ins, so that two users on three computers meet one hand-back), and the
// model's pure rules.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "ListedExchange.h"
#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/checkout/CheckoutListRows.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/checkout/CheckoutSectionView.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundEditorView.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/refunds/RefundRules.h"
#include "app/models/refunds/RefundSectionView.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/RefundService.h"
#include "app/models/session/SellersAccess.h"
#include "core/common/Format.h"
#include "core/demo/DemoTag.h"
#include "core/documents/DocumentRecord.h"
#include "core/history/SalesHistory.h"
#include "core/planwright/PlanwrightError.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DocumentStore.h"
#include "support/DiskFull.h"
#include "support/HeldClock.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <algorithm>
#include <mutex>
#include <sstream>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* refundsEndpoint = "/api/tarnel/refunds";
constexpr const char* planEndpoint = "/api/tarnel/refunds/plan";
constexpr const char* refundActionsEndpoint = "/api/tarnel/refunds/actions";
constexpr char unitSeparator = '\x1f';

Decimal amountOf(const char* text) { return *Decimal::parse(text); }

// The editor on demo invoice `record`, exchanging one unit of its first line for QT-003.
void chooseDemoExchange(RefundModel& refunds, const DocumentRecord& record, const std::string& quoteNumber);
void chooseDemoExchange(RefundModel& refunds, const DocumentRecord& record)
{
    chooseDemoExchange(refunds, record, "QT-003");
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

DocumentRecord invoice(const std::string& id = "I7")
{
    DocumentRecord record;
    record.id = id;
    record.kind = DocumentKind::invoices;
    record.number = "INV-" + id.substr(1);
    record.customer = "Ada";
    record.customerID = "C1";
    record.currency = "USD";
    record.total = amountOf("20");
    return record;
}

RefundModel::QuoteFinder noQuotes()
{
    return [](const std::string&) { return std::optional<RefundQuote>(); };
}

RefundModel::CheckoutFinder noCheckouts()
{
    return [](const std::string&) { return std::optional<RegisterCheckout>(); };
}

// Signed in, there is no demo book to ask.
RefundModel::DemoPaid noDemoBook()
{
    return [](const std::string&) { return DemoRefunds::Paid{}; };
}

RefundModel::QuoteCheckoutsFinder noQuoteCheckouts()
{
    return [](const std::string&) {
        QuoteCheckouts none;
        none.read = true;
        return none;
    };
}

// A claimed hand-back as the desk keeps it.
struct Claim {
    std::string operationKey;
    std::string email;
    std::string device;
    bool confirmed = false;
};

// The refunds of the loopback Planwright, scripted per test. Every server that plays it answers for
// the user it serves, so that several sign-ins meet the same refunds.
struct RefundDesk {
    std::mutex mutex;
    // Refund objects of the invoice read, as JSON text, joined by ",".
    std::string listed;
    int reads = 0;
    // The start's answers in order; without one the refund asked for is made.
    std::vector<Answer> starts;
    std::vector<std::string> requestIDs;
    bool landsUnanswered = false;
    // What it makes differs from what was sent (an earlier choice under the same identifier).
    bool landsOtherwise = false;
    // The starts file of the computer that sent each start, as it was when the start arrived.
    std::vector<std::string> filesAtStart;
    // The plan requests' quantities, and a gate for the plan request of that number (from 1).
    std::vector<double> planQuantities;
    std::map<std::size_t, std::shared_ptr<Gate>> planHolds;
    // Refund actions (check, close, confirm without a key) and their scripted answers.
    std::vector<nlohmann::json> actions;
    std::vector<Answer> actionAnswers;
    // The cash refund R9 of invoice I9, with its one cash payment, whose hand-back the server shares.
    bool cash = false;
    std::optional<Claim> claim;
    std::vector<nlohmann::json> handbacks;
    std::vector<std::string> filesAtClaim;
    // The plan of an exchange crediting $10.00 a unit and the charges asked, while the sale's one
    // payment holds $20.00.
    bool exchangePlans = false;
    // A sale paid only this much: the plan gives back at most that, and says the rest settles the
    // balance due unless `settling` is off (as an older server would answer).
    std::optional<double> paid;
    bool settling = true;

    static std::string madeRefund(const nlohmann::json& body)
    {
        double quantity = 0;
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& line : body.value("lines", nlohmann::json::array())) {
            quantity += line.value("quantity", 0.0);
            lines.push_back({{"lineItemId", line.value("lineItemId", "")}, {"name", "Base"},
                             {"quantity", line.value("quantity", 0.0)}, {"uncollected", line.value("uncollected", 0.0)},
                             {"returned", line.value("returned", 0.0)}, {"received", line.value("received", 0.0)}});
        }
        const std::string invoiceID = body.value("invoiceId", "");
        const nlohmann::json refund = {
            {"id", body.value("requestId", "")}, {"kind", "refund"}, {"mode", "paid_return"},
            {"invoiceId", invoiceID}, {"number", "INV-" + invoiceID.substr(1)}, {"currency", "USD"},
            {"amount", quantity * 10}, {"credit", quantity * 10}, {"state", "awaiting_provider"},
            {"tenders", {{{"paymentId", "P1"}, {"kind", "card"}, {"amount", quantity * 10}, {"status", "PENDING"}}}},
            {"lines", lines}, {"ownerName", "Sam"}, {"mine", true}, {"createdAt", "2026-12-01T10:00:00Z"},
            {"updatedAt", "2026-12-01T10:00:00Z"}};
        return refund.dump();
    }

    std::string cashRefund(const std::string& email) const
    {
        nlohmann::json tender = {{"paymentId", "CASH1"}, {"kind", "cash"}, {"amount", 30}, {"status", "PENDING"},
                                 {"handoff", true}, {"handback", nullptr}};
        if (claim) {
            tender["handback"] = {{"state", claim->confirmed ? "confirmed" : "claimed"},
                                  {"operationKey", claim->operationKey},
                                  {"byName", claim->email == "sam@example.com" ? "Sam" : "Kim"},
                                  {"byEmail", claim->email},
                                  {"device", claim->device},
                                  {"mine", claim->email == email},
                                  {"claimedAt", "2026-12-01T10:05:00Z"}};
            tender["confirmed"] = claim->confirmed;
        }
        const nlohmann::json refund = {
            {"id", "R9"}, {"kind", "refund"}, {"mode", "paid_return"}, {"invoiceId", "I9"}, {"number", "INV-9"},
            {"currency", "USD"}, {"amount", 30}, {"credit", 30},
            {"state", claim && claim->confirmed ? "recording" : "awaiting_handoff"},
            {"tenders", {tender}}, {"lines", nlohmann::json::array()}, {"ownerName", "Sam"}, {"mine", true},
            {"createdAt", "2026-12-01T10:00:00Z"}, {"updatedAt", "2026-12-01T10:00:00Z"}};
        return refund.dump();
    }

    std::string planFor(const nlohmann::json& body, double quantity, bool exchange) const
    {
        const std::string invoiceID = body.value("invoiceId", "");
        if (paid && !exchange) {
            const double credit = quantity * 10;
            const double back = settling ? std::min(credit, *paid) : credit;
            nlohmann::json notes = nlohmann::json::array();
            const auto money = [](double amount) {
                return Format::price(Decimal(static_cast<std::int64_t>(amount)), "USD", 2);
            };
            if (back < credit)
                notes.push_back(money(credit - back) + " of the return settles INV-" + invoiceID.substr(1) +
                                "'s balance due; only what was paid, " + money(back) + ", goes back.");
            const nlohmann::json answer = {
                {"plan",
                 {{"mode", "paid_return"}, {"number", "INV-" + invoiceID.substr(1)}, {"currency", "USD"},
                  {"credit", credit}, {"refund", back}, {"charges", 0},
                  {"lines", {{{"lineItemId", "L1"}, {"name", "Base"}, {"quantity", 2}, {"rate", 10}, {"amount", 20}}}},
                  {"tenders",
                   {{{"paymentId", "P1"}, {"kind", "card"}, {"applied", *paid}, {"refundable", *paid}, {"eligible", true},
                     {"share", std::min(back, *paid)}}}},
                  {"notes", notes}}},
                {"canRefund", true},
                {"live", true},
                {"shopifyLive", false}};
            return answer.dump();
        }
        const nlohmann::json answer = {
            {"plan",
             {{"mode", exchange ? "exchange" : "paid_return"}, {"number", "INV-" + invoiceID.substr(1)},
              {"currency", "USD"}, {"credit", quantity * 10 + (exchange ? body.value("charges", 0.0) : 0.0)},
              {"refund", exchange ? 0.0 : quantity * 10},
              {"charges", 0},
              {"lines", {{{"lineItemId", "L1"}, {"name", "Base"}, {"quantity", 2}, {"rate", 10}, {"amount", 20}}}},
              {"tenders",
               {{{"paymentId", "P1"}, {"kind", "card"}, {"applied", 20}, {"refundable", 20}, {"eligible", true},
                 {"share", quantity * 10}}}}}},
            {"canRefund", true},
            {"live", true},
            {"shopifyLive", false}};
        return answer.dump();
    }

    // Plays the desk on `server` for the user `email`, whose computer keeps `startsFile`.
    void play(LoopbackServer& server, std::string email, std::function<std::filesystem::path()> startsFile)
    {
        server.answerWith("GET", refundsEndpoint, [this, email](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++reads;
            const std::string refunds = cash ? cashRefund(email) : listed;
            return Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[)" + refunds + "]}");
        });
        server.answerWith("POST", planEndpoint, [this](const ReceivedRequest& request) {
            std::shared_ptr<Gate> gate;
            std::string answer;
            {
                std::lock_guard lock(mutex);
                const nlohmann::json body = request.json();
                double quantity = 0;
                for (const auto& line : body.value("lines", nlohmann::json::array()))
                    quantity += line.value("quantity", 0.0);
                planQuantities.push_back(quantity);
                if (const auto held = planHolds.find(planQuantities.size()); held != planHolds.end())
                    gate = held->second;
                answer = planFor(body, quantity, exchangePlans);
            }
            if (gate) gate->pass();
            return Answer::json(200, answer);
        });
        server.answerWith("POST", refundsEndpoint, [this, startsFile](const ReceivedRequest& request) {
            Answer answer;
            {
                std::lock_guard lock(mutex);
                const nlohmann::json body = request.json();
                requestIDs.push_back(body.value("requestId", ""));
                filesAtStart.push_back(fileText(startsFile()));
                if (landsUnanswered) {
                    // The refund is made, but its answer never reaches the computer.
                    nlohmann::json made = body;
                    if (landsOtherwise) made["lines"][0]["quantity"] = 2;
                    listed = madeRefund(made);
                    Answer lost = Answer::json(200, "{}");
                    lost.dropAfter = 0;
                    return lost;
                }
                if (starts.empty()) return Answer::json(200, R"({"refund":)" + madeRefund(body) + "}");
                answer = starts.front();
                starts.erase(starts.begin());
            }
            if (answer.holdUntil) answer.holdUntil->pass();
            answer.holdUntil = nullptr;
            return answer;
        });
        server.answerWith("POST", refundActionsEndpoint, [this, email, startsFile](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            const nlohmann::json body = request.json();
            const std::string action = body.value("action", "");
            if (action == "handback" || action == "handback_cancel" || (action == "confirm" && body.contains("operationKey"))) {
                handbacks.push_back(body);
                if (action == "handback") {
                    filesAtClaim.push_back(fileText(startsFile()));
                    claim = Claim{body.value("operationKey", ""), email, body.value("device", "")};
                } else if (action == "handback_cancel") {
                    claim.reset();
                } else if (claim && claim->operationKey == body.value("operationKey", "")) {
                    claim->confirmed = true;
                }
                return Answer::json(200, R"({"refund":)" + cashRefund(email) + "}");
            }
            actions.push_back(body);
            if (actionAnswers.empty()) return Answer::json(504, R"({"error":"Gateway time-out"})");
            Answer answer = actionAnswers.front();
            actionAnswers.erase(actionAnswers.begin());
            return answer;
        });
    }

    std::vector<std::string> ids()
    {
        std::lock_guard lock(mutex);
        return requestIDs;
    }
};

// A session signed in as `email` with organization "200" chosen.
PlanwrightPaymentModel& signedIn(SessionFixture& fixture, const std::string& email)
{
    fixture.store(fixture.connection("stored"));
    fixture.answerAccount(email, "200", "South Shop");
    auto& session = fixture.start();
    fixture.configure("200", "South Shop");
    if (!QTest::qWaitFor([&session] { return session.isAccountCurrent(); }, 10000)) qWarning("The account was not read.");
    return session;
}

// One computer: a storage folder of its own and the refund model over it.
struct Computer {
    // `damaged` is what the starts file holds before the model reads it.
    // `asideTaken`: a copy of that second is already beside it, so the damaged file can't be set aside.
    Computer(PlanwrightPaymentModel& session, Clock& clock, const std::string& name, const std::string& damaged = {},
             bool asideTaken = false)
        : sellers(sellersSession(session), storage.path()),
          model(refundService(session), sellers, noQuotes(), noCheckouts(), noQuoteCheckouts(), noDemoBook(),
                demoFile(damaged, asideTaken ? std::optional(clock.now()) : std::nullopt), clock)
    {
        model.device = name;
    }
    std::filesystem::path demoFile(const std::string& damaged, std::optional<Date> asideTakenAt) const
    {
        if (!damaged.empty()) writeFile(startsFile(), damaged);
        if (asideTakenAt)
            writeFile(storage.path() / AtomicFile::setAsideName(startsFile(), *asideTakenAt, RefundStartsFile::setAsideReason),
                      "earlier");
        return RefundModel::defaultDemoFile(storage.path());
    }
    std::filesystem::path startsFile() const { return storage.path() / std::string(RefundStartsFile::fileName); }

    TemporaryFolder storage;
    QuoteSellers sellers;
    RefundModel model;
};

struct LiveRefunds {
    explicit LiveRefunds(const std::string& email = "sam@example.com", std::string damaged = {}, bool asideTaken = false)
        : session(signedIn(fixture, email))
    {
        desk.play(fixture.server, "sam@example.com", [this] { return here->startsFile(); });
        here = std::make_unique<Computer>(session, clock, "Front desk", damaged, asideTaken);
    }
    RefundModel& model() { return here->model; }
    void settle()
    {
        SessionFixture::settle();
        deliverPosted();
    }
    // Opens the editor on `record` and chooses one unitSeparator with a reason.
    void choose(const DocumentRecord& record = invoice())
    {
        model().open(record);
        settle();
        model().setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
        model().setReason("Damaged door");
        settle();
    }
    std::optional<std::string> entry(const std::string& invoiceID = "I7") const
    {
        const auto read = RefundStartsFile::read(here->startsFile());
        if (!read) return std::nullopt;
        const std::map<std::string, std::string>* held = &read->entries;
        const auto found = held->find("200" + std::string(1, unitSeparator) + "sam@example.com" + unitSeparator + invoiceID);
        if (found == held->end()) return std::nullopt;
        return found->second;
    }

    HeldClock clock;
    RefundDesk desk;
    SessionFixture fixture;
    PlanwrightPaymentModel& session;
    std::unique_ptr<Computer> here;
};

std::exception_ptr failure(const PlanwrightError& error) { return std::make_exception_ptr(error); }

SquareRefund::Tender cashTender(const std::string& status, bool confirmed)
{
    SquareRefund::Tender tender;
    tender.paymentID = "P1";
    tender.kind = SquareRefund::TenderKind::cash;
    tender.status = status;
    tender.confirmed = confirmed;
    return tender;
}

// The Planwright's side of one signed-in exchange, R7 on INV-7, whose difference of $50.00 is
// collected by a checkout of quote 4107: CO1, then CO2 when the exchange is checked with CO1 cancelled
// (as the server's refund engine makes the difference's checkout). It answers on the server's
// thread: it goes after the server does.
struct ExchangeDesk {
    std::mutex mutex;
    std::string state = "collecting";
    bool refusing = false;
    // The quotes list this computer synced holds the replacement quote.
    bool quoteListed = true;
    int reads = 0;
    std::vector<std::string> checked;
    // The checkouts of 4107 by id, in the order made, with their states.
    std::vector<std::pair<std::string, std::string>> checkouts{{"CO1", "awaiting_payment"}};
    std::vector<std::string> checkoutActions;
    int starts = 0;

    // Each read of a collecting exchange is stamped anew, so a test sees which read the model holds.
    std::string stamp() const
    {
        return "2026-12-01T10:0" + std::to_string(state == "completed" ? 9 : std::min(reads, 8)) + ":00Z";
    }
    std::string lastStamp()
    {
        std::lock_guard lock(mutex);
        return stamp();
    }
    std::string refund()
    {
        nlohmann::json listed = listedExchange("R7", "I7", "INV-7", "4107", state, 100);
        listed["checkoutId"] = checkouts.back().first;
        listed["exchangeInvoiceNumber"] = "INV-8";
        listed["waiting"] = "Collecting the difference on Square Register (Checkouts).";
        listed["updatedAt"] = stamp();
        return listed.dump();
    }
    static nlohmann::json checkout(const std::string& id, const std::string& state)
    {
        const bool paid = state == "completed" || state == "recording";
        const int made = id == "CO1" ? 1 : 5;
        nlohmann::json made_ = {
            {"id", id},
            {"kind", "invoice"},
            {"quoteId", "4107"},
            {"number", "QT-7"},
            {"charge", "50.00"},
            {"state", state},
            {"registerInvoice", "TN-" + id},
            {"createdAt", "2026-12-01T10:0" + std::to_string(made) + ":00Z"},
            {"updatedAt", "2026-12-01T10:0" + std::to_string(state == "awaiting_payment" ? made : made + 3) + ":00Z"},
            {"canCheck", state == "awaiting_payment" || state == "recording"},
            {"canCancel", state == "awaiting_payment"}};
        if (paid)
            made_["payment"] = {
                {"amount", "50.00"}, {"tender", "card"}, {"receipt", "RC-" + id}, {"date", "2026-12-01"}};
        return made_;
    }
    nlohmann::json checkoutOf(const std::string& id)
    {
        for (const auto& [each, now] : checkouts)
            if (each == id) return checkout(each, now);
        return nullptr;
    }
    void serve(AppModelFixture& fixture)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        // The replacement quote as the quotes list holds it, with the stage and total the rule weighs.
        const nlohmann::json replacement{
            {"estimate_id", "4107"}, {"estimate_number", "QT-7"}, {"customer_name", "Ada Park"}, {"customer_id", "99"},
            {"status", "sent"},      {"date", "2026-12-01"},      {"currency_code", "USD"},      {"total", "150.00"}};
        if (quoteListed)
            DocumentStore(fixture.storage())
                .save(DocumentSnapshot{
                    .kind = DocumentKind::quotes,
                    .organizationID = "100",
                    .region = ZohoRegion::us,
                    .records = {DocumentRecord::fromZoho(replacement, DocumentKind::quotes, fixture.clock.now(), true)},
                    .syncedAt = fixture.clock.now()});
        fixture.session.server.answerWith("GET", refundsEndpoint, [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++reads;
            return Answer::json(200, R"({"live":true,"canRefund":true,"refunds":[)" + refund() + "]}");
        });
        fixture.session.server.answerWith("POST", refundActionsEndpoint, [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            const nlohmann::json action = request.json();
            if (action.value("action", "") == "check") checked.push_back(action.value("id", ""));
            if (refusing) return Answer::json(409, R"({"error":"Something new.","code":"brand_new_code"})");
            if (checkouts.back().second == "cancelled")
                checkouts.emplace_back("CO" + std::to_string(checkouts.size() + 1), "awaiting_payment");
            else
                state = "completed";
            return Answer::json(200, R"({"refund":)" + refund() + "}");
        });
        fixture.session.server.answerWith("GET", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            nlohmann::json listed = nlohmann::json::array();
            for (const auto& [id, now] : checkouts) listed.push_back(checkout(id, now));
            return Answer::json(200, nlohmann::json{{"live", true}, {"checkouts", listed}}.dump());
        });
        fixture.session.server.answerWith("POST", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++starts;
            return Answer::json(500, R"({"error":"No start is expected."})");
        });
        fixture.session.server.answerWith(
            "POST", "/api/tarnel/checkouts/actions", [this](const ReceivedRequest& request) {
                std::lock_guard lock(mutex);
                const nlohmann::json action = request.json();
                const std::string id = action.value("id", "");
                checkoutActions.push_back(action.value("action", "") + " " + id);
                for (auto& [each, now] : checkouts)
                    if (each == id) now = action.value("action", "") == "cancel" ? "cancelled" : "completed";
                return Answer::json(200, nlohmann::json{{"checkout", checkoutOf(id)}}.dump());
            });
    }
    std::vector<std::string> checks()
    {
        std::lock_guard lock(mutex);
        return checked;
    }
    std::vector<std::string> actionsOnCheckouts()
    {
        std::lock_guard lock(mutex);
        return checkoutActions;
    }
    int startsSent()
    {
        std::lock_guard lock(mutex);
        return starts;
    }
    void refuse()
    {
        std::lock_guard lock(mutex);
        refusing = true;
    }
};

// A signed-in model over the exchange desk (refusing every check when asked), once its refunds and
// checkouts can be read.
struct SignedInExchange {
    // Made before the fixture's server, so that it outlives every answer the server thread gives.
    ExchangeDesk desk;
    AppModelFixture fixture;
    AppModel& app;
    RefundModel& refunds;
    CheckoutModel& checkouts;

    // `first`: the state CO1 has on the server when the model starts.
    explicit SignedInExchange(bool refused = false, const std::string& first = "awaiting_payment",
                              bool quoteListed = true)
        : app(started(fixture, desk, refused, first, quoteListed)), refunds(app.sales().refunds()),
          checkouts(app.sales().checkouts())
    {
    }

    static AppModel& started(AppModelFixture& fixture, ExchangeDesk& desk, bool refused, const std::string& first,
                             bool quoteListed)
    {
        desk.checkouts.front().second = first;
        desk.quoteListed = quoteListed;
        desk.serve(fixture);
        if (refused) desk.refuse();
        return fixture.startSignedIn();
    }

    bool readable() const { return checkouts.message() == std::nullopt && refunds.message() == std::nullopt; }
    // INV-7's exchange read and the checkout collecting its difference cancelled, as the server holds them.
    bool differenceCancelled()
    {
        refunds.load("I7");
        if (!QTest::qWaitFor([&] { return checkouts.held("CO1").has_value(); }, 10000)) return false;
        checkouts.cancel(*checkouts.held("CO1"));
        return QTest::qWaitFor(
            [&] {
                return checkouts.held("CO1")->state == RegisterCheckout::State::cancelled &&
                       refunds.canRefund() == true;
            },
            10000);
    }
};

// A demo invoice chosen in Invoices, with its refund editor and refund card.
struct DemoInvoice {
    explicit DemoInvoice(const std::string& number)
        : app(fixture.start(true)), refunds(app.sales().refunds()), invoices(app.documents(DocumentKind::invoices))
    {
        invoices.setQuery(number);
        record = *invoices.selected();
        editorView.setRefunds(&refunds);
        card.setRefunds(&refunds);
        card.setDocuments(&invoices);
    }
    AppModelFixture fixture;
    AppModel& app;
    RefundModel& refunds;
    DocumentModel& invoices;
    DocumentRecord record;
    RefundEditorView editorView;
    RefundSectionView card;
};

// A demo exchange of one unit of INV-003 for QT-003, started and collecting its $398.00 difference,
// with the invoice's refund card and, once shown, the quote's checkout card.
struct DemoExchange {
    AppModelFixture fixture;
    AppModel& app;
    RefundModel& refunds;
    CheckoutModel& checkouts;
    DocumentModel& invoices;
    DocumentModel& quotes;
    DocumentRecord record;
    RefundSectionView invoiceCard;
    CheckoutSectionView quoteCard;

    DemoExchange()
        : app(fixture.start(true)), refunds(app.sales().refunds()), checkouts(app.sales().checkouts()),
          invoices(app.documents(DocumentKind::invoices)), quotes(app.documents(DocumentKind::quotes))
    {
        invoices.setQuery("INV-003");
        record = *invoices.selected();
        invoiceCard.setRefunds(&refunds);
        invoiceCard.setDocuments(&invoices);
        chooseDemoExchange(refunds, record);
        refunds.start();
        if (const auto started = refunds.refund(record.id)) refunds.check(*started);
    }
    void showQuote()
    {
        quotes.setQuery("QT-003");
        quoteCard.setCheckouts(&checkouts);
        quoteCard.setDocuments(&quotes);
        quoteCard.setRefunds(&refunds);
        quoteCard.setActive(true);
    }
};

// The loopback Planwright of a signed-in exchange of INV-7 onto QT-2 ($756.00, customer 99),
// whose own checkout CO9 is in `state` (none when empty). Plans follow the draft; a start is only
// counted. It answers on the server's thread: it goes after the server does.
struct ReplacementDesk {
    std::mutex mutex;
    std::string state;
    bool failReads = false;
    int checkoutReads = 0;
    int starts = 0;
    int checkoutStarts = 0;
    // When set, each start waits here before it is answered: sent and not answered yet.
    std::shared_ptr<Gate> holdStarts;
    // The request identifier of the last start, the exchange the Planwright lists as made under it
    // (none when false), whether its refund reads fail and how many reads of INV-7's refunds it answered.
    std::string requestID;
    bool listsStart = false;
    bool failRefundReads = false;
    int invoiceReads = 0;

    static Json quote()
    {
        return Json{{"estimate_id", "2002"},  {"estimate_number", "QT-2"}, {"customer_name", "Ada Park"},
                    {"customer_id", "99"},    {"status", "sent"},          {"date", "2026-12-01"},
                    {"currency_code", "USD"}, {"total", "756.00"}};
    }
    static Json invoice()
    {
        return Json{{"invoice_id", "7007"},   {"invoice_number", "INV-7"}, {"customer_name", "Ada Park"},
                    {"customer_id", "99"},    {"status", "paid"},          {"date", "2026-12-01"},
                    {"currency_code", "USD"}, {"total", "378.00"},         {"balance", "0.00"}};
    }
    nlohmann::json checkout() const
    {
        const bool paid = state == "completed" || state == "recording";
        nlohmann::json made = {{"id", "CO9"},
                               {"kind", "quote"},
                               {"quoteId", "2002"},
                               {"number", "QT-2"},
                               {"total", "756.00"},
                               {"charge", "756.00"},
                               {"state", state},
                               {"registerInvoice", "TN-CO9"},
                               {"paid", paid},
                               {"createdAt", "2026-12-01T09:00:00Z"},
                               {"updatedAt", "2026-12-01T09:0" + std::to_string(paid ? 5 : 1) + ":00Z"},
                               {"canCheck", state == "awaiting_payment"},
                               {"canCancel", state == "awaiting_payment"}};
        if (paid)
            made["payment"] = {{"amount", "756.00"}, {"tender", "card"}, {"receipt", "RC-9"}, {"date", "2026-12-01"}};
        return made;
    }
    static std::string plan(const nlohmann::json& body)
    {
        double quantity = 0;
        for (const auto& line : body.value("lines", nlohmann::json::array())) quantity += line.value("quantity", 0.0);
        const bool exchange = body.value("kind", "") == "exchange";
        nlohmann::json plan = {
            {"mode", exchange ? "exchange" : "paid_return"}, {"number", "INV-7"}, {"currency", "USD"},
            {"credit", quantity * 189}, {"refund", exchange ? 0.0 : quantity * 189}, {"charges", 0},
            {"lines", {{{"lineItemId", "L1"}, {"name", "Base"}, {"quantity", 2}, {"rate", 189}, {"amount", 378}}}},
            {"tenders",
             {{{"paymentId", "P1"}, {"kind", "card"}, {"applied", 378}, {"refundable", 378}, {"eligible", true},
               {"share", exchange ? 0.0 : quantity * 189}}}}};
        if (exchange && body.contains("exchangeQuoteId"))
            plan["exchange"] = {{"quoteNumber", "QT-2"}, {"total", 756}, {"owed", 756 - quantity * 189}};
        return nlohmann::json{{"plan", plan}, {"canRefund", true}, {"live", true}, {"shopifyLive", false}}.dump();
    }
    void serve(AppModelFixture& fixture)
    {
        fixture.session.answerAccount("sam@example.com", "100", "North Shop");
        fixture.session.server.on("POST", SessionFixture::revokePath, Answer::json(200, "{}"));
        // The quotes have no payment links.
        fixture.session.server.on("GET", "/api/tarnel/payment-links",
                                  Answer::json(200, R"({"configured":true,"links":[]})"));
        const auto snapshot = [&](DocumentKind kind, const Json& json) {
            DocumentStore(fixture.storage())
                .save(DocumentSnapshot{.kind = kind,
                                       .organizationID = "100",
                                       .region = ZohoRegion::us,
                                       .records = {DocumentRecord::fromZoho(json, kind, fixture.clock.now(), true)},
                                       .syncedAt = fixture.clock.now()});
        };
        snapshot(DocumentKind::invoices, invoice());
        snapshot(DocumentKind::quotes, quote());
        fixture.session.server.answerWith("GET", refundsEndpoint, [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            for (const auto& [name, value] : request.queryItems())
                if (name == "invoiceId" && value == "7007") ++invoiceReads;
            if (failRefundReads) return Answer::json(503, R"({"error":"Down for a moment"})");
            nlohmann::json refunds = nlohmann::json::array();
            if (listsStart) refunds.push_back(madeExchange());
            return Answer::json(200, nlohmann::json{{"live", true}, {"canRefund", true}, {"refunds", refunds}}.dump());
        });
        fixture.session.server.answerWith("POST", planEndpoint, [](const ReceivedRequest& request) {
            return Answer::json(200, plan(request.json()));
        });
        fixture.session.server.answerWith("POST", refundsEndpoint, [this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex);
            ++starts;
            requestID = request.json().value("requestId", "");
            Answer answer = Answer::json(500, R"({"error":"No start is expected."})");
            answer.holdUntil = holdStarts;
            return answer;
        });
        fixture.session.server.answerWith("POST", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++checkoutStarts;
            Answer answer = Answer::json(503, R"({"error":"Down for a moment"})");
            answer.holdUntil = holdStarts;
            return answer;
        });
        fixture.session.server.answerWith("GET", "/api/tarnel/checkouts", [this](const ReceivedRequest&) {
            std::lock_guard lock(mutex);
            ++checkoutReads;
            if (failReads) return Answer::json(503, R"({"error":"Down for a moment"})");
            nlohmann::json listed = nlohmann::json::array();
            if (!state.empty()) listed.push_back(checkout());
            return Answer::json(200, nlohmann::json{{"live", true}, {"checkouts", listed}}.dump());
        });
    }
    // The exchange of one unit of INV-7 onto QT-2 made under the last start's request identifier.
    nlohmann::json madeExchange() const { return listedExchange(requestID, "7007", "INV-7", "2002", "recording", 189); }
    void afterRestart(bool lists, bool failing)
    {
        std::lock_guard lock(mutex);
        listsStart = lists;
        failRefundReads = failing;
        invoiceReads = 0;
    }
    std::string lastRequestID()
    {
        std::lock_guard lock(mutex);
        return requestID;
    }
    int invoiceReadsAnswered()
    {
        std::lock_guard lock(mutex);
        return invoiceReads;
    }
    void set(const std::string& now, bool failing = false)
    {
        std::lock_guard lock(mutex);
        state = now;
        failReads = failing;
    }
    int reads()
    {
        std::lock_guard lock(mutex);
        return checkoutReads;
    }
    int startsSent()
    {
        std::lock_guard lock(mutex);
        return starts;
    }
    int checkoutStartsSent()
    {
        std::lock_guard lock(mutex);
        return checkoutStarts;
    }
};

// The demo invoice `invoiceNumber`'s editor exchanging one unit of its first line for `quoteNumber`.
void chooseDemoExchange(RefundModel& refunds, const DocumentRecord& record, const std::string& quoteNumber)
{
    refunds.load(record.id);
    refunds.open(record);
    refunds.setKind(SquareRefund::Kind::exchange);
    refunds.setQuoteNumber(quoteNumber);
    refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, amountOf("1"));
    refunds.setReason("Wrong finish");
}

// The quote's card in the quotes mode, on `number`.
// The signed-in editor of INV-7 (`record`) exchanging one unit of its first line for QT-2, planned.
void chooseExchangeOntoQT2(RefundModel& refunds, const DocumentRecord& record)
{
    refunds.open(record);
    QTRY_VERIFY(refunds.editor()->plan.has_value());
    refunds.setKind(SquareRefund::Kind::exchange);
    refunds.setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
    refunds.setReason("Wrong finish");
    refunds.setQuoteNumber("QT-2");
    QTRY_VERIFY(!refunds.editor()->planning);
}

int liveCheckoutsOf(const CheckoutModel& checkouts, const std::string& quoteID)
{
    return static_cast<int>(std::ranges::count_if(checkouts.demoCheckouts(), [&](const RegisterCheckout& each) {
        return each.quoteID == quoteID && each.isOpen();
    }));
}

}  // namespace
#endif

class RefundModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDemoRefundStartsTwoChecksCompleteItAndTheStartsFileIsNeverTouched();
    void theQuoteFoundByNumberIsAQuoteWithATotalOfTheInvoicesCustomer();
    void aDemoExchangeOwingMoreKeepsItsAmountOnTheCardInCheckoutsAndInTheHistory();
    void aDemoExchangeFollowsTheCheckoutThatCollectsItsDifference();
    void signedInAnExchangeIsCheckedOnceTheCheckoutCollectingItsDifferenceCompletes();
    void signedInAnExchangeReadAfterItsDifferenceWasCollectedHereIsChecked();
    void aCancelledDemoDifferenceIsOwedAgainAndTheQuoteCollectsOnlyTheDifference();
    void signedInACancelledDifferenceIsOwedAndCollectedAgainThroughTheExchange();
    void aDifferenceIsNotCollectedOnAQuoteTheListDoesNotHoldYet();
    void signedInAnInvoiceOpenedAloneFollowsTheCheckoutAsTheServerHoldsIt();
    void aDemoRefundGivesBackWhatWasPaidAndTheRestSettlesTheBalance();
    void signedInThePlanwrightsPlanOfAPartPaidRefundIsShownAsItSays();
    void aDemoExchangeOfAHalfPaidInvoiceCollectsWhatWasNeverPaid();
    void aDemoReturnAfterAnExchangeThatSettledTheBalanceSettlesNothingTwice();
    void aDemoGoodwillThatOnlySettlesTheBalanceNamesItsCredit();
    void signedInAnExchangeCreditBeyondThePaymentsIsSaid();
    void theRequestIDIsOnDiskBeforeThePostAndReopeningAfterALostStartResendsIt();
    void aKnownRefusalForgetsTheIDAndARepeatedStartRefusedUnsettledKeepsIt();
    void aStartWhoseAnswerWasLostIsSettledByTheReadThatFindsItsRefund();
    void aDamagedStartsFileIsSetAsideByteForByteAndAFullDiskSendsNothing();
    void twoQuickEditsSendTwoPlanRequestsAndOnlyTheSecondIsApplied();
    void twoCheckPressesSendOneAndACompletionIsReportedOnce();
    void oneHandBackMeetsTwoUsersOnThreeComputers();
    void aNoteThatCannotBeKeptSendsNothingAndCallingOffReleasesTheNotedKey();
    void anAnswerAfterAnotherSignInChangesNothingAndTheEntryStays();
    void theRulesReadFailuresMarksFitsAndEditors();
    void aDemoExchangeOntoAQuoteWithAReadyCheckoutOrAlreadySoldIsRefusedWithTheWayOut();
    void aDemoQuoteSoldByAnExchangeReadsThatSaleNotAnOlderCheckoutForItsTotal();
    void signedInTheReplacementQuoteIsRefusedByTheCheckoutsThePlanwrightHoldsForIt();
    void signedInAnExchangeAskingMoreThanIsLeftOfItsQuoteIsNotStarted();
    void signedInAStartOnItsWayKeepsTheOtherSalesStartOff();
    void signedInAnExchangeStartKeptFromAnEarlierRunSellsItsReplacementUntilAReadSettlesIt();
    void aDemoQuoteAnExchangeSellsOffersNoCheckoutAndItsDifferenceWaitsForACheckoutBesideIt();
};

void RefundModelTests::aDemoRefundStartsTwoChecksCompleteItAndTheStartsFileIsNeverTouched()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start(true);
    RefundModel& refunds = app.sales().refunds();
    QVERIFY(refunds.isDemo());
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    const auto found = std::find_if(invoices.records().begin(), invoices.records().end(),
                                    [](const DocumentRecord& record) { return !record.lines.empty(); });
    QVERIFY(found != invoices.records().end());
    const DocumentRecord record = *found;
    QVERIFY(refunds.offersStart(record));

    refunds.load(record.id);
    QCOMPARE(refunds.live(), std::optional<bool>(true));
    refunds.open(record);
    QVERIFY(refunds.editor() && refunds.editor()->plan);
    QVERIFY(!refunds.offersStart(record));
    const RefundPlan::Line line = refunds.editor()->plan->lines.front();
    refunds.setLine(line.lineItemID, RefundDraft::Field::quantity, amountOf("1"));
    refunds.setReason("Scratched");
    QVERIFY(!refunds.editorProblem());
    refunds.start();
    QVERIFY(!refunds.editor());
    QCOMPARE(QString::fromStdString(app.toast().text().value_or("")),
             QString::fromStdString("Demo refund of " + record.number + " started"));

    QSignalSpy statuses(&refunds, &RefundModel::status);
    for (int press = 0; press < 2; ++press) {
        const auto shown = refunds.refund(record.id);
        QVERIFY(shown);
        refunds.check(*shown);
    }
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(),
             "Demo refund of " + refunds.refund(record.id)->number + " recorded");
    QVERIFY(std::filesystem::exists(fixture.storage() / std::string(DemoRefunds::fileName)));
    QVERIFY(!std::filesystem::exists(refunds.startsFile()));
    QCOMPARE(refunds.startsFile().parent_path(), fixture.storage());

    // The panel hidden leaves the hand-back marks of this screen behind.
    app.hidden();
    QVERIFY(refunds.here().empty());
}

void RefundModelTests::theQuoteFoundByNumberIsAQuoteWithATotalOfTheInvoicesCustomer()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start(true);
    const auto& quotes = app.documents(DocumentKind::quotes).records();
    const auto& invoices = app.documents(DocumentKind::invoices).records();
    std::optional<DocumentRecord> mine;
    std::optional<DocumentRecord> theirs;
    std::optional<DocumentRecord> record;
    for (const DocumentRecord& each : invoices) {
        for (const DocumentRecord& quote : quotes) {
            if (!quote.total || !quote.customerID || !each.customerID) continue;
            if (*quote.customerID == *each.customerID && !mine) {
                mine = quote;
                record = each;
            }
        }
    }
    QVERIFY(mine && record);
    for (const DocumentRecord& quote : quotes)
        if (quote.total && quote.customerID && *quote.customerID != *record->customerID) theirs = quote;
    QVERIFY(theirs);

    QVERIFY(!app.sales().quoteByNumber(mine->number));  // no editor open
    app.sales().refunds().open(*record);
    const auto found = app.sales().quoteByNumber(mine->number);
    QVERIFY(found);
    QCOMPARE(found->id, mine->id);
    QCOMPARE(found->total, *mine->total);
    QVERIFY(!app.sales().quoteByNumber(theirs->number));
    QVERIFY(!app.sales().quoteByNumber("QT-NOPE"));

    // Through the editor: the other customer's quote is the no-saved-quote problem.
    app.sales().refunds().setKind(SquareRefund::Kind::exchange);
    app.sales().refunds().setQuoteNumber("  " + theirs->number + "\n");
    QCOMPARE(app.sales().refunds().editor()->quoteProblem,
             std::optional<std::string>("No saved quote " + theirs->number +
                                        " for this customer. Open it in Quotes first, then type its number here."));
    app.sales().refunds().setQuoteNumber(mine->number);
    QCOMPARE(app.sales().refunds().editor()->draft.exchangeQuoteID, std::optional<std::string>(mine->id));
    QVERIFY(!app.sales().refunds().editor()->quoteProblem);
}

// Once started, an exchange owing more said "Collecting the difference on Register" with no amount,
// "Checkouts" had no such checkout and the history listed the exchange at $0.00 only.
void RefundModelTests::aDemoExchangeOwingMoreKeepsItsAmountOnTheCardInCheckoutsAndInTheHistory()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start(true);
    RefundModel& refunds = app.sales().refunds();
    CheckoutModel& checkouts = app.sales().checkouts();
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    invoices.setQuery("INV-003");
    QCOMPARE(invoices.selected()->number, std::string("INV-003"));
    const DocumentRecord record = *invoices.selected();
    RefundSectionView card;
    card.setRefunds(&refunds);
    card.setDocuments(&invoices);

    chooseDemoExchange(refunds, record);
    QVERIFY(refunds.editor()->plan && refunds.editor()->plan->exchange);
    QCOMPARE(refunds.editor()->plan->exchange->owed, amountOf("398.00"));
    refunds.start();
    QVERIFY(!refunds.editor());
    // The toasts name what happened: an exchange, not a refund.
    QCOMPARE(QString::fromStdString(app.toast().text().value_or("")), QString("Demo exchange of INV-003 started"));
    QSignalSpy statuses(&refunds, &RefundModel::status);

    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::recording);
    QCOMPARE(card.collectText(), QString());
    refunds.check(*refunds.refund(record.id));
    const SquareRefund collecting = *refunds.refund(record.id);
    QCOMPARE(collecting.state, SquareRefund::State::collecting);
    QVERIFY(collecting.checkoutID);
    QCOMPARE(card.collectText(), QString("$398.00 more to collect on Square Register"));

    const auto difference = std::ranges::find(checkouts.demoCheckouts(), *collecting.checkoutID, &RegisterCheckout::id);
    QVERIFY(difference != checkouts.demoCheckouts().end());
    QCOMPARE(difference->total, amountOf("398.00"));
    QCOMPARE(difference->number, std::string("QT-003"));
    QCOMPARE(difference->quoteID, std::optional<std::string>("503"));
    QCOMPARE(difference->customerName, record.customer);
    QCOMPARE(difference->state, RegisterCheckout::State::awaitingPayment);
    const auto listed = [&] {
        const SalesHistoryPage page =
            SalesHistory::demo(checkouts.demoCheckouts(), refunds.demoRefunds(), {}, fixture.clock.now(), "UTC");
        return *std::ranges::find(page.entries, *collecting.checkoutID, &SalesHistoryEntry::id);
    };
    QCOMPARE(listed().amount, amountOf("398.00"));

    // Paid on Register: the exchange completes, and so does its checkout.
    refunds.check(collecting);
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(), std::string("Demo exchange of INV-003 recorded"));
    QCOMPARE(card.collectText(), QString());
    const auto paid = std::ranges::find(checkouts.demoCheckouts(), *collecting.checkoutID, &RegisterCheckout::id);
    QCOMPARE(paid->state, RegisterCheckout::State::completed);
    QCOMPARE(listed().amount, amountOf("398.00"));
    QCOMPARE(checkouts.demoCheckouts().size(), std::size_t{1});
}

// Paid from the quote's own card, the difference read "Sale complete" on QT-003 while INV-003 still
// said $398.00 more to collect, and the checkout read TN-DEMODEMO and made SO-DEMO-DEMO and
// INV-DEMO-DEMO beside the exchange's own replacement invoice.
void RefundModelTests::aDemoExchangeFollowsTheCheckoutThatCollectsItsDifference()
{
    DemoExchange demo;
    RefundModel& refunds = demo.refunds;
    CheckoutModel& checkouts = demo.checkouts;
    const DocumentRecord& record = demo.record;
    RefundSectionView& invoiceCard = demo.invoiceCard;
    QVERIFY(!refunds.editor());
    const SquareRefund collecting = *refunds.refund(record.id);
    QCOMPARE(collecting.state, SquareRefund::State::collecting);
    const std::string tag = demoTag(collecting.id);
    QCOMPARE(collecting.exchangeInvoiceNumber, std::optional<std::string>("INV-DEMO-" + tag));
    QCOMPARE(invoiceCard.collectText(), QString("$398.00 more to collect on Square Register"));

    // On the quote, its card is the exchange's checkout and says what it collects.
    demo.showQuote();
    QCOMPARE(demo.quotes.selected()->number, std::string("QT-003"));
    CheckoutSectionView& quoteCard = demo.quoteCard;
    QCOMPARE(quoteCard.situation(), QString("card"));
    QCOMPARE(quoteCard.checkout()->id, *collecting.checkoutID);
    QCOMPARE(quoteCard.chargeText(), QString("$398.00"));
    QCOMPARE(quoteCard.registerInvoice(), QString::fromStdString("TN-DEMO" + tag));
    QCOMPARE(quoteCard.differenceLine(),
             QString::fromStdString("Collects the exchange's difference for INV-003, paying its replacement invoice "
                                    "INV-DEMO-" + tag + "."));

    // Check payment, then Refresh & resume: the exchange follows at once.
    QCOMPARE(quoteCard.checkTitle(), QString("Check payment"));
    quoteCard.check();
    QCOMPARE(quoteCard.checkTitle(), QString("Refresh & resume"));
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::collecting);
    // Paid, not yet recorded: the invoice says so and offers nothing that would collect again.
    QVERIFY(invoiceCard.collectText().startsWith(
        QString::fromStdString("Paid on Register · recording in Zoho · $398.00 by card · receipt DEMO-" + tag)));
    QCOMPARE(invoiceCard.badgeTitle(), QString("Paid on Register · recording in Zoho"));
    QCOMPARE(invoiceCard.waitingText(), QString());
    QVERIFY(!invoiceCard.collectText().contains("more to collect on Square Register"));
    QVERIFY(!invoiceCard.demoNote().contains("pretends the customer paid"));
    quoteCard.check();
    QCOMPARE(quoteCard.badgeTitle(), QString("Sale complete"));
    QVERIFY(quoteCard.paymentLine().startsWith(QString::fromStdString("Paid $398.00 by card on ")));
    QVERIFY(quoteCard.paymentLine().contains(QString::fromStdString("receipt DEMO-" + tag)));
    QCOMPARE(quoteCard.progressTitles(),
             QStringList({"Square payment confirmed", QString::fromStdString("Invoice paid in Zoho (INV-DEMO-" + tag + ")")}));
    QCOMPARE(quoteCard.differenceLine(),
             QString::fromStdString("Collected the exchange's difference for INV-003, paying its replacement invoice "
                                    "INV-DEMO-" + tag + "."));
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
    QCOMPARE(invoiceCard.collectText(), QString());

    // Checkouts: one checkout for it, numbered like the others.
    checkouts.showList();
    CheckoutListRows& rows = *checkouts.listRows();
    QCOMPARE(rows.rowCount(), 1);
    const QModelIndex row = rows.index(0);
    QCOMPARE(rows.data(row, CheckoutListRows::referenceRole).toString(), QString::fromStdString("QT-003 · TN-DEMO" + tag));
    QCOMPARE(rows.data(row, CheckoutListRows::stateTitleRole).toString(), QString("Sale complete"));
    QCOMPARE(rows.data(row, CheckoutListRows::chargeRole).toString(), QString("$398.00"));
    QVERIFY(!rows.data(row, CheckoutListRows::detailRole).toString().contains("DEMO-DEMO"));
    QCOMPARE(checkouts.demoCheckouts().size(), std::size_t{1});
    QCOMPARE(checkouts.demoCheckouts().front().salesOrderNumber, std::nullopt);
}

// Signed in, the Planwright's answer that the difference's checkout is complete has the exchange
// checked at once, instead of its invoice saying the difference is still to collect.
void RefundModelTests::signedInAnExchangeIsCheckedOnceTheCheckoutCollectingItsDifferenceCompletes()
{
    SignedInExchange exchange;
    ExchangeDesk& desk = exchange.desk;
    RefundModel& refunds = exchange.refunds;
    CheckoutModel& checkouts = exchange.checkouts;
    QTRY_VERIFY(exchange.readable());
    refunds.load("I7");
    QTRY_VERIFY(refunds.refund("I7").has_value());
    QCOMPARE(refunds.refund("I7")->state, SquareRefund::State::collecting);
    QCOMPARE(refunds.collectedBy("CO1")->id, std::string("R7"));

    checkouts.load("4107");
    QTRY_VERIFY(checkouts.checkout("4107").has_value());
    QCOMPARE(refunds.refund("I7")->state, SquareRefund::State::collecting);
    checkouts.check(*checkouts.checkout("4107"));
    QTRY_COMPARE(refunds.refund("I7")->state, SquareRefund::State::completed);
    QCOMPARE(desk.checks(), std::vector<std::string>{"R7"});
}

// Paid on the quote before its invoice was opened, the exchange read afterwards still said the
// difference was to collect; it is now checked from the read of every invoice's refunds.
void RefundModelTests::signedInAnExchangeReadAfterItsDifferenceWasCollectedHereIsChecked()
{
    for (const bool refused : {false, true}) {
        SignedInExchange exchange(refused);
        ExchangeDesk& desk = exchange.desk;
        RefundModel& refunds = exchange.refunds;
        CheckoutModel& checkouts = exchange.checkouts;
        QTRY_VERIFY(exchange.readable());
        checkouts.load("4107");
        QTRY_VERIFY(checkouts.checkout("4107").has_value());
        checkouts.check(*checkouts.checkout("4107"));
        QTRY_COMPARE(checkouts.checkout("4107")->state, RegisterCheckout::State::completed);
        // Known from the refunds of every invoice read at sign-in, the exchange is checked once its
        // difference's checkout completes, before its invoice is opened, and opening it sends no second.
        QTRY_COMPARE(desk.checks(), std::vector<std::string>{"R7"});

        refunds.load("I7");
        QTRY_COMPARE(desk.checks(), std::vector<std::string>{"R7"});
        QTRY_VERIFY(!refunds.busy().count("R7"));
        if (!refused) {
            QCOMPARE(refunds.refund("I7")->state, SquareRefund::State::completed);
            continue;
        }
        // A check the Planwright refused is not sent again by every read.
        QCOMPARE(refunds.refund("I7")->state, SquareRefund::State::collecting);
        refunds.load("I7");
        QTRY_VERIFY(desk.lastStamp() > "2026-12-01T10:01:00Z");
        // The read's answer may take longer than QTRY's 5 s on a loaded, sanitized run.
        QTRY_COMPARE_WITH_TIMEOUT(refunds.refund("I7")->updatedAt, desk.lastStamp(), 20000);
        QVERIFY(!refunds.busy().count("R7"));
        QCOMPARE(desk.checks(), std::vector<std::string>{"R7"});
    }
}

// Cancelling the difference's checkout on QT-003 left "Checkout on Square Register" for the quote's
// whole total while the credit sat on the replacement invoice, INV-003 still named the cancelled
// checkout, and its Check now ticked the difference collected with nothing paid.
void RefundModelTests::aCancelledDemoDifferenceIsOwedAgainAndTheQuoteCollectsOnlyTheDifference()
{
    DemoExchange demo;
    RefundModel& refunds = demo.refunds;
    CheckoutModel& checkouts = demo.checkouts;
    const DocumentRecord& record = demo.record;
    RefundSectionView& invoiceCard = demo.invoiceCard;
    CheckoutSectionView& quoteCard = demo.quoteCard;
    const std::string first = *refunds.refund(record.id)->checkoutID;
    demo.showQuote();
    const std::string whole = Format::price(*demo.quotes.selected()->total, "USD", 2);
    QCOMPARE(quoteCard.checkout()->id, first);
    quoteCard.askCancel();
    QVERIFY(quoteCard.confirmingCancel());
    QVERIFY(quoteCard.cancelText().startsWith(
        "This checkout collects the $398.00 the customer still owes on the exchange of INV-003."));
    quoteCard.confirmCancel();
    QCOMPARE(checkouts.held(first)->state, RegisterCheckout::State::cancelled);

    // The invoice: owed again, naming no cancelled checkout, and its action makes a new checkout.
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::collecting);
    QCOMPARE(invoiceCard.badgeTitle(), QString("Difference owed"));
    QVERIFY(invoiceCard.collectText().startsWith("$398.00 still owed"));
    QCOMPARE(invoiceCard.waitingText(), QString());
    QCOMPARE(invoiceCard.checkTitle(), QString("Collect the difference"));
    QVERIFY(!invoiceCard.demoNote().contains("pretends the customer paid"));

    // The quote: its next checkout is for the difference, made through the exchange.
    QCOMPARE(quoteCard.situation(), QString("start"));
    QCOMPARE(quoteCard.startTitle(), QString("Collect the difference on Square Register"));
    QVERIFY(quoteCard.startEnabled());
    QVERIFY(quoteCard.startExplanation().contains("$398.00"));
    QVERIFY(!quoteCard.startExplanation().contains(QString::fromStdString(whole)));
    QVERIFY(quoteCard.startHelp().startsWith("Take the difference the customer still owes"));
    quoteCard.start();
    const SquareRefund again = *refunds.refund(record.id);
    QCOMPARE(again.state, SquareRefund::State::collecting);
    QVERIFY(again.checkoutID && *again.checkoutID != first);
    QCOMPARE(quoteCard.situation(), QString("card"));
    QCOMPARE(quoteCard.checkout()->id, *again.checkoutID);
    QCOMPARE(quoteCard.chargeText(), QString("$398.00"));
    QCOMPARE(checkouts.demoCheckouts().size(), std::size_t{2});
    for (const RegisterCheckout& each : checkouts.demoCheckouts()) QCOMPARE(each.charge, amountOf("398.00"));
    QCOMPARE(invoiceCard.collectText(), QString("$398.00 more to collect on Square Register"));
    QCOMPARE(invoiceCard.checkTitle(), QString("Check now"));
}

// Signed in, cancelling the difference's checkout left the exchange naming it as still collecting,
// and the quote's next checkout was a new sale of its whole total.
// Without the replacement quote in the synced quotes, the rule can't weigh its stage or its total:
// collecting the difference again sends no check and says why.
void RefundModelTests::aDifferenceIsNotCollectedOnAQuoteTheListDoesNotHoldYet()
{
    SignedInExchange exchange(false, "awaiting_payment", false);
    RefundModel& refunds = exchange.refunds;
    QTRY_VERIFY(exchange.readable());
    QVERIFY(exchange.differenceCancelled());
    refunds.collectDifference(*refunds.refund("I7"));
    AppModelFixture::drain();
    QCOMPARE(refunds.notice("I7"),
             std::optional<std::string>("Tarnel hasn't read QT-7 in its quotes yet, so the exchange's difference "
                                        "isn't collected from here. Sync the quotes, then check the exchange again."));
    QVERIFY(exchange.desk.checks().empty());
}

void RefundModelTests::signedInACancelledDifferenceIsOwedAndCollectedAgainThroughTheExchange()
{
    SignedInExchange exchange;
    ExchangeDesk& desk = exchange.desk;
    RefundModel& refunds = exchange.refunds;
    CheckoutModel& checkouts = exchange.checkouts;
    QTRY_VERIFY(exchange.readable());
    refunds.load("I7");
    // The exchange's read reads the checkout it waits on.
    QTRY_VERIFY(checkouts.held("CO1").has_value());
    QCOMPARE(refunds.difference(*refunds.refund("I7"))->line("USD"),
             std::string("$50.00 more to collect on Square Register"));

    checkouts.cancel(*checkouts.held("CO1"));
    QTRY_COMPARE(checkouts.held("CO1")->state, RegisterCheckout::State::cancelled);
    const std::optional<ExchangeDifference> owed = refunds.difference(*refunds.refund("I7"));
    QCOMPARE(owed->stage, ExchangeDifference::Stage::owed);
    QVERIFY(owed->line("USD").starts_with("$50.00 still owed"));
    QCOMPARE(refunds.exchangeOn("4107")->id, std::string("R7"));

    refunds.collectDifference(*refunds.refund("I7"));
    QTRY_VERIFY(checkouts.checkout("4107") && checkouts.checkout("4107")->id == "CO2");
    QCOMPARE(checkouts.checkout("4107")->charge, amountOf("50.00"));
    QCOMPARE(refunds.refund("I7")->checkoutID, std::optional<std::string>("CO2"));
    QCOMPARE(refunds.difference(*refunds.refund("I7"))->stage, ExchangeDifference::Stage::collecting);
    QCOMPARE(desk.checks(), std::vector<std::string>{"R7"});
    QCOMPARE(desk.startsSent(), 0);
    QCOMPARE(desk.actionsOnCheckouts(), std::vector<std::string>{"cancel CO1"});
}

// Killed between the server's completion of the difference's checkout and the exchange's check (or
// on a computer that never saw the checkout), the invoice opened alone said the difference was
// still to collect and stayed so.
void RefundModelTests::signedInAnInvoiceOpenedAloneFollowsTheCheckoutAsTheServerHoldsIt()
{
    {
        SignedInExchange exchange(false, "recording");
        QTRY_VERIFY(exchange.readable());
        exchange.refunds.load("I7");
        QTRY_VERIFY(exchange.checkouts.held("CO1").has_value());
        const std::optional<ExchangeDifference> paid = exchange.refunds.difference(*exchange.refunds.refund("I7"));
        QCOMPARE(paid->stage, ExchangeDifference::Stage::paid);
        QCOMPARE(paid->line("USD"), std::string("Paid on Register · recording in Zoho · $50.00 by card · receipt "
                                                "RC-CO1. Nothing more to collect."));
        QVERIFY(exchange.desk.checks().empty());
    }
    SignedInExchange exchange(false, "completed");
    QTRY_VERIFY(exchange.readable());
    exchange.refunds.load("I7");
    QTRY_VERIFY(exchange.refunds.refund("I7") &&
                exchange.refunds.refund("I7")->state == SquareRefund::State::completed);
    QTRY_VERIFY(!exchange.refunds.busy().count("R7"));
    QCOMPARE(exchange.desk.checks(), std::vector<std::string>{"R7"});
    QVERIFY(exchange.desk.actionsOnCheckouts().empty());
    QCOMPARE(exchange.desk.startsSent(), 0);
}

// INV-003 has received $250.00 of its $597.00: the demo card gave the whole total back. Then
// INV-001 ($1,134.00, $567.00 paid) refunded whole read "$567.00 of it can't go back" with "Refund
// $567.00" off and nothing saying what to change.
void RefundModelTests::aDemoRefundGivesBackWhatWasPaidAndTheRestSettlesTheBalance()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start(true);
    RefundModel& refunds = app.sales().refunds();
    RefundEditorView editorView;
    editorView.setRefunds(&refunds);
    const DocumentRecord whole = *app.documents(DocumentKind::invoices).record("INV-001");
    QCOMPARE(whole.balance, std::optional<Decimal>(amountOf("567.00")));
    refunds.load(whole.id);
    refunds.open(whole);
    refunds.everything();
    refunds.setReason("Changed mind");
    QVERIFY(refunds.editor()->plan);
    QCOMPARE(editorView.creditText(), QString("Credit $1,134.00"));
    QCOMPARE(editorView.backText(), QString("$567.00 back"));
    QCOMPARE(editorView.coverProblem(), QString());
    QVERIFY(editorView.notes().contains("$567.00 of the return settles INV-001's balance due; only what was paid, "
                                        "$567.00, goes back."));
    QCOMPARE(editorView.startTitle(), QString("Refund $567.00"));
    QVERIFY2(editorView.startEnabled(), qPrintable(editorView.problem()));
    refunds.start();
    QVERIFY(!refunds.editor());
    for (int move = 0; move < 2; ++move) refunds.check(*refunds.refund(whole.id));
    QCOMPARE(refunds.refund(whole.id)->state, SquareRefund::State::completed);
    QCOMPARE(refunds.refund(whole.id)->amount, amountOf("567.00"));
    QCOMPARE(refunds.refund(whole.id)->credit, amountOf("1134.00"));

    const DocumentRecord record = *app.documents(DocumentKind::invoices).record("INV-003");
    refunds.load(record.id);
    refunds.open(record);
    refunds.everything();
    QVERIFY(refunds.editor()->plan);
    QCOMPARE(refunds.editor()->plan->tenders.front().applied, amountOf("250.00"));
    QCOMPARE(refunds.editor()->plan->tenders.front().refundable, amountOf("250.00"));
    QCOMPARE(refunds.editor()->plan->refund, amountOf("250.00"));
    refunds.setReason("Changed mind");
    QVERIFY2(!refunds.editorProblem(), refunds.editorProblem().value_or("").c_str());
    // Goodwill beyond what was paid and what is due: said with what to change, and Start sends nothing.
    refunds.setCharges(amountOf("10"));
    const std::string uncovered = "The sale's payments don't cover this refund. $10.00 of it can't go back. Choose "
                                  "fewer units or a smaller shipping or goodwill amount.";
    QCOMPARE(refunds.editorProblem(), std::optional<std::string>(uncovered));
    QCOMPARE(editorView.coverProblem(), QString::fromStdString(uncovered));
    QVERIFY(!editorView.startEnabled());
    refunds.start();
    QVERIFY(refunds.editor());
    QVERIFY(!refunds.refund(record.id));
    refunds.setCharges(Decimal());

    // What the card can take goes back; then, after a restart, "Everything" of the rest gives back
    // what the card has left, and the rest settles the balance.
    const RefundPlan::Line first = refunds.editor()->plan->lines.front();
    refunds.setLine(first.lineItemID, RefundDraft::Field::quantity, amountOf("1"));
    QCOMPARE(refunds.editor()->plan->refund, amountOf("199.00"));
    QVERIFY2(!refunds.editorProblem(), refunds.editorProblem().value_or("").c_str());
    refunds.start();
    QVERIFY(!refunds.editor());
    for (int move = 0; move < 2; ++move) refunds.check(*refunds.refund(record.id));
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
    fixture.model.reset();
    AppModel& again = fixture.start(true);
    RefundModel& later = again.sales().refunds();
    later.load(record.id);
    later.open(record);
    later.everything();
    later.setReason("Changed mind");
    QVERIFY(later.editor()->plan);
    QCOMPARE(later.editor()->plan->tenders.front().refundable, amountOf("51.00"));
    QCOMPARE(later.editor()->plan->credit, amountOf("398.00"));
    QCOMPARE(later.editor()->plan->refund, amountOf("51.00"));
    QVERIFY(std::ranges::count(later.editor()->plan->notes, std::string("$347.00 of the return settles INV-003's "
                                                                        "balance due; only what was paid, $51.00, "
                                                                        "goes back.")) == 1);
    QVERIFY2(!later.editorProblem(), later.editorProblem().value_or("").c_str());
    later.start();
    QVERIFY(!later.editor());
    QCOMPARE(later.refund(record.id)->amount, amountOf("51.00"));
}

// INV-001 ($1,134.00, $567.00 paid) exchanged whole onto QT-001 settled its $567.00 balance due;
// a goodwill refund of $100 after it settled that balance again, with a credit note against
// nothing due and "Refund complete $0.00" in the history, and INV-001 still read "Balance due
// $567.00". The exchange's card read "Refund complete".
void RefundModelTests::aDemoReturnAfterAnExchangeThatSettledTheBalanceSettlesNothingTwice()
{
    DemoInvoice demo("INV-001");
    AppModelFixture& fixture = demo.fixture;
    AppModel& app = demo.app;
    RefundModel& refunds = demo.refunds;
    DocumentModel& invoices = demo.invoices;
    const DocumentRecord record = demo.record;
    QCOMPARE(record.balance, std::optional<Decimal>(amountOf("567.00")));
    RefundEditorView& editorView = demo.editorView;
    RefundSectionView& card = demo.card;

    chooseDemoExchange(refunds, record, "QT-001");
    refunds.everything();
    QVERIFY(editorView.notes().contains("$567.00 of the return settles INV-001's balance due; only what was paid, "
                                        "$567.00, is credited toward the replacement."));
    refunds.start();
    QVERIFY(!refunds.editor());
    while (refunds.refund(record.id)->isOpen()) refunds.check(*refunds.refund(record.id));
    QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
    QCOMPARE(card.badgeTitle(), QString("Exchange complete"));
    // The invoice shows what the exchange settled, as Zoho would after its credit note.
    QCOMPARE(invoices.record("INV-001")->balance, std::optional<Decimal>(Decimal()));
    QCOMPARE(invoices.selected()->balance, std::optional<Decimal>(Decimal()));
    QCOMPARE(invoices.record("INV-001")->status, std::string("paid"));

    // Nothing is due and the card has nothing left: goodwill can go nowhere, in this run and in a
    // fresh one that knows the exchange only from what the demo kept.
    const auto goodwillSettlesNothing = [&](AppModel& shown) {
        RefundModel& now = shown.sales().refunds();
        DocumentModel& listed = shown.documents(DocumentKind::invoices);
        RefundEditorView view;
        view.setRefunds(&now);
        QCOMPARE(listed.record("INV-001")->balance, std::optional<Decimal>(Decimal()));
        now.open(*listed.record("INV-001"));
        now.setCharges(amountOf("100"));
        now.setReason("Goodwill");
        QVERIFY(now.editor()->plan);
        QCOMPARE(now.editor()->plan->refund, amountOf("100.00"));
        for (const QString& note : view.notes()) QVERIFY2(!note.contains("settles"), qPrintable(note));
        QCOMPARE(view.coverProblem(), QString("The sale's payments don't cover this refund. $100.00 of it can't go "
                                              "back. Choose fewer units or a smaller shipping or goodwill amount."));
        QVERIFY(!view.startEnabled());
        now.start();
        QCOMPARE(now.demoRefunds().size(), std::size_t{1});
        const SalesHistoryPage page = SalesHistory::demo(shown.sales().checkouts().demoCheckouts(), now.demoRefunds(),
                                                         {}, fixture.clock.now(), "UTC");
        for (const SalesHistoryEntry& entry : page.entries)
            QVERIFY2(entry.stateTitle != "Refund complete", entry.number.c_str());
        now.close();
    };
    goodwillSettlesNothing(app);

    // After a restart the invoice still shows what was settled.
    fixture.model.reset();
    AppModel& again = fixture.start(true);
    goodwillSettlesNothing(again);
}

// After the paid half of INV-001 went back, goodwill of $100 only settles the balance due: its
// Start read "Refund $0.00" and its card "$0.00 back to the customer", naming no credit.
void RefundModelTests::aDemoGoodwillThatOnlySettlesTheBalanceNamesItsCredit()
{
    DemoInvoice demo("INV-001");
    RefundModel& refunds = demo.refunds;
    DocumentModel& invoices = demo.invoices;
    const DocumentRecord record = demo.record;
    RefundEditorView& editorView = demo.editorView;
    RefundSectionView& card = demo.card;

    refunds.load(record.id);
    refunds.open(record);
    refunds.setLine(refunds.editor()->plan->lines.front().lineItemID, RefundDraft::Field::quantity, amountOf("3"));
    refunds.setReason("Changed mind");
    QCOMPARE(editorView.startTitle(), QString("Refund $567.00"));
    refunds.start();
    while (refunds.refund(record.id)->isOpen()) refunds.check(*refunds.refund(record.id));
    QCOMPARE(card.cardTitle(), QString("$567.00 back to the customer"));
    QCOMPARE(card.badgeTitle(), QString("Refund complete"));
    QCOMPARE(invoices.record("INV-001")->balance, std::optional<Decimal>(amountOf("567.00")));

    refunds.open(*invoices.record("INV-001"));
    refunds.setCharges(amountOf("100"));
    refunds.setReason("Goodwill");
    QCOMPARE(editorView.backText(), QString("$0.00 back"));
    QCOMPARE(editorView.creditText(), QString("Credit $100.00"));
    QCOMPARE(editorView.startTitle(), QString("Credit $100.00"));
    QVERIFY2(editorView.startEnabled(), qPrintable(editorView.problem()));
    refunds.start();
    QVERIFY(!refunds.editor());
    QCOMPARE(card.cardTitle(), QString("$100.00 credit, nothing back to the customer"));
    while (refunds.refund(record.id)->isOpen()) refunds.check(*refunds.refund(record.id));
    QCOMPARE(invoices.record("INV-001")->balance, std::optional<Decimal>(amountOf("467.00")));
}

// INV-002 ($756.00, $378.00 paid) exchanged whole onto QT-002 ($756.00) read "Credit $756.00 ·
// $0.00 back" with nothing to collect and ended "Refund complete" while INV-002 was half paid.
void RefundModelTests::aDemoExchangeOfAHalfPaidInvoiceCollectsWhatWasNeverPaid()
{
    DemoInvoice demo("INV-002");
    AppModel& app = demo.app;
    RefundModel& refunds = demo.refunds;
    const DocumentRecord record = demo.record;
    QCOMPARE(record.balance, std::optional<Decimal>(amountOf("378.00")));
    RefundEditorView& editorView = demo.editorView;
    RefundSectionView& card = demo.card;

    chooseDemoExchange(refunds, record, "QT-002");
    refunds.everything();
    const RefundPlan& plan = *refunds.editor()->plan;
    QCOMPARE(plan.credit, amountOf("378.00"));
    QCOMPARE(plan.refund, Decimal());
    QCOMPARE(plan.exchange->owed, amountOf("378.00"));
    QCOMPARE(editorView.creditText(), QString("Credit $378.00"));
    QCOMPARE(editorView.owedText(),
             QString("$378.00 more to collect on Square Register (payment-only checkout of the new invoice)"));
    QVERIFY(editorView.notes().contains("$378.00 of the return settles INV-002's balance due; only what was paid, "
                                        "$378.00, is credited toward the replacement."));
    QCOMPARE(editorView.startTitle(), QString("Exchange"));
    QVERIFY2(editorView.startEnabled(), qPrintable(editorView.problem()));
    refunds.start();
    QVERIFY(!refunds.editor());

    refunds.check(*refunds.refund(record.id));
    const SquareRefund collecting = *refunds.refund(record.id);
    QCOMPARE(collecting.state, SquareRefund::State::collecting);
    QCOMPARE(card.collectText(), QString("$378.00 more to collect on Square Register"));
    const auto difference =
        std::ranges::find(app.sales().checkouts().demoCheckouts(), *collecting.checkoutID, &RegisterCheckout::id);
    QVERIFY(difference != app.sales().checkouts().demoCheckouts().end());
    QCOMPARE(difference->total, amountOf("378.00"));
}

// Signed in, the Planwright decides what of a part-paid return goes back: its plan is shown as it
// says, and one that asks more than the payments hold is said with what to change.
void RefundModelTests::signedInThePlanwrightsPlanOfAPartPaidRefundIsShownAsItSays()
{
    LiveRefunds live;
    live.desk.paid = 10;
    RefundModel& model = live.model();
    RefundEditorView editorView;
    editorView.setRefunds(&model);
    model.load("I7");
    live.settle();
    model.open(invoice());
    live.settle();
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("2"));
    model.setReason("Damaged door");
    live.settle();
    QTRY_VERIFY(model.editor()->plan && !model.editor()->planning);
    QCOMPARE(editorView.creditText(), QString("Credit $20.00"));
    QCOMPARE(editorView.backText(), QString("$10.00 back"));
    QCOMPARE(editorView.coverProblem(), QString());
    QVERIFY(editorView.notes().contains("$10.00 of the return settles INV-7's balance due; only what was paid, "
                                        "$10.00, goes back."));
    QCOMPARE(editorView.startTitle(), QString("Refund $10.00"));
    QVERIFY2(editorView.startEnabled(), qPrintable(editorView.problem()));

    {
        std::lock_guard lock(live.desk.mutex);
        live.desk.settling = false;
    }
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
    live.settle();
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("2"));
    live.settle();
    QTRY_VERIFY(!model.editor()->planning && model.editor()->plan->refund == Decimal(20));
    QCOMPARE(editorView.coverProblem(), QString("The sale's payments don't cover this refund. $10.00 of it can't go "
                                                "back. Choose fewer units or a smaller shipping or goodwill amount."));
    QVERIFY(!editorView.startEnabled());
    model.start();
    live.settle();
    QVERIFY(live.desk.ids().empty());
}

// Signed in, a plan crediting more toward the replacement than the sale's payments hold was taken
// without a word.
void RefundModelTests::signedInAnExchangeCreditBeyondThePaymentsIsSaid()
{
    LiveRefunds live;
    live.desk.exchangePlans = true;
    RefundModel& model = live.model();
    RefundEditorView editorView;
    editorView.setRefunds(&model);
    model.load("I7");
    live.settle();
    model.open(invoice());
    live.settle();
    model.setKind(SquareRefund::Kind::exchange);
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("2"));
    live.settle();
    QTRY_VERIFY(model.editor()->plan && !model.editor()->planning);
    QCOMPARE(editorView.coverProblem(), QString());
    model.setCharges(amountOf("10"));
    live.settle();
    QTRY_VERIFY(!model.editor()->planning && model.editor()->plan->credit == Decimal(30));
    QCOMPARE(editorView.coverProblem(), QString("The Planwright credits $30.00 toward the replacement, but the sale's "
                                                "payments hold only $20.00: $10.00 of that credit was never paid. "
                                                "Choose fewer units or a smaller shipping or goodwill amount."));
    QVERIFY(!editorView.startEnabled());
}

void RefundModelTests::theRequestIDIsOnDiskBeforeThePostAndReopeningAfterALostStartResendsIt()
{
    // An e-mail typed with spaces and capitals is kept trimmed and in lower case.
    LiveRefunds live("  Sam@Example.COM ");
    RefundModel& model = live.model();
    model.load("I7");
    live.settle();
    QCOMPARE(model.canRefund(), std::optional<bool>(true));
    live.choose();
    QVERIFY(!model.editorProblem());

    Answer lost = Answer::json(200, "{}");
    lost.dropAfter = 0;
    live.desk.starts = {lost};
    const std::string first = model.editor()->draft.requestID;
    model.start();
    QCOMPARE(model.editorProblem(), std::optional<std::string>("Starting the refund…"));
    live.settle();
    live.settle();
    QCOMPARE(live.desk.ids(), std::vector<std::string>{first});
    // The server saw the identifier on disk under organization, e-mail and invoice when the start arrived.
    const auto atStart = parseJson(live.desk.filesAtStart.at(0));
    QVERIFY(atStart);
    QCOMPARE(QString::fromStdString((*atStart).value("200\x1fsam@example.com\x1fI7", "")), QString::fromStdString(first));
    QVERIFY(live.desk.filesAtStart.at(0).find("\\u001f") != std::string::npos);
    // The lost answer was settled by a read that found no refund: the editor is free, the entry kept.
    QVERIFY(!model.editor()->settling);
    QCOMPARE(live.entry(), std::optional(first));

    // Reopened, the editor takes the kept identifier and settles it by a read first.
    model.close();
    model.open(invoice());
    QCOMPARE(model.editor()->draft.requestID, first);
    QVERIFY(model.editor()->settling && model.editor()->locked());
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("2"));  // locked
    QVERIFY(model.editor()->draft.lines.empty());
    live.settle();
    QVERIFY(!model.editor()->settling);
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
    model.setReason("Damaged door");
    live.settle();
    QSignalSpy statuses(&model, &RefundModel::status);
    model.start();
    live.settle();
    QCOMPARE(live.desk.ids(), (std::vector<std::string>{first, first}));
    QVERIFY(!model.editor());
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(), std::string("Refund of INV-7 started"));
    QVERIFY(!live.entry());
    QVERIFY(model.refund("I7"));
    QCOMPARE(model.refund("I7")->id, first);
    QVERIFY(!model.offersStart(invoice()));
}

void RefundModelTests::aKnownRefusalForgetsTheIDAndARepeatedStartRefusedUnsettledKeepsIt()
{
    LiveRefunds live;
    RefundModel& model = live.model();
    model.load("I7");
    live.settle();
    live.choose();

    // A first Start refused with a code this client knows: the entry goes and the draft gets a new identifier.
    live.desk.starts = {
        Answer::json(409, R"({"error":"Square is still refunding this sale.","code":"refund_pending_in_square"})"),
        Answer::json(504, R"({"error":"Gateway time-out"})"),
        Answer::json(401, R"({"error":"Signed out","code":"signed_out"})"),
        Answer::json(409, R"({"error":"Something new.","code":"brand_new_code"})")};
    const std::string first = model.editor()->draft.requestID;
    model.start();
    live.settle();
    QVERIFY(!live.entry());
    QVERIFY(model.editor()->draft.requestID != first);
    QCOMPARE(model.editor()->problem, std::optional<std::string>("Square is still refunding this sale."));

    // A 504 may have landed: kept, and settled by a read that finds nothing.
    const std::string second = model.editor()->draft.requestID;
    model.start();
    live.settle();
    live.settle();
    QCOMPARE(live.entry(), std::optional(second));
    QVERIFY(!model.editor()->settling);

    // Repeated and refused 401: the first may still have landed, so the entry and identifier stay.
    model.start();
    live.settle();
    QCOMPARE(live.entry(), std::optional(second));
    QCOMPARE(model.editor()->draft.requestID, second);
    QVERIFY(!model.editor()->starting);

    // Repeated and refused with a code this client doesn't know: kept, and the invoice is halted.
    model.start();
    live.settle();
    QCOMPARE(live.entry(), std::optional(second));
    QVERIFY(model.startHalted("I7"));
    QCOMPARE(model.editorProblem(), std::optional<std::string>(RefundModel::startHaltedProblem));
    QCOMPARE(live.desk.ids(), (std::vector<std::string>{first, second, second, second}));

    // A first Start refused 401 removes its entry.
    live.desk.starts = {Answer::json(401, R"({"error":"Signed out","code":"signed_out"})")};
    model.close();
    model.load("I8");
    live.settle();
    live.choose(invoice("I8"));
    model.start();
    live.settle();
    QVERIFY(!live.entry("I8"));
    QCOMPARE(model.editor()->problem,
             std::optional<std::string>("The Planwright didn't take this sign-in for refunds. If this keeps happening, "
                                        "sign in again in Settings → Brimmoral account."));
}

void RefundModelTests::aStartWhoseAnswerWasLostIsSettledByTheReadThatFindsItsRefund()
{
    LiveRefunds live;
    RefundModel& model = live.model();
    model.load("I7");
    live.settle();
    live.choose();
    live.desk.landsUnanswered = true;
    model.start();
    live.settle();
    live.settle();
    // The read found the refund the start made, just as it was chosen: the editor closes and the
    // kept identifier goes.
    QVERIFY(!model.editor());
    QVERIFY(!live.entry());
    QVERIFY(model.refund("I7"));
    QCOMPARE(model.refund("I7")->id, live.desk.ids().at(0));

    // The refund found is not what is chosen: the editor stays under a new identifier and says so.
    live.desk.landsUnanswered = false;
    live.desk.listed.clear();
    model.load("I8");
    live.settle();
    live.choose(invoice("I8"));
    live.desk.landsUnanswered = true;
    live.desk.landsOtherwise = true;
    model.start();
    live.settle();
    live.settle();
    QVERIFY(model.editor());
    QVERIFY(model.editor()->draft.requestID != live.desk.ids().at(1));
    QCOMPARE(model.editor()->problem.value_or(""),
             "A refund started earlier from this screen (" + Format::price(amountOf("20"), "USD", 2) +
                 " back) is already under way and differs from what is chosen now. It is shown above; what is "
                 "chosen here wasn't sent.");
    QVERIFY(!model.editor()->locked());
}

// A damaged starts file is moved aside byte for byte, never written over; once the refunds of every
// invoice are read, what it may have held is known and it is renamed as settled.
void RefundModelTests::aDamagedStartsFileIsSetAsideByteForByteAndAFullDiskSendsNothing()
{
    const std::string damaged = "{\"200\x1fsam@example.com\x1fI7\": 12";
    LiveRefunds live("sam@example.com", damaged);
    RefundModel& model = live.model();
    QTRY_VERIFY(model.startsRead());
    QVERIFY(!model.startsUnreadable());
    QVERIFY(!std::filesystem::exists(live.here->startsFile()));
    QTRY_VERIFY(model.startsAside().empty());
    std::vector<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(live.here->storage.path()))
        if (entry.path().filename().string().starts_with(std::string(RefundStartsFile::fileName) + "."))
            copies.push_back(entry.path());
    QCOMPARE(copies.size(), std::size_t{1});
    QVERIFY2(copies.front().filename().string().starts_with(std::string(RefundStartsFile::fileName) + ".settled-"),
             copies.front().c_str());
    QCOMPARE(fileText(copies.front()), damaged);

    // One that can't be moved aside either (a copy of that second is there) stays byte for byte and
    // blocks Start until it can be read.
    LiveRefunds stuck("sam@example.com", damaged, true);
    RefundModel& blocked = stuck.model();
    QTRY_VERIFY(blocked.startsRead());
    QVERIFY(blocked.startsUnreadable());
    blocked.load("I7");
    stuck.settle();
    stuck.choose();
    blocked.start();
    stuck.settle();
    QCOMPARE(blocked.editor()->problem, std::optional<std::string>(RefundModel::startsUnreadableProblem));
    QVERIFY(stuck.desk.ids().empty());
    QCOMPARE(fileText(stuck.here->startsFile()), damaged);

    {
        // A disk that takes nothing: the request is not kept, so it is not sent.
        writeFile(stuck.here->startsFile(), "{}");
        DiskFull full(0);
        blocked.start();
    }
    QCOMPARE(blocked.editor()->problem, std::optional<std::string>(RefundModel::startNotKept));
    QVERIFY(stuck.desk.ids().empty());

    // Mended (the file was read again at the last Start), the next Start goes without a restart.
    blocked.start();
    stuck.settle();
    QCOMPARE(stuck.desk.ids().size(), std::size_t{1});
    QVERIFY(!blocked.editor());
}

void RefundModelTests::twoQuickEditsSendTwoPlanRequestsAndOnlyTheSecondIsApplied()
{
    LiveRefunds live;
    RefundModel& model = live.model();
    model.open(invoice());
    live.settle();
    QVERIFY(model.editor()->plan);
    auto gate = std::make_shared<Gate>();
    live.desk.planHolds[2] = gate;
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
    QVERIFY(reached(gate));
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("2"));
    QTRY_VERIFY(model.editor()->plan->refund == amountOf("20") && !model.editor()->planning);
    gate->open();
    live.settle();
    QCOMPARE(live.desk.planQuantities, (std::vector<double>{0, 1, 2}));
    QCOMPARE(model.editor()->plan->refund, amountOf("20"));
    QCOMPARE(model.plans(), std::int64_t{3});

    // Three units against a plan of two: the plan's answer cuts them to two and plans again.
    model.setLine("L1", RefundDraft::Field::quantity, amountOf("3"));
    live.settle();
    QCOMPARE(model.editor()->draft.lines.at("L1").quantity, amountOf("2"));
    // A negative amount changes nothing and asks for nothing.
    const std::int64_t plans = model.plans();
    model.setCharges(amountOf("-1"));
    QCOMPARE(model.plans(), plans);
    model.setReason("ab");
    QCOMPARE(model.editorProblem(), std::optional<std::string>("Say why it is refunded."));
    model.setReason("abc");
    QVERIFY(!model.editorProblem());
    model.markUnreadable("charges", true);
    QCOMPARE(model.editorProblem(),
             std::optional<std::string>("Press Return in each amount typed, as a number of 0 or more."));
}

void RefundModelTests::twoCheckPressesSendOneAndACompletionIsReportedOnce()
{
    LiveRefunds live;
    RefundModel& model = live.model();
    nlohmann::json body = {{"requestId", "R5"}, {"invoiceId", "I5"},
                           {"lines", {{{"lineItemId", "L1"}, {"quantity", 1}}}}};
    live.desk.listed = RefundDesk::madeRefund(body);
    model.load("I5");
    live.settle();
    const auto shown = model.refund("I5");
    QVERIFY(shown);
    nlohmann::json completed = nlohmann::json::parse(RefundDesk::madeRefund(body));
    completed["state"] = "completed";
    completed["updatedAt"] = "2026-12-01T11:00:00Z";
    live.desk.actionAnswers = {Answer::json(200, R"({"refund":)" + completed.dump() + "}"),
                               Answer::json(200, R"({"refund":)" + completed.dump() + "}")};
    QSignalSpy statuses(&model, &RefundModel::status);
    model.check(*shown);
    model.check(*shown);
    QVERIFY(model.isBusy("R5"));
    live.settle();
    QCOMPARE(live.desk.actions.size(), std::size_t{1});
    QCOMPARE(live.desk.actions.at(0).value("action", ""), std::string("check"));
    QVERIFY(!model.isBusy("R5"));
    QCOMPARE(model.refund("I5")->state, SquareRefund::State::completed);
    model.check(*model.refund("I5"));
    live.settle();
    QCOMPARE(live.desk.actions.size(), std::size_t{2});
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<std::string>(), std::string("Refund of INV-5 recorded in Zoho"));
}

void RefundModelTests::oneHandBackMeetsTwoUsersOnThreeComputers()
{
    LiveRefunds live;
    live.desk.cash = true;
    // Kim signs in on another computer; the desk is the same Planwright's.
    SessionFixture other;
    PlanwrightPaymentModel& kimSession = signedIn(other, "kim@example.com");
    Computer kim(kimSession, live.clock, "Back office");
    live.desk.play(other.server, "kim@example.com", [&kim] { return kim.startsFile(); });
    // Sam on a second computer of his own.
    Computer spare(live.session, live.clock, "Spare till");

    RefundModel& sam = live.model();
    sam.load("I9");
    live.settle();
    const auto refund = sam.refund("I9");
    QVERIFY(refund);
    QVERIFY(!sam.handBack("R9", "CASH1"));

    // "Not yet": the note is on disk before the claim, and a second press sends nothing more.
    QVERIFY(sam.beginHandBack(*refund, "CASH1"));
    QVERIFY(!sam.beginHandBack(*refund, "CASH1"));
    live.settle();
    QCOMPARE(live.desk.handbacks.size(), std::size_t{1});
    const std::string key = live.desk.handbacks.at(0).value("operationKey", "");
    QCOMPARE(live.desk.handbacks.at(0).value("device", ""), std::string("Front desk"));
    const auto noted = parseJson(live.desk.filesAtClaim.at(0));
    QVERIFY(noted);
    QCOMPARE((*noted).value("200\x1f" "confirm\x1fR9\x1f" "CASH1", ""), key);
    QCOMPARE(sam.handBack("R9", "CASH1"), std::optional(RefundModel::HandBack::handing));
    QVERIFY(sam.instructing("R9", "CASH1"));
    QVERIFY(!sam.beginHandBack(*sam.refund("I9"), "CASH1"));
    QCOMPARE(live.desk.handbacks.size(), std::size_t{1});

    // Another user sees who holds it and cannot confirm it from there.
    kim.model.load("I9");
    live.settle();
    QCOMPARE(kim.model.handBack("R9", "CASH1"), std::optional(RefundModel::HandBack::elsewhere));
    kim.model.confirm(*kim.model.refund("I9"), "CASH1");
    live.settle();
    QVERIFY(QString::fromStdString(kim.model.notice("I9").value_or(""))
                .startsWith("Already being handed back by Sam on Front desk"));
    QCOMPARE(live.desk.handbacks.size(), std::size_t{1});

    // The same user on his other computer confirms it under the server's key.
    spare.model.load("I9");
    live.settle();
    QCOMPARE(spare.model.handBack("R9", "CASH1"), std::optional(RefundModel::HandBack::elsewhere));
    spare.model.confirm(*spare.model.refund("I9"), "CASH1");
    live.settle();
    QCOMPARE(live.desk.handbacks.size(), std::size_t{2});
    QCOMPARE(live.desk.handbacks.at(1).value("action", ""), std::string("confirm"));
    QCOMPARE(live.desk.handbacks.at(1).value("operationKey", ""), key);
    QCOMPARE(live.desk.handbacks.at(1).value("note", ""), std::string("Handed back in the store"));
    QVERIFY(!spare.model.handBack("R9", "CASH1"));
    QVERIFY(spare.model.unanswered().empty());

    // Read again, the first computer drops its note: the cash is recorded.
    sam.load("I9");
    live.settle();
    QVERIFY(!sam.handBack("R9", "CASH1"));
    QVERIFY(sam.unanswered().empty());
    QCOMPARE(fileText(live.here->startsFile()), std::string("{}"));
}

void RefundModelTests::aNoteThatCannotBeKeptSendsNothingAndCallingOffReleasesTheNotedKey()
{
    LiveRefunds live;
    live.desk.cash = true;
    RefundModel& sam = live.model();
    sam.load("I9");
    live.settle();
    {
        DiskFull full(0);
        QVERIFY(!sam.beginHandBack(*sam.refund("I9"), "CASH1"));
    }
    QCOMPARE(sam.notice("I9"), std::optional<std::string>(RefundModel::handBackNotKept));
    QVERIFY(live.desk.handbacks.empty());
    QVERIFY(sam.unanswered().empty());

    QVERIFY(sam.beginHandBack(*sam.refund("I9"), "CASH1"));
    live.settle();
    const std::string key = live.desk.handbacks.at(0).value("operationKey", "");
    QVERIFY(sam.canAbandon("R9", "CASH1"));
    sam.askAbandon("R9", "CASH1");
    QCOMPARE(sam.abandonQuestion("R9"), std::optional<std::string>("CASH1"));
    QCOMPARE(sam.unanswered().size(), std::size_t{1});
    QVERIFY(sam.abandonHandBack(*sam.refund("I9"), "CASH1"));
    live.settle();
    QCOMPARE(live.desk.handbacks.size(), std::size_t{2});
    QCOMPARE(live.desk.handbacks.at(1).value("action", ""), std::string("handback_cancel"));
    QCOMPARE(live.desk.handbacks.at(1).value("operationKey", ""), key);
    QVERIFY(!sam.handBack("R9", "CASH1"));
    QVERIFY(sam.unanswered().empty());
    // The question closes by itself once the tender can no longer be called off.
    QTRY_VERIFY(!sam.abandoning());

    // A confirmation whose note cannot be kept is not sent, and the cash counts as unrecorded.
    QVERIFY(sam.beginHandBack(*sam.refund("I9"), "CASH1"));
    live.settle();
    {
        DiskFull full(0);
        sam.confirm(*sam.refund("I9"), "CASH1");
    }
    QCOMPARE(sam.notice("I9"), std::optional<std::string>(RefundModel::confirmNotKept));
    QCOMPARE(sam.handBack("R9", "CASH1"), std::optional(RefundModel::HandBack::unrecorded));
    QCOMPARE(live.desk.handbacks.size(), std::size_t{3});
}

void RefundModelTests::anAnswerAfterAnotherSignInChangesNothingAndTheEntryStays()
{
    LiveRefunds live;
    RefundModel& model = live.model();
    model.load("I7");
    live.settle();
    live.choose();
    Answer held = Answer::json(504, R"({"error":"Gateway time-out"})");
    auto gate = live.fixture.hold(held);
    live.desk.starts = {held};
    const std::int64_t context = model.context();
    model.start();
    QVERIFY(reached(gate));
    const std::string id = model.editor()->draft.requestID;
    // Signed out and in again while the start is out: the model starts afresh, the entry stays.
    QCoro::waitFor(live.fixture.session->disconnect());
    deliverPosted();
    QCOMPARE(model.context(), context + 1);
    QVERIFY(!model.editor());
    QVERIFY(model.known().empty());
    gate->open();
    live.settle();
    QVERIFY(!model.editor());
    QVERIFY(model.known().empty());
    QCOMPARE(model.unanswered().size(), std::size_t{1});
    QCOMPARE(model.unanswered().begin()->second, id);
}

void RefundModelTests::theRulesReadFailuresMarksFitsAndEditors()
{
    struct Row {
        const char* name;
        std::exception_ptr failure;
        bool start;
        bool action;
        bool paused;
    };
    const std::vector<Row> rows = {
        {"not a Planwright error", std::make_exception_ptr(std::runtime_error("reset")), true, true, false},
        {"no answer", failure(PlanwrightError::unavailable("x")), true, true, false},
        {"no answer, streamed", failure(PlanwrightError::streamed(PlanwrightError::unavailable("x"))), true, true, false},
        {"504", failure(PlanwrightError::refused("x", 504)), true, true, false},
        {"408", failure(PlanwrightError::refused("x", 408)), true, true, false},
        {"503 without a code", failure(PlanwrightError::refused("x", 503)), true, false, false},
        {"503 paused", failure(PlanwrightError::declined("x", "refunds_paused", 503)), false, false, true},
        {"502 with a code", failure(PlanwrightError::declined("x", "oops", 502)), false, false, false},
        {"409", failure(PlanwrightError::refused("x", 409)), false, false, false},
        {"409 paused", failure(PlanwrightError::declined("x", "refunds_paused", 409)), false, false, true},
    };
    for (const Row& row : rows) {
        QVERIFY2(RefundRules::startMayHaveLanded(row.failure) == row.start, row.name);
        QVERIFY2(RefundRules::mayHaveLanded(row.failure) == row.action, row.name);
        QVERIFY2(RefundRules::isPaused(row.failure) == row.paused, row.name);
    }

    QCOMPARE(RefundRules::mark(std::optional<SquareRefund>()), std::string());
    SquareRefund refund;
    refund.id = "R1";
    refund.state = SquareRefund::State::awaitingHandoff;
    refund.updatedAt = "T";
    QCOMPARE(RefundRules::mark(&refund), std::string("R1|awaiting_handoff|T|"));
    refund.tenders = {cashTender("", false), cashTender("COMPLETED", true)};
    QCOMPARE(RefundRules::mark(&refund), std::string("R1|awaiting_handoff|T|:false,COMPLETED:true"));
    SquareRefund other = refund;
    other.amount = amountOf("99");
    QCOMPARE(RefundRules::mark(&other), RefundRules::mark(&refund));

    RefundEditor editor;
    editor.draft = RefundDraft("I1", "r");
    editor.draft.lines["G"] = RefundDraft::Line{amountOf("2"), Decimal(), amountOf("1"), Decimal()};
    QVERIFY(!RefundRules::fit(editor));
    RefundPlan plan;
    plan.lines = {RefundPlan::Line{"G", "Gift card", amountOf("1"), amountOf("10"), amountOf("10"), true, {}}};
    editor.plan = plan;
    editor.draft.shares = std::map<std::string, Decimal>{{"P1", amountOf("5")}};
    QVERIFY(RefundRules::fit(editor));
    QCOMPARE(editor.draft.lines.at("G"), (RefundDraft::Line{amountOf("1"), Decimal(), Decimal(), Decimal()}));
    QVERIFY(!editor.draft.shares);
    editor.draft.shares = std::map<std::string, Decimal>{{"P1", amountOf("5")}};
    QVERIFY(!RefundRules::fit(editor));
    QVERIFY(editor.draft.shares);
    editor.plan->lines.clear();
    QVERIFY(RefundRules::fit(editor));
    QVERIFY(editor.draft.lines.empty());

    RefundEditor a;
    a.record.id = "I1";
    a.quote = RefundQuote{"Q1", "QT-1", amountOf("10"), QuoteStage::open};
    RefundEditor b = a;
    b.record.customer = "Someone else";
    b.quote->total = amountOf("12");
    QVERIFY(a == b);
    b.unreadable.insert("charges");
    QVERIFY(!(a == b));
}

// QT-002 ready on Square Register for $756.00 was taken as INV-002's replacement without a word:
// the exchange made a second live invoice for the quote and the customer paid twice.
void RefundModelTests::aDemoExchangeOntoAQuoteWithAReadyCheckoutOrAlreadySoldIsRefusedWithTheWayOut()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start(true);
    RefundModel& refunds = app.sales().refunds();
    CheckoutModel& checkouts = app.sales().checkouts();
    const DocumentRecord quote = *app.documents(DocumentKind::quotes).record("QT-002");
    const DocumentRecord record = *app.documents(DocumentKind::invoices).record("INV-002");
    const std::string total = Format::price(*quote.total, "USD", 2);
    CheckoutSectionView quoteCard;
    showQuoteCard(quoteCard, app, "QT-002");
    RefundEditorView editorView;
    editorView.setRefunds(&refunds);
    const auto twice = [&] {
        return QString::fromStdString(
            "QT-002 already has its own checkout on Square Register (" + *quoteCard.checkout()->registerInvoice +
            ", " + total + " · Ready on Square Register), so an exchange onto it would charge the customer twice. "
            "Cancel the quote's checkout first, or choose another quote.");
    };

    quoteCard.start();
    QCOMPARE(quoteCard.badgeTitle(), QString("Ready on Square Register"));
    chooseDemoExchange(refunds, record, "QT-002");
    QCOMPARE(editorView.problem(), twice());
    QVERIFY(!editorView.startEnabled());
    refunds.start();
    QVERIFY(refunds.editor());
    QVERIFY(!refunds.refund(record.id));
    QCOMPARE(liveCheckoutsOf(checkouts, quote.id), 1);

    // The way out: the quote's checkout cancelled, Start comes on.
    quoteCard.askCancel();
    quoteCard.confirmCancel();
    QCOMPARE(editorView.problem(), QString());
    QVERIFY(editorView.startEnabled());

    // A checkout started while the editor holds the quote stops Start again, and once that sale is
    // made the quote is sold.
    quoteCard.start();
    QCOMPARE(editorView.problem(), twice());
    quoteCard.check();
    quoteCard.check();
    QCOMPARE(quoteCard.badgeTitle(), QString("Sale complete"));
    QCOMPARE(editorView.problem(), QString("QT-002 was already sold through checkout on Square Register, so it can't "
                                           "be this exchange's replacement. Choose another quote."));
    QVERIFY(!editorView.startEnabled());
    refunds.start();
    QVERIFY(!refunds.refund(record.id));
    QCOMPARE(liveCheckoutsOf(checkouts, quote.id), 0);
}

// After the exchange of INV-002 collected its difference on QT-002, the quote went back to an older
// checkout of its own: "$756.00 · Ready on Square Register" with Check payment, for a quote sold.
// Such a checkout stays in the demo checkouts kept from an earlier demo.
void RefundModelTests::aDemoQuoteSoldByAnExchangeReadsThatSaleNotAnOlderCheckoutForItsTotal()
{
    AppModelFixture fixture;
    std::string differenceID;
    std::string paid;
    Decimal total;
    {
        AppModel& app = fixture.start(true);
        RefundModel& refunds = app.sales().refunds();
        const DocumentRecord record = *app.documents(DocumentKind::invoices).record("INV-002");
        total = *app.documents(DocumentKind::quotes).record("QT-002")->total;
        chooseDemoExchange(refunds, record, "QT-002");
        refunds.start();
        QVERIFY(!refunds.editor());
        refunds.check(*refunds.refund(record.id));
        QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::collecting);
        differenceID = *refunds.refund(record.id)->checkoutID;
        CheckoutSectionView quoteCard;
        showQuoteCard(quoteCard, app, "QT-002");
        quoteCard.check();
        quoteCard.check();
        QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::completed);
        paid = quoteCard.chargeText().toStdString();
    }
    fixture.model.reset();
    // The older checkout of the quote's whole total, still ready, as an earlier demo left it.
    const std::filesystem::path file = CheckoutModel::defaultDemoFile(fixture.storage());
    DemoCheckouts kept = DemoCheckouts::load(file);
    QCOMPARE(kept.checkouts.size(), std::size_t{1});
    RegisterCheckout older = kept.checkouts.front();
    older.id = "7fe0-older";
    older.kind = RegisterCheckout::Kind::quote;
    older.total = older.charge = total;
    older.state = RegisterCheckout::State::awaitingPayment;
    older.stateTitle = RegisterCheckout::title(older.state);
    older.registerInvoice = "TN-DEMO7FE0";
    older.payment.reset();
    older.invoiceNumber.reset();
    older.paid = older.invoicePaid = false;
    older.canCheck = older.canCancel = true;
    older.createdAt = older.updatedAt = "2026-01-01T10:00:00Z";
    kept.checkouts.push_back(older);
    kept.save(file);

    AppModel& app = fixture.start(true);
    QCOMPARE(app.sales().checkouts().demoCheckouts().size(), std::size_t{2});
    CheckoutSectionView quoteCard;
    showQuoteCard(quoteCard, app, "QT-002");
    QCOMPARE(quoteCard.situation(), QString("card"));
    QCOMPARE(quoteCard.checkout()->id, differenceID);
    QCOMPARE(quoteCard.badgeTitle(), QString("Sale complete"));
    QCOMPARE(quoteCard.chargeText().toStdString(), paid);
    QVERIFY(quoteCard.differenceLine().startsWith("Collected the exchange's difference for INV-002"));
    QVERIFY(!quoteCard.showsSteps());
    QVERIFY(!quoteCard.showsCheck());
    QCOMPARE(quoteCard.registerInvoice(), QString::fromStdString("TN-DEMO" + DemoCheckouts::tag(differenceID)));
}

// Signed in, the replacement quote is judged by the checkouts the Planwright reports for it: read
// when the quote is chosen, Start off until they are read, and read again when its number is typed
// again.
// QT-2 ($756.00) with $100.00 of it claimed from a Square sale: a plan whose difference asks the
// whole rest after the $189.00 credit ($567.00) would take the claim again, and isn't started; one
// that asks the $467.00 left may start.
void RefundModelTests::signedInAnExchangeAskingMoreThanIsLeftOfItsQuoteIsNotStarted()
{
    ReplacementDesk desk;
    AppModelFixture fixture;
    desk.serve(fixture);
    AppModel& app = fixture.startSignedIn();
    RefundModel& refunds = app.sales().refunds();
    QTRY_VERIFY(app.sales().checkouts().message() == std::nullopt && refunds.message() == std::nullopt);
    app.sales().sellers().claimAnswered("P1", "2002", 10000, "USD");
    const std::optional<DocumentRecord> record = app.documents(DocumentKind::invoices).record("INV-7");
    QVERIFY(record);
    RefundEditorView editorView;
    editorView.setRefunds(&refunds);
    chooseExchangeOntoQT2(refunds, *record);
    const std::string asksTooMuch =
        "The exchange asks $567.00 more for QT-2 after its $189.00 credit, but only $467.00 is left to collect on it "
        "(the quote's $756.00 less the $100.00 of Square Register sales claimed for it), so it isn't started. Change "
        "something to work it out again, or choose another quote.";
    QTRY_COMPARE(editorView.problem(), QString::fromStdString(asksTooMuch));
    QVERIFY(!editorView.startEnabled());
    refunds.start();
    SessionFixture::settle();
    QCOMPARE(desk.startsSent(), 0);

    // The Planwright counting the claim asks the rest only.
    fixture.session.server.answerWith("POST", planEndpoint, [](const ReceivedRequest& request) {
        nlohmann::json answer = nlohmann::json::parse(ReplacementDesk::plan(request.json()));
        if (answer["plan"].contains("exchange")) answer["plan"]["exchange"]["owed"] = 467;
        return Answer::json(200, answer.dump());
    });
    refunds.setQuoteNumber("QT-2");
    QTRY_VERIFY(!refunds.editor()->planning && refunds.editor()->plan->exchange &&
                refunds.editor()->plan->exchange->owed == Decimal(467));
    QCOMPARE(editorView.problem(), QString());
    QVERIFY(editorView.startEnabled());
}

void RefundModelTests::signedInTheReplacementQuoteIsRefusedByTheCheckoutsThePlanwrightHoldsForIt()
{
    const std::string twice = "QT-2 already has its own checkout on Square Register (TN-CO9, $756.00 · Ready on "
                              "Square Register), so an exchange onto it would charge the customer twice. Cancel the "
                              "quote's checkout first, or choose another quote.";
    const std::string sold = "QT-2 was already sold through checkout on Square Register, so it can't be this "
                             "exchange's replacement. Choose another quote.";
    const std::string unread = "Tarnel couldn't read whether QT-2 already has a checkout on Square Register, so it "
                               "isn't taken as the replacement yet. Type its number again to check again, or choose "
                               "another quote.";
    struct Case {
        const char* state;
        bool failing;
        std::string problem;
    };
    const Case cases[] = {{"awaiting_payment", false, twice},
                          {"recording", false, sold},
                          {"completed", false, sold},
                          {"", true, unread},
                          {"cancelled", false, ""},
                          {"", false, ""}};
    for (const Case& each : cases) {
        const QByteArray name = QByteArray(each.state) + (each.failing ? " failing" : "");
        ReplacementDesk desk;
        desk.set(each.state, each.failing);
        AppModelFixture fixture;
        desk.serve(fixture);
        AppModel& app = fixture.startSignedIn();
        RefundModel& refunds = app.sales().refunds();
        QTRY_VERIFY(app.sales().checkouts().message() == std::nullopt && refunds.message() == std::nullopt);
        const std::optional<DocumentRecord> record = app.documents(DocumentKind::invoices).record("INV-7");
        QVERIFY2(record, name.constData());
        RefundEditorView editorView;
        editorView.setRefunds(&refunds);
        refunds.open(*record);
        QTRY_VERIFY(refunds.editor()->plan.has_value());
        refunds.setKind(SquareRefund::Kind::exchange);
        refunds.setLine("L1", RefundDraft::Field::quantity, amountOf("1"));
        refunds.setReason("Wrong finish");
        const int before = desk.reads();
        refunds.setQuoteNumber("QT-2");
        QVERIFY2(refunds.editor()->quote, name.constData());
        // Not judged free before the Planwright has answered.
        QVERIFY2(refunds.replacementProblem() ==
                     std::optional<std::string>("Checking whether QT-2 already has a checkout on Square Register…"),
                 name.constData());
        QVERIFY2(!editorView.startEnabled(), name.constData());
        QTRY_VERIFY2(desk.reads() > before && !refunds.editor()->planning &&
                         editorView.problem() == QString::fromStdString(each.problem),
                     (name + " " + editorView.problem().toUtf8()).constData());
        QCOMPARE(editorView.startEnabled(), each.problem.empty());
        if (!each.problem.empty()) {
            refunds.start();
            SessionFixture::settle();
            QCOMPARE(desk.startsSent(), 0);
            QVERIFY(refunds.editor());
        }
        if (!each.failing) continue;
        // Typed again once the Planwright answers: read again, and free.
        desk.set("");
        refunds.setQuoteNumber("QT-2");
        QTRY_VERIFY(editorView.startEnabled());
        QCOMPARE(editorView.problem(), QString());
    }
}

// Fresh demo: the exchange of INV-003 onto QT-003 started, QT-003's card offered its own checkout of
// $597.00 beside the exchange's $398.00 difference, and both could be paid. A checkout of the quote
// made beside the exchange all the same (here by an earlier demo) holds the difference back.
void RefundModelTests::aDemoQuoteAnExchangeSellsOffersNoCheckoutAndItsDifferenceWaitsForACheckoutBesideIt()
{
    AppModelFixture fixture;
    std::string quoteID;
    std::string invoiceID;
    {
        AppModel& app = fixture.start(true);
        RefundModel& refunds = app.sales().refunds();
        CheckoutModel& checkouts = app.sales().checkouts();
        const DocumentRecord record = *app.documents(DocumentKind::invoices).record("INV-003");
        const DocumentRecord quote = *app.documents(DocumentKind::quotes).record("QT-003");
        quoteID = quote.id;
        invoiceID = record.id;
        // A start waits for the kept claims to be read, as every start does.
        QTRY_VERIFY(app.sales().sellers().claimsRead());
        chooseDemoExchange(refunds, record);
        refunds.start();
        QVERIFY2(!refunds.editor(), refunds.editorProblem().value_or("(no problem)").c_str());
        QCOMPARE(refunds.refund(record.id)->state, SquareRefund::State::recording);
        CheckoutSectionView quoteCard;
        showQuoteCard(quoteCard, app, "QT-003");
        QCOMPARE(quoteCard.situation(), QString("exchange"));
        QCOMPARE(quoteCard.situationText(),
                 QString("QT-003 is the replacement in INV-003's exchange; its difference is collected there. The "
                         "exchange credits $199.00 toward it, leaving $398.00 to collect."));
        QCOMPARE(quoteCard.exchangeInvoiceID(), QString::fromStdString(record.id));
        QCOMPARE(quoteCard.exchangeInvoiceNumber(), QString("INV-003"));
        QVERIFY(!quoteCard.startEnabled());
        quoteCard.start();
        checkouts.start(quote);
        QCOMPARE(liveCheckoutsOf(checkouts, quote.id), 0);
        QVERIFY(checkouts.notice(quote.id).value_or("").starts_with("QT-003 is the replacement in INV-003's exchange"));
    }
    fixture.model.reset();
    const std::filesystem::path file = CheckoutModel::defaultDemoFile(fixture.storage());
    DemoCheckouts kept = DemoCheckouts::load(file);
    kept.start(quoteID, "QT-003", "Customer", amountOf("597.00"), Decimal(), fixture.clock.now(), "beside-0001");
    kept.save(file);

    AppModel& app = fixture.start(true);
    RefundModel& refunds = app.sales().refunds();
    CheckoutModel& checkouts = app.sales().checkouts();
    refunds.load(invoiceID);
    QVERIFY(refunds.refund(invoiceID));
    refunds.check(*refunds.refund(invoiceID));
    const std::string beside = "TN-DEMO" + DemoCheckouts::tag("beside-0001");
    QCOMPARE(refunds.notice(invoiceID),
             std::optional<std::string>("QT-003 has its own checkout on Square Register (" + beside +
                                        ", $597.00 · Ready on Square Register), so the exchange's difference isn't "
                                        "collected: the customer would pay for QT-003 twice. Cancel the quote's "
                                        "checkout on its card first."));
    QCOMPARE(refunds.refund(invoiceID)->state, SquareRefund::State::recording);
    QCOMPARE(liveCheckoutsOf(checkouts, quoteID), 1);

    // The quote's card shows that checkout, to be cancelled; then the difference is collected.
    CheckoutSectionView quoteCard;
    showQuoteCard(quoteCard, app, "QT-003");
    QCOMPARE(quoteCard.situation(), QString("card"));
    QCOMPARE(quoteCard.registerInvoice(), QString::fromStdString(beside));
    quoteCard.askCancel();
    quoteCard.confirmCancel();
    refunds.check(*refunds.refund(invoiceID));
    QCOMPARE(refunds.notice(invoiceID), std::nullopt);
    QCOMPARE(refunds.refund(invoiceID)->state, SquareRefund::State::collecting);
    QCOMPARE(liveCheckoutsOf(checkouts, quoteID), 1);
    QCOMPARE(quoteCard.chargeText(), QString("$398.00"));
}

// Signed in, a start sent and not answered yet is a sale under way: while the quote's own checkout
// start waits, the exchange onto the quote is not offered; while the exchange's start waits, the
// quote's card offers no checkout and a start of one sends nothing.
void RefundModelTests::signedInAStartOnItsWayKeepsTheOtherSalesStartOff()
{
    for (const bool checkoutFirst : {true, false}) {
        const char* name = checkoutFirst ? "the quote's checkout waits" : "the exchange waits";
        ReplacementDesk desk;
        const auto held = std::make_shared<Gate>();
        desk.holdStarts = held;
        AppModelFixture fixture;
        desk.serve(fixture);
        // A failed check still lets the held answers go before the server stops.
        const auto release = qScopeGuard([&] { held->open(); });
        AppModel& app = fixture.startSignedIn();
        RefundModel& refunds = app.sales().refunds();
        CheckoutModel& checkouts = app.sales().checkouts();
        QTRY_VERIFY(checkouts.message() == std::nullopt && refunds.message() == std::nullopt);
        QTRY_VERIFY(app.documents(DocumentKind::quotes).record("QT-2").has_value());
        CheckoutSectionView card;
        showQuoteCard(card, app, "QT-2");
        QTRY_VERIFY2(card.situation() == QStringLiteral("start") && card.startEnabled(), name);
        const std::optional<DocumentRecord> record = app.documents(DocumentKind::invoices).record("INV-7");
        QVERIFY2(record, name);
        RefundEditorView editorView;
        editorView.setRefunds(&refunds);
        const auto chooseExchange = [&] { chooseExchangeOntoQT2(refunds, *record); };

        if (checkoutFirst) {
            card.start();
            QTRY_VERIFY2(held->reached(), name);
            chooseExchange();
            const QString waits = QStringLiteral(
                "A checkout of QT-2 on Square Register is being started, so an exchange onto it would charge the "
                "customer twice. Wait for its answer and cancel it first, or choose another quote.");
            QTRY_COMPARE(editorView.problem(), waits);
            QVERIFY(!editorView.startEnabled());
            refunds.start();
            // The held start's worker stays busy: the others are waited for.
            QVERIFY2(SessionFixture::settleAround(1), name);
            QCOMPARE(desk.startsSent(), 0);
        } else {
            chooseExchange();
            QTRY_VERIFY2(editorView.startEnabled(), editorView.problem().toUtf8().constData());
            refunds.start();
            QTRY_VERIFY2(held->reached(), name);
            QTRY_COMPARE(card.situation(), QStringLiteral("exchange"));
            QCOMPARE(card.situationText(),
                     QStringLiteral("QT-2 is the replacement in INV-7's exchange; its difference is collected there. "
                                    "The exchange credits $189.00 toward it, leaving $567.00 to collect."));
            QCOMPARE(card.exchangeInvoiceID(), QStringLiteral("7007"));
            QVERIFY(!card.startEnabled());
            card.start();
            // Asked of the checkouts directly too, as any other start would.
            checkouts.start(*app.documents(DocumentKind::quotes).record("QT-2"));
            QVERIFY2(SessionFixture::settleAround(1), name);
            QCOMPARE(desk.checkoutStartsSent(), 0);
            QVERIFY(checkouts.notice("2002").value_or("").starts_with("QT-2 is the replacement in INV-7's exchange"));
        }
        held->open();
        SessionFixture::settle();
    }
}

// Signed in, an exchange's Start whose answer was lost (a crash, a restart) is kept on this computer.
// A fresh desk over that storage knows, before anyone opens the invoice, that the start sells its
// replacement quote until the invoice's refunds are read: made, the exchange sells it and the kept
// start is settled; not made, the quote is free again and the start is kept for a Start that sends
// it again; unread, the quote stays sold by the start.
void RefundModelTests::signedInAnExchangeStartKeptFromAnEarlierRunSellsItsReplacementUntilAReadSettlesIt()
{
    struct Case {
        const char* name;
        bool made;
        bool readsFail;
        bool sold;
        bool kept;
    };
    const Case cases[] = {{"made", true, false, true, false},
                          {"never made", false, false, false, true},
                          {"unread", false, true, true, true}};
    for (const Case& each : cases) {
        ReplacementDesk desk;
        AppModelFixture fixture;
        desk.serve(fixture);
        const std::filesystem::path startsFile = fixture.storage() / std::string(RefundStartsFile::fileName);
        {
            AppModel& first = fixture.startSignedIn();
            RefundModel& refunds = first.sales().refunds();
            QTRY_VERIFY(first.sales().checkouts().message() == std::nullopt && refunds.message() == std::nullopt);
            const std::optional<DocumentRecord> record = first.documents(DocumentKind::invoices).record("INV-7");
            QVERIFY2(record, each.name);
            chooseExchangeOntoQT2(refunds, *record);
            QTRY_VERIFY2(!refunds.replacementProblem(), each.name);
            refunds.start();
            // Answered with a failure that may have made the exchange: its start stays on disk.
            QTRY_VERIFY2_WITH_TIMEOUT(
                desk.startsSent() == 1 && !refunds.editor()->starting && !refunds.editor()->settling, each.name, 10000);
            const QFuture<void> tidied = first.keyringTidied();
            QVERIFY(QTest::qWaitFor([&] { return tidied.isFinished(); }, 30'000));
            fixture.model.reset();
            AppModelFixture::drain();
        }
        const std::string sent = desk.lastRequestID();
        const std::optional<RefundStartsFile::Contents> before = RefundStartsFile::read(startsFile);
        QVERIFY2(before && std::ranges::any_of(before->entries, [&](const auto& entry) { return entry.second == sent; }),
                 each.name);

        desk.afterRestart(each.made, each.readsFail);
        AppModel& app = fixture.start();
        QTRY_VERIFY_WITH_TIMEOUT(app.payments().isAccountCurrent() && app.payments().organization().has_value(), 10000);
        // Nothing is opened but the quote.
        CheckoutSectionView card;
        showQuoteCard(card, app, "QT-2");
        QTRY_VERIFY2_WITH_TIMEOUT(desk.invoiceReadsAnswered() > 0, each.name, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(card.situation() == QString(each.sold ? "exchange" : "start"),
                                  (QByteArray(each.name) + " " + card.situation().toUtf8()).constData(), 10000);
        // The card reads "start" while the quote's payment links are still being checked; Start comes on
        // once they are read.
        QTRY_COMPARE_WITH_TIMEOUT(card.startEnabled(), !each.sold, 10000);
        if (each.sold) {
            QVERIFY2(card.situationText().startsWith("QT-2 is the replacement in INV-7's exchange"),
                     qPrintable(card.situationText()));
            app.sales().checkouts().start(*app.documents(DocumentKind::quotes).record("QT-2"));
            SessionFixture::settle();
            QCOMPARE(desk.checkoutStartsSent(), 0);
        }
        const std::optional<RefundStartsFile::Contents> after = RefundStartsFile::read(startsFile);
        QVERIFY2(after, each.name);
        QCOMPARE(std::ranges::any_of(after->entries, [&](const auto& entry) { return entry.second == sent; }), each.kept);
        QVERIFY(!app.sales().refunds().editor());
    }
}

TARNEL_TEST_SUITE(RefundModelTests);

}  // namespace tarnel::testing

#include "RefundModelTests.moc"
