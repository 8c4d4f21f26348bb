/*
 * Builds the trim sheet's sentences from a row, a design or the planner's settings, without
 * changing them. Where a row has design lines, they take the place of its plan, and in detail()
 * also of any warning about the typed text. onQuote() and missing() return empty text when there
 * is nothing to tell.
 */
#include "core/trim/TrimSheetText.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/shell/DesignShortcut.h"

#include <charconv>
#include <cmath>

namespace tarnel::TrimSheetText {

namespace {

std::string allowance(double percent)
{
    if (percent == std::round(percent)) return std::to_string(static_cast<std::int64_t>(percent)) + "%";
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 1);
    return std::string(buffer, written.ptr) + "%";
}

// The noun brings its own leading space. Only a count of exactly 1 stays singular, so 0 gives "0
// pieces".
std::string plural(std::int64_t count, const char* noun)
{
    return std::to_string(count) + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string source(const std::optional<DesignTrim>& design, const std::optional<DesignLink>& link)
{
    if (!design) return estimated;
    // The design's own name wins, then the link's title; the plain words serve when neither is
    // there.
    const std::string name = !design->designName.empty() ? design->designName : link ? link->title() : "the design";
    return "Exact counts from " + name + ", fitted to its floor plan by the Planwright, with its " +
           allowance(design->wastePercent) + " trim allowance.";
}

std::string askLabel(const DesignLink& link) { return "Get exact counts from " + link.title(); }

std::int64_t pieceCount(const TrimRow& row)
{
    if (!row.design) return row.plan().quantity;
    std::int64_t total = 0;
    for (const DesignTrim::Line& line : *row.design) total += line.quantity;
    return total;
}

std::string pieces(std::int64_t count) { return plural(count, " piece"); }

std::string detail(const TrimRow& row, bool invalid)
{
    if (row.design) {
        // An empty list differs from no design at all: the design was counted and this role came
        // out at nothing, so the estimate is not shown.
        if (row.design->empty()) return needsNone;
        std::vector<std::string> lines;
        for (const DesignTrim::Line& line : *row.design)
            lines.push_back(std::to_string(line.quantity) + " × " + line.sku + ": " +
                            TrimStock::feet(line.installedLength) + " in " +
                            plural(static_cast<std::int64_t>(line.cuts.size()), " cut"));
        return text::joined(lines, " · ");
    }
    // Tested before typedLength, so that text which reads as no length gets the warning rather
    // than the estimate's line.
    if (invalid) return invalidLength;
    if (!row.typedLength) {
        // With no estimated length the basis stands alone, without a "0′ 0″" after it.
        const double installed = row.estimate.installedLength();
        return row.estimate.basis() + (installed > 0 ? " · " + TrimStock::feet(installed) : "");
    }
    return "Typed: " + TrimStock::feet(row.plan().installedLength) + " as one run.";
}

std::string onQuote(const TrimRow& row)
{
    if (!row.item || !(row.onQuote > Decimal(0))) return {};
    return "The quote has " + Format::quantity(row.onQuote) + " " + row.item->sku + " now.";
}

std::string missing(const TrimPlanner::Settings& settings)
{
    if (settings.missing.empty()) return {};
    return "Not in the catalog here, so left off: " + text::joined(settings.missing, ", ") + ".";
}

std::string sets(const TrimPlanner::Settings& settings)
{
    std::vector<std::string> lines;
    for (const TrimPlanner::Quantity& line : settings.lines)
        lines.push_back(line.quantity < 1 ? "no " + line.item.sku : std::to_string(line.quantity) + " " + line.item.sku);
    return "Sets " + text::joined(lines, ", ") + " on the quote, replacing what it has of them.";
}

std::string keyHints(bool anyChoices, bool hasDesignLink)
{
    std::vector<std::string> hints{"↑↓ kind", designShortcutLabel("⌘T") + " tick"};
    if (anyChoices) hints.push_back(designShortcutLabel("⌘[") + " " + designShortcutLabel("⌘]") + " profile");
    if (hasDesignLink) hints.push_back(designShortcutLabel("⌘G") + " design's counts");
    hints.push_back(designShortcutLabel("↩") + " set");
    return text::joined(hints, " · ");
}

}  // namespace tarnel::TrimSheetText
