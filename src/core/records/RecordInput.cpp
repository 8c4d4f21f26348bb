/*
 * Carries a save from checked input to request, and then checks its result. problems() lists what
 * stands against sending, json() builds the request body, and unapplied() compares the input with
 * the record as read afterwards, naming fields for unappliedMessage() to put into words. All three
 * work on a trimmed() copy, so the text that is measured, sent and compared is the same. An
 * optional that is none means "not part of this save", which differs from an empty text.
 */
#include "core/records/RecordInput.h"

#include "core/common/Text.h"
#include "core/records/RecordView.h"

#include <array>

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

std::optional<std::string> trimmedOptional(const std::optional<std::string>& text)
{
    // Keeps none apart from blank: "  " becomes "", not none, so a date the user cleared is still
    // noticed.
    if (!text) return std::nullopt;
    return text::trimmed(*text);
}

// None for none or a text that is blank once trimmed.
std::optional<std::string> clean(const std::optional<std::string>& text)
{
    // Used where a blank identifier or SKU should be left out of the request.
    auto trimmed = trimmedOptional(text);
    if (trimmed && trimmed->empty()) return std::nullopt;
    return trimmed;
}


struct AddressField {
    std::string_view key;
    std::string_view label;  // lower case, as the messages use it
};

constexpr std::array<AddressField, 7> addressFields{{
    {"attention", "attention"},
    {"address", "street"},
    {"street2", "street line 2"},
    {"city", "city"},
    {"state", "state"},
    {"zip", "zip code"},
    {"country", "country"},
}};

// Drops a discount of 0: Books reports no discount that way.
RecordCharges plain(RecordCharges charges)
{
    if (charges.discount && charges.discount->value.isZero()) charges.discount.reset();
    return charges;
}

}  // namespace

RecordLineInput RecordLineInput::section(RecordLine::Category category, std::optional<std::string> lineID,
                                         std::string name, std::string description)
{
    // The values go by position, so a change to the order of the members has to be followed here.
    // The optional texts in a row would still compile if swapped.
    return RecordLineInput{category,     std::move(name),        std::move(lineID), std::nullopt,
                           std::nullopt, std::move(description), Decimal(),         Decimal()};
}

RecordLineInput RecordLineInput::trimmed() const
{
    // Starts from a copy, so the category, quantity and rate come along unchanged.
    RecordLineInput line = *this;
    line.lineID = trimmedOptional(lineID);
    line.itemID = trimmedOptional(itemID);
    line.sku = trimmedOptional(sku);
    line.name = trimmedOptional(name);
    line.description = text::trimmed(description);
    return line;
}

Json RecordLineInput::json() const
{
    Json object = Json::object();
    // A section sends its name and description but no quantity, rate or item.
    if (category) {
        object["category"] = std::string(rawValue(*category));
        object["name"] = text::trimmed(name.value_or(""));
        object["description"] = text::trimmed(description);
        // A line without an identifier omits the key instead of sending an empty one.
        if (auto id = clean(lineID)) object["lineId"] = *id;
        return object;
    }
    object["description"] = text::trimmed(description);
    object["quantity"] = jsonNumber(quantity);
    object["rate"] = jsonNumber(rate);
    if (auto id = clean(lineID)) object["lineId"] = *id;
    // The SKU wins over the item identifier, and at most one of them is sent. With SKU "B-2" and
    // an old itemID, the request holds "sku" alone; with a blank SKU it falls back to "itemId".
    if (auto item = clean(sku))
        object["sku"] = *item;
    else if (auto id = clean(itemID))
        object["itemId"] = *id;
    return object;
}

RecordInput RecordInput::trimmed() const
{
    // Members not trimmed below, such as the confirmed subtotal, are carried over by this copy.
    RecordInput input = *this;
    input.reference = text::trimmed(reference);
    input.notes = text::trimmed(notes);
    input.terms = text::trimmed(terms);
    input.dueDate = text::trimmed(dueDate);
    input.billing = billing.trimmed();
    input.shipping = shipping.trimmed();
    for (RecordLineInput& line : input.lines) line = line.trimmed();
    input.date = trimmedOptional(date);
    input.salespersonID = trimmedOptional(salespersonID);
    if (input.charges) input.charges->adjustmentDescription = text::trimmed(charges->adjustmentDescription);
    return input;
}

Json RecordInput::json() const
{
    // Trims by itself, so the result is the same whether or not the caller has trimmed already.
    const RecordInput input = trimmed();
    Json lineObjects = Json::array();
    for (const RecordLineInput& line : input.lines) lineObjects.push_back(line.json());
    // These keys are sent even when empty, so a cleared note or due date goes out as "".
    Json object{{"reference", input.reference},
                {"notes", input.notes},
                {"terms", input.terms},
                {"dueDate", input.dueDate},
                {"billing", input.billing.json()},
                {"shipping", input.shipping.json()},
                {"lines", std::move(lineObjects)}};
    // From here on a key is added just when its value is present. An empty date is present and
    // would be sent as "", which problems() reports for kinds that edit the date.
    if (input.date) object["date"] = *input.date;
    if (input.salespersonID) object["salespersonId"] = *input.salespersonID;
    if (input.charges) object["charges"] = input.charges->json();
    if (input.confirmedSubtotal)
        object["amounts"] = Json{{"confirmed", true}, {"subtotal", jsonNumber(*input.confirmedSubtotal)}};
    return object;
}

std::vector<std::string> RecordInput::problems(PlanwrightRecordKind kind) const
{
    // Limits are measured after trimming, so surrounding spaces don't count against them. Checks
    // don't stop at the first failure: the user gets the whole list at once.
    const RecordInput input = trimmed();
    const std::string noun = RecordKind::noun(kind);
    std::vector<std::string> found;
    // The limit itself is allowed: with a limit of 100, 100 characters pass and 101 are reported.
    const auto tooLong = [&](std::string_view text, int limit, const std::string& start) {
        if (RecordInput::characters(text) > limit)
            found.push_back(start + " can be at most " + std::to_string(limit) + " characters.");
    };

    tooLong(input.reference, referenceLimit, "Reference");
    if (hasControls(input.reference)) found.push_back("Reference can't have line breaks or control characters.");
    tooLong(input.notes, textLimit, "Notes");
    tooLong(input.terms, textLimit, "Terms");
    // None passes, as the date then isn't part of the save; "" fails isDate() and is reported.
    if (input.date && RecordKind::editsDate(kind) && !isDate(*input.date))
        found.push_back("Enter the " + noun + "'s date as YYYY-MM-DD.");
    if (input.salespersonID) {
        // An identifier must be 1 to 40 ASCII digits. Bytes can be counted because anything but
        // ASCII digits is refused as well.
        if (!RecordKind::editsSalesperson(kind))
            found.push_back("A " + noun + "'s salesperson can't be changed here. Change it in Zoho Books.");
        else if (input.salespersonID->empty() || input.salespersonID->size() > 40 ||
                 !text::isASCIIDigits(*input.salespersonID))
            found.push_back("Choose a salesperson from the list.");
    }
    // Unlike the date, an empty due date is valid for every kind.
    if (!input.dueDate.empty()) {
        if (!RecordKind::hasDueDate(kind))
            found.push_back("A " + noun + " has no due date.");
        else if (!isDate(input.dueDate))
            found.push_back("Enter the date as YYYY-MM-DD, or leave it empty.");
    }
    for (const auto& [word, address] : {std::pair{"Billing", &input.billing}, std::pair{"Shipping", &input.shipping}}) {
        for (const AddressField& field : addressFields) {
            const std::string& value = (*address)[field.key];
            const std::string start = std::string(word) + " " + std::string(field.label);
            // The street has a limit of its own; the other six fields share one.
            tooLong(value, field.key == "address" ? streetLimit : addressLimit, start);
            if (hasControls(value)) found.push_back(start + " can't have line breaks or control characters.");
        }
    }
    // The empty case comes first because all_of() is true for no lines and would give the wrong
    // message.
    if (input.lines.empty())
        found.push_back("Keep at least one line.");
    else if (std::all_of(input.lines.begin(), input.lines.end(), [](const auto& line) { return line.category; }))
        found.push_back("Keep at least one line that isn't a section header or subtotal.");
    // Section headers and subtotals count toward the limit too.
    if (static_cast<int>(input.lines.size()) > lineLimit)
        found.push_back("A record can have at most " + std::to_string(lineLimit) + " lines.");
    if (input.charges) {
        const RecordCharges& sent = *input.charges;
        // The values are still checked after this, so one set of charges can give several
        // messages.
        if (!RecordKind::hasCharges(kind))
            found.push_back("A " + noun + " has no discount, shipping charge or adjustment here.");
        if (sent.discount) {
            const Decimal& value = sent.discount->value;
            // Written to catch 0 and negatives together. As percentages 12.5 passes, 100.5 is too
            // much and 12.345 has too many places; an amount has neither of those two limits.
            if (!(value > Decimal()))
                found.push_back("A discount has to be more than 0, or none.");
            else if (sent.discount->percent && value > Decimal(100))
                found.push_back("A discount can be at most 100%.");
            else if (sent.discount->percent && places(value) > 2)
                found.push_back("A percent discount can have at most 2 decimal places.");
        }
        // Shipping alone is tested for its sign; an adjustment may be negative.
        if (sent.shipping.isNegative()) found.push_back("The shipping charge can't be negative.");
        tooLong(sent.adjustmentDescription, adjustmentLabelLimit, "The adjustment's description");
        if (hasControls(sent.adjustmentDescription))
            found.push_back("The adjustment's description can't have line breaks or control characters.");
    }
    const bool retainer = kind == PlanwrightRecordKind::retainerInvoice;
    for (std::size_t at = 0; at < input.lines.size(); ++at) {
        const RecordLineInput& line = input.lines[at];
        const std::string prefix = "Line " + std::to_string(at + 1);
        if (!line.category) {
            const bool hasSKU = line.sku && !line.sku->empty();
            // A saved line may go without a SKU because its identifier already names it.
            if (!retainer && !(line.lineID && !line.lineID->empty()) && !hasSKU)
                found.push_back(prefix + ": choose an item SKU.");
            if (retainer) {
                if (hasSKU || (line.itemID && !line.itemID->empty()))
                    found.push_back(prefix + ": a " + noun + "'s lines have no item.");
                // Matches RecordEditForm::checkedInput(), which sends 1 for every retainer line.
                if (line.quantity != Decimal(1))
                    found.push_back(prefix + ": a " + noun + "'s lines are an amount, with no quantity.");
            }
            // The places are tested for positive quantities alone, so a line gets one message
            // about its quantity, not two: -1.23456789 is reported just for not being more than 0.
            if (line.quantity > Decimal() && places(line.quantity) > quantityPlaces)
                found.push_back(prefix + ": the quantity can have at most " + std::to_string(quantityPlaces) +
                                " decimal places.");
            else if (!(line.quantity > Decimal()))
                found.push_back(prefix + ": the quantity has to be more than 0.");
            if (line.rate.isNegative())
                found.push_back(prefix + ": the " + (RecordKind::linesHaveItems(kind) ? "rate" : "amount") +
                                " can't be negative.");
        } else {
            const std::string name = line.name.value_or("");
            // Just a header must have a name; other section lines may leave it empty. A missing
            // name counts as empty.
            if (line.category == RecordLine::Category::header && name.empty())
                found.push_back(prefix + ": name the section.");
            if (RecordInput::characters(name) > sectionNameLimit)
                found.push_back(prefix + ": a section's name can be at most " + std::to_string(sectionNameLimit) +
                                " characters.");
            if (hasControls(name))
                found.push_back(prefix + ": a section's name can't have line breaks or control characters.");
        }
        // Stands outside the branches above because sections have descriptions too.
        if (RecordInput::characters(line.description) > descriptionLimit)
            found.push_back(prefix + ": the description can be at most " + std::to_string(descriptionLimit) +
                            " characters.");
    }
    return found;
}

std::vector<RecordSaveField> RecordInput::unapplied(const RecordView& view) const
{
    const RecordInput input = trimmed();
    std::vector<RecordSaveField> fields;
    // A record that shows no salesperson counts as not applied when one was sent.
    if (input.salespersonID && (!view.salesperson || view.salesperson->id != *input.salespersonID))
        fields.push_back(RecordSaveField::salesperson);
    // An empty date asks for nothing that could be checked, so it is passed over.
    if (input.date && !input.date->empty() && *input.date != text::trimmed(view.date))
        fields.push_back(RecordSaveField::date);
    if (input.charges) {
        // Both sides go through plain(), so a discount of 0 on one matches none on the other.
        const RecordCharges sent = plain(*input.charges);
        // Sent charges that the record doesn't show at all count as not applied.
        bool applied = view.charges.has_value();
        if (applied) {
            RecordCharges held = plain(*view.charges);
            // With blocked charges and no discount sent, the save counts as not applied even if
            // the amounts happen to match.
            if (view.charges->blocked && !sent.discount) applied = false;
            // A description the server didn't state is stored as "", just like a cleared one.
            // Without this test a missing text would pass as proof that the clearing worked.
            if (input.clearsAdjustmentDescription && !view.charges->adjustmentDescriptionGiven) applied = false;
            // An untouched description is not compared.
            if (!sent.sendsAdjustmentDescription()) held.adjustmentDescription = sent.adjustmentDescription;
            if (!sent.sameAs(held)) applied = false;
        }
        if (!applied) fields.push_back(RecordSaveField::charges);
    }
    return fields;
}

std::string RecordInput::unappliedMessage(PlanwrightRecordKind kind, const std::vector<RecordSaveField>& fields)
{
    const std::string noun = RecordKind::noun(kind);
    // A salesperson alone gets its own advice, as it can be set elsewhere; combined with other
    // fields it becomes one phrase of the general message.
    if (fields.size() == 1 && fields.front() == RecordSaveField::salesperson)
        return "The " + noun +
               " was saved, but Zoho Books doesn't show the salesperson you chose. Reopen it to check, or change the "
               "salesperson in Zoho Books.";
    std::vector<std::string> phrases;
    for (const RecordSaveField field : fields) {
        switch (field) {
        case RecordSaveField::salesperson:
            phrases.emplace_back("the salesperson you chose");
            break;
        case RecordSaveField::date:
            phrases.emplace_back("the date you entered");
            break;
        case RecordSaveField::charges:
            phrases.emplace_back("the discount, shipping and adjustment you entered");
            break;
        }
    }
    std::string joined;
    for (std::size_t at = 0; at < phrases.size(); ++at) {
        // The last phrase is joined with "and": two give "A and B", three give "A, B and C". At
        // least one field is expected, since with none the sentence would name nothing.
        if (at > 0) joined += at + 1 == phrases.size() ? " and " : ", ";
        joined += phrases[at];
    }
    return "The " + noun + " was saved, but Zoho Books doesn't show " + joined +
           ". Reopen it to check what Zoho Books has before saving again.";
}

bool RecordInput::hasControls(std::string_view text) { return text::hasControlCharacters(text); }

// Counts what a reader sees as one character, so a letter with a combining accent is 1, however
// many bytes it takes.
int RecordInput::characters(std::string_view text) { return static_cast<int>(text::graphemeCount(text)); }

bool RecordInput::isDate(std::string_view text)
{
    // The length has to be tested first: it makes the fixed positions used below valid.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // With digits in all eight places, the conversions to int below can't throw or overflow.
    for (const std::size_t at : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[at] < '0' || text[at] > '9') return false;
    const int year = std::stoi(std::string(text.substr(0, 4)));
    const int month = std::stoi(std::string(text.substr(5, 2)));
    const int day = std::stoi(std::string(text.substr(8, 2)));
    // The month must be within 1 to 12 before it is used as an index into the day table.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 1900 and 2023 aren't, so "2024-02-29" is a date and
    // "2023-02-29" isn't.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
    return day <= last;
}

int RecordInput::places(const Decimal& value)
{
    // Counts the characters after the point: "12.345" has 6 characters with the point at index 2,
    // so 6 - 2 - 1 = 3. This relies on toString() writing plain digits without an exponent.
    const std::string plainText = value.toString();
    const auto point = plainText.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(plainText.size() - point - 1);
}

}  // namespace tarnel
