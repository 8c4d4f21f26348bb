/*
 * Checks the error raised when Zoho refuses a document kind: the sentence the user reads, and that
 * the refused kind can be read back from it. One function builds the error from a kind, the other
 * recovers the kind and gives nullopt for the other errors tried here.
 */
#include "core/documents/DocumentAccess.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(DocumentAccess, SentenceNamesTheServerKindScopeAndService)
{
    const std::string host = planwrightProductionHost();
    const TarnelError invoices = documentAccessRequired(DocumentKind::invoices);
    EXPECT_EQ(invoices.errorCase(), TarnelError::Case::documentAccessRequired);
    EXPECT_EQ(deniedDocumentKind(invoices), DocumentKind::invoices);
    EXPECT_EQ(invoices.errorDescription(),
              "Zoho denied access to invoices. Reconnect Zoho Books in the Planwright (" + host +
                  " \u203A Account \u203A Zoho Books) so it may read them (ZohoInventory.invoices.READ), and check "
                  "your user permissions and whether this module is enabled in Zoho Inventory.");
    // The first 41 characters reach through the full stop and the space after it, so the plural
    // kind name is checked whole.
    EXPECT_EQ(documentAccessRequired(DocumentKind::paymentsReceived).errorDescription().substr(0, 41),
              "Zoho denied access to payments received. ");
}

TEST(DocumentAccess, OnlyTheDocumentCaseNamesAKind)
{
    for (const DocumentKind kind : allDocumentKinds) {
        EXPECT_EQ(deniedDocumentKind(documentAccessRequired(kind)), kind);
    }
    EXPECT_EQ(deniedDocumentKind(TarnelError("Enter a quantity.")), std::nullopt);
    EXPECT_EQ(deniedDocumentKind(TarnelError::customerAccessRequired()), std::nullopt);
}

}  // namespace
}  // namespace tarnel
