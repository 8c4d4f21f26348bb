// Sending a message once: the checks of the send button, and the send task that reads the record
// again, enters the message in the log before the outside call and settles the entry after it.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/messages/CustomerMessageSending.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/ZohoClient.h"

#include <cmath>

namespace tarnel {

namespace {

// Takes a message from the press of the button to its outcome. The checks run on the open form,
// which is then copied into a Sending that the task carries through reading again, logging,
// handing over and settling. The log entry is what ties the steps together: it is written
// unconfirmed before the outside call, marked confirmed after success, and removed only when the
// service definitely refused. An entry left unconfirmed therefore stands for a message that may
// have gone out.
constexpr const char* unsavedSentence =
    "Tarnel could not save its record of this message on this computer, so it was not sent: without it, a send "
    "that may have gone out could not be told from one that did not. Check available disk space, then send again.";

std::exception_ptr sentenceError(const std::string& sentence) { return std::make_exception_ptr(TarnelError(sentence)); }

// Rethrows the stored error to learn its type. Only a CRMRequestError that is sure of its outcome
// counts; for all other errors the message might have gone out, so the answer is false and the log
// entry stays.
bool isDefiniteRefusal(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const CRMRequestError& refusal) {
        return !refusal.outcomeUncertain();
    } catch (...) {
        return false;
    }
}

}  // namespace

void CustomerMessageModel::send()
{
    // A form that is still loading isn't filled in yet, and one already sending must not go out
    // twice.
    if (!form_ || form_->loading || form_->sending) return;
    MessageForm& form = *form_;
    const auto refuse = [&](std::string sentence) {
        form.error = std::move(sentence);
        publishForm();
    };
    if (isDemo_) return refuse(demoSentence);
    if (!zoho_ || !organization_) return refuse(signInSentence);
    // Found here but held back, so that the sentence from problem() is shown first when there are
    // both.
    std::optional<std::string> linkProblem;
    if (form.target.isPaymentLink() && form.linkURL && form.body.find(*form.linkURL) == std::string::npos)
        linkProblem = "Keep the Square payment link in the message, so the customer can pay.";
    if (form.isText() && form.pdfLink && form.body.find(*form.pdfLink) == std::string::npos)
        linkProblem = "Keep the link to the PDF in the message, so the customer can open it.";
    if (std::optional<std::string> wrong = problem()) return refuse(std::move(*wrong));
    if (linkProblem) return refuse(std::move(*linkProblem));
    // The warning about repeats and the log entry both use this key, not the recipient as it was
    // typed.
    const std::optional<std::string> key = recipientKey(form.channel, form.to);
    if (!key) return;
    // The form takes the new rep before it refuses, so the next press passes this check unless the
    // rep changes again. The earlier confirmation goes too, as the user has to look at the message
    // afresh.
    if (std::optional<std::string> changed = CustomerMessages::repChanged(form.rep, shared_.salesRep())) {
        form.rep = shared_.salesRep();
        form.confirm.reset();
        return refuse(std::move(*changed));
    }
    const std::string targetKey = form.target.key();
    // The first press stores the warning and stops. A second press that produces the same sentence
    // counts as consent, while a different sentence has to be confirmed in its turn.
    if (std::optional<std::string> warning = repeatWarning(targetKey, form.channel, *key);
        warning && warning != form.confirm) {
        form.confirm = std::move(warning);
        form.error.reset();
        publishForm();
        return;
    }
    // Blocks further presses until sendFailed clears it or sent closes the form.
    form.sending = true;
    form.error.reset();
    publishForm();
    auto sending = std::make_shared<Sending>();
    // A copy of its own, so whatever happens to the open form afterwards can't alter the words
    // being sent.
    sending->form = std::make_shared<MessageForm>(form);
    sending->id = form.id;
    sending->zoho = zoho_;
    sending->organization = *organization_;
    sending->targetKey = targetKey;
    sending->recipientKey = *key;
    sending->region = region_;
    // Compared at the end with the model's current value: if that has moved on, the result is
    // still logged but no longer shown.
    sending->generation = generation_;
    sending->payments = payments_;
    // An earlier send is left to finish on its own.
    sendTask_ = ModelTask::start([this, sending](std::stop_token) { return runSend(sending); });
}

// Each awaited step is held as an outcome, so its failure can be examined after the guard has
// confirmed that the model still exists.
QCoro::Task<> CustomerMessageModel::runSend(std::shared_ptr<Sending> sending)
{
    const StaleGuard<CustomerMessageModel> guard(this);
    auto reading = outcomeOf(reread(sending));
    auto read = co_await reading;
    if (guard.gone()) co_return;
    if (const std::exception_ptr error = blocking::failure(read)) co_return guard->sendFailed(*sending, error);
    // send() checked this too, but the rep may have changed while the record was being read.
    if (std::optional<std::string> changed =
            CustomerMessages::repChanged(sending->form->rep, guard->shared_.salesRep())) {
        if (MessageForm* open = guard->openForm(sending->id)) {
            open->rep = guard->shared_.salesRep();
            guard->publishForm();
        }
        co_return guard->sendFailed(*sending, sentenceError(*changed));
    }
    // The entry goes to disk before the message goes out, dated to the whole second so that it
    // reads back equal.
    const SentMessage entry{sending->targetKey, sending->form->channel, sending->recipientKey,
                            Date::fromReferenceSeconds(std::floor(guard->clock_.now().referenceSeconds)), false};
    try {
        guard->record(entry, sending->organization.id, sending->region, sending->generation);
    } catch (const TarnelError&) {
        co_return guard->sendFailed(*sending, std::current_exception());
    } catch (...) {
        co_return guard->sendFailed(*sending, sentenceError(unsavedSentence));
    }
    // Set only once the entry is on disk. sendFailed uses it to tell whether there is an entry to
    // take back, so failures before this point leave the log alone.
    sending->pending = entry;
    auto handing = outcomeOf(handOver(sending));
    auto handed = co_await handing;
    if (guard.gone()) co_return;
    if (const std::exception_ptr error = blocking::failure(handed)) co_return guard->sendFailed(*sending, error);
    guard->sent(*sending, blocking::value(handed));
}

// Uses only copies and the Sending, never the model, so it needs no guard. A text returns the
// service's answer, in which sent() looks for the sender's number; an e-mail has no answer to
// return.
QCoro::Task<std::string> CustomerMessageModel::handOver(std::shared_ptr<Sending> sending)
{
    const MessageForm message = *sending->form;
    const std::shared_ptr<ZohoClient> zoho = sending->zoho;
    const std::string organizationID = sending->organization.id;
    if (message.isText()) {
        auto call = startOnThreadPool([zoho, message] { return zoho->sendText(message.to, message.body); });
        auto got = co_await call;
        co_return blocking::take(got);
    }
    EmailMessage email{emailAddresses(message.to).value_or(std::vector<std::string>{}), text::trimmed(message.subject),
                       message.body};
    const MessageTarget target = message.target;
    const std::string retainerID = sending->retainerID;
    auto call = startOnThreadPool([zoho, email, target, retainerID, organizationID] {
        if (const MessageTarget::Quote* quote = target.asQuote()) {
            zoho->emailEstimate(quote->estimateID, email, organizationID);
        } else if (const MessageTarget::Document* document = target.asDocument()) {
            zoho->emailDocument(document->kind, document->id, email, organizationID);
        } else {
            // What remains is a payment link, whose retainer id rereadPaymentLink filled in before
            // the hand-over.
            zoho->emailRetainerInvoice(retainerID, email, organizationID);
        }
    });
    auto got = co_await call;
    // The e-mail calls give no value to take, so a failure is passed on by hand; otherwise it
    // would be reported as sent.
    if (const std::exception_ptr error = blocking::failure(got)) std::rethrow_exception(error);
    co_return std::string();
}

// The log is settled before the generation is compared, with the organization and region the send
// began with, so a message that went out is confirmed even if the user has since moved to another
// session.
void CustomerMessageModel::sent(Sending& sending, const std::string& senderAnswer)
{
    if (std::optional<std::string> number = phoneNumber(senderAnswer)) {
        senderNumber_ = std::move(number);
        publishForm();
    }
    SentMessage confirmed = *sending.pending;
    confirmed.confirmed = true;
    try {
        record(confirmed, sending.organization.id, sending.region, sending.generation);
    } catch (...) {
        // The message went out; the entry stays as the first write left it.
    }
    if (generation_ != sending.generation) return;
    Q_EMIT status(text::capitalized(sending.form->target.title()) +
                      (sending.form->isText() ? " texted to " : " emailed to ") +
                      shownRecipient(sending.form->channel, sending.recipientKey),
                  ToastKind::confirmation);
    // Only the message that was sent closes: one opened meanwhile keeps what the user typed.
    if (openForm(sending.id)) {
        form_.reset();
        publishForm();
    }
    Q_EMIT messageSent(sending.form->target);
}

void CustomerMessageModel::sendFailed(Sending& sending, std::exception_ptr error)
{
    // Comes before the generation check for the same reason as in sent(): the log has to be right
    // even when nothing is shown any more.
    if (sending.pending && isDefiniteRefusal(error))
        forget(*sending.pending, sending.organization.id, sending.region, sending.generation);
    if (generation_ != sending.generation) return;
    const std::string sentence = Failures::sentence(error);
    // An open form shows the error in place and can be sent again, with any repeat warning to be
    // confirmed anew. If it was closed, the sentence appears as a status message.
    if (MessageForm* open = openForm(sending.id)) {
        open->sending = false;
        open->confirm.reset();
        open->error = sentence;
        publishForm();
    } else {
        Q_EMIT status(sentence, ToastKind::failure);
    }
}

}  // namespace tarnel
