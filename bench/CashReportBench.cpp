// The Form 8300 editor: a report of 10 persons and 10 parties built and checked for its save, one
// field edited with the form's marks pruned, a key typed into the editor's sheet to its next
// frame, and the sheet's first frame on the loaded form. Goals for the sheet: 16 ms and 100 ms.
#include "BenchOnce.h"
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/Blocking.h"
#include "app/models/cashreports/CashReportModel.h"
#include "core/common/Clock.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

using namespace tarnel;

// The count serves both the persons and the parties. It must stay at ten: each index is appended
// as one digit to numbers of fixed length, so index 10 would give an SSN of ten digits, and the
// sheet's benchmarks look for persons.9 as the last person.
constexpr int entries = 10;

CashReport::Details fullDetails()
{
    CashReport::Details details;
    // Emptied first so that the list holds exactly ten persons, whatever a default Details starts
    // with.
    details.persons.clear();
    for (int index = 0; index < entries; ++index) {
        const std::string n = std::to_string(index);
        // The index makes each person distinct: index 3 gives Doe3, SSN 123-45-6783 and license
        // D123-456-783.
        details.persons.push_back(CashReport::Person{"Doe" + n, "Jane", "Q", "07/04/1990",
                                                     {CashReport::TinKind::ssn, "123-45-678" + n, ""},
                                                     {"1 Main St", "Springfield", "IL", "62701-1234", "US"},
                                                     "Chef",
                                                     {CashReport::IDType::driversLicense, "", "IL", "D123-456-78" + n}});
        // Even indexes are organizations and odd ones individuals, five of each. Both names are
        // filled below whatever the kind.
        CashReport::OnBehalf party = CashReport::OnBehalf::empty(index % 2 == 0 ? CashReport::PartyKind::organization
                                                                                : CashReport::PartyKind::individual);
        party.organization = "Acme " + n;
        party.lastName = "Roe" + n;
        // The party has no tax number, so its value is left empty and the alien ID below
        // identifies it, A-990 for index 0.
        party.tin = {CashReport::TinKind::noneAlien, "", ""};
        party.alienID.number = "A-99" + n;
        party.address = {"2 Side St", "Toronto", "ON", "M5V 2T6", "CA"};
        details.onBehalf.push_back(party);
    }
    details.transaction.description = "Cabinets for a kitchen";
    details.comments = "Paid in hundreds over two visits.";
    return details;
}

// The amounts are text as a user types it, with a dollar sign, thousands separators and cents, not
// numbers.
CashReportModel::Form fullForm()
{
    CashReportModel::Form form;
    form.details = fullDetails();
    form.hundreds = "$1,200";
    form.hasForeign = true;
    form.foreignAmount = "1,500.50";
    form.foreignCountry = "CA";
    return form;
}

// The form is filled and the date read before the loop, so a round times built() alone, on the
// same input each time.
void BuiltAndCheckedFor10PersonsAnd10Parties(benchmark::State& state)
{
    const CashReportModel::Form form = fullForm();
    const Date today = Clock::system().now();
    for (auto _ : state) benchmark::DoNotOptimize(CashReportModel::built(form, today));
}
BENCHMARK(BuiltAndCheckedFor10PersonsAnd10Parties)->Unit(benchmark::kMicrosecond);

// Used for both the status and the intake answers, so the two describe a report in the same state,
// which can be edited.
CashReport::Summary needed(const std::string& id)
{
    CashReport::Summary summary;
    summary.id = id;
    summary.state = CashReport::State::needed;
    summary.canEdit = true;
    return summary;
}

// A model whose editor holds the full form, loaded, with marks on every person's fields.
struct Editor {
    CashReportModel model{service(), Clock::system()};

    Editor()
    {
        // The answers come from the thread pool, so the event loop has to turn until the form
        // exists and has stopped loading. The edit below works on that loaded form.
        model.refresh("c-1");
        while (!model.form() || model.form()->loading) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Only the details are replaced; the rest of the loaded form stays. The edit names the
        // comments, a field that none of the marks set here belongs to. It leaves 20 missing marks
        // and 10 problems, three marks for each person.
        model.edit("comments", [](CashReportModel::Form& form) {
            const CashReportModel::Form full = fullForm();
            form.details = full.details;
            for (int index = 0; index < entries; ++index) {
                // Marks are keyed by dotted paths with an index from zero, persons.0 to persons.9,
                // the same shape as the path given to edit().
                const std::string person = "persons." + std::to_string(index);
                form.missing.insert(person + ".lastName");
                form.missing.insert(person + ".tin.value");
                form.problems.emplace(person + ".address.zip", "A ZIP code is 5 or 9 digits.");
            }
        });
    }

    // Answers in process, with no server: the client pointer is null, and the status and intake
    // answers ignore the access they are given. It is static so that EditorOnScreen can build its
    // own model from it without making an Editor.
    static CashReportService service()
    {
        CashReportService made;
        made.isDemo = [] { return false; };
        made.access = [] { return std::optional<ServerAccess>(ServerAccess{nullptr, "100", "key"}); };
        made.signInKey = [] { return std::string("key"); };
        made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
        // The callback is dropped, so no change notice through this route starts another read
        // during a measurement.
        made.watch = [](QObject*, std::function<void()>) {};
        made.status = [](const ServerAccess&, std::string checkoutID) {
            // The ID is captured by value because the work runs on a pool thread, possibly after
            // this call has returned.
            return startOnThreadPool([checkoutID] {
                CashReport::Status status;
                status.checkoutID = checkoutID;
                status.report = needed("r-1");
                return status;
            });
        };
        made.intake = [](const ServerAccess&, std::string id) {
            return startOnThreadPool([id] {
                CashReport::Intake intake;
                intake.report = needed(id);
                // The sheet's ten persons and ten parties come from here; EditorOnScreen adds
                // nothing to them.
                intake.details = fullDetails();
                return intake;
            });
        };
        return made;
    }
};

void OneFieldEditedWithItsMarksPruned(benchmark::State& state)
{
    auto& editor = tarnel::bench::kept<Editor>();
    int round = 0;
    for (auto _ : state) {
        // Walks the persons in turn: round 9 edits person 9 and round 10 starts again at person 0.
        // The marks sit on each person's last name, tax number and ZIP code, not on the first name
        // edited here.
        const int index = round++ % entries;
        editor.model.edit("persons." + std::to_string(index) + ".firstName",
                          [index](CashReportModel::Form& form) { form.details.persons[index].firstName = "Ann"; });
    }
}
BENCHMARK(OneFieldEditedWithItsMarksPruned)->Unit(benchmark::kMicrosecond);

// The editor's sheet over its own model, drawn on the loaded form of 10 persons and 10 parties.
struct EditorOnScreen {
    // Members are destroyed in reverse order, so the view goes first, while the model it shows and
    // the folder of its QML file still exist. Keep the view last.
    QTemporaryDir folder;
    CashReportModel model{Editor::service(), Clock::system()};
    QQuickView view;

    EditorOnScreen()
    {
        // The property name passed after the QML text must match the required property declared in
        // it, or the sheet gets no model.
        bench::showSheetHost(view, folder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property CashReportModel reports
    color: Theme.colors.background
    CashReportSheet { reports: root.reports }
}
)", QStringLiteral("reports"),
                             &model);
        // The sheet is already showing when the read starts. The frame grabbed after the wait
        // draws the loaded form, so that first drawing is not charged to a benchmark.
        model.refresh("c-1");
        waitForTheForm();
        (void)view.grabWindow();
    }

    // Returns at once if a loaded form is there. Otherwise a read must have been started first,
    // since the wait has no time limit. The null test comes before the loading flag because there
    // may be no form yet.
    void waitForTheForm()
    {
        while (!model.form() || model.form()->loading) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

void KeyTypedInAnEditorOf10PersonsAnd10PartiesDrawn(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<EditorOnScreen>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    // Index 9 is the last of the ten persons, so finding its field also shows that the editor was
    // built down to that person.
    QQuickItem* field = tarnel::bench::namedItem(shown.view.contentItem(), QStringLiteral("cashField_persons.9.firstName"));
    if (!field) {
        state.SkipWithError("the editor shows no tenth person");
        return;
    }
    // Key events go to the item with focus, so the field must have it before the first round.
    field->forceActiveFocus();
    // A letter and a backspace alternate, so the text does not grow with the number of rounds.
    bool typing = true;
    for (auto _ : state) {
        tarnel::bench::typeLetterOrBackspace(shown.view, typing);
        // Grabbing the window renders it before returning, so the round runs from the key to the
        // finished frame.
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        typing = !typing;
    }
    // Without this check, keys that went nowhere would still give a time, that of redrawing an
    // unchanged sheet.
    if (!shown.model.formDirty()) state.SkipWithError("the keys did not reach the form");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(KeyTypedInAnEditorOf10PersonsAnd10PartiesDrawn)->Unit(benchmark::kMillisecond);

void EditorFirstFrameOnALoadedForm(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<EditorOnScreen>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        // The editor is closed and a frame drawn without it, so that the timed frame has to show a
        // newly opened editor and not one already drawn.
        shown.model.closeIntake();
        (void)shown.view.grabWindow();
        // Delivers the pending deletions of every object now; left queued, they could run later
        // and be counted in a timed frame.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shown.model.openIntake("c-1");
        shown.waitForTheForm();
        // Timing resumes only once the form has loaded, so the read on the pool is left out and
        // the frame alone is measured.
        state.ResumeTiming();
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    // A frame that left out the later persons would look fast, so the last one is looked up after
    // the rounds.
    if (!tarnel::bench::namedItem(shown.view.contentItem(), QStringLiteral("cashField_persons.9.lastName")))
        state.SkipWithError("the editor did not draw the tenth person");
    tarnel::bench::failOnQmlWarnings(state);
}
// Each round closes and reopens the editor untimed, which takes far longer than the frame.
BENCHMARK(EditorFirstFrameOnALoadedForm)->Unit(benchmark::kMillisecond)->Iterations(tarnel::bench::iterations(10));

}  // namespace
