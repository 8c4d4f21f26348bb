#pragma once

// moc cannot read the core's and the coroutine library's concepts; it needs none of their types.
#ifndef Q_MOC_RUN
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/refunds/RefundEditor.h"
#include "app/models/session/RefundService.h"
#include "core/checkout/QuoteCheckouts.h"
#include "core/checkout/RegisterCheckout.h"
#include "core/common/Clock.h"
#include "core/refunds/DemoRefunds.h"
#include "core/refunds/ExchangeDifference.h"
#include "core/refunds/QuoteSale.h"
#include "core/refunds/RefundAction.h"
#include "core/refunds/RefundStartsFile.h"
#include "core/refunds/SquareRefund.h"
#include "core/shell/ToastKind.h"

#include <QCoroTask>
#endif
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

class ClockAlarm;
class PlanwrightClient;
class QuoteSellers;

// The refunds and exchanges of invoices' sales under the current sign-in: every copy read or
// answered, merged so that an older copy never replaces a newer one; the one open editor on a live
// plan; a start sent exactly once under a request identifier kept on disk before it leaves; checks,
// confirmations and closes; and the cash hand-back, noted on disk before each claim or confirmation.
// Requests are never cancelled: one event counter orders their answers, and an answer of an
// earlier sign-in is dropped. Demo mode runs every operation on this computer.
class RefundModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one refund model.")
    Q_PROPERTY(int context READ contextNumber NOTIFY changed)
    Q_PROPERTY(bool isDemo READ isDemo NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)
    Q_PROPERTY(bool editorOpen READ editorOpen NOTIFY changed)
    Q_PROPERTY(QString editorProblem READ editorProblemText NOTIFY changed)

public:
    using Editor = RefundEditor;
    using Quote = RefundQuote;
    // Finds the replacement quote of an exchange by its typed number.
    using QuoteFinder = std::function<std::optional<Quote>(const std::string& number)>;
    // The checkout of that id as this computer last read it, for the exchange whose difference it collects.
    using CheckoutFinder = std::function<std::optional<RegisterCheckout>(const std::string& id)>;
    // The checkouts of quote `id` as this computer last read them, for the replacement of an exchange.
    using QuoteCheckoutsFinder = std::function<QuoteCheckouts(const std::string& quoteID)>;

    // This computer's view of one cash tender's hand-back.
    enum class HandBack { handing, checking, unrecorded, elsewhere };
    struct HandedBack {
        std::int64_t after = 0;
        bool read = false;
        friend bool operator==(const HandedBack&, const HandedBack&) = default;
    };

    static constexpr std::string_view notLive = "Refunds from Tarnel aren't live on the Planwright yet.";
    static constexpr std::string_view shopifyNotLive =
        "Refunds of Shopify sales from Tarnel aren't live on the Planwright yet.";
    static constexpr std::string_view notSent =
        "Tarnel was checking your Planwright sign-in, so nothing was sent. Try again.";
    static constexpr std::string_view settlingProblem =
        "Tarnel is finding out whether the last Start for this invoice made a refund before anything else is "
        "sent. It reads the invoice's refunds now; Cancel keeps that request.";
    static constexpr std::string_view startHaltedProblem =
        "The Planwright refused the last Start with an answer this Tarnel doesn't know, so nothing more is "
        "started from here: check this invoice's refunds in the Planwright first.";
    static constexpr std::string_view overrideOnly = "Only the override group can refund or exchange.";
    static constexpr std::string_view startsUnreadableProblem =
        "Tarnel couldn't read the refund requests it keeps on this computer, so it won't start one: an earlier "
        "start may still be waiting to be sent again under its own request ID. Restart Tarnel; if this stays, ask "
        "for help before refunding.";
    static constexpr std::string_view startsReading =
        "Tarnel is still reading the refund requests it keeps on this computer. Try again in a moment.";
    static constexpr std::string_view startNotKept =
        "Tarnel couldn't keep this refund's request on this computer, so it wasn't sent (a lost answer could "
        "otherwise become a second refund). Try again.";
    static constexpr std::string_view demoNotSaved =
        "This demo refund couldn't be saved on this computer, so it won't be here after Tarnel quits. Tarnel "
        "saves again with the next change.";

    static constexpr std::string_view handBackUnconfirmed =
        "Tarnel couldn't read this refund just now, so it can't tell this hand-back is still yours: don't hand "
        "the cash back yet. It says to once a read shows it is.";
    static constexpr std::string_view handBackNeedsUpdate = "Update Planwright to hand cash back from Tarnel.";
    static constexpr std::string_view handBackNotKept =
        "Tarnel couldn't note on this computer that this cash is being handed back, so don't hand it back yet. "
        "Try again; if this stays, restart Tarnel or ask for help before handing back any cash.";
    static constexpr std::string_view confirmNotKept =
        "Tarnel couldn't note on this computer that this cash was handed back, so the confirmation wasn't sent. "
        "Don't hand it back again; try confirming again, and if this stays, restart Tarnel or ask for help.";
    static constexpr std::string_view handBackAlreadyNoted =
        "This cash is already noted on this computer as being handed back, so it may already be back with the "
        "customer: don't hand it back again. Tarnel is checking whether it was recorded.";
    static constexpr std::string_view alreadyConfirmedText =
        "This cash was already confirmed as handed back to the customer: don't hand it back again.";
    static constexpr std::string_view handBackUnanswered =
        "The Planwright didn't answer, so Tarnel can't tell whether this hand-back was noted for the other "
        "devices: don't hand the cash back yet. If it hasn't gone back, choose Cash wasn't handed back, then Not "
        "yet again.";
    static constexpr std::string_view cancelTooLate =
        "This cash was already confirmed as handed back, so the hand-back can't be called off.";
    static constexpr std::string_view releaseUnavailable =
        "This hand-back was noted for the other devices, but the Planwright doesn't share hand-backs right now, "
        "so Tarnel can't call it off there and keeps its note: don't hand the cash back again. Try again once the "
        "planwright shares hand-backs, or confirm it if the cash went back.";
    static constexpr std::string_view cancelUnanswered =
        "The Planwright didn't answer, so this hand-back still stands: don't hand the cash back. Try again.";
    static constexpr std::string_view releasedConfirm =
        "This hand-back was called off on another device, so it wasn't confirmed. If the cash is back with the "
        "customer, confirm it again.";
    static constexpr std::string_view refundStopping =
        "This refund failed and is going to review: don't hand back any cash for it. Anything already handed "
        "back can still be confirmed.";
    static constexpr std::string_view noteNotCleared =
        "Tarnel couldn't change its note on this computer, so it still says this cash may already be back with "
        "the customer. Try again; if this stays, restart Tarnel or ask for help.";
    static constexpr std::string_view handedBackNote = "handed back";
    // The first wait before the refunds of every invoice are asked again after a failed read, the
    // longest, and how many reads in a row are asked without a press.
    static constexpr std::chrono::seconds exchangesRetryAfter{2};
    static constexpr std::chrono::seconds exchangesRetryAtMost{120};
    static constexpr int exchangesRetries = 10;
    static constexpr std::string_view confirmNote = "Handed back in the store";

    // What the demo's book says the payments of demo invoice `invoiceID` hold for it: what they
    // apply to it and what its claims keep unused beyond it, which its refunds may give back.
    using DemoPaid = std::function<DemoRefunds::Paid(const std::string& invoiceID)>;

    // `startsFile` none: "refund-starts-v1.json" beside `demoFile`. Every start onto a quote asks
    // `sellers` whether another sale stands in its way.
    RefundModel(RefundService service, QuoteSellers& sellers, QuoteFinder quoteByNumber, CheckoutFinder checkoutByID,
                QuoteCheckoutsFinder checkoutsOfQuote, DemoPaid demoPaid, std::filesystem::path demoFile, Clock& clock,
                std::optional<std::filesystem::path> startsFile = std::nullopt, QObject* parent = nullptr);
    ~RefundModel() override;

    static std::filesystem::path defaultDemoFile(const std::filesystem::path& storageFolder);
    // The computer's name, "computer" without one, at most 80 characters.
    static std::string computerName();

    // DomainModel: the model follows the session through its own watch.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    // Replaceable after creation.
    std::string device;
    std::function<std::string()> newOperationKey;
    // Quote `id` where the quotes list holds it: its number for what is said of a replacement, its
    // total for what a claimed part payment leaves the exchange to collect.
    std::function<std::optional<DocumentRecord>(const std::string& id)> quoteRecord;

    // State the views read.
    const std::map<std::string, SquareRefund>& known() const { return known_; }
    std::optional<bool> live() const { return live_; }
    std::optional<bool> shopifyLive() const { return shopifyLive_; }
    std::optional<bool> paused() const { return paused_; }
    std::optional<bool> canRefund() const { return canRefund_; }
    const std::set<std::string>& busy() const { return busy_; }
    const std::map<std::string, std::string>& notices() const { return notices_; }
    std::optional<std::string> notice(const std::string& invoiceID) const;
    const std::optional<Editor>& editor() const { return editor_; }
    const std::map<std::string, HandedBack>& handedBack() const { return handedBack_; }
    const std::set<std::string>& handing() const { return handing_; }
    const std::set<std::string>& here() const { return here_; }
    const std::set<std::string>& stoppingRefunds() const { return stoppingRefunds_; }
    const std::map<std::string, std::string>& halts() const { return halts_; }
    const std::map<std::string, std::string>& startHalts() const { return startHalts_; }
    const std::map<std::string, std::int64_t>& readFailedAt() const { return readFailedAt_; }
    const std::set<std::string>& confirmStopped() const { return confirmStopped_; }
    const std::map<std::string, std::string>& unanswered() const { return unanswered_; }
    const std::optional<std::string>& abandoning() const { return abandoning_; }
    std::int64_t context() const { return context_; }
    Clock& clock() const { return clock_; }
    std::int64_t sequence() const { return sequence_; }
    std::int64_t plans() const { return plans_; }
    const std::string& key() const { return key_; }
    bool startsUnreadable() const { return startsUnreadable_; }
    // The kept starts have been read off the GUI thread, or found unreadable.
    bool startsRead() const { return startsRead_; }
    // The copies of the starts file set aside beside it that no read of the refunds has settled.
    const std::vector<std::string>& startsAside() const { return startsAside_; }
    // The sentence of what this computer keeps of the starts and couldn't read, which may make
    // quote `quoteID` an exchange's replacement, until a read of every invoice's refunds under this
    // sign-in settles it; none when nothing does.
    std::optional<std::string> startsHold(const std::string& quoteID, const std::string& number) const;
    const std::filesystem::path& startsFile() const { return startsFile_; }

    bool isDemo() const { return service_.isDemo(); }
    std::optional<std::string> message() const { return service_.message(); }
    const std::vector<SquareRefund>& demoRefunds() const { return demo_.refunds; }
    // What the demo's refunds and exchanges settled of each invoice's balance due.
    std::map<std::string, Decimal> demoSettled() const { return demo_.settledByInvoice(); }
    // What each of the demo's refunds and exchanges of invoice `record` settled, took of its
    // payments and took back of its goods, and the claims it came after; oldest first.
    std::vector<DemoClaimedPayments::Refunded> demoRefunded(const DocumentRecord& record) const
    {
        return demo_.refundedOf(record);
    }
    // What an exchange's customer still owes on its replacement, where the demo or the plan it was
    // started on says; none otherwise.
    std::optional<Decimal> owed(const std::string& refundID) const;
    std::optional<bool> liveFor(const std::optional<RefundPlan>& plan) const;
    bool noneLive() const;
    std::string notLiveMessage(const std::optional<RefundPlan>& plan = std::nullopt) const;

    // Reading and state.
    void sync();
    void load(const std::string& invoiceID);
    // Reads the refunds of every invoice, so that an exchange under way sells its replacement quote
    // before its invoice is opened; at each sign-in, and after a failed read again, each wait twice
    // the last.
    void loadAll();
    // Where that read stands under the current sign-in: any quote may be an exchange's replacement
    // until it has answered.
    QuoteSale::Read exchangesRead() const;
    // A start refused on a read that is no longer asked by itself, or a quote shown then, asks again
    // at once, with the retries after it.
    void readExchangesAgain();
    Q_INVOKABLE void hidden();

    // Questions.
    std::optional<SquareRefund> refund(const std::string& invoiceID) const;
    bool offersStart(const DocumentRecord& record) const;
    static std::string openRefundProblem(const SquareRefund& refund);
    bool isBusy(const std::string& id) const { return busy_.count(id) > 0; }
    bool halted(const std::string& id) const;
    bool startHalted(const std::string& invoiceID) const;

    // The editor.
    void open(const DocumentRecord& record);
    void close();
    void closeFor(const std::string& invoiceID);
    void setLine(const std::string& lineItemID, RefundDraft::Field field, const Decimal& value);
    void everything();
    void setCharges(const Decimal& charges);
    void setKind(SquareRefund::Kind kind);
    void setReason(const std::string& reason);
    void setQuoteNumber(const std::string& number);
    void setShare(const std::string& paymentID, const Decimal& amount);
    void resetShares();
    void markUnreadable(const std::string& field, bool unreadable);
    std::optional<std::string> editorProblem() const;
    // Why the exchange's replacement quote can't be sold through it now (a checkout of its own
    // under way, already sold, another exchange's replacement); none without one or when it can.
    std::optional<std::string> replacementProblem() const;
    // The replacement quote's sale, and what it may still collect before this exchange's credit.
    std::optional<QuoteSale> replacementSale() const;
    std::optional<Decimal> replacementOwed() const;
    // An exchange whose difference asks more than is left to collect on its replacement.
    std::optional<std::string> differenceProblem() const;
    // Every exchange known to take quote `quoteID` as its replacement, open or completed, and those
    // whose start is on its way.
    std::vector<QuoteSale::Exchange> exchangesOf(const std::string& quoteID) const;
    // Where the quote's sellers are known, for the views that show them.
    QuoteSellers& sellers() const { return sellers_; }

    // Starting once.
    void start();
    std::optional<std::string> startKey(const std::string& invoiceID) const;

    // The exchange whose difference checkout `checkoutID` collects, where this computer knows it.
    std::optional<SquareRefund> collectedBy(const std::string& checkoutID) const;
    // Checkout `checkoutID` completed: the exchange waiting on it is checked at once (read again
    // when this user may not check it), so that its invoice agrees with the quote. Once per exchange
    // and checkout under a sign-in, so that a check the server refuses isn't sent on every read.
    void differenceCollected(const std::string& checkoutID);
    // Where the difference of `exchange` stands, by its checkout as last read; none unless it waits on one.
    std::optional<ExchangeDifference> difference(const SquareRefund& exchange) const;
    // The exchange collecting its difference on quote `quoteID`, where this computer knows it.
    std::optional<SquareRefund> exchangeOn(const std::string& quoteID) const;
    // Asks for a new checkout of a difference left owed (the exchange's check, which makes one).
    void collectDifference(const SquareRefund& exchange);
    // The checkouts this computer holds changed: the cards whose difference they collect follow.
    void checkoutsMoved();

    // Actions.
    void check(const SquareRefund& refund);
    void confirm(const SquareRefund& refund, const std::string& paymentID);
    void closeReview(const SquareRefund& refund, const std::string& reason,
                     const std::map<std::string, SquareRefund::HandbackDisposition>& handbacks,
                     const std::map<std::string, std::string>& repaid);

    // Cash hand-backs.
    std::optional<HandBack> handBack(const std::string& refundID, const std::string& paymentID) const;
    bool instructing(const std::string& refundID, const std::string& paymentID) const;
    bool unconfirmedHandBack(const std::string& refundID, const std::string& paymentID) const;
    bool canHandBackHere(const SquareRefund::Tender& tender) const;
    bool canAbandon(const std::string& refundID, const std::string& paymentID) const;
    std::optional<std::string> abandonQuestion(const std::string& refundID) const;
    bool stopping(const std::string& refundID) const;
    bool confirmStoppedFor(const std::string& refundID, const std::string& paymentID) const;
    bool beginHandBack(const SquareRefund& refund, const std::string& paymentID);
    bool abandonHandBack(const SquareRefund& refund, const std::string& paymentID);
    void askAbandon(const std::string& refundID, const std::string& paymentID);
    void dismissAbandon();
    std::optional<std::string> confirmKey(const std::string& refundID, const std::string& paymentID) const;
    bool holdsClaim(const std::string& refundID, const std::string& paymentID,
                    const std::optional<std::string>& operationKey) const;

    // For QML.
    int contextNumber() const { return static_cast<int>(context_); }
    QString messageText() const { return QString::fromStdString(message().value_or("")); }
    bool editorOpen() const { return editor_.has_value(); }
    QString editorProblemText() const { return QString::fromStdString(editorProblem().value_or("")); }

Q_SIGNALS:
    void changed();
    // A one-line status for the application's toast, with what it tells.
    void status(const std::string& text, ToastKind kind);
    // A demo exchange began or finished collecting `owed` with its checkout, as the server would.
    void demoDifference(const tarnel::SquareRefund& refund, const tarnel::Decimal& owed);
    // An exchange was read waiting on the checkout that collects its difference: that checkout is
    // read in turn, and the exchange checked once it has completed.
    void collectingRead(const tarnel::SquareRefund& exchange);
    // A replacement quote was chosen in the editor: its own checkouts are read, so that Start
    // knows whether the quote is already being paid for.
    void replacementChosen(const std::string& quoteID);

private:
    std::string currentKey() const;
    bool current() const { return key_ == currentKey(); }
    void announce() { Q_EMIT changed(); }
    void keep(ModelTask task);
    void merge(const SquareRefund& refund);
    void showFlags(bool live, bool shopifyLive, bool canRefund, std::int64_t read, std::optional<bool> paused);
    void forgetHandedBack(const std::string& refundID, const std::string& paymentID);
    void failed(const std::exception_ptr& failure, const std::string& invoiceID,
                const std::shared_ptr<PlanwrightClient>& client);
    void setPaused();
    // Tells the session when the server ended the sign-in; true while the sign-in is still the one
    // `access` was taken under.
    bool stillSignedIn(const std::exception_ptr& failure, const ServerAccess& access);
    const SquareRefund* shown(const std::string& invoiceID) const;
    const SquareRefund* knownRefund(const std::string& id) const;
    std::string invoiceMark(const std::string& invoiceID) const;
    const SquareRefund* otherOpenRefund(const std::string& invoiceID, const std::string& requestID) const;
    bool heldElsewhere(const std::string& refundID, const SquareRefund::Tender& tender) const;
    bool wouldInstruct(const std::string& refundID, const std::string& paymentID) const;
    const SquareRefund::Tender* tender(const std::string& refundID, const std::string& paymentID) const;
    std::optional<std::string> note(const std::string& refundID, const std::string& paymentID) const;
    std::string freshRequestID() const;
    void watchAbandoning();
    // Why the check of `exchange` would sell its replacement beside another sale of it; none when it may go.
    std::optional<std::string> checkRefusal(const SquareRefund& exchange) const;
    // Tells of every exchange among `refunds` that waits on a checkout, as the model now holds it.
    void followDifferences(const std::vector<SquareRefund>& refunds);
    // The ids and states of the checkouts the known exchanges wait on, as last read.
    std::string differencesMark() const;

    // Reading.
    QCoro::Task<> read(std::string invoiceID, ServerAccess access, std::int64_t number);
    QCoro::Task<> readAll(ServerAccess access, std::int64_t number);
    void askAll(const ServerAccess& access);
    void allFailed(const ServerAccess& access, std::int64_t number, const std::exception_ptr& failure);
    void applyList(const std::string& invoiceID, const RefundList& list, std::int64_t number);
    void applyReadFailure(const std::string& invoiceID, const std::exception_ptr& failure,
                          const std::shared_ptr<PlanwrightClient>& client, const std::string& accessKey,
                          std::int64_t number);

    // The editor.
    bool editable() const;
    void replan();
    QCoro::Task<> planned(ServerAccess access, std::string invoiceID, std::int64_t plan, std::int64_t read,
                          RefundDraft draft, std::optional<RefundPlan> current, std::string invoiceNumber);

    // Starting once.
    QCoro::Task<> takeStarts(std::stop_token stop);
    // Kept starts that couldn't be read wait for the refunds of every invoice to be read.
    bool startsUnsettled() const;
    void settleStarts();
    bool readStarts();
    bool writeStarts();
    void saveDemo(const std::string& invoiceID);
    void removeStart(const std::optional<std::string>& startKey);
    // The starts kept on this computer under this sign-in whose outcome is unsettled: invoice and
    // request identifier.
    std::vector<std::pair<std::string, std::string>> storedStarts() const;
    // The exchanges among them that still sell their replacement quotes.
    std::vector<RefundStartsFile::ExchangeStart> storedExchanges() const;
    bool startStillCurrent(const std::string& accessKey, const std::string& invoiceID, const RefundDraft& draft,
                           const std::optional<RefundPlan>& plan) const;
    QCoro::Task<> started(ServerAccess access, DocumentRecord record, RefundDraft draft,
                          std::optional<RefundPlan> plan, bool repeat, std::optional<std::string> startKey);
    void startAnswered(const ServerAccess& access, const DocumentRecord& record, const RefundDraft& draft,
                       const std::optional<RefundPlan>& plan, const std::optional<std::string>& startKey,
                       const SquareRefund& refund);
    void startFailed(const ServerAccess& access, const DocumentRecord& record, const RefundDraft& draft,
                     const std::optional<RefundPlan>& plan, bool repeat, const std::optional<std::string>& startKey,
                     const std::exception_ptr& failure);

    // Actions.
    // The still-current check of a write: the model lives, the same sign-in has access, the user may
    // refund and, for a write that stops then, refunds are not paused.
    RefundService::StillCurrent sendsUnder(const std::string& accessKey, bool stopsWhenPaused);
    void act(const SquareRefund& refund, RefundAction action, Json extra);
    QCoro::Task<> acted(ServerAccess access, SquareRefund sent, RefundAction action,
                        std::optional<std::string> paymentID, std::optional<std::string> operationKey, Json extra,
                        std::string failureMark);
    void actionAnswered(const SquareRefund& sent, const std::optional<std::string>& paymentID, const SquareRefund& refund);
    void actionFailed(const ServerAccess& access, const SquareRefund& sent, RefundAction action,
                      const std::optional<std::string>& paymentID, const std::string& failureMark,
                      const std::exception_ptr& failure);
    void confirmRefused(const SquareRefund& sent, const std::string& paymentID, const HandbackAnswer& answer);
    void stopped(const SquareRefund& sent, const std::string& paymentID);
    // Whether the confirmation may go, with the operation key to send it under.
    bool prepareConfirmation(const SquareRefund& sent, const std::string& paymentID,
                             std::optional<std::string>& operationKey);

    // Cash hand-backs.
    // The cash tender a hand-back may start or stop on now: a known, understood refund that is not
    // busy, a hand-off tender neither manual nor confirmed, and a user who may refund.
    const SquareRefund::Tender* handBackTender(const std::string& refundID, const std::string& paymentID) const;
    bool noteHandedBack(const std::string& refundID, const std::string& paymentID, const std::string& value);
    void claim(const SquareRefund& sent, const std::string& paymentID, const std::string& operationKey,
               const std::string& saved);
    QCoro::Task<> claimed(ServerAccess access, SquareRefund sent, std::string paymentID, std::string operationKey,
                          std::string saved, std::int64_t claimSequence);
    void forgetClaimNote(const std::string& saved, const std::string& operationKey);
    QCoro::Task<> released(ServerAccess access, SquareRefund sent, std::string paymentID, std::string operationKey);
    bool forgetNote(const SquareRefund& sent, const std::string& paymentID);
    void alreadyConfirmed(const SquareRefund& sent, const std::string& paymentID);
    void markStopping(const std::string& refundID);

    RefundService service_;
    QuoteSellers& sellers_;
    // The refunds of every invoice: the access key they were last asked under, the key they
    // answered for, the key of the read that failed last, the reads in a row that failed, the
    // number of the read on its way (0 for none) and the alarm that asks again.
    std::string allAsked_;
    std::string allAnswered_;
    std::string allFailed_;
    int allFailures_ = 0;
    std::int64_t allReading_ = 0;
    std::unique_ptr<ClockAlarm> allRetry_;
    QuoteFinder quoteByNumber_;
    CheckoutFinder checkoutByID_;
    QuoteCheckoutsFinder checkoutsOfQuote_;
    DemoPaid demoPaid_;
    std::filesystem::path demoFile_;
    std::filesystem::path startsFile_;
    Clock& clock_;
    DemoRefunds demo_;
    std::string key_;

    std::map<std::string, SquareRefund> known_;
    // By refund: the difference its start's plan left to collect.
    std::map<std::string, Decimal> owedByPlan_;
    std::optional<bool> live_;
    std::optional<bool> shopifyLive_;
    std::optional<bool> paused_;
    std::optional<bool> canRefund_;
    std::set<std::string> busy_;
    std::map<std::string, std::string> notices_;
    std::optional<Editor> editor_;
    std::int64_t plans_ = 0;
    std::int64_t sequence_ = 0;
    std::map<std::string, std::int64_t> settled_;
    std::map<std::string, std::int64_t> readNoticeAt_;
    std::int64_t flagsShown_ = 0;
    std::int64_t pauseShown_ = 0;
    std::map<std::string, std::string> actionFailed_;
    std::map<std::string, HandedBack> handedBack_;
    std::set<std::string> handing_;
    std::set<std::string> here_;
    std::set<std::string> pressing_;
    std::set<std::string> stoppingRefunds_;
    std::map<std::string, std::string> halts_;
    std::map<std::string, std::string> startHalts_;
    std::map<std::string, std::int64_t> readFailedAt_;
    std::map<std::string, std::int64_t> freshAt_;
    std::set<std::string> confirmStopped_;
    // "<exchange>|<checkout>" of the checks sent for a collected difference under this sign-in.
    std::set<std::string> differenceChecked_;
    std::string differencesMark_;
    std::map<std::string, std::string> unanswered_;
    std::set<std::string> inFlight_;
    // By start on its way ("<sign-in>|<invoice>"): the replacement quote of an exchange and how it sells it.
    std::map<std::string, std::pair<std::string, QuoteSale::Exchange>> exchangesStarting_;
    // Kept starts a read of their invoice since this sign-in showed the Planwright never made.
    std::set<std::string> unlanded_;
    std::int64_t context_ = 0;
    std::optional<std::string> abandoning_;
    bool startsUnreadable_ = false;
    bool startsRead_ = false;
    std::vector<std::string> startsAside_;
    // Members of the starts file that aren't text, as their JSON: written back as they were.
    std::map<std::string, std::string> startsUnread_;
    std::optional<ModelTask> startsReading_;

    std::vector<ModelTask> requests_;
};

}  // namespace tarnel
