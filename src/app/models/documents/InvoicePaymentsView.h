#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace tarnel {

class AppModel;
class DocumentModel;
struct DocumentRecord;

// The payments of the invoice selected in the invoices mode, from the directory of payments
// received: the payments applied to it, and the same customer's unused payments that could be
// applied here (none while a payment save of the invoice is being confirmed). It writes nothing;
// its refresh reads the payments again and confirms what a save left unconfirmed.
class InvoicePaymentsView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY sourcesChanged)
    Q_PROPERTY(QVariantList applied READ applied NOTIFY changed)
    Q_PROPERTY(QVariantList available READ available NOTIFY changed)
    // The one sentence in place of the lists, or empty.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool isUnconfirmed READ isUnconfirmed NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    Q_PROPERTY(QString confirmNotice READ confirmNotice NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString invoiceNumber READ invoiceNumber NOTIFY changed)

public:
    explicit InvoicePaymentsView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);

    QVariantList applied() const;
    QVariantList available() const;
    QString emptyText() const;
    bool isUnconfirmed() const;
    bool isWorking() const;
    bool canRefresh() const;
    QString confirmNotice() const;
    QString notice() const;
    // The shown invoice's number as displayed; empty without one.
    QString invoiceNumber() const;

    Q_INVOKABLE void refresh();
    // Opens a payment of this invoice in the payment editor; an available one with the invoice added.
    Q_INVOKABLE void editPayment(const QString& paymentID, bool adding);

Q_SIGNALS:
    void sourcesChanged();
    void changed();

private:
    DocumentModel* payments() const;
    // The shown invoice, when this view's directory is the invoices' and payments can be read.
    const DocumentRecord* invoice() const;
    std::vector<DocumentRecord> appliedPayments() const;
    std::vector<DocumentRecord> availablePayments() const;
    void watch();

    QPointer<AppModel> model_;
    QPointer<DocumentModel> documents_;
    std::unique_ptr<QObject> watching_;
};

}  // namespace tarnel
