// The cabinet list sheet over a 20,000-item catalog: "Match to catalog" on a 200-row list with the
// catalog's index built once for the sheet, a key typed into a row's item search, and one PDF page
// drawn at the size sent to the AI. Then the sheet's view as the composer shows it: a list of 200
// and of 2,000 lines pasted, matched and drawn, and one row ticked in the 2,000-line review.
// Goals: 50 ms for 200 lines, 500 ms for 2,000, one 16 ms frame for a tick.
#include "QtBenchProcess.h"
#include "SheetHostView.h"
#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/models/cabinetlist/ListPDFFile.h"
#include "core/cabinetlist/Catalog.h"
#include "support/GeneratedCabinetCatalog.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QQuickView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

void sheetMatchesTwoHundredRows(benchmark::State& state)
{
    CabinetListSheet sheet(quietHost(), largeCatalog(), 1, twoHundredRows());
    sheet.match();
    for (auto _ : state) {
        sheet.match();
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
    sheet.match();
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

    // Back to an empty text stage, then the list pasted, matched and drawn.
    void pasteMatchAndDraw()
    {
        sheet.editText();
        sheet.setText("");
        (void)view.grabWindow();
        sheet.setText(text);
        sheet.match();
        benchmark::DoNotOptimize(view.grabWindow().constBits());
    }
};

template <std::size_t Lines>
void listPastedMatchedAndDrawn(benchmark::State& state)
{
    auto& shown = bench::kept<ListOnScreen<Lines>>();
    if (bench::failOnQmlWarnings(state)) return;
    for (auto _ : state) shown.pasteMatchAndDraw();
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
    if (!shown.sheet.review()) shown.pasteMatchAndDraw();
    bool included = true;
    for (auto _ : state) {
        included = !included;
        shown.sheet.setIncluded(3, included);
        benchmark::DoNotOptimize(shown.view.grabWindow().constBits());
    }
    if (!shown.sheet.review()->rows()[3].included) shown.sheet.setIncluded(3, true);
}
BENCHMARK(rowTickedInATwoThousandLineReview)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
