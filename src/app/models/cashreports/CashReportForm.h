#pragma once

#include "core/cashreports/CashReport.h"
#include "core/cashreports/CashReportChecks.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The open Form 8300 editor: a copy of one report's details while they are edited, with the
// amounts as typed, the server's missing fields and the problems found before a save.
struct CashReportForm {
    using Paths = std::set<std::string, std::less<>>;

    std::string reportID{};
    std::string checkoutID{};
    std::string customerName{};
    std::optional<CashReport::Summary> report{};
    // Each person's date of birth as the editor shows it.
    CashReport::Details details{};
    std::string hundreds{};
    bool hasForeign = false;
    std::string foreignAmount{};
    std::string foreignCountry{};
    std::vector<CashReport::Counted> payments{};
    bool loading = true;
    bool saving = false;
    bool dirty = false;
    std::int64_t edits = 0;
    Paths missing{};
    CashReport::Problems problems{};
    std::optional<std::string> message{};
    std::optional<std::string> saved{};

    // The fields to highlight: the missing ones and those with a problem.
    Paths marked() const;

    // The text at a field path ("persons.0.address.zip", "transaction.hundreds"); nothing for a
    // path that names no text, or an entry that is gone.
    std::string* text(std::string_view path);
    const std::string* text(std::string_view path) const;
    // The TIN at "persons.0.tin" or "onBehalf.1.tin"; the document at "persons.0.id" or
    // "onBehalf.1.alienId".
    CashReport::Tin* tin(std::string_view path);
    const CashReport::Tin* tin(std::string_view path) const;
    CashReport::IDDocument* document(std::string_view path);
    const CashReport::IDDocument* document(std::string_view path) const;
    // The path an edit of the field is made under: a TIN's or a document's part, the whole.
    static std::string editPath(std::string_view path);

    friend bool operator==(const CashReportForm&, const CashReportForm&) = default;
};

}  // namespace tarnel
