// The customer editor: its model against the loopback Planwright and against fakes, the address
// suggester's pause, sessions and switch-off, and the sheet with its street fields on screen.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/customers/AddressSuggester.h"
#include "app/models/customers/CustomerEditModel.h"
#include "app/models/session/CustomerEditService.h"
#include "app/platform/TarnelWindow.h"
#include "app/theme/ThemeColors.h"
#include "app/theme/ThemedRoot.h"
#include "core/common/TarnelError.h"
#include "core/customers/CustomerEditFields.h"
#include "core/theme/AppTheme.h"
#include "core/theme/ThemeColor.h"
#include "support/HeldClock.h"

#include <QCoroFuture>
#include <QDir>
#include <QPromise>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <map>
#include <memory>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

constexpr const char* customerEditPath = "/api/tarnel/customers";
constexpr const char* customerEditAddressPath = "/api/tarnel/address";
// The customer as the server first gives her. The street and unit matter to the tests, and "v1" is
// the version that a confirmed save replaces with "v2".
constexpr const char* customerEditRead =
    R"({"customer":{"id":"77","name":"Ada","firstName":"Ada","updatedAt":"v1",)"
    R"("billing":{"address":"100 Main St","street2":"Apt 2","city":"Ames","state":"IA","zip":"12345"}},)"
    R"("crm":{"linked":true,"message":"Linked to the CRM account Ada."}})";
constexpr const char* customerEditSaved = R"({"customer":{"id":"77","name":"Ada Lovelace","firstName":"Ada",)"
                                          R"("updatedAt":"v2"},"crm":{"status":"synced"}})";
// This is compared with the end of the message only, since the model may put a sentence of its own
// in front.
constexpr const char* customerEditUnknown =
    "Tarnel couldn't tell whether the changes were saved. Reopen the customer to see what Zoho has before saving "
    "again.";

// The same customer as in the JSON above, for the tests without a server. "Apt 2" is the loaded
// unit that a pick clears or brings back, depending on the street.
EditableCustomer customerEditAda()
{
    EditableCustomer customer;
    customer.id = "77";
    customer.fields.name = "Ada";
    customer.fields.firstName = "Ada";
    customer.fields.mobile = "";
    customer.fields.billing = {"", "100 Main St", "Apt 2", "Ames", "IA", "12345", "US"};
    return customer;
}

AddressSuggestion customerEditPlace(const std::string& id, const std::string& main, const std::string& secondary = "")
{
    return {id, main, secondary};
}

// A service that answers at once: the customer above, the suggestions given, and addresses
// through `places` when set (a promise the test keeps), else at once.
struct CustomerEditFakes {
    // Both lists keep the session beside the request, so a test can tell whether two requests
    // belonged to the same one.
    std::vector<std::pair<std::string, std::string>> asked;   // input, session
    std::vector<std::pair<std::string, std::string>> placed;  // place ID, session
    std::vector<AddressSuggestion> answer{customerEditPlace("place-000001", "200 Oak Ave", "Ames, IA"),
                                          customerEditPlace("place-000002", "100 Main Street", "Ames, IA")};
    std::map<std::string, CustomerAddressFields> addresses{
        {"place-000001", {"", "200 Oak Ave", "", "Ames", "IA", "12345", "US"}},
        {"place-000002", {"", "100 Main Street", "", "Ames", "IA", "12345-6789", "US"}}};
    // While this is set, each address lookup waits on it and the answer comes when the test
    // finishes the promise. When it is null, the lookup answers from `addresses` at once.
    std::shared_ptr<QPromise<CustomerAddressFields>> held;
    std::vector<EditableCustomer> saved;

    // The functions for suggestions and places hold a pointer to this object. It must therefore
    // stay where it is and outlive the model that was given the service, which is why the tests
    // declare it first.
    CustomerEditService service()
    {
        CustomerEditService service;
        service.blocker = [] { return std::optional<std::string>(); };
        service.load = [](std::string) { return readyTask(CustomerEditLoad{customerEditAda(), false, ""}); };
        // Echoes the sent fields back on the same customer, and reports the CRM side as partly
        // done.
        service.save = [](std::string, std::optional<std::string>, CustomerEditFields fields) {
            EditableCustomer customer = customerEditAda();
            customer.fields = std::move(fields);
            return readyTask(CustomerEditSave{customer, CustomerCRMStatus::partial, ""});
        };
        service.suggest = [this](std::string input, std::string session) {
            asked.emplace_back(input, session);
            return readyTask(answer);
        };
        // A coroutine: its parameters are taken by value so that they live in its frame while it
        // waits. References could point to strings that are gone by the time the promise is
        // finished.
        service.place = [this](std::string placeID, std::string session) -> QCoro::Task<CustomerAddressFields> {
            placed.emplace_back(placeID, session);
            if (held) {
                QFuture<CustomerAddressFields> waiting = held->future();
                co_return co_await waiting;
            }
            const auto found = addresses.find(placeID);
            // An unknown place makes the task fail. The test of a failed pick uses this with
            // "place-000009".
            if (found == addresses.end()) throw TarnelError("No such place.");
            co_return found->second;
        };
        return service;
    }
};

// Opens Ada in a model over `service` and waits for her.
// The application's state outside demo mode, as the editors below read it.
const testing::FixedSharedReads customerEditShared;

// Returns false when the customer has not arrived within 10 s. The service may answer on a later
// turn of the event loop, so a test has to wait here before it reads or sets fields.
bool customerEditOpened(CustomerEditModel& model)
{
    model.open("77", "Ada");
    return QTest::qWaitFor([&model] { return model.hasOriginal() && !model.isLoading(); }, 10000);
}

// Logs the missing name before returning null, because the check at the caller would only say that
// a pointer was null.
QQuickItem* customerEditItem(QQuickItem* root, const char* name)
{
    QQuickItem* found = findNamedItem(root, QLatin1String(name));
    if (!found) qWarning("No item named %s.", name);
    return found;
}

// The ratio is taken between opaque colours: the six-digit names leave out any transparency.
double customerEditContrast(const QColor& text, const QColor& ground)
{
    return ThemeColor::contrast(text.name(QColor::HexRgb).toStdString(), ground.name(QColor::HexRgb).toStdString());
}

}  // namespace
#endif

// The tests use the model at three distances. With SessionFixture it talks to a loopback server,
// so answers, lost connections and request counts are real. With CustomerEditFakes the service is
// in memory and the test decides when time passes and when an address arrives. The last test puts
// the sheet in a window and drives it with mouse and keys, reading the outcome from the model and
// the items.
class CustomerEditTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The switch for suggestions is shared by all editors in the process, and one test below turns
    // it off. It is put back before and after each test so that the order of the tests does not
    // matter.
    void init() { AddressSuggester::switchOnForTests(); }
    void cleanup() { AddressSuggester::switchOnForTests(); }

    // Against the loopback Planwright ---------------------------------------------------------------

    void aTakenNameIsReportedAndTheSaveMayBeTriedAgain();
    // An uncertain save locks the editor: the only way on is reopen(), which reads the customer
    // again and drops what was typed. This is checked for a dropped connection and for a 503, then
    // a save that succeeds.
    void aLostSaveIsUncertainAndTheNextSaveReadsTheCustomerFirst();
    // One answer with the code "not_configured" turns the suggestions off for the whole process,
    // not just for the field that asked.
    void notConfiguredSwitchesSuggestionsOffForEveryFieldAndEditor();

    // Suggester and model ---------------------------------------------------------------------------

    void typingQuicklyAsksOnceAfterThePauseAndAPickEndsTheSession();
    // The street of the suggestion is shown at once and the rest follows when the place is read.
    // The loaded unit is kept only for the street it was loaded with.
    void aPickFillsTheAddressAndAFailedOneRestoresTheTypedStreet();
    void aDemoCustomerIsSavedHereOnly();
    void theApplicationsEditorWaitsForASignInAndClosesWithTheWork();

    // The sheet on screen ---------------------------------------------------------------------------

    void theStreetFieldsListOwnsItsKeysOnlyWhileItShows();
};

// Against the loopback Planwright -------------------------------------------------------------------

void CustomerEditTests::aTakenNameIsReportedAndTheSaveMayBeTriedAgain()
{
    SessionFixture fixture;
    fixture.server.on("GET", customerEditPath, Answer::json(200, customerEditRead));
    // Both answers refuse the name. The first brings a sentence to show, the second has none, so
    // the model has to supply its own.
    fixture.server.on("PUT", customerEditPath,
                      {Answer::json(409, R"({"error":"Ada Works (88) is already called that.",)"
                                         R"("existing":{"id":"88","name":"Ada Works"}})"),
                       Answer::json(409, R"({"existing":{"id":"88"}})")});
    auto& session = editingSession(fixture);
    CustomerEditModel model(customerEditService(session), customerEditShared);
    QVERIFY(customerEditOpened(model));
    QCOMPARE(model.crmCaption(), QString("Linked to the CRM account Ada."));
    // Nothing has been changed yet, so there is nothing to save.
    QVERIFY(!model.canSave());

    model.setField("name", "Ada Works");
    QVERIFY(model.canSave());
    model.save();
    QVERIFY(model.isSaving());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    QCOMPARE(model.message(), QString("Ada Works (88) is already called that."));
    // A 409 says clearly that nothing was saved. Unlike a lost answer it leaves the editor open
    // for another try, without reading the customer again.
    QVERIFY(!model.needsReopen());
    QVERIFY(model.canSave());

    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    QCOMPARE(model.message(), QString("Another customer is already called that. Choose another display name."));
    // Editing clears the message of a save that may be tried again.
    model.setField("name", "Ada Works 2");
    QCOMPARE(model.message(), QString());
    // One read and two saves; both methods use the same path and are counted together.
    QCOMPARE(fixture.requestsTo(customerEditPath), std::size_t{3});
}

void CustomerEditTests::aLostSaveIsUncertainAndTheNextSaveReadsTheCustomerFirst()
{
    SessionFixture fixture;
    Answer lost = Answer::json(200, customerEditSaved);
    // The connection is dropped instead of answered, so the model cannot tell whether the server
    // carried out the save.
    lost.dropAfter = 0;
    fixture.server.on("GET", customerEditPath,
                      {Answer::json(200, customerEditRead), Answer::json(200, customerEditRead)});
    fixture.server.on(
        "PUT", customerEditPath,
        {lost, Answer::json(503, R"({"error":"Zoho Books is busy."})"), Answer::json(200, customerEditSaved)});
    auto& session = editingSession(fixture);
    CustomerEditModel model(customerEditService(session), customerEditShared);
    // Collects what the model announces as saved. The two uncertain saves must not add anything
    // here.
    std::vector<EditableCustomer> saved;
    QObject::connect(&model, &CustomerEditModel::saved,
                     [&saved](const EditableCustomer& customer) { saved.push_back(customer); });
    QVERIFY(customerEditOpened(model));

    model.setField("name", "Ada Lovelace");
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    QVERIFY2(model.message().endsWith(customerEditUnknown), qPrintable(model.message()));
    QVERIFY(model.needsReopen());
    QVERIFY(!model.canSave());
    // Nothing is sent again while nobody knows whether the first save went through; the message stays.
    model.save();
    model.setField("name", "Ada Lovelace 2");
    QVERIFY(!model.message().isEmpty());
    // One read and the one lost save. Neither the second save() nor the typing sent anything.
    QCOMPARE(fixture.requestsTo(customerEditPath), std::size_t{2});

    model.reopen();
    QTRY_VERIFY_WITH_TIMEOUT(model.hasOriginal() && !model.isLoading(), 10000);
    QCOMPARE(fixture.requestsTo(customerEditPath), std::size_t{3});
    // The name typed before the lost save is gone: reopening shows what the server has, not what
    // was being edited.
    QCOMPARE(model.name(), QString("Ada"));
    QVERIFY(!model.needsReopen());

    // A server failure is uncertain too, with the server's sentence.
    model.setField("name", "Ada Lovelace");
    // A 503 is handled like a lost answer and not like the 409, because the server may have failed
    // after it had passed the change on.
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    QCOMPARE(model.message(), QString("Zoho Books is busy."));
    QVERIFY(model.needsReopen());

    model.reopen();
    QTRY_VERIFY_WITH_TIMEOUT(model.hasOriginal() && !model.isLoading(), 10000);
    model.setField("name", "Ada Lovelace");
    model.save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
    // The status "synced" gives the plain sentence; resultPartial() would be true if the CRM side
    // had only partly followed.
    QCOMPARE(model.resultMessage(), QString("Saved in Zoho Books."));
    QVERIFY(!model.resultPartial());
    QCOMPARE(model.name(), QString("Ada Lovelace"));
    QCOMPARE(saved.size(), std::size_t{1});
    // Listeners get the customer from the server's answer, with its new version "v2", and not the
    // one that was loaded with "v1".
    QCOMPARE(saved.front().updatedAt.value_or(""), std::string("v2"));
    // Three reads, from the opening and the two reopenings, and three saves.
    QCOMPARE(fixture.requestsTo(customerEditPath), std::size_t{6});
}

void CustomerEditTests::notConfiguredSwitchesSuggestionsOffForEveryFieldAndEditor()
{
    SessionFixture fixture;
    fixture.server.on("GET", customerEditPath, Answer::json(200, customerEditRead));
    fixture.server.on("POST", customerEditAddressPath,
                      Answer::json(503, R"({"error":"Addresses aren't set up.","code":"not_configured"})"));
    auto& session = editingSession(fixture);
    HeldClock clock;
    CustomerEditModel model(customerEditService(session), customerEditShared, clock);
    QVERIFY(customerEditOpened(model));
    QVERIFY(model.suggestsAddresses());

    model.typeStreet("billing", "1 Main");
    // The pause has to be under way before the clock moves. If the clock were advanced first, the
    // 250 ms would count from the later time and would never run out here.
    QVERIFY(clock.waitForSleepers(1));
    clock.advance(std::chrono::milliseconds(250));
    QTRY_VERIFY_WITH_TIMEOUT(AddressSuggester::isSwitchedOff(), 10000);
    QCOMPARE(fixture.requestsTo(customerEditAddressPath), std::size_t{1});
    QVERIFY(model.addresses()->suggestions().empty());

    // Neither the other field, nor a pick, nor another editor asks again.
    model.typeStreet("shipping", "2 Oak Ave");
    bool failed = false;
    // The failure is reported before pick() returns, as the check right below shows, so a caller's
    // callback has to be ready for that.
    model.addresses()->pick(customerEditPlace("place-000001", "2 Oak Ave"), "shipping", {},
                            [&failed] { failed = true; });
    QVERIFY(failed);
    // A second editor with its own suggester, to show that the switch is not kept per editor.
    CustomerEditModel other(customerEditService(session), customerEditShared, clock);
    QVERIFY(customerEditOpened(other));
    other.typeStreet("billing", "3 Elm St");
    // Time for a pause to run out and a turn of the event loop for a request to start. Without
    // both, an unchanged count would prove nothing.
    clock.advance(std::chrono::milliseconds(250));
    nextTurn();
    QCOMPARE(fixture.requestsTo(customerEditAddressPath), std::size_t{1});
}

// Suggester and model -------------------------------------------------------------------------------

void CustomerEditTests::typingQuicklyAsksOnceAfterThePauseAndAPickEndsTheSession()
{
    HeldClock clock;
    CustomerEditFakes fakes;
    CustomerEditModel model(fakes.service(), customerEditShared, clock);
    QVERIFY(customerEditOpened(model));
    AddressSuggester& suggester = *model.addresses();

    // Each keystroke stops the pause before; time moves on until the one request left goes out.
    const auto customerEditPauseOver = [&clock] {
        // Used inside a waiting condition, so each retry moves the clock on by another 250 ms.
        // That way it does not matter at which moment the pause was armed. It returns true so that
        // the rest of the condition is evaluated.
        clock.advance(std::chrono::milliseconds(250));
        return true;
    };
    // The clock stands still between the three keystrokes, so no pause can run out and only the
    // last text, "1 Mai", is asked for.
    for (const char* typed : {"1 M", "1 Ma", "1 Mai"}) model.typeStreet("billing", typed);
    QVERIFY(fakes.asked.empty());
    QTRY_VERIFY_WITH_TIMEOUT(customerEditPauseOver() && suggester.suggestions().size() == 2, 10000);
    QCOMPARE(fakes.asked.size(), std::size_t{1});
    QCOMPARE(fakes.asked[0].first, std::string("1 Mai"));
    // The suggestions belong to the address block that was typed in; the other block sees an empty
    // list.
    QCOMPARE(suggester.list("billing").size(), std::size_t{2});
    QVERIFY(suggester.list("shipping").empty());
    // The highlight is kept within the list: a step of 5 among two suggestions ends at index 1,
    // and a step back stops at 0.
    suggester.move(-1);
    QCOMPARE(suggester.highlighted(), 0);
    suggester.move(5);
    QCOMPARE(suggester.highlighted(), 1);

    // Too short once the spaces are gone: nothing is asked and the list goes.
    model.typeStreet("billing", "  1M  ");
    QVERIFY(suggester.suggestions().empty());
    customerEditPauseOver();
    nextTurn();
    QCOMPARE(fakes.asked.size(), std::size_t{1});

    // Typing on, even after a text that was too short to ask for, continues the same session.
    model.typeStreet("billing", "1 Main St");
    QTRY_VERIFY_WITH_TIMEOUT(customerEditPauseOver() && !suggester.suggestions().empty(), 10000);
    QCOMPARE(fakes.asked.size(), std::size_t{2});
    QCOMPARE(fakes.asked[1].second, fakes.asked[0].second);

    // The address lookup carries the session of the requests before it and closes it. The next
    // text typed is therefore asked for under a new session.
    model.pickSuggestion("billing", 0);
    QTRY_VERIFY_WITH_TIMEOUT(!model.fillingBilling(), 10000);
    QCOMPARE(fakes.placed.size(), std::size_t{1});
    QCOMPARE(fakes.placed[0].second, fakes.asked[0].second);
    model.typeStreet("billing", "200 Oak Avenue");
    QTRY_VERIFY_WITH_TIMEOUT(customerEditPauseOver() && fakes.asked.size() == 3, 10000);
    QVERIFY(fakes.asked[2].second != fakes.asked[0].second);
}

void CustomerEditTests::aPickFillsTheAddressAndAFailedOneRestoresTheTypedStreet()
{
    CustomerEditFakes fakes;
    // The promise is started before the model can wait on it, so its future counts as running
    // until finish() is called below.
    fakes.held = std::make_shared<QPromise<CustomerAddressFields>>();
    fakes.held->start();
    CustomerEditModel model(fakes.service(), customerEditShared);
    QVERIFY(customerEditOpened(model));
    QVERIFY(model.shippingSameAsBilling() == false);

    model.setAddressField("billing", "attention", "Front desk");
    model.pickAddress(customerEditPlace("place-000001", "200 Oak Ave"), CustomerEditModel::AddressSide::billing);
    // Only the street is in place yet. Saving is blocked until the lookup ends, since it would
    // store the new street with the old city and zip code.
    QCOMPARE(model.fields().billing.address, std::string("200 Oak Ave"));
    QVERIFY(model.fillingBilling());
    QVERIFY(!model.canSave());
    // The result has to be added before the promise is finished; a finished one takes no more
    // results.
    fakes.held->addResult(fakes.addresses.at("place-000001"));
    fakes.held->finish();
    QTRY_VERIFY_WITH_TIMEOUT(!model.fillingBilling(), 10000);
    // Another street: the loaded unit goes; the attention line stays.
    QCOMPARE(model.fields().billing.street2, std::string());
    QCOMPARE(model.fields().billing.attention, std::string("Front desk"));
    QVERIFY(model.unitCleared().count("billing") > 0);
    QVERIFY(model.canSave());

    // Back on the loaded street, the loaded unit returns.
    fakes.held.reset();
    // "100 Main Street" counts as the loaded "100 Main St", so the unit "Apt 2" is put back and
    // its mark is removed.
    model.pickAddress(customerEditPlace("place-000002", "100 Main Street"), CustomerEditModel::AddressSide::billing);
    QTRY_VERIFY_WITH_TIMEOUT(!model.fillingBilling(), 10000);
    QCOMPARE(model.fields().billing.street2, std::string("Apt 2"));
    QVERIFY(model.unitCleared().empty());

    // A place that cannot be had puts the typed street back.
    model.typeStreet("billing", "9 Elm");
    model.pickAddress(customerEditPlace("place-000009", "9 Elm St"), CustomerEditModel::AddressSide::billing);
    QTRY_VERIFY_WITH_TIMEOUT(!model.fillingBilling(), 10000);
    // The text from before the pick returns, "9 Elm", not the suggestion's "9 Elm St". The failure
    // shows no message, and the user can simply type on.
    QCOMPARE(model.fields().billing.address, std::string("9 Elm"));
    QVERIFY(model.message().isEmpty());

    // A typed second line is the user's: marked for that side only.
    model.setAddressField("shipping", "street2", "Suite 4");
    QVERIFY(model.line2Typed().count("shipping") > 0);
    QVERIFY(model.line2Typed().count("billing") == 0);
}

void CustomerEditTests::aDemoCustomerIsSavedHereOnly()
{
    testing::FixedSharedReads demo;
    demo.demo = true;
    demo.customers = [](const std::string& id) {
        return id == "77" ? std::optional<EditableCustomer>(customerEditAda()) : std::nullopt;
    };
    // There is no service at all here: a demo customer is read through `demo.customers` and saved
    // without one.
    CustomerEditModel model(std::nullopt, demo);
    std::vector<EditableCustomer> saved;
    QObject::connect(&model, &CustomerEditModel::saved,
                     [&saved](const EditableCustomer& customer) { saved.push_back(customer); });
    // An ID the demo does not know leaves the editor without an original and with a message, and
    // another customer can be opened right after.
    model.open("78", "Nobody");
    QCOMPARE(model.message(), QString("This demo customer can't be edited."));
    QVERIFY(!model.hasOriginal());

    QVERIFY(customerEditOpened(model));
    QVERIFY(model.isDemo());
    QVERIFY(!model.suggestsAddresses());
    QVERIFY(model.crmCaption().startsWith("Fictional demo customer."));
    model.setField("company", "  Ada Co  ");
    // Using the billing address for shipping also fills the shipping fields of the saved customer,
    // as the city below shows. The company is saved without the spaces around it.
    model.setShippingSameAsBilling(true);
    model.save();
    QCOMPARE(model.resultMessage(), QString("Saved in the demo only. Nothing was sent to Zoho Books or Zoho CRM."));
    QCOMPARE(saved.size(), std::size_t{1});
    QCOMPARE(saved[0].fields.company, std::string("Ada Co"));
    QCOMPARE(saved[0].fields.shipping.city, std::string("Ames"));
    QVERIFY(model.shippingSameAsBilling());
    // The saved fields become the new original, so there is nothing left to save. The next change
    // of a field takes the result message away.
    QVERIFY(!model.hasChanges());
    model.setField("phone", "555");
    QVERIFY(!model.hasResult());
}

void CustomerEditTests::theApplicationsEditorWaitsForASignInAndClosesWithTheWork()
{
    AppModelFixture fixture;
    AppModel& signedOut = fixture.start();
    CustomerEditModel& edit = signedOut.editing().customerEdit();
    edit.open("77", "Ada");
    // Without a sign-in the editor opens but gives a reason why it cannot go on, and it neither
    // loads nor sends a request.
    QVERIFY(!edit.blocker().isEmpty());
    QVERIFY(!edit.isLoading());
    QCOMPARE(fixture.session.requestsTo(customerEditPath), std::size_t{0});
    // Resetting the work closes the editor as well, so it cannot stay open on a customer of the
    // state that was just left.
    signedOut.resetWork();
    QVERIFY(!edit.isOpen());

    signedOut.useDemo();
    edit.open(signedOut.customers().directory().front());
    QVERIFY(QTest::qWaitFor([&edit] { return edit.hasOriginal() && !edit.isLoading(); }, 10000));
    QVERIFY(edit.isDemo());
    QVERIFY(edit.blocker().isEmpty());
}

// The sheet on screen -------------------------------------------------------------------------------

void CustomerEditTests::theStreetFieldsListOwnsItsKeysOnlyWhileItShows()
{
    failOnQmlWarnings();
    CustomerEditFakes fakes;
    CustomerEditModel model(fakes.service(), customerEditShared);
    // This model runs on the real clock, so the pause is set to nothing and a keystroke asks for
    // suggestions without delay.
    model.addresses()->setPause(std::chrono::nanoseconds(0));
    QTemporaryDir folder;
    TarnelWindow view;
    showStillTheme(*view.engine(), ThemeScheme::light);
    const AppTheme& resolved = ThemedRoot::of(*view.engine())->appTheme();
    // The sample declares the model as a required property, which has to be given before the QML
    // is loaded.
    view.setInitialProperties({{QStringLiteral("editModel"), QVariant::fromValue(&model)}});
    QVERIFY(
        showQmlSample(view, folder.filePath(QStringLiteral("CustomerEditSample.qml")),
                      "import QtQuick\nimport Tarnel\n"
                      "Rectangle { id: root; required property CustomerEditModel editModel; width: 640; height: 820\n"
                      "  color: Theme.colors.background\n"
                      "  CustomerEditSheet { objectName: \"customerEditSheet\"; edit: root.editModel } }\n"));
    QQuickItem* sheet = customerEditItem(view.rootObject(), "customerEditSheet");
    // The sheet exists from the start and follows the model: it is hidden until a customer is
    // opened and hides again when the editor closes.
    QVERIFY(sheet && !sheet->isVisible());
    QVERIFY(customerEditOpened(model));
    QVERIFY(sheet->isVisible());

    QQuickItem* billing = customerEditItem(view.contentItem(), "street_billing");
    QVERIFY(billing);
    auto* input = billing->property("input").value<QQuickItem*>();
    QVERIFY(input);
    QCOMPARE(input->property("text").toString(), QString("100 Main St"));
    QCOMPARE(input->property("Accessible.name").toString().isEmpty(), true);

    // A click puts the keyboard in the field; typing reaches it and asks for suggestions.
    clickCentre(view, *input);
    QTRY_VERIFY(input->hasActiveFocus());
    // The cursor goes to the end first, wherever the click had put it, so that the typed "e" makes
    // "100 Main Ste".
    QTest::keyClick(&view, Qt::Key_End);
    QTest::keyClick(&view, 'e');
    QCOMPARE(model.fields().billing.address, std::string("100 Main Ste"));
    QTRY_VERIFY_WITH_TIMEOUT(billing->property("listShown").toBool(), 10000);
    QQuickItem* shipping = customerEditItem(view.contentItem(), "street_shipping");
    QVERIFY(shipping);
    QVERIFY(!shipping->property("listShown").toBool());

    // The arrows move the highlight, and stop at the ends; Escape closes the list only.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down);
    // With two suggestions the highlight cannot go beyond index 1, however often Down is pressed.
    QCOMPARE(model.addresses()->highlighted(), 1);
    QTest::keyClick(&view, Qt::Key_Up);
    QCOMPARE(model.addresses()->highlighted(), 0);

    // The form is taller than the sheet lets it be: its scroll bar shows along its right edge.
    QQuickItem* form = customerEditItem(view.contentItem(), "customerEditForm");
    QVERIFY(form);
    QVERIFY(form->property("contentHeight").toReal() > form->height());
    QQuickItem* bar = customerEditItem(view.contentItem(), "customerEditScrollBar");
    QVERIFY(bar && bar->isVisible());
    QVERIFY(bar->width() >= 6 && bar->height() > form->height() / 2);
    // The bar's right edge is converted to the form's coordinates and must not stick out; half a
    // pixel is allowed for rounding.
    QVERIFY(bar->mapToItem(form, QPointF(bar->width(), 0)).x() <= form->width() + 0.5);

    QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/customers"));
    for (const ThemeScheme scheme : {ThemeScheme::light, ThemeScheme::dark}) {
        showStillTheme(*view.engine(), scheme);
        const bool dark = scheme == ThemeScheme::dark;
        // The theme's new colours reach the window with the next frame, so the picture is taken
        // only after one has been drawn.
        QVERIFY(waitForFrame(view));
        const QImage image = view.grabWindow();
        QVERIFY(image.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/customers/editor-suggestions-") +
                           (dark ? QStringLiteral("dark") : QStringLiteral("light")) + QStringLiteral(".png")));
        const auto colors = resolved.colors(scheme, false);
        const QColor elevated = toQColor(colors.elevated);
        for (const auto& [name, text] :
             {std::pair{"secondary", toQColor(colors.secondaryText)}, std::pair{"warning", toQColor(colors.warning)},
              std::pair{"text", toQColor(colors.text)}}) {
            // The contrast is worked out from the theme's own colours on the raised ground, not
            // from pixels of the picture, which is saved only to be looked at.
            const double ratio = customerEditContrast(text, elevated);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 %2: %3:1").arg(name).arg(dark).arg(ratio)));
        }
    }
    showStillTheme(*view.engine(), ThemeScheme::light);

    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!billing->property("listShown").toBool());
    QVERIFY(model.isOpen());
    QCOMPARE(model.fields().billing.address, std::string("100 Main Ste"));

    // Return with no list passes on (and saves nothing); with a list it picks the highlighted row.
    QTest::keyClick(&view, Qt::Key_Return);
    QVERIFY(model.isOpen());
    // Another keystroke brings back the list that Escape had closed.
    QTest::keyClick(&view, 't');
    QTRY_VERIFY_WITH_TIMEOUT(billing->property("listShown").toBool(), 10000);
    // The highlight is on the first row when the list shows, so one step down and Return pick the
    // second suggestion, 100 Main Street with the zip code 12345-6789.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Return);
    QVERIFY(!billing->property("listShown").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!model.fillingBilling(), 10000);
    QCOMPARE(model.fields().billing.address, std::string("100 Main Street"));
    QCOMPARE(model.fields().billing.zip, std::string("12345-6789"));
    // The text field takes over the model's street and keeps the keyboard, so the user can go on
    // typing after a pick.
    QTRY_COMPARE(input->property("text").toString(), QString("100 Main Street"));
    QVERIFY(input->hasActiveFocus());

    // The shipping block's lines are named for their block.
    QVERIFY(customerEditItem(view.contentItem(), "field_Shipping address zip code"));
    QVERIFY(customerEditItem(view.contentItem(), "field_Shipping address street line 2"));

    // Ctrl+Return saves; then Escape with no list closes the editor.
    QVERIFY(model.canSave());
    // With Ctrl held, Return saves the form; the plain Return above did not. After a save the
    // close button reads "Done".
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(model.hasResult(), 10000);
    QQuickItem* close = customerEditItem(view.contentItem(), "customerEditClose");
    QVERIFY(close);
    QCOMPARE(close->property("text").toString(), QString("Done"));
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!model.isOpen());
    QVERIFY(!sheet->isVisible());
}

TARNEL_TEST_SUITE(CustomerEditTests);

}  // namespace tarnel::testing

#include "CustomerEditTests.moc"
