/*
 * Chooses the web host by the service that the record's kind belongs to, then joins it with the
 * kind's endpoint and the record's identifier.
 */
#include "core/catalog/DocumentURL.h"

namespace tarnel {

std::optional<std::string> documentURL(ZohoRegion region, std::string_view organizationID, const DocumentRecord& record)
{
    const DocumentKindInfo& kind = info(record.kind);
    const std::string_view host = kind.service == ZohoService::books ? booksWebHost(region) : inventoryWebHost(region);
    return webPageURL(host, organizationID, kind.webEndpoint, record.id);
}

}  // namespace tarnel
