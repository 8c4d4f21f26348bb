#include "app/platform/ChoosePlace.h"

#include "app/platform/DialogParent.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace tarnel {

void chooseWithFileDialog(QObject* context, const PlaceRequest& request,
                          std::function<void(std::optional<QString>)> chosen)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, request.message);
    if (!request.folder.isEmpty()) dialog->setDirectory(request.folder);
    if (request.kind == PlaceRequest::Kind::folder) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setLabelText(QFileDialog::Accept, request.prompt);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setNameFilter(request.filter);
        dialog->selectFile(request.folder.isEmpty() ? request.name : QDir(request.folder).filePath(request.name));
    }
    askOverAskingWindow(
        std::move(dialog),
        [chosen = std::move(chosen)](QDialog& shown, int result) {
            if (!chosen) return;
            const QStringList files = static_cast<QFileDialog&>(shown).selectedFiles();
            chosen(result == QDialog::Accepted && !files.isEmpty() ? std::optional<QString>(files.front())
                                                                   : std::nullopt);
        },
        context);
}

void chooseFileToRead(QObject* context, const QString& message, const QString& filter, QString& folder,
                      std::function<void(const QString& path)> chosen)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, message);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    // Never the process's working folder.
    const QString start = !folder.isEmpty() && QDir(folder).exists()
                              ? folder
                              : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!start.isEmpty()) dialog->setDirectory(start);
    // `folder` belongs to `context`, which the answer needs alive.
    askOverAskingWindow(
        std::move(dialog),
        [&folder, chosen = std::move(chosen)](QDialog& shown, int result) {
            const QStringList files = static_cast<QFileDialog&>(shown).selectedFiles();
            if (result != QDialog::Accepted || files.isEmpty()) return;
            folder = QFileInfo(files.front()).absolutePath();
            if (chosen) chosen(files.front());
        },
        context);
}

}  // namespace tarnel
