#pragma once

#include <QString>

#include <filesystem>
#include <functional>

class QObject;

namespace tarnel {

// Shows a folder in the desktop's file manager through `xdg-open`, watched so that a computer
// without one is told: the answer comes once the opener exits (a handler found is 0, none or a
// failed one is 3 or 4) or could not start, on the GUI thread, which never waits for it.
class DesktopFolderOpener {
public:
    // `program` stands in for `xdg-open`; tests name one that fails.
    explicit DesktopFolderOpener(QString program = QStringLiteral("xdg-open")) : program_(std::move(program)) {}

    // Calls `answered(true)` when the folder was handed to a file manager, `answered(false)` when
    // not; never once `context` is gone. The opener outlives Tarnel's own end, as its file manager does.
    void open(const std::filesystem::path& folder, QObject& context, std::function<void(bool opened)> answered) const;

private:
    QString program_;
};

}  // namespace tarnel
