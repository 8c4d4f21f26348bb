/*
 * Turns a quote draft and its sheet into the finished strings of a picture, and finds free file
 * names for pictures. make() takes the sums from sheetTotals, then fills the header and one
 * printed line for each draft line, in the same order. The company and the salesperson are kept as
 * given; pictureLines and pictureRows turn them into text later, the latter through facts().
 */
#include "core/pictures/QuotePicture.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/pictures/QuoteSheetTotals.h"

#include <algorithm>

namespace tarnel {

std::string QuotePicture::dateText(Date date) { return patternText(date, "MMM dd, yyyy"); }

std::string QuotePicture::amount(const std::optional<Decimal>& value)
{
    return value ? Format::price(value, "", 2) : "—";
}

QuotePicture QuotePicture::make(const QuoteDraft& draft, const QuoteSheet& sheet, const QuoteCompany& company,
                                const std::optional<SalesRep>& rep, const std::string& currencyCode, Date date)
{
    const QuoteSheetTotals sums = sheetTotals(sheet, draft);
    QuotePicture picture;
    picture.totals.push_back({"Sub Total", amount(sums.subtotal)});
    // Rows print in the order they are added. Discount, delivery and assembly are left out at
    // zero, while the tax row follows its own flag, whatever its amount.
    if (sums.discount && !sums.discount->isZero())
        picture.totals.push_back({sums.discountLabel.value_or("Discount"), "(-) " + amount(sums.discount)});
    if (sums.tax.shown) picture.totals.push_back({sums.tax.label, amount(sums.tax.amount)});
    if (!sums.delivery.isZero()) picture.totals.push_back({"Delivery", amount(sums.delivery)});
    if (sums.assembly && !sums.assembly->isZero()) picture.totals.push_back({"Assembly", amount(sums.assembly)});

    picture.number = text::trimmed(sheet.number);
    picture.date = dateText(date);
    picture.customer = text::trimmed(sheet.prospectName);
    // The sheet's name wins; the draft's customer only fills in for a blank one.
    if (picture.customer.empty() && draft.customer()) picture.customer = draft.customer()->name;
    picture.phone = text::trimmed(sheet.phone);
    picture.project = text::trimmed(sheet.project);
    picture.company = company;
    picture.rep = rep;
    int position = 0;
    for (const QuoteDraftLine& line : draft.lines) {
        Line printed;
        printed.index = std::to_string(++position);
        printed.title = line.name.empty() ? line.sku : line.name;
        // A line whose name is its SKU gets no detail, so the SKU isn't repeated beneath itself.
        if (!line.sku.empty() && line.sku != line.name) printed.detail = "SKU: " + line.sku;
        printed.description = line.description;
        printed.quantity = Format::quantity(line.quantity);
        printed.unit = line.unit;
        // The rate is rounded for print only; the amount comes from the draft line, not from this
        // text.
        printed.rate = line.rate ? amount(Format::roundedAmount(*line.rate)) : "—";
        printed.amount = amount(line.lineTotal());
        printed.sku = line.sku;
        picture.lines.push_back(std::move(printed));
    }
    picture.total = {"Total", sums.total ? Format::price(sums.total, currencyCode, 2) : "—"};
    picture.note = text::trimmed(company.note);
    return picture;
}

namespace {

std::string withoutSpacesAndTabs(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    // Blank text has to leave here, because substr throws for a start of npos.
    if (start == std::string_view::npos) return "";
    return std::string(text.substr(start, text.find_last_not_of(" \t") - start + 1));
}

}  // namespace

std::vector<QuotePicture::Row> QuotePicture::facts() const
{
    std::vector<Row> rows{{"Quote Date :", date}};
    if (!project.empty()) rows.push_back({"Project :", project});
    if (rep) {
        const std::vector<Row> contact = pictureRows(*rep);
        rows.insert(rows.end(), contact.begin(), contact.end());
    }
    return rows;
}

std::vector<std::string> QuotePicture::uniqueFileNames(const std::vector<std::string>& names,
                                                       const std::function<bool(const std::string&)>& exists)
{
    // Without names there is nothing to test, and no call to the predicate is made.
    if (names.empty()) return {};
    // With "a.png" and "b.png" wanted and only "b.png" taken, the result is "a (2).png" and "b
    // (2).png". The loop ends only at a number for which the predicate finds every name free.
    for (std::size_t k = 1;; ++k) {
        std::vector<std::string> candidates;
        for (const std::string& name : names) {
            if (k == 1) {
                candidates.push_back(name);
                continue;
            }
            // The ending is matched in any case but written in lower case: "Plan.PNG" becomes
            // "Plan (2).png".
            const bool png = name.size() >= 4 && text::lowercased(name.substr(name.size() - 4)) == ".png";
            candidates.push_back(name.substr(0, png ? name.size() - 4 : name.size()) + " (" + std::to_string(k) +
                                 ").png");
        }
        if (std::none_of(candidates.begin(), candidates.end(), exists)) return candidates;
    }
}

std::vector<std::string> pictureLines(const QuoteCompany& company)
{
    // The contact lines are gathered first, though they print last, because their number decides
    // how much room the address gets.
    std::vector<std::string> contact;
    std::vector<std::string> reach;
    for (const std::string& part : {withoutSpacesAndTabs(company.phone), withoutSpacesAndTabs(company.email)}) {
        if (!part.empty()) reach.push_back(part);
    }
    if (!reach.empty()) contact.push_back(text::joined(reach, " · "));
    if (std::string website = withoutSpacesAndTabs(company.website); !website.empty())
        contact.push_back(std::move(website));

    std::vector<std::string> lines;
    std::string address = company.address;
    // Makes a lone carriage return break the line too. A blank line that "\r\n" may leave is
    // dropped below and doesn't use up room.
    std::replace(address.begin(), address.end(), '\r', '\n');
    for (const std::string& line : text::splitLines(address)) {
        // There are at most two contact lines, so the address can have at least four: 6 - 2 = 4,
        // the value of pictureAddressLines. Without contact lines it can have six.
        if (lines.size() + contact.size() >= 6) break;
        if (std::string kept = withoutSpacesAndTabs(line); !kept.empty()) lines.push_back(std::move(kept));
    }
    lines.insert(lines.end(), contact.begin(), contact.end());
    return lines;
}

std::vector<QuotePicture::Row> pictureRows(const SalesRep& rep)
{
    std::vector<QuotePicture::Row> rows;
    for (const std::string* value : {&rep.name, &rep.phone, &rep.email}) {
        // The label goes to the first row actually printed, so a salesperson without a name has it
        // beside the phone number.
        if (!value->empty()) rows.push_back({rows.empty() ? "Sales Rep :" : "", *value});
    }
    return rows;
}

}  // namespace tarnel
