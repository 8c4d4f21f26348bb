// Writes the desktop entry the package installs: the same entry a start writes for the user,
// pointing at the installed program.
#include "core/shell/DesktopEntry.h"
#include "core/storage/AppStorageIdentity.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tarnel_desktop_entry <installed program> <entry file>\n";
        return 2;
    }
    try {
        const std::string scheme(tarnel::AppStorageIdentity::releaseBundleIdentifier());
        std::ofstream entry(argv[2], std::ios::binary | std::ios::trunc);
        entry << tarnel::DesktopEntry::text(argv[1], scheme);
        if (!entry.flush()) {
            std::cerr << "tarnel_desktop_entry: " << argv[2] << " could not be written\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "tarnel_desktop_entry: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
