#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/ModelTask.h"

#include <QCoroTask>
#endif
#include "app/models/refunds/RefundTenderRow.h"
#include "core/refunds/SquareRefund.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace tarnel {

class DocumentModel;
class RefundModel;
struct DocumentRecord;
struct SquareRefund;

// The "Refunds and exchanges" block of an invoice's detail, worked out from the refund model alone:
// the message row, the card of the refund the model shows for the invoice with its tender rows,
// the start entry and the notice. While on screen it reads the invoice whenever the read key
// changes and every 5 seconds while the shown refund is open or a start is being settled; on an
// invoice switch or on leaving it drops the marks that belong to this screen.
class RefundSectionView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::RefundModel* refunds READ refunds WRITE setRefunds NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY sourcesChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY sourcesChanged)

    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY changed)
    Q_PROPERTY(bool showsEditor READ showsEditor NOTIFY changed)
    Q_PROPERTY(bool showsStart READ showsStart NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString startExplanation READ startExplanation NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)

    // The card.
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QString badgeTitle READ badgeTitle NOTIFY changed)
    Q_PROPERTY(QString badgeTone READ badgeTone NOTIFY changed)
    Q_PROPERTY(QString startedBy READ startedBy NOTIFY changed)
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)
    Q_PROPERTY(QList<tarnel::RefundTenderRow> tenders READ tenders NOTIFY changed)
    // Its own signal: the rows are drawn by position and stay while only their values change.
    Q_PROPERTY(int tenderCount READ tenderCount NOTIFY tenderCountChanged)
    Q_PROPERTY(QStringList progressTitles READ progressTitles NOTIFY changed)
    Q_PROPERTY(QList<bool> progressDone READ progressDone NOTIFY changed)
    Q_PROPERTY(QString booksAlert READ booksAlert NOTIFY changed)
    Q_PROPERTY(QString pausedNote READ pausedNote NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString collectText READ collectText NOTIFY changed)
    Q_PROPERTY(QString manualBooksTitle READ manualBooksTitle CONSTANT)
    Q_PROPERTY(QStringList manualBooks READ manualBooks NOTIFY changed)
    Q_PROPERTY(QString problemText READ problemText NOTIFY changed)
    Q_PROPERTY(QString reviewNote READ reviewNote NOTIFY changed)
    Q_PROPERTY(bool showsReviewClose READ showsReviewClose NOTIFY changed)
    Q_PROPERTY(QString refundID READ refundID NOTIFY changed)
    Q_PROPERTY(QString demoNote READ demoNote NOTIFY changed)
    Q_PROPERTY(bool showsCheck READ showsCheck NOTIFY changed)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The cash-not-handed-back question stands for a tender of this card's refund.
    Q_PROPERTY(bool asksAbandon READ asksAbandon NOTIFY changed)

public:
    explicit RefundSectionView(QObject* parent = nullptr);
    ~RefundSectionView() override;

    RefundModel* refunds() const { return refunds_; }
    void setRefunds(RefundModel* refunds);
    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);
    bool active() const { return active_; }
    void setActive(bool active);

    bool shown() const { return invoice() != nullptr; }
    QString message() const;
    bool showsCard() const { return shownRefund().has_value(); }
    bool showsEditor() const;
    bool showsStart() const;
    bool startEnabled() const;
    QString startExplanation() const;
    QString notice() const;

    QString cardTitle() const;
    QString badgeTitle() const;
    QString badgeTone() const;
    QString startedBy() const;
    QStringList lines() const;
    QList<RefundTenderRow> tenders() const;
    int tenderCount() const { return tenderCount_; }
    QStringList progressTitles() const;
    QList<bool> progressDone() const;
    QString booksAlert() const;
    QString pausedNote() const;
    QString waitingText() const;
    // The difference an exchange collects on Register, while it does and the amount is known.
    QString collectText() const;
    QString manualBooksTitle() const { return QString::fromUtf8(manualBooksText); }
    QStringList manualBooks() const;
    QString problemText() const;
    QString reviewNote() const;
    bool showsReviewClose() const;
    QString refundID() const;
    QString demoNote() const;
    bool showsCheck() const;
    // "Collect the difference" while an exchange's difference is owed with no checkout collecting it.
    QString checkTitle() const;
    bool busy() const;
    bool asksAbandon() const;

    Q_INVOKABLE void open();
    Q_INVOKABLE void check();
    Q_INVOKABLE void confirm(const QString& paymentID);
    Q_INVOKABLE void beginHandBack(const QString& paymentID);
    Q_INVOKABLE void askAbandon(const QString& paymentID);
    Q_INVOKABLE void abandon();
    Q_INVOKABLE void dismissAbandon();

    static constexpr const char* manualBooksText =
        "Square refunded the customer, but Zoho Books refused the connection the refund is recorded with. Record "
        "these in Books by hand, then close it in review:";
    static constexpr const char* generalStart =
        "Refund some or all of this sale (paid through Square or Shopify), or exchange goods, through the "
        "Planwright.";

Q_SIGNALS:
    void sourcesChanged();
    void changed();
    void shownChanged();
    void tenderCountChanged();

private:
    const DocumentRecord* invoice() const;
    std::string invoiceID() const;
    std::optional<SquareRefund> shownRefund() const;
    bool notLive() const;
    bool editorHere() const;
    void watch();
    void update();
    void leave();
    void restartReading(const std::string& readKey);
    QCoro::Task<> reread(std::string invoiceID, std::stop_token stop);

    QPointer<RefundModel> refunds_;
    QPointer<DocumentModel> documents_;
    bool active_ = false;
    std::unique_ptr<QObject> watching_;
    std::string shownInvoice_;
    bool wasShown_ = false;
    int tenderCount_ = 0;
    std::string readKey_;
    std::optional<ModelTask> reading_;
};

}  // namespace tarnel
