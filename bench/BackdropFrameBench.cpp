#include "QtBenchProcess.h"
#include "app/theme/MovingBackdropItem.h"
#include "core/theme/AppTheme.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace tarnel {
namespace {

// One frame of each moving backdrop at the search panel's size, painted as the window draws it;
// at 30 frames a second a frame must stay well under 8 ms.
void DrawBackdropFrame(benchmark::State& state)
{
    const auto kind = static_cast<ThemeBackdrop>(state.range(0));
    const AppTheme::Colors& colors = AppTheme::standard().colorSet(ThemeScheme::dark, false);
    QImage canvas(940, 590, QImage::Format_ARGB32_Premultiplied);
    double time = 0;
    for (auto _ : state) {
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        MovingBackdropItem::drawFrame(painter, kind, time, QSizeF(940, 590), colors, true);
        time += 1.0 / 30;
    }
    state.SetLabel(std::string(rawValue(kind)));
}
BENCHMARK(DrawBackdropFrame)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnel
