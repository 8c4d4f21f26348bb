// The hand-off link reader refuses with a sentence or gives a value that keeps every rule.
#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/quote/PlanwrightQuoteHandoff.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tarnel;
    // The input is only what follows the equals sign, so the fuzzer needn't discover the prefix.
    // The size is passed because the bytes have no terminator and may include zeros.
    const std::string url = std::string(PlanwrightQuoteHandoff::scheme()) + "://quote/open#tarnel-design=" +
                            std::string(reinterpret_cast<const char*>(data), size);
    try {
        const auto handoff = PlanwrightQuoteHandoff::fromURL(url);
        if (!PlanwrightQuoteHandoff::isHandoff(url)) std::abort();
        if (handoff.items().empty() || handoff.items().size() > PlanwrightQuoteHandoff::maximumItems) std::abort();
        if (!DesignLink::isDesignID(handoff.design().id) || handoff.design().name.empty()) std::abort();
        // An organization may come alone, but a customer or a quote may not come without one.
        if ((handoff.customerID() || handoff.booksQuote()) && !handoff.booksOrganizationID()) std::abort();
        std::set<std::string> skus;
        for (const auto& item : handoff.items()) {
            // insert reports false for a SKU already in the set, which catches duplicates; the
            // comparison is exact, so B30 and b30 are two SKUs.
            if (item.sku.empty() || item.sku != text::trimmed(item.sku) || !skus.insert(item.sku).second) std::abort();
            // Rounding to 0 places must change nothing, so 3 passes, while 2.5 rounds to 2 and
            // aborts.
            if (item.quantity < Decimal(1) || item.quantity > Decimal(PlanwrightQuoteHandoff::maximumQuantity) ||
                item.quantity.roundedHalfEven(0) != item.quantity) {
                std::abort();
            }
        }
    } catch (const TarnelError& error) {
        // An abort above isn't an exception, so this handler can't hide it.
        if (!std::string(error.what()).starts_with("This Planwright link can't be opened: ")) std::abort();
    }
    return 0;
}
