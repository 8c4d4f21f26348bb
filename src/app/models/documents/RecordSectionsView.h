#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tarnel {

class DocumentModel;

// What the sections below a record's figures show of the selected record: the invoices a payment
// is applied to, the receipts of a sales return, and the "Send to customer" section's help texts.
// It only reads the record; the send buttons hand their request on through `messageRequested`,
// for the customer message sheet to take while messages can be sent (`messagesAvailable`).
class RecordSectionsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY documentsChanged)
    Q_PROPERTY(QVariantList applications READ applications NOTIFY changed)
    Q_PROPERTY(QString applicationsEmptyText READ applicationsEmptyText NOTIFY changed)
    Q_PROPERTY(QVariantList receipts READ receipts NOTIFY changed)
    Q_PROPERTY(QString receiptsEmptyText READ receiptsEmptyText NOTIFY changed)
    Q_PROPERTY(QString emailHelp READ emailHelp NOTIFY changed)
    Q_PROPERTY(QString textHelp READ textHelp NOTIFY changed)
    Q_PROPERTY(bool messagesAvailable READ messagesAvailable WRITE setMessagesAvailable NOTIFY messagesAvailableChanged)

public:
    explicit RecordSectionsView(QObject* parent = nullptr);

    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);

    QVariantList applications() const;
    // The line shown while the list is empty; empty while it holds applications.
    QString applicationsEmptyText() const;
    QVariantList receipts() const;
    QString receiptsEmptyText() const;
    QString emailHelp() const;
    QString textHelp() const;
    bool messagesAvailable() const { return messagesAvailable_; }
    void setMessagesAvailable(bool available);

    // "Email…" and "Text…" (`channel` "email" or "text") for the selected record.
    Q_INVOKABLE void messageRecord(const QString& channel);

Q_SIGNALS:
    void documentsChanged();
    void changed();
    void messagesAvailableChanged();
    void messageRequested(const QString& kind, const QString& recordID, const QString& channel);

private:
    QPointer<DocumentModel> documents_;
    std::unique_ptr<QObject> watching_;
    bool messagesAvailable_ = false;
};

}  // namespace tarnel
