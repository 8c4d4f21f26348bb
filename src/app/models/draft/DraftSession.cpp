// The session's state, its small operations and a drafting turn.
#include "app/models/draft/DraftSession.h"

#include "app/models/Failures.h"
#include "app/models/KeyWait.h"
#include "app/models/StaleGuard.h"
#include "app/models/draft/AppliedDraft.h"
#include "app/models/draft/DraftQuoteKeys.h"
#include "app/models/quote/QuoteModel.h"
#include "core/common/Error.h"
#include "core/common/Text.h"
#include "core/drafting/DraftedLines.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QMetaObject>

#include <memory>
#include <optional>

namespace tarnel {
namespace {

// Runs one drafting turn at a time and keeps what came of it. draft() notes the quote's state key,
// sends the words with recent turns to a drafter on the thread pool and waits; streamed() shows
// partial lines meanwhile, and endTurn() hands the result to keepProposal() if the quote still has
// that key. Late results are told apart by two marks: the identity of run_, which cancel() clears,
// and generation_, which reset() advances. publish() then tells the views.
template <class Value>
void keepLast(std::vector<Value>& values, std::size_t count)
{
    // Drops from the front, so the newest stay in order: 7 values with a count of 6 lose the first
    // one.
    if (values.size() > count) values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(count));
}

// The drafter's call of one turn, on the thread pool; what it gave goes to `answer`.
QCoro::Task<> askDrafter(QuoteDrafter drafter, DraftContext context, DraftAsk ask, drafting::OnLines onLines,
                         std::shared_ptr<std::optional<blocking::Outcome<Proposal>>> answer, std::stop_token stop)
{
    // The closure owns its inputs, because it runs on a pool thread while the session may change
    // or go away.
    auto call =
        startOnThreadPool([drafter = std::move(drafter), context = std::move(context), ask = std::move(ask),
                           onLines = std::move(onLines), stop] { return drafter.draft(context, ask, onLines, stop); });
    // A failure comes back inside the outcome, where endTurn() reads it; a call ended before the
    // next line leaves `answer` empty.
    auto got = co_await call;
    *answer = std::move(got);
}

}  // namespace

DraftSession::DraftSession(DraftSessionHost& host, Clock& clock, QObject* parent)
    : QObject(parent), editable([](const QuoteModel& quote) { return quote.canEditDraft(); }),
      hostObject_(host.hostObject()), host_(&host), clock_(clock)
{
    // The undo is offered only while the quote is as the draft left it, so each quote change may end it.
    connect(&host.quote(), &QuoteModel::quoteChanged, this, &DraftSession::canUndoChanged);
    // The revision goes up first, so a publish() from the second call already sees the quote as
    // changed.
    connect(&host.quote(), &QuoteModel::quoteChanged, this, [this] {
        ++quoteRevision_;
        forgetAnotherQuotesApply();
    });
}

void DraftSession::forgetAnotherQuotesApply()
{
    // An apply still running, or a draft that can still be undone, keeps its summary even if the
    // quote's identity differs.
    DraftSessionHost* const host = this->host();
    if (!host || !applied_ || drafting_ || working_ || canUndo()) return;
    if (host->quote().quoteIdentity() == appliedQuote_) return;
    applied_.reset();
    reply_.reset();
    failed_ = false;
    publish();
}

DraftSession::~DraftSession() { stopRun(run_); }

// host_ is a plain pointer and may be used only while hostObject_, which clears itself when the
// object is destroyed, is still set. Callers ask again after each wait for that reason.
DraftSessionHost* DraftSession::host() const { return hostObject_.isNull() ? nullptr : host_; }

std::optional<DraftStateKey> DraftSession::stateKey() const
{
    DraftSessionHost* const host = this->host();
    if (!host) return std::nullopt;
    return draftKeys::stateKey(host->quote(), host->draftScope());
}

// The flag is set before the cancel, so a batch already queued for the GUI thread, or a result
// that still arrives, is ignored by streamed() and endTurn().
void DraftSession::stopRun(const std::shared_ptr<DraftRun>& run)
{
    if (!run) return;
    run->stopped = true;
    cancelTask(run->call);
}

// base_ is the quote state the proposal was drafted for and means nothing without it, so the two
// go together.
void DraftSession::dropProposal()
{
    proposal_.reset();
    base_.reset();
    turns_.clear();
    history_.clear();
}

// Leaves reply_ alone: the caller returns the sentence that explains the failure.
void DraftSession::dropStale()
{
    dropProposal();
    failed_ = true;
}

void DraftSession::open()
{
    DraftSessionHost* const host = this->host();
    if (!host || !host->canSearch()) return;
    host->showQuoteComposer();
    isOpen_ = true;
    publish();
}

void DraftSession::close()
{
    // Cancelling comes first, so a turn does not go on behind a closed sheet; a pending proposal
    // survives the close.
    if (drafting_) cancel();
    isOpen_ = false;
    publish();
}

void DraftSession::cancel()
{
    if (!drafting_) return;
    // Read before drafting_ is cleared, since the reply differs for a first draft and a
    // refinement.
    const bool refining = drafting_->refining;
    stopRun(run_);
    run_.reset();
    drafting_.reset();
    reply_ = std::string(refining ? drafting::stoppedRefiningMessage : drafting::stoppedMessage);
    failed_ = false;
    publish();
}

void DraftSession::reset()
{
    // Advanced before anything is cancelled, so work that resumes because of the cancel already
    // finds itself stale and leaves the cleared state alone.
    ++generation_;
    stopRun(run_);
    jobs_.cancelAll();
    run_.reset();
    drafting_.reset();
    dropProposal();
    undoState_.reset();
    applied_.reset();
    reply_.reset();
    failed_ = false;
    working_.reset();
    workingFrame_.reset();
    isOpen_ = false;
    publish();
}

// Compares the key recorded after the apply with the quote's key now, so any difference in what
// the key covers ends the offer, and returning to the same state brings it back.
bool DraftSession::canUndo() const { return undoState_ && sameDraftState(undoState_->key, stateKey()); }

std::optional<DraftContext> DraftSession::context() const
{
    DraftSessionHost* const host = this->host();
    if (!host) return std::nullopt;
    return DraftContext(host->draftCatalog(), host->quote().draftQuote(), std::nullopt, host->isSyncing());
}

// The demo drafter serves both a demo host and a host whose list assistant is the demo one;
// without any assistant there is no drafter, and draft() replies with the setup message.
std::optional<QuoteDrafter> DraftSession::drafter() const
{
    DraftSessionHost* const host = this->host();
    if (!host) return std::nullopt;
    if (host->isDemo()) return QuoteDrafter::demo();
    const std::shared_ptr<ListAssistant> assistant = host->listAssistant();
    if (!assistant) return std::nullopt;
    if (DemoListAssistant::is(*assistant)) return QuoteDrafter::demo();
    return QuoteDrafter::assistant(*assistant);
}

std::optional<std::string> DraftSession::drafterName() const
{
    const std::optional<QuoteDrafter> chosen = drafter();
    if (!chosen) return std::nullopt;
    return chosen->name();
}

void DraftSession::submit(const QString& words)
{
    jobs_.keep(ModelTask::start([this, said = words.toStdString()](std::stop_token) { return draft(said); }));
}

void DraftSession::applyDraft()
{
    // The stop token is passed on here because applyPending() may wait for a frame, and a
    // cancelled job must end that wait.
    jobs_.keep(ModelTask::start([this](std::stop_token stop) { return applyPending(std::move(stop)); }));
}

void DraftSession::workingShown()
{
    if (workingFrame_) KeyWait::wake(workingFrame_);
}

void DraftSession::undo()
{
    jobs_.keep(ModelTask::start([this](std::stop_token) { return undoApplied(); }));
}

void DraftSession::answerQuestion(const QString& option, const QString& question)
{
    jobs_.keep(ModelTask::start([this, picked = option.toStdString(), asked = question.toStdString()](std::stop_token) {
        return answer(picked, asked);
    }));
}

// Accepts an answer only if the pending proposal has that question with that option, so a late
// press on an outdated button does nothing. The search goes on past a question with the same text
// but other options.
QCoro::Task<> DraftSession::answer(const std::string& option, const std::string& question)
{
    if (!proposal_) return readyTask();
    for (const DraftQuestion& asked : proposal_->questions) {
        if (asked.question != question) continue;
        if (std::find(asked.options.begin(), asked.options.end(), option) == asked.options.end()) continue;
        return draft(option, question);
    }
    return readyTask();
}

QCoro::Task<> DraftSession::draft(std::string words, std::optional<std::string> answered)
{
    const std::string said = text::collapsedWhitespace(words);
    // Refused while a turn or an apply is running, so at most one of them works on the proposal.
    // Words of white space alone collapse to nothing and end here too.
    if (said.empty() || drafting_ || working_ || !host()) co_return;
    std::optional<DraftContext> context = this->context();
    const std::optional<QuoteDrafter> drafter = this->drafter();
    if (!drafter) {
        reply_ = std::string(drafting::setupMessage);
        failed_ = true;
        publish();
        co_return;
    }

    TurnStart start;
    std::optional<Proposal> pending;
    // Three cases: no proposal starts a new conversation, a proposal whose quote is unchanged is
    // refined, and one whose quote has changed is dropped and drafted afresh, with a lead-in that
    // says so.
    if (!proposal_) {
        history_.clear();
        turns_.clear();
    } else if (sameDraftState(base_, stateKey())) {
        pending = proposal_;
    } else {
        dropProposal();
        start.leadIn = std::string(drafting::quoteChangedLeadIn);
    }
    // The key is taken before the wait; endTurn() compares it with the quote's key at that time to
    // notice edits made while drafting.
    start.key = stateKey();
    start.generation = generation_;
    start.run = std::make_shared<DraftRun>();
    start.said = said;
    start.refining = pending.has_value();
    run_ = start.run;
    // Attempt starts at 1 with no lines, so the first batch of attempt 1 is accepted by
    // streamed().
    drafting_ = DraftingProgress{clock_.now(), drafter->name(), start.refining, {}, 1};
    reply_.reset();
    failed_ = false;
    publish();

    // With 6 turns kept and 4 sent, the third to the sixth go out; with 4 or fewer, all of them
    // do.
    std::vector<DraftTurn> earlier(turns_.size() > sentTurns ? turns_.end() - sentTurns : turns_.begin(), turns_.end());
    DraftAsk ask{{said}, std::move(earlier), std::move(pending), std::nullopt, std::move(answered)};
    const StaleGuard<DraftSession, std::int64_t> guard(this);
    // Each batch hops to the GUI thread on its own; `streamed` orders them and drops stale ones.
    drafting::OnLines onLines = [guard, run = start.run](const std::vector<StreamedDraftLine>& lines, int attempt) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, run, lines, attempt] {
                if (!guard.gone()) guard->streamed(lines, attempt, run);
            },
            Qt::QueuedConnection);
    };
    const auto answer = std::make_shared<std::optional<blocking::Outcome<Proposal>>>();
    start.run->call = ModelTask::start([&](std::stop_token stop) {
        return askDrafter(*drafter, std::move(*context), std::move(ask), std::move(onLines), answer, stop);
    });
    const QFuture<void> ended = start.run->call->ended();
    co_await ended;
    // The session may have been destroyed during the wait, so nothing of it is touched before this
    // test. An empty answer means the call ended without a result, so there is nothing to keep.
    if (guard.gone() || !*answer) co_return;
    guard->endTurn(start, **answer);
}

void DraftSession::streamed(const std::vector<StreamedDraftLine>& lines, int attempt,
                            const std::shared_ptr<DraftRun>& run)
{
    if (!run_ || run_ != run || run->stopped || !drafting_) return;
    // A later attempt replaces the lines even with fewer of them; within one attempt the count may
    // not shrink. After 5 lines of attempt 1, a batch of 3 is dropped, another of 5 is taken, and
    // 1 line of attempt 2 is taken.
    const bool later = attempt > drafting_->attempt;
    const bool longer = attempt == drafting_->attempt && lines.size() >= drafting_->lines.size();
    if (!later && !longer) return;
    drafting_->lines = lines;
    drafting_->attempt = attempt;
    publish();
}

void DraftSession::endTurn(const TurnStart& start, blocking::Outcome<Proposal>& got)
{
    if (!start.run->stopped && start.generation == generation_) {
        if (const std::exception_ptr failure = blocking::failure(got)) {
            // A cancelled call is no failure to report, so it leaves no reply.
            if (kindOf(failure) != ErrorKind::cancelled) {
                reply_ = Failures::sentence(failure) + (start.refining ? std::string(drafting::unchangedSuffix) : "");
                failed_ = true;
            }
        } else if (!sameDraftState(start.key, stateKey())) {
            reply_ = std::string(drafting::changedWhileDrafting);
            failed_ = true;
        } else {
            keepProposal(start, std::move(blocking::value(got)));
        }
    }
    // After a cancel() a newer turn may already own run_ and drafting_; the older turn must not
    // clear them.
    if (run_ == start.run) {
        run_.reset();
        drafting_.reset();
    }
    publish();
}

void DraftSession::keepProposal(const TurnStart& start, Proposal proposal)
{
    // Look-ups, suggestions and questions reach the review even when nothing on the quote would
    // change: Apply is then disabled, but the buttons and suggestions are there to use.
    if (drafting::hasSomethingToReview(proposal)) {
        std::string subtotal;
        // The subtotal is worked out from the catalog and quote as they are now; without a host it
        // stays empty.
        if (const std::optional<DraftContext> now = context()) subtotal = drafting::subtotalText(*now, proposal);
        const std::string gist = drafting::gist(proposal, start.refining, subtotal);
        turns_.push_back({start.said, drafting::outcome(proposal)});
        keepLast(turns_, keptTurns);
        history_.push_back({start.said, gist});
        keepLast(history_, keptExchanges);
        proposal_ = std::move(proposal);
        // The base is the key from the start of the turn, which endTurn() has just found equal to
        // the present one. A later apply or refinement is checked against it.
        base_ = start.key;
        applied_.reset();
        reply_ = start.leadIn + gist;
        return;
    }
    std::vector<std::string> parts;
    // A refinement that leaves nothing to review removes the proposal it refined. Otherwise the
    // drafter's own message is the reply, and the turn counts as failed only if it gave none.
    if (start.refining) {
        dropProposal();
        parts.emplace_back(drafting::emptiedMessage);
    } else {
        parts.push_back(start.leadIn + proposal.message.value_or(std::string(drafting::nothingFound)));
        failed_ = !proposal.message.has_value();
    }
    parts.insert(parts.end(), proposal.problems.begin(), proposal.problems.end());
    reply_ = text::joined(parts, " ");
}

std::vector<drafting::DraftStreamedLine> DraftSession::streamedLines() const
{
    if (!drafting_ || drafting_->lines.empty()) return {};
    DraftSessionHost* const host = this->host();
    // Without a host the rows are built against an empty catalog.
    return drafting::streamedRows(drafting_->lines, host ? host->draftCatalog() : std::vector<InventoryItem>{});
}

}  // namespace tarnel

#include "moc_DraftSession.cpp"
