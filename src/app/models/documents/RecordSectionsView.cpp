/*
 * Presents the selected record's invoice applications and receipts as lists for QML, with a
 * fallback text for each list while it is empty. Nothing is cached: the document model's
 * selectionChanged is passed on as changed(), and bound getters then read the selection again.
 * Without a document model or a selection, the lists and their fallback texts are both empty.
 */
#include "app/models/documents/RecordSectionsView.h"

#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/documents/DocumentPDF.h"
#include "core/documents/DocumentRecord.h"

#include <QVariantMap>

namespace tarnel {

namespace {

// The name wins over the SKU, and a missing part takes the separator along: SKU "A-1" without a
// quantity gives "A-1", a quantity alone gives just "Qty …", and neither gives an empty string.
std::string receiptLine(const DocumentReceipt::Line& line)
{
    std::string named = line.name.empty() ? line.sku : line.name;
    const std::string quantity = line.quantity ? "Qty " + Format::quantity(*line.quantity) : std::string();
    if (named.empty()) return quantity;
    return quantity.empty() ? named : named + " · " + quantity;
}

}  // namespace

RecordSectionsView::RecordSectionsView(QObject* parent) : QObject(parent) {}

void RecordSectionsView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    // Replacing the context object ends the connection to the previous document model, whose
    // selection would otherwise still trigger changed().
    watching_ = std::make_unique<QObject>();
    if (documents_)
        connect(documents_, &DocumentModel::selectionChanged, watching_.get(), [this] { Q_EMIT changed(); });
    Q_EMIT documentsChanged();
    // The lists and texts are announced by changed(), not by documentsChanged(), so a new source
    // needs both.
    Q_EMIT changed();
}

void RecordSectionsView::setMessagesAvailable(bool available)
{
    if (messagesAvailable_ == available) return;
    messagesAvailable_ = available;
    // No changed() here: none of the getters it announces reads this flag.
    Q_EMIT messagesAvailableChanged();
}

QVariantList RecordSectionsView::applications() const
{
    QVariantList list;
    if (!documents_ || !documents_->selected()) return list;
    const DocumentRecord& payment = *documents_->selected();
    // value_or() treats an absent list like an empty one, and the copy it returns lives until the
    // loop ends.
    for (const DocumentApplication& application : payment.applications.value_or(std::vector<DocumentApplication>{}))
        list.append(QVariantMap{
            {QStringLiteral("id"), qtText(application.id)},
            {QStringLiteral("number"), qtText(application.number.empty() ? "Invoice" : application.number)},
            {QStringLiteral("date"), qtText(application.date)},
            {QStringLiteral("applied"), qtText("Applied " + payment.formattedAmount(application.amount))},
            {QStringLiteral("total"),
             application.total ? qtText("Invoice total " + payment.formattedAmount(application.total)) : QString()},
        });
    return list;
}

QString RecordSectionsView::applicationsEmptyText() const
{
    if (!documents_ || !documents_->selected()) return {};
    const DocumentRecord& payment = *documents_->selected();
    if (payment.applications && !payment.applications->empty()) return {};
    // `isDetail` separates a record known to have no applications from one whose applications may
    // not have been loaded.
    return QString::fromUtf8(payment.isDetail ? "This payment isn't applied to any invoice."
                                              : "Select or refresh this payment to load the invoices it's applied to.");
}

QVariantList RecordSectionsView::receipts() const
{
    QVariantList list;
    if (!documents_ || !documents_->selected()) return list;
    for (const DocumentReceipt& receipt : documents_->selected()->receipts.value_or(std::vector<DocumentReceipt>{})) {
        QVariantList lines;
        for (const DocumentReceipt::Line& line : receipt.lines)
            lines.append(QVariantMap{{QStringLiteral("id"), qtText(line.id)},
                                     {QStringLiteral("text"), qtText(receiptLine(line))}});
        list.append(QVariantMap{
            {QStringLiteral("id"), qtText(receipt.id)},
            {QStringLiteral("number"), qtText(receipt.number.empty() ? "Receipt" : receipt.number)},
            {QStringLiteral("date"), qtText(receipt.date)},
            {QStringLiteral("lines"), lines},
            {QStringLiteral("notes"), qtText(receipt.notes)},
        });
    }
    return list;
}

QString RecordSectionsView::receiptsEmptyText() const
{
    if (!documents_ || !documents_->selected()) return {};
    const DocumentRecord& salesReturn = *documents_->selected();
    if (salesReturn.receipts && !salesReturn.receipts->empty()) return {};
    return QString::fromUtf8(salesReturn.isDetail ? "Nothing has been received back for this return yet."
                                                  : "Select or refresh this return to load its receipts.");
}

QString RecordSectionsView::emailHelp() const
{
    if (!documents_) return {};
    // Depends on the kind alone, so the text is there before a record is selected.
    return qtText(DocumentPDF::emailHelp(documents_->kind()));
}

QString RecordSectionsView::textHelp() const
{
    if (!documents_) return {};
    return qtText(DocumentPDF::textHelp(documents_->kind(), true));
}

void RecordSectionsView::messageRecord(const QString& channel)
{
    // A call that fails one of these conditions ends without a signal or a message. What goes out
    // otherwise is text, the kind's raw value and the record's id, so the signal carries no
    // pointer to a selection that may change.
    if (!messagesAvailable_ || !documents_ || !documents_->selected() || !hasPDF(documents_->kind())) return;
    Q_EMIT messageRequested(qtText(rawValue(documents_->kind())), qtText(documents_->selected()->id), channel);
}

}  // namespace tarnel

#include "moc_RecordSectionsView.cpp"
