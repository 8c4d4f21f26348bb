#include "core/storage/JsonFileDefaultsStore.h"

#include "storage/StorageTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace tarnel {
namespace {

using testing::modeOf;
using testing::TemporaryFolder;

TEST(JsonFileDefaultsStore, ValuesSurviveANewStoreAndTheFileIsPrivate)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "config" / "BrimmoralTarnel" / "defaults.json";
    {
        JsonFileDefaultsStore store(file);
        EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
        store.setValue("preferences.v1", Json{{"region", "eu"}});
        store.setValue("legacyZohoConnectionRemoved", Json(true));
        store.setValue("other", Json(1));
        store.removeValue("other");
    }
    JsonFileDefaultsStore reopened(file);
    EXPECT_EQ(reopened.value("preferences.v1"), (Json{{"region", "eu"}}));
    EXPECT_TRUE(reopened.boolean("legacyZohoConnectionRemoved"));
    EXPECT_EQ(reopened.value("other"), std::nullopt);

    EXPECT_EQ(modeOf(file) & 0777, 0600u);
    EXPECT_EQ(modeOf(file.parent_path()) & 0777, 0700u);
}

TEST(JsonFileDefaultsStore, DamagedFileReadsAsEmptyDefaults)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "defaults.json";
    std::ofstream(file) << "[1,2";
    JsonFileDefaultsStore store(file);
    EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
    EXPECT_FALSE(store.boolean("legacyZohoConnectionRemoved"));
    store.setValue("a", Json("b"));
    EXPECT_EQ(store.value("a"), Json("b"));
}

// Reading a value copies it and every change writes the whole file, both once per level of nesting.
TEST(JsonFileDefaultsStore, DeeplyNestedFileReadsAsEmptyDefaultsInsteadOfRunningTheStackOut)
{
    TemporaryFolder temporary;
    const auto file = temporary.path() / "defaults.json";
    std::ofstream(file) << R"({"legacyZohoConnectionRemoved":true,"preferences.v1":)" << std::string(200000, '[')
                        << std::string(200000, ']') << "}";
    JsonFileDefaultsStore store(file);
    EXPECT_EQ(store.value("preferences.v1"), std::nullopt);
    EXPECT_FALSE(store.boolean("legacyZohoConnectionRemoved"));
    store.setValue("a", Json("b"));
    EXPECT_EQ(store.value("a"), Json("b"));
}

TEST(JsonFileDefaultsStore, BooleanIsFalseForAnythingButTrue)
{
    TemporaryFolder temporary;
    JsonFileDefaultsStore store(temporary.path() / "defaults.json");
    store.setValue("text", Json("true"));
    store.setValue("number", Json(1));
    EXPECT_FALSE(store.boolean("text"));
    EXPECT_FALSE(store.boolean("number"));
    EXPECT_FALSE(store.boolean("missing"));
}

}  // namespace
}  // namespace tarnel
