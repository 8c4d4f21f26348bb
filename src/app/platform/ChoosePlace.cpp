#include "app/platform/ChoosePlace.h"

#include "app/platform/DialogParent.h"

#include <QDir>
#include <QFileDialog>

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

}  // namespace tarnel
