/*
 * Keeps secrets in a map guarded by one mutex and lets a caller plan a failure status per account.
 * Reading, writing and removing take the lock, then run check, and only then touch the items, so a
 * planned failure comes before any change.
 */
#include "core/storage/InMemoryKeychain.h"

#include "core/storage/KeychainStatus.h"
#include "core/storage/KeychainStore.h"

namespace tarnel {

// Does not lock by itself; the caller must already hold mutex_.
void InMemoryKeychain::check(std::string_view account) const
{
    if (const auto found = failures_.find(account); found != failures_.end())
        KeychainStore::fail(found->second);
}

std::optional<SecretBytes> InMemoryKeychain::read(std::string_view account)
{
    std::lock_guard lock(mutex_);
    check(account);
    const auto found = items_.find(account);
    if (found == items_.end()) return std::nullopt;
    return found->second;
}

void InMemoryKeychain::write(const SecretBytes& bytes, std::string_view account)
{
    std::lock_guard lock(mutex_);
    check(account);
    const auto found = items_.find(account);
    if (found != items_.end()) {
        found->second = bytes;
        return;
    }
    // Empty bytes may replace an existing item but not create one, so read can return an empty
    // secret, which differs from no item.
    if (bytes.empty()) throw KeychainStore::failure(KeychainStatus::parameterError);
    items_.emplace(std::string(account), bytes);
}

void InMemoryKeychain::remove(std::string_view account)
{
    std::lock_guard lock(mutex_);
    check(account);
    if (const auto found = items_.find(account); found != items_.end()) items_.erase(found);
}

void InMemoryKeychain::failWith(std::string_view account, std::int32_t status)
{
    std::lock_guard lock(mutex_);
    // A planned failure stays in force for later calls on the account until success is set here.
    if (status == KeychainStatus::success) {
        if (const auto found = failures_.find(account); found != failures_.end()) failures_.erase(found);
    } else {
        failures_.insert_or_assign(std::string(account), status);
    }
}

std::map<std::string, SecretBytes> InMemoryKeychain::items() const
{
    std::lock_guard lock(mutex_);
    return {items_.begin(), items_.end()};
}

}  // namespace tarnel
