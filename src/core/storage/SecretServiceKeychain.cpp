#include "core/storage/SecretServiceKeychain.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/KeychainStore.h"

#include <libsecret/secret.h>

#include <memory>

namespace tarnel {

namespace {

const SecretSchema* schema()
{
    static const std::string name = std::string(AppStorageIdentity::releaseBundleIdentifier()) + ".Credential";
    // Items are found by their attributes alone, whatever schema name wrote them.
    static const SecretSchema credentialSchema = {
        name.c_str(),
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &credentialSchema;
}

struct ErrorDeleter {
    void operator()(GError* error) const { g_error_free(error); }
};
struct TableDeleter {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ValueDeleter {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;

// The Secret Service's failures on the nearest keychain status: a locked keyring or a service that
// cannot be reached asks the user to unlock, a refusal is an authorization failure, a dismissed
// prompt is a cancellation, a garbled answer a decode error, the rest a parameter error.
std::int32_t status(const GError* error)
{
    if (error->domain == SECRET_ERROR) {
        if (error->code == SECRET_ERROR_IS_LOCKED) return KeychainStatus::interactionNotAllowed;
        if (error->code == SECRET_ERROR_PROTOCOL) return KeychainStatus::decodeError;
        return KeychainStatus::parameterError;
    }
    if (error->domain == G_IO_ERROR) {
        if (error->code == G_IO_ERROR_CANCELLED) return KeychainStatus::userCanceled;
        return KeychainStatus::interactionNotAllowed;
    }
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
        case G_DBUS_ERROR_ACCESS_DENIED:
        case G_DBUS_ERROR_AUTH_FAILED:
            return KeychainStatus::authorizationFailed;
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FAILED:
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
            return KeychainStatus::interactionNotAllowed;
        default:
            return KeychainStatus::parameterError;
        }
    }
    return KeychainStatus::parameterError;
}

[[noreturn]] void fail(ErrorPointer error)
{
    throw KeychainStore::failure(error ? status(error.get()) : KeychainStatus::parameterError);
}

// The attributes of one item; the table borrows the texts, which outlive it.
std::unique_ptr<GHashTable, TableDeleter> attributes(const std::string& service, const std::string& account)
{
    std::unique_ptr<GHashTable, TableDeleter> table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char*>("service"), const_cast<char*>(service.c_str()));
    g_hash_table_insert(table.get(), const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    return table;
}

}  // namespace

SecretServiceKeychain::SecretServiceKeychain(std::string service) : service_(std::move(service)) {}

std::optional<SecretBytes> SecretServiceKeychain::read(std::string_view account)
{
    const std::string name(account);
    const auto query = attributes(service_, name);
    GError* raw = nullptr;
    std::unique_ptr<SecretValue, ValueDeleter> value(
        secret_password_lookupv_binary_sync(schema(), query.get(), nullptr, &raw));
    ErrorPointer error(raw);
    if (error) fail(std::move(error));
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* data = secret_value_get(value.get(), &length);
    if (data == nullptr && length > 0) throw KeychainStore::failure(KeychainStatus::decodeError);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    return SecretBytes(bytes, bytes + length);
}

void SecretServiceKeychain::write(const SecretBytes& bytes, std::string_view account)
{
    const bool exists = read(account).has_value();
    // A new item needs a secret; an existing one may have its data replaced by nothing.
    if (!exists && bytes.empty()) throw KeychainStore::failure(KeychainStatus::parameterError);
    const std::string name(account);
    const auto query = attributes(service_, name);
    std::unique_ptr<SecretValue, ValueDeleter> value(secret_value_new(
        reinterpret_cast<const gchar*>(bytes.data()), static_cast<gssize>(bytes.size()), "application/octet-stream"));
    const std::string label = "Brimmoral Tarnel (" + name + ")";
    GError* raw = nullptr;
    // Storing under the same attributes replaces the item's secret.
    const gboolean stored = secret_password_storev_binary_sync(schema(), query.get(), SECRET_COLLECTION_DEFAULT,
                                                               label.c_str(), value.get(), nullptr, &raw);
    ErrorPointer error(raw);
    if (!stored || error) fail(std::move(error));
}

void SecretServiceKeychain::remove(std::string_view account)
{
    const std::string name(account);
    const auto query = attributes(service_, name);
    GError* raw = nullptr;
    // False without an error means there was nothing to remove, which is success.
    secret_password_clearv_sync(schema(), query.get(), nullptr, &raw);
    ErrorPointer error(raw);
    if (error) fail(std::move(error));
}

}  // namespace tarnel
