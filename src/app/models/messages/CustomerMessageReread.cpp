// The send's first step: the record read again and compared with what the message was filled from,
// and a text's link to the PDF renewed.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/messages/CustomerMessageSending.h"
#include "core/common/Format.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/zoho/ZohoClient.h"

namespace tarnel {

namespace {

// Reads the record behind a message again and decides whether the send may go on: returning
// normally lets it proceed, while throwing a TarnelError stops it with a sentence for the user.
// Payment links branch off to their own check; quotes and documents are compared through a basis
// string, and a text's PDF link is then renewed. Two copies of the message are in play: the send's
// own in sending->form, which is what goes out, and the open form found by its id, which is
// corrected and published so the next press starts from fresh facts.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Works only on locals and the shared Sending until the guard has been checked, because the model
// may go away while a call is awaited.
QCoro::Task<> CustomerMessageModel::reread(std::shared_ptr<Sending> sending)
{
    const StaleGuard<CustomerMessageModel> guard(this);
    const MessageTarget target = sending->form->target;
    const std::shared_ptr<ZohoClient> zoho = sending->zoho;
    const std::string organizationID = sending->organization.id;
    if (target.asPaymentLink()) {
        auto checking = outcomeOf(rereadPaymentLink(sending));
        auto checked = co_await checking;
        blocking::take(checked);
        co_return;
    }
    std::string fresh;
    std::string customerID;
    std::string customerName;
    std::string name;
    std::string changedWhat;
    DocumentKind kind = DocumentKind::quotes;
    std::string id;
    std::optional<std::string> filledBasis;
    if (const MessageTarget::Quote* quote = target.asQuote()) {
        id = quote->estimateID;
        // The lambda owns copies of the client pointer and both ids, so the pool thread depends on
        // neither the model nor this coroutine's frame.
        auto call = startOnThreadPool([zoho, id, organizationID] { return zoho->quoteTerms(id, organizationID); });
        auto got = co_await call;
        const QuoteTerms terms = blocking::take(got);
        fresh = basis(terms.customerID, terms.number, terms.total, terms.currency, terms.expiryDate);
        customerID = terms.customerID;
        customerName = terms.customerName;
        name = "quote " + quote->number;
        filledBasis = sending->form->quoteBasis;
    } else {
        const MessageTarget::Document document = *target.asDocument();
        kind = document.kind;
        id = document.id;
        auto call = startOnThreadPool(
            [zoho, kind, id, organizationID] { return zoho->documentBasis(kind, id, organizationID); });
        auto got = co_await call;
        const ZohoClient::DocumentBasis answer = blocking::take(got);
        fresh = answer.basis;
        customerID = answer.customerID;
        customerName = answer.customerName;
        name = std::string(info(kind).singular) + " " + document.number;
        filledBasis = sending->form->documentBasis;
    }
    // Everything below reaches into the model, so a model that went away during the read ends the
    // step quietly. runSend makes the same check before it goes on.
    if (guard.gone()) co_return;
    const bool isQuote = target.asQuote() != nullptr;
    // Puts the fresh basis in the open form, not in the send's copy. The next press copies the
    // open form, so it compares with what was just read; without this the same change would stop
    // every later send.
    const auto keepBasis = [&] {
        if (MessageForm* open = guard->openForm(sending->id)) {
            (isQuote ? open->quoteBasis : open->documentBasis) = fresh;
            guard->publishForm();
        }
    };
    // With no basis there is nothing to compare with, so the first send stops and names the
    // customer for the user to check. The basis is kept first, which lets a second press through
    // if the record is still the same.
    if (!filledBasis) {
        keepBasis();
        const std::string who = customerName.empty() ? "its customer" : customerName;
        throw TarnelError((isQuote ? "Zoho Books shows " : "Zoho shows ") + name + " for " + who +
                          " now. Check the recipient is that customer, then send again.");
    }
    // For example, a message filled at a total of 100 meets a record now at 120: this press stops
    // and the open form takes the basis with 120. The next press finds both equal and carries on.
    if (fresh != *filledBasis) {
        keepBasis();
        std::string note;
        // This send is about to stop, so a new link is of use only to a form that is still open;
        // for a closed one the call is skipped.
        if (sending->form->isText() && sending->form->pdfLink && guard->openForm(sending->id)) {
            auto renewing = outcomeOf(
                renewLink(kind, id, customerID, zoho, organizationID, sending->form, LinkRenewal::recordChanged));
            auto renewed = co_await renewing;
            // The note stays empty if the renewal failed or the form closed meanwhile, as there is
            // then no changed message to describe.
            if (!blocking::failure(renewed) && !guard.gone() && guard->openForm(sending->id)) {
                note = blocking::value(renewed).url
                           ? "The message now has a new link to the PDF as it is now. "
                           : "The old link to the PDF was taken out of the message, and a new one couldn't be made. ";
            }
        }
        if (isQuote) {
            throw TarnelError("Quote " + target.asQuote()->number +
                              " changed in Zoho Books since this message was filled in (its customer, number, total, "
                              "currency or expiry date). " +
                              note + "Check the recipient and message, then send again.");
        }
        // Only these two kinds get the amount due and due date added to the list of what may have
        // changed.
        const bool owed = kind == DocumentKind::invoices || kind == DocumentKind::retainerInvoices;
        throw TarnelError(name +
                          " changed in Zoho since this message was filled in (its customer, number, total, currency" +
                          (owed ? ", amount due or due date" : "") + "). " + note +
                          "Check the recipient and message, then send again.");
    }
    // An e-mail, or a text without a PDF link, has nothing to renew and is ready once its basis
    // matches.
    if (!sending->form->isText() || !sending->form->pdfLink) co_return;
    auto renewing = outcomeOf(
        renewLink(kind, id, customerID, zoho, organizationID, sending->form, LinkRenewal::beforeSending));
    auto renewed = co_await renewing;
    const PDFLinkAnswer answer = blocking::take(renewed);
    // renewLink has already put the new address into the send's own copy, so the text goes out
    // with it and the user isn't asked to press again.
    if (answer.url) co_return;
    throw TarnelError("Nothing was sent: a link to the " + lowerSingular(kind) +
                      " PDF as it is now couldn't be made, so the old link was taken out of the message. " +
                      answer.problem.value_or("") +
                      " Send again to text it without a link, or close and try again later.");
}

// The link is read before the quote because the link's answer names the estimate to ask for. The
// customer is checked next, then the amount, then the address. If both amount and address changed,
// the user is stopped once for each, since the amount throws first.
QCoro::Task<> CustomerMessageModel::rereadPaymentLink(std::shared_ptr<Sending> sending)
{
    const StaleGuard<CustomerMessageModel> guard(this);
    const MessageTarget::PaymentLink asked = *sending->form->target.asPaymentLink();
    // A QPointer turns null when its object is destroyed, so the payment model is checked here,
    // just before its use.
    if (!sending->payments) throw TarnelError(paymentsSentence);
    auto reading = outcomeOf(sending->payments->payableLink(asked.requestID));
    auto read = co_await reading;
    const auto [link, payable] = blocking::take(read);
    const std::shared_ptr<ZohoClient> zoho = sending->zoho;
    auto call = startOnThreadPool([zoho, id = link.estimateID, organizationID = sending->organization.id] {
        return zoho->quoteTerms(id, organizationID);
    });
    auto got = co_await call;
    const QuoteTerms terms = blocking::take(got);
    checkSameCustomer(terms.customerID, link);
    if (guard.gone()) co_return;
    MessageForm& form = *sending->form;
    // Null when the message was closed. The branches below then skip the correction but still
    // throw, so an outdated message is not sent either way.
    MessageForm* open = guard->openForm(sending->id);
    // Say the form holds 150 and 120 is now due. Words that already state the price for 120 pass;
    // words that state the one for 150 are rewritten and shown for checking; words with neither
    // are left to the user, as there is no text to replace.
    if (form.linkAmount && *form.linkAmount != payable.amountDue) {
        const std::string before = Format::price(form.linkAmount, payable.currency, 2);
        const std::string now = Format::price(payable.amountDue, payable.currency, 2);
        // Looked for before the old price, so a message the user has already corrected passes even
        // if it still mentions the former amount.
        if (contains(form.body, now)) {
            // The words are already right, so only the stored amount catches up and the send
            // continues.
            if (open) open->linkAmount = payable.amountDue;
        } else if (contains(form.body, before)) {
            if (open) {
                open->body = text::replacedAll(form.body, before, now);
                open->linkAmount = payable.amountDue;
                guard->publishForm();
            }
            throw TarnelError("The amount due on this link is now " + now +
                              ", and the message has been updated. Check it, then send again.");
        } else {
            throw TarnelError("The amount due on this link is now " + now + ". Change the amount in the message to " +
                              now + ", then send again.");
        }
    }
    // The current address must be in the words. An outdated one is swapped in the open form and
    // shown to the user first; if neither address is there, the user has to put the link back.
    if (!contains(form.body, payable.url)) {
        if (form.linkURL && contains(form.body, *form.linkURL)) {
            if (open) {
                open->body = text::replacedAll(form.body, *form.linkURL, payable.url);
                open->linkURL = payable.url;
                guard->publishForm();
            }
            throw TarnelError("Square gave this link a new address, and the message now has it. Check it, then send "
                              "again.");
        }
        throw TarnelError("Keep the Square payment link in the message, so the customer can pay.");
    }
    // Set only after all checks have passed; handOver e-mails the retainer invoice with this id.
    sending->retainerID = payable.retainerID;
}

// Asks for a new PDF link and puts it in place of the old one. With beforeSending both the send's
// copy and the open form may change; with recordChanged only the open form does, as that send
// stops anyway. The arguments are taken by value because the coroutine outlives the call that
// starts it.
QCoro::Task<CustomerMessageModel::PDFLinkAnswer> CustomerMessageModel::renewLink(DocumentKind kind, std::string id,
                                                                                 std::string customerID,
                                                                                 std::shared_ptr<ZohoClient> zoho,
                                                                                 std::string organizationID,
                                                                                 std::shared_ptr<MessageForm> form,
                                                                                 LinkRenewal renewal)
{
    const StaleGuard<CustomerMessageModel> guard(this);
    auto asking = outcomeOf(pdfLink(kind, id, customerID, zoho, organizationID, {}));
    auto asked = co_await asking;
    PDFLinkAnswer answer;
    // Before sending, a failure leaves here as an exception while both forms are still untouched,
    // so the old link stays in the message.
    if (renewal == LinkRenewal::beforeSending)
        answer = blocking::take(asked);
    else if (!blocking::failure(asked))  // any failure counts as no link for a message that will not go out
        answer = blocking::take(asked);
    // Needs a form that has a PDF link; both calls in reread check for one first.
    const std::string old = *form->pdfLink;
    const auto renewed = [&old, &answer](const std::string& body) {
        return answer.url ? text::replacedAll(body, old, *answer.url) : CustomerMessages::withoutPDFLink(body, old);
    };
    // The text that goes out changes only for a new link; without one the send stops here.
    const std::string sentBody = renewal == LinkRenewal::beforeSending ? renewed(form->body) : std::string();
    // Without a new address the send's copy keeps its old link, which does no harm because reread
    // throws on that answer.
    if (renewal == LinkRenewal::beforeSending && answer.url) {
        form->body = sentBody;
        form->pdfLink = answer.url;
    }
    if (MessageForm* open = !guard.gone() ? guard->openForm(form->id) : nullptr) {
        // Before sending, the open form gets exactly the words that go out. After a record change
        // its own current words are edited instead.
        open->body = renewal == LinkRenewal::beforeSending ? sentBody : renewed(open->body);
        // May clear the link. The next press then finds no link to insist on or renew, and the
        // text can go out without one.
        open->pdfLink = answer.url;
        guard->publishForm();
    }
    co_return answer;
}

}  // namespace tarnel
