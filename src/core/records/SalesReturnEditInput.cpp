/*
 * Carries the values of one sales return save, checks them against the view they were made for and
 * writes them as JSON. json() and problems() both work on a trimmed copy, so callers needn't trim
 * first and the checks see the same text that is sent. Receipts are compared by sameAs(), which
 * looks at content and not at line order; the view uses it to decide which receipts are replaced.
 * A missing receipt list means the receipts stay as they are, and the checks then count what the
 * view's receipts hold.
 */
#include "core/records/SalesReturnEditInput.h"

#include "core/common/Text.h"
#include "core/records/RecordInput.h"
#include "core/records/SalesReturnEditView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace tarnel {

namespace {

using Line = SalesReturnEditInput::Line;

// The lines above 0 by id and quantity, sorted: what a receipt receives, whatever the order. Equal
// keys are equal "id=quantity" texts, the quantity in its plain form (1.50 is 1.5).
std::vector<std::pair<std::string_view, Decimal>> lineKeys(const std::vector<Line>& lines)
{
    // The keys view the ids inside the given lines, so those lines must outlive the result.
    std::vector<std::pair<std::string_view, Decimal>> keys;
    for (const Line& line : lines)
        if (line.quantity > Decimal()) keys.emplace_back(line.lineID, line.quantity);
    // Sorting by quantity after id gives repeated ids a fixed order too. B 1, C 0, A 2 becomes A
    // 2, B 1, and so does A 2, B 1.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second < b.second;
    });
    return keys;
}

Json linesJson(const std::vector<Line>& lines)
{
    // Starts as an explicit array so that no lines are written as [] and not as null.
    Json list = Json::array();
    for (const Line& line : lines) list.push_back({{"lineId", line.lineID}, {"quantity", jsonNumber(line.quantity)}});
    return list;
}

// Puts a limit between two pieces of text that bring their own spaces: "The reason can be at most
// ", 1000 and " characters." make one sentence. Messages so follow the constants when a limit
// changes.
std::string count(std::string_view before, int limit, std::string_view after)
{
    return std::string(before) + std::to_string(limit) + std::string(after);
}

}  // namespace

// Copies the receipt as it stands: nothing is trimmed, repeated lines stay separate and lines at 0
// are kept. sameAs() evens out the notes, the order and the zeros, but not the date.
SalesReturnEditInput::Receipt SalesReturnEditInput::Receipt::from(const SalesReturnReceipt& receipt)
{
    Receipt copy{receipt.id, receipt.date, receipt.notes, {}};
    for (const SalesReturnReceipt::Line& line : receipt.lines) copy.lines.push_back({line.lineID, line.quantity});
    return copy;
}

// The ids aren't compared, so the caller has to pair the receipts up first. The date must match
// exactly, spaces included.
bool SalesReturnEditInput::Receipt::sameAs(const Receipt& other) const
{
    return date == other.date && text::trimmed(notes) == text::trimmed(other.notes) &&
           lineKeys(lines) == lineKeys(other.lines);
}

// No value means the input doesn't mention the line, which callers treat as unchanged; that is
// different from a quantity of 0.
std::optional<Decimal> SalesReturnEditInput::quantity(std::string_view lineID) const
{
    for (const Line& line : lines)
        if (line.lineID == lineID) return line.quantity;
    return std::nullopt;
}

SalesReturnEditInput SalesReturnEditInput::trimmed() const
{
    SalesReturnEditInput input = *this;
    input.number = text::trimmed(number);
    input.date = text::trimmed(date);
    input.reason = text::trimmed(reason);
    // A missing list stays missing and doesn't turn into an empty one, since json() and problems()
    // tell the two apart.
    if (input.receipts) {
        for (Receipt& receipt : *input.receipts) {
            receipt.date = text::trimmed(receipt.date);
            receipt.notes = text::trimmed(receipt.notes);
        }
    }
    return input;
}

Json SalesReturnEditInput::json() const
{
    const SalesReturnEditInput input = trimmed();
    Json body{
        {"number", input.number}, {"date", input.date}, {"reason", input.reason}, {"lines", linesJson(input.lines)}};
    if (input.receipts) {
        Json list = Json::array();
        for (const Receipt& receipt : *input.receipts)
            list.push_back({{"id", receipt.id},
                            {"date", receipt.date},
                            {"notes", receipt.notes},
                            {"lines", linesJson(receipt.lines)}});
        // The key is written in both cases, as an array or as null, while "amounts" appears only
        // with a confirmed value.
        body["receipts"] = std::move(list);
    } else {
        body["receipts"] = nullptr;
    }
    if (input.confirmedValue) body["amounts"] = {{"confirmed", true}, {"value", jsonNumber(*input.confirmedValue)}};
    return body;
}

std::vector<std::string> SalesReturnEditInput::problems(const SalesReturnEditView& view) const
{
    const SalesReturnEditInput input = trimmed();
    std::vector<std::string> problems;
    const int places = RecordInput::quantityPlaces;
    if (input.number.empty()) problems.emplace_back("Enter the sales return number.");
    // Counts graphemes, so a letter with a combining accent is one character, not two. Exactly 100
    // passes.
    if (text::graphemeCount(input.number) > numberLimit)
        problems.push_back(count("The sales return number can be at most ", numberLimit, " characters."));
    if (RecordInput::hasControls(input.number))
        problems.emplace_back("The sales return number can't have line breaks or control characters.");
    if (!RecordInput::isDate(input.date)) problems.emplace_back("Enter the sales return date as YYYY-MM-DD.");
    if (text::graphemeCount(input.reason) > reasonLimit)
        problems.push_back(count("The reason can be at most ", reasonLimit, " characters."));

    for (const SalesReturnLine& line : view.lines) {
        const auto quantity = input.quantity(line.lineID);
        // Only changed quantities are checked here, so a line that already stands outside these
        // rules doesn't block an edit elsewhere. A line standing at 0 may stay at 0, but one
        // lowered from 3 to 0 is refused.
        if (!quantity || *quantity == line.quantity) continue;
        if (*quantity <= Decimal())
            problems.push_back(
                line.label() +
                ": enter a quantity above 0. To return none of it, change the return in Zoho Inventory.");
        else if (*quantity > Decimal(maxQuantity))
            problems.push_back(line.label() + ": the quantity is too large.");
        else if (RecordInput::places(*quantity) > places)
            problems.push_back(line.label() + count(": the quantity can have at most ", places, " decimal places."));
    }

    if (input.receipts) {
        // Looks only at receipts that differ from the view's; one that is sent back unchanged
        // isn't held to these rules.
        for (const SalesReturnReceipt& replaced : view.replacedReceipts(input)) {
            // The search always finds a receipt, because replacedReceipts() returns only those
            // whose id is in this same input. That is why own is used below without a check.
            const auto own = std::find_if(input.receipts->begin(), input.receipts->end(),
                                          [&](const Receipt& receipt) { return receipt.id == replaced.id; });
            const std::string label = replaced.label();
            if (!RecordInput::isDate(own->date)) problems.push_back(label + ": enter the receipt date as YYYY-MM-DD.");
            if (text::graphemeCount(own->notes) > notesLimit)
                problems.push_back(label + count(": the notes can be at most ", notesLimit, " characters."));
            // Searches the raw lines, since lineKeys() drops everything that isn't above 0.
            const auto negative = std::any_of(own->lines.begin(), own->lines.end(),
                                              [](const Line& line) { return line.quantity < Decimal(); });
            const auto tooFine = std::any_of(own->lines.begin(), own->lines.end(), [&](const Line& line) {
                return RecordInput::places(line.quantity) > places;
            });
            if (negative)
                problems.push_back(label + ": enter each received quantity as 0 or more.");
            else if (tooFine)
                problems.push_back(label +
                                   count(": a received quantity can have at most ", places, " decimal places."));
            // Zeros don't count as receiving. A receipt whose one line is -1 gets this message as
            // well as the one about negative quantities.
            if (lineKeys(own->lines).empty())
                problems.push_back(label +
                                   " has to receive something. To remove a receipt, delete it in Zoho Inventory.");
        }
    }

    // Adds up per line what all receipts receive once the save is done: the input's receipts if it
    // has any list, otherwise the view's. A new entry starts at 0, so += works from the first
    // receipt on.
    std::map<std::string, Decimal, std::less<>> received;
    if (input.receipts) {
        for (const Receipt& receipt : *input.receipts)
            for (const Line& own : receipt.lines) received[own.lineID] += own.quantity;
    } else {
        for (const SalesReturnReceipt& receipt : view.receipts)
            for (const SalesReturnReceipt::Line& own : receipt.lines) received[own.lineID] += own.quantity;
    }
    std::map<std::string, Decimal, std::less<>> returned;
    // emplace keeps the first quantity for a repeated id, the same one quantity() returns.
    for (const Line& line : input.lines) returned.emplace(line.lineID, line.quantity);
    for (const SalesReturnLine& line : view.lines) {
        // A line that no receipt records has received nothing, and is checked against that.
        const auto receivedOf = received.find(line.lineID);
        const Decimal got = receivedOf == received.end() ? Decimal() : receivedOf->second;
        const auto given = returned.find(line.lineID);
        // Runs for unchanged lines too, since editing a receipt alone can break the balance.
        // Receipts of 2 and 1 add up to 3: returning 3 passes, returning 2 is reported. A line the
        // input leaves out is measured by the view's quantity.
        if ((given == returned.end() ? line.quantity : given->second) < got)
            problems.push_back(line.label() +
                               " would be received more than it is returned. Lower what its receipts receive, or "
                               "return more of it.");
    }
    return problems;
}

}  // namespace tarnel
