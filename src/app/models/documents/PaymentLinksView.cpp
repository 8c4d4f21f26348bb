/*
 * Turns the payment session's state for the selected quote into values that QML binds to, and
 * hands the pane's actions back to that session. Setting either source calls watch(), which renews
 * the signal connections and runs update(). Later each observed signal runs update() too: it asks
 * for a read of the links when the quote or its set-up state differs from last time, then emits
 * changed() so that bound getters are read again. Code about the shown quote starts at quote(),
 * whose non-null result also means that the model is set.
 */
#include "app/models/documents/PaymentLinksView.h"

#include "app/models/app/AppModel.h"
#include "app/models/session/PackageAccess.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/models/documents/DocumentModel.h"
#include "app/platform/QtText.h"
#include "core/common/Format.h"
#include "core/documents/DocumentRecord.h"

#include <QVariantMap>

namespace tarnel {

namespace {

using Link = PlanwrightPaymentLink;

std::string money(const Decimal& amount, const std::string& currency) { return Format::price(amount, currency, 2); }

QStringList paymentLines(const Link& link)
{
    QStringList lines;
    for (const Link::Payment& payment : link.payments)
        lines.append(qtText(money(payment.amount, link.currency) + " paid " + payment.date + " · fee " +
                            money(payment.fee, link.currency) + " · " +
                            (payment.removedInBooks ? "since removed in Zoho" : "recorded in Zoho")));
    return lines;
}

// `why` has to read on after "it": "was refunded" gives "… is not recorded in Zoho: it was
// refunded. Record it in Zoho Books by hand." An empty `why` drops the colon as well.
QStringList byHandLines(const Link& link)
{
    QStringList lines;
    for (const Link::ByHand& entry : link.notInBooks)
        lines.append(qtText(money(entry.amount, link.currency) + " taken in Square is not recorded in Zoho" +
                            (entry.why.empty() ? std::string() : ": it " + entry.why) +
                            ". Record it in Zoho Books by hand."));
    return lines;
}

// QML looks the keys up by name, so a key renamed only here reads as undefined there instead of
// failing the build.
QVariantMap card(const Link& link, bool busy, bool messages)
{
    const bool hasURL = link.url.has_value();
    const bool creating = link.state == Link::State::creating;
    // A busy mark hides retry, check, cancel and close but not the rest: an open link with a URL
    // and `messages` true still shows copy, open and message while busy. Retry is for a link in
    // `creating` without a busy mark; closing by hand needs both an unfinished link and a problem.
    return {
        {QStringLiteral("id"), qtText(link.id)},
        {QStringLiteral("number"), qtText(link.displayNumber())},
        {QStringLiteral("amount"), qtText(money(link.amount, link.currency))},
        {QStringLiteral("status"), qtText(link.statusLabel())},
        {QStringLiteral("busy"), busy},
        {QStringLiteral("combined"), link.combined ? qtText(link.combined->caption(link.currency)) : QString()},
        {QStringLiteral("waiting"), qtText(link.waiting)},
        {QStringLiteral("problem"), qtText(link.problem)},
        {QStringLiteral("payments"), paymentLines(link)},
        {QStringLiteral("notInBooks"), byHandLines(link)},
        {QStringLiteral("refunded"),
         link.refunded > Decimal(0)
             ? qtText(money(link.refunded, link.currency) + " refunded in Square. Record the refund in Zoho Books.")
             : QString()},
        {QStringLiteral("closedByHand"),
         link.closedByHand ? qtText("Closed by hand by " + link.closedByHand->name + ": " + link.closedByHand->note)
                           : QString()},
        {QStringLiteral("showsCopy"), hasURL},
        {QStringLiteral("showsOpen"), hasURL},
        {QStringLiteral("showsMessage"), messages && hasURL && link.state == Link::State::open},
        {QStringLiteral("showsRetry"), !busy && creating},
        {QStringLiteral("showsCheck"), !busy && link.checkable},
        {QStringLiteral("showsCancel"), !busy && link.canCancel},
        {QStringLiteral("showsClose"), !busy && link.isUnfinished() && link.problem.has_value()},
    };
}

}  // namespace

PaymentLinksView::PaymentLinksView(QObject* parent) : QObject(parent) {}

void PaymentLinksView::setModel(AppModel* model)
{
    if (model_ == model) return;
    model_ = model;
    watch();
    Q_EMIT sourcesChanged();
}

void PaymentLinksView::setDocuments(DocumentModel* documents)
{
    if (documents_ == documents) return;
    documents_ = documents;
    watch();
    Q_EMIT sourcesChanged();
}

void PaymentLinksView::setMessagesAvailable(bool available)
{
    if (messagesAvailable_ == available) return;
    messagesAvailable_ = available;
    // Cards carry showsMessage, which depends on this flag but is announced by changed(), so both
    // signals are needed.
    Q_EMIT messagesAvailableChanged();
    Q_EMIT changed();
}

void PaymentLinksView::setPackagesAvailable(bool available)
{
    if (packagesAvailable_ == available) return;
    packagesAvailable_ = available;
    Q_EMIT packagesAvailableChanged();
    Q_EMIT changed();
}

void PaymentLinksView::watch()
{
    // Destroying the old context object drops the connections made with it, so a replaced source
    // no longer refreshes the view and a kept one isn't connected twice.
    watching_ = std::make_unique<QObject>();
    QObject* context = watching_.get();
    const auto refresh = [this] { update(); };
    if (model_) {
        PlanwrightPaymentModel* session = &model_->payments();
        // The braced list needs one common pointer type, so a signal with other parameters has to
        // get its own connect().
        for (auto signal : {&PlanwrightPaymentModel::linksChanged, &PlanwrightPaymentModel::noticesChanged,
                            &PlanwrightPaymentModel::paymentFormChanged, &PlanwrightPaymentModel::connectionChanged,
                            &PlanwrightPaymentModel::accountChanged, &PlanwrightPaymentModel::demoChanged,
                            &PlanwrightPaymentModel::accessChanged, &PlanwrightPaymentModel::settingsMessageChanged})
            connect(session, signal, context, refresh);
    }
    if (documents_) connect(documents_, &DocumentModel::selectionChanged, context, refresh);
    update();
}

void PaymentLinksView::update()
{
    const auto shown = quote();
    // For a quote "q7" the key is "q7|true" without a set-up message and "q7|false" with one, so a
    // change either way asks for a read. With no quote it is empty, and selecting the same quote
    // again then reads once more.
    const std::string trigger =
        shown ? shown->id + "|" + (model_->payments().setupMessage() ? "false" : "true") : std::string();
    // The read runs once per quote shown, and again once a set-up problem clears.
    if (trigger != readTrigger_) {
        // Stored before load(): should load() emit an observed signal before it returns, the
        // nested update() finds the key unchanged and doesn't start a second read.
        readTrigger_ = trigger;
        if (shown) model_->payments().load(shown->id);
    }
    Q_EMIT changed();
}

// Null for a missing source, a mode other than quotes or no selection. The pointer isn't owned;
// each method fetches it anew, as the selection can change between calls.
const DocumentRecord* PaymentLinksView::quote() const
{
    if (!model_ || !documents_ || documents_->kind() != DocumentKind::quotes || !documents_->selected()) return nullptr;
    return &*documents_->selected();
}

bool PaymentLinksView::linksRead() const
{
    const auto shown = quote();
    return shown && model_->payments().quotes().count(shown->id) > 0;
}

// Also false while the links are unread; choice() therefore asks linksRead() as well before it
// offers a request.
bool PaymentLinksView::hasOther() const
{
    const auto shown = quote();
    if (!shown) return false;
    const auto& quotes = model_->payments().quotes();
    const auto known = quotes.find(shown->id);
    return known != quotes.end() && known->second.other.has_value();
}

QVariantList PaymentLinksView::cards() const
{
    QVariantList list;
    const auto shown = quote();
    if (!shown) return list;
    const PlanwrightPaymentModel& session = model_->payments();
    for (const Link& link : session.links(shown->id))
        list.append(card(link, session.isBusy(link.id), messagesAvailable_));
    return list;
}

bool PaymentLinksView::isLoading() const
{
    const auto shown = quote();
    return shown && model_->payments().loadingQuotes().count(shown->id) > 0;
}

bool PaymentLinksView::showsRefresh() const { return model_ && !model_->payments().setupMessage(); }

QString PaymentLinksView::otherExplanation() const
{
    const auto shown = quote();
    // hasOther() has found both the entry and its `other`; without that check at() could throw and
    // the arrow would read an empty optional.
    if (!shown || !hasOther()) return {};
    return qtText(model_->payments().quotes().at(shown->id).other->explanation());
}

// The order ranks the answers: an open form for this quote stays even when a set-up message
// appears, and that message comes before the request row.
QString PaymentLinksView::choice() const
{
    const auto shown = quote();
    if (!shown) return {};
    const PlanwrightPaymentModel& session = model_->payments();
    if (session.formQuoteID() == shown->id) return QStringLiteral("form");
    if (session.setupMessage()) return QStringLiteral("setup");
    if (linksRead() && !hasOther()) return QStringLiteral("request");
    return {};
}

QString PaymentLinksView::setupMessageText() const
{
    return model_ ? qtText(model_->payments().setupMessage()) : QString();
}

bool PaymentLinksView::showsSettings() const { return model_ && !model_->isDemo(); }

// Covers the cases in which choice() can't be "request": a set-up message, or another link in the
// way. A package message hides it in both.
bool PaymentLinksView::showsCombineAlone() const
{
    if (!quote()) return false;
    const PlanwrightPaymentModel& session = model_->payments();
    if (packageMessage(session)) return false;
    return session.setupMessage().has_value() || (linksRead() && hasOther());
}

bool PaymentLinksView::canCombine() const
{
    const auto shown = quote();
    return packagesAvailable_ && shown && shown->customerID.has_value();
}

QString PaymentLinksView::notice() const
{
    const auto shown = quote();
    if (!shown) return {};
    const auto& notices = model_->payments().notices();
    const auto known = notices.find(shown->id);
    return known == notices.end() ? QString() : qtText(known->second);
}

QString PaymentLinksView::currency() const
{
    const auto shown = quote();
    return shown ? qtText(shown->currency) : QString();
}

bool PaymentLinksView::isCreating() const
{
    const auto shown = quote();
    // The mark for a new request is keyed by the quote, "new:q7" for quote "q7", whereas cards()
    // looks marks up by the link's id.
    return shown && model_->payments().isBusy("new:" + shown->id);
}

QString PaymentLinksView::amountText() const { return model_ ? model_->payments().amountFieldText() : QString(); }

void PaymentLinksView::setAmountText(const QString& text)
{
    if (model_) model_->payments().setAmountFieldText(text);
}

void PaymentLinksView::load()
{
    // Leaves readTrigger_ out of it, so this reads even when update() has already asked for the
    // same quote.
    if (const auto shown = quote()) model_->payments().load(shown->id);
}

void PaymentLinksView::beginRequest()
{
    if (const auto shown = quote()) model_->payments().beginRequest(*shown);
}

void PaymentLinksView::requestPayment()
{
    if (const auto shown = quote()) model_->payments().requestPayment(*shown);
}

void PaymentLinksView::cancelRequest()
{
    if (model_) model_->payments().cancelRequest();
}

// This and the link actions down to closeByHand() go by the link's id and don't consult quote(),
// so they reach the session whatever is selected.
void PaymentLinksView::copyLink(const QString& linkID)
{
    if (model_) model_->payments().copyLink(linkID.toStdString());
}

void PaymentLinksView::openLink(const QString& linkID)
{
    if (model_) model_->payments().openLink(linkID.toStdString());
}

void PaymentLinksView::retry(const QString& linkID)
{
    if (model_) model_->payments().retry(linkID.toStdString());
}

void PaymentLinksView::check(const QString& linkID)
{
    if (model_) model_->payments().check(linkID.toStdString());
}

void PaymentLinksView::cancelLink(const QString& linkID)
{
    if (model_) model_->payments().cancel(linkID.toStdString());
}

void PaymentLinksView::closeByHand(const QString& linkID, const QString& note)
{
    if (model_) model_->payments().closeByHand(linkID.toStdString(), note.toStdString());
}

void PaymentLinksView::messageLink(const QString& linkID, const QString& channel)
{
    if (messagesAvailable_) Q_EMIT messageLinkRequested(linkID, channel);
}

void PaymentLinksView::combineQuotes()
{
    // canCombine() adds the package flag and the customer id to the check, so no package is
    // requested for a quote without a customer.
    if (const auto shown = quote(); shown && canCombine()) Q_EMIT combineQuotesRequested(qtText(shown->id));
}

}  // namespace tarnel

#include "moc_PaymentLinksView.cpp"
