#include "app/platform/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnel {

namespace {

bool usable(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isAbsolute() && QDir(folder).exists(); }

}  // namespace

QString startingFolder(const QString& last, FileKind kind)
{
    if (usable(last)) return QDir::cleanPath(last);
    // The standard location is named whether or not the folder was ever made.
    const QString standard = QStandardPaths::writableLocation(
        kind == FileKind::document ? QStandardPaths::DocumentsLocation : QStandardPaths::PicturesLocation);
    if (usable(standard)) return QDir::cleanPath(standard);
    return QDir::homePath();
}

}  // namespace tarnel
