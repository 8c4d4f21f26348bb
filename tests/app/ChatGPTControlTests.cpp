// ChatGPT control on the application side: commands run against a real application model (the
// demo, or a signed-in catalog of a hundred items), the panel state they answer with, the control
// model's status texts, and the window and badge drawn offscreen, the QR code read back by zbarimg.

// moc cannot read the standard library's concepts the core's headers bring in; the test class needs none.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/QuotePictures.h"
#include "app/models/app/AppDraftHost.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/app/ReplaceLinesModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/TrimModel.h"
#include "app/models/pickups/PickupModel.h"
#include "app/models/salesorders/SalesOrderModel.h"
#include "app/models/quote/QuoteModel.h"
#include "app/models/chatgpt/ChatGPTControlModel.h"
#include "app/models/chatgpt/QRCodeImage.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/draft/DraftSession.h"
#include "app/models/pictures/QuotePictureModel.h"
#include "app/models/records/RecordEditModel.h"
#include "app/panel/ItemPanel.h"
#include "app/platform/TarnelWindow.h"
#include "app/shell/AppRoot.h"
#include "app/theme/ThemedRoot.h"
#include "core/chatgpt/ChatGPTControl.h"
#include "core/chatgpt/ChatGPTLinkReply.h"
#include "core/common/Json.h"
#include "core/storage/CustomerStore.h"
#include "core/theme/AppTheme.h"

#include <QCoroTask>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#endif

#include <QObject>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// The shell's side of the panel as a test plays it: on screen or not, what covers it, and how
// often a command brought it up.
struct ChatGPTPanelRig {
    // What a test sets here is what the next command sees: the functions from `panel()` read these
    // fields when they are called, not when they are made. `shown` counts the calls, so a test can
    // tell a command that brought the panel up once from one refused before it touched the panel.
    bool visible = false;
    std::optional<std::string> overlay;
    int shown = 0;

    // The functions hold this rig's address, so the rig must stay in place for as long as a
    // command can still call them. Calling `panel()` again gives a fresh set over the same fields.
    ChatGPTPanel panel()
    {
        ChatGPTPanel functions;
        functions.visible = [this] { return visible; };
        functions.overlay = [this] { return overlay; };
        // Showing also sets `visible`, so the state answered after a `show` command reports the
        // panel as on screen, as the demo batch checks.
        functions.show = [this] {
            ++shown;
            visible = true;
        };
        return functions;
    }
};

// A command as the screen link delivers it, read by the real reader.
ChatGPTCommand chatgptCommand(const char* json)
{
    // The text must be valid JSON, since the parse result is used without a check. JSON that
    // parses but is no command ends the whole run with its text in the message, so a mistyped test
    // row can't pass for a refusal.
    const Json value = *parseJson(json);
    const auto command = ChatGPTCommand::read(&value);
    if (!command) qFatal("not a command: %s", json);
    return *command;
}

// Runs one command to its answer on the event loop.
ChatGPTAnswer runChatGPTCommand(
    AppModel& model, const std::shared_ptr<ChatGPTHandles>& handles, ChatGPTPanelRig& rig,
    const ChatGPTCommand& command, std::function<bool()> stillValid = [] { return true; })
{
    // `waitFor` runs the event loop until the task is done, so this suits only commands that
    // finish by themselves. A test that must act while a command waits, such as opening a gate,
    // calls `run` directly and keeps the task. The default `stillValid` never lets the command's
    // time run out.
    return QCoro::waitFor(model.chatgptPanel().run(command, handles, rig.panel(), std::move(stillValid)));
}

// A catalog of `count` items whose names keep their order in the results.
std::vector<InventoryItem> chatgptCatalog(int count)
{
    std::vector<InventoryItem> items;
    for (int index = 1; index <= count; ++index) {
        // The padding to three digits keeps text order equal to number order: 7 gives "007", 42
        // gives "042" and 100 stays "100". Without it "Cabinet 10" would sort before "Cabinet 2".
        // This holds up to 999 items, as longer numbers get no padding.
        const std::string number = (index < 10 ? "00" : index < 100 ? "0" : "") + std::to_string(index);
        items.push_back(catalogEntry("9" + number, "CAB" + number, "Cabinet " + number));
    }
    return items;
}

// A signed-in model listing one customer, Ann Lee, whose match in Books gets `match` once `held`
// opens.
AppModel& startChoosingAnn(AppModelFixture& fixture, Answer match, const std::shared_ptr<Gate>& held)
{
    // Ann is saved to the fixture's storage before the model starts, so no customer has to be
    // fetched for the list. The ID 42 is the one the tests later expect as the quote's source
    // customer.
    Customer ann;
    ann.id = "42";
    ann.name = "Ann Lee";
    ann.email = "ann@example.com";
    ann.status = "active";
    CustomerStore(fixture.storage())
        .save(CustomerSnapshot{
            .organizationID = "100", .region = ZohoRegion::us, .customers = {ann}, .syncedAt = fixture.clock.now()});
    fixture.keepQuoteReferencesFresh("100");
    // The gate goes on the answer before the server gets it. Until a test opens `held`, the
    // relay's reply stays back and the quote remains in the middle of its match.
    match.holdUntil = held;
    fixture.session.server.on("GET", AppModelFixture::relayPath, match);
    AppModel& model = fixture.startSignedIn();
    model.switchMode(SearchMode::customers);
    // The list fills on the event loop, hence the wait. A failure here is fatal rather than a
    // `QVERIFY`, because that macro returns without a value and this function has to return a
    // reference.
    if (!QTest::qWaitFor([&] { return model.customers().results().size() == 1; })) qFatal("no customer listed");
    return model;
}

// The customer command naming the first row of the list as ChatGPT read it.
ChatGPTCommand chooseFirstCustomer(AppModel& model, ChatGPTHandles& handles)
{
    // The list counts its rows from 0 while the command counts from 1, so `row(0)` and `"row": 1`
    // are the same customer. The ID in `expect` is a handle from `handles`, so the command must be
    // run with that same object.
    const ChatGPTRow first = model.chatgptPanel().list(handles).row(0);
    const Json choose = {
        {"kind", "act"}, {"action", "customer"}, {"row", 1}, {"expect", {{"id", first.id}, {"title", first.title}}}};
    return *ChatGPTCommand::read(&choose);
}

// Decodes the image file with the external zbarimg program and returns the text in the code.
// `--raw` leaves out the code type in front of the text and `--quiet` the statistics; trimming
// takes off the closing newline. A program that hangs for 30 seconds gives a text that no link
// equals, so the caller's comparison fails with a readable reason.
QString zbarRead(const QString& file)
{
    TARNEL_NEEDS(missingProgram("zbarimg", "zbar-tools"), {});
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
    if (!zbar.waitForFinished(30000)) return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// The window's content (or the badge) over a model, in one scheme, shown offscreen.
struct ChatGPTStage {
    TarnelWindow view;

    // The theme and the application objects are installed in the engine before the component is
    // created, because the QML source reads `App.model` while its bindings are first evaluated.
    // The stage keeps using the model and the item panel, so tests declare it after both and it is
    // destroyed before them.
    ChatGPTStage(AppModel& model, ItemPanel& items, ThemeScheme scheme, const QByteArray& source, QSize size)
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AppearanceSettings settings;
        settings.reduceMotion = true;
        ThemedRoot::of(*view.engine())->show(AppTheme(*Theme::preset(Theme::defaultID), settings), scheme);
        AppRoot::install(*view.engine(), &model, &items);
        // The root item takes the window's size, so `size` decides the layout: the badge, as wide
        // as its parent, gets the full 560 pixels of its stage.
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(size);
        // The view keeps the component and asks it for its status: it lives as long as the view.
        auto* component = new QQmlComponent(view.engine(), &view);
        // The source is compiled from memory. The URL names it in messages and is the base for
        // relative references; no such file has to exist.
        component->setData(source, QUrl(QStringLiteral("qrc:/chatgpt-stage.qml")));
        QObject* root = component->create();
        // The view gets a component and root made here instead of loading a URL itself. If the
        // source doesn't compile, `create()` gives null, which the tests notice when they look up
        // the root or an item in it.
        view.setContent(QUrl(), component, root);
        view.show();
    }
};

}  // namespace

// Qt Test finds the tests through the private slots. A slot named like a test with `_data` added
// runs first and fills the table, and the test then runs once for each row. The tests share no
// fields: each makes its own models, handles and rig, so they can run alone or in any order.
class ChatGPTControlTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. `QImage::save` doesn't create directories, so without this
    // the picture tests would fail on saving.
    void initTestCase() { QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/chatgpt")); }
    void demoBatchShowsAddsAndChangesTheQuote();
    void lateLandingChangesNothing();
    void refusalsSayWhatToDoAndChangeNothing_data();
    void refusalsSayWhatToDoAndChangeNothing();
    void addAndCustomerTakeTheNamedRowElseTheSelection_data();
    void addAndCustomerTakeTheNamedRowElseTheSelection();
    void openSheetsCoverThePanelInTheirOrder_data();
    void openSheetsCoverThePanelInTheirOrder();
    void theGoingModelIsAskedAfterItsEditorsWent();
    void destroyingTheModelWithAPendingCommandIsQuiet();
    void customerCommandAnswersWhenTheMatchEnds_data();
    void customerCommandAnswersWhenTheMatchEnds();
    void stateReportsTwentyRowsAroundTheSelection_data();
    void stateReportsTwentyRowsAroundTheSelection();
    void stepActsOnTheRowChatGPTSaw();
    void unconfiguredControlIsOffAndWindowTextsFollowTheStatus_data();
    void unconfiguredControlIsOffAndWindowTextsFollowTheStatus();
    void configuredControlShowsTheLinksStatusAndStaysOff();
    void windowDrawsAReadableQRCodeOfTheStarterLink();
    void badgeShowsOnlyWhileControlIsOn();
};

// The issue's batch in demo: show items B30, add row 2, make line 1 three; each answered with the
// state after it, which says demo.
void ChatGPTControlTests::demoBatchShowsAddsAndChangesTheQuote()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    // One handle table serves the whole batch. The IDs ChatGPT reads in one answer are handles
    // from this table, and the next command sends them back in `expect`, so a new table for each
    // command could not be relied on to know them.
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;

    // The spaces around the search are deliberate: the state must report the trimmed "B30".
    const ChatGPTAnswer shown =
        runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"show","mode":"items","search":"  B30 "})"));
    QVERIFY(shown.ok);
    QVERIFY(!shown.note);
    QCOMPARE(rig.shown, 1);
    QCOMPARE(shown.state.search(), "B30");
    QVERIFY(shown.state.visible());
    QVERIFY(shown.state.demo());
    QVERIFY(shown.state.rows().size() >= 2);
    QCOMPARE(shown.state.json().value("demo", false), true);
    // Index 1 in the results is row 2 for ChatGPT. The row's ID is compared with what the table
    // gives for the item, which also shows that asking twice for one item gives one handle.
    const ChatGPTRow second = shown.state.rows().at(1);
    QCOMPARE(second.n, 2);
    QCOMPARE(second.id, handles->handle("item", model.itemDirectory().results().at(1).id));

    const Json add = {
        {"kind", "act"}, {"action", "add"}, {"row", 2}, {"expect", {{"id", second.id}, {"title", second.title}}}};
    const ChatGPTAnswer added = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&add));
    QVERIFY2(added.ok, added.note.value_or("").c_str());
    const InventoryItem& item = model.itemDirectory().results().at(1);
    // The note and the toast call an item by its SKU, or by its name when it has none. The test
    // follows the same rule, so it doesn't depend on which demo item comes second.
    const std::string label = item.sku.empty() ? item.name : item.sku;
    QCOMPARE(added.note.value_or(""), "Added 1 \u00D7 " + label + " (" + item.name + ") to the quote.");
    QCOMPARE(model.quote().lines().size(), std::size_t(1));
    // The same change is told twice in different words: the note answers ChatGPT, while the toast
    // tells the person at the screen who made the change and how many lines the quote now has.
    QCOMPARE(model.toast().text().value_or(""), "ChatGPT added 1 \u00D7 " + label + " \u00B7 1 in quote");
    QVERIFY(added.state.quote());
    QCOMPARE(added.state.quote()->lineCount, 1);
    const ChatGPTQuoteLine line = added.state.quote()->lines.at(0);

    // A quantity travels as text both ways: "3" in the command, `Decimal(3)` in the quote, "3"
    // again in the state. A line is named by `line` and `expectLine`, apart from the `row` and
    // `expect` that name a result in the list.
    const Json quantity = {{"kind", "act"},
                           {"action", "quantity"},
                           {"line", 1},
                           {"quantity", "3"},
                           {"expectLine", {{"id", line.id}, {"title", line.name}}}};
    const ChatGPTAnswer changed = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&quantity));
    QVERIFY2(changed.ok, changed.note.value_or("").c_str());
    QCOMPARE(changed.note.value_or(""), label + " is now 3.");
    QCOMPARE(model.quote().lines().at(0).quantity, Decimal(3));
    QCOMPARE(changed.state.quote()->lines.at(0).quantity, "3");

    // The same again changes nothing and still answers ok.
    const ChatGPTAnswer again = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&quantity));
    QVERIFY(again.ok);
    QCOMPARE(again.note.value_or(""), label + " is already 3.");

    // A state read is answered whatever covers the panel.
    rig.overlay = "An alert";
    // The validity check given here is false from the start and the read still succeeds, so a
    // state read depends neither on the command's time nor on what covers the panel.
    const ChatGPTAnswer read =
        runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"state"})"), [] { return false; });
    QVERIFY(read.ok);
    QCOMPARE(read.state.overlay().value_or(""), "An alert");
}

// The command passed the gate in time, but its time ran out before the quote took the line: the
// quote model drops it and the answer says so.
void ChatGPTControlTests::lateLandingChangesNothing()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;
    QVERIFY(
        runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"show","mode":"items","search":"B30"})")).ok);

    const std::string late =
        "Tarnel's time for this ran out (or ChatGPT control was stopped) before it landed, so it was called off and "
        "nothing changed.";
    const Json expect = {{"id", handles->handle("item", model.itemDirectory().results().at(0).id)}, {"title", "B30"}};
    // An add with a quantity and one without are both tried, and both must be dropped when the
    // time is over.
    for (const Json& add :
         {Json{{"kind", "act"}, {"action", "add"}, {"row", 1}, {"expect", expect}},
          Json{{"kind", "act"}, {"action", "add"}, {"row", 1}, {"expect", expect}, {"quantity", "2"}}}) {
        // The count starts anew for each command. The first question gets 1 == 1, true, and lets
        // the command through the gate; the second gets 2 == 1, false. A command that asked only
        // at the gate would add the line and fail this test.
        int asked = 0;
        // In time at the gate, out of time from then on.
        const auto stillValid = [&asked] { return ++asked == 1; };
        const ChatGPTAnswer answer = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&add), stillValid);
        QVERIFY(!answer.ok);
        QCOMPARE(answer.note.value_or(""), late);
        QVERIFY(model.quote().lines().empty());
        // With no lines the state has no quote at all, rather than one with a line count of 0.
        QVERIFY(!answer.state.quote());
    }

    // Out of time before it starts: nothing runs, not even the panel's show.
    const ChatGPTAnswer refused = runChatGPTCommand(
        model, handles, rig, chatgptCommand(R"({"kind":"show","mode":"customers"})"), [] { return false; });
    // The panel was shown once, by the search at the top. The count is still 1 and the mode still
    // items, so the refused command neither switched the list nor brought up the panel.
    QCOMPARE(refused.note.value_or(""), late);
    QCOMPARE(model.searchMode(), SearchMode::items);
    QCOMPARE(rig.shown, 1);
}

// An empty `overlay` means nothing covers the panel, and an empty `note` marks the one row whose
// command succeeds. `%1` in a note stands for the number of results. `shown` tells how far a
// command got: 1 when the panel came up before the refusal, 0 when the refusal came first.
void ChatGPTControlTests::refusalsSayWhatToDoAndChangeNothing_data()
{
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("shown");

    QTest::newRow("covered") << "The command palette"
                             << R"({"kind":"act","action":"add","row":1,"expect":{"id":"tzz","title":"Old"}})"
                             << "The command palette is open in Tarnel, so nothing changed. Ask the person to finish "
                                "or close it, then try again."
                             << 0;
    // Trimmed, " B30  " is the search already on screen, so ChatGPT may have read this list, and
    // opening a result by number alone is refused before the panel is shown. The next row searches
    // for something new, so there `open` needs no expectation and fails only because 70 is past
    // the end.
    QTest::newRow("open on the same list without expectation")
        << ""
        << R"({"kind":"show","mode":"items","search":" B30  ","open":3})"
        << "Result 3 is on the list already shown, so name it with what you read there: read the screen, then open it."
        << 0;
    QTest::newRow("no such result") << ""
                                    << R"({"kind":"show","search":"Shaker","open":70})"
                                    << "There's no result 70: the list has %1. Read the screen again." << 1;
    // The handle "tzz" doesn't belong to result 1, so the row counts as changed. The note names
    // what is there now, which lets ChatGPT see the difference.
    QTest::newRow("changed row") << ""
                                 << R"({"kind":"show","open":1,"expect":{"id":"tzz","title":"Old"}})"
                                 << "That list changed: result 1 is now 30\u2033 White Shaker Base Cabinet. Read the "
                                    "screen again."
                                 << 1;
    // The test selects the first result beforehand, so there is nothing before it to step to.
    QTest::newRow("step past the end") << ""
                                       << R"({"kind":"show","step":"previous"})"
                                       << "That's already the first result." << 1;
    QTest::newRow("step in another mode") << ""
                                          << R"({"kind":"show","mode":"customers","step":"next"})"
                                          << "" << 1;
    // The quote is empty, so every line number is too high. The answer is about the number of
    // lines and not about `expectLine`, so the number is checked first.
    QTest::newRow("no such line")
        << ""
        << R"({"kind":"act","action":"remove","line":2,"expectLine":{"id":"tzz","title":"Old"}})"
        << "The quote has no line 2: it has 0. Read the screen again." << 0;
    QTest::newRow("customer outside customers")
        << ""
        << R"({"kind":"act","action":"customer","row":1,"expect":{"id":"tzz","title":"Old"}})"
        << "The quote's customer is chosen from Customers: show customers first (tarnel_show with mode customers), "
           "then choose one."
        << 0;
}

// Each refusal is a sentence for ChatGPT; the list and the quote stay as they were.
void ChatGPTControlTests::refusalsSayWhatToDoAndChangeNothing()
{
    QFETCH(QString, overlay);
    QFETCH(QString, command);
    QFETCH(QString, note);
    QFETCH(int, shown);
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;
    // All rows start from the same place: the B30 results with the first one selected. The rows
    // about the same list, the changed row and the step past the end depend on it.
    model.itemDirectory().setQuery("B30");
    model.itemDirectory().select(model.itemDirectory().results().at(0));
    if (!overlay.isEmpty()) rig.overlay = overlay.toStdString();

    const ChatGPTAnswer answer = runChatGPTCommand(model, handles, rig, chatgptCommand(command.toUtf8().constData()));
    QCOMPARE(rig.shown, shown);
    QVERIFY(model.quote().lines().empty());
    if (note.isEmpty()) {
        // A step in customers is its own list: it moves, and the mode changed with it.
        QVERIFY(answer.ok);
        QCOMPARE(model.searchMode(), SearchMode::customers);
        return;
    }
    QVERIFY(!answer.ok);
    // The count is filled in after the command has run, because a new search such as "Shaker"
    // changes the list and the note speaks of the new one.
    if (note.contains(QStringLiteral("%1"))) note = note.arg(model.itemDirectory().results().size());
    QCOMPARE(QString::fromStdString(answer.note.value_or("")), note);
}

// Each list gets three cases. In the first, row 2 is selected while row 1 is named, so the result
// shows which of the two won; with the same row for both the test could not tell.
void ChatGPTControlTests::addAndCustomerTakeTheNamedRowElseTheSelection_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("selectSecond");
    QTest::addColumn<bool>("nameFirst");
    QTest::addColumn<QString>("refusal");
    for (const char* mode : {"items", "customers"}) {
        const QString name = QString::fromLatin1(mode);
        QTest::newRow(qPrintable(name + ": the named row over the selection")) << name << true << true << QString();
        QTest::newRow(qPrintable(name + ": the selection")) << name << true << false << QString();
        QTest::newRow(qPrintable(name + ": neither"))
            << name << false << false
            << (name == QLatin1String("items")
                    ? QStringLiteral("No item is selected in Items. Open one, or name its row.")
                    : QStringLiteral("No customer is selected in Customers. Open one, or name its row."));
    }
}

// An add or a customer choice acts on the row ChatGPT named, else on the selection of the list,
// and says what to do when there is neither.
void ChatGPTControlTests::addAndCustomerTakeTheNamedRowElseTheSelection()
{
    QFETCH(QString, mode);
    QFETCH(bool, selectSecond);
    QFETCH(bool, nameFirst);
    QFETCH(QString, refusal);
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    const bool items = mode == QLatin1String("items");
    model.switchMode(items ? SearchMode::items : SearchMode::customers);
    // `active()` is the list of the current mode, so it has to be read after the switch.
    Directory& list = model.active();
    if (items) model.itemDirectory().setQuery("B30");
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;
    // The cases use rows 1 and 2, so the list must have both before anything is picked.
    QVERIFY(model.chatgptPanel().list(*handles).ids.size() >= 2);
    if (selectSecond)
        list.selectAt(1);
    else if (items)
        model.itemDirectory().select(std::nullopt);
    else
        model.customers().select(std::nullopt);
    const ChatGPTRow first = model.chatgptPanel().list(*handles).row(0);
    // `ids` holds the model's own IDs, which the quote's line and source customer are compared
    // with below. `first.id` is the handle ChatGPT sees, and only that goes into the command.
    const std::string wanted = model.chatgptPanel().list(*handles).ids.at(nameFirst ? 0 : 1);

    Json command = {{"kind", "act"}, {"action", items ? "add" : "customer"}};
    if (nameFirst) {
        command["row"] = 1;
        command["expect"] = {{"id", first.id}, {"title", first.title}};
    }
    const ChatGPTAnswer answer = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&command));
    if (!refusal.isEmpty()) {
        QVERIFY(!answer.ok);
        QCOMPARE(QString::fromStdString(answer.note.value_or("")), refusal);
        // Both are checked in both modes: a refused add must not set a customer, and a refused
        // customer choice must not add a line.
        QVERIFY(model.quote().lines().empty());
        QVERIFY(!model.quote().draft().customer());
        return;
    }
    QVERIFY2(answer.ok, answer.note.value_or("").c_str());
    if (items) {
        QCOMPARE(model.quote().lines().size(), std::size_t(1));
        QCOMPARE(model.quote().lines().front().id(), wanted);
    } else {
        QCOMPARE(model.quote().sourceCustomerID().value_or(""), wanted);
    }
}

// `sheets` lists what to open, in that order, and `name` is the one the state must report. The
// rows put replacing lines before describing a quote, that before an editor, and an editor before
// the picture; the pipeline comes before pickups, and pickups before the picture. The row with no
// sheet shows that the same command goes through when nothing is open.
void ChatGPTControlTests::openSheetsCoverThePanelInTheirOrder_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QString>("name");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("replace") << QStringList{"replace"} << "Replace lines";
    QTest::newRow("describe") << QStringList{"describe"} << "Describe a quote";
    QTest::newRow("customer editor") << QStringList{"customer editor"} << "An editor";
    QTest::newRow("record editor") << QStringList{"record editor"} << "An editor";
    QTest::newRow("picture") << QStringList{"picture"} << "The quote picture";
    QTest::newRow("replace over the rest") << QStringList{"picture", "describe", "replace"} << "Replace lines";
    QTest::newRow("describe over an editor")
        << QStringList{"picture", "customer editor", "describe"} << "Describe a quote";
    QTest::newRow("an editor over the picture") << QStringList{"picture", "record editor"} << "An editor";
    QTest::newRow("trim") << QStringList{"trim"} << "Toe kick & molding";
    QTest::newRow("pickups") << QStringList{"pickups"} << "Pickups";
    QTest::newRow("pickups over the picture") << QStringList{"picture", "pickups"} << "Pickups";
    QTest::newRow("the pipeline over pickups") << QStringList{"pickups", "pipeline"} << "The sales order pipeline";
}

// Each sheet of the application's own that is open over the panel is named in the state and
// stops every command but a state read; when several are open, the first in the order names them.
void ChatGPTControlTests::openSheetsCoverThePanelInTheirOrder()
{
    QFETCH(QStringList, sheets);
    QFETCH(QString, name);
    AppModelFixture fixture;
    // The replace sheet is opened for the quote's first line, so the quote must already have one.
    AppModel& model = startDemoQuoteForPicture(fixture);
    for (const QString& open : sheets) {
        if (open == QLatin1String("replace")) {
            model.replaceLines().openReplace(QString::fromStdString(model.quote().lines().front().id()));
            QVERIFY(model.replaceLines().replaceSheet());
        } else if (open == QLatin1String("trim")) {
            model.trim().openTrim();
            QVERIFY(model.trim().trimSheet());
        } else if (open == QLatin1String("pickups")) {
            model.sales().pickups().show();
            QVERIFY(model.sales().pickups().shown());
        } else if (open == QLatin1String("pipeline")) {
            model.sales().salesOrders().showPipeline();
            QVERIFY(model.sales().salesOrders().pipelineShown());
        } else if (open == QLatin1String("describe")) {
            model.draft().session().open();
            QVERIFY(model.draft().session().isOpen());
        } else if (open == QLatin1String("customer editor")) {
            model.editing().customerEdit().open("77", "Ada");
            QVERIFY(model.editing().customerEdit().isOpen());
        } else if (open == QLatin1String("record editor")) {
            // The record editor opens on the selected record of the current mode. A record must
            // therefore be selected and the mode switched to quotes before the edit is asked for.
            DocumentModel& quotes = model.documents(DocumentKind::quotes);
            QVERIFY(!quotes.records().empty());
            quotes.selectID(QString::fromStdString(quotes.records().front().id));
            model.switchMode(SearchMode::quotes);
            model.editing().editSelectedRecord();
            QVERIFY(model.editing().recordEdit().isOpen());
        } else {
            // The picture sheet doesn't have to be up when `make()` returns, so this branch waits
            // up to ten seconds, while the others check at once. Every name not handled above ends
            // up here, so a new sheet in the table needs its own branch.
            model.pictures().make();
            QTRY_VERIFY_WITH_TIMEOUT(model.pictures().model().isPresented(), 10000);
        }
    }
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;

    // The rig's own overlay is left empty, so a name in the state can come only from the model's
    // open sheets.
    const ChatGPTState state = model.chatgptPanel().state(*handles, rig.panel());
    QCOMPARE(QString::fromStdString(state.overlay().value_or("")), name);
    const ChatGPTAnswer answer =
        runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"show","mode":"customers"})"));
    if (name.isEmpty()) {
        QVERIFY(answer.ok);
        return;
    }
    QVERIFY(!answer.ok);
    QCOMPARE(QString::fromStdString(answer.note.value_or("")),
             name + " is open in Tarnel, so nothing changed. Ask the person to finish or close it, then try again.");
    QCOMPARE(rig.shown, 0);
    QVERIFY(runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"state"})")).ok);
}

// While the application model goes, ChatGPT may still ask about the panel after the editors are
// gone: no sheet is named, the state is the empty one and a command is refused, all quietly.
void ChatGPTControlTests::theGoingModelIsAskedAfterItsEditorsWent()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.editing().customerEdit().open("77", "Ada");
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("An editor"));
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;
    // The outer optional tells whether the handler ran, the inner one is the answer of
    // `openSheet()`. With a single optional, "never asked" and "asked, no sheet open" would look
    // the same.
    std::optional<std::optional<std::string>> named;
    std::optional<ChatGPTState> state;
    std::optional<QCoro::Task<ChatGPTAnswer>> command;
    // The pictures go after the editors.
    QObject::connect(&model.pictures(), &QObject::destroyed, [&] {
        named = model.chatgptPanel().openSheet();
        state = model.chatgptPanel().state(*handles, rig.panel());
        command = model.chatgptPanel().run(chatgptCommand(R"({"kind":"show","mode":"customers"})"), handles,
                                           rig.panel(), [] { return true; });
    });
    // The pattern matches any warning that has text. It is set just before the model goes, so
    // warnings from the teardown and from the answer after it fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    fixture.model.reset();

    QVERIFY(named);
    QCOMPARE(*named, std::nullopt);
    QVERIFY(state);
    QCOMPARE(state->count(), 0);
    QVERIFY(!state->overlay());
    QVERIFY(command);
    // The command was started during the teardown but is read only now, with no model left, so its
    // answer can't depend on the model any more.
    const ChatGPTAnswer answer = QCoro::waitFor(std::move(*command));
    QVERIFY(!answer.ok);
    QCOMPARE(answer.note.value_or(""), std::string(ChatGPTPanelCommands::closingNote));
    QCOMPARE(rig.shown, 0);
}

// A customer command still waiting for Books' match when the application model goes answers that
// Tarnel is closing, and nothing warns.
void ChatGPTControlTests::destroyingTheModelWithAPendingCommandIsQuiet()
{
    AppModelFixture fixture;
    const auto held = std::make_shared<Gate>();
    AppModel& model = startChoosingAnn(fixture, AppModelFixture::zohoFailure(500), held);
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;

    // The task is kept instead of waited for: the gate is closed, so `runChatGPTCommand` would not
    // return. The two checks that follow make sure the command really is in the middle of its
    // match when the model goes.
    auto pending =
        model.chatgptPanel().run(chooseFirstCustomer(model, *handles), handles, rig.panel(), [] { return true; });
    QVERIFY(model.quote().isResolvingCustomer());
    QVERIFY(!pending.isReady());
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    fixture.model.reset();
    // The order matters: the model goes first, then Books' reply is let through. The reply finds
    // nobody waiting, and `drain()` at the end gives leftover work the chance to run while
    // warnings still fail the test.
    held->open();

    const ChatGPTAnswer answer = QCoro::waitFor(std::move(pending));
    QVERIFY(!answer.ok);
    QCOMPARE(answer.note.value_or(""), std::string(ChatGPTPanelCommands::closingNote));
    AppModelFixture::drain();
}

// `status` is the HTTP status of Books' reply, and `booksAnswers` false keeps that reply back
// until the command has answered. An empty note means that the answer must repeat the quote's own
// notice, whatever its words.
void ChatGPTControlTests::customerCommandAnswersWhenTheMatchEnds_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("booksAnswers");
    QTest::addColumn<QString>("note");
    QTest::newRow("Books finds the customer") << 200 << true << "Ann Lee is the quote's customer.";
    QTest::newRow("Books fails") << 500 << true << "";
    QTest::newRow("Books never answers in time")
        << 200 << false
        << "Tarnel's time for this ran out (or ChatGPT control was stopped) before it landed, so it was called off "
           "and nothing changed.";
}

// A customer command waits on the quote's match in Books: it answers once the match ends, with
// the customer or the quote's reason, and once the command's time is over when Books has not
// answered by then.
void ChatGPTControlTests::customerCommandAnswersWhenTheMatchEnds()
{
    QFETCH(int, status);
    QFETCH(bool, booksAnswers);
    QFETCH(QString, note);
    AppModelFixture fixture;
    const Json contact = {{"contact_id", "42"},         {"contact_name", "Ann Lee"}, {"email", "ann@example.com"},
                          {"contact_type", "customer"}, {"status", "active"},        {"is_taxable", false}};
    const auto held = std::make_shared<Gate>();
    AppModel& model = startChoosingAnn(fixture,
                                       status == 200 ? zohoRelayAnswer(200, Json{{"code", 0}, {"contact", contact}})
                                                     : AppModelFixture::zohoFailure(status),
                                       held);
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;
    // In time for good while Books answers; else on the model's clock, as the link measures a
    // command's time (the test clock reaches a deadline as soon as one is set).
    std::function<bool()> stillValid = [] { return true; };
    if (!booksAnswers) {
        // The deadline is fixed when the lambda is made: 20 seconds after the clock's present
        // reading. It is measured on the fixture's clock, so the test doesn't spend 20 real
        // seconds on it.
        stillValid = [&fixture, until = fixture.clock.monotonic() + std::chrono::seconds(20)] {
            return fixture.clock.monotonic() < until;
        };
    }

    auto pending = model.chatgptPanel().run(chooseFirstCustomer(model, *handles), handles, rig.panel(), stillValid);
    QVERIFY(model.quote().isResolvingCustomer());
    if (booksAnswers) {
        // The request has reached the relay and the command is still not ready, so it is the reply
        // that it waits for. Only then is the gate opened.
        QTRY_VERIFY(!fixture.relayed().empty());
        QVERIFY(!pending.isReady());
        held->open();
    }
    QTRY_VERIFY(pending.isReady());
    const ChatGPTAnswer answer = QCoro::waitFor(std::move(pending));

    QCOMPARE(answer.ok, status == 200 && booksAnswers);
    // When the time runs out, the command answers while the quote still reports its match as
    // running. The end of the command is not the end of the match.
    QCOMPARE(model.quote().isResolvingCustomer(), !booksAnswers);
    if (note.isEmpty()) {
        QVERIFY(model.quote().notice());
        QCOMPARE(answer.note, model.quote().notice());
        QVERIFY(!model.quote().draft().customer());
    } else {
        QCOMPARE(QString::fromStdString(answer.note.value_or("")), note);
    }
    if (answer.ok) QCOMPARE(model.quote().sourceCustomerID().value_or(""), "42");
    // Opening the gate here lets a reply that was held back through, so the match can finish
    // before the fixture goes. In the other rows the gate is open already.
    held->open();
    AppModelFixture::drain();
}

// Positions count from 1 in a list of 100. For 25 the window starts ten rows earlier, at 15, and
// ends at 34. For 95 that would give 85 to 104, past the end, so it moves back to 81 to 100. The
// 20th still fits in the first twenty, so the window stays at 1.
void ChatGPTControlTests::stateReportsTwentyRowsAroundTheSelection_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("1st") << 1 << 1 << 20;
    QTest::newRow("20th") << 20 << 1 << 20;
    QTest::newRow("25th") << 25 << 15 << 34;
    QTest::newRow("95th") << 95 << 81 << 100;
}

// A selection past the first twenty rows sits eleventh, unless the window would run past the end.
void ChatGPTControlTests::stateReportsTwentyRowsAroundTheSelection()
{
    QFETCH(int, selected);
    QFETCH(int, first);
    QFETCH(int, last);
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn(chatgptCatalog(100));
    QCOMPARE(model.itemDirectory().results().size(), std::size_t(100));
    if (selected > 0) model.itemDirectory().select(model.itemDirectory().results().at(static_cast<std::size_t>(selected - 1)));
    ChatGPTHandles handles("t");
    ChatGPTPanelRig rig;

    const ChatGPTState state = model.chatgptPanel().state(handles, rig.panel());
    QCOMPARE(state.count(), 100);
    QCOMPARE(state.selected().value_or(0), selected);
    QCOMPARE(state.rows().size(), std::size_t(20));
    QCOMPARE(state.rows().front().n, first);
    QCOMPARE(state.rows().back().n, last);
    for (const ChatGPTRow& row : state.rows()) {
        // `n` is the place in the whole list and not in the window: with the 25th selected, the
        // first reported row has n 15 and is result index 14.
        const InventoryItem& item = model.itemDirectory().results().at(static_cast<std::size_t>(row.n - 1));
        QCOMPARE(row.title, item.name);
        QCOMPARE(row.subtitle, item.sku);
        QCOMPARE(row.id, handles.handle("item", item.id));
    }
    QVERIFY(!state.demo());
    // Outside the demo the key is left out of the JSON altogether, not sent as false.
    QVERIFY(!state.json().contains("demo"));
    if (selected > 0) {
        // The difference is the place in the window: 25 - 15 = 10, the eleventh row, and 95 - 81 =
        // 14, the fifteenth. The detail must belong to that same item.
        QCOMPARE(state.rows().at(static_cast<std::size_t>(selected - first)).n, selected);
        QCOMPARE(state.detail()->title, model.itemDirectory().results().at(static_cast<std::size_t>(selected - 1)).name);
    }
}

// The position ChatGPT reads is the one it names: from 1 in the state and in the list, so "next"
// moves to the row after the one reported as selected.
void ChatGPTControlTests::stepActsOnTheRowChatGPTSaw()
{
    AppModelFixture fixture;
    AppModel& model = fixture.startSignedIn(chatgptCatalog(30));
    // Index 2 is position 3, so the state and the list both report 3 and "next" has to land on 4,
    // which is index 3. A mix-up between counting from 0 and from 1 would show as a step that
    // stays put or skips a row.
    model.itemDirectory().select(model.itemDirectory().results().at(2));
    const auto handles = std::make_shared<ChatGPTHandles>("t");
    ChatGPTPanelRig rig;

    const ChatGPTState before = model.chatgptPanel().state(*handles, rig.panel());
    QCOMPARE(before.selected().value_or(0), 3);
    QCOMPARE(model.chatgptPanel().list(*handles).selected.value_or(0), std::size_t(3));
    QCOMPARE(before.rows().at(2).n, 3);
    QCOMPARE(before.rows().at(2).id, handles->handle("item", model.itemDirectory().selectedID().value_or("")));

    const ChatGPTAnswer stepped =
        runChatGPTCommand(model, handles, rig, chatgptCommand(R"({"kind":"show","step":"next"})"));
    QVERIFY(stepped.ok);
    QCOMPARE(stepped.state.selected().value_or(0), 4);
    QCOMPARE(model.itemDirectory().selectedID().value_or(""), model.itemDirectory().results().at(3).id);

    // Opening result 4 with what was read there selects that very row.
    const ChatGPTRow fourth = before.rows().at(3);
    const Json open = {{"kind", "show"}, {"open", 4}, {"expect", {{"id", fourth.id}, {"title", fourth.title}}}};
    // The step above left row 4 selected. Moving back to the first row makes sure that the 4
    // reported below comes from the open command.
    model.itemDirectory().select(model.itemDirectory().results().at(0));
    const ChatGPTAnswer opened = runChatGPTCommand(model, handles, rig, *ChatGPTCommand::read(&open));
    QVERIFY(opened.ok);
    QCOMPARE(opened.state.selected().value_or(0), 4);
}

// `state` is cast to the status enum, so the numbers follow its order: 0 is off, 1 connecting, 2
// on. Only the row that is both off and signed out can't use the switch; signed out while on still
// can, so that control can be turned off. An empty e-mail leaves the field unset, and the text
// then says "your Brimmoral account".
void ChatGPTControlTests::unconfiguredControlIsOffAndWindowTextsFollowTheStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("canSwitch");

    QTest::newRow("signed out, off") << 0 << false << "" << QString::fromUtf8(chatgptSignInFirst.data()) << false;
    QTest::newRow("off, no e-mail")
        << 0 << true << ""
        << "Off. Turned on, ChatGPT connected as your Brimmoral account drives Tarnel's panel." << true;
    QTest::newRow("connecting") << 1 << true << "dana@example.com"
                                << "Connecting to the Planwright\u2026" << true;
    QTest::newRow("on") << 2 << true << "dana@example.com"
                        << "On: ChatGPT, signed in as dana@example.com, can show and find things in Tarnel's panel "
                           "and build the quote."
                        << true;
    QTest::newRow("signed out while on")
        << 2 << false << ""
        << "On: ChatGPT, signed in as your Brimmoral account, can show and find things in Tarnel's panel and build "
           "the quote."
        << true;
}

void ChatGPTControlTests::unconfiguredControlIsOffAndWindowTextsFollowTheStatus()
{
    QFETCH(int, state);
    QFETCH(bool, signedIn);
    QFETCH(QString, email);
    QFETCH(QString, line);
    QFETCH(bool, canSwitch);

    ChatGPTControlModel control;
    QVERIFY(!control.isOn());
    QCOMPARE(control.status(), ChatGPTStatus::off);
    // Without `configure` there is no link to start, so `start()` leaves control off and
    // `stopNow()` still completes. The rest of the test sets the status by hand.
    control.start();
    QVERIFY(!control.isOn());
    QCoro::waitFor(control.stopNow());

    ChatGPTStatus status;
    status.state = static_cast<ChatGPTStatus::State>(state);
    status.signedIn = signedIn;
    if (!email.isEmpty()) status.email = email.toStdString();
    control.setStatus(status);
    QCOMPARE(control.property("line").toString(), line);
    QCOMPARE(control.property("canSwitch").toBool(), canSwitch);
    // The `on` property is already true while connecting, not only once the link is up.
    QCOMPARE(control.property("on").toBool(), state != 0);
    QCOMPARE(control.property("badgeLabel").toString(), QStringLiteral("ChatGPT control is on"));
    // The label repeats the command's summary but not the "phone" stored beside it.
    status.last = ChatGPTStatus::Last{"phone", "show items \u201CB30\u201D", Date()};
    control.setStatus(status);
    QCOMPARE(control.property("badgeLabel").toString(),
             QStringLiteral("ChatGPT control is on. Last: show items \u201CB30\u201D"));
}

// Configured over a demo model (no sign-in that can use ChatGPT): the status is the link's, off and
// not signed in, and nothing turns the link on by itself.
void ChatGPTControlTests::configuredControlShowsTheLinksStatusAndStaysOff()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    ChatGPTPanelRig rig;
    ChatGPTControlModel& control = model.chatgpt();
    control.configure(model, rig.panel());
    QCOMPARE(control.status().state, ChatGPTStatus::State::off);
    QVERIFY(!control.status().signedIn);
    QVERIFY(!control.isOn());
    QCOMPARE(control.property("line").toString(), QString::fromUtf8(chatgptSignInFirst.data()));
    // Neither a report nor a change of account may turn control on. Draining first gives work they
    // may have queued its turn, so the checks below aren't made too early.
    control.report();
    control.accountChanged();
    AppModelFixture::drain();
    QVERIFY(!control.isOn());
    QCOMPARE(rig.shown, 0);
    QCoro::waitFor(control.stopNow());
    QCOMPARE(control.status().state, ChatGPTStatus::State::off);
}

// The window in both schemes: nothing faint, the QR code read back by a real decoder to the very
// starter link, the copy button confirming for a moment, and the open button saying so when no
// browser opened the link.
void ChatGPTControlTests::windowDrawsAReadableQRCodeOfTheStarterLink()
{
    TARNEL_NEEDS(missingFont("DejaVu Sans", "fonts-dejavu-core"));
    failOnQmlWarnings();
    TARNEL_NEEDS(missingProgram("zbarimg", "zbar-tools"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        // Each scheme gets its own model and window, so the copied texts and opened links counted
        // below start from zero each time.
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        ItemPanel items(model.itemDirectory());
        ChatGPTStage stage(model, items, scheme,
                           "import QtQuick\nimport Tarnel\nChatGPTWindowView { control: App.model.chatgpt }\n",
                           QSize(640, 520));
        QVERIFY(viewShown(stage.view));
        QQuickItem* root = stage.view.rootObject();
        QVERIFY(root);
        QCOMPARE(findNamedItem(root, QLatin1String("statusLine"))->property("text").toString(),
                 QString::fromUtf8(chatgptSignInFirst.data()));
        QVERIFY(findNamedItem(root, QLatin1String("signInButton"))->isVisible());
        QVERIFY(!findNamedItem(root, QLatin1String("controlSwitch"))->isEnabled());
        QVERIFY(findNamedItem(root, QLatin1String("qrCode"))->property("drawn").toBool());

        // The grab must come after a drawn frame, or the picture could be taken before the content
        // is in it.
        waitForFrame(stage.view);
        const QImage image = stage.view.grabWindow();
        const QString file = QStringLiteral(TARNEL_GALLERY_OUTPUT "/chatgpt/window") + suffix + QStringLiteral(".png");
        QVERIFY(image.save(file));
        // The content has to fit the 520 pixels the stage is high; a longer text would otherwise
        // be squeezed or cut without any other check failing.
        QVERIFY2(root->implicitHeight() <= 520, qPrintable(QString::number(root->implicitHeight())));
        const QStringList faint = faintTexts(root, image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
        // The decoder gets the saved picture of the whole window, so the code is tested at the
        // size, place and colours a person would scan in this scheme.
        QCOMPARE(zbarRead(file), QString::fromStdString(ChatGPTControl::link()));

        QQuickItem* copy = findNamedItem(root, QLatin1String("copyMessage"));
        clickCentre(stage.view, *copy);
        QCOMPARE(copy->property("text").toString(), QStringLiteral("Copied"));
        QCOMPARE(fixture.copied, std::vector<std::string>{ChatGPTControl::prompt});
        QCOMPARE(model.toast().text().value_or(""), "Message copied");
        // The first check ran right after the click. This one waits up to five seconds for the
        // button to return to its usual text.
        QTRY_COMPARE_WITH_TIMEOUT(copy->property("text").toString(), QStringLiteral("Copy message"), 5000);

        // "Open ChatGPT here" where no browser opens the link says so under the buttons, readable,
        // until a press opens one.
        QQuickItem* open = findNamedItem(root, QLatin1String("openChatGPT"));
        QQuickItem* said = findNamedItem(root, QLatin1String("chatgptNotOpened"));
        QVERIFY(open && said && !said->isVisible());
        fixture.browserOpens = false;
        clickCentre(stage.view, *open);
        // The fixture records the link although no browser opened it, which is why the second
        // press below brings the count to two.
        QCOMPARE(fixture.opened, std::vector<std::string>{ChatGPTControl::link()});
        QTRY_VERIFY(said->isVisible());
        // The length is passed along, so the conversion doesn't depend on a terminating zero.
        QCOMPARE(said->property("text").toString(), QString::fromUtf8(ChatGPTControl::notOpened.data(),
                                                                        qsizetype(ChatGPTControl::notOpened.size())));
        QVERIFY(waitForFrame(stage.view));
        const QImage unopened = stage.view.grabWindow();
        QVERIFY(unopened.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/chatgpt/no-browser") + suffix + QStringLiteral(".png")));
        const QStringList faintSaid = faintTexts(root, unopened);
        QVERIFY2(faintSaid.isEmpty(), qPrintable(faintSaid.join(QLatin1Char('\n'))));
        fixture.browserOpens = true;
        clickCentre(stage.view, *open);
        AppModelFixture::drain();
        QVERIFY(!said->isVisible());
        QCOMPARE(fixture.opened.size(), std::size_t(2));
    }

    // The code alone, module for module: 8 × 8 pixels each, black on white.
    const QImage code = QRCodeImage::draw(QString::fromStdString(ChatGPTControl::link()));
    QVERIFY(!code.isNull());
    QCOMPARE(code.width() % QRCodeImage::modulePixels, 0);
    QCOMPARE(code.pixelColor(0, 0), QColor(Qt::black));
    QVERIFY(QRCodeImage::draw(QString()).isNull());
}

// The badge: nothing while off; a secondary dot and "connecting" while connecting; the accent dot,
// "ChatGPT" and the last command on one line once on.
void ChatGPTControlTests::badgeShowsOnlyWhileControlIsOn()
{
    failOnQmlWarnings();
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        const QString suffix = scheme == ThemeScheme::dark ? QStringLiteral("-dark") : QString();
        AppModelFixture fixture;
        AppModel& model = fixture.start();
        model.useDemo();
        ItemPanel items(model.itemDirectory());
        ChatGPTStage stage(
            model, items, scheme,
            "import QtQuick\nimport Tarnel\nThemeWindowBackground {\n"
            "  ChatGPTBadge { objectName: \"badge\"; width: parent.width; control: App.model.chatgpt }\n}\n",
            QSize(560, 40));
        QVERIFY(viewShown(stage.view));
        QQuickItem* badge = findNamedItem(stage.view.rootObject(), QLatin1String("badge"));
        QVERIFY(badge);
        QVERIFY(!badge->isVisible());
        // A hidden badge must also have no height, or it would leave an empty strip in the layout.
        QCOMPARE(badge->height(), 0.0);

        ChatGPTControlModel& control = model.chatgpt();
        ChatGPTStatus status;
        status.signedIn = true;
        status.state = ChatGPTStatus::State::connecting;
        // The status is set directly on the model, and the badge is checked without waiting,
        // because QML bindings are updated as soon as the property's change signal is sent.
        control.setStatus(status);
        QVERIFY(badge->isVisible());
        QCOMPARE(findNamedItem(badge, QLatin1String("badgeTitle"))->property("text").toString(),
                 QStringLiteral("ChatGPT connecting\u2026"));
        waitForFrame(stage.view);
        QVERIFY(stage.view.grabWindow().save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/chatgpt/badge-connecting") +
                                             suffix + QStringLiteral(".png")));

        status.state = ChatGPTStatus::State::on;
        // The summary is long on purpose, so that it can't simply fit on the 560 pixel line beside
        // the title and the stop button.
        status.last = ChatGPTStatus::Last{
            "phone", "add 2 \u00D7 row 2 to the quote, and a summary long enough to be cut", Date()};
        control.setStatus(status);
        QCOMPARE(findNamedItem(badge, QLatin1String("badgeTitle"))->property("text").toString(),
                 QStringLiteral("ChatGPT"));
        QQuickItem* last = findNamedItem(badge, QLatin1String("badgeLast"));
        QVERIFY(last->isVisible());
        QQuickItem* stop = findNamedItem(badge, QLatin1String("badgeStop"));
        // Both edges are converted to scene coordinates, since the two items may have different
        // parents. The right end of the text must not pass the left end of the stop button, so a
        // long summary is cut rather than drawn under it.
        QVERIFY(last->mapToScene(QPointF(last->width(), 0)).x() <= stop->mapToScene(QPointF(0, 0)).x());
        waitForFrame(stage.view);
        const QImage image = stage.view.grabWindow();
        QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/chatgpt/badge") + suffix + QStringLiteral(".png")));
        const QStringList faint = faintTexts(badge, image);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }
}

TARNEL_TEST_SUITE(ChatGPTControlTests);

}  // namespace tarnel::testing

#include "ChatGPTControlTests.moc"
