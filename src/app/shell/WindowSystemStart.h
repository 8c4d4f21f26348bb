#pragma once

#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

namespace tarnel {

// Qt's start on the window system, made as the application object is. Where Qt cannot open it (no
// display, one that does not answer, a platform that does not start) it ends the process with an
// abort, a core dump and its advice to reinstall the application, which mends none of these. While
// this lives, Qt's messages are held: a fatal one ends the process with `sentence` on standard error
// and status 1 instead, the held ones unsaid; `end()` hands the held ones on to the handler before.
class WindowSystemStart {
public:
    explicit WindowSystemStart(std::string sentence);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    void end();

private:
    struct Held {
        QtMsgType type;
        std::string file, function, category, message;
        int line;
    };
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::string sentence_;
    QtMessageHandler before_;
    std::mutex mutex_;  // Qt may say something on another thread of its own
    std::vector<Held> held_;
    bool ended_ = false;
};

}  // namespace tarnel
