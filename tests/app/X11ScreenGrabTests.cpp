// A screen grab on a real X server: this program's windows leave the screen while it is read and
// come back, the overlays take the keys and the mouse, and a drag gives that area's pixels.
#include "AppTestSupport.h"

#include "app/platform/ScreenGrab.h"
#include "app/platform/ScreenSelectionWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTest>

#include <optional>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// A window of this program, in one flat colour.
class FlatWindow final : public QRasterWindow {
public:
    explicit FlatWindow(QColor colour) : colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(0, 0), size()), colour_); }

private:
    QColor colour_;
};

// The screen as the grab reads it, with what it showed at that moment kept for the test.
struct RecordingReader {
    std::shared_ptr<std::vector<bool>> windowShown = std::make_shared<std::vector<bool>>();
    ScreenGrab::ScreenReader reader(const QWindow& watched)
    {
        return [shown = windowShown, &watched](QScreen& screen) {
            shown->push_back(watched.isVisible());
            // A screen of a known pattern: each pixel's red is its column modulo 256.
            QImage picture(screen.geometry().size() * screen.devicePixelRatio(), QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x % 256, y % 256, 40));
            return picture;
        };
    }
};

ScreenSelectionWindow* overlayOf(const ScreenGrab& grab)
{
    return grab.overlays().empty() ? nullptr : grab.overlays().front();
}

// The pixels of `area` (in points) of a screen's picture that have exactly `colour`, on a grid.
int pixelsOf(const QImage& picture, QRect area, qreal scale, QColor colour)
{
    int found = 0;
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    for (int y = pixels.top(); y <= pixels.bottom(); y += 4)
        for (int x = pixels.left(); x <= pixels.right(); x += 4)
            if (picture.rect().contains(x, y) && QColor(picture.pixel(x, y)) == colour) ++found;
    return found;
}

}  // namespace

class X11ScreenGrabTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Our window is put away while the screen is read and shown again; a drag from (100, 60) to
    // (400, 260) gives that 300 × 200 area of the screen; a second grab asked for meanwhile is
    // cancelled and leaves the first alone.
    void aDragGivesThatAreaOfTheScreen()
    {
        FlatWindow ours(Qt::red);
        ours.setGeometry(200, 150, 300, 200);
        ours.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        RecordingReader recording;
        ScreenGrab grab(recording.reader(ours));
        std::optional<ScreenGrab::Outcome> outcome;
        grab.grab([&](ScreenGrab::Outcome answered) { outcome = std::move(answered); });
        QVERIFY(grab.isGrabbing());
        QTRY_VERIFY(overlayOf(grab) && overlayOf(grab)->isExposed());
        QCOMPARE(*recording.windowShown, std::vector<bool>{false});

        std::optional<ScreenGrab::Outcome> second;
        grab.grab([&](ScreenGrab::Outcome answered) { second = std::move(answered); });
        QVERIFY(second && std::holds_alternative<ScreenGrab::Cancelled>(*second));
        QVERIFY(grab.isGrabbing());

        ScreenSelectionWindow* overlay = overlayOf(grab);
        QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
        QTest::mouseMove(overlay, QPoint(250, 160));
        QMouseEvent move(QEvent::MouseMove, QPointF(400, 260), overlay->mapToGlobal(QPointF(400, 260)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(overlay, &move);
        QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(400, 260));
        QTRY_VERIFY(outcome.has_value());
        QVERIFY(std::holds_alternative<ScreenGrab::Picture>(*outcome));
        const QImage& picture = std::get<ScreenGrab::Picture>(*outcome).image;
        const qreal scale = overlay ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1;
        QCOMPARE(picture.size(), QSize(300, 200) * scale);
        QCOMPARE(qRed(picture.pixel(0, 0)), static_cast<int>(100 * scale) % 256);
        QCOMPARE(qGreen(picture.pixel(0, 0)), static_cast<int>(60 * scale) % 256);
        QVERIFY(!grab.isGrabbing());
        QTRY_VERIFY(grab.overlays().empty());
        QTRY_VERIFY(ours.isVisible());
    }

    // Read from the X server itself, the picture never has a window of ours in it: not one on the
    // screen when the grab begins, nor one hidden a moment before; the overlays, kept from the
    // first grab, show the new picture.
    void ourWindowsAreNeverInThePicture()
    {
        const QColor magenta(255, 0, 255);
        ScreenGrab grab;
        const ScreenSelectionWindow* first = nullptr;
        for (const bool hiddenJustBefore : {false, true}) {
            FlatWindow ours(magenta);
            ours.setFlags(Qt::Window | Qt::FramelessWindowHint);
            ours.setGeometry(200, 150, 300, 200);
            ours.show();
            QVERIFY(QTest::qWaitForWindowExposed(&ours));
            QScreen* screen = ours.screen();
            const qreal scale = screen->devicePixelRatio();
            const QRect area(ours.geometry().topLeft() - screen->geometry().topLeft(), ours.size());
            // The window is on the screen as the X server reads it, so that the test can fail.
            QTRY_VERIFY(pixelsOf(screen->grabWindow(0).toImage(), area, scale, magenta) > 1000);
            if (hiddenJustBefore) ours.hide();

            std::optional<ScreenGrab::Outcome> outcome;
            grab.grab([&](ScreenGrab::Outcome answered) { outcome = std::move(answered); });
            QTRY_VERIFY(overlayOf(grab) && overlayOf(grab)->isExposed());
            const ScreenSelectionWindow* overlay = overlayOf(grab);
            QCOMPARE(pixelsOf(overlay->frozen(), area, scale, magenta), 0);
            if (!first) first = overlay;
            QCOMPARE(overlay, first);
            QTest::keyClick(overlayOf(grab), Qt::Key_Escape);
            QTRY_VERIFY(outcome.has_value());
            QVERIFY(std::holds_alternative<ScreenGrab::Cancelled>(*outcome));
            QTRY_VERIFY(ours.isVisible() != hiddenJustBefore);
        }
    }

    // Escape, a click and a sliver each end the grab as cancelled, with the overlays gone.
    void escapeAClickAndASliverCancel()
    {
        for (const char* ending : {"escape", "click", "sliver"}) {
            ScreenGrab grab([](QScreen& screen) {
                QImage picture(screen.geometry().size(), QImage::Format_RGB32);
                picture.fill(Qt::darkCyan);
                return picture;
            });
            std::optional<ScreenGrab::Outcome> outcome;
            grab.grab([&](ScreenGrab::Outcome answered) { outcome = std::move(answered); });
            QTRY_VERIFY(overlayOf(grab) && overlayOf(grab)->isExposed());
            ScreenSelectionWindow* overlay = overlayOf(grab);
            if (QByteArray(ending) == "escape") {
                QTest::keyClick(overlay, Qt::Key_A);
                QVERIFY(!outcome);
                QTest::keyClick(overlay, Qt::Key_Escape);
            } else if (QByteArray(ending) == "click") {
                QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
            } else {
                QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
                QMouseEvent move(QEvent::MouseMove, QPointF(303, 500), overlay->mapToGlobal(QPointF(303, 500)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QGuiApplication::sendEvent(overlay, &move);
                QTest::mouseRelease(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(303, 500));
            }
            QTRY_VERIFY2(outcome.has_value(), ending);
            QVERIFY2(std::holds_alternative<ScreenGrab::Cancelled>(*outcome), ending);
            QVERIFY(!grab.isGrabbing());
            QTRY_VERIFY(grab.overlays().empty());
        }
    }

    // The overlay as the user sees it: the still screen dimmed with the hint, then a selection
    // undimmed with its size under it.
    void theOverlayIsDrawn()
    {
        // A light desktop with a dark window on it, as the screen was read.
        ScreenGrab grab([](QScreen& screen) {
            QImage picture(screen.geometry().size() * screen.devicePixelRatio(), QImage::Format_RGB32);
            picture.fill(QColor(226, 232, 240));
            QPainter(&picture).fillRect(QRect(260, 240, 520, 300), QColor(40, 60, 90));
            return picture;
        });
        std::optional<ScreenGrab::Outcome> outcome;
        grab.grab([&](ScreenGrab::Outcome answered) { outcome = std::move(answered); });
        QTRY_VERIFY(overlayOf(grab) && overlayOf(grab)->isExposed());
        ScreenSelectionWindow* overlay = overlayOf(grab);
        QVERIFY(!overlay->frozen().isNull());
        QTest::qWait(200);
        const QImage hint = overlay->screen()->grabWindow(overlay->winId()).toImage();
        QDir().mkpath(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture"));
        QVERIFY(hint.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture/grab-hint.png")));
        QTest::mousePress(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
        QMouseEvent move(QEvent::MouseMove, QPointF(520, 380), overlay->mapToGlobal(QPointF(520, 380)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(overlay, &move);
        QTest::qWait(200);
        const QImage dragging = overlay->screen()->grabWindow(overlay->winId()).toImage();
        QVERIFY(dragging.save(QStringLiteral(TARNEL_GALLERY_OUTPUT "/leadcapture/grab-selection.png")));
        QTest::keyClick(overlay, Qt::Key_Escape);
        QTRY_VERIFY(outcome.has_value());
    }
};

TARNEL_TEST_SUITE(X11ScreenGrabTests);

}  // namespace tarnel::testing

#include "X11ScreenGrabTests.moc"
