#pragma once

#include "core/cashreports/CashReport.h"
#include "core/common/Date.h"

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// The checks of a filled report, its field paths, and the two forms of a date of birth.
namespace tarnel::CashReport {

// Field path → one sentence; empty when nothing is wrong.
using Problems = std::map<std::string, std::string>;

// What is wrong with what was typed, by field path. A blank field is never a problem here: the
// server names the fields a report must have. `today` is the latest possible birth.
Problems problems(const Details& details, Date today);

namespace detail {
inline void appendPart(std::string& out, std::string_view part) { out.append(part); }
template <std::integral Whole>
void appendPart(std::string& out, Whole part)
{
    out.append(std::to_string(part));
}
}  // namespace detail

// The parts joined with "." (whole numbers in decimal): persons, 0, lastName → "persons.0.lastName".
template <class... Parts>
std::string path(const Parts&... parts)
{
    std::string out;
    bool first = true;
    ((out.append(first ? "" : "."), first = false, detail::appendPart(out, parts)), ...);
    return out;
}

// "persons[0].lastName" → "persons.0.lastName", trimmed.
std::string normalizedPath(std::string_view path);
// Whether one path is the other, lies inside it, or holds it (on whole segments).
bool related(std::string_view one, std::string_view other);
// Whether a marked path is the path, lies inside it, or holds it (on whole segments).
bool marks(const std::set<std::string, std::less<>>& marked, std::string_view path);

// Every "-" and every " " removed.
std::string stripped(std::string_view text);
// The ASCII digits of the text, in order.
std::string digits(std::string_view text);
// The whole text is four digits, "-", two digits, "-", two digits.
bool isDay(std::string_view text);

// The server's "YYYY-MM-DD" as the editor shows it, "MM/DD/YYYY"; any other text as it came.
std::string dobForEditing(std::string_view dob);
// A typed date of birth as "YYYY-MM-DD"; "" for a blank entry; nothing for a text that is not a
// possible date of birth (before 1900, not a day of the calendar, or after `today`).
std::optional<std::string> dobForSending(std::string_view typed, Date today);

}  // namespace tarnel::CashReport
