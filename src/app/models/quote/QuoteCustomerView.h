#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class QuoteModel;

// What the composer's customer section and the new customer's form show of their quote, worded by
// the core, and the few operations they call that the quote model does not offer to QML as they
// are. Holds nothing of its own: every read goes to the quote.
class QuoteCustomerView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::QuoteModel* quote READ quote WRITE setQuote NOTIFY quoteChanged)
    // "newCustomer", "matching", "none" or "customer".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)
    // A Books quote is being loaded into the composer: nothing of the section may be used.
    Q_PROPERTY(bool isLoadingQuote READ isLoadingQuote NOTIFY changed)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    Q_PROPERTY(QString customerCompany READ customerCompany NOTIFY changed)
    Q_PROPERTY(QString matchLine READ matchLine NOTIFY changed)
    Q_PROPERTY(bool showsCurrencyWarning READ showsCurrencyWarning NOTIFY changed)
    Q_PROPERTY(QString noCustomerText READ noCustomerText CONSTANT)
    Q_PROPERTY(QString matchingText READ matchingText CONSTANT)
    Q_PROPERTY(QString currencyWarningText READ currencyWarningText CONSTANT)
    Q_PROPERTY(QString newCustomerButtonTitle READ newCustomerButtonTitle CONSTANT)
    // The new customer's form: the texts as typed.
    Q_PROPERTY(QString firstName READ firstName NOTIFY changed)
    Q_PROPERTY(QString lastName READ lastName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString dealName READ dealName NOTIFY changed)
    Q_PROPERTY(QString amount READ amount NOTIFY changed)
    Q_PROPERTY(QString stage READ stage NOTIFY changed)
    Q_PROPERTY(bool newCustomerStarted READ newCustomerStarted NOTIFY changed)
    Q_PROPERTY(bool dealLocked READ dealLocked NOTIFY changed)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY changed)
    Q_PROPERTY(bool demoMode READ demoMode NOTIFY changed)
    Q_PROPERTY(QVariantList campaignOptions READ campaignOptions NOTIFY changed)
    Q_PROPERTY(QString selectedCampaignID READ selectedCampaignID NOTIFY changed)
    Q_PROPERTY(QVariantList pipelineOptions READ pipelineOptions NOTIFY changed)
    Q_PROPERTY(QString selectedPipelineID READ selectedPipelineID NOTIFY changed)
    Q_PROPERTY(bool isSyncingPipelines READ isSyncingPipelines NOTIFY changed)
    Q_PROPERTY(QString pipelineSyncError READ pipelineSyncError NOTIFY changed)
    Q_PROPERTY(QString campaignSyncError READ campaignSyncError NOTIFY changed)
    Q_PROPERTY(QString previousPipelineNote READ previousPipelineNote NOTIFY changed)
    Q_PROPERTY(QString closingDateLine READ closingDateLine NOTIFY changed)
    Q_PROPERTY(QString leadLine READ leadLine NOTIFY changed)
    Q_PROPERTY(QString conversionLine READ conversionLine NOTIFY changed)
    Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY changed)
    Q_PROPERTY(QString workflowStatus READ workflowStatus NOTIFY changed)
    Q_PROPERTY(bool showsRecovery READ showsRecovery NOTIFY changed)
    Q_PROPERTY(bool canRecoverBooksImport READ canRecoverBooksImport NOTIFY changed)
    Q_PROPERTY(QString retryTitle READ retryTitle NOTIFY changed)
public:
    using QObject::QObject;

    QuoteModel* quote() const { return quote_; }
    void setQuote(QuoteModel* quote);

    QString state() const;
    bool isCreating() const;
    bool isLoadingQuote() const;
    bool hasCustomer() const;
    QString customerName() const;
    QString customerCompany() const;
    QString matchLine() const;
    bool showsCurrencyWarning() const;
    static QString noCustomerText();
    static QString matchingText();
    static QString currencyWarningText();
    static QString newCustomerButtonTitle();

    QString firstName() const { return formText("firstName"); }
    QString lastName() const { return formText("lastName"); }
    QString email() const { return formText("email"); }
    QString phone() const { return formText("phone"); }
    QString dealName() const { return formText("dealName"); }
    QString amount() const { return formText("amount"); }
    QString stage() const { return formText("stage"); }
    bool newCustomerStarted() const;
    bool dealLocked() const;
    QString currencyCode() const;
    bool demoMode() const;
    QVariantList campaignOptions() const;
    QString selectedCampaignID() const;
    QVariantList pipelineOptions() const;
    QString selectedPipelineID() const;
    bool isSyncingPipelines() const;
    QString pipelineSyncError() const;
    QString campaignSyncError() const;
    QString previousPipelineNote() const;
    QString closingDateLine() const;
    QString leadLine() const;
    QString conversionLine() const;
    QString estimateLine() const;
    QString workflowStatus() const;
    bool showsRecovery() const;
    bool canRecoverBooksImport() const;
    QString retryTitle() const;

    // Writes one text of the form ("firstName", "lastName", "email", "phone", "dealName",
    // "amount" or "stage") back to the quote.
    Q_INVOKABLE void setFormText(const QString& field, const QString& text);
    // A menu's choice; choosing the entry already chosen changes nothing, so a saved choice Zoho no
    // longer lists is not dropped by opening the menu and picking it again.
    Q_INVOKABLE void selectCampaign(const QString& id);
    Q_INVOKABLE void selectPipeline(const QString& id);
    Q_INVOKABLE void finishEditingDealAmount();
    Q_INVOKABLE void refreshPipelines();

Q_SIGNALS:
    void quoteChanged();
    void changed();

private:
    QString formText(const char* field) const;

    QPointer<QuoteModel> quote_;
};

}  // namespace tarnel
