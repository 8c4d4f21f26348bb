#pragma once

#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace tarnel {

// What a save asks of the user: a file to write (named `name`, of `filter`) or a folder.
struct PlaceRequest {
    enum class Kind { file, folder };
    Kind kind = Kind::file;
    QString name;
    QString filter;
    QString prompt;
    QString message;
    // A PDF starts with the documents, pictures with the pictures.
    bool document = false;
    // Where the dialog opens: the last folder used for the same kind, else the standard one.
    QString folder;
};

// Asks for a place and answers on the GUI thread with the chosen path, or none for a cancel.
using ChoosePlace = std::function<void(const PlaceRequest&, std::function<void(std::optional<QString>)>)>;

// The desktop's own file dialog, answering while `context` lives.
void chooseWithFileDialog(QObject* context, const PlaceRequest& request,
                          std::function<void(std::optional<QString>)> chosen);

// The desktop's file dialog for one existing file of `filter` to read, over the window that asked:
// it opens in `folder` (kept by `context`), the last one used for this kind of file, else the
// pictures folder, and `folder` becomes the chosen file's. Answers with the path while `context` lives.
void chooseFileToRead(QObject* context, const QString& message, const QString& filter, QString& folder,
                      std::function<void(const QString& path)> chosen);

}  // namespace tarnel
