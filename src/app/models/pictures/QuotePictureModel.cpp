/*
 * Draws a quote as PNG pages and writes them to a temporary folder for presentation. make() starts
 * one render task, which gathers photos, draws and writes on a thread pool, and swaps the new
 * pages in only when they are complete. After each wait the task stops if the object is gone, and
 * before drawing, writing and presenting it also stops if the sheet was closed. close() marks a
 * running render as stale by raising `closings_`. Every path that ends with the object alive has
 * to pass through endRendering(), or `rendering_` would block later calls.
 */
#include "app/models/pictures/QuotePictureModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/pictures/PhotoLibrary.h"
#include "app/pictures/QuotePhotoSource.h"
#include "app/pictures/QuotePictureRenderer.h"
#include "core/common/Clock.h"
#include "core/common/Text.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QUuid>

#include <span>
#include <system_error>

namespace tarnel {

namespace fs = std::filesystem;

namespace {

constexpr const char* couldNotCreate = "The quote picture could not be created.";

std::string couldNotCreateBecause(const std::exception_ptr& failure)
{
    return std::string(couldNotCreate) + " " + Failures::sentence(failure);
}

// Draws the pages and puts the quote into each; runs off the GUI thread.
std::vector<QByteArray> quotePictureModelPages(const QuotePicture& picture, const std::optional<PictureQuote>& quote,
                                               QuotePicturePaper paper, const std::map<QString, QImage>& photos,
                                               const QImage& logo)
{
    // The renderer gets a pointer to this map, so it has to outlive the render call.
    QuotePhotoMap source;
    for (const auto& [sku, image] : photos) source.photos.insert(sku, image);
    // No value from the renderer becomes an empty list, which render() reports as a picture that
    // could not be created.
    std::vector<QByteArray> pngs =
        QuotePictureRenderer::render(picture, QuotePictureRenderer::Images{logo, &source}, paper)
            .value_or(std::vector<QByteArray>{});
    if (!quote) return pngs;
    for (QByteArray& png : pngs) {
        // A view into `png`, not a copy, so it may be used only until `png` is replaced below. The
        // new QByteArray copies the data, as `carried` ends with this pass of the loop.
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                                  static_cast<std::size_t>(png.size()));
        const PngBytes carried = quote->embedded(bytes);
        png = QByteArray(reinterpret_cast<const char*>(carried.data()), static_cast<qsizetype>(carried.size()));
    }
    return pngs;
}

// Writes the pages into a new private folder under `root`; removes the folder again when any write
// fails. Runs off the GUI thread.
std::pair<fs::path, std::vector<QuotePicturePage>> quotePictureModelWrite(const fs::path& root,
                                                                          const std::vector<QByteArray>& pngs,
                                                                          const std::string& customer,
                                                                          const std::string& date)
{
    // A fresh UUID gives every write its own folder, which keeps a new picture from overwriting
    // the pages still shown.
    const std::string uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    const fs::path folder = root / (AppStorageIdentity::directory() + "-Pictures-" + uuid);
    try {
        AtomicFile::createFolders(root);
        fs::create_directory(folder);
        // Narrowed before the first page is written; `replace` drops the permissions the folder
        // was created with instead of adding to them.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
        std::vector<QuotePicturePage> pages;
        const int count = static_cast<int>(pngs.size());
        for (int i = 0; i < count; ++i) {
            const QByteArray& png = pngs[static_cast<std::size_t>(i)];
            std::string name = QuotePictureModel::fileName(customer, date, i + 1, count);
            const fs::path file = folder / name;
            // The staging file is made 0600, so the page is readable by its owner only.
            AtomicFile::write(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())),
                              AtomicFile::Durability::ordinary);
            // The name may be moved away here because `file` was already built from it.
            pages.push_back(QuotePicturePage{i + 1, std::move(name), png, file});
        }
        return {folder, std::move(pages)};
    } catch (...) {
        // The error_code overload does not throw, so a failed clean-up cannot take the place of
        // the exception passed on below.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        throw;
    }
}

}  // namespace

QuotePictureModel::QuotePictureModel(Photos photos, const SharedReads& shared, Clock& clock, Logo logo,
                                     fs::path temporaryRoot, QObject* parent)
    : QObject(parent), photos_(std::move(photos)), clock_(clock),
      logo_(logo ? std::move(logo) : Logo(&QuotePictureModel::standardLogo)),
      temporaryRoot_(temporaryRoot.empty() ? fs::path(QDir::tempPath().toStdString()) : std::move(temporaryRoot)),
      shared_(shared)
{
}

// The last folder stays behind, as the system's temporary folder is swept by the system.
QuotePictureModel::~QuotePictureModel() = default;

// The ":/" prefix names a Qt resource built into the program, so no file on disk is needed.
QImage QuotePictureModel::standardLogo() { return QImage(QStringLiteral(":/pictures/QuoteLogo.png")); }

void QuotePictureModel::make(QuotePicture picture, std::optional<PictureQuote> quote, std::string customerName,
                             QuotePicturePaper paper, IsCurrent isCurrent)
{
    // A call during a render is dropped, not queued.
    if (rendering_) return;
    setRendering(true);
    setError(std::nullopt);
    // The lambda owns the arguments and is mutable so that it can move them on into render(),
    // which makes it fit for a single call.
    render_ = ModelTask::start([this, picture = std::move(picture), quote = std::move(quote),
                                customerName = std::move(customerName), paper,
                                isCurrent = std::move(isCurrent)](std::stop_token stop) mutable {
        return render(std::move(stop), std::move(picture), std::move(quote), std::move(customerName), paper,
                      std::move(isCurrent));
    });
}

QFuture<void> QuotePictureModel::rendered() const
{
    // Before any render has been started, callers get a future that is already finished and can
    // wait on it just the same.
    if (render_) return render_->ended();
    return QtFuture::makeReadyFuture();
}

QCoro::Task<> QuotePictureModel::render(std::stop_token stop, QuotePicture picture, std::optional<PictureQuote> quote,
                                        std::string customerName, QuotePicturePaper paper, IsCurrent isCurrent)
{
    // Notes the number of closings at the start. gone() asks only whether the object still exists,
    // while stale() also covers a close or a stop. gone() is tested first after each wait, because
    // the abandoned paths still use members.
    const StaleGuard<QuotePictureModel, int> sheet(this, stop, &QuotePictureModel::closings);
    // The sheet closed, or the render was stopped: end without a word.
    const auto abandoned = [&] { return sheet.stale(); };

    // Without a library the picture is drawn without photos. The QPointer turns null if the
    // library is destroyed during the wait below, which is why it is tested again afterwards.
    QPointer<PhotoLibrary> library(photos_ ? photos_() : nullptr);
    if (library && library->needsRefresh()) {
        // Without an index there is nothing to match SKUs against, so this refresh is awaited.
        // With an outdated one the refresh runs alongside, and rendering goes on without waiting
        // for it.
        if (!library->hasIndex()) {
            auto refresh = outcomeOf(library->refresh());
            // The outcome is not examined: a failed refresh does not stop the drawing, and the
            // library reports it in its own notice.
            auto refreshed = co_await refresh;
            if (sheet.gone()) co_return;
        } else {
            library->startRefresh();
        }
    }
    const QImage logo = logo_();
    std::map<QString, QImage> photos;
    if (library) {
        QStringList skus;
        // Repeated and empty SKUs may go in; images() drops them.
        for (const QuotePicture::Line& line : picture.lines) skus << QString::fromStdString(line.sku);
        auto load = outcomeOf(library->images(skus));
        auto loaded = co_await load;
        if (sheet.gone()) co_return;
        // A failed load leaves the map empty, and the pages are drawn without photos.
        if (!blocking::failure(loaded)) photos = std::move(blocking::value(loaded));
    }
    if (abandoned()) {
        endRendering(std::nullopt);
        co_return;
    }

    // The job holds copies and no `this`, so it can finish even if the model is destroyed
    // meanwhile.
    auto draw = startOnThreadPool([picture, quote, paper, photos = std::move(photos), logo] {
        return quotePictureModelPages(picture, quote, paper, photos, logo);
    });
    auto drawn = co_await draw;
    if (sheet.gone()) co_return;
    if (std::exception_ptr failure = blocking::failure(drawn)) {
        endRendering(couldNotCreateBecause(failure));
        co_return;
    }
    std::vector<QByteArray> pngs = std::move(blocking::value(drawn));
    if (pngs.empty()) {
        endRendering(std::string(couldNotCreate));
        co_return;
    }
    // An empty isCurrent means there is nothing to compare with, and the quote counts as current.
    const auto current = [&] { return !isCurrent || isCurrent(); };
    const bool wasCurrent = current();
    // A closed sheet takes precedence over an outdated quote: the first ends silently, the second
    // sets an error.
    if (abandoned()) {
        endRendering(std::nullopt);
        co_return;
    }
    if (!wasCurrent) {
        endRendering(std::string(changedWhileRendering));
        co_return;
    }

    const std::string date = fileDate(clock_.now());
    auto write = startOnThreadPool([root = temporaryRoot_, pngs = std::move(pngs), customerName, date] {
        return quotePictureModelWrite(root, pngs, customerName, date);
    });
    auto written = co_await write;
    if (sheet.gone()) co_return;
    if (std::exception_ptr failure = blocking::failure(written)) {
        endRendering(couldNotCreateBecause(failure));
        co_return;
    }
    auto& [folder, pages] = blocking::value(written);
    // The quote or the sheet may have moved on while the files were written: they go again.
    const bool stillWanted = !abandoned();
    // isCurrent() is not called again once the sheet was closed.
    const bool stillCurrentQuote = stillWanted && current();
    if (!stillCurrentQuote) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        endRendering(stillWanted ? std::optional<std::string>(changedWhileRendering) : std::nullopt);
        co_return;
    }
    // The previous folder goes only now that the new pages are complete, so a failed render leaves
    // the pages on show usable.
    removeFiles();
    folder_ = folder;
    pages_ = std::move(pages);
    paper_ = paper;
    drawnRep_ = picture.rep;
    pdfName_ = pdfName(customerName, date);
    presented_ = true;
    // Signals follow once all members are set, so a listener sees pages, folder, paper and PDF
    // name of the same picture.
    Q_EMIT pagesChanged();
    Q_EMIT presentedChanged();
    endRendering(std::nullopt);
}

void QuotePictureModel::endRendering(std::optional<std::string> error)
{
    // The error is set before the flag is lowered, so whoever reacts to the end of rendering
    // already sees it. No error leaves `error_` alone; make() cleared it at the start.
    if (error) setError(std::move(error));
    setRendering(false);
}

void QuotePictureModel::setRendering(bool rendering)
{
    if (rendering_ == rendering) return;
    rendering_ = rendering;
    Q_EMIT renderingChanged();
}

void QuotePictureModel::setError(std::optional<std::string> error)
{
    if (error_ == error) return;
    error_ = std::move(error);
    Q_EMIT errorChanged();
}

void QuotePictureModel::close()
{
    // Makes a running render stale without stopping it: `rendering_` stays true until that render
    // reaches its next check.
    ++closings_;
    // The old state is noted before clearing, so signals go out only for what really changed, and
    // only after the files are removed.
    const bool wasPresented = presented_;
    const bool hadPages = !pages_.empty();
    presented_ = false;
    pages_.clear();
    removeFiles();
    if (wasPresented) Q_EMIT presentedChanged();
    if (hadPages) Q_EMIT pagesChanged();
}

void QuotePictureModel::removeFiles()
{
    if (!folder_) return;
    std::error_code ignored;
    // Errors are ignored and the folder is forgotten either way, so a repeated call does nothing.
    fs::remove_all(*folder_, ignored);
    folder_.reset();
}

// The result points into `pages_`, so it must not be kept past the next close() or finished
// render. An unknown number gives null.
const QuotePicturePage* QuotePictureModel::page(int number) const
{
    for (const QuotePicturePage& page : pages_)
        if (page.number == number) return &page;
    return nullptr;
}

bool QuotePictureModel::stillCurrent(const std::optional<SalesRep>& rep) const { return shared_.salesRep() == rep; }

std::string QuotePictureModel::fileDate(Date date)
{
    // Uses the computer's local time zone: 23:30 UTC on the 4th gives the 5th at UTC+1.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(date.unixSeconds() * 1000.0));
    return local.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// Makes a customer name fit for a file name. It goes by code points, not UTF-16 units, so a letter
// stored as a surrogate pair is judged whole. Other characters, such as slashes, become spaces,
// and simplified() merges the runs: "North/South & East Ltd." becomes "North South East Ltd."
std::string QuotePictureModel::who(std::string_view customer)
{
    QString kept;
    for (const char32_t scalar : QString::fromUtf8(customer.data(), static_cast<qsizetype>(customer.size())).toUcs4()) {
        const bool keeps = QChar::isLetterOrNumber(scalar) || QChar::isMark(scalar) || scalar == U' ' ||
                           scalar == U'.' || scalar == U'_' || scalar == U'-';
        if (keeps)
            kept.append(QString::fromUcs4(&scalar, 1));
        else
            kept.append(QLatin1Char(' '));
    }
    // Trimmed after the cut, because the cut at 40 can fall just behind a space. A name made only
    // of dropped characters, such as "***", ends up empty and becomes "Quote".
    const std::string cut = text::trimmed(text::firstGraphemes(kept.simplified().toStdString(), 40));
    return cut.empty() ? std::string("Quote") : cut;
}

std::string QuotePictureModel::fileName(std::string_view customer, std::string_view date, int page, int of)
{
    std::string name = "Brimmoral Quote - " + who(customer) + " - " + std::string(date);
    // A single page carries no number; page 2 of 3 ends in " - 2 of 3.png".
    if (of >= 2) name += " - " + std::to_string(page) + " of " + std::to_string(of);
    return name + ".png";
}

std::string QuotePictureModel::pdfName(std::string_view customer, std::string_view date)
{
    return "Brimmoral Quote - " + who(customer) + " - " + std::string(date) + ".pdf";
}

QVariantList QuotePictureModel::pageList() const
{
    QVariantList list;
    // Views get plain maps with number, name and file URL; the PNG bytes are left out.
    for (const QuotePicturePage& page : pages_)
        list.push_back(QVariantMap{{QStringLiteral("number"), page.number},
                                   {QStringLiteral("name"), QString::fromStdString(page.name)},
                                   {QStringLiteral("file"), QUrl::fromLocalFile(QString::fromStdString(page.file))}});
    return list;
}

QString QuotePictureModel::paperText() const { return QString::fromStdString(std::string(rawValue(paper_))); }

QUrl QuotePictureModel::folderURL() const
{
    // An empty URL tells views that no files are present, as before the first picture or after
    // close().
    if (!folder_) return {};
    return QUrl::fromLocalFile(QString::fromStdString(folder_->string()));
}

}  // namespace tarnel

#include "moc_QuotePictureModel.cpp"
