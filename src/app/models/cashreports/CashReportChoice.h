#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// One row of an editor's picker: the wire word and the title shown.
struct CashReportChoice {
    Q_GADGET
    QML_VALUE_TYPE(cashReportChoice)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString title MEMBER title)
public:
    QString value, title;
};

// One cash payment the report counts, as the editor lists it.
struct CashReportPaymentRow {
    Q_GADGET
    QML_VALUE_TYPE(cashReportPaymentRow)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(bool counted MEMBER counted)
public:
    QString id, date, label, amount;
    bool counted = true;
};

}  // namespace tarnel
