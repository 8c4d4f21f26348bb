#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/planwright/SalesRep.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Everything a quote picture prints, already turned into text. Two pictures are equal exactly when
// they would print the same, which is also how the quote tells whether an edit changed it.
struct QuotePicture {
    struct Line {
        std::string index;
        std::string title;
        std::string detail;
        std::string description;
        std::string quantity;
        std::string unit;
        std::string rate;
        std::string amount;
        std::string sku;

        friend bool operator==(const Line&, const Line&) = default;
    };
    struct Row {
        std::string label;
        std::string value;

        friend bool operator==(const Row&, const Row&) = default;
    };

    QuoteCompany company;
    std::string number;
    std::string date;
    std::string customer;
    std::string phone;
    std::string project;
    std::optional<SalesRep> rep;
    std::vector<Line> lines;
    std::vector<Row> totals;
    Row total;
    std::string note;

    // The content of a quote for the company, salesperson, currency and date. Only the grand total
    // carries the currency.
    static QuotePicture make(const QuoteDraft& draft, const QuoteSheet& sheet, const QuoteCompany& company,
                             const std::optional<SalesRep>& rep, const std::string& currencyCode, Date date);

    static constexpr std::string_view staleRep =
        "Your contact changed in your Brimmoral account since this picture was made. Make it again before sending it.";

    // The header facts: the date, the project when there is one, then the salesperson's rows.
    std::vector<Row> facts() const;

    // "Mar 05, 2025", in English whatever the user's language, in the computer's time zone.
    static std::string dateText(Date date);
    // An amount without currency: the locale's decimal style with two fraction digits, "—" for none.
    static std::string amount(const std::optional<Decimal>& value);

    // The names with the first suffix number k (none for 1, else " (k).png" after the name without
    // its ".png") for which the test finds none of them taken; all names get the same number.
    static std::vector<std::string> uniqueFileNames(const std::vector<std::string>& names,
                                                    const std::function<bool(const std::string&)>& exists);

    friend bool operator==(const QuotePicture&, const QuotePicture&) = default;
};

// The address lines that always print under the company name, whatever else the company gives.
inline constexpr std::size_t pictureAddressLines = 4;

// The lines printed under the company name: the address lines (at most six less the lines below),
// a contact line of phone and e-mail, and the website; blank ones left out.
std::vector<std::string> pictureLines(const QuoteCompany& company);

// The salesperson's fact rows: name, phone and e-mail that are not empty, the first labelled.
std::vector<QuotePicture::Row> pictureRows(const SalesRep& rep);

}  // namespace tarnel
