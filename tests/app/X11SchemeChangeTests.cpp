// A scheme change reaches every window on the screen at once: on a real X server with openbox and
// no compositor, drawn by the software renderer, the lead window partly covered by the appearance
// window shows the new scheme in its visible strip without being activated.
#include "AppTestSupport.h"
#include "LaunchedApp.h"

#include "app/platform/AppAppearance.h"
#include "app/shell/SecondaryWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

namespace {

// Whether the screen shows a dark colour at `point`, as a person sees it.
bool darkOnScreen(QPoint point)
{
    const QImage seen = QGuiApplication::primaryScreen()->grabWindow(0, point.x(), point.y(), 1, 1).toImage();
    return !seen.isNull() && seen.pixelColor(0, 0).lightnessF() < 0.5;
}

}  // namespace

class X11SchemeChangeTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // As on a machine without a usable GPU.
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
    void init() { failOnQmlWarnings(); }

    void theLeadWindowBehindTheAppearanceWindowFollowsTheScheme()
    {
        AppTestHome home;
        const auto delegate = launchedApp(home);
        delegate->appearance().setForced(ThemeScheme::light);
        delegate->openCapture();
        QQuickWindow* lead = nullptr;
        QTRY_VERIFY((lead = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow())) != nullptr);
        QTRY_VERIFY(lead->isExposed());
        lead->setPosition(40, 40);
        delegate->openAppearance();
        SecondaryWindow* appearance = delegate->appearanceWindow();
        QVERIFY(appearance);
        QTRY_VERIFY(appearance->isActive());
        appearance->setPosition(lead->x() + 160, lead->y() + 120);
        // A strip of the lead window left in sight beside the appearance window.
        const QPoint strip = lead->mapToGlobal(QPoint(lead->width() - 40, 60));
        QTRY_VERIFY(!appearance->frameGeometry().contains(strip));
        QTRY_VERIFY(!darkOnScreen(strip));

        delegate->appearance().setForced(ThemeScheme::dark);
        QTRY_VERIFY2(darkOnScreen(strip), "the lead window keeps the light look");
        QVERIFY(appearance->isActive());
    }
};

TARNEL_TEST_SUITE(X11SchemeChangeTests);

}  // namespace tarnel::testing

#include "X11SchemeChangeTests.moc"
