#pragma once

#include "core/cashreports/CashReport.h"

#include <optional>
#include <string>
#include <string_view>

// The fixed sentences of the cash report feature and the texts of a checkout's report banner.
namespace tarnel::CashReport {

inline constexpr std::string_view notOffered =
    "The Planwright doesn't take Form 8300 reports for Tarnel yet. Ask your administrator to update the Planwright.";
inline constexpr std::string_view submitted =
    "This Form 8300 has been submitted, so its details can't be opened here any more. The Cash reports group has it.";
inline constexpr std::string_view versionChanged =
    "Someone saved this Form 8300 after you opened it, so your changes weren't saved. Tarnel has read it again: "
    "make your changes again, then save.";
inline constexpr std::string_view notRequired =
    "This checkout's cash doesn't need a Form 8300. To report it anyway, choose Report cash\u2026 and give a reason.";
inline constexpr std::string_view incompleteMessage =
    "Some required fields are empty. Fill in the highlighted fields, then submit again.";
inline constexpr std::string_view warningText =
    "If they pay cash, you'll need their photo ID and SSN for Form 8300 before they leave.";
inline constexpr std::string_view suspiciousWarning = "Don't tell the customer about this report.";
inline constexpr std::string_view otherCheckout = "The Planwright answered about another checkout. Try again.";
inline constexpr std::string_view otherReport = "The Planwright answered about another Form 8300. Try again.";

// A due day YYYY-MM-DD as "Mar 7, 2025" (English, whatever the locale); any other text as it came.
std::string dueText(std::string_view day);
// "Form 8300 needed — due Mar 7, 2025" and the like; nothing for a report that shows no banner.
std::optional<std::string> bannerTitle(const Summary& report);
// What the staff should do about the report, or what becomes of it.
std::optional<std::string> bannerDetail(const Summary& report);

}  // namespace tarnel::CashReport
