// The Square sales the Planwright sends: any answer is read or left out, never a crash or a stray
// exception, and whatever is read keeps the identifier and amount rules.
#include "fuzz/FuzzCheck.h"

#include "core/common/Json.h"
#include "core/square/SquareJSON.h"
#include "core/square/SquareSale.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;
    const auto json = parseJson(fuzz::text(data, size));
    if (!json) return 0;
    const auto check = [](const Json& value) {
        const auto sale = SquareSale::fromJson(&value);
        if (!sale) return;
        fuzz::require(SquareJSON::isPaymentID(sale->paymentID), "a read sale has a payment id");
        fuzz::require(std::llabs(sale->amount) <= SquareJSON::largestWhole, "amounts stay within 2^53-1");
        fuzz::require(sale->currency.size() == 3, "a currency has three letters");
        for (const SquareTender& tender : sale->tenders)
            fuzz::require(SquareJSON::isPaymentID(tender.paymentID), "a read tender has a payment id");
        if (sale->claim) fuzz::require(SquareJSON::isBooksID(sale->claim->target.id), "a claim names a Books document");
    };
    check(*json);
    if (const auto found = json->find("sales"); json->is_object() && found != json->end() && found->is_array())
        for (const Json& element : *found) check(element);
    return 0;
}
