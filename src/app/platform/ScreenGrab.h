#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QScreen;

namespace tarnel {

class ScreenSelectionWindow;

// Lets the user drag a rectangle over any screen and gives that area as a picture. X11 without a
// compositor has no see-through windows, so every screen is read first, with this program's own
// windows out of the way, and the overlays show that still picture; the chosen area is cut from
// it at the screen's pixel density. The overlays are kept between grabs. Main thread only.
class ScreenGrab final : public QObject {
    Q_OBJECT
public:
    struct Picture {
        QImage image;
    };
    struct Failed {
        QString sentence;
    };
    struct Cancelled {};
    // Kept for systems that ask before a program reads the screen; X11 never does.
    struct NeedsPermission {};
    using Outcome = std::variant<Picture, Failed, Cancelled, NeedsPermission>;

    // Reads each screen as it shows now; the default asks the screen itself.
    using ScreenReader = std::function<QImage(QScreen&)>;

    explicit ScreenGrab(ScreenReader reader = {}, QObject* parent = nullptr);
    ~ScreenGrab() override;

    static constexpr const char* unsupported =
        "Grabbing part of the screen needs an X11 desktop. Drag pictures into this window or paste them instead.";

    // True while the overlays are up.
    bool isGrabbing() const { return static_cast<bool>(finish_); }
    // The whole grab; `done` is called once on the main thread with the outcome. A grab asked
    // for while one is on screen is cancelled at once and leaves that one alone.
    void grab(std::function<void(Outcome)> done);

    // The overlays on screen, for tests.
    const std::vector<ScreenSelectionWindow*>& overlays() const { return overlays_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void read(std::function<void(Outcome)> done);
    // Calls `read` once this program's windows are off the screen (see the definition).
    void afterOwnWindowsLeave(QList<QPointer<QWindow>> leaving, std::function<void()> read);
    void readOnceLeft();
    void readNow();
    void select(std::function<void(std::optional<QRectF>, QScreen*)> finish);
    void end(std::optional<QRectF> chosen, QScreen* screen);
    void showHidden();

    ScreenReader reader_;
    // The overlays on screen during a selection; `kept_` owns them, one per screen, between grabs.
    std::vector<ScreenSelectionWindow*> overlays_;
    std::vector<std::unique_ptr<ScreenSelectionWindow>> kept_;
    // While this program's windows leave the screen: those still on it, and the read to do after.
    QList<QPointer<QWindow>> leaving_;
    std::function<void()> read_;
    QTimer* cap_ = nullptr;
    bool leftOnce_ = false;
    std::vector<QImage> frozen_;
    std::function<void(std::optional<QRectF>, QScreen*)> finish_;
    // This program's windows put away while the screens were read; shown again afterwards.
    QList<QPointer<QWindow>> hidden_;
};

}  // namespace tarnel
