// The sheet's reading of a picture or PDF of a list into the list text: paste, drop and choose,
// the pages of a PDF drawn off the main thread, and Stop keeping the pages already read.
#include "app/models/cabinetlist/CabinetListSheet.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/cabinetlist/ListPDFFile.h"
#include "app/models/cabinetlist/ListPictureFile.h"
#include "core/assistant/AssistantFailure.h"
#include "core/assistant/ListPicture.h"
#include "core/common/Text.h"

#include <QClipboard>
#include <QCoreApplication>
#include "app/platform/ChoosePlace.h"
#include <QGuiApplication>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTimer>

namespace tarnel {
namespace {

// A dropped file, checked and read off the main thread; the sheet takes it only while it is open.
QCoro::Task<> loadDropped(StaleGuard<CabinetListSheet> sheet, QString path, std::shared_ptr<std::atomic<bool>> presence)
{
    // An exception from the read is held in the result of the wait, and is looked at only after
    // the checks below.
    auto call = startOnThreadPool([path] { return ListPictureFile::read(path); });
    auto got = co_await call;
    if (sheet.stale() || !presence->load()) co_return;
    const std::exception_ptr failed = blocking::failure(got);
    QByteArray bytes = failed ? QByteArray() : std::move(blocking::value(got));
    // The file is already read, so this source only hands over the bytes or throws the worker's
    // failure again. Either way the drop passes the same checks and shows its failure in the same
    // way as a pasted picture.
    sheet->readPicture([failed, bytes = std::move(bytes)] {
        if (failed) std::rethrow_exception(failed);
        return bytes;
    });
}

// Runs `change` on the main thread later, if the sheet is still there then.
template <class Change>
void onMainThread(const StaleGuard<CabinetListSheet>& sheet, Change change)
{
    // The call is queued on the application object and not on the sheet, because the worker may
    // still report progress after the sheet is destroyed. Whether the sheet exists is asked on the
    // main thread, just before the change runs. The changes passed in test their own stop token,
    // as one may have been queued before a stop and run after it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [sheet, change = std::move(change)]() mutable {
            if (!sheet.gone()) change(*sheet);
        },
        Qt::QueuedConnection);
}

}  // namespace

// Sets the message and signals, but leaves picturing_ alone. A caller with a task under way clears
// its state first, so that views never see a failure beside a reading that still seems to run.
void CabinetListSheet::failPicture(std::string message)
{
    pictureMessage_ = std::move(message);
    pictureFailed_ = true;
    Q_EMIT changed();
}

// Every way in (paste, drop, choose) ends here with a source that yields bytes or throws. The
// source is called before this method returns, so it may hold references to the caller's data. It
// isn't called at all when the sheet is busy or has no assistant or no items.
void CabinetListSheet::readPicture(const PictureSource& source)
{
    if (picturing_ || review_ || adding_) return;
    const std::shared_ptr<ListAssistant> provided = currentAssistant();
    if (!provided) return failPicture(std::string(ListPicture::setup));
    std::shared_ptr<ListAssistant> assistant = provided->frozen();
    if (!items_ || items_->empty()) return failPicture(std::string(noCatalog));
    QByteArray bytes;
    try {
        // What the source throws becomes the message shown, so a source should throw text that is
        // fit for the user.
        bytes = source();
    } catch (const std::exception& error) {
        return failPicture(error.what());
    }
    // The bytes decide whether this is a PDF, not the file's name or the clipboard's format.
    if (ListPDFFile::isPDF(bytes)) return readPDF(std::move(bytes), std::move(assistant));
    pictureReader_ = assistant->name();
    pictureMessage_.reset();
    pictureFailed_ = false;
    picturing_ = ModelTask::start(
        [this, bytes = std::move(bytes), assistant = std::move(assistant)](std::stop_token stop) mutable {
            return readImage(std::move(bytes), std::move(assistant), std::move(stop));
        });
    Q_EMIT changed();
}

QCoro::Task<> CabinetListSheet::readImage(QByteArray bytes, std::shared_ptr<ListAssistant> assistant,
                                          std::stop_token stop)
{
    const auto guard = StaleGuard<CabinetListSheet>::whileAlive(this, stop);
    // Scaling a large photo is slow, so the picture is made ready on the worker too.
    auto call = startOnThreadPool([bytes = std::move(bytes), items = items_, assistant, stop] {
        return ListPicture::read(ListPictureFile::image(bytes), *items, *assistant, stop);
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failed = blocking::failure(got)) {
        const std::string message = Failures::sentence(failed);
        guard->pictureMessage_ =
            message.empty() ? assistant->name() + " couldn't read the picture. Try again." : message;
        guard->pictureFailed_ = true;
    } else {
        const ListPictureReading& reading = blocking::value(got);
        // The summary is set before the text is appended, because appendReading() replaces it with
        // its own message when the text would grow too long. In the other order that failure would
        // be overwritten.
        guard->pictureMessage_ = ListPicture::summary(reading, assistant->name());
        if (guard->appendReading(reading.text)) Q_EMIT guard->textFocusWanted();
    }
    guard->picturing_.reset();
    guard->pictureReader_.reset();
    Q_EMIT guard->changed();
}

// Called from readPicture() once its checks have passed. The pages read are cleared here so that
// stop() can't append those of an earlier PDF.
void CabinetListSheet::readPDF(QByteArray bytes, std::shared_ptr<ListAssistant> assistant)
{
    pictureReader_ = assistant->name();
    pictureMessage_.reset();
    pictureFailed_ = false;
    pdfPreparing_ = std::string(openingPDF);
    pdfReading_.reset();
    pdfPage_.reset();
    pdfPagesRead_ = {};
    picturing_ = ModelTask::start(
        [this, bytes = std::move(bytes), assistant = std::move(assistant)](std::stop_token stop) mutable {
            return readPages(std::move(bytes), std::move(assistant), std::move(stop));
        });
    Q_EMIT changed();
}

// Works in two steps on the thread pool: first the pages are drawn, then the assistant reads them.
// pdfPreparing_ is set during the first and pdfReading_ during the second, and pictureStatus() and
// stop() tell the steps apart by them.
QCoro::Task<> CabinetListSheet::readPages(QByteArray bytes, std::shared_ptr<ListAssistant> assistant,
                                          std::stop_token stop)
{
    const auto guard = StaleGuard<CabinetListSheet>::whileAlive(this, stop);
    // The task's stop token is the reading's stop flag: Stop, a match or closing the sheet sets it,
    // and the drawing asks it before every page.
    ListPDFFile::Progress preparing = [guard, stop](int page, int of) {
        onMainThread(guard, [stop, page, of](CabinetListSheet& sheet) {
            // This runs later than it was queued, so the drawing may already be over. Without the
            // test of pdfReading_ a late report would bring back "Preparing page 5 of 5…" after
            // the reading had begun.
            if (stop.stop_requested() || sheet.pdfReading_) return;
            sheet.pdfPreparing_ = "Preparing page " + std::to_string(page) + " of " + std::to_string(of) + "…";
            Q_EMIT sheet.changed();
        });
    };
    auto drawing = startOnThreadPool([bytes = std::move(bytes), stop, preparing = std::move(preparing)] {
        return ListPDFFile::pages(
            bytes, [stop] { return !stop.stop_requested(); }, preparing);
    });
    auto drawn = co_await drawing;
    if (guard.stale()) co_return;
    if (const std::exception_ptr failed = blocking::failure(drawn)) {
        // The state is cleared before failPicture(), as that sends the signal on which views read
        // it.
        guard->picturing_.reset();
        guard->pictureReader_.reset();
        guard->pdfPreparing_.reset();
        guard->failPicture(Failures::sentence(failed));
        co_return;
    }
    const ListPDF pdf = blocking::value(drawn);
    guard->pdfPreparing_.reset();
    // Kept on the sheet as well as given to the worker, because stop() needs the PDF to sum up a
    // reading cut short.
    guard->pdfReading_ = pdf;
    Q_EMIT guard->changed();

    ListPages::OnPage page = [guard, stop](int current, int of) {
        onMainThread(guard, [stop, current, of](CabinetListSheet& sheet) {
            // stopPicture() has cleared the page by then, and a report still in the queue would
            // set it again.
            if (stop.stop_requested()) return;
            sheet.pdfPage_ = PageProgress{current, of};
            Q_EMIT sheet.changed();
        });
    };
    // Each report replaces the whole reading so far. It is what stop() appends if the user stops
    // before the last page.
    ListPages::OnRead read = [guard, stop](const ListPagesReading& reading) {
        onMainThread(guard, [stop, reading](CabinetListSheet& sheet) {
            if (stop.stop_requested()) return;
            sheet.pdfPagesRead_ = reading;
        });
    };
    auto reading = startOnThreadPool(
        [pdf, items = items_, assistant, presence = presence_, stop, page = std::move(page), read = std::move(read)] {
            return ListPages::read(
                pdf, *items, *assistant, [presence] { return presence->load(); }, page, read, stop);
        });
    auto got = co_await reading;
    if (guard.stale()) co_return;
    // What the page reader throws is its assistant's failure on a page it had not begun to note.
    std::optional<ListPagesReading> pages;
    if (const std::exception_ptr failed = blocking::failure(got)) {
        guard->picturing_.reset();
        guard->pictureReader_.reset();
        guard->pdfReading_.reset();
        guard->pdfPage_.reset();
        guard->failPicture(Failures::sentence(failed));
        co_return;
    }
    pages = blocking::value(got);
    if (!pages) co_return;
    // Text and message are settled before the reading's state is cleared, and the one signal at
    // the end shows both.
    guard->finishPDF(*pages, pdf, assistant->name());
    guard->picturing_.reset();
    guard->pictureReader_.reset();
    guard->pdfReading_.reset();
    guard->pdfPage_.reset();
    Q_EMIT guard->changed();
}

// Shared by a reading that ran to its end and one cut short by stop(). A reading with no lines
// changes only the message and leaves the list text as it was.
void CabinetListSheet::finishPDF(const ListPagesReading& reading, const ListPDF& pdf, const std::string& by)
{
    pictureMessage_ = ListPages::summary(reading, pdf, by);
    pictureFailed_ = ListPages::failed(reading);
    // The append comes last because it may replace the message and the failed flag set above.
    if (reading.lines > 0 && appendReading(reading.text)) Q_EMIT textFocusWanted();
}

// Returns true only when the text was replaced. A reading that doesn't fit is dropped whole and
// the old text stays, with a message that says so.
bool CabinetListSheet::appendReading(std::string_view read)
{
    std::string text = ListPicture::appending(read, text_);
    // The limit is on old and new text together, counted in UTF-16 units and not bytes. An emoji
    // of four UTF-8 bytes counts as two, and an "é" of two bytes counts as one.
    if (text::utf16Length(text) > maxText) {
        pictureMessage_ = readingTooLong();
        pictureFailed_ = true;
        return false;
    }
    // A match under way was started on the old text, and its rows would not hold the lines added
    // here.
    stopMatching();
    replaceText(std::move(text));
    error_.reset();
    return true;
}

// Pages already read are kept only for a PDF whose reading has begun; a picture or a PDF still
// being drawn leaves nothing behind. Stopped on page 4 with pages 1 to 3 read, the sheet appends
// those three and records 4 as the page it stopped at.
void CabinetListSheet::stop()
{
    if (pdfReading_ && pictureReader_ && !pdfPagesRead_.read.empty()) {
        ListPagesReading sofar = pdfPagesRead_;
        sofar.stoppedAt = pdfPage_ ? std::optional<int>(pdfPage_->page) : std::nullopt;
        finishPDF(sofar, *pdfReading_, *pictureReader_);
    }
    // This has to follow finishPDF(), since it clears the PDF, the reader's name and the pages
    // used there.
    stopPicture();
    Q_EMIT changed();
}

// Drops the reading without keeping pages and without a signal, so the caller sends it. The
// messages are left alone, which lets stop() show the summary it has just made.
void CabinetListSheet::stopPicture()
{
    if (picturing_) picturing_->cancel();
    picturing_.reset();
    pictureReader_.reset();
    pdfPreparing_.reset();
    pdfReading_.reset();
    pdfPage_.reset();
    pdfPagesRead_ = {};
}

void CabinetListSheet::pastePicture()
{
    // The clipboard may have no data to offer. The failure is then thrown from a source, so that
    // the checks in readPicture() still come first and its message is shown like the others.
    if (const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData())
        pastePicture(*clipboard);
    else
        readPicture([]() -> QByteArray { throw AssistantFailure(std::string(ListPictureFile::noPicture)); });
}

void CabinetListSheet::pastePicture(const QMimeData& clipboard)
{
    // Holding the clipboard by reference works only because readPicture() calls the source before
    // it returns.
    readPicture([&clipboard] {
        std::optional<QByteArray> data = ListPictureFile::data(clipboard);
        if (!data) throw AssistantFailure(std::string(ListPictureFile::noPicture));
        return std::move(*data);
    });
}

void CabinetListSheet::choosePicture()
{
    // Tested here so that no file dialog opens in vain. readPicture() tests again, because the
    // sheet may have changed by the time a file is chosen.
    if (picturing_ || review_ || adding_) return;
    chooseFileToRead(this, QStringLiteral("Choose a picture or PDF of a customer's cabinet list."),
                     QStringLiteral("Pictures and PDFs (*.png *.jpg *.jpeg *.tif *.tiff *.heic *.pdf)"),
                     FileKind::picture, pictureFolder_,
                     [this](const QString& path) { readFile(QUrl::fromLocalFile(path)); });
}

void CabinetListSheet::readFile(const QUrl& file)
{
    const QString path = file.toLocalFile();
    readPicture([path] { return ListPictureFile::read(path); });
}

// Returns the first format, in the order offered, that is an image or a PDF, or an empty string
// when there is none. With "text/plain", "image/png" and "application/pdf" it returns "image/png".
// The MIME database also finds types that inherit from PDF under another name.
QString CabinetListSheet::dropFormat(const QStringList& formats)
{
    QMimeDatabase types;
    for (const QString& format : formats) {
        const QMimeType type = types.mimeTypeForName(format);
        if (format.startsWith(QLatin1String("image/")) || format == QLatin1String("application/pdf") ||
            (type.isValid() && type.inherits(QStringLiteral("application/pdf"))))
            return format;
    }
    return {};
}

bool CabinetListSheet::dropPicture(const QMimeData& dropped)
{
    const QString format = dropFormat(dropped.formats());
    // The bytes are copied out now, because the drop's data can't be counted on once the drop is
    // over.
    return dropPicture(dropped.urls(), format, format.isEmpty() ? QByteArray() : dropped.data(format));
}

// The result tells whether the drop was accepted, not whether it could be read; a failure to read
// shows later as the picture message. A local file comes before any data offered with it. An
// address that isn't local, such as a picture dragged from a web page, falls through to the data.
bool CabinetListSheet::dropPicture(const QList<QUrl>& urls, const QString& format, const QByteArray& data)
{
    if (picturing_) return false;
    // Only the first of several dropped files is read.
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        readLater(urls.front());
        return true;
    }
    if (format.isEmpty()) return false;
    const std::weak_ptr<std::atomic<bool>> presence = presence_;
    // Reading waits for the next turn of the event loop, so the drop is answered first. By then
    // the sheet may have closed, which is why presence is asked again.
    QTimer::singleShot(0, this, [this, presence, data] {
        if (const auto open = presence.lock(); !open || !*open) return;
        readPicture([data] {
            if (data.isEmpty()) throw AssistantFailure(std::string(ListPictureFile::unreadable));
            return data;
        });
    });
    return true;
}

void CabinetListSheet::readLater(QUrl file)
{
    // A second drop replaces a first whose file is still being read.
    cancelTask(dropping_);
    dropping_ = ModelTask::start([this, path = file.toLocalFile()](std::stop_token stop) {
        return loadDropped(StaleGuard<CabinetListSheet>::whileAlive(this, std::move(stop)), path, presence_);
    });
}

}  // namespace tarnel
