/*
 * Opens file dialogs for reading files, picking a folder or naming a file to save, and passes the
 * result to a callback. Both reading functions go through askToRead, which remembers the folder
 * used and stays silent on a cancel; chooseWithFileDialog reports a cancel as nullopt. Each dialog
 * is handed over to askOverAskingWindow, and the answer comes through the callback, not a return
 * value.
 */
#include "app/platform/ChoosePlace.h"

#include "app/platform/DialogParent.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace tarnel {

namespace {

void askToRead(QObject* context, const QString& message, const QString& filter, FileKind kind, QString& folder,
               bool several, std::function<void(const QStringList& paths)> chosen)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, message);
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    dialog->setDirectory(startingFolder(folder, kind));
    // `folder` belongs to `context`, which the answer needs alive.
    askOverAskingWindow(
        std::move(dialog),
        [&folder, chosen = std::move(chosen)](QDialog& shown, int result) {
            const QStringList files = static_cast<QFileDialog&>(shown).selectedFiles();
            if (result != QDialog::Accepted || files.isEmpty()) return;
            // Set before the callback, so a dialog opened from there can start in the new folder.
            // Picking /data/a/x.txt leaves /data/a; a cancel has returned above and leaves the
            // folder as it was.
            folder = QFileInfo(files.front()).absolutePath();
            if (chosen) chosen(files);
        },
        context);
}

}  // namespace

void chooseWithFileDialog(QObject* context, const PlaceRequest& request,
                          std::function<void(std::optional<QString>)> chosen)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, request.message);
    const QString start = startingFolder(request.folder, request.files);
    dialog->setDirectory(start);
    // A folder request uses `prompt` for its accept button and ignores `name` and `filter`; a save
    // request does the reverse.
    if (request.kind == PlaceRequest::Kind::folder) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setLabelText(QFileDialog::Accept, request.prompt);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(request.filter);
        // Fills in the suggested name with its full path: /data and x.png give /data/x.png.
        dialog->selectFile(QDir(start).filePath(request.name));
    }
    askOverAskingWindow(
        std::move(dialog),
        [chosen = std::move(chosen)](QDialog& shown, int result) {
            if (!chosen) return;
            const QStringList files = static_cast<QFileDialog&>(shown).selectedFiles();
            // A cancel must not pass on a path, even if the dialog still has one selected.
            chosen(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.front())
                                                                   : std::nullopt);
        },
        context);
}

void chooseFileToRead(QObject* context, const QString& message, const QString& filter, FileKind kind, QString& folder,
                      std::function<void(const QString& path)> chosen)
{
    askToRead(context, message, filter, kind, folder, false,
              [chosen = std::move(chosen)](const QStringList& paths) {
                  // The list has at least one path, as askToRead returns early on an empty one.
                  // `chosen` is tested here because askToRead sees this lambda, which is never
                  // empty.
                  if (chosen) chosen(paths.front());
              });
}

void chooseFilesToRead(QObject* context, const QString& message, const QString& filter, FileKind kind,
                       QString& folder, std::function<void(const QStringList& paths)> chosen)
{
    // Passed on as it is, so an empty function is caught by askToRead's own test.
    askToRead(context, message, filter, kind, folder, true, std::move(chosen));
}

}  // namespace tarnel
