// The records the Planwright server sends (accounts, payment links, designs, shipping estimates,
// address suggestions, sales reps, token answers): any answer is read, or refused with the client's
// own error; never a crash, and never a stray exception of the JSON library.
#include "fuzz/FuzzCheck.h"

#include "core/common/TarnelError.h"
#include "core/planwright/AddressSuggestion.h"
#include "core/planwright/HTTPRequest.h"
#include "core/planwright/LinkedDesign.h"
#include "core/planwright/PlanwrightAccount.h"
#include "core/planwright/PlanwrightClient.h"
#include "core/planwright/PlanwrightError.h"
#include "core/planwright/PlanwrightPaymentLink.h"
#include "core/planwright/PlanwrightQuoteLinks.h"
#include "core/planwright/SalesRep.h"
#include "core/planwright/ShippingEstimate.h"

#include <nlohmann/json.hpp>

namespace {

template <class Read>
void readOrRefuse(Read read)
{
    try {
        (void)read();
    } catch (const tarnel::TarnelError&) {
    } catch (const tarnel::PlanwrightError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnel;

    const std::string_view body = fuzz::text(data, size);
    readOrRefuse([&] {
        return PlanwrightClient::decodeTokens(body, HTTPResponse{200, {}}, "https://p.example",
                                              Date::fromReferenceSeconds(1000), "refused");
    });

    const auto json = parseJson(body);
    if (!json) return 0;
    readOrRefuse([&] { return PlanwrightAccount::read(*json); });
    readOrRefuse([&] { return PlanwrightPaymentLink::read(*json); });
    readOrRefuse([&] { return PlanwrightPaymentLink::Combined::read(*json); });
    readOrRefuse([&] { return PlanwrightOtherLink::read(*json); });
    readOrRefuse([&] { return LinkedDesign::read(*json, "https://p.example"); });
    readOrRefuse([&] { return AddressSuggestion::read(*json); });
    readOrRefuse([&] { return ShippingEstimate::read(*json); });
    readOrRefuse([&] { return SalesRep::read(&*json); });
    return 0;
}
