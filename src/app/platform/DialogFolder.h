#pragma once

#include <QString>

namespace tarnel {

// The kinds of file Tarnel's file dialogs ask for; each kind remembers its own last folder.
enum class FileKind { document, picture };

// The folder a file dialog for `kind` opens in: `last`, the folder last used for that kind, while
// it exists; else the desktop's own folder of the kind (Documents, Pictures) when it exists; else
// the home folder. Always absolute and existing: a dialog given no folder, or a missing one, falls
// back to the process's working folder, and a name proposed there does not save where it says.
QString startingFolder(const QString& last, FileKind kind);

}  // namespace tarnel
