/*
 * Works out a quote draft's money and turns the draft into stored JSON and back. The figures build
 * on each other: line totals make the subtotal, the discount comes off it, tax is reckoned on what
 * is left, and shipping is added untaxed. A missing rate, a discount that doesn't fit or an
 * unusable tax percentage gives none, which carries through to the total. For storage, lineForm
 * and draftForm hold the keys that are written, and the from_json functions have to read the same
 * ones.
 */
#include "core/quote/QuoteDraft.h"

#include "core/common/Format.h"
#include "core/common/StoredJson.h"

#include <nlohmann/json.hpp>

namespace tarnel {

namespace {

template <class Record>
std::optional<Record> storedRecord(const Json& json, std::string_view key)
{
    if (const Json* value = stored::optional(json, key)) return value->get<Record>();
    return std::nullopt;
}

// An empty record leaves its key out. The record becomes Json first, the type that to_json
// functions such as QuoteDiscount's write to, and is then converted to Document.
template <class Document, class Record>
void putStoredRecord(Document& json, const char* key, const std::optional<Record>& record)
{
    if (record) json[key] = Document(Json(*record));
}

// One list of keys in writing order for both documents: an ordered one keeps that order in the file.
template <class Document>
Document lineForm(const QuoteDraftLine& line)
{
    Document json;
    json["sourceItemID"] = line.sourceItemID;
    if (line.booksItemID) json["booksItemID"] = *line.booksItemID;
    json["name"] = line.name;
    json["sku"] = line.sku;
    json["description"] = line.description;
    json["unit"] = line.unit;
    json["quantity"] = Document(jsonNumber(line.quantity));
    if (line.rate) json["rate"] = Document(jsonNumber(*line.rate));
    return json;
}

// Each key written here is read by name in from_json for QuoteDraft; a key added on one side alone
// doesn't survive saving and loading.
template <class Document>
Document draftForm(const QuoteDraft& draft)
{
    Document json;
    auto& lines = json["lines"] = Document::array();
    for (const auto& line : draft.lines) lines.push_back(lineForm<Document>(line));
    putStoredRecord(json, "customer", draft.customer());
    if (draft.crmDealID) json["crmDealID"] = *draft.crmDealID;
    putStoredRecord(json, "tax", draft.tax());
    putStoredRecord(json, "taxExemption", draft.taxExemption());
    putStoredRecord(json, "discount", draft.discount);
    putStoredRecord(json, "priceList", draft.priceList);
    json["shippingCharge"] = Document(jsonNumber(draft.shippingCharge));
    putStoredRecord(json, "location", draft.location);
    putStoredRecord(json, "designLink", draft.designLink);
    putStoredRecord(json, "booksQuote", draft.booksQuote);
    return json;
}

}  // namespace

// The values are given by position, so their order has to follow the members of QuoteDraftLine.
// Several neighbours are texts, and the compiler wouldn't notice two of them swapped.
QuoteDraftLine QuoteDraftLine::fromItem(const InventoryItem& item, std::optional<std::string> booksItemID,
                                        Decimal quantity)
{
    return QuoteDraftLine{item.id,   std::move(booksItemID), item.name, item.sku, item.invoiceDescription,
                          item.unit, quantity,               item.rate};
}

std::optional<Decimal> QuoteDraftLine::lineTotal() const
{
    if (!rate) return std::nullopt;
    // The rate is rounded before it is multiplied, and the product is rounded again. A rate of
    // 1.234 becomes 1.23, so 3 of them cost 3.69, where the unrounded rate would give 3.70.
    return Format::roundedAmount(Format::roundedAmount(*rate) * quantity);
}

std::optional<Decimal> QuoteDiscount::amount(const Decimal& subtotal) const
{
    if (value.isNaN() || value.isNegative() || subtotal.isNegative()) return std::nullopt;
    Decimal raw = value;
    if (kind == Kind::percentage) {
        if (value > Decimal(100)) return std::nullopt;
        // 12.5 percent of a subtotal of 200.00 gives 25.00.
        raw = subtotal * value / Decimal(100);
    }
    const Decimal rounded = Format::roundedAmount(raw);
    // The rounded amount is what counts: 10.004 off a subtotal of 10.00 becomes 10.00 and is
    // accepted, while 10.01 gives nothing.
    if (rounded > subtotal) return std::nullopt;
    return rounded;
}

std::string QuoteDiscount::zohoValue() const
{
    return kind == Kind::percentage ? value.toString() + "%" : Format::amountText(value);
}

// to_json stores these words and discountKindFromRaw matches them letter for letter, so changing
// one here alone breaks reading saved discounts.
std::string_view rawValue(QuoteDiscount::Kind kind)
{
    return kind == QuoteDiscount::Kind::percentage ? "percentage" : "amount";
}

std::optional<QuoteDiscount::Kind> discountKindFromRaw(std::string_view raw)
{
    if (raw == "amount") return QuoteDiscount::Kind::amount;
    if (raw == "percentage") return QuoteDiscount::Kind::percentage;
    return std::nullopt;
}

// An exemption wins over a tax: when both are given, the tax is dropped. The design link and the
// Books quote aren't parameters, so a caller that has them sets them afterwards.
QuoteDraft::QuoteDraft(std::vector<QuoteDraftLine> lines_, std::optional<BooksQuoteCustomer> customer,
                       std::optional<BooksTax> tax, std::optional<BooksTaxExemption> taxExemption,
                       Decimal shippingCharge_, std::optional<BooksLocation> location_,
                       std::optional<std::string> crmDealID_, std::optional<QuoteDiscount> discount_,
                       std::optional<BooksPriceList> priceList_)
    : lines(std::move(lines_)),
      crmDealID(std::move(crmDealID_)),
      discount(discount_),
      priceList(std::move(priceList_)),
      shippingCharge(shippingCharge_),
      location(std::move(location_)),
      customer_(std::move(customer)),
      tax_(taxExemption ? std::nullopt : std::move(tax)),
      taxExemption_(std::move(taxExemption))
{
}

Decimal QuoteDraft::itemCount() const
{
    Decimal count;
    for (const QuoteDraftLine& line : lines) count += line.quantity;
    return count;
}

std::optional<Decimal> QuoteDraft::subtotal() const
{
    Decimal sum;
    for (const QuoteDraftLine& line : lines) {
        const auto total = line.lineTotal();
        // One line without a rate makes the whole subtotal none, so a partial sum can't pass for
        // the full one. A draft without lines gives zero.
        if (!total) return std::nullopt;
        sum += *total;
    }
    return sum;
}

// The discount taken off a subtotal that exists: zero without a discount.
static std::optional<Decimal> quoteDiscountOf(const std::optional<QuoteDiscount>& discount, const Decimal& subtotal)
{
    if (!discount) return Decimal();
    return discount->amount(subtotal);
}

std::optional<Decimal> QuoteDraft::discountAmount() const
{
    const auto sum = subtotal();
    if (!sum) return std::nullopt;
    return quoteDiscountOf(discount, *sum);
}

std::optional<Decimal> QuoteDraft::discountedSubtotal() const
{
    const auto sum = subtotal();
    if (!sum) return std::nullopt;
    const auto off = quoteDiscountOf(discount, *sum);
    // A discount that can't be applied gives none, not the undiscounted subtotal.
    if (!off) return std::nullopt;
    return *sum - *off;
}

// Estimated tax on a discounted subtotal that may not exist; every total is built from one pass.
static std::optional<Decimal> quoteTaxOn(const std::optional<BooksTax>& tax,
                                         const std::optional<BooksTaxExemption>& exemption,
                                         const std::optional<Decimal>& taxed)
{
    // Zero means no tax is due; none means it can't be worked out. The exemption is tested before
    // the percentage, so a tax beside it has no effect. This case doesn't look at the subtotal, so
    // an exempt draft with an unpriced line still has a tax of zero.
    if (exemption || !tax) return Decimal();
    const auto& percentage = tax->percentage;
    if (!percentage || percentage->isNaN() || percentage->isNegative() || !taxed) return std::nullopt;
    // 6.25 percent of 175.00 is 10.9375, which becomes 10.94.
    return Format::roundedAmount(*taxed * *percentage / Decimal(100));
}

std::optional<Decimal> QuoteDraft::estimatedTax() const
{
    return quoteTaxOn(tax_, taxExemption_, discountedSubtotal());
}

std::optional<Decimal> QuoteDraft::preTaxTotal() const
{
    const auto taxed = discountedSubtotal();
    if (!taxed) return std::nullopt;
    // Shipping is rounded as in total(), so the two results differ by exactly the tax.
    return *taxed + Format::roundedAmount(shippingCharge);
}

std::optional<Decimal> QuoteDraft::total() const
{
    const auto taxed = discountedSubtotal();
    // The discounted subtotal is handed on because estimatedTax() would add up all the lines
    // again.
    const auto tax = quoteTaxOn(tax_, taxExemption_, taxed);
    // Both are tested because the tax can be zero while the discounted subtotal is none.
    if (!taxed || !tax) return std::nullopt;
    // A discounted subtotal of 175.00 with 15.00 shipping and 10.94 tax makes 200.94.
    return *taxed + Format::roundedAmount(shippingCharge) + *tax;
}

void to_json(Json& json, const QuoteDraftLine& line) { json = lineForm<Json>(line); }

void from_json(const Json& json, QuoteDraftLine& line)
{
    // booksItemID and rate are the keys lineForm may leave out, hence their optional readers.
    line = QuoteDraftLine{.sourceItemID = stored::text(json, "sourceItemID"),
                          .booksItemID = stored::optionalText(json, "booksItemID"),
                          .name = stored::text(json, "name"),
                          .sku = stored::text(json, "sku"),
                          .description = stored::text(json, "description"),
                          .unit = stored::text(json, "unit"),
                          .quantity = stored::decimal(json, "quantity"),
                          .rate = stored::optionalDecimal(json, "rate")};
}

void to_json(Json& json, const QuoteDiscount& discount)
{
    json = Json{{"kind", rawValue(discount.kind)}, {"value", discount.value}};
}

void from_json(const Json& json, QuoteDiscount& discount)
{
    discount = QuoteDiscount{stored::enumeration<QuoteDiscount::Kind>(stored::required(json, "kind"),
                                                                      discountKindFromRaw),
                             stored::decimal(json, "value")};
}

void to_json(Json& json, const QuoteDraft& draft) { json = draftForm<Json>(draft); }

// Shares draftForm with to_json, so a key added there reaches both documents.
OrderedJson orderedStoredForm(const QuoteDraft& draft) { return draftForm<OrderedJson>(draft); }

void from_json(const Json& json, QuoteDraft& draft)
{
    // Everything is read into a local draft and moved over at the end, so if a reader throws, the
    // caller's draft keeps its contents.
    QuoteDraft read;
    read.lines = stored::records<QuoteDraftLine>(stored::required(json, "lines"), stored::decoded<QuoteDraftLine>);
    read.shippingCharge = stored::decimal(json, "shippingCharge");
    read.customer_ = storedRecord<BooksQuoteCustomer>(json, "customer");
    read.crmDealID = stored::optionalText(json, "crmDealID");
    read.tax_ = storedRecord<BooksTax>(json, "tax");
    read.taxExemption_ = storedRecord<BooksTaxExemption>(json, "taxExemption");
    read.discount = storedRecord<QuoteDiscount>(json, "discount");
    read.priceList = storedRecord<BooksPriceList>(json, "priceList");
    read.location = storedRecord<BooksLocation>(json, "location");
    read.designLink = storedRecord<DesignLink>(json, "designLink");
    read.booksQuote = storedRecord<BooksQuoteReference>(json, "booksQuote");
    draft = std::move(read);
}

}  // namespace tarnel
