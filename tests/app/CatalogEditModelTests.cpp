// The item and package editors against services the tests answer (late answers, a cancelled
// read, outcomes that need a reopen, saves after the sheet closed, demo saves), and through the
// application model: the demo catalog, a live save on the loopback Planwright, the catalog sync
// and the permission the session keeps.

// moc cannot read the concepts of the standard library and the coroutine library; the test
// class needs none of their types.
#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "FixedSharedReads.h"
#include "SessionTestSupport.h"
#include "app/models/items/SyncedCatalog.h"
#include "app/models/Blocking.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/ChatGPTPanelCommands.h"
#include "app/models/app/PanelEditing.h"
#include "app/models/catalogedit/ItemEditModel.h"
#include "app/models/catalogedit/PackageEditModel.h"
#include "app/models/items/CatalogSnapshotWriter.h"
#include "app/models/items/ItemDirectory.h"
#include "app/models/session/ItemEditService.h"
#include "app/models/session/PackageEditService.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/catalog/InventoryItem.h"
#include "core/common/TarnelError.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/TransportError.h"
#include "core/records/RecordEditError.h"

#include <QCoroFuture>
#include <QPromise>
#include <QTemporaryDir>

#include <memory>
#include <nlohmann/json.hpp>
#endif

#include <QTest>

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

// Three decimals on purpose: the tests check that an untouched rate stays 12.345, while a typed
// one is cut to cents. The SKU can be passed empty to see what the editor shows without one.
InventoryItem editedItem(const std::string& id = "4521", const std::string& sku = "B30")
{
    InventoryItem item;
    item.id = id;
    item.name = "Base 30";
    item.sku = sku;
    item.rate = *Decimal::parse("12.345");
    return item;
}

// The answer a load or save gives for the item of editedItem, with the same id, name, SKU and
// rate. A form filled from it therefore starts with nothing changed, and a test has to alter a
// field before the model can save.
ItemView itemView(const std::string& id = "4521")
{
    ItemView view;
    view.id = id;
    view.name = "Base 30";
    view.sku = "B30";
    view.rate = *Decimal::parse("12.345");
    view.editable = true;
    view.version = "v1";
    return view;
}

// A promise per request, answered by the test.
template <class View>
struct HeldAnswers {
    using Held = std::shared_ptr<QPromise<View>>;
    // Promises stay here in the order the requests were made, and answering one does not remove
    // it. An index so names the same request for the whole test, and the size is the number of
    // requests so far, which the tests use to prove that nothing more was asked.
    std::vector<Held> held;

    // A QCoro task runs at once up to its first suspension, so the promise is already in the list
    // when the model gets the task back. The coroutine then waits on the future until the test
    // calls answer or fail with that index.
    QCoro::Task<View> next()
    {
        held.push_back(std::make_shared<QPromise<View>>());
        held.back()->start();
        // The future is kept as a local of the coroutine, so it lives across the wait whatever
        // happens to the list when later requests are added.
        auto future = held.back()->future();
        co_await future;
        co_return future.result();
    }
    void answer(std::size_t at, View view)
    {
        // The result has to be added before finish, because a finished promise takes no more
        // results. at() throws for a request that was not made, so a wrong index ends the test
        // instead of touching other memory.
        held.at(at)->addResult(std::move(view));
        held.at(at)->finish();
        // The end of a future reaches a waiting coroutine through the event loop. Delivering the
        // posted events here lets the model go on before this call returns, so a test can check
        // its state on the next line without a timed wait.
        deliverPosted();
    }
    void fail(std::size_t at, std::exception_ptr error)
    {
        // The stored exception comes out of next() as a throw at the model's own co_await, the way
        // a failed request would. finish is needed here too, or the coroutine would go on waiting.
        held.at(at)->setException(error);
        held.at(at)->finish();
        deliverPosted();
    }
};

// Stands in for the item service and records what the model asked: a kind for each load and an
// input for each save. The version handed to a save is not recorded here; the live test reads it
// from the request body instead.
struct ItemFakes {
    HeldAnswers<ItemView> loads;
    HeldAnswers<ItemView> saves;
    std::vector<ItemInput> sent;
    std::vector<CatalogItemKind> kinds;
    std::optional<std::string> refusal;
    FixedSharedReads shared;

    // The callbacks hold a pointer to these fakes, so the fakes have to outlive the model. The
    // tests declare them first, which makes the model go first at the end of the scope.
    ItemEditModel::Service service()
    {
        ItemEditModel::Service service;
        // Reads the refusal at each call, so a test can set it after the model was made and see it
        // at the next open or reopen.
        service.blocker = [this] { return refusal; };
        service.load = [this](std::string, CatalogItemKind kind) {
            kinds.push_back(kind);
            return loads.next();
        };
        service.save = [this](std::string, CatalogItemKind, std::optional<std::string>, ItemInput input) {
            // The input is stored before the answer is asked for, so a test can look at what was
            // sent while the save is still running.
            sent.push_back(std::move(input));
            return saves.next();
        };
        return service;
    }
};

// The same arrangement for packages, without a record of the inputs: the tests on these fakes
// judge a save by the signal it ends in and count the loads through the held promises. The blocker
// refuses nothing.
struct PackageFakes {
    HeldAnswers<PackageView> loads;
    HeldAnswers<PackageView> saves;
    FixedSharedReads shared;

    PackageEditModel::Service service()
    {
        PackageEditModel::Service service;
        service.blocker = [] { return std::optional<std::string>(); };
        service.load = [this](std::string) { return loads.next(); };
        service.save = [this](std::string, std::optional<std::string>, PackageInput) { return saves.next(); };
        return service;
    }
};

// The row a package editor is opened from. It has the same id as packageView, so the two describe
// one package before and after its load.
DocumentRecord packageRecord(const std::string& number = "PK-9")
{
    DocumentRecord record;
    record.kind = DocumentKind::packages;
    record.id = "31";
    record.number = number;
    record.date = "2026-02-01";
    return record;
}

// The number is empty unless a test gives one, so that the editor has to fall back on the number
// of the record it was opened with.
PackageView packageView(const std::string& number = "")
{
    PackageView view;
    view.id = "31";
    view.number = number;
    view.date = "2026-02-01";
    view.status = "not_shipped";
    view.editable = true;
    return view;
}

constexpr const char* itemsPath = "/api/tarnel/items";
constexpr const char* packagesPath = "/api/tarnel/packages";

}  // namespace
#endif

// Qt Test runs each private slot as a test, and each one builds its own fakes or fixture, so no
// state passes between them. The first four drive an editor on the fakes, the next five go through
// AppModelFixture, the permission test uses a session alone, and the last works on the snapshot
// writer and its store. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class CatalogEditModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anItemOpensLoadsAndDropsLateAnswers();
    void aCancelledLoadOffersReopenWithoutAMessage();
    void aSaveIsSentOnceAndReachesTheCatalogEvenAfterClosing();
    void aPackageOpensOnlyFromThePackagesDirectory();
    void theDemoItemIsEditedOnThisComputer();
    void aLiveSaveSendsTheTypedRateAndPatchesTheSnapshot();
    void aSyncKeepsAnItemEditSavedWhileItRan();
    void aLivePackageSaveGoesThroughTheSession();
    void aLargeCatalogIsIndexedAgainWhileTheOldIndexServes();
    void anItemPermissionRefusalBlocksItemsAndPackagesNotPayments();
    void theSnapshotTakesEditsInTheOrderOfSavesAndRemovals();
};

// Follows one editor through open, close, open again, load, save and reopen. The held loads let
// the first answer arrive after the sheet was closed and opened for another item, which is the
// order that could fill the wrong form.
void CatalogEditModelTests::anItemOpensLoadsAndDropsLateAnswers()
{
    ItemFakes fakes;
    ItemEditModel model(fakes.service(), fakes.shared);
    // A composite with no SKU covers two things at once: the kind decides the title and is passed
    // to the load, and the subtitle falls back to the name when there is no SKU to show.
    InventoryItem composite = editedItem("4521", "");
    composite.kind = ItemKind::composite;
    model.open(composite);
    QCOMPARE(model.title(), std::string("Edit composite item"));
    QCOMPARE(model.label(), std::string("Base 30"));
    QCOMPARE(fakes.kinds, std::vector<CatalogItemKind>{CatalogItemKind::composite});
    QVERIFY(model.isLoading());
    QCOMPARE(model.subtitle(), QString("Base 30"));
    model.close();
    model.open(editedItem());
    // Index 0 is the load of the composite, whose sheet was closed. Its answer must change
    // nothing: the second load is still awaited and there is no original yet. Only index 1 fills
    // the form.
    fakes.loads.answer(0, itemView());
    QVERIFY(!model.original());
    QVERIFY(model.isLoading());
    fakes.loads.answer(1, itemView());
    QVERIFY(!model.isLoading());
    QCOMPARE(model.form().rate, std::string("12.345"));
    QCOMPARE(model.subtitle(), QString("B30 \u00B7 Active"));
    // The form equals what was loaded, so there is nothing to save until a field differs from the
    // original.
    QVERIFY(!model.canSave());

    // Typing the same value again clears nothing; a real change clears the result.
    ItemEditForm form = model.form();
    form.name = "Base 30 Oak";
    model.setForm(form);
    QVERIFY(model.canSave());
    model.save();
    QCOMPARE(fakes.sent.back().name, std::string("Base 30 Oak"));
    ItemView renamed = itemView();
    renamed.name = "Base 30 Oak";
    fakes.saves.answer(0, renamed);
    QCOMPARE(model.resultText(), std::optional<std::string>("Saved in Zoho Inventory."));
    // Setting an equal form is what a field does when it writes back its own text. It must not
    // count as typing, or the saved message would vanish as soon as it was shown.
    model.setForm(model.form());
    QVERIFY(model.resultText());
    form = model.form();
    form.sku = "B31";
    model.setForm(form);
    QVERIFY(!model.resultText());
    // The change is measured against the saved answer, whose SKU is still B30, so B31 counts as
    // changed.
    QVERIFY(model.skuChanged());

    // A refusal takes the place of the reopen offer, since reading again could not help while the
    // edit is blocked.
    fakes.refusal = "Sign in to the Planwright to edit items and packages.";
    model.reopen();
    QCOMPARE(model.blockerText(), fakes.refusal);
    QVERIFY(!model.showsReopen());
    // Without any service the editor still opens and gives its own text as the blocker, so the
    // sheet has something to say instead of waiting for a load that cannot come.
    ItemEditModel unserved(std::nullopt, fakes.shared);
    unserved.open(editedItem());
    QCOMPARE(unserved.blockerText(), std::optional<std::string>("Editing items isn't available right now."));
}

// A cancelled read is not an error worth a text, but the sheet would be stuck empty without a way
// to read again. Both editors are checked, as each has its own load.
void CatalogEditModelTests::aCancelledLoadOffersReopenWithoutAMessage()
{
    ItemFakes fakes;
    ItemEditModel model(fakes.service(), fakes.shared);
    model.open(editedItem());
    QVERIFY(!model.showsReopen());
    fakes.loads.fail(0, std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    QVERIFY(!model.isLoading());
    QVERIFY(!model.messageText());
    QVERIFY(model.showsReopen());
    model.reopen();
    // Index 1 exists only because reopen asked for a second load. This failure carries a text of
    // its own and is shown, unlike the cancelled one.
    fakes.loads.fail(1, std::make_exception_ptr(TarnelError("The Planwright is busy.")));
    QCOMPARE(model.messageText(), std::optional<std::string>("The Planwright is busy."));

    PackageFakes packages;
    PackageEditModel editor(packages.service(), packages.shared);
    editor.open(packageRecord());
    packages.loads.fail(0, std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
    QVERIFY(!editor.isLoading());
    QVERIFY(!editor.messageText());
    QVERIFY(editor.showsReopen());
}

// Three saves are tried in turn: one with a rate that is no number, one whose outcome is unknown,
// and one answered after the sheet closed. The sizes of the recorded lists show what really went
// out.
void CatalogEditModelTests::aSaveIsSentOnceAndReachesTheCatalogEvenAfterClosing()
{
    ItemFakes fakes;
    ItemEditModel model(fakes.service(), fakes.shared);
    std::vector<std::string> saved;
    QObject::connect(&model, &ItemEditModel::saved, [&](const ItemView& view) { saved.push_back(view.name); });
    model.open(editedItem());
    fakes.loads.answer(0, itemView());
    ItemEditForm form = model.form();
    form.rate = "abc";
    model.setForm(form);
    QCOMPARE(model.problem(), QString("Enter the rate as a number."));
    // save is called directly, past the disabled button, so the model itself has to hold back a
    // form with a problem.
    model.save();
    QVERIFY(fakes.sent.empty());

    // The dollar sign and the comma are accepted and the third decimal is rounded: $1,234.567 is
    // sent as 1234.57.
    form.rate = "$1,234.567";
    model.setForm(form);
    QVERIFY(model.rateChanged());
    model.save();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    QCOMPARE(fakes.sent[0].rate.toString(), std::string("1234.57"));
    // With an uncertain outcome the change may or may not have been stored. Sending again could
    // apply it twice or over a newer version, so the editor stays locked until the item is read
    // again.
    fakes.saves.fail(0, std::make_exception_ptr(RecordEditError::uncertain("Nobody knows.")));
    QVERIFY(model.needsReopen());
    QVERIFY(!model.canSave());
    // Typing clears a normal result, but must not clear this message, and the save after it must
    // send nothing: the recorded count stays at one.
    form.name = "Changed";
    model.setForm(form);
    QCOMPARE(model.messageText(), std::optional<std::string>("Nobody knows."));
    model.save();
    QCOMPARE(fakes.sent.size(), std::size_t{1});
    model.reopen();
    fakes.loads.answer(1, itemView());

    form = model.form();
    form.name = "Late";
    model.setForm(form);
    model.save();
    // A reopen while a save is running is ignored. Two loads have been made by now, the first open
    // and the reopen after the uncertain save, and the count must stay at two.
    model.reopen();
    QCOMPARE(fakes.loads.held.size(), std::size_t{2});
    model.close();
    ItemView late = itemView();
    late.name = "Late";
    // Index 1 is the second save that was sent; the first was the uncertain one, which raised no
    // signal. The late answer still emits saved, so the catalog learns of it, but leaves the
    // closed sheet without a result or an original.
    fakes.saves.answer(1, late);
    QCOMPARE(saved, std::vector<std::string>{"Late"});
    QVERIFY(!model.resultText());
    QVERIFY(!model.original());
}

// Gives the editor a record of the wrong kind, then a package whose answer lacks its number, then
// a demo package that the shared reads do not know.
void CatalogEditModelTests::aPackageOpensOnlyFromThePackagesDirectory()
{
    PackageFakes fakes;
    PackageEditModel model(fakes.service(), fakes.shared);
    DocumentRecord quote = packageRecord();
    quote.kind = DocumentKind::quotes;
    model.open(quote);
    QVERIFY(!model.isOpen());
    model.open(packageRecord());
    // Before the answer arrives the subtitle can only come from the record. Afterwards the status
    // joins it, not_shipped being shown as Not Shipped.
    QCOMPARE(model.subtitle(), QString("PK-9"));
    fakes.loads.answer(0, packageView());
    QCOMPARE(model.number(), std::string("PK-9"));
    QCOMPARE(model.subtitle(), QString("PK-9 \u00B7 Not Shipped"));
    QVERIFY(model.isLoaded() && !model.hasShipment());
    PackageEditForm form = model.form();
    form.notes = "Front door";
    model.setForm(form);
    model.save();
    model.close();
    std::vector<std::string> saved;
    // Connected after the sheet was closed but before the answer, so the one signal seen can only
    // come from the late answer.
    QObject::connect(&model, &PackageEditModel::saved, [&](const PackageView& view) { saved.push_back(view.notes); });
    PackageView answer = packageView();
    answer.notes = "Front door";
    fakes.saves.answer(0, answer);
    QCOMPARE(saved, std::vector<std::string>{"Front door"});

    // The demo flag is looked at on open, so it can be changed on a model already made. In the
    // demo the package is looked up in the shared reads, and the load count of one shows that the
    // service is not asked.
    fakes.shared.demo = true;
    model.open(packageRecord());
    QCOMPARE(model.messageText(), std::optional<std::string>("This demo package can't be edited."));
    QCOMPARE(fakes.loads.held.size(), std::size_t{1});
}

// Runs a whole edit without a server. The checks after save need no wait, because a demo save is
// finished when the call returns.
void CatalogEditModelTests::theDemoItemIsEditedOnThisComputer()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start(true);
    model.itemDirectory().setQuery("B30_WS");
    const auto& results = model.itemDirectory().results();
    // Found by exact SKU instead of taking the first row, since a query may match more than one
    // item. selectResult wants the position in the results, which the iterator difference gives.
    const auto found = std::find_if(results.begin(), results.end(), [](const InventoryItem& item) { return item.sku == "B30_WS"; });
    QVERIFY(found != results.end());
    model.selectResult(static_cast<int>(found - results.begin()));
    model.editing().editSelected();
    ItemEditModel& edit = model.editing().itemEdit();
    QVERIFY(edit.isOpen());
    QVERIFY(model.editing().isEditing());
    QCOMPARE(edit.titleText(), QString("Edit item"));
    QCOMPARE(edit.subtitle(), QString("B30_WS \u00B7 Active"));
    QCOMPARE(edit.rateLabel(), QString("Rate (USD)"));
    QCOMPARE(model.chatgptPanel().openSheet(), std::optional<std::string>("An editor"));
    // Another edit waits for this editor to close.
    model.editing().editSelectedItem();
    edit.setNameText("Harbor Shaker Base 30");
    edit.save();
    QCOMPARE(edit.resultText(), std::optional<std::string>("Saved in the demo only. Nothing was sent to Zoho."));
    QCOMPARE(model.toast().text(), std::optional<std::string>("Item saved"));
    // The new name is found by search, so the edit reached the index as well as the catalog. The
    // missing snapshot right after shows that the demo save wrote nothing to the store for that
    // organization.
    model.itemDirectory().setQuery("Harbor Shaker");
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{1});
    QCOMPARE(model.itemDirectory().results().front().sku, std::string("B30_WS"));
    QVERIFY(!fixture.snapshot("100"));
    edit.close();
    QVERIFY(!model.editing().isEditing());
}

// Two edits of one item over the loopback server. The first leaves the rate alone and closes the
// sheet during the save; the second types a rate and gets an answer with no item in it.
void CatalogEditModelTests::aLiveSaveSendsTheTypedRateAndPatchesTheSnapshot()
{
    AppModelFixture fixture;
    InventoryItem item = catalogEntry("4521", "B30", "Base 30");
    item.rate = *Decimal::parse("12.345");
    const Date synced = fixture.clock.now();
    fixture.session.answerAccount("sam@example.com", "100", "North Shop");
    AppModel& model = fixture.startSignedIn({item, catalogEntry("4522", "W12", "Wall 12")}, synced);
    // Editing needs the account to be current, so the test waits for that before it opens the
    // item; otherwise the editor could show a blocker instead of loading.
    QTRY_VERIFY_WITH_TIMEOUT(model.payments().isAccountCurrent(), 10000);
    AppModelFixture::drain();
    const Answer loaded = Answer::json(200, R"({"item":{"kind":"item","id":"4521","name":"Base 30","sku":"B30",)"
                                            R"("rate":12.345,"editable":true,"version":"v4"}})");
    // One answer for each of the two opens. Both carry version v4, the value the first PUT has to
    // send back.
    fixture.session.server.on("GET", itemsPath, {loaded, loaded});
    Answer savedAnswer = Answer::json(200, R"({"item":{"kind":"item","id":"4521","name":"Harbor 30","sku":"B30",)"
                                           R"("rate":12.345,"editable":true,"version":"v5"}})");
    // The gate is attached before the answer is given to the server, so the PUT is held until the
    // test opens it. The second PUT gets an empty object, which says success but shows no saved
    // item.
    const auto gate = fixture.session.hold(savedAnswer);
    fixture.session.server.on("PUT", itemsPath, {savedAnswer, Answer::json(200, "{}")});
    model.editing().itemEdit().open(model.allItems().front());
    QTRY_VERIFY_WITH_TIMEOUT(model.editing().itemEdit().original().has_value(), 10000);
    QVERIFY2(!model.editing().itemEdit().blockerText(), model.editing().itemEdit().blockerText().value_or("").c_str());
    model.editing().itemEdit().setNameText("Harbor 30");
    model.editing().itemEdit().save();
    // Waiting until the request has reached the server makes sure that close falls inside the save
    // and not before it was sent.
    QTRY_VERIFY_WITH_TIMEOUT(gate->reached(), 10000);
    // Cancel while the save runs: it still patches the catalog, the index and the snapshot.
    model.editing().itemEdit().close();
    gate->open();
    QTRY_COMPARE_WITH_TIMEOUT(model.allItems().front().name, std::string("Harbor 30"), 10000);
    const auto puts = fixture.session.server.requestsOf("PUT", itemsPath);
    QCOMPARE(puts.size(), std::size_t{1});
    const auto body = puts.front().json();
    QCOMPARE(body.value("version", std::string()), std::string("v4"));
    // Compares the JSON text of the number, so the rate has to arrive as 12.345 and not rounded to
    // 12.35: an untouched rate is passed on exactly as it was read.
    QCOMPARE(body.value(nlohmann::json::json_pointer("/item/rate"), nlohmann::json()).dump(), std::string("12.345"));
    model.itemDirectory().setQuery("Harbor");
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{1});
    QCOMPARE(fixture.snapshot("100")->items.front().name, std::string("Harbor 30"));
    // The neighbour keeps its name, so the patch touched the one item and left the rest of the
    // snapshot as it was.
    QCOMPARE(fixture.snapshot("100")->items.back().name, std::string("Wall 12"));

    // A typed rate goes to cents; an empty name is refused before anything is sent.
    model.editing().itemEdit().open(model.allItems().front());
    QTRY_VERIFY_WITH_TIMEOUT(model.editing().itemEdit().original().has_value(), 10000);
    model.editing().itemEdit().setRateText("$1,234.567");
    model.editing().itemEdit().save();
    QTRY_VERIFY_WITH_TIMEOUT(!model.editing().itemEdit().isSaving(), 10000);
    const auto later = fixture.session.server.requestsOf("PUT", itemsPath);
    // The list holds the PUTs of both edits, so two means one per edit, and the last is the one
    // with the typed rate.
    QCOMPARE(later.size(), std::size_t{2});
    const auto laterBody = later.back().json();
    QCOMPARE(laterBody.value(nlohmann::json::json_pointer("/item/rate"), nlohmann::json()).dump(), std::string("1234.57"));
    // The answer was a 200 without an item, so the editor cannot tell what was stored and asks for
    // a reopen instead of reporting a save.
    QVERIFY(model.editing().itemEdit().needsReopen());
}

// The page being synced still holds the old name, Base 30. If the sync simply replaced the catalog
// with it, the edit made in the meantime would be lost from the list and from the snapshot.
void CatalogEditModelTests::aSyncKeepsAnItemEditSavedWhileItRan()
{
    AppModelFixture fixture;
    InventoryItem item = catalogEntry("4521", "B30", "Base 30");
    AppModel& model = fixture.startSignedIn({item}, fixture.clock.now());
    AppModelFixture::drain();
    Answer page = AppModelFixture::itemsPage({item});
    const auto gate = fixture.session.hold(page);
    fixture.session.server.on("GET", AppModelFixture::relayPath, page);
    model.sync();
    QVERIFY(model.isSyncing());
    // The page request must be on its way before the edit is applied, so that the edit falls
    // between the start of the sync and its answer.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.relayed().size(), std::size_t{1}, 10000);
    // Built from the catalog item, so the name is the one difference the edit brings.
    ItemView saved = ItemView::fromItem(item);
    saved.name = "Base 30 Oak";
    model.editing().applyItemEdit(saved);
    gate->open();
    QTRY_VERIFY_WITH_TIMEOUT(!model.isSyncing(), 10000);
    AppModelFixture::drain();
    QCOMPARE(model.allItems().front().name, std::string("Base 30 Oak"));
    QCOMPARE(fixture.snapshot("100")->items.front().name, std::string("Base 30 Oak"));
}

// The package editor the application model made, on the loopback Planwright: one read, one PUT
// with the stored version and the typed notes, the saved package shown and the toast raised.
void CatalogEditModelTests::aLivePackageSaveGoesThroughTheSession()
{
    AppModelFixture fixture;
    fixture.session.answerAccount("sam@example.com", "100", "North Shop");
    AppModel& model = fixture.startSignedIn({catalogEntry("4521", "B30", "Base 30")}, fixture.clock.now());
    QTRY_VERIFY_WITH_TIMEOUT(model.payments().isAccountCurrent(), 10000);
    AppModelFixture::drain();
    fixture.session.server.on("GET", packagesPath,
                              Answer::json(200, R"({"package":{"kind":"package","id":"31","number":"PK-9",)"
                                                R"("date":"2026-02-01","status":"not_shipped","notes":"",)"
                                                R"("editable":true,"version":"p3"}})"));
    fixture.session.server.on("PUT", packagesPath,
                              Answer::json(200, R"({"package":{"kind":"package","id":"31","number":"PK-9",)"
                                                R"("date":"2026-02-01","status":"not_shipped","notes":"Side door",)"
                                                R"("editable":true,"version":"p4"}})"));
    PackageEditModel& edit = model.editing().packageEdit();
    edit.open(packageRecord());
    QTRY_VERIFY_WITH_TIMEOUT(edit.isLoaded(), 10000);
    QVERIFY2(!edit.blockerText(), edit.blockerText().value_or("").c_str());
    edit.setNotesText(QStringLiteral("Side door"));
    QVERIFY(edit.canSave());
    edit.save();
    QTRY_VERIFY_WITH_TIMEOUT(!edit.isSaving(), 10000);
    // On failure prints the editor's message, which says why there was no result.
    QVERIFY2(edit.resultText(), edit.messageText().value_or("").c_str());
    QCOMPARE(*edit.resultText(), std::string("Saved in Zoho Inventory."));
    QCOMPARE(model.toast().text(), std::optional<std::string>("Package saved"));
    QCOMPARE(edit.notesText(), QStringLiteral("Side door"));
    const std::vector<ReceivedRequest> puts = fixture.session.server.requestsOf("PUT", packagesPath);
    QCOMPARE(puts.size(), std::size_t{1});
    const auto body = puts.front().json();
    QCOMPARE(body.value("organizationId", std::string()), std::string("100"));
    QCOMPARE(body.value("id", std::string()), std::string("31"));
    // The version sent has to be p3, the one that was read. The server answers with p4, which
    // belongs to the package after the save.
    QCOMPARE(body.value("version", std::string()), std::string("p3"));
    QCOMPARE(body.value(nlohmann::json::json_pointer("/package/notes"), std::string()), std::string("Side door"));
    edit.close();
}

// Past the size indexed at once, the edit is in the catalog at once and in the search once the
// index built beside it lands; two edits in a row end in one index holding the second.
void CatalogEditModelTests::aLargeCatalogIsIndexedAgainWhileTheOldIndexServes()
{
    AppModelFixture fixture;
    std::vector<InventoryItem> items;
    // The loop includes the limit itself, so there is one item more than is indexed at once, the
    // smallest catalog that takes the slower way. Item 7 has id 5007, SKU S7 and name Item 7.
    for (std::size_t index = 0; index <= SyncedCatalog::indexedAtOnce; ++index)
        items.push_back(catalogEntry(std::to_string(5000 + index), "S" + std::to_string(index), "Item " + std::to_string(index)));
    AppModel& model = fixture.startSignedIn(items, fixture.clock.now());
    // The stored catalog itself is indexed beside the start.
    QTRY_VERIFY_WITH_TIMEOUT(model.catalogIndexed().isFinished(), 10000);
    AppModelFixture::drain();
    QCOMPARE(model.allItems().size(), items.size());
    // The revision moves when a new index is put in place, not when an item changes, so it tells
    // the two steps apart.
    const int revision = model.catalogRevision();
    ItemView saved = ItemView::fromItem(model.allItems()[7]);
    saved.name = "Harbor Oak Pantry";
    model.editing().applyItemEdit(saved);
    QCOMPARE(model.allItems()[7].name, std::string("Harbor Oak Pantry"));
    model.itemDirectory().setQuery("Harbor Oak");
    // The list already has the new name, but the search still uses the old index, which knows
    // nothing of Harbor Oak. The unchanged revision says the same.
    QVERIFY(model.itemDirectory().results().empty());
    QCOMPARE(model.catalogRevision(), revision);
    // The second edit comes before the event loop has run, so the first index cannot have landed.
    // The revision must rise by one and not by two.
    saved.name = "Harbor Elm Pantry";
    model.editing().applyItemEdit(saved);
    QTRY_COMPARE_WITH_TIMEOUT(model.catalogRevision(), revision + 1, 10000);
    model.itemDirectory().setQuery("Harbor Elm");
    QCOMPARE(model.itemDirectory().results().size(), std::size_t{1});
    QCOMPARE(model.itemDirectory().results().front().id, saved.id);
    // The name between the two edits must not be found. After draining, the revision is compared
    // again, so an index landing late would be noticed.
    model.itemDirectory().setQuery("Harbor Oak");
    QVERIFY(model.itemDirectory().results().empty());
    AppModelFixture::drain();
    QCOMPARE(model.catalogRevision(), revision + 1);
}

// One refused read of an item is enough to block item edits and package edits through the session
// they share, while payments stay open because their permission is a different one.
void CatalogEditModelTests::anItemPermissionRefusalBlocksItemsAndPackagesNotPayments()
{
    SessionFixture fixture;
    PlanwrightPaymentModel& session = editingSession(fixture);
    QVERIFY(!session.catalogEditMessage());
    Answer refused = Answer::json(403, R"({"error":"This sign-in can't edit items."})");
    // This header marks the 403 as a missing permission of the sign-in, as bearer tokens report
    // it, and not as a refusal of this one item.
    refused.headers.set("WWW-Authenticate", R"(Bearer error="insufficient_scope")");
    fixture.server.on("GET", itemsPath, refused);
    const ItemEditService items = itemEditService(session);
    auto loading = outcomeOf(items.load("4521", CatalogItemKind::item));
    bool ended = false;
    std::exception_ptr failure;
    [&]() -> QCoro::Task<> {
        auto got = co_await loading;
        failure = blocking::failure(got);
        ended = true;
    }();
    QTRY_VERIFY_WITH_TIMEOUT(ended, 10000);
    QVERIFY(failure);
    QVERIFY(session.catalogEditSignIn());
    // Both services read their blocker from the session, so the package service refuses too,
    // although it has not sent a request itself.
    QCOMPARE(items.blocker(), session.catalogEditSignIn());
    QCOMPARE(packageEditService(session).blocker(), session.catalogEditSignIn());
    QVERIFY(!session.recordEditMessage(PlanwrightRecordKind::payment));
}

// Edits reach the file on the writer's own thread; a save or a removal asked after an edit wins,
// however far that edit had gone.
void CatalogEditModelTests::theSnapshotTakesEditsInTheOrderOfSavesAndRemovals()
{
    QTemporaryDir folder;
    const std::filesystem::path storage = folder.path().toStdString();
    std::vector<InventoryItem> items;
    // Ids run from 4000 to 4799, so 4799 is the last entry of the file and 9999 is not in it.
    for (int index = 0; index < 800; ++index)
        items.push_back(catalogEntry(std::to_string(4000 + index), "S" + std::to_string(index), "Item " + std::to_string(index)));
    const CatalogStore store(storage);
    // Saves through the store itself, not through the writer. The list is copied first, so the
    // shared items keep their names and each call starts from the same 800 entries.
    const auto saveAll = [&](const std::string& name) {
        std::vector<InventoryItem> saved = items;
        saved.front().name = name;
        store.save(CatalogSnapshot{"100", ZohoRegion::us, std::move(saved), Date::fromUnixSeconds(1'700'000'000), false});
    };
    const auto named = [](const std::string& id, const std::string& name) {
        ItemView view = ItemView::fromItem(catalogEntry(id, "S", "Item"));
        view.name = name;
        return view;
    };
    CatalogSnapshotWriter writer(storage);
    saveAll("Item 0");
    // Two patches for one item must land in order, leaving Second. The one for 4799 has to reach
    // the end of the list. The one for organization 200 must not touch organization 100, and the
    // one for 9999 must not add an entry.
    writer.patch("100", ZohoRegion::us, named("4000", "First"));
    writer.patch("100", ZohoRegion::us, named("4000", "Second"));
    writer.patch("100", ZohoRegion::us, named("4799", "Last"));
    writer.patch("200", ZohoRegion::us, named("4001", "Elsewhere"));
    writer.patch("100", ZohoRegion::us, named("9999", "Missing"));
    // Patches are written on another thread, so the file can be read only after finish has waited
    // for them.
    writer.finish();
    auto read = store.load("100", ZohoRegion::us);
    QVERIFY(read);
    // Holds read by reference, so it looks into whatever snapshot was loaded last, also in the
    // rounds below. An id that is not there gives an empty name.
    const auto nameOf = [&read](const std::string& id) {
        const auto found = std::find_if(read->items.begin(), read->items.end(),
                                        [&id](const InventoryItem& item) { return item.id == id; });
        return found == read->items.end() ? std::string() : found->name;
    };
    QCOMPARE(nameOf("4000"), std::string("Second"));
    QCOMPARE(nameOf("4799"), std::string("Last"));
    QCOMPARE(nameOf("4001"), std::string("Item 1"));
    QCOMPARE(read->items.size(), items.size());
    // The patch may be waiting, half done or finished when replace is asked, and repeating the
    // rounds gives these timings a chance to occur. Even rounds remove the snapshot and odd rounds
    // save a new one; in both the earlier patch must not show afterwards.
    for (int round = 0; round < 8; ++round) {
        saveAll("Item 0");
        writer.patch("100", ZohoRegion::us, named("4000", "Patched"));
        if (round % 2 == 0) {
            // If the patch were written after the clear, it would bring the removed file back and
            // the load would find it.
            writer.replace([](const CatalogStore& replaced) { replaced.clear(); });
            writer.finish();
            QVERIFY(!store.load("100", ZohoRegion::us));
        } else {
            // The new save carries Synced for item 4000. Reading Patched there would mean that the
            // older edit was written over it.
            writer.replace([&](const CatalogStore&) { saveAll("Synced"); });
            writer.finish();
            read = store.load("100", ZohoRegion::us);
            QVERIFY(read);
            QCOMPARE(nameOf("4000"), std::string("Synced"));
        }
    }
}

TARNEL_TEST_SUITE(CatalogEditModelTests);

}  // namespace tarnel::testing

#include "CatalogEditModelTests.moc"
