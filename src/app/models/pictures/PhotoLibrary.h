#pragma once

#include "app/models/DomainModel.h"

#include <QCoroTask>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class Clock;
class PhotoStore;
struct PhotoAnswer;
struct PhotoIndex;

// The product photos of quote pictures and item thumbnails: the photo index read from the
// storefront and saved, and each SKU's photo from memory, its saved file or the network. Lives on
// the GUI thread; reading saved files, decoding and the transfers run on the network pool, and
// callers asking for one photo at once share its one read. A removal of the saved photos counts
// as a generation, so a transfer that ends after it neither saves a file nor publishes an index.
class PhotoLibrary : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the photo library.")
    Q_PROPERTY(bool hasIndex READ hasIndex NOTIFY indexChanged)
    Q_PROPERTY(int count READ count NOTIFY indexChanged)
    Q_PROPERTY(QDateTime fetchedAt READ fetchedAt NOTIFY indexChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY refreshingChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
public:
    // A blocking transfer; runs on the network pool.
    using Fetch = std::function<PhotoAnswer(const std::string& address)>;

    PhotoLibrary(std::filesystem::path directory, Fetch fetch, Clock& clock, QObject* parent = nullptr);
    ~PhotoLibrary() override;

    // The photos on disk belong to the storefront, not to an organization or a sign-in.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}
    // The library of this installation: the cache folder and the standard download.
    static PhotoLibrary* standard(Clock& clock, QObject* parent);

    bool hasIndex() const;
    int count() const;
    QDateTime fetchedAt() const;
    bool isRefreshing() const { return refreshing_; }
    QString notice() const { return notice_; }
    const std::optional<PhotoIndex>& index() const;
    const std::filesystem::path& directory() const;
    bool needsRefresh() const;
    Clock& clock() const { return clock_; }

    // Reads the product list into a new index whatever the age of the one in use; returns at once
    // while a refresh runs. Never fails: a failure becomes the notice.
    QCoro::Task<> refresh();
    // The SKU's photo, or nothing.
    QCoro::Task<std::optional<QImage>> image(QString sku);
    // The photos found, under the SKUs as passed in; at most 4 transfers at once.
    QCoro::Task<std::map<QString, QImage>> images(QStringList skus);
    // Deletes the folder and forgets the index and the photos. Throws std::filesystem::filesystem_error.
    void removeAll();
    // For views: starts `refresh()` without waiting for it.
    Q_INVOKABLE void startRefresh();

Q_SIGNALS:
    void indexChanged();
    void refreshingChanged();
    void noticeChanged();

private:
    void setRefreshing(bool refreshing);
    void setNotice(const QString& notice);
    void forgetImages() { loaded_.clear(); }
    // The photo of a file not in memory: from its saved file, else from the network.
    QCoro::Task<std::optional<QImage>> read(std::string file, std::string key, std::string address);

    // One read under way, whose end every caller asking for the same photo meanwhile awaits.
    struct Pending {
        QPromise<void> ended;
        std::optional<QImage> image;
    };
    // The photo of a read under way, once it ended.
    static QCoro::Task<std::optional<QImage>> joined(std::shared_ptr<Pending> read);

    std::unique_ptr<PhotoStore> store_;
    Fetch fetch_;
    Clock& clock_;
    std::map<std::string, QImage> loaded_;
    std::map<std::string, std::shared_ptr<Pending>> pending_;
    bool refreshing_ = false;
    QString notice_;
};

}  // namespace tarnel
