#include "app/platform/ScreenGrab.h"

#include "app/platform/ScreenSelection.h"
#include "app/platform/ScreenSelectionWindow.h"
#include "app/platform/X11Desktop.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace tarnel {

namespace {

// The longest wait for what lay under our windows to be drawn again once they are gone: without a
// compositor the windows beneath redraw on their own time, which X does not report, so it is all
// of it.
constexpr int settleMs = 120;
// With a compositor, one frame of its own after our windows are unmapped draws the screen without them.
constexpr int compositorFrameMs = 17;

QImage readScreen(QScreen& screen) { return screen.grabWindow(0).toImage(); }

constexpr const char* unreadable =
    "The screen couldn't be read (the display it was on is no longer connected; grab again).";

}  // namespace

ScreenGrab::ScreenGrab(ScreenReader reader, QObject* parent)
    : QObject(parent), reader_(reader ? std::move(reader) : ScreenReader(readScreen)), cap_(new QTimer(this))
{
    cap_->setSingleShot(true);
    connect(cap_, &QTimer::timeout, this, &ScreenGrab::readNow);
}

ScreenGrab::~ScreenGrab() = default;

void ScreenGrab::grab(std::function<void(Outcome)> done)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        done(Failed{QString::fromUtf8(unsupported)});
        return;
    }
    // A grab on no screen would wait for ever.
    if (isGrabbing() || QGuiApplication::screens().isEmpty()) {
        done(Cancelled{});
        return;
    }
    // Set at once, so that a second grab while the screens are being read is refused too.
    finish_ = [](std::optional<QRectF>, QScreen*) {};
    // A window hidden a moment ago may still be on the screen until the X server has unmapped it.
    QList<QPointer<QWindow>> leaving;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) {
            hidden_.append(window);
            window->hide();
        }
        if (window->isExposed() || hidden_.contains(window)) leaving.append(window);
    }
    afterOwnWindowsLeave(std::move(leaving), [this, done = std::move(done)]() mutable { read(std::move(done)); });
}

// With none of our windows on the screen it is read at once. Otherwise X tells each window's unmap
// (its expose event, not exposed) but not when the windows beneath have drawn themselves again:
// with a compositor its next frame has them, without one the whole pause is kept.
void ScreenGrab::afterOwnWindowsLeave(QList<QPointer<QWindow>> leaving, std::function<void()> read)
{
    read_ = std::move(read);
    leaving_ = std::move(leaving);
    leftOnce_ = false;
    if (leaving_.isEmpty()) {
        QTimer::singleShot(0, this, &ScreenGrab::readNow);
        return;
    }
    cap_->start(settleMs);
    if (!X11Desktop::compositing()) return;
    for (const QPointer<QWindow>& window : leaving_) window->installEventFilter(this);
    readOnceLeft();
}

bool ScreenGrab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) readOnceLeft();
    return QObject::eventFilter(watched, event);
}

void ScreenGrab::readOnceLeft()
{
    const bool gone = std::none_of(leaving_.cbegin(), leaving_.cend(),
                                   [](const QPointer<QWindow>& window) { return window && window->isExposed(); });
    if (!gone || !read_ || leftOnce_) return;
    leftOnce_ = true;
    QTimer::singleShot(compositorFrameMs, this, &ScreenGrab::readNow);
}

void ScreenGrab::readNow()
{
    cap_->stop();
    for (const QPointer<QWindow>& window : std::exchange(leaving_, {}))
        if (window) window->removeEventFilter(this);
    if (auto read = std::exchange(read_, {})) read();
}

void ScreenGrab::read(std::function<void(Outcome)> done)
{
    frozen_.clear();
    for (QScreen* screen : QGuiApplication::screens()) {
        QImage picture = reader_(*screen);
        if (picture.isNull()) {
            finish_ = {};
            frozen_.clear();
            showHidden();
            done(Failed{QString::fromUtf8(unreadable)});
            return;
        }
        frozen_.push_back(std::move(picture));
    }
    select([this, done = std::move(done)](std::optional<QRectF> chosen, QScreen* screen) {
        showHidden();
        if (!chosen || !screen) return done(Cancelled{});
        const int index = static_cast<int>(QGuiApplication::screens().indexOf(screen));
        if (index < 0 || index >= static_cast<int>(frozen_.size())) return done(Failed{QString::fromUtf8(unreadable)});
        const QImage& picture = frozen_[static_cast<std::size_t>(index)];
        const qreal scale = static_cast<qreal>(picture.width()) / screen->geometry().width();
        const QRect area = ScreenSelection::pixels(*chosen, scale).intersected(picture.rect());
        QImage cut = picture.copy(area);
        cut.setDevicePixelRatio(1);
        frozen_.clear();
        done(Picture{std::move(cut)});
    });
}

void ScreenGrab::select(std::function<void(std::optional<QRectF>, QScreen*)> finish)
{
    finish_ = std::move(finish);
    const QList<QScreen*> screens = QGuiApplication::screens();
    ScreenSelectionWindow* key = nullptr;
    // Each screen's kept overlay, or a new one for a screen that came or moved; the others go later,
    // as the last grab's overlay may still be in its own event handler.
    std::vector<std::unique_ptr<ScreenSelectionWindow>> kept;
    for (QScreen* screen : screens) {
        const auto fitting = std::find_if(kept_.begin(), kept_.end(),
                                          [screen](const auto& overlay) { return overlay && overlay->fits(*screen); });
        kept.push_back(fitting != kept_.end() ? std::move(*fitting) : std::make_unique<ScreenSelectionWindow>(*screen));
    }
    for (std::unique_ptr<ScreenSelectionWindow>& gone : kept_)
        if (gone) gone.release()->deleteLater();
    kept_ = std::move(kept);
    for (int index = 0; index < screens.size(); ++index) {
        QScreen* screen = screens[index];
        ScreenSelectionWindow* overlay = kept_[static_cast<std::size_t>(index)].get();
        overlay->begin(frozen_[static_cast<std::size_t>(index)],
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
        overlay->release();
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

#include "moc_ScreenGrab.cpp"
