#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace tarnel {

// The one way the application quits: the tray's Quit, SIGTERM and SIGINT, and the desktop session
// ending all come here. Quitting waits for the registered waits (the sign-in being saved, the phone
// connector stopping) but never longer than two seconds; only the first of the two answers counts.
// The end itself waits until no modal dialog's nested event loop runs, closing such dialogs.
class QuitCoordinator final : public QObject {
    Q_OBJECT
public:
    // A piece of work to wait for before quitting; it calls `done` when it has finished.
    using Wait = std::function<void(std::function<void()> done)>;

    static constexpr int watchdogMs = 2000;

    explicit QuitCoordinator(QObject* parent = nullptr);

    void addWait(Wait wait);
    // What finally ends the process (by default the event loop's quit).
    std::function<void()> terminate;

    void requestQuit();

Q_SIGNALS:
    // The last moment before terminating: the final clean-up runs here.
    void willTerminate();

private:
    void terminateOutsideNestedLoops();

    std::vector<Wait> waits_;
    int closingTries_ = 0;
};

}  // namespace tarnel
