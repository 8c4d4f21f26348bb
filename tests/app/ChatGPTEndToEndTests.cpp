// ChatGPT control through both halves at once: the application's control model switched on as its
// window's switch does, over a signed-in session whose requests reach the loopback Planwright
// playing the screen link, commands run by the application model, and every acknowledgement read
// back from what the server received. The link's clock and pauses are the test's.

// moc cannot read the standard library's concepts the core's headers bring in; the test class needs none.
#ifndef Q_MOC_RUN
#include "AppTestSupport.h"

#include "AppModelTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "core/chatgpt/ChatGPTLink.h"
#include "core/common/Json.h"
#include "support/ChatGPTBodyCheck.h"
#include "support/ScreenLinkPlay.h"

#include <QThread>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

#include <QObject>
#include <QTest>

namespace tarnel::testing {

namespace {

// A signed-in application with its ChatGPT control configured as the shell configures it, except
// that the panel is the test's and the link's pauses wait for the test's clock.
struct ConnectorStage {
    struct Pause {
        Date due;
        std::function<void()> done;
        bool fired = false;
    };

    AppModelFixture fixture;
    ScreenLinkPlay play{fixture.session.server};
    AppModel* model = nullptr;
    Date now = Date::fromReferenceSeconds(800'000'000);
    std::vector<Pause> pauses;
    int shown = 0;
    std::vector<QThread*> threads;
    // Called once, by the next check of what covers the panel, which every command but a state
    // read makes after its time check: the moment a test lets time pass while a command runs.
    std::function<void()> duringCommand;

    ChatGPTControlModel& control() { return model->chatgpt(); }

    bool start()
    {
        fixture.session.answerAccount("dana@example.com");
        model = &fixture.startSignedIn();
        if (!QTest::qWaitFor([this] { return model->payments().chatgptAvailable(); }, 10000)) return false;
        model->useDemo();

        ChatGPTPanel panel;
        panel.visible = [this] { return shown > 0; };
        panel.overlay = [this] {
            if (auto during = std::exchange(duringCommand, {})) during();
            return std::optional<std::string>();
        };
        panel.show = [this] {
            threads.push_back(QThread::currentThread());
            ++shown;
        };
        ChatGPTControlModel::Timing timing;
        timing.wait = [this](double seconds, std::function<void()> done) {
            pauses.push_back({now.advanced(seconds), std::move(done)});
        };
        ChatGPTControlModel* control = &model->chatgpt();
        timing.post = [control](std::function<void()> job) {
            QMetaObject::invokeMethod(control, std::move(job), Qt::QueuedConnection);
        };
        timing.now = [this] { return now; };
        control->configure(*model, std::move(panel), std::move(timing));
        return true;
    }

    // Ends every pause that has come due, in order of their ends, without delivering anything else.
    void endDuePauses()
    {
        while (true) {
            Pause* due = nullptr;
            for (Pause& pause : pauses) {
                if (!pause.fired && pause.due <= now && (due == nullptr || pause.due < due->due)) due = &pause;
            }
            if (due == nullptr) return;
            due->fired = true;
            auto done = due->done;
            done();
        }
    }

    // Moves the clock on, one pause's end at a time, delivering what each end set going.
    void advance(double seconds)
    {
        const Date end = now.advanced(seconds);
        while (true) {
            deliverPosted();
            std::optional<Date> next;
            for (const Pause& pause : pauses) {
                if (!pause.fired && pause.due <= end && (!next || pause.due < *next)) next = pause.due;
            }
            if (!next) break;
            now = std::max(now, *next);
            endDuePauses();
        }
        now = end;
        endDuePauses();
        deliverPosted();
    }

    // The acknowledgement the server received for `seq`, or null while none has come.
    Json acknowledgement(std::int64_t seq) const
    {
        for (Json& body : play.bodies("PATCH")) {
            if (body.contains("ack") && body["ack"].value("seq", std::int64_t(0)) == seq) return body;
        }
        return nullptr;
    }
    bool acknowledged(std::int64_t seq) const
    {
        return QTest::qWaitFor([&] { return !acknowledgement(seq).is_null(); }, 10000);
    }
    std::size_t acknowledgementsOf(std::int64_t seq) const
    {
        const auto bodies = play.bodies("PATCH");
        return static_cast<std::size_t>(std::count_if(bodies.begin(), bodies.end(), [seq](const Json& body) {
            return body.contains("ack") && body["ack"].value("seq", std::int64_t(0)) == seq;
        }));
    }
    bool received(const std::string& method, std::size_t count) const
    {
        return QTest::qWaitFor([&] { return play.received(method).size() >= count; }, 10000);
    }
};

// A JSON value as text, for comparisons that print what differs.
QString chatgptJsonText(const Json& value) { return QString::fromStdString(value.dump()); }

// The handle the table gives next, after those of the rows read: ChatGPT would read it in the
// add's acknowledgement; naming it ahead lets the three commands arrive in one batch.
std::string nextChatGPTHandle(const Json& rows)
{
    static constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string prefix;
    std::uint64_t next = 0;
    for (const Json& row : rows) {
        const std::string id = row["id"].get<std::string>();
        prefix = id.substr(0, 6);
        std::uint64_t counter = 0;
        for (const char digit : id.substr(6)) counter = counter * 36 + digits.find(digit);
        next = std::max(next, counter + 1);
    }
    std::string text;
    do {
        text.insert(text.begin(), digits[next % 36]);
        next /= 36;
    } while (next != 0);
    return prefix + text;
}

}  // namespace

class ChatGPTEndToEndTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchedOnControlRunsABatchAndEndsAsTheServerSays();
    void aSignInWithoutTheChatGPTGrantCannotSwitchItOn();
};

// Signed in, but without the grant ChatGPT control needs: the window's switch cannot turn it on,
// and nothing reaches the screen link.
void ChatGPTEndToEndTests::aSignInWithoutTheChatGPTGrantCannotSwitchItOn()
{
    AppModelFixture fixture;
    ScreenLinkPlay play(fixture.session.server);
    fixture.chooseOrganization(shopOrganization("100", "North Shop"));
    PlanwrightConnection connection = fixture.session.connection("stored");
    connection.assistant = false;
    fixture.session.store(connection);
    AppModel& model = fixture.start();
    QTRY_VERIFY_WITH_TIMEOUT(model.payments().client(), 10000);
    model.useDemo();
    ChatGPTControlModel& control = model.chatgpt();
    control.configure(model, ChatGPTPanel());
    QVERIFY(!model.payments().chatgptAvailable());
    QVERIFY(!control.property("canSwitch").toBool());

    control.setSwitch(true);
    AppModelFixture::drain();
    QVERIFY(!control.isOn());
    QCOMPARE(control.property("error").toString(), QString::fromUtf8(chatgptSignInFirst.data()));
    QCOMPARE(control.property("line").toString(), QString::fromUtf8(chatgptSignInFirst.data()));
    QVERIFY(play.received().empty());
}

void ChatGPTEndToEndTests::switchedOnControlRunsABatchAndEndsAsTheServerSays()
{
    TARNEL_NEEDS(missingProgram("jq", "jq"));
    ConnectorStage stage;
    QVERIFY(stage.start());
    AppModel& model = *stage.model;
    ChatGPTControlModel& control = stage.control();
    std::vector<QThread*> quoteThreads;
    connect(
        &model.quote(), &QuoteModel::quoteChanged, this,
        [&quoteThreads] { quoteThreads.push_back(QThread::currentThread()); }, Qt::DirectConnection);
    // The person searched B30 in the panel before turning control on.
    model.itemDirectory().setQuery("B30");
    QVERIFY(model.itemDirectory().results().size() >= 2);
    QVERIFY(model.itemDirectory().results().size() <= 20);
    QVERIFY(!control.isOn());

    // Switching on posts an empty object, then polls the new link from the start.
    control.setSwitch(true);
    QVERIFY(stage.received("GET", 1));
    QCOMPARE(chatgptJsonText(stage.play.bodies("POST")), QStringLiteral("[{}]"));
    const ReceivedRequest poll = stage.play.received("GET").front();
    QCOMPARE(poll.queryItems(), (std::vector<std::pair<std::string, std::string>>{{"id", "link-1"}, {"after", "0"}}));
    QTRY_COMPARE_WITH_TIMEOUT(control.status().state, ChatGPTStatus::State::on, 10000);
    QVERIFY2(control.property("line").toString().startsWith(QStringLiteral("On: ChatGPT, signed in as ")),
             qPrintable(control.property("line").toString()));

    // ChatGPT reads the screen first.
    stage.play.batch({ScreenLinkPlay::envelope(1, {{"kind", "state"}}, ScreenLinkPlay::requestID(1))}, 1);
    QVERIFY(stage.acknowledged(1));
    const Json read = stage.acknowledgement(1);
    const Json rows = read["state"]["rows"];
    QCOMPARE(rows.size(), model.itemDirectory().results().size());
    const InventoryItem item = model.itemDirectory().results().at(1);
    const std::string label = item.sku.empty() ? item.name : item.sku;

    const Json quantity = {{"kind", "act"},
                           {"action", "quantity"},
                           {"line", 1},
                           {"quantity", "3"},
                           {"expectLine", {{"id", nextChatGPTHandle(rows)}, {"title", item.name}}}};
    // One batch: show items B30, add row 2, make line 1 three.
    stage.play.batch({ScreenLinkPlay::envelope(2, {{"kind", "show"}, {"mode", "items"}, {"search", "B30"}},
                                               ScreenLinkPlay::requestID(2)),
                      ScreenLinkPlay::envelope(3,
                                               {{"kind", "act"},
                                                {"action", "add"},
                                                {"row", 2},
                                                {"expect", {{"id", rows[1]["id"]}, {"title", rows[1]["title"]}}}},
                                               ScreenLinkPlay::requestID(3)),
                      ScreenLinkPlay::envelope(4, quantity, ScreenLinkPlay::requestID(4))},
                     4);
    QVERIFY(stage.acknowledged(4));
    const std::vector<std::optional<std::string>> notes{
        std::nullopt, "Added 1 \u00D7 " + label + " (" + item.name + ") to the quote.", label + " is now 3."};
    for (std::int64_t seq = 1; seq <= 4; ++seq) {
        const Json body = stage.acknowledgement(seq);
        QVERIFY2(wellFormedLinkBody(body), body.dump().c_str());
        QCOMPARE(stage.acknowledgementsOf(seq), std::size_t(1));
        QCOMPARE(chatgptJsonText(body["id"]), chatgptJsonText(Json("link-1")));
        QCOMPARE(chatgptJsonText(body["ack"]["ok"]), chatgptJsonText(Json(true)));
        QCOMPARE(chatgptJsonText(body["state"]["demo"]), chatgptJsonText(Json(true)));
        QCOMPARE(chatgptJsonText(body["state"]["search"]), chatgptJsonText(Json("B30")));
        if (seq >= 2) QCOMPARE(body["ack"].contains("note"), notes[seq - 2].has_value());
        if (seq >= 3) QCOMPARE(body["ack"]["note"].get<std::string>(), *notes[seq - 2]);
    }
    QCOMPARE(chatgptJsonText(stage.acknowledgement(3)["state"]["quote"]["lines"][0]["id"]),
             chatgptJsonText(Json(nextChatGPTHandle(rows))));
    QCOMPARE(chatgptJsonText(stage.acknowledgement(4)["state"]["quote"]["lines"][0]["quantity"]),
             chatgptJsonText(Json("3")));
    QCOMPARE(stage.shown, 1);
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    QCOMPARE(model.quote().lines().at(0).sourceItemID, item.id);
    QCOMPARE(model.quote().lines().at(0).quantity, Decimal(3));
    QVERIFY(!quoteThreads.empty());
    for (QThread* thread : stage.threads) QCOMPARE(thread, qApp->thread());
    for (QThread* thread : quoteThreads) QCOMPARE(thread, qApp->thread());
    QVERIFY(control.status().last);
    const std::string lastSummary = control.status().last->summary;
    QCOMPARE(lastSummary, ChatGPTCommand::read(&quantity)->summary());
    QCOMPARE(control.property("lastSummary").toString().toStdString(), lastSummary);

    // The add again, under its request identifier, within 600 seconds: answered, not run.
    stage.advance(599);
    stage.play.batch({ScreenLinkPlay::envelope(5,
                                               {{"kind", "act"},
                                                {"action", "add"},
                                                {"row", 2},
                                                {"expect", {{"id", rows[1]["id"]}, {"title", rows[1]["title"]}}}},
                                               ScreenLinkPlay::requestID(3))},
                     5);
    QVERIFY(stage.acknowledged(5));
    QCOMPARE(chatgptJsonText(stage.acknowledgement(5)["ack"]),
             chatgptJsonText(Json{{"seq", 5}, {"ok", true}, {"note", ChatGPTLink::repeatDone}}));
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    QCOMPARE(model.quote().lines().at(0).quantity, Decimal(3));

    // A command whose 20 seconds pass while it runs: the limit answers first, and the line it
    // would have added after that is dropped by the quote.
    const std::size_t quoteChanges = quoteThreads.size();
    ConnectorStage* const held = &stage;
    stage.duringCommand = [held, &control] {
        held->now = held->now.advanced(ChatGPTLink::runLimit);
        QMetaObject::invokeMethod(
            &control, [held] { held->endDuePauses(); }, Qt::QueuedConnection);
    };
    stage.play.batch({ScreenLinkPlay::envelope(6,
                                               {{"kind", "act"},
                                                {"action", "add"},
                                                {"row", 1},
                                                {"quantity", "5"},
                                                {"expect", {{"id", rows[0]["id"]}, {"title", rows[0]["title"]}}}},
                                               ScreenLinkPlay::requestID(6))},
                     6);
    QVERIFY(stage.acknowledged(6));
    QVERIFY(!stage.duringCommand);
    const Json unfinished = stage.acknowledgement(6);
    QVERIFY2(wellFormedLinkBody(unfinished), unfinished.dump().c_str());
    QCOMPARE(chatgptJsonText(unfinished["ack"]),
             chatgptJsonText(Json{{"seq", 6}, {"ok", false}, {"note", ChatGPTLink::unfinished}}));
    deliverPosted();
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    QCOMPARE(model.quote().lines().at(0).quantity, Decimal(3));
    QCOMPARE(quoteThreads.size(), quoteChanges);
    QCOMPARE(stage.acknowledgementsOf(6), std::size_t(1));
    QCOMPARE(control.status().last->summary, lastSummary);

    // Control moved to another computer: the link stops and the window says why.
    stage.play.queue("GET", Answer::json(410, R"({"error":"Moved.","code":"tarnel_moved"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!control.isOn(), 10000);
    QCOMPARE(control.status().state, ChatGPTStatus::State::off);
    QCOMPARE(control.property("error").toString().toStdString(), ChatGPTLink::moved);
    QCOMPARE(control.property("line").toString(),
             QStringLiteral("Off. Turned on, ChatGPT connected as dana@example.com drives Tarnel's panel."));
    QVERIFY(stage.play.received("DELETE").empty());

    // On again, then off: the open link is turned off on the server.
    control.setSwitch(true);
    QVERIFY(stage.received("POST", 2));
    QVERIFY(QTest::qWaitFor(
        [&] {
            const auto polls = stage.play.received("GET");
            return std::any_of(polls.begin(), polls.end(), [](const ReceivedRequest& request) {
                const auto items = request.queryItems();
                return !items.empty() && items.front().second == "link-2";
            });
        },
        10000));
    QVERIFY(control.property("error").toString().isEmpty());
    control.setSwitch(false);
    QVERIFY(stage.received("DELETE", 1));
    QCOMPARE(chatgptJsonText(stage.play.bodies("DELETE").back()), chatgptJsonText(Json{{"id", "link-2"}}));
    QTRY_COMPARE_WITH_TIMEOUT(control.status().state, ChatGPTStatus::State::off, 10000);

    // A turn-on the server answers only after the switch went off: that link is turned off too.
    Answer late = Answer::json(200, R"({"id":"link-late","workspaceOnly":true})");
    const std::shared_ptr<Gate> gate = stage.fixture.session.hold(late);
    stage.play.queue("POST", late);
    control.setSwitch(true);
    QVERIFY(QTest::qWaitFor([&gate] { return gate->reached(); }, 10000));
    control.setSwitch(false);
    QTRY_COMPARE_WITH_TIMEOUT(control.status().state, ChatGPTStatus::State::off, 10000);
    QCOMPARE(stage.play.received("DELETE").size(), std::size_t(1));
    gate->open();
    QVERIFY(stage.received("DELETE", 2));
    QCOMPARE(chatgptJsonText(stage.play.bodies("DELETE").back()), chatgptJsonText(Json{{"id", "link-late"}}));
    QVERIFY(!control.isOn());
    QCOMPARE(stage.play.received("POST").size(), std::size_t(3));
}

TARNEL_TEST_SUITE(ChatGPTEndToEndTests);

}  // namespace tarnel::testing

#include "ChatGPTEndToEndTests.moc"
