#pragma once

#include "app/models/Blocking.h"
#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/StaleGuard.h"
#include "app/models/draft/DraftSessionHost.h"
#include "app/models/draft/QuoteDrafter.h"
#include "core/common/Clock.h"
#include "core/drafting/DraftAppliedSummary.h"
#include "core/drafting/DraftContext.h"
#include "core/drafting/DraftEditsKey.h"
#include "core/drafting/DraftExchange.h"
#include "core/drafting/DraftReview.h"
#include "core/drafting/DraftStateKey.h"
#include "core/drafting/DraftTurnTexts.h"
#include "core/drafting/DraftingProgress.h"
#include "core/drafting/Proposal.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tarnel {

class AppliedDraft;
class KeyWait;
class QuoteModel;

// The describe-a-quote conversation: each turn goes to a drafter (the maker's AI or the demo), its
// streamed lines show while it runs, and the checked proposal waits for review with the reply, the
// history and the earlier turns it was drafted with. One session per application model, holding its
// host weakly; all of it lives on the GUI thread. Late work never overwrites newer state: each turn
// has its own run, and `reset()` advances the generation that every turn, apply and undo captures.
class DraftSession : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the one describe-a-quote session.")
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)
    Q_PROPERTY(bool isDrafting READ isDrafting NOTIFY changed)
    Q_PROPERTY(QVariantMap progress READ progressMap NOTIFY changed)
    Q_PROPERTY(QVariantList streamedLines READ streamedLineList NOTIFY changed)
    Q_PROPERTY(bool hasProposal READ hasProposal NOTIFY changed)
    Q_PROPERTY(QVariantMap review READ reviewMap NOTIFY reviewChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString reply READ replyText NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString working READ workingText NOTIFY changed)
    Q_PROPERTY(bool awaitsWorkingFrame READ awaitsWorkingFrame NOTIFY changed)
    Q_PROPERTY(QVariantMap applied READ appliedMap NOTIFY changed)
    Q_PROPERTY(QVariantMap pendingCustomer READ pendingCustomerMap NOTIFY changed)
    Q_PROPERTY(QVariantList history READ historyList NOTIFY changed)
    Q_PROPERTY(QString drafterName READ drafterNameText NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(QString sent READ sentText NOTIFY changed)
    Q_PROPERTY(QStringList dictationHints READ dictationHintList NOTIFY changed)
    Q_PROPERTY(QString setup READ setupText CONSTANT)
    Q_PROPERTY(QString example READ exampleText CONSTANT)

public:
    // Turns kept, earlier turns sent with a turn, exchanges shown.
    static constexpr std::size_t keptTurns = 6;
    static constexpr std::size_t sentTurns = 4;
    static constexpr std::size_t keptExchanges = 6;
    // How long taking the offered customer waits for Books to match it.
    static constexpr double customerSettle = 30;
    // A quote this long may take longer to apply than a person waits without a sign: the apply
    // starts once a frame shows that it is working, or after the bound when nothing draws.
    static constexpr std::size_t workingFrameLines = 300;
    static constexpr std::chrono::milliseconds workingFrameWait{1000};

    DraftSession(DraftSessionHost& host, Clock& clock, QObject* parent = nullptr);
    ~DraftSession() override;

    // Published state.
    bool isOpen() const { return isOpen_; }
    const std::optional<DraftingProgress>& drafting() const { return drafting_; }
    bool isDrafting() const { return drafting_.has_value(); }
    const std::optional<Proposal>& proposal() const { return proposal_; }
    bool hasProposal() const { return proposal_.has_value(); }
    const std::optional<std::string>& reply() const { return reply_; }
    bool failed() const { return failed_; }
    const std::optional<std::string>& working() const { return working_; }
    // An apply waits for a frame drawn with its working state (`workingShown`).
    bool awaitsWorkingFrame() const { return workingFrame_ != nullptr; }
    const std::optional<DraftAppliedSummary>& applied() const { return applied_; }
    const std::vector<DraftExchange>& history() const { return history_; }
    std::int64_t generation() const { return generation_; }
    // No job a button started is still running.
    bool isIdle() const { return jobs_.idle(); }

    // How long applying and undoing wait for an editable quote, and the test of one.
    double zohoWait = 20;
    std::function<bool(const QuoteModel&)> editable;

    // The small operations.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    Q_INVOKABLE void cancel();
    // Also when the application's work resets. The session reads its host when it runs.
    Q_INVOKABLE void reset() override;
    void configure(const ModelContext&) override {}
    void useDemo(const ModelContext&) override {}
    // Whether the draft applied last can still be undone: the quote is as it left it.
    bool canUndo() const;

    // A turn: the words (white space collapsed) and the question they answer; ends with the turn.
    QCoro::Task<> draft(std::string words, std::optional<std::string> answered = std::nullopt);
    // Answers a question of the pending proposal with one of its options.
    QCoro::Task<> answer(const std::string& option, const std::string& question);
    Q_INVOKABLE void submit(const QString& words);
    Q_INVOKABLE void answerQuestion(const QString& option, const QString& question);
    std::vector<drafting::DraftStreamedLine> streamedLines() const;
    static std::string outcome(const Proposal& proposal) { return drafting::outcome(proposal); }

    // The host, the context of the moment and the drafter a turn would use now.
    std::optional<DraftContext> context() const;
    std::optional<QuoteDrafter> drafter() const;
    std::optional<std::string> drafterName() const;

    // Applying the pending proposal to the quote as one undo step, and undoing the draft applied
    // last; each task ends with its work. The invokable forms start them for the sheet.
    QCoro::Task<> applyPending(std::stop_token stop = {});
    QCoro::Task<> undoApplied();
    Q_INVOKABLE void applyDraft();
    // The view drew a frame showing the working state an apply waits on.
    Q_INVOKABLE void workingShown();
    Q_INVOKABLE void undo();

    // Editing and discarding the pending proposal.
    Q_INVOKABLE void toggle(const QString& sku) { toggle(sku.toStdString()); }
    void toggle(const std::string& sku);
    Q_INVOKABLE void addSuggestion(const QString& sku) { addSuggestion(sku.toStdString()); }
    void addSuggestion(const std::string& sku);
    Q_INVOKABLE void discard();

    // The review of the pending proposal; none without one or without a host.
    std::optional<DraftReview> review() const { return reviewOf(isBusy()); }

    // Follow-ups, the customer offer, look-ups, dictation and the privacy note.
    std::optional<DraftCustomerOffer> pendingCustomer() const;
    void runFollowUp(DraftFollowUp followUp);
    Q_INVOKABLE void runFollowUpNamed(const QString& raw);
    QCoro::Task<> useCustomer();
    Q_INVOKABLE void useOfferedCustomer();
    // Runs one of the proposal's find commands; true when the caller must open the settings.
    Q_INVOKABLE bool lookUp(const QString& command) { return lookUp(command.toStdString()); }
    bool lookUp(const std::string& command);
    std::vector<std::string> dictationHints() const;
    std::optional<std::string> sent() const;

Q_SIGNALS:
    void changed();
    // The review shown differs: its proposal, the quote or the stock changed.
    void reviewChanged();
    // The session changed, or the quote did: whether the undo is still offered may differ.
    void canUndoChanged();

private:
    // One drafting turn: stopped by `cancel()` and `reset()`, compared by identity.
    struct DraftRun {
        std::optional<ModelTask> call;  // the drafter's
        bool stopped = false;
    };
    // What a turn decided at its start and needs at its end.
    struct TurnStart {
        std::shared_ptr<DraftRun> run;
        std::int64_t generation = 0;
        std::optional<DraftStateKey> key;
        std::string said;
        bool refining = false;
        std::string leadIn;
    };

    DraftSessionHost* host() const;
    // The review as it stands, `busy` or not (DraftSessionEdits.cpp).
    std::optional<DraftReview> reviewOf(bool busy) const;
    // The quote's state key now; none without a host.
    std::optional<DraftStateKey> stateKey() const;
    // What the last apply said goes once the composer holds another quote that it cannot undo.
    void forgetAnotherQuotesApply();
    void publish()
    {
        // The review's rows are made again only when it is: a turn or an apply starting leaves it be.
        if (!reviewCurrent()) Q_EMIT reviewChanged();
        Q_EMIT changed();
        Q_EMIT canUndoChanged();
    }
    // Whether the review last published is still what the proposal, quote and stock give.
    bool reviewCurrent() const;
    bool isBusy() const { return drafting_.has_value() || working_.has_value(); }
    // Drops the proposal with its base and conversation.
    void dropProposal();
    // Drops the proposal and conversation of a draft that no longer fits the quote or catalog.
    void dropStale();

    // Applying (DraftSessionApply.cpp).
    QCoro::Task<std::string> applyWaiting(Proposal proposal);
    std::string keepForLater(const Proposal& rest, const std::shared_ptr<AppliedDraft>& undo, std::string reply,
                             std::optional<DraftEditsKey> shape);
    // Runs `completion` once the quote model is idle, if the quote's edits key is then `shape` (or
    // what it is now without one) and no reset came between.
    void afterPricing(std::optional<DraftEditsKey> shape, std::function<void()> completion);
    static QCoro::Task<> whenIdle(StaleGuard<DraftSession, std::int64_t> session, QPointer<QuoteModel> quote,
                                  std::string scope, DraftEditsKey shape, std::function<void()> completion);
    std::optional<DraftCustomerOffer> customerOffer(const Proposal& proposal) const;
    void streamed(const std::vector<StreamedDraftLine>& lines, int attempt, const std::shared_ptr<DraftRun>& run);
    void endTurn(const TurnStart& start, blocking::Outcome<Proposal>& got);
    void keepProposal(const TurnStart& start, Proposal proposal);
    static void stopRun(const std::shared_ptr<DraftRun>& run);

    // Published-property forms for the views (DraftSessionViews.cpp).
    QVariantMap progressMap() const;
    QVariantList streamedLineList() const;
    QVariantMap reviewMap() const;
    static QVariantMap reviewMapOf(const std::optional<DraftReview>& shown);
    QString replyText() const { return QString::fromStdString(reply_.value_or("")); }
    QString workingText() const { return QString::fromStdString(working_.value_or("")); }
    QVariantMap appliedMap() const;
    QVariantMap pendingCustomerMap() const;
    QVariantList historyList() const;
    QString drafterNameText() const { return QString::fromStdString(drafterName().value_or("")); }
    QString sentText() const { return QString::fromStdString(sent().value_or("")); }
    QStringList dictationHintList() const;
    static QString exampleText()
    {
        return QString::fromUtf8(drafting::describeExample.data(), drafting::describeExample.size());
    }
    static QString setupText()
    {
        return QString::fromUtf8(drafting::setupMessage.data(), drafting::setupMessage.size());
    }

    QPointer<QObject> hostObject_;
    DraftSessionHost* host_;
    Clock& clock_;

    bool isOpen_ = false;
    std::optional<DraftingProgress> drafting_;
    std::optional<Proposal> proposal_;
    std::optional<std::string> reply_;
    bool failed_ = false;
    std::optional<std::string> working_;
    std::shared_ptr<KeyWait> workingFrame_;
    std::optional<DraftAppliedSummary> applied_;
    // The quote the draft was applied to (`QuoteModel::quoteIdentity`), as the apply ended.
    int appliedQuote_ = 0;
    std::vector<DraftExchange> history_;
    std::vector<DraftTurn> turns_;
    std::optional<DraftStateKey> base_;
    // The undo record of the draft applied last, known by identity.
    std::shared_ptr<AppliedDraft> undoState_;
    std::int64_t generation_ = 0;
    std::shared_ptr<DraftRun> run_;
    // Counts the quote's changes, so the review shown is built again only when they matter.
    std::uint64_t quoteRevision_ = 0;
    // The review's published form and what it was built from: the sheet's bindings each read it,
    // at every open and close of Describe.
    struct ReviewShown {
        Proposal proposal;
        std::uint64_t quoteRevision = 0;
        int stockRevision = 0;
        QVariantMap map;
    };
    mutable std::optional<ReviewShown> reviewShown_;
    // The turns, applies, undos and follow-ups the buttons started; stopped with the session.
    ModelTasks jobs_;
};

}  // namespace tarnel
