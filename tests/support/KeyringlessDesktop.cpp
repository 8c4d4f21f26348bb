/*
 * Rewrites the process environment in the constructor and puts it back in the destructor, so
 * libraries that look up the session bus or the secret service find none in between. The two cases
 * change different variables, but the same four are saved and restored for both.
 */
#include "support/KeyringlessDesktop.h"

#include "core/common/Uuid.h"

#include <gio/gio.h>

#include <cstdlib>
#include <filesystem>

namespace tarnel::testing {

KeyringlessDesktop::KeyringlessDesktop(Lacks lacks)
{
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "DISPLAY", "SECRET_SERVICE_BUS_NAME"}) {
        const char* value = std::getenv(name);
        // An unset variable is saved as nullopt, apart from one set to an empty string, so the
        // destructor knows whether to set or unset it.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    if (lacks == Lacks::keyringService) {
        g_setenv("SECRET_SERVICE_BUS_NAME", ("org.freedesktop.secrets.nobody" + randomUUIDText().substr(0, 8)).c_str(),
                 TRUE);
        return;
    }
    runtime_ = (std::filesystem::temp_directory_path() / ("keyringless-" + randomUUIDText())).string();
    std::filesystem::create_directories(runtime_);
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    g_setenv("XDG_RUNTIME_DIR", runtime_.c_str(), TRUE);
    // A bus is started for a display only where one answers; nothing answers on this one.
    g_setenv("DISPLAY", ":9797", TRUE);
}

KeyringlessDesktop::~KeyringlessDesktop()
{
    for (const auto& [name, value] : saved_) {
        if (value)
            g_setenv(name.c_str(), value->c_str(), TRUE);
        else
            g_unsetenv(name.c_str());
    }
    // Only the session bus case makes a folder; the error_code overload keeps a failed removal
    // from throwing out of the destructor.
    if (!runtime_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtime_, ignored);
    }
}

bool KeyringlessDesktop::sessionBusReachable()
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus == nullptr) return false;
    g_object_unref(bus);
    return true;
}

}  // namespace tarnel::testing
