#pragma once

#include "core/storage/InMemoryKeychain.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace tarnel::testing {

// An in-memory keychain that counts the calls a model makes on the windows' thread while watched:
// a keyring may take seconds to answer, or never, so none may be waited for there. The test's own
// look-ups, made unwatched, are not counted. Its reads can be held, as a slow keyring holds them.
class WindowThreadKeychain final : public InMemoryKeychain {
public:
    ~WindowThreadKeychain() override { releaseReads(); }

    std::optional<SecretBytes> read(std::string_view account) override
    {
        note();
        {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return !held_; });
        }
        return InMemoryKeychain::read(account);
    }
    void write(const SecretBytes& bytes, std::string_view account) override
    {
        note();
        InMemoryKeychain::write(bytes, account);
    }
    void remove(std::string_view account) override
    {
        note();
        InMemoryKeychain::remove(account);
    }

    void watch(bool watched) { watched_ = watched; }
    // Every read waits from now until `releaseReads`.
    void holdReads()
    {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void releaseReads()
    {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    int callsOnWindowThread() const { return onWindowThread_; }

private:
    void note()
    {
        if (watched_ && QThread::currentThread() == QCoreApplication::instance()->thread()) ++onWindowThread_;
    }

    std::atomic<bool> watched_ = false;
    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    std::atomic<int> onWindowThread_ = 0;
};

}  // namespace tarnel::testing
