#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class Decimal;
struct Date;
struct ShopifyOrder;

// One order card of the Shopify orders sheet, its texts made.
struct ShopifyOrderCard {
    Q_GADGET
    QML_VALUE_TYPE(shopifyOrderCard)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(QString customer MEMBER customer)
    Q_PROPERTY(QString bookkeeping MEMBER bookkeeping)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString placed MEMBER placed)
    Q_PROPERTY(bool attention MEMBER attention)

public:
    QString id;
    QString name;
    // The payment and fulfilment labels joined by " · ".
    QString status;
    // The customer link's label; empty without one.
    QString customer;
    QString bookkeeping;
    QString total;
    // How long ago it was placed; empty without a time.
    QString placed;
    bool attention = false;

    bool operator==(const ShopifyOrderCard&) const = default;

    static ShopifyOrderCard of(const ShopifyOrder& order, Date now);
};

// One row of an order's facts.
struct ShopifyOrderFact {
    Q_GADGET
    QML_VALUE_TYPE(shopifyOrderFact)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;

    bool operator==(const ShopifyOrderFact&) const = default;

    static QList<ShopifyOrderFact> of(const ShopifyOrder& order);
};

// One payment or refund card of an order's detail.
struct ShopifyOrderLine {
    Q_GADGET
    QML_VALUE_TYPE(shopifyOrderLine)
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString at MEMBER at)
    Q_PROPERTY(QString note MEMBER note)

public:
    QString key;
    QString title;
    QString amount;
    QString label;
    QString at;
    QString note;

    bool operator==(const ShopifyOrderLine&) const = default;

    static QList<ShopifyOrderLine> payments(const ShopifyOrder& order, Date now);
    static QList<ShopifyOrderLine> refunds(const ShopifyOrder& order, Date now);
};

// Every amount of the Shopify orders and sales history sheets: "en_US" currency style for the
// code, whatever the user's locale ($1,234.50).
QString shopifyMoney(const Decimal& amount, const QString& currency);

}  // namespace tarnel
