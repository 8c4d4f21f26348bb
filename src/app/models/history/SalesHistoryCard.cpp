/*
 * Turns a history entry into finished display texts in one pass, so a view can draw the card
 * without going back to the entry. Values the entry lacks become empty strings or are left out.
 */
#include "app/models/history/SalesHistoryCard.h"

#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"
#include "core/history/SalesHistoryEntry.h"

namespace tarnel {

SalesHistoryCard SalesHistoryCard::of(const SalesHistoryEntry& entry)
{
    SalesHistoryCard card;
    card.id = QString::fromStdString(entry.id);
    card.kindTitle = QString::fromUtf8(entry.kindTitle().data(), static_cast<qsizetype>(entry.kindTitle().size()));
    card.number = QString::fromStdString(entry.number);
    card.stateTitle = QString::fromStdString(entry.stateTitle);
    // Only parts that exist are collected, so no separator is left dangling: without a customer,
    // another person's sale reads as time · owner.
    std::vector<std::string> details;
    if (!entry.customerName.empty()) details.push_back(entry.customerName);
    if (const auto created = entry.created()) details.push_back(Format::dateShortTime(*created, Format::currentLocale()));
    if (!entry.mine && !entry.ownerName.empty()) details.push_back(entry.ownerName);
    card.details = QString::fromStdString(text::joined(details, " · "));
    card.documents = QString::fromStdString(text::joined(entry.documents(), " · "));
    card.problem = QString::fromStdString(entry.problem.value_or(""));
    card.amount = QString::fromStdString(entry.amountText());
    // The flag and the tooltip come from the same answer, so they agree on whether the card opens.
    const auto title = entry.openTitle();
    card.opens = title.has_value();
    card.tooltip = title ? QString::fromUtf8(title->data(), static_cast<qsizetype>(title->size()))
                         : QStringLiteral("Tarnel can't open this one");
    return card;
}

}  // namespace tarnel

#include "moc_SalesHistoryCard.cpp"
