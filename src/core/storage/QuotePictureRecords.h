#pragma once

#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>

// A stand-in of the quote-pictures domain's records, here only for the forms that the preferences and
// the new-customer checkpoints store; how pictures use them belongs to that domain.
namespace tarnel {

// The paper size of quote pictures.
enum class QuotePicturePaper { letter, a4, legal, longPaper };

std::string_view rawValue(QuotePicturePaper paper);
std::optional<QuotePicturePaper> quotePicturePaperFromRaw(std::string_view raw);

// The company details printed on quote pictures.
struct QuoteCompany {
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
    std::string website;
    std::string note;

    // The maker's own details, used when the user saved none.
    static const QuoteCompany& brimmoral();

    friend bool operator==(const QuoteCompany&, const QuoteCompany&) = default;
};

// All six members are written. Reading starts from the built-in details and takes each member that
// is a text; only a value that is not an object fails (a stored::StoredFormError).
void to_json(Json& json, const QuoteCompany& company);
void from_json(const Json& json, QuoteCompany& company);

// The picture-only fields of a quote.
struct QuoteSheet {
    struct PictureTax {
        std::string name;
        std::string percentageText;

        friend bool operator==(const PictureTax&, const PictureTax&) = default;
    };

    std::string prospectName;
    std::string phone;
    std::string project;
    std::string number;
    std::string assemblyFeeText;
    std::optional<PictureTax> customTax;

    friend bool operator==(const QuoteSheet&, const QuoteSheet&) = default;
};

// Required texts, "customTax" left out when absent; strict reading.
void to_json(Json& json, const QuoteSheet& sheet);
void from_json(const Json& json, QuoteSheet& sheet);

}  // namespace tarnel
