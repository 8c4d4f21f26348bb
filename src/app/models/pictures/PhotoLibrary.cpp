/*
 * Keeps an index of storefront photos and answers requests for a SKU's photo from memory, then a
 * saved file, then a transfer. Blocking work goes to a thread pool, and code that uses members
 * after a co_await first checks that the library still exists. `loaded_` holds decoded photos and
 * `pending_` the reads under way, both keyed by file name. The store's removal count is noted
 * before a wait and compared after it, so work begun before a removal does not bring saved photos
 * back.
 */
#include "app/models/pictures/PhotoLibrary.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/platform/QtText.h"
#include "core/common/Clock.h"
#include "core/pictures/PhotoDownload.h"
#include "core/pictures/PhotoStore.h"
#include "core/storage/AtomicFile.h"

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace tarnel {

namespace {

// Bytes that cannot be decoded give a null image, which callers test with isNull().
QImage photoLibraryDecoded(const std::string& bytes)
{
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    return image;
}

// The platform's words for a file error, as a sentence; a failure's own sentence otherwise.
std::string photoLibraryFailure(const std::exception_ptr& failure)
{
    try {
        // An exception_ptr cannot be inspected directly, so it is thrown again and sorted by type;
        // the specific handler has to stand before the catch-all.
        std::rethrow_exception(failure);
    } catch (const std::filesystem::filesystem_error& error) {
        std::string words = error.code().message();
        return words.empty() ? "The photo folder could not be written." : words + ".";
    } catch (...) {
        return Failures::sentence(failure);
    }
}

}  // namespace

PhotoLibrary::PhotoLibrary(std::filesystem::path directory, Fetch fetch, Clock& clock, QObject* parent)
    : QObject(parent), store_(std::make_unique<PhotoStore>(std::move(directory))), fetch_(std::move(fetch)),
      clock_(clock)
{
}

// Defined here, where PhotoStore is a complete type: the unique_ptr cannot delete a type that is
// only forward-declared in the header.
PhotoLibrary::~PhotoLibrary() = default;

bool PhotoLibrary::hasIndex() const { return store_->index().has_value(); }

int PhotoLibrary::count() const { return static_cast<int>(store_->count()); }

const std::optional<PhotoIndex>& PhotoLibrary::index() const { return store_->index(); }

const std::filesystem::path& PhotoLibrary::directory() const { return store_->directory(); }

PhotoLibrary* PhotoLibrary::standard(Clock& clock, QObject* parent)
{
    // std::function copies its callable, and copies travel to pool threads. Through the shared_ptr
    // they all use this one download object, which lives until the last copy is gone.
    auto download = std::make_shared<PhotoDownload>(clock);
    return new PhotoLibrary(
        PhotoStore::defaultDirectory(), [download](const std::string& address) { return (*download)(address); }, clock,
        parent);
}

QDateTime PhotoLibrary::fetchedAt() const
{
    // No index gives an invalid QDateTime. Otherwise the milliseconds are rounded, not cut: 1999.6
    // becomes 2000.
    if (!store_->index()) return {};
    return QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(std::llround(store_->index()->fetchedAt.unixSeconds() * 1000)), Qt::UTC);
}

bool PhotoLibrary::needsRefresh() const { return store_->needsRefresh(clock_.now()); }

// A QCoro task starts when it is called and runs on after its handle is dropped, so discarding it
// here does not end the refresh.
void PhotoLibrary::startRefresh() { [[maybe_unused]] auto started = refresh(); }

QCoro::Task<> PhotoLibrary::refresh()
{
    if (refreshing_) co_return;
    // Raised before the first co_await, so a call made while this one is suspended ends at the
    // check above.
    setRefreshing(true);
    setNotice({});
    store_->refreshStarted(clock_.now());
    const int noted = store_->removals();
    const auto guard = StaleGuard<PhotoLibrary>::whileAlive(this);
    // The job carries copies and no `this`, because the library may be destroyed while the pool
    // still runs it. The predicate turns true as soon as a removal changes the count.
    auto call = startOnThreadPool([fetch = fetch_, removals = store_->removalCount(), noted] {
        return PhotoStore::readList(fetch, [&removals, noted] { return removals->load() != noted; });
    });
    auto got = co_await call;
    if (guard.gone()) co_return;
    if (store_->removals() != noted) {
        // The saved photos were removed meanwhile: nothing comes back, nothing is reported.
        setRefreshing(false);
        co_return;
    }
    std::exception_ptr failure = blocking::failure(got);
    // A call can succeed and still bring no value; the old index then stays in use and no notice
    // is set.
    if (!failure && blocking::value(got)) {
        const auto found = StorefrontPhotos::photos(*blocking::value(got));
        try {
            // An exception from publishing is caught, so it ends up in the notice like a failed
            // transfer and the refreshing flag is still lowered.
            store_->publish(PhotoIndex{clock_.now(), {found.begin(), found.end()}});
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure) {
            // Photos in memory are dropped only after the new index is published; a failed publish
            // leaves them in use.
            forgetImages();
            Q_EMIT indexChanged();
        }
    }
    if (failure)
        setNotice(QStringLiteral("Cabinet photos could not be updated. Saved photos stay available. ") +
                  qtText(photoLibraryFailure(failure)));
    setRefreshing(false);
}

// No co_await lies between the look-ups and the entry made in `pending_`, so two calls on the GUI
// thread cannot both start a read for one file.
QCoro::Task<std::optional<QImage>> PhotoLibrary::image(QString sku)
{
    const auto wanted = store_->wanted(sku.toStdString());
    if (!wanted) co_return std::nullopt;
    if (const auto found = loaded_.find(wanted->file); found != loaded_.end()) {
        // A copy: QCoro moves from a named value handed to co_return, which would empty the memory.
        std::optional<QImage> kept = found->second;
        co_return kept;
    }
    // The row and the detail often ask for one SKU at once: the second waits for the first's read.
    if (const auto under = pending_.find(wanted->file); under != pending_.end()) {
        auto join = outcomeOf(joined(under->second));
        auto shared = co_await join;
        std::optional<QImage> image;
        if (!blocking::failure(shared)) image = blocking::value(shared);
        co_return image;
    }
    auto pending = std::make_shared<Pending>();
    pending->ended.start();
    pending_[wanted->file] = pending;
    const auto guard = StaleGuard<PhotoLibrary>::whileAlive(this);
    auto call = outcomeOf(read(wanted->file, wanted->key, wanted->address));
    auto got = co_await call;
    // The image is stored before finish(), because joined callers read it once the future ends.
    // Both steps precede the guard check and also run after a failed read, so those callers get
    // their answer even if the library is gone.
    if (!blocking::failure(got)) pending->image = blocking::value(got);
    pending->ended.finish();
    if (!guard.gone()) {
        const auto mine = pending_.find(wanted->file);
        // Only this read's own entry is erased. A later request then finds the photo in `loaded_`
        // or starts a new read.
        if (mine != pending_.end() && mine->second == pending) pending_.erase(mine);
    }
    // A copy: QCoro moves from a named value handed to co_return, and the joined callers still read it.
    std::optional<QImage> image = pending->image;
    co_return image;
}

// Static, with the shared_ptr taken by value: the waiter keeps the result alive after it has left
// `pending_`, and even after the library is destroyed.
QCoro::Task<std::optional<QImage>> PhotoLibrary::joined(std::shared_ptr<Pending> read)
{
    QFuture<void> ended = read->ended.future();
    co_await ended;
    std::optional<QImage> image = read->image;
    co_return image;
}

QCoro::Task<std::optional<QImage>> PhotoLibrary::read(std::string file, std::string key, std::string address)
{
    const int noted = store_->removals();
    const auto guard = StaleGuard<PhotoLibrary>::whileAlive(this);
    struct Read {
        QImage image;
        std::optional<PhotoAnswer> answer;  // none when the saved file gave the photo or none was asked
    };
    // The saved file is read and decoded, and else the photo fetched, in one call off the GUI thread.
    auto call = startOnThreadPool([path = store_->directory() / file, fetch = fetch_, address,
                                   mayFetch = !store_->failedLately(key, clock_.now())] {
        Read read;
        if (const std::optional<std::string> saved = AtomicFile::read(path)) read.image = photoLibraryDecoded(*saved);
        // A saved file that does not decode counts as missing and is fetched again, unless this
        // key failed lately. In that case both image and answer stay empty, meaning that nothing
        // was tried.
        if (!read.image.isNull() || !mayFetch) return read;
        read.answer = fetch(address);
        // A rejected answer stays recorded, which tells the code after the wait to note a failure.
        // A body of exactly the maximum size is still accepted.
        if (read.answer->status == 200 && read.answer->body.size() <= StorefrontPhotos::maxPhotoBytes)
            read.image = photoLibraryDecoded(read.answer->body);
        return read;
    });
    auto got = co_await call;
    if (guard.gone()) co_return std::nullopt;
    // A job that threw counts as an attempt too, so it is noted as a failure below.
    const bool fetched = blocking::failure(got) || blocking::value(got).answer;
    std::optional<QImage> image;
    if (!blocking::failure(got) && !blocking::value(got).image.isNull()) image = blocking::value(got).image;
    if (!fetched) {
        if (image && store_->removals() == noted) loaded_[file] = *image;
        co_return image;
    }
    // Removed meanwhile: the caller gets the photo, but it is neither saved nor kept.
    if (image && store_->removals() != noted) co_return image;
    if (image) {
        try {
            // The answer is present here: an image rules out a failed job, so `fetched` can only
            // be true through the answer. The bytes are saved as received, not encoded again.
            store_->savePhoto(file, blocking::value(got).answer->body);
        } catch (const std::exception&) {
            image.reset();
        }
    }
    if (!image) {
        // The next read asks failedLately() with this same key before it may fetch.
        store_->noteFailure(key, clock_.now());
        co_return std::nullopt;
    }
    loaded_[file] = *image;
    co_return image;
}

QCoro::Task<std::map<QString, QImage>> PhotoLibrary::images(QStringList skus)
{
    std::vector<QString> wanted;
    for (const QString& sku : skus)
        if (!sku.isEmpty()) wanted.push_back(sku);
    // Sorting brings equal SKUs together for unique(), so a SKU on several lines takes one place
    // in a batch: B, A, B becomes A, B.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());

    std::map<QString, QImage> found;
    const auto guard = StaleGuard<PhotoLibrary>::whileAlive(this);
    constexpr std::size_t batch = 4;
    // Each batch ends before the next starts, so ten SKUs go as 4, 4 and 2. Once the library is
    // gone no further batch begins.
    for (std::size_t start = 0; start < wanted.size() && !guard.gone(); start += batch) {
        const std::size_t end = std::min(start + batch, wanted.size());
        std::vector<blocking::TaskCall<std::optional<QImage>>> calls;
        for (std::size_t i = start; i < end; ++i) calls.push_back(outcomeOf(image(wanted[i])));
        for (std::size_t i = 0; i < calls.size(); ++i) {
            auto& call = calls[i];
            auto got = co_await call;
            // calls[i] belongs to wanted[start + i]: in the second batch calls[1] answers
            // wanted[5]. Failed and empty results are left out.
            if (!blocking::failure(got) && blocking::value(got))
                found.emplace(wanted[start + i], *blocking::value(got));
        }
    }
    co_return found;
}

void PhotoLibrary::removeAll()
{
    // Comes first because it may throw; memory, notice and listeners are then left as they were.
    store_->removeAll();
    forgetImages();
    setNotice({});
    Q_EMIT indexChanged();
}

void PhotoLibrary::setRefreshing(bool refreshing)
{
    // Listeners hear only of real changes, and the new value is in place before the signal.
    if (refreshing_ == refreshing) return;
    refreshing_ = refreshing;
    Q_EMIT refreshingChanged();
}

void PhotoLibrary::setNotice(const QString& notice)
{
    if (notice_ == notice) return;
    notice_ = notice;
    Q_EMIT noticeChanged();
}

}  // namespace tarnel

#include "moc_PhotoLibrary.cpp"
