#include "app/platform/ScreenGrab.h"

#include "app/platform/ScreenSelection.h"
#include "app/platform/ScreenSelectionWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace tarnel {

namespace {

// What the window manager needs to draw what lay under our windows once they are gone.
constexpr int settleMs = 120;

QImage readScreen(QScreen& screen) { return screen.grabWindow(0).toImage(); }

}  // namespace

ScreenGrab::ScreenGrab(ScreenReader reader, QObject* parent)
    : QObject(parent), reader_(reader ? std::move(reader) : ScreenReader(readScreen))
{
}

ScreenGrab::~ScreenGrab()
{
    for (ScreenSelectionWindow* overlay : overlays_) delete overlay;
}

void ScreenGrab::grab(std::function<void(Outcome)> done)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        done(Failed{QString::fromUtf8(unsupported)});
        return;
    }
    if (isGrabbing()) {
        done(Cancelled{});
        return;
    }
    // Set at once, so that a second grab while the screens are being read is refused too.
    finish_ = [](std::optional<QRectF>, QScreen*) {};
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible()) continue;
        hidden_.append(window);
        window->hide();
    }
    QTimer::singleShot(settleMs, this, [this, done = std::move(done)]() mutable {
        frozen_.clear();
        for (QScreen* screen : QGuiApplication::screens()) {
            QImage picture = reader_(*screen);
            if (picture.isNull()) {
                finish_ = {};
                frozen_.clear();
                showHidden();
                done(Failed{QStringLiteral("The screen couldn't be read (the display it was on is no longer "
                                           "connected; grab again).")});
                return;
            }
            frozen_.push_back(std::move(picture));
        }
        select([this, done = std::move(done)](std::optional<QRectF> chosen, QScreen* screen) {
            showHidden();
            if (!chosen || !screen) return done(Cancelled{});
            const int index = static_cast<int>(QGuiApplication::screens().indexOf(screen));
            if (index < 0 || index >= static_cast<int>(frozen_.size()))
                return done(Failed{QStringLiteral("The screen couldn't be read (the display it was on is no longer "
                                                  "connected; grab again).")});
            const QImage& picture = frozen_[static_cast<std::size_t>(index)];
            const qreal scale = static_cast<qreal>(picture.width()) / screen->geometry().width();
            const QRect area = ScreenSelection::pixels(*chosen, scale).intersected(picture.rect());
            QImage cut = picture.copy(area);
            cut.setDevicePixelRatio(1);
            frozen_.clear();
            done(Picture{std::move(cut)});
        });
    });
}

void ScreenGrab::select(std::function<void(std::optional<QRectF>, QScreen*)> finish)
{
    finish_ = std::move(finish);
    const QList<QScreen*> screens = QGuiApplication::screens();
    ScreenSelectionWindow* key = nullptr;
    for (int index = 0; index < screens.size(); ++index) {
        QScreen* screen = screens[index];
        auto* overlay = new ScreenSelectionWindow(*screen, frozen_[static_cast<std::size_t>(index)],
                                                  [this, screen = QPointer<QScreen>(screen)](std::optional<QRectF> chosen) {
                                                      end(chosen, chosen ? screen.data() : nullptr);
                                                  });
        overlays_.push_back(overlay);
        overlay->show();
        if (!key && screen->geometry().contains(QCursor::pos())) key = overlay;
    }
    if (!key && !overlays_.empty()) key = overlays_.front();
    if (key) {
        key->requestActivate();
        // The overlays bypass the window manager, so the keys are taken from the server.
        key->setKeyboardGrabEnabled(true);
    }
}

void ScreenGrab::end(std::optional<QRectF> chosen, QScreen* screen)
{
    if (!finish_) return;
    // The overlay that ended the selection is still in its own event handler.
    for (ScreenSelectionWindow* overlay : std::exchange(overlays_, {})) {
        overlay->setKeyboardGrabEnabled(false);
        overlay->hide();
        overlay->deleteLater();
    }
    auto finish = std::exchange(finish_, {});
    finish(chosen, screen);
}

void ScreenGrab::showHidden()
{
    for (const QPointer<QWindow>& window : std::exchange(hidden_, {}))
        if (window) window->show();
}

}  // namespace tarnel
