/*
 * Builds the banner texts from a report's state, due day, edit right and TIN ending. Title and
 * detail switch over the same states, and both give nothing for the states without a banner. The
 * switches list every case without a default, so a compiler that warns about unhandled enumerators
 * can point out a newly added state.
 */
#include "core/cashreports/CashReportText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace tarnel::CashReport {

namespace {

constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Starts with its own space and dash, so a title without a due day ends cleanly.
std::string dueSuffix(const Summary& report)
{
    if (!report.dueOn) return {};
    return " \u2014 due " + dueText(*report.dueOn);
}

}  // namespace

std::string dueText(std::string_view day)
{
    std::vector<long long> numbers;
    std::size_t start = 0;
    while (start <= day.size()) {
        // `find` gives `npos` for the last piece; `min` turns that into the end of the text.
        const std::size_t end = std::min(day.find('-', start), day.size());
        const std::string_view piece = day.substr(start, end - start);
        long long value = 0;
        const auto [next, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The whole piece has to be a number, so "7th" is dropped, while "07" gives 7 and loses
        // its zero.
        if (!piece.empty() && error == std::errc() && next == piece.data() + piece.size()) numbers.push_back(value);
        start = end + 1;
    }
    // The month check also guards the array index. "2025-03-07" gives 2025, 3 and 7, hence "Mar 7,
    // 2025".
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[1] > 12) return std::string(day);
    return std::string(months[static_cast<std::size_t>(numbers[1] - 1)]) + " " + std::to_string(numbers[2]) + ", " +
           std::to_string(numbers[0]);
}

std::optional<std::string> bannerTitle(const Summary& report)
{
    switch (report.state) {
    case State::needed:
    case State::draft:
        return "Form 8300 needed" + dueSuffix(report);
    case State::submitted:
        return "Form 8300 submitted" + dueSuffix(report);
    case State::filed:
        return "Form 8300 filed";
    case State::notRequired:
    case State::voided:
    case State::unknown:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> bannerDetail(const Summary& report)
{
    switch (report.state) {
    case State::needed:
    case State::draft:
        if (report.canEdit) return "Ask for their photo ID and SSN (or ITIN) before they leave, and fill in the form.";
        return "Only the person who started this report can fill it in.";
    case State::submitted: {
        std::string detail = "The Cash reports group files it with the IRS.";
        if (report.tinLast4) detail += " TIN ending " + *report.tinLast4 + ".";
        return detail;
    }
    case State::filed:
    case State::notRequired:
    case State::voided:
    case State::unknown:
        break;
    }
    return std::nullopt;
}

}  // namespace tarnel::CashReport
