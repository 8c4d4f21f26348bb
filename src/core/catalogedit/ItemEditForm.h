#pragma once

#include "core/catalogedit/ItemInput.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

struct ItemView;

// The item editor's five text fields, compared with and sent against the loaded item.
struct ItemEditForm {
    std::string name;
    std::string sku;
    std::string description;
    std::string rate;
    std::string purchaseRate;

    static constexpr std::string_view rateNotice =
        "A new rate is used for quotes made from now on. Existing quotes and sales orders keep their rates.";
    static constexpr std::string_view skuNotice =
        "Quotes, the Planwright's catalog and WS/WSx pairing find items by SKU. Changing it can leave them unmatched.";

    ItemEditForm() = default;
    explicit ItemEditForm(const ItemView& view);

    bool nameChanged(const ItemView& view) const;
    bool skuChanged(const ItemView& view) const;
    bool descriptionChanged(const ItemView& view) const;
    bool rateChanged(const ItemView& view) const;
    bool purchaseRateChanged(const ItemView& view) const;
    bool hasChanges(const ItemView& view) const;
    // An untouched field sends the server's own value; a changed one the trimmed text or the typed
    // amount to cents. Nothing while a rate field is no number.
    std::optional<ItemInput> input(const ItemView& view) const;
    std::vector<std::string> problems(const ItemView& view) const;

    friend bool operator==(const ItemEditForm&, const ItemEditForm&) = default;
};

}  // namespace tarnel
