// The refund model: a read of 50 refunds applied on the main thread (merge, marks, hand-back
// reconciliation against notes on disk, the open editor), and the editor's problem with the draft
// fitted to its plan for a 200-line invoice, once per keystroke. The refunds block drawn: a card of
// 6 tenders after a read that changes it, and the editor of a 200-line invoice after a key typed
// into its reason. Goals for the block: one 16 ms frame each.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/Blocking.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/models/refunds/RefundRules.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/session/SellersAccess.h"
#include "core/common/Clock.h"
#include "core/documents/DocumentRecord.h"
#include "core/planwright/PlanwrightTransports.h"
#include "core/refunds/DemoRefunds.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/storage/InMemoryKeychain.h"
#include "core/storage/PlanwrightCredentialStore.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace tarnel;

// Measures the refund model alone and then drawn in its QML block. Refunds builds a signed-in
// model whose service answers from a shared list and plan: a benchmark changes the list, asks the
// model to load, and runs the event loop until the answer is applied. LongInvoice adds a filled-in
// draft of 200 lines, and CardOf6Tenders and EditorOf200Lines put their state on screen through
// BlockOnScreen. Answers come from the thread pool but are applied on the GUI thread, so nothing
// may be checked or drawn before events have been run.
constexpr char separator = '\x1f';

// CPU time of the calling thread only, so time spent blocked and work done on pool threads are
// left out. 2 s and 500,000,000 ns come back as 2.5.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Refund `index` of invoice I1: a card and a shared cash payment waiting to be handed back.
SquareRefund refundOf(int index, const std::string& updatedAt)
{
    SquareRefund refund;
    refund.id = "R" + std::to_string(index);
    refund.kind = SquareRefund::Kind::refund;
    refund.mode = SquareRefund::Mode::paidReturn;
    refund.invoiceID = "I1";
    refund.number = "INV-1";
    // Equal to the card's 10 and the cash payment's 20 below; keep the three in step.
    refund.amount = Decimal(30);
    refund.credit = Decimal(30);
    refund.state = SquareRefund::State::awaitingHandoff;
    refund.createdAt = "2026-12-01T10:00:00Z";
    refund.updatedAt = updatedAt;
    SquareRefund::Tender card;
    card.paymentID = "CARD";
    card.kind = SquareRefund::TenderKind::card;
    card.amount = Decimal(10);
    card.status = "PENDING";
    SquareRefund::Tender cash;
    // The hand-back notes written by Refunds name this payment id, so changing it here alone would
    // leave them matching no tender.
    cash.paymentID = "CASH";
    cash.kind = SquareRefund::TenderKind::cash;
    cash.amount = Decimal(20);
    cash.status = "PENDING";
    cash.handoff = true;
    cash.shared = true;
    refund.tenders = {card, cash};
    for (int line = 0; line < 3; ++line)
        refund.lines.push_back({"L" + std::to_string(line), "Base", Decimal(1), Decimal(), Decimal(1), Decimal()});
    return refund;
}

DocumentRecord invoiceOf(int lines)
{
    DocumentRecord record;
    record.id = "I1";
    record.kind = DocumentKind::invoices;
    record.number = "INV-1";
    for (int index = 0; index < lines; ++index) {
        DocumentLine line;
        line.id = std::to_string(index) + ":L" + std::to_string(index);
        record.lines.push_back(line);
    }
    return record;
}

RefundPlan planOf(int lines)
{
    RefundPlan plan;
    plan.number = "INV-1";
    for (int index = 0; index < lines; ++index)
        plan.lines.push_back({"L" + std::to_string(index), "Base", Decimal(2), Decimal(10), Decimal(20), index % 10 == 0, {}});
    // One card tender carries the whole refund: its last amount, 10, is the same as the plan's
    // refund below.
    plan.tenders.push_back({"CARD", SquareRefund::TenderKind::card, Decimal(4000), Decimal(4000), true, Decimal(10)});
    plan.refund = Decimal(10);
    return plan;
}

// A signed-in session in miniature: reads answer `list`, plans answer `plan`, both from the pool.
struct Refunds {
    explicit Refunds(int planLines = 3)
    {
        // The session is constructed with the sellers, so the sellers can be told to follow it
        // only here, once both members exist.
        sellers.follow(sellersSession(session));
        // Ten tenders hold this computer's hand-back notes, as after a restart.
        std::map<std::string, std::string> notes;
        // A key joins account, action, refund and payment, as in 200, confirm, R3, CASH for
        // "key-3". The account is the one service() gives in its access, and the refunds R0 to R9
        // are the first ten that refundOf makes. The first separator is made a std::string because
        // adding a char to a literal would move the pointer instead of joining text.
        for (int index = 0; index < 10; ++index)
            notes["200" + std::string(1, separator) + "confirm" + separator + "R" + std::to_string(index) + separator +
                  "CASH"] = "key-" + std::to_string(index);
        // Has to be on disk before the model is made below, since the model reads its notes as it
        // starts.
        RefundStartsFile::write(folder.path().toStdString() + "/" + std::string(RefundStartsFile::fileName), notes);
        *plan = planOf(planLines);
        model = std::make_unique<RefundModel>(
            service(), sellers, [](const std::string&) { return std::optional<RefundQuote>(); },
            [](const std::string&) { return std::optional<RegisterCheckout>(); },
            [](const std::string&) {
                QuoteCheckouts none;
                none.read = true;
                return none;
            },
            [](const std::string&) { return DemoRefunds::Paid{}; },
            RefundModel::defaultDemoFile(folder.path().toStdString()), Clock::system());
        // The notes are read off the GUI thread, as at a start.
        while (!model->startsRead()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Opened only after the notes are read. The plan it asks for was filled in above, and
        // settle() waits until that answer has reached the editor.
        model->open(invoiceOf(planLines));
        settle();
    }

    RefundService service()
    {
        RefundService made;
        made.isDemo = [] { return false; };
        made.message = [] { return std::optional<std::string>(); };
        made.access = [] { return std::optional<ServerAccess>(ServerAccess{nullptr, "200", "key"}); };
        made.signInKey = [] { return std::string("key"); };
        made.email = [] { return std::optional<std::string>("sam@example.com"); };
        made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
        made.watch = [](QObject*, std::function<void()>) {};
        // The lambda captures the shared pointer, not the list, so a later read returns whatever a
        // benchmark has put there. The pool thread copies the list without a lock; change it only
        // while no read is out.
        made.refunds = [list = list](const ServerAccess&, std::string) {
            return startOnThreadPool([list] { return *list; });
        };
        // Gives the same plan for any draft, so edits to the lines or the reason cost a round
        // through the pool but never change the figures.
        made.plan = [plan = plan](const ServerAccess&, RefundDraft, std::optional<RefundPlan>, std::string) {
            return startOnThreadPool([plan] { return PlanwrightRefundEndpoints::PlanAnswer{*plan, true, true, false}; });
        };
        return made;
    }

    // Lets the answers out come back and be applied.
    void settle()
    {
        while (model->editor() && model->editor()->planning) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Takes what is already queued and returns without waiting, also when there is no editor
        // and the loop above is skipped.
        QCoreApplication::processEvents();
    }

    // Member order matters from here on. The folder comes first because the sellers are built with
    // its path, and it is removed last, after everything that may use its files.
    QTemporaryDir folder;
    // The quotes' sellers, over a session that is signed out and reaches no server.
    QuoteSellers sellers{folder.path().toStdString()};
    InMemoryKeychain keychain;
    PlanwrightCredentialStore credentials{keychain};
    PlanwrightPaymentModel session{
        PlanwrightPaymentModel::Settings{
            credentials, {PlanwrightTransports::live(), nullptr}, "http://127.0.0.1:9", nullptr, std::nullopt},
        sellers};
    std::shared_ptr<RefundList> list = std::make_shared<RefundList>();
    std::shared_ptr<RefundPlan> plan = std::make_shared<RefundPlan>();
    // Declared last, so it is destroyed first, while the sellers it was given are still there.
    std::unique_ptr<RefundModel> model;
};

void ReadOf50RefundsApplied(benchmark::State& state)
{
    auto& refunds = tarnel::bench::kept<Refunds>();
    int round = 0;
    for (auto _ : state) {
        // Each round a newer copy of all 50, so every one replaces its known copy.
        ++round;
        refunds.list->live = true;
        refunds.list->canRefund = true;
        refunds.list->refunds.clear();
        const std::string stamp = "2026-12-02T10:" + std::to_string(10 + round % 50) + ":" + std::to_string(10 + round % 49) + "Z";
        for (int index = 0; index < 50; ++index) refunds.list->refunds.push_back(refundOf(index, stamp));
        QEventLoop applied;
        // Connected before the load so that the signal can't be missed; the first `changed` ends
        // the wait.
        const auto connection = QObject::connect(refunds.model.get(), &RefundModel::changed, &applied, &QEventLoop::quit);
        // Starts after the 50 refunds are built, so only this thread's share is counted: sending
        // the read and applying its answer. The pool's copying and the wait for it are not.
        const double began = threadSeconds();
        refunds.model->load("I1");
        applied.exec();
        state.SetIterationTime(threadSeconds() - began);
        QObject::disconnect(connection);
    }
    // The ids R0 to R49 repeat in each round, so a count other than 50 means that refunds were
    // lost or added instead of replaced.
    if (refunds.model->known().size() != 50) state.SkipWithError("the read was not applied");
}
BENCHMARK(ReadOf50RefundsApplied)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The base constructor has already opened and planned the invoice when this one sets quantity 1 on
// all 200 lines and gives a reason. The closing settle() lets the plan for those edits arrive
// before anyone uses the fixture.
struct LongInvoice : Refunds {
    LongInvoice() : Refunds(200)
    {
        for (int index = 0; index < 200; ++index)
            model->setLine("L" + std::to_string(index), RefundDraft::Field::quantity, Decimal(1));
        model->setReason("Damaged in delivery");
        settle();
    }
};

void EditorProblemWithFitOf200Lines(benchmark::State& state)
{
    auto& invoice = tarnel::bench::kept<LongInvoice>();
    const RefundEditor editor = *invoice.model->editor();
    for (auto _ : state) {
        // A fresh copy gives each fit the same starting draft and plan; the cost of copying 200
        // lines is part of the figure. The problem below is asked of the model's own editor, not
        // of this copy.
        RefundEditor typed = editor;
        benchmark::DoNotOptimize(RefundRules::fit(typed));
        benchmark::DoNotOptimize(invoice.model->editorProblem());
    }
    if (editor.draft.lines.size() != 200 || !editor.plan) state.SkipWithError("the editor is not planned");
}
BENCHMARK(EditorProblemWithFitOf200Lines)->Unit(benchmark::kMicrosecond);

// A refund of invoice I1 paid with 6 tenders: four cards and two shared cash payments to hand back.
SquareRefund refundOf6Tenders(const std::string& updatedAt)
{
    // Keeps the id, lines and amount of refund R0 and replaces its tenders. Six tenders of 5 still
    // make its 30.
    SquareRefund refund = refundOf(0, updatedAt);
    refund.tenders.clear();
    for (int index = 0; index < 6; ++index) {
        SquareRefund::Tender tender;
        tender.paymentID = "P" + std::to_string(index);
        tender.kind = index < 4 ? SquareRefund::TenderKind::card : SquareRefund::TenderKind::cash;
        tender.amount = Decimal(5);
        tender.status = index % 2 == 0 ? "PENDING" : "COMPLETED";
        tender.handoff = index >= 4;
        tender.shared = index >= 4;
        refund.tenders.push_back(tender);
    }
    return refund;
}

// The refunds block of invoice I1 on screen over `refunds`, in the width of the document detail.
struct BlockOnScreen {
    QTemporaryDir hostFolder;
    DocumentModel invoices{DocumentKind::invoices, hostFolder.path().toStdString() + "/documents", Clock::system()};
    // Declared after the documents model, so the view is destroyed before the model its QML is
    // bound to. The refunds model belongs to the base class of the fixtures and outlives the whole
    // block.
    QQuickView view;

    void show(Refunds& refunds, int lines)
    {
        DocumentRecord invoice = invoiceOf(lines);
        invoice.status = "paid";
        invoice.currency = "USD";
        invoice.total = Decimal(4000);
        invoices.select(invoice);
        // The QML root declares `refunds` and `documents` as required, so both must be handed over
        // under exactly these names when it is created.
        bench::showSheetHost(view, hostFolder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property RefundModel refunds
    required property DocumentModel documents
    color: Theme.colors.background
    Flickable {
        anchors.fill: parent
        contentHeight: block.implicitHeight + 40
        RefundSection {
            id: block
            x: 20
            y: 20
            width: 560
            refunds: root.refunds
            documents: root.documents
        }
    }
}
)", {{QStringLiteral("refunds"), QVariant::fromValue(refunds.model.get())},
                             {QStringLiteral("documents"), QVariant::fromValue(&invoices)}});
    }
};

struct CardOf6Tenders : Refunds {
    BlockOnScreen block;

    CardOf6Tenders()
    {
        // The base constructor leaves the editor open; it is closed so that the block shows the
        // refund's card instead.
        model->close();
        list->live = true;
        list->canRefund = true;
        list->refunds = {refundOf6Tenders("2026-12-02T10:00:00Z")};
        block.show(*this, 3);
        read();
    }

    // Runs the event loop until the model reports a change, so it returns with the answer applied.
    // A load that ends without `changed` would keep it waiting.
    void read()
    {
        QEventLoop applied;
        const auto connection = QObject::connect(model.get(), &RefundModel::changed, &applied, &QEventLoop::quit);
        model->load("I1");
        applied.exec();
        QObject::disconnect(connection);
    }
};

void CardOf6TendersDrawnAfterAChange(benchmark::State& state)
{
    auto& card = tarnel::bench::kept<CardOf6Tenders>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A newer copy in which a card payment has completed.
        ++round;
        SquareRefund changed = refundOf6Tenders("2026-12-02T10:" + std::to_string(10 + round % 50) + ":" +
                                                std::to_string(10 + round % 49) + "Z");
        // Flips one card from its usual status: round 1 makes P1 pending, round 2 makes P2
        // completed. The index stays below 4, so the cash payments never change, and each read
        // differs from the last.
        changed.tenders[round % 4].status = round % 2 == 0 ? "COMPLETED" : "PENDING";
        card.list->refunds = {changed};
        state.ResumeTiming();
        card.read();
        // Grabbing the window renders it and reads the picture back, so the time includes a
        // finished frame as well as the read.
        const QImage frame = card.block.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
    if (!tarnel::bench::namedItem(card.block.view.contentItem(), QStringLiteral("refundTenderStatus")))
        state.SkipWithError("the block shows no card");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(CardOf6TendersDrawnAfterAChange)->Unit(benchmark::kMillisecond);

// The draft is filled in and planned before the block is shown, so the section is created with all
// 200 lines in its editor.
struct EditorOf200Lines : LongInvoice {
    BlockOnScreen block;

    EditorOf200Lines() { block.show(*this, 200); }
};

void KeyTypedIntoTheEditorOf200LinesDrawn(benchmark::State& state)
{
    auto& editor = tarnel::bench::kept<EditorOf200Lines>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    QQuickItem* reason = tarnel::bench::namedItem(editor.block.view.contentItem(), QStringLiteral("refundReasonField"));
    if (!reason) {
        state.SkipWithError("the block shows no editor");
        return;
    }
    // Key events go to the item with active focus; without this the typed keys would not reach the
    // reason.
    reason->forceActiveFocus();
    bool typing = true;
    for (auto _ : state) {
        tarnel::bench::typeLetterOrBackspace(editor.block.view, typing);
        const QImage frame = editor.block.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        // A letter and a backspace take turns, so the reason doesn't grow with the number of
        // iterations and the frames stay comparable.
        typing = !typing;
    }
    if (!editor.model->editor() || editor.model->editor()->draft.lines.size() != 200)
        state.SkipWithError("the editor lost its 200 lines");
    // Asked again after the loop to catch warnings raised while typing and drawing; the first call
    // covers only the setup.
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(KeyTypedIntoTheEditorOf200LinesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
