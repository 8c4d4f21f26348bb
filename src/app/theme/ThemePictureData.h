#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

// Where theme pictures enter and leave their stored data-URL form: files read within the size
// limit, pictures decoded upright and at most 4096 pixels on their longer side, shrunk to a JPEG
// data URL that fits a theme, decoded again for drawing (once per text), and sampled for their
// dominant colour. Every failure gives nothing; the caller words the message. Any thread: a file
// is read and decoded away from the windows' thread.
namespace ThemePictureData {

// The file name filters of the picture types offered when choosing a wallpaper.
QStringList nameFilters();

// Nothing when the picture does not read; then `refusal`, when given, gets the sentence of a
// picture refused for more than being none (too large for its decoder, HEIC without its reader).
std::optional<QImage> imageFromFile(const QString& path, std::optional<std::string>* refusal = nullptr);
std::optional<QImage> imageFromData(const QByteArray& bytes, std::optional<std::string>* refusal = nullptr);
// The decoded picture of a stored data URL that normalization keeps; cached by its text.
std::optional<QImage> imageFromDataURL(const QString& dataURL);
// "data:image/jpeg;base64,…" of at most `limit` UTF-16 code units, or nothing.
std::optional<QString> dataURL(const QImage& image, std::size_t limit);
std::optional<QString> dataURL(const QImage& image);
// side × side pixels of R, G, B, A bytes, not premultiplied.
std::vector<std::uint8_t> pixels(const QImage& image, int side = 64);

}  // namespace ThemePictureData

}  // namespace tarnel
