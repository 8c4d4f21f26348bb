/*
 * Builds the editable view of a payment, from the server's JSON or from a documents record, and
 * compares it with what the user typed. appliedChanges() lists the amounts a save would alter, and
 * applyingDemo() returns the view as it stands after such a save. Both match applications by
 * invoice ID and take the names of added invoices from the caller's map. Neither changes the view
 * it is called on.
 */
#include "core/records/PaymentEditView.h"

#include "core/common/JSONValue.h"
#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"
#include "core/records/PaymentEditInput.h"
#include "core/records/PlanwrightRecordKind.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tarnel {

namespace {

// A missing value and an empty one look the same to callers: both give "".
std::string textOf(const Json& json, std::string_view key) { return JSONValue::trimmedText(json, key).value_or(""); }

// The empty text is refused explicitly, so a missing ID fails just like one with letters in it.
bool isDigitsID(std::string_view id) { return !id.empty() && text::isASCIIDigits(id); }

// The pointer leads into `input` and holds only while its applications stay unchanged. If an
// invoice ID occurs twice, the first one counts.
const PaymentEditInput::Application* firstFor(const PaymentEditInput& input, const std::string& invoiceID)
{
    for (const auto& application : input.applications)
        if (application.invoiceID == invoiceID) return &application;
    return nullptr;
}

bool applies(const PaymentEditView& view, const std::string& invoiceID)
{
    for (const PaymentApplication& application : view.applications)
        if (application.invoiceID == invoiceID) return true;
    return false;
}

}  // namespace

// The invoice number is optional: without it the application is still read, and label() falls back
// to the ID.
std::optional<PaymentApplication> PaymentApplication::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    PaymentApplication application;
    application.invoiceID = textOf(json, "invoiceId");
    if (!isDigitsID(application.invoiceID)) return std::nullopt;
    const auto applied = JSONValue::number(json, "applied");
    if (!applied) return std::nullopt;
    application.applied = *applied;
    application.invoiceNumber = textOf(json, "invoiceNumber");
    return application;
}

std::string PaymentApplication::label() const { return PaymentEditView::label(invoiceID, invoiceNumber); }

std::string PaymentEditView::label(const std::string& invoiceID, const std::string& invoiceNumber)
{
    return invoiceNumber.empty() ? "Invoice ID " + invoiceID : invoiceNumber;
}

std::optional<PaymentEditView> PaymentEditView::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    PaymentEditView view;
    view.id = textOf(json, "id");
    if (!isDigitsID(view.id)) return std::nullopt;
    // Another kind of record is refused even if its remaining fields would fit a payment.
    if (textOf(json, "kind") != RecordKind::rawValue(PlanwrightRecordKind::payment)) return std::nullopt;
    const auto amount = JSONValue::number(json, "amount");
    if (!amount) return std::nullopt;
    view.amount = *amount;
    const Json* applications = JSONValue::member(json, "applications");
    if (!applications || !applications->is_array()) return std::nullopt;
    // One unreadable application refuses the whole payment. Dropping it instead would make
    // totalApplied() too low without any sign of it.
    for (const Json& element : *applications) {
        auto application = PaymentApplication::fromJson(element);
        if (!application) return std::nullopt;
        view.applications.push_back(std::move(*application));
    }
    // Without a readable flag from the server the payment counts as not editable.
    view.editable = JSONValue::boolean(json, "editable").value_or(false);
    view.number = textOf(json, "number");
    view.date = textOf(json, "date");
    view.customerID = textOf(json, "customerId");
    view.customerName = textOf(json, "customerName");
    view.reference = textOf(json, "reference");
    view.notes = textOf(json, "notes");
    view.mode = textOf(json, "mode");
    view.currency = text::uppercased(textOf(json, "currency"));
    view.updatedAt = text::nonEmpty(textOf(json, "updatedAt"));
    // Read without trimming, unlike the texts around it, because it has to go back exactly as it
    // came.
    view.version = text::nonEmpty(JSONValue::string(json, "version").value_or(""));
    view.blocked = text::nonEmpty(textOf(json, "blocked"));
    // Makes sure that a payment that isn't editable has a reason to show. A reason the server gave
    // is kept, whatever `editable` says.
    if (!view.blocked && !view.editable) view.blocked = "This payment can't be edited now.";
    view.unusedAmount = JSONValue::number(json, "unusedAmount");
    return view;
}

std::optional<PaymentEditView> PaymentEditView::fromDocument(const DocumentRecord& document)
{
    // The total becomes the payment's amount, which the view can't do without, so a document
    // lacking one is refused.
    if (document.kind != DocumentKind::paymentsReceived || !document.total) return std::nullopt;
    PaymentEditView view;
    view.id = document.id;
    view.number = document.number;
    view.date = document.date;
    view.reference = document.reference;
    view.notes = document.notes;
    view.customerID = document.customerID.value_or("");
    view.customerName = document.customer;
    view.currency = document.currency;
    view.editable = true;
    view.mode = document.paymentMode.value_or("");
    view.amount = *document.total;
    view.unusedAmount = document.balance;
    if (document.applications) {
        // The document's identifier is cut down to the invoice part here, so that it matches the
        // IDs in a PaymentEditInput. A missing amount counts as zero.
        for (const DocumentApplication& application : *document.applications)
            view.applications.push_back(
                PaymentApplication{invoiceID(application), application.number, application.amount.value_or(Decimal())});
    }
    // Has to follow the loop above, since totalApplied() sums what it added. An amount of 100 with
    // 60 applied and 30 unused leaves 10 refunded. A negative rest becomes zero, and without a
    // known balance `refunded` keeps its default.
    if (view.unusedAmount) view.refunded = std::max(view.amount - view.totalApplied() - *view.unusedAmount, Decimal());
    return view;
}

// "3:4600" gives "4600", and an identifier without a colon is returned whole. The first colon is
// the one that splits.
std::string PaymentEditView::invoiceID(const DocumentApplication& application)
{
    const auto colon = application.id.find(':');
    return colon == std::string::npos ? application.id : application.id.substr(colon + 1);
}

Decimal PaymentEditView::totalApplied() const
{
    Decimal sum;
    for (const PaymentApplication& application : applications) sum += application.applied;
    return sum;
}

// Rows come in two groups: loaded applications whose amount differs, then invoices that only the
// input has. If the one loaded application goes from 60 to 50 and a new invoice gets 10, the rows
// read 60 to 50 and none to 10, while both totals are 60.
std::optional<RecordAmountConfirmation>
PaymentEditView::appliedChanges(const PaymentEditInput& input, const std::map<std::string, std::string>& labels) const
{
    std::vector<RecordAmountChange> changes;
    for (const PaymentApplication& application : applications) {
        const auto* sent = firstFor(input, application.invoiceID);
        if (sent && sent->applied != application.applied)
            changes.push_back({application.label(), application.applied, sent->applied, std::nullopt, std::nullopt});
    }
    for (const auto& sent : input.applications) {
        if (applies(*this, sent.invoiceID)) continue;
        const auto named = labels.find(sent.invoiceID);
        const std::string label = named != labels.end() ? named->second : "Invoice ID " + sent.invoiceID;
        changes.push_back({label + " (added)", std::nullopt, sent.applied, std::nullopt, std::nullopt});
    }
    // The rows decide, not the totals: money moved between invoices needs confirming even when the
    // sum stays the same.
    if (changes.empty()) return std::nullopt;
    return RecordAmountConfirmation{std::move(changes), totalApplied(), input.totalApplied()};
}

PaymentEditView PaymentEditView::applyingDemo(const PaymentEditInput& input,
                                              const std::map<std::string, std::string>& labels) const
{
    const PaymentEditInput sent = input.trimmed();
    PaymentEditView view = *this;
    view.date = sent.date;
    view.reference = sent.reference;
    view.notes = sent.notes;
    view.mode = sent.mode;
    // An invoice the input leaves out keeps its loaded amount.
    for (PaymentApplication& application : view.applications)
        if (const auto* typed = firstFor(sent, application.invoiceID)) application.applied = typed->applied;
    for (const auto& typed : sent.applications) {
        if (applies(*this, typed.invoiceID)) continue;
        const auto named = labels.find(typed.invoiceID);
        // With no label given the number stays empty, and the application's label() then shows the
        // ID.
        view.applications.push_back(
            PaymentApplication{typed.invoiceID, named != labels.end() ? named->second : "", typed.applied});
    }
    // Computed last because it depends on the new applications: an amount of 100 with 10 refunded
    // and 70 applied leaves 20 unused.
    view.unusedAmount = view.applicable() - view.totalApplied();
    return view;
}

}  // namespace tarnel
