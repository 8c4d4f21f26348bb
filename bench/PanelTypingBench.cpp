// A key typed into the panel's search field to the list drawn again, over a warm catalog of
// 20,000 items: the model's search, the rows and detail texts, and one frame of the real panel
// content drawn on the offscreen platform. Also reports the resident memory of the process with
// that catalog and the panel drawn.
#include "WarmCatalogHome.h"

#include "app/panel/ItemPanel.h"
#include "app/theme/ThemedRoot.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>

#include <benchmark/benchmark.h>

namespace {

using tarnel::bench::WarmHome;

// The queries a person makes typing two searches one key at a time.
constexpr std::array<const char*, 14> typedQueries{"b",     "b3",     "b30",     "b30 ",   "b30 w",  "b30 ws", "b30",
                                                   "c",     "ca",     "cab",     "cabi",   "cabinet", "cabinet 2", "cabinet 21"};

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// What the event loop does after a key besides drawing: the list's old delegates are deleted.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

struct ShownPanel {
    WarmHome home;
    std::unique_ptr<tarnel::AppModel> model = home.start();
    tarnel::ItemPanel items{*model};
    QQuickView view;

    ShownPanel()
    {
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        tarnel::AppearanceSettings settings;
        settings.reduceMotion = true;
        tarnel::ThemedRoot::of(*view.engine())
            ->show(tarnel::AppTheme(*tarnel::Theme::preset(tarnel::Theme::defaultID), settings), tarnel::ThemeScheme::light);
        view.rootContext()->setContextProperty(QStringLiteral("appModel"), model.get());
        view.rootContext()->setContextProperty(QStringLiteral("itemPanel"), &items);
        view.rootContext()->setContextProperty(QStringLiteral("panelShell"), nullptr);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(940, 590);
        view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Tarnel/qml/SearchPanelContent.qml")));
        view.show();
        // One frame to settle what the first show builds.
        (void)view.grabWindow();
    }
};

ShownPanel& panel()
{
    static ShownPanel shown;
    return shown;
}

// The model's search and the texts the views read, without drawing.
void keyToModelAndTexts(benchmark::State& state)
{
    ShownPanel& shown = panel();
    state.counters["resident_MB_shown"] = residentMegabytes();
    std::size_t next = 0;
    for (auto _ : state) {
        shown.model->setQuery(typedQueries[next++ % typedQueries.size()]);
        settle();
        benchmark::DoNotOptimize(shown.items.rows().count());
    }
    state.counters["resident_MB"] = residentMegabytes();
    state.counters["items"] = static_cast<double>(shown.model->itemCount());
}
BENCHMARK(keyToModelAndTexts)->Unit(benchmark::kMillisecond);

// The same key, then the panel's frame: bindings, the list's delegates, layout and the scene drawn
// (and read back, which a frame on screen does not need).
void keyToListDrawn(benchmark::State& state)
{
    ShownPanel& shown = panel();
    std::size_t next = 0;
    for (auto _ : state) {
        shown.model->setQuery(typedQueries[next++ % typedQueries.size()]);
        const QImage frame = shown.view.grabWindow();
        settle();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["items"] = static_cast<double>(shown.model->itemCount());
    state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(keyToListDrawn)->Unit(benchmark::kMillisecond);

// A frame of the panel with nothing changed: what drawing costs without a key.
void unchangedFrame(benchmark::State& state)
{
    ShownPanel& shown = panel();
    for (auto _ : state) {
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(unchangedFrame)->Unit(benchmark::kMillisecond);

// The model's search alone, without the panel's texts.
void keyToModel(benchmark::State& state)
{
    WarmHome& home = panel().home;
    static std::unique_ptr<tarnel::AppModel> model = home.start();
    std::size_t next = 0;
    for (auto _ : state) {
        model->setQuery(typedQueries[next++ % typedQueries.size()]);
        benchmark::DoNotOptimize(model->results().size());
    }
    state.counters["resident_MB"] = residentMegabytes();
}
BENCHMARK(keyToModel)->Unit(benchmark::kMillisecond);

}  // namespace
