/*
 * Builds the short texts under an edit sheet's title.
 */
#include "app/models/catalogedit/EditSheetText.h"

#include "core/common/Text.h"
#include "core/documents/DocumentRecord.h"

namespace tarnel::EditSheetText {

// Empty parts go before joining, so {"", "Packed"} gives "Packed" with no stray separator.
QString subtitle(const std::vector<std::string>& parts)
{
    std::vector<std::string> shown;
    for (const std::string& part : parts)
        if (!part.empty()) shown.push_back(part);
    return QString::fromStdString(text::joined(shown, " \u00B7 "));
}

// Empty text never reaches the label lookup.
std::string status(const std::string& status) { return status.empty() ? std::string() : documentStatusLabel(status); }

}  // namespace tarnel::EditSheetText
