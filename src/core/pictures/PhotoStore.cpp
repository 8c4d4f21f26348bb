/*
 * Keeps the photo index and the photo files together in one folder. In a refresh, needsRefresh()
 * tells whether one is due, readList() gathers the product pages and publish() saves the new
 * index. For a single photo, wanted() turns a SKU into an address and file name, which
 * savedBytes() and savePhoto() then use. The index is also held in memory, so lookups do not read
 * the file again.
 */
#include "core/pictures/PhotoStore.h"

#include "core/common/TarnelError.h"
#include "core/common/Text.h"
#include "core/pictures/StorefrontPhotos.h"
#include "core/planwright/WebAddress.h"
#include "core/storage/AppStorageIdentity.h"
#include "core/storage/AtomicFile.h"

#include <openssl/sha.h>

#include <array>

namespace tarnel {

namespace fs = std::filesystem;

std::filesystem::path PhotoStore::defaultDirectory() { return AppStorageIdentity::cacheFolder() / "Photos"; }

// The name depends on the whole sized address, so a changed address or size gets a new file
// instead of an outdated picture.
std::string PhotoStore::fileName(std::string_view sizedAddress)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(sizedAddress.data()), sizedAddress.size(), digest.data());
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    // Half of the 32-byte digest is used, giving 32 hex digits; a byte 0x3f adds "3f".
    for (std::size_t i = 0; i < 16; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 0xf];
    }
    std::string extension;
    if (const auto parsed = WebAddress::parse(sizedAddress)) {
        const auto& path = parsed->path;
        const auto dot = path.rfind('.');
        // The dot must lie in the last path segment: "/v1.2/photo" has no extension and ends up as
        // .jpg, while "/photo.PNG" gives .png.
        if (dot != std::string::npos && path.find('/', dot) == std::string::npos)
            extension = text::lowercased(path.substr(dot + 1));
    }
    return name + (extension == "png" || extension == "webp" ? "." + extension : ".jpg");
}

PhotoStore::PhotoStore(std::filesystem::path directory) : directory_(std::move(directory))
{
    // A missing or unreadable index leaves index_ empty, which makes the first refresh due.
    if (const auto text = AtomicFile::read(directory_ / indexFile)) index_ = PhotoIndex::read(*text);
}

bool PhotoStore::needsRefresh(Date now) const
{
    const bool stale = !index_ || now.secondsSince(index_->fetchedAt) > StorefrontPhotos::refreshInterval;
    // The retry wait applies even without an index, so a failing storefront is not asked again at
    // once.
    const bool mayRetry = !lastAttempt_ || now.secondsSince(*lastAttempt_) > StorefrontPhotos::retryInterval;
    return stale && mayRetry;
}

std::optional<std::vector<StorefrontPhotos::Entry>> PhotoStore::readList(const Fetch& fetch,
                                                                         const std::function<bool()>& abandoned)
{
    std::vector<StorefrontPhotos::Entry> entries;
    for (int page = 1; page <= StorefrontPhotos::maxPages; ++page) {
        const PhotoAnswer answer = fetch(StorefrontPhotos::pageURL(page));
        // Checked after each fetch, because the wish to stop may arise during it. Nothing is
        // returned then, as opposed to an empty list.
        if (abandoned()) return std::nullopt;
        // Throwing drops the pages gathered so far, so a failed page never yields a partial list.
        if (answer.status != 200) throw TarnelError("The storefront answered " + std::to_string(answer.status) + ".");
        auto read = StorefrontPhotos::parsePage(answer.body);
        entries.insert(entries.end(), std::make_move_iterator(read.entries.begin()),
                       std::make_move_iterator(read.entries.end()));
        // A page that is not full is the last one. When the products fill exactly two pages, a
        // third, empty page is fetched to learn that.
        if (read.count < static_cast<std::size_t>(StorefrontPhotos::pageSize)) break;
    }
    return entries;
}

void PhotoStore::publish(PhotoIndex index)
{
    // The file is written first: if that throws, the index in memory and the noted failures stay
    // as they were.
    write(indexFile, index.json());
    index_ = std::move(index);
    // Failures noted under the old index no longer count, so those photos may be tried at once.
    failed_.clear();
}

std::optional<PhotoStore::Wanted> PhotoStore::wanted(std::string_view sku) const
{
    std::string key = StorefrontPhotos::key(sku);
    if (key.empty() || !index_) return std::nullopt;
    const auto found = index_->photos.find(key);
    // Reading the index accepts any web address, so the storefront rule is applied here before one
    // is handed out.
    if (found == index_->photos.end() || !StorefrontPhotos::isAllowed(found->second)) return std::nullopt;
    std::string sized = StorefrontPhotos::sizedURL(found->second);
    // The file name must be worked out before the sized address is moved away below.
    std::string file = fileName(sized);
    return Wanted{std::move(key), std::move(sized), std::move(file)};
}

std::optional<std::string> PhotoStore::savedBytes(const std::string& file) const
{
    return AtomicFile::read(directory_ / file);
}

bool PhotoStore::failedLately(const std::string& key, Date now) const
{
    const auto found = failed_.find(key);
    return found != failed_.end() && now.secondsSince(found->second) < failureBackOff;
}

void PhotoStore::savePhoto(const std::string& file, std::string_view bytes) const { write(file, bytes); }

void PhotoStore::removeAll()
{
    // The counter rises before anything is deleted, so code watching it can tell that a removal
    // has begun.
    removals_->fetch_add(1);
    if (fs::exists(directory_)) fs::remove_all(directory_);
    // Without an index the list is stale again, but lastAttempt_ is kept, so the retry wait still
    // holds.
    index_.reset();
    failed_.clear();
}

void PhotoStore::write(std::string_view name, std::string_view bytes) const
{
    AtomicFile::createFolders(directory_);
    // Each write resets the folder to owner access alone, whatever it had before; the file gets
    // owner read and write once its bytes are in place.
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path file = directory_ / name;
    AtomicFile::write(file, bytes, AtomicFile::Durability::ordinary);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

}  // namespace tarnel
