#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

// The sales-order views' small rules, kept in the core and read by the carousel and the override form.
class SalesOrderRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double spacing READ spacing CONSTANT)

public:
    using QObject::QObject;

    double spacing() const;
    Q_INVOKABLE double inset(double width) const;
    Q_INVOKABLE double cardWidth(double width) const;
    Q_INVOKABLE int current(int index, int count) const;
    Q_INVOKABLE int asked(int position, int count) const;
    Q_INVOKABLE int afterCount(int index, int count) const;
    // What the reason field keeps of a typed text, and whether it may be sent.
    Q_INVOKABLE QString keptReason(const QString& typed) const;
    Q_INVOKABLE bool isValidReason(const QString& reason) const;
};

}  // namespace tarnel
