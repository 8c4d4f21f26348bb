/*
 * Prepares one payment edit for saving: it trims the texts, lists the rules the edit breaks and
 * builds the JSON object a save sends. json() trims for itself but checks nothing, so a caller has
 * to ask problems() first. Both work on trimmed copies of the texts, and the input they are called
 * on stays as typed.
 */
#include "core/records/PaymentEditInput.h"

#include "core/common/Text.h"
#include "core/records/RecordInput.h"

#include <nlohmann/json.hpp>

namespace tarnel {

Decimal PaymentEditInput::totalApplied() const
{
    Decimal sum;
    for (const Application& application : applications) sum += application.applied;
    return sum;
}

// Copies first and hands the temporary to the rvalue overload, so the trimming itself is written
// once.
PaymentEditInput PaymentEditInput::trimmed() const& { return PaymentEditInput(*this).trimmed(); }

// Trims in place and moves itself out, which spares a copy of the applications. Their invoice IDs
// are left untrimmed.
PaymentEditInput PaymentEditInput::trimmed() &&
{
    date = text::trimmed(date);
    reference = text::trimmed(reference);
    notes = text::trimmed(notes);
    mode = text::trimmed(mode);
    return std::move(*this);
}

Json PaymentEditInput::json() const
{
    const PaymentEditInput input = trimmed();
    // Made an array up front so that a payment without applications sends [] and not null.
    Json applied = Json::array();
    for (const Application& application : input.applications)
        applied.push_back(Json{{"invoiceId", application.invoiceID}, {"applied", jsonNumber(application.applied)}});
    Json object{{"date", input.date},
                {"reference", input.reference},
                {"notes", input.notes},
                {"mode", input.mode},
                {"applications", std::move(applied)}};
    // "amounts" is present only once a total was confirmed, and carries that total rather than a
    // fresh sum.
    if (input.confirmedApplied)
        object["amounts"] = Json{{"confirmed", true}, {"applied", jsonNumber(*input.confirmedApplied)}};
    return object;
}

std::vector<std::string> PaymentEditInput::problems(const std::optional<Decimal>& amount) const
{
    // The texts trimmed, the amounts as they are: a copy of every application would cost more than
    // the checks on each key typed into a long payment.
    PaymentEditInput input;
    // input.applications stays empty in this copy, so the checks on applications below read the
    // member instead.
    input.date = text::trimmed(date);
    input.reference = text::trimmed(reference);
    input.notes = text::trimmed(notes);
    input.mode = text::trimmed(mode);
    std::vector<std::string> found;
    const auto atMost = [&found](std::string_view start, int limit) {
        found.push_back(std::string(start) + " can be at most " + std::to_string(limit) + " characters.");
    };
    if (!RecordInput::isDate(input.date)) found.emplace_back("Enter the payment date as YYYY-MM-DD.");
    if (RecordInput::characters(input.reference) > referenceLimit) atMost("Reference", referenceLimit);
    if (RecordInput::hasControls(input.reference))
        found.emplace_back("Reference can't have line breaks or control characters.");
    if (RecordInput::characters(input.notes) > notesLimit) atMost("Notes", notesLimit);
    // An empty mode gets only the message that asks for one.
    if (input.mode.empty())
        found.emplace_back("Enter the payment mode.");
    else if (RecordInput::characters(input.mode) > modeLimit)
        atMost("Payment mode", modeLimit);
    if (RecordInput::hasControls(input.mode))
        found.emplace_back("Payment mode can't have line breaks or control characters.");
    if (static_cast<int>(applications.size()) > applicationLimit)
        found.push_back("A payment applied to more than " + std::to_string(applicationLimit) +
                        " invoices can't be edited here.");
    for (const Application& application : applications) {
        if (application.applied.isNegative())
            found.emplace_back("An amount applied can't be negative.");
        else if (RecordInput::places(application.applied) > appliedPlaces)
            found.emplace_back("An amount applied can have at most two decimal places.");
    }
    // Skipped while the payment's amount is unknown. Applying all of it passes: 60 + 40 out of 100
    // is accepted, 60 + 40.01 is not.
    if (amount && *amount < totalApplied())
        found.emplace_back("The amounts applied add up to more than the payment.");
    return found;
}

}  // namespace tarnel
