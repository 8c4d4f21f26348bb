#pragma once

#include "core/catalog/InventoryItem.h"
#include "core/common/Decimal.h"
#include "core/common/Json.h"
#include "core/quote/BooksQuoteRecords.h"
#include "core/quote/DesignLink.h"
#include "core/catalog/QuoteAssemblyMode.h"
#include "core/quote/QuoteDiscount.h"
#include "core/quote/QuoteDraftLine.h"
#include "core/quote/QuoteDraftValidationError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The local quote: a plain value whose copies are independent. Its customer, tax and exemption
// are set through setters because each assignment keeps a rule: a different customer drops the
// CRM deal, and a tax and an exemption replace each other.
class QuoteDraft {
public:
    // One new item for `replaceLines`.
    struct LineReplacement {
        InventoryItem item;
        std::optional<std::string> booksItemID;
        Decimal quantity;
    };

    std::vector<QuoteDraftLine> lines;
    std::optional<std::string> crmDealID;
    std::optional<QuoteDiscount> discount;
    std::optional<BooksPriceList> priceList;
    Decimal shippingCharge;
    std::optional<BooksLocation> location;
    std::optional<DesignLink> designLink;
    std::optional<BooksQuoteReference> booksQuote;

    QuoteDraft() = default;
    // Stores the values as given, except that an exemption drops the tax.
    explicit QuoteDraft(std::vector<QuoteDraftLine> lines, std::optional<BooksQuoteCustomer> customer = std::nullopt,
                        std::optional<BooksTax> tax = std::nullopt,
                        std::optional<BooksTaxExemption> taxExemption = std::nullopt, Decimal shippingCharge = 0,
                        std::optional<BooksLocation> location = std::nullopt,
                        std::optional<std::string> crmDealID = std::nullopt,
                        std::optional<QuoteDiscount> discount = std::nullopt,
                        std::optional<BooksPriceList> priceList = std::nullopt);

    const std::optional<BooksQuoteCustomer>& customer() const { return customer_; }
    const std::optional<BooksTax>& tax() const { return tax_; }
    const std::optional<BooksTaxExemption>& taxExemption() const { return taxExemption_; }

    // Totals, each rounded to cents; nothing where a line has no rate or the discount cannot apply.
    Decimal itemCount() const;
    std::optional<Decimal> subtotal() const;
    std::optional<Decimal> discountAmount() const;
    std::optional<Decimal> discountedSubtotal() const;
    std::optional<Decimal> estimatedTax() const;
    std::optional<Decimal> preTaxTotal() const;
    std::optional<Decimal> total() const;

    // Field setters with their rules. The customer with tax defaults returns false when a tax or
    // exemption that the customer names is not in the lists.
    void setCustomer(std::optional<BooksQuoteCustomer> customer);
    bool setCustomer(std::optional<BooksQuoteCustomer> customer, const std::vector<BooksTax>& taxes,
                     const std::vector<BooksTaxExemption>& taxExemptions);
    void setTax(std::optional<BooksTax> tax);
    void setTaxExemption(std::optional<BooksTaxExemption> taxExemption);
    void setCRMDealID(std::optional<std::string> id) { crmDealID = std::move(id); }
    void setLocation(std::optional<BooksLocation> newLocation) { location = std::move(newLocation); }
    void setShippingCharge(const Decimal& charge) { shippingCharge = charge; }

    // Line edits; a line is found by its ID, always the first line with it.
    std::string add(const InventoryItem& item, std::optional<std::string> booksItemID, const Decimal& quantity = 1);
    bool updateLine(const QuoteDraftLine& line);
    bool setQuantity(const Decimal& quantity, std::string_view lineID);
    bool setRate(const std::optional<Decimal>& rate, std::string_view lineID);
    // The line's new quantity, 0 when it was removed, nothing when there is no such line.
    std::optional<Decimal> subtractOne(std::string_view lineID);
    bool removeLine(std::string_view lineID);
    bool moveLine(std::string_view lineID, std::ptrdiff_t to);
    std::optional<std::vector<std::string>> replaceLines(const std::vector<std::string>& ids,
                                                         const std::vector<LineReplacement>& replacements);
    void removeAllLines() { lines.clear(); }
    // Moves the lines to the variant `mode` asks for; all or nothing (TarnelError naming what the
    // catalog cannot supply). Returns the number of lines converted.
    int convertAssembly(QuoteAssemblyMode mode, const std::vector<InventoryItem>& inventoryItems,
                        const std::vector<BooksQuoteItem>& booksItems);

    // Every problem that keeps the quote from being created, in a fixed order.
    std::vector<QuoteDraftValidationError> validationErrors() const;
    bool isValid() const { return validationErrors().empty(); }
    std::optional<std::string> validationMessage() const;
    // Throws the first problem.
    void validate() const;

    // The copy texts: current, simple and legacy layouts. `precision` never changes the text.
    std::string plainText(const std::optional<std::string>& currencyCode, int precision) const;
    std::string simpleText(const std::optional<std::string>& currencyCode) const;
    std::string legacyText(const std::optional<std::string>& currencyCode, int precision) const;

    // The Zoho Books estimate body; throws the first validation problem instead.
    Json createEstimatePayload() const;

    friend bool operator==(const QuoteDraft&, const QuoteDraft&) = default;
    friend void from_json(const Json& json, QuoteDraft& draft);

private:
    std::optional<BooksQuoteCustomer> customer_;
    std::optional<BooksTax> tax_;
    std::optional<BooksTaxExemption> taxExemption_;
};

// Stored form: "lines" and "shippingCharge" required, the rest optional; reading runs no setter rule.
void to_json(Json& json, const QuoteDraft& draft);
void from_json(const Json& json, QuoteDraft& draft);
// The same stored form with its keys, and its lines' keys, in writing order.
OrderedJson orderedStoredForm(const QuoteDraft& draft);

}  // namespace tarnel
