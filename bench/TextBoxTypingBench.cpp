// A key typed at the end of a multi-line box holding 30 lines, more than it shows, to the window's
// next frame: the describe sheet's box for the description, at the panel's size, drawn whole by a
// grab and as the window draws it, only what changed (set QT_QPA_UPDATE_IDLE_TIME=0 so that the
// platform's wait before a frame is not counted). Goal: well within the 8 ms of a key in the search.
#include "QtBenchProcess.h"
#include "SheetHostView.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QVariantMap>

#include <benchmark/benchmark.h>

namespace {

// Thirty lines of a copied quote, as a person pastes one to describe.
QString thirtyLines()
{
    QString text;
    for (int line = 1; line <= 30; ++line)
        text += QStringLiteral("%1. B30_WS Wall cabinet, shaker white, 30 in wide × 2   $378.00\n").arg(line);
    return text;
}

// The describe sheet's box holding the 30 lines, the cursor at their end, drawn once.
struct DescriptionBox {
    QTemporaryDir folder;
    QQuickView view;
    QQuickItem* editor = nullptr;

    DescriptionBox()
    {
        tarnel::bench::showSheetHost(view, folder.filePath(QStringLiteral("BoxHost.qml")), R"(
import QtQuick
import Tarnel
Rectangle {
    id: root
    required property string typed
    color: Theme.colors.background
    DescribeWordsBox {
        x: 24
        y: 24
        width: parent.width - 48
        height: 200
        text: root.typed
        onEdited: text => root.typed = text
        Component.onCompleted: editor.objectName = "describeWords"
    }
}
)",
                                     QVariantMap{{QStringLiteral("typed"), thirtyLines()}});
        editor = tarnel::bench::namedItem(view.contentItem(), QStringLiteral("describeWords"));
        if (!editor) return;
        editor->forceActiveFocus();
        editor->setProperty("cursorPosition", editor->property("length"));
        (void)view.grabWindow();
    }
};

void reportRenderer(benchmark::State& state, QQuickView& view)
{
    const bool software = view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    state.SetLabel(software ? "Qt Quick software renderer" : "hardware renderer");
}

// A letter, then Backspace, and so on, each to the frame drawn; the box holds its 30 lines still.
void keyTypedInTheDescriptionOf30Lines(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<DescriptionBox>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    if (!shown.editor) {
        state.SkipWithError("the view shows no box to type in");
        return;
    }
    const QString before = shown.editor->property("text").toString();
    bool letter = true;
    for (auto _ : state) {
        tarnel::bench::typeLetterOrBackspace(shown.view, letter);
        const QImage frame = shown.view.grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
        letter = !letter;
    }
    if (!letter) tarnel::bench::typeLetterOrBackspace(shown.view, false);
    if (shown.editor->property("text").toString() != before) state.SkipWithError("the keys did not reach the box");
    reportRenderer(state, shown.view);
    tarnel::bench::failOnQmlWarnings(state);
}

BENCHMARK(keyTypedInTheDescriptionOf30Lines)->Unit(benchmark::kMillisecond);

// The same to the window's own next frame, which draws only what changed, where a grab draws all.
void keyTypedInTheDescriptionOf30LinesToItsFrame(benchmark::State& state)
{
    auto& shown = tarnel::bench::kept<DescriptionBox>();
    if (tarnel::bench::failOnQmlWarnings(state)) return;
    if (!shown.editor) {
        state.SkipWithError("the view shows no box to type in");
        return;
    }
    const QString before = shown.editor->property("text").toString();
    bool letter = true;
    for (auto _ : state) {
        tarnel::bench::typeLetterOrBackspace(shown.view, letter);
        if (!tarnel::bench::waitForFrameOf(shown.view)) {
            state.SkipWithError("the key drew no frame within two seconds");
            break;
        }
        letter = !letter;
    }
    if (!letter) tarnel::bench::typeLetterOrBackspace(shown.view, false);
    (void)tarnel::bench::waitForFrameOf(shown.view);
    if (shown.editor->property("text").toString() != before) state.SkipWithError("the keys did not reach the box");
    reportRenderer(state, shown.view);
    tarnel::bench::failOnQmlWarnings(state);
}
BENCHMARK(keyTypedInTheDescriptionOf30LinesToItsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
