/*
 * Tests the sheet that works out trim boards for a quote, at three depths: the sheet's model
 * alone, the application model that opens it and sets its boards on the quote, and the drawn sheet
 * with its keys. The model tests pass in a fake design request, so each test decides when and how
 * a design answers. The other two suites start an application model, either on demo data or signed
 * in against a loopback server that serves a fixed trim answer. Boards reach the quote by one
 * path: open the sheet, tick or type, then set while the quote is still as it was when the sheet
 * opened. Work finishes over later turns of the event loop, so the tests wait for a condition or a
 * turn before they check.
 */
#include "AppModelTestSupport.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/app/QuoteComposer.h"

#include "app/models/app/TrimModel.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/TourModel.h"
#include "app/models/trim/TrimKeys.h"
#include "app/platform/CoverStack.h"
#include "app/platform/KeyLayer.h"
#include "ViewHarness.h"
#include "app/models/trim/TrimSheetModel.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"
#include "core/quote/PlanwrightQuoteHandoff.h"
#include "core/planwright/WebAddress.h"
#include "core/common/Json.h"
#include "support/GeneratedTrimCatalog.h"

#include <nlohmann/json.hpp>

#include <QCoroFuture>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPromise>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// One design request the test answers when it wants.
struct PendingDesign {
    // These three fields record what the sheet asked for, so a test can check the request as well
    // as the effect of its answer.
    std::string designID;
    bool toeKick = false;
    std::map<TrimRole, std::string> profiles;
    // Holds the request open: the coroutine in pendingAnswer waits on this promise's future until
    // one of the two methods below finishes it.
    QPromise<void> gate;
    std::optional<DesignTrim> answer;
    std::exception_ptr failure;

    // The answer is stored before the gate finishes, because the waiting coroutine reads it as
    // soon as it resumes. The extra turn of the event loop lets the sheet take the answer in
    // before the test's next check. A promise finishes once, so each request is either answered or
    // failed, not both.
    void answerWith(DesignTrim trim)
    {
        answer = std::move(trim);
        gate.finish();
        nextTurn();
    }
    // Same order as answerWith: the error must be in place before the gate opens, or the coroutine
    // would find neither an error nor an answer.
    void failWith(std::exception_ptr error)
    {
        failure = std::move(error);
        gate.finish();
        nextTurn();
    }
};

// Takes the shared pointer by value so the coroutine's own frame keeps the request alive while it
// is suspended, even if the test's list of requests lets go of it.
QCoro::Task<DesignTrim> pendingAnswer(std::shared_ptr<PendingDesign> pending)
{
    auto opened = pending->gate.future();
    co_await opened;
    // The failure is looked at first, since a failed request has no answer to dereference.
    // Rethrowing here makes the error surface where the sheet awaits the task, as an error from a
    // real request would.
    if (pending->failure) std::rethrow_exception(pending->failure);
    co_return *pending->answer;
}

// Stands in for the Planwright in the model tests. Requests are kept in the order they were made,
// so asked[1] is the second request the sheet sent, whatever became of the first.
struct DesignRequests {
    std::vector<std::shared_ptr<PendingDesign>> asked;

    TrimSheetModel::AskDesign ask()
    {
        // The function captures this object by address, so a DesignRequests must outlive each
        // sheet built from it. The tests declare it before the sheet, which destroys it after.
        return [this](std::string designID, bool toeKick, std::map<TrimRole, std::string> profiles) {
            auto pending = std::make_shared<PendingDesign>();
            pending->designID = std::move(designID);
            pending->toeKick = toeKick;
            pending->profiles = std::move(profiles);
            // The promise is started before its future is awaited, so the request counts as
            // running from the moment the sheet asks.
            pending->gate.start();
            asked.push_back(pending);
            return pendingAnswer(pending);
        };
    }
};

// A link with cloud set to false stands for a design that exists but cannot be asked for counts.
DesignLink cloudLink(bool cloud = true) { return DesignLink{"d-1", "Kitchen", cloud, std::nullopt}; }

// The 10 is the trim allowance in percent, which the sheet repeats in its source sentence as "its
// 10% trim allowance".
DesignTrim kitchenTrim(std::vector<DesignTrim::Line> lines, std::vector<std::string> notes = {})
{
    return DesignTrim{"d-1", "Kitchen", 10, std::move(lines), std::move(notes)};
}

DesignTrim::Line trimLine(TrimRole role, std::string sku, std::int64_t quantity, double installed)
{
    // Builds a line of 96-inch stock cut in two: one full 96 and the remainder. An installed
    // length of 200 gives cuts of 96 and 104, which add up to 200 and are counted as "2 cuts" in
    // the row's detail. The length must exceed 96 for the second cut to be positive.
    return {role, std::move(sku), "", 96, installed, {96, installed - 96}, quantity};
}

// Two B30_A on the quote over the generated trim catalog: rows toe kick (TK8, ticked), crown (CM4_A,
// CM8_A), light rail and shoe.
std::unique_ptr<TrimSheetModel> kitchenSheet(DesignRequests& requests, std::optional<DesignLink> link = cloudLink(),
                                             std::optional<std::string> unavailable = std::nullopt)
{
    // The link and the reason why counts are unavailable are separate arguments: a sheet can have
    // a link and still be barred from asking.
    return std::make_unique<TrimSheetModel>(TrimSheetModel::Lines{{"B30_A", Decimal(2)}}, generatedTrimCatalog(), link,
                                            std::move(unavailable), requests.ask());
}

// Flattens what the sheet would set on the quote into "SKU=quantity" strings, so a test compares
// boards and counts in one line and in the sheet's order.
std::vector<std::string> settingsOf(const TrimSheetModel& sheet)
{
    std::vector<std::string> found;
    for (const auto& line : sheet.settings().lines) found.push_back(line.item.sku + "=" + std::to_string(line.quantity));
    return found;
}

using SKUs = std::vector<std::string>;

}  // namespace

// The sheet's state for one opening: rows, ticks and profiles, typed lengths, the design's counts
// and what blocks setting.
class TrimSheetModelTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theRowsOpenOnTheFirstRowAndMoveWithoutWrapping();
    void aDesignLinkNotInTheCloudCannotBeAsked();
    void askingSendsTheTickedRowsAndItsAnswerGivesExactCounts();
    void changedChoicesDropTheCountsAndTypingDoesNot();
    void aCancellationFromBelowLeavesTheSheetSettable();
    void typedLengthsAndWhatBlocksSetting();
    void profilesStepRoundTheChoices();
};

void TrimSheetModelTests::theRowsOpenOnTheFirstRowAndMoveWithoutWrapping()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    std::vector<TrimRole> roles;
    for (const TrimRow& row : sheet->rows()) roles.push_back(row.role);
    // Order matters here: the arrow keys, the highlight and the indexes used with the "rows"
    // property all follow it.
    QCOMPARE(roles, (std::vector<TrimRole>{TrimRole::toeKick, TrimRole::crown, TrimRole::lightRail, TrimRole::shoe}));
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::toeKick));
    QVERIFY(sheet->row(TrimRole::toeKick)->included);
    QCOMPARE(sheet->row(TrimRole::crown)->item->sku, std::string("CM4_A"));
    // A role the catalog gives no row for yields an empty result from row(), so callers must test
    // it before use.
    QVERIFY(!sheet->row(TrimRole::scribe));
    sheet->moveHighlight(-1);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::toeKick));
    // Six steps down four rows must stop at the last one. A highlight that wrapped would go from
    // index 0 to index 6 mod 4 = 2, the light rail, so the check on shoe tells the two apart.
    for (int step = 0; step < 6; ++step) sheet->moveHighlight(1);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::shoe));
    sheet->highlight("crown");
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::crown));
    // The "rows" property is what QML reads, so the highlight must show there as well as in
    // highlightedRole(). Crown is index 1.
    QCOMPARE(sheet->property("rows").toList().value(1).toMap().value("highlighted").toBool(), true);
    QCOMPARE(sheet->property("keyHints").toString(),
             QStringLiteral("↑↓ kind · Ctrl+T tick · Ctrl+[ Ctrl+] profile · Ctrl+G design's counts · Enter set"));

    // With no lines and no catalog there is nothing to highlight. Moving the highlight must then
    // do nothing, and setting is blocked because no row is ticked. The key hints leave out the
    // profile and design keys, which have nothing to act on.
    TrimSheetModel empty({}, {}, std::nullopt, std::nullopt, requests.ask());
    QVERIFY(empty.rows().empty());
    QVERIFY(!empty.highlightedRole());
    empty.moveHighlight(1);
    QCOMPARE(empty.setBlocker(), std::optional<std::string>(TrimSheetModel::tickSomething));
    QCOMPARE(empty.property("keyHints").toString(), QStringLiteral("↑↓ kind · Ctrl+T tick · Enter set"));
}

void TrimSheetModelTests::aDesignLinkNotInTheCloudCannotBeAsked()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests, cloudLink(false));
    // The sheet treats a link outside the cloud as no link at all, so designLink() is empty and
    // not merely unusable.
    QVERIFY(!sheet->designLink());
    QVERIFY(!sheet->canAskDesign());
    // Asking when it is not allowed is ignored rather than reported, so a key press that calls
    // this directly sends no request.
    sheet->getDesignCounts();
    QVERIFY(requests.asked.empty());

    auto unavailable = kitchenSheet(requests, cloudLink(), "Exact counts from a design aren't available with demo data.");
    // Here the link stays and only asking is barred, unlike the case above where the link itself
    // is dropped.
    QVERIFY(unavailable->designLink());
    QVERIFY(!unavailable->canAskDesign());
    unavailable->getDesignCounts();
    QVERIFY(requests.asked.empty());
}

void TrimSheetModelTests::askingSendsTheTickedRowsAndItsAnswerGivesExactCounts()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    sheet->setIncluded(TrimRole::crown, true);
    sheet->getDesignCounts();
    QCOMPARE(requests.asked.size(), std::size_t{1});
    QCOMPARE(requests.asked[0]->designID, std::string("d-1"));
    // Toe kick travels as a yes or no flag, while other ticked rows go in the map from role to
    // chosen SKU. Only crown is in the map because light rail and shoe are not ticked.
    QVERIFY(requests.asked[0]->toeKick);
    QCOMPARE(requests.asked[0]->profiles, (std::map<TrimRole, std::string>{{TrimRole::crown, "CM4_A"}}));
    QVERIFY(sheet->isAskingDesign());
    // Setting is blocked while a request is open, so estimates are not put on the quote just
    // before the exact counts arrive.
    QCOMPARE(sheet->setBlocker(), std::optional<std::string>(TrimSheetModel::waitForDesign));
    sheet->getDesignCounts();  // asking already
    QCOMPARE(requests.asked.size(), std::size_t{1});

    // The answer covers toe kick only, although crown was asked for too. The checks below rest on
    // that difference.
    requests.asked[0]->answerWith(kitchenTrim({trimLine(TrimRole::toeKick, "TK8", 3, 200)}, {"Scribe the left wall."}));
    QVERIFY(!sheet->isAskingDesign());
    QVERIFY(sheet->design());
    QCOMPARE(sheet->row(TrimRole::toeKick)->design->size(), std::size_t{1});
    // The design needs no crown; rows not asked stay estimated.
    QVERIFY(sheet->row(TrimRole::crown)->design && sheet->row(TrimRole::crown)->design->empty());
    // An absent design value means the row was not asked about, while an empty list means the
    // design was asked and needs none. Merging the two would show "needs none" on rows the design
    // never judged.
    QVERIFY(!sheet->row(TrimRole::shoe)->design);
    const QVariantMap kick = sheet->property("rows").toList().value(0).toMap();
    QCOMPARE(kick.value("designLength").toString(), QStringLiteral("200″"));
    // 200 inches is 16 × 12 = 192 plus 8, hence 16′ 8″.
    QCOMPARE(kick.value("detail").toString(), QStringLiteral("3 × TK8: 16′ 8″ in 2 cuts"));
    QCOMPARE(kick.value("pieces").toString(), QStringLiteral("3 pieces"));
    const QVariantMap crown = sheet->property("rows").toList().value(1).toMap();
    QCOMPARE(crown.value("detail").toString(), QStringLiteral("The design needs none."));
    QCOMPARE(crown.value("pieces").toString(), QStringLiteral("0 pieces"));
    QCOMPARE(crown.value("designLength").toString(), QStringLiteral("0″"));
    QCOMPARE(sheet->property("source").toString(),
             QStringLiteral("Exact counts from Kitchen, fitted to its floor plan by the Planwright, with its 10% trim "
                            "allowance."));
    QCOMPARE(sheet->property("askLabel").toString(), QStringLiteral("Ask again"));
    QCOMPARE(sheet->property("notes").toStringList(), QStringList{"Scribe the left wall."});
    // Crown is ticked, yet it adds no board because the design's count for it is zero. Exact
    // counts replace the estimate even when they are empty.
    QCOMPARE(settingsOf(*sheet), SKUs{"TK8=3"});
}

void TrimSheetModelTests::changedChoicesDropTheCountsAndTypingDoesNot()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    sheet->getDesignCounts();
    requests.asked[0]->answerWith(kitchenTrim({trimLine(TrimRole::toeKick, "TK8", 3, 200)}));
    // The version moves only when a tick or a profile really changes. Taking it after the answer
    // lets the next steps show that calls with the present value leave it alone.
    const std::int64_t version = sheet->choicesVersion();
    sheet->setIncluded(TrimRole::toeKick, true);  // ticked already
    sheet->choose(TrimRole::crown, "CM4_A");      // chosen already
    // Crown and shoe lengths are not part of what the design was asked, so typing one does not
    // make its counts stale.
    sheet->typeLength(TrimRole::shoe, "120");
    QCOMPARE(sheet->choicesVersion(), version);
    QVERIFY(sheet->design());
    QVERIFY(!sheet->designNotice());

    sheet->setIncluded(TrimRole::toeKick, false);
    // Unticking toe kick changes the question the counts answered, so the version rises by one,
    // the counts go from the sheet and from the row, and a notice says why.
    QCOMPARE(sheet->choicesVersion(), version + 1);
    QVERIFY(!sheet->design());
    QVERIFY(!sheet->row(TrimRole::toeKick)->design);
    QCOMPARE(sheet->designNotice(), std::optional<std::string>(TrimSheetModel::choicesChanged));

    // A change of choices while asking drops the late answer.
    sheet->setIncluded(TrimRole::toeKick, true);
    sheet->getDesignCounts();
    // A new request clears the notice about the earlier change.
    QVERIFY(!sheet->designNotice());
    sheet->choose(TrimRole::crown, "CM8_A");
    // The sheet stops waiting as soon as the choice changes, without waiting for the request to
    // end, so setting is not held up by an answer that no longer fits.
    QVERIFY(!sheet->isAskingDesign());
    QCOMPARE(sheet->designNotice(), std::optional<std::string>(TrimSheetModel::choicesChanged));
    // Nine boards and 800 inches match nothing else in this test, so if the late answer were taken
    // it would show. It must bring neither counts nor an error.
    requests.asked[1]->answerWith(kitchenTrim({trimLine(TrimRole::toeKick, "TK8", 9, 800)}));
    QVERIFY(!sheet->design());
    QVERIFY(!sheet->designError());
}

void TrimSheetModelTests::aCancellationFromBelowLeavesTheSheetSettable()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    sheet->getDesignCounts();
    // The sheet did not cancel this request itself, so the cancellation is reported as a changed
    // sign-in. The sheet must stop waiting, or setting would remain blocked for good.
    requests.asked[0]->failWith(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    QVERIFY(!sheet->isAskingDesign());
    QCOMPARE(sheet->designError(), std::optional<std::string>(TrimSheetModel::signInChanged));
    QCOMPARE(sheet->setBlocker(), std::nullopt);
    // Without counts from the design the sheet falls back to its own estimate, which is one board
    // for this quote.
    QCOMPARE(settingsOf(*sheet), SKUs{"TK8=1"});

    // Any other failure shows its own sentence; asking again clears it.
    sheet->getDesignCounts();
    QVERIFY(!sheet->designError());
    // A TarnelError's text is shown to the user word for word.
    requests.asked[1]->failWith(std::make_exception_ptr(TarnelError("The Planwright is down. Try again.")));
    QCOMPARE(sheet->designError(), std::optional<std::string>("The Planwright is down. Try again."));

    // The sheet's own cancellation (closing it) stays silent.
    sheet->getDesignCounts();
    // The reference stays valid after the sheet is gone because the requests list still owns the
    // entry.
    auto& pending = *requests.asked[2];
    // Destroys the sheet while its request is open. Failing the request afterwards must not touch
    // the destroyed sheet, and the test passes when that runs through without harm.
    sheet.reset();
    pending.failWith(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
}

void TrimSheetModelTests::typedLengthsAndWhatBlocksSetting()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    // Blank text counts as nothing typed, not as a bad length, so clearing the field brings the
    // estimate back.
    sheet->typeLength(TrimRole::toeKick, "   ");
    QVERIFY(!sheet->lengthIsInvalid(TrimRole::toeKick));
    QVERIFY(!sheet->row(TrimRole::toeKick)->typedLength);
    // Text that cannot be read as inches, or feet and inches, is kept and marked invalid. Since
    // toe kick is ticked, it blocks setting with a sentence that names the row.
    sheet->typeLength(TrimRole::toeKick, "5 yd");
    QVERIFY(sheet->lengthIsInvalid(TrimRole::toeKick));
    QCOMPARE(sheet->setBlocker(),
             std::optional<std::string>("Enter toe kick's length in inches, or feet and inches, such as 120 or 10' 6\"."));
    QCOMPARE(sheet->property("rows").toList().value(0).toMap().value("detailWarns").toBool(), true);
    // An unticked row's text blocks nothing.
    sheet->typeLength(TrimRole::shoe, "6 in 10 ft");
    sheet->typeLength(TrimRole::toeKick, "200");
    QCOMPARE(sheet->setBlocker(), std::nullopt);
    // 200 inches needs three boards of 96, as two reach only 192.
    QCOMPARE(settingsOf(*sheet), SKUs{"TK8=3"});
    QCOMPARE(sheet->property("sets").toString(), QStringLiteral("Sets 3 TK8 on the quote, replacing what it has of them."));
    sheet->typeLength(TrimRole::toeKick, "10 ft 6 in");
    QCOMPARE(sheet->property("rows").toList().value(0).toMap().value("detail").toString(),
             QStringLiteral("Typed: 10′ 6″ as one run."));

    // While the quote is being priced, the sheet's inputs are frozen: typing, ticking and toggling
    // are ignored, so what is being set cannot change underway. Moving the highlight is still
    // allowed, and asking the design is not.
    sheet->setPricing(true);
    sheet->typeLength(TrimRole::toeKick, "1");
    sheet->setIncluded(TrimRole::toeKick, false);
    sheet->toggleHighlighted();
    QCOMPARE(sheet->lengthTexts().at(TrimRole::toeKick), std::string("10 ft 6 in"));
    QVERIFY(sheet->row(TrimRole::toeKick)->included);
    sheet->moveHighlight(1);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::crown));
    QVERIFY(!sheet->canAskDesign());
    sheet->setPricing(false);

    // Brings the highlight back from crown to toe kick, the only ticked row. Toggling it now works
    // again and leaves nothing ticked, which blocks setting.
    sheet->moveHighlight(-1);
    sheet->toggleHighlighted();
    QCOMPARE(sheet->setBlocker(), std::optional<std::string>(TrimSheetModel::tickSomething));
}

void TrimSheetModelTests::profilesStepRoundTheChoices()
{
    DesignRequests requests;
    auto sheet = kitchenSheet(requests);
    // stepProfile acts on the highlighted row. With a single choice, stepping lands on the same
    // profile.
    sheet->stepProfile(1);  // toe kick has one choice
    QCOMPARE(sheet->row(TrimRole::toeKick)->item->sku, std::string("TK8"));
    sheet->moveHighlight(1);
    // Crown has two choices, so stepping forward goes CM4_A, CM8_A and back to CM4_A, and stepping
    // backward from the first lands on the last. Profiles wrap round, unlike the row highlight.
    sheet->stepProfile(1);
    QCOMPARE(sheet->row(TrimRole::crown)->item->sku, std::string("CM8_A"));
    sheet->stepProfile(1);
    QCOMPARE(sheet->row(TrimRole::crown)->item->sku, std::string("CM4_A"));
    sheet->stepProfile(-1);
    QCOMPARE(sheet->row(TrimRole::crown)->item->sku, std::string("CM8_A"));
}

TARNEL_TEST_SUITE(TrimSheetModelTests);

namespace {

InventoryItem trimDemoItem(const AppModel& model, const std::string& sku)
{
    // The SKU must be among the model's items, since the search result is dereferenced at once.
    // The item is returned by value and so does not depend on the model's list afterwards.
    return *std::find_if(model.allItems().begin(), model.allItems().end(),
                         [&sku](const InventoryItem& item) { return item.sku == sku; });
}

// Gives the quote's lines in order as "SKU xN", so the tests can compare the whole quote and also
// notice a line that was added or moved.
std::vector<std::string> trimQuoteLines(AppModel& model)
{
    std::vector<std::string> found;
    for (const QuoteDraftLine& line : model.quote().lines()) found.push_back(line.sku + " x" + line.quantity.toString());
    return found;
}

// The demo model with two B30_WS on the quote.
AppModel& startTrimDemo(AppModelFixture& fixture)
{
    AppModel& model = fixture.start();
    model.useDemo();
    model.quote().addLines({{trimDemoItem(model, "B30_WS"), 2}}, false);
    // The wait sits in a lambda returning nothing because Qt's test macros leave with a bare
    // return, which a function returning a reference cannot contain. Adding lines starts work on
    // the quote, and the sheet should open only once the draft can be edited again.
    [&model] { QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft(), 5000); }();
    nextTurn();
    return model;
}

// A quote handed over by the Planwright from the cloud design "abc_1", two B30_A on it.
PlanwrightQuoteHandoff trimHandoff()
{
    // The "cloud" flag is what lets the sheet ask this design later. The id and name are the ones
    // trimAnswer repeats.
    const Json json{{"version", 1},
                    {"design", Json{{"id", "abc_1"}, {"name", "Den"}, {"cloud", true}}},
                    {"items", Json::array({Json{{"sku", "B30_A"}, {"quantity", 2}}})}};
    // The JSON sits in the URL's fragment, so it is percent encoded. Its quotes, braces and commas
    // would otherwise not survive as part of an address.
    return PlanwrightQuoteHandoff::fromURL(std::string(PlanwrightQuoteHandoff::scheme()) +
                                           "://quote/open#tarnel-design=" +
                                           WebAddress::percentEncoded(writeJson(json), "-._~"));
}

// The toe kick's cuts, 96 + 34, make up its installed 130 inches from two boards. Crown comes back
// as CM9_A although the sheet asks with CM4_A, so tests can tell the design's profile from the
// chosen one.
constexpr const char* trimAnswer =
    R"({"design":{"id":"abc_1","name":"Den"},"wastePercent":7.5,"notes":["Scribe the left wall to the window."],
        "lines":[{"role":"toe-kick","sku":"TK8","stockLength":96,"installedLength":130,"cuts":[96,34],"quantity":2},
                 {"role":"crown","sku":"CM9_A","stockLength":96,"installedLength":60,"cuts":[60],"quantity":1}]})";

}  // namespace

// The application model's side: opening the sheet, asking a design on the loopback Planwright,
// and setting the boards on the quote while the basis holds.
class TrimOnQuoteTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init before each test function, so the watch for QML warnings is set up anew
    // for each one.
    void init() { failOnQmlWarnings(); }
    void theDemoQuoteOpensWithToeKickTickedAndCrownNot();
    void typedToeKickIsSetInOneUndoStep();
    void aChangedQuoteClosesTheSheetWithoutSetting();
    void aLinkedDesignAnswersOnTheLoopbackPlanwright();
    void aSignInEndedMidRequestClosesTheSheetAndItsAnswerReachesNothing();
};

void TrimOnQuoteTests::theDemoQuoteOpensWithToeKickTickedAndCrownNot()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    // The quote is hidden first so that the later check on isPresented() shows that opening the
    // sheet brings the quote up.
    model.quote().hide();
    // While the tour is on a step, the sheet does not open. Ending the tour below lifts that.
    model.tour().setTourStep(0);
    model.trim().openTrim();
    QVERIFY(!model.trim().trimSheet());
    model.tour().setTourStep(std::nullopt);

    // The spy starts after the refused attempt, so the count of one at the end covers the real
    // opening only.
    QSignalSpy changed(&model.trim(), &TrimModel::trimSheetChanged);
    model.trim().openTrim();
    TrimSheetModel* sheet = model.trim().trimSheet();
    QVERIFY(sheet);
    QVERIFY(model.quote().isPresented());
    QCOMPARE(sheet->rows().size(), std::size_t{2});
    QCOMPARE(sheet->rows()[0].item->sku, std::string("TK8_WS"));
    QVERIFY(sheet->rows()[0].included);
    QCOMPARE(sheet->rows()[1].item->sku, std::string("CM4_WS"));
    QVERIFY(!sheet->rows()[1].included);
    QVERIFY(!sheet->property("hasDesignLink").toBool());
    // With the sheet up, the panel's own shortcuts are held back, so a key meant for the sheet
    // does not also act on the panel beneath it.
    QVERIFY(model.blocksPanelShortcuts());
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("Toe kick & molding"));
    // The sheet for replacing lines stays closed while the trim sheet is open, so only one of the
    // two is up.
    model.replaceLines().openReplace(QString::fromStdString(model.quote().lines()[0].id()));
    QVERIFY(!model.replaceLines().replaceSheet());
    // Opening again keeps the sheet that is there, with the same pointer and no second change
    // signal, so ticks and typed lengths are not lost.
    model.trim().openTrim();
    QCOMPARE(model.trim().trimSheet(), sheet);
    QCOMPARE(changed.count(), 1);

    model.trim().closeTrim();
    QVERIFY(!model.trim().trimSheet());
    QVERIFY(!model.blocksPanelShortcuts());
    // While a quote is being created, the sheet refuses to open, as its boards would change a
    // quote already on its way.
    model.quote().setIsCreating(true);
    model.trim().openTrim();
    QVERIFY(!model.trim().trimSheet());
    model.quote().setIsCreating(false);
}

void TrimOnQuoteTests::typedToeKickIsSetInOneUndoStep()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    const auto before = trimQuoteLines(model);
    model.trim().openTrim();
    // A QPointer, since the sheet is deleted after setting and the last check watches for that.
    QPointer<TrimSheetModel> sheet = model.trim().trimSheet();
    sheet->typeLength(TrimRole::toeKick, "200");
    // Setting is not immediate: the sheet remains until the boards are on the quote, so the test
    // waits for it to go.
    model.trim().setTrimOnQuote();
    QTRY_VERIFY_WITH_TIMEOUT(!model.trim().trimSheet(), 5000);
    QCOMPARE(trimQuoteLines(model), (std::vector<std::string>{"B30_WS x2", "TK8_WS x3"}));
    nextTurn();
    // One undo must take back the whole setting and leave the quote exactly as it was before the
    // sheet opened.
    model.quote().undo();
    QCOMPARE(trimQuoteLines(model), before);
    // The sheet object may outlive its closing by some turns of the event loop, so its deletion is
    // waited for.
    QTRY_VERIFY(!sheet);
}

void TrimOnQuoteTests::aChangedQuoteClosesTheSheetWithoutSetting()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    model.trim().openTrim();
    // Changes the quote after the sheet has opened, so the boards on the sheet are worked out for
    // a quantity of two that no longer holds.
    model.quote().setQuantity(3, model.quote().lines()[0].id());
    // Waits until the draft can be edited again, so the refusal that follows comes from the
    // changed quote and not from a quote still busy.
    QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft(), 5000);
    model.trim().setTrimOnQuote();
    // No waiting here: the sheet closes at once, a toast gives the reason, and only the user's own
    // change to three remains on the quote.
    QVERIFY(!model.trim().trimSheet());
    QCOMPARE(model.toast().text(), std::optional<std::string>(TrimModel::trimQuoteChanged));
    QCOMPARE(trimQuoteLines(model), std::vector<std::string>{"B30_WS x3"});
}

void TrimOnQuoteTests::aLinkedDesignAnswersOnTheLoopbackPlanwright()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> catalog = generatedTrimCatalog();
    // CM9_A is added so that the crown profile named in the answer can be found in the catalog and
    // set on the quote.
    catalog.push_back(trimItem("cm9a", "CM9_A"));
    AppModel& model = fixture.startSignedIn(catalog);
    fixture.session.server.on("GET", "/api/tarnel/trim", Answer::json(200, trimAnswer));
    model.composer().openDesignHandoff(trimHandoff());
    // The handoff fills the quote over several turns, so both conditions are needed: an editable
    // draft may still be empty.
    QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft() && !model.quote().lines().empty(), 5000);
    model.trim().openTrim();
    TrimSheetModel* sheet = model.trim().trimSheet();
    QVERIFY(sheet);
    QVERIFY(sheet->canAskDesign());
    QCOMPARE(sheet->property("askLabel").toString(), QStringLiteral("Get exact counts from Den"));
    // Crown starts unticked. Without this the request would leave it out and only toe kick would
    // be asked about.
    sheet->setIncluded(TrimRole::crown, true);
    sheet->getDesignCounts();
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isAskingDesign(), 5000);
    QVERIFY2(!sheet->designError(), sheet->designError().value_or("").c_str());
    QVERIFY(sheet->design());
    QCOMPARE(sheet->property("source").toString(),
             QStringLiteral("Exact counts from Den, fitted to its floor plan by the Planwright, with its 7.5% trim "
                            "allowance."));
    // The design uses CM9_A for crown: the quote's CM4_A (none here) is not taken off, CM9_A goes on.
    QCOMPARE(settingsOf(*sheet), (SKUs{"TK8=2", "CM9_A=1"}));
    // The query is copied out of the matching request, so it is still there after the loop. Toe
    // kick goes as "1" and crown as the profile chosen on the sheet, CM4_A, even though the answer
    // names another.
    std::vector<std::pair<std::string, std::string>> query;
    for (const ReceivedRequest& request : fixture.session.server.requests())
        if (request.path == "/api/tarnel/trim") query = request.queryItems();
    QVERIFY(std::find(query.begin(), query.end(), std::pair<std::string, std::string>{"toe-kick", "1"}) != query.end());
    QVERIFY(std::find(query.begin(), query.end(), std::pair<std::string, std::string>{"crown", "CM4_A"}) !=
            query.end());
    model.trim().setTrimOnQuote();
    QTRY_VERIFY_WITH_TIMEOUT(!model.trim().trimSheet(), 5000);
    // Uses the design's counts: two TK8 and one CM9_A are added after the two cabinets, whose line
    // is unchanged.
    QCOMPARE(trimQuoteLines(model), (std::vector<std::string>{"B30_A x2", "TK8 x2", "CM9_A x1"}));
}

void TrimOnQuoteTests::aSignInEndedMidRequestClosesTheSheetAndItsAnswerReachesNothing()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn(generatedTrimCatalog());
    Answer slow = Answer::json(200, trimAnswer);
    // The answer is held behind a gate before it is registered, so the request reaches the server
    // and stays open until the test lets it go.
    auto gate = fixture.session.hold(slow);
    fixture.session.server.on("GET", "/api/tarnel/trim", slow);
    model.composer().openDesignHandoff(trimHandoff());
    QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft() && !model.quote().lines().empty(), 5000);
    model.trim().openTrim();
    // Guarded pointer, because signing out deletes the sheet while this function still refers to
    // it.
    const QPointer<TrimSheetModel> sheet = model.trim().trimSheet();
    sheet->getDesignCounts();
    // Signing out earlier than this could end the request before the server saw it, and the case
    // of an answer under way would not be tested.
    QVERIFY(reached(gate));
    QCoro::waitFor(model.payments().disconnect());
    gate->open();
    // Signing out resets the application's work, which closes the sheet; the late answer reaches
    // nothing and sets nothing on the quote.
    QTRY_VERIFY_WITH_TIMEOUT(!sheet, 10000);
    QVERIFY(!model.trim().trimSheet());
    // Gives the late answer time to arrive before the quote is checked. Checking at once could
    // pass merely because nothing had come in yet.
    QVERIFY(SessionFixture::settle());
    for (const std::string& line : trimQuoteLines(model)) QVERIFY(line.rfind("TK8", 0) != 0);
}

TARNEL_TEST_SUITE(TrimOnQuoteTests);

namespace {

// The harness must supply both required properties when it creates the root. The TrimSheet item
// exists from the start and shows its rows only while the application model has a trim sheet open.
constexpr const char* trimSheetQml = R"(import QtQuick
import Tarnel
Rectangle {
    id: root
    required property AppModel appModel
    required property QuoteModel quoteModel
    width: 640; height: 660
    color: Theme.colors.background
    TrimSheet { objectName: "trimSheet"; model: root.appModel; quote: root.quoteModel }
}
)";

// The sheet drawn in light and dark under the gallery's trim folder, every text readable.
bool trimDrawnReadable(ViewHarness& harness, const QString& name)
{
    // Returns a bool instead of using the test macros, so a failure is reported at the caller's
    // QVERIFY and names the state being drawn. The folder is made first, since the images are
    // saved in it.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/trim"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        harness.show(scheme);
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        const QImage image = harness.draw(QStringLiteral("trim"), name + suffix);
        // Each text under the sheet's layer is judged on the drawn image, so colours count as they
        // really appear. The texts found too faint are written to the log before the failure is
        // returned.
        const QStringList faint = faintTexts(harness.find(QStringLiteral("sheetLayer")), image);
        if (!faint.isEmpty()) {
            qWarning("%s", qPrintable(faint.join(", ")));
            return false;
        }
    }
    // Goes back to light so that the next steps of the test start from the same scheme whichever
    // one was drawn last.
    harness.show(ThemeScheme::light);
    return true;
}

// Sends the events straight to the window and handles them before returning, so a test can check
// the effect on the next line. The repeat flag imitates a key held down, which the sheet treats
// differently for some keys.
void pressKey(QQuickWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), repeat);
    QCoreApplication::sendEvent(&window, &release);
}

}  // namespace

// The sheet itself: what it draws in each state, its keys, and Tab through its controls.
class TrimSheetViewTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { failOnQmlWarnings(); }
    void theSheetDrawsEstimatesTypedLengthsAndPricing();
    void theSheetDrawsTheDesignsExactCounts();
    void theKeysActOnTheHighlightedRowOnlyWhenTheSheetHasThem();
    void tabReachesEveryControlAndReturnSets();
};

void TrimSheetViewTests::theSheetDrawsEstimatesTypedLengthsAndPricing()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    ViewHarness harness(trimSheetQml, {{"appModel", QVariant::fromValue(&model)}, {"quoteModel", QVariant::fromValue(&model.quote())}});
    QVERIFY(harness.ready());
    // Before the sheet is opened nothing of it may show, although its QML item is already there.
    QVERIFY(!harness.shows(QStringLiteral("trimRows")));
    model.trim().openTrim();
    QTRY_VERIFY(harness.shows(QStringLiteral("trimRows")));
    QQuickItem* field = harness.shown(QStringLiteral("trimLength"));
    QVERIFY(field);
    // The first row's length field takes the focus on its own, so a user can type a length right
    // after opening.
    QTRY_VERIFY(field->hasActiveFocus());
    // The demo quote has no design behind it, so the button to ask one is left out, as is its key
    // in the hints.
    QVERIFY(!harness.shows(QStringLiteral("trimAsk")));
    QVERIFY(harness.find(QStringLiteral("trimRows"))->height() >= 260);
    QCOMPARE(harness.shown(QStringLiteral("trimKeyHints"))->property("text").toString(),
             QStringLiteral("↑↓ kind · Ctrl+T tick · Enter set"));
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("estimated")));

    // type() also presses Return after the text. With a length that cannot be read, Return must
    // leave the sheet open.
    harness.type(*field, "5 yd");
    QCOMPARE(model.trim().trimSheet()->lengthTexts().at(TrimRole::toeKick), std::string("5 yd"));
    QVERIFY(model.trim().trimSheet());  // Return does nothing while blocked
    QVERIFY(!harness.shown(QStringLiteral("trimSet"))->isEnabled());
    QCOMPARE(harness.shown(QStringLiteral("trimSets"))->property("text").toString(),
             QStringLiteral("Enter toe kick's length in inches, or feet and inches, such as 120 or 10' 6\"."));
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("unreadable-length")));

    // The length goes in through the model this time, since typing it in the field would end with
    // Return and set the boards.
    model.trim().trimSheet()->typeLength(TrimRole::toeKick, "200");
    model.trim().trimSheet()->setPricing(true);
    QTRY_VERIFY(!harness.shown(QStringLiteral("trimSet"))->isEnabled());
    // During pricing the ticks and the set button are disabled, while cancel remains usable so
    // that the user is not held in the sheet.
    QVERIFY(!harness.shown(QStringLiteral("trimTick"))->isEnabled());
    QVERIFY(harness.shown(QStringLiteral("trimCancel"))->isEnabled());
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("pricing")));
    model.trim().trimSheet()->setPricing(false);

    QTest::keyClick(&harness.view(), Qt::Key_Escape);
    QVERIFY(!model.trim().trimSheet());
}

void TrimSheetViewTests::theSheetDrawsTheDesignsExactCounts()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> catalog = generatedTrimCatalog();
    catalog.push_back(trimItem("cm9a", "CM9_A"));
    AppModel& model = fixture.startSignedIn(catalog);
    fixture.session.server.on("GET", "/api/tarnel/trim", Answer::json(200, trimAnswer));
    model.composer().openDesignHandoff(trimHandoff());
    QTRY_VERIFY_WITH_TIMEOUT(model.quote().canEditDraft() && !model.quote().lines().empty(), 5000);
    ViewHarness harness(trimSheetQml, {{"appModel", QVariant::fromValue(&model)}, {"quoteModel", QVariant::fromValue(&model.quote())}});
    QVERIFY(harness.ready());
    model.trim().openTrim();
    QTRY_VERIFY(harness.shows(QStringLiteral("trimAsk")));
    QCOMPARE(harness.shown(QStringLiteral("trimAsk"))->property("text").toString(),
             QStringLiteral("Get exact counts from Den"));
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("design-link")));
    model.trim().trimSheet()->setIncluded(TrimRole::crown, true);
    // Asks through the shortcut rather than the button, so the path from the key to the request is
    // covered too.
    pressKey(harness.view(), Qt::Key_G, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(model.trim().trimSheet()->design(), 5000);
    QTRY_VERIFY(harness.shows(QStringLiteral("trimNotes")));
    // 130″ is the toe kick's installed length from trimAnswer, not the 192 inches of the two
    // boards it is cut from.
    QCOMPARE(harness.shown(QStringLiteral("trimDesignLength"))->property("text").toString(), QStringLiteral("130″"));
    // Holds if no length field is shown, or if there is a design length item for each of the four
    // rows of the generated catalog.
    QVERIFY(!harness.shown(QStringLiteral("trimLength")) ||
            harness.all(QStringLiteral("trimDesignLength")).size() == 4);
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("exact")));

    // Unticking after exact counts brings the estimates back with the notice.
    QQuickItem* crownTick = harness.shown(QStringLiteral("trimTick"), 1);
    // The tick at index 1 belongs to crown, ticked through the model earlier, so this also shows
    // that the control follows the model.
    QVERIFY(crownTick->property("checked").toBool());
    harness.click(*crownTick);
    QTRY_VERIFY(!model.trim().trimSheet()->row(TrimRole::crown)->included);
    QTRY_VERIFY(harness.shows(QStringLiteral("trimDesignNotice")));
    QCOMPARE(harness.shown(QStringLiteral("trimDesignNotice"))->property("text").toString(),
             QString::fromUtf8(TrimSheetModel::choicesChanged));
    QVERIFY(trimDrawnReadable(harness, QStringLiteral("choices-changed")));
}

void TrimSheetViewTests::theKeysActOnTheHighlightedRowOnlyWhenTheSheetHasThem()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    ViewHarness harness(trimSheetQml, {{"appModel", QVariant::fromValue(&model)}, {"quoteModel", QVariant::fromValue(&model.quote())}});
    QVERIFY(harness.ready());
    model.trim().openTrim();
    TrimSheetModel* sheet = model.trim().trimSheet();
    QQuickItem* kickField = nullptr;
    // The field is looked up afresh on each try, since the rows may not be built yet on the first
    // one.
    QTRY_VERIFY((kickField = harness.shown(QStringLiteral("trimLength"))) && kickField->hasActiveFocus());

    // Ctrl+T held down ticks once; its repeats are swallowed.
    QVERIFY(sheet->rows()[0].included);
    pressKey(harness.view(), Qt::Key_T, Qt::ControlModifier);
    pressKey(harness.view(), Qt::Key_T, Qt::ControlModifier, true);
    pressKey(harness.view(), Qt::Key_T, Qt::ControlModifier, true);
    QVERIFY(!sheet->rows()[0].included);
    // The shortcut must not leave a "t" in the field, which has the focus while the key is
    // pressed.
    QCOMPARE(kickField->property("text").toString(), QString());

    // Down from the length field moves the highlight and the field focus; other modifiers pass.
    pressKey(harness.view(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::toeKick));
    pressKey(harness.view(), Qt::Key_Down);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::crown));
    QTRY_VERIFY(harness.shown(QStringLiteral("trimLength"), 1) && harness.shown(QStringLiteral("trimLength"), 1)->hasActiveFocus());
    // Crown is the last of the demo's two rows, so a repeated Down stays there. The repeated Up
    // that follows does move, so held arrows act on each repeat, unlike Ctrl+T.
    pressKey(harness.view(), Qt::Key_Down, Qt::NoModifier, true);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::crown));
    pressKey(harness.view(), Qt::Key_Up, Qt::NoModifier, true);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::toeKick));

    // While an input method composes in the field, the arrows are the field's.
    QQuickItem* focused = harness.view().activeFocusItem();
    QVERIFY(focused);
    // Preedit text puts the field in the middle of composing. The arrows may then be needed to
    // pick a candidate, so the sheet must let them through.
    QInputMethodEvent composing(QStringLiteral("ko"), {});
    QCoreApplication::sendEvent(focused, &composing);
    QCOMPARE(focused->property("preeditText").toString(), QStringLiteral("ko"));
    pressKey(harness.view(), Qt::Key_Down);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::toeKick));
    // An event with no preedit and an empty commit ends the composing without adding text, after
    // which the arrows move the highlight again.
    QInputMethodEvent committed;
    committed.setCommitString(QString());
    QCoreApplication::sendEvent(focused, &committed);
    pressKey(harness.view(), Qt::Key_Down);
    QCOMPARE(sheet->highlightedRole(), std::optional<TrimRole>(TrimRole::crown));

    // The key table as the filter applies it: Ctrl+Shift+G and Ctrl+Down are not the sheet's.
    auto* keys = qobject_cast<TrimKeys*>(harness.find(QStringLiteral("trimKeys")));
    QVERIFY(keys);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // handle() returns true for a key the sheet takes, even here, where crown is the last row and
    // the highlight cannot move. False leaves the key to whatever has the focus.
    QVERIFY(keys->handle(down));
    QKeyEvent shiftG(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!keys->handle(shiftG));
    QKeyEvent commandDown(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    QVERIFY(!keys->handle(commandDown));
}

void TrimSheetViewTests::tabReachesEveryControlAndReturnSets()
{
    AppModelFixture fixture;
    AppModel& model = startTrimDemo(fixture);
    ViewHarness harness(trimSheetQml, {{"appModel", QVariant::fromValue(&model)}, {"quoteModel", QVariant::fromValue(&model.quote())}});
    QVERIFY(harness.ready());
    model.trim().openTrim();
    QTRY_VERIFY(harness.shows(QStringLiteral("trimRows")));
    QSet<QString> reached;
    // Twelve steps are enough to go past each control of the two rows and the buttons. Controls
    // met twice do no harm, as names are gathered in a set.
    for (int step = 0; step < 12; ++step) {
        KeyLayer::moveFocus(harness.view(), true);
        // The focus may lie on an inner item without a name, so the walk goes up to the nearest
        // named ancestor, which is the control the test knows.
        for (QQuickItem* item = harness.view().activeFocusItem(); item; item = item->parentItem())
            if (!item->objectName().isEmpty()) {
                reached.insert(item->objectName());
                break;
            }
    }
    for (const char* name : {"trimTick", "trimLength", "trimCancel", "trimSet"})
        QVERIFY2(reached.contains(QString::fromLatin1(name)), name);

    QQuickItem* field = harness.shown(QStringLiteral("trimLength"));
    // Return after the text sets the boards, with no click on the button: 200 inches becomes three
    // TK8_WS, and the sheet closes once they are on the quote.
    harness.type(*field, "200");
    QTRY_VERIFY_WITH_TIMEOUT(!model.trim().trimSheet(), 5000);
    QCOMPARE(trimQuoteLines(model), (std::vector<std::string>{"B30_WS x2", "TK8_WS x3"}));
}

TARNEL_TEST_SUITE(TrimSheetViewTests);

}  // namespace tarnel::testing

#include "TrimSheetTests.moc"
