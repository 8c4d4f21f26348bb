/*
 * Checks how storefront photos are fetched, listed and kept on disk. PhotoDownload runs against a
 * loopback server that stands in for the storefront hosts through a route, and the list reader
 * gets its fetching as a function, so it can also run with no server at all. The PhotoStore tests
 * work in temporary folders and pass dates in by hand, which makes waiting times exact without
 * sleeping. A published index is what turns an item number into an address and a file name, so
 * publishing comes before asking for a photo.
 */
#include "core/common/Clock.h"
#include "core/common/TarnelError.h"
#include "core/pictures/PhotoDownload.h"
#include "core/pictures/PhotoStore.h"
#include "core/pictures/StorefrontPhotos.h"
#include "support/LoopbackServer.h"
#include "support/LoopbackStorefront.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarnel {
namespace {

namespace SP = StorefrontPhotos;
namespace fs = std::filesystem;
using testing::Answer;
using testing::LoopbackServer;

// Products are named prefix0, prefix1 and so on, each with a picture of the same name. Zero
// products give a page with an empty list, the sign on which reading stops.
std::string productsPage(int products, const std::string& prefix)
{
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < products; ++i)
        list.emplace_back(prefix + std::to_string(i), prefix + std::to_string(i) + ".jpg");
    return testing::storefrontPage(list);
}

// The mask keeps just the read, write and execute bits, so that special mode bits can't upset the
// exact comparisons with owner_all and the like.
fs::perms photoStoreMode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }

TEST(PhotoDownload, RefusesRedirectsOutsideHostsAndBodiesOverFourMiB)
{
    LoopbackServer server;
    ManualClock clock;
    const PhotoDownload download(clock, testing::storefrontRoute(server));
    const std::string base = "https://" + SP::imageHost() + "/p/";

    // The redirect leads back to the same loopback server, so a client that followed it would get
    // a 200 and leave a recorded request. Instead the 302 itself is the result, with no exception.
    server.on("GET", testing::storefrontPath(base + "moved.jpg"), Answer::redirect(302, server.url("/elsewhere.jpg")));
    server.on("GET", "/elsewhere.jpg", Answer::text(200, "never", "image/jpeg"));
    const PhotoAnswer moved = download(base + "moved.jpg");
    EXPECT_EQ(moved.status, 302);

    // One piece of 1,048,576 bytes. Four pieces are exactly the limit and are kept whole; four and
    // a single "y" are over it. Being over gives status 413 and an empty body, never the part read
    // so far, whether the body comes at once or in pieces.
    const std::string mib(std::size_t{1} << 20, 'x');
    const struct {
        const char* name;
        Answer answer;
        int status;
        std::size_t size;
    } cases[] = {
        {"announced.jpg", Answer::text(200, std::string(5 * mib.size(), 'x'), "image/jpeg"), 413, 0},
        {"streamed.jpg", Answer::events({{mib, {}}, {mib, {}}, {mib, {}}, {mib, {}}, {mib, {}}}), 413, 0},
        {"exact.jpg", Answer::events({{mib, {}}, {mib, {}}, {mib, {}}, {mib, {}}}), 200, SP::maxPhotoBytes},
        {"over.jpg", Answer::events({{mib, {}}, {mib, {}}, {mib, {}}, {mib, {}}, {"y", {}}}), 413, 0},
    };
    for (const auto& c : cases) {
        server.on("GET", testing::storefrontPath(base + c.name), c.answer);
        const PhotoAnswer answer = download(base + c.name);
        EXPECT_EQ(answer.status, c.status) << c.name;
        EXPECT_EQ(answer.body.size(), c.size) << c.name;
    }

    // A foreign host is refused by an exception before any connection, hence the unchanged request
    // count.
    const std::size_t before = server.requests().size();
    try {
        download("https://elsewhere.example/a.jpg");
        ADD_FAILURE() << "fetched";
    } catch (const TarnelError& error) {
        EXPECT_EQ(std::string(error.what()), "Photos come only from " + SP::storefrontHost() + ".");
    }
    EXPECT_EQ(server.requests().size(), before);
    for (const auto& request : server.requests()) EXPECT_NE(request.path, "/elsewhere.jpg");
}

TEST(PhotoStore, ReadsTheListPageByPageUpToTwentyPages)
{
    LoopbackServer server;
    ManualClock clock;
    const PhotoDownload download(clock, testing::storefrontRoute(server));
    const std::string listPath = testing::storefrontPath(SP::productsURL());

    // This one answer repeats for each request, so no page is ever short and only the page limit
    // ends the reading: 20 × 250 = 5,000 entries. They are the same 250 products each time, so the
    // size also shows that duplicates aren't merged.
    server.on("GET", listPath, Answer::json(200, productsPage(250, "S")));
    const auto full = PhotoStore::readList([&](const std::string& url) { return download(url); }, [] { return false; });
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 20u * 250u);
    ASSERT_EQ(server.requests().size(), 20u);
    EXPECT_EQ(server.requests().back().query, "limit=250&page=20");

    LoopbackServer shorter;
    const PhotoDownload shorterDownload(clock, testing::storefrontRoute(shorter));
    // The full first page calls for a second; the empty second one ends the list after two
    // requests.
    shorter.on("GET", listPath, {Answer::json(200, productsPage(250, "S")), Answer::json(200, productsPage(0, ""))});
    const auto two =
        PhotoStore::readList([&](const std::string& url) { return shorterDownload(url); }, [] { return false; });
    ASSERT_TRUE(two);
    EXPECT_EQ(two->size(), 250u);
    EXPECT_EQ(shorter.requests().size(), 2u);

    // The second function is asked whether to give up. Saying yes yields no list at all, which
    // callers can tell from a list that is empty.
    const auto abandoned =
        PhotoStore::readList([&](const std::string& url) { return shorterDownload(url); }, [] { return true; });
    EXPECT_FALSE(abandoned);
}

TEST(PhotoStore, ListFailuresNameTheStatusOrTheBadPage)
{
    const struct {
        PhotoAnswer answer;
        const char* message;
    } cases[] = {
        {{"", 503}, "The storefront answered 503."},
        {{"", 413}, "The storefront answered 413."},
        {{"<html>", 200}, "The storefront returned an unexpected product list."},
    };
    for (const auto& c : cases) {
        try {
            // The fetching function ignores its address and hands back the prepared answer. A
            // status other than 200 is named in the sentence; a 200 whose body isn't a product
            // list gets a sentence of its own.
            PhotoStore::readList([&](const std::string&) { return c.answer; }, [] { return false; });
            ADD_FAILURE() << c.message;
        } catch (const TarnelError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(PhotoStore, SavesPrivateFilesAndReadsTheIndexOnTheNextStart)
{
    testing::TemporaryFolder temp;
    // Neither "cache" nor "Photos" exists yet, so the store has to create the parent folder too.
    const fs::path folder = temp.path() / "cache" / "Photos";
    const PhotoIndex index{Date::fromReferenceSeconds(800'000'000),
                           {{"AB-12", "https://" + SP::imageHost() + "/p/ab.JPEG?v=3"}}};
    {
        // The block ends this store before the next one opens the folder, so whatever the second
        // store knows must have come from the files.
        PhotoStore store(folder);
        EXPECT_FALSE(store.index());
        store.publish(index);
        // The spaces around the number are trimmed before the lookup. The width joins with "&"
        // because the address already has a query, and the file name is 32 characters plus ".jpg",
        // as .JPEG is read regardless of case.
        const auto wanted = store.wanted("  AB-12 ");
        ASSERT_TRUE(wanted);
        EXPECT_EQ(wanted->address, "https://" + SP::imageHost() + "/p/ab.JPEG?v=3&width=480");
        EXPECT_EQ(wanted->file.size(), 32u + 4u);
        EXPECT_TRUE(wanted->file.ends_with(".jpg"));
        store.savePhoto(wanted->file, "bytes");
    }
    EXPECT_EQ(photoStoreMode(folder), fs::perms::owner_all);
    EXPECT_EQ(photoStoreMode(folder / PhotoStore::indexFile), fs::perms::owner_read | fs::perms::owner_write);

    PhotoStore again(folder);
    EXPECT_EQ(again.index(), index);
    EXPECT_EQ(again.count(), 1u);
    const auto wanted = again.wanted("AB-12");
    ASSERT_TRUE(wanted);
    EXPECT_EQ(photoStoreMode(folder / wanted->file), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(again.savedBytes(wanted->file), "bytes");
    EXPECT_FALSE(again.wanted("unknown"));
    EXPECT_FALSE(again.wanted("  "));

    again.removeAll();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(again.index());
    EXPECT_EQ(again.removals(), 1);
    // The count of removals rises even when there was nothing to delete, so it tells how often
    // removal was asked for, not how often files went.
    again.removeAll();  // no folder: no error
    EXPECT_EQ(again.removals(), 2);

    std::ofstream(temp.path() / "bad.json") << "{";
    fs::create_directories(temp.path() / "bad");
    // Well-formed JSON that lacks the rest of an index counts as no index, and the constructor
    // doesn't throw.
    std::ofstream(temp.path() / "bad" / PhotoStore::indexFile) << R"({"fetchedAt":1})";
    EXPECT_FALSE(PhotoStore(temp.path() / "bad").index());
}

TEST(PhotoStore, FileNamesFollowTheAddressesExtension)
{
    const std::string base = "https://" + SP::imageHost() + "/p/";
    // The extension comes from the last part of the path, without the query and regardless of
    // case. Types outside the known ones, such as .gif, and names without a dot become .jpg; in
    // "dir.png/a" the dot belongs to a folder and doesn't count.
    const struct {
        std::string address;
        const char* extension;
    } cases[] = {
        {base + "a.JPEG?width=480", ".jpg"},
        {base + "a.PNG?width=480", ".png"},
        {base + "a.webp", ".webp"},
        {base + "a.gif", ".jpg"},
        {base + "noext", ".jpg"},
        {base + "dir.png/a", ".jpg"},
    };
    for (const auto& c : cases) {
        const std::string name = PhotoStore::fileName(c.address);
        EXPECT_TRUE(name.ends_with(c.extension)) << c.address << " " << name;
        EXPECT_EQ(name.find('.'), 32u);
    }
    // The first 32 hex digits of SHA-256("abc").
    EXPECT_EQ(PhotoStore::fileName("abc"), "ba7816bf8f01cfea414140de5dae2223.jpg");
}

TEST(PhotoStore, RefreshIsDueAfterSevenDaysAndAtMostHourly)
{
    testing::TemporaryFolder temp;
    const Date made = Date::fromReferenceSeconds(800'000'000);
    PhotoStore store(temp.path());
    // With no index a refresh is due at once. Starting one blocks the next for an hour, with the
    // bound included: at 3,600 seconds it still waits, at 3,601 it is due.
    EXPECT_TRUE(store.needsRefresh(made));
    store.refreshStarted(made);
    EXPECT_FALSE(store.needsRefresh(made.advanced(3'600)));
    EXPECT_TRUE(store.needsRefresh(made.advanced(3'601)));

    // A new store, so the start noted above plays no part. The index's own date now decides: 7 ×
    // 86,400 = 604,800 seconds is still fresh, one second more is not.
    PhotoStore indexed(temp.path());
    indexed.publish(PhotoIndex{made, {}});
    EXPECT_FALSE(indexed.needsRefresh(made.advanced(604'800)));
    EXPECT_TRUE(indexed.needsRefresh(made.advanced(604'801)));
}

TEST(PhotoStore, FailedDownloadsWaitSixtySeconds)
{
    testing::TemporaryFolder temp;
    PhotoStore store(temp.path());
    const Date failed = Date::fromReferenceSeconds(800'000'000);
    store.noteFailure("A", failed);
    EXPECT_TRUE(store.failedLately("A", failed.advanced(30)));
    EXPECT_TRUE(store.failedLately("A", failed.advanced(59.9)));
    // Here the bound is excluded: at 60 seconds the wait is over, while 59.9 still counts as
    // lately.
    EXPECT_FALSE(store.failedLately("A", failed.advanced(60)));
    EXPECT_FALSE(store.failedLately("B", failed));
    // Publishing an index forgets the failures noted so far, so "A" may be tried again even at the
    // very moment it failed.
    store.publish(PhotoIndex{failed, {}});
    EXPECT_FALSE(store.failedLately("A", failed));
}

}  // namespace
}  // namespace tarnel
