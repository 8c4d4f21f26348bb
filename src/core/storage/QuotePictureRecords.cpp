/*
 * Turns the paper size, company details and picture-only fields of quote pictures into stored JSON
 * values and back. A paper is stored as a fixed text, and its reader searches the texts the writer
 * gives, so each spelling stands in one place. The two records go through nlohmann's to_json and
 * from_json hooks and differ in strictness: company details fall back member by member to the
 * built-in ones, while a sheet needs its five texts. Both readers fill a local record and move it
 * out last, so a throw leaves the caller's record as it was.
 */
#include "core/storage/QuotePictureRecords.h"

#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

#if !defined(TARNEL_MAKER_STREET) || !defined(TARNEL_MAKER_TOWN) || !defined(TARNEL_MAKER_PHONE) || \
    !defined(TARNEL_MAKER_EMAIL) || !defined(TARNEL_MAKER_WEBSITE)
#error "The maker's details on quote pictures must be set by the build"
#endif

namespace tarnel {

std::string_view rawValue(QuotePicturePaper paper)
{
    switch (paper) {
    case QuotePicturePaper::letter:
        return "letter";
    case QuotePicturePaper::a4:
        return "a4";
    case QuotePicturePaper::legal:
        return "legal";
    case QuotePicturePaper::longPaper:
        return "long";
    }
    // Reached only by a value that matches no enumerator, such as a cast number.
    return "letter";
}

std::optional<QuotePicturePaper> quotePicturePaperFromRaw(std::string_view raw)
{
    // This list is kept by hand: a paper missing here would still be written by rawValue but read
    // back as nothing. The match is exact, so "a4" is found and "A4" is not.
    for (const auto paper :
         {QuotePicturePaper::letter, QuotePicturePaper::a4, QuotePicturePaper::legal, QuotePicturePaper::longPaper}) {
        if (rawValue(paper) == raw) return paper;
    }
    return std::nullopt;
}

const QuoteCompany& QuoteCompany::brimmoral()
{
    // The maker's address, phone, e-mail and web domain are settings of the build.
    static const QuoteCompany company{
        "Brimmoral",
        TARNEL_MAKER_STREET "\n" TARNEL_MAKER_TOWN,
        TARNEL_MAKER_PHONE,
        TARNEL_MAKER_EMAIL,
        TARNEL_MAKER_WEBSITE,
        "All cabinets are RTA (ready to assemble) unless assembly is listed on this quote. Prices are subject to "
        "change; this quote is an estimate.",
    };
    return company;
}

void to_json(Json& json, const QuoteCompany& company)
{
    json = Json{{"name", company.name},   {"address", company.address}, {"phone", company.phone},
                {"email", company.email}, {"website", company.website}, {"note", company.note}};
}

void from_json(const Json& json, QuoteCompany& company)
{
    stored::object(json);
    // Starting from a copy of the built-in details gives the fallback: {"phone": 5, "note": ""}
    // keeps the built-in phone, as 5 is no text, but empties the note.
    QuoteCompany read = QuoteCompany::brimmoral();
    const auto take = [&json](std::string_view key, std::string& member) {
        if (const auto found = json.find(key); found != json.end() && found->is_string())
            member = found->get<std::string>();
    };
    take("name", read.name);
    take("address", read.address);
    take("phone", read.phone);
    take("email", read.email);
    take("website", read.website);
    take("note", read.note);
    company = std::move(read);
}

void to_json(Json& json, const QuoteSheet& sheet)
{
    json = Json{{"prospectName", sheet.prospectName},
                {"phone", sheet.phone},
                {"project", sheet.project},
                {"number", sheet.number},
                {"assemblyFeeText", sheet.assemblyFeeText}};
    if (sheet.customTax)
        json["customTax"] = Json{{"name", sheet.customTax->name}, {"percentageText", sheet.customTax->percentageText}};
}

void from_json(const Json& json, QuoteSheet& sheet)
{
    // Filled by position, so the order must follow QuoteSheet's members; two swapped texts would
    // still compile.
    QuoteSheet read{stored::text(json, "prospectName"),    stored::text(json, "phone"),
                    stored::text(json, "project"),         stored::text(json, "number"),
                    stored::text(json, "assemblyFeeText"), std::nullopt};
    if (const Json* tax = stored::optional(json, "customTax")) {
        read.customTax = QuoteSheet::PictureTax{stored::text(*tax, "name"), stored::text(*tax, "percentageText")};
    }
    sheet = std::move(read);
}

}  // namespace tarnel
