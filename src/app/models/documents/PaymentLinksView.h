#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

namespace tarnel {

class AppModel;
class DocumentModel;
struct DocumentRecord;

// The Square payment links of the quote selected in a document mode, as the session knows them:
// one card per link with the actions its state and busy mark allow, the one choice under the
// cards (amount form, set-up message or request row), where "Combine quotes…" shows, and the
// quote's last notice. It keeps nothing of its own; every action is a call on the session. The
// quote's links are read when it is shown and again when the set-up problem comes or goes.
class PaymentLinksView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::AppModel* model READ model WRITE setModel NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY sourcesChanged)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool showsRefresh READ showsRefresh NOTIFY changed)
    Q_PROPERTY(QString otherExplanation READ otherExplanation NOTIFY changed)
    // "form", "setup", "request" or "" (links not read yet, or blocked by another link).
    Q_PROPERTY(QString choice READ choice NOTIFY changed)
    Q_PROPERTY(QString setupMessage READ setupMessageText NOTIFY changed)
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY changed)
    Q_PROPERTY(bool showsCombineAlone READ showsCombineAlone NOTIFY changed)
    Q_PROPERTY(bool canCombine READ canCombine NOTIFY changed)
    Q_PROPERTY(bool linkActionsEnabled READ linkActionsEnabled NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString currency READ currency NOTIFY changed)
    Q_PROPERTY(bool isCreating READ isCreating NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    // Whether e-mailing and texting a link can be offered: while the customer message sheet can
    // send, and takes `messageLinkRequested`.
    Q_PROPERTY(bool messagesAvailable READ messagesAvailable WRITE setMessagesAvailable NOTIFY messagesAvailableChanged)
    // Whether "Combine quotes…" can start a package: not until the package sheet is there to take
    // `combineQuotesRequested`.
    Q_PROPERTY(bool packagesAvailable READ packagesAvailable WRITE setPackagesAvailable NOTIFY packagesAvailableChanged)

public:
    explicit PaymentLinksView(QObject* parent = nullptr);

    AppModel* model() const { return model_; }
    void setModel(AppModel* model);
    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);

    QVariantList cards() const;
    bool isLoading() const;
    bool showsRefresh() const;
    QString otherExplanation() const;
    QString choice() const;
    QString setupMessageText() const;
    bool showsSettings() const;
    bool showsCombineAlone() const;
    bool canCombine() const;
    bool linkActionsEnabled() const { return showsRefresh(); }
    QString notice() const;
    QString currency() const;
    bool isCreating() const;
    QString amountText() const;
    void setAmountText(const QString& text);
    bool messagesAvailable() const { return messagesAvailable_; }
    void setMessagesAvailable(bool available);
    bool packagesAvailable() const { return packagesAvailable_; }
    void setPackagesAvailable(bool available);

    Q_INVOKABLE void load();
    Q_INVOKABLE void beginRequest();
    Q_INVOKABLE void requestPayment();
    Q_INVOKABLE void cancelRequest();
    Q_INVOKABLE void copyLink(const QString& linkID);
    Q_INVOKABLE void openLink(const QString& linkID);
    Q_INVOKABLE void retry(const QString& linkID);
    Q_INVOKABLE void check(const QString& linkID);
    // What the pane's two confirmations call once the staff confirm.
    Q_INVOKABLE void cancelLink(const QString& linkID);
    Q_INVOKABLE void closeByHand(const QString& linkID, const QString& note);
    // "Email…" and "Text…" of a card (`channel` "email" or "text"), and "Combine quotes…".
    Q_INVOKABLE void messageLink(const QString& linkID, const QString& channel);
    Q_INVOKABLE void combineQuotes();

Q_SIGNALS:
    void sourcesChanged();
    void changed();
    void messagesAvailableChanged();
    void packagesAvailableChanged();
    void messageLinkRequested(const QString& linkID, const QString& channel);
    void combineQuotesRequested(const QString& quoteID);

private:
    const DocumentRecord* quote() const;
    bool linksRead() const;
    bool hasOther() const;
    void watch();
    void update();

    QPointer<AppModel> model_;
    QPointer<DocumentModel> documents_;
    // Parent of the connections to the observed models; replaced when they change.
    std::unique_ptr<QObject> watching_;
    bool messagesAvailable_ = false;
    bool packagesAvailable_ = false;
    // The quote and whether it had no set-up problem when its links were last asked for.
    std::string readTrigger_;
};

}  // namespace tarnel
