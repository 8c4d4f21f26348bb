#include "core/common/TarnelError.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

TEST(TarnelError, CarriesItsSentence)
{
    const TarnelError error("Enter a quantity.");
    EXPECT_EQ(error.errorCase(), TarnelError::Case::message);
    EXPECT_STREQ(error.what(), "Enter a quantity.");
}

TEST(TarnelError, AccessSentencesNameTheServerKindScopeAndService)
{
    const std::string host = planwrightProductionHost();
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host.find('/'), std::string::npos);

    const TarnelError invoices = TarnelError::documentAccessRequired(DocumentKind::invoices);
    EXPECT_EQ(invoices.documentKind(), DocumentKind::invoices);
    EXPECT_EQ(invoices.errorDescription(),
              "Zoho denied access to invoices. Reconnect Zoho Books in the Planwright (" + host +
                  " \u203A Account \u203A Zoho Books) so it may read them (ZohoInventory.invoices.READ), and check "
                  "your user permissions and whether this module is enabled in Zoho Inventory.");
    EXPECT_EQ(TarnelError::documentAccessRequired(DocumentKind::paymentsReceived).errorDescription().substr(0, 41),
              "Zoho denied access to payments received. ");

    EXPECT_EQ(TarnelError::customerAccessRequired().errorDescription(),
              "Zoho denied customer access. Reconnect Zoho Books in the Planwright (" + host +
                  " \u203A Account \u203A Zoho Books) so it may read Zoho Inventory customers, and check this "
                  "user's customer permissions in Zoho. Item search remains available.");
}

}  // namespace
}  // namespace tarnel
