#pragma once

#include "core/messages/MessageChannel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tarnel {

class AppModel;
class CustomerMessageModel;
class SharedReads;
struct DocumentRecord;

// The one customer message model, and the ways the views open its sheet: about the selected
// document, a document of a mode by its kind and id, or a payment link the session knows.
class DocumentMessaging : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The message entries are the application model's.")
    Q_PROPERTY(tarnel::CustomerMessageModel* messages READ messagesObject CONSTANT)
    Q_MOC_INCLUDE("app/models/messages/CustomerMessageModel.h")

public:
    // The message log is kept in `storageFolder`; the company and salesperson come from `shared`.
    DocumentMessaging(AppModel& app, const SharedReads& shared, const std::filesystem::path& storageFolder);
    ~DocumentMessaging() override;

    CustomerMessageModel& messages() const { return *messages_; }
    // Opens the message sheet about a record; nothing for a kind without a PDF.
    void messageDocument(const DocumentRecord& record, MessageChannel channel);
    // Opens the message sheet about a payment link the session knows; nothing for another.
    void messagePaymentLink(const std::string& linkID, MessageChannel channel);
    // The views' entries: `channel` is "email" or "text"; a document by its kind's raw value and id.
    Q_INVOKABLE void messageSelectedDocument(const QString& channel);
    Q_INVOKABLE void openDocumentMessage(const QString& kind, const QString& id, const QString& channel);
    Q_INVOKABLE void openPaymentLinkMessage(const QString& linkID, const QString& channel);

private:
    CustomerMessageModel* messagesObject() const { return messages_.get(); }

    AppModel& app_;
    std::unique_ptr<CustomerMessageModel> messages_;
};

}  // namespace tarnel
