/*
 * Reads a file whole after checking its path and then its open handle, giving nothing at the first
 * check that fails.
 */
#include "app/platform/RegularFile.h"

#include <QFile>

#include <sys/stat.h>

namespace tarnel {

std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (info.st_size > limit) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // The path may name something else since `stat`; this measures what was really opened.
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit || file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

}  // namespace tarnel
