// "Show older" in the sales history: a page of 200 entries read from the text of the server's
// answer on the worker, handed back, laid under 5,000 listed entries, and the screenful of its
// cards that the sheet then shows made. Wall time from the read page to that: under 1 ms; also
// given from the answer's text and from the press.
#include "BenchOnce.h"
#include "HistoryAnswer.h"
#include "SignedInService.h"
#include "app/models/Blocking.h"
#include "app/models/history/SalesHistoryModel.h"
#include "core/common/Clock.h"
#include "core/history/SalesHistoryReader.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tarnel {
namespace {

// What the client's read gives for an answer's text: the endpoint's reader, without the request.
SalesHistoryPage readPage(const std::string& answer)
{
    std::string body = answer;  // the client hands the reader its own body
    auto page = SalesHistoryReader::page(body);
    if (!page) throw std::runtime_error("the history answer was left to the full reader");
    return std::move(*page);
}

using Moment = std::chrono::steady_clock::time_point;

// When the worker last had an older page's answer in hand, and when it had read its page.
std::atomic<Moment> answered;
std::atomic<Moment> pageReadAt;

SalesHistoryService pagedService()
{
    SalesHistoryService made;
    bench::answerAsSignedIn(made);
    made.read = [](const ServerAccess&, SalesHistoryFilter, std::optional<std::int64_t> before, std::string) {
        static const SalesHistoryPage listed = readPage(bench::historyAnswer(0, 5000));
        // The answer's text as the worker holds it once the request is done.
        static const std::string older = bench::historyAnswer(5000, 200);
        if (!before) return startOnThreadPool([] { return listed; });
        return startOnThreadPool([] {
            answered = std::chrono::steady_clock::now();
            SalesHistoryPage page = readPage(older);
            pageReadAt = std::chrono::steady_clock::now();
            return page;
        });
    };
    return made;
}

// The cards a 640-point sheet shows at once, and some.
constexpr std::size_t screenful = 12;

void waitWhileLoading(const SalesHistoryModel& model)
{
    while (model.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Where a figure starts: the page read and handed back to the GUI thread, the answer's text in
// the worker's hands (the request's own send and wait left out, as no server answers here), or
// the press of "Show older". CPU time is the GUI thread's.
enum class Start { pageRead, answer, press };

void olderPageAppended(benchmark::State& state, Start start)
{
    SalesHistoryModel model(pagedService(), [] { return SalesHistoryModel::Demo{}; }, Clock::system(), "UTC");
    model.show();
    waitWhileLoading(model);
    for (auto _ : state) {
        state.PauseTiming();
        model.search();
        waitWhileLoading(model);
        state.ResumeTiming();
        const Moment pressed = std::chrono::steady_clock::now();
        model.more();
        waitWhileLoading(model);
        // The list scrolled to the new rows shows a screenful of their cards.
        for (std::size_t row = 5000; row < 5000 + screenful && row < model.entries().size(); ++row)
            benchmark::DoNotOptimize(model.cards().card(row).amount.size());
        const Moment shown = std::chrono::steady_clock::now();
        const Moment from = start == Start::press ? pressed : start == Start::answer ? answered.load() : pageReadAt.load();
        state.SetIterationTime(std::chrono::duration<double>(shown - from).count());
    }
    if (model.entries().size() != 5200) state.SkipWithError("the older page was not laid under the 5,000");
}

// The goal's figure: the read page appended to the list.
void olderHistoryPageAppendedTo5000(benchmark::State& state) { olderPageAppended(state, Start::pageRead); }
BENCHMARK(olderHistoryPageAppendedTo5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(50));

// The same with the page's read from the answer's text on the worker.
void olderHistoryPageFromItsAnswer(benchmark::State& state) { olderPageAppended(state, Start::answer); }
BENCHMARK(olderHistoryPageFromItsAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(50));

// And from the press, its hand-off to the worker included.
void olderHistoryPageFromThePress(benchmark::State& state) { olderPageAppended(state, Start::press); }
BENCHMARK(olderHistoryPageFromThePress)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(50));

}  // namespace
}  // namespace tarnel
