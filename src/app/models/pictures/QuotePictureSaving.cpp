// How quote picture pages leave the model: the clipboard, PNG files and one PDF.
#include "app/models/pictures/QuotePictureModel.h"

#include "app/platform/DialogParent.h"
#include "core/pictures/QuotePicturePapers.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>

#include <memory>

namespace tarnel {

namespace {

constexpr const char* couldNotSave = "Could not save the quote picture. ";

// A failure of Qt's file classes as the end of a sentence.
std::string quotePictureSaveFailure(const QString& description)
{
    std::string text = description.trimmed().toStdString();
    if (text.empty()) text = "The file could not be written";
    if (text.back() != '.') text += '.';
    return couldNotSave + text;
}

// Writes the bytes in place of whatever the file held; the failure's sentence, or none.
std::optional<std::string> quotePictureWriteReplacing(const QString& path, const QByteArray& bytes)
{
    // QSaveFile collects the bytes in a temporary file and puts it in place of the target only at
    // commit(). If an earlier step fails, commit() is not reached and the file already at the path
    // stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return quotePictureSaveFailure(file.errorString());
    return std::nullopt;
}

// Writes a file that must not exist yet. NewOnly makes the open fail when the name is taken, so a
// file that turned up after the names were chosen is reported instead of overwritten.
std::optional<std::string> quotePictureWriteNew(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
        return quotePictureSaveFailure(file.errorString());
    // QFile buffers what it writes, so a full disk may show only when close() flushes. The error
    // is therefore read after closing, not just after write().
    file.close();
    if (file.error() != QFileDevice::NoError) return quotePictureSaveFailure(file.errorString());
    return std::nullopt;
}

}  // namespace

// Hands out the page whatever salesperson it was drawn with. Unlike save and savePDF it makes no
// stale check, so that is left to the caller, as QuotePictureSheetView::copy does through
// canHandOut.
void QuotePictureModel::copy(const QuotePicturePage& page)
{
    // Not deleted here: QClipboard takes ownership in setMimeData, and a function set with
    // setClipboard receives the same bare pointer.
    auto* data = new QMimeData;
    // The page's own bytes go out unchanged, so whatever the PNG carries beside its pixels
    // survives. The TIFF below is encoded anew from the pixels alone.
    data->setData(QStringLiteral("image/png"), page.png);
    const QImage image = QImage::fromData(page.png, "PNG");
    if (!image.isNull()) {
        QBuffer tiff;
        tiff.open(QIODevice::WriteOnly);
        QImageWriter writer(&tiff, "tiff");
        // Writing TIFF needs Qt's TIFF image plugin. Without it write() returns false and the
        // clipboard simply holds the PNG.
        if (writer.write(image)) data->setData(QStringLiteral("image/tiff"), tiff.data());
    }
    if (clipboard_) {
        clipboard_(data);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

// Asks for a place to save, opening at the folder last used for this kind of file. The folder is
// remembered as soon as a place is chosen, even if the later write fails; a cancel leaves it
// alone.
void QuotePictureModel::choose(PlaceRequest request, std::function<void(std::optional<QString>)> chosen)
{
    const bool document = request.files == FileKind::document;
    request.folder = startingFolder(document ? documentFolder_ : pictureFolder_, request.files);
    const bool inFolder = request.kind == PlaceRequest::Kind::folder;
    // The answer may come after the model is gone, so the wrapper holds a QPointer and still
    // passes the path on; each callback then tests the model for itself. A chosen folder is kept
    // as it is, while a chosen file gives its parent: "/home/a/Quote.pdf" stores "/home/a" in
    // documentFolder_.
    chosen = [self = QPointer<QuotePictureModel>(this), document, inFolder,
              chosen = std::move(chosen)](std::optional<QString> path) {
        if (self && path) (document ? self->documentFolder_ : self->pictureFolder_) =
                              inFolder ? *path : QFileInfo(*path).absolutePath();
        chosen(path);
    };
    if (choosePlace_) {
        choosePlace_(request, std::move(chosen));
        return;
    }
    chooseWithFileDialog(this, request, std::move(chosen));
}

void QuotePictureModel::save(Completion completion)
{
    if (pages_.empty()) return;
    // Checked before the user is asked for a place, and again in the callbacks, because the
    // salesperson can change while the dialog is open.
    if (!stillCurrent(drawnRep_)) {
        completion(std::string(QuotePicture::staleRep));
        return;
    }
    QPointer<QuotePictureModel> self(this);
    // The callbacks work on copies of the salesperson and the pages. A new render may replace
    // pages_ and drawnRep_ while the dialog is open, and the later check must concern the pages
    // that are really written.
    const std::optional<SalesRep> rep = drawnRep_;
    if (pages_.size() == 1) {
        const QuotePicturePage page = pages_.front();
        PlaceRequest request;
        request.kind = PlaceRequest::Kind::file;
        request.name = QString::fromStdString(page.name);
        request.filter = QStringLiteral("PNG image (*.png)");
        request.message = QStringLiteral("Save the quote picture");
        request.files = FileKind::picture;
        choose(request, [self, rep, page, completion](std::optional<QString> path) {
            if (!self) return;
            if (!path) return completion(std::nullopt);
            if (!self->stillCurrent(rep)) return completion(std::string(QuotePicture::staleRep));
            // The writer returns text only on failure, so value_or supplies the success sentence
            // when there is none.
            completion(quotePictureWriteReplacing(*path, page.png).value_or("Quote picture saved"));
        });
        return;
    }
    const QString count = QString::number(pages_.size());
    PlaceRequest request;
    request.kind = PlaceRequest::Kind::folder;
    request.prompt = QStringLiteral("Save ") + count + QStringLiteral(" Pages");
    request.message = QStringLiteral("Choose a folder for the ") + count + QStringLiteral(" quote picture pages.");
    request.files = FileKind::picture;
    choose(request, [self, rep, pages = pages_, completion](std::optional<QString> path) {
        if (!self) return;
        if (!path) return completion(std::nullopt);
        if (!self->stillCurrent(rep)) return completion(std::string(QuotePicture::staleRep));
        const QDir folder(*path);
        std::vector<std::string> names;
        for (const QuotePicturePage& page : pages) names.push_back(page.name);
        // The names are checked against what the chosen folder already holds. The result is read
        // by index below, so it must give one name per page, in page order.
        const std::vector<std::string> unique = QuotePicture::uniqueFileNames(
            names, [&folder](const std::string& name) { return folder.exists(QString::fromStdString(name)); });
        // The first failure ends the save with its sentence, and pages written before it stay in
        // the folder. If page 3 of 4 fails, the files of pages 1 and 2 remain.
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const QString file = folder.filePath(QString::fromStdString(unique[i]));
            if (std::optional<std::string> failure = quotePictureWriteNew(file, pages[i].png))
                return completion(std::move(failure));
        }
        completion("Saved " + std::to_string(pages.size()) + " pages");
    });
}

void QuotePictureModel::savePDF(Completion completion)
{
    if (pages_.empty()) return;
    if (!stillCurrent(drawnRep_)) {
        completion(std::string(QuotePicture::staleRep));
        return;
    }
    std::vector<QByteArray> pngs;
    for (const QuotePicturePage& page : pages_) pngs.push_back(page.png);
    const QString name = QString::fromStdString(pdfName_);
    // The document is built before the dialog opens, so a failure is told at once and a later
    // render cannot change what is saved. Dropping four characters removes ".pdf" for the title:
    // "Brimmoral Quote.pdf" gives "Brimmoral Quote". pdfName_ must therefore end in that suffix.
    const std::optional<QByteArray> document = pdf(pngs, paper_, name.chopped(4));
    if (!document) {
        completion(std::string("Could not make the quote picture's PDF."));
        return;
    }
    QPointer<QuotePictureModel> self(this);
    PlaceRequest request;
    request.kind = PlaceRequest::Kind::file;
    request.name = name;
    request.filter = QStringLiteral("PDF document (*.pdf)");
    request.message = QStringLiteral("Save the quote picture as a PDF");
    request.files = FileKind::document;
    choose(request, [self, rep = drawnRep_, document = *document, completion](std::optional<QString> path) {
        if (!self) return;
        if (!path) return completion(std::nullopt);
        if (!self->stillCurrent(rep)) return completion(std::string(QuotePicture::staleRep));
        completion(quotePictureWriteReplacing(*path, document).value_or("PDF saved"));
    });
}

void QuotePictureModel::save()
{
    // Capturing the bare this holds because the other overload calls its completion only while the
    // model exists: its callbacks return first when their QPointer is null.
    save([this](std::optional<std::string> text) {
        if (text) Q_EMIT saveAnswered(QString::fromStdString(*text));
    });
}

void QuotePictureModel::savePDF()
{
    savePDF([this](std::optional<std::string> text) {
        if (text) Q_EMIT saveAnswered(QString::fromStdString(*text));
    });
}

std::optional<QByteArray> QuotePictureModel::pdf(const std::vector<QByteArray>& pngs, QuotePicturePaper paper,
                                                 const QString& title)
{
    if (pngs.empty()) return std::nullopt;
    std::vector<QImage> images;
    // All pages are decoded before anything is written, so one unreadable page yields no document
    // rather than a shorter one.
    for (const QByteArray& png : pngs) {
        QImage image = QImage::fromData(png, "PNG");
        if (image.isNull()) return std::nullopt;
        images.push_back(std::move(image));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Brimmoral Tarnel"));
    // One device unit per point, so the page boxes are the paper's points exactly.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The size depends on each image's height, so pages of one document may differ. ExactMatch
    // keeps a size close to a standard one from being snapped to it.
    const auto pageSize = [paper](const QImage& image) {
        const auto [width, height] = pdfSize(paper, image.height());
        return QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    // begin() opens the first page, so its size must be set before that. This is also why the loop
    // calls newPage() only from the second image on.
    writer.setPageSize(pageSize(images.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return std::nullopt;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QPageSize size = pageSize(images[i]);
        if (i > 0) {
            // A new page size takes effect with the next newPage(), so it has to come first.
            writer.setPageSize(size);
            if (!writer.newPage()) return std::nullopt;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The image is stretched over the whole page. With no margins and one unit per point, the
        // rectangle in points is the page itself.
        painter.drawImage(QRectF(QPointF(0, 0), size.size(QPageSize::Point)), images[i]);
    }
    // The PDF is complete only once end() has closed it, so the buffer is read after that.
    if (!painter.end()) return std::nullopt;
    return buffer.data();
}

}  // namespace tarnel
