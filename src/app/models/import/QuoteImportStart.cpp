#include "app/models/import/QuoteImportStart.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <span>

namespace tarnel {

namespace {

template <typename Read>
QuoteImportStart::Outcome checked(Read read)
{
    try {
        PictureQuote picture = read();
        // A picture whose carried text does not read as a quote cannot be imported either.
        (void)picture.summary();
        return picture;
    } catch (const TarnelError& error) {
        return error.errorDescription();
    } catch (const std::exception&) {
        // A file system's text names the path and means nothing to a salesperson.
        return std::string(QuoteImportStart::unreadableFile);
    }
}

}  // namespace

QuoteImportStart::Outcome QuoteImportStart::fromData(const QByteArray& png)
{
    return checked([&png] {
        return PictureQuote::read(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                                                static_cast<std::size_t>(png.size())));
    });
}

QuoteImportStart::Outcome QuoteImportStart::fromFile(const QString& path)
{
    // A FIFO would hold the panel on its opening, and a device or a dangling link reads as nothing.
    const std::filesystem::path file(path.toStdString());
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(file, error)) || error)
        return std::string(unreadableFile);
    return checked([&file] { return PictureQuote::read(file); });
}

bool QuoteImportStart::namesPicture(const QString& path)
{
    if (QFileInfo(path).isDir()) return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    if (!type.isValid()) return false;
    // One list: each call of allAncestors() makes a new one.
    const QStringList ancestors = type.allAncestors();
    return type.name().startsWith(QLatin1String("image/")) ||
           std::any_of(ancestors.cbegin(), ancestors.cend(),
                       [](const QString& name) { return name.startsWith(QLatin1String("image/")); });
}

QuoteImportStart QuoteImportStart::read(const QMimeData* clipboard, std::optional<std::string> pasted)
{
    QuoteImportStart start;
    if (pasted)
        start.text = std::move(*pasted);
    else if (clipboard && clipboard->hasText())
        start.text = clipboard->text().toStdString();
    if (!clipboard) return start;

    std::optional<Outcome> candidate;
    if (clipboard->hasFormat(QStringLiteral("image/png"))) {
        candidate = fromData(clipboard->data(QStringLiteral("image/png")));
    } else if (clipboard->hasFormat(QStringLiteral("image/tiff"))) {
        // TIFF is no PNG: the reader refuses it with its sentence.
        candidate = fromData(clipboard->data(QStringLiteral("image/tiff")));
    } else if (clipboard->hasUrls() && !clipboard->urls().isEmpty()) {
        const QUrl first = clipboard->urls().constFirst();
        if (first.isLocalFile() && namesPicture(first.toLocalFile())) {
            start.text.clear();
            candidate = fromFile(first.toLocalFile());
        }
    }
    if (!candidate) return start;
    if (PictureQuote* picture = std::get_if<PictureQuote>(&*candidate)) {
        start.picture = std::move(*picture);
    } else if (text::trimmed(start.text).empty()) {
        // Copied text beside a picture that cannot be taken is used without comment.
        start.error = std::get<std::string>(*candidate);
    }
    return start;
}

}  // namespace tarnel
