// The shell's grab for Leadloom on a real X server, driven with the pointer and keys of xdotool:
// a drag over the overlays adds that area to the batch and opens the capture window, Escape opens
// nothing, and a full batch opens the window without a grab.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/models/leadcapture/LeadloomCaptureModel.h"
#include "app/platform/ScreenGrab.h"
#include "app/platform/ScreenSelectionWindow.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SecondaryWindow.h"

#include <QImage>
#include <QProcess>
#include <QTest>

#include <memory>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

void xdotoolDo(const QStringList& arguments) { xdotool(arguments); }

// The pointer to that point of the overlay, in the screen's pixels as the X server counts them.
void pointerTo(const ScreenSelectionWindow& overlay, QPoint point)
{
    const QPoint pixel = (overlay.geometry().topLeft() + point) * overlay.devicePixelRatio();
    xdotoolDo({QStringLiteral("mousemove"), QString::number(pixel.x()), QString::number(pixel.y())});
}

// The overlay of the grab the shell started, once it is on screen.
ScreenSelectionWindow* shownOverlay(AppDelegate& delegate)
{
    ScreenGrab& grab = delegate.screenGrab();
    if (!QTest::qWaitFor([&grab] { return !grab.overlays().empty() && grab.overlays().front()->isExposed(); }, 5000))
        return nullptr;
    return grab.overlays().front();
}

bool captureWindowShown(const AppDelegate& delegate)
{
    return delegate.captureWindow() && delegate.captureWindow()->isVisible();
}

}  // namespace

class X11LeadloomGrabTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { failOnQmlWarnings(); }

    // A drag of 300 × 200 points over the overlay adds a picture of that area at the screen's
    // pixels to the batch, the overlays go, and the capture window opens.
    void aDragAddsThatAreaAndOpensTheWindow()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        LeadloomCaptureModel& capture = delegate->leadloomCapture();
        QCOMPARE(capture.count(), 0);
        delegate->grabForLeadloom();
        QVERIFY(delegate->screenGrab().isGrabbing());
        ScreenSelectionWindow* overlay = shownOverlay(*delegate);
        QVERIFY(overlay);
        QVERIFY(!captureWindowShown(*delegate));
        const qreal scale = overlay->devicePixelRatio();

        pointerTo(*overlay, QPoint(100, 60));
        xdotoolDo({QStringLiteral("mousedown"), QStringLiteral("1")});
        pointerTo(*overlay, QPoint(250, 160));
        pointerTo(*overlay, QPoint(400, 260));
        xdotoolDo({QStringLiteral("mouseup"), QStringLiteral("1")});

        QTRY_COMPARE(capture.count(), 1);
        const std::string& bytes = capture.items().front().picture.data;
        const QImage picture = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
        QCOMPARE(picture.size(), (QSizeF(300, 200) * scale).toSize());
        QVERIFY(!delegate->screenGrab().isGrabbing());
        QTRY_VERIFY(delegate->screenGrab().overlays().empty());
        QTRY_VERIFY(captureWindowShown(*delegate));
    }

    // Escape on the overlay ends the grab with nothing added and no window opened.
    void escapeOpensNothing()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        delegate->grabForLeadloom();
        ScreenSelectionWindow* overlay = shownOverlay(*delegate);
        QVERIFY(overlay);
        pointerTo(*overlay, QPoint(200, 200));
        xdotoolDo({QStringLiteral("key"), QStringLiteral("Escape")});
        QTRY_VERIFY(!delegate->screenGrab().isGrabbing());
        QTRY_VERIFY(delegate->screenGrab().overlays().empty());
        // The outcome is delivered as the grab ends: nothing can arrive later.
        QCOMPARE(delegate->leadloomCapture().count(), 0);
        QVERIFY(!captureWindowShown(*delegate));
    }

    // With ten pictures in the batch the grab does not start: the window opens to send them first.
    void aFullBatchOpensTheWindowWithoutAGrab()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        LeadloomCaptureModel& capture = delegate->leadloomCapture();
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        for (int added = 0; added < 20 && capture.room() > 0; ++added) capture.add(picture);
        QCOMPARE(capture.count(), 10);
        delegate->grabForLeadloom();
        QVERIFY(!delegate->screenGrab().isGrabbing());
        QVERIFY(delegate->screenGrab().overlays().empty());
        QTRY_VERIFY(captureWindowShown(*delegate));
        QCOMPARE(capture.count(), 10);
    }
};

TARNEL_TEST_SUITE(X11LeadloomGrabTests);

}  // namespace tarnel::testing

#include "X11LeadloomGrabTests.moc"
