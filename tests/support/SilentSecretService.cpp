/*
 * Picks a random bus name, has a SilentNameOwner hold it on the session bus, and points
 * SECRET_SERVICE_BUS_NAME at it for as long as the object lives.
 */
#include "support/SilentSecretService.h"

#include "core/common/Uuid.h"
#include "support/SilentNameOwner.h"

#include <gio/gio.h>

#include <stdexcept>

namespace tarnel::testing {

namespace {

std::string sessionAddress()
{
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (address == nullptr) {
        const std::string text = std::string("no session bus: ") + (error ? error->message : "no reason");
        if (error) g_error_free(error);
        throw std::runtime_error(text);
    }
    std::string found(address);
    g_free(address);
    return found;
}

}  // namespace

// The name must be built before the owner that requests it. The variable is set last, so a bus
// failure throws with the environment unchanged.
SilentSecretService::SilentSecretService()
    : name_("org.freedesktop.secrets.silent" + randomUUIDText().substr(0, 8)),
      owner_(std::make_unique<SilentNameOwner>(sessionAddress(), std::vector<std::string>{name_}))
{
    g_setenv("SECRET_SERVICE_BUS_NAME", name_.c_str(), TRUE);
}

SilentSecretService::~SilentSecretService() { g_unsetenv("SECRET_SERVICE_BUS_NAME"); }

}  // namespace tarnel::testing
