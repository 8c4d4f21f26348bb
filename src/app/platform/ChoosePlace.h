#pragma once

#include "app/platform/DialogFolder.h"

#include <QString>
#include <QStringList>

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
    // What is saved: a PDF or a theme file starts with the documents, pictures with the pictures.
    FileKind files = FileKind::document;
    // The last folder used for `files`; the dialog opens there while it exists (`startingFolder`).
    QString folder;
};

// Asks for a place and answers on the GUI thread with the chosen path, or none for a cancel.
using ChoosePlace = std::function<void(const PlaceRequest&, std::function<void(std::optional<QString>)>)>;

// The desktop's own file dialog, over the window that asked, answering while `context` lives. It
// opens in `startingFolder(request.folder, request.files)` and proposes the name there, a path
// that saves as it reads.
void chooseWithFileDialog(QObject* context, const PlaceRequest& request,
                          std::function<void(std::optional<QString>)> chosen);

// The desktop's file dialog for one existing file of `filter` and `kind` to read, over the window
// that asked: it opens in `startingFolder(folder, kind)`, and `folder` (kept by `context`) becomes
// the chosen file's. Answers with the path while `context` lives; a cancel answers nothing.
void chooseFileToRead(QObject* context, const QString& message, const QString& filter, FileKind kind, QString& folder,
                      std::function<void(const QString& path)> chosen);

// The same for several files at once, answered together.
void chooseFilesToRead(QObject* context, const QString& message, const QString& filter, FileKind kind,
                       QString& folder, std::function<void(const QStringList& paths)> chosen);

}  // namespace tarnel
