/*
 * Owns the customer message model and turns a record, a payment link or a view's strings into the
 * target its sheet opens with. The views' entries resolve their raw names first and do nothing
 * when one is unknown. When a message about a document has gone out, the signal comes back here
 * and the matching directory refreshes its selected record.
 */
#include "app/models/app/DocumentMessaging.h"

#include "app/models/app/AppModel.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "core/documents/DocumentKind.h"
#include "core/documents/DocumentRecord.h"

namespace tarnel {

namespace {

std::optional<MessageChannel> namedChannel(const QString& channel)
{
    return messageChannelFromRaw(channel.toStdString());
}

}  // namespace

DocumentMessaging::DocumentMessaging(AppModel& app, const SharedReads& shared,
                                     const std::filesystem::path& storageFolder)
    : QObject(&app), app_(app)
{
    messages_ =
        std::make_unique<CustomerMessageModel>(MessageLogStore{storageFolder}, &app.payments(), shared, app.clock());
    connect(messages_.get(), &CustomerMessageModel::status, &app, &AppModel::showToast);
    connect(messages_.get(), &CustomerMessageModel::messageSent, this, [this](const MessageTarget& target) {
        // A payment link has no document directory to refresh, so it leaves before the kind and id
        // are read.
        if (target.isPaymentLink()) return;
        const DocumentKind kind = target.kind();
        const std::string id = target.asQuote() ? target.asQuote()->estimateID : target.asDocument()->id;
        DocumentModel& documents = app_.documents(kind);
        // Only a document that is still selected is refreshed; if the user has moved to another
        // one since opening the sheet, nothing is read again.
        if (documents.selectedID() == id) documents.refreshSelected(true);
    });
}

// Defined here because the header only declares the message model, and destroying the owning
// pointer needs its full type.
DocumentMessaging::~DocumentMessaging() = default;

void DocumentMessaging::messageDocument(const DocumentRecord& record, MessageChannel channel)
{
    if (!hasPDF(record.kind)) return;
    // A quote's target carries the customer, total, currency and expiry date along with its
    // number; other kinds give only kind, id and number.
    if (record.kind == DocumentKind::quotes) {
        messages_->open(MessageTarget::quote(record.id, record.displayNumber(), record.customer, record.total,
                                             record.currency, record.expiryDate),
                        channel);
        return;
    }
    messages_->open(MessageTarget::document(record.kind, record.id, record.displayNumber()), channel);
}

void DocumentMessaging::messagePaymentLink(const std::string& linkID, MessageChannel channel)
{
    const std::optional<PlanwrightPaymentLink> link = app_.payments().link(linkID);
    if (!link) return;
    // The estimate's id stands in for its number when the link has none.
    messages_->open(MessageTarget::paymentLink(linkID, link->estimateID,
                                               link->estimateNumber.empty() ? link->estimateID : link->estimateNumber),
                    channel);
}

void DocumentMessaging::messageSelectedDocument(const QString& channel)
{
    const std::optional<MessageChannel> chosen = namedChannel(channel);
    if (!chosen) return;
    const DocumentRecord* record = app_.active().selectedWithPDF();
    if (!record) {
        app_.showToast("Select a document with a PDF to send.", ToastKind::blocker);
        return;
    }
    messageDocument(*record, *chosen);
}

void DocumentMessaging::openDocumentMessage(const QString& kind, const QString& id, const QString& channel)
{
    const std::optional<DocumentKind> named = documentKindFromRaw(kind.toStdString());
    const std::optional<MessageChannel> chosen = namedChannel(channel);
    if (!named || !chosen) return;
    const DocumentModel& documents = app_.documents(*named);
    const std::string wanted = id.toStdString();
    // The selected record is tried before the directory's list. An id found in neither opens
    // nothing.
    if (documents.selected() && documents.selected()->id == wanted)
        return messageDocument(*documents.selected(), *chosen);
    for (const DocumentRecord& record : documents.allRecords())
        if (record.id == wanted) return messageDocument(record, *chosen);
}

void DocumentMessaging::openPaymentLinkMessage(const QString& linkID, const QString& channel)
{
    if (const std::optional<MessageChannel> chosen = namedChannel(channel))
        messagePaymentLink(linkID.toStdString(), *chosen);
}

}  // namespace tarnel

#include "moc_DocumentMessaging.cpp"
