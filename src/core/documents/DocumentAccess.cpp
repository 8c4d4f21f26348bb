/*
 * Builds the error for a document kind that Zoho denied, and recovers the kind from such an error.
 * The kind's raw value travels as the error's subject, so the sentence can be reworded without
 * affecting the way back.
 */
#include "core/documents/DocumentAccess.h"

#include "core/common/Text.h"

#include <string>

namespace tarnel {

TarnelError documentAccessRequired(DocumentKind kind)
{
    const DocumentKindInfo& kindInfo = info(kind);
    std::string sentence = "Zoho denied access to " + text::lowercased(kindInfo.title) +
                           ". Reconnect Zoho Books in the Planwright (" + planwrightProductionHost() +
                           " \u203A Account \u203A Zoho Books) so it may read them (" + std::string(kindInfo.scope) +
                           "), and check your user permissions and whether this module is enabled in " +
                           std::string(title(kindInfo.service)) + ".";
    return TarnelError(TarnelError::Case::documentAccessRequired, std::move(sentence), std::string(rawValue(kind)));
}

std::optional<DocumentKind> deniedDocumentKind(const TarnelError& error)
{
    // The subject is read as a kind only for this error case. A missing subject, or one that is no
    // kind's raw value, gives nothing as well.
    if (error.errorCase() != TarnelError::Case::documentAccessRequired || !error.subject()) return std::nullopt;
    return documentKindFromRaw(*error.subject());
}

}  // namespace tarnel
