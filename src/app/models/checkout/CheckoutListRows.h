#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "core/checkout/RegisterCheckout.h"
#endif

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

// The rows of the all-checkouts sheet, in the list's order: the reference, the state badge, the
// detail line, the server's problem and the amount to collect. For reading only.
class CheckoutListRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The checkout model keeps the rows of its list.")
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    enum Role { idRole = Qt::UserRole + 1, referenceRole, stateTitleRole, toneRole, detailRole, problemRole, chargeRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool empty() const { return rows_.empty(); }

    // Shows these checkouts; nothing changes when they are the ones shown.
    void show(const std::vector<RegisterCheckout>& checkouts);

    // "number · register invoice", leaving out the empty ones.
    static QString reference(const RegisterCheckout& checkout);
    // "customer · date · owner · invoice", leaving out the empty ones and the owner of one's own.
    static QString detail(const RegisterCheckout& checkout);

Q_SIGNALS:
    void emptyChanged();

private:
    std::vector<RegisterCheckout> rows_;
};

}  // namespace tarnel
