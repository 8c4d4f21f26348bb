// The quick look of a quote line opened to its first frame, over a warm 20,000-item catalog and a
// 30-line quote in the composer's lines section drawn on the offscreen platform: the model's key,
// the card built and worded, layout and the scene drawn (and read back, which a frame on screen
// does not need). Goal: one 16 ms frame. Also a frame with nothing changed, for comparison.
#include "QtBenchProcess.h"
#include "WarmCatalogHome.h"

#include "app/models/app/LineItemsModel.h"
#include "app/theme/ThemedRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using tarnel::bench::WarmHome;

// The view is declared after the model and the home, so it is destroyed before them and its
// bindings never outlive what they read.
struct LinesOnScreen {
    WarmHome home;
    std::unique_ptr<tarnel::AppModel> model = home.start();
    QTemporaryDir folder;
    QQuickView view;
    std::vector<QString> keys;

    LinesOnScreen()
    {
        const auto& items = model->allItems();
        // Steps of 613 spread the lines over the catalog. With 20,000 items the last is 29 * 613 =
        // 17,777, so nothing wraps round and no item is added twice.
        for (std::size_t index = 0; index < 30; ++index) model->quote().add(items[index * 613 % items.size()]);
        // Lets work that the adds left on the event loop finish before the line ids are read.
        QCoreApplication::processEvents();
        for (const tarnel::QuoteDraftLine& line : model->quote().lines())
            keys.push_back(QStringLiteral("quote:") + QString::fromStdString(line.id()));
        const QString file = folder.filePath(QStringLiteral("Lines.qml"));
        QFile source(file);
        if (source.open(QIODevice::WriteOnly))
            source.write("import QtQuick\nimport Tarnel\n"
                         "ThemeWindowBackground { id: root\n"
                         "  required property AppModel model\n  required property QuoteModel quote\n"
                         "  QuoteSectionCard { x: 20; y: 20; width: 640; title: \"Items\"\n"
                         "    QuoteLinesSection { width: parent.width; model: root.model; quote: root.quote } } }\n");
        // Closing writes out what is still buffered; the view reads the file by its path further
        // down and would otherwise find it incomplete.
        source.close();
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        tarnel::AppearanceSettings settings;
        // With motion on, a frame grabbed straight after opening could catch the card part way
        // through an animation.
        settings.reduceMotion = true;
        // The theme is set before the source is loaded, so the first bindings already read it, and
        // the scheme is fixed so that runs compare.
        tarnel::ThemedRoot::of(*view.engine())
            ->show(tarnel::AppTheme(*tarnel::Theme::preset(tarnel::Theme::defaultID), settings),
                   tarnel::ThemeScheme::light);
        // Must come before setSource: the root declares both properties as required and cannot be
        // created without them.
        view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model.get())},
                                   {QStringLiteral("quote"), QVariant::fromValue(&model->quote())}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(680, 900);
        view.setSource(QUrl::fromLocalFile(file));
        // Showing and grabbing once here keeps the cost of the very first draw out of both
        // benchmarks.
        view.show();
        (void)view.grabWindow();
    }
};

// Both benchmarks draw the same view; whichever runs first builds it, ahead of its timed loop.
LinesOnScreen& linesOnScreen() { return tarnel::bench::kept<LinesOnScreen>(); }

void quickLookOpenedToItsFirstFrame(benchmark::State& state)
{
    LinesOnScreen& shown = linesOnScreen();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    std::size_t next = 0;
    for (auto _ : state) {
        // Goes round the first four lines, 0, 1, 2, 3 and then 0 again, so no two passes in a row
        // open the same one.
        const QString& key = shown.keys[next++ % 4];
        shown.model->lineItems().showQuickLook(key);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        // The card is closed, drawn away and deleted off the clock, so the next pass has to build
        // it again.
        shown.model->lineItems().quickLookClosed(key);
        (void)shown.view.grabWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (shown.view.status() != QQuickView::Ready) state.SkipWithError("the lines were not drawn");
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(quickLookOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

void unchangedLinesFrame(benchmark::State& state)
{
    LinesOnScreen& shown = linesOnScreen();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    // Nothing changes between grabs, so the quick look's figure less this one is roughly what
    // opening the card adds.
    for (auto _ : state) {
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(unchangedLinesFrame)->Unit(benchmark::kMillisecond);

}  // namespace
