#include "core/storage/SecretServiceKeychain.h"

#include "core/storage/AppStorageIdentity.h"
#include "core/storage/KeychainStatus.h"
#include "core/storage/KeychainStore.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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
using ErrorPointer = std::unique_ptr<GError, ErrorDeleter>;

// The Secret Service's failures on the nearest keychain status: no keyring service on the bus is no
// keyring at all, a locked keyring or a service that cannot be reached asks the user to unlock, a
// refusal is an authorization failure, a dismissed prompt is a cancellation, a garbled answer a
// decode error, the rest a parameter error.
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
        case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
            return KeychainStatus::notAvailable;
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
        case G_DBUS_ERROR_SPAWN_FAILED:
            return KeychainStatus::interactionNotAllowed;
        default:
            return KeychainStatus::parameterError;
        }
    }
    return KeychainStatus::parameterError;
}

[[noreturn]] void fail(ErrorPointer error)
{
    KeychainStore::fail(error ? status(error.get()) : KeychainStatus::parameterError);
}

// One thread of the process on which every keyring exchange runs, turning a main context of its
// own for the process's life. A caller waits for its answer no longer than its bound; an answer
// that comes after the caller gave up is still received here and freed with its call.
class KeyringThread {
public:
    static GMainContext* context()
    {
        // Never destroyed: a late answer may arrive while the process ends.
        static KeyringThread* const thread = new KeyringThread;
        return thread->context_;
    }

private:
    KeyringThread() : context_(g_main_context_new())
    {
        std::thread([context = context_] {
            g_main_context_push_thread_default(context);
            for (;;) g_main_context_iteration(context, TRUE);
        }).detach();
    }

    GMainContext* context_;
};

// One keyring call: what it asks, owned here so that it outlives a caller that gave up, and its
// answer, handed over under the lock.
struct KeyringCall {
    enum class Kind { lookup, store, clear };

    KeyringCall(Kind asked, const std::string& service, std::string_view account, bool opensOwnService)
        : kind(asked), serviceName(service), accountName(account), ownService(opensOwnService),
          attributes(g_hash_table_new(g_str_hash, g_str_equal)), cancellable(g_cancellable_new())
    {
        // The table borrows the texts, which live as long as it.
        g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>(serviceName.c_str()));
        g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>(accountName.c_str()));
    }
    ~KeyringCall()
    {
        g_hash_table_unref(attributes);
        g_object_unref(cancellable);
        if (secret) secret_value_unref(secret);
        if (found) secret_value_unref(found);
        if (error) g_error_free(error);
    }
    KeyringCall(const KeyringCall&) = delete;
    KeyringCall& operator=(const KeyringCall&) = delete;

    const Kind kind;
    const std::string serviceName;
    const std::string accountName;
    const bool ownService;
    std::string label;
    SecretValue* secret = nullptr;  // what a store stores
    GHashTable* const attributes;
    GCancellable* const cancellable;

    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    // There was no session bus to reach a keyring on.
    bool noBus = false;
    gboolean succeeded = FALSE;
    SecretValue* found = nullptr;
    GError* error = nullptr;
};

using HeldCall = std::shared_ptr<KeyringCall>;

// A reference to the call for the keyring thread's callbacks, each of which takes it back.
gpointer holdCall(const HeldCall& call) { return new HeldCall(call); }
HeldCall takeCall(gpointer data)
{
    std::unique_ptr<HeldCall> held(static_cast<HeldCall*>(data));
    return *held;
}

void answerCall(KeyringCall& call, gboolean succeeded, SecretValue* found, GError* error, bool noBus = false)
{
    const std::lock_guard lock(call.lock);
    call.done = true;
    call.noBus = noBus;
    call.succeeded = succeeded;
    call.found = found;
    call.error = error;
    call.answered.notify_all();
}

// The service a call was asked of, none for the shared one: its finish must be given the same.
SecretService* callService(GObject* source) { return reinterpret_cast<SecretService*>(source); }

void onLookedUp(GObject* source, GAsyncResult* result, gpointer data)
{
    const HeldCall call = takeCall(data);
    GError* error = nullptr;
    SecretValue* found = secret_service_lookup_finish(callService(source), result, &error);
    answerCall(*call, error == nullptr, found, error);
}

void onStored(GObject* source, GAsyncResult* result, gpointer data)
{
    const HeldCall call = takeCall(data);
    GError* error = nullptr;
    const gboolean stored = secret_service_store_finish(callService(source), result, &error);
    answerCall(*call, stored, nullptr, error);
}

void onCleared(GObject* source, GAsyncResult* result, gpointer data)
{
    const HeldCall call = takeCall(data);
    GError* error = nullptr;
    // False without an error means there was nothing to remove, which is success.
    secret_service_clear_finish(callService(source), result, &error);
    answerCall(*call, error == nullptr, nullptr, error);
}

// Asks the service (none: the desktop's shared one) on the keyring thread.
void askService(SecretService* service, const HeldCall& call)
{
    switch (call->kind) {
    case KeyringCall::Kind::lookup:
        secret_service_lookup(service, schema(), call->attributes, call->cancellable, onLookedUp, holdCall(call));
        break;
    case KeyringCall::Kind::store:
        // Storing under the same attributes replaces the item's secret.
        secret_service_store(service, schema(), call->attributes, SECRET_COLLECTION_DEFAULT, call->label.c_str(),
                             call->secret, call->cancellable, onStored, holdCall(call));
        break;
    case KeyringCall::Kind::clear:
        secret_service_clear(service, schema(), call->attributes, call->cancellable, onCleared, holdCall(call));
        break;
    }
}

void onOpened(GObject*, GAsyncResult* result, gpointer data)
{
    const HeldCall call = takeCall(data);
    GError* error = nullptr;
    SecretService* service = secret_service_open_finish(result, &error);
    if (service == nullptr) return answerCall(*call, FALSE, nullptr, error);
    askService(service, call);
    g_object_unref(service);
}

void onBus(GObject*, GAsyncResult* result, gpointer data)
{
    const HeldCall call = takeCall(data);
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_finish(result, &error);
    if (bus == nullptr) {
        const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        return answerCall(*call, FALSE, nullptr, error, !cancelled);
    }
    // The process's one session bus, which the keyring's calls then use too.
    g_object_unref(bus);
    if (!call->ownService)
        askService(nullptr, call);
    else
        secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, call->cancellable, onOpened,
                            holdCall(call));
}

// The session bus first: without one (none started, none found, none that can be started) there is
// no keyring to ask, which is told apart from a keyring's own failures.
gboolean beginCall(gpointer data)
{
    const HeldCall& call = *static_cast<HeldCall*>(data);
    g_bus_get(G_BUS_TYPE_SESSION, call->cancellable, onBus, holdCall(call));
    return G_SOURCE_REMOVE;
}

gboolean cancelCall(gpointer data)
{
    g_cancellable_cancel((*static_cast<HeldCall*>(data))->cancellable);
    return G_SOURCE_REMOVE;
}

void releaseCall(gpointer data) { delete static_cast<HeldCall*>(data); }

using CallDeadline = std::chrono::steady_clock::time_point;

// Runs the call on the keyring thread and waits for its answer until the deadline; then the call
// is cancelled there and fails as a keyring that cannot be reached. Throws the keyring's failure.
void runCall(const HeldCall& call, CallDeadline deadline)
{
    g_main_context_invoke_full(KeyringThread::context(), G_PRIORITY_DEFAULT, beginCall, holdCall(call), releaseCall);
    std::unique_lock lock(call->lock);
    if (!call->answered.wait_until(lock, deadline, [&] { return call->done; })) {
        lock.unlock();
        g_main_context_invoke_full(KeyringThread::context(), G_PRIORITY_DEFAULT, cancelCall, holdCall(call), releaseCall);
        throw KeychainStore::failure(KeychainStatus::interactionNotAllowed);
    }
    if (call->noBus) KeychainStore::fail(KeychainStatus::notAvailable);
    if (call->error != nullptr) {
        ErrorPointer error(call->error);
        call->error = nullptr;
        fail(std::move(error));
    }
    if (!call->succeeded) fail(nullptr);
}

std::optional<SecretBytes> lookUpSecret(const std::string& service, std::string_view account,
                                        const SecretServiceKeychain::Options& options, CallDeadline deadline)
{
    const auto call = std::make_shared<KeyringCall>(KeyringCall::Kind::lookup, service, account, options.ownService);
    runCall(call, deadline);
    if (call->found == nullptr) return std::nullopt;
    gsize length = 0;
    const gchar* data = secret_value_get(call->found, &length);
    if (data == nullptr && length > 0) throw KeychainStore::failure(KeychainStatus::decodeError);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    return SecretBytes(bytes, bytes + length);
}

CallDeadline deadlineAfter(std::chrono::milliseconds bound) { return std::chrono::steady_clock::now() + bound; }

}  // namespace

SecretServiceKeychain::SecretServiceKeychain(std::string service) : SecretServiceKeychain(std::move(service), {}) {}

SecretServiceKeychain::SecretServiceKeychain(std::string service, Options options)
    : service_(std::move(service)), options_(std::move(options))
{
}

std::optional<SecretBytes> SecretServiceKeychain::read(std::string_view account)
{
    return lookUpSecret(service_, account, options_, deadlineAfter(options_.bound));
}

void SecretServiceKeychain::write(const SecretBytes& bytes, std::string_view account)
{
    // The look-up and the store share one bound.
    const CallDeadline deadline = deadlineAfter(options_.bound);
    const bool exists = lookUpSecret(service_, account, options_, deadline).has_value();
    // A new item needs a secret; an existing one may have its data replaced by nothing.
    if (!exists && bytes.empty()) throw KeychainStore::failure(KeychainStatus::parameterError);
    const auto call = std::make_shared<KeyringCall>(KeyringCall::Kind::store, service_, account, options_.ownService);
    call->secret = secret_value_new(reinterpret_cast<const gchar*>(bytes.data()), static_cast<gssize>(bytes.size()),
                                    "application/octet-stream");
    call->label = "Brimmoral Tarnel (" + std::string(account) + ")";
    runCall(call, deadline);
}

void SecretServiceKeychain::remove(std::string_view account)
{
    runCall(std::make_shared<KeyringCall>(KeyringCall::Kind::clear, service_, account, options_.ownService),
        deadlineAfter(options_.bound));
}

}  // namespace tarnel
