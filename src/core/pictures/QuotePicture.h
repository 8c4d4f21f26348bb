#pragma once

#include "core/common/Date.h"
#include "core/common/Decimal.h"
#include "core/planwright/SalesRep.h"
#include "core/quote/QuoteDraft.h"
#include "core/storage/QuotePictureRecords.h"

#include <optional>
#include <string>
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

    // "Mar 05, 2025", in English whatever the user's language, in the computer's time zone.
    static std::string dateText(Date date);
    // An amount without currency: the locale's decimal style with two fraction digits, "—" for none.
    static std::string amount(const std::optional<Decimal>& value);

    friend bool operator==(const QuotePicture&, const QuotePicture&) = default;
};

}  // namespace tarnel
