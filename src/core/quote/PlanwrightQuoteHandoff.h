#pragma once

#include "core/common/Decimal.h"
#include "core/quote/DesignLink.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// A design's parts list handed over by the Planwright design application's "Finish in Tarnel"
// link (scheme://quote/open#tarnel-design=<JSON>). Outside input: every field is checked, and a
// refusal is a TarnelError "This Planwright link can't be opened: <reason>. Nothing was changed."
class PlanwrightQuoteHandoff {
public:
    struct Item {
        std::string sku;
        Decimal quantity;
        friend bool operator==(const Item&, const Item&) = default;
    };

    static constexpr std::string_view host = "quote";
    static constexpr std::string_view path = "/open";
    static constexpr std::string_view fragmentName = "tarnel-design";
    static constexpr std::size_t maximumURLLength = 8000;
    static constexpr std::size_t maximumItems = 500;
    static constexpr int maximumQuantity = 10000;
    static std::string_view scheme();

    // The application's scheme and the host "quote", both in any letter case.
    static bool isHandoff(std::string_view url);
    static PlanwrightQuoteHandoff fromURL(std::string_view url);

    const DesignLink& design() const { return design_; }
    const std::optional<std::string>& booksOrganizationID() const { return booksOrganizationID_; }
    const std::optional<std::string>& customerID() const { return customerID_; }
    const std::optional<BooksQuoteReference>& booksQuote() const { return booksQuote_; }
    const std::vector<Item>& items() const { return items_; }

    friend bool operator==(const PlanwrightQuoteHandoff&, const PlanwrightQuoteHandoff&) = default;

private:
    PlanwrightQuoteHandoff() = default;

    DesignLink design_;
    std::optional<std::string> booksOrganizationID_;
    std::optional<std::string> customerID_;
    std::optional<BooksQuoteReference> booksQuote_;
    std::vector<Item> items_;
};

}  // namespace tarnel
