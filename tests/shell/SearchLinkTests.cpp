/*
 * Checks the two ways a search link is looked at: a strict reader that yields a mode and a query
 * or refuses with one sentence, and a loose test that only tells whether a link is a search link.
 * A helper turns the reader's result or its error into one string, so that accepted and refused
 * links share a table.
 */
#include "core/common/TarnelError.h"
#include "core/shell/TarnelSearchLink.h"

#include <gtest/gtest.h>

namespace tarnel {
namespace {

std::string link(const std::string& rest) { return TarnelSearchLink::scheme() + rest; }

// "mode/query" when read, else the sentence after the common beginning.
std::string reading(const std::string& url)
{
    try {
        const auto read = TarnelSearchLink::read(url);
        return std::string(rawValue(read.mode)) + "/" + read.query;
    } catch (const TarnelError& error) {
        const std::string prefix = "This search link can't be opened: ";
        // A wrong beginning is reported here without ending the test, and the table then compares
        // the rest of the sentence.
        EXPECT_EQ(error.errorDescription().substr(0, prefix.size()), prefix);
        return error.errorDescription().substr(prefix.size());
    }
}

TEST(SearchLink, ReadsStrictlyWithOneSentencePerRefusal)
{
    const std::string pairs = "it needs mode and q, once each.";
    const std::string notOurs = "it isn't a Tarnel search link.";
    // Scheme and host are matched loosely (OPEN passes), but parameter names and modes are
    // case-sensitive. Exactly mode and q are allowed, so an extra page or a trailing & is refused.
    // A plus sign stays a plus, and a value may itself contain an equals sign. Runs of white
    // space, including U+2003 and U+0085, become one space and are trimmed at the ends, whereas
    // U+200B is refused as a control character. The limit of 200 applies after trimming, so 200
    // letters with escaped spaces around them still pass.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {link("://open?mode=items&q=B24"), "items/B24"},
        {link("://open?q=B24&mode=customers"), "customers/B24"},
        {link("://open?mode=invoices&q=INV-2"), "invoices/INV-2"},
        {link("://open?mode=salesReturns&q=RMA%E2%80%931"), "salesReturns/RMA\u20131"},
        {link("://open?mode=paymentsReceived&q=PAY-7"), "paymentsReceived/PAY-7"},
        {link("://open?mode=salesreturns&q=x"), "its search mode isn't one of Tarnel's."},
        {link("://OPEN?mode=items&q=x"), "items/x"},
        {"ZZ" + link("://open?mode=items&q=x"), notOurs},
        {link("://open?Mode=items&q=x"), pairs},
        {link("://open?mode=Items&q=x"), "its search mode isn't one of Tarnel's."},
        {link("://open"), pairs},
        {link("://open?"), pairs},
        {link("://open?mode=items&q=x&"), pairs},
        {link("://open?mode=items&q=x&q=x"), pairs},
        {link("://open?mode=items&q=x&page=2"), pairs},
        {link("://open?mode=items&q"), pairs},
        {link("://open/?mode=items&q=x"), notOurs},
        {link("://search?mode=items&q=x"), notOurs},
        {link("://open?mode=items&q=x#top"), notOurs},
        {link("://me@open?mode=items&q=x"), notOurs},
        {link("://open:80?mode=items&q=x"), notOurs},
        {link("://open?mode=items&q=%E2%80%83%20wall%09%0Acabinet%20"), "items/wall cabinet"},
        {link("://open?mode=items&q=a+b"), "items/a+b"},
        {link("://open?mode=items&q=%41"), "items/A"},
        {link("://open?mode=items&q=a=b"), "items/a=b"},
        {link("://open?mode=items&q=%4"), "it isn't readable."},
        {link("://open?mode=items&q=%FF"), "it isn't readable."},
        {link("://open?mode=items&q="), "its search text is empty."},
        {link("://open?mode=items&q=%20%20"), "its search text is empty."},
        {link("://open?mode=&q=x"), "its search mode isn't one of Tarnel's."},
        {link("://open?mode=items&q=a%00b"), "its search text has control characters."},
        {link("://open?mode=items&q=a%7Fb"), "its search text has control characters."},
        {link("://open?mode=items&q=a%E2%80%8Bb"), "its search text has control characters."},
        {link("://open?mode=items&q=a%C2%85b"), "items/a b"},
        {link("://open?mode=items&q=" + std::string(200, 'a')), "items/" + std::string(200, 'a')},
        {link("://open?mode=items&q=%20" + std::string(200, 'a') + "%20%20"), "items/" + std::string(200, 'a')},
        {link("://open?mode=items&q=" + std::string(201, 'a')), "its search text is longer than 200 characters."},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(reading(url), expected) << url;

    const std::string start = link("://open?mode=items&q=");
    // The limit of 2048 covers the whole link, scheme included, hence the subtraction. This link
    // is still refused, because its search text passes 200 characters, so the test only rules out
    // the length sentence.
    EXPECT_NE(reading(start + std::string(2048 - start.size(), 'a')), "it is too long.");
    EXPECT_EQ(reading(start + std::string(2049 - start.size(), 'a')), "it is too long.");
}

TEST(SearchLink, LooseRoutingTestLetsUserInformationAndPortsPass)
{
    EXPECT_TRUE(TarnelSearchLink::isSearchLink(link("://open?mode=items&q=x")));
    // The strict reader refuses links with user information or a port, so a yes here does not
    // promise that the link can be read.
    EXPECT_TRUE(TarnelSearchLink::isSearchLink(link("://me@open:80?mode=items&q=x")));
    EXPECT_TRUE(TarnelSearchLink::isSearchLink(link("://Open")));
    // The scheme alone is not enough: another host under it is no search link, and neither is the
    // right host under https.
    EXPECT_FALSE(TarnelSearchLink::isSearchLink(link("://planwright/callback")));
    EXPECT_FALSE(TarnelSearchLink::isSearchLink("https://open?mode=items&q=x"));
}

}  // namespace
}  // namespace tarnel
