/*
 * Turns opening at login on or off through a single autostart file whose presence is the whole
 * state, so each query looks at the disk.
 */
#include "app/platform/LoginItem.h"

#include "core/mcp/QuotingMCP.h"
#include "core/shell/AutostartEntry.h"
#include "core/shell/DesktopEntry.h"
#include "core/storage/AtomicFile.h"

namespace tarnel {

LoginItem::LoginItem() : LoginItem(DesktopEntry::configHome(), QuotingMCP::executablePath()) {}

LoginItem::LoginItem(std::filesystem::path configHome, std::filesystem::path executable)
    : file_(AutostartEntry::file(configHome)), executable_(std::move(executable))
{
}

bool LoginItem::isEnabled() const
{
    // Taking an error code keeps this from throwing: a path that cannot be examined counts as off.
    std::error_code error;
    return std::filesystem::is_regular_file(file_, error);
}

void LoginItem::setEnabled(bool enabled) const
{
    if (!enabled) {
        // Removing an entry that is already gone is no error.
        std::filesystem::remove(file_);
        return;
    }
    AtomicFile::createFolders(file_.parent_path());
    AtomicFile::write(file_, AutostartEntry::text(executable_), AtomicFile::Durability::ordinary);
}

}  // namespace tarnel
