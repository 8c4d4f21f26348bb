#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/session/SalesHistoryService.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/common/Clock.h"
#include "core/history/SalesHistoryEntry.h"
#include "core/history/SalesHistoryFilter.h"
#include "core/refunds/SquareRefund.h"

#include <nlohmann/json.hpp>

#include <QCoroTask>
#endif
#include "app/models/history/SalesHistoryCard.h"
#include "app/models/history/SalesHistoryCardList.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tarnel {

// The history of in-person checkouts, refunds and exchanges, read page by page through the
// session's checkout access with the filter of the last search, or built on this computer in demo
// mode. Follows the session: another sign-in, a new account check or a lost access empties the
// list, and a shown sheet that waited for access reads again.
class SalesHistoryModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one sales history model.")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(bool checkoutsListed READ checkoutsListed NOTIFY changed)
    Q_PROPERTY(bool refundsListed READ refundsListed NOTIFY changed)
    Q_PROPERTY(QString problem READ problemText NOTIFY changed)
    Q_PROPERTY(bool readingShown READ readingShown NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(tarnel::SalesHistoryCardList* cards READ cardList CONSTANT)
    // The filter being edited.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString kind READ kindText WRITE setKindText NOTIFY changed)
    Q_PROPERTY(bool filterEmpty READ filterEmpty NOTIFY changed)
    Q_PROPERTY(bool fromSet READ fromSet NOTIFY changed)
    Q_PROPERTY(bool toSet READ toSet NOTIFY changed)
    Q_PROPERTY(QList<int> fromDay READ fromDay NOTIFY changed)
    Q_PROPERTY(QList<int> toDay READ toDay NOTIFY changed)

public:
    struct Demo {
        std::vector<RegisterCheckout> checkouts;
        std::vector<SquareRefund> refunds;
    };
    struct Lists {
        bool checkouts = true;
        bool refunds = true;
    };
    static constexpr int readOnPages = 4;

    // `timeZone` names the user's calendar (empty: the computer's own zone).
    SalesHistoryModel(SalesHistoryService service, std::function<Demo()> demo, Clock& clock,
                      std::string timeZone = {}, QObject* parent = nullptr);
    ~SalesHistoryModel() override;

    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    // Opens a quote or an invoice; set by the application model.
    std::function<void(const SalesHistoryEntry::Target&)> onOpen = [](const SalesHistoryEntry::Target&) {};

    bool isShown() const { return isShown_; }
    // Kept where they were laid: an older page moves none of the listed entries.
    const std::deque<SalesHistoryEntry>& entries() const { return entries_; }
    const std::optional<std::int64_t>& next() const { return next_; }
    bool loading() const { return loading_; }
    const std::optional<std::string>& notice() const { return notice_; }
    bool loaded() const { return loaded_; }
    Lists lists() const { return lists_; }
    const SalesHistoryFilter& filter() const { return filter_; }
    SalesHistoryFilter& filter() { return filter_; }
    const SalesHistoryFilter& searched() const { return searched_; }
    std::int64_t generation() const { return generation_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    std::optional<std::string> message() const { return service_.message(); }
    std::optional<std::string> problem() const { return filter_.problem(timeZone_); }
    Date now() const { return clock_.now(); }

    Q_INVOKABLE void show();
    Q_INVOKABLE void search();
    Q_INVOKABLE void clear();
    Q_INVOKABLE void more();
    Q_INVOKABLE void close();
    void open(const SalesHistoryEntry& entry);
    Q_INVOKABLE void openEntry(const QString& id);
    // The From or To box ticked (the model's clock) or unticked; searches either way.
    Q_INVOKABLE void tick(const QString& which, bool on);
    // A day chosen in a date field; searches.
    Q_INVOKABLE void setDay(const QString& which, int year, int month, int day);
    QCoro::Task<> idle();

    // For the views.
    QString messageText() const;
    QString noticeText() const;
    QString problemText() const;
    bool hasNext() const { return next_.has_value(); }
    bool checkoutsListed() const { return lists_.checkouts; }
    bool refundsListed() const { return lists_.refunds; }
    bool readingShown() const { return entries_.empty() && loading_ && !notice_; }
    QString statusLine() const;
    // The listed entries' cards, each made when the list first shows it.
    const SalesHistoryCardList& cards() const { return cards_; }
    SalesHistoryCardList* cardList() { return &cards_; }
    QString text() const { return QString::fromStdString(filter_.text); }
    void setText(const QString& text);
    QString kindText() const;
    void setKindText(const QString& kind);
    bool filterEmpty() const { return filter_.isEmpty(); }
    bool fromSet() const { return filter_.from.has_value(); }
    bool toSet() const { return filter_.to.has_value(); }
    QList<int> fromDay() const;
    QList<int> toDay() const;

Q_SIGNALS:
    void changed();

private:
    struct Started {
        std::int64_t generation = 0;
        ServerAccess access;
        std::int64_t checks = 0;
        bool first = true;
        int readOn = 0;
    };

    void read(std::optional<std::int64_t> before, int readOn);
    QCoro::Task<> run(Started started, std::optional<std::int64_t> before);
    bool holds(const Started& started) const;
    void land(const Started& started, SalesHistoryPage page);
    void sync();
    std::string currentKey() const;
    QList<int> dayOf(const std::optional<Date>& date) const;
    void listFirst(std::vector<SalesHistoryEntry> entries);
    void listAll();

    SalesHistoryService service_;
    std::function<Demo()> demo_;
    Clock& clock_;
    std::string timeZone_;
    bool isShown_ = false;
    std::deque<SalesHistoryEntry> entries_;
    SalesHistoryCardList cards_;
    std::unordered_set<std::string> listed_;
    std::optional<std::int64_t> next_;
    bool loading_ = false;
    std::optional<std::string> notice_;
    bool loaded_ = false;
    Lists lists_;
    SalesHistoryFilter filter_;
    SalesHistoryFilter searched_;
    std::int64_t generation_ = 0;
    std::string key_;
    std::int64_t checks_ = 0;
    bool waitingForAccess_ = false;
    ModelTasks tasks_;
};

}  // namespace tarnel
