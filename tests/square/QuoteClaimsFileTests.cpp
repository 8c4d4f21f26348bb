#include "support/TemporaryFolder.h"

#include "core/square/QuoteClaimsFile.h"
#include "core/storage/AtomicFile.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The claims answered for quotes outlive the process; a file that can't be read is not
// taken for none, and an entry that can't be read is left out rather than failing the rest.
TEST(QuoteClaimsFile, KeepsEachScopesClaimsAndLeavesOutWhatCantBeRead)
{
    testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "storage" / std::string(QuoteClaimsFile::fileName);
    EXPECT_EQ(QuoteClaimsFile::read(file), QuoteClaimsFile::Scopes());
    // A demo invoice's claim is kept beside the quotes'; an entry without a kind is a quote's.
    const QuoteClaimsFile::Scopes scopes{{"demo", {{"P1", "501", 42500, "USD"}, {"P6", "503", 42500, "USD", true}}},
                                         {"100", {{"P2", "4102", 10000, "USD"}, {"P3", "4102", 5000, "CAD"}}}};
    ASSERT_TRUE(QuoteClaimsFile::write(file, scopes));
    EXPECT_EQ(QuoteClaimsFile::read(file), scopes);

    AtomicFile::write(file,
                      R"({"100":[{"paymentId":"P2","quoteId":"4102","amount":10000},{"paymentId":"P4","amount":1},)"
                      R"({"paymentId":"P5","quoteId":"4103","amount":"12"}],"demo":"none"})",
                      AtomicFile::Durability::crashSafe);
    EXPECT_EQ(QuoteClaimsFile::read(file), (QuoteClaimsFile::Scopes{{"100", {{"P2", "4102", 10000, "USD"}}}}));

    AtomicFile::write(file, "{not json", AtomicFile::Durability::crashSafe);
    EXPECT_EQ(QuoteClaimsFile::read(file), std::nullopt);
}

}  // namespace
}  // namespace tarnel
