#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/ModelTask.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/documents/DocumentRecord.h"
#include "core/refunds/QuoteSale.h"

#include <QCoroTask>
#endif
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

class CheckoutModel;
class DocumentModel;
class RefundModel;
struct DocumentRecord;
struct SquareRefund;

// The "In-person checkout" block of a quote's detail, worked out from the checkout model alone: which
// of the seven situations the quote is in with its texts and controls, the card of its checkout,
// the notice under it and the cancel confirmation. While the section is on screen it reads the
// quote at once and again every 5 seconds while something can still change, and redraws the card
// every second while the card cannot be trusted, since its Register steps hide with time alone.
class CheckoutSectionView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnel::CheckoutModel* checkouts READ checkouts WRITE setCheckouts NOTIFY sourcesChanged)
    Q_PROPERTY(tarnel::DocumentModel* documents READ documents WRITE setDocuments NOTIFY sourcesChanged)
    // The exchanges, for a checkout that collects one's difference; none leaves that line out.
    Q_PROPERTY(tarnel::RefundModel* refunds READ refunds WRITE setRefunds NOTIFY sourcesChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY sourcesChanged)
    Q_PROPERTY(QString cancellingID READ cancellingID WRITE setCancellingID NOTIFY changed)

    // Its own signal: the section's visibility follows it and its reading follows the visibility.
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // "message", "card", "exchange", "notLive", "checkingLive", "uncertain", "waiting" or "start".
    Q_PROPERTY(QString situation READ situation NOTIFY changed)
    Q_PROPERTY(bool showsAllCheckouts READ showsAllCheckouts NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY changed)
    Q_PROPERTY(QString situationText READ situationText NOTIFY changed)
    Q_PROPERTY(bool showsCheckAgain READ showsCheckAgain NOTIFY changed)
    Q_PROPERTY(QString startTitle READ startTitle NOTIFY changed)
    Q_PROPERTY(bool startEnabled READ startEnabled NOTIFY changed)
    Q_PROPERTY(QString startExplanation READ startExplanation NOTIFY changed)
    Q_PROPERTY(QString startHelp READ startHelp NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    // The returned invoice of the exchange that sells the quote, for the way to it.
    Q_PROPERTY(QString exchangeInvoiceID READ exchangeInvoiceID NOTIFY changed)
    Q_PROPERTY(QString exchangeInvoiceNumber READ exchangeInvoiceNumber NOTIFY changed)

    // The card.
    Q_PROPERTY(QString chargeText READ chargeText NOTIFY changed)
    Q_PROPERTY(QString badgeTitle READ badgeTitle NOTIFY changed)
    Q_PROPERTY(QString badgeTone READ badgeTone NOTIFY changed)
    Q_PROPERTY(QString startedBy READ startedBy NOTIFY changed)
    Q_PROPERTY(QString retainerLine READ retainerLine NOTIFY changed)
    Q_PROPERTY(QString differenceLine READ differenceLine NOTIFY changed)
    Q_PROPERTY(QString trustWarning READ trustWarning NOTIFY changed)
    Q_PROPERTY(bool showsSteps READ showsSteps NOTIFY changed)
    Q_PROPERTY(QString stepsTitle READ stepsTitle NOTIFY changed)
    Q_PROPERTY(QString registerInvoice READ registerInvoice NOTIFY changed)
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed)
    Q_PROPERTY(QString stepsHint READ stepsHint NOTIFY changed)
    Q_PROPERTY(QStringList progressTitles READ progressTitles NOTIFY changed)
    Q_PROPERTY(QList<bool> progressDone READ progressDone NOTIFY changed)
    Q_PROPERTY(QString paymentLine READ paymentLine NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString problemText READ problemText NOTIFY changed)
    Q_PROPERTY(QString reviewLine READ reviewLine NOTIFY changed)
    Q_PROPERTY(bool showsCheck READ showsCheck NOTIFY changed)
    Q_PROPERTY(QString checkTitle READ checkTitle NOTIFY changed)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY changed)
    Q_PROPERTY(bool actionBusy READ actionBusy NOTIFY changed)
    Q_PROPERTY(bool confirmingCancel READ confirmingCancel NOTIFY changed)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY changed)

public:
    explicit CheckoutSectionView(QObject* parent = nullptr);
    ~CheckoutSectionView() override;

    CheckoutModel* checkouts() const { return checkouts_; }
    void setCheckouts(CheckoutModel* checkouts);
    DocumentModel* documents() const { return documents_; }
    void setDocuments(DocumentModel* documents);
    // Out of line: the refund model is only declared here.
    RefundModel* refunds() const;
    void setRefunds(RefundModel* refunds);
    bool active() const { return active_; }
    void setActive(bool active);
    QString cancellingID() const { return QString::fromStdString(cancellingID_.value_or("")); }
    void setCancellingID(const QString& id);

    bool shown() const { return quote() != nullptr; }
    QString situation() const;
    bool showsAllCheckouts() const;
    QString message() const;
    bool showsSettings() const;
    QString situationText() const;
    bool showsCheckAgain() const;
    QString startTitle() const;
    bool startEnabled() const;
    QString startExplanation() const;
    // The start button's tooltip: an exchange's difference is not the quote's payment.
    QString startHelp() const;
    QString notice() const;
    QString exchangeInvoiceID() const;
    QString exchangeInvoiceNumber() const;

    QString chargeText() const;
    QString badgeTitle() const;
    QString badgeTone() const;
    QString startedBy() const;
    QString retainerLine() const;
    QString differenceLine() const;
    QString trustWarning() const;
    bool showsSteps() const;
    QString stepsTitle() const;
    QString registerInvoice() const;
    QStringList steps() const;
    QString stepsHint() const;
    QStringList progressTitles() const;
    QList<bool> progressDone() const;
    QString paymentLine() const;
    QString waitingText() const;
    QString problemText() const;
    QString reviewLine() const;
    bool showsCheck() const;
    QString checkTitle() const;
    bool showsCancel() const;
    bool actionBusy() const;
    bool confirmingCancel() const;
    // What cancelling does, said of an exchange's difference when the checkout collects one.
    QString cancelText() const;
    // The checkout on the card, if the card shows.
    const RegisterCheckout* checkout() const { return shownCheckout(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void check();
    Q_INVOKABLE void askCancel();
    Q_INVOKABLE void confirmCancel();
    Q_INVOKABLE void keepCheckout();
    Q_INVOKABLE void checkAgain();
    Q_INVOKABLE void showList();

    static constexpr std::string_view uncertainText =
        "Tarnel can't tell right now whether this quote has a sale on Square Register, so Checkout waits until it "
        "can. It checks again every few seconds.";

Q_SIGNALS:
    void sourcesChanged();
    void changed();
    void shownChanged();

private:
    enum class Situation { message, card, exchange, notLive, checkingLive, uncertain, waiting, start };

    const DocumentRecord* quote() const;
    std::string quoteID() const;
    const RegisterCheckout* shownCheckout() const;
    const RegisterCheckout* cancelling() const;
    bool cancellable(const RegisterCheckout* checkout) const;
    // The exchange collecting its difference on this quote, where the refunds know it.
    std::optional<SquareRefund> exchange() const;
    // Who sells the quote, as the checkouts and the refunds know it.
    QuoteSale sale() const;
    // Why the start shown can't go now: another sale of the quote under way.
    std::optional<std::string> startRefusal() const;
    // That refusal keeps the start from being pressed: not a read the press itself asks again.
    bool startBlocked() const;
    bool owesDifference(const SquareRefund& exchange) const;
    bool mayCollect() const;
    std::string differenceExplanation(const SquareRefund& exchange) const;
    std::optional<Situation> current() const;
    bool uncertain() const;
    bool stale() const;
    void watch();
    void update();
    void restartReading(const std::string& readKey);
    QCoro::Task<> reread(std::string quoteID, QuoteStage stage, std::stop_token stop);
    QCoro::Task<> tick(std::stop_token stop);

    QPointer<CheckoutModel> checkouts_;
    QPointer<DocumentModel> documents_;
    QPointer<RefundModel> refunds_;
    bool active_ = false;
    std::unique_ptr<QObject> watching_;
    std::optional<std::string> cancellingID_;
    std::string shownQuote_;
    bool wasShown_ = false;
    std::string readKey_;
    std::optional<ModelTask> reading_;
    std::optional<ModelTask> ticking_;
};

}  // namespace tarnel
