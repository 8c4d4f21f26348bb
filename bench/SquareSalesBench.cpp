// Square sales: two first pages of 200 rows applied with 50 held writes reconciled (the main
// thread's CPU time only; the reads run on the pool), and the sales sheet with 200 sales to its
// first frame. Goals: 2 ms and 100 ms.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/Blocking.h"
#include "app/models/sellers/QuoteSellers.h"
#include "app/models/sellers/SellersSession.h"
#include "app/models/square/SquareSaleRows.h"
#include "app/models/square/SquareSalesModel.h"
#include "core/common/Clock.h"
#include "core/common/Json.h"
#include "core/square/SquareHoldStore.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace tarnel;

std::string id(const char* prefix, int index) { return prefix + std::to_string(index); }

// Payment ids run from SQ-0 to SQ-199. The first 50 are the keys that `Sales::store` writes as
// holds, so the prefix and numbering here and there must stay alike for a hold to meet its sale.
SquareSalesPage salesPage()
{
    SquareSalesPage page;
    for (int index = 0; index < 200; ++index) {
        SquareSale sale;
        sale.paymentID = id("SQ-", index);
        sale.amount = 10000 + index;
        // One minute apart: SQ-0 is paid at 1796223600000 and SQ-2 at 1796223720000, so no two
        // sales share a time.
        sale.paidAt = 1796223600000 + index * 60000;
        sale.sourceType = index % 3 == 0 ? "CASH" : "CARD";
        sale.receipt = id("R", index);
        // A held claim still being claimed stays held: every round reconciles all 50.
        sale.state = index < 50 ? "claiming" : "unclaimed";
        page.sales.push_back(std::move(sale));
    }
    return page;
}

SquareReviewPage reviewPage()
{
    SquareReviewPage page;
    page.canResolve = true;
    for (int index = 0; index < 200; ++index) {
        SquareReviewItem item;
        // The last group is padded to 12 digits: index 7 gives eleven zeros and "7", index 123
        // gives nine zeros and "123". Each id is therefore distinct and of equal length.
        item.id = "00000000-0000-4000-8000-" + std::string(12 - std::to_string(index).size(), '0') + std::to_string(index);
        item.kind = SquareReviewItem::Kind::of(SquareReviewItem::Kind::Case::payout);
        item.subjectID = id("PO-", index);
        item.code = "payout_total";
        item.message = "This Square payout is negative: a refund paid back to Square.";
        item.createdAt = 1796241600000 + index;
        item.actions = {SquareReviewAction::resolve, SquareReviewAction::alreadyInBooks};
        page.items.push_back(std::move(item));
    }
    return page;
}

// A signed-in session in miniature whose reads answer at once from the pool, over a hold file of
// 50 claims followed by later reads.
struct Sales {
    // Declared first because both members below use its path while they are constructed. It is
    // also destroyed last, so the directory outlives them.
    QTemporaryDir folder;
    // The store of the quotes' sellers over the demo's session: the sheet's reads ask no rule.
    QuoteSellers sellers{SellersSession::demo(), folder.path().toStdString()};
    // `store()` runs here, during construction, and may touch only `folder`; the 50 holds are on
    // disk before the model is made.
    SquareSalesModel model{service(), store(), Clock::system(), sellers};

    SquareHoldStore store()
    {
        SquareHoldStore made(folder.path().toStdString(), [] { return Clock::system().now(); });
        SquareHoldStore::Organization part;
        for (int index = 0; index < 50; ++index) {
            SquareHoldStore::Entry entry;
            entry.key = id("SQ-", index);
            entry.list = "sales";
            entry.at = 1796223600000;
            entry.outcome = "confirmed";
            part.holds.push_back(entry);
        }
        // The organization saved under must be the "100" that `service` gives in `access` and
        // `organizationID`.
        made.save(part, "100");
        return made;
    }
    // Static, and its lambdas capture nothing, so the answers depend on no member of `Sales`. The
    // client in `access` is null, which works because the reads below ignore the access they are
    // given.
    static SquareSalesService service()
    {
        SquareSalesService made;
        made.isDemo = [] { return false; };
        made.isPreview = [] { return false; };
        made.message = [] { return std::optional<std::string>(); };
        made.accountProblem = [] { return std::optional<std::string>(); };
        made.access = [] { return std::optional<SquareAccess>(SquareAccess{nullptr, "100", "key", nullptr}); };
        made.signInKey = [] { return std::string("key"); };
        made.organizationID = [] { return std::optional<std::string>("100"); };
        made.signedOut = [](const std::shared_ptr<PlanwrightClient>&, const std::string&) {};
        made.watch = [](QObject*, std::function<void()>) {};
        // The page is built inside the pool's task, which keeps that work out of the calling
        // thread's CPU time. The cursor is ignored, so each call answers with the same 200 sales.
        made.sales = [](const SquareAccess&, std::optional<std::string>) {
            return startOnThreadPool([] { return salesPage(); });
        };
        made.review = [](const SquareAccess&, bool, std::optional<std::string>) {
            return startOnThreadPool([] { return reviewPage(); });
        };
        made.health = [](const SquareAccess&) {
            return startOnThreadPool([] { return std::optional<SquareHealth>(); });
        };
        made.operation = [](const SquareAccess&, std::string) {
            return startOnThreadPool([] { return SquareOperationStatus{}; });
        };
        return made;
    }
    // Starts a refresh and runs the event loop on the calling thread until the model stops
    // loading. Waiting for events blocks instead of spinning, so idle time adds next to nothing to
    // `threadSeconds`.
    void read()
    {
        model.refresh();
        while (model.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// CPU time used so far by the calling thread, in seconds: 2 s and 500000000 ns give 2.5. Only the
// difference of two calls on the same thread means anything.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void TwoFirstPagesOf200With50HoldsReconciled(benchmark::State& state)
{
    auto& sales = tarnel::bench::kept<Sales>();
    // One read ahead of the loop, so the check below has pages to look at and the timed rounds
    // refresh a model that is already filled.
    sales.read();
    if (sales.model.held().size() != 50 || sales.model.sales().size() != 200) {
        state.SkipWithError("the pages or the holds were not taken in");
        return;
    }
    for (auto _ : state) {
        const double began = threadSeconds();
        sales.read();
        // Covers all that this thread does in the round, from starting the refresh to handling the
        // answers, but not the building of the pages.
        state.SetIterationTime(threadSeconds() - began);
    }
}
// Manual time makes the benchmark report the values given to `SetIterationTime` instead of the
// wall clock, which would include waiting for the pool.
BENCHMARK(TwoFirstPagesOf200With50HoldsReconciled)->UseManualTime()->Unit(benchmark::kMillisecond);

// `sales` comes before `view` so that the view, whose root item refers to the model, is destroyed
// first. The host's QML file also lies in the folder of `sales`.
struct SheetOnScreen {
    Sales sales;
    QQuickView view;

    SheetOnScreen()
    {
        // The slot's `open` is bound to the model's `shown`, so the benchmark opens and closes the
        // sheet through the model alone. The property name passed after the text must match the
        // required property `sales` declared in it.
        bench::showSheetHost(view, sales.folder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property SquareSalesModel sales
    color: Theme.colors.background
    SheetSlot {
        open: root.sales.shown
        sourceComponent: SquareSalesSheet { sales: root.sales }
    }
}
)", QStringLiteral("sales"),
                             &sales.model);
    }
};

void SalesSheetWith200RowsToItsFirstFrame(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<SheetOnScreen>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        // The timed part runs from here to the grabbed frame. Unlike the benchmark above, it
        // includes the wait for the pool's reads, since the frame is wanted with the rows in it.
        shown.sales.model.show(SquareSalesModel::Tab::sales);
        while (shown.sales.model.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        // Closing is left out of the time. The frame grabbed after it lets the scene take in the
        // closed state before the next round opens the sheet again.
        state.PauseTiming();
        shown.sales.model.close();
        (void)shown.view.grabWindow();
        // Objects handed to `deleteLater` are destroyed now, while the clock is paused, so their
        // cost does not fall into the next round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    // Counted after the last close, so the check relies on the model keeping its rows when the
    // sheet is closed.
    if (shown.sales.model.saleRows()->rowCount() != 200) state.SkipWithError("the sheet did not show 200 sales");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(SalesSheetWith200RowsToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
