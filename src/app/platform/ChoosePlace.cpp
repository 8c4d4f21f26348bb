#include "app/platform/ChoosePlace.h"

#include "app/platform/DialogParent.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

namespace tarnel {

void chooseWithFileDialog(QObject* context, const PlaceRequest& request,
                          std::function<void(std::optional<QString>)> chosen)
{
    auto* dialog = new QFileDialog(nullptr, request.message);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!request.folder.isEmpty()) dialog->setDirectory(request.folder);
    keepOverAskingWindow(*dialog);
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
    auto answer = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(chosen));
    QObject::connect(dialog, &QFileDialog::finished, context, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result != QDialog::Accepted || files.isEmpty() || !*answer) {
            if (*answer) (*answer)(std::nullopt);
        } else {
            (*answer)(files.front());
        }
        *answer = nullptr;
    });
    dialog->open();
}

void chooseFileToRead(QObject* context, const QString& message, const QString& filter, QString& folder,
                      std::function<void(const QString& path)> chosen)
{
    auto* dialog = new QFileDialog(nullptr, message);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    // Never the process's working folder.
    const QString start = !folder.isEmpty() && QDir(folder).exists()
                              ? folder
                              : QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!start.isEmpty()) dialog->setDirectory(start);
    keepOverAskingWindow(*dialog);
    QObject::connect(dialog, &QFileDialog::fileSelected, context,
                     [&folder, chosen = std::move(chosen)](const QString& path) {
                         folder = QFileInfo(path).absolutePath();
                         chosen(path);
                     });
    dialog->open();
}

}  // namespace tarnel
