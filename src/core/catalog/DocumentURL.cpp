#include "core/catalog/DocumentURL.h"

#include "core/common/Text.h"

namespace tarnel {

std::optional<std::string> documentURL(ZohoRegion region, std::string_view organizationID, const DocumentRecord& record)
{
    if (!text::isNumberText(organizationID) || !text::isNumberText(record.id)) return std::nullopt;
    const DocumentKindInfo& kind = info(record.kind);
    std::string url = "https://";
    url += kind.service == ZohoService::books ? booksWebHost(region) : inventoryWebHost(region);
    url += "/app/";
    url += organizationID;
    url += "#/";
    url += kind.webEndpoint;
    url += '/';
    url += record.id;
    return url;
}

}  // namespace tarnel
