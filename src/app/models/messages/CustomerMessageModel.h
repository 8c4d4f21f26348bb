#pragma once

#include "app/models/DomainModel.h"
#include "app/models/Generation.h"
#include "app/models/ModelTask.h"
#include "app/models/SharedReads.h"
#include "app/models/messages/MessageForm.h"
#include "core/catalog/Organization.h"
#include "core/catalog/ZohoRegion.h"
#include "core/common/Clock.h"
#include "core/documents/DocumentKind.h"
#include "core/messages/MessageLogStore.h"
#include "core/messages/SentMessage.h"
#include "core/planwright/SalesRep.h"
#include "core/shell/ToastKind.h"
#include "core/storage/QuotePictureRecords.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnel {

namespace testing {
class CustomerMessageTests;
}

class PlanwrightPaymentModel;
class ZohoClient;
struct PaymentLinkQuote;
struct PlanwrightPaymentLink;

// The customer message sheet's state: one e-mail or text at a time about a quote, a document or a
// payment link, filled from the fixed wordings, and sent once. Each send is entered unconfirmed in
// the sent-message log before the outside call and settled after it, so a repeat asks first.
// Lives on the GUI thread; fills and sends of an older `generation` change nothing they find.
class CustomerMessageModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The message model is the application model's.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY formChanged)
    Q_PROPERTY(bool isText READ isText NOTIFY formChanged)
    Q_PROPERTY(QString title READ titleText NOTIFY formChanged)
    Q_PROPERTY(QString to READ toText NOTIFY formChanged)
    Q_PROPERTY(QString subject READ subjectText NOTIFY formChanged)
    Q_PROPERTY(QString body READ bodyText NOTIFY formChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY formChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY formChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY formChanged)
    Q_PROPERTY(QString confirm READ confirmText NOTIFY formChanged)
    Q_PROPERTY(QString note READ noteText NOTIFY formChanged)
    Q_PROPERTY(bool needsSender READ needsSender NOTIFY formChanged)
    Q_PROPERTY(QString sendTitle READ sendTitle NOTIFY formChanged)
    Q_PROPERTY(QString counter READ counterText NOTIFY formChanged)
    Q_PROPERTY(bool overLimit READ overLimit NOTIFY formChanged)
    Q_PROPERTY(QString senderNumber READ senderNumberText NOTIFY formChanged)
    // Why no message can be sent now; empty while sending is possible.
    Q_PROPERTY(QString unavailableReason READ unavailableReasonText NOTIFY availabilityChanged)
    // Grows with every change of the log, for views that list its entries.
    Q_PROPERTY(int logRevision READ logRevision NOTIFY logChanged)

public:
    static constexpr double repeatWindow = 600;
    static constexpr const char* demoSentence = "Sending to customers is not available with demo data.";
    static constexpr const char* signInSentence = "Sign in to Brimmoral in Settings to send documents.";
    static constexpr const char* paymentsSentence = "Square payment links are not available.";

    // A link to a copy of a record's PDF, or why there is none: exactly one is set.
    struct PDFLinkAnswer {
        std::optional<std::string> url;
        std::optional<std::string> problem;
    };

    // `payments` reads the payment links a message is about; none: such messages fail with
    // `paymentsSentence`. The company and the salesperson a message names come from `shared`.
    CustomerMessageModel(MessageLogStore store, PlanwrightPaymentModel* payments, const SharedReads& shared,
                         Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~CustomerMessageModel() override;

    // DomainModel: the context's Books organization and client.
    void configure(const ModelContext& context) override;
    void reset() override;
    void useDemo(const ModelContext& context) override;
    void configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization, ZohoRegion region);
    void useDemo();

    const std::optional<MessageForm>& form() const { return form_; }
    bool isDemo() const { return isDemo_; }
    const std::vector<SentMessage>& log() const { return log_; }
    const std::optional<std::string>& senderNumber() const { return senderNumber_; }
    Generation generation() const { return generation_; }
    const MessageLogStore& store() const { return store_; }

    // Why no message can be sent now, or nothing.
    std::optional<std::string> unavailableReason() const;
    // The log entries of one target key, newest first.
    std::vector<SentMessage> history(const std::string& key) const;
    // The line a sent message is listed under.
    static std::string describe(const SentMessage& message, Date now);
    // The lines of the five newest messages about one record (its kind's raw value and id), now.
    Q_INVOKABLE QStringList documentHistory(const QString& kind, const QString& id) const;
    int logRevision() const { return logRevision_; }
    // What is wrong with the open form, or nothing.
    std::optional<std::string> problem() const;

    void open(const MessageTarget& target, MessageChannel channel);
    void update(std::optional<std::string> to, std::optional<std::string> subject, std::optional<std::string> body);
    Q_INVOKABLE void close();
    Q_INVOKABLE void send();
    Q_INVOKABLE void setTo(const QString& to);
    Q_INVOKABLE void setSubject(const QString& subject);
    Q_INVOKABLE void setBody(const QString& body);
    // Finishes once the fill and the send under way have ended (a bounded number of passes).
    QCoro::Task<> idle();

    // The bookkeeping of the sent log of one organization and region; `version` is the generation
    // the work began under.
    void record(const SentMessage& message, const std::string& organizationID, ZohoRegion region, Generation version);
    void forget(const SentMessage& message, const std::string& organizationID, ZohoRegion region,
                Generation version) noexcept;

    // The quote fingerprint the send compares: customer, number, total, currency and expiry date.
    static std::string basis(const std::string& customerID, const std::string& number,
                             const std::optional<Decimal>& total, const std::string& currency,
                             const std::string& expiryDate);
    // Throws when the quote now belongs to another customer than the link was made for.
    static void checkSameCustomer(const std::string& customerID, const PlanwrightPaymentLink& link);
    // The first recipient of a message about the quote.
    static std::string recipient(const PaymentLinkQuote& quote, MessageChannel channel);
    // A recipient key as a person reads it: addresses with a blank after each comma, a number
    // in its display form.
    static std::string shownRecipient(MessageChannel channel, const std::string& key);

Q_SIGNALS:
    void formChanged();
    void logChanged();
    void availabilityChanged();
    // A sentence for the panel's toast: a message sent, or why one could not be opened or sent.
    void status(const std::string& text, ToastKind kind);
    // A message went out about `target`.
    void messageSent(const tarnel::MessageTarget& target);

private:
    struct Filled;
    struct Sending;

    bool isOpen() const { return form_.has_value(); }
    bool isText() const { return form_ && form_->isText(); }
    QString titleText() const;
    QString toText() const;
    QString subjectText() const;
    QString bodyText() const;
    bool loading() const { return form_ && form_->loading; }
    bool sending() const { return form_ && form_->sending; }
    QString errorText() const;
    QString confirmText() const;
    QString noteText() const;
    bool needsSender() const { return isText() && !senderNumber_; }
    QString sendTitle() const;
    QString counterText() const;
    bool overLimit() const;
    QString senderNumberText() const;
    QString unavailableReasonText() const;

    void publishForm() { Q_EMIT formChanged(); }
    void publishLog(std::vector<SentMessage> log);
    // The open form when it is still the one with `id`.
    MessageForm* openForm(const QUuid& id);
    std::vector<SentMessage> currentLog(const std::string& organizationID, ZohoRegion region, Generation version) const;
    std::optional<std::string> repeatWarning(const std::string& target, MessageChannel channel,
                                             const std::string& to) const;

    QCoro::Task<> runFill(MessageTarget target, MessageChannel channel, QUuid id, std::shared_ptr<ZohoClient> zoho,
                          std::string organizationID, std::stop_token stop);
    QCoro::Task<Filled> fill(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                             std::string organizationID, std::stop_token stop);
    QCoro::Task<Filled> fillQuote(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                                  std::string organizationID, std::stop_token stop);
    QCoro::Task<Filled> fillDocument(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                                     std::string organizationID, std::stop_token stop);
    QCoro::Task<Filled> fillPaymentLink(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                                        std::string organizationID, std::stop_token stop);
    QCoro::Task<> fillFailed(MessageTarget target, MessageChannel channel, QUuid id, std::exception_ptr error,
                             std::shared_ptr<ZohoClient> zoho, std::string organizationID, std::stop_token stop);
    std::pair<std::string, std::string> quoteWords(MessageChannel channel, const QuoteMessageFacts& facts,
                                                   const std::optional<SalesRep>& salesRep,
                                                   const std::optional<std::string>& link) const;
    QCoro::Task<PDFLinkAnswer> pdfLink(DocumentKind kind, std::string id, std::string customerID,
                                       std::shared_ptr<ZohoClient> zoho, std::string organizationID,
                                       std::stop_token stop);
    // A text's link to the PDF asked for again. Before sending, a new link goes into `form` (the
    // text that goes out) and the open form with its id follows it; without a new link only the
    // open form loses the old one. After the record changed nothing goes out: the open form, as it
    // reads now, takes the new link or loses the old one.
    enum class LinkRenewal { beforeSending, recordChanged };
    QCoro::Task<PDFLinkAnswer> renewLink(DocumentKind kind, std::string id, std::string customerID,
                                         std::shared_ptr<ZohoClient> zoho, std::string organizationID,
                                         std::shared_ptr<MessageForm> form, LinkRenewal renewal);

    QCoro::Task<> runSend(std::shared_ptr<Sending> sending);
    QCoro::Task<> reread(std::shared_ptr<Sending> sending);
    QCoro::Task<> rereadPaymentLink(std::shared_ptr<Sending> sending);
    // The outside call; a text gives the number it was sent from.
    QCoro::Task<std::string> handOver(std::shared_ptr<Sending> sending);
    void sent(Sending& sending, const std::string& senderAnswer);
    void sendFailed(Sending& sending, std::exception_ptr error);

    MessageLogStore store_;
    QPointer<PlanwrightPaymentModel> payments_;
    const SharedReads& shared_;
    Clock& clock_;
    std::optional<MessageForm> form_;
    bool isDemo_ = false;
    std::vector<SentMessage> log_;
    std::optional<std::string> senderNumber_;
    std::shared_ptr<ZohoClient> zoho_;
    std::optional<Organization> organization_;
    ZohoRegion region_ = ZohoRegion::us;
    Generation generation_ = Generation::fresh();
    std::optional<ModelTask> formTask_;
    std::optional<ModelTask> sendTask_;
    int logRevision_ = 0;

    // Puts a message in a state no task holds, to show `idle()` gives up on it.
    friend class testing::CustomerMessageTests;
};

}  // namespace tarnel
