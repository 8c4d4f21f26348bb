#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarnel {

// The whole of a regular file of at most `limit` bytes; nothing for anything else. The file is
// measured before it is opened, so a pipe or device never blocks the open, and never more than
// the limit and one byte is read: a file that grows after it was measured is refused too.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit);

}  // namespace tarnel
