/*
 * Derives the sheet's wording from the review and the values passed in, keeping no state, so
 * callers ask again after a change. mark() sorts a row into one mark, look() gives that mark's
 * words, and counts() runs mark() over all rows to build the header's entries. The phrases that
 * count lines go through lines(), so they share one plural rule.
 */
#include "app/models/cabinetlist/CabinetListLabels.h"

#include "core/assistant/ListAssist.h"
#include "core/assistant/ListPicture.h"
#include "core/common/Text.h"
#include "core/quote/QuoteComposerTexts.h"

#include <map>

namespace tarnel {
namespace {

// look() indexes this by the enum's value, so the entries must keep the order in which
// CabinetListMark declares them. A new mark needs its entry here and a place in countOrder, or
// counts() would leave it out.
constexpr std::array<CabinetListLabels::MarkLook, 6> looks{{
    {"matched", "Matched", "matched"},
    {"check", "Check", "to check"},
    {"pick", "Pick one", "to pick"},
    {"missing", "Not found", "not found"},
    {"picked", "Picked", "picked"},
    {"suggested", "Suggested", "suggested"},
}};

// The counts line lists "suggested" before "picked", unlike the marks' own order.
constexpr std::array<CabinetListMark, 6> countOrder{CabinetListMark::matched,   CabinetListMark::check,
                                                    CabinetListMark::pick,      CabinetListMark::missing,
                                                    CabinetListMark::suggested, CabinetListMark::picked};

// Any count but 1 takes an "s", 0 included, so the noun must have a regular plural.
std::string counted(int count, std::string_view noun)
{
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

}  // namespace

// The first rule that fits wins, and index must be a valid row. Variants come before everything,
// so even an exact line asks for a pick while it has them; a version note then makes the row
// missing whatever its choice. A suggestion counts only while the row has a choice. After that the
// status decides: exact and likely lines ignore the choice, while choose and unmatched lines
// become picked once there is one.
CabinetListMark CabinetListLabels::mark(const CabinetListReview& review, int index)
{
    const CabinetListReviewRow& row = review.rows()[static_cast<std::size_t>(index)];
    if (!review.variants(index).empty()) return CabinetListMark::pick;
    if (review.versionNote(index)) return CabinetListMark::missing;
    if (row.assist && row.assist->suggested && row.choice) return CabinetListMark::suggested;
    switch (row.line.status) {
    case CabinetListStatus::exact:
        return CabinetListMark::matched;
    case CabinetListStatus::likely:
        return CabinetListMark::check;
    case CabinetListStatus::choose:
        return row.choice ? CabinetListMark::picked : CabinetListMark::pick;
    case CabinetListStatus::unmatched:
        break;
    }
    return row.choice ? CabinetListMark::picked : CabinetListMark::missing;
}

const CabinetListLabels::MarkLook& CabinetListLabels::look(CabinetListMark mark)
{
    return looks[static_cast<std::size_t>(mark)];
}

std::vector<CabinetListLabels::Count> CabinetListLabels::counts(const CabinetListReview& review)
{
    // A mark without rows never enters the map, so it is left out and not shown as 0: two matched
    // rows and one missing give "2 matched" and "1 not found".
    std::map<CabinetListMark, int> grouped;
    for (int index = 0; index < static_cast<int>(review.rows().size()); ++index) ++grouped[mark(review, index)];
    std::vector<Count> shown;
    for (const CabinetListMark each : countOrder)
        if (const auto found = grouped.find(each); found != grouped.end())
            shown.push_back(
                {each, found->second, std::to_string(found->second) + " " + std::string(look(each).countLabel)});
    return shown;
}

std::string CabinetListLabels::lines(int count) { return counted(count, "line"); }

std::vector<std::string> CabinetListLabels::summaryParts(const CabinetListEstimate& estimate)
{
    // The priced part is present even at 0, the others only above 0: 3 priced and 1 excluded give
    // "3 lines priced" and "1 left out".
    std::vector<std::string> parts{lines(estimate.priced) + " priced"};
    if (estimate.unresolved > 0) parts.push_back(std::to_string(estimate.unresolved) + " to pick");
    if (estimate.unpriced > 0) parts.push_back(std::to_string(estimate.unpriced) + " without a price");
    if (estimate.excluded > 0) parts.push_back(std::to_string(estimate.excluded) + " left out");
    return parts;
}

// The order of the checks matters: unresolved lines are reported before the additions are looked
// at, so a quantity appears only when no line is left to pick. Additions of 2 and 3 then count as
// 5, in replace mode too.
std::string CabinetListLabels::addTitle(const CabinetListReview& review, bool adding, bool replaceMode)
{
    if (adding) return "Adding…";
    const CabinetListEstimate estimate = review.estimate();
    if (estimate.unresolved > 0) return "Pick or leave out " + lines(estimate.unresolved);
    const std::vector<CabinetListAddition> additions = review.additions();
    if (additions.empty()) return "Pick items to add";
    // Units, as the composer counts the quote's items, not lines.
    Decimal units;
    for (const CabinetListAddition& addition : additions) units += addition.quantity;
    if (replaceMode) return "Replace with " + composertext::itemCount(units);
    return "Add " + composertext::itemCount(units) + " to the quote";
}

std::string CabinetListLabels::replaceLabel(int quoteLines)
{
    if (quoteLines <= 0) return {};
    return "Replace the " + lines(quoteLines) + " on the quote";
}

std::string CabinetListLabels::ignoredLabel(int count)
{
    // Verb and noun follow the count together: "1 row isn't an item", "2 rows aren't items".
    return counted(count, "row") + (count == 1 ? " isn't an item" : " aren't items");
}

std::string CabinetListLabels::ignoredRow(const CabinetListIgnoredRow& row)
{
    return "Line " + std::to_string(row.row) + ": “" + row.text + "”";
}

std::string CabinetListLabels::sourceLine(const CabinetListLine& line)
{
    return "Line " + std::to_string(line.row) + ": “" + line.text + "”";
}

std::string CabinetListLabels::joinEntry(const CabinetListPastedRow& next)
{
    constexpr std::size_t shown = 40;
    // Measured and cut in scalars, not bytes, so the cut can't fall inside a multi-byte character:
    // 40 stay whole, 41 become the first 40 and an ellipsis. The local doesn't hide the namespace
    // of the same name, because a name before :: is looked up only among namespaces and types.
    std::string text = next.text;
    if (text::scalars(text).size() > shown) text = text::firstScalars(text, shown) + "…";
    return "Join with line " + std::to_string(next.row) + ": “" + text + "”";
}

std::string CabinetListLabels::joinSuggestion(const CabinetListPastedRow& next)
{
    return "Join with line " + std::to_string(next.row) + ": “" + next.text + "”";
}

std::string CabinetListLabels::splitSuggestion(const std::vector<std::string>& items)
{
    return splitTitle(static_cast<int>(items.size())) + ": " + text::joined(items, " · ");
}

// The parameter hides the function of the same name, so the call needs the class name in front.
std::string CabinetListLabels::splitTitle(int lines) { return "Split into " + CabinetListLabels::lines(lines); }

std::string CabinetListLabels::midSentence(std::string_view name)
{
    return name == DemoListAssistant::displayName ? "the demo" : std::string(name);
}

std::string CabinetListLabels::askTitle(std::string_view name, int rows)
{
    return "Ask " + midSentence(name) + " about " + lines(rows);
}

std::string CabinetListLabels::askHelp(std::string_view name)
{
    if (name == DemoListAssistant::displayName) return "The demo answers without contacting anything";
    return std::string(name) + " answers through Brimmoral's Planwright";
}

// The name opens a sentence here, so it is used as given and not passed through midSentence(). The
// text tells the user what is sent, so it has to stay in step with what a request holds.
std::string CabinetListLabels::askIntro(std::string_view name)
{
    return "Tarnel's rules couldn't settle some lines. " + std::string(name) +
           " can suggest items, or lines to split or join, for you to check; only those lines' text and the line "
           "after each (with the prices, phone numbers, and email addresses Tarnel recognizes taken out) and the "
           "catalog's SKUs and names are sent.";
}

std::string CabinetListLabels::readingLines(std::string_view name, int count)
{
    return std::string(name) + " is reading " + lines(count) + "…";
}

std::string CabinetListLabels::pictureSetup(const ListAssistant* assistant)
{
    // Null has to be ruled out first, since the next test dereferences the pointer. The demo is
    // recognised from the object here, where askHelp() has only the name to go by.
    if (!assistant) return std::string(ListPicture::setup);
    if (DemoListAssistant::is(*assistant)) return "The demo sends nothing; it fills in sample lines for any picture.";
    const std::string name = assistant->name();
    return name + " writes out the list in a picture for you to check. The whole picture is sent to " + name +
           ", so crop out anything else first.";
}

}  // namespace tarnel
