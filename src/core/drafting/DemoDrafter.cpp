/*
 * Builds a draft answer from the words alone, with patterns and a fixed item table, then hands it
 * to the same grounding as other answers. The words are first normalised to lowercase text with
 * digits; from that come either a whole-kitchen template or one line per clause, then assembly,
 * discount and delivery. The customer's name is read from the words as given, because its pattern
 * relies on capitals. demoDraft supplies the first reading and passes the result to proposal with
 * the pending draft and what was heard.
 */
#include "core/drafting/DemoDrafter.h"

#include "core/common/Text.h"
#include "core/drafting/AskText.h"
#include "core/drafting/DraftGrounding.h"
#include "core/drafting/DraftWords.h"
#include "core/drafting/JSPattern.h"

#include <charconv>

namespace tarnel::drafting {

namespace {

// One row of the table: words that match the pattern stand for this SKU, filed under this area.
// The pointers refer to string literals, so nothing owns or frees them.
struct DemoItem {
    JSPattern pattern;
    const char* sku;
    const char* area;
};

const std::vector<DemoItem>& demoItems()
{
    // The first matching row wins, so narrow patterns stand above broad ones. "sink base" gives
    // SB30_WS and "36 inch base" gives B36_WS; with the general base row higher up, both would
    // turn into B30_WS.
    static const std::vector<DemoItem> items{
        {JSPattern("sink"), "SB30_WS", "Sink wall"},
        {JSPattern("drawer"), "DB12_WS", "Drawers"},
        {JSPattern("pantry"), "P24_WS", "Tall"},
        {JSPattern("vanity"), "V24_WS", "Vanity"},
        {JSPattern("(?:pull|roll)[- ]?outs?|trays?"), "ROLL-OUT18", "Accessories"},
        {JSPattern("bridge|over the (?:fridge|refrigerator)"), "W3015_WS", "Wall cabinets"},
        {JSPattern("(?:wall|upper)s?(?: cabinets?)?"), "W0936_WS", "Wall cabinets"},
        {JSPattern("36(?:[- ]inch)? base"), "B36_WS", "Base cabinets"},
        {JSPattern("18(?:[- ]inch)? base"), "B18_WS", "Base cabinets"},
        {JSPattern("bases?(?: cabinets?)?"), "B30_WS", "Base cabinets"},
        {JSPattern("fillers?"), "BF3_WS", "Accessories"},
        {JSPattern("crown"), "CM4_WS", "Accessories"},
        {JSPattern("end panels?"), "BEP_WS", "Accessories"}};
    return items;
}

// The whole string must be a number: "12.5" is read, while an empty string or "1 50" gives nothing
// because parsing fails or stops early.
std::optional<double> demoNumber(const std::string& digits)
{
    double value = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// The text arguments must not be null, since each is made into a std::string.
DraftAnswer::Line demoLine(const char* action, const char* sku, double quantity, const char* reason,
                           const char* source, const char* area)
{
    return DraftAnswer::Line{std::string(action), std::string(sku), quantity,         std::nullopt, false,
                             std::string(reason), std::string(source), std::string(area)};
}

std::vector<DraftAnswer::Line> kitchenLines(const std::string& prepared)
{
    // A plain substring search, so "drawers" also marks the drawer line as said. Template lines
    // nobody mentioned are marked as assumed.
    auto saidWhen = [&prepared](const char* word) {
        return prepared.find(word) != std::string::npos ? "said" : "assumed";
    };
    std::vector<DraftAnswer::Line> lines{
        demoLine("add", "SB30_WS", 1, "Sink base under the window", saidWhen("sink"), "Base cabinets"),
        demoLine("add", "B30_WS", 2, "Base cabinets on the sink wall", "assumed", "Base cabinets"),
        demoLine("add", "DB12_WS", 1, "Drawers by the range", saidWhen("drawer"), "Base cabinets"),
        demoLine("add", "B18_WS", 1, "Base cabinet to finish the run", "assumed", "Base cabinets"),
        demoLine("add", "W0936_WS", 2, "Wall cabinets beside the window", "assumed", "Wall cabinets"),
        demoLine("add", "W3015_WS", 1, "Bridge cabinet over the refrigerator", "assumed", "Wall cabinets")};
    if (prepared.find("pantry") != std::string::npos) {
        lines.push_back(demoLine("add", "P24_WS", 1, "Pantry you asked for", "said", "Tall"));
    }
    return lines;
}

// Each clause gives at most one line. "2 sink bases and 1 pantry" splits at "and" into SB30_WS
// with 2 and P24_WS with 1; a clause that matches no table row is dropped.
std::vector<DraftAnswer::Line> clauseLines(const std::string& prepared)
{
    // "with" ends a clause, but the word boundaries keep "without" whole, so the removal pattern
    // below can still see it.
    static const JSPattern demoClauses(",|\\band\\b|\\bplus\\b|\\bwith\\b|\\.|;");
    static const JSPattern removing("\\b(?:remove|drop|delete|no|without|take off|get rid of)\\b");
    static const JSPattern sizedBase("\\b(?:36|18)(?:[- ]inch)? base");
    // Skips a number followed by inch, a quote mark or a percent, so "2 30-inch bases" counts 2
    // and "30-inch base" has no count.
    static const JSPattern demoCount("\\b(\\d{1,3})\\b(?![- ]?(?:inch|\"|percent|%))");
    // "uppers 36 tall" gives a size, not a count; "2 tall pantry cabinets" still counts two.
    static const JSPattern sized("\\b(?:\\d{2,3}|\\d(?=[- ]?(?:tall|wide|deep|high)\\s*$))[- ]?(?:tall|wide|deep|high)\\b",
                                 "g");
    std::vector<DraftAnswer::Line> lines;
    for (const auto& piece : demoClauses.split(prepared)) {
        const DemoItem* item = nullptr;
        for (const auto& row : demoItems()) {
            if (row.pattern.test(piece)) {
                item = &row;
                break;
            }
        }
        if (item == nullptr) {
            continue;
        }
        // A removal is a "set" to 0, whatever number the clause holds.
        if (removing.test(piece)) {
            lines.push_back(demoLine("set", item->sku, 0, "You asked to remove it", "said", item->area));
            continue;
        }
        double quantity = 1;
        // Sizes are struck out before the count is read. "3 36 inch bases" becomes "3 bases" and
        // counts 3; "36 base" becomes "base", finds no number and stays at 1.
        if (auto count = demoCount.exec(sized.replace(sizedBase.replace(piece, "base"), ""))) {
            quantity = demoNumber((*count)[1].value_or(std::string())).value_or(1);
        }
        lines.push_back(demoLine("add", item->sku, quantity, "You asked for it", "said", item->area));
    }
    return lines;
}

}  // namespace

DraftAnswer demoAnswer(std::string_view words, bool editing)
{
    static const JSPattern article("\\b(?:a|an|one)\\b", "g");
    static const JSPattern couple("\\b(?:a couple of|a couple|a pair of)\\b", "g");
    static const JSPattern kitchen("\\b(?:kitchen|l-shaped|galley|10 by 10|10x10)\\b");
    static const JSPattern assembledWord("\\bassembled\\b");
    static const JSPattern unassembledWord("\\bunassembled\\b");
    static const JSPattern demoPercent("(\\d+(?:\\.\\d+)?)\\s*(?:%|percent)(?: off| discount)?");
    // The amount may follow the word or come before it, so it lands in group 1 or group 2.
    static const JSPattern demoDelivery(
        "(?:delivery|shipping)(?: fee| of| is| for)?\\s*\\$?(\\d+(?: \\d{2}\\b)?)|\\$?(\\d+(?: \\d{2})?)\\s*"
        "(?:dollars )?(?:for )?(?:delivery|shipping)");
    static const JSPattern demoName("\\b(?:for|customer is|quote for)\\s+([A-Z][a-z]+(?: [A-Z][a-z]+)?)");
    static const JSPattern demoArticle("^(?:The|A|An)\\b");

    std::string prepared = DraftWords::spokenNumbers(text::lowercased(words));
    // Has to come before the article step, which would turn "a couple of" into "1 couple of" and
    // hide it from this pattern.
    prepared = couple.replace(prepared, "2");
    prepared = article.replace(prepared, "1");

    DraftAnswer answer;
    // While editing, the word "kitchen" must not add the template's lines on top of what is there,
    // so the clauses are read instead.
    if (kitchen.test(prepared) && !editing) {
        answer.lines = kitchenLines(prepared);
        answer.suggestions = std::vector<DraftAnswer::Suggestion>{
            {std::string("CM4_WS"), 3.0, std::string("Crown molding along the wall cabinets")},
            {std::string("TOUCHUP KIT_WS"), 1.0, std::string("Touch-up kit for the doors")}};
    } else {
        answer.lines = clauseLines(prepared);
    }
    // "unassembled" alone doesn't match the first pattern, as no word boundary stands before its
    // "assembled". The second test covers words that name both, where no mode is chosen.
    if (assembledWord.test(prepared) && !unassembledWord.test(prepared)) {
        answer.assembly = "assembled";
    }
    DraftAnswer::Pricing pricing;
    if (auto percent = demoPercent.exec(prepared)) {
        pricing.discountPercent = demoNumber((*percent)[1].value_or(std::string()));
    }
    if (auto delivery = demoDelivery.exec(prepared)) {
        std::string amount = (*delivery)[1] ? *(*delivery)[1] : (*delivery)[2].value_or(std::string());
        // Joins an amount heard in two parts: "delivery 1 50" is captured as "1 50" and becomes
        // 150. demoNumber would refuse it with the space.
        if (auto space = amount.find(' '); space != std::string::npos) {
            amount.erase(space, 1);
        }
        pricing.delivery = demoNumber(amount);
    }
    answer.pricing = pricing;
    DraftAnswer::Customer customer;
    // The pattern can also catch a capitalised article after "for"; such a match is no name and is
    // dropped.
    if (auto name = demoName.exec(words); name && !demoArticle.test((*name)[1].value_or(std::string()))) {
        customer.name = (*name)[1];
    }
    // Pricing and customer are filled into the answer even when empty, so their fields are checked
    // one by one. When nothing was found, a sample request is shown instead of the assumptions.
    const bool nothingFound = answer.lines.empty() && !answer.assembly && !pricing.discountPercent &&
                              !pricing.delivery && !customer.name;
    answer.customer = customer;
    if (nothingFound) {
        answer.message = "In the demo, try “a small kitchen with a sink base, two 30-inch bases and wall cabinets, "
                         "assembled, for Dana Whitfield”.";
    } else {
        answer.assumptions = std::vector<std::string>{
            "Demo drafting: nothing is sent to Brimmoral's AI in the demo, and the demo catalog is small."};
    }
    return answer;
}

Proposal demoDraft(const DraftContext& context, const DraftAsk& ask)
{
    // No readings gives an empty description, which leads to the sample message. The context's
    // quote is dereferenced next, so it must be set.
    const std::string description = ask.readings.empty() ? std::string() : ask.readings.front();
    const bool editing = !context.quote->lines().empty() || ask.pending.has_value();
    return proposal(context, demoAnswer(description, editing), ask.pending, heardFor(ask), ask.readings, false);
}

}  // namespace tarnel::drafting
