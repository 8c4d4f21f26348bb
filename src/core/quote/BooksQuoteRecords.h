#pragma once

#include "core/common/Decimal.h"
#include "core/common/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Zoho Books records a quote refers to. Read leniently from Books JSON (only a missing or bad
// ID refuses a record, with TarnelError), kept whole in the quote and the stored snapshots. An
// empty `id` marks the unresolved form, known only by name or code, which no quote can be created with.
namespace tarnel {

// A Books contact as a quote customer.
struct BooksQuoteCustomer {
    std::string id;
    std::string name;
    std::string company;
    std::string status;
    std::optional<std::string> currencyCode;
    std::optional<bool> isTaxable;
    std::optional<std::string> taxID;
    std::optional<std::string> taxExemptionID;
    std::optional<std::string> taxAuthorityID;

    static BooksQuoteCustomer fromJson(const Json& json);
    static BooksQuoteCustomer unresolved(std::string name, std::optional<std::string> currencyCode);
    bool isActive() const;

    friend bool operator==(const BooksQuoteCustomer&, const BooksQuoteCustomer&) = default;
};

// A Books item that a quote line can be mapped to.
struct BooksQuoteItem {
    std::string id;
    std::string name;
    std::string sku;
    std::string description;
    std::string unit;
    std::optional<Decimal> rate;
    std::string status;
    std::optional<bool> canBeSold;

    static BooksQuoteItem fromJson(const Json& json);
    bool isActive() const;

    friend bool operator==(const BooksQuoteItem&, const BooksQuoteItem&) = default;
};

// A Books tax; `percentage` 6.25 means 6.25 %.
struct BooksTax {
    std::string id;
    std::string name;
    std::optional<Decimal> percentage;
    std::string type;
    std::string status;
    std::optional<std::string> taxAuthorityID;
    std::optional<std::string> expectedBooksID;  // unresolved form only

    static BooksTax fromJson(const Json& json);
    static BooksTax unresolved(std::string name, std::optional<Decimal> percentage,
                               std::optional<std::string> expectedBooksID);
    bool isActive() const;

    friend bool operator==(const BooksTax&, const BooksTax&) = default;
};

// A Books tax exemption; its code serves as its name.
struct BooksTaxExemption {
    std::string id;
    std::string code;
    std::string description;
    std::string type;
    std::optional<std::string> expectedBooksID;  // unresolved form only

    static BooksTaxExemption fromJson(const Json& json);
    static BooksTaxExemption unresolved(std::string code, std::optional<std::string> expectedBooksID);

    friend bool operator==(const BooksTaxExemption&, const BooksTaxExemption&) = default;
};

// A Books location; a quote names the location it belongs to.
struct BooksLocation {
    std::string id;
    std::string name;
    std::string status;
    std::string type;
    std::optional<bool> isPrimary;
    std::optional<std::string> expectedBooksID;  // unresolved form only

    static BooksLocation fromJson(const Json& json);
    static BooksLocation unresolved(std::string name, std::optional<std::string> expectedBooksID);
    bool isActive() const;

    friend bool operator==(const BooksLocation&, const BooksLocation&) = default;
};

// A Books price book, keeping the two decisions taken when it was read.
struct BooksPriceList {
    std::string id;
    std::string name;
    std::optional<std::string> currencyCode;
    bool isActive = true;
    bool isSales = true;

    static BooksPriceList fromJson(const Json& json);
    // One price list of the Planwright server's answer, or nothing.
    static std::optional<BooksPriceList> fromPlanwright(const Json& json);

    friend bool operator==(const BooksPriceList&, const BooksPriceList&) = default;
};

// The default tax of a quote: the saved default when it is active, else the one Massachusetts
// sales tax at 6.25 %; nothing when the choice is not clear.
std::optional<BooksTax> preferredQuoteTax(const std::vector<BooksTax>& taxes,
                                          const std::optional<std::string>& defaultID);
// The default location: the saved default, else the Millbrook office, the primary location or the only one.
std::optional<BooksLocation> preferredQuoteLocation(const std::vector<BooksLocation>& locations,
                                                    const std::optional<std::string>& defaultID);
// The one item with exactly this SKU, when it is active and may be sold.
std::optional<BooksQuoteItem> uniqueExactMatch(const std::vector<BooksQuoteItem>& items, std::string_view sku);
// The one item whose SKU has the same normalised key, whatever its status.
std::optional<BooksQuoteItem> uniqueMatch(const std::vector<BooksQuoteItem>& items, std::string_view sku);

// Stored forms: member names as keys, absent optionals left out, required keys strict
// (else a stored::StoredFormError).
void to_json(Json& json, const BooksQuoteCustomer& customer);
void from_json(const Json& json, BooksQuoteCustomer& customer);
void to_json(Json& json, const BooksQuoteItem& item);
void from_json(const Json& json, BooksQuoteItem& item);
void to_json(Json& json, const BooksTax& tax);
void from_json(const Json& json, BooksTax& tax);
void to_json(Json& json, const BooksTaxExemption& exemption);
void from_json(const Json& json, BooksTaxExemption& exemption);
void to_json(Json& json, const BooksLocation& location);
void from_json(const Json& json, BooksLocation& location);
void to_json(Json& json, const BooksPriceList& priceList);
void from_json(const Json& json, BooksPriceList& priceList);

}  // namespace tarnel
