// Opening a message: reading its record and filling the form from the fixed wordings.
#include "app/models/Blocking.h"
#include "app/models/Failures.h"
#include "app/models/StaleGuard.h"
#include "app/models/messages/CustomerMessageFilled.h"
#include "app/models/messages/CustomerMessageModel.h"
#include "app/models/session/PlanwrightPaymentModel.h"
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/PaymentLinkQuote.h"
#include "core/zoho/ZohoClient.h"

namespace tarnel {

namespace {

// A requested stop counts as a cancellation whatever the error says, since a call cut short can
// fail with an ordinary looking error.
bool isCancelled(const std::exception_ptr& error, const std::stop_token& stop)
{
    return stop.stop_requested() || TransportError::isCancellation(error);
}

}  // namespace

// Runs one fill from start to finish for the form identified by `id`. The words are gathered in a
// separate Filled and moved into the form in one go, so a fill that fails halfway leaves no
// half-written message behind. The stop token and the id together tell whether the answer is still
// wanted.
QCoro::Task<> CustomerMessageModel::runFill(MessageTarget target, MessageChannel channel, QUuid id,
                                            std::shared_ptr<ZohoClient> zoho, std::string organizationID,
                                            std::stop_token stop)
{
    const StaleGuard<CustomerMessageModel> guard(this, stop);
    auto call = outcomeOf(fill(target, channel, zoho, organizationID, stop));
    auto got = co_await call;
    // During the wait the model may have gone or the user may have opened another message. The
    // guard is asked first, because reaching the form goes through the model.
    if (guard.stale() || !guard->openForm(id)) co_return;
    if (const std::exception_ptr error = blocking::failure(got)) {
        // A cancelled fill leaves the form as it is, with no error shown.
        if (TransportError::isCancellation(error)) co_return;
        auto failing = outcomeOf(guard->fillFailed(target, channel, id, error, zoho, organizationID, stop));
        co_await failing;
        co_return;
    }
    Filled& filled = blocking::value(got);
    // This reference is good only because nothing below suspends; after another co_await the form
    // would have to be looked up again by its id.
    MessageForm& form = *guard->openForm(id);
    form.to = std::move(filled.to);
    form.subject = std::move(filled.subject);
    form.body = std::move(filled.body);
    form.linkURL = std::move(filled.linkURL);
    form.quoteBasis = std::move(filled.quoteBasis);
    form.linkAmount = std::move(filled.linkAmount);
    form.rep = std::move(filled.rep);
    form.documentBasis = std::move(filled.documentBasis);
    form.pdfLink = std::move(filled.pdfLink);
    // A fill that succeeded can still carry a sentence here: the message is complete, but its text
    // has no link to the PDF, and this says why.
    form.error = std::move(filled.linkProblem);
    form.loading = false;
    guard->publishForm();
}

// Picks the fill by the kind of target. What is neither a quote nor a document is taken as a
// payment link, and fillPaymentLink dereferences it as one, so a new kind of target needs its own
// branch before the last line.
QCoro::Task<CustomerMessageModel::Filled> CustomerMessageModel::fill(MessageTarget target, MessageChannel channel,
                                                                     std::shared_ptr<ZohoClient> zoho,
                                                                     std::string organizationID, std::stop_token stop)
{
    if (target.asQuote())
        return fillQuote(std::move(target), channel, std::move(zoho), std::move(organizationID), stop);
    if (target.asDocument())
        return fillDocument(std::move(target), channel, std::move(zoho), std::move(organizationID), stop);
    return fillPaymentLink(std::move(target), channel, std::move(zoho), std::move(organizationID), stop);
}

// Shared by the normal fill and by fillFailed, so both word a quote alike. A text has no subject,
// and `link` goes into texts alone; an email ignores it.
std::pair<std::string, std::string> CustomerMessageModel::quoteWords(MessageChannel channel,
                                                                     const QuoteMessageFacts& facts,
                                                                     const std::optional<SalesRep>& salesRep,
                                                                     const std::optional<std::string>& link) const
{
    if (channel == MessageChannel::text)
        return {"", CustomerMessages::quoteText(facts, shared_.quoteCompany(), salesRep, link)};
    CustomerMessages::EmailTexts email = CustomerMessages::quoteEmail(facts, shared_.quoteCompany(), salesRep);
    return {std::move(email.subject), std::move(email.body)};
}

QCoro::Task<CustomerMessageModel::Filled> CustomerMessageModel::fillQuote(MessageTarget target, MessageChannel channel,
                                                                          std::shared_ptr<ZohoClient> zoho,
                                                                          std::string organizationID,
                                                                          std::stop_token stop)
{
    const MessageTarget::Quote asked = *target.asQuote();
    // The blocking read runs on the thread pool with its own copies of the client pointer and the
    // strings, and without touching the model, which belongs to another thread.
    auto call = startOnThreadPool([zoho, id = asked.estimateID, organizationID, stop] {
        return zoho->paymentLinkQuote(id, organizationID, stop);
    });
    auto got = co_await call;
    if (const std::exception_ptr error = blocking::failure(got)) std::rethrow_exception(error);
    const PaymentLinkQuote quote = blocking::value(got);
    // The record just read wins, and the target's value fills a gap: a record without a number
    // opened from a target numbered Q-12 is worded as Q-12. The expiry date follows the same rule.
    const std::string number = quote.number.empty() ? asked.number : quote.number;
    const std::string expiry = quote.expiryDate ? *quote.expiryDate : asked.expiryDate;
    const QuoteMessageFacts facts{number, quote.total, quote.currencyCode, quote.firstName, expiry};
    // Stays empty for an email, which then gets neither a link nor a sentence about a missing one.
    PDFLinkAnswer link;
    if (channel == MessageChannel::text) {
        auto linking =
            outcomeOf(pdfLink(DocumentKind::quotes, asked.estimateID, quote.customerID, zoho, organizationID, stop));
        auto linked = co_await linking;
        link = blocking::take(linked);
    }
    Filled filled;
    filled.rep = shared_.salesRep();
    std::tie(filled.subject, filled.body) = quoteWords(channel, facts, filled.rep, link.url);
    filled.to = recipient(quote, channel);
    // The basis records what Zoho returned, not the filled-in values used for the wording: a
    // missing expiry date is kept as an empty string here even when the message shows the target's
    // date.
    filled.quoteBasis =
        basis(quote.customerID, quote.number, quote.total, quote.currencyCode, quote.expiryDate.value_or(""));
    filled.pdfLink = link.url;
    filled.linkProblem = link.problem;
    co_return filled;
}

QCoro::Task<CustomerMessageModel::Filled>
CustomerMessageModel::fillDocument(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                                   std::string organizationID, std::stop_token stop)
{
    const MessageTarget::Document asked = *target.asDocument();
    auto call = startOnThreadPool([zoho, asked, organizationID, stop] {
        return zoho->documentMessageSource(asked.kind, asked.id, organizationID, stop);
    });
    auto got = co_await call;
    if (const std::exception_ptr error = blocking::failure(got)) std::rethrow_exception(error);
    const DocumentMessageSource source = blocking::value(got);
    Filled filled;
    if (channel == MessageChannel::email) {
        filled.to = source.email;
    } else {
        // A number that can't be parsed is put in the form as Zoho holds it, so the user can see
        // and correct it.
        const std::optional<std::string> phone = phoneNumber(source.phone);
        filled.to = phone ? displayPhone(*phone) : source.phone;
    }
    filled.rep = shared_.salesRep();
    if (channel == MessageChannel::text) {
        auto linking = outcomeOf(pdfLink(asked.kind, asked.id, source.customerID, zoho, organizationID, stop));
        auto linked = co_await linking;
        const PDFLinkAnswer link = blocking::take(linked);
        filled.body = CustomerMessages::documentText(source, shared_.quoteCompany(), filled.rep, link.url);
        filled.pdfLink = link.url;
        filled.linkProblem = link.problem;
    } else {
        CustomerMessages::EmailTexts email =
            CustomerMessages::documentEmail(source, shared_.quoteCompany(), filled.rep);
        filled.subject = std::move(email.subject);
        filled.body = std::move(email.body);
    }
    filled.documentBasis = source.basis();
    co_return filled;
}

// Reads the payable link first, because it names the estimate to read next. The amount, currency
// and address come from the payable answer; the quote adds the customer's first name and the
// recipient.
QCoro::Task<CustomerMessageModel::Filled>
CustomerMessageModel::fillPaymentLink(MessageTarget target, MessageChannel channel, std::shared_ptr<ZohoClient> zoho,
                                      std::string organizationID, std::stop_token stop)
{
    const MessageTarget::PaymentLink asked = *target.asPaymentLink();
    // Thrown before the first wait, this still reaches runFill as an ordinary failure, and
    // fillFailed shows it in the form.
    if (!payments_) throw TarnelError(paymentsSentence);
    auto reading = outcomeOf(payments_->payableLink(asked.requestID));
    auto read = co_await reading;
    auto [link, payable] = blocking::take(read);
    auto call = startOnThreadPool([zoho, id = link.estimateID, organizationID, stop] {
        return zoho->paymentLinkQuote(id, organizationID, stop);
    });
    auto got = co_await call;
    std::optional<PaymentLinkQuote> quote;
    if (const std::exception_ptr error = blocking::failure(got)) {
        // Other failures are let through on purpose: the link can be sent without the quote's
        // details, so the message is written with no first name and an empty recipient for the
        // user to enter.
        if (isCancelled(error, stop)) std::rethrow_exception(error);
    } else {
        quote = blocking::value(got);
        // The customers are compared before the quote's name and contact are used, as a link must
        // not be addressed to somebody else's customer.
        checkSameCustomer(quote->customerID, link);
    }
    PaymentLinkMessageFacts facts;
    facts.quoteNumber = link.estimateNumber.empty() ? asked.number : link.estimateNumber;
    facts.retainerNumber = payable.retainerNumber.empty() ? link.retainerNumber : payable.retainerNumber;
    facts.amount = payable.amountDue;
    facts.currency = payable.currency;
    facts.firstName = quote ? quote->firstName : "";
    facts.url = payable.url;
    // A package is listed from two quotes up; a single one is already named by quoteNumber. Parts
    // numbered Q-1 and unnumbered with id 77 are listed as Q-1 and 77.
    if (link.combined && link.combined->quotes.size() > 1) {
        for (const auto& part : link.combined->quotes)
            facts.packageQuotes.push_back(part.estimateNumber.empty() ? part.estimateID : part.estimateNumber);
    }
    Filled filled;
    filled.rep = shared_.salesRep();
    if (channel == MessageChannel::text) {
        filled.body = CustomerMessages::paymentLinkText(facts, shared_.quoteCompany(), filled.rep);
    } else {
        CustomerMessages::EmailTexts email =
            CustomerMessages::paymentLinkEmail(facts, shared_.quoteCompany(), filled.rep);
        filled.subject = std::move(email.subject);
        filled.body = std::move(email.body);
    }
    filled.to = quote ? recipient(*quote, channel) : "";
    filled.linkURL = payable.url;
    filled.linkAmount = payable.amountDue;
    co_return filled;
}

// Called right after runFill found the form open, which is why the first lookup isn't checked.
// Documents and payment links get just the reason, since their targets hold too little to write
// from. A quote is worded from its target, then a second, smaller read tries to recover the basis
// and the customer's name.
QCoro::Task<> CustomerMessageModel::fillFailed(MessageTarget target, MessageChannel channel, QUuid id,
                                               std::exception_ptr error, std::shared_ptr<ZohoClient> zoho,
                                               std::string organizationID, std::stop_token stop)
{
    const StaleGuard<CustomerMessageModel> guard(this, stop);
    MessageForm* form = openForm(id);
    form->loading = false;
    const std::string reason = Failures::sentence(error);
    const MessageTarget::Quote* asked = target.asQuote();
    if (!asked) {
        form->error = reason;
        publishForm();
        co_return;
    }
    // Without the customer's details the message is still written from what the target knows.
    const QuoteMessageFacts facts{asked->number, asked->total, asked->currency, "", asked->expiryDate};
    form->rep = shared_.salesRep();
    std::tie(form->subject, form->body) = quoteWords(channel, facts, form->rep, std::nullopt);
    // Published before the second read, so the user can work on the words while Zoho is asked
    // again.
    publishForm();
    const std::string estimateID = asked->estimateID;
    auto call = startOnThreadPool(
        [zoho, estimateID, organizationID, stop] { return zoho->quoteTerms(estimateID, organizationID, stop); });
    auto got = co_await call;
    if (guard.stale()) co_return;
    // Looked up anew, because the form held before the wait may have been closed or replaced.
    MessageForm* still = guard->openForm(id);
    if (!still) co_return;
    std::string sentence = "Tarnel could not read the customer's details from Zoho Books, so enter them.";
    if (blocking::failure(got)) {
        // Without terms there is nothing to compare the quote with later, so no basis is kept.
        // This second failure isn't reported; the sentence below ends with the first one's reason.
        still->quoteBasis.reset();
    } else {
        const QuoteTerms& terms = blocking::value(got);
        still->quoteBasis = basis(terms.customerID, terms.number, terms.total, terms.currency, terms.expiryDate);
        // For a customer named Acme the form says that the details couldn't be read, then "Zoho
        // Books shows this quote for Acme.", then the reason.
        if (!terms.customerName.empty()) sentence += " Zoho Books shows this quote for " + terms.customerName + ".";
    }
    still->error = sentence + " " + reason;
    guard->publishForm();
}

// Answers with either an address or a sentence saying why there is none, so a missing PDF link
// doesn't cost the user the whole message. A failed read is rethrown only when it is a
// cancellation, which has to end the fill.
QCoro::Task<CustomerMessageModel::PDFLinkAnswer>
CustomerMessageModel::pdfLink(DocumentKind kind, std::string id, std::string customerID,
                              std::shared_ptr<ZohoClient> zoho, std::string organizationID, std::stop_token stop)
{
    auto call = startOnThreadPool(
        [zoho, kind, id, organizationID, stop] { return zoho->documentLink(kind, id, organizationID, stop); });
    auto got = co_await call;
    if (const std::exception_ptr error = blocking::failure(got)) {
        if (isCancelled(error, stop)) std::rethrow_exception(error);
        const std::string reason = Failures::sentence(error);
        // A reason that already mentions a link stands alone. One such as "Zoho did not answer."
        // gets the opening sentence in front, so the user learns what is missing from the text.
        co_return PDFLinkAnswer{std::nullopt, reason.find("link") != std::string::npos
                                                  ? reason
                                                  : "The text has no link to the PDF. " + reason};
    }
    const DocumentLink& link = blocking::value(got);
    // The address is given out only when the document belongs to the customer the message is
    // written for; otherwise the text could show one customer's PDF to another.
    if (link.customerID != customerID) {
        co_return PDFLinkAnswer{std::nullopt, "The Planwright read this " + lowerSingular(kind) +
                                                  " for another customer than Zoho shows, so the text has no link "
                                                  "to the PDF. Refresh it and write the text again."};
    }
    co_return PDFLinkAnswer{link.url, std::nullopt};
}

}  // namespace tarnel
