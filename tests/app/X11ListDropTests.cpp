// Text dragged from another window onto the cabinet list's editor on a real X server, the pointer
// driven by xdotool: the drag source hears back what the desktop's drag and drop tells it, so a
// source that offered only to move its text learns whether the list took it. (A source in this
// program hears the drop's own answer; one in another program hears the answer to the drag's last
// move, which the view tests check.)
#include "AppTestSupport.h"
#include "ListFixtures.h"

#include "app/models/cabinetlist/CabinetListSheet.h"
#include "app/platform/TarnelWindow.h"
#include "core/theme/AppTheme.h"

#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// A source of text in a window of its own that offers only Move, as an editor moving its selection
// does, and gives the text up when told it was moved.
const char* const dragSource = R"(import QtQuick
Rectangle {
    id: source
    property string payload
    property int heard: -1
    width: 240
    height: 160
    color: "lightblue"
    Drag.mimeData: ({ "text/plain": source.payload })
    MouseArea {
        anchors.fill: parent
        property point pressedAt
        onPressed: mouse => pressedAt = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            if (source.heard !== -1 || Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) < 12)
                return
            source.heard = -2
            source.Drag.active = true
            const action = source.Drag.startDrag(Qt.MoveAction)
            source.Drag.active = false
            if (action === Qt.MoveAction)
                source.payload = ""
            source.heard = action
        }
    }
}
)";

// The point of `item` as the X server counts the screen's pixels.
QPoint onScreen(const QQuickItem& item, QPointF point)
{
    return (item.mapToGlobal(point) * item.window()->devicePixelRatio()).toPoint();
}

// Presses at `from`, drags to `to` and lets go there, as one run of xdotool that goes on while the
// drag holds this program in its own event loop; true once it ended.
bool dragWithThePointer(QPoint from, QPoint to)
{
    TARNEL_NEEDS(missingProgram("xdotool", "xdotool"), false);
    QStringList steps = {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                         QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int step = 1; step <= 12; ++step) {
        const QPoint at = from + (to - from) * step / 12;
        steps << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    steps << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    if (!xdotool.waitForStarted(5000)) return false;
    return QTest::qWaitFor([&xdotool] { return xdotool.state() == QProcess::NotRunning; }, 20000);
}

}  // namespace

class X11ListDropTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A list within the limit goes where it is dropped and its source hears it was moved; one past
    // the limit is refused while it is dragged over the editor, so its source hears that nothing
    // was taken and keeps its text, and the sheet says why.
    void aDragSourceHearsWhetherTheListTookItsText()
    {
        FakeQuote quote;
        CabinetListSheet sheet(quote.host(), listCatalog(), 1, "B30\nW3030");
        TarnelWindow list;
        list.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        showStillTheme(*list.engine(), ThemeScheme::light);
        list.setInitialProperties({{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}});
        list.setResizeMode(QQuickView::SizeRootObjectToView);
        list.setPosition(0, 0);
        list.resize(860, 720);
        list.setSource(QUrl::fromLocalFile(QStringLiteral(TARNEL_LIST_SHEET_QML)));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("Source.qml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(dragSource);
        file.close();
        QQuickView sourceView;
        sourceView.setSource(QUrl::fromLocalFile(file.fileName()));
        sourceView.setPosition(1100, 300);
        sourceView.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sourceView));
        QQuickItem& source = *sourceView.rootObject();

        QQuickItem* editor = findNamedItem(list.contentItem(), QLatin1String("listEditor"));
        QVERIFY(editor);
        QRectF caret;
        QVERIFY(QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, caret), Q_ARG(int, 3)));
        const QPoint afterB30 = onScreen(*editor, QPointF(caret.x() + 1, caret.center().y()));
        const QPoint grip = onScreen(source, QPointF(120, 80));

        source.setProperty("payload", QStringLiteral("\nDB18 x2"));
        QVERIFY(dragWithThePointer(grip, afterB30));
        QTRY_VERIFY(source.property("heard").toInt() >= 0);
        QCOMPARE(source.property("heard").toInt(), int(Qt::MoveAction));
        QCOMPARE(source.property("payload").toString(), QString());
        QCOMPARE(sheet.text(), std::string("B30\nDB18 x2\nW3030"));

        const QString tooLong = QStringLiteral("3  SB36  right door, maple shaker, soft close\n").repeated(2500);
        source.setProperty("heard", -1);
        source.setProperty("payload", tooLong);
        QVERIFY(dragWithThePointer(grip, afterB30));
        QTRY_VERIFY(source.property("heard").toInt() >= 0);
        QCOMPARE(source.property("heard").toInt(), int(Qt::IgnoreAction));
        QCOMPARE(source.property("payload").toString(), tooLong);
        QCOMPARE(sheet.text(), std::string("B30\nDB18 x2\nW3030"));
        QCOMPARE(sheet.error(), std::optional<std::string>(CabinetListSheet::tooLong()));
    }
};

TARNEL_TEST_SUITE(X11ListDropTests);

}  // namespace tarnel::testing

#include "X11ListDropTests.moc"
