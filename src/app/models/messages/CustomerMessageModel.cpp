/*
 * Keeps the one open message form and the sent log in step with the signed-in company, and turns
 * both into the words the sheet shows. configure(), useDemo() and reset() switch the context: each
 * goes through a fresh generation, which is how work started earlier can tell that the state is no
 * longer its own. open() puts an empty form in place and starts a task that fills it; update()
 * then takes the user's edits until a send begins. Changes to the form, the log or the
 * availability are followed by their signal, since the QML properties are read again only then.
 */
#include "app/models/messages/CustomerMessageModel.h"

#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "app/platform/QtText.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/PlanwrightPaymentLink.h"
#include "core/zoho/PaymentLinkQuote.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QTimer>

#include <algorithm>

namespace tarnel {

CustomerMessageModel::CustomerMessageModel(MessageLogStore store, PlanwrightPaymentModel* payments,
                                           const SharedReads& shared, Clock& clock, QObject* parent)
    : QObject(parent), store_(std::move(store)), payments_(payments), shared_(shared), clock_(clock)
{
}

CustomerMessageModel::~CustomerMessageModel() { cancelTask(formTask_); }

void CustomerMessageModel::configure(const ModelContext& context)
{
    configure(context.zoho, context.books, context.region);
}

void CustomerMessageModel::useDemo(const ModelContext&) { useDemo(); }

void CustomerMessageModel::configure(std::shared_ptr<ZohoClient> client, std::optional<Organization> organization,
                                     ZohoRegion region)
{
    // reset() has to run first: it empties the fields set below and starts the generation under
    // which the loaded log is published.
    reset();
    zoho_ = std::move(client);
    organization_ = std::move(organization);
    region_ = region;
    if (organization_) publishLog(store_.load(organization_->id, region_));
    Q_EMIT formChanged();
    Q_EMIT availabilityChanged();
}

void CustomerMessageModel::reset()
{
    // The generation changes before anything is cleared, so a record() or forget() from earlier
    // work goes to the store and no longer publishes into this log.
    generation_ = Generation::fresh();
    cancelTask(formTask_);
    // A send under way finishes and settles its entry; it only stops touching this state.
    sendTask_.reset();
    form_.reset();
    isDemo_ = false;
    zoho_.reset();
    organization_.reset();
    publishLog({});
    Q_EMIT formChanged();
    Q_EMIT availabilityChanged();
}

void CustomerMessageModel::useDemo()
{
    reset();
    // The flag is set after reset(), which would clear it again.
    isDemo_ = true;
    Q_EMIT formChanged();
    Q_EMIT availabilityChanged();
}

std::optional<std::string> CustomerMessageModel::unavailableReason() const
{
    if (isDemo_) return demoSentence;
    if (zoho_ && organization_) return std::nullopt;
    return signInSentence;
}

std::vector<SentMessage> CustomerMessageModel::history(const std::string& key) const
{
    std::vector<SentMessage> entries;
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(entries),
                 [&](const SentMessage& entry) { return entry.target == key; });
    // Entries with equal times keep their order in the log, because the sort is stable.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SentMessage& a, const SentMessage& b) { return a.at > b.at; });
    return entries;
}

std::string CustomerMessageModel::describe(const SentMessage& message, Date now)
{
    const bool isText = message.channel == MessageChannel::text;
    std::string line = (isText ? "Texted to " : "Emailed to ") + shownRecipient(message.channel, message.to);
    line += " \u00B7 ";
    // Under 60 seconds reads "just now", which also covers a time slightly ahead of `now`; from 60
    // seconds on the date and time are shown.
    line += now.secondsSince(message.at) < 60 ? "just now" : skeletonText(message.at, "MMMdjmm");
    if (!message.confirmed) line += " \u00B7 not confirmed, may not have arrived";
    return line;
}

std::optional<std::string> CustomerMessageModel::problem() const
{
    // No result here can also mean that no form is open, so it doesn't by itself say that a
    // message can go out.
    if (!form_) return std::nullopt;
    return CustomerMessages::problem(form_->channel, form_->to, form_->subject, form_->body);
}

void CustomerMessageModel::open(const MessageTarget& target, MessageChannel channel)
{
    // Demo is checked first because useDemo() leaves zoho_ and organization_ empty too, and the
    // sign-in sentence would otherwise answer for it.
    if (isDemo_) {
        Q_EMIT status(demoSentence, ToastKind::blocker);
        return;
    }
    if (!zoho_ || !organization_) {
        Q_EMIT status(signInSentence, ToastKind::blocker);
        return;
    }
    // A form that is being sent is not replaced; the request is dropped without a status. Any
    // other open form gives way, along with its edits and its running fill.
    if (form_ && form_->sending) return;
    cancelTask(formTask_);
    MessageForm made;
    made.target = target;
    made.channel = channel;
    made.rep = shared_.salesRep();
    form_ = made;
    Q_EMIT formChanged();
    // The form is already in place when the task starts, so its id can be looked up with
    // openForm(). The task holds its own copies of the client and the organization id, which a
    // later reset() can't change under it.
    formTask_ = ModelTask::start(
        [this, target, channel, id = made.id, zoho = zoho_, organizationID = organization_->id](std::stop_token stop) {
            return runFill(target, channel, id, zoho, organizationID, std::move(stop));
        });
}

void CustomerMessageModel::update(std::optional<std::string> to, std::optional<std::string> subject,
                                  std::optional<std::string> body)
{
    if (!form_ || form_->sending) return;
    if (to) form_->to = std::move(*to);
    if (subject) form_->subject = std::move(*subject);
    if (body) form_->body = std::move(*body);
    // Any edit withdraws the pending repeat warning, since it was about the earlier recipient and
    // words; sendTitle() falls back from "Send again" to the plain wording.
    form_->confirm.reset();
    Q_EMIT formChanged();
}

void CustomerMessageModel::setTo(const QString& to) { update(to.toStdString(), std::nullopt, std::nullopt); }
void CustomerMessageModel::setSubject(const QString& subject)
{
    update(std::nullopt, subject.toStdString(), std::nullopt);
}
void CustomerMessageModel::setBody(const QString& body) { update(std::nullopt, std::nullopt, body.toStdString()); }

void CustomerMessageModel::close()
{
    // Only the fill is cancelled. sendTask_ is left alone, so closing the sheet doesn't stop a
    // send under way.
    cancelTask(formTask_);
    form_.reset();
    Q_EMIT formChanged();
}

// The pointer is valid only until form_ is replaced or reset, so a coroutine has to ask again
// after every co_await. A null answer means the form was closed or another one opened.
MessageForm* CustomerMessageModel::openForm(const QUuid& id) { return form_ && form_->id == id ? &*form_ : nullptr; }

void CustomerMessageModel::publishLog(std::vector<SentMessage> log)
{
    log_ = std::move(log);
    // The revision goes up before the signal, so a view that reads it in the handler sees the new
    // value.
    ++logRevision_;
    Q_EMIT logChanged();
}

QStringList CustomerMessageModel::documentHistory(const QString& kind, const QString& id) const
{
    const std::optional<DocumentKind> named = documentKindFromRaw(kind.toStdString());
    // An unknown kind gives an empty list, not an error.
    if (!named) return {};
    constexpr std::size_t shown = 5;
    const Date now = clock_.now();
    QStringList lines;
    for (const SentMessage& entry : history(MessageTarget::documentKey(*named, id.toStdString()))) {
        // history() is sorted newest first, so stopping at five keeps the newest ones.
        if (static_cast<std::size_t>(lines.size()) == shown) break;
        lines.append(qtText(describe(entry, now)));
    }
    return lines;
}

QCoro::Task<> CustomerMessageModel::idle()
{
    // The model may be destroyed during any co_await below, so it is reached through the guard and
    // gone() is asked again after each wait.
    const StaleGuard<CustomerMessageModel> guard(this);
    for (int pass = 0; pass < 50; ++pass) {
        if (guard.gone()) co_return;
        if (guard->formTask_) {
            // The future is held in a local because formTask_ may be reset or replaced while this
            // waits on it.
            const QFuture<void> ended = guard->formTask_->ended();
            co_await ended;
        }
        if (guard.gone()) co_return;
        if (guard->sendTask_) {
            const QFuture<void> ended = guard->sendTask_->ended();
            co_await ended;
        }
        if (guard.gone()) co_return;
        // An ended task isn't enough: the form must also be neither loading nor sending. If it
        // stays busy without a task, the 50 passes of 5 ms give up after roughly a quarter of a
        // second.
        if (!guard->form_ || (!guard->form_->loading && !guard->form_->sending)) co_return;
        // A message left busy by work no task holds any more: look again shortly.
        QTimer pause;
        pause.setSingleShot(true);
        pause.start(5);
        co_await pause;
    }
}

// The sheet's words.

QString CustomerMessageModel::titleText() const
{
    if (!form_) return {};
    return qtText(std::string(title(form_->channel)) + " " + form_->target.title());
}

QString CustomerMessageModel::toText() const { return form_ ? qtText(form_->to) : QString(); }
QString CustomerMessageModel::subjectText() const { return form_ ? qtText(form_->subject) : QString(); }
QString CustomerMessageModel::bodyText() const { return form_ ? qtText(form_->body) : QString(); }
QString CustomerMessageModel::errorText() const { return form_ ? qtText(form_->error) : QString(); }
QString CustomerMessageModel::confirmText() const { return form_ ? qtText(form_->confirm) : QString(); }
QString CustomerMessageModel::senderNumberText() const
{
    return senderNumber_ ? qtText(displayPhone(*senderNumber_)) : QString();
}

QString CustomerMessageModel::unavailableReasonText() const { return qtText(unavailableReason()); }

QString CustomerMessageModel::noteText() const
{
    if (!form_) return {};
    if (form_->isText()) {
        std::string note = "Sent from the company's Zoho Voice number";
        if (senderNumber_) note += " " + displayPhone(*senderNumber_);
        note += ", through the Planwright. Replies arrive in Zoho Voice.";
        if (form_->pdfLink) note += " The link opens a copy of the PDF as it is now, for 30 days.";
        return qtText(note);
    }
    // Payment links are answered before kind() is asked, as the rest of the method applies to
    // documents.
    if (form_->target.isPaymentLink())
        return QStringLiteral("Zoho Books emails it with the retainer invoice PDF attached.");
    const DocumentKind kind = form_->target.kind();
    const std::string noun = lowerSingular(kind);
    std::string note = "Zoho Books emails it with the " + noun + " PDF attached";
    // For these two kinds the note ends at the attachment and makes no claim that the record is
    // marked sent.
    if (kind == DocumentKind::creditNotes || kind == DocumentKind::retainerInvoices) return qtText(note + ".");
    return qtText(note + " and marks the " + noun + " sent.");
}

QString CustomerMessageModel::sendTitle() const
{
    if (!form_) return {};
    // Sending wins over a pending confirmation, so the button never offers "Send again" while a
    // message is going out.
    if (form_->sending) return QStringLiteral("Sending\u2026");
    if (form_->confirm) return QStringLiteral("Send again");
    return form_->isText() ? QStringLiteral("Send text") : QStringLiteral("Send email");
}

QString CustomerMessageModel::counterText() const
{
    if (!form_) return {};
    // The length is counted on the QString, in UTF-16 units and not in UTF-8 bytes: "é" counts as
    // 1 and most emoji as 2. overLimit() must measure the same way, or the counter and the limit
    // would disagree.
    return QString::number(qtText(form_->body).size()) + QStringLiteral(" / ") + QString::number(ZohoVoice::maxLength);
}

bool CustomerMessageModel::overLimit() const
{
    // A body of exactly maxLength is still within the limit.
    return form_ && static_cast<std::size_t>(qtText(form_->body).size()) > ZohoVoice::maxLength;
}

}  // namespace tarnel

#include "moc_CustomerMessageModel.cpp"
