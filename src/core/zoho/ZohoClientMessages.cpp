// Customer e-mails through Books, the facts messages are written from, PDF links and texts.
#include "core/zoho/ZohoClient.h"

#include "core/common/JSONValue.h"
#include "core/common/TarnelError.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/TransportError.h"
#include "core/zoho/CRMRequestError.h"
#include "core/zoho/CRMValue.h"
#include "core/zoho/ZohoMessenger.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

// Sends customer e-mails through Books and texts through the transport, and gathers the facts and
// PDF links that go with them. The e-mail calls choose a path and end in sendBooksEmail(), while
// links and texts need a transport that is also a ZohoMessenger. The facts start from
// documentDetail(), and a message's source adds the customer's contact to them. Failures to send
// are sorted into rejected and uncertain, so a caller can tell when a message may already have
// gone out and should not simply be repeated.
constexpr const char* chooseMessageOrganization = "Choose a valid Zoho Books organization in Settings.";
constexpr const char* textsNotOffered =
    "The Planwright doesn't send texts yet. Ask your administrator to update the planwright, or email it instead.";

// A text's failure as the user must hear it: not sent, or perhaps sent.
CRMRequestError textFailure(const std::exception_ptr& error)
{
    const std::string voice(CustomerMessages::voiceUncertain);
    try {
        // Rethrown only to sort the stored exception by type; the function returns the result and
        // sendText() throws it.
        std::rethrow_exception(error);
    } catch (const CRMRequestError& failure) {
        // This type already says whether the outcome is certain, so it passes unchanged.
        return failure;
    } catch (const PlanwrightError& failure) {
        const std::string said = failure.errorDescription().empty() ? voice : failure.errorDescription();
        // The "uncertain" code keeps the Planwright's own words, while the unavailable case gets
        // the standard wording. Any other PlanwrightError counts as rejected.
        if (failure.code() == "uncertain") return CRMRequestError::uncertain(said);
        if (failure.errorCase() == PlanwrightError::Case::unavailable) return CRMRequestError::uncertain(voice);
        return CRMRequestError::rejected(said);
    } catch (...) {
        // Other exceptions, a broken connection among them, do not tell whether the text went out.
        return CRMRequestError::uncertain(voice);
    }
}

}  // namespace

void ZohoClient::sendBooksEmail(const std::string& path, const ZohoQuery& query, const EmailMessage& message,
                                std::string_view organizationID, std::stop_token stop)
{
    // Everything that fails before request() is rejected, because no e-mail can have left yet.
    if (!CRMValue::isID(organizationID)) throw CRMRequestError::rejected(chooseMessageOrganization);
    if (message.to.empty()) throw CRMRequestError::rejected("Enter the customer's email address.");
    std::string body;
    try {
        Json email = Json::object();
        email["to_mail_ids"] = message.to;
        email["subject"] = message.subject;
        // The message body is converted to HTML here, so callers pass it unconverted.
        email["body"] = CustomerMessages::emailHTML(message.body);
        body = writeJson(email);
    } catch (const std::exception&) {
        throw CRMRequestError::rejected("The email could not be prepared for Zoho Books.");
    }

    const std::string unconfirmed(CustomerMessages::booksEmailUncertain);
    try {
        // The answer's content is not used: a return without an exception is taken as accepted.
        request(path, std::string(organizationID), query, ZohoService::books, RequestMethod::post(std::move(body)), {},
                stop);
    } catch (const CRMRequestError& failure) {
        // A rejection keeps its own text, since the refusal is definite. An uncertain failure gets
        // the standard warning in front of its details.
        if (!failure.outcomeUncertain()) throw;
        throw CRMRequestError::uncertain(unconfirmed + " " + failure.errorDescription());
    } catch (...) {
        // Failures of other types do not state an outcome, so after the request was started they
        // count as uncertain.
        throw CRMRequestError::uncertain(unconfirmed);
    }
}

void ZohoClient::emailEstimate(std::string_view estimateID, const EmailMessage& message,
                               std::string_view organizationID, std::stop_token stop)
{
    if (!CRMValue::isID(estimateID)) throw CRMRequestError::rejected("The quote's Books ID is invalid.");
    sendBooksEmail("estimates/" + std::string(estimateID) + "/email", {}, message, organizationID, stop);
}

void ZohoClient::emailRetainerInvoice(std::string_view id, const EmailMessage& message, std::string_view organizationID,
                                      std::stop_token stop)
{
    if (!CRMValue::isID(id)) throw CRMRequestError::rejected("The link's retainer invoice ID is invalid.");
    // Retainer invoices add a send_attachment query, which the other e-mail paths here leave out.
    sendBooksEmail("retainerinvoices/" + std::string(id) + "/email", {{"send_attachment", "true"}}, message,
                   organizationID, stop);
}

void ZohoClient::emailDocument(DocumentKind kind, std::string_view id, const EmailMessage& message,
                               std::string_view organizationID, std::stop_token stop)
{
    // The kind is tested along with the ID, so a kind without a PDF is refused before a path is
    // built for it.
    if (!hasPDF(kind) || !CRMValue::isID(id)) {
        throw CRMRequestError::rejected("The " + lowerSingular(kind) + "'s Zoho ID is invalid.");
    }
    // These two kinds go through their own methods, so their path and query are set in one place.
    // The rest build the path from the kind's endpoint: "invoices" with ID 12 gives
    // "invoices/12/email".
    if (kind == DocumentKind::quotes) return emailEstimate(id, message, organizationID, stop);
    if (kind == DocumentKind::retainerInvoices) return emailRetainerInvoice(id, message, organizationID, stop);
    sendBooksEmail(std::string(info(kind).endpoint) + "/" + std::string(id) + "/email", {}, message, organizationID,
                   stop);
}

DocumentMessageSource ZohoClient::documentMessageSource(DocumentKind kind, std::string_view id,
                                                        std::string_view organizationID, std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError(chooseMessageOrganization);
    const DocumentRecord record = documentDetail(kind, id, organizationID, stop);
    // The customer's ID is needed for the contact request that follows.
    if (!record.customerID) {
        throw TarnelError("This " + lowerSingular(kind) + " has no customer in Zoho. Add one in Zoho first.");
    }
    const Json answer = request("contacts/" + *record.customerID, std::string(organizationID), {}, ZohoService::books,
                                RequestMethod::get(), {}, stop);
    const Json* contact = JSONValue::member(answer, "contact");
    // The contact must carry the ID that was asked for; otherwise the message could be addressed
    // to another customer.
    if (!contact || !contact->is_object() ||
        JSONValue::string(*contact, "contact_id") != std::optional<std::string>(*record.customerID)) {
        throw TarnelError("Zoho Books did not return this " + lowerSingular(kind) + "'s customer.");
    }

    // The first name, e-mail address and phone come from the contact; amounts, dates and the
    // customer's name come from the document's record.
    const PaymentLinkQuote::Person person = PaymentLinkQuote::contactPerson(*contact);
    DocumentMessageSource source;
    source.kind = kind;
    source.id = std::string(id);
    source.number = record.number;
    source.customerID = *record.customerID;
    source.customerName = record.customer;
    source.firstName = person.firstName;
    source.email = person.email;
    source.phone = person.phone;
    source.total = record.total;
    source.balance = record.balance;
    source.currency = record.currency;
    source.dueDate = record.dueDate;
    source.expiryDate = record.expiryDate;
    return source;
}

ZohoClient::DocumentBasis ZohoClient::documentBasis(DocumentKind kind, std::string_view id,
                                                    std::string_view organizationID, std::stop_token stop)
{
    // Reads the document without its contact, one request fewer than documentMessageSource(). A
    // missing customer is no error here; its ID becomes an empty string.
    const DocumentRecord record = documentDetail(kind, id, organizationID, stop);
    const std::string customerID = record.customerID.value_or("");
    return {DocumentMessageSource::basis(kind, customerID, record.number, record.total, record.currency, record.balance,
                                         record.dueDate),
            customerID, record.customer};
}

DocumentLink ZohoClient::documentLink(DocumentKind kind, std::string_view id, std::string_view organizationID,
                                      std::stop_token stop)
{
    if (!CRMValue::isID(organizationID)) throw TarnelError(chooseMessageOrganization);
    if (!hasPDF(kind) || !CRMValue::isID(id)) throw TarnelError("Invalid Zoho record ID.");
    if (stop.stop_requested()) throw TransportError(TransportError::Code::cancelled);
    // The cast gives null when the transport cannot do this. Otherwise the shared pointer keeps
    // the messenger alive during the call.
    const auto messenger = std::dynamic_pointer_cast<ZohoMessenger>(transport_);
    if (!messenger) throw PlanwrightError::notOffered(DocumentLink::notOffered);
    // Runs after the checks, right before the call, so a request that cannot be made never gets
    // this far.
    take(false, nullptr, stop);
    return messenger->documentLink(kind, std::string(id), std::string(organizationID), stop);
}

std::string ZohoClient::sendText(std::string_view to, std::string_view message, std::stop_token stop)
{
    // The parsed number, not the raw input, is what gets checked and sent.
    const auto number = phoneNumber(to);
    if (!number) throw CRMRequestError::rejected("Enter the customer's mobile number with its area code.");
    // A text has no subject, so an empty one is passed. A returned problem is the wording shown to
    // the user.
    if (const auto problem = CustomerMessages::problem(MessageChannel::text, *number, "", message)) {
        throw CRMRequestError::rejected(*problem);
    }
    const auto messenger = std::dynamic_pointer_cast<ZohoMessenger>(transport_);
    if (!messenger) throw CRMRequestError::rejected(textsNotOffered);
    try {
        // Kept apart from the send below: a failure here comes before sending and is surely
        // rejected, while the same exception from sendText() could mean uncertain.
        take(false, nullptr, stop);
    } catch (const std::exception& failure) {
        throw CRMRequestError::rejected(failure.what());
    }
    try {
        return messenger->sendText(*number, std::string(message), stop);
    } catch (...) {
        throw textFailure(std::current_exception());
    }
}

}  // namespace tarnel
