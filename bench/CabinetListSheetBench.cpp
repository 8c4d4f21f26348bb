// The cabinet list sheet over a 20,000-item catalog: "Match to catalog" on a 200-row list with the
// catalog's index built once for the sheet, a key typed into a row's item search, and one PDF page
// drawn at the size sent to the AI. Then the sheet's view as the composer shows it: a list of 200
// and of 2,000 lines pasted, matched and drawn, one row ticked in the 2,000-line review, and the
// longest the GUI thread goes without turning its event loop while 2,000 lines are matched.
// Goals: 50 ms for 200 lines, 500 ms for 2,000, one 16 ms frame for a tick, and no stall of the
// GUI thread longer than a tick's frame during the match.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/cabinetlist/ListPDFFile.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace tarnel {
namespace {

SharedInventoryItems largeCatalog()
{
    static const SharedInventoryItems items =
        std::make_shared<const std::vector<InventoryItem>>(testing::generatedCabinetCatalog(54));
    return items;
}

std::string twoHundredRows()
{
    static constexpr std::array<const char*, 10> rows{
        "2 x B30",    "SB36 - 1",       "W3030 (3)", "DB18 qty 2",         "36\" sink base", "base 30 wide 3 drawers",
        "30x42 wall", "B24_SW $210.00", "W3036_SWx", "zz99 special order",
    };
    std::string text;
    for (std::size_t index = 0; index < 200; ++index) text += std::string(rows[index % rows.size()]) + "\n";
    return text;
}

CabinetListHost quietHost()
{
    CabinetListHost host;
    host.quoteSKUs = [] { return std::vector<std::string>{}; };
    host.isCurrent = [] { return true; };
    return host;
}

// The match started and its result taken, as the GUI thread's event loop hands it over.
void matchAndWait(CabinetListSheet& sheet)
{
    sheet.match();
    while (sheet.matching()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void sheetMatchesTwoHundredRows(benchmark::State& state)
{
    CabinetListSheet sheet(quietHost(), largeCatalog(), 1, twoHundredRows());
    matchAndWait(sheet);
    for (auto _ : state) {
        matchAndWait(sheet);
        benchmark::DoNotOptimize(sheet.review());
    }
    state.counters["rows"] = static_cast<double>(sheet.review()->rows().size());
    state.counters["items"] = static_cast<double>(largeCatalog()->size());
}
BENCHMARK(sheetMatchesTwoHundredRows)->Unit(benchmark::kMillisecond);

// One key of a query typed into a row's item search, over the review's shared index.
void rowSearchKey(benchmark::State& state)
{
    CabinetListSheet sheet(quietHost(), largeCatalog(), 1, twoHundredRows());
    matchAndWait(sheet);
    sheet.openSearch(3);
    static constexpr std::array<const char*, 8> keys{"b",     "ba",     "bas",     "base",
                                                     "base ", "base 3", "base 30", "base 30 d"};
    std::size_t key = 0;
    for (auto _ : state) {
        sheet.setSearchQuery(keys[key++ % keys.size()]);
        benchmark::DoNotOptimize(sheet.searchResults());
    }
}
BENCHMARK(rowSearchKey)->Unit(benchmark::kMicrosecond);

void drawPdfPage(benchmark::State& state)
{
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int line = 0; line < 40; ++line)
            painter.drawText(50, 40 + line * 18,
                             QStringLiteral("%1  B%2  Base cabinet  x2").arg(line + 1).arg(12 + line));
    }
    const IsolatedPDFPages::Document isolated(bytes);
    const QSizeF points = isolated.describe().pageSizes.value(0);
    for (auto _ : state) benchmark::DoNotOptimize(ListPDFFile::draw(isolated, points, 0));
}
BENCHMARK(drawPdfPage)->Unit(benchmark::kMillisecond);

// A customer's list as it is pasted: a quantity, a SKU and words, a line in ten left to pick.
std::string pastedLines(std::size_t lines)
{
    static constexpr std::array<const char*, 10> rows{
        "3  SB36  right door, maple shaker, soft close", "2  B30  two doors, maple shaker",
        "1  W3030  wall, glass doors",                   "4  DB18  three drawers",
        "1  36\" sink base  soft close",                 "2  base 30 wide 3 drawers",
        "1  30x42 wall  left hinge",                     "2  B24_SW  $210.00",
        "1  W3036_SWx  assembled",                       "1  zz99  special order",
    };
    std::string text;
    for (std::size_t index = 0; index < lines; ++index) text += std::string(rows[index % rows.size()]) + "\n";
    return text;
}

// The sheet in its view over the panel, as the quote composer hosts it.
template <std::size_t Lines>
struct ListOnScreen {
    QTemporaryDir folder;
    CabinetListSheet sheet{quietHost(), largeCatalog(), 1, ""};
    std::string text = pastedLines(Lines);
    QQuickView view;

    ListOnScreen()
    {
        bench::showSheetHost(view, folder.filePath(QStringLiteral("SheetHost.qml")), R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    id: root
    required property CabinetListSheet sheet
    CabinetListSheetView { sheet: root.sheet; open: true }
}
)", QStringLiteral("sheet"),
                             &sheet);
    }

    // Back to an empty text stage, drawn, and the delegates the view gave up deleted, as the event
    // loop deletes them between a user's lists: none of that is the next list's cost.
    void clear()
    {
        sheet.editText();
        sheet.setText("");
        (void)view.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The list pasted into the empty text stage, matched and drawn.
    void pasteMatchAndDraw()
    {
        sheet.setText(text);
        matchAndWait(sheet);
        benchmark::DoNotOptimize(view.grabWindow().constBits());
    }

    // The same, giving the longest stretch in nanoseconds that the GUI thread spent without
    // turning its event loop, from the paste to the drawn review: a timer that fires as often as
    // the loop turns notes each turn.
    qint64 longestStall()
    {
        clear();
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        const auto turned = [&clock, &last, &longest] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        };
        QTimer beat;
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, turned);
        clock.start();
        beat.start();
        sheet.setText(text);
        matchAndWait(sheet);
        beat.stop();
        benchmark::DoNotOptimize(view.grabWindow().constBits());
        turned();
        return longest;
    }
};

template <std::size_t Lines>
void listPastedMatchedAndDrawn(benchmark::State& state)
{
    auto& shown = bench::kept<ListOnScreen<Lines>>();
    if (bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) {
        state.PauseTiming();
        shown.clear();
        state.ResumeTiming();
        shown.pasteMatchAndDraw();
    }
    state.counters["rows"] = static_cast<double>(shown.sheet.rows().count());
    bench::reportResidentMemory(state);
}
BENCHMARK(listPastedMatchedAndDrawn<200>)->Unit(benchmark::kMillisecond);
BENCHMARK(listPastedMatchedAndDrawn<2000>)->Unit(benchmark::kMillisecond);

// One row's include box ticked or unticked in a matched 2,000-line review, to the next frame.
void rowTickedInATwoThousandLineReview(benchmark::State& state)
{
    auto& shown = bench::kept<ListOnScreen<2000>>();
    if (bench::failOnQmlWarnings(state)) return;
    if (!shown.sheet.review()) {
        shown.clear();
        shown.pasteMatchAndDraw();
    }
    bool included = true;
    for (auto _ : state) {
        included = !included;
        shown.sheet.setIncluded(3, included);
        benchmark::DoNotOptimize(shown.view.grabWindow().constBits());
    }
    if (!shown.sheet.review()->rows()[3].included) shown.sheet.setIncluded(3, true);
}
BENCHMARK(rowTickedInATwoThousandLineReview)->Unit(benchmark::kMillisecond);

// The windows answer while 2,000 lines are matched: the GUI thread's longest stall from the paste
// to the drawn review, the review's delegates and its first frame included.
void guiThreadStallDuringATwoThousandLineMatch(benchmark::State& state)
{
    auto& shown = bench::kept<ListOnScreen<2000>>();
    if (bench::failOnQmlWarnings(state)) return;
    qint64 longest = 0;
    for (auto _ : state) longest = std::max(longest, shown.longestStall());
    state.counters["longest_stall_ms"] = static_cast<double>(longest) / 1e6;
}
BENCHMARK(guiThreadStallDuringATwoThousandLineMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
