/*
 * Gathers pictures and a note into one batch, sends it to Leadloom and shows the outcome as a
 * state, a notice or an error. Picture bytes are queued, decoded and fitted on the thread pool,
 * then appended on the model's own thread. A send copies the batch, writes it to disk where a file
 * is set, and lets `finishSend` empty the window or keep the batch for another try. Sends and
 * expiry reads first await a token removal under way. Coroutines that touch the model after a wait
 * ask a guard first, because the model may have ended or the task been stopped.
 */
#include "app/models/leadcapture/LeadloomCaptureModel.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/platform/ChoosePlace.h"
#include "app/platform/DesktopUrlOpener.h"
#include "app/platform/LeadloomPictureFitter.h"
#include "app/platform/PictureDecoder.h"
#include "app/platform/RegularFile.h"
#include "core/common/Clock.h"
#include "core/leadcapture/KeychainLeadloomTokens.h"
#include "core/leadcapture/LeadloomCapture.h"
#include "core/leadcapture/LeadloomCaptureClient.h"
#include "core/leadcapture/LeadloomCaptureSignIn.h"
#include "core/leadcapture/LeadloomCaptureTokenStore.h"
#include "core/leadcapture/LeadloomTokenExchange.h"
#include "core/leadcapture/LeadloomUnsentBatch.h"
#include "core/planwright/TransportCancellation.h"
#include "core/planwright/TransportError.h"
#include "core/storage/DefaultsStore.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoroFuture>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QLocale>
#include <QMimeData>

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <tuple>

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

constexpr std::string_view unexpectedMessage = "Tarnel couldn't send this batch to Leadloom. Try again.";

// Fills in just the dependencies left empty, so a caller may replace some and keep the rest. Two
// are left alone: an empty `brimmoralToken` has a meaning in `signIn`, and `choosePictures` needs
// the model itself, so the constructor fills it.
LeadloomCaptureModel::Dependencies filledIn(LeadloomCaptureModel::Dependencies deps)
{
    if (!deps.store) deps.store = KeychainLeadloomTokens::app();
    if (!deps.now) deps.now = [] { return Clock::system().now(); };
    if (!deps.isDemo) deps.isDemo = [] { return false; };
    if (!deps.hasBrimmoralSignIn) deps.hasBrimmoralSignIn = [] { return true; };
    if (!deps.open) deps.open = [](const std::string& address) { DesktopUrlOpener().open(address); };
    if (!deps.makeClient)
        deps.makeClient = [](std::string baseURL, std::shared_ptr<LeadloomCaptureTokenStore> store,
                             std::shared_ptr<LeadloomCaptureSignIn> signIn, std::function<bool()> stillCurrent) {
            return std::make_shared<LeadloomCaptureClient>(LeadloomCaptureClient::Dependencies{
                std::move(baseURL), std::move(store), std::move(signIn), LeadloomCaptureClient::liveTransport(), {}, {},
                std::move(stillCurrent)});
        };
    return deps;
}

// A value of another JSON type counts as absent; the type is tested first because `get` would
// throw on it.
std::optional<std::string> storedText(const DefaultsStore& defaults, std::string_view key)
{
    const auto value = defaults.value(key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Both callers run this on the thread pool, so a slow keyring doesn't hold up the window.
std::optional<LeadloomCaptureToken> storedToken(LeadloomCaptureTokenStore& store)
{
    try {
        return store.read();
    } catch (const std::exception&) {
        // An unreadable keyring holds no token we could use.
        return std::nullopt;
    }
}

// Answers an empty string when the image can't be written, as with a null image.
std::string pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return {};
    return bytes.toStdString();
}

// The Brimmoral token the exchange asks for on the client's thread, awaited on the application's
// thread where the session lives.
QCoro::Task<> deliverSubject(std::function<QCoro::Task<std::string>()> source,
                             std::shared_ptr<std::promise<std::string>> promise)
{
    // The outcome is caught rather than thrown, so the promise is answered on failure as well as
    // success. `source` is a parameter taken by value: the coroutine's frame keeps the callable
    // alive while its task is awaited.
    auto call = outcomeOf(source());
    auto got = co_await call;
    if (const std::exception_ptr failure = blocking::failure(got))
        promise->set_exception(failure);
    else
        promise->set_value(std::move(blocking::value(got)));
}

}  // namespace

LeadloomCaptureModel::LeadloomCaptureModel(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(filledIn(std::move(dependencies)))
{
    // Set here and not in `filledIn`, since it captures the model as the dialog's owner and uses
    // its remembered folder.
    if (!deps_.choosePictures)
        deps_.choosePictures = [this](const QString& message, std::function<void(const QStringList&)> chosen) {
            chooseFilesToRead(this, message, QStringLiteral("Pictures (*.png *.jpg *.jpeg *.tif *.tiff *.webp *.heic)"),
                              FileKind::picture, pictureFolder_, std::move(chosen));
        };
    address_ = QString::fromStdString(storedText(deps_.defaults, addressKey).value_or(std::string()));
    const auto shortcut = storedText(deps_.defaults, shortcutKey);
    // A stored name that matches no shortcut falls back to the standard one, just as a missing
    // value does.
    shortcut_ = (shortcut ? leadloomCaptureShortcut(*shortcut) : std::nullopt).value_or(LeadloomCaptureShortcuts::standard);
    // An empty path turns the kept copy off throughout: nothing is offered here, written by
    // `sendBatch` or removed by `forgetUnsent`.
    if (!deps_.unsentFile.empty()) ModelTask::startIn(unsent_, [&](std::stop_token stop) { return offerUnsent(stop); });
}

LeadloomCaptureModel::~LeadloomCaptureModel()
{
    // The flag is shared with callbacks that can outlive the model: the client's check that it is
    // still current, and the token step queued on the application's thread. It falls first, so
    // they find it false from here on.
    alive_->store(false);
    if (send_) send_->cancel();
    if (reading_) reading_->cancel();
    if (unsent_) unsent_->cancel();
}

int LeadloomCaptureModel::room() const
{
    // Both sizes are unsigned, so they are compared before the subtraction; one item over the
    // limit would otherwise wrap to a huge number instead of giving 0.
    return static_cast<int>(LeadloomCapture::maxPictures > items_.size() ? LeadloomCapture::maxPictures - items_.size() : 0);
}

QList<LeadloomCaptureTile> LeadloomCaptureModel::tiles() const
{
    QList<LeadloomCaptureTile> tiles;
    for (std::size_t index = 0; index < items_.size(); ++index) {
        const Item& item = items_[index];
        const int number = static_cast<int>(index) + 1;
        const QString id = item.id.toString(QUuid::WithoutBraces);
        const QString type = QString::fromStdString(std::string(rawValue(item.picture.type))).toUpper();
        const QString size = QLocale().formattedDataSize(static_cast<qint64>(item.picture.data.size()), 1,
                                                         QLocale::DataSizeSIFormat);
        // The address carries the item's id and not its place, so it still names the same picture
        // after an earlier one is removed. The size uses decimal units with one digit: 1,500,000
        // bytes read as 1.5 MB in an English locale.
        tiles.push_back({number, QStringLiteral("image://leadloom/") + id,
                         QStringLiteral("Picture %1, %2, %3").arg(number).arg(type, size)});
    }
    return tiles;
}

QImage LeadloomCaptureModel::thumbnail(const QString& id) const
{
    // Text that is no id parses to the null id, which no item has, so it ends in the null image
    // below.
    const QUuid wanted(id);
    for (const Item& item : items_)
        if (item.id == wanted) return item.thumbnail;
    return {};
}

void LeadloomCaptureModel::setNote(const QString& note)
{
    if (note == note_) return;
    // `canSend` depends on the note through `batch`, so it is asked before and after the change
    // and signalled only when the answer differs. `append`, `add` and `remove` follow the same
    // pattern.
    const bool before = canSend();
    note_ = note;
    Q_EMIT noteChanged();
    if (canSend() != before) Q_EMIT canSendChanged();
}

// Counts code points, not UTF-16 units: a letter followed by an emoji stored as a surrogate pair
// is three units long but counts as 2.
int LeadloomCaptureModel::noteCount() const { return static_cast<int>(note_.toUcs4().size()); }

QString LeadloomCaptureModel::stateName() const
{
    switch (state_) {
    case State::sending:
        return QStringLiteral("sending");
    case State::sent:
        return QStringLiteral("sent");
    case State::failed:
        return QStringLiteral("failed");
    case State::idle:
        break;
    }
    return QStringLiteral("idle");
}

QString LeadloomCaptureModel::failureText() const
{
    return state_ == State::failed && error_ ? QString::fromStdString(error_->message()) : QString();
}

bool LeadloomCaptureModel::failureNeedsSettings() const
{
    return state_ == State::failed && error_
           && (error_->kind() == LeadloomCaptureError::Kind::signIn || error_->kind() == LeadloomCaptureError::Kind::settings);
}

// A read under way blocks sending too, or pictures already handed over but not yet appended would
// be missing from the batch. Each call copies the pictures through `batch`, so it is not free with
// a full batch.
bool LeadloomCaptureModel::canSend() const { return state_ != State::sending && !reading() && !batch().isEmpty(); }

QDateTime LeadloomCaptureModel::tokenExpiryTime() const
{
    if (!tokenExpiry_) return {};
    // Seconds with a fraction become whole milliseconds: 1700000000.25 gives 1700000000250.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(tokenExpiry_->unixSeconds() * 1000.0));
}

void LeadloomCaptureModel::setAddress(const QString& address)
{
    if (address == address_) return;
    address_ = address;
    // The text is stored as typed, acceptable or not; `addressProblem` and `send` judge it later.
    writeDefault(addressKey, address_.toStdString());
    Q_EMIT addressChanged();
}

QString LeadloomCaptureModel::addressProblem() const
{
    // The parser is called for its exception alone; empty text means the address is accepted.
    try {
        LeadloomCapture::baseURL(address_.toStdString());
        return {};
    } catch (const LeadloomCaptureError& error) {
        return QString::fromStdString(error.message());
    }
}

std::optional<std::string> LeadloomCaptureModel::acceptedBaseURL() const
{
    // For callers that can go on without an address and have no place to show the reason: the
    // expiry read and the token removal.
    try {
        return LeadloomCapture::baseURL(address_.toStdString());
    } catch (const LeadloomCaptureError&) {
        return std::nullopt;
    }
}

void LeadloomCaptureModel::setShortcut(LeadloomCaptureShortcut shortcut)
{
    if (shortcut == shortcut_) return;
    shortcut_ = shortcut;
    writeDefault(shortcutKey, std::string(rawValue(shortcut_)));
    Q_EMIT shortcutChanged();
}

QVariantList LeadloomCaptureModel::shortcutOptions()
{
    QVariantList options;
    for (const LeadloomCaptureShortcut choice : LeadloomCaptureShortcuts::allCases)
        options.append(QVariantMap{{QStringLiteral("value"), QString::fromStdString(std::string(rawValue(choice)))},
                                   {QStringLiteral("title"), QString::fromStdString(title(choice))}});
    return options;
}

bool LeadloomCaptureModel::chooseShortcut(const QString& value)
{
    const auto choice = leadloomCaptureShortcut(value.toStdString());
    // True means the shortcut changed; an unknown value and the one already in use both answer
    // false.
    if (!choice || *choice == shortcut_) return false;
    setShortcut(*choice);
    return true;
}

QString LeadloomCaptureModel::tokenExpiryText() const
{
    if (!tokenExpiry_) return {};
    return QLocale().toString(tokenExpiryTime().toLocalTime(), QLocale::ShortFormat);
}

QString LeadloomCaptureModel::productionAddress()
{
    return QString::fromStdString(std::string(LeadloomCapture::defaultBaseURL()));
}

QString LeadloomCaptureModel::developmentAddress()
{
    return QString::fromStdString(std::string(LeadloomCapture::localDevelopmentURL()));
}

void LeadloomCaptureModel::setShortcutError(std::optional<QString> error)
{
    if (error == shortcutError_) return;
    shortcutError_ = std::move(error);
    Q_EMIT shortcutErrorChanged();
}

void LeadloomCaptureModel::writeDefault(std::string_view key, const std::string& value)
{
    try {
        deps_.defaults.setValue(key, OrderedJson(value));
    } catch (const std::exception&) {
        // The choice holds for this run; the next start reads the old one.
    }
}

LeadloomCaptureBatch LeadloomCaptureModel::batch() const
{
    // A snapshot: changes to the items or the note made later don't reach a send that already
    // holds it.
    LeadloomCaptureBatch batch;
    batch.pictures.reserve(items_.size());
    for (const Item& item : items_) batch.pictures.push_back(item.picture);
    batch.note = note_.toStdString();
    return batch;
}

// MARK: additions

bool LeadloomCaptureModel::refusedWhileSending()
{
    // On true the caller must return at once and leave the batch alone; the notice has been set
    // already.
    if (state_ != State::sending) return false;
    setNotice(QString::fromUtf8(busyNotice.data(), static_cast<qsizetype>(busyNotice.size())));
    return true;
}

QImage LeadloomCaptureModel::thumbnailOf(const std::string& data)
{
    // Works from the bytes alone and touches no member, so `fitted` can call it on the thread
    // pool. When decoding fails the image is null and the picture is still taken, without a
    // thumbnail.
    const auto decoded = PictureDecoder::decode(data, thumbnailBound, PictureDecoder::Turns::applied);
    return decoded ? decoded->image : QImage();
}

void LeadloomCaptureModel::append(LeadloomCapturePicture picture, QImage thumbnail)
{
    // The limit is not tested here: each caller asks `room` first.
    const bool before = canSend();
    items_.push_back(Item{QUuid::createUuid(), std::move(picture), std::move(thumbnail)});
    Q_EMIT itemsChanged();
    // A new picture starts a new batch, so the outcome of the last one no longer applies.
    if (state_ == State::sent) setState(State::idle);
    if (canSend() != before) Q_EMIT canSendChanged();
}

void LeadloomCaptureModel::add(std::vector<std::string> pictures)
{
    if (refusedWhileSending()) return;
    // One reader serves the whole queue. A call made while it runs just adds its block, which the
    // loop in `readPending` picks up in order.
    pending_.push_back(std::move(pictures));
    if (reading_) return;
    // Asked before the reader starts, because a running read itself makes `canSend` false.
    const bool before = canSend();
    ModelTask::startIn(reading_, [&](std::stop_token stop) { return readPending(stop); });
    Q_EMIT readingChanged();
    if (canSend() != before) Q_EMIT canSendChanged();
}

// Sorts each block into fitted, refused, unreadable and left out. With room for 2 and five
// pictures of which the second is unreadable, the first and third are fitted, one is unreadable
// and the last two are left out without being looked at.
LeadloomCaptureModel::Reading LeadloomCaptureModel::fitted(std::vector<std::string> pictures, int room)
{
    Reading read;
    for (std::string& bytes : pictures) {
        if (static_cast<int>(read.fitted.size()) >= room) {
            ++read.leftOut;
            continue;
        }
        // Read from the header alone, before anything is decoded.
        if (const auto refusal = PictureDecoder::refusal(bytes)) {
            const QString sentence = QString::fromStdString(*refusal);
            // Several pictures refused for the same reason give one sentence, not one each.
            if (!read.refused.contains(sentence)) read.refused << sentence;
            continue;
        }
        auto picture = LeadloomPictureFitter::fit(std::move(bytes));
        if (!picture) {
            ++read.unreadable;
            continue;
        }
        QImage thumbnail = thumbnailOf(picture->data);
        read.fitted.push_back(Fitted{std::move(*picture), std::move(thumbnail)});
    }
    return read;
}

QCoro::Task<> LeadloomCaptureModel::readPending(std::stop_token stop)
{
    const auto guard = StaleGuard<LeadloomCaptureModel>::whileAlive(this, stop);
    while (!pending_.empty()) {
        // Taken off the queue before the wait below, during which `add` may append to the queue
        // and `stopReading` may empty it.
        std::vector<std::string> pictures = std::move(pending_.front());
        pending_.pop_front();
        // Counted now because the pictures are moved into the call; if the whole block fails, this
        // number is reported as unreadable.
        const int blocks = static_cast<int>(pictures.size());
        // The room is taken as the addition starts: the first pictures that fit fill it.
        auto call = startOnThreadPool([pictures = std::move(pictures), room = room()]() mutable {
            return fitted(std::move(pictures), room);
        });
        auto got = co_await call;
        if (guard.stale()) co_return;
        if (blocking::failure(got)) {
            // A failed block doesn't end the reader; the blocks behind it still get their turn.
            report(blocks, 0);
            continue;
        }
        Reading& read = blocking::value(got);
        int leftOut = read.leftOut;
        for (Fitted& each : read.fitted) {
            // A grab may have taken the room meanwhile.
            if (room() == 0) {
                ++leftOut;
                continue;
            }
            append(std::move(each.picture), std::move(each.thumbnail));
        }
        // Each block's report replaces the notice of the one before, and a block without trouble
        // clears it.
        report(read.unreadable, leftOut, read.refused);
    }
    // `add` starts a reader only when there is none, so a finished task left here would leave
    // later pictures queued and unread. Nothing is awaited between the loop's last look at the
    // queue and this line, so no block slips in between.
    reading_.reset();
    Q_EMIT readingChanged();
    Q_EMIT canSendChanged();
}

void LeadloomCaptureModel::stopReading()
{
    // The queue goes first, then the block being read: its guard turns stale and its pictures are
    // not appended. `clear` counts on this, or they would land in the batch it has just emptied.
    pending_.clear();
    if (!reading_) return;
    cancelTask(reading_);
    Q_EMIT readingChanged();
}

void LeadloomCaptureModel::add(const QImage& grab)
{
    if (refusedWhileSending()) return;
    // A grab is fitted at once on the calling thread and skips the queue, so it can come ahead of
    // pictures still being read. With no room it is reported as the one left out.
    if (room() == 0) return report(0, 1);
    auto picture = LeadloomPictureFitter::fit(grab, std::nullopt);
    if (!picture) return report(1, 0);
    QImage thumbnail = thumbnailOf(picture->data);
    append(std::move(*picture), std::move(thumbnail));
    setNotice(std::nullopt);
}

void LeadloomCaptureModel::report(int unreadable, int leftOut, const QStringList& refused)
{
    // The sentences run in a fixed order: refusals, unreadable items, pictures left out. Two
    // unreadable and one left out give "2 items aren't pictures Tarnel can read." followed by the
    // limit with "one was left out".
    QStringList sentences = refused;
    if (unreadable == 1) sentences << QStringLiteral("One item isn't a picture Tarnel can read.");
    if (unreadable > 1) sentences << QStringLiteral("%1 items aren't pictures Tarnel can read.").arg(unreadable);
    if (leftOut > 0)
        sentences << QStringLiteral("Leadloom reads at most %1 pictures at a time; %2 left out. Send these, then add the rest.")
                         .arg(LeadloomCapture::maxPictures)
                         .arg(leftOut == 1 ? QStringLiteral("one was") : QStringLiteral("%1 were").arg(leftOut));
    // With nothing to say, an earlier notice is cleared.
    setNotice(sentences.isEmpty() ? std::nullopt : std::optional(sentences.join(QLatin1Char(' '))));
}

void LeadloomCaptureModel::addText(const QString& text)
{
    if (refusedWhileSending()) return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return;
    // A note of white space alone is replaced; otherwise the new text follows after a blank line,
    // and what was typed before stays as it is.
    setNote(note_.trimmed().isEmpty() ? trimmed : note_ + QStringLiteral("\n\n") + trimmed);
    if (state_ == State::sent) setState(State::idle);
}

std::vector<std::string> LeadloomCaptureModel::readFiles(const std::vector<QString>& paths)
{
    // Files that give no bytes are passed over, so the result can be shorter than the list or
    // empty. `take` and `drop` then turn to the data that came beside the files.
    std::vector<std::string> read;
    for (const QString& path : paths)
        if (const auto bytes = readRegularFile(path, maxFileBytes)) read.push_back(bytes->toStdString());
    return read;
}

bool LeadloomCaptureModel::take(const QMimeData& data)
{
    // True here means the data has been dealt with: the busy notice is the answer to it.
    if (refusedWhileSending()) return true;
    std::vector<QString> paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    std::vector<std::string> pictures = readFiles(paths);
    std::optional<QString> text;
    if (pictures.empty()) {
        // Clipboards often offer one picture in several formats. The first that matches is taken
        // and the loop ends, so the picture isn't added twice.
        for (const char* format : {"image/png", "image/jpeg", "image/tiff"}) {
            const QString type = QString::fromLatin1(format);
            if (!data.hasFormat(type)) continue;
            pictures.push_back(data.data(type).toStdString());
            break;
        }
        // Data that holds just a decoded image is written as PNG first, because `add` takes
        // encoded bytes.
        if (pictures.empty() && data.hasImage()) pictures.push_back(pngOf(qvariant_cast<QImage>(data.imageData())));
        // Qt answers the file names as text when there is none; those are no note.
        if (data.hasFormat(QStringLiteral("text/plain")) && !data.text().trimmed().isEmpty()) text = data.text();
    }
    const bool gave = !pictures.empty() || text;
    // A picture and text that came together are both taken: one goes to the queue, the other to
    // the note.
    if (!pictures.empty()) add(std::move(pictures));
    if (text) addText(*text);
    return gave;
}

bool LeadloomCaptureModel::pasteClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && take(*data);
}

bool LeadloomCaptureModel::pastePictureIntoBatch()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Text wins over a picture beside it: false leaves the clipboard untouched, so the caller can
    // paste it as text.
    if (!data || (data->hasText() && !data->text().trimmed().isEmpty())) return false;
    const bool picture = data->hasImage() || data->hasFormat(QStringLiteral("image/png")) ||
                         data->hasFormat(QStringLiteral("image/jpeg")) || data->hasFormat(QStringLiteral("image/tiff"));
    return picture && take(*data);
}

void LeadloomCaptureModel::choose()
{
    // The dialog may answer after the model has ended; the pointer is null by then and the choice
    // is ignored.
    const QPointer<LeadloomCaptureModel> self(this);
    deps_.choosePictures(QStringLiteral("Choose up to %1 pictures for Leadloom.").arg(room()),
                         [self](const QStringList& paths) {
                             if (!self) return;
                             std::vector<QString> named(paths.begin(), paths.end());
                             self->add(readFiles(named));
                         });
}

void LeadloomCaptureModel::drop(const QList<QUrl>& urls, const QString& format, const QByteArray& data)
{
    std::vector<QString> paths;
    for (const QUrl& url : urls)
        if (url.isLocalFile()) paths.push_back(url.toLocalFile());
    std::vector<std::string> pictures = readFiles(paths);
    // The raw data counts only when no dropped file could be read. An empty list still goes to
    // `add`, where the reader finds nothing and clears the notice.
    if (pictures.empty() && !format.isEmpty() && !data.isEmpty()) pictures.push_back(data.toStdString());
    add(std::move(pictures));
}

void LeadloomCaptureModel::showProblem(const QString& problem) { setNotice(problem); }

void LeadloomCaptureModel::remove(const QUuid& id)
{
    const bool before = canSend();
    // An id that matches no item changes nothing in the list, yet the signal is sent and the
    // notice cleared all the same.
    std::erase_if(items_, [&](const Item& item) { return item.id == id; });
    Q_EMIT itemsChanged();
    setNotice(std::nullopt);
    if (canSend() != before) Q_EMIT canSendChanged();
}

void LeadloomCaptureModel::remove(int index)
{
    // Takes the place counted from 0, not the number a tile shows: tile 3 is index 2. A place
    // outside the list is ignored.
    if (index >= 0 && index < count()) remove(items_[static_cast<std::size_t>(index)].id);
}

void LeadloomCaptureModel::clear()
{
    if (state_ == State::sending) return;
    // Reading stops before the batch is emptied, so that no late picture refills it.
    stopReading();
    emptyBatch();
    setState(State::idle);
    // A batch offered again after its send was cut off is put aside for good.
    forgetUnsent();
}

void LeadloomCaptureModel::emptyBatch()
{
    // Leaves the state alone; each caller sets the state that fits right after.
    if (!items_.empty()) {
        items_.clear();
        Q_EMIT itemsChanged();
    }
    setNote(QString());
    setNotice(std::nullopt);
    Q_EMIT canSendChanged();
}

void LeadloomCaptureModel::setNotice(std::optional<QString> notice)
{
    if (notice == notice_) return;
    notice_ = std::move(notice);
    Q_EMIT noticeChanged();
}

void LeadloomCaptureModel::setState(State state, std::optional<LeadloomCaptureReceipt> receipt, bool demo,
                                    std::optional<LeadloomCaptureError> error)
{
    // All four are replaced together, so a receipt or error from an earlier state never stands
    // beside a new one. The signals go out even when the state is the same, since the error or
    // receipt may differ.
    state_ = state;
    receipt_ = std::move(receipt);
    demo_ = demo;
    error_ = std::move(error);
    Q_EMIT stateChanged();
    Q_EMIT canSendChanged();
}

// MARK: sending

std::shared_ptr<LeadloomCaptureSignIn> LeadloomCaptureModel::signIn()
{
    if (!deps_.brimmoralToken) return std::make_shared<LeadloomNeedsBrimmoralSignIn>();
    LeadloomTokenExchange::Subject subject = [model = this, alive = alive_,
                                              source = deps_.brimmoralToken](std::stop_token stop) {
        // Shared between the waiting thread and the step on the application's thread: if a stop
        // ends the wait early, the late answer still has a promise to go to.
        auto promise = std::make_shared<std::promise<std::string>>();
        std::future<std::string> token = promise->get_future();
        // The model goes on the application's thread only, so it is alive while this step runs there.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [model, alive, source, promise] {
            if (!alive->load()) {
                promise->set_exception(std::make_exception_ptr(TransportError(TransportError::Code::cancelled)));
                return;
            }
            // `revocations_` holds these token requests as well as the removals that `forgetToken`
            // starts.
            model->revocations_.keep(
                ModelTask::start([&](std::stop_token) { return deliverSubject(source, promise); }));
        });
        // A future can't wait on a stop token, so it is polled, and a stop is noticed within about
        // 50 milliseconds. This blocks, so it must not run on the application's thread, whose
        // event loop has to carry the step above.
        while (token.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
        // Rethrows here whatever failure `deliverSubject` stored.
        return token.get();
    };
    return std::make_shared<LeadloomTokenExchange>(std::move(subject));
}

void LeadloomCaptureModel::send()
{
    if (!canSend()) return;
    LeadloomCaptureBatch batch = this->batch();
    try {
        batch.validate();
    } catch (const LeadloomCaptureError& error) {
        return fail(error);
    }
    // The demo validates like a real send, then ends as sent without a request, a kept copy or a
    // token. The receipt is marked as a demo, so `openReview` opens nothing for it.
    if (deps_.isDemo()) {
        const std::string review = LeadloomCapture::endpoint(LeadloomCapture::defaultBaseURL(), "capture");
        emptyBatch();
        setState(State::sent, LeadloomCaptureReceipt{"demo", review}, true);
        return;
    }
    std::string origin;
    try {
        origin = LeadloomCapture::baseURL(address_.toStdString());
    } catch (const LeadloomCaptureError& error) {
        return fail(error);
    }
    if (!deps_.hasBrimmoralSignIn()) {
        forgetToken();
        return fail(LeadloomCaptureError(LeadloomCaptureError::Kind::signIn,
                                         std::string(LeadloomNeedsBrimmoralSignIn::message), "brimmoral_signed_out"));
    }
    // Ties the client to the sign-in of this moment. If the count is 4 now and `forgetToken`
    // raises it to 5 during the send, the check below answers false from then on.
    const int generation = signInGeneration();
    auto client = deps_.makeClient(origin, deps_.store, signIn(),
                                   [alive = alive_, current = signInGeneration_, generation] {
                                       return alive->load() && current->load() == generation;
                                   });
    // Set before the task starts, so additions are already refused while it runs.
    setState(State::sending);
    ModelTask::startIn(send_, [&](std::stop_token stop) { return sendBatch(client, batch, stop); });
}

QCoro::Task<> LeadloomCaptureModel::sendBatch(std::shared_ptr<LeadloomCaptureClient> client,
                                              LeadloomCaptureBatch batch, std::stop_token stop)
{
    const auto guard = StaleGuard<LeadloomCaptureModel>::whileAlive(this, stop);
    // A token being forgotten is not sent with this batch.
    auto forgetting = forgotten();
    co_await forgetting;
    if (guard.stale()) co_return;
    // On disk before the request leaves: a send cut off by the program's end is offered at the next start.
    auto call = startOnThreadPool([client, batch = std::move(batch), unsent = deps_.unsentFile, stop] {
        // A copy that can't be kept doesn't hold up the send. The call owns its client, batch and
        // path, so it needs nothing of the model while on the pool.
        if (!unsent.empty()) (void)LeadloomUnsentBatch::keep(unsent, batch);
        return client->send(batch, stop);
    });
    auto got = co_await call;
    // Asks whether the model is gone, not whether the task was stopped: a cancelled send on a
    // living model must still reach `finishSend`, which takes the state out of sending.
    if (guard.gone()) co_return;
    send_.reset();
    if (const std::exception_ptr failure = blocking::failure(got))
        finishSend(failure, std::nullopt);
    else
        finishSend(nullptr, std::move(blocking::value(got)));
}

void LeadloomCaptureModel::finishSend(std::exception_ptr failure, std::optional<LeadloomCaptureReceipt> receipt)
{
    // Answered either way, the batch is the window's again; a cut-off send's stays kept.
    if (receipt || !isTransportCancellation(failure)) forgetUnsent();
    if (receipt) {
        // Copied out first, because the receipt is moved into the state before the page is opened.
        const std::string review = receipt->reviewURL;
        emptyBatch();
        setState(State::sent, std::move(receipt), false);
        // The send may have fetched a new token, so its expiry is read again.
        refreshToken();
        deps_.open(review);
        return;
    }
    try {
        // Without a receipt there must be a failure, since rethrowing a null pointer is undefined.
        // The type picks the outcome: a capture error is shown as it is, a cancellation returns to
        // idle, and others get the general message. In each case the pictures and the note stay
        // for another try.
        std::rethrow_exception(failure);
    } catch (const LeadloomCaptureError& error) {
        fail(error);
        refreshToken();
    } catch (const TransportError& error) {
        if (error.isCancellation())
            setState(State::idle);
        else
            fail(LeadloomCaptureError(LeadloomCaptureError::Kind::unexpected, std::string(unexpectedMessage)));
    } catch (...) {
        fail(LeadloomCaptureError(LeadloomCaptureError::Kind::unexpected, std::string(unexpectedMessage)));
    }
}

void LeadloomCaptureModel::openReview()
{
    if (state_ == State::sent && !demo_ && receipt_) deps_.open(receipt_->reviewURL);
}

// MARK: a send cut off

QCoro::Task<> LeadloomCaptureModel::offerUnsent(std::stop_token stop)
{
    const auto guard = StaleGuard<LeadloomCaptureModel>::whileAlive(this, stop);
    auto call = startOnThreadPool([file = deps_.unsentFile, now = deps_.now()] {
        std::vector<Fitted> kept;
        std::string note;
        LeadloomUnsentBatch::Found found = LeadloomUnsentBatch::take(file, now);
        if (found.batch) {
            for (LeadloomCapturePicture& picture : found.batch->pictures) {
                QImage thumbnail = thumbnailOf(picture.data);
                kept.push_back(Fitted{std::move(picture), std::move(thumbnail)});
            }
            note = std::move(found.batch->note);
            // The pictures and the note have been moved out; what travels on in `found` is whether
            // the file was unreadable and the name it was set aside under.
            found.batch.reset();
        }
        return std::tuple(std::move(kept), std::move(note), std::move(found));
    });
    auto got = co_await call;
    if (guard.stale()) co_return;
    unsent_.reset();
    // When the read itself fails there is nothing to offer, and the window opens as usual.
    if (blocking::failure(got)) co_return;
    auto& [pictures, note, found] = blocking::value(got);
    if (found.unreadable) {
        setNotice(unreadableUnsentNotice(found.setAsideAs));
        Q_EMIT unsentOffered();
        co_return;
    }
    if (pictures.empty() && note.empty()) co_return;
    // Pictures added since the start count against the room.
    for (Fitted& each : pictures)
        if (room() > 0) append(std::move(each.picture), std::move(each.thumbnail));
    // Joined to whatever has been typed meanwhile, not put in its place.
    addText(QString::fromStdString(note));
    setNotice(QString::fromUtf8(unsentNotice.data(), static_cast<qsizetype>(unsentNotice.size())));
    Q_EMIT unsentOffered();
}

QString LeadloomCaptureModel::unreadableUnsentNotice(const std::optional<std::string>& setAsideAs)
{
    // The name alone: a sentence the salesperson reads never shows a path.
    if (setAsideAs)
        return QStringLiteral("Tarnel was closed while a batch was on its way to Leadloom, and the copy it kept "
                              "couldn't be read, so it was set aside as %1 in Tarnel's storage folder. Check "
                              "Leadloom's Capture page for that batch before you capture it again.")
            .arg(QString::fromStdString(*setAsideAs));
    return QStringLiteral("Tarnel was closed while a batch was on its way to Leadloom, and the copy it kept couldn't "
                          "be read or set aside. Check Leadloom's Capture page for that batch before you capture it "
                          "again.");
}

void LeadloomCaptureModel::forgetUnsent() const
{
    if (!deps_.unsentFile.empty()) (void)LeadloomUnsentBatch::forget(deps_.unsentFile);
}

// MARK: the lead-service token

void LeadloomCaptureModel::refreshToken()
{
    // Just the newest read may set the expiry; an older one could answer for an address since
    // changed.
    cancelTask(tokenRead_);
    ModelTask::startIn(tokenRead_, [&](std::stop_token stop) { return readTokenExpiry(stop); });
}

QCoro::Task<> LeadloomCaptureModel::readTokenExpiry(std::stop_token stop)
{
    const auto guard = StaleGuard<LeadloomCaptureModel>::whileAlive(this, stop);
    auto forgetting = forgotten();
    // Without this wait the read could find a token that is about to be removed.
    co_await forgetting;
    if (guard.stale()) co_return;
    auto call = startOnThreadPool([store = deps_.store] { return storedToken(*store); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    tokenRead_.reset();
    std::optional<Date> expiry;
    if (!blocking::failure(got)) {
        const auto& token = blocking::value(got);
        const auto origin = acceptedBaseURL();
        // An expiry is shown only for a token usable now at the address in use; with another
        // address, a bad one or a token out of date, there is none.
        if (token && origin && token->usable(*origin, deps_.now())) expiry = token->expiresAt;
    }
    if (expiry == tokenExpiry_) co_return;
    tokenExpiry_ = expiry;
    Q_EMIT tokenExpiryChanged();
}

void LeadloomCaptureModel::forgetToken()
{
    // Makes the check held by a client already sending answer false, so it no longer counts as the
    // current sign-in.
    signInGeneration_->fetch_add(1);
    // A read under way may still find the token this removes.
    cancelTask(tokenRead_);
    // The expiry disappears at once, without waiting for the keyring.
    if (tokenExpiry_) {
        tokenExpiry_.reset();
        Q_EMIT tokenExpiryChanged();
    }
    // Needed for the revocation alone. Without an acceptable address it stays null, and the token
    // is removed but not revoked.
    std::shared_ptr<LeadloomCaptureClient> client;
    if (const auto origin = acceptedBaseURL())
        client = deps_.makeClient(*origin, deps_.store, std::make_shared<LeadloomNeedsBrimmoralSignIn>(),
                                  [] { return true; });
    // After any forgetting before it, so that the removals keep their order.
    const QFuture<void> before = forgotten();
    // `before` had to be taken first, as this replaces `forgetting_`. With two calls in a row the
    // second removal waits for the first, and whoever awaits `forgotten` then waits for both.
    ModelTask::startIn(forgetting_,
                       [&](std::stop_token stop) { return forgetStoredToken(before, std::move(client), stop); });
    revocations_.keep(*forgetting_);
}

QCoro::Task<> LeadloomCaptureModel::forgetStoredToken(QFuture<void> before,
                                                      std::shared_ptr<LeadloomCaptureClient> client,
                                                      std::stop_token stop)
{
    // The removal runs even once the model is gone; only the revocation stops with it.
    const std::shared_ptr<LeadloomCaptureTokenStore> store = deps_.store;
    // From here on no member is used, as the model may end during the wait; the store was copied
    // for that reason.
    co_await before;
    auto call = startOnThreadPool([store, client, stop] {
        // Read before the removal, since the revocation needs the token itself.
        std::optional<LeadloomCaptureToken> token = storedToken(*store);
        try {
            store->remove();
        } catch (const std::exception&) {
            // A token the keyring keeps is refused by its service once revoked.
        }
        // Comes last, so a slow or failing request can't keep the token in the keyring.
        if (token && client) client->revoke(*token, stop);
    });
    (void)co_await call;
}

QFuture<void> LeadloomCaptureModel::forgotten() const
{
    // With no removal started the future is already finished, so callers can await it without
    // asking first.
    return forgetting_ ? forgetting_->ended() : QtFuture::makeReadyFuture();
}

}  // namespace tarnel

#include "moc_LeadloomCaptureModel.cpp"
