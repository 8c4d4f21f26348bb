#pragma once

#include "app/models/records/PaymentEditRows.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace tarnel {

class PaymentEditModel;

// The open invoices the payment editor may add, for the sheet's list, which makes only the rows in
// sight: a row's texts (its price through the locale) are drawn up when the list asks for it, from
// the editor's choices, which are worked out once per change of what they rest on.
class PaymentChoiceRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The payment editor keeps its choice rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RowRole = Qt::UserRole + 1 };

    explicit PaymentChoiceRows(const PaymentEditModel& edit, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const;
    PaymentChoiceRow row(int index) const;

    // Runs `forget`, which drops the editor's choices, as one reset of the list.
    void reset(const std::function<void()>& forget);

Q_SIGNALS:
    void countChanged();

private:
    const PaymentEditModel& edit_;
};

}  // namespace tarnel
