/*
 * Holds the editor's typed texts and turns them into the input of a save. fromView() fills the
 * form from a loaded record and keeps the original values that later decisions need.
 * lineProblems() is the gate: checkedInput() dereferences the typed numbers without testing them,
 * so problems() and input() call it just after lineProblems() comes back empty. comparable()
 * flattens a form into a list of texts, which hasChanges() compares with that of a freshly loaded
 * form.
 */
#include "core/records/RecordEditForm.h"

#include "core/common/Text.h"
#include "core/records/RecordView.h"

namespace tarnel {

namespace {

// Blanks and tabs, not line breaks.
std::string trimmedOfBlanks(std::string_view text)
{
    // Once a first character is found, a last one exists too, so the length below can't wrap
    // around.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// The typed amount, an empty text counting 0.
std::optional<Decimal> amountOrZero(const std::string& typed)
{
    // Just an exactly empty text counts as 0. A single space goes on to number(), which refuses
    // it, and is reported as a problem.
    if (typed.empty()) return Decimal();
    return RecordEditLine::number(typed);
}

std::string numberKey(const std::string& typed)
{
    // Spellings of one number share a key: "$1,000" and "1000" both read as 1000. A text that
    // isn't a number keeps its own wording, so unreadable typing still shows up as a change.
    const auto value = RecordEditLine::number(typed);
    return value ? value->toString() : text::trimmed(typed);
}

void appendAddress(std::vector<std::string>& key, const CustomerAddressFields& address)
{
    // The fields follow the order of keys(), so the same position in two keys holds the same
    // address field.
    const CustomerAddressFields trimmed = address.trimmed();
    for (const std::string_view field : CustomerAddressFields::keys()) key.push_back(trimmed[field]);
}

}  // namespace

RecordEditForm::ChargesFields RecordEditForm::ChargesFields::fromCharges(const RecordCharges& charges)
{
    ChargesFields fields;
    // Without a discount the text stays empty and the percent choice keeps its default, true.
    if (charges.discount) {
        fields.discount = RecordEditLine::rateText(charges.discount->value);
        fields.discountPercent = charges.discount->percent;
    }
    fields.shipping = RecordEditLine::rateText(charges.shipping);
    fields.adjustment = RecordEditLine::rateText(charges.adjustment);
    fields.adjustmentDescription = charges.adjustmentDescription;
    fields.adjustmentDescriptionRead = charges.adjustmentDescriptionGiven;
    return fields;
}

std::optional<Decimal> RecordEditForm::ChargesFields::discountNumber(std::string_view typed)
{
    std::string trimmed = text::trimmed(typed);
    // "10 %" becomes "10 ", which number() trims and reads as 10. "10%%" keeps one sign and is
    // refused.
    if (!trimmed.empty() && trimmed.back() == '%') trimmed.pop_back();
    return RecordEditLine::number(trimmed);
}

std::vector<std::string> RecordEditForm::ChargesFields::problems() const
{
    std::vector<std::string> found;
    // A blank discount means none and passes. A lone "%" isn't blank but leaves nothing to read,
    // so it is a problem.
    if (!trimmedOfBlanks(discount).empty() && !discountNumber(discount)) {
        found.emplace_back("Enter the discount as a number, or leave it empty.");
    } else {
        // "10%" reads as 10, so with the discount taken as an amount it would silently become 10
        // in money. The contradiction is reported instead.
        const std::string trimmed = text::trimmed(discount);
        if (!discountPercent && !trimmed.empty() && trimmed.back() == '%')
            found.emplace_back("Remove the % from the discount, or take it as a percent.");
    }
    if (!amountOrZero(shipping)) found.emplace_back("Enter the shipping charge as an amount.");
    if (!amountOrZero(adjustment)) found.emplace_back("Enter the adjustment as an amount.");
    return found;
}

std::optional<RecordCharges> RecordEditForm::ChargesFields::value() const
{
    // An empty list means both amounts below read, which is what makes dereferencing them valid.
    if (!problems().empty()) return std::nullopt;
    RecordCharges read;
    // A typed 0 becomes no discount, since RecordInput::problems() refuses a discount that isn't
    // more than 0.
    if (const auto typed = discountNumber(discount); typed && !typed->isZero())
        read.discount = RecordCharges::Discount{*typed, discountPercent};
    read.shipping = *amountOrZero(shipping);
    read.adjustment = *amountOrZero(adjustment);
    read.adjustmentDescription = text::trimmed(adjustmentDescription);
    // Carried through the form so that RecordCharges::json() can still tell a cleared description
    // from one the server never stated.
    read.adjustmentDescriptionGiven = adjustmentDescriptionRead;
    return read;
}

RecordEditForm RecordEditForm::fromView(const RecordView& view)
{
    RecordEditForm form;
    form.kind = view.kind;
    form.reference = view.reference;
    form.notes = view.notes;
    form.terms = view.terms;
    form.date = view.date;
    form.dueDate = view.dueDate.value_or("");
    form.salespersonID = view.salesperson ? view.salesperson->id : "";
    // checkedInput() compares the choice with this and sends a salesperson just when it differs.
    form.originalSalespersonID = form.salespersonID;
    form.billing = view.billing;
    form.shipping = view.shipping;
    form.lines.reserve(view.lines.size());
    for (const RecordLine& line : view.lines) form.lines.push_back(RecordEditLine::fromLine(line));
    // Lets checkedInput() tell a date the user cleared from one the record never had.
    form.hadDate = !text::trimmed(view.date).empty();
    // Blocked charges leave the form without charges, so a save leaves them out altogether.
    if (RecordKind::hasCharges(view.kind) && view.charges && !view.charges->blocked)
        form.charges = ChargesFields::fromCharges(*view.charges);
    return form;
}

std::vector<std::string> RecordEditForm::lineProblems() const
{
    std::vector<std::string> found;
    const bool retainer = kind == PlanwrightRecordKind::retainerInvoice;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        const RecordEditLine& line = lines[at];
        if (line.isSection()) continue;
        const std::string prefix = "Line " + std::to_string(at + 1);
        const std::string sku = text::trimmed(line.sku);
        // Catches a saved line whose SKU was emptied. RecordInput::problems() would let it pass,
        // because there a line identifier makes up for a missing SKU.
        if (!retainer && line.lineID && sku != line.originalSKU && sku.empty() && !line.originalSKU.empty())
            found.push_back(prefix + ": choose an item SKU.");
        // A retainer line's quantity text is ignored here because checkedInput() sends 1 for it.
        if (!retainer && !RecordEditLine::number(line.quantity)) found.push_back(prefix + ": enter a quantity.");
        const auto rate = RecordEditLine::number(line.rate);
        if (!rate)
            found.push_back(prefix + ": enter " + (retainer ? "an amount" : "a rate") + ".");
        else if (rate->isNegative())
            found.push_back(prefix + ": the " + (retainer ? "amount" : "rate") + " can't be negative.");
    }
    if (charges) {
        for (std::string& problem : charges->problems()) found.push_back(std::move(problem));
    }
    return found;
}

std::vector<std::string> RecordEditForm::problems() const
{
    std::vector<std::string> found = lineProblems();
    if (!found.empty()) {
        // Without lines the problems found can just be about charges. The save rules, which would
        // report the missing lines, aren't reached on this path, so the message is added here.
        if (lines.empty()) found.insert(found.begin(), "Keep at least one line.");
        return found;
    }
    // The precision affects rates alone, and the save rules test a rate just for its sign, so 2
    // serves whatever precision the save uses.
    return checkedInput(2).problems(kind);
}

std::optional<RecordInput> RecordEditForm::input(int ratePrecision) const
{
    // Covers typed values that can't be read; the save rules are applied in problems(), not here.
    if (!lineProblems().empty()) return std::nullopt;
    return checkedInput(ratePrecision);
}

RecordInput RecordEditForm::checkedInput(int ratePrecision) const
{
    const bool retainer = kind == PlanwrightRecordKind::retainerInvoice;
    RecordInput input;
    input.reference = reference;
    input.notes = notes;
    input.terms = terms;
    input.billing = billing;
    input.shipping = shipping;
    input.lines.reserve(lines.size());
    for (const RecordEditLine& line : lines) {
        // Must come before the numbers are read: lineProblems() doesn't check a section's quantity
        // and rate.
        if (line.category) {
            input.lines.push_back(RecordLineInput::section(*line.category, line.lineID, line.name, line.description));
            continue;
        }
        RecordLineInput sent;
        sent.quantity = retainer ? Decimal(1) : *RecordEditLine::number(line.quantity);
        sent.rate = *line.sentRate(ratePrecision);
        sent.description = line.description;
        const std::string sku = text::trimmed(line.sku);
        if (retainer) {
            sent.lineID = line.lineID;
        } else if (!line.lineID) {
            // A new line is identified by its SKU alone, even when picking an item has filled in
            // itemID.
            sent.sku = sku;
        } else if (sku == line.originalSKU) {
            // Same SKU as loaded: the line keeps its item, named by identifier. For a line loaded
            // with "A-1" and still showing " A-1 ", the identifiers are sent and no SKU.
            sent.lineID = line.lineID;
            if (!line.itemID.empty()) sent.itemID = line.itemID;
        } else {
            // A changed SKU goes out without itemID, so the request names the new item in one way.
            sent.lineID = line.lineID;
            sent.sku = sku;
        }
        input.lines.push_back(std::move(sent));
    }
    // Cleared for kinds without a due date, as the save rules would refuse any other text.
    input.dueDate = RecordKind::hasDueDate(kind) ? dueDate : "";
    // Money kinds send the date even when blank. Other kinds that edit it send it if one was
    // loaded or typed, so a record that never had a date isn't reported for lacking one, while
    // clearing a loaded date sends "" and is.
    if (RecordKind::isMoney(kind))
        input.date = date;
    else if (RecordKind::editsDate(kind) && (hadDate || !trimmedOfBlanks(date).empty()))
        input.date = date;
    // Clearing the salesperson sends nothing, the same as leaving the loaded one.
    const std::string chosen = text::trimmed(salespersonID);
    if (RecordKind::editsSalesperson(kind) && !chosen.empty() && chosen != originalSalespersonID)
        input.salespersonID = chosen;
    if (RecordKind::hasCharges(kind) && charges) input.charges = charges->value();
    return input.trimmed();
}

std::vector<std::string> RecordEditForm::comparable() const
{
    // Date and salesperson count as "" for kinds that don't edit them, so a difference there is no
    // change.
    std::vector<std::string> key{text::trimmed(reference),
                                 text::trimmed(notes),
                                 text::trimmed(terms),
                                 text::trimmed(dueDate),
                                 RecordKind::editsDate(kind) ? text::trimmed(date) : "",
                                 RecordKind::editsSalesperson(kind) ? text::trimmed(salespersonID) : ""};
    appendAddress(key, billing);
    appendAddress(key, shipping);
    key.push_back(std::to_string(lines.size()));
    for (const RecordEditLine& line : lines) {
        key.push_back(line.lineID.value_or(""));
        key.emplace_back(line.category ? rawValue(*line.category) : "");
        // An item line's name isn't sent, so it counts for sections alone.
        key.push_back(line.category ? text::trimmed(line.name) : "");
        key.push_back(line.itemID);
        key.push_back(text::trimmed(line.sku));
        key.push_back(text::trimmed(line.description));
        key.push_back(numberKey(line.quantity));
        key.push_back(numberKey(line.rate));
    }
    if (charges) {
        // Readable charges are compared by value: with the percent choice on, "10" and "10%" give
        // the same entry. Unreadable ones fall back to the raw texts, so a half-typed amount still
        // counts as an unsaved change.
        if (const auto sent = charges->value()) {
            key.push_back(!sent->discount ? ""
                                          : sent->discount->value.toString() + (sent->discount->percent ? "%" : ""));
            key.push_back(sent->shipping.toString());
            key.push_back(sent->adjustment.toString());
            key.push_back(sent->adjustmentDescription);
        } else {
            key.push_back(charges->discount);
            key.emplace_back(charges->discountPercent ? "true" : "false");
            key.push_back(charges->shipping);
            key.push_back(charges->adjustment);
            key.push_back(charges->adjustmentDescription);
        }
    }
    return key;
}

// Compares with a form rebuilt from the view, so typing something and then undoing it leaves no
// change.
bool RecordEditForm::hasChanges(const RecordView& view) const { return comparable() != fromView(view).comparable(); }

}  // namespace tarnel
