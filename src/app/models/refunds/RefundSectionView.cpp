/*
 * Reads two observed models and turns their current state into the texts and flags a screen binds
 * to. The getters work from invoice() and shownRefund() afresh when read, so what the view itself
 * keeps is mostly bookkeeping for noticing changes. A signal from either model, a new source or a
 * change of active_ ends in update(), which settles the shown invoice, restarts the polling
 * coroutine if its key moved and then announces the change. User actions look the refund up again
 * and forward to the refund model, whose signals bring the result back through update().
 */
#include "app/models/refunds/RefundSectionView.h"
#include "app/platform/QtMoney.h"

#include "app/models/Blocking.h"
#include "app/models/KeyWait.h"
#include "app/models/StaleGuard.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"

namespace tarnel {

namespace {

// The parts build on each other: quantity 3 with 1 uncollected, 2 returned and 1 received reads "3
// × name · 1 not collected · 2 returned, 1 received". Received goods are mentioned only behind a
// returned quantity.
std::string lineText(const SquareRefund::Line& line)
{
    std::string text = Format::quantity(line.quantity) + " × " + line.name;
    if (line.uncollected > Decimal(0)) text += " · " + Format::quantity(line.uncollected) + " not collected";
    if (line.returned > Decimal(0)) {
        text += " · " + Format::quantity(line.returned) + " returned";
        if (line.received > Decimal(0)) text += ", " + Format::quantity(line.received) + " received";
    }
    return text;
}

// The cash still due across the counter carries the instructions in its rows.
bool cashStillDue(const SquareRefund& refund)
{
    if (refund.state != SquareRefund::State::awaitingHandoff) return false;
    // One unconfirmed hand-off is enough. Tenders reimbursed by hand do not count, since they are
    // not settled across the counter.
    for (const SquareRefund::Tender& tender : refund.tenders)
        if (tender.handoff && !tender.manual && !tender.confirmed) return true;
    return false;
}

}  // namespace

RefundSectionView::RefundSectionView(QObject* parent) : QObject(parent) {}

RefundSectionView::~RefundSectionView()
{
    // The reading stops and the connections go before the model is told anything, so signals
    // raised by closeFor() or hidden() cannot run update() on a view that is being destroyed.
    cancelTask(reading_);
    watching_.reset();
    // shownInvoice_ is empty while the view is inactive or has no invoice, and then there is
    // nothing on the model to close.
    if (refunds_ && !shownInvoice_.empty()) {
        refunds_->closeFor(shownInvoice_);
        refunds_->hidden();
    }
}

void RefundSectionView::setRefunds(RefundModel* refunds)
{
    // Setting the same model again must not emit or reconnect, or a binding that writes back its
    // own value would restart the work.
    if (refunds_ == refunds) return;
    refunds_ = refunds;
    Q_EMIT sourcesChanged();
    watch();
}

void RefundSectionView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    Q_EMIT sourcesChanged();
    watch();
}

void RefundSectionView::setActive(bool active)
{
    // The connections do not depend on active_, so they stay; update() treats an inactive view as
    // showing no invoice.
    if (active_ == active) return;
    active_ = active;
    Q_EMIT sourcesChanged();
    update();
}

void RefundSectionView::watch()
{
    // This object is the context of both connections. Replacing it destroys the old one and with
    // it the connections to the former models, so a swapped source cannot trigger updates twice or
    // keep reporting after it was replaced.
    watching_ = std::make_unique<QObject>();
    if (refunds_) connect(refunds_, &RefundModel::changed, watching_.get(), [this] { update(); });
    if (documents_) connect(documents_, &DocumentModel::selectionChanged, watching_.get(), [this] { update(); });
    // A model set just now may already hold a selection or a refund, so the view catches up
    // without waiting for a signal.
    update();
}

// Null unless both models are set and an invoice is selected, so callers that get a record may use
// refunds_ unchecked. The pointer leads into the document model's own selection: use it at once
// and do not keep it across a change of selection.
const DocumentRecord* RefundSectionView::invoice() const
{
    if (!refunds_ || !documents_ || documents_->kind() != DocumentKind::invoices || !documents_->selected())
        return nullptr;
    return &*documents_->selected();
}

std::string RefundSectionView::invoiceID() const
{
    const DocumentRecord* record = invoice();
    return record ? record->id : std::string();
}

// Returns a copy, so a getter's values hold even if the model changes later. A result with a value
// also proves that refunds_ is set, which is why the card's getters dereference it without a
// check. A model message takes the place of the card.
std::optional<SquareRefund> RefundSectionView::shownRefund() const
{
    const DocumentRecord* record = invoice();
    if (!record || refunds_->message()) return std::nullopt;
    return refunds_->refund(record->id);
}

// The demo counts as live here, so its refunds can be started without a live server.
bool RefundSectionView::notLive() const { return refunds_ && refunds_->noneLive() && !refunds_->isDemo(); }

// The model has one editor, which may hold the draft of another invoice; comparing the ids keeps
// that draft from appearing here.
bool RefundSectionView::editorHere() const
{
    const DocumentRecord* record = invoice();
    return record && refunds_->editor() && refunds_->editor()->record.id == record->id;
}

QString RefundSectionView::message() const
{
    if (!shown()) return {};
    if (const auto text = refunds_->message()) return qtText(*text);
    // The not-live text gives way to a refund or draft that already exists for the invoice.
    // Otherwise showsStart() stays hidden behind a message while the card has something to say.
    if (notLive() && !refunds_->refund(invoiceID()) && !editorHere()) return qtText(refunds_->notLiveMessage());
    return {};
}

bool RefundSectionView::showsEditor() const { return shown() && !refunds_->message() && editorHere(); }

bool RefundSectionView::showsStart() const
{
    if (!shown() || !message().isEmpty() || editorHere()) return false;
    const auto refund = shownRefund();
    // An open refund blocks a second start; one that is no longer open leaves the entry available
    // beside its card.
    return !(refund && refund->isOpen());
}

bool RefundSectionView::startEnabled() const
{
    // canRefund() has three answers. Only a definite no disables the start; while the right is
    // still unknown it stays enabled, unlike showsCheck() and showsReviewClose(), which wait for a
    // definite yes.
    return showsStart() && !notLive() && refunds_->canRefund() != std::optional<bool>(false);
}

QString RefundSectionView::startExplanation() const
{
    if (!shown()) return {};
    // Tested before the user's right, so someone who lacks both reads that refunds are not live.
    if (notLive()) return qtText(refunds_->notLiveMessage());
    if (refunds_->canRefund() == std::optional<bool>(false)) return qtText(std::string(RefundModel::overrideOnly));
    return QString::fromUtf8(generalStart);
}

QString RefundSectionView::notice() const
{
    return shown() ? qtText(refunds_->notice(invoiceID()).value_or("")) : QString();
}

// MARK: the card

QString RefundSectionView::cardTitle() const
{
    const auto refund = shownRefund();
    if (!refund) return {};
    // The order matters. An exchange with amount 0 and credit 20 is titled as an exchange, another
    // kind with the same figures says nothing goes back, and an exchange with amount 5 falls
    // through to the amount returned.
    if (refund->kind == SquareRefund::Kind::exchange && refund->amount == Decimal(0))
        return "Exchange · " + qtPrice(refund->credit, refund->currency) + " credit";
    if (refund->amount.isZero() && refund->credit > Decimal(0))
        return qtPrice(refund->credit, refund->currency) + " credit, nothing back to the customer";
    return qtPrice(refund->amount, refund->currency) + " back to the customer";
}

QString RefundSectionView::badgeTitle() const
{
    const auto refund = shownRefund();
    if (!refund) return {};
    // The badge of an exchange's difference outranks the refund's own state, and an empty badge
    // counts as none. A refund this client does not understand gets a fixed text instead of its
    // state title.
    if (const auto difference = refunds_->difference(*refund); difference && !difference->badge().empty())
        return qtText(difference->badge());
    return refund->understood()
               ? qtText(refund->stateTitle)
               : QStringLiteral("In progress: follow it in the Planwright, or update Tarnel to follow it here");
}

QString RefundSectionView::badgeTone() const
{
    const auto refund = shownRefund();
    if (!refund) return {};
    switch (refund->state) {
    case SquareRefund::State::completed: return QStringLiteral("success");
    case SquareRefund::State::review: return QStringLiteral("warning");
    case SquareRefund::State::closed: return QStringLiteral("secondary");
    default: return QStringLiteral("accent");
    }
}

QString RefundSectionView::startedBy() const
{
    const auto refund = shownRefund();
    return refund && !refund->mine ? qtText("Started by " + refund->ownerName) : QString();
}

QStringList RefundSectionView::lines() const
{
    QStringList texts;
    if (const auto refund = shownRefund())
        for (const SquareRefund::Line& line : refund->lines) texts.append(qtText(lineText(line)));
    return texts;
}

QList<RefundTenderRow> RefundSectionView::tenders() const
{
    const auto refund = shownRefund();
    return refund ? RefundTenderRow::rows(*refund, *refunds_) : QList<RefundTenderRow>();
}

QStringList RefundSectionView::progressTitles() const
{
    QStringList titles;
    if (const auto refund = shownRefund())
        for (const auto& step : refund->progress()) titles.append(qtText(step.title));
    return titles;
}

// Runs parallel to progressTitles(): entry 2 here belongs to title 2 there. Both walk progress()
// without skipping a step, and a filter added to one must be added to the other.
QList<bool> RefundSectionView::progressDone() const
{
    QList<bool> done;
    if (const auto refund = shownRefund())
        for (const auto& step : refund->progress()) done.append(step.done);
    return done;
}

QString RefundSectionView::booksAlert() const
{
    const auto refund = shownRefund();
    return refund ? qtText(refund->booksAlert().value_or("")) : QString();
}

QString RefundSectionView::pausedNote() const
{
    const auto refund = shownRefund();
    // An unknown paused state shows no note; the comparison with true keeps an empty optional from
    // counting as paused.
    if (!refund || refunds_->paused() != std::optional<bool>(true) || refunds_->isDemo() || !refund->isOpen())
        return {};
    return qtText(std::string(SquareRefund::paused));
}

QString RefundSectionView::waitingText() const
{
    const auto refund = shownRefund();
    if (!refund || cashStillDue(*refund)) return {};
    // Its words name the checkout it waits on, which no longer collects anything once it has ended or been paid.
    const auto difference = refunds_->difference(*refund);
    if (difference && difference->stage != ExchangeDifference::Stage::collecting) return {};
    return qtText(refund->waiting.value_or(""));
}

QString RefundSectionView::collectText() const
{
    const auto refund = shownRefund();
    if (!refund) return {};
    // A known difference supplies the whole line, so the amount from owed() is a fallback for
    // refunds without one.
    if (const auto difference = refunds_->difference(*refund)) return qtText(difference->line(refund->currency));
    // A refund with a checkout still counts as collecting after its state has moved on, until it
    // is completed or closed.
    const bool collecting = refund->state == SquareRefund::State::collecting ||
                            (refund->checkoutID && refund->state != SquareRefund::State::completed &&
                             refund->state != SquareRefund::State::closed);
    const std::optional<Decimal> owed = collecting ? refunds_->owed(refund->id) : std::nullopt;
    if (!owed) return {};
    return qtText(Format::price(*owed, refund->currency, 2) + " more to collect on Square Register");
}

// Numbers the entries from 1, so two of them read "1. …" and "2. …". While this list exists
// problemText() stays empty, because the list has its own heading that explains the trouble.
QStringList RefundSectionView::manualBooks() const
{
    QStringList entries;
    const auto refund = shownRefund();
    if (!refund || !refund->manualBooks) return entries;
    int number = 0;
    for (const std::string& entry : *refund->manualBooks) entries.append(QString::number(++number) + ". " + qtText(entry));
    return entries;
}

QString RefundSectionView::problemText() const
{
    const auto refund = shownRefund();
    if (!refund || refund->manualBooks) return {};
    return qtText(refund->problem.value_or(""));
}

QString RefundSectionView::reviewNote() const
{
    const auto refund = shownRefund();
    if (!refund || refund->state != SquareRefund::State::review) return {};
    return QStringLiteral(
        "Nothing more is recorded until someone in the override group resolves it in the review queue.");
}

bool RefundSectionView::showsReviewClose() const
{
    const auto refund = shownRefund();
    // Unlike showsCheck(), the demo is excluded outright, and an unknown right to refund hides the
    // entry.
    return refund && refund->state == SquareRefund::State::review && refund->understood() &&
           refunds_->canRefund() == std::optional<bool>(true) && !refunds_->isDemo() &&
           refunds_->paused() != std::optional<bool>(true) && !refunds_->halted(refund->id);
}

QString RefundSectionView::refundID() const
{
    const auto refund = shownRefund();
    return refund ? qtText(refund->id) : QString();
}

QString RefundSectionView::demoNote() const
{
    const auto refund = shownRefund();
    if (!refund || !refunds_->isDemo() || !refund->isOpen()) return {};
    if (const auto difference = refunds_->difference(*refund)) {
        switch (difference->stage) {
        // Leaves the switch, not the method, so a difference still being collected gets one of the
        // state texts below.
        case ExchangeDifference::Stage::collecting: break;
        case ExchangeDifference::Stage::owed:
            return QStringLiteral(
                "In the demo, Collect the difference makes a new checkout for it, as the Planwright would.");
        case ExchangeDifference::Stage::paid:
        case ExchangeDifference::Stage::collected:
            return QStringLiteral("In the demo, Check records the payment Register took and completes the exchange.");
        }
    }
    return refund->state == SquareRefund::State::collecting
               ? QStringLiteral("In the demo, Check pretends the customer paid the difference on Register.")
               : QStringLiteral("In the demo, Check pretends Square completed the refund, then records it.");
}

bool RefundSectionView::showsCheck() const
{
    const auto refund = shownRefund();
    // Review is left out because showsReviewClose() covers that state. A pause hides the check
    // except in the demo.
    return refund && refund->understood() && refund->isOpen() && refund->state != SquareRefund::State::review &&
           refunds_->canRefund() == std::optional<bool>(true) &&
           (refunds_->paused() != std::optional<bool>(true) || refunds_->isDemo()) && !refunds_->halted(refund->id);
}

QString RefundSectionView::checkTitle() const
{
    if (busy()) return QStringLiteral("Checking…");
    const auto refund = shownRefund();
    const auto difference = refund ? refunds_->difference(*refund) : std::nullopt;
    // The same needsCheckout() test picks the action in check(), so the label and what the button
    // does must change together.
    return difference && difference->needsCheckout() ? QStringLiteral("Collect the difference")
                                                     : QStringLiteral("Check now");
}

bool RefundSectionView::busy() const
{
    const auto refund = shownRefund();
    return refund && refunds_->isBusy(refund->id);
}

bool RefundSectionView::asksAbandon() const
{
    const auto refund = shownRefund();
    return refund && refunds_->abandonQuestion(refund->id).has_value();
}

// MARK: actions

void RefundSectionView::open()
{
    // The condition is tested again here, because the state may have changed between drawing the
    // button and the press.
    if (const DocumentRecord* record = invoice(); record && startEnabled()) refunds_->open(*record);
}

void RefundSectionView::check()
{
    const auto refund = shownRefund();
    // Being busy blocks a second press while the first request for this refund is still running.
    if (!refund || !showsCheck() || busy()) return;
    const auto difference = refunds_->difference(*refund);
    if (difference && difference->needsCheckout())
        refunds_->collectDifference(*refund);
    else
        refunds_->check(*refund);
}

void RefundSectionView::confirm(const QString& paymentID)
{
    // The payment id is passed on as given. Which tenders offer this is decided by the row's
    // offersControls, not here.
    if (const auto refund = shownRefund()) refunds_->confirm(*refund, paymentID.toStdString());
}

void RefundSectionView::beginHandBack(const QString& paymentID)
{
    if (const auto refund = shownRefund()) refunds_->beginHandBack(*refund, paymentID.toStdString());
}

void RefundSectionView::askAbandon(const QString& paymentID)
{
    if (const auto refund = shownRefund()) refunds_->askAbandon(refund->id, paymentID.toStdString());
}

void RefundSectionView::abandon()
{
    const auto refund = shownRefund();
    if (!refund) return;
    // The payment id comes from the open question, so the answer applies to the tender that was
    // asked about. If the question has gone meanwhile, nothing is abandoned and the dismissal
    // below still runs.
    if (const auto paymentID = refunds_->abandonQuestion(refund->id)) refunds_->abandonHandBack(*refund, *paymentID);
    dismissAbandon();
}

void RefundSectionView::dismissAbandon()
{
    // Needs no shown refund, so a question can be put away even when the card has vanished.
    if (refunds_) refunds_->dismissAbandon();
}

// MARK: keeping up

void RefundSectionView::update()
{
    // An inactive view counts as having no invoice, so going out of sight takes the same path as
    // losing the selection.
    const std::string id = active_ ? invoiceID() : std::string();
    // Going from A to B leaves A and closes a draft that is not B's. Going from A out of sight
    // keeps A's draft: returning to A finds it again, while returning to B takes the else branch
    // and closes it.
    if (id != shownInvoice_) {
        const std::string left = shownInvoice_;
        shownInvoice_ = id;
        // Set first: the model's own announcements come back here.
        if (!left.empty()) leave();
        // Back in sight with another invoice: a draft kept for the one before closes.
        else if (refunds_ && refunds_->editor() && refunds_->editor()->record.id != id) refunds_->close();
    }
    // A key such as "A|true|false|3" means invoice A, no model message, not the demo, context 3. A
    // change in any part restarts the reading; other model changes leave the running poll alone,
    // otherwise its own loads would keep restarting it.
    std::string readKey;
    if (!id.empty())
        readKey = id + "|" + (refunds_->message() ? "false" : "true") + "|" + (refunds_->isDemo() ? "true" : "false") +
                  "|" + std::to_string(refunds_->context());
    if (readKey != readKey_) restartReading(readKey);
    const auto refund = shownRefund();
    const int tenderCount = refund ? static_cast<int>(refund->tenders.size()) : 0;
    // Announced only when the number differs, so rows drawn by position are not rebuilt when just
    // their values change.
    if (tenderCount != tenderCount_) {
        tenderCount_ = tenderCount;
        Q_EMIT tenderCountChanged();
    }
    Q_EMIT changed();
    // Compared with the last announced value, because shown() is computed and has no setter that
    // could emit.
    if (shown() != wasShown_) {
        wasShown_ = shown();
        Q_EMIT shownChanged();
    }
}

// Expects shownInvoice_ to hold the new invoice already, or nothing when out of sight; the test
// for closing the editor depends on it.
void RefundSectionView::leave()
{
    if (!refunds_) return;
    refunds_->hidden();
    // Out of sight (another mode, no invoice chosen) the draft stays for its invoice to come back to;
    // another invoice shown closes any other's editor.
    if (!shownInvoice_.empty() && refunds_->editor() && refunds_->editor()->record.id != shownInvoice_) refunds_->close();
}

void RefundSectionView::restartReading(const std::string& readKey)
{
    // Stored before the task starts, so an update() that comes back during the start finds the key
    // unchanged and does not start another.
    readKey_ = readKey;
    cancelTask(reading_);
    // An empty key means nothing is in sight: the old reading is cancelled and none follows.
    if (readKey.empty()) return;
    const std::string id = shownInvoice_;
    reading_ = ModelTask::start([&](std::stop_token stop) { return reread(id, stop); });
}

// Loads once at the start, then wakes every 5 seconds for as long as the key holds. The id is
// taken by value because the coroutine outlives the call that started it.
QCoro::Task<> RefundSectionView::reread(std::string invoiceID, std::stop_token stop)
{
    const auto guard = StaleGuard<RefundSectionView>::whileAlive(this, stop);
    // A local guarded pointer: the model may be destroyed during a pause, and the view may be
    // given another one, so refunds_ is not read again.
    QPointer<RefundModel> model = refunds_;
    if (!model) co_return;
    model->load(invoiceID);
    for (;;) {
        if (guard.stale() || !model) co_return;
        auto pause = outcomeOf(pauseUnlessStopped(model->clock(), 5, stop));
        co_await pause;
        // Tested again after the pause, since the view, the model or the stop request may have
        // changed while it was suspended.
        if (guard.stale() || !model) co_return;
        // The demo gets its first load but no repeated ones.
        if (model->isDemo()) continue;
        const auto refund = model->refund(invoiceID);
        const bool settling = model->editor() && model->editor()->record.id == invoiceID && model->editor()->settling;
        // With nothing open or settling the loop skips the load but keeps waking, so a refund
        // opened later is picked up without a restart.
        if ((refund && refund->isOpen()) || settling) model->load(invoiceID);
    }
}

}  // namespace tarnel

#include "moc_RefundSectionView.cpp"
