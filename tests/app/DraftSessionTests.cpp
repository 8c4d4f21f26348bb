#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/draft/DraftSession.h"
#include "core/assistant/ListAssistant.h"
#include "core/common/Json.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightListAssistant.h"
#include "core/planwright/PlanwrightTransports.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <QtTest>

#include <algorithm>
#include <mutex>

namespace tarnel::testing {
namespace {

constexpr const char* draftAssistantPath = "/api/tarnel/assistant";

// The drafter's side of a turn, scripted: every request's message is noted, and the answers are
// given in turn, the last one repeating.
struct DraftScript {
    std::mutex lock;
    std::vector<std::string> messages;
    std::vector<std::string> answers;
    std::size_t next = 0;

    std::vector<std::string> sent()
    {
        const std::scoped_lock locked(lock);
        return messages;
    }
};

std::shared_ptr<ListAssistant> scriptedDrafter(const std::shared_ptr<DraftScript>& script)
{
    return std::make_shared<FrozenListAssistant>(
        "Helper", FrozenListAssistant::Send(
                      [script](const AssistRequest& request, const ListAssistant::OnText&, std::stop_token) {
                          const std::scoped_lock locked(script->lock);
                          script->messages.push_back(request.message);
                          const std::size_t index = std::min(script->next++, script->answers.size() - 1);
                          return script->answers[index];
                      }));
}

// The Planwright assistant endpoint of the loopback server through a real client that streams.
class EndpointSession final : public PlanwrightAssistantSession {
public:
    explicit EndpointSession(PlanwrightClient& client) : client_(client) {}
    State assistantState() override { return {"generation-1", true, "Helper"}; }
    std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                             std::stop_token stop) override
    {
        return PlanwrightAssistantEndpoint::assistant(client_, request, onText, std::move(stop));
    }

private:
    PlanwrightClient& client_;
};

// The application model in demo mode as the session's host, but drafting with `assistant`.
class DraftingHost final : public QObject, public DraftSessionHost {
public:
    explicit DraftingHost(AppModel& model) : model_(model) {}

    QObject* hostObject() override { return this; }
    QuoteModel& quote() override { return model_.quote(); }
    bool isDemo() const override { return false; }
    std::shared_ptr<ListAssistant> listAssistant() override { return assistant; }
    std::vector<InventoryItem> draftCatalog() const override { return model_.draftCatalog(); }
    bool isSyncing() const override { return model_.isSyncing(); }
    std::string draftScope() const override { return model_.draftScope(); }
    bool canSearch() const override { return model_.canSearch(); }
    StockBasis basis() const override { return model_.basis(); }
    QuoteLineStock quoteStock(const QuoteDraftLine& line, const std::vector<QuoteDraftLine>& lines) const override
    {
        return model_.quoteStock(line, lines);
    }
    std::vector<Customer> customerDirectory() const override { return {}; }
    bool includesInactiveCustomers() const override { return false; }
    void showQuoteComposer() override { model_.showQuoteComposer(); }
    void makeQuotePicture() override {}
    void createOrOpenQuoteDraft() override {}
    void openQuoteInPlanwright() override {}
    void copyQuoteDraft() override {}
    void findCustomers(const std::string& text) override { model_.findCustomers(text); }
    void findItems(const std::optional<std::string>& text) override { model_.findItems(text); }
    void findDocuments(DocumentKind kind, const std::string& text) override { model_.findDocuments(kind, text); }

    std::shared_ptr<ListAssistant> assistant;

private:
    AppModel& model_;
};

const InventoryItem& catalogDemoItem(AppModel& model, const std::string& sku)
{
    const auto& items = model.allItems();
    return *std::find_if(items.begin(), items.end(), [&sku](const InventoryItem& item) { return item.sku == sku; });
}

std::string draftDeltaEvent(const std::string& text)
{
    return "event: delta\ndata: " + writeJson(Json{{"text", text}}) + "\n\n";
}

std::string draftDoneEvent(const std::string& text)
{
    return "event: done\ndata: " + writeJson(Json{{"text", text}, {"stopReason", "end_turn"}}) + "\n\n";
}

std::string draftAnswerLine(const std::string& sku, int quantity)
{
    return writeJson(Json{{"action", "add"},
                          {"sku", sku},
                          {"quantity", quantity},
                          {"reason", "asked"},
                          {"source", "said"},
                          {"area", ""}});
}

std::vector<std::string> streamedSKUs(const std::vector<StreamedDraftLine>& lines)
{
    std::vector<std::string> skus;
    for (const StreamedDraftLine& line : lines) skus.push_back(line.sku);
    return skus;
}

// An application model on the demo catalog whose quote a session drafts through `DraftingHost`:
// with scripted answers, or through the loopback server's assistant endpoint, streamed.
class DraftingBench {
public:
    DraftingBench() : model(fixture.start()) { model.useDemo(); }

    DraftSession& scripted(std::vector<std::string> answers)
    {
        script->answers = std::move(answers);
        host.assistant = scriptedDrafter(script);
        return made();
    }
    DraftSession& throughEndpoint()
    {
        PlanwrightConnection connection{
            server.baseURL(), "refresh-1", "access-1", clock.now().advanced(3600), true, true, true, true, true, true};
        client = std::make_unique<PlanwrightClient>(
            std::move(connection), PlanwrightTransports::live(), PlanwrightTransports::liveStream(),
            [](const std::optional<PlanwrightConnection>&) {}, nullptr, clock);
        host.assistant = std::make_shared<PlanwrightListAssistant>(std::make_shared<EndpointSession>(*client),
                                                                   "generation-1", "Helper", clock);
        return made();
    }

    LoopbackServer server;  // before the client that asks it
    ManualClock clock;
    AppModelFixture fixture;
    AppModel& model;
    DraftingHost host{model};
    std::shared_ptr<DraftScript> script = std::make_shared<DraftScript>();
    std::unique_ptr<PlanwrightClient> client;
    std::unique_ptr<DraftSession> session;

private:
    DraftSession& made()
    {
        session = std::make_unique<DraftSession>(host, fixture.clock);
        return *session;
    }
};

}  // namespace

class DraftSessionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTurnReviewsTheLineChangeDeliveryAndDiscount_data();
    void aTurnReviewsTheLineChangeDeliveryAndDiscount();
    void answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled_data();
    void answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled();
    void aFollowUpAnsweredNextTurnCarriesTheLastFourTurns();
    void aResetDropsTheLateResultOfATurn();
    void streamedLinesArriveInOrderFromTheAssistantEndpoint();
    void aCancelledTurnDeliversNoLineAfterTheCancel();
    void aDroppedStreamEndsTheTurnWithItsSentence();
    void theApplicationModelHostsTheSession();
};

void DraftSessionTests::aTurnReviewsTheLineChangeDeliveryAndDiscount_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("price");
    // The demo reads "bases" and a delivery amount; the AI reads the SKU and "free delivery".
    QTest::newRow("demo") << true << "  add 2 more bases   at 150 each,\tdelivery 0, 10% off\n"
                          << "$567.00";
    QTest::newRow("assistant") << false << "add 2 more b30 at 150 each, free delivery, 10% off"
                               << "$450.00";
}

void DraftSessionTests::aTurnReviewsTheLineChangeDeliveryAndDiscount()
{
    QFETCH(bool, demo);
    QFETCH(QString, words);
    QFETCH(QString, price);
    DraftingBench bench;
    AppModel& model = bench.model;
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    DraftSession& scripted =
        bench.scripted({R"({"lines":[{"action":"add","sku":"B30_WS","quantity":2,"price":150,"reason":"2 more",)"
                        R"("source":"said","area":""}],"pricing":{"discountPercent":10,"delivery":0}})"});
    DraftSession& session = demo ? model.draftSession() : scripted;
    QCOMPARE(&model.draftSession(), &model.draftSession());
    QCOMPARE(session.drafterName(), std::optional<std::string>(demo ? "The demo" : "Helper"));

    QCoro::Task<> turn = session.draft(words.toStdString());
    QVERIFY(session.drafting());
    QCOMPARE(session.drafting()->by, *session.drafterName());
    QVERIFY(!session.drafting()->refining);
    QVERIFY(finish(std::move(turn)).ended);
    QVERIFY(!session.drafting());
    QVERIFY(!session.failed());
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());

    const std::optional<DraftReview> review = session.review();
    QVERIFY(review);
    const std::string details = text::joined(review->details, " | ");
    QCOMPARE(review->areas.size(), std::size_t(1));
    const DraftReview::Line& line = review->areas.front().lines.front();
    QCOMPARE(line.sku, std::string("B30_WS"));
    QCOMPARE(line.mark, DraftReview::Mark::change);
    QCOMPARE(line.sign, std::string("\u2192"));
    QCOMPARE(line.quantity, std::string("1 \u2192 3"));
    QCOMPARE(line.price, std::optional<std::string>(price.toStdString()));
    QVERIFY2(details.find("No delivery fee") != std::string::npos, details.c_str());
    QVERIFY2(details.find("10% off") != std::string::npos, details.c_str());
    QVERIFY(!review->applyDisabled);
    QCOMPARE(review->applyTitle, std::string("Apply 1 change"));

    QCOMPARE(session.history().size(), std::size_t(1));
    QCOMPARE(session.history().front().said, text::collapsedWhitespace(words.toStdString()));
    QVERIFY2(session.reply()->starts_with("Here's a draft: 1 changed, cabinets "), session.reply()->c_str());
    QVERIFY(session.reply()->ends_with(". Apply it, or say what to change."));

    // Only white space starts nothing and says nothing.
    QVERIFY(finish(session.draft(" \n\t ")).ended);
    QCOMPARE(session.history().size(), std::size_t(1));

    // Editing the quote by hand makes the next turn a new draft.
    model.quote().add(catalogDemoItem(model, "B36_WS"));
    QCoro::Task<> next = session.draft("add 2 more bases");
    QVERIFY(!session.drafting()->refining);
    QVERIFY(!session.proposal());
    QVERIFY(finish(std::move(next)).ended);
    QVERIFY(session.reply()->starts_with("The quote changed, so this is a new draft. "));

    session.discard();
    QCOMPARE(session.reply(), std::optional<std::string>("Discarded the draft."));
    QVERIFY(!session.proposal());
    QVERIFY(session.history().empty());
}

void DraftSessionTests::answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("lookups");
    QTest::addColumn<int>("suggestions");
    QTest::newRow("look-ups only") << "find invoices for Jane Doe"
                                   << R"({"lines":[],"commands":["find invoices for Jane Doe"]})" << 1 << 0;
    QTest::newRow("suggestions only")
        << "what goes with a sink base"
        << R"({"lines":[],"suggestions":[{"sku":"SB30_WS","quantity":1,"reason":"for the sink"}]})" << 0 << 1;
}

void DraftSessionTests::answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled()
{
    QFETCH(QString, words);
    QFETCH(QString, answer);
    QFETCH(int, lookups);
    QFETCH(int, suggestions);
    DraftingBench bench;
    AppModel& model = bench.model;
    DraftSession& session = bench.scripted({answer.toStdString()});

    QVERIFY(finish(session.draft(words.toStdString())).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    QVERIFY(!session.failed());
    const std::optional<DraftReview> review = session.review();
    QVERIFY(review);
    QCOMPARE(review->lookups.size(), std::size_t(lookups));
    QCOMPARE(review->suggestions.size(), std::size_t(suggestions));
    QVERIFY(review->applyDisabled);
    QCOMPARE(review->applyTitle, std::string("Apply"));
    QCOMPARE(session.history().size(), std::size_t(1));

    if (lookups > 0) {
        session.open();
        QVERIFY(session.isOpen());
        QVERIFY(!session.lookUp(std::string("find invoices for someone else")));
        QVERIFY(session.isOpen());
        QVERIFY(!session.lookUp(review->lookups.front().command));
        QVERIFY(!session.isOpen());
        QCOMPARE(model.searchMode(), SearchMode::invoices);
    }
}

void DraftSessionTests::aFollowUpAnsweredNextTurnCarriesTheLastFourTurns()
{
    DraftingBench bench;
    const std::shared_ptr<DraftScript>& script = bench.script;
    DraftSession& session =
        bench.scripted({R"({"lines":[],"questions":[{"question":"Which door style?","options":["Shaker","Slab"]}]})"});
    QCOMPARE(session.drafterName(), std::optional<std::string>("Helper"));
    QVERIFY(session.sent()->starts_with("Helper receives what you type or dictate"));
    QVERIFY(session.sent()->find("stay on this computer.") != std::string::npos);

    for (int turn = 1; turn <= 5; ++turn) {
        QVERIFY(finish(session.draft("turn number " + std::to_string(turn))).ended);
        QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    }
    QCOMPARE(session.reply(),
             std::optional<std::string>("Updated the draft: quote details, cabinets $0.00. Which door style? Apply it, "
                                        "or say what to change."));
    // An option that is not offered starts nothing.
    QVERIFY(finish(session.answer("Glass", "Which door style?")).ended);
    QCOMPARE(script->sent().size(), std::size_t(5));

    QVERIFY(finish(session.answer("Shaker", "Which door style?")).ended);
    const std::vector<std::string> sent = script->sent();
    QCOMPARE(sent.size(), std::size_t(6));
    const std::string& message = sent.back();
    for (int turn = 2; turn <= 5; ++turn)
        QVERIFY2(message.find("They said: turn number " + std::to_string(turn) +
                              "\nThen: Drafted quote details; "
                              "asked Which door style?.") != std::string::npos,
                 message.c_str());
    QVERIFY2(message.find("turn number 1") == std::string::npos, message.c_str());
    QVERIFY(message.find("Which door style?") != std::string::npos);
    QCOMPARE(session.history().size(), std::size_t(6));
    QCOMPARE(session.history().front().said, std::string("turn number 1"));
    QCOMPARE(session.history().back().said, std::string("Shaker"));
}

void DraftSessionTests::aResetDropsTheLateResultOfATurn()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    DraftSession& session = model.draftSession();
    session.open();
    QVERIFY(session.isOpen());

    QCoro::Task<> turn = session.draft("add 2 more b30");
    QVERIFY(session.drafting());
    const std::int64_t before = session.generation();
    model.useDemo();
    QCOMPARE(session.generation(), before + 1);
    QVERIFY(!session.drafting());
    QVERIFY(!session.isOpen());
    QVERIFY(finish(std::move(turn)).ended);
    deliverPosted();
    QVERIFY(!session.proposal());
    QVERIFY(!session.drafting());
    QCOMPARE(session.reply(), std::nullopt);
    QVERIFY(session.history().empty());

    // Cancelling with nothing running says nothing.
    session.cancel();
    QCOMPARE(session.reply(), std::nullopt);
}

void DraftSessionTests::streamedLinesArriveInOrderFromTheAssistantEndpoint()
{
    DraftingBench bench;
    const std::string text = R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) +
                             "," + draftAnswerLine("W0936_WS", 3) + R"(]})";
    const std::size_t second = text.find(draftAnswerLine("SB30_WS", 1));
    const std::size_t third = text.find(draftAnswerLine("W0936_WS", 3));
    bench.server.on("POST", draftAssistantPath,
                    Answer::events({{draftDeltaEvent(text.substr(0, second - 5)), nullptr},
                                    {draftDeltaEvent(text.substr(second - 5, third - second)), nullptr},
                                    {draftDeltaEvent(text.substr(third - 5)), nullptr},
                                    {draftDoneEvent(text), nullptr}}));

    DraftSession& session = bench.throughEndpoint();
    std::vector<std::vector<std::string>> seen;
    QObject::connect(&session, &DraftSession::changed, &session, [&session, &seen] {
        if (session.drafting() && !session.drafting()->lines.empty()) {
            const std::vector<std::string> skus = streamedSKUs(session.drafting()->lines);
            if (seen.empty() || seen.back() != skus) seen.push_back(skus);
        }
    });

    QVERIFY(finish(session.draft("two b30, a sink base and three w0936")).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    QVERIFY(!seen.empty());
    const std::vector<std::string> all{"B30_WS", "SB30_WS", "W0936_WS"};
    for (const std::vector<std::string>& shown : seen) {
        QVERIFY(shown.size() <= all.size());
        QVERIFY(std::equal(shown.begin(), shown.end(), all.begin()));
    }
    for (std::size_t index = 1; index < seen.size(); ++index) QVERIFY(seen[index].size() > seen[index - 1].size());
    QCOMPARE(session.proposal()->changes.size(), std::size_t(3));
    QVERIFY(session.streamedLines().empty());
}

void DraftSessionTests::aCancelledTurnDeliversNoLineAfterTheCancel()
{
    DraftingBench bench;
    const std::string text =
        R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) + R"(]})";
    const std::size_t second = text.find(draftAnswerLine("SB30_WS", 1));
    auto rest = std::make_shared<Gate>();
    bench.server.on("POST", draftAssistantPath,
                    Answer::events({{draftDeltaEvent(text.substr(0, second - 1)), nullptr},
                                    {draftDeltaEvent(text.substr(second - 1)), rest},
                                    {draftDoneEvent(text), nullptr}}));

    DraftSession& session = bench.throughEndpoint();
    QCoro::Task<> turn = session.draft("two b30 and a sink base");
    QTRY_VERIFY(session.drafting() && session.drafting()->lines.size() == 1);
    QCOMPARE(session.streamedLines().size(), std::size_t(1));
    QCOMPARE(session.streamedLines().front().name, std::optional<std::string>("30\u2033 White Shaker Base Cabinet"));
    QCOMPARE(session.streamedLines().front().count, std::string("2"));
    QVERIFY(rest->waitUntilReached());

    session.cancel();
    QCOMPARE(session.reply(), std::optional<std::string>("Stopped drafting."));
    bool shownAfterCancel = false;
    QObject::connect(&session, &DraftSession::changed, &session,
                     [&session, &shownAfterCancel] { shownAfterCancel = shownAfterCancel || session.drafting(); });
    rest->open();
    QVERIFY(finish(std::move(turn)).ended);
    deliverPosted();
    QVERIFY(!session.drafting());
    QVERIFY(session.streamedLines().empty());
    QVERIFY(!session.proposal());
    QCOMPARE(session.reply(), std::optional<std::string>("Stopped drafting."));
    QVERIFY(!session.failed());
    QVERIFY(!shownAfterCancel);
}

void DraftSessionTests::aDroppedStreamEndsTheTurnWithItsSentence()
{
    DraftingBench bench;
    const std::string text =
        R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) + R"(]})";
    Answer dropped = Answer::events({{draftDeltaEvent(text.substr(0, 40)), nullptr}});
    dropped.dropAfterChunks = true;
    bench.server.on("POST", draftAssistantPath, dropped);

    DraftSession& session = bench.throughEndpoint();
    QVERIFY(finish(session.draft("two b30 and a sink base")).ended);
    QVERIFY(!session.drafting());
    QVERIFY(!session.proposal());
    QVERIFY(session.failed());
    QCOMPARE(session.reply(), std::optional<std::string>("The connection to the Planwright broke off before "
                                                         "Brimmoral's AI finished. Try again."));
}

void DraftSessionTests::theApplicationModelHostsTheSession()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    DraftSession& session = model.draftSession();
    QCOMPARE(model.draftScope(), std::string());
    QCOMPARE(session.drafterName(), std::nullopt);
    session.open();
    QVERIFY(!session.isOpen());
    QVERIFY(finish(session.draft("two b30")).ended);
    QCOMPARE(session.reply(), std::optional<std::string>(drafting::setupMessage));
    QVERIFY(session.failed());

    model.useDemo();
    QCOMPARE(model.draftScope(), std::string("demo"));
    QCOMPARE(session.reply(), std::nullopt);
    model.switchMode(SearchMode::customers);
    session.open();
    QVERIFY(session.isOpen());
    QCOMPARE(model.searchMode(), SearchMode::items);

    const std::string query = model.query();
    model.switchMode(SearchMode::customers);
    model.findItems(std::nullopt);
    QCOMPARE(model.searchMode(), SearchMode::items);
    QCOMPARE(model.query(), query);
    model.findItems(std::string("B36"));
    QCOMPARE(model.query(), std::string("B36"));
    model.findDocuments(DocumentKind::salesOrders, "Dana");
    QCOMPARE(model.searchMode(), SearchMode::salesOrders);
}

int runDraftSessionTests(int argc, char** argv)
{
    DraftSessionTests tests;
    return QTest::qExec(&tests, argc, argv);
}

}  // namespace tarnel::testing

#include "DraftSessionTests.moc"
