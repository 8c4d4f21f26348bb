#include "core/zoho/ZohoRelay.h"

#include "core/common/TarnelError.h"

namespace tarnel {

std::string_view rawValue(ZohoRelayService service)
{
    switch (service) {
    case ZohoRelayService::books:
        return "books";
    case ZohoRelayService::inventory:
        return "inventory";
    case ZohoRelayService::crm:
        return "crm";
    }
    return "books";
}

std::optional<ZohoRelayService> zohoRelayServiceFromRaw(std::string_view raw)
{
    for (const auto service : {ZohoRelayService::books, ZohoRelayService::inventory, ZohoRelayService::crm}) {
        if (rawValue(service) == raw) return service;
    }
    return std::nullopt;
}

namespace ZohoRelayText {

std::string reconnectBooks()
{
    return "Reconnect Zoho Books in the Planwright (" + planwrightProductionHost() +
           " \u203A Account \u203A Zoho Books), then try again.";
}

std::string reconnectCRM()
{
    return "Reconnect Zoho CRM in the Planwright (" + planwrightProductionHost() +
           " \u203A Account \u203A Zoho CRM), then try again.";
}

}  // namespace ZohoRelayText

}  // namespace tarnel
