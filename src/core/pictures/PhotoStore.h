#pragma once

#include "core/common/Date.h"
#include "core/pictures/PhotoDownload.h"
#include "core/pictures/PhotoIndex.h"
#include "core/pictures/StorefrontPhotos.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// The saved side of the product photos: the photo index and one file per downloaded photo in a
// private cache folder, when a refresh is due, and which photo downloads failed lately. Images are
// the caller's; this keeps names, bytes and times. Used from one thread; only `readList` and the
// transfers it is given run elsewhere.
class PhotoStore {
public:
    using Fetch = std::function<PhotoAnswer(const std::string& address)>;

    static constexpr std::string_view indexFile = "photo-index-v2.json";
    static constexpr double failureBackOff = 60;

    // "Photos" in this installation's folder inside $XDG_CACHE_HOME (default ~/.cache).
    static std::filesystem::path defaultDirectory();
    // The first 32 hex digits of the SHA-256 of the sized address, then ".png", ".webp" or ".jpg".
    static std::string fileName(std::string_view sizedAddress);

    // Reads the index file at once; a missing or unreadable one leaves no index.
    explicit PhotoStore(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }
    const std::optional<PhotoIndex>& index() const { return index_; }
    std::size_t count() const { return index_ ? index_->photos.size() : 0; }
    int removals() const { return removals_->load(); }
    // The same count for a transfer on another thread, which notices a removal between pages.
    std::shared_ptr<const std::atomic<int>> removalCount() const { return removals_; }

    // No index or one older than 7 days, and no refresh started within the last hour.
    bool needsRefresh(Date now) const;
    // Notes the start of a refresh.
    void refreshStarted(Date now) { lastAttempt_ = now; }

    // Reads up to 20 pages of the product list into entries. Nothing when `abandoned` says so after
    // a page came. Throws TarnelError for a page that is not 200 or not the expected list, and
    // whatever `fetch` throws.
    static std::optional<std::vector<StorefrontPhotos::Entry>> readList(const Fetch& fetch,
                                                                        const std::function<bool()>& abandoned);
    // Writes the index file and only then takes the index in use and forgets the failures. Throws
    // std::filesystem::filesystem_error and leaves the old index when the file cannot be written.
    void publish(PhotoIndex index);

    // Where the photo of one SKU would come from.
    struct Wanted {
        std::string key;
        std::string address;  // sized
        std::string file;
    };
    // Nothing when the SKU's key is empty, the index has no allowed address for it, or none exists.
    std::optional<Wanted> wanted(std::string_view sku) const;
    // The saved bytes of a photo file; nothing when it is missing or unreadable.
    std::optional<std::string> savedBytes(const std::string& file) const;
    // Whether a download for the key failed less than 60 seconds before `now`.
    bool failedLately(const std::string& key, Date now) const;
    void noteFailure(const std::string& key, Date now) { failed_[key] = now; }
    // Saves a photo (folder 0700, file written atomically, 0600). Throws filesystem_error.
    void savePhoto(const std::string& file, std::string_view bytes) const;

    // Counts a removal first, then deletes the folder (throws filesystem_error, and then keeps the
    // state), then forgets the index and the failures.
    void removeAll();

private:
    void write(std::string_view name, std::string_view bytes) const;

    std::filesystem::path directory_;
    std::optional<PhotoIndex> index_;
    std::map<std::string, Date> failed_;
    std::optional<Date> lastAttempt_;
    std::shared_ptr<std::atomic<int>> removals_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace tarnel
