#include "core/pictures/QuotePicture.h"

#include "core/common/Format.h"
#include "core/common/Text.h"
#include "core/pictures/QuoteSheetTotals.h"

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
    if (sums.discount && !sums.discount->isZero())
        picture.totals.push_back({sums.discountLabel.value_or("Discount"), "(-) " + amount(sums.discount)});
    if (sums.tax.shown) picture.totals.push_back({sums.tax.label, amount(sums.tax.amount)});
    if (!sums.delivery.isZero()) picture.totals.push_back({"Delivery", amount(sums.delivery)});
    if (sums.assembly && !sums.assembly->isZero()) picture.totals.push_back({"Assembly", amount(sums.assembly)});

    picture.number = text::trimmed(sheet.number);
    picture.date = dateText(date);
    picture.customer = text::trimmed(sheet.prospectName);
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
        if (!line.sku.empty() && line.sku != line.name) printed.detail = "SKU: " + line.sku;
        printed.description = line.description;
        printed.quantity = Format::quantity(line.quantity);
        printed.unit = line.unit;
        printed.rate = line.rate ? amount(Format::roundedAmount(*line.rate)) : "—";
        printed.amount = amount(line.lineTotal());
        printed.sku = line.sku;
        picture.lines.push_back(std::move(printed));
    }
    picture.total = {"Total", sums.total ? Format::price(sums.total, currencyCode, 2) : "—"};
    picture.note = text::trimmed(company.note);
    return picture;
}

}  // namespace tarnel
