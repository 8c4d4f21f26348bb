// The keyed stored form of a checkout, as the demo file keeps it.
#include "core/checkout/RegisterCheckout.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

// All four keys are written whatever they hold, and from_json below reads them back under the same
// names, so a field added here needs its line there too.
void to_json(Json& json, const RegisterCheckout::Payment& payment)
{
    // Assigning a fresh object drops whatever the target held before, so the result carries just
    // the keys set below.
    json = Json::object();
    json["amount"] = payment.amount;
    json["tender"] = payment.tender;
    json["receipt"] = payment.receipt;
    json["date"] = payment.date;
}

// Reads into a local value and moves it over as the last step, so an exception on the way leaves
// the caller's payment as it was.
void from_json(const Json& json, RegisterCheckout::Payment& payment)
{
    stored::object(json);
    RegisterCheckout::Payment read;
    read.amount = stored::decimal(json, "amount");
    read.tender = stored::text(json, "tender");
    read.receipt = stored::text(json, "receipt");
    read.date = stored::text(json, "date");
    payment = std::move(read);
}

// Enum fields go out as the text of rawValue and are mapped back by the FromRaw functions in
// from_json, so changing such a text on one side alone breaks the round trip. Optional texts go
// through putOptional and are read with optionalText; a field that changes between optional and
// plain must change in both functions.
void to_json(Json& json, const RegisterCheckout& checkout)
{
    json = Json::object();
    json["id"] = checkout.id;
    json["kind"] = rawValue(checkout.kind);
    stored::putOptional(json, "quoteID", checkout.quoteID);
    stored::putOptional(json, "invoiceID", checkout.invoiceID);
    json["number"] = checkout.number;
    json["customerName"] = checkout.customerName;
    json["currency"] = checkout.currency;
    json["total"] = checkout.total;
    json["tax"] = checkout.tax;
    json["applied"] = checkout.applied;
    json["charge"] = checkout.charge;
    json["state"] = rawValue(checkout.state);
    json["stateTitle"] = checkout.stateTitle;
    stored::putOptional(json, "registerInvoice", checkout.registerInvoice);
    // Without a payment the key is left out; with one, the assignment runs the Payment overload of
    // to_json above.
    if (checkout.payment) json["payment"] = *checkout.payment;
    stored::putOptional(json, "salesOrderNumber", checkout.salesOrderNumber);
    stored::putOptional(json, "invoiceNumber", checkout.invoiceNumber);
    json["paid"] = checkout.paid;
    json["ordered"] = checkout.ordered;
    json["invoicePaid"] = checkout.invoicePaid;
    // Left out when empty, as the payment is, so that a missing key reads back as no deal.
    if (checkout.deal) json["deal"] = rawValue(*checkout.deal);
    stored::putOptional(json, "problem", checkout.problem);
    stored::putOptional(json, "waiting", checkout.waiting);
    json["mine"] = checkout.mine;
    json["ownerName"] = checkout.ownerName;
    json["createdAt"] = checkout.createdAt;
    json["updatedAt"] = checkout.updatedAt;
    json["canCheck"] = checkout.canCheck;
    json["canCancel"] = checkout.canCancel;
}

void from_json(const Json& json, RegisterCheckout& checkout)
{
    stored::object(json);
    RegisterCheckout read;
    read.id = stored::text(json, "id");
    // The kind and the state are fetched with required, as a checkout is written with both; the
    // deal further down may be absent.
    read.kind = stored::enumeration<RegisterCheckout::Kind>(stored::required(json, "kind"),
                                                            registerCheckoutKindFromRaw);
    read.quoteID = stored::optionalText(json, "quoteID");
    read.invoiceID = stored::optionalText(json, "invoiceID");
    read.number = stored::text(json, "number");
    read.customerName = stored::text(json, "customerName");
    read.currency = stored::text(json, "currency");
    read.total = stored::decimal(json, "total");
    read.tax = stored::decimal(json, "tax");
    read.applied = stored::decimal(json, "applied");
    read.charge = stored::decimal(json, "charge");
    read.state = stored::enumeration<RegisterCheckout::State>(stored::required(json, "state"),
                                                              registerCheckoutStateFromRaw);
    read.stateTitle = stored::text(json, "stateTitle");
    read.registerInvoice = stored::optionalText(json, "registerInvoice");
    // A null pointer leaves read.payment empty; otherwise get runs the Payment overload of
    // from_json.
    if (const Json* payment = stored::optional(json, "payment")) read.payment = payment->get<RegisterCheckout::Payment>();
    read.salesOrderNumber = stored::optionalText(json, "salesOrderNumber");
    read.invoiceNumber = stored::optionalText(json, "invoiceNumber");
    read.paid = stored::boolean(json, "paid");
    read.ordered = stored::boolean(json, "ordered");
    read.invoicePaid = stored::boolean(json, "invoicePaid");
    if (const Json* deal = stored::optional(json, "deal"))
        read.deal = stored::enumeration<RegisterCheckout::Deal>(*deal, registerCheckoutDealFromRaw);
    read.problem = stored::optionalText(json, "problem");
    read.waiting = stored::optionalText(json, "waiting");
    read.mine = stored::boolean(json, "mine");
    read.ownerName = stored::text(json, "ownerName");
    read.createdAt = stored::text(json, "createdAt");
    read.updatedAt = stored::text(json, "updatedAt");
    read.canCheck = stored::boolean(json, "canCheck");
    read.canCancel = stored::boolean(json, "canCancel");
    // Reached after the fields have been read, so the caller's checkout is replaced as a whole or,
    // when an exception ends the reading, left alone.
    checkout = std::move(read);
}

}  // namespace tarnel
