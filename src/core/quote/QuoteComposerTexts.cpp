/*
 * Words the composer's short texts from values its callers pass in, choosing singular or plural by
 * the number.
 */
#include "core/quote/QuoteComposerTexts.h"

#include "core/common/Format.h"

namespace tarnel::composertext {

std::string lineAndItemCount(std::size_t lines, const Decimal& items)
{
    return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " · " + itemCount(items);
}

std::string itemCount(const Decimal& items)
{
    return Format::quantity(items) + (items == Decimal(1) ? " item" : " items");
}

std::string linkCounts(std::size_t linked, std::size_t lines)
{
    // The counts are unsigned, so the subtraction would wrap to a huge number if linked were
    // larger; 5 linked of 4 lines gives 0 custom lines.
    const std::size_t custom = lines > linked ? lines - linked : 0;
    return std::to_string(linked) + " linked to an exact unique Books SKU · " + std::to_string(custom) +
           (custom == 1 ? " custom line" : " custom lines");
}

std::string taxRowLabel(const std::optional<std::string>& pictureTaxLabel, bool exempt)
{
    // The picture's label is tested before the exemption, so an exempt quote that has one still
    // shows the label.
    if (pictureTaxLabel) return *pictureTaxLabel + " · picture only";
    return exempt ? "Tax · exempt" : "Estimated tax";
}

std::string shippingApplied(const std::string& estimateSummary)
{
    return estimateSummary + ", now the shipping charge.";
}

std::optional<std::string> planwrightOmitted(std::size_t omittedLines)
{
    if (omittedLines == 0) return std::nullopt;
    return "Open in Planwright leaves out " + std::to_string(omittedLines) + (omittedLines == 1 ? " line" : " lines") +
           " without a SKU.";
}

}  // namespace tarnel::composertext
