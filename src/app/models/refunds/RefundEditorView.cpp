/*
 * Turns the model's one open editor into the texts, flags and rows that QML shows, and hands edits
 * back to the model. Only the two row counts are kept here; the getters read the editor afresh
 * through editor(), so a change in the model reaches the screen once update() emits changed. Edits
 * run the other way: the view checks that an editor is open and that typed amounts can be read,
 * calls the model's setter, and shows the outcome when the model signals. With no model or no open
 * editor the texts are blank and edits do nothing.
 */
#include "app/models/refunds/RefundEditorView.h"

#include "app/models/refunds/RefundModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"

namespace tarnel {

namespace {

QString amountText(const Decimal& value) { return qtText(value.toString()); }
QString moneyText(const Decimal& value) { return qtText(Format::amountText(value)); }

// The names are those QML passes to setLine(). An unknown name gives nothing, so setLine() drops
// the edit instead of putting the amount into a wrong field.
std::optional<RefundDraft::Field> fieldNamed(const QString& name)
{
    if (name == QLatin1String("quantity")) return RefundDraft::Field::quantity;
    if (name == QLatin1String("uncollected")) return RefundDraft::Field::uncollected;
    if (name == QLatin1String("returned")) return RefundDraft::Field::returned;
    if (name == QLatin1String("received")) return RefundDraft::Field::received;
    return std::nullopt;
}

std::string_view sentence(SquareRefund::Mode mode)
{
    switch (mode) {
    case SquareRefund::Mode::paidReturn:
        return "Units not collected come off the sales order and invoice and are refunded from the payment. Units "
               "handed over take a sales return for what comes back, a receive for what is back in the store, and a "
               "credit note.";
    case SquareRefund::Mode::beforePickup:
        return "Nothing refunded was picked up: the Planwright takes those units off the sales order and invoice and "
               "refunds the payment. No sales return or credit note.";
    case SquareRefund::Mode::retainer: return "A deposit: the Planwright refunds the retainer's payment.";
    case SquareRefund::Mode::exchange:
        return "An exchange: the returned goods are credited, the replacement quote is sold as a pickup order, and the "
               "credit pays for it first.";
    case SquareRefund::Mode::unknown: return {};
    }
    // The switch has no default, so a compiler that checks enum switches can point out a mode
    // without a sentence. This return covers a value outside the enumerators.
    return {};
}

}  // namespace

RefundEditorView::RefundEditorView(QObject* parent) : QObject(parent) {}

RefundEditorView::~RefundEditorView() = default;

void RefundEditorView::setRefunds(RefundModel* refunds)
{
    // Setting the same model again leaves the connection alone and signals nothing.
    if (refunds_ == refunds) return;
    refunds_ = refunds;
    Q_EMIT sourcesChanged();
    watch();
}

void RefundEditorView::watch()
{
    // The connection's context object: replacing it destroys the old one, and Qt drops the
    // connection to the previous model with it. Without that, a model set earlier would still call
    // update().
    watching_ = std::make_unique<QObject>();
    if (refunds_) connect(refunds_, &RefundModel::changed, watching_.get(), [this] { update(); });
    // Shows the new model's state at once, or empties the editor's display if the model was set to
    // null, without waiting for a first signal.
    update();
}

void RefundEditorView::update()
{
    const RefundEditor* now = editor();
    const int lineCount = now && now->plan ? static_cast<int>(now->plan->lines.size()) : 0;
    const int tenderCount = now && now->plan ? static_cast<int>(now->plan->tenders.size()) : 0;
    // Both counts share one signal. A new plan with as many lines and payments as the last one
    // emits only changed, so the rows stay and take new values. Both members are stored before the
    // signal, so a handler that reads either gets the new count. Without a plan both are 0.
    if (lineCount != lineCount_ || tenderCount != tenderCount_) {
        lineCount_ = lineCount;
        tenderCount_ = tenderCount;
        Q_EMIT lineCountChanged();
    }
    Q_EMIT changed();
}

const RefundEditor* RefundEditorView::editor() const
{
    // The QPointer reads as null once the model is destroyed. The result points into what the
    // model holds, so fetch it again after a call that may close or replace the editor.
    return refunds_ && refunds_->editor() ? &*refunds_->editor() : nullptr;
}

std::string RefundEditorView::currency() const
{
    const RefundEditor* now = editor();
    if (!now) return "USD";
    // The plan's currency is taken before the record's, since the amounts shown are mostly the
    // plan's. USD stands in only when there is no editor, or no plan and a blank currency on the
    // record.
    if (now->plan) return now->plan->currency;
    return now->record.currency.empty() ? "USD" : now->record.currency;
}

bool RefundEditorView::exchange() const { return editor() && editor()->draft.kind == SquareRefund::Kind::exchange; }
bool RefundEditorView::locked() const { return editor() && editor()->locked(); }
bool RefundEditorView::planning() const { return editor() && editor()->planning; }
bool RefundEditorView::starting() const { return editor() && editor()->starting; }
bool RefundEditorView::hasPlan() const { return editor() && editor()->plan; }

QString RefundEditorView::modeSentence() const
{
    return hasPlan() ? qtText(std::string(sentence(editor()->plan->mode))) : QString();
}

bool RefundEditorView::stockColumns() const
{
    // The columns show until a plan says otherwise, and also for an unknown mode; only the two
    // modes named below hide them.
    if (!hasPlan()) return true;
    const SquareRefund::Mode mode = editor()->plan->mode;
    return mode != SquareRefund::Mode::beforePickup && mode != SquareRefund::Mode::retainer;
}

QList<RefundEditorLineRow> RefundEditorView::lines() const
{
    QList<RefundEditorLineRow> rows;
    if (!hasPlan()) return rows;
    const RefundEditor& now = *editor();
    for (const RefundPlan::Line& line : now.plan->lines) {
        // A line the draft doesn't hold keeps this default, so it still gets a row with the
        // default amounts.
        RefundDraft::Line drafted;
        if (const auto found = now.draft.lines.find(line.lineItemID); found != now.draft.lines.end())
            drafted = found->second;
        std::string subtitle = Format::quantity(line.quantity) + " sold";
        // Tested for being known, not for being above zero, so a known zero still adds its part. A
        // gift card line of 3 with 2 handed over reads "3 sold, 2 handed over", then the price,
        // then "gift card".
        if (line.handedOver) subtitle += ", " + Format::quantity(*line.handedOver) + " handed over";
        subtitle += " · " + Format::price(line.amount, currency(), 2);
        if (line.giftCard) subtitle += " · gift card";
        rows.append(RefundEditorLineRow{qtText(line.lineItemID), qtText(line.name), qtText(subtitle), line.giftCard,
                                        amountText(drafted.quantity), amountText(drafted.uncollected),
                                        amountText(drafted.returned), amountText(drafted.received)});
    }
    return rows;
}

bool RefundEditorView::showsCharges() const
{
    return hasPlan() && editor()->plan->mode != SquareRefund::Mode::beforePickup;
}

QString RefundEditorView::charges() const { return editor() ? moneyText(editor()->draft.charges) : QString(); }
QString RefundEditorView::quoteNumber() const { return editor() ? qtText(editor()->draft.exchangeQuoteNumber) : QString(); }

QString RefundEditorView::quoteLine() const
{
    const RefundEditor* now = editor();
    if (!now || !now->quote) return {};
    return qtText(now->quote->number + " · " + Format::price(now->quote->total, currency(), 2));
}

QString RefundEditorView::quoteProblem() const
{
    return editor() ? qtText(editor()->quoteProblem.value_or("")) : QString();
}

QString RefundEditorView::creditText() const
{
    return hasPlan() ? qtText("Credit " + Format::price(editor()->plan->credit, currency(), 2)) : QString();
}

QString RefundEditorView::backText() const
{
    return hasPlan() ? qtText(Format::price(editor()->plan->back(), currency(), 2) + " back") : QString();
}

QString RefundEditorView::coverProblem() const
{
    return hasPlan() ? qtText(editor()->plan->coverProblem().value_or("")) : QString();
}

QString RefundEditorView::owedText() const
{
    // The exchange part is tested before its amount is read, as a plan for a plain refund may have
    // none. Zero owed gives a blank text.
    if (!hasPlan() || !editor()->plan->exchange || !(editor()->plan->exchange->owed > Decimal(0))) return {};
    return qtText(Format::price(editor()->plan->exchange->owed, currency(), 2) +
                  " more to collect on Square Register (payment-only checkout of the new invoice)");
}

bool RefundEditorView::showsPayments() const
{
    // A plan can have payments and still refund nothing, when its credit settles a balance due;
    // then there is nothing to divide among them.
    return hasPlan() && !editor()->plan->tenders.empty() && editor()->plan->refund > Decimal(0);
}

// Shares in the draft replace the plan's own division in tenders(), and resetShares() is the way
// to ask the model to drop them.
bool RefundEditorView::showsCardFirst() const { return editor() && editor()->draft.shares.has_value(); }

QList<RefundEditorTenderRow> RefundEditorView::tenders() const
{
    QList<RefundEditorTenderRow> rows;
    if (!hasPlan()) return rows;
    const RefundEditor& now = *editor();
    for (const RefundPlan::Tender& tender : now.plan->tenders) {
        std::string note;
        // Being too old is said before being cash, as there is room for one note and the age
        // decides how the money goes back.
        if (!tender.eligible)
            note = "More than a year old: reimbursed by hand";
        else if (tender.kind == SquareRefund::TenderKind::cash)
            note = SquareRefund::cashDraftNote;
        Decimal share = tender.share;
        if (now.draft.shares) {
            const auto found = now.draft.shares->find(tender.paymentID);
            // Once the draft has shares, the plan's are not mixed in. If the plan gives 30 and 20
            // and the draft holds only 50 for the first payment, the rows show 50 and 0, not 50
            // and 20.
            share = found == now.draft.shares->end() ? Decimal(0) : found->second;
        }
        rows.append(RefundEditorTenderRow{qtText(tender.paymentID),
                                          qtText(std::string(SquareRefund::tenderTitle(tender.kind))),
                                          qtText("up to " + Format::price(tender.refundable, currency(), 2)),
                                          qtText(note), moneyText(share)});
    }
    return rows;
}

QStringList RefundEditorView::notes() const
{
    QStringList texts;
    if (!hasPlan()) return texts;
    if (editor()->plan->isShopify()) texts.append(qtText(editor()->plan->shopifyNote()));
    for (const std::string& note : editor()->plan->notes) texts.append(qtText(note));
    return texts;
}

QString RefundEditorView::reason() const { return editor() ? qtText(editor()->draft.reason) : QString(); }

QString RefundEditorView::problem() const
{
    const RefundEditor* now = editor();
    if (!now) return {};
    // A stored problem comes first, even while a plan is being asked for. Otherwise planning
    // leaves the line blank, and after it the line gives the model's editorProblem(), the same
    // answer startEnabled() tests.
    if (now->problem) return qtText(*now->problem);
    if (now->planning) return {};
    const std::optional<std::string> why = refunds_->editorProblem();
    // Already said beside the amount.
    if (why && now->plan && why == now->plan->coverProblem()) return {};
    return qtText(why.value_or(""));
}

bool RefundEditorView::problemWarns() const { return editor() && editor()->problem.has_value(); }

QString RefundEditorView::startTitle() const
{
    const RefundEditor* now = editor();
    if (!now) return {};
    if (now->starting) return QStringLiteral("Starting…");
    const std::string back = now->plan ? Format::price(now->plan->back(), currency(), 2) : std::string();
    if (now->draft.kind != SquareRefund::Kind::exchange) {
        // Nothing to go back, all of it settling the balance due: what the refund gives is its credit.
        if (now->plan && now->plan->refund.isZero() && now->plan->credit > Decimal(0))
            return qtText("Credit " + Format::price(now->plan->credit, currency(), 2));
        return qtText("Refund " + back);
    }
    // An exchange names a sum only when money goes back; with nothing back, or no plan yet, the
    // title is the bare word.
    if (now->plan && now->plan->back() > Decimal(0)) return qtText("Exchange and refund " + back);
    return QStringLiteral("Exchange");
}

bool RefundEditorView::startEnabled() const
{
    const RefundEditor* now = editor();
    // locked() covers both a start that is out and one being settled. The model pointer needs no
    // test of its own, as an editor can only come from a model.
    return now && !now->locked() && !now->planning && !refunds_->editorProblem();
}

void RefundEditorView::setKind(int index)
{
    // Any index other than 1 chooses a refund.
    if (editor()) refunds_->setKind(index == 1 ? SquareRefund::Kind::exchange : SquareRefund::Kind::refund);
}

void RefundEditorView::cancel()
{
    // Refused only while the start is out. While an uncertain start is being settled the editor
    // can still be closed, although locked() is true.
    if (editor() && !editor()->starting) refunds_->close();
}

void RefundEditorView::setLine(const QString& lineItemID, const QString& field, const QString& amount)
{
    const auto which = fieldNamed(field);
    const auto value = RefundDraft::readAmount(amount.toStdString());
    // Text that can't be read as an amount leaves the draft's last value standing; the field
    // reports such text through markUnreadable().
    if (editor() && which && value) refunds_->setLine(lineItemID.toStdString(), *which, *value);
}

void RefundEditorView::everything()
{
    if (editor()) refunds_->everything();
}

void RefundEditorView::setCharges(const QString& amount)
{
    if (const auto value = RefundDraft::readAmount(amount.toStdString()); editor() && value) refunds_->setCharges(*value);
}

void RefundEditorView::setQuoteNumber(const QString& number)
{
    if (editor()) refunds_->setQuoteNumber(number.toStdString());
}

void RefundEditorView::resetShares()
{
    if (editor()) refunds_->resetShares();
}

void RefundEditorView::setShare(const QString& paymentID, const QString& amount)
{
    if (const auto value = RefundDraft::readAmount(amount.toStdString()); editor() && value)
        refunds_->setShare(paymentID.toStdString(), *value);
}

void RefundEditorView::setReason(const QString& reason)
{
    if (editor()) refunds_->setReason(reason.toStdString());
}

void RefundEditorView::start()
{
    // Tested again here, since the state may have changed after the button was last drawn.
    if (startEnabled()) refunds_->start();
}

bool RefundEditorView::isAmount(const QString& text) const
{
    return RefundDraft::readAmount(text.toStdString()).has_value();
}

bool RefundEditorView::readsAs(const QString& text, const QString& value) const
{
    const auto typed = RefundDraft::readAmount(text.toStdString());
    const auto held = RefundDraft::readAmount(value.toStdString());
    // Compares the amounts and not their spelling, so a field can tell whether its text already
    // means the value held. False if either text can't be read.
    return typed && held && *typed == *held;
}

void RefundEditorView::markUnreadable(const QString& name, bool unreadable)
{
    const RefundEditor* now = editor();
    const std::string field = name.toStdString();
    // Passes on only a real change. Marking a field that is already marked, or clearing one that
    // isn't, doesn't reach the model.
    if (now && (now->unreadable.count(field) > 0) != unreadable) refunds_->markUnreadable(field, unreadable);
}

}  // namespace tarnel

#include "moc_RefundEditorView.cpp"
