#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/session/ShopifyOrdersService.h"
#include "core/common/Clock.h"
#include "core/shopify/ShopifyOrder.h"

#include <QCoroTask>
#endif
#include "app/models/shopify/ShopifyOrderCard.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

class RequestTicket;

// The store's Shopify orders of the last 60 days, read page by page through the session's access
// while the sheet is up: the demo page in demo mode, one renewal of an expired sign-in, and every
// answer dropped that a newer read, a close, another sign-in or a new account check made stale.
class ShopifyOrdersModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one Shopify orders model.")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(bool isPreview READ isPreview NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(QString notice READ noticeText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(bool emptyShown READ emptyShown NOTIFY changed)
    Q_PROPERTY(bool hasOpened READ hasOpened NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QList<tarnel::ShopifyOrderCard> cards READ cards NOTIFY changed)
    Q_PROPERTY(QList<tarnel::ShopifyOrderFact> facts READ facts NOTIFY changed)
    Q_PROPERTY(QList<tarnel::ShopifyOrderLine> paymentLines READ paymentLines NOTIFY changed)
    Q_PROPERTY(QList<tarnel::ShopifyOrderLine> refundLines READ refundLines NOTIFY changed)

public:
    ShopifyOrdersModel(ShopifyOrdersService service, Clock& clock, QObject* parent = nullptr);
    ~ShopifyOrdersModel() override;

    // DomainModel: the session's changes reach the model through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    bool isShown() const { return isShown_; }
    const std::vector<ShopifyOrder>& orders() const { return orders_; }
    const std::optional<std::string>& next() const { return next_; }
    bool loading() const { return loading_; }
    const std::optional<std::string>& notice() const { return notice_; }
    bool loaded() const { return loaded_; }
    const std::optional<std::string>& openID() const { return openID_; }
    std::int64_t generation() const { return generation_; }
    bool isDemo() const { return service_.isDemo(); }
    bool isPreview() const { return service_.isPreview(); }
    std::optional<std::string> message() const { return service_.message(); }
    const ShopifyOrder* opened() const;

    Q_INVOKABLE void show();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void more();
    Q_INVOKABLE void close();
    Q_INVOKABLE void open(const QString& id);
    void open(const std::string& id);
    Q_INVOKABLE void back();
    // Finishes once no read is under way, or after some 0.4 seconds of reading.
    QCoro::Task<> idle();

    // For the views.
    QString messageText() const;
    QString noticeText() const;
    bool hasNext() const { return next_.has_value(); }
    bool emptyShown() const { return loaded_ && orders_.empty(); }
    bool hasOpened() const { return opened() != nullptr; }
    QString title() const;
    QList<ShopifyOrderCard> cards() const;
    QList<ShopifyOrderFact> facts() const;
    QList<ShopifyOrderLine> paymentLines() const;
    QList<ShopifyOrderLine> refundLines() const;

Q_SIGNALS:
    void changed();

private:
    // What a read started under: its generation, the access and the session's account checks.
    struct Started {
        std::int64_t generation = 0;
        ServerAccess access;
        std::int64_t checks = 0;
        bool first = true;
    };

    void read(std::optional<std::string> after);
    QCoro::Task<> run(Started started, std::optional<std::string> after, std::shared_ptr<RequestTicket> ticket);
    // The session still gives what the read started under.
    bool holds(const Started& started) const;
    bool stillCurrent(const Started& started) const;
    // The read's check that its answer is still wanted, asked on the GUI thread.
    ShopifyOrdersService::StillCurrent currentCheck(Started started);
    void apply(const Started& started, ShopifyOrderPage page);
    // Empties the list after a failure and shows its sentence.
    void fail(std::string sentence);
    void clearList();
    void sync();
    std::string currentKey() const;
    void invalidateTicket();

    // The cards last made, with what they were made of.
    struct CardsMade {
        std::vector<ShopifyOrder> orders;
        std::string locale;
        Date at;
        QList<ShopifyOrderCard> cards;
    };

    ShopifyOrdersService service_;
    Clock& clock_;
    bool isShown_ = false;
    std::vector<ShopifyOrder> orders_;
    std::optional<std::string> next_;
    bool loading_ = false;
    std::optional<std::string> notice_;
    bool loaded_ = false;
    std::optional<std::string> openID_;
    std::int64_t generation_ = 0;
    std::string key_;
    bool waitingForAccess_ = false;
    std::int64_t checks_ = 0;
    std::shared_ptr<RequestTicket> ticket_;
    bool askedRenewal_ = false;
    ModelTasks tasks_;
    mutable CardsMade cardsMade_;
};

}  // namespace tarnel
