// A quote's CRM deal: its model against fakes that answer when told, the session's deal service
// against the loopback Planwright, the application model's toasts, and the section drawn offscreen.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "SessionTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/records/QuoteDealModel.h"
#include "app/models/session/QuoteDealService.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemeColors.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/TarnelError.h"
#include "core/records/RecordEditError.h"
#include "core/records/RecordEditForm.h"
#include "core/storage/DocumentStore.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "core/zoho/PlanwrightRelayTransport.h"
#include "core/zoho/ZohoClient.h"
#include "support/ZohoRelayAnswer.h"

#include <QCoroFuture>
#include <QDir>
#include <QPromise>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>
#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Used both to register the loopback server's answers and to count requests, so a check for zero
// requests looks at the very path the linking test serves.
constexpr const char* quoteDealTestPath = "/api/tarnel/quote-deal";

// Quote 5 of customer Ada, whose own deals are 42 and 43. Pass std::nullopt for an unlinked quote,
// or an ID outside the two, such as "99", for a deal the customer lacks. The status defaults to
// one that allows changes; "invoiced" and "declined" block them.
QuoteDealState quoteDealTestState(std::optional<std::string> dealID, std::string status = "draft")
{
    QuoteDealState state;
    state.quoteID = "5";
    state.quoteNumber = "QT-5";
    state.customerName = "Ada";
    state.status = std::move(status);
    state.crmConnected = true;
    state.deals = {
        QuoteCRMDeal{"42", "Kitchen", "Proposal", std::nullopt, std::nullopt, "D-1", std::nullopt, std::nullopt},
        QuoteCRMDeal{"43", "Bath", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    state.dealID = std::move(dealID);
    // An empty dealID compares unequal to "42", so an unlinked state gets no deal. Deal 43 also
    // leaves `deal` empty although it is in the list, which makes 42 the one linked deal that
    // comes with details.
    if (state.dealID == "42") state.deal = state.deals.front();
    return state;
}

// The server's side of the same quote, as JSON text. An unlinked quote leaves out the dealId key
// instead of sending null, and the second deal carries nothing but its ID.
std::string quoteDealTestAnswer(const std::optional<std::string>& dealID)
{
    nlohmann::json quote{{"id", "5"}, {"number", "QT-5"}, {"status", "draft"}};
    if (dealID) quote["dealId"] = *dealID;
    return nlohmann::json{{"quote", quote},
                          {"deals", nlohmann::json::array({{{"id", "42"}, {"name", "Kitchen"}}, {{"id", "43"}}})},
                          {"crm", {{"connected", true}}}}
        .dump();
}

// A service whose answers the test gives: each call waits on its own promise.
struct QuoteDealFakes {
    // Kept in call order and not removed once answered, so at(0) is the first load asked for and
    // size() is the number of loads so far. The test and the waiting coroutine share each promise.
    std::vector<std::shared_ptr<QPromise<QuoteDealState>>> loads;
    std::vector<std::shared_ptr<QPromise<QuoteDealState>>> changes;
    // Filled in step with `changes`: entry n holds the arguments of the call that waits on
    // changes[n]. An empty deal asks for an unlink.
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> asked;  // deal, expected

    // The promise is taken by value so that the coroutine's frame keeps it alive while suspended.
    // An exception stored by fail() is thrown out of this coroutine, which is how a refused call
    // reaches the model.
    static QCoro::Task<QuoteDealState> waitFor(std::shared_ptr<QPromise<QuoteDealState>> promise)
    {
        auto future = promise->future();
        co_await future;
        co_return future.result();
    }
    // The result has to be in place before finish(), because a finished promise takes no more
    // results. Waiters hear of the end through posted events, so these are delivered here and a
    // test can check the model on its next line.
    static void answer(const std::shared_ptr<QPromise<QuoteDealState>>& promise, QuoteDealState state)
    {
        promise->addResult(std::move(state));
        promise->finish();
        deliverPosted();
    }
    // Same order as answer(): the exception first, then finish(), then the posted events that
    // resume the waiting coroutine.
    static void fail(const std::shared_ptr<QPromise<QuoteDealState>>& promise, std::exception_ptr error)
    {
        promise->setException(error);
        promise->finish();
        deliverPosted();
    }

    // Both functions capture `this`, so the fakes must outlive the model that holds the service.
    // The tests declare the fakes before the model, and locals are destroyed in reverse order.
    QuoteDealService service()
    {
        QuoteDealService service;
        // The quote ID is ignored; tests tell loads apart by their place in `loads`.
        service.load = [this](std::string) {
            loads.push_back(std::make_shared<QPromise<QuoteDealState>>());
            // Marks the future as running before the coroutine waits on it, so the call stays
            // pending until the test answers or fails it.
            loads.back()->start();
            return waitFor(loads.back());
        };
        service.change = [this](std::string, std::optional<std::string> deal, std::optional<std::string> expected) {
            asked.emplace_back(std::move(deal), std::move(expected));
            changes.push_back(std::make_shared<QPromise<QuoteDealState>>());
            changes.back()->start();
            return waitFor(changes.back());
        };
        return service;
    }
};

}  // namespace
#endif

// Qt Test runs the private slots, so a new test must be declared under them to run at all. Each
// test builds its own fakes or fixture and relies on nothing left by another. The last three cover
// copied item details and saved record edits rather than deals.
class QuoteDealModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void demoDealsShowAtOnceAndChangeOnThisComputer();
    void lateAnswersOfAnEarlierOpeningAreDropped();
    void linkAndUnlinkOnlyWhenTheStateAllowsThem();
    void anUnknownOutcomeNeedsAReopenBeforeAnotherChange();
    void thePickerOffersTheLinkedDealEvenWhenTheCustomerLacksIt();
    void theSessionServiceLinksThroughThePlanwright();
    void theSessionServiceRefusesWithoutSendingWhenItCannotGo();
    void theApplicationModelToastsLinksAndUnlinks();
    void theSectionShowsEachStateReadably();
    void copyAllCopiesTheSelectedItemsDetails();
    void aDemoEditShowsInTheListAndMovesTheBalanceByTheChange();
    void aSaveZohoDidNotConfirmIsMarkedAndReadAgain();
};

// A demo opening has its state at once and does not ask the service: `loads` and `changes` stay
// empty to the end, although the model links, is refused and unlinks.
void QuoteDealModelTests::demoDealsShowAtOnceAndChangeOnThisComputer()
{
    QuoteDealFakes fakes;
    QuoteDealModel model(fakes.service(), [](const std::string&) {});
    std::vector<std::optional<std::string>> changed;
    QObject::connect(&model, &QuoteDealModel::linkChanged,
                     [&](const QuoteDealState& state) { changed.push_back(state.dealID); });
    // With an empty customer name the demo deals are named after "Demo customer". The section test
    // passes "Ada" and gets "Ada kitchen" instead.
    model.open("5", "QT-5", "", true);
    QVERIFY(fakes.loads.empty());
    QVERIFY(!model.isLoading());
    QVERIFY(model.isDemo());
    QCOMPARE(model.choice(), QString("9100000000000000001"));
    QCOMPARE(model.dealName(), QString("Demo customer kitchen"));
    // The choice starts on the linked deal, so there is nothing to link until another deal is
    // chosen.
    QVERIFY(!model.canLink());
    QVERIFY(model.canUnlink());

    model.setChoice("9100000000000000002");
    model.link();
    QCOMPARE(model.dealName(), QString("Demo customer laundry room"));
    QCOMPARE(model.choice(), QString("9100000000000000002"));
    // 77 is not one of the demo deals. The refusal has a known outcome, so the earlier link stays
    // and no reopen is asked for.
    model.setChoice("77");
    model.link();
    QCOMPARE(model.message(), QString("Zoho CRM has this deal for another customer’s account, so it wasn’t linked. "
                                      "Choose one of this customer’s deals."));
    QCOMPARE(model.state()->dealID, std::optional<std::string>("9100000000000000002"));
    QVERIFY(!model.needsReopen());
    model.unlink();
    QVERIFY(!model.isLinked());
    QCOMPARE(model.choice(), QString());
    QVERIFY(fakes.changes.empty());
    // Three calls give two signals: the first link and the unlink. The refused link to 77 emits
    // none.
    QCOMPARE(changed, (std::vector<std::optional<std::string>>{"9100000000000000002", std::nullopt}));
}

void QuoteDealModelTests::lateAnswersOfAnEarlierOpeningAreDropped()
{
    // Without a service, opening a real quote ends at once with a message and no state, instead of
    // waiting on a load.
    QuoteDealModel unserved(std::nullopt, [](const std::string&) {});
    unserved.open("5", "QT-5", "Ada", false);
    QCOMPARE(unserved.message(), QString("Quote deals aren't available right now."));
    QVERIFY(!unserved.hasState());

    QuoteDealFakes fakes;
    QuoteDealModel model(fakes.service(), [](const std::string&) {});
    model.open("5", "QT-5", "Ada", false);
    QVERIFY(model.isLoading());
    model.open("6", "QT-6", "Bob", false);
    // This answer is for quote 5, but quote 6 is open by now. It must neither fill the state nor
    // end the loading that still belongs to quote 6.
    QuoteDealFakes::answer(fakes.loads.at(0), quoteDealTestState("42"));
    QVERIFY(!model.hasState());
    QVERIFY(model.isLoading());
    QuoteDealState other = quoteDealTestState("43");
    // The helper builds quote 5, so the ID is set to that of the quote now open.
    other.quoteID = "6";
    QuoteDealFakes::answer(fakes.loads.at(1), other);
    QCOMPARE(model.choice(), QString("43"));
    QVERIFY(!model.isLoading());

    model.setChoice("42");
    model.link();
    QVERIFY(model.isChanging());
    // A reopen during a running change is ignored: the count stays at the two loads from the two
    // openings.
    model.reopen();
    QCOMPARE(fakes.loads.size(), std::size_t{2});
    // Closing leaves the change's promise pending. Its late answer must not bring back a state or
    // open the model again.
    model.close();
    QuoteDealFakes::answer(fakes.changes.at(0), quoteDealTestState("42"));
    QVERIFY(!model.isOpen());
    QVERIFY(!model.hasState());
    QVERIFY(!model.isChanging());
}

void QuoteDealModelTests::linkAndUnlinkOnlyWhenTheStateAllowsThem()
{
    // One row per combination of quote state and picked deal. An empty choice stands for the
    // picker's "Choose a deal…" row.
    struct Case {
        const char* name;
        QuoteDealState state;
        std::string choice;
        bool canLink;
        bool canUnlink;
    };
    QuoteDealState disconnected = quoteDealTestState("42");
    disconnected.crmConnected = false;
    const std::vector<Case> cases{
        {"nothing linked, nothing chosen", quoteDealTestState(std::nullopt), "", false, false},
        {"nothing linked, a deal chosen", quoteDealTestState(std::nullopt), "43", true, false},
        {"the linked deal chosen", quoteDealTestState("42"), "42", false, true},
        {"another deal chosen", quoteDealTestState("42"), "43", true, true},
        {"invoiced", quoteDealTestState("42", "invoiced"), "43", false, false},
        {"declined", quoteDealTestState("42", "declined"), "43", false, false},
        {"CRM not connected", disconnected, "43", false, false},
    };
    for (const Case& test : cases) {
        QuoteDealFakes fakes;
        QuoteDealModel model(fakes.service(), [](const std::string&) {});
        model.open("5", "QT-5", "Ada", false);
        // Before the first answer there is no state to judge by, so both actions must be off
        // whatever the row expects later.
        QVERIFY2(!model.canLink() && !model.canUnlink(), test.name);
        QuoteDealFakes::answer(fakes.loads.at(0), test.state);
        model.setChoice(QString::fromStdString(test.choice));
        QVERIFY2(model.canLink() == test.canLink, test.name);
        QVERIFY2(model.canUnlink() == test.canUnlink, test.name);
        // Both actions are called without asking first, to show that the model guards itself. At
        // most one change goes out: with 42 linked and 43 chosen both are allowed, but link()
        // leaves a change running and so unlink() does nothing. With 42 itself chosen, link() does
        // nothing and unlink() sends the one change.
        model.link();
        model.unlink();
        QVERIFY2(fakes.changes.size() == (test.canLink || test.canUnlink ? 1u : 0u), test.name);
    }
}

// Two kinds of failure are told apart. A plain TarnelError means the change did not happen, so the
// user may try again at once; an uncertain RecordEditError means it may have happened, so both
// actions stay blocked until a load succeeds.
void QuoteDealModelTests::anUnknownOutcomeNeedsAReopenBeforeAnotherChange()
{
    QuoteDealFakes fakes;
    QuoteDealModel model(fakes.service(), [](const std::string&) {});
    int changes = 0;
    QObject::connect(&model, &QuoteDealModel::linkChanged, [&](const QuoteDealState&) { ++changes; });
    model.open("5", "QT-5", "Ada", false);
    QuoteDealFakes::answer(fakes.loads.at(0), quoteDealTestState("42"));

    model.setChoice("43");
    model.link();
    // The pair is the deal asked for, then the deal the model believes is linked now.
    QCOMPARE(fakes.asked.back(), std::make_pair(std::optional<std::string>("43"), std::optional<std::string>("42")));
    QuoteDealFakes::fail(fakes.changes.at(0), std::make_exception_ptr(TarnelError("Quote is locked.")));
    QCOMPARE(model.message(), QString("Quote is locked."));
    QVERIFY(!model.needsReopen());
    QCOMPARE(model.state()->dealID, std::optional<std::string>("42"));
    // The choice of 43 survives the refusal, so the same link can be sent again without picking
    // the deal anew.
    QVERIFY(model.canLink());

    model.link();
    QuoteDealFakes::fail(fakes.changes.at(1), std::make_exception_ptr(RecordEditError::uncertain("Unknown.")));
    QVERIFY(model.needsReopen());
    QVERIFY(!model.canLink());
    QVERIFY(!model.canUnlink());
    model.reopen();
    // The old message goes as soon as the reopen starts, before any answer arrives.
    QVERIFY(model.message().isEmpty());
    // A failed reload settles nothing, so the block remains. The last known state is kept too, and
    // the section still has something to show.
    QuoteDealFakes::fail(fakes.loads.at(1), std::make_exception_ptr(TarnelError("Try again.")));
    QVERIFY(model.needsReopen());
    QCOMPARE(model.message(), QString("Try again."));
    QVERIFY(model.hasState());
    model.reopen();
    // This is the third load: the opening was at(0) and the failed reopen at(1). The fresh state
    // shows 43, so the uncertain link had gone through after all.
    QuoteDealFakes::answer(fakes.loads.at(2), quoteDealTestState("43"));
    QVERIFY(!model.needsReopen());
    QCOMPARE(model.choice(), QString("43"));

    model.unlink();
    // The expected deal is now 43, taken from the reloaded state and not from the one first
    // opened.
    QCOMPARE(fakes.asked.back(), std::make_pair(std::optional<std::string>(), std::optional<std::string>("43")));
    QuoteDealFakes::answer(fakes.changes.at(2), quoteDealTestState(std::nullopt));
    QCOMPARE(model.choice(), QString());
    // Of three changes, only the unlink was confirmed by an answer. The two failures do not count,
    // and neither does the reload that revealed deal 43.
    QCOMPARE(changes, 1);
}

void QuoteDealModelTests::thePickerOffersTheLinkedDealEvenWhenTheCustomerLacksIt()
{
    QuoteDealFakes fakes;
    QuoteDealModel model(fakes.service(), [](const std::string&) {});
    model.open("5", "QT-5", "Ada", false);
    // The state has deal ID 99, yet no matching entry in `deals` and no details in `deal`.
    QuoteDealState elsewhere = quoteDealTestState("99");
    QuoteDealFakes::answer(fakes.loads.at(0), elsewhere);
    const auto titles = [&] {
        QStringList list;
        for (const QVariant& option : model.options()) list << option.toMap().value("title").toString();
        return list;
    };
    // The linked deal gets a row of its own, marked "(linked)", since the choice would otherwise
    // match no row. The other rows put the deal number before the name where there is one: "D-1 ·
    // Kitchen", but plain "Bath".
    QCOMPARE(titles(), (QStringList{"Choose a deal…", "Deal 99 (linked)", "D-1 · Kitchen", "Bath"}));
    QCOMPARE(model.dealName(), QString("Deal 99"));
    QCOMPARE(model.dealIDNumber(), QString("—"));
    QVERIFY(model.crmURL().isEmpty());
    QVERIFY(!model.hasDetails());

    model.reopen();
    QuoteDealFakes::answer(fakes.loads.at(1), quoteDealTestState("42"));
    // Deal 42 is among the customer's deals, so no extra row is added and it does not appear
    // twice.
    QCOMPARE(titles(), (QStringList{"Choose a deal…", "D-1 · Kitchen", "Bath"}));
    QCOMPARE(model.dealIDNumber(), QString("D-1"));
    QCOMPARE(model.dealStage(), QString("Proposal"));
}

void QuoteDealModelTests::theSessionServiceLinksThroughThePlanwright()
{
    SessionFixture fixture;
    fixture.server.on("GET", quoteDealTestPath, Answer::json(200, quoteDealTestAnswer("42")));
    // The two answers are served in turn: the first PUT succeeds with deal 43, the second meets a
    // conflict.
    fixture.server.on("PUT", quoteDealTestPath,
                      {Answer::json(200, quoteDealTestAnswer("43")), Answer::json(409, R"({"error":"Moved."})")});
    auto& session = editingSession(fixture);
    QuoteDealModel model(quoteDealService(session), [](const std::string&) {});
    std::vector<std::optional<std::string>> changed;
    QObject::connect(&model, &QuoteDealModel::linkChanged,
                     [&](const QuoteDealState& state) { changed.push_back(state.dealID); });
    model.open("5", "QT-5", "Ada", false);
    QTRY_VERIFY_WITH_TIMEOUT(model.hasState(), 10000);
    // The answer lists 42 as "Kitchen" but has no separate details for the linked deal, so the
    // name falls back to the ID.
    QCOMPARE(model.dealName(), QString("Deal 42"));

    model.setChoice("43");
    model.link();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isChanging(), 10000);
    QCOMPARE(changed, (std::vector<std::optional<std::string>>{"43"}));
    // The last request is the PUT, because a successful link takes its state from the reply and
    // does not load again. Comparing dumped values checks that the IDs travel as JSON strings; a
    // missing key would show as null.
    const auto sent = fixture.server.requests().back().json();
    QCOMPARE(sent.value("dealId", nlohmann::json()).dump(), std::string(R"("43")"));
    QCOMPARE(sent.value("expectedDealId", nlohmann::json()).dump(), std::string(R"("42")"));

    model.setChoice("42");
    model.link();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isChanging(), 10000);
    QCOMPARE(model.message(), QString("Moved."));
    // A 409 is treated like an unknown outcome: the quote has moved on since it was read, so it
    // must be reopened before another change.
    QVERIFY(model.needsReopen());
    // One GET and two PUTs. The conflict does not set off a reload by itself.
    QCOMPARE(fixture.requestsTo(quoteDealTestPath), std::size_t{3});
}

void QuoteDealModelTests::theSessionServiceRefusesWithoutSendingWhenItCannotGo()
{
    SessionFixture fixture;
    auto& session = editingSession(fixture);
    // Made while the session can still edit, so the refusals below must come from a check at call
    // time and not from one made when the service was built.
    auto service = quoteDealService(session);
    session.useDemo();
    auto demo = finish(service.load("5"));
    QCOMPARE(demo.errorText(), std::string("Demo records are edited on this computer only."));

    // Destroys the session while the service is still held. The service has to notice this and
    // fail with a message; the `session` reference must not be used from here on.
    fixture.session.reset();
    const std::string unavailable = "Quote deals aren't available right now.";
    QCOMPARE(finish(service.load("5")).errorText(), unavailable);
    QCOMPARE(finish(service.change("5", std::nullopt, std::string("42"))).errorText(), unavailable);
    QCOMPARE(fixture.requestsTo(quoteDealTestPath), std::size_t{0});
}

void QuoteDealModelTests::theApplicationModelToastsLinksAndUnlinks()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    QuoteDealModel& deal = app.editing().quoteDeal();
    // A demo opening makes each link and unlink complete within the call, so the toast can be read
    // on the next line.
    deal.open("5", "QT-5", "Ada", app.isDemo());
    deal.setChoice("9100000000000000002");
    deal.link();
    QCOMPARE(app.toast().text().value_or(""), std::string("Deal linked"));
    deal.unlink();
    QCOMPARE(app.toast().text().value_or(""), std::string("Deal unlinked"));
}

void QuoteDealModelTests::theSectionShowsEachStateReadably()
{
    // Comes before any QML is loaded, so that warnings raised while the section is being created
    // also fail the test.
    failOnQmlWarnings();
    QuoteDealFakes fakes;
    std::vector<std::string> opened;
    // Collects the addresses that the section asks to open, so that the test launches no browser.
    QuoteDealModel model(fakes.service(), [&](const std::string& address) { opened.push_back(address); });
    QTemporaryDir folder;
    TarnelWindow view;
    showStillTheme(*view.engine(), ThemeScheme::light);
    const AppTheme& resolved = ThemedRoot::of(*view.engine())->appTheme();
    // dealModel is a required property of the sample's root, so its value has to be set before the
    // QML is loaded.
    view.setInitialProperties({{QStringLiteral("dealModel"), QVariant::fromValue(&model)}});
    QVERIFY(showQmlSample(view, folder.filePath(QStringLiteral("QuoteDealSample.qml")),
                          "import QtQuick\nimport Tarnel\n"
                          "Rectangle { id: root; required property QuoteDealModel dealModel; width: 520; height: 260\n"
                          "  color: Theme.colors.background\n"
                          "  QuoteDealSection { objectName: \"dealSection\"; x: 20; y: 20; width: 480;"
                          " deal: root.dealModel } }\n"));
    // Logs the name that was not found, since a null pointer alone would not tell which item is
    // missing.
    const auto item = [&](const char* name) {
        QQuickItem* found = findNamedItem(view.rootObject(), QLatin1String(name));
        if (!found) qWarning("No item named %s.", name);
        return found;
    };
    // Saving an image does not create missing folders, so the output folder must exist first.
    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records"));
    // Saves the section in both themes, for example as deal-linked-light.png and
    // deal-linked-dark.png, and checks the theme's text colours against its background. The
    // contrast comes from the colour values, not from the saved pixels.
    const auto render = [&](const QString& name) {
        for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
            showStillTheme(*view.engine(), scheme);
            // The window is grabbed after a new frame, or the picture could still show the
            // previous theme.
            QVERIFY(waitForFrame(view));
            const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QStringLiteral("-light");
            QVERIFY(view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/records/deal-") + name + suffix +
                                           QStringLiteral(".png")));
            const auto colors = resolved.colors(scheme, false);
            const QColor ground = toQColor(colors.background);
            for (const auto& text : {colors.secondaryText, colors.warning, colors.text}) {
                const double ratio = ThemeColor::contrast(toQColor(text).name(QColor::HexRgb).toStdString(),
                                                          ground.name(QColor::HexRgb).toStdString());
                // 4.5:1 is the contrast that WCAG level AA asks for text of normal size.
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2:1").arg(name).arg(ratio)));
            }
        }
        // Puts the light theme back, so that the checks after each picture start from the same
        // look.
        showStillTheme(*view.engine(), ThemeScheme::light);
    };

    // A demo quote: the linked deal with its drive folder, the picker and the demo note.
    model.open("5", "QT-5", "Ada", true);
    QVERIFY(waitForFrame(view));
    QCOMPARE(item("dealName")->property("text").toString(), QString("Ada kitchen"));
    QVERIFY(item("dealOpenDrive")->isVisible());
    // The demo deal has a drive folder but no CRM page, so just one of the two buttons shows.
    QVERIFY(!item("dealOpenCRM")->isVisible());
    QVERIFY(item("dealDemo")->isVisible());
    QVERIFY(!item("dealLink")->isEnabled());
    QVERIFY(item("dealUnlink")->isEnabled());
    QMetaObject::invokeMethod(item("dealOpenDrive"), "activated");
    QCOMPARE(opened.size(), std::size_t{1});
    render(QStringLiteral("linked"));

    // A quote linked to a deal the customer lacks, after a change whose outcome is unknown.
    model.open("5", "QT-5", "Ada", false);
    // Still the first load, because the demo opening above did not call the service.
    QuoteDealFakes::answer(fakes.loads.at(0), quoteDealTestState("99"));
    model.setChoice("43");
    model.link();
    QVERIFY(item("dealProgress")->isVisible());
    QCOMPARE(item("dealLink")->property("text").toString(), QString("Linking…"));
    QVERIFY(!item("dealChoice")->isEnabled());
    QuoteDealFakes::fail(fakes.changes.at(0),
                         std::make_exception_ptr(RecordEditError::uncertain(
                             "The Planwright is not answering right now. Try again in a few minutes. Tarnel couldn't "
                             "tell whether the quote's deal changed. Reopen the quote to see what Zoho has before "
                             "trying again.")));
    QVERIFY(waitForFrame(view));
    QVERIFY(item("dealReopen")->isVisible());
    QVERIFY(item("dealMessage")->isVisible());
    // The failed change leaves the loaded state in place; deal 99 has no details, so its number
    // shows as a dash.
    QCOMPARE(item("dealNumber")->property("text").toString(), QString("Deal ID Number: —"));
    QVERIFY(!item("dealLink")->isEnabled() && !item("dealUnlink")->isEnabled());
    render(QStringLiteral("reopen"));

    // CRM not connected: no picker, the server's explanation instead.
    QuoteDealState disconnected = quoteDealTestState(std::nullopt);
    disconnected.crmConnected = false;
    disconnected.crmMessage = "Zoho CRM isn't connected to the Planwright.";
    // Reopening is the way out of the unknown outcome above, and it also fetches the unlinked,
    // disconnected state that this part needs.
    model.reopen();
    QuoteDealFakes::answer(fakes.loads.at(1), disconnected);
    QVERIFY(waitForFrame(view));
    QVERIFY(item("dealNone")->isVisible());
    QVERIFY(!item("dealPicker")->isVisible());
    QVERIFY(item("dealCRMMessage")->isVisible());
    render(QStringLiteral("disconnected"));
}

void QuoteDealModelTests::copyAllCopiesTheSelectedItemsDetails()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    // Clears any selection first: with no item selected, copying must leave the clipboard alone
    // and show no toast.
    app.itemDirectory().select(std::nullopt);
    app.selection().copyAll();
    QVERIFY(fixture.copied.empty());
    QVERIFY(!app.toast().text());
    app.search("B30", SearchMode::items);
    // The search is expected to select a match. This check also guards the dereference of the
    // selection further down.
    QVERIFY(app.itemDirectory().selected());
    app.selection().copyAll();
    QCOMPARE(fixture.copied.size(), std::size_t{1});
    QVERIFY(fixture.copied.back().find(app.itemDirectory().selected()->sku) != std::string::npos);
    QCOMPARE(app.toast().text(), std::optional<std::string>("Item details copied"));
}

namespace {

// The demo record of that kind with lines, as the editor gets it, and its save of `edit`.
RecordView recordEditDemoSave(AppModel& app, DocumentKind kind, const std::function<void(RecordEditForm&)>& edit,
                              RecordView& before)
{
    DocumentModel& documents = app.documents(kind);
    for (const DocumentRecord& record : documents.records()) {
        auto view = documents.demoEditable(record.id);
        // The tests change the first line and calculate with the balance, so records without
        // lines, and invoices without a balance, are passed over.
        if (!view || view->lines.empty() || (kind == DocumentKind::invoices && !view->balance)) continue;
        // Taken before the edit, so that the caller can compare the saved record with what was
        // there.
        before = *view;
        RecordEditForm form = RecordEditForm::fromView(*view);
        edit(form);
        const auto input = form.input(2);
        // An edit that the form does not accept ends the search instead of trying it on the next
        // record.
        if (!input) break;
        // Returns the edited record without storing it; the list changes when the caller passes it
        // to recordSaved().
        return view->applyingDemo(*input, {}, {});
    }
    qWarning("No demo record to edit.");
    return before;
}

}  // namespace

void QuoteDealModelTests::aDemoEditShowsInTheListAndMovesTheBalanceByTheChange()
{
    AppModelFixture fixture;
    AppModel& app = fixture.start();
    app.useDemo();
    RecordView quote;
    const RecordView savedQuote = recordEditDemoSave(
        app, DocumentKind::quotes,
        [](RecordEditForm& form) {
            form.notes = "Soft-close hinges on every door.";
            // One edit touches text and the other an amount, so the saved quote must carry over
            // both the notes and a total worked out anew.
            form.lines.front().quantity = "3";
        },
        quote);
    app.editing().recordSaved(savedQuote);
    QCOMPARE(app.toast().text(), std::optional<std::string>("Quote saved"));
    DocumentModel& quotes = app.documents(DocumentKind::quotes);
    // Looked up by number here and by ID below. The list, the selection and the editor's own copy
    // must all show the edit, or the next edit would start from old values.
    const auto listed = quotes.record(savedQuote.number);
    QVERIFY(listed);
    QCOMPARE(listed->notes, std::string("Soft-close hinges on every door."));
    QCOMPARE(listed->lines.front().quantity, Decimal(3));
    QCOMPARE(listed->total, savedQuote.total);
    quotes.selectID(QString::fromStdString(savedQuote.id));
    QCOMPARE(quotes.selected()->notes, std::string("Soft-close hinges on every door."));
    QCOMPARE(quotes.demoEditable(savedQuote.id)->notes, std::string("Soft-close hinges on every door."));

    // An invoice's notes alone leave its balance; a changed quantity moves it by the change in total.
    RecordView invoice;
    const RecordView notesOnly = recordEditDemoSave(
        app, DocumentKind::invoices, [](RecordEditForm& form) { form.notes = "Deliver after 3 pm."; }, invoice);
    app.editing().recordSaved(notesOnly);
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    QCOMPARE(invoices.record(invoice.number)->balance, invoice.balance);
    QCOMPARE(invoices.record(invoice.number)->total, invoice.total);
    RecordView afterNotes;
    const RecordView moreUnits = recordEditDemoSave(
        app, DocumentKind::invoices,
        [](RecordEditForm& form) {
            // Adds one unit, so "2" becomes "3". A quantity that cannot be read counts as 1 and
            // becomes 2.
            const Decimal quantity = Decimal::parse(form.lines.front().quantity).value_or(Decimal(1));
            form.lines.front().quantity = (quantity + Decimal(1)).toString();
        },
        afterNotes);
    // The balance sum below mixes values from both saves, so it holds only if the helper picked
    // the same invoice twice.
    QCOMPARE(afterNotes.id, invoice.id);
    QVERIFY(moreUnits.total && invoice.total && *moreUnits.total != *invoice.total);
    app.editing().recordSaved(moreUnits);
    // The difference in total is added to the old balance, which keeps what was already paid. If
    // the total went from 100 to 120 with 40 still owed, the balance would become 60.
    QCOMPARE(invoices.record(invoice.number)->balance,
             std::optional<Decimal>(*invoice.balance + (*moreUnits.total - *invoice.total)));
    QCOMPARE(app.toast().text(), std::optional<std::string>("Invoice saved"));
}

void QuoteDealModelTests::aSaveZohoDidNotConfirmIsMarkedAndReadAgain()
{
    AppModelFixture fixture;
    const Organization shop{"100", "North Shop", "USD", 2};
    // The invoice as it was before the edit, without notes; the later read differs from it by the
    // notes alone.
    const Json listed{{"invoice_id", "71"}, {"invoice_number", "INV-1"}, {"customer_name", "Ada"},
                      {"status", "sent"},   {"date", "2026-10-01"},      {"currency_code", "USD"},
                      {"total", "100.00"},  {"balance", "40.00"}};
    // Stored before the application model starts, under the same organization and region that
    // configure() gets below. That is why the invoice can be listed without a sync.
    DocumentStore(fixture.storage())
        .save(DocumentSnapshot{
            .kind = DocumentKind::invoices,
            .organizationID = shop.id,
            .region = ZohoRegion::us,
            .records = {DocumentRecord::fromZoho(listed, DocumentKind::invoices, fixture.clock.now(), false)},
            .syncedAt = fixture.clock.now()});
    AppModel& app = fixture.start();
    ManualClock signInClock;
    auto planwright = relayPlanwright(fixture.session.server, signInClock);
    // The client sends its requests through the relay to the loopback server, so the read after
    // the save can be answered and counted here.
    auto zoho =
        std::make_shared<ZohoClient>(std::make_shared<PlanwrightRelayTransport>(planwright), fixture.clock, 0.0);
    DocumentModel& invoices = app.documents(DocumentKind::invoices);
    invoices.configure(zoho, shop, ZohoRegion::us);
    QCOMPARE(invoices.count(), 1);
    Json read = listed;
    read["notes"] = "Deliver after 3 pm.";
    // Registered before the save, because reporting an unconfirmed save starts the read by itself.
    fixture.session.server.on("GET", zohoRelayPath,
                              zohoRelayAnswer(200, Json{{"code", 0}, {"message", "success"}, {"invoice", read}}));

    RecordView saved = *RecordView::fromDocument(invoices.records().front());
    saved.notes = "Deliver after 3 pm.";
    // Unlike recordSaved(), this shows the edit in the list but marks the invoice as unconfirmed,
    // starts reading it again and gives no "saved" toast, as Zoho has not yet said that it has the
    // change.
    app.editing().recordSavedUnconfirmed(saved);
    QCOMPARE(invoices.allRecords().front().notes, std::string("Deliver after 3 pm."));
    QCOMPARE(invoices.unconfirmed(), std::set<std::string>{"71"});
    QCOMPARE(invoices.confirming().count("71"), std::size_t{1});
    QVERIFY(!app.toast().text());
    // The ID leaves confirming() once the read has ended. The relayed request checked next shows
    // that a read was really sent and the mark not just dropped.
    QTRY_VERIFY_WITH_TIMEOUT(invoices.confirming().empty(), 10000);
    QVERIFY(!fixture.relayed().empty());
}

TARNEL_TEST_SUITE(QuoteDealModelTests);

}  // namespace tarnel::testing

#include "QuoteDealModelTests.moc"
