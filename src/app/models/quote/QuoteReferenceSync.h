#pragma once

#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/storage/QuoteReferenceStore.h"

#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class ZohoClient;

// The quote's Books references: items, taxes, exemptions, locations and price lists read in one
// background sync, handed to the quote and kept on disk for the next start. Part of the quote model,
// which it changes only through `Quote`.
class QuoteReferenceSync : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reference sync belongs to the quote.")
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
    Q_PROPERTY(QString summary READ summaryValue NOTIFY changed)
public:
    using PriceListReader =
        std::function<QCoro::Task<std::optional<std::vector<BooksPriceList>>>(std::string organizationID)>;

    // What the sync may read and change of its quote.
    struct Quote {
        std::function<Generation()> generation;
        // The quote may take new references now: signed in to a Books organization, not the demo, and
        // no work or creation holds the draft.
        std::function<bool()> canSync;
        std::function<std::shared_ptr<ZohoClient>()> client;
        std::function<std::string()> organizationID;
        std::function<ZohoRegion()> region;
        // The end of the price-list pricing that holds the quote, when one does.
        std::function<std::optional<QFuture<void>>()> pricingUnderWay;
        // The Planwright's price lists; empty when it has none to give.
        std::function<const PriceListReader&()> planwrightPriceLists;
        std::function<void(std::vector<BooksQuoteItem>)> takeItems;
        std::function<void(std::vector<BooksTax>)> takeTaxes;
        std::function<void(std::vector<BooksTaxExemption>)> takeExemptions;
        std::function<void(std::vector<BooksLocation>)> takeLocations;
        std::function<void(std::vector<BooksPriceList>)> takePriceLists;
        std::function<void(bool didSyncTaxes, bool didSyncExemptions)> reconcileTaxes;
        // The references the quote holds, as they are kept on disk.
        std::function<QuoteReferenceSnapshot(std::string organizationID, ZohoRegion, Date syncedAt)> snapshot;
        std::function<void(const QuoteReferenceSnapshot&)> save;
        std::function<void()> clearNotice;
        std::function<void(const std::string& text)> addNotice;
        // Announces a change of what holds the quote.
        std::function<void()> busyChanged;
    };

    QuoteReferenceSync(Quote quote, Clock& clock, QObject* parent = nullptr);
    ~QuoteReferenceSync() override;

    // Starts a sync when one is due, or at once when forced.
    void sync(bool force);
    // Half an hour after the last sync, or before the first.
    bool isDue() const;
    // Stops the sync under way; its answers are dropped.
    void cancel();
    void stop();
    // Forgets when the references were read and tried.
    void forget();
    // The references came from elsewhere (the disk, the demo) at `date`.
    void loaded(Date date) { lastSync_ = date; }
    void setIsSyncing(bool value);

    bool isSyncing() const { return isSyncing_; }
    const std::optional<Date>& lastSync() const { return lastSync_; }
    std::string summary() const;
    // The sync under way, for those that wait for it.
    std::optional<ModelTask> runningTask() const { return isSyncing_ ? task_ : std::nullopt; }
    Generation generation() const { return quote_.generation(); }

Q_SIGNALS:
    void changed();

private:
    QString summaryValue() const { return QString::fromStdString(summary()); }
    QCoro::Task<> read(ZohoRegion region, std::stop_token stop);
    // Ends once no price-list pricing holds the quote, or the quote moved on.
    QCoro::Task<> waitOutPricing();

    Quote quote_;
    Clock* clock_;
    bool isSyncing_ = false;
    std::optional<Date> lastSync_;
    std::optional<Date> lastAttempt_;  // none: the distant past
    std::optional<ModelTask> task_;
};

}  // namespace tarnel
