#include "core/common/TarnelError.h"
#include "core/pictures/PhotoIndex.h"
#include "core/pictures/StorefrontPhotos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnel {
namespace {

namespace SP = StorefrontPhotos;

std::string storefrontImage(const std::string& name) { return "https://" + SP::storefrontHost() + "/files/" + name; }
std::string cdnImage(const std::string& name) { return "https://" + SP::imageHost() + "/s/" + name; }

TEST(StorefrontPhotos, PageAddressesAskForPagesOf250InOrder)
{
    EXPECT_EQ(SP::productsURL(), "https://" + SP::storefrontHost() + "/products.json");
    EXPECT_EQ(SP::pageURL(1), SP::productsURL() + "?limit=250&page=1");
    EXPECT_EQ(SP::pageURL(20), SP::productsURL() + "?limit=250&page=20");
}

TEST(StorefrontPhotos, PagesGiveVariantImagesElseTheProductsFirstUsableImage)
{
    const std::string page = R"({"products":[
      {"images":[{"src":"https://elsewhere.example/a.jpg"},{"src":")" +
                             cdnImage("second.jpg") + R"("}],
       "variants":[{"sku":"  AB-12\n","featured_image":null},
                   {"sku":"CD-3","featured_image":{"src":")" +
                             storefrontImage("own.png") + R"("}},
                   {"sku":"EF-4"},
                   {"sku":12,"featured_image":{"src":")" +
                             cdnImage("n.jpg") + R"("}},
                   {"sku":null},{"sku":""}]},
      {"images":[{"src":")" + cdnImage("lonely.jpg") +
                             R"("}]},
      {"variants":[{"sku":"GH-5"}]},
      {"images":"none","variants":[{"sku":"IJ-6"}]}
    ]})";
    const SP::Page read = SP::parsePage(page);
    EXPECT_EQ(read.count, 4u);
    const std::vector<SP::Entry> expected{
        {"AB-12", cdnImage("second.jpg")},
        {"CD-3", storefrontImage("own.png")},
        {"EF-4", cdnImage("second.jpg")},
    };
    EXPECT_EQ(read.entries, expected);

    const SP::Page empty = SP::parsePage(R"({"products":[]})");
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(empty.count, 0u);
}

TEST(StorefrontPhotos, AnythingButAListOfProductObjectsIsRefused)
{
    for (const char* page : {R"([])", R"({})", R"({"products":["x"]})", R"({"products":{}})", "not json", ""}) {
        SCOPED_TRACE(page);
        try {
            SP::parsePage(page);
            ADD_FAILURE() << "read";
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), "The storefront returned an unexpected product list.");
        }
    }
}

TEST(StorefrontPhotos, OnlyHttpsAddressesOnTheTwoHostsAreAllowed)
{
    const struct {
        std::string address;
        bool allowed;
    } cases[] = {
        {storefrontImage("a.jpg"), true},
        {cdnImage("a.jpg?v=2"), true},
        {"HTTPS://" + SP::imageHost() + "/a.jpg", true},
        {"//" + SP::imageHost() + "/a.jpg", false},
        {"http://" + SP::imageHost() + "/a.jpg", false},
        {"https://sub." + SP::imageHost() + "/a.jpg", false},
        {"https://" + SP::imageHost() + ":443/a.jpg", false},
        {"https://user@" + SP::imageHost() + "/a.jpg", false},
        {"https://user:pw@" + SP::imageHost() + "/a.jpg", false},
        {"https://elsewhere.example/a.jpg", false},
        {"not an address", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SP::isAllowed(c.address), c.allowed) << c.address;
}

TEST(StorefrontPhotos, MergingDropsSkusShownWithTwoImagesForGood)
{
    const std::vector<SP::Entry> entries{
        {"A", cdnImage("a.jpg")},  {"A", cdnImage("a.jpg")},  // same address twice: one entry
        {"B", cdnImage("b1.jpg")}, {"B", cdnImage("b2.jpg")}, {"B", cdnImage("b1.jpg")},  // barred
        {"c", cdnImage("c.jpg")},  {"C", cdnImage("C.jpg")},                              // case makes two keys
    };
    const std::vector<std::pair<std::string, std::string>> expected{
        {"A", cdnImage("a.jpg")}, {"C", cdnImage("C.jpg")}, {"c", cdnImage("c.jpg")}};
    EXPECT_EQ(SP::photos(entries), expected);
}

TEST(StorefrontPhotos, SizedAddressesEndInWidth480AndKeysAreTrimmed)
{
    EXPECT_EQ(SP::sizedURL(cdnImage("a.jpg?v=2&width=100")), cdnImage("a.jpg?v=2&width=480"));
    EXPECT_EQ(SP::sizedURL(cdnImage("a.jpg?width=100&v=2")), cdnImage("a.jpg?v=2&width=480"));
    EXPECT_EQ(SP::sizedURL(cdnImage("a.jpg")), cdnImage("a.jpg?width=480"));
    EXPECT_EQ(SP::sizedURL("not an address"), "not an address");

    EXPECT_EQ(SP::key("  AB-12\n"), "AB-12");
    EXPECT_EQ(SP::key(" \n\t "), "");
    EXPECT_NE(SP::key("ab-12"), SP::key("AB-12"));
}

TEST(PhotoIndex, ReadsBackWhatItWritesAndRefusesBadAddresses)
{
    const PhotoIndex index{Date::fromReferenceSeconds(788'000'000.25),
                           {{"AB-12", cdnImage("a.jpg")}, {"X", storefrontImage("x.png")}}};
    EXPECT_EQ(PhotoIndex::read(index.json()), index);
    EXPECT_EQ(index.source(" AB-12 "), cdnImage("a.jpg"));
    EXPECT_EQ(index.source("ab-12"), std::nullopt);

    EXPECT_NE(PhotoIndex::read(R"({"fetchedAt":1,"photos":{},"other":true})"), std::nullopt);
    for (const char* bad : {R"({"photos":{}})", R"({"fetchedAt":1})", R"({"fetchedAt":"1","photos":{}})",
                            R"({"fetchedAt":1,"photos":{"A":"no url"}})", R"({"fetchedAt":1,"photos":{"A":3}})", "[]"})
        EXPECT_EQ(PhotoIndex::read(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tarnel
