#pragma once

#include "core/common/Decimal.h"
#include "core/common/Error.h"
#include "core/common/Json.h"
#include "core/quote/DesignLink.h"
#include "core/quote/QuoteDraftLine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// Why a quote cannot be opened in the Planwright design application.
class PlanwrightLinkError : public Error {
public:
    enum class Case { noSKUs, tooLarge };
    explicit PlanwrightLinkError(Case errorCase);
    Case errorCase() const { return case_; }
    friend bool operator==(const PlanwrightLinkError& a, const PlanwrightLinkError& b) { return a.case_ == b.case_; }

private:
    Case case_;
};

// The link that opens a quote's parts (SKU, quantity, description; no prices) in the Planwright
// design application, with the quote's Books context when it is known.
struct PlanwrightLink {
    struct Item {
        std::string sku;
        std::optional<Decimal> quantity;
        std::optional<std::string> description;
        friend bool operator==(const Item&, const Item&) = default;
    };

    struct Context {
        std::string booksOrganizationID;
        std::optional<std::string> customerID;
        std::optional<BooksQuoteReference> booksQuote;
        friend bool operator==(const Context&, const Context&) = default;
    };

    static constexpr std::string_view fragmentName = "tarnel-quote";
    static constexpr std::size_t maximumItems = 500;
    static constexpr std::size_t maximumFragmentLength = 60000;
    static constexpr std::size_t maximumSKULength = 200;
    static constexpr std::size_t maximumDescriptionLength = 1000;
    static constexpr std::string_view unreserved =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    // The design application's production address, ending in "/": a setting of the build.
    static std::string productionBaseURL();

    std::string url;
    std::vector<Item> items;
    std::size_t omittedLineCount = 0;
    bool includesDescriptions = true;
    std::optional<Context> context;

    // Throws PlanwrightLinkError.
    static PlanwrightLink make(const std::vector<QuoteDraftLine>& lines, const std::optional<Context>& context,
                               std::optional<std::string_view> baseURL = std::nullopt);

    friend bool operator==(const PlanwrightLink&, const PlanwrightLink&) = default;
};

void to_json(Json& json, const PlanwrightLink::Item& item);

}  // namespace tarnel
