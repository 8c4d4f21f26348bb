/*
 * Serves a kept copy of the checkouts to the views as a flat, read-only list model, turning each
 * field into display text when a role is asked for. New contents come in whole and reset the
 * model, unless they equal the rows held. Texts made of several parts share one helper, which
 * drops the empty parts so that no separator is left dangling.
 */
#include "app/models/checkout/CheckoutListRows.h"

#include "app/models/checkout/CheckoutBadge.h"
#include "core/common/Format.h"

#include <QStringList>

namespace tarnel {

namespace {

QString joined(const std::vector<std::string>& parts)
{
    QStringList kept;
    for (const std::string& part : parts)
        if (!part.empty()) kept.append(QString::fromStdString(part));
    return kept.join(QStringLiteral(" · "));
}

}  // namespace

int CheckoutListRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CheckoutListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) return {};
    const RegisterCheckout& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case idRole: return QString::fromStdString(row.id);
    case referenceRole: return reference(row);
    case stateTitleRole: return QString::fromStdString(row.stateTitle);
    case toneRole: return checkoutBadgeTone(row.state);
    case detailRole: return detail(row);
    case problemRole: return QString::fromStdString(row.problem.value_or(""));
    case chargeRole: return QString::fromStdString(Format::price(row.charge, row.currency, 2));
    default: return {};
    }
}

QHash<int, QByteArray> CheckoutListRows::roleNames() const
{
    return {{idRole, "checkoutID"},  {referenceRole, "reference"}, {stateTitleRole, "stateTitle"},
            {toneRole, "tone"},      {detailRole, "detail"},       {problemRole, "problem"},
            {chargeRole, "charge"}};
}

void CheckoutListRows::show(const std::vector<RegisterCheckout>& checkouts)
{
    // A reset makes views rebuild their rows, so equal contents stop here.
    if (checkouts == rows_) return;
    const bool wasEmpty = rows_.empty();
    beginResetModel();
    rows_ = checkouts;
    endResetModel();
    // Sent after the reset, so a reader sees the new rows; going from 3 rows to 5 sends nothing.
    if (wasEmpty != rows_.empty()) Q_EMIT emptyChanged();
}

QString CheckoutListRows::reference(const RegisterCheckout& checkout)
{
    return joined({checkout.number, checkout.registerInvoice.value_or("")});
}

QString CheckoutListRows::detail(const RegisterCheckout& checkout)
{
    // The first ten characters hold the day of a stamp that opens with year, month and day; a
    // shorter text is kept whole.
    return joined({checkout.customerName, checkout.createdAt.substr(0, 10), checkout.mine ? "" : checkout.ownerName,
                   checkout.invoiceNumber.value_or("")});
}

}  // namespace tarnel

#include "moc_CheckoutListRows.cpp"
