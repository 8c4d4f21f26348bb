/*
 * Writes the text of a drafting turn from the quote, the pending draft and the words said. askText
 * wraps each part in a tagged block and takes the first block from quoteText, which joins one part
 * each for customer, lines and charges with what the draft adds. The line table is keyed so that a
 * draft change lands on the row it concerns, and doubledSKUs decides which rows need the line's ID
 * as key. heardFor works apart from the message and returns plain texts. Nothing here alters the
 * quote or the draft.
 */
#include "core/drafting/AskText.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/drafting/DraftWords.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace tarnel::drafting {

namespace {

// Lines in first-insertion order, replaceable in place by key.
class OrderedLines {
public:
    // A known key keeps its place and only its text changes; a new key goes to the end. A key that
    // was removed and is set again therefore moves to the end. keys_ holds the order and texts_
    // the content, and both must hold the same keys, since joined looks each one up with at.
    void set(const std::string& key, std::string text)
    {
        auto found = texts_.find(key);
        if (found != texts_.end()) {
            found->second = std::move(text);
            return;
        }
        keys_.push_back(key);
        texts_.emplace(key, std::move(text));
    }
    void remove(const std::string& key)
    {
        if (texts_.erase(key) > 0) {
            keys_.erase(std::find(keys_.begin(), keys_.end(), key));
        }
    }
    bool empty() const { return keys_.empty(); }
    std::string joined() const
    {
        std::string result;
        for (const auto& key : keys_) {
            result += '\n';
            result += texts_.at(key);
        }
        return result;
    }

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::string> texts_;
};

// The assembly fee typed on the quote picture: "$1,250" reads 1250; empty is zero; negative or
// unreadable text gives none.
std::optional<Decimal> assemblyFeeAmount(std::string_view feeText)
{
    std::string cleaned;
    for (char character : text::trimmed(feeText)) {
        if (character != ',') {
            cleaned += character;
        }
    }
    if (!cleaned.empty() && cleaned.front() == '$') {
        cleaned.erase(0, 1);
    }
    // Tested after the commas and the dollar sign are gone, so "$" alone also reads as zero and
    // not as unreadable.
    if (cleaned.empty()) {
        return Decimal();
    }
    auto amount = Decimal::parse(cleaned);
    if (!amount || amount->isNaN() || amount->isNegative()) {
        return std::nullopt;
    }
    // Ties go to the even cent: 12.345 becomes 12.34 and 12.355 becomes 12.36.
    return amount->roundedHalfEven(2);
}

std::string lineLabel(const QuoteDraftLine& line) { return line.sku.empty() ? line.name : line.sku; }

// Gives only the state of the customer, never the name itself. A new customer being set up takes
// precedence over a name already present, and the draft's own wish is added as a mark behind the
// state.
std::string customerPart(const DraftQuote& quote, const std::optional<Proposal>& pending)
{
    std::string state = "none yet";
    if (quote.isNewCustomer()) {
        state = "new customer being set up";
    } else if (!text::trimmed(quote.sheet().prospectName).empty() || quote.draft().customer()) {
        state = "named";
    }
    std::string mark;
    if (pending) {
        if (auto name = pending->details["customerName"]) {
            auto textValue = name->string();
            // An empty string means the draft clears the name, so it is told apart before the
            // truthiness test. A value that is neither an empty string nor truthy leaves the state
            // unmarked.
            if (textValue && textValue->empty()) {
                mark = " (draft takes it off)";
            } else if (name->isTruthy()) {
                mark = " (draft names one)";
            }
        }
    }
    return "Customer: " + state + mark;
}

// Builds the rows in three steps whose order matters: the quote's lines, then the included draft
// changes over them, then, for a draft that starts over, the removal of lines that no change
// refers to by ID.
std::string linesPart(const DraftContext& context, const std::optional<Proposal>& pending)
{
    const auto& lines = context.quote->lines();
    const auto doubled = doubledSKUs(lines);
    // Lines sharing a SKU would overwrite each other under one key, so they are keyed by
    // sourceItemID. With two lines of B30 and one of W12, the rows get two IDs and "W12" as keys.
    auto keyOf = [&doubled](const QuoteDraftLine& line) {
        return doubled.count(line.sku) > 0 ? line.sourceItemID : lineLabel(line);
    };
    OrderedLines table;
    std::unordered_map<std::string, std::string> keyByID;
    for (const auto& line : lines) {
        std::string text = lineLabel(line) + " × " + Format::quantity(line.quantity, context.locale);
        if (doubled.count(line.sku) > 0) {
            text += " (one of several lines with this SKU; change it on the quote)";
        }
        table.set(keyOf(line), std::move(text));
        keyByID[line.sourceItemID] = keyOf(line);
    }
    if (pending) {
        std::string currency = context.quote->currencyCode().empty() ? "USD" : context.quote->currencyCode();
        for (const auto& change : pending->changes) {
            if (!change.included) {
                continue;
            }
            // A change without a line ID, or with an ID the quote does not hold, falls back to its
            // SKU. It then replaces the row under that key or becomes a new row at the end.
            std::string key = change.sku;
            if (change.lineID) {
                if (auto found = keyByID.find(*change.lineID); found != keyByID.end()) {
                    key = found->second;
                }
            }
            // A quantity of zero takes the row out; if no row has the key, nothing happens.
            if (change.after.isZero()) {
                table.remove(key);
                continue;
            }
            // The bracket stays open while the optional parts are added and is closed in the set
            // call, giving for example "B30 × 2 (draft, island: matches the plan)".
            std::string text = change.sku + " × " + Format::quantity(change.after, context.locale) + " (draft";
            if (change.price) {
                text += ", " + Format::price(change.price, currency, context.locale) + " each";
            }
            if (!change.area.empty()) {
                text += ", " + change.area;
            }
            if (!change.reason.empty()) {
                text += ": " + change.reason;
            }
            table.set(key, text + ")");
        }
        if (pending->startOver) {
            // The IDs come from all changes, included or not, so a line whose change was left out
            // still counts as referred to and its row stays as the quote has it.
            std::unordered_set<std::string> kept;
            for (const auto& change : pending->changes) {
                if (change.lineID) {
                    kept.insert(*change.lineID);
                }
            }
            for (const auto& line : lines) {
                if (kept.count(line.sourceItemID) == 0) {
                    table.remove(keyOf(line));
                }
            }
        }
    }
    return table.empty() ? "Lines: none" : "Lines:" + table.joined();
}

// Describes the charges of the quote itself; the draft's pricing is not mixed in, and quoteText
// adds it as a line of its own.
std::string chargesPart(const DraftContext& context)
{
    const DraftQuote& quote = *context.quote;
    std::string currency = quote.currencyCode().empty() ? "USD" : quote.currencyCode();
    auto money = [&](const Decimal& value) { return Format::price(value, currency, context.locale); };
    std::string discount = "no discount";
    if (const auto& quoteDiscount = quote.draft().discount) {
        discount = quoteDiscount->kind == QuoteDiscount::Kind::percentage
                       ? "discount " + Format::quantity(quoteDiscount->value, context.locale) + "%"
                       : "discount " + money(quoteDiscount->value);
    }
    std::string tax = "sales tax";
    // A tax choice other than "none" or one starting with "exempt:" reads as "sales tax", an empty
    // one included. The rfind call with position 0 is a prefix test.
    if (quote.taxChoice() == "none") {
        tax = "no sales tax";
    } else if (quote.taxChoice().rfind("exempt:", 0) == 0) {
        tax = "tax exempt";
    }
    const Decimal& shipping = quote.draft().shippingCharge;
    std::string delivery = shipping.isZero() ? "no delivery fee" : "delivery " + money(shipping);
    // Unreadable or negative fee text counts as zero here and so shows as "no assembly fee".
    Decimal fee = assemblyFeeAmount(quote.sheet().assemblyFeeText).value_or(Decimal());
    std::string assembly = fee.isZero() ? "no assembly fee" : "assembly " + money(fee);
    return "Charges: " + discount + ", " + tax + ", " + delivery + ", " + assembly;
}

std::string block(const std::string& tag, const std::string& content)
{
    return "<" + tag + ">\n" + content + "\n</" + tag + ">";
}

}  // namespace

std::set<std::string> doubledSKUs(const std::vector<QuoteDraftLine>& lines)
{
    std::set<std::string> seen;
    std::set<std::string> doubled;
    for (const auto& line : lines) {
        // insert reports false from the second appearance on, and the set keeps a SKU found three
        // times only once.
        if (!line.sku.empty() && !seen.insert(line.sku).second) {
            doubled.insert(line.sku);
        }
    }
    return doubled;
}

std::string quoteText(const DraftContext& context, const std::optional<Proposal>& pending)
{
    std::vector<std::string> parts{customerPart(*context.quote, pending), linesPart(context, pending)};
    // linesPart has dropped rows of the old lines by now, so this list, taken straight from the
    // quote, still tells what is being replaced and in what quantities.
    if (pending && pending->startOver) {
        std::vector<std::string> replaced;
        for (const auto& line : context.quote->lines()) {
            replaced.push_back(lineLabel(line) + " × " + Format::quantity(line.quantity, context.locale));
        }
        parts.push_back("The draft replaces the quote's lines: " + text::joined(replaced, ", "));
    }
    parts.push_back(chargesPart(context));
    if (pending && !pending->pricing.isEmpty()) {
        std::vector<std::string> entries;
        for (const auto& entry : pending->pricing.entries()) {
            entries.push_back(entry.first + " " + entry.second.text());
        }
        parts.push_back("Draft charges: " + text::joined(entries, ", "));
    }
    if (pending && !pending->then.empty()) {
        parts.push_back("Draft then: " + text::joined(pending->then, ", "));
    }
    return text::joined(parts, "\n");
}

std::string askText(const DraftContext& context, const DraftAsk& ask)
{
    std::vector<std::string> blocks{block("quote", quoteText(context, ask.pending))};
    if (ask.pending && !ask.pending->assumptions.empty()) {
        blocks.push_back(block("draft_assumptions", text::joined(ask.pending->assumptions, "\n")));
    }
    if (ask.pending && !ask.pending->questions.empty()) {
        std::vector<std::string> questions;
        for (const auto& question : ask.pending->questions) {
            questions.push_back(question.question);
        }
        blocks.push_back(block("your_questions", text::joined(questions, "\n")));
    }
    if (!ask.earlier.empty()) {
        std::vector<std::string> turns;
        for (const auto& turn : ask.earlier) {
            turns.push_back("They said: " + turn.said + "\nThen: " + turn.outcome);
        }
        blocks.push_back(block("earlier", text::joined(turns, "\n")));
    }
    // A turn without readings still says so, as the AI has always seen it.
    blocks.push_back(block("said", ask.readings.empty() ? std::string("undefined") : ask.readings.front()));
    // The first reading has already gone out as "said", so only the others are listed. The size
    // check also keeps begin() + 1 within the vector.
    if (ask.readings.size() > 1) {
        blocks.push_back(
            block("other_readings",
                  text::joined(std::vector<std::string>(ask.readings.begin() + 1, ask.readings.end()), "\n")));
    }
    if (ask.note && !ask.note->empty()) {
        blocks.push_back(block("note", *ask.note));
    }
    return text::joined(blocks, "\n\n");
}

// Starts from all readings and adds question texts only when some reading is a yes and a draft is
// pending. Without a yes the readings come back unchanged.
std::vector<std::string> heardFor(const DraftAsk& ask)
{
    std::vector<std::string> heard = ask.readings;
    bool saidYes = false;
    for (const auto& reading : ask.readings) {
        saidYes = saidYes || DraftWords::isYes(reading);
    }
    if (!saidYes || !ask.pending) {
        return heard;
    }
    // A question counts as yes-or-no when one of its options is a yes; the break keeps it from
    // being listed twice. The pointers refer into ask.pending and are used only within this call.
    std::vector<const DraftQuestion*> yesOrNo;
    for (const auto& question : ask.pending->questions) {
        for (const auto& option : question.options) {
            if (DraftWords::isYes(option)) {
                yesOrNo.push_back(&question);
                break;
            }
        }
    }
    // A bare yes is grounded against the words of the question it answers.
    if (ask.answered) {
        for (const DraftQuestion* question : yesOrNo) {
            if (question->question == *ask.answered) {
                heard.push_back(question->question);
            }
        }
    } else if (yesOrNo.size() == 1) {
        // With no answered question named, the yes is tied to a question only if exactly one could
        // take it. With two open yes-or-no questions it stays unclear which is meant, so neither
        // is added.
        heard.push_back(yesOrNo.front()->question);
    }
    return heard;
}

}  // namespace tarnel::drafting
