/*
 * Turns the selected quote, and what the checkout, refund and seller models know of it, into the
 * texts and flags of a checkout section. Little is stored: the getters work out their answers from
 * the models on each call. Setting a source rebuilds the connections in watch(); signals about
 * checkouts or the selection then reach update(), which brings the cancel confirmation, the
 * reading task and the one-second task into step before it emits changed(). Presses go the other
 * way, to the checkout model, or to the refund model when exchange() finds an exchange for the
 * quote.
 */
#include "app/models/checkout/CheckoutSectionView.h"

#include "app/models/sellers/QuoteSellers.h"
#include "app/platform/QtMoney.h"

#include "app/models/Blocking.h"
#include "app/models/StaleGuard.h"
#include "app/platform/QtText.h"
#include "app/models/checkout/CheckoutBadge.h"
#include "app/models/checkout/CheckoutModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/models/refunds/RefundModel.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"

#include <QtGlobal>

#include <algorithm>
#include <cctype>

namespace tarnel {

namespace {

std::string_view waitText(CheckoutModel::StartWait wait)
{
    switch (wait) {
    case CheckoutModel::StartWait::checking:
        return "The last Checkout from here got no answer. Tarnel is asking the Planwright what became of it before "
               "Checkout can be chosen again.";
    case CheckoutModel::StartWait::preparing:
        return "The Planwright is still preparing the last Checkout from here. Tarnel checks every few seconds and "
               "shows the sale here when it's ready.";
    case CheckoutModel::StartWait::held:
        return "The last Checkout from here got no answer and may still be under way on the Planwright, so Checkout "
               "waits two minutes from when it was sent, and then until Tarnel checks again and finds no sale, "
               "unless the sale turns up first. Tarnel checks every few seconds.";
    case CheckoutModel::StartWait::stalled:
        return "Checkout is waiting for the Planwright: Tarnel couldn't ask it what became of the last Checkout from "
               "here, and stopped trying. Choose Check again to ask now.";
    }
    return {};
}

}  // namespace

CheckoutSectionView::CheckoutSectionView(QObject* parent) : QObject(parent) {}

// Either task may be absent. Cancelling asks the coroutines to end, and their guards cover one
// that resumes after this object is gone.
CheckoutSectionView::~CheckoutSectionView()
{
    if (reading_) reading_->cancel();
    if (ticking_) ticking_->cancel();
}

void CheckoutSectionView::setCheckouts(CheckoutModel* checkouts)
{
    if (checkouts_ == checkouts) return;
    checkouts_ = checkouts;
    Q_EMIT sourcesChanged();
    watch();
}

void CheckoutSectionView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    Q_EMIT sourcesChanged();
    watch();
}

RefundModel* CheckoutSectionView::refunds() const { return refunds_; }

void CheckoutSectionView::setRefunds(RefundModel* refunds)
{
    if (refunds_ == refunds) return;
    refunds_ = refunds;
    Q_EMIT sourcesChanged();
    watch();
}

void CheckoutSectionView::setActive(bool active)
{
    if (active_ == active) return;
    active_ = active;
    Q_EMIT sourcesChanged();
    update();
}

// A fresh context object replaces the old one, whose destruction drops its connections, so
// changing one source doesn't leave a second set firing. Refund and seller signals emit changed()
// alone, because nothing update() decides depends on them.
void CheckoutSectionView::watch()
{
    watching_ = std::make_unique<QObject>();
    if (checkouts_) connect(checkouts_, &CheckoutModel::changed, watching_.get(), [this] { update(); });
    if (documents_) connect(documents_, &DocumentModel::selectionChanged, watching_.get(), [this] { update(); });
    if (refunds_) connect(refunds_, &RefundModel::changed, watching_.get(), [this] { Q_EMIT changed(); });
    // A claim answered, a link read or a package's link asked for changes what the card offers at once.
    if (checkouts_)
        connect(&checkouts_->sellers(), &QuoteSellers::changed, watching_.get(), [this] { Q_EMIT changed(); });
    update();
}

// The pointer leads into the document model's selection, so it is for use at once and not to be
// kept over a change of selection. A non-null result also means checkouts_ is set, which the
// callers rely on.
const DocumentRecord* CheckoutSectionView::quote() const
{
    if (!checkouts_ || !documents_ || documents_->kind() != DocumentKind::quotes || !documents_->selected())
        return nullptr;
    return &*documents_->selected();
}

std::string CheckoutSectionView::quoteID() const
{
    const DocumentRecord* record = quote();
    return record ? record->id : std::string();
}

// A cancelled checkout counts as none, so the section can go back to offering a start. This too
// points into a model and is for use within the call.
const RegisterCheckout* CheckoutSectionView::shownCheckout() const
{
    const DocumentRecord* record = quote();
    if (!record) return nullptr;
    const RegisterCheckout* shown = checkouts_->shown(record->id);
    if (!shown || shown->state == RegisterCheckout::State::cancelled) return nullptr;
    return shown;
}

// The remembered id alone isn't enough: the checkout on show may have changed since the question
// was put, and then there is nothing to confirm.
const RegisterCheckout* CheckoutSectionView::cancelling() const
{
    if (!cancellingID_) return nullptr;
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || shown->id != *cancellingID_) return nullptr;
    return shown;
}

bool CheckoutSectionView::cancellable(const RegisterCheckout* checkout) const
{
    return checkout && checkout->canCancel && !checkouts_->isBusy(checkout->id);
}

bool CheckoutSectionView::uncertain() const { return shown() && checkouts_->isUncertain(quoteID()); }

bool CheckoutSectionView::stale() const { return shown() && checkouts_->registerStale(quoteID()); }

// The first match wins, so the order is the rule. A checkout on show comes before the live and
// uncertain tests: a quote with a card whose sale is uncertain gives card, and trustWarning()
// carries the doubt. The demo goes straight to start, without the live, uncertain and waiting
// tests.
std::optional<CheckoutSectionView::Situation> CheckoutSectionView::current() const
{
    const DocumentRecord* record = quote();
    if (!record) return std::nullopt;
    if (checkouts_->message()) return Situation::message;
    if (shownCheckout()) return Situation::card;
    // An exchange sells it: its difference is collected there, or through the exchange's own checkout.
    if (!exchange() && sale().soldByExchange()) return Situation::exchange;
    const bool demo = checkouts_->isDemo();
    if (demo) return Situation::start;
    // live() has three values: false gives notLive, no value gives checkingLive, and true goes on
    // to the tests below.
    if (checkouts_->live() == std::optional<bool>(false)) return Situation::notLive;
    if (!checkouts_->live()) return Situation::checkingLive;
    if (uncertain()) return Situation::uncertain;
    if (checkouts_->startWait(record->id)) return Situation::waiting;
    return Situation::start;
}

// A Situation added to the enum needs a case here, or it comes out as the empty string that also
// means no quote.
QString CheckoutSectionView::situation() const
{
    const auto now = current();
    if (!now) return {};
    switch (*now) {
    case Situation::message: return QStringLiteral("message");
    case Situation::card: return QStringLiteral("card");
    case Situation::exchange: return QStringLiteral("exchange");
    case Situation::notLive: return QStringLiteral("notLive");
    case Situation::checkingLive: return QStringLiteral("checkingLive");
    case Situation::uncertain: return QStringLiteral("uncertain");
    case Situation::waiting: return QStringLiteral("waiting");
    case Situation::start: return QStringLiteral("start");
    }
    return {};
}

bool CheckoutSectionView::showsAllCheckouts() const { return shown() && !checkouts_->message(); }

QString CheckoutSectionView::message() const { return shown() ? qtText(checkouts_->message().value_or("")) : QString(); }

bool CheckoutSectionView::showsSettings() const { return shown() && !checkouts_->isPreview(); }

QString CheckoutSectionView::situationText() const
{
    const auto now = current();
    if (!now) return {};
    switch (*now) {
    case Situation::notLive: return QStringLiteral("In-person checkout isn't live on the Planwright yet.");
    case Situation::checkingLive:
        return QStringLiteral("Checking whether in-person checkout is live on the Planwright…");
    case Situation::uncertain: return qtText(std::string(uncertainText));
    case Situation::exchange: return qtText(sale().soldByExchange().value_or(""));
    // startWait() can be dereferenced because current() returns waiting only when it holds a
    // value, and nothing runs between the two calls.
    case Situation::waiting: return qtText(std::string(waitText(*checkouts_->startWait(quoteID()))));
    default: return {};
    }
}

// A stalled wait can lie under either situation, since current() tests uncertain before
// startWait(). Checking, preparing and held waits get no button.
bool CheckoutSectionView::showsCheckAgain() const
{
    const auto now = current();
    return now && (*now == Situation::uncertain || *now == Situation::waiting) &&
           checkouts_->startWait(quoteID()) == CheckoutModel::StartWait::stalled;
}

// The busy state comes from the model that runs the start: the refund's id for an exchange, and
// for a plain checkout the "new:" mark that CheckoutModel::start() sets.
QString CheckoutSectionView::startTitle() const
{
    if (const auto owing = exchange()) {
        return refunds_->isBusy(owing->id) ? QStringLiteral("Preparing the Square invoice…")
                                           : QStringLiteral("Collect the difference on Square Register");
    }
    const bool busy = shown() && checkouts_->isBusy("new:" + quoteID());
    return busy ? QStringLiteral("Preparing the Square invoice…") : QStringLiteral("Checkout on Square Register");
}

QString CheckoutSectionView::startHelp() const
{
    if (exchange())
        return QStringLiteral("Take the difference the customer still owes on the exchange in person on Square Register; "
                              "the payment is then recorded in Zoho Books for you");
    return QStringLiteral("Take payment for this quote in person on Square Register; the sale is then recorded in Zoho Books for you");
}

// An exchange needs four things at once: a difference to collect, the right to collect it, no
// request of its own under way and no blocking refusal. A plain checkout needs just the last two.
bool CheckoutSectionView::startEnabled() const
{
    const DocumentRecord* record = quote();
    if (!record) return false;
    // While an exchange's credit is applied, only its difference is collected, and through the exchange.
    if (const auto owing = exchange())
        return owesDifference(*owing) && mayCollect() && !refunds_->isBusy(owing->id) && !startBlocked();
    return !checkouts_->isBusy("new:" + record->id) && !startBlocked();
}

// A refusal normally blocks the press. When asksOnPress() is true it doesn't: the button can stay
// enabled though startRefusal() still gives a text, so that the press reaches the model.
bool CheckoutSectionView::startBlocked() const
{
    if (!startRefusal()) return false;
    // A read that no longer asks by itself is asked by the press.
    if (const auto owing = exchange()) return !sale().asksOnPress(QuoteSale::Seller::exchange, owing->id);
    return !sale().asksOnPress(QuoteSale::Seller::checkout);
}

QuoteSale CheckoutSectionView::sale() const
{
    const DocumentRecord* record = quote();
    if (!record) return {};
    return checkouts_->sellers().sale(*record);
}

std::optional<std::string> CheckoutSectionView::startRefusal() const
{
    if (!quote()) return std::nullopt;
    if (const auto owing = exchange()) return sale().refusal(QuoteSale::Seller::exchange, owing->id);
    return sale().refusal(QuoteSale::Seller::checkout);
}

QString CheckoutSectionView::exchangeInvoiceID() const
{
    // The sale is kept in a local because exchange() points into it; called on the temporary, it
    // would leave the pointer dangling.
    const QuoteSale now = sale();
    const QuoteSale::Exchange* selling = now.exchange();
    return selling ? qtText(selling->invoiceID) : QString();
}

QString CheckoutSectionView::exchangeInvoiceNumber() const
{
    const QuoteSale now = sale();
    const QuoteSale::Exchange* selling = now.exchange();
    return selling ? qtText(selling->invoiceNumber) : QString();
}

// A refusal comes first, then the exchange's text, then the plain one. With a total of 500 and 400
// owed, a non-empty lessText() makes the amount 400 with that text in brackets, and the sentence
// speaks of "any other retainer". With an empty one the total of 500 is named.
QString CheckoutSectionView::startExplanation() const
{
    const DocumentRecord* record = quote();
    if (!record) return {};
    if (const auto refused = startRefusal()) return qtText(*refused);
    if (const auto owing = exchange()) return qtText(differenceExplanation(*owing));
    std::string amount = record->total ? Format::price(*record->total, record->currency, 2) : "the quote";
    // What was paid or is asked toward the quote is named once, and not collected again.
    const QuoteSale now = sale();
    const QuoteSale::Owed owed = now.owed();
    const std::string less = now.lessText(owed);
    if (owed.amount && !less.empty()) amount = Format::price(*owed.amount, record->currency, 2) + " (" + less + ")";
    return qtText("The Planwright prepares a Square invoice for " + amount +
                  (less.empty() ? ", less any retainer already paid" : ", less any other retainer already paid") +
                  ". You take card or cash on Square Register, and the Planwright then accepts the quote and records "
                  "the pickup sales order, invoice and payment in Zoho Books.");
}

QString CheckoutSectionView::notice() const
{
    return shown() ? qtText(checkouts_->notice(quoteID()).value_or("")) : QString();
}

// MARK: the card

QString CheckoutSectionView::chargeText() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? qtPrice(shown->charge, shown->currency) : QString();
}

QString CheckoutSectionView::badgeTitle() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? qtText(shown->stateTitle) : QString();
}

QString CheckoutSectionView::badgeTone() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? checkoutBadgeTone(shown->state) : QString();
}

QString CheckoutSectionView::startedBy() const
{
    const RegisterCheckout* shown = shownCheckout();
    // An unnamed owner leaves the line out rather than end it after "Started by".
    return shown && !shown->mine && !shown->ownerName.empty() ? qtText("Started by " + shown->ownerName) : QString();
}

// Given only for a positive applied amount: a total of 500 with 120 applied reads as 500 less 120,
// while zero leaves the line out.
QString CheckoutSectionView::retainerLine() const
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || !(shown->applied > Decimal(0))) return {};
    return qtPrice(shown->total, shown->currency) + " less " + qtPrice(shown->applied, shown->currency) +
           " already paid by retainer";
}

// The link is made by checkout id, so a checkout that collects no exchange gets no line.
QString CheckoutSectionView::differenceLine() const
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || !refunds_) return {};
    const std::optional<SquareRefund> exchange = refunds_->collectedBy(shown->id);
    if (!exchange) return {};
    std::string line = std::string(shown->state == RegisterCheckout::State::completed ? "Collected" : "Collects") +
                       " the exchange's difference for " + exchange->number;
    if (exchange->exchangeInvoiceNumber) line += ", paying its replacement invoice " + *exchange->exchangeInvoiceNumber;
    return qtText(line + ".");
}

// Stale is tested first because it is the stronger of the two and goes with hidden steps in
// showsSteps(). An uncertain sale that isn't stale keeps its steps, under the "As last read"
// title.
QString CheckoutSectionView::trustWarning() const
{
    if (!shownCheckout()) return {};
    if (stale())
        return QStringLiteral(
            "Tarnel hasn't been able to confirm this sale for a while, or doesn't know whether your last request "
            "changed it, so its Register steps are hidden. Don't take payment from what you remember: check the "
            "invoice on Square Register, or wait. They come back once the Planwright answers.");
    if (uncertain())
        return QStringLiteral(
            "Tarnel couldn't confirm this sale just now, so this is what it last read: it may be out of date, and "
            "whether your last request went through isn't known yet. Check the invoice on Square Register before "
            "taking payment. This updates once the Planwright answers.");
    return {};
}

bool CheckoutSectionView::showsSteps() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown && !stale() && !shown->registerSteps().empty();
}

QString CheckoutSectionView::stepsTitle() const
{
    return uncertain() ? QStringLiteral("As last read: continue on Square Register")
                       : QStringLiteral("Continue on Square Register");
}

QString CheckoutSectionView::registerInvoice() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? qtText(shown->registerInvoice.value_or("")) : QString();
}

QStringList CheckoutSectionView::steps() const
{
    QStringList lines;
    const RegisterCheckout* shown = shownCheckout();
    if (!shown) return lines;
    int number = 0;
    for (const std::string& step : shown->registerSteps()) lines.append(QString::number(++number) + ". " + qtText(step));
    return lines;
}

// While the sale is uncertain trustWarning() says what to do, so the hint is left out.
QString CheckoutSectionView::stepsHint() const
{
    if (uncertain() || !checkouts_) return {};
    return checkouts_->isDemo() ? QStringLiteral("In the demo, Check payment pretends the customer paid by card.")
                                : QStringLiteral("Collect payment on Register. This updates on its own.");
}

// progressDone() walks the same progress() in the same order, so entry i of one list belongs to
// entry i of the other. A filter or sort added to one must go into both.
QStringList CheckoutSectionView::progressTitles() const
{
    QStringList titles;
    if (const RegisterCheckout* shown = shownCheckout())
        for (const auto& line : shown->progress()) titles.append(qtText(line.title));
    return titles;
}

QList<bool> CheckoutSectionView::progressDone() const
{
    QList<bool> done;
    if (const RegisterCheckout* shown = shownCheckout())
        for (const auto& line : shown->progress()) done.append(line.done);
    return done;
}

QString CheckoutSectionView::paymentLine() const
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || !shown->payment) return {};
    const RegisterCheckout::Payment& payment = *shown->payment;
    std::string line = "Paid " + Format::price(payment.amount, shown->currency, 2) + " by " + payment.tender + " on " +
                       payment.date;
    if (!payment.receipt.empty()) line += " · receipt " + payment.receipt;
    return qtText(line + ". Print the receipt on Square Register.");
}

QString CheckoutSectionView::waitingText() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? qtText(shown->waiting.value_or("")) : QString();
}

QString CheckoutSectionView::problemText() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown ? qtText(shown->problem.value_or("")) : QString();
}

QString CheckoutSectionView::reviewLine() const
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || shown->state != RegisterCheckout::State::review) return {};
    return QStringLiteral("Nothing more is recorded until someone in the override group resolves it in the review queue.");
}

bool CheckoutSectionView::showsCheck() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown && shown->canCheck;
}

// Busy is tested first, so a paid checkout being checked reads "Checking…" and goes back to
// "Refresh & resume" once the request is over.
QString CheckoutSectionView::checkTitle() const
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown) return {};
    if (checkouts_->isBusy(shown->id)) return QStringLiteral("Checking…");
    return shown->paid ? QStringLiteral("Refresh & resume") : QStringLiteral("Check payment");
}

bool CheckoutSectionView::showsCancel() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown && shown->canCancel;
}

bool CheckoutSectionView::actionBusy() const
{
    const RegisterCheckout* shown = shownCheckout();
    return shown && checkouts_->isBusy(shown->id);
}

QString CheckoutSectionView::cancelText() const
{
    const RegisterCheckout* chosen = cancelling();
    // collected can hold a value only when chosen is set, so the longer text below reads chosen
    // without a test of its own.
    const std::optional<SquareRefund> collected = chosen && refunds_ ? refunds_->collectedBy(chosen->id) : std::nullopt;
    if (!collected)
        return QStringLiteral(
            "The Planwright cancels the Square invoice so Register can't take payment on it. If a payment already "
            "arrived, it is recorded instead.");
    return qtText("This checkout collects the " + Format::price(chosen->charge, chosen->currency, 2) +
                  " the customer still owes on the exchange of " + collected->number +
                  ". The Planwright cancels the Square invoice so Register can't take payment on it, and the "
                  "difference stays owed until a new checkout collects it. If a payment already arrived, it is "
                  "recorded instead.");
}

// A value here also proves that refunds_ is set. owesDifference(), mayCollect() and
// differenceExplanation() use refunds_ untested, so call them only after this has given an
// exchange.
std::optional<SquareRefund> CheckoutSectionView::exchange() const
{
    if (!refunds_ || !quote()) return std::nullopt;
    return refunds_->exchangeOn(quoteID());
}

// A difference not known yet counts as not owed, which keeps the start disabled.
bool CheckoutSectionView::owesDifference(const SquareRefund& exchange) const
{
    const std::optional<ExchangeDifference> difference = refunds_->difference(exchange);
    return difference && difference->needsCheckout();
}

// The demo's refunds grant it before their first read; signed in, the override group only.
bool CheckoutSectionView::mayCollect() const
{
    // No answer from canRefund() counts as no: outside the demo it takes a definite true.
    return refunds_->isDemo() || refunds_->canRefund() == std::optional<bool>(true);
}

// There are three texts: for a difference that is unknown or needs no checkout, for one this
// person may not collect, and for one ready to collect. In the last, a difference of 50 after a
// credit of 300 names 50 as the invoice and 300 as the credit; without an amount it says "the
// difference".
std::string CheckoutSectionView::differenceExplanation(const SquareRefund& exchange) const
{
    const std::optional<ExchangeDifference> difference = refunds_->difference(exchange);
    if (!difference || !difference->needsCheckout())
        return "This quote collects the difference of the exchange of " + exchange.number +
               " on Square Register. Its checkout shows here once Tarnel has read it.";
    if (!mayCollect())
        return "The customer still owes the difference of the exchange of " + exchange.number +
               ". Only the override group can collect it.";
    std::string text = "The Planwright prepares a Square invoice for " +
                       (difference->amount ? Format::price(*difference->amount, exchange.currency, 2)
                                           : std::string("the difference")) +
                       ", what the customer still owes on the exchange of " + exchange.number + " after its " +
                       Format::price(exchange.credit, exchange.currency, 2) + " credit";
    if (exchange.exchangeInvoiceNumber)
        text += ", as a payment of its replacement invoice " + *exchange.exchangeInvoiceNumber;
    return text + ". You take card or cash on Square Register; nothing is sold a second time.";
}

bool CheckoutSectionView::confirmingCancel() const { return cancellingID_ && cancellable(cancelling()); }

// MARK: what the staff do

void CheckoutSectionView::start()
{
    // The return stands outside the inner test: with an exchange on the quote, a press that isn't
    // enabled does nothing and must not fall through to a plain checkout.
    if (const auto owing = exchange()) {
        if (startEnabled()) refunds_->collectDifference(*owing);
        return;
    }
    if (const DocumentRecord* record = quote(); record && startEnabled()) checkouts_->start(*record);
}

void CheckoutSectionView::check()
{
    if (const RegisterCheckout* shown = shownCheckout()) checkouts_->check(*shown);
}

// This just remembers which checkout is meant; the cancel itself is sent by confirmCancel().
void CheckoutSectionView::askCancel()
{
    const RegisterCheckout* shown = shownCheckout();
    if (!shown || !shown->canCancel || checkouts_->isBusy(shown->id)) return;
    setCancellingID(qtText(shown->id));
}

// Tested again, because the checkout may have become busy or lost canCancel since the question was
// put. cancelling() reads cancellingID_, so the id is cleared last, and it is cleared even when
// nothing was cancelled.
void CheckoutSectionView::confirmCancel()
{
    const RegisterCheckout* chosen = cancelling();
    if (cancellable(chosen)) checkouts_->cancel(*chosen);
    setCancellingID({});
}

void CheckoutSectionView::keepCheckout() { setCancellingID({}); }

void CheckoutSectionView::setCancellingID(const QString& id)
{
    std::optional<std::string> chosen;
    if (!id.isEmpty()) chosen = id.toStdString();
    if (chosen == cancellingID_) return;
    cancellingID_ = std::move(chosen);
    Q_EMIT changed();
}

void CheckoutSectionView::checkAgain()
{
    if (shown()) checkouts_->checkAgain(quoteID());
}

void CheckoutSectionView::showList()
{
    if (checkouts_) checkouts_->showList();
}

// MARK: keeping up

void CheckoutSectionView::update()
{
    // A confirmation belongs to the quote it was asked on, so it goes when the selection moves to
    // another.
    const std::string id = quoteID();
    if (id != shownQuote_) {
        shownQuote_ = id;
        cancellingID_.reset();
    }
    // The confirmation closes by itself once the checkout can no longer be cancelled from here.
    if (cancellingID_ && checkouts_ && !cancellable(cancelling())) cancellingID_.reset();
    const DocumentRecord* record = quote();
    // The key names what a reading depends on: for quote q1 with status sent and no message it is
    // "q1|sent|true". A change of quote or status, or a message coming or going, makes a new key
    // and restarts the reading. It stays empty, which stops the reading, when the section is
    // inactive or has no quote.
    std::string readKey;
    if (active_ && record)
        readKey = record->id + "|" + record->status + "|" + (checkouts_->message() ? "false" : "true");
    if (readKey != readKey_) restartReading(readKey);
    // An uncertain card is refreshed once a second, so that stale() and the texts built on it are
    // read again even when no model signals.
    const bool ticks = active_ && shownCheckout() && uncertain();
    // ticking_ doubles as the running flag, so cancelTask() has to leave it empty for a later
    // start.
    if (ticks && !ticking_) {
        ticking_ = ModelTask::start([&](std::stop_token stop) { return tick(stop); });
    } else if (!ticks && ticking_) {
        cancelTask(ticking_);
    }
    Q_EMIT changed();
    if (shown() != wasShown_) {
        wasShown_ = shown();
        Q_EMIT shownChanged();
    }
}

// The key is stored before the early return, so that an empty key is remembered too and update()
// doesn't come back here on each signal. The old task is cancelled before a new one starts, so
// that two readings don't run side by side.
void CheckoutSectionView::restartReading(const std::string& readKey)
{
    readKey_ = readKey;
    cancelTask(reading_);
    const DocumentRecord* record = quote();
    if (readKey.empty() || !record) return;
    const std::string id = record->id;
    // Its Checkout waits on the quote's other sellers too.
    checkouts_->sellers().read(id);
    // Taken by value, as is the id, because the record may be replaced while the coroutine waits.
    // A new status gives a new key, and so a stage read anew.
    const QuoteStage stage = record->stage();
    reading_ = ModelTask::start([&](std::stop_token stop) { return reread(id, stage, stop); });
}

QCoro::Task<> CheckoutSectionView::reread(std::string id, QuoteStage stage, std::stop_token stop)
{
    const auto guard = StaleGuard<CheckoutSectionView>::whileAlive(this, stop);
    // A QPointer turns null when the model is destroyed, so it is tested along with the guard
    // after each pause.
    QPointer<CheckoutModel> model = checkouts_;
    if (!model) co_return;
    model->load(id);
    for (;;) {
        if (guard.stale() || !model) co_return;
        auto pause = outcomeOf(model->timing().pause(5, stop));
        co_await pause;
        if (guard.stale() || !model) co_return;
        // Skipped, not ended: the loop goes on pausing, so reading resumes by itself if the reason
        // goes away.
        if (model->isDemo() || model->message()) continue;
        const auto shown = model->checkout(id);
        const bool card = shown && shown->state != RegisterCheckout::State::cancelled;
        bool again = false;
        // This asks whether live() is unknown; a known false goes on to the next tests. Otherwise
        // a card is read again while it is open, and a quote without one until it is invoiced. So
        // a certain quote that isn't invoiced and has no card is read every five seconds, while an
        // invoiced one without a card gets just the load before the loop.
        if (!model->live() || model->isUncertain(id))
            again = true;
        else if (!card)
            again = stage != QuoteStage::invoiced;
        else
            again = shown->isOpen();
        if (again) model->load(id);
    }
}

QCoro::Task<> CheckoutSectionView::tick(std::stop_token stop)
{
    const auto guard = StaleGuard<CheckoutSectionView>::whileAlive(this, stop);
    for (;;) {
        // checkouts_ supplies the timing, and it is tested on each turn because it can be unset
        // while the task sleeps.
        if (guard.stale() || !guard->checkouts_) co_return;
        auto pause = outcomeOf(guard->checkouts_->timing().pause(1, stop));
        co_await pause;
        if (guard.stale()) co_return;
        Q_EMIT guard->changed();
    }
}

}  // namespace tarnel

#include "moc_CheckoutSectionView.cpp"
