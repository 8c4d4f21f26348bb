/*
 * Composes the sentences shown for a quote's run from a view, with the clock, locale and time zone
 * handed in by the caller. Parts are added only when their value is present, so a sparse view
 * gives a shorter sentence and no gaps.
 */
#include "core/salesorders/SalesOrderTexts.h"

#include "core/common/Format.h"
#include "core/common/FormatDate.h"
#include "core/common/Text.h"
#include "core/salesorders/SalesOrderView.h"

#include <vector>

namespace tarnel {

std::string SalesOrderTexts::summary(const SalesOrderView& view, Date now, std::string_view locale)
{
    std::vector<std::string> parts;
    if (!view.customerName.empty()) parts.push_back(view.customerName);
    if (view.quote) {
        parts.push_back(Format::price(view.quote->total, view.quote->currency, locale));
        // The line count can be missing even when the quote is there; a count of 0 is still shown,
        // as "0 lines".
        if (const std::optional<int> lines = view.quote->lines)
            parts.push_back(std::to_string(*lines) + (*lines == 1 ? " line" : " lines"));
    }
    if (view.checkedAt) parts.push_back("checked " + Format::relativeDate(*view.checkedAt, now, locale));
    return text::joined(parts, " \u00b7 ");
}

std::string SalesOrderTexts::submittedDetail(const SalesOrderView& view, std::string_view locale,
                                             std::string_view timeZone)
{
    std::string text = "Submitted";
    // The space belongs to the optional part, so without a moment the text reads "Submitted." with
    // no gap before the full stop.
    if (view.submittedAt) text += " " + Format::dateShortTime(*view.submittedAt, locale, timeZone);
    return text + ". The warehouse takes it from here.";
}

std::string SalesOrderTexts::submitStatus(const SalesOrderView& view)
{
    const std::optional<std::string> reason = view.blockedBy();
    if (!reason) return "All clear. Submitting creates the sales order in Zoho Books.";
    // Some reasons from blockedBy() bring their own full stop and others don't, so one is added
    // only where it is missing: "2 errors to fix" becomes "Before submitting: 2 errors to fix."
    // The test for empty must come first, since back() on an empty string is undefined.
    const bool closed = !reason->empty() && reason->back() == '.';
    return "Before submitting: " + *reason + (closed ? "" : ".");
}

std::string SalesOrderTexts::updated(const std::optional<Date>& at, Date now, std::string_view locale)
{
    return at ? Format::relativeDate(*at, now, locale) : std::string();
}

}  // namespace tarnel
