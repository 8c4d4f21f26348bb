// The customer message model's place in the application: made and wired once, and opened from the
// document modes, the PDF sheet and the payment link cards.
#include "app/models/app/AppModel.h"
#include "app/models/messages/CustomerMessageModel.h"

#include "core/documents/DocumentKind.h"

namespace tarnel {

namespace {

std::optional<MessageChannel> channelNamed(const QString& channel)
{
    return messageChannelFromRaw(channel.toStdString());
}

}  // namespace

void AppModel::makeMessageModel()
{
    messages_ = std::make_unique<CustomerMessageModel>(MessageLogStore{settings_.storageFolder}, payments_.get(),
                                                       *shared_, clock_);
    models_.push_back(messages_.get());
    connect(messages_.get(), &CustomerMessageModel::status, this, &AppModel::showToast);
    connect(messages_.get(), &CustomerMessageModel::messageSent, this, [this](const MessageTarget& target) {
        if (target.isPaymentLink()) return;
        const DocumentKind kind = target.kind();
        const std::string id = target.asQuote() ? target.asQuote()->estimateID : target.asDocument()->id;
        DocumentModel& documents = *documents_.at(kind);
        if (documents.selectedID() == id) documents.refreshSelected(true);
    });
}

void AppModel::messageDocument(const DocumentRecord& record, MessageChannel channel)
{
    if (!hasPDF(record.kind)) return;
    if (record.kind == DocumentKind::quotes) {
        messages_->open(MessageTarget::quote(record.id, record.displayNumber(), record.customer, record.total,
                                             record.currency, record.expiryDate),
                        channel);
        return;
    }
    messages_->open(MessageTarget::document(record.kind, record.id, record.displayNumber()), channel);
}

void AppModel::messagePaymentLink(const std::string& linkID, MessageChannel channel)
{
    const std::optional<PlanwrightPaymentLink> link = payments_->link(linkID);
    if (!link) return;
    messages_->open(MessageTarget::paymentLink(linkID, link->estimateID,
                                               link->estimateNumber.empty() ? link->estimateID : link->estimateNumber),
                    channel);
}

void AppModel::messageSelectedDocument(const QString& channel)
{
    const std::optional<MessageChannel> chosen = channelNamed(channel);
    if (!chosen) return;
    const DocumentRecord* record = active().selectedWithPDF();
    if (!record) {
        showToast("Select a document with a PDF to send.");
        return;
    }
    messageDocument(*record, *chosen);
}

void AppModel::openDocumentMessage(const QString& kind, const QString& id, const QString& channel)
{
    const std::optional<DocumentKind> named = documentKindFromRaw(kind.toStdString());
    const std::optional<MessageChannel> chosen = channelNamed(channel);
    if (!named || !chosen) return;
    const DocumentModel& documents = *documents_.at(*named);
    const std::string wanted = id.toStdString();
    if (documents.selected() && documents.selected()->id == wanted)
        return messageDocument(*documents.selected(), *chosen);
    for (const DocumentRecord& record : documents.allRecords())
        if (record.id == wanted) return messageDocument(record, *chosen);
}

void AppModel::openPaymentLinkMessage(const QString& linkID, const QString& channel)
{
    if (const std::optional<MessageChannel> chosen = channelNamed(channel))
        messagePaymentLink(linkID.toStdString(), *chosen);
}

}  // namespace tarnel
