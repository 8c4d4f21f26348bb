#include "core/square/ClaimsFileWriter.h"

#include "core/square/QuoteClaimsFile.h"
#include "support/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The kept claims after answer `number`: as many claims as the number, the newest its own.
QuoteClaimsFile::Contents after(int number)
{
    QuoteClaimsFile::Contents contents;
    for (int index = 1; index <= number; ++index)
        contents.scopes["100"].push_back({"P" + std::to_string(index), "2001", 100 * index, "USD", false, "2026-12-30"});
    return contents;
}

std::size_t keptOn(const std::filesystem::path& file)
{
    const std::optional<QuoteClaimsFile::Contents> read = QuoteClaimsFile::read(file);
    if (!read || !read->scopes.contains("100")) return 0;
    return read->scopes.at("100").size();
}

// Written now or later, in any order the writes end, the file holds the newest copy handed over.
TEST(ClaimsFileWriter, TheFileHoldsTheNewestCopyHandedOver)
{
    const testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "claims.json";
    ClaimsFileWriter writer(file);
    for (int number = 1; number <= 300; ++number) {
        if (number % 7 == 0) {
            EXPECT_TRUE(writer.writeNow(after(number)));
            EXPECT_EQ(keptOn(file), static_cast<std::size_t>(number));
        } else {
            writer.writeLater(after(number));
        }
    }
    writer.settle();
    EXPECT_EQ(keptOn(file), 300u);
    writer.writeLater(after(301));
    writer.settle();
    EXPECT_EQ(keptOn(file), 301u);
}

// A copy still waiting when the run ends is written all the same.
TEST(ClaimsFileWriter, WhatWaitsIsWrittenBeforeItEnds)
{
    const testing::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "claims.json";
    {
        ClaimsFileWriter writer(file);
        for (int number = 1; number <= 5; ++number) writer.writeLater(after(number));
    }
    EXPECT_EQ(keptOn(file), 5u);
    // A failed write says so.
    ClaimsFileWriter nowhere(file / "under-a-file" / "claims.json");
    EXPECT_FALSE(nowhere.writeNow(after(1)));
}

}  // namespace
}  // namespace tarnel
