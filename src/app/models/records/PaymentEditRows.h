#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One invoice the payment is applied to, as the sheet lists it.
struct PaymentApplicationRow {
    Q_GADGET
    QML_VALUE_TYPE(paymentApplicationRow)
    Q_PROPERTY(QString invoiceID MEMBER invoiceID)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString was MEMBER was)
    Q_PROPERTY(bool added MEMBER added)
public:
    QString invoiceID, label;
    QString amount;  // as typed
    QString was;     // "was $50.00" for a stored application; empty for an added one
    bool added = false;
};

// One open invoice that may be added.
struct PaymentChoiceRow {
    Q_GADGET
    QML_VALUE_TYPE(paymentChoiceRow)
    Q_PROPERTY(QString invoiceID MEMBER invoiceID)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString details MEMBER details)
public:
    QString invoiceID, label;
    QString details;  // the date and what it owes
};

}  // namespace tarnel
