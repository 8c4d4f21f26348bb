#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace tarnel {

class RecordEditModel;

// The record editor's lines as its line editor draws them: one row per line of the form, with the
// texts its fields show and what its buttons may do. A change of the form updates the rows in
// place, announcing only the texts that changed, so the field being typed in keeps its delegate
// and its focus; rows move, come and go one by one. Every write is one of the editor's operations.
class RecordLineList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The record editor owns its line list.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString currency READ currency NOTIFY summaryChanged)
    Q_PROPERTY(bool linesHaveItems READ linesHaveItems NOTIFY summaryChanged)
    Q_PROPERTY(bool showsLineStock READ showsLineStock NOTIFY summaryChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY summaryChanged)
    Q_PROPERTY(bool hasCharges READ hasCharges NOTIFY summaryChanged)
    Q_PROPERTY(QString chargesBlocked READ chargesBlocked NOTIFY summaryChanged)
public:
    enum Role {
        lineIDRole = Qt::UserRole + 1,
        skuRole,
        nameRole,
        descriptionRole,
        quantityRole,
        rateRole,
        unitRole,
        itemIDRole,
        stockItemIDRole,
        isSectionRole,
        isSubtotalRole,
        amountTextRole,
        canMoveUpRole,
        canMoveDownRole,
        canRemoveRole,
    };

    struct Row {
        QString lineID;
        QString sku;
        QString name;
        QString description;
        QString quantity;
        QString rate;
        QString unit;
        QString itemID;
        // The item whose stock the line shows; empty once the SKU changed, so the SKU alone finds it.
        QString stockItemID;
        bool isSection = false;
        bool isSubtotal = false;
        // Quantity × the rate that will be sent, in the record's currency; "—" when either is no number.
        QString amountText;
        bool canMoveUp = false;
        bool canMoveDown = false;
        bool canRemove = false;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit RecordLineList(RecordEditModel& edit);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    const QString& currency() const { return currency_; }
    bool linesHaveItems() const { return linesHaveItems_; }
    bool showsLineStock() const { return showsLineStock_; }
    // Below the line limit: the add buttons may add.
    bool canAdd() const { return canAdd_; }
    bool hasCharges() const { return hasCharges_; }
    // Why the record's charges can't be changed, shown in place of the charges; empty for none.
    const QString& chargesBlocked() const { return chargesBlocked_; }

    // Writes the typed text into the line's field ("description", "quantity", "rate" or "name") as
    // one change of the whole form; a line or field that does not exist changes nothing.
    Q_INVOKABLE void setText(const QString& lineID, const QString& field, const QString& text);
    Q_INVOKABLE void moveLine(const QString& lineID, int offset);
    Q_INVOKABLE void removeLine(const QString& lineID);
    Q_INVOKABLE void addSection(bool subtotal);
    Q_INVOKABLE void addAmountLine();
    // `item` is a result of `search`.
    Q_INVOKABLE void addItem(const QVariant& item);
    Q_INVOKABLE void pick(const QVariant& item, const QString& lineID);
    // At most eight active catalog items: each with its "sku", "name", "price" text and opaque "item".
    Q_INVOKABLE QVariantList search(const QString& text) const;
    // What stands under a search that found nothing: empty for a blank search text.
    Q_INVOKABLE QString emptySearchNote(const QString& text) const;

    // Draws the rows again from the editor's form.
    void refresh();

Q_SIGNALS:
    void countChanged();
    void summaryChanged();

private:
    void applyRows(std::vector<Row> next);
    void announceChanges(int index, const Row& before, const Row& after);

    RecordEditModel& edit_;
    std::vector<Row> rows_;
    QString currency_;
    bool linesHaveItems_ = true;
    bool showsLineStock_ = false;
    bool canAdd_ = true;
    bool hasCharges_ = false;
    QString chargesBlocked_;
};

}  // namespace tarnel
