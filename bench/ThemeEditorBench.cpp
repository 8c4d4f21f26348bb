// The theme editor: one slider step written to the draft and every open window drawn again (the
// editor's and a second one), goal one 16 ms frame; Apply of 16,384 characters of custom CSS,
// goal 5 ms.
#include "QtBenchProcess.h"
#include "BenchOnce.h"
#include "app/models/appearance/ThemeEditorModel.h"
#include "app/models/appearance/ThemeStore.h"
#include "app/theme/ThemedRoot.h"
#include "core/storage/JsonFileDefaultsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

using namespace tarnel;

const QByteArray editorHost = R"(
import QtQuick
import Tarnel
ThemeEditor {}
)";

// Another window drawn with the theme: a card with texts and a main button.
const QByteArray otherHost = R"(
import QtQuick
import Tarnel
ThemeWindowBackground {
    Card {
        x: 20; y: 20; width: 400; height: 200
        Column {
            x: 14; y: 14; spacing: 8
            ThemeTitle { text: "Quote" }
            ThemeText { text: "Names, amounts, and everything you read" }
            PrimaryButton { text: "Send" }
        }
    }
}
)";

struct EditorWindows {
    QTemporaryDir home;
    JsonFileDefaultsStore defaults{(home.path() + QStringLiteral("/defaults.json")).toStdString()};
    ThemeStore themes{defaults};
    QQuickView editor;
    QQuickView other;
    ThemeEditorModel* model = nullptr;

    EditorWindows()
    {
        themes.store().customize();
        show(editor, QStringLiteral("/editor.qml"), editorHost, QSize(860, 680));
        show(other, QStringLiteral("/other.qml"), otherHost, QSize(600, 400));
        model = editor.rootObject()->findChild<ThemeEditorModel*>(QStringLiteral("themeEditorModel"));
    }

    void show(QQuickView& view, const QString& name, const QByteArray& qml, QSize size)
    {
        QFile file(home.path() + name);
        (void)file.open(QIODevice::WriteOnly);
        file.write(qml);
        file.close();
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        ThemedRoot::install(*view.engine(), &themes, nullptr);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(size);
        view.setSource(QUrl::fromLocalFile(file.fileName()));
        view.show();
        (void)view.grabWindow();
    }
};

// Both windows' next frames, or false after two seconds.
bool bothDrawn(QQuickWindow& a, QQuickWindow& b)
{
    int left = 2;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (QQuickWindow* window : {&a, &b})
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
            if (--left == 0) loop.quit();
        }, Qt::SingleShotConnection);
    limit.start(2000);
    loop.exec();
    return left == 0;
}

// One slider's steps from `from` to `to`, each written to the draft and drawn in both windows.
void SliderStepRedrawsEveryWindow(benchmark::State& state, const char* field, double from, double to, double step)
{
    auto& windows = bench::kept<EditorWindows>();
    if (!windows.model) {
        state.SkipWithError("the editor did not load");
        return;
    }
    double value = from;
    for (auto _ : state) {
        value = value + step > to + 1e-9 ? from : value + step;
        QElapsedTimer clock;
        clock.start();
        windows.model->moveSlider(QString::fromLatin1(field), value);
        if (!bothDrawn(windows.editor, windows.other)) {
            state.SkipWithError("the windows were not drawn within two seconds");
            break;
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (bench::failOnQmlWarnings(state)) break;
    }
}
// The gradient angle first, as before; then the hue shift, the wallpaper's strength and the corners.
// (The panes' opacity draws nothing without a wallpaper, so no frame would come.)
BENCHMARK_CAPTURE(SliderStepRedrawsEveryWindow, gradientAngle, "gradientAngle", 0, 330, 15)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(60));
BENCHMARK_CAPTURE(SliderStepRedrawsEveryWindow, gradientShift, "gradientShift", -90, 90, 15)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(60));
BENCHMARK_CAPTURE(SliderStepRedrawsEveryWindow, wallpaperStrength, "wallpaperStrength", 0.05, 1, 0.05)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(60));
BENCHMARK_CAPTURE(SliderStepRedrawsEveryWindow, roundness, "roundness", 0, 2, 0.25)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(60));

void ApplyLongCustomCSS(benchmark::State& state)
{
    auto& windows = bench::kept<EditorWindows>();
    QString css;
    for (int rule = 0; css.size() < 16384 - 40; ++rule)
        css += QStringLiteral(".row-%1 { color: #1a2b3c; margin: 2px; }\n").arg(rule);
    css.truncate(16384);
    bool alternate = false;
    for (auto _ : state) {
        // Each Apply stores a change, as a user's does.
        alternate = !alternate;
        const QString typed = alternate ? css : css.left(16380);
        benchmark::DoNotOptimize(windows.model->applyCSS(typed));
    }
}
BENCHMARK(ApplyLongCustomCSS)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(100));

}  // namespace
