/*
 * Checks that an error made from a sentence carries it unchanged, and that the customer access
 * error has its own case and builds its sentence around the production host.
 */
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

TEST(TarnelError, CustomerAccessSentenceNamesTheServer)
{
    const std::string host = planwrightProductionHost();
    ASSERT_FALSE(host.empty());
    // No slash means a bare host, without scheme or path, so it reads well inside the sentence.
    EXPECT_EQ(host.find('/'), std::string::npos);

    EXPECT_EQ(TarnelError::customerAccessRequired().errorCase(), TarnelError::Case::customerAccessRequired);
    EXPECT_EQ(TarnelError::customerAccessRequired().errorDescription(),
              "Zoho denied customer access. Reconnect Zoho Books in the Planwright (" + host +
                  " \u203A Account \u203A Zoho Books) so it may read Zoho Inventory customers, and check this "
                  "user's customer permissions in Zoho. Item search remains available.");
}

}  // namespace
}  // namespace tarnel
