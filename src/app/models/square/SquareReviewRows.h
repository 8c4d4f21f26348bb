#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

// One review item's card. `area` says what its action area holds before any form: "resend",
// "busy", or "open" (the offered actions, else the hint, which may be empty).
struct SquareReviewRow {
    QString key;
    QString subject;
    QString created;
    QString message;
    bool selfClearing = false;
    QString resolution;
    QString area;
    QString busy;
    QString notice;
    bool resendable = false;
    QStringList actions;
    QStringList actionTitles;
    QString hint;

    bool operator==(const SquareReviewRow&) const = default;
};

// The review cards of the sales sheet or of the claim sheet, in the model's order. For reading only.
class SquareReviewRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Square sales model keeps its rows.")
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

public:
    enum Role {
        keyRole = Qt::UserRole + 1,
        subjectRole,
        createdRole,
        messageRole,
        selfClearingRole,
        resolutionRole,
        areaRole,
        busyRole,
        noticeRole,
        resendableRole,
        actionsRole,
        actionTitlesRole,
        hintRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool empty() const { return rows_.empty(); }
    const std::vector<SquareReviewRow>& rows() const { return rows_; }

    void show(std::vector<SquareReviewRow> rows);

Q_SIGNALS:
    void emptyChanged();

private:
    std::vector<SquareReviewRow> rows_;
};

}  // namespace tarnel
