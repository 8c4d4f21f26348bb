#pragma once

#include "core/storage/InMemoryKeychain.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace tarnel::testing {

// An in-memory keychain that counts the calls a model makes on the windows' thread while watched:
// a keyring may take seconds to answer, or never, so none may be waited for there. The test's own
// look-ups, made unwatched, are not counted.
class WindowThreadKeychain final : public InMemoryKeychain {
public:
    std::optional<SecretBytes> read(std::string_view account) override
    {
        note();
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
    int callsOnWindowThread() const { return onWindowThread_; }

private:
    void note()
    {
        if (watched_ && QThread::currentThread() == QCoreApplication::instance()->thread()) ++onWindowThread_;
    }

    std::atomic<bool> watched_ = false;
    std::atomic<int> onWindowThread_ = 0;
};

}  // namespace tarnel::testing
