#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

// One sale's card as the sheets show it, with the state of a write held for it.
struct SquareSaleRow {
    QString key;
    QString amount;
    QString detail;
    QString status;
    QString statusKind;
    QString busy;
    QString notice;
    bool clearable = false;
    bool resendable = false;
    bool settles = false;
    // On the claim sheet: the sale pays more than the document owes, said before it is claimed.
    QString beyond;

    bool operator==(const SquareSaleRow&) const = default;
};

// The sale cards of the sales sheet or of the claim sheet, in the model's order. For reading only.
class SquareSaleRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Square sales model keeps its rows.")
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        amountRole,
        detailRole,
        statusRole,
        statusKindRole,
        busyRole,
        noticeRole,
        clearableRole,
        resendableRole,
        settlesRole,
        beyondRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool empty() const { return rows_.empty(); }
    const std::vector<SquareSaleRow>& rows() const { return rows_; }

    void show(std::vector<SquareSaleRow> rows);

Q_SIGNALS:
    void emptyChanged();

private:
    std::vector<SquareSaleRow> rows_;
};

}  // namespace tarnel
