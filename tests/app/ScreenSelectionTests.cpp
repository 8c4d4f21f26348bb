// The area a drag over a screen chooses (the smallest that counts, clipping at the screen's edge,
// the size label and where it hangs, the pixels at a screen's density) and a grab where the
// screen cannot be read.
#include "AppTestSupport.h"

#include "app/platform/ScreenGrab.h"
#include "app/platform/ScreenSelection.h"

#include <QTest>

#include <optional>

namespace tarnel::testing {

class ScreenSelectionTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDragChoosesOnlyFromFourByFourPoints_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("chosen");
        const QRectF none;
        QTest::newRow("a click") << QPointF(50, 50) << QPointF(50, 50) << none;
        QTest::newRow("3 wide, however high") << QPointF(50, 50) << QPointF(53, 400) << none;
        QTest::newRow("3 high, however wide") << QPointF(50, 50) << QPointF(600, 47) << none;
        QTest::newRow("exactly 4 by 4") << QPointF(50, 50) << QPointF(54, 54) << QRectF(50, 50, 4, 4);
        QTest::newRow("up and to the left") << QPointF(300, 200) << QPointF(100, 120) << QRectF(100, 120, 200, 80);
        QTest::newRow("past the right and bottom edges") << QPointF(700, 500) << QPointF(900, 700)
                                                          << QRectF(700, 500, 100, 100);
        QTest::newRow("past the top left corner") << QPointF(20, 30) << QPointF(-50, -80) << QRectF(0, 0, 20, 30);
    }
    void aDragChoosesOnlyFromFourByFourPoints()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QRectF, chosen);
        ScreenSelection selection(QSizeF(800, 600));
        selection.press(from);
        selection.drag((from + to) / 2);
        selection.drag(to);
        const std::optional<QRectF> ended = selection.release();
        QCOMPARE(ended.value_or(QRectF()), chosen);
        // Each drag starts afresh.
        QVERIFY(!selection.current());
        selection.drag(QPointF(10, 10));
        QVERIFY(!selection.current());
    }

    void theSizeLabelShowsWholePointsAndStaysAboveTheBottom()
    {
        QCOMPARE(ScreenSelection::sizeLabel(QRectF(10, 10, 120.7, 80.2)), QStringLiteral("120 × 80"));
        // Room under the selection: 6 points under its left edge.
        QCOMPARE(ScreenSelection::labelOrigin(QRectF(40, 100, 200, 100), QSizeF(60, 14), 900), QPointF(40, 206));
        // Against the bottom of the screen: 4 points above it.
        QCOMPARE(ScreenSelection::labelOrigin(QRectF(40, 800, 200, 95), QSizeF(60, 14), 900), QPointF(40, 882));
    }

    void theAreaIsCutAtTheScreensDensity()
    {
        QCOMPARE(ScreenSelection::pixels(QRectF(100, 100, 300, 200), 2), QRect(200, 200, 600, 400));
        QCOMPARE(ScreenSelection::pixels(QRectF(100, 100, 300, 200), 1), QRect(100, 100, 300, 200));
        // Halves away from zero.
        QCOMPARE(ScreenSelection::pixels(QRectF(0.25, 0.75, 10.25, 4.25), 2), QRect(1, 2, 21, 9));
    }

    // Without an X11 display there is nothing to read: the grab says so at once, with no overlay.
    void withoutX11TheGrabFailsAtOnce()
    {
        ScreenGrab grab;
        std::optional<ScreenGrab::Outcome> outcome;
        grab.grab([&](ScreenGrab::Outcome answered) { outcome = std::move(answered); });
        QVERIFY(outcome);
        QVERIFY(std::holds_alternative<ScreenGrab::Failed>(*outcome));
        QCOMPARE(std::get<ScreenGrab::Failed>(*outcome).sentence, QString::fromUtf8(ScreenGrab::unsupported));
        QVERIFY(!grab.isGrabbing());
        QVERIFY(grab.overlays().empty());
    }
};

TARNEL_TEST_SUITE(ScreenSelectionTests);

}  // namespace tarnel::testing

#include "ScreenSelectionTests.moc"
