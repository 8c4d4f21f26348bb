/*
 * Presents the editor's offered invoices as a list model without keeping a copy: the count and the
 * rows are read from offeredNow, which may build the choices on first use. The editor must
 * therefore outlive this object and change its choices through reset.
 */
#include "app/models/records/PaymentChoiceRows.h"

#include "app/models/records/PaymentEditModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"

namespace tarnel {

PaymentChoiceRows::PaymentChoiceRows(const PaymentEditModel& edit, QObject* parent)
    : QAbstractListModel(parent), edit_(edit)
{
}

int PaymentChoiceRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int PaymentChoiceRows::count() const { return static_cast<int>(edit_.offeredNow().size()); }

QVariant PaymentChoiceRows::data(const QModelIndex& index, int role) const
{
    if (role != RowRole || !index.isValid() || index.parent().isValid() || index.row() >= count()) return {};
    return QVariant::fromValue(row(index.row()));
}

QHash<int, QByteArray> PaymentChoiceRows::roleNames() const { return {{RowRole, "row"}}; }

PaymentChoiceRow PaymentChoiceRows::row(int index) const
{
    const PaymentInvoiceChoice& choice = edit_.offeredNow().at(static_cast<std::size_t>(index));
    const auto& original = edit_.original();
    std::string details = choice.date;
    // With a date and an owed amount the text is the date, " · owes " and the price; without a
    // date it starts at "owes ", and without an owed amount the date stands alone.
    if (choice.owed)
        details += (details.empty() ? "owes " : " · owes ") +
                   Format::price(choice.owed, original ? original->currency : std::string(), 2);
    return PaymentChoiceRow{qtText(choice.invoiceID), qtText(choice.label()), qtText(details)};
}

void PaymentChoiceRows::reset(const std::function<void()>& forget)
{
    // Views must hear of the reset before the choices go, or they would hold rows that no longer
    // exist.
    beginResetModel();
    forget();
    endResetModel();
    Q_EMIT countChanged();
}

}  // namespace tarnel

#include "moc_PaymentChoiceRows.cpp"
