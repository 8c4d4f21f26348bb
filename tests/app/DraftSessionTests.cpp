/*
 * Tests a session that turns typed words into a reviewable draft of a quote, from the drafter's
 * answer through review, apply and undo. A bench starts an application model on demo data and puts
 * a session on a host that forwards to that model but lets the test choose the drafter. The
 * drafter's answers come from a script or as a stream from a loopback server. A test starts a turn
 * as a coroutine, runs it to its end with finish(), then reads the reply, the proposal, the
 * history and the quote. Gates hold an answer back while a test resets or cancels.
 */
#include "AppModelTestSupport.h"
#include "app/models/app/QuoteStockModel.h"
#include "app/models/app/AppDraftHost.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/draft/DraftQuoteKeys.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/quote/QuoteLineList.h"
#include "core/assistant/ListAssistant.h"
#include "core/common/Json.h"
#include "core/common/Text.h"
#include "core/drafting/DraftApplyOutcome.h"
#include "core/planwright/PlanwrightAssistantEndpoint.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightListAssistant.h"
#include "core/planwright/PlanwrightTransports.h"
#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <mutex>
#include "support/TryPatience.h"

namespace tarnel::testing {
namespace {

// The streaming tests register their POST answers under this path, so it has to match the path the
// client asks for.
constexpr const char* draftAssistantPath = "/api/tarnel/assistant";

// The drafter's side of a turn, scripted: every request's message is noted, and the answers are
// given in turn, the last one repeating.
struct DraftScript {
    // Guards the fields below, because the drafter's function runs on another thread than the test
    // that reads the messages.
    std::mutex lock;
    std::vector<std::string> messages;
    std::vector<std::string> answers;
    // Counts the requests and keeps growing past the end of `answers`; the index is capped where
    // it is used.
    std::size_t next = 0;

    // Gives back a copy taken under the lock, so the caller can walk the messages while a turn is
    // still adding to them.
    std::vector<std::string> sent()
    {
        const std::scoped_lock locked(lock);
        return messages;
    }
};

// The assistant shares ownership of the script, so a request that ends late still finds it alive
// even when the test has let go of its own pointer.
std::shared_ptr<ListAssistant> scriptedDrafter(const std::shared_ptr<DraftScript>& script)
{
    return std::make_shared<FrozenListAssistant>(
        "Helper", FrozenListAssistant::Send(
                      [script](const AssistRequest& request, const ListAssistant::OnText&, std::stop_token) {
                          // One lock covers both the noted message and the choice of the answer,
                          // so the n-th message is the one that got the n-th answer.
                          const std::scoped_lock locked(script->lock);
                          script->messages.push_back(request.message);
                          // With two answers the requests get index 0, 1, 1, 1 and so on. The
                          // script needs at least one answer, because size() - 1 of an empty list
                          // wraps around to a huge number and no longer caps the index.
                          const std::size_t index = std::min(script->next++, script->answers.size() - 1);
                          return script->answers[index];
                      }));
}

// The Planwright assistant endpoint of the loopback server through a real client that streams.
class EndpointSession final : public PlanwrightAssistantSession {
public:
    // Keeps a reference, so the client must live for as long as this session is asked.
    explicit EndpointSession(PlanwrightClient& client) : client_(client) {}
    // The generation and the name are the same ones throughEndpoint() hands to the list assistant;
    // change them in both places together.
    State assistantState() override { return {"generation-1", true, "Helper"}; }
    std::string askAssistant(const PlanwrightAssistantRequest& request, const ListAssistant::OnText& onText,
                             std::stop_token stop) override
    {
        // Passes `onText` on to the endpoint call, which is how partial answers reach the drafting
        // session before the whole text is returned.
        return PlanwrightAssistantEndpoint::assistant(client_, request, onText, std::move(stop));
    }

private:
    PlanwrightClient& client_;
};

// The application model in demo mode as the session's host, but drafting with `assistant`.
class DraftingHost final : public QObject, public DraftSessionHost {
public:
    explicit DraftingHost(AppModel& model) : model_(model) {}

    // The host is itself a QObject and offers itself, so it has to outlive the session made on it;
    // the bench's member order sees to that.
    QObject* hostObject() override { return this; }
    QuoteModel& quote() override { return model_.quote(); }
    // Says false although the model runs on demo data. This is what makes the session draft with
    // `assistant` instead of the demo's own drafter.
    bool isDemo() const override { return false; }
    // Read from the member at the time of the call, so a test may put in another assistant after
    // the session was made and before it drafts.
    std::shared_ptr<ListAssistant> listAssistant() override { return assistant; }
    std::vector<InventoryItem> draftCatalog() const override
    {
        // An unset `catalog` means the model's own catalog. One that is set is used even when it
        // is empty, so the two cases differ.
        return catalog ? *catalog : model_.draft().draftCatalog();
    }
    bool isSyncing() const override { return model_.isSyncing(); }
    std::string draftScope() const override { return model_.draft().draftScope(); }
    bool canSearch() const override { return model_.canSearch(); }
    StockBasis basis() const override { return model_.basis(); }
    std::vector<QuoteLineStock> quoteStocks(const std::vector<QuoteDraftLine>& lines) const override
    {
        return model_.quoteStocks(lines);
    }
    int stockRevision() const override { return model_.quoteLinesStock().quoteStockRevision(); }
    // Empty unless a test fills it, so a name in a draft matches a known customer only where the
    // test has set one.
    std::vector<Customer> customerDirectory() const override { return directory; }
    bool includesInactiveCustomers() const override { return false; }
    void showQuoteComposer() override { model_.showQuoteComposer(); }
    // This and the three methods below do nothing, so a follow-up the draft asks for can be seen
    // in applied()->followUps but has no effect here.
    void makeQuotePicture() override {}
    void createOrOpenQuoteDraft() override {}
    void openQuoteInPlanwright() override {}
    void copyQuoteDraft() override {}
    void findCustomers(const std::string& text) override { model_.draft().findCustomers(text); }
    void findItems(const std::optional<std::string>& text) override { model_.draft().findItems(text); }
    void findDocuments(DocumentKind kind, const std::string& text) override
    {
        model_.draft().findDocuments(kind, text);
    }

    // Null until scripted() or throughEndpoint() sets it, which both do before they make the
    // session.
    std::shared_ptr<ListAssistant> assistant;
    // The catalog and customers as drafting sees them, when a test sets them.
    std::optional<std::vector<InventoryItem>> catalog;
    std::vector<Customer> directory;

private:
    AppModel& model_;
};

// The SKU must be in the demo catalog: the result of the search is dereferenced without a check.
// The reference points into the model's own list, so use it at once or copy it.
const InventoryItem& catalogDemoItem(AppModel& model, const std::string& sku)
{
    const auto& items = model.allItems();
    return *std::find_if(items.begin(), items.end(), [&sku](const InventoryItem& item) { return item.sku == sku; });
}

std::string draftDeltaEvent(const std::string& text)
{
    // A blank line ends a server-sent event. The answer's piece travels as a JSON string, so its
    // quotes are escaped and a piece may stop in the middle of an object.
    return "event: delta\ndata: " + writeJson(Json{{"text", text}}) + "\n\n";
}

std::string draftDoneEvent(const std::string& text)
{
    // Carries the whole answer again, not just the piece after the last delta, so `text` here must
    // equal the deltas put together.
    return "event: done\ndata: " + writeJson(Json{{"text", text}, {"stopReason", "end_turn"}}) + "\n\n";
}

// The same SKU and quantity give the same text each time. The streaming tests rely on it: they
// search the finished answer for this very string to find where to cut it.
std::string draftAnswerLine(const std::string& sku, int quantity)
{
    return writeJson(Json{{"action", "add"},
                          {"sku", sku},
                          {"quantity", quantity},
                          {"reason", "asked"},
                          {"source", "said"},
                          {"area", ""}});
}

// Keeps the order and any duplicates, so a comparison of two results also notices lines that
// swapped places.
std::vector<std::string> streamedSKUs(const std::vector<StreamedDraftLine>& lines)
{
    std::vector<std::string> skus;
    for (const StreamedDraftLine& line : lines) skus.push_back(line.sku);
    return skus;
}

// The quote's whole state, to compare before and after a draft.
DraftStateKey draftSessionQuoteState(AppModel& model)
{
    // The draft scope is part of the key beside the quote, so two keys are equal only if both
    // agree.
    return draftKeys::stateKey(model.quote(), model.draft().draftScope());
}

// Sets just the id and the name, and leaves the other fields at their defaults.
Customer draftSessionCustomer(const std::string& id, const std::string& name)
{
    Customer customer;
    customer.id = id;
    customer.name = name;
    return customer;
}

// An application model on the demo catalog whose quote a session drafts through `DraftingHost`:
// with scripted answers, or through the loopback server's assistant endpoint, streamed.
class DraftingBench {
public:
    // `model` is a reference bound to what fixture.start() returns, so `fixture` has to be
    // declared before it. Demo mode is switched on before a session exists, so the session starts
    // on the demo catalog.
    DraftingBench() : model(fixture.start()) { model.useDemo(); }

    // Sets the answers and the assistant before it makes the session. A second call replaces the
    // session, and a reference from the first call is then no longer valid.
    DraftSession& scripted(std::vector<std::string> answers)
    {
        script->answers = std::move(answers);
        host.assistant = scriptedDrafter(script);
        return made();
    }
    DraftSession& throughEndpoint()
    {
        // The connection points at the loopback server's address, and its time lies ahead of the
        // bench's clock, which does not run by itself.
        PlanwrightConnection connection{
            server.baseURL(), "refresh-1", "access-1", clock.now().advanced(3600), true, true, true, true, true, true};
        // The client uses the live transports, so requests really go over a local connection and
        // the answer arrives in pieces. The callback that receives a connection is empty, so
        // nothing is stored.
        client = std::make_unique<PlanwrightClient>(
            std::move(connection), PlanwrightTransports::live(), PlanwrightTransports::liveStream(),
            [](const std::optional<PlanwrightConnection>&) {}, nullptr, clock);
        // The endpoint session refers to `*client`, so the client must exist before this line and
        // must not be replaced while the assistant is in use.
        host.assistant = std::make_shared<PlanwrightListAssistant>(std::make_shared<EndpointSession>(*client),
                                                                   "generation-1", "Helper", clock);
        return made();
    }

    // Members are made in this order and destroyed in reverse: the session goes first, before the
    // host it was made on, and the client goes before the server.
    LoopbackServer server;  // before the client that asks it
    // Serves the client and its list assistant. The session runs on `fixture.clock` instead, so a
    // test that measures how long the session waited must read that one.
    ManualClock clock;
    AppModelFixture fixture;
    AppModel& model;
    DraftingHost host{model};
    // Shared with the scripted assistant, so a test can read the messages through the bench while
    // the drafter adds to them.
    std::shared_ptr<DraftScript> script = std::make_shared<DraftScript>();
    std::unique_ptr<PlanwrightClient> client;
    // Null until scripted() or throughEndpoint() is called, and again after a test resets it to
    // play the session going away.
    std::unique_ptr<DraftSession> session;

private:
    DraftSession& made()
    {
        // The new session is built before the assignment destroys the old one, so for a moment
        // both exist on the same host.
        session = std::make_unique<DraftSession>(host, fixture.clock);
        return *session;
    }
};

}  // namespace

// Qt Test runs the private slots as tests; a slot with the same name plus `_data` runs first and
// fills the rows the test fetches. As the class is declared in a source file, the generated moc
// file has to be included at the end of it.
class DraftSessionTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aTurnReviewsTheLineChangeDeliveryAndDiscount_data();
    void aTurnReviewsTheLineChangeDeliveryAndDiscount();
    void answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled_data();
    void answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled();
    void aFollowUpAnsweredNextTurnCarriesTheLastFourTurns();
    void aResetDropsTheLateResultOfATurn();
    void aTurnSubmittedBeforeAResetOrTheSessionsEndLeavesNothing_data();
    void aTurnSubmittedBeforeAResetOrTheSessionsEndLeavesNothing();
    void streamedLinesArriveInOrderFromTheAssistantEndpoint();
    void aCancelledTurnDeliversNoLineAfterTheCancel();
    void aDroppedStreamEndsTheTurnWithItsSentence();
    void theApplicationModelHostsTheSession();
    void applyingADraftChangesTheQuoteAsOneStepThatUndoRestores();
    void aDraftWithPricingIsOneChangeOfTheQuote();
    void whatAnApplySaidStaysWithItsQuote();
    void applyingWaitsForAnEditableQuoteOrRefusesAStaleDraft_data();
    void applyingWaitsForAnEditableQuoteOrRefusesAStaleDraft();
    void theRestZohoKeptOutWaitsAndOneUndoTakesEverything_data();
    void theRestZohoKeptOutWaitsAndOneUndoTakesEverything();
    void undoRefusesAnEditedQuoteAndWaitsForAnEditableOne();
    void aResetWhileApplyingLeavesANoticeAndNoUndo_data();
    void aResetWhileApplyingLeavesANoticeAndNoUndo();
    void allAssembledOverASKUOnTwoLinesPreviewsTheTotalItApplies();
};

void DraftSessionTests::aTurnReviewsTheLineChangeDeliveryAndDiscount_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("words");
    // The total of the changed line before the discount, for all three cabinets. The demo keeps
    // the catalog rate: 3 × 189 = 567. The assistant's answer sets a price of 150: 3 × 150 = 450.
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
    // One B30 is already on the quote, so "2 more" must come out as a change of that line from 1
    // to 3 and not as a new line.
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    // Runs for both rows, but the demo row leaves this session unused and drafts with the model's
    // own.
    DraftSession& scripted =
        bench.scripted({R"({"lines":[{"action":"add","sku":"B30_WS","quantity":2,"price":150,"reason":"2 more",)"
                        R"("source":"said","area":""}],"pricing":{"discountPercent":10,"delivery":0}})"});
    DraftSession& session = demo ? model.draft().session() : scripted;
    // Compares addresses: the model must hand out one lasting session, not a new one at each call.
    QCOMPARE(&model.draft().session(), &model.draft().session());
    QCOMPARE(session.drafterName(), std::optional<std::string>(demo ? "The demo" : "Helper"));

    // The coroutine runs up to its first wait before it returns the task, so drafting() can be
    // checked right here, ahead of finish().
    QCoro::Task<> turn = session.draft(words.toStdString());
    QVERIFY(session.drafting());
    QCOMPARE(session.drafting()->by, *session.drafterName());
    // The first turn has no earlier proposal to build on, so it does not count as refining.
    QVERIFY(!session.drafting()->refining);
    QVERIFY(finish(std::move(turn)).ended);
    QVERIFY(!session.drafting());
    QVERIFY(!session.failed());
    // On failure the message shows the session's reply, which tells why no proposal came.
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());

    const std::optional<DraftReview> review = session.review();
    QVERIFY(review);
    // Joined into one string so the checks below find a detail wherever it stands in the list.
    const std::string details = text::joined(review->details, " | ");
    QCOMPARE(review->areas.size(), std::size_t(1));
    const DraftReview::Line& line = review->areas.front().lines.front();
    QCOMPARE(line.sku, std::string("B30_WS"));
    QCOMPARE(line.mark, DraftReview::Mark::change);
    // The sign and the mark say the same in two forms: the arrow stands for a changed line, and
    // the quantity uses it too.
    QCOMPARE(line.sign, std::string("\u2192"));
    QCOMPARE(line.quantity, std::string("1 \u2192 3"));
    QCOMPARE(line.price, std::optional<std::string>(price.toStdString()));
    QVERIFY2(details.find("No delivery fee") != std::string::npos, details.c_str());
    QVERIFY2(details.find("10% off") != std::string::npos, details.c_str());
    QVERIFY(!review->applyDisabled);
    QCOMPARE(review->applyTitle, std::string("Apply 1 change"));

    QCOMPARE(session.history().size(), std::size_t(1));
    // The history keeps the words with white space collapsed: the demo row's leading blanks, tab
    // and line break become "add 2 more bases at 150 each, delivery 0, 10% off".
    QCOMPARE(session.history().front().said, text::collapsedWhitespace(words.toStdString()));
    // The reply is checked at both ends and not in the middle, because the cabinet total there
    // differs between the two rows.
    QVERIFY2(session.reply()->starts_with("Here's a draft: 1 changed, cabinets "), session.reply()->c_str());
    QVERIFY(session.reply()->ends_with(". Apply it, or say what to change."));

    // Only white space starts nothing and says nothing.
    QVERIFY(finish(session.draft(" \n\t ")).ended);
    QCOMPARE(session.history().size(), std::size_t(1));

    // Editing the quote by hand makes the next turn a new draft.
    model.quote().add(catalogDemoItem(model, "B36_WS"));
    // The edit above makes the pending proposal out of date, so this turn must not refine it. The
    // scripted drafter has one answer and gives it again.
    QCoro::Task<> next = session.draft("add 2 more bases");
    QVERIFY(!session.drafting()->refining);
    // The old proposal is gone as soon as the new turn starts, not when its answer arrives.
    QVERIFY(!session.proposal());
    QVERIFY(finish(std::move(next)).ended);
    QVERIFY(session.reply()->starts_with("The quote changed, so this is a new draft. "));

    // Discarding drops the proposal and the history together, so a later turn starts without the
    // earlier ones, and leaves a reply that says so.
    session.discard();
    QCOMPARE(session.reply(), std::optional<std::string>("Discarded the draft."));
    QVERIFY(!session.proposal());
    QVERIFY(session.history().empty());
}

void DraftSessionTests::answersWithoutQuoteChangesAreKeptForReviewWithApplyDisabled_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("answer");
    // `lookups` and `suggestions` hold how many of each the review must list; each row has one
    // kind and none of the other.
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
    // An answer with an empty `lines` array still makes a proposal and is not a failure; the
    // review just has nothing to apply.
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    QVERIFY(!session.failed());
    const std::optional<DraftReview> review = session.review();
    QVERIFY(review);
    QCOMPARE(review->lookups.size(), std::size_t(lookups));
    QCOMPARE(review->suggestions.size(), std::size_t(suggestions));
    QVERIFY(review->applyDisabled);
    // Without changes the title carries no count, unlike "Apply 1 change".
    QCOMPARE(review->applyTitle, std::string("Apply"));
    QCOMPARE(session.history().size(), std::size_t(1));

    if (lookups > 0) {
        session.open();
        QVERIFY(session.isOpen());
        // A command the review does not list is ignored and the panel stays open. The result tests
        // false for a listed command as well, so the closed panel and the new search mode are what
        // show that one ran.
        QVERIFY(!session.lookUp(std::string("find invoices for someone else")));
        QVERIFY(session.isOpen());
        QVERIFY(!session.lookUp(review->lookups.front().command));
        QVERIFY(!session.isOpen());
        // The search mode comes from the command's own words: "find invoices for Jane Doe" leads
        // to the invoices.
        QCOMPARE(model.searchMode(), SearchMode::invoices);
    }
}

void DraftSessionTests::aFollowUpAnsweredNextTurnCarriesTheLastFourTurns()
{
    DraftingBench bench;
    // A reference to the bench's own pointer, so it is the same script the drafter writes its
    // messages to.
    const std::shared_ptr<DraftScript>& script = bench.script;
    DraftSession& session =
        bench.scripted({R"({"lines":[],"questions":[{"question":"Which door style?","options":["Shaker","Slab"]}]})"});
    QCOMPARE(session.drafterName(), std::optional<std::string>("Helper"));
    // sent() tells the user what leaves the computer and names the drafter; only its beginning and
    // one phrase are pinned here.
    QVERIFY(session.sent()->starts_with("Helper receives what you type or dictate"));
    QVERIFY(session.sent()->find("stay on this computer.") != std::string::npos);

    // Five turns are one more than a request carries, so the first must fall out of the next
    // message. The single scripted answer repeats and asks the same question at each turn.
    for (int turn = 1; turn <= 5; ++turn) {
        QVERIFY(finish(session.draft("turn number " + std::to_string(turn))).ended);
        QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    }
    // The reply says "Updated" because turns after the first refine the pending draft. The quote
    // has no lines, so the cabinets stay at $0.00.
    QCOMPARE(session.reply(),
             std::optional<std::string>("Updated the draft: quote details, cabinets $0.00. Which door style? Apply it, "
                                        "or say what to change."));
    // An option that is not offered starts nothing.
    QVERIFY(finish(session.answer("Glass", "Which door style?")).ended);
    // Still five messages: an answer that is not among the question's options never reaches the
    // drafter.
    QCOMPARE(script->sent().size(), std::size_t(5));

    // An offered option is sent as a turn of its own, the sixth request, and goes into the history
    // as the words "Shaker".
    QVERIFY(finish(session.answer("Shaker", "Which door style?")).ended);
    const std::vector<std::string> sent = script->sent();
    QCOMPARE(sent.size(), std::size_t(6));
    const std::string& message = sent.back();
    // Turns 2 to 5 must stand in the message with what was said and what came of it, the question
    // included.
    for (int turn = 2; turn <= 5; ++turn)
        QVERIFY2(message.find("They said: turn number " + std::to_string(turn) +
                              "\nThen: Drafted quote details; "
                              "asked Which door style?.") != std::string::npos,
                 message.c_str());
    // A plain search is enough while the turn numbers have one digit; "turn number 10" would
    // contain the same text.
    QVERIFY2(message.find("turn number 1") == std::string::npos, message.c_str());
    QVERIFY(message.find("Which door style?") != std::string::npos);
    // The history keeps all six turns. The limit of four applies to what a request carries, not to
    // what the session remembers.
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
    DraftSession& session = model.draft().session();
    session.open();
    QVERIFY(session.isOpen());

    // The turn is started but not run to its end, so the reset below meets it while it is still
    // going.
    QCoro::Task<> turn = session.draft("add 2 more b30");
    QVERIFY(session.drafting());
    // The generation goes up by one at a reset, which lets the test tell that exactly one took
    // place.
    const std::int64_t before = session.generation();
    // Choosing the demo again resets the model's session: it stops drafting and closes the panel
    // at once, before the old turn has ended.
    model.useDemo();
    QCOMPARE(session.generation(), before + 1);
    QVERIFY(!session.drafting());
    QVERIFY(!session.isOpen());
    // The old coroutine still has to run out. What it brings belongs to the generation before the
    // reset and must leave no proposal, reply or history.
    QVERIFY(finish(std::move(turn)).ended);
    // Delivers what is still queued for the event loop, so that a result that came through late
    // would show in the checks below.
    deliverPosted();
    QVERIFY(!session.proposal());
    QVERIFY(!session.drafting());
    QCOMPARE(session.reply(), std::nullopt);
    QVERIFY(session.history().empty());

    // Cancelling with nothing running says nothing.
    session.cancel();
    QCOMPARE(session.reply(), std::nullopt);
}

void DraftSessionTests::aTurnSubmittedBeforeAResetOrTheSessionsEndLeavesNothing_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("reset") << false;
    QTest::newRow("session gone") << true;
}

void DraftSessionTests::aTurnSubmittedBeforeAResetOrTheSessionsEndLeavesNothing()
{
    QFETCH(bool, destroyed);
    DraftingBench bench;
    AppModel& model = bench.model;
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    // The scripted answer is not asked for here, because the host gets another assistant before
    // the first turn; the call serves to make the session.
    DraftSession& session = bench.scripted({"{}"});
    // The drafter answers only once the session was reset or went away.
    auto late = std::make_shared<Gate>();
    // A failed QVERIFY returns from the function early. Opening the gate on the way out keeps the
    // drafter's thread from waiting in pass() for good.
    const auto opened = qScopeGuard([late] { late->open(); });
    // Set on the drafter's thread and read on the test's, hence atomic. It is shared because the
    // drafter may still hold it after the session is gone.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    bench.host.assistant = std::make_shared<FrozenListAssistant>(
        "Helper", FrozenListAssistant::Send([late, answered](const AssistRequest&, const ListAssistant::OnText&,
                                                             std::stop_token) {
            // Blocks here until the test opens the gate, which places the reset before the answer
            // in time.
            late->pass();
            *answered = true;
            // A valid answer that would raise the B30 line by two, so a result that slipped
            // through would leave a proposal behind.
            return std::string(R"({"lines":[{"action":"add","sku":"B30_WS","quantity":2,"reason":"2 more",)"
                               R"("source":"said","area":""}]})");
        }));
    const DraftStateKey before = draftSessionQuoteState(model);
    session.open();
    // submit() gives back no task to run to its end, so the test later has to wait for isIdle() or
    // for the flag.
    session.submit(QStringLiteral("add 2 more b30"));
    QVERIFY(session.drafting());
    // Waits until the drafter has really been asked. Without it the reset could come before the
    // request and the case would not be tested.
    QVERIFY(late->waitUntilReached());
    if (destroyed) {
        // From here on `session` refers to a destroyed object, so this row must not touch it
        // again; the early return further down sees to that.
        bench.session.reset();
    } else {
        session.reset();
        // A reset forgets the turn but cannot end a request already running, so the session is
        // idle only after the drafter has returned.
        QVERIFY(!session.isIdle());
    }
    late->open();
    if (destroyed) {
        // With the session gone there is nothing to ask for idleness, so the drafter's own flag
        // shows that the answer was given.
        QVERIFY(QTest::qWaitFor([&answered] { return answered->load(); }));
    } else {
        QVERIFY(QTest::qWaitFor([&session] { return session.isIdle(); }));
    }
    deliverPosted();
    QVERIFY(draftSessionQuoteState(model) == before);
    // What follows reads the session, which exists only in the reset row.
    if (destroyed) return;
    QVERIFY(!session.proposal());
    QVERIFY(!session.drafting());
    QCOMPARE(session.reply(), std::nullopt);
    QVERIFY(session.history().empty());
}

void DraftSessionTests::streamedLinesArriveInOrderFromTheAssistantEndpoint()
{
    DraftingBench bench;
    const std::string text = R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) +
                             "," + draftAnswerLine("W0936_WS", 3) + R"(]})";
    // Positions where the second and third line objects begin in the answer; the cuts between the
    // pieces are counted from them.
    const std::size_t second = text.find(draftAnswerLine("SB30_WS", 1));
    const std::size_t third = text.find(draftAnswerLine("W0936_WS", 3));
    // The first cut leaves off the last four characters of the B30 line and the comma after it, so
    // that line is closed only by the second piece. The second cut does the same to the SB30 line.
    // Each piece follows without a gate.
    bench.server.on("POST", draftAssistantPath,
                    Answer::events({{draftDeltaEvent(text.substr(0, second - 5)), nullptr},
                                    {draftDeltaEvent(text.substr(second - 5, third - second)), nullptr},
                                    {draftDeltaEvent(text.substr(third - 5)), nullptr},
                                    {draftDoneEvent(text), nullptr}}));

    DraftSession& session = bench.throughEndpoint();
    std::vector<std::vector<std::string>> seen;
    // Notes the shown SKUs at each change signal, skipping empty lists and repeats, since the
    // signal can come without a new line.
    QObject::connect(&session, &DraftSession::changed, &session, [&session, &seen] {
        if (session.drafting() && !session.drafting()->lines.empty()) {
            const std::vector<std::string> skus = streamedSKUs(session.drafting()->lines);
            if (seen.empty() || seen.back() != skus) seen.push_back(skus);
        }
    });

    QVERIFY(finish(session.draft("two b30, a sink base and three w0936")).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    // How many steps are seen depends on how the pieces arrive, so the test asks for at least one
    // and not for a fixed number.
    QVERIFY(!seen.empty());
    const std::vector<std::string> all{"B30_WS", "SB30_WS", "W0936_WS"};
    for (const std::vector<std::string>& shown : seen) {
        // Checked first because std::equal with three iterators reads as many items from `all` as
        // `shown` has. Together the two checks say each step is the beginning of the final order.
        QVERIFY(shown.size() <= all.size());
        QVERIFY(std::equal(shown.begin(), shown.end(), all.begin()));
    }
    // The list may only grow from one step to the next. It may gain two lines at once, but never
    // lose or replace any.
    for (std::size_t index = 1; index < seen.size(); ++index) QVERIFY(seen[index].size() > seen[index - 1].size());
    QCOMPARE(session.proposal()->changes.size(), std::size_t(3));
    // The streamed lines belong to the running turn; after it the proposal holds the three changes
    // instead.
    QVERIFY(session.streamedLines().empty());
}

void DraftSessionTests::aCancelledTurnDeliversNoLineAfterTheCancel()
{
    DraftingBench bench;
    const std::string text =
        R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) + R"(]})";
    // Where the second line begins. Cutting one character earlier, before the comma, puts the
    // whole B30 line into the first piece and nothing of the next.
    const std::size_t second = text.find(draftAnswerLine("SB30_WS", 1));
    // Holds back the second piece, so the turn stands with exactly one line shown for as long as
    // the test needs.
    auto rest = std::make_shared<Gate>();
    bench.server.on("POST", draftAssistantPath,
                    Answer::events({{draftDeltaEvent(text.substr(0, second - 1)), nullptr},
                                    {draftDeltaEvent(text.substr(second - 1)), rest},
                                    {draftDoneEvent(text), nullptr}}));

    DraftSession& session = bench.throughEndpoint();
    QCoro::Task<> turn = session.draft("two b30 and a sink base");
    // Runs the event loop until the first line has come through the connection; the turn itself is
    // not awaited yet.
    QTRY_VERIFY(session.drafting() && session.drafting()->lines.size() == 1);
    QCOMPARE(session.streamedLines().size(), std::size_t(1));
    // The answer gives just a SKU and a number, so the name shown for the line comes from the
    // catalog.
    QCOMPARE(session.streamedLines().front().name, std::optional<std::string>("30\u2033 White Shaker Base Cabinet"));
    QCOMPARE(session.streamedLines().front().count, std::string("2"));
    // The server now stands at the gate, so the rest is certain to be sent after the cancel.
    QVERIFY(rest->waitUntilReached());

    session.cancel();
    QCOMPARE(session.reply(), std::optional<std::string>("Stopped drafting."));
    bool shownAfterCancel = false;
    // Connected after cancel(), so a change signal during the cancel itself is not counted; only
    // one that shows drafting again afterwards is.
    QObject::connect(&session, &DraftSession::changed, &session,
                     [&session, &shownAfterCancel] { shownAfterCancel = shownAfterCancel || session.drafting(); });
    // Lets the server go on with the second line and the end of the answer, which the cancelled
    // turn must ignore.
    rest->open();
    QVERIFY(finish(std::move(turn)).ended);
    deliverPosted();
    QVERIFY(!session.drafting());
    QVERIFY(session.streamedLines().empty());
    QVERIFY(!session.proposal());
    // Still the same sentence: the late answer, or the stopped request, must not write over it or
    // turn the cancel into a failure.
    QCOMPARE(session.reply(), std::optional<std::string>("Stopped drafting."));
    QVERIFY(!session.failed());
    QVERIFY(!shownAfterCancel);
}

void DraftSessionTests::aDroppedStreamEndsTheTurnWithItsSentence()
{
    DraftingBench bench;
    const std::string text =
        R"({"lines":[)" + draftAnswerLine("B30_WS", 2) + "," + draftAnswerLine("SB30_WS", 1) + R"(]})";
    // Forty characters end inside the first line object, and no done event follows.
    Answer dropped = Answer::events({{draftDeltaEvent(text.substr(0, 40)), nullptr}});
    // The server breaks the connection off after its pieces, so the client sees a stream that
    // stopped without its ending.
    dropped.dropAfterChunks = true;
    bench.server.on("POST", draftAssistantPath, dropped);

    DraftSession& session = bench.throughEndpoint();
    QVERIFY(finish(session.draft("two b30 and a sink base")).ended);
    QVERIFY(!session.drafting());
    // What had arrived is not turned into a draft: a broken stream leaves no proposal, just a
    // failure with a sentence to read.
    QVERIFY(!session.proposal());
    QVERIFY(session.failed());
    QCOMPARE(session.reply(), std::optional<std::string>("The connection to the Planwright broke off before "
                                                         "Brimmoral's AI finished. Try again."));
}

void DraftSessionTests::theApplicationModelHostsTheSession()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    DraftSession& session = model.draft().session();
    // Before a data source is chosen there is no scope and no drafter, which is the state the next
    // checks need; useDemo() must not come earlier.
    QCOMPARE(model.draft().draftScope(), std::string());
    QCOMPARE(session.drafterName(), std::nullopt);
    session.open();
    // open() has no effect while there is nobody to draft with.
    QVERIFY(!session.isOpen());
    QVERIFY(finish(session.draft("two b30")).ended);
    // The words are refused with the setup message and marked as a failure; no request is made
    // that could answer them.
    QCOMPARE(session.reply(), std::optional<std::string>(drafting::setupMessage));
    QVERIFY(session.failed());

    model.useDemo();
    QCOMPARE(model.draft().draftScope(), std::string("demo"));
    // Going over to the demo resets the session, so the setup message does not linger.
    QCOMPARE(session.reply(), std::nullopt);
    model.switchMode(SearchMode::customers);
    session.open();
    QVERIFY(session.isOpen());
    // Opening the session from another list also brings the item search back.
    QCOMPARE(model.searchMode(), SearchMode::items);

    // Taken before the next switch, to show that findItems() without a text goes to the items but
    // leaves the typed query alone.
    const std::string query = model.itemDirectory().query();
    model.switchMode(SearchMode::customers);
    model.draft().findItems(std::nullopt);
    QCOMPARE(model.searchMode(), SearchMode::items);
    QCOMPARE(model.itemDirectory().query(), query);
    model.draft().findItems(std::string("B36"));
    QCOMPARE(model.itemDirectory().query(), std::string("B36"));
    model.draft().findDocuments(DocumentKind::salesOrders, "Dana");
    QCOMPARE(model.searchMode(), SearchMode::salesOrders);
}

namespace {

// The answer lists three follow-ups, but the words below ask for the picture alone. The apply test
// expects just that one, so what the words do not bear out is dropped.
constexpr const char* draftSessionFullAnswer =
    R"({"lines":[{"action":"add","sku":"B30_WS","quantity":2,"price":150,"reason":"2 more","source":"said","area":""},)"
    R"({"action":"add","sku":"B36_WS","quantity":1,"reason":"asked","source":"said","area":""}],)"
    R"("customer":{"name":"Mary O'Neil"},"pricing":{"discountPercent":10,"delivery":0},)"
    R"("then":["make picture","share picture","Create in Zoho"]})";
constexpr const char* draftSessionFullWords =
    "add 2 more b30 at 150 each and a b36 for Mary O'Neil, free delivery, 10% off, then make a picture";

// One more of each of B30, B36 and B18, with a name and a discount the words bear out.
constexpr const char* draftSessionMoreAnswer =
    R"({"lines":[{"action":"add","sku":"B30_WS","quantity":1,"reason":"one more","source":"said","area":""},)"
    R"({"action":"add","sku":"B36_WS","quantity":1,"reason":"one more","source":"said","area":""},)"
    R"({"action":"add","sku":"B18_WS","quantity":1,"reason":"one more","source":"said","area":""}],)"
    R"("customer":{"name":"Mary O'Neil"},"pricing":{"discountPercent":10}})";
// The words name each SKU, the customer and the discount, so that every part of the answer above
// is borne out by them.
constexpr const char* draftSessionMoreWords = "one more b30, one more b36 and one more b18 for Mary O'Neil, 10% off";

// The editable hooks read progress from this sum. The quote starts at 3 and each "one more" adds
// 1, so 4 means one line is done and 6 means three are.
Decimal draftSessionQuantities(const QuoteModel& quote)
{
    Decimal total;
    for (const QuoteDraftLine& line : quote.lines()) total = total + line.quantity;
    return total;
}

// A demo quote of one B30, B36 and B18 each (or without the B18, which the draft then adds) and a
// session holding the drafted "one more of each".
DraftSession& draftSessionMoreOfEach(DraftingBench& bench, bool withB18 = true)
{
    AppModel& model = bench.model;
    // Without the B18 the quote starts with two lines, and the draft's B18 becomes a new line
    // instead of a changed one.
    for (const char* sku : {"B30_WS", "B36_WS", "B18_WS"})
        if (withB18 || std::string(sku) != "B18_WS") model.quote().add(catalogDemoItem(model, sku));
    // Made after the lines are on the quote, because a quote edited after the draft would make the
    // draft stale. Whether a proposal came is left to the caller to check.
    DraftSession& session = bench.scripted({draftSessionMoreAnswer});
    (void)finish(session.draft(draftSessionMoreWords));
    return session;
}

}  // namespace

void DraftSessionTests::applyingADraftChangesTheQuoteAsOneStepThatUndoRestores()
{
    DraftingBench bench;
    AppModel& model = bench.model;
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    // Two similar names: the draft must settle on "Mary O'Neil", id c1, and not on "Mary Oneida".
    bench.host.directory = {draftSessionCustomer("c1", "Mary O'Neil"), draftSessionCustomer("c2", "Mary Oneida")};
    const DraftStateKey before = draftSessionQuoteState(model);
    DraftSession& session = bench.scripted({draftSessionFullAnswer});
    QVERIFY(finish(session.draft(draftSessionFullWords)).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    // A pending draft is not yet a change, so there is nothing to undo.
    QVERIFY(!session.canUndo());

    std::vector<std::string> working;
    // Collects the progress texts in order without repeats. The expected list has one entry, so
    // the apply must not show any other text on the way.
    QObject::connect(&session, &DraftSession::changed, &session, [&session, &working] {
        if (session.working() && (working.empty() || working.back() != *session.working()))
            working.push_back(*session.working());
    });
    QVERIFY(finish(session.applyPending()).ended);
    QCOMPARE(working, std::vector<std::string>{"Applying the draft\u2026"});
    QCOMPARE(session.working(), std::nullopt);
    QVERIFY(!session.failed());
    QCOMPARE(session.reply(), std::optional<std::string>("Applied the draft: added 1 line, changed 1. For Mary O'Neil. "
                                                         "10% off. No delivery fee."));
    QVERIFY(!session.proposal());
    // Applying ends the conversation: the proposal and the history go, while the result stays in
    // applied() for the undo.
    QVERIFY(session.history().empty());
    QVERIFY(session.canUndo());
    QVERIFY(session.applied());
    QCOMPARE(session.applied()->summary, std::string("Applied the draft: added 1 line, changed 1."));
    QCOMPARE(session.applied()->followUps, std::vector<DraftFollowUp>{DraftFollowUp::picture});
    // The matched customer is offered for confirmation with its id, although the name is already
    // on the sheet.
    QCOMPARE(session.pendingCustomer(), std::optional<DraftCustomerOffer>(DraftCustomerOffer{"Mary O'Neil", "c1"}));
    const QuoteModel& quote = model.quote();
    // One on the quote plus two from the draft.
    QCOMPARE(quote.lineQuantity(catalogDemoItem(model, "B30_WS").id), std::optional<Decimal>(3));
    QCOMPARE(quote.lineQuantity(catalogDemoItem(model, "B36_WS").id), std::optional<Decimal>(1));
    QCOMPARE(quote.sheet().prospectName, std::string("Mary O'Neil"));
    QVERIFY(quote.draft().discount);

    // A second apply with nothing pending changes nothing, not even the reply.
    const std::optional<std::string> reply = session.reply();
    // With no proposal left the call returns without doing anything, so a repeated press cannot
    // apply the draft twice.
    QVERIFY(finish(session.applyPending()).ended);
    QCOMPARE(session.reply(), reply);

    // An edit by hand ends the undo, and taking it back offers it again.
    QSignalSpy undoSeen(&session, &DraftSession::canUndoChanged);
    // The change spy above must see this: canUndo() depends on whether the quote is still as the
    // apply left it.
    model.quote().add(catalogDemoItem(model, "W0936_WS"));
    QVERIFY(!undoSeen.isEmpty());
    QVERIFY(!session.canUndo());
    model.quote().removeLine(catalogDemoItem(model, "W0936_WS").id);
    // Taking the line off brings the quote back to that state, and the undo is offered again. It
    // is not lost for good until someone tries it on an edited quote.
    QVERIFY(session.canUndo());

    QVERIFY(finish(session.undoApplied()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>("Undid the draft."));
    QVERIFY(!session.failed());
    QVERIFY(!session.applied());
    QVERIFY(!session.canUndo());
    QCOMPARE(session.working(), std::nullopt);
    // Lines, price, customer, discount and delivery are all back, because the key covers the quote
    // as a whole.
    QVERIFY(draftSessionQuoteState(model) == before);
}

// Lines, a discount, a delivery fee and a customer in one draft.
constexpr const char* draftSessionPricedAnswer =
    R"({"lines":[{"action":"add","sku":"B30_WS","quantity":2,"price":150,"reason":"2 more","source":"said","area":""},)"
    R"({"action":"add","sku":"B36_WS","quantity":1,"reason":"asked","source":"said","area":""}],)"
    R"("customer":{"name":"Mary O'Neil"},"pricing":{"discountPercent":10,"delivery":150}})";
constexpr const char* draftSessionPricedWords =
    "add 2 more b30 at 150 each and a b36 for Mary O'Neil, 150 delivery, 10% off";

// However many of the quote's fields a draft sets, it is one change of the quote: the views read it
// once, the line list announces only the rows whose texts changed, and one step of the quote's own
// undo takes it all back, as one redo puts it all again.
void DraftSessionTests::aDraftWithPricingIsOneChangeOfTheQuote()
{
    DraftingBench bench;
    AppModel& model = bench.model;
    // The order sets the rows checked later: B18 is row 0, B30 row 1 and W0936 row 2.
    for (const char* sku : {"B18_WS", "B30_WS", "W0936_WS"}) model.quote().add(catalogDemoItem(model, sku));
    // Lets the event loop deliver what adding the lines has put off, so it is not counted as part
    // of the apply.
    nextTurn();
    QuoteLineList lines;
    lines.setAppModel(&model);
    lines.setQuote(&model.quote());
    const DraftStateKey before = draftSessionQuoteState(model);
    // The title of the quote's own undo step before the draft; after one undo it must be back on
    // top.
    const std::optional<std::string> stepBefore = model.quote().undoTitle();
    DraftSession& session = bench.scripted({draftSessionPricedAnswer});
    QVERIFY(finish(session.draft(draftSessionPricedWords)).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());

    // The spies start after the drafting turn, so they count the apply alone.
    QSignalSpy changed(&model.quote(), &QuoteModel::quoteChanged);
    QSignalSpy history(&model.quote(), &QuoteModel::historyChanged);
    QSignalSpy inserted(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy rowsChanged(&lines, &QAbstractItemModel::dataChanged);
    QVERIFY(finish(session.applyPending()).ended);
    // Gives put-off signals their turn before they are counted; otherwise a second one could come
    // after the check.
    nextTurn();
    QVERIFY(!session.failed());
    QCOMPARE(model.quote().lineQuantity(catalogDemoItem(model, "B30_WS").id), std::optional<Decimal>(3));
    QVERIFY(model.quote().draft().discount);
    QCOMPARE(model.quote().draft().shippingCharge, Decimal(150));
    QCOMPARE(model.quote().sheet().prospectName, std::string("Mary O'Neil"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(history.size(), 1);
    // The B36 comes at the end; the B30 shows its quantity and rate, the W0936 is last no more.
    QCOMPARE(inserted.size(), 1);
    // Takes the first row of each announcement and sorts, as their order does not matter. A row
    // announced twice would appear twice and fail the comparison.
    QList<int> rows;
    for (const QList<QVariant>& each : rowsChanged) rows.append(each.at(0).toModelIndex().row());
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<int>{1, 2}));

    const DraftStateKey applied = draftSessionQuoteState(model);
    const std::optional<std::string> appliedStep = model.quote().undoTitle();
    // Cleared once for both steps below, so the undo brings the count to 1 and the redo to 2.
    changed.clear();
    model.quote().undo();
    nextTurn();
    QCOMPARE(changed.size(), 1);
    QVERIFY(draftSessionQuoteState(model) == before);
    // One undo goes past the whole draft to the step before it, and the draft's step is the next
    // to redo.
    QCOMPARE(model.quote().undoTitle(), stepBefore);
    QCOMPARE(model.quote().redoTitle(), appliedStep);
    // The list follows the quote: three rows without the B36, four with it.
    QCOMPARE(lines.count(), 3);
    model.quote().redo();
    nextTurn();
    QCOMPARE(changed.size(), 2);
    QVERIFY(draftSessionQuoteState(model) == applied);
    QCOMPARE(model.quote().undoTitle(), appliedStep);
    QCOMPARE(lines.count(), 4);
}

// What the apply said belongs to its quote: an edit by hand keeps it; once the composer holds
// another quote (the quote cleared) Describe no longer tells of the draft applied to the last one.
void DraftSessionTests::whatAnApplySaidStaysWithItsQuote()
{
    DraftingBench bench;
    AppModel& model = bench.model;
    model.quote().add(catalogDemoItem(model, "B30_WS"));
    bench.host.directory = {draftSessionCustomer("c1", "Mary O'Neil")};
    DraftSession& session = bench.scripted({draftSessionFullAnswer});
    QVERIFY(finish(session.draft(draftSessionFullWords)).ended);
    QVERIFY(finish(session.applyPending()).ended);
    QVERIFY(session.applied());
    const std::optional<std::string> reply = session.reply();
    QVERIFY(reply && reply->starts_with("Applied the draft"));

    // An edit ends the chance to undo, but what the apply said is still true of this quote, so it
    // stays.
    model.quote().add(catalogDemoItem(model, "W0936_WS"));
    QVERIFY(!session.canUndo());
    QVERIFY(session.applied());
    QCOMPARE(session.reply(), reply);

    model.quote().clear();
    // Clearing may take a turn of the event loop to finish, so the check repeats until the lines
    // are gone.
    QTRY_VERIFY(model.quote().lines().empty());
    QVERIFY(!session.applied());
    QCOMPARE(session.reply(), std::nullopt);
    // Opening the session again must not bring the old result back.
    session.open();
    QVERIFY(!session.applied());
    QCOMPARE(session.reply(), std::nullopt);
}

void DraftSessionTests::applyingWaitsForAnEditableQuoteOrRefusesAStaleDraft_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reply");
    // `kept` says whether the proposal survives. A busy quote can be tried again later; a draft
    // made for another quote or catalog cannot, so it is dropped.
    QTest::addColumn<bool>("kept");
    QTest::newRow("busy past the wait") << "busy" << QString::fromUtf8(drafting::busyApplyMessage.data()) << true;
    QTest::newRow("editable after a while") << "later"
                                            << "Applied the draft: changed 3. For Mary O'Neil. 10% off." << false;
    QTest::newRow("edited by hand") << "edited" << QString::fromUtf8(drafting::staleQuoteMessage.data()) << false;
    QTest::newRow("catalog changed") << "catalog"
                                     << "The catalog changed for B18_WS since this draft, so it wasn't applied. "
                                        "Describe what you want again to draft from the catalog as it is now."
                                     << false;
}

void DraftSessionTests::applyingWaitsForAnEditableQuoteOrRefusesAStaleDraft()
{
    QFETCH(QString, kind);
    QFETCH(QString, reply);
    QFETCH(bool, kept);
    DraftingBench bench;
    AppModel& model = bench.model;
    // For the catalog row the B18 is left off the quote, so the draft has to add it from the
    // catalog entry that changes below.
    DraftSession& session = draftSessionMoreOfEach(bench, kind != "catalog");
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    // The session was made with this clock, so the time it waits shows here and not on
    // `bench.clock`.
    ManualClock& clock = bench.fixture.clock;
    const Clock::Instant start = clock.monotonic();
    if (kind == "busy") session.editable = [](const QuoteModel&) { return false; };
    if (kind == "later")
        session.editable = [&clock, start](const QuoteModel&) {
            return clock.monotonic() - start >= std::chrono::seconds(3);
        };
    if (kind == "edited") model.quote().add(catalogDemoItem(model, "W0936_WS"));
    if (kind == "catalog") {
        // A copy of the catalog in which just the B18 has another rate. The host hands it out from
        // now on, while the proposal was made from the old one.
        std::vector<InventoryItem> items = model.draft().draftCatalog();
        for (InventoryItem& item : items)
            if (item.sku == "B18_WS") item.rate = Decimal(1);
        bench.host.catalog = items;
    }
    // Taken after the hand edit, so that in the refused rows the quote must stay exactly as the
    // user left it.
    const DraftStateKey before = draftSessionQuoteState(model);

    QVERIFY(finish(session.applyPending()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>(reply.toStdString()));
    QCOMPARE(session.failed(), kind != "later");
    QCOMPARE(session.proposal().has_value(), kept);
    // The history goes with the proposal: both stay after a busy wait, and both are gone after an
    // apply or a refusal.
    QCOMPARE(session.history().empty(), !kept);
    QCOMPARE(session.working(), std::nullopt);
    QCOMPARE(session.canUndo(), kind == "later");
    QCOMPARE(draftSessionQuoteState(model) == before, kind != "later");
    const double waited = std::chrono::duration<double>(clock.monotonic() - start).count();
    // Gives up after about twenty seconds. The range leaves room for the pause between two looks
    // at the quote.
    if (kind == "busy") QVERIFY2(waited >= 20 && waited < 22, std::to_string(waited).c_str());
    // Goes on soon after the third second and does not sit out the full wait.
    if (kind == "later") QVERIFY2(waited >= 3 && waited < 5, std::to_string(waited).c_str());
}

void DraftSessionTests::theRestZohoKeptOutWaitsAndOneUndoTakesEverything_data()
{
    QTest::addColumn<bool>("applyRest");
    // In both rows a single undo must lead back to the quote before the first apply, whether or
    // not the rest was applied.
    QTest::newRow("the rest applied, then undone") << true;
    QTest::newRow("undone with the rest waiting") << false;
}

void DraftSessionTests::theRestZohoKeptOutWaitsAndOneUndoTakesEverything()
{
    QFETCH(bool, applyRest);
    DraftingBench bench;
    AppModel& model = bench.model;
    // Adds the lines and takes the key in one expression, so `before` can be const and holds the
    // quote just before drafting.
    const DraftStateKey before = [&model] {
        for (const char* sku : {"B30_WS", "B36_WS", "B18_WS"}) model.quote().add(catalogDemoItem(model, sku));
        return draftSessionQuoteState(model);
    }();
    DraftSession& session = bench.scripted({draftSessionMoreAnswer});
    QVERIFY(finish(session.draft(draftSessionMoreWords)).ended);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    // Zoho takes two of the three edits, then stays busy.
    bool zohoDone = false;
    // The quantities start at 3, and the quote is editable while they are below 5. The first edit
    // makes 4, the second 5, and the third is kept out until `zohoDone` is set.
    session.editable = [&zohoDone](const QuoteModel& quote) { return zohoDone || draftSessionQuantities(quote) < 5; };

    QVERIFY(finish(session.applyPending()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>("Zoho is still working on the quote, so 2 of 3 line changes "
                                                         "were applied (changed 2) and the rest of the draft is "
                                                         "waiting. Apply it again in a moment to finish."));
    // Counts as a failure although two lines were changed, because the draft is not finished.
    QVERIFY(session.failed());
    // The proposal left over is marked as a continuation and holds just the B18, so applying it
    // again does not repeat the first two edits.
    QVERIFY(session.proposal() && session.proposal()->resumes);
    QCOMPARE(session.proposal()->changes.size(), std::size_t(1));
    QCOMPARE(session.proposal()->changes.front().sku, std::string("B18_WS"));
    // The customer and the discount come after the lines, so they are still waiting too.
    QVERIFY(!session.proposal()->details.isEmpty());
    QVERIFY(session.history().empty());
    // There is a result to undo already, but its summary stays empty while part of the draft is
    // open.
    QVERIFY(session.applied() && session.applied()->summary.empty());
    QVERIFY(session.canUndo());
    QCOMPARE(model.quote().lineQuantity(catalogDemoItem(model, "B36_WS").id), std::optional<Decimal>(2));

    zohoDone = true;
    if (applyRest) {
        QVERIFY(finish(session.applyPending()).ended);
        // Counts the rest alone: "changed 1", not 3, with the details that had been waiting.
        QCOMPARE(session.reply(),
                 std::optional<std::string>("Applied the draft: changed 1. For Mary O'Neil. 10% off."));
        QVERIFY(!session.failed());
        QVERIFY(!session.proposal());
        QCOMPARE(model.quote().lineQuantity(catalogDemoItem(model, "B18_WS").id), std::optional<Decimal>(2));
    }
    QVERIFY(session.canUndo());
    // Takes back both applies at once. In the second row it also drops the waiting rest, so that
    // cannot be applied to a quote that was restored.
    QVERIFY(finish(session.undoApplied()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>("Undid the draft."));
    QVERIFY(!session.proposal());
    QVERIFY(!session.canUndo());
    QVERIFY(draftSessionQuoteState(model) == before);
}

void DraftSessionTests::undoRefusesAnEditedQuoteAndWaitsForAnEditableOne()
{
    DraftingBench bench;
    AppModel& model = bench.model;
    DraftSession& session = draftSessionMoreOfEach(bench);
    // The quote before the apply. The last check shows the refused undo did not bring it back.
    const DraftStateKey before = draftSessionQuoteState(model);
    QVERIFY(finish(session.applyPending()).ended);
    QVERIFY(session.canUndo());

    // Zoho stays busy past the wait: Undo can be pressed again.
    bool zohoDone = false;
    // Set after the apply, so only the undo meets a busy quote.
    session.editable = [&zohoDone](const QuoteModel&) { return zohoDone; };
    QVERIFY(finish(session.undoApplied()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>(drafting::busyUndoMessage));
    QVERIFY(session.failed());
    QCOMPARE(session.working(), std::nullopt);
    // Waiting in vain costs nothing: the undo and its result are kept for another try.
    QVERIFY(session.canUndo());
    QVERIFY(session.applied());

    // An edit by hand: the undo is refused and forgotten, even once the edit is taken back.
    zohoDone = true;
    // The quote is editable now, so a refusal can only come from this edit.
    model.quote().add(catalogDemoItem(model, "W0936_WS"));
    QVERIFY(finish(session.undoApplied()).ended);
    QCOMPARE(session.reply(), std::optional<std::string>(drafting::undoStaleMessage));
    QVERIFY(session.failed());
    // The refusal also forgets the result. That differs from an edit alone, after which taking it
    // back would offer the undo again.
    QVERIFY(!session.applied());
    model.quote().removeLine(catalogDemoItem(model, "W0936_WS").id);
    QVERIFY(!session.canUndo());
    QVERIFY(finish(session.undoApplied()).ended);
    // Asked without anything to undo, the session gives the same message and leaves the quote
    // alone.
    QCOMPARE(session.reply(), std::optional<std::string>(drafting::undoStaleMessage));
    QVERIFY(!(draftSessionQuoteState(model) == before));
}

void DraftSessionTests::aResetWhileApplyingLeavesANoticeAndNoUndo_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<QString>("notice");
    // How many of the three lines had their extra piece when the reset came; the expected sum is 3
    // plus this number.
    QTest::addColumn<int>("changed");
    // The notice for a reset after the three lines and the details but before the pricing, which
    // both of the last rows share.
    const std::string made = DraftLinesApplied::resetNotice({"changed 3", std::string(drafting::detailsMade)});
    // Nothing was changed yet, so there is nothing to tell and the quote's notice stays as it was.
    QTest::newRow("before the first edit") << "first"
                                           << "" << 0;
    QTest::newRow("among the lines") << "lines" << QString::fromStdString(DraftLinesApplied::resetNotice({"changed 1"}))
                                     << 1;
    QTest::newRow("before pricing, quote busy") << "busy" << QString::fromStdString(made) << 3;
    QTest::newRow("before pricing, quote editable") << "editable" << QString::fromStdString(made) << 3;
}

void DraftSessionTests::aResetWhileApplyingLeavesANoticeAndNoUndo()
{
    QFETCH(QString, when);
    QFETCH(QString, notice);
    QFETCH(int, changed);
    DraftingBench bench;
    AppModel& model = bench.model;
    DraftSession& session = draftSessionMoreOfEach(bench);
    QVERIFY2(session.proposal(), session.reply().value_or("").c_str());
    const std::optional<std::string> noticeBefore = model.quote().notice();
    bool reset = false;
    // The session asks this hook between its edits, so it serves to reset the session from within
    // a running apply at a chosen point.
    session.editable = [&](const QuoteModel& quote) {
        // The customer's name is put on the sheet after the lines and before the discount, so a
        // name there marks the step before pricing.
        const bool named = !quote.sheet().prospectName.empty();
        const bool due = when == "first" || (when == "lines" && draftSessionQuantities(quote) == 4) ||
                         ((when == "busy" || when == "editable") && named);
        // The flag is set before reset() is called, and the hook resets once, however often it is
        // asked again.
        if (due && !reset) {
            reset = true;
            session.reset();
        }
        // In the busy row the quote turns uneditable at the moment of the reset; in the others it
        // stays editable. Either way the apply must stop.
        return !(reset && when == "busy");
    };

    QVERIFY(finish(session.applyPending()).ended);
    QVERIFY(reset);
    // The reset session itself says nothing. The notice on the quote is what tells of a
    // half-applied draft.
    QCOMPARE(session.reply(), std::nullopt);
    QCOMPARE(session.working(), std::nullopt);
    QVERIFY(!session.applied());
    QVERIFY(!session.canUndo());
    QVERIFY(!session.proposal());
    // For the "lines" row 3 + 1 = 4: the edit made before the reset stays, and none is added after
    // it.
    QCOMPARE(draftSessionQuantities(model.quote()), Decimal(3 + changed));
    // No row gets as far as the pricing, so a discount here would mean the apply went on after the
    // reset.
    QVERIFY(!model.quote().draft().discount);
    QCOMPARE(model.quote().notice(),
             notice.isEmpty() ? noticeBefore : std::optional<std::string>(notice.toStdString()));
}

// B30_WS ×1, P24_WS ×1, B30_WS ×2, P24_WS ×4 ($2,212.00) "all assembled": the draft read
// "Cabinets $2,212.00 → $2,725.00" and "removed 1", where applying it takes both B30 lines off and
// leaves $2,347.00.
void DraftSessionTests::allAssembledOverASKUOnTwoLinesPreviewsTheTotalItApplies()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    QuoteModel& quote = model.quote();
    quote.add(catalogDemoItem(model, "B30_WS"));
    quote.add(catalogDemoItem(model, "P24_WS"));
    // The second pair gets identifiers of its own, ending in 1 for the count of 2 and in 2 for the
    // count of 4, so the quote ends up with two lines for each SKU.
    for (const auto& [sku, count] : {std::pair<const char*, int>{"B30_WS", 2}, {"P24_WS", 4}}) {
        QuoteDraftLine again = QuoteDraftLine::fromItem(catalogDemoItem(model, sku), std::nullopt, Decimal(count));
        again.sourceItemID = std::string("import-6d1f0c2a-0000-4000-8000-00000000000") + (count == 2 ? "1" : "2");
        quote.restoreLine(again, static_cast<std::ptrdiff_t>(quote.lines().size()), false, true);
    }
    QTRY_VERIFY(quote.canEditDraft());
    QCOMPARE(quote.lines().size(), std::size_t{4});
    // Three B30 at 189 make 567, and five P24 at 329 make 1,645; together 2,212.
    QCOMPARE(quote.formattedSubtotal(), std::string("$2,212.00"));

    DraftSession& session = model.draft().session();
    QVERIFY(finish(session.draft("all assembled")).ended);
    const std::optional<DraftReview> review = session.review();
    QVERIFY2(review, session.reply().value_or("").c_str());
    // Both B30 lines go and one new line takes their place: 2,212 − 567 + 702 = 2,347. Taking off
    // just the first line, one cabinet at 189, would give the 2,725 mentioned above.
    QVERIFY2(session.reply().value_or("").find("1 new line, 2 removed, cabinets $2,347.00") != std::string::npos,
             session.reply().value_or("").c_str());
    QCOMPARE(review->subtotal, std::string("$2,212.00 \u2192 $2,347.00"));
    // The sheet reads the review kept for the draft and the quote; a change to the draft is read anew.
    const auto shownSubtotal = [&session] {
        // Reads the review through the Qt property, the way the user interface gets it, and not
        // through review().
        return session.property("review").toMap().value(QStringLiteral("subtotal")).toString();
    };
    QCOMPARE(shownSubtotal(), QString::fromStdString(review->subtotal));
    // Switching this change off must take the removals with it: the subtotal is then the plain
    // $2,212.00 without an arrow. Switching it on again must give the first text back.
    session.toggle(std::string("B30_WSx"));
    QCOMPARE(shownSubtotal(), QString::fromUtf8("$2,212.00"));
    session.toggle(std::string("B30_WSx"));
    QCOMPARE(shownSubtotal(), QString::fromStdString(review->subtotal));

    QVERIFY(finish(session.applyPending()).ended);
    QVERIFY(session.applied());
    // The counts and the total after applying must be those the preview showed.
    QCOMPARE(session.applied()->summary, std::string("Applied the draft: added 1 line, removed 2."));
    QTRY_VERIFY(quote.canEditDraft());
    // Four lines less two B30 lines plus the new one.
    QCOMPARE(quote.lines().size(), std::size_t{3});
    QCOMPARE(quote.formattedSubtotal(), std::string("$2,347.00"));
}

TARNEL_TEST_SUITE(DraftSessionTests);

}  // namespace tarnel::testing

#include "DraftSessionTests.moc"
