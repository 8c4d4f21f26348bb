#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

struct SalesHistoryEntry;

// One card of the sales history sheet, its texts made.
struct SalesHistoryCard {
    Q_GADGET
    QML_VALUE_TYPE(salesHistoryCard)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString kindTitle MEMBER kindTitle)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString stateTitle MEMBER stateTitle)
    Q_PROPERTY(QString details MEMBER details)
    Q_PROPERTY(QString documents MEMBER documents)
    Q_PROPERTY(QString problem MEMBER problem)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(bool opens MEMBER opens)
    Q_PROPERTY(QString tooltip MEMBER tooltip)

public:
    QString id;
    QString kindTitle;
    QString number;
    QString stateTitle;
    // The customer, the time and the owner (not one's own), joined by " · ".
    QString details;
    QString documents;
    QString problem;
    QString amount;
    bool opens = false;
    // What opening does, or why it cannot.
    QString tooltip;

    bool operator==(const SalesHistoryCard&) const = default;

    static SalesHistoryCard of(const SalesHistoryEntry& entry);
};

}  // namespace tarnel

