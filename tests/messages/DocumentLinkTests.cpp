// Reading the server's PDF link: only an https document page on the server signed in to.
#include "core/common/Text.h"
#include "core/messages/DocumentLink.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tarnel {
namespace {

// The capital P is on purpose: the links below spell the host in lower or upper case and still
// match, so letter case in the host must not count.
constexpr const char* base = "https://Planwright.example";

// Puts the URL into a copy of extra, replacing a url already there. The default customer lets a
// test vary the URL alone, so a refusal can't come from a missing customer.
std::optional<DocumentLink> linkOf(const std::string& url, const Json& extra = Json{{"customerId", "99"}})
{
    Json json = extra;
    json["url"] = url;
    return DocumentLink::read(json, base);
}

TEST(DocumentLinkTest, TakesOnlyAnHTTPSDocumentPageOnTheSameServer)
{
    struct Case {
        std::string url;
        bool taken;
    };
    // The padding below is measured from this prefix, so the two long links are exactly 300 and
    // 301 characters whatever the length of the path: 300 is the last length taken.
    const std::string longPath = "https://planwright.example" + std::string(DocumentLink::path);
    // The port may be spelled out as 443, the https default, but 8443 is another server. The
    // scheme, unlike the host, must be in lower case.
    const std::vector<Case> cases{
        {"https://planwright.example/watch/document/abc", true},
        {"https://PLANWRIGHT.example:443/watch/document/abc", true},
        {"http://planwright.example/watch/document/abc", false},
        {"https://planwright.example.evil/watch/document/abc", false},
        {"https://planwright.example:8443/watch/document/abc", false},
        {"https://user@planwright.example/watch/document/abc", false},
        {"https://planwright.example/watch/document/", false},
        {"https://planwright.example/watch/other/abc", false},
        {"https://planwright.example/watch/document/abc?x=1", false},
        {"https://planwright.example/watch/document/abc#top", false},
        {"/watch/document/abc", false},
        {"https:/watch/document/abc", false},
        {"HTTPS://planwright.example/watch/document/abc", false},
        {longPath + std::string(300 - longPath.size(), 'a'), true},
        {longPath + std::string(301 - longPath.size(), 'a'), false},
    };
    for (const Case& row : cases) EXPECT_EQ(linkOf(row.url).has_value(), row.taken) << row.url;
    EXPECT_TRUE(
        DocumentLink::read(Json{{"url", "https://planwright.example:443/watch/document/a"}, {"customerId", "9"}},
                           "https://planwright.example"));
}

TEST(DocumentLinkTest, NeedsItsCustomerAndReadsTheRestLeniently)
{
    const std::string url = "https://planwright.example/watch/document/abc";
    // A missing customer and an empty one are refused alike, though the URL is good.
    EXPECT_FALSE(linkOf(url, Json::object()));
    EXPECT_FALSE(linkOf(url, Json{{"customerId", ""}}));

    // The customer comes as a JSON number and is read as the text "99"; the fraction .250 survives
    // as a quarter of a second.
    const auto link = linkOf(url, Json{{"customerId", 99}, {"expiresAt", "2026-12-17T10:30:00.250Z"}});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->customerID, "99");
    EXPECT_EQ(link->number, "");
    ASSERT_TRUE(link->expiresAt);
    EXPECT_DOUBLE_EQ(link->expiresAt->unixSeconds(), 1797503400.25);

    // 12:30 at +02:00 is 10:30 UTC, the same instant as above without the fraction.
    const auto offset = linkOf(url, Json{{"customerId", "9"}, {"expiresAt", "2026-12-17T12:30:00+02:00"}});
    ASSERT_TRUE(offset && offset->expiresAt);
    EXPECT_DOUBLE_EQ(offset->expiresAt->unixSeconds(), 1797503400);

    // An unreadable date costs the link its expiry, not the link itself.
    const auto unreadable = linkOf(url, Json{{"customerId", "9"}, {"expiresAt", "tomorrow"}});
    ASSERT_TRUE(unreadable);
    EXPECT_FALSE(unreadable->expiresAt);
}

}  // namespace
}  // namespace tarnel
