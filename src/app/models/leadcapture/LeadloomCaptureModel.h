#pragma once

#include "app/models/ModelTask.h"
#include "core/common/Date.h"
#include "core/leadcapture/LeadloomCaptureBatch.h"
#include "core/leadcapture/LeadloomCaptureError.h"
#include "core/leadcapture/LeadloomCaptureReceipt.h"
#include "core/leadcapture/LeadloomCaptureShortcut.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;

namespace tarnel {

class DefaultsStore;
class LeadloomCaptureClient;
class LeadloomCaptureSignIn;
class LeadloomCaptureTokenStore;

// One picture of the batch as the window's tray shows it: numbered from 1, its thumbnail through
// the "leadloom" image provider, and its accessible label.
struct LeadloomCaptureTile {
    Q_GADGET
    QML_VALUE_TYPE(leadloomCaptureTile)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString label MEMBER label)
public:
    int number = 0;
    QString thumbnail;
    QString label;
};

// One batch of pictures and a note for the lead service: what is added from files, the clipboard
// and screen grabs, fitted to the service's budget, and its send with the token that send uses.
class LeadloomCaptureModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lead capture model is the shell's; views reach it through App.")
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int room READ room NOTIFY itemsChanged)
    Q_PROPERTY(QList<tarnel::LeadloomCaptureTile> tiles READ tiles NOTIFY itemsChanged)
    Q_PROPERTY(QString shortcutTitle READ shortcutTitle NOTIFY shortcutChanged)
    Q_PROPERTY(bool shortcutOff READ shortcutOff NOTIFY shortcutChanged)
    // The shortcut's raw value, and every choice as the settings' menu lists it.
    Q_PROPERTY(QString shortcutValue READ shortcutValue NOTIFY shortcutChanged)
    Q_PROPERTY(QVariantList shortcutOptions READ shortcutOptions CONSTANT)
    Q_PROPERTY(QString tokenExpiryText READ tokenExpiryText NOTIFY tokenExpiryChanged)
    Q_PROPERTY(QString productionAddress READ productionAddress CONSTANT)
    Q_PROPERTY(QString developmentAddress READ developmentAddress CONSTANT)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY noteChanged)
    // "idle", "sending", "sent" or "failed"
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(bool sentDemo READ sentDemo NOTIFY stateChanged)
    Q_PROPERTY(QString failure READ failureText NOTIFY stateChanged)
    Q_PROPERTY(bool failureNeedsSettings READ failureNeedsSettings NOTIFY stateChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // Pictures added are being read and fitted, away from the windows' thread.
    Q_PROPERTY(bool reading READ reading NOTIFY readingChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(QDateTime tokenExpiry READ tokenExpiryTime NOTIFY tokenExpiryChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString addressProblem READ addressProblem NOTIFY addressChanged)
    Q_PROPERTY(QString shortcutError READ shortcutErrorText NOTIFY shortcutErrorChanged)
public:
    enum class State { idle, sending, sent, failed };

    struct Item {
        QUuid id;
        LeadloomCapturePicture picture;
        // Empty when the bytes cannot be decoded.
        QImage thumbnail;
    };

    using MakeClient = std::function<std::shared_ptr<LeadloomCaptureClient>(
        std::string baseURL, std::shared_ptr<LeadloomCaptureTokenStore> store,
        std::shared_ptr<LeadloomCaptureSignIn> signIn, std::function<bool()> stillCurrent)>;

    struct Dependencies {
        DefaultsStore& defaults;
        // The application's keyring store unless told otherwise.
        std::shared_ptr<LeadloomCaptureTokenStore> store;
        // The live client unless told otherwise.
        MakeClient makeClient;
        // Whether the application shows demo data; never by default.
        std::function<bool()> isDemo;
        // Opens an address in the browser; the desktop's opener by default.
        std::function<void(const std::string&)> open;
        // The Brimmoral access token the exchange trades in, awaited on the model's thread; without
        // it, sends need a Brimmoral sign-in.
        std::function<QCoro::Task<std::string>()> brimmoralToken;
        // Whether the Brimmoral sign-in is present; always by default.
        std::function<bool()> hasBrimmoralSignIn;
        std::function<Date()> now;
        // Asks for picture files to read, answering with their paths (a cancel answers nothing);
        // the desktop's file dialog over the lead window by default.
        std::function<void(const QString& message, std::function<void(const QStringList&)> chosen)> choosePictures;
        // Where a batch on its way is kept until the service answers (`LeadloomUnsentBatch`), and a
        // start finds one that was cut off; empty: nothing is kept.
        std::filesystem::path unsentFile;
    };

    static constexpr std::string_view addressKey = "leadloomCapture.address";
    static constexpr std::string_view shortcutKey = "leadloomCapture.shortcut";
    static constexpr std::string_view busyNotice = "Tarnel is sending this batch to Leadloom. Add more once it's sent.";
    static constexpr std::string_view unsentNotice =
        "Tarnel was closed while this batch was on its way to Leadloom, so Leadloom may have it already. Check "
        "Leadloom's Capture page before you send it again.";
    // What the window says at a start that found a kept batch it couldn't read: set aside under
    // `setAsideAs` beside itself, or left where it was (none).
    static QString unreadableUnsentNotice(const std::optional<std::string>& setAsideAs);
    // A named file larger than this is not read: no batch could carry it.
    static constexpr qint64 maxFileBytes = 41'943'040;
    // Thumbnails are decoded within this: the tray's tile at twice its size.
    static constexpr QSize thumbnailBound{336, 256};

    explicit LeadloomCaptureModel(Dependencies dependencies, QObject* parent = nullptr);
    ~LeadloomCaptureModel() override;

    const std::vector<Item>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    QList<LeadloomCaptureTile> tiles() const;
    // The thumbnail of the item whose identity is `id` in text; an empty image for none.
    QImage thumbnail(const QString& id) const;
    QString shortcutTitle() const { return QString::fromStdString(title(shortcut_)); }
    bool shortcutOff() const { return shortcut_ == LeadloomCaptureShortcut::off; }
    bool isDemo() const { return deps_.isDemo(); }
    QString shortcutValue() const { return QString::fromStdString(std::string(rawValue(shortcut_))); }
    static QVariantList shortcutOptions();
    // Chooses the shortcut by its raw value: whether it changed.
    Q_INVOKABLE bool chooseShortcut(const QString& value);
    // "" without a usable token; otherwise the end in the locale's short date and time.
    QString tokenExpiryText() const;
    static QString productionAddress();
    static QString developmentAddress();
    int room() const;
    QString note() const { return note_; }
    void setNote(const QString& note);
    int noteCount() const;
    State state() const { return state_; }
    QString stateName() const;
    bool sentDemo() const { return state_ == State::sent && demo_; }
    const std::optional<LeadloomCaptureReceipt>& receipt() const { return receipt_; }
    const std::optional<LeadloomCaptureError>& error() const { return error_; }
    QString failureText() const;
    bool failureNeedsSettings() const;
    bool canSend() const;
    bool reading() const { return reading_.has_value(); }
    const std::optional<QString>& notice() const { return notice_; }
    QString noticeText() const { return notice_.value_or(QString()); }
    const std::optional<Date>& tokenExpiry() const { return tokenExpiry_; }
    QDateTime tokenExpiryTime() const;
    QString address() const { return address_; }
    void setAddress(const QString& address);
    QString addressProblem() const;
    LeadloomCaptureShortcut shortcut() const { return shortcut_; }
    void setShortcut(LeadloomCaptureShortcut shortcut);
    const std::optional<QString>& shortcutError() const { return shortcutError_; }
    QString shortcutErrorText() const { return shortcutError_.value_or(QString()); }
    void setShortcutError(std::optional<QString> error);
    int signInGeneration() const { return signInGeneration_->load(); }
    LeadloomCaptureBatch batch() const;

    // Chosen and dropped files' bytes, fitted on the thread pool; additions are read one after
    // another, each reporting when it is in the batch. `reading` meanwhile.
    void add(std::vector<std::string> pictures);
    void add(const QImage& grab);
    void addText(const QString& text);
    // Named files first, else one picture and the text: whether it gave something (or the
    // model is busy).
    bool take(const QMimeData& data);
    // Reads the named local files as `take` does: unreadable ones are left out, unread.
    static std::vector<std::string> readFiles(const std::vector<QString>& paths);
    Q_INVOKABLE bool pasteClipboard();
    // Ctrl+V in the note: a copied picture, which the plain-text note cannot hold, joins the batch;
    // false for anything else, which the note pastes itself.
    Q_INVOKABLE bool pastePictureIntoBatch();
    // The window's Choose…: the files the user picks are read as `take` reads named files.
    Q_INVOKABLE void choose();
    // A drop on the tray: the named files, else the dropped data of `format`.
    Q_INVOKABLE void drop(const QList<QUrl>& urls, const QString& format, const QByteArray& data);
    void showProblem(const QString& problem);
    void remove(const QUuid& id);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void clear();
    bool refusedWhileSending();
    Q_INVOKABLE void send();
    Q_INVOKABLE void openReview();
    Q_INVOKABLE void refreshToken();
    Q_INVOKABLE void forgetToken();
    Q_INVOKABLE void signOut() { forgetToken(); }
    Q_INVOKABLE void resetAddress() { setAddress(QString()); }

    // The send under way, and the reading of additions, for a caller that waits for its end.
    const std::optional<ModelTask>& sending() const { return send_; }
    const std::optional<ModelTask>& readingTask() const { return reading_; }
    // The keyring's reading of the token, and its forgetting, for a caller that waits for their end.
    const std::optional<ModelTask>& tokenTask() const { return tokenRead_; }
    const std::optional<ModelTask>& forgettingTask() const { return forgetting_; }
    // The reading of a batch whose send was cut off, begun as the model is made.
    const std::optional<ModelTask>& unsentTask() const { return unsent_; }

Q_SIGNALS:
    void itemsChanged();
    void noteChanged();
    void stateChanged();
    void canSendChanged();
    void readingChanged();
    void noticeChanged();
    void tokenExpiryChanged();
    void addressChanged();
    void shortcutChanged();
    void shortcutErrorChanged();
    // A batch whose send was cut off is back in the window, with `unsentNotice`; or a kept one that
    // couldn't be read was set aside, with `unreadableUnsentNotice`.
    void unsentOffered();

private:
    // What the thread pool made of one addition.
    struct Fitted {
        LeadloomCapturePicture picture;
        QImage thumbnail;
    };
    struct Reading {
        std::vector<Fitted> fitted;
        int unreadable = 0;
        int leftOut = 0;
        // Sentences of pictures refused for more than being none (too large, HEIC without its
        // reader), each once.
        QStringList refused;
    };

    static QImage thumbnailOf(const std::string& data);
    static Reading fitted(std::vector<std::string> pictures, int room);
    QCoro::Task<> readPending(std::stop_token stop);
    void stopReading();
    void append(LeadloomCapturePicture picture, QImage thumbnail);
    void report(int unreadable, int leftOut, const QStringList& refused = {});
    void setNotice(std::optional<QString> notice);
    void setState(State state, std::optional<LeadloomCaptureReceipt> receipt = std::nullopt, bool demo = false,
                  std::optional<LeadloomCaptureError> error = std::nullopt);
    void emptyBatch();
    void fail(LeadloomCaptureError error) { setState(State::failed, std::nullopt, false, std::move(error)); }
    std::optional<std::string> acceptedBaseURL() const;
    std::shared_ptr<LeadloomCaptureSignIn> signIn();
    QCoro::Task<> sendBatch(std::shared_ptr<LeadloomCaptureClient> client, LeadloomCaptureBatch batch,
                            std::stop_token stop);
    QCoro::Task<> readTokenExpiry(std::stop_token stop);
    QCoro::Task<> offerUnsent(std::stop_token stop);
    void forgetUnsent() const;
    QCoro::Task<> forgetStoredToken(QFuture<void> before, std::shared_ptr<LeadloomCaptureClient> client,
                                    std::stop_token stop);
    // Finishes once the latest forgetting of the token has ended.
    QFuture<void> forgotten() const;
    void finishSend(std::exception_ptr failure, std::optional<LeadloomCaptureReceipt> receipt);
    void writeDefault(std::string_view key, const std::string& value);
    void itemsEdited(bool canSendBefore);

    Dependencies deps_;
    // The folder the last pictures were chosen in: the next "Choose…" opens there.
    QString pictureFolder_;
    std::vector<Item> items_;
    QString note_;
    State state_ = State::idle;
    std::optional<LeadloomCaptureReceipt> receipt_;
    bool demo_ = false;
    std::optional<LeadloomCaptureError> error_;
    std::optional<QString> notice_;
    std::optional<Date> tokenExpiry_;
    QString address_;
    LeadloomCaptureShortcut shortcut_ = LeadloomCaptureShortcuts::standard;
    std::optional<QString> shortcutError_;
    // Read by the client's still-current check on its own thread; kept past the model for a
    // send that outlives it, which then counts as stale.
    std::shared_ptr<std::atomic<int>> signInGeneration_ = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
    std::optional<ModelTask> send_;
    // Additions waiting to be read, the first of them under way in `reading_`.
    std::deque<std::vector<std::string>> pending_;
    std::optional<ModelTask> reading_;
    // The keyring may take seconds to answer, or never: the token is read and forgotten on the
    // thread pool, a read and a send each after the latest forgetting.
    std::optional<ModelTask> tokenRead_;
    std::optional<ModelTask> forgetting_;
    std::optional<ModelTask> unsent_;
    ModelTasks revocations_;
};

}  // namespace tarnel
